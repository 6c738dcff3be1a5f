// The text-height functions measure text at a width as a text view of that width lays it out.
#include "framework/controls/JXTextHeights.h"

#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"
#include "support/TextBuilders.h"

#include <gtest/gtest.h>

namespace jxtextheightstest {

platform::Attributes dejaVu(double size)
{
    return {{platform::FontAttributeName, textbuilders::font(QStringLiteral("DejaVu Sans"), size)}};
}

// The unit in which the tests count lines: 1000 points is far too wide for two letters to wrap,
// and no padding is asked for.
double oneLineHeight(const platform::Attributes& attributes)
{
    return JXHeightForStringDrawing(QStringLiteral("Xy"), attributes, false, true, 1000);
}

// The height a text view of the width with the padding gives the same text.
double textViewHeight(const platform::AttributedString& text, double width, double padding)
{
    platform::TextView view;
    // The container must not follow the view's own width, or the size set below would not hold.
    view.textContainer()->setWidthTracksTextView(false);
    view.textContainer()->setLineFragmentPadding(padding);
    view.textContainer()->setSize(QSizeF(width, platform::TextContainer::Unlimited));
    view.setAttributedString(text);
    // Layout can be lazy, so the whole text is laid out before the used rectangle is read;
    // otherwise lines not yet laid out could be missing from the height.
    view.layoutManager()->ensureLayoutForCharacterRange(platform::Range(0, text.length()));
    return view.layoutManager()->usedRectForTextContainer(*view.textContainer()).height();
}

} // namespace jxtextheightstest

using namespace jxtextheightstest;

TEST(JXTextHeights, PaddingNarrowsTheLineByEnoughToWrapAWordThatJustFits)
{
    const platform::Attributes attributes = dejaVu(12);
    const QString text = QStringLiteral("Evening falls on the harbour");
    const double line = oneLineHeight(attributes);
    // Guards the comparisons below, which would hold trivially if every height came out as 0.
    ASSERT_GT(line, 5);
    const double natural = JXAttributedStringDrawing::sizeWithLayoutManagerOptions_lineFragmentPadding(
        platform::AttributedString(text, attributes), 0, 0.0)
                               .width();
    // Half a point of slack keeps rounding from wrapping the unpadded text. Padding of 2 on each
    // side takes 4 points, which leaves 3.5 less than the natural width, so the last word drops to
    // a second line.
    const double justFits = natural + 0.5;
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(text, attributes, false, true, justFits), line);
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(text, attributes, true, true, justFits), 2 * line);
    // The padding flag is the same as a padding of 2 set by hand; the compatibility flag changes nothing.
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawingBySettingPadding(text, attributes, false, justFits, 2.0), 2 * line);
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(text, attributes, true, false, justFits), 2 * line);
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(text, attributes, false, false, justFits), line);
}

TEST(JXTextHeights, ALongWordWrapsByCharactersWithinTheWidth)
{
    const platform::Attributes attributes = dejaVu(12);
    // Sixty letters without a space offer no word break, so lines must break inside the word. The
    // padding leaves 100 - 4 = 96 points for the letters.
    const QString word(60, QLatin1Char('W'));
    const double line = oneLineHeight(attributes);
    const double width = 100;
    const double height = JXHeightForStringDrawing(word, attributes, true, true, width);
    EXPECT_GE(height, 5 * line);
    // Whole lines, and the used width stays inside the container.
    EXPECT_NEAR(std::fmod(height, line), 0, 0.01);
    // Passes by hand the padding of 2 that the flag above stands for, so both calls measure the
    // same layout.
    const QSizeF size
        = JXAttributedStringDrawing::sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
            platform::AttributedString(word, attributes), width, 0, 2.0, nullptr);
    EXPECT_LE(size.width(), width);
}

TEST(JXTextHeights, EachMeasureReplacesThePreviousText)
{
    // The order of the calls matters, long before short: if text stayed behind from one measure to
    // the next, the short "One" would come out taller than one line.
    const platform::Attributes attributes = dejaVu(12);
    const double line = oneLineHeight(attributes);
    const QString longText = QStringLiteral("One two three four five six seven eight nine ten eleven twelve");
    EXPECT_GT(JXHeightForStringDrawing(longText, attributes, false, true, 80), 3 * line);
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(QStringLiteral("One"), attributes, false, true, 80), line);

    const platform::AttributedString longAttributed(longText, dejaVu(20));
    const double longHeight = JXHeightForAttributedStringDrawing(longAttributed, true, true, 120);
    EXPECT_GT(longHeight, 3 * oneLineHeight(dejaVu(20)));
    EXPECT_DOUBLE_EQ(JXHeightForAttributedStringDrawing(
                         platform::AttributedString(QStringLiteral("One"), dejaVu(20)), true, true, 120),
        oneLineHeight(dejaVu(20)));
    // Attributes of the last plain string do not stay behind for the next one.
    EXPECT_DOUBLE_EQ(
        JXHeightForStringDrawing(QStringLiteral("One"), dejaVu(20), false, true, 80), oneLineHeight(dejaVu(20)));
    EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(QStringLiteral("One"), attributes, false, true, 80), line);
}

TEST(JXTextHeights, HeightsEqualThoseOfATextViewOfTheWidth)
{
    platform::MutableAttributedString text;
    // The newline makes two paragraphs, and the second mixes 18 and 9 points, so lines of
    // different heights have to add up.
    textbuilders::append(text, QStringLiteral("A first paragraph that runs over several lines of text.\n"), dejaVu(12));
    textbuilders::append(text, QStringLiteral("Then a larger one, "), dejaVu(18));
    textbuilders::append(text, QStringLiteral("and a short tail."), dejaVu(9));
    // At 37 with padding only 33 points are left, too few for a word such as "paragraph", so
    // breaking inside words is compared too.
    const struct {
        double width;
        bool padding;
    } cases[] = {{90, false}, {90, true}, {160, true}, {400, false}, {37, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " padding " << c.padding);
        EXPECT_DOUBLE_EQ(JXHeightForAttributedStringDrawing(text, c.padding, true, c.width),
            textViewHeight(text, c.width, c.padding ? 2 : 0));
        // Taking only the string drops the attributes, so both sides measure it at 12 points
        // throughout. The compatibility flag is false here and true in the call above, and both
        // must match the text view.
        EXPECT_DOUBLE_EQ(JXHeightForStringDrawing(text.string(), dejaVu(12), c.padding, false, c.width),
            textViewHeight(platform::AttributedString(text.string(), dejaVu(12)), c.width, c.padding ? 2 : 0));
    }
}
