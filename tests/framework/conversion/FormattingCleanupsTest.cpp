// The formatting clean-ups made before a text leaves the program and after it comes in: links coloured
// and underlined, superscripts resized, italics slanted, adjacent paragraph styles kept apart and
// paragraphs enclosed in a prefix and a suffix.
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;
namespace Cleanups = JXMutableAttributedStringAdditions;

namespace {

const QColor blue = QColor::fromRgbF(0, 0, 1);

// "Go to <link> now." with the link's value over "<link>"; the link's range through range.
MutableAttributedString linkedText(const QVariant& link, Range* range = nullptr)
{
    // "Go to " takes 6 characters and "the place" 9, hence Range(6, 9), a location and a length.
    // Changing the words means changing that range too, since the tests compare attribute runs
    // with it.
    MutableAttributedString text;
    append(text, QStringLiteral("Go to "), base());
    append(text, QStringLiteral("the place"), with(base(), {{LinkAttributeName, link}}));
    append(text, QStringLiteral(" now."), base());
    if (range)
        *range = Range(6, 9);
    return text;
}

TEST(FormattingCleanups, OutsideHyperlinksAreColouredUnderlinedAndListed)
{
    struct Case {
        const char* name;
        QVariant link;
        // Kept apart from listed because the two can differ: an empty URL is coloured and
        // underlined, yet adds nothing to the returned list.
        bool coloured;
        QStringList listed;
    };
    // Web links count whether the value is a QUrl or a string, while links with the internal
    // schemes and values that are not addresses stay plain. The space in the first address comes
    // back as %20, so the list holds encoded addresses.
    const Case cases[] = {
        {"web URL", QUrl(QStringLiteral("https://example.com/a b")), true,
            {QStringLiteral("https://example.com/a%20b")}},
        {"web address as a string", QStringLiteral("https://example.org/x"), true,
            {QStringLiteral("https://example.org/x")}},
        {"empty URL, coloured but not listed", QUrl(), true, {}},
        {"bookmark link", QUrl(QStringLiteral("bkmklink://Chapter_One")), false, {}},
        {"bookmark link as a string", QStringLiteral("bkmklink://Chapter"), false, {}},
        {"internal item link", QUrl(QStringLiteral("plumlnk://ABC-123")), false, {}},
        {"comment link", QStringLiteral("plumcmt://C1"), false, {}},
        {"a number", 42, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Range range;
        MutableAttributedString text = linkedText(test.link, &range);
        EXPECT_EQ(Cleanups::addColorAndUnderlineToAllHyperlinks(text), test.listed);
        // The lookup searches the whole text for the extent of the colour, so equality with range
        // shows that it covers exactly the 9 characters of the link and spills into neither
        // neighbour.
        Range colourRun;
        const QVariant colour
            = text.attribute(ForegroundColorAttributeName, range.location, &colourRun, Range(0, text.length()));
        const QVariant underline = text.attribute(UnderlineStyleAttributeName, range.location);
        if (test.coloured) {
            EXPECT_EQ(colour.value<QColor>(), blue);
            EXPECT_EQ(colourRun, range);
            EXPECT_EQ(underline.toInt(), UnderlineStyle::Single);
        } else {
            EXPECT_FALSE(colour.isValid());
            EXPECT_FALSE(underline.isValid());
        }
        EXPECT_FALSE(text.attribute(ForegroundColorAttributeName, 0).isValid());
    }

    // Two links are listed in text order.
    MutableAttributedString two = linkedText(QStringLiteral("https://b.example/"));
    // Appended after a b.example link, so a list sorted by address instead of position would fail.
    // One link is a string and the other a QUrl, and both must come back as strings.
    append(
        two, QStringLiteral("site"), with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://a.example/"))}}));
    EXPECT_EQ(Cleanups::addColorAndUnderlineToAllHyperlinks(two),
        QStringList({QStringLiteral("https://b.example/"), QStringLiteral("https://a.example/")}));
}

TEST(FormattingCleanups, HyperlinkUpdateAddsOnlyWhatIsAsked)
{
    const QColor red = QColor::fromRgbF(1, 0, 0);
    struct Case {
        const char* name;
        bool underline;
        QColor colour;
        // An invalid QVariant here, as in expectedUnderlineColour, means that the attribute must
        // be absent, not merely have a default value.
        QVariant expectedColour;
        // Thick means that the link's own underline was left alone, Single that the clean-up
        // replaced it.
        int expectedUnderline;
        // Only an underline and a colour asked for together set an underline colour; either one
        // alone leaves it unset.
        QVariant expectedUnderlineColour;
    };
    // The link starts with a thick underline of its own.
    const Case cases[] = {
        {"colour only", false, red, red, UnderlineStyle::Thick, {}},
        {"underline and colour", true, red, red, UnderlineStyle::Single, red},
        {"underline only", true, QColor(), {}, UnderlineStyle::Single, {}},
        {"neither", false, QColor(), {}, UnderlineStyle::Thick, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Range range;
        // A bookmark link, which addColorAndUnderlineToAllHyperlinks leaves plain, does get
        // formatted here: without a marker attribute this function does not pass over bookmark
        // links.
        MutableAttributedString text = linkedText(QStringLiteral("bkmklink://Part"), &range);
        text.addAttribute(UnderlineStyleAttributeName, UnderlineStyle::Thick, range);
        const MutableAttributedString before = text;
        Cleanups::updateFormatOfHyperlinksWithUnderlines_andColor(text, test.underline, test.colour);
        EXPECT_EQ(text.attribute(ForegroundColorAttributeName, range.location), test.expectedColour);
        EXPECT_EQ(text.attribute(UnderlineStyleAttributeName, range.location).toInt(), test.expectedUnderline);
        EXPECT_EQ(text.attribute(UnderlineColorAttributeName, range.location), test.expectedUnderlineColour);
        EXPECT_EQ(
            text.attributedSubstring(Range(0, range.location)), before.attributedSubstring(Range(0, range.location)));
        if (!test.underline && !test.colour.isValid()) {
            EXPECT_EQ(text, before);
        }
    }

    // With a marker attribute only links whose first character carries it change; internal links never.
    MutableAttributedString text;
    const QString marker = QStringLiteral("KeepLink");
    append(text, QStringLiteral("marked"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://m.example/"))}, {marker, true}}));
    append(text, QStringLiteral(" "), base());
    append(text, QStringLiteral("unmarked"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://u.example/"))}}));
    append(text, QStringLiteral(" "), base());
    append(text, QStringLiteral("item"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("plumlnk://X"))}, {marker, true}}));
    // "marked" lies at 0 to 5, "unmarked" at 7 to 14 and "item" at 16 to 19. The checks at 0 and 5
    // look at both ends of the one link that changes; 16 shows that the marker does not open an
    // internal link to formatting.
    Cleanups::updateFormatOfHyperlinksWithUnderlines_andColor_onlyForLinksWithAttribute(text, true, red, marker);
    EXPECT_EQ(text.attribute(ForegroundColorAttributeName, 0).value<QColor>(), red);
    EXPECT_EQ(text.attribute(UnderlineStyleAttributeName, 5).toInt(), UnderlineStyle::Single);
    EXPECT_FALSE(text.attribute(ForegroundColorAttributeName, 7).isValid());
    EXPECT_FALSE(text.attribute(ForegroundColorAttributeName, 16).isValid());
}

// One stretch of Times text. An invalid superscript or baselineOffset leaves the attribute out
// altogether, which is not the same as setting it to 0.
struct SizedPiece {
    QString string;
    double size;
    QVariant superscript = {};
    QVariant baselineOffset = {};
};

MutableAttributedString sizedText(std::initializer_list<SizedPiece> pieces)
{
    MutableAttributedString text;
    for (const SizedPiece& piece : pieces) {
        Attributes attributes = with(base(), {{FontAttributeName, font(QStringLiteral("Times"), piece.size)}});
        if (piece.superscript.isValid())
            attributes.insert(SuperscriptAttributeName, piece.superscript);
        if (piece.baselineOffset.isValid())
            attributes.insert(BaselineOffsetAttributeName, piece.baselineOffset);
        append(text, piece.string, attributes);
    }
    return text;
}

double sizeAt(const AttributedString& text, qsizetype index)
{
    return text.attribute(FontAttributeName, index).value<QFont>().pointSizeF();
}

// Each text goes through both clean-ups, on separate copies, so the import result is measured from
// the original text and not from the exported one.
TEST(FormattingCleanups, SuperscriptsGrowForExportAndShrinkOnImport)
{
    struct Case {
        const char* name;
        MutableAttributedString text;
        qsizetype index;
        double exported;
        double imported;
    };
    // Export gives raised text the size of the text before it, or after it when it comes first.
    // Import takes 4 points off when both sizes match, 12 to 8 or 11 to 7, and leaves text that is
    // already smaller, such as 12 after 14. Sizes are rounded for this: 12.6 counts as 13, so 13
    // becomes 9. A run over the whole text has no neighbour and keeps its size, as does lowered
    // text.
    const Case cases[] = {
        {"8 after 12", sizedText({{"Text", 12}, {"1", 8, 1}}), 4, 12, 8},
        {"12 after 12", sizedText({{"Text", 12}, {"12", 12, 1}, {" more", 12}}), 4, 12, 8},
        {"12 after 14", sizedText({{"Text", 14}, {"1", 12, 1}}), 4, 14, 12},
        {"11 after 11", sizedText({{"Text", 11}, {"1", 11, 2}}), 4, 11, 7},
        {"13 after 12.6 (both 13 rounded)", sizedText({{"Text", 12.6}, {"1", 13, 1}}), 4, 13, 9},
        {"at the start, the size after it", sizedText({{"1", 8, 1}, {"Text", 12}}), 0, 12, 8},
        {"over the whole text", sizedText({{"12", 8, 1}}), 0, 8, 8},
        {"subscript", sizedText({{"H", 12}, {"2", 8, -1}, {"O", 12}}), 1, 8, 8},
        {"raised by a baseline offset", sizedText({{"Text", 12}, {"1", 8, {}, 4.0}}), 4, 12, 8},
        {"lowered by a baseline offset", sizedText({{"Text", 12}, {"1", 8, {}, -4.0}}), 4, 8, 8},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MutableAttributedString exported = test.text;
        Cleanups::resizeSuperscriptTextForExport(exported);
        EXPECT_EQ(sizeAt(exported, test.index), test.exported);
        EXPECT_EQ(exported.string(), test.text.string());
        MutableAttributedString imported = test.text;
        Cleanups::resizeSuperscriptTextForImport(imported);
        EXPECT_EQ(sizeAt(imported, test.index), test.imported);
        // The text around keeps its size.
        const qsizetype other = test.index == 0 ? test.text.length() - 1 : 0;
        // Index 0 makes the last character the one to compare. In the text that is one superscript
        // throughout, that character belongs to the raised run itself, and the check holds because
        // the run keeps its 8 points.
        EXPECT_EQ(sizeAt(exported, other), sizeAt(test.text, other));
    }
    // The whole run takes its first character's font at the neighbour's size.
    MutableAttributedString run = sizedText({{"Text", 12}, {"1", 8, 1}, {"23", 9, 1}});
    Cleanups::resizeSuperscriptTextForExport(run);
    for (const qsizetype index : {4, 5, 6}) {
        EXPECT_EQ(sizeAt(run, index), 12) << index;
        EXPECT_EQ(
            FontManager::familyName(run.attribute(FontAttributeName, index).value<QFont>()), QStringLiteral("Times"));
    }
}

// The clean-up swaps a real italic font for the upright one plus an obliqueness attribute, and
// does so just for the families it is given. Bold has to survive the swap.
TEST(FormattingCleanups, ItalicsOfTheFamiliesBecomeSlanted)
{
    MutableAttributedString text;
    append(text, QStringLiteral("italic "),
        with(base(), {{FontAttributeName, font(QStringLiteral("Courier"), 12, false, true)}}));
    append(text, QStringLiteral("bold italic "),
        with(base(), {{FontAttributeName, font(QStringLiteral("Courier"), 12, true, true)}}));
    append(text, QStringLiteral("upright "), with(base(), {{FontAttributeName, font(QStringLiteral("Courier"), 12)}}));
    append(text, QStringLiteral("other"),
        with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, false, true)}}));
    const MutableAttributedString before = text;
    Cleanups::replaceItalicsWithObliquenessAttributeForFontFamilies(text, {QStringLiteral("Courier")});

    struct Expected {
        qsizetype index;
        bool bold;
        QVariant obliqueness;
    };
    for (const Expected& expected : {Expected {0, false, 0.2}, Expected {7, true, 0.2}}) {
        const QFont made = text.attribute(FontAttributeName, expected.index).value<QFont>();
        EXPECT_EQ(FontManager::familyName(made), QStringLiteral("Courier"));
        EXPECT_FALSE(FontManager::traits(made) & ItalicFontMask) << expected.index;
        EXPECT_EQ(bool(FontManager::traits(made) & BoldFontMask), expected.bold) << expected.index;
        EXPECT_EQ(text.attribute(ObliquenessAttributeName, expected.index), expected.obliqueness);
    }
    // Index 19 is where the upright Courier begins, after 7 and 12 characters. From there on
    // nothing may change: the upright text has no italic to replace, and Helvetica, though italic,
    // is not in the list of families.
    EXPECT_EQ(text.attributedSubstring(Range(19, text.length() - 19)),
        before.attributedSubstring(Range(19, before.length() - 19)));
}

// The stops are set even when the list is empty, so the style has none in that case, whatever a
// new ParagraphStyle starts with.
ParagraphStyle styleWithTabs(const QList<double>& stops, double interval)
{
    ParagraphStyle style;
    QList<TextTab> tabs;
    for (const double stop : stops)
        tabs.append(TextTab(TextAlignment::Left, stop));
    style.setTabStops(tabs);
    style.setDefaultTabInterval(interval);
    return style;
}

// The style identifier is an attribute of its own, so two paragraphs can have different
// identifiers and equal paragraph styles. The clean-up tells such styles apart by giving the later
// paragraph one more tab stop.
TEST(FormattingCleanups, AdjacentParagraphsWithOtherStyleIDsGetDistinctStyles)
{
    struct Case {
        const char* name;
        ParagraphStyle style;
        QVariant firstID;
        QVariant secondID;
        // The position expected for the added stop: the last stop plus the default interval, 72 +
        // 36 = 108. An interval of 0 counts as 18, giving 0 + 18 = 18 without stops and 50 + 18 =
        // 68 after one at 50. An empty optional means that no stop is added.
        std::optional<double> extraStop;
    };
    const Case cases[] = {
        {"stops and an interval", styleWithTabs({36, 72}, 36), QStringLiteral("A"), QStringLiteral("B"), 108},
        {"no stops and no interval", styleWithTabs({}, 0), QStringLiteral("A"), QStringLiteral("B"), 18},
        {"after text without an identifier", styleWithTabs({50}, 0), QVariant(), QStringLiteral("B"), 68},
        {"the same identifier", styleWithTabs({36}, 36), QStringLiteral("A"), QStringLiteral("A"), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MutableAttributedString text;
        Attributes first = base(test.style);
        if (test.firstID.isValid())
            first.insert(JXParagraphStyleIDAttributeName, test.firstID);
        append(text, QStringLiteral("First paragraph.\n"), first);
        append(text, QStringLiteral("Second paragraph.\n"),
            with(base(test.style), {{JXParagraphStyleIDAttributeName, test.secondID}}));
        Cleanups::ensureAdjacentParagraphStylesAreDifferentForRTFStyles(text);
        // The run at the very start never changes.
        EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>(), test.style);
        Range effective;
        const ParagraphStyle second
            = text.attribute(ParagraphStyleAttributeName, 17, &effective, Range(0, text.length()))
                  .value<ParagraphStyle>();
        if (!test.extraStop) {
            EXPECT_EQ(second, test.style);
            continue;
        }
        // The first paragraph is 17 characters long and the second 18, line breaks counted. The
        // new style has to cover the second paragraph completely, its line break included.
        EXPECT_EQ(effective, Range(17, 18));
        ASSERT_EQ(second.tabStops().size(), test.style.tabStops().size() + 1);
        EXPECT_EQ(second.tabStops().last(), TextTab(TextAlignment::Left, *test.extraStop));
        EXPECT_EQ(second.defaultTabInterval(), test.style.defaultTabInterval());
    }
}

TEST(FormattingCleanups, EnclosingParagraphsInsertsPrefixesAndSuffixes)
{
    struct Case {
        const char* name;
        QString text;
        Range range;
        QString prefix;
        QString suffix;
        QString expected;
        // Number of characters added: the lengths of prefix and suffix times the paragraphs
        // touched, so 3 paragraphs with "[" and "]" give 6. An empty paragraph counts, while an
        // empty range adds nothing.
        qsizetype inserted;
    };
    // The suffix goes in front of the line break, or at the end of the range if that comes first.
    // Range(1, 6) covers "ne", the line break and "Two", so the first prefix lands after the "O"
    // and the last suffix before " words".
    const Case cases[] = {
        {"three whole paragraphs", "One\nTwo\nThree\n", Range(0, 14), "[", "]", "[One]\n[Two]\n[Three]\n", 6},
        {"the last without a line break", "One\nTwo", Range(0, 7), "<<", ">>", "<<One>>\n<<Two>>", 8},
        {"ending inside a paragraph", "One\nTwo words\n", Range(0, 7), "[", "]", "[One]\n[Two] words\n", 4},
        {"starting inside a paragraph", "One\nTwo words\n", Range(1, 6), "[", "]", "O[ne]\n[Two] words\n", 4},
        {"an empty paragraph", "One\n\nTwo", Range(0, 8), "[", "]", "[One]\n[]\n[Two]", 6},
        {"prefix only", "One\nTwo", Range(0, 7), "> ", "", "> One\n> Two", 4},
        {"neither", "One\nTwo", Range(0, 7), "", "", "One\nTwo", 0},
        {"an empty range", "One\nTwo", Range(2, 0), "[", "]", "One\nTwo", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MutableAttributedString text(test.text, base());
        EXPECT_EQ(Cleanups::encloseParagraphsInRange_withPrefix_suffix(text, test.range, test.prefix, test.suffix),
            test.inserted);
        EXPECT_EQ(text.string(), test.expected);
    }
}

TEST(FormattingCleanups, EnclosingTextLeavesNotesAndLinksOffTheInsertedText)
{
    const auto comment = JXComment::create();
    const QString marker = QStringLiteral("InlineNoteMarker");
    MutableAttributedString text;
    // Two kinds of attribute on one run: the comment, link and footnote belong to the anchored
    // words alone, while the colour must pass to the inserted characters.
    const Attributes noted = with(base(),
        {{JXCommentAttributeName, identityValue(comment)}, {LinkAttributeName, comment->linkURL()},
            {JXFootnoteAttributeName, 1}, {ForegroundColorAttributeName, QColor(Qt::red)}});
    append(text, QStringLiteral("anchored words"), noted);
    EXPECT_EQ(Cleanups::encloseParagraphsInRange_withPrefix_suffix_markerAttributeName_markerAttributeValue(
                  text, Range(0, text.length()), QStringLiteral("("), QStringLiteral(")"), marker, 7),
        2);
    ASSERT_EQ(text.string(), QStringLiteral("(anchored words)"));
    for (const qsizetype index : {qsizetype(0), text.length() - 1}) {
        const Attributes attributes = text.attributesAtIndex(index);
        for (const QString& name : {JXCommentAttributeName, LinkAttributeName, JXFootnoteAttributeName})
            EXPECT_FALSE(attributes.contains(name)) << name.toStdString() << " at " << index;
        EXPECT_EQ(attributes.value(marker), QVariant(7));
        // Everything else follows the text it was inserted into.
        EXPECT_EQ(attributes.value(ForegroundColorAttributeName).value<QColor>(), QColor(Qt::red));
    }
    // The words between the parentheses keep the very comment that was attached and do not get the
    // marker, which therefore tells the inserted characters from the rest.
    EXPECT_EQ(JXCommentAt(text, 1), comment);
    EXPECT_FALSE(text.attribute(marker, 1).isValid());
}

} // namespace
