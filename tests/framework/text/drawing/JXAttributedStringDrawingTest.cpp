// Drawing and measuring text outside text views: sizes and line counts, truncation with an ellipsis, display
// copies with links or override colours, and turned text.

#include "DrawingTestSupport.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/text/TextLayoutFonts.h"
#include "support/ExternalTool.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace drawingtest;
using namespace JXAttributedStringDrawing;
using platform::AttributedString;
using platform::Range;

namespace {

// One run in one font, so the lines of such a text share a single height and expected heights can
// be counted in multiples of lineHeight.
AttributedString plain(const QString& text, double points = 12)
{
    return AttributedString(text, fontAttributes(sans(points)));
}

// Lays out a single letter and reads the height of its line fragment. Expected heights thus come
// from the layout system itself and not from font metrics, which may round differently.
double lineHeight(double points = 12)
{
    System<> system;
    system.storage->setAttributedString(plain(QStringLiteral("A"), points));
    return system.layout->lineFragmentRectForGlyphAtIndex(0).height();
}

// Width of the text on one unwrapped line. It asks for the layout font first, so the measurement
// uses the same font as the layout.
double advance(const QString& text, double points = 12)
{
    return QFontMetricsF(platform::TextLayoutFonts::instance().layoutFont(sans(points))).horizontalAdvance(text);
}

// An attribute that is absent, or that holds no colour, comes back as an invalid QColor and so
// differs from any expected colour.
QColor colorAt(const AttributedString& text, const QString& name, qsizetype index)
{
    return text.attribute(name, index).value<QColor>();
}

} // namespace

TEST(JXAttributedStringMeasuring, SizesAndLineCounts)
{
    // Starts at -1 so that the 0 checked below must have been written by the call.
    qsizetype lines = -1;
    // Empty text has no size and no lines; it does not count as one empty line.
    EXPECT_EQ(sizeWithLayoutManagerForWidth_options_numberOfLines(AttributedString(), 200, 0, &lines), QSizeF(0, 0));
    EXPECT_EQ(lines, 0);

    // One line in a wide width: the line's own width, not the width given.
    const QSizeF single
        = sizeWithLayoutManagerForWidth_options_numberOfLines(plain(QStringLiteral("One line")), 400, 0, &lines);
    EXPECT_EQ(lines, 1);
    // The tolerance of one point leaves room for rounding of the measured width.
    EXPECT_NEAR(single.width(), advance(QStringLiteral("One line")), 1.0);
    EXPECT_NEAR(single.height(), lineHeight(), 0.01);

    // Wrapped text: the editors' line breaks at that width, padding taken off both ends.
    const AttributedString paragraph
        = plain(QStringLiteral("Sixty words of a card text wrap over several lines at a narrow width"));
    // With a padding of 5 at each end, 150 points leave 150 - 2 * 5 = 140 for the text. The
    // measuring calls below get the same width and padding, otherwise the line breaks could
    // differ.
    System<> editor(QSizeF(150, platform::TextContainer::Unlimited), 5);
    editor.storage->setAttributedString(paragraph);
    const qsizetype expected = editor.layout->lineCountForCharacterRange(Range(0, paragraph.length()));
    // Makes sure the sample really wraps, since a single line would satisfy the height check
    // without testing any line break.
    ASSERT_GT(expected, 2);
    const QSizeF wrapped = sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
        paragraph, 150, UsesLineFragmentOrigin, 5, &lines);
    EXPECT_EQ(lines, expected);
    EXPECT_NEAR(wrapped.height(), expected * lineHeight(), 0.01);
    // The options differ from the call above, 0 against UsesLineFragmentOrigin, and the height
    // must still be the same.
    EXPECT_DOUBLE_EQ(heightWithLayoutManagerForWidth_options_lineFragmentPadding(paragraph, 150, 0, 5), wrapped.height());
    // Unlimited width: one line.
    EXPECT_NEAR(sizeWithLayoutManagerOptions(paragraph, 0).height(), lineHeight(), 0.01);
}

// The option values are sums of two bits: 32 asks for truncation and 1 for the line fragment
// origin, so 33 is both. The cases with 32 alone and 1 alone show that just the former decides
// whether text is cut.
TEST(JXAttributedStringTruncation, TheEllipsisFollowsTheLastVisibleCharacter)
{
    const double line = lineHeight();
    const QString ellipsis(QChar(0x2026));
    const QString words = QStringLiteral("alpha beta gamma delta");
    // Wide enough for part of "gamma" but not the whole word. Wrapping moves the word to a second
    // line, so the visible part is "alpha beta " and its trailing space is dropped before the
    // ellipsis.
    const double twoWords = advance(QStringLiteral("alpha beta gam"));
    // A height of line + 1 has room for one line and never for two. The last two cases mark the
    // limits: a text of one character comes back unchanged even in a 1 by 1 box, while a longer
    // text without room for a line shrinks to the ellipsis alone.
    const struct {
        const char* name;
        QString text;
        QSizeF size;
        unsigned options;
        QString expected;
    } cases[] = {
        {"fits", words, QSizeF(1000, line + 1), 33, words},
        {"visible part ends in spaces", words, QSizeF(twoWords, line + 1), 33, QStringLiteral("alpha beta") + ellipsis},
        {"truncates without the origin bit", words, QSizeF(twoWords, line + 1), 32,
            QStringLiteral("alpha beta") + ellipsis},
        {"no truncation without its bit", words, QSizeF(twoWords, line + 1), 1, words},
        {"one character that does not fit", QStringLiteral("W"), QSizeF(1, 1), 33, QStringLiteral("W")},
        {"room for no character", words, QSizeF(100, 1), 33, ellipsis},
    };
    // The padding is 0, so the whole width of each case is available to the text. The case name is
    // printed when a check fails.
    for (const auto& c : cases)
        EXPECT_EQ(truncatedTextForSize_options_lineFragmentPadding(plain(c.text), c.size, c.options, 0).string(),
            c.expected)
            << c.name;
}

TEST(JXAttributedStringTruncation, NeverSplitsACharacterOutsideTheBasicPlane)
{
    // Whatever font shows them, the cut falls between whole characters.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // The clef takes two UTF-16 units, and the leading "x" makes each clef start at an odd index.
    // A cut that landed on an even index other than 0 would therefore split a pair.
    const QString text = QStringLiteral("x") + clef.repeated(40);
    // Several widths move the cut to different places in the row of clefs, as one width could miss
    // a split by chance.
    for (double width : {20.0, 33.0, 47.0, 61.0}) {
        const QString result
            = truncatedTextForSize_options_lineFragmentPadding(plain(text), QSizeF(width, lineHeight() + 1), 33, 0)
                  .string();
        // Without an ellipsis nothing was cut, and the pair checks below would pass without
        // proving anything.
        ASSERT_TRUE(result.endsWith(QChar(0x2026))) << width;
        // Both directions are checked: a high half must have its low half after it, and a low half
        // its high half before it. This finds a lost half on either side of a cut.
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (result.at(i).isHighSurrogate()) {
                EXPECT_TRUE(i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) << width;
            }
            if (result.at(i).isLowSurrogate()) {
                EXPECT_TRUE(i > 0 && result.at(i - 1).isHighSurrogate()) << width;
            }
        }
    }
}

TEST(JXAttributedStringTruncation, ATruncatedCardTextInAPdfEndsInTheEllipsis)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("card.pdf"));
    const AttributedString card = plain(QStringLiteral("The lighthouse keeper counted every ship that passed the "
                                                       "northern rocks during the long winter of storms"));
    // Room for two lines and two points to spare, too little for a third, so the sentence has to
    // be cut.
    const QRectF rect(20, 20, 200, 2 * lineHeight() + 2);
    // Computed with the same rectangle size and options as the drawing below, so the word before
    // the ellipsis is known without reading it from the page.
    const QString shown = truncatedTextForSize_options_lineFragmentPadding(card, rect.size(), 33, 0).string();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
    // The ellipsis is one UTF-16 unit, so chopping one character leaves the visible words, and the
    // last of them is kept.
    const QString lastWord = shown.chopped(1).split(u' ').last();
    {
        // The inner block ends the painter first and then the writer, in reverse order of
        // declaration. The PDF is complete only after that, so the tool must not run before the
        // block closes.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(300, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 72 dots per inch one painter unit is one point, so the rectangle has the same size on
        // the page as in the measurement.
        writer.setResolution(72);
        QPainter painter(&writer);
        drawWithLayoutManagerInRect_options(card, painter, rect, 33);
    }
    // The dash as output name makes pdftotext write the extracted text to standard output.
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString extracted = QString::fromUtf8(result.standardOutput);
    // The word and the ellipsis must stand next to each other in the extracted text, with no space
    // or line break between them.
    EXPECT_TRUE(extracted.contains(lastWord + QChar(0x2026))) << extracted.toStdString();
    // The card's last word lies behind the cut. Its absence shows that the tail was left out of
    // the page's text and not just painted outside the rectangle.
    EXPECT_FALSE(extracted.contains(QStringLiteral("storms")));
}

TEST(JXAttributedStringDisplayCopies, LinksShowAsLinks)
{
    const AttributedString none = plain(QStringLiteral("No links here"));
    const AttributedString same = attributedStringWithFormattedLinks(none);
    // Compares the data pointers, not the characters: text without links comes back sharing its
    // string with the original.
    EXPECT_EQ(same.string().constData(), none.string().constData());

    platform::MutableAttributedString linked(plain(QStringLiteral("See the site now")));
    // Eight characters from index 4 are "the site". Index 5 below lies inside the link, 0 before
    // it, and 13, the "n" of "now", just behind it.
    linked.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org")), Range(4, 8));
    const AttributedString shown = attributedStringWithFormattedLinks(linked);
    EXPECT_EQ(colorAt(shown, platform::ForegroundColorAttributeName, 5), QColor(0, 0, 255));
    EXPECT_EQ(shown.attribute(platform::UnderlineStyleAttributeName, 5).toInt(), platform::UnderlineStyle::Single);
    EXPECT_EQ(colorAt(shown, platform::UnderlineColorAttributeName, 5), QColor(0, 0, 255));
    // Outside the link the attributes must be untouched, so the link look does not leak into its
    // neighbours.
    EXPECT_EQ(shown.attributesAtIndex(0), linked.attributesAtIndex(0));
    EXPECT_EQ(shown.attributesAtIndex(13), linked.attributesAtIndex(13));
}

TEST(JXAttributedStringDisplayCopies, OverrideColoursByType)
{
    const QColor override(230, 230, 200);
    const QColor red(200, 20, 20);
    const QColor highlight(250, 240, 100);
    // Runs: red with a background and an uncoloured underline, black, uncoloured with a red strike-through.
    platform::MutableAttributedString text(plain(QStringLiteral("redblackplain")));
    // The three runs cover 0 to 2, 3 to 7 and 8 to 12. The checks below read them at 0, 4 and 9.
    text.addAttributes({{platform::ForegroundColorAttributeName, red},
                           {platform::BackgroundColorAttributeName, highlight},
                           {platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single}},
        Range(0, 3));
    text.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::black), Range(3, 5));
    text.addAttributes({{platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single},
                           {platform::StrikethroughColorAttributeName, red}},
        Range(8, 5));
    // Takes the colour by value, so the shared override colour keeps its full opacity.
    auto withAlpha = [](QColor color, double alpha) {
        color.setAlphaF(float(alpha));
        return color;
    };
    // Taken from JXColorAdditions itself, so this test checks where the adapted colour is used and
    // not how it is computed.
    const QColor adaptedRed = JXColorAdditions::foregroundColorForTextColor(red, override);
    // Type 0 adapts the text's own colours to the override, type 1 keeps them but still adapts the
    // background, and type 2 replaces them with the override at reduced opacity, 0.7 for text and
    // 0.3 for background. Black counts as uncoloured in all three and becomes the plain override.
    // An underline without a colour follows its text in types 0 and 1, but in type 2 it is the
    // override at full opacity.
    const struct {
        unsigned type;
        QColor redText, blackText, plainText, background, underline, strikethrough;
    } cases[] = {
        {0, adaptedRed, override, override, JXColorAdditions::backgroundColorForTextColor(highlight, override),
            adaptedRed, adaptedRed},
        {1, red, override, override, JXColorAdditions::backgroundColorForTextColor(highlight, override), red, red},
        {2, withAlpha(override, 0.7), override, override, withAlpha(override, 0.3), override,
            withAlpha(override, 0.7)},
    };
    for (const auto& c : cases) {
        const AttributedString shown = attributedStringWithOverrideTextColor_overrideType(text, override, c.type);
        EXPECT_EQ(colorAt(shown, platform::ForegroundColorAttributeName, 0), c.redText) << c.type;
        EXPECT_EQ(colorAt(shown, platform::ForegroundColorAttributeName, 4), c.blackText) << c.type;
        EXPECT_EQ(colorAt(shown, platform::ForegroundColorAttributeName, 9), c.plainText) << c.type;
        EXPECT_EQ(colorAt(shown, platform::BackgroundColorAttributeName, 0), c.background) << c.type;
        EXPECT_EQ(colorAt(shown, platform::UnderlineColorAttributeName, 0), c.underline) << c.type;
        EXPECT_EQ(colorAt(shown, platform::StrikethroughColorAttributeName, 9), c.strikethrough) << c.type;
        // Runs without underline or strike-through get no line colour; fonts stay.
        EXPECT_FALSE(shown.attribute(platform::UnderlineColorAttributeName, 4).isValid()) << c.type;
        EXPECT_EQ(shown.attribute(platform::FontAttributeName, 4), text.attribute(platform::FontAttributeName, 4));
    }
}

// A quarter turn swaps the sides around a fixed centre. For 100 by 20 at the origin the centre is
// (50, 10), so the turned rectangle is 20 by 100 and starts at 50 - 10 = 40 and 10 - 50 = -40.
// Half turns and angles such as 45 leave it unchanged.
TEST(JXAttributedStringTurnedDrawing, QuarterTurnsExchangeWidthAndHeight)
{
    const QRectF rect(0, 0, 100, 20);
    EXPECT_EQ(drawingRectForRotation(rect, 90), QRectF(40, -40, 20, 100));
    EXPECT_EQ(drawingRectForRotation(rect, -90), QRectF(40, -40, 20, 100));
    EXPECT_EQ(drawingRectForRotation(rect, 180), rect);
    EXPECT_EQ(drawingRectForRotation(rect, 45), rect);

    // A card text turned each way and unturned at 270 degrees, with a truncated card beside them.
    QImage image = whiteImage(320, 140);
    {
        // The painter has to be finished before the image is compared, hence the block around it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const AttributedString text = plain(QStringLiteral("Turned card"), 11);
        const int rotations[] = {90, -90, 180, 270};
        for (int i = 0; i < 4; ++i) {
            // Cells start at 10, 85, 160 and 235, each 70 wide with a gap of 5, and the last ends
            // at 305 within the 320 of the image.
            const QRectF cell(10 + i * 75, 10, 70, 70);
            painter.setPen(Qt::lightGray);
            // The grey frame shows in the picture whether the turned text stays inside its cell.
            painter.drawRect(cell);
            rotateAndDrawInRect_rotation(text, painter, cell, rotations[i]);
        }
        // Font and line height both use 11 points, so the rectangle holds exactly two lines. It
        // begins at 90, below the cells, which end at 80.
        drawWithLayoutManagerInRect_options(plain(QStringLiteral("A card whose synopsis is far too long for the "
                                                                 "space it has on the corkboard, so its last visible line ends early"),
                                                11),
            painter, QRectF(10, 90, 220, 2 * lineHeight(11) + 1), 33);
    }
    EXPECT_TRUE(matchesReference(image, QStringLiteral("turned-card-text.png")));
}
