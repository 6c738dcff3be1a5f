/*
 * Checks a calculator that measures one paragraph on its own, given a container width and the
 * text. Its results have to match what a layout manager gives for the same paragraph in running
 * text, so two tests build such a layout and compare heights or line ranges with it. The others
 * cover fitting lines into a height, page breaks at the ends, scaled images and changes of width.
 * One calculator is often reused within a test, so a new text, width or scaling must replace the
 * earlier measurement.
 */
#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXParagraphFittingCalculator.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"
#include "support/HyphenatedText.h"
#include "support/ShippedTestFont.h"

#include <QImage>
#include <gtest/gtest.h>
#include <limits>

using platform::AttributedString;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using namespace pagelayouttest;

namespace {

Attributes plainAttributes(const ParagraphStyle& style = ParagraphStyle())
{
    return {
        {platform::FontAttributeName, dejaVu()}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Words enough for the number of lines at the width (each line breaks after "wordN").
QString wordsForLines(int lines)
{
    // Four words go to a line, and the remainder keeps each number to one digit, so all words are
    // five characters long.
    QStringList words;
    for (int i = 0; i < lines * 4; ++i)
        words << QStringLiteral("word%1").arg(i % 10);
    return words.join(u' ');
}

// The paragraph's height where it stands in running text: from the top of its first line fragment to the
// bottom of its last.
double heightInRunningText(const AttributedString& text, Range paragraph, double width)
{
    auto storage = std::make_shared<platform::TextStorage>();
    auto layout = std::make_shared<platform::LayoutManager>();
    // Nothing is laid out in the background; the rectangles asked for below bring about the layout
    // they need.
    layout->setBackgroundLayoutEnabled(false);
    storage->addLayoutManager(layout);
    // With no limit on the height, all the text stays in one container and the two rectangles
    // share one coordinate system.
    layout->addTextContainer(
        std::make_shared<platform::TextContainer>(QSizeF(width, platform::TextContainer::Unlimited)));
    storage->setAttributedString(text);
    const QRectF first = layout->lineFragmentRectForGlyphAtIndex(paragraph.location);
    // The character range serves as a glyph range, which holds for this plain text with one glyph
    // to a character. max() is one past the end, hence the 1 taken off.
    const QRectF last = layout->lineFragmentRectForGlyphAtIndex(paragraph.max() - 1);
    return last.bottom() - first.top();
}

} // namespace

TEST(JXParagraphFittingCalculatorTest, LinesHeightsAndRangesOfAThreeLineParagraph)
{
    JXParagraphFittingCalculator calculator;
    calculator.setContainerWidth(200);
    const QString words = wordsForLines(3);
    calculator.setParagraphText(AttributedString(words.left(words.indexOf(u' ', 80)), plainAttributes()));
    ASSERT_EQ(calculator.lineCount(), 3u);
    const QList<QRectF>& rects = calculator.lineFragmentRects();
    EXPECT_DOUBLE_EQ(rects.first().top(), 0);
    EXPECT_DOUBLE_EQ(calculator.paragraphHeight(), rects.last().bottom());
    EXPECT_DOUBLE_EQ(calculator.firstLineHeight(), rects.first().height());

    struct FitCase {
        double height;
        quint64 lines;
    };
    const double secondBottom = rects.at(1).bottom();
    // A line fits only if its bottom edge does: 0.01 short of the second bottom gives one line,
    // and exactly that height gives two. Zero and negative heights give none, and the largest
    // double gives no more than the lines there are.
    for (const FitCase& fit :
        {FitCase {0, 0}, FitCase {-5, 0}, FitCase {rects.first().bottom() - 0.5, 0}, FitCase {secondBottom - 0.01, 1},
            FitCase {secondBottom, 2}, FitCase {std::numeric_limits<double>::max(), 3}}) {
        EXPECT_EQ(calculator.numberOfLinesOfParagraphThatFitInHeight(fit.height), fit.lines) << fit.height;
    }

    const Range second = calculator.lineRanges().at(1);
    // Lines are numbered from one here, while lineRanges counts from zero. The second argument
    // moves the range to where the paragraph starts in a longer text, so a line starting at glyph
    // 30 comes back at 130.
    EXPECT_EQ(
        calculator.glyphRangeForLine_paragraphStartGlyphIndex(2, 100), Range(second.location + 100, second.length));
    EXPECT_EQ(calculator.glyphRangeForLine_paragraphStartGlyphIndex(3, 100).location, Range::NotFound);
    EXPECT_EQ(calculator.lineRanges().first().location, 0);

    EXPECT_EQ(calculator.lineCountFromCharacterAtIndex(0), 3u);
    // The line holding the character counts as well: from inside the second of three lines, two
    // remain. An index past the end leaves none.
    EXPECT_EQ(calculator.lineCountFromCharacterAtIndex(second.location + 1), 2u);
    EXPECT_EQ(calculator.lineCountFromCharacterAtIndex(calculator.paragraphText().length() + 5), 0u);
}

TEST(JXParagraphFittingCalculatorTest, HeightsEqualTheParagraphInRunningText)
{
    ParagraphStyle spaced;
    spaced.setParagraphSpacingBefore(8);
    spaced.setParagraphSpacing(6);
    spaced.setLineSpacing(2);
    ParagraphStyle indented;
    indented.setFirstLineHeadIndent(30);
    indented.setHeadIndent(10);
    indented.setLineHeightMultiple(1.5);
    ParagraphStyle tall;
    tall.setMinimumLineHeight(22);
    tall.setParagraphSpacingBefore(4);

    struct Case {
        const char* name;
        ParagraphStyle style;
        int lines;
        double width;
    };
    for (const Case& c : {Case {"plain", ParagraphStyle(), 1, 300}, Case {"spaced", spaced, 4, 300},
             Case {"indented", indented, 3, 250}, Case {"tall", tall, 2, 180}}) {
        SCOPED_TRACE(c.name);
        // The paragraph stands between two others, so its spacing before and after comes into play
        // as it would on a page. The calculator is given the paragraph alone, without the newline
        // that ends it.
        platform::MutableAttributedString text(QStringLiteral("Before it.\n"), plainAttributes());
        const AttributedString paragraph(wordsForLines(c.lines), plainAttributes(c.style));
        const qsizetype start = text.length();
        text.append(paragraph);
        text.append(AttributedString(QStringLiteral("\nAfter it."), plainAttributes()));

        JXParagraphFittingCalculator calculator;
        calculator.setContainerWidth(c.width);
        calculator.setParagraphText(paragraph);
        EXPECT_NEAR(
            calculator.paragraphHeight(), heightInRunningText(text, Range(start, paragraph.length()), c.width), 1e-6);
        // The number of lines in a row is only a rough measure for the words, so this checks no
        // more than whether the text wraps.
        EXPECT_EQ(calculator.lineCount() > 1, c.lines > 1);
    }
}

TEST(JXParagraphFittingCalculatorTest, PageBreaksAtTheEndsAreNotMeasured)
{
    JXParagraphFittingCalculator calculator;
    calculator.setContainerWidth(300);
    calculator.setParagraphText(AttributedString(QStringLiteral("\fOne line.\f"), plainAttributes()));
    // The page breaks are taken off the stored text itself, not just left out of the height.
    EXPECT_EQ(calculator.paragraphText().string(), QStringLiteral("One line."));
    EXPECT_EQ(calculator.lineCount(), 1u);
    const double oneLine = calculator.paragraphHeight();

    // A text that is nothing but a page break is kept as it is. Measuring a normal line afterwards
    // shows that it leaves no trace in later results.
    calculator.setParagraphText(AttributedString(QStringLiteral("\f"), plainAttributes()));
    EXPECT_EQ(calculator.paragraphText().string(), QStringLiteral("\f"));
    calculator.setParagraphText(AttributedString(QStringLiteral("One line."), plainAttributes()));
    EXPECT_DOUBLE_EQ(calculator.paragraphHeight(), oneLine);

    // A wider container relays the paragraph out at once.
    calculator.setParagraphText(AttributedString(wordsForLines(3), plainAttributes()));
    const quint64 narrow = calculator.lineCount();
    // The text is not set again; the new width alone has to lead to fewer lines.
    calculator.setContainerWidth(900);
    EXPECT_LT(calculator.lineCount(), narrow);
}

TEST(JXParagraphFittingCalculatorTest, ImagesWiderThanTheLineScaleDownAndKeepALineOfText)
{
    auto attachmentText = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        auto attachment = platform::TextAttachment::make();
        attachment->setImage(image);
        Attributes attributes = plainAttributes();
        attributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
        return AttributedString(QString(platform::AttachmentCharacter), attributes);
    };
    JXParagraphFittingCalculator calculator;
    calculator.setContainerWidth(210);
    calculator.setParagraphText(AttributedString(QStringLiteral("a"), plainAttributes()));
    // The height of one letter in the same font is the measure for the thin picture at the end.
    const double textLine = calculator.paragraphHeight();

    calculator.setParagraphText(attachmentText(800, 400));
    // Until scaling is set, the picture keeps its full height of 400, although it is far wider
    // than the line.
    const double fullSize = calculator.paragraphHeight();
    EXPECT_GE(fullSize, 400);
    // To fit 200 points the width of 800 goes down to a quarter, and the height from 400 to 100,
    // which is 300 less. The text is not set again, so the new scaling must apply to the paragraph
    // already there.
    calculator.setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling::ProportionallyDown);
    // Scaled to the line (200 of the 210 points: padding at both ends), its proportions kept.
    EXPECT_NEAR(calculator.paragraphHeight(), fullSize - 300, 1.0);

    // A thin picture scaled below a line of text measures one line.
    calculator.setParagraphText(attachmentText(2000, 20));
    EXPECT_DOUBLE_EQ(calculator.paragraphHeight(), textLine);
    EXPECT_EQ(calculator.lineCount(), 1u);
}

// Widow control and keep-with-next measure paragraphs as the page view breaks them: hyphenated when it is.
TEST(JXParagraphFittingCalculatorTest, AHyphenatingLayoutsParagraphsAreMeasuredHyphenated)
{
    if (!hyphenatedtext::dictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";
    const QString prose = hyphenatedtext::prose(1).trimmed();
    // The font comes with the test data, so the breaks do not depend on the fonts installed on the
    // machine.
    const AttributedString paragraph(prose, Attributes {{platform::FontAttributeName, testfonts::shippedFont(12)}});
    platform::TextStorage storage(paragraph);
    auto layout = std::make_shared<platform::LayoutManager>();
    layout->setBackgroundLayoutEnabled(false);
    // The width of 130 is the one given to the calculator below, and the height is large enough to
    // keep the prose in one container.
    auto container = std::make_shared<platform::TextContainer>(QSizeF(130, 1e6));
    layout->addTextContainer(container);
    storage.addLayoutManager(layout);
    platform::LayoutHyphenation::setLanguage(*layout, hyphenatedtext::dictionaryLanguage());
    platform::LayoutHyphenation::setFactor(*layout, 0.9f);
    // The ranges of the real layout, line by line, are what the calculator has to reproduce.
    QList<Range> shown;
    layout->enumerateLineFragmentsForGlyphRange(
        Range(0, prose.size()), [&](QRectF, QRectF, platform::TextContainer&, Range range, bool&) { shown << range; });

    JXParagraphFittingCalculator calculator;
    calculator.setContainerWidth(130);
    calculator.setParagraphText(paragraph);
    // The count without hyphenation is taken first. It has to be larger than the later one, which
    // proves that hyphens changed the breaks and that the match is not just that of two plain
    // layouts.
    const quint64 plainLines = calculator.lineCount();
    // The calculator takes its hyphenation from the layout manager and measures the text it
    // already holds anew.
    calculator.setHyphenationOfLayoutManager(*layout);
    // The same lines (the measured paragraph's last one holds the break to the paragraph after it).
    ASSERT_EQ(calculator.lineCount(), quint64(shown.size()));
    EXPECT_EQ(calculator.lineRanges().mid(0, shown.size() - 1), shown.mid(0, shown.size() - 1));
    EXPECT_EQ(calculator.lineRanges().last().location, shown.last().location);
    EXPECT_LT(calculator.lineCount(), plainLines);
    storage.removeLayoutManager(layout.get());
}
