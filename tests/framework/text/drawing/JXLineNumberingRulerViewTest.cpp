// Line numbers beside a text view: which lines are numbered, how wide the ruler gets, which numbers show.

#include "DrawingTestSupport.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLineNumberingRulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextLayoutFonts.h"

#include <QFontMetricsF>

using namespace drawingtest;
using platform::Range;

namespace {

// A text view in a scroll view with the line number ruler beside it, joined as in a window but
// never shown. Tests reach the text and the ruler through the two pointers.
struct NumberedText {
    platform::ScrollView scrollView;
    JXBaseTextView* text = new JXBaseTextView;
    JXLineNumberingRulerView* ruler = nullptr;

    NumberedText()
    {
        scrollView.resize(400, 300);
        scrollView.setDocumentView(text);
        // Created in the constructor body because it needs the scroll view, which by then has its
        // size and its document view.
        ruler = new JXLineNumberingRulerView(&scrollView);
        scrollView.setVerticalRulerView(ruler);
        scrollView.setHasVerticalRuler(true);
        scrollView.setRulersVisible(true);
        // A fixed font makes label positions predictable; tests that need another width set their
        // own.
        ruler->setNumberFont(sans(10));
    }
    // Replaces the text in the storage directly, so the ruler has to notice the edit without help
    // from the test.
    void setText(const QString& string) { text->textStorage()->setAttributedString(platform::AttributedString(string, fontAttributes(sans()))); }
};

void appendTable(platform::TextStorage& storage, int rows, int columns)
{
    // One table object is shared by all blocks. With a table of its own each cell would stand
    // alone and the cells could not form common rows.
    auto table = std::make_shared<platform::TextTable>(columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto block = std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1);
            platform::ParagraphStyle style;
            style.setTextBlocks({block});
            platform::Attributes attributes = fontAttributes(sans());
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
            // Each cell is a paragraph of four characters, such as "c01" and its newline, so a row
            // of two columns takes 8 characters.
            storage.append(platform::AttributedString(QStringLiteral("c%1%2\n").arg(row).arg(column), attributes));
        }
}

// The widest number is assumed to be all eights in the 20 point font. Ten points are added, 22 is
// the minimum, and the result is rounded up: an advance of 38.2 gives 48.2 and so 49.
double thicknessFor(const QString& eights)
{
    return std::ceil(std::max(
        QFontMetricsF(platform::TextLayoutFonts::instance().layoutFont(sans(20))).horizontalAdvance(eights) + 10.0,
        22.0));
}

} // namespace

TEST(JXLineNumberingRuler, EmptyParagraphsAreSkippedAndTableRowsCountOnce)
{
    NumberedText numbered;
    numbered.setText(QStringLiteral("One\n\nThree"));
    // The empty paragraph at index 4 gets no entry, so the list goes from 0 straight to 5.
    EXPECT_EQ(numbered.ruler->lineIndexes(), QList<qsizetype>({0, 5}));

    // Three rows of two cells, then a paragraph: four lines.
    numbered.setText(QString());
    platform::TextStorage& storage = *numbered.text->textStorage();
    appendTable(storage, 3, 2);
    storage.append(platform::AttributedString(QStringLiteral("After"), fontAttributes(sans())));
    const QList<qsizetype> starts = numbered.ruler->lineIndexes();
    // Each row has 8 characters and counts once, at its first cell: 0, 8 and 16. The paragraph
    // behind the table follows at 24.
    EXPECT_EQ(starts, QList<qsizetype>({0, 8, 16, 24}));
    // The second row's first cell ends its row at the third row's start.
    EXPECT_EQ(JXLineNumberingRulerView::tableRowRangeForLineStart_inText(8, storage), Range(0, 16));
    // Index 24 is outside the table, so there is no row range for it.
    EXPECT_TRUE(JXLineNumberingRulerView::tableRowRangeForLineStart_inText(24, storage).isNotFound());
}

TEST(JXLineNumberingRuler, ThicknessFollowsTheLargestNumber)
{
    NumberedText numbered;
    numbered.ruler->setNumberFont(std::nullopt);
    // With no text there are no lines or labels, but the ruler keeps its minimum width.
    numbered.setText(QString());
    EXPECT_TRUE(numbered.ruler->lineIndexes().isEmpty());
    EXPECT_EQ(numbered.ruler->requiredThickness(), 22.0);
    EXPECT_TRUE(numbered.ruler->visibleLabels().isEmpty());

    numbered.ruler->setNumberFont(sans(20));
    numbered.setText(QStringLiteral("line\n").repeated(999));
    // Brings the line list up to date before the thickness is read.
    numbered.ruler->lineIndexes();
    // 999 lines need three digits. The empty line after the last newline is not numbered, or a
    // fourth digit would be needed here.
    EXPECT_EQ(numbered.ruler->requiredThickness(), thicknessFor(QStringLiteral("888")));
    EXPECT_EQ(numbered.ruler->ruleThickness(), thicknessFor(QStringLiteral("888")));
    // The edit is seen through the storage's notification; the width follows before the next drawing.
    numbered.text->textStorage()->append(platform::AttributedString(QStringLiteral("one more"), fontAttributes(sans())));
    EXPECT_EQ(numbered.ruler->lineIndexes().size(), 1000);
    EXPECT_EQ(numbered.ruler->ruleThickness(), thicknessFor(QStringLiteral("8888")));
}

TEST(JXLineNumberingRuler, IntervalsChooseTheNumbersDrawn)
{
    NumberedText numbered;
    numbered.setText(QStringLiteral("line\n").repeated(12));
    // Asks the ruler again at each call, so it shows the effect of the interval set just before.
    auto numbers = [&] {
        QList<qsizetype> drawn;
        for (const auto& label : numbered.ruler->visibleLabels())
            drawn.append(label.number);
        return drawn;
    };
    EXPECT_EQ(numbers().size(), 12);
    // An interval of 0 behaves like 1 and numbers all lines.
    numbered.ruler->setLineNumberingInterval(0);
    EXPECT_EQ(numbers().size(), 12);
    // Numbers that are multiples of the interval are drawn: of 12 lines, 5 and 10.
    numbered.ruler->setLineNumberingInterval(5);
    EXPECT_EQ(numbers(), QList<qsizetype>({5, 10}));
    // Labels end 5 points from the ruler's right edge, centred on their line.
    numbered.ruler->setLineNumberingInterval(1);
    const auto labels = numbered.ruler->visibleLabels();
    const QFontMetricsF metrics(platform::TextLayoutFonts::instance().layoutFont(sans(10)));
    // The left edge plus the width of the digit is the label's right end.
    EXPECT_NEAR(labels[0].rect.left() + metrics.horizontalAdvance(QStringLiteral("1")), numbered.ruler->width() - 5.0, 0.01);
    EXPECT_LT(labels[0].rect.top(), labels[1].rect.top());
}

TEST(JXLineNumberingRuler, BackgroundBorderAndNoMarkers)
{
    NumberedText numbered;
    numbered.ruler->setRulerBackgroundColor(QColor(20, 20, 20));
    // Settles the line list, and with it the ruler's width, before the size is taken for the
    // image.
    numbered.ruler->lineIndexes();
    const QSize size = numbered.ruler->size();
    QImage image = whiteImage(size.width(), size.height());
    {
        QPainter painter(&image);
        numbered.ruler->drawRect(painter, QRectF(0, 0, size.width(), size.height()));
    }
    // White at 20 % over the dark fill on the last column.
    EXPECT_NEAR(qRed(image.pixel(size.width() - 1, 5)), 20 + 0.2 * 235, 3);
    // Two columns further in the plain background shows, so the border has not spread over the
    // ruler.
    EXPECT_EQ(qRed(image.pixel(size.width() - 3, 5)), 20);

    // Markers are refused by both routes, whether set as a list or added singly.
    numbered.ruler->setMarkers({platform::RulerMarker {}});
    numbered.ruler->addMarker(platform::RulerMarker {});
    EXPECT_TRUE(numbered.ruler->markers().isEmpty());
}

TEST(JXLineNumberingRuler, RulerPicture)
{
    NumberedText numbered;
    numbered.ruler->setRulerBackgroundColor(QColor(240, 240, 235));
    numbered.ruler->setTextColor(QColor(90, 90, 90));
    platform::TextStorage& storage = *numbered.text->textStorage();
    // The empty second paragraph stays without a number. With two table rows and the closing
    // paragraph the picture has five numbered lines.
    storage.setAttributedString(platform::AttributedString(QStringLiteral("First paragraph\n\nThird\n"), fontAttributes(sans())));
    appendTable(storage, 2, 2);
    storage.append(platform::AttributedString(QStringLiteral("After the table"), fontAttributes(sans())));
    // The width must be final here, because the image below is made exactly as wide as the ruler.
    numbered.ruler->lineIndexes();
    QImage image = whiteImage(numbered.ruler->width(), 140);
    {
        QPainter painter(&image);
        numbered.ruler->drawRect(painter, QRectF(0, 0, image.width(), image.height()));
    }
    EXPECT_TRUE(matchesReference(image, QStringLiteral("line-number-ruler.png")));
}
