#include "TextLayoutSupport.h"

#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextView.h"
#include "support/CaretLines.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::AttributedString;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextView;

namespace {

// A writer's page: a large heading with spacing after it, body paragraphs with spacing and indents, a list, a
// table whose right cell runs longer than its left one, a line holding a picture, and a last paragraph.
struct LinePage {
    AttributedString text;
    // The characters of the table's cells, by column: left (A1, A2) and right (B1, B2).
    QList<Range> columns[2];
};

LinePage linePage()
{
    platform::MutableAttributedString text;
    QFont heading = dejaVu(16);
    heading.setBold(true);
    ParagraphStyle headingStyle;
    headingStyle.setParagraphSpacing(12);
    text.append(AttributedString(QStringLiteral("Arrival at the Station\n"),
        {{platform::FontAttributeName, heading},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(headingStyle)}}));

    ParagraphStyle body;
    body.setFirstLineHeadIndent(24);
    body.setParagraphSpacingBefore(6);
    body.setParagraphSpacing(10);
    body.setMinimumLineHeight(18);
    text.append(AttributedString(QStringLiteral("Alice walked in from the rain and stood under the clock for a "
                                                "while, waiting for the last train of the evening.\n"),
        textAttributes(body)));
    text.append(AttributedString(QStringLiteral("Short one.\n"), textAttributes(body)));

    auto list = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
    ParagraphStyle listStyle;
    listStyle.setTextLists({list});
    listStyle.setHeadIndent(36);
    listStyle.setParagraphSpacing(4);
    listStyle.setTabStops({platform::TextTab(platform::TextAlignment::Natural, 18),
        platform::TextTab(platform::TextAlignment::Left, 36)});
    text.append(AttributedString(QStringLiteral("\t1.\tA ticket\n"), textAttributes(listStyle)));
    text.append(
        AttributedString(QStringLiteral("\t2.\tA coat, long enough to wrap under its own first line of words\n"),
            textAttributes(listStyle)));

    LinePage page;
    auto table = std::make_shared<platform::TextTable>(2);
    const QString cells[2][2] = {{QStringLiteral("Left"), QStringLiteral("Right, with words enough for two lines")},
        {QStringLiteral("Under"), QStringLiteral("Below")}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto cell = std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1);
            cell->setWidth(4, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Padding);
            cell->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
            ParagraphStyle style;
            style.setTextBlocks({cell});
            page.columns[column].append(Range(text.length(), cells[row][column].size() + 1));
            text.append(AttributedString(cells[row][column] + u'\n', textAttributes(style)));
        }
    }
    auto attachment = platform::TextAttachment::make();
    QImage picture(60, 40, QImage::Format_ARGB32);
    picture.fill(QColor(200, 120, 40));
    attachment->setImage(picture);
    const Attributes plain = textAttributes(body);
    Attributes withPicture = plain;
    withPicture.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
    text.append(AttributedString(QStringLiteral("See the map "), plain));
    text.append(AttributedString(QString(platform::AttachmentCharacter), withPicture));
    text.append(AttributedString(QStringLiteral(" by the door.\n"), plain));
    text.append(AttributedString(QStringLiteral("The train came at last."), plain));
    page.text = text;
    return page;
}

struct LineMovesView {
    TextView view;

    explicit LineMovesView(const AttributedString& text)
    {
        view.resize(320, 700);
        view.show();
        view.layoutManager()->setBackgroundLayoutEnabled(false);
        view.textContainer()->setLineFragmentPadding(0);
        view.setAttributedString(text);
    }
    void key(int key) { caretlines::press(view, key); }
    qsizetype nearestOnLine(Range line, double x) { return caretlines::nearestOnLine(view, line, x); }
    double caretX(qsizetype index) { return caretlines::caretX(view, index); }
    double columnCentre(Range cell)
    {
        return view.layoutManager()->lineFragmentRectForGlyphAtIndex(cell.location).center().x();
    }
};

bool inCells(const QList<Range>& cells, Range line)
{
    return std::any_of(cells.begin(), cells.end(),
        [&](Range cell) { return line.location >= cell.location && line.max() <= cell.max(); });
}

} // namespace

// Up and Down go to the line above or below, at the caret's column (or the nearest place on a shorter line),
// whatever the heights and spacing of the lines; through a table they keep to the column under the caret, and
// a run of moves keeps the column it started at. The lines and their places come from the layout itself, so
// that no font's widths are assumed.
TEST(TextViewLineMovesTest, UpAndDownReachTheNeighbourLineAtTheSameColumn)
{
    const LinePage page = linePage();
    LineMovesView f(page.text);
    const QList<Range> lines = caretlines::linesOf(f.view);
    ASSERT_GE(lines.size(), 12);
    // Going down at x the caret passes every line but those of the table's other column.
    const double rightColumnLeft
        = f.view.layoutManager()->lineFragmentRectForGlyphAtIndex(page.columns[1].first().location).left();
    auto walkAt = [&](double x) {
        QList<Range> walk = lines;
        walk.removeIf([&](Range line) { return inCells(page.columns[x >= rightColumnLeft ? 0 : 1], line); });
        return walk;
    };
    auto place = [&](Range line, double x) { return caretlines::placeCaret(f.view, line, x); };
    const std::vector<std::pair<const char*, double>> columns
        = {{"left margin", 0}, {"left cell", f.columnCentre(page.columns[0].first())},
            {"right cell", f.columnCentre(page.columns[1].first())}, {"far right", 1000}};

    // One step from every line, the caret put there afresh.
    for (const auto& [name, x] : columns) {
        for (const Range& line : lines) {
            for (int direction : {1, -1}) {
                SCOPED_TRACE(testing::Message() << "a step " << (direction > 0 ? "down" : "up") << " from line "
                                                << line.toString().toStdString() << " at the " << name);
                const double caretX = place(line, x);
                const QList<Range> walk = walkAt(caretX);
                const qsizetype i = walk.indexOf(line);
                ASSERT_GE(i, 0);
                const qsizetype expected = direction > 0
                    ? (i + 1 < walk.size() ? f.nearestOnLine(walk[i + 1], caretX) : f.view.string().size())
                    : (i > 0 ? f.nearestOnLine(walk[i - 1], caretX) : 0);
                f.key(direction > 0 ? Qt::Key_Down : Qt::Key_Up);
                EXPECT_EQ(f.view.selectedRange(), Range(expected, 0));
            }
        }
    }

    // A run of moves from the first line to the last and back keeps the column it started at.
    for (const auto& [name, x] : columns) {
        for (int direction : {1, -1}) {
            const double goal = place(direction > 0 ? lines.first() : lines.last(), x);
            QList<Range> walk = walkAt(goal);
            if (direction < 0)
                std::reverse(walk.begin(), walk.end());
            for (qsizetype i = 1; i < walk.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "a run " << (direction > 0 ? "down" : "up") << " at the " << name
                                                << ", to line " << walk[i].toString().toStdString());
                f.key(direction > 0 ? Qt::Key_Down : Qt::Key_Up);
                EXPECT_EQ(f.view.selectedRange(), Range(f.nearestOnLine(walk[i], goal), 0));
            }
        }
    }
}

// A caret put somewhere by a click, a search or a go-to, or by an assistive tool, starts a new column: the
// next Down goes below it, not below where an earlier run of moves began.
TEST(TextViewLineMovesTest, ACaretSetAnewStartsANewColumn)
{
    const LinePage page = linePage();
    LineMovesView f(page.text);
    const QList<Range> lines = caretlines::linesOf(f.view);
    ASSERT_GE(lines.size(), 4);
    // The second body line is long and the one after it short; the new caret goes to the start of the second.
    const Range body = lines[1];
    const Range below = lines[2];
    const qsizetype fresh = body.location + 3;
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"selected range", [&] { f.view.setSelectedRange(Range(fresh, 0)); }},
        {"click",
            [&] {
                const QRectF caret = f.view.layoutManager()->insertionPointRectForCharacterIndex(fresh, false);
                const QPointF point = f.view.viewRectFromContainerRect(QRectF(caret.center(), QSizeF(0, 0))).topLeft();
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent event(type, point, f.view.mapToGlobal(point), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(&f.view, &event);
                }
            }},
        {"assistive tool",
            [&] {
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&f.view);
                ASSERT_TRUE(node && node->textInterface());
                node->textInterface()->setCursorPosition(int(fresh));
            }},
    };
    for (const auto& [name, setCaret] : setters) {
        SCOPED_TRACE(name);
        // A run of moves that starts at the far end of the first body line.
        f.view.setSelectedRange(Range(f.nearestOnLine(body, 1000), 0));
        f.key(Qt::Key_Down);
        setCaret();
        ASSERT_EQ(f.view.selectedRange(), Range(fresh, 0));
        f.key(Qt::Key_Down);
        EXPECT_EQ(f.view.selectedRange(), Range(f.nearestOnLine(below, f.caretX(fresh)), 0));
    }
}
