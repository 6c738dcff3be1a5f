// Dotted and dash-dot underlines drawn by the editors' layout manager, and line counts of character ranges.

#include "DrawingTestSupport.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXLayoutManagerAdditions.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextView.h"

#include <QFontMetricsF>

using namespace drawingtest;
using platform::Range;
namespace UnderlineStyle = platform::UnderlineStyle;

namespace {

// Looks up the layout font before measuring, because the metrics of the requested font can differ
// from those of the font the layout uses.
QFontMetricsF layoutMetrics(const QFont& font)
{
    return QFontMetricsF(platform::TextLayoutFonts::instance().layoutFont(font));
}

// Columns with ink in the rows from top to bottom (inclusive).
std::vector<bool> inkedColumns(const QImage& image, int top, int bottom)
{
    // Starts with no column inked. Rows outside the image are clamped away below, so a band that
    // misses the image yields all false instead of reading invalid pixels.
    std::vector<bool> columns(size_t(image.width()), false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
            if (isInk(image.pixel(x, y)))
                columns[size_t(x)] = true;
    return columns;
}

} // namespace

TEST(JXLayoutManagerUnderline, OneDepthAndWeightAcrossTheFontsOfARun)
{
    System<JXLayoutManager> system;
    const QFont small = sans(10);
    // A different family at three times the size, so the two fonts of the run clearly disagree on
    // underline depth and weight.
    const QFont large = font(QStringLiteral("DejaVu Serif"), 30);
    const int dotted = UnderlineStyle::Single | UnderlineStyle::PatternDot;
    platform::Attributes smallAttributes = fontAttributes(small);
    smallAttributes.insert(platform::UnderlineStyleAttributeName, dotted);
    platform::Attributes largeAttributes = fontAttributes(large);
    largeAttributes.insert(platform::UnderlineStyleAttributeName, dotted);
    system.storage->setAttributedString(platform::AttributedString(QStringLiteral("small"), smallAttributes));
    system.storage->append(platform::AttributedString(QStringLiteral("LARGE"), largeAttributes));
    // A run without an underline ends the underlined stretch. "small" fills 0 to 4, "LARGE" 5 to 9
    // and this text 10 to 15.
    system.storage->append(platform::AttributedString(QStringLiteral(" plain"), fontAttributes(small)));
    const Range line(0, system.storage->length());

    // Starts at glyph 0, in the small font, yet the answer has to take in the large font further
    // along the same underline.
    const auto metrics = JXLayoutManagerAdditions::underlinePositionAndThicknessForRun(*system.layout, 0, line);
    EXPECT_DOUBLE_EQ(metrics.position,
        std::max(layoutMetrics(small).underlinePos(), layoutMetrics(large).underlinePos()));
    // Position and thickness are each the larger of the two fonts' values, taken separately, so
    // they need not come from the same font.
    EXPECT_DOUBLE_EQ(metrics.thickness, std::max(layoutMetrics(small).lineWidth(), layoutMetrics(large).lineWidth()));
    // Proves that the small font alone would have given a shallower line, so the first check
    // cannot pass by looking at glyph 0 only.
    EXPECT_GT(metrics.position, layoutMetrics(small).underlinePos());
    // The same answer from the other font's side of the run.
    const auto fromLarge = JXLayoutManagerAdditions::underlinePositionAndThicknessForRun(*system.layout, 7, line);
    // Index 7 is inside "LARGE". If the result depended on the glyph asked about, the line would
    // jump in depth where the font changes.
    EXPECT_DOUBLE_EQ(fromLarge.position, metrics.position);
}

TEST(JXLayoutManagerUnderline, OnlyStylesWithTheDotBitAreDrawnHere)
{
    System<JXLayoutManager> system;
    system.storage->setAttributedString(platform::AttributedString(QStringLiteral("word"), fontAttributes(sans())));
    // Asking for the fragment gives the rectangle that the drawing call needs for its line.
    const QRectF fragment = system.layout->lineFragmentRectForGlyphAtIndex(0);
    QImage image = whiteImage(100, 40);
    QPainter painter(&image);
    // Dash-dot counts as having the dot bit, while dash-dot-dot does not, in spite of its name.
    // The number of lines, single or double, makes no difference.
    const struct {
        int style;
        bool drawnHere;
    } cases[] = {
        {UnderlineStyle::Single | UnderlineStyle::PatternDot, true},
        {UnderlineStyle::Double | UnderlineStyle::PatternDashDot, true},
        {UnderlineStyle::Single | UnderlineStyle::PatternDash, false},
        {UnderlineStyle::Single | UnderlineStyle::PatternDashDotDot, false},
        {UnderlineStyle::Thick, false},
    };
    // Checks the returned flag and not the pixels. The default QColor is invalid, so no override
    // colour is given.
    for (const auto& c : cases)
        EXPECT_EQ(JXLayoutManagerAdditions::
                      jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
                          *system.layout, painter, Range(0, 4), c.style, 0, fragment, Range(0, 4), QPointF(), QColor()),
            c.drawnHere)
            << c.style;
}

TEST(JXLayoutManagerUnderline, PatternsAreMeasuredFromTheFontAndNeverVanish)
{
    const QFont font12 = sans(12);
    const QFontMetricsF metrics(font12);
    // The dash length comes from the x-height and the dot length from the descender, both rounded
    // to whole points. A descender of 3, for example, gives dots of 3 / 1.5 = 2.
    const double x = std::round(metrics.xHeight() * 1.2);
    const double d = std::round(metrics.descent() / 1.5);
    // At this size the rounded dot is already at least one point, so the minimum length tested
    // further down does not disturb the expected lists.
    ASSERT_GE(d, 1.0);
    // The list alternates drawn and empty lengths: dash, gap, dot, gap. Both gaps are as long as
    // the dot.
    EXPECT_EQ(JXLayoutManagerAdditions::underlinePatternDashLengths(UnderlineStyle::PatternDashDot, font12),
        QVector<double>({x, d, d, d}));
    EXPECT_EQ(JXLayoutManagerAdditions::underlinePatternDashLengths(UnderlineStyle::PatternDot, font12),
        QVector<double>({d, d}));
    // A style without a pattern gives an empty list, not a list with one long dash.
    EXPECT_TRUE(JXLayoutManagerAdditions::underlinePatternDashLengths(UnderlineStyle::Single, font12).isEmpty());
    // A tiny font whose descender rounds to nothing still gets one-point dots and gaps (a zero dash would
    // draw a solid line, or nothing).
    const QFont tiny = sans(1);
    for (double length : JXLayoutManagerAdditions::underlinePatternDashLengths(UnderlineStyle::PatternDashDot, tiny))
        EXPECT_GE(length, 1.0);
}

TEST(JXLayoutManagerUnderline, ByWordLeavesSpacesAndTheLineEndBare)
{
    System<JXLayoutManager> system;
    platform::Attributes attributes = fontAttributes(sans(20));
    attributes.insert(platform::UnderlineStyleAttributeName,
        UnderlineStyle::Single | UnderlineStyle::PatternDot | UnderlineStyle::ByWord);
    // The words sit at 0 to 1 and 4 to 5, with two spaces at 2 to 3 and two more at the line end,
    // 6 to 7.
    const QString text = QStringLiteral("ab  cd  ");
    system.storage->setAttributedString(platform::AttributedString(text, attributes));
    QImage image = whiteImage(200, 40);
    system.draw(image);
    const QRectF fragment = system.layout->lineFragmentRectForGlyphAtIndex(0);
    // The glyph location is relative to its line fragment, so the fragment's top is added to get
    // the baseline in image rows.
    const double baseline = fragment.top() + system.layout->locationForGlyphAtIndex(0).y();
    // The underline band: below the baseline, where "abcd" has no ink of its own.
    const std::vector<bool> columns = inkedColumns(image, int(std::ceil(baseline)), int(fragment.bottom()));
    // Finds ink under the characters from the first index up to, but not including, the second,
    // using the insertion points as their left and right edges.
    auto anyInk = [&](qsizetype from, qsizetype to) {
        const double left = system.layout->insertionPointRectForCharacterIndex(from, false).x();
        const double right = system.layout->insertionPointRectForCharacterIndex(to, false).x();
        bool ink = false;
        // Skips the columns at each edge, so a dot that touches the neighbouring range is not
        // counted. With edges at 10.3 and 30.7 the columns 12 to 28 are examined.
        for (int x = int(std::ceil(left)) + 1; x < int(std::floor(right)) - 1; ++x)
            ink = ink || columns[size_t(x)];
        return ink;
    };
    EXPECT_TRUE(anyInk(0, 2));
    // The gap between two underlined words must be bare even though the spaces carry the same
    // underline attribute.
    EXPECT_FALSE(anyInk(2, 4));
    EXPECT_TRUE(anyInk(4, 6));
    // The trailing spaces have no word after them, a separate case from the gap. Index 8 is the
    // end of the text, where the insertion point still has a position.
    EXPECT_FALSE(anyInk(6, 8));
    EXPECT_TRUE(matchesReference(image, QStringLiteral("underline-by-word.png")));
}

TEST(JXLayoutManagerUnderline, UnderlinesPicture)
{
    // Dotted, dash-dot and double dotted lines under a run in two fonts, one in an override colour.
    System<JXLayoutManager> system(QSizeF(300, platform::TextContainer::Unlimited), 0);
    // Each pattern or weight gets its own paragraph, so the reference picture shows them below one
    // another.
    const int styles[] = {UnderlineStyle::Single | UnderlineStyle::PatternDot,
        UnderlineStyle::Single | UnderlineStyle::PatternDashDot,
        UnderlineStyle::Double | UnderlineStyle::PatternDot, UnderlineStyle::Thick | UnderlineStyle::PatternDot};
    // Both pieces carry the same style, so the underline runs across the change of font and must
    // keep one depth there.
    for (int style : styles) {
        platform::Attributes small = fontAttributes(sans(12));
        small.insert(platform::UnderlineStyleAttributeName, style);
        platform::Attributes large = fontAttributes(font(QStringLiteral("DejaVu Serif"), 20));
        large.insert(platform::UnderlineStyleAttributeName, style);
        // The space after the word is underlined as well, since none of these styles has the
        // by-word bit.
        system.storage->append(platform::AttributedString(QStringLiteral("Mixed "), small));
        system.storage->append(platform::AttributedString(QStringLiteral("fonts\n"), large));
    }
    QImage image = whiteImage(300, 150);
    system.draw(image, QPointF(10, 5));
    EXPECT_TRUE(matchesReference(image, QStringLiteral("underline-styles.png")));
}

TEST(JXLayoutManagerLineCount, EmptyLaidOutAndNotYetLaidOutRanges)
{
    System<JXLayoutManager> system(QSizeF(120, platform::TextContainer::Unlimited), 0);
    // The first paragraph is 52 characters and a newline, which makes the range of 53 used below
    // cover exactly that paragraph.
    const QString text = QStringLiteral("A first paragraph that wraps over several lines here\nShort\n");
    system.storage->setAttributedString(platform::AttributedString(text, fontAttributes(sans())));
    // An empty range counts as no line, even when it lies in the middle of one.
    EXPECT_EQ(JXLayoutManagerAdditions::jxLineCountForRange(*system.layout, Range(3, 0)), 0);
    const qsizetype first = JXLayoutManagerAdditions::jxLineCountForRange(*system.layout, Range(0, 53));
    EXPECT_GT(first, 2);
    // "Short" adds one line. The empty line after the final newline lies outside the characters of
    // the range and is not counted.
    EXPECT_EQ(JXLayoutManagerAdditions::jxLineCountForRange(*system.layout, Range(0, text.size())), first + 1);

    // Text no layout manager has laid out: counted in a temporary layout at the width of a view (less its
    // inset) with that view's padding, and the storage is left without the temporary manager.
    platform::TextView prototype;
    // Together with the inset and size below this repeats the first layout: 140 less 10 on either
    // side is 120, with no padding. That is why the same count is expected.
    prototype.textContainer()->setLineFragmentPadding(0);
    prototype.setTextContainerInset(QSizeF(10, 10));
    prototype.resize(140, 300);
    platform::TextStorage unlaid{platform::AttributedString(text, fontAttributes(sans()))};
    EXPECT_EQ(
        JXLayoutManagerAdditions::jxLineCountForText_range_textViewPrototype(unlaid, Range(0, 53), prototype), first);
    // A temporary manager left behind would keep taking part in later edits of this storage.
    EXPECT_TRUE(unlaid.layoutManagers().empty());
}
