/*
 * Checks case changes, small capitals and ordinals on attributed text, then the comparison and
 * filtering of attribute dictionaries. The small-capital and ordinal tests set fonts of known size
 * on a text and read the sizes back for single characters. The comparison test runs a table of
 * dictionary pairs through one function with different switches. The ordinal test changes the
 * process-wide default locale and puts it back at its end, so its last statement must stay
 * reachable.
 */
#include "TextBuilding.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <QFont>
#include <QLocale>
#include <QUrl>
#include <gtest/gtest.h>

using namespace JXAttributedStringUtilities;
using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using texttests::a;
using texttests::describe;
using texttests::makeText;

namespace {

// The family has to be available on the machine, because the result of the lookup is dereferenced
// at once. The font is made at 12 points and then converted, so sizes go through the same font
// manager as in the code under test.
QFont sized(double size, const char* family = "DejaVu Serif")
{
    return platform::FontManager::convertFontToSize(
        *platform::FontManager::fontWithName(QString::fromLatin1(family), 12), size);
}

Attributes withFont(const QFont& font)
{
    return Attributes {{platform::FontAttributeName, font}};
}

// "Ab" as text and point sizes: A:20 b:10.
std::string sizes(const AttributedString& text)
{
    std::string described;
    // Walks over UTF-16 units, which is enough for the texts used here. A character without a font
    // is written with "-", so it can't be mistaken for one of some size.
    for (qsizetype i = 0; i < text.length(); ++i) {
        const QVariant font = text.attribute(platform::FontAttributeName, i);
        described += text.string().mid(i, 1).toStdString() + ':'
            + (font.isValid() ? QString::number(font.value<QFont>().pointSizeF()).toStdString() : std::string("-"))
            + ' ';
    }
    return described;
}

} // namespace

TEST(JXTextCase, UpperAndLowerCaseKeepRuns)
{
    // The "ß" becomes "SS", so the first run grows from seven to eight characters and the later
    // runs have to move with it. The empty piece adds no run.
    const MutableAttributedString text = makeText({{"Straße ", a(1)}, {"grün", a(2)}, {"", {}}, {"İx", a(3)}});
    EXPECT_EQ(describe(uppercaseAttributedString(text)), R"("STRASSE "{A=1} "GRÜN"{A=2} "İX"{A=3})");
    EXPECT_EQ(describe(lowercaseAttributedString(makeText({{"ÀB", a(1)}, {"Cd", a(2)}}))), R"("àb"{A=1} "cd"{A=2})");
    // The empty text has no first run to start from and must simply come back empty.
    EXPECT_EQ(uppercaseAttributedString(AttributedString()).length(), 0);
    EXPECT_EQ(lowercaseAttributedString(AttributedString()).length(), 0);
}

TEST(JXTextCase, SmallCapitals)
{
    // A capital and a small letter in one font are enough to show the effect: with a scale of 0.5
    // the A stays at 20 and the b becomes a B at 10.
    const MutableAttributedString ab = makeText({{"Ab", withFont(sized(20))}});
    const AttributedString faked
        = smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(ab, 0.5, false);
    EXPECT_EQ(sizes(faked), "A:20 B:10 ");
    EXPECT_TRUE(isFakedSmallCapsWithLowercaseScale(faked, 0.5));
    // The sizes in the text are in the proportion 10 to 20, so only a test with that scale
    // recognises it.
    EXPECT_FALSE(isFakedSmallCapsWithLowercaseScale(faked, 0.75));

    // The second piece has no font and ends in "ß", which becomes two letters. In the result the
    // digit is at 12 and the two S at 13 and 14.
    const MutableAttributedString chapter = makeText({{"Chapter one", withFont(sized(12))}, {" 2\u00DF", a(4)}});
    const AttributedString fakedChapter = smallCapsAttributedStringAllowingTypographicalSmallCaps(chapter, false);
    EXPECT_EQ(fakedChapter.string(), QStringLiteral("CHAPTER ONE 2SS"));
    // No scale is passed here; small letters come out at 0.75 of the size, 9 for 12 points.
    EXPECT_EQ(sizes(fakedChapter.attributedSubstring(Range(0, 4))), "C:12 H:9 A:9 P:9 ");
    // The space is no small letter, so it keeps the full 12 points.
    EXPECT_EQ(sizes(fakedChapter.attributedSubstring(Range(7, 1))), " :12 ");
    // A run without a font is faked in the user's font; its other attributes stay.
    const QFont user = platform::FontManager::userFont();
    EXPECT_EQ(
        fakedChapter.attribute(platform::FontAttributeName, 13).value<QFont>().pointSizeF(), user.pointSizeF() * 0.75);
    // The second S comes from the single "ß", so this also shows that the attribute covers both
    // letters of a grown character.
    EXPECT_EQ(fakedChapter.attribute(QStringLiteral("A"), 14), QVariant(4));
    EXPECT_FALSE(fakedChapter.attributesAtIndex(12).contains(platform::FontAttributeName)); // the digit keeps no font

    // When typographic small capitals are allowed the characters stay as typed and only the font
    // changes, which is why the string is compared with the original.
    const AttributedString typographic = smallCapsAttributedStringAllowingTypographicalSmallCaps(chapter, true);
    EXPECT_EQ(typographic.string(), chapter.string());
    EXPECT_TRUE(
        typographic.attribute(platform::FontAttributeName, 0).value<QFont>().capitalization() == QFont::SmallCaps);

    // Text in one font, even all capitals, is no faked small capitals; nor is text whose first character has
    // no font, nor the empty text.
    EXPECT_FALSE(isFakedSmallCapsWithLowercaseScale(makeText({{"ALL CAPS", withFont(sized(12))}}), 0.75));
    // The sizes could look like small capitals if a size were assumed for the A, but a first
    // character without a font settles the answer.
    EXPECT_FALSE(isFakedSmallCapsWithLowercaseScale(makeText({{"A", {}}, {"B", withFont(sized(6))}}), 0.5));
    EXPECT_FALSE(isFakedSmallCapsWithLowercaseScale(AttributedString(), 0.75));
    EXPECT_EQ(smallCapsAttributedStringAllowingTypographicalSmallCaps(AttributedString(), false).length(), 0);
}

TEST(JXTextCase, SuperscriptOrdinals)
{
    // A default-constructed QLocale is the current default, so this keeps the setting for the last
    // line of the test.
    const QLocale previous;
    // The ordinal endings come from the default locale. Without this line the result would depend
    // on the machine that runs the test.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    struct Case {
        QString text;
        double size;
        QStringList raised; // the raised letters in order
        double raisedSize;
    };
    // An ending must fit its number, so "21th" is left alone while "11th" and "112th" are raised.
    // A leading zero, capital letters, a letter before the digits or a digit after the ending also
    // rule a match out. The raised sizes agree with two thirds rounded to whole points: 12 gives
    // 8, and 13 gives 8.67, hence 9.
    const Case cases[] = {
        {"the 2nd and 3rd, then 4th.", 12, {"nd", "rd", "th"}, 8},
        {"on the 21st (not 21th, 01st or 1ST)", 13, {"st"}, 9},
        {"A1st 11th 112th 1st2", 12, {"th", "th"}, 8},
        {"no ordinals 42 here", 12, {}, 0},
    };
    for (const Case& c : cases) {
        MutableAttributedString text = makeText({{c.text, withFont(sized(c.size))}});
        JXMutableAttributedStringUtilities::superscriptOrdinalsInRange(text, Range(0, text.length()));
        QStringList raised;
        text.enumerateAttribute(platform::SuperscriptAttributeName, Range(0, text.length()), {},
            [&](const QVariant& value, Range run, bool&) {
                // Stretches that were not raised come with an invalid value. In the last row there
                // are no others, so its raised size of 0 is never compared.
                if (!value.isValid())
                    return;
                EXPECT_EQ(value, QVariant(1));
                EXPECT_EQ(text.attribute(platform::FontAttributeName, run.location).value<QFont>().pointSizeF(),
                    c.raisedSize);
                raised.append(text.string().mid(run.location, run.length));
            });
        // Catches both missing and surplus matches, since the checks inside the block run only for
        // letters that were raised.
        EXPECT_EQ(raised, c.raised) << c.text.toStdString();
    }
    // Letters already smaller than their digits are left alone; only the range counts.
    MutableAttributedString reduced
        = makeText({{"2", withFont(sized(12))}, {"nd", withFont(sized(8))}, {" 3rd", withFont(sized(12))}});
    // The range covers just "2nd". Its letters are already at 8 points against 12 for the digit,
    // and the "rd" from 5 on lies outside, so neither gets the attribute.
    JXMutableAttributedStringUtilities::superscriptOrdinalsInRange(reduced, Range(0, 3));
    EXPECT_FALSE(reduced.attributesAtIndex(1).contains(platform::SuperscriptAttributeName));
    EXPECT_FALSE(reduced.attributesAtIndex(5).contains(platform::SuperscriptAttributeName));
    // A locale whose ordinals have no lower-case ASCII letters changes nothing.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // German writes the ordinal as "3.", so there are no letters to raise, and a single remaining
    // run shows that no attribute was added anywhere.
    MutableAttributedString german = makeText({{"am 3. Mai", withFont(sized(12))}});
    JXMutableAttributedStringUtilities::superscriptOrdinalsInRange(german, Range(0, german.length()));
    EXPECT_EQ(german.runCount(), 1);
    // The locale applies to the whole process, so tests that run later would otherwise see German.
    // The checks above are EXPECT checks, which don't end the test early, so this line is reached
    // even after a failure.
    QLocale::setDefault(previous);
}

TEST(JXTextAttributeComparison, RunsThatLookTheSame)
{
    using platform::ParagraphStyle;
    using namespace platform;
    // Most rows give both sides this style, since a paragraph style on one side only already makes
    // the dictionaries unequal unless paragraph attributes are excluded.
    ParagraphStyle centred;
    centred.setAlignment(TextAlignment::Center);
    const QVariant style = QVariant::fromValue(centred);
    const QFont regular12 = sized(12);
    // Made from the regular font so that the two differ in the bold trait and in nothing else.
    const QFont bold12 = FontManager::convertFontToHaveTrait(regular12, BoldFontMask);
    const QFont regular14 = sized(14);
    const QFont sans12 = sized(12, "DejaVu Sans");
    const QStringList fontOnly = {FontAttributeName};
    const QStringList paragraphOnly = {ParagraphStyleAttributeName};

    // The two flags before the names choose paragraph and character attributes; the two after them
    // say whether font family and size count. A null names list means no restriction to certain
    // names.
    struct Case {
        const char* what;
        Attributes first;
        Attributes second;
        bool paragraph, character;
        const QStringList* names;
        bool family, size;
        bool equal;
    };
    const Attributes plainA {{FontAttributeName, regular12}, {ParagraphStyleAttributeName, style}};
    // A missing underline colour counts as the text colour, or as black when there is no text
    // colour, so writing it out changes nothing. Bold is compared even with family and size both
    // ignored. The family check still applies when character attributes are excluded, but with
    // those included a names list without the font leaves fonts out altogether.
    const Case cases[] = {
        {"equal dictionaries, no styles", {{FontAttributeName, regular12}}, {{FontAttributeName, regular12}}, true,
            true, nullptr, true, true, true},
        {"one with a paragraph style", plainA, {{FontAttributeName, regular12}}, true, true, nullptr, true, true,
            false},
        {"unequal, neither with a paragraph style", {{FontAttributeName, regular12}}, {{FontAttributeName, regular14}},
            true, true, nullptr, true, true, false},
        {"underline colour equal to the text colour",
            {{ParagraphStyleAttributeName, style}, {ForegroundColorAttributeName, QColor(Qt::red)}},
            {{ParagraphStyleAttributeName, style}, {ForegroundColorAttributeName, QColor(Qt::red)},
                {UnderlineColorAttributeName, QColor(Qt::red)}},
            true, true, nullptr, true, true, true},
        {"underline colour black without a text colour", {{ParagraphStyleAttributeName, style}},
            {{ParagraphStyleAttributeName, style}, {UnderlineColorAttributeName, QColor(Qt::black)}}, true, true,
            nullptr, true, true, true},
        {"underline colour of another colour",
            {{ParagraphStyleAttributeName, style}, {ForegroundColorAttributeName, QColor(Qt::red)}},
            {{ParagraphStyleAttributeName, style}, {ForegroundColorAttributeName, QColor(Qt::red)},
                {UnderlineColorAttributeName, QColor(Qt::blue)}},
            true, true, nullptr, true, true, false},
        {"character attributes excluded, only paragraph names",
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular12}},
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, sans12},
                {LinkAttributeName, QUrl("https://a.b")}},
            true, false, &paragraphOnly, false, false, true},
        {"size ignored", {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular12}},
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular14}}, true, true, &fontOnly, true, false,
            true},
        {"size compared", {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular12}},
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular14}}, true, true, &fontOnly, true, true,
            false},
        {"bold differs whatever is ignored", {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular12}},
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, bold12}}, true, true, &fontOnly, false, false,
            false},
        {"family ignored", {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular12}},
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, sans12}}, true, true, &fontOnly, false, true,
            true},
        {"families differ with character attributes excluded",
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, regular12}},
            {{ParagraphStyleAttributeName, style}, {FontAttributeName, sans12}}, true, false, &paragraphOnly, true,
            false, false},
        {"a names list without the font leaves fonts out",
            {{FontAttributeName, regular12}, {ParagraphStyleAttributeName, style}},
            {{FontAttributeName, regular14}, {ParagraphStyleAttributeName, style}}, true, true, &paragraphOnly, true,
            false, true},
        {"paragraph attributes excluded", {{FontAttributeName, regular12}, {ParagraphStyleAttributeName, style}},
            {{FontAttributeName, regular12}}, false, true, nullptr, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            attributes_areEqualToAttributes_includeParagraphAttributes_includeCharacterAttributes_onlyCheckAttributeNames_checkFontFamily_checkFontSize(
                c.first, c.second, c.paragraph, c.character, c.names, c.family, c.size),
            c.equal)
            << c.what;
    }
    // The short form takes no switches; two empty dictionaries are equal.
    EXPECT_TRUE(attributes_areEqualToAttributes(Attributes(), Attributes()));

    // Paragraph styles compare as RTF stores them; lists by what they look like.
    ParagraphStyle listA = centred;
    // The lists are separate objects on purpose, so comparing the pointers would call two equal
    // markers different.
    listA.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}."))});
    ParagraphStyle listB = centred;
    listB.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}."))});
    ParagraphStyle listC = centred;
    listC.setTextLists({std::make_shared<TextList>(QStringLiteral("{disc}"))});
    const auto withStyle = [](const ParagraphStyle& s) {
        return Attributes {{ParagraphStyleAttributeName, QVariant::fromValue(s)}};
    };
    EXPECT_TRUE(attributes_areEqualToAttributes(withStyle(listA), withStyle(listB)));
    // Both sides have one list, so only the marker, a number against a disc, can tell them apart.
    EXPECT_FALSE(attributes_areEqualToAttributes(withStyle(listA), withStyle(listC)));
    ParagraphStyle indented = centred;
    indented.setHeadIndent(10);
    ParagraphStyle nearlyIndented = centred;
    nearlyIndented.setHeadIndent(10.001); // RTF keeps twentieths of a point
    // In twentieths of a point 10 becomes 200 and 10.001 becomes 200.02, which is stored as the
    // same 200.
    EXPECT_TRUE(attributes_areEqualToAttributes(withStyle(indented), withStyle(nearlyIndented)));
    // Guards against the tolerance being too wide: a whole indent of 10 points must still count as
    // a difference.
    EXPECT_FALSE(attributes_areEqualToAttributes(withStyle(indented), withStyle(centred)));
}

TEST(JXTextAttributeComparison, StrippingNonStandardAttributes)
{
    using namespace JXDictionaryTextAttributes;
    using namespace platform;
    // Pins the size of the set, so adding or removing a standard name has to be reflected here.
    EXPECT_EQ(standardTextAttributeNames().size(), 18);
    const QFont font = sized(12);
    const Attributes mixed {
        {FontAttributeName, font}, {LinkAttributeName, QUrl("https://a.b")}, {JXCommentAttributeName, 5}};
    // The link goes together with the custom comment, so a link is not among the names kept by
    // default.
    EXPECT_EQ(dictionaryByRemovingNonStandardTextAttributes(mixed), Attributes({{FontAttributeName, font}}));
    // Allowing the comment name brings back that one attribute and not the link.
    EXPECT_EQ(dictionaryByRemovingNonStandardTextAttributesWithAllowedCustomAttributes(mixed, {JXCommentAttributeName}),
        Attributes({{FontAttributeName, font}, {JXCommentAttributeName, 5}}));

    ParagraphStyle inTable;
    inTable.setAlignment(TextAlignment::Right);
    // A list and a table block are set together with an alignment, so the test can tell the parts
    // of the style that are removed from the part that stays.
    inTable.setTextLists({std::make_shared<TextList>(QStringLiteral("{disc}"))});
    const auto table = std::make_shared<TextTable>();
    inTable.setTextBlocks({std::make_shared<TextTableBlock>(table, 0, 1, 0, 1)});
    const Attributes styled {{ParagraphStyleAttributeName, QVariant::fromValue(inTable)}};
    // Filtering also reaches inside a value: the paragraph style is kept, but as a changed copy
    // without lists and table blocks.
    const ParagraphStyle stripped
        = dictionaryByRemovingNonStandardTextAttributes(styled).value<ParagraphStyle>(ParagraphStyleAttributeName);
    EXPECT_TRUE(stripped.textLists().isEmpty());
    EXPECT_TRUE(stripped.textBlocks().isEmpty());
    // Derived from the input by clearing just those two parts, so the comparison also fails if the
    // alignment or any other setting were lost.
    ParagraphStyle expected = inTable;
    expected.setTextLists({});
    expected.setTextBlocks({});
    EXPECT_EQ(stripped, expected);
    // With the flag set, the style comes back with its list and table block, equal to the input as
    // a whole.
    EXPECT_EQ(dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists(styled, true), styled);
}
