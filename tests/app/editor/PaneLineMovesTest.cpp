// Up and Down in an editor pane's text, alone and joined: from every line the caret reaches the next and
// the previous line at its column, a heading with spacing after it and the dividers between items included.
#include "EditorPaneTestSupport.h"

#include "app/editor/PLMPaneTextEditor.h"
#include "app/textview/PLMTextView.h"
#include "platform/text/LayoutManager.h"

#include "support/CaretLines.h"
#include "support/RangePrinting.h"

using platform::Range;

namespace {

// A chapter opening: a 16 point bold heading with 12 points after it, then body text.
const QByteArray ArrivalText = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                               "{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n"
                               "\\pard\\sa240\\f0\\b\\fs32 Arrival at the Station\\par\n"
                               "\\pard\\sa120\\b0\\fs24 Alice walked in from the rain and stood under the clock for a "
                               "while, waiting for the last train of the evening.\\par\n"
                               "She waited.\\par\n"
                               "}\n";

class PaneLineMoves : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        documenttest::writeBytes(document->filePathForBinderDocument(item(QStringLiteral("Loose 1"))), ArrivalText);
        ASSERT_NO_FATAL_FAILURE(openPane(pathFor(QStringLiteral("Pane.plum"))));
        pane->view()->show();
        ASSERT_TRUE(pane->writingTextEditor());
    }
    PLMTextView& view() { return *pane->writingTextEditor()->textView(); }
    // The lines the caret can stand on: not the dividers between joined items, where the pane does not
    // leave it.
    QList<Range> caretLines()
    {
        QList<Range> lines = caretlines::linesOf(view());
        lines.removeIf([&](Range line) {
            view().setSelectedRange(Range(line.location, 0));
            return view().selectedRange() != Range(line.location, 0);
        });
        return lines;
    }
};

} // namespace

TEST_F(PaneLineMoves, UpAndDownGoFromEveryLineToItsNeighbourAtTheSameColumn)
{
    struct Shown {
        const char* name;
        QStringList titles;
    };
    const std::vector<Shown> shown
        = {{"the item alone", {"Loose 1"}}, {"joined between two items", {"Scene 1", "Loose 1", "Loose 2"}}};
    for (const Shown& s : shown) {
        pane->setEditorGroupsViewMode(1);
        pane->setBinderDocuments(items(s.titles));
        ASSERT_TRUE(finishLoading());
        const QList<Range> lines = caretLines();
        ASSERT_GE(lines.size(), 4) << s.name;
        const qsizetype heading = view().string().indexOf(QStringLiteral("Arrival at the Station"));
        ASSERT_GE(heading, 0);
        for (double x : {0.0, 30.0, 120.0, 2000.0}) {
            for (qsizetype i = 0; i < lines.size(); ++i) {
                for (int direction : {1, -1}) {
                    SCOPED_TRACE(testing::Message()
                        << s.name << ": " << (direction > 0 ? "down" : "up") << " from line "
                        << lines[i].toString().toStdString() << " at x " << x);
                    const double caretX = caretlines::placeCaret(view(), lines[i], x);
                    const qsizetype expected = direction > 0
                        ? (i + 1 < lines.size() ? caretlines::nearestOnLine(view(), lines[i + 1], caretX)
                                                : view().string().size())
                        : (i > 0 ? caretlines::nearestOnLine(view(), lines[i - 1], caretX) : 0);
                    caretlines::press(view(), direction > 0 ? Qt::Key_Down : Qt::Key_Up);
                    EXPECT_EQ(view().selectedRange(), Range(expected, 0));
                }
            }
            // A run from the first line to the last keeps the column it began at.
            const double goal = caretlines::placeCaret(view(), lines.first(), x);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                SCOPED_TRACE(testing::Message()
                    << s.name << ": a run down at x " << x << ", to line " << lines[i].toString().toStdString());
                caretlines::press(view(), Qt::Key_Down);
                EXPECT_EQ(view().selectedRange(), Range(caretlines::nearestOnLine(view(), lines[i], goal), 0));
            }
        }
    }
}
