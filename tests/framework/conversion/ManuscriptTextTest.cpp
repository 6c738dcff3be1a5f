// Manuscript forms of compiled text: underlines for italics and back, typewriter dashes, spacing and
// indents as characters, and the fixed-width plain-text layout with its margin.
#include "framework/conversion/JXAttributedStringManuscriptUtilities.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;
namespace Manuscript = JXAttributedStringManuscriptUtilities;

namespace manuscripttexttest {

// The last two arguments of font() are bold and italic, in that order.
Attributes italic(double size = 12)
{
    return with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), size, false, true)}});
}

// The underlined stretches, as "[...]" around them in the plain text.
QString underlinesMarked(const AttributedString& text)
{
    // Stretches without the attribute arrive as an invalid QVariant, whose toInt() is 0, so they
    // are copied without brackets.
    QString marked;
    text.enumerateAttribute(UnderlineStyleAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range range, bool&) {
            const QString part = text.string().mid(range.location, range.length);
            marked += value.toInt() != 0 ? QLatin1Char('[') + part + QLatin1Char(']') : part;
        });
    return marked;
}

bool anyItalic(const AttributedString& text)
{
    bool found = false;
    text.enumerateAttribute(FontAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range, bool&) { found = found || value.value<QFont>().italic(); });
    return found;
}

TEST(ManuscriptText, ItalicsBecomeUnderlinesWithoutTheirEdgeSpaces)
{
    struct Piece {
        const char* text;
        int kind; // 0 upright, 1 italic, 2 italic in a larger size
    };
    struct Case {
        std::vector<Piece> pieces;
        const char* expected;
    };
    // Edge spaces are judged on the joined italic stretch, not on each font run: " second" starts
    // with a space in a 14 point run, yet that space is underlined because "first" in 12 point
    // comes before it. In " two words " the inner space is underlined and both outer ones are not.
    // A stretch of nothing but spaces gets no underline.
    const std::vector<Case> cases = {
        {{{"An ", 0}, {"italic", 1}, {" word", 0}}, "An [italic] word"},
        {{{"A ", 0}, {" two words ", 1}, {"end", 0}}, "A  [two words] end"},
        {{{"A ", 0}, {"first", 1}, {" second", 2}, {". ", 0}}, "A [first second]. "},
        {{{"A", 0}, {"  ", 1}, {"b", 0}}, "A  b"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text;
        for (const Piece& piece : c.pieces)
            append(text, QString::fromUtf8(piece.text), piece.kind == 0 ? base() : italic(piece.kind == 2 ? 14 : 12));
        SCOPED_TRACE(text.string().toStdString());
        const MutableAttributedString result = Manuscript::attributedStringByConvertingItalicsToUnderlines(text);
        EXPECT_EQ(underlinesMarked(result), QString::fromUtf8(c.expected));
        EXPECT_FALSE(anyItalic(result));
        // The conversion changes attributes alone, so character offsets into the source still hold
        // in the result.
        EXPECT_EQ(result.string(), text.string());
    }
}

TEST(ManuscriptText, UnderlinesOfEveryStyleBecomeItalics)
{
    for (const int style : {UnderlineStyle::Single, UnderlineStyle::Double, UnderlineStyle::Thick}) {
        MutableAttributedString text;
        append(text, QStringLiteral("plain "), base());
        append(text, QStringLiteral("under"), with(base(), {{UnderlineStyleAttributeName, style}}));
        const MutableAttributedString result = Manuscript::attributedStringByConvertingUnderlinesToItalics(text);
        EXPECT_FALSE(result.attribute(FontAttributeName, 0).value<QFont>().italic());
        // Index 7 is the "n" of "under", which starts after the six characters of "plain ".
        const QFont converted = result.attribute(FontAttributeName, 7).value<QFont>();
        EXPECT_TRUE(converted.italic()) << style;
        EXPECT_EQ(converted.pointSizeF(), 12);
        // The attribute has to be gone, not set to zero: a zero would still be a valid QVariant.
        EXPECT_FALSE(result.attribute(UnderlineStyleAttributeName, 7).isValid());
    }
}

TEST(ManuscriptText, DashesAndEllipses)
{
    MutableAttributedString text;
    append(text, QStringLiteral("a\u2014b\u2013c"), base());
    append(text, QStringLiteral("\u2026"), with(base(), {{ForegroundColorAttributeName, QColor(Qt::red)}}));
    struct Case {
        int em;
        int en;
        bool ellipses;
        const char* expected;
    };
    // The em value is not the number of hyphens: 2 gives three and 1 gives two, while for en
    // dashes 2 gives two and 1 gives one. Zero leaves the dash as it is.
    const Case cases[] = {
        {2, 2, true, "a---b--c..."},
        {1, 1, true, "a--b-c..."},
        {0, 0, false, "a\u2014b\u2013c\u2026"},
    };
    for (const Case& c : cases) {
        const MutableAttributedString result
            = Manuscript::attributedStringByConvertingEmDashesToHyphens_enDashesToHyphens_convertingEllipsesToPeriods(
                text, c.em, c.en, c.ellipses);
        EXPECT_EQ(result.string(), QString::fromUtf8(c.expected));
        // The index comes from the result because replacing dashes and the ellipsis changes the
        // length. The last period must take over the red of the ellipsis it came from.
        EXPECT_EQ(result.attribute(ForegroundColorAttributeName, result.length() - 1).value<QColor>(), QColor(Qt::red));
    }
}

// Lengths are in points. The head indent applies to lines after the first, and a negative tail
// counts inward from the right edge.
ParagraphStyle paragraph(double firstLine = 0, double before = 0, double after = 0,
    TextAlignment alignment = TextAlignment::Left, double head = 0, double tail = 0)
{
    ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLine);
    style.setParagraphSpacingBefore(before);
    style.setParagraphSpacing(after);
    style.setAlignment(alignment);
    style.setHeadIndent(head);
    style.setTailIndent(tail);
    return style;
}

TEST(ManuscriptText, SpacingAndIndentsBecomeLineFeedsAndSpaces)
{
    struct Case {
        ParagraphStyle style;
        const char* expected;
    };
    // The expected counts fit 7.2 points to a character: 36 / 7.2 = 5 spaces, and 18 / 7.2 = 2.5
    // rounds up to 3. Spacing fits 12 points to a line, rounded to the nearest: 24 gives two line
    // feeds, 6 gives one and 5 none.
    const Case cases[] = {
        {paragraph(36), "     One\nTwo"},
        {paragraph(18), "   One\nTwo"},
        {paragraph(0, 0, 12), "One\n\nTwo"},
        {paragraph(0, 0, 6), "One\n\nTwo"},
        {paragraph(0, 0, 5), "One\nTwo"},
        {paragraph(18, 24, 0), "\n\n   One\nTwo"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text;
        append(text, QStringLiteral("One\n"), base(c.style));
        append(text, QStringLiteral("Two"), base());
        const MutableAttributedString result
            = Manuscript::attributedStringByConvertingParagraphSpacingToNewlinesAndFirstLineHeadIndentsToSpaces(
                text, true);
        EXPECT_EQ(result.string(), QString::fromUtf8(c.expected));
        // Position 0 can be an inserted space or line feed, so this also checks the style given to
        // new characters. Measures left above zero would apply the same indent or spacing a second
        // time.
        const auto style = result.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
        EXPECT_EQ(style.firstLineHeadIndent(), 0);
        EXPECT_EQ(style.paragraphSpacing(), 0);
        EXPECT_EQ(style.paragraphSpacingBefore(), 0);
    }
}

TEST(ManuscriptText, FixedWidthLinesWithIndentsAlignmentAndMargin)
{
    const QString shortLine = QStringLiteral("twenty-one characters");
    // The paddings below are worked out from this length.
    ASSERT_EQ(shortLine.size(), 21);
    const QString longWord(80, QLatin1Char('x'));
    QString sentence;
    for (int i = 0; i < 30; ++i)
        sentence += QStringLiteral("word ");
    struct Case {
        QString text;
        ParagraphStyle style;
        QString expected;
    };
    // A full line holds 65 characters. Centring 21 of them leaves 44, with 22 in front; right
    // alignment puts all 44 in front. Thirteen times "word " fills 65 exactly and the space at the
    // break is dropped, so 30 words fall into lines of 13, 13 and 4. With a head indent of 36 the
    // first line starts at the edge and the second gets five spaces.
    const QList<Case> cases = {
        {shortLine, paragraph(0, 0, 0, TextAlignment::Center), QString(22, ' ') + shortLine},
        {shortLine, paragraph(0, 0, 0, TextAlignment::Right), QString(44, ' ') + shortLine},
        {longWord, paragraph(), QString(65, 'x') + "\n" + QString(15, 'x')},
        {shortLine, paragraph(36), "     " + shortLine},
        {sentence.trimmed(), paragraph(),
            QStringLiteral("word ").repeated(13).trimmed() + "\n" + QStringLiteral("word ").repeated(13).trimmed()
                + "\n" + QStringLiteral("word ").repeated(4).trimmed()},
        // A right inset of one inch narrows the line to 55 characters.
        {longWord, paragraph(0, 0, 0, TextAlignment::Left, 0, -72), QString(55, 'x') + "\n" + QString(25, 'x')},
        {longWord, paragraph(0, 0, 0, TextAlignment::Left, 36, 0), QString(65, 'x') + "\n     " + QString(15, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MutableAttributedString text;
        append(text, c.text, base(c.style));
        EXPECT_EQ(Manuscript::stringWithPlainTextParagraphPadding(text), c.expected);
    }

    MutableAttributedString text;
    append(text, longWord + "\n\n", base());
    append(text, QStringLiteral("end"), base());
    // A margin of 1 puts ten spaces before each line that has text; the empty line stays empty.
    EXPECT_EQ(Manuscript::stringWithPlainTextParagraphPaddingAndMargin(text, 1),
        QString(10, ' ') + QString(65, 'x') + "\n" + QString(10, ' ') + QString(15, 'x') + "\n\n" + QString(10, ' ')
            + "end");
    EXPECT_EQ(Manuscript::attributedStringWithPlainTextParagraphPadding(text).string(),
        QString(65, 'x') + "\n" + QString(15, 'x') + "\n\nend");
}

TEST(ManuscriptText, LineBreaking)
{
    struct Case {
        const char* text;
        qsizetype start;
        qsizetype max;
        const char* expected;
    };
    // A line ends after the last space that fits, and keeps it: nine characters reach "one two t",
    // cut back to "one two ". Leading spaces do not count towards the limit: after three of them,
    // six characters reach "one tw", so the result "   one " is seven long. Without a space to
    // break at, the word itself is cut.
    const Case cases[] = {
        {"short", 0, 10, "short"},
        {"one two three", 0, 9, "one two "},
        {"one two three", 0, 7, "one two"},
        {"   one two three", 0, 6, "   one "},
        {"abcdefghij", 0, 4, "abcd"},
        {"one two three", 8, 3, "thr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manuscript::lineStringFromIndex_withMaxLength(QString::fromUtf8(c.text), c.start, c.max),
            QString::fromUtf8(c.expected))
            << c.text << " " << c.max;
}

} // namespace manuscripttexttest
