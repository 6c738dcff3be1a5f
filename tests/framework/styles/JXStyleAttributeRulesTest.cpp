/*
 * Checks how styles change text attributes: which parts of a run's font, colour, underline and
 * paragraph formatting survive when a style is applied, and which the style replaces or removes.
 * Runs and styles are built in memory with helpers from the test support header, passed to the
 * style manager or the attributed-string helpers, and the resulting attributes are compared with
 * expected values. Rules that need a lookup by style ID first register their styles with a
 * manager; the others pass the style directly or call static functions. The tests share no state,
 * since each builds its own managers, styles and text.
 */
#include "framework/styles/JXAttributedStringStyleMethods.h"
#include "framework/styles/JXStylesManager.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "support/TextBuilders.h"
#include "tests/framework/PackageRTFCodecScope.h"
#include "tests/framework/styles/StyleTestSupport.h"

#include <QColor>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using namespace styletests;

namespace {

// One row of the table below. Rows are filled by position, so a field added or moved here shifts
// the meaning of every row; the expected font and attributes come last, after the inputs.
struct RuleCase {
    const char* name;
    JXStyleRef style;
    Attributes run;
    // Says how far the style's character formatting gives way to an intersecting character style,
    // with the values listed in the options test further down. 0 means there is none to respect.
    int option = 0;
    // Direct formatting the run may keep against the style, such as its bold trait or a list of
    // attribute names. Empty lets the style's own rules decide.
    QVariantMap directOptions;
    bool retainColors = false;
    // What the result must show: the font as "family size [bold] [italic]" ("none" without one), and any
    // attributes that must be present with a value (an invalid value: absent).
    QString font;
    // Attributes not listed here are not checked, so a row states just what its rule is about.
    QList<std::pair<QString, QVariant>> expected;
};

// Runs one table of style and run pairs through the same manager. The styles are passed by
// reference and are not registered with it, so no row depends on an ID lookup.
TEST(JXStyleAttributeRules, ApplyingAStyleToTheAttributesOfARun)
{
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    // Used with both flag settings of a character style. With neither flag just the bold trait
    // reaches the run, so Liberation Sans 16 becomes Liberation Sans 16 bold; with both, the whole
    // font replaces the run's.
    const Attributes serifBold12 {{Font, font("DejaVu Serif", 12, true)}};
    // Carries a font, an alignment, a colour and an underline, so that a rule which keeps,
    // replaces or drops one of them shows in the result. Its values differ from those of the
    // styles applied to it: blue against red, right against justified, 14 pt against 12 or 20.
    const Attributes sans14Bold {{Font, font("DejaVu Sans", 14, true)},
        {Paragraph, paragraph(platform::TextAlignment::Right)}, {Color, QColor(Qt::blue)}, {Underline, 1}};
    const Attributes sansRegular12 {
        {Font, font("DejaVu Sans", 12)}, {Paragraph, paragraph(platform::TextAlignment::Center)}};
    // The 8 in the name is the expected size, not the run's, which stays 14 pt bold. A style size
    // of 12 gives 12 x 2/3 = 8; a style size of 13 gives 8.67, which must round to 9 and not be
    // cut to 8.
    Attributes superscript8 = sans14Bold;
    superscript8.insert(platform::SuperscriptAttributeName, 1);
    const QColor red(Qt::red);

    // The two booleans after a style's type are its font flag and its size flag. A paragraph style
    // with the size flag alone therefore turns DejaVu Sans 14 bold into DejaVu Sans 12 bold: the
    // style's size, but the run's family and trait. With both flags on a paragraph-and-character
    // style the whole font is replaced, and the run's colour and underline go unless the style or
    // a direct formatting option supplies or keeps them.
    const QList<RuleCase> cases {
        {"no attributes: the run as it was, without a style ID",
            style("Empty", JXStyleType::ParagraphAndCharacter, true, true, std::nullopt), sans14Bold, 0, {}, false,
            "DejaVu Sans 14 bold", {{Color, QColor(Qt::blue)}, {JXParagraphStyleIDAttributeName, QVariant()}}},
        {"paragraph style without font flags keeps font, colour and underline",
            style("P", JXStyleType::Paragraph, false, false,
                Attributes {
                    {Font, font("DejaVu Serif", 20)}, {Paragraph, paragraph(platform::TextAlignment::Justified)}}),
            sans14Bold, 0, {}, false, "DejaVu Sans 14 bold",
            {{Color, QColor(Qt::blue)}, {Underline, 1}, {Paragraph, paragraph(platform::TextAlignment::Justified)},
                {JXParagraphStyleIDAttributeName, "P"}}},
        {"paragraph style defining no paragraph style removes the run's",
            style("P", JXStyleType::Paragraph, false, false, Attributes {{Color, red}}), sans14Bold, 0, {}, false,
            "DejaVu Sans 14 bold", {{Paragraph, QVariant()}, {Color, QColor(Qt::blue)}}},
        {"paragraph style with the size flag: the run's bold face at the style's size",
            style("P", JXStyleType::Paragraph, false, true, Attributes {{Font, font("DejaVu Serif", 12)}}), sans14Bold,
            0, {}, false, "DejaVu Sans 12 bold", {}},
        {"the same over superscript: two thirds of 12",
            style("P", JXStyleType::Paragraph, false, true, Attributes {{Font, font("DejaVu Serif", 12)}}),
            superscript8, 0, {}, false, "DejaVu Sans 8 bold", {}},
        {"paragraph style over 13 pt superscript: 9 pt (halves away from zero)",
            style("P", JXStyleType::Paragraph, false, true, Attributes {{Font, font("DejaVu Serif", 13)}}),
            superscript8, 0, {}, false, "DejaVu Sans 9 bold", {}},
        {"character style with neither flag: its traits in the run's family and size",
            style("C", JXStyleType::Character, false, false, serifBold12),
            Attributes {{Font, font("Liberation Sans", 16)}}, 0, {}, false, "Liberation Sans 16 bold",
            {{JXCharacterStyleIDAttributeName, "C"}}},
        {"character style leaves the paragraph's formatting alone",
            style("C", JXStyleType::Character, true, true, serifBold12), sansRegular12, 0, {}, false,
            "DejaVu Serif 12 bold", {{Paragraph, paragraph(platform::TextAlignment::Center)}}},
        {"option 1 over a face-and-size character style: no face, size or colour change",
            style("PC", JXStyleType::ParagraphAndCharacter, true, true,
                Attributes {{Font, font("DejaVu Serif", 20)}, {Color, red},
                    {Paragraph, paragraph(platform::TextAlignment::Justified)}}),
            sans14Bold, 1, {}, false, "DejaVu Sans 14 bold",
            {{Color, QColor(Qt::blue)}, {Paragraph, paragraph(platform::TextAlignment::Justified)}}},
        {"underline colour equal to the text colour goes",
            style("C", JXStyleType::Character, false, false, Attributes {{Underline, 1}}),
            Attributes {{Font, font("DejaVu Sans", 12)}, {Underline, 1}, {UnderlineColor, QColor(Qt::black)}}, 0, {},
            false, "DejaVu Sans 12", {{UnderlineColor, QVariant()}}},
        {"a red underline on black underlined text stays",
            style("P", JXStyleType::Paragraph, false, false,
                Attributes {{Paragraph, paragraph(platform::TextAlignment::Justified)}}),
            Attributes {
                {Font, font("DejaVu Sans", 12)}, {Underline, 1}, {UnderlineColor, red}, {Color, QColor(Qt::black)}},
            0, {}, false, "DejaVu Sans 12", {{UnderlineColor, red}}},
        {"keep-bold keeps a bold run bold under a regular paragraph-and-character style",
            style("PC", JXStyleType::ParagraphAndCharacter, true, true, Attributes {{Font, font("DejaVu Serif", 12)}}),
            sans14Bold, 0, {{JXStyleDirectFormattingMaintainsBold, true}}, false, "DejaVu Serif 12 bold", {}},
        {"without keep-bold the style's regular face wins",
            style("PC", JXStyleType::ParagraphAndCharacter, true, true, Attributes {{Font, font("DejaVu Serif", 12)}}),
            sans14Bold, 0, {}, false, "DejaVu Serif 12", {{Color, QVariant()}, {Underline, QVariant()}}},
        {"face and size without a font: the run loses its font",
            style("PC", JXStyleType::ParagraphAndCharacter, true, true, Attributes {{Color, red}}), sans14Bold, 0, {},
            false, "none", {{Color, red}}},
        {"the same over superscript: the user's font at 8 pt",
            style("PC", JXStyleType::ParagraphAndCharacter, true, true, Attributes {{Color, red}}), superscript8, 0, {},
            false, describe(platform::FontManager::userFont(8)), {}},
        {"a maintained colour is replaced only where the run has none",
            style("PC", JXStyleType::ParagraphAndCharacter, false, false,
                Attributes {{Color, red}, {platform::BackgroundColorAttributeName, red}}),
            sans14Bold, 0,
            {{JXStyleDirectFormattingCharacterAttributesToMaintain,
                QStringList {Color, platform::BackgroundColorAttributeName}}},
            false, "DejaVu Sans 14 bold", {{Color, QColor(Qt::blue)}, {platform::BackgroundColorAttributeName, red}}},
        {"retained text colours survive a character style",
            style("C", JXStyleType::Character, false, false, Attributes {{Underline, 2}}), sans14Bold, 0, {}, true,
            "DejaVu Sans 14 bold", {{Color, QColor(Qt::blue)}, {Underline, 2}}},
    };
    for (const RuleCase& test : cases) {
        // The expectations are shared by all rows, so a failure needs the row's name to be
        // traceable. They are non-fatal, and later rows still run.
        SCOPED_TRACE(test.name);
        // The empty third argument ignores no attribute names, so every attribute is open to the
        // style's rules.
        const Attributes result
            = manager
                  .attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions_retainTextColors(
                      *test.style, test.run, {}, test.option, test.directOptions, test.retainColors);
        EXPECT_EQ(describeFontIn(result), test.font);
        // A missing name reads as an invalid value, which is how a row with QVariant() checks that
        // an attribute was removed.
        for (const auto& [name, value] : test.expected)
            EXPECT_TRUE(platform::attributeValuesEqual(result.value(name), value)) << name.toStdString();
    }
}

// Covers a run whose superscript was already turned into a baseline offset. The marker attribute,
// not a superscript attribute, must make the style shrink the font and recompute the offset, for
// raised (1) and lowered (-1) text.
TEST(JXStyleAttributeRules, TheBaselineRuleSizesConvertedSuperscriptAgain)
{
    JXStylesManager manager;
    const JXStyleRef body
        = style("B", JXStyleType::ParagraphAndCharacter, true, true, Attributes {{Font, font("DejaVu Serif", 12)}});
    for (const qint64 direction : {1, -1}) {
        // Neither the 10 pt size nor the 3.0 offset may survive. Scaling the run's own size would
        // give 6.67, or 7 when rounded, and not the expected 8; a kept offset would have the wrong
        // sign for lowered text.
        const Attributes run {{Font, font("DejaVu Sans", 10)},
            {JXBaselineConvertedFromSuperscriptAttributeName, direction}, {platform::BaselineOffsetAttributeName, 3.0}};
        const Attributes result
            = manager
                  .attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions(
                      *body, run, {}, 0, {});
        // The run is superscripted, so the style's 12 pt become 8; the offset is measured at 12 (8 x 1.5).
        EXPECT_EQ(describeFontIn(result), "DejaVu Serif 8");
        // The metrics come from the result's own font, enlarged back to 12 pt, because ascent and
        // descent depend on the fonts of the machine; fixed numbers would not hold everywhere.
        const QFontMetricsF metrics(platform::FontManager::convertFontToSize(result.value<QFont>(Font), 12));
        // Qt reports descent as a positive distance, hence the minus sign for lowered text. An
        // ascent of 11 would give 4.4, and a descent of 3 would give -1.05.
        const double expected = direction > 0 ? metrics.ascent() * 0.4 : -metrics.descent() * 0.35;
        EXPECT_DOUBLE_EQ(result.value(platform::BaselineOffsetAttributeName).toDouble(), expected);
    }
}

TEST(JXStyleAttributeRules, OptionsDefaultsAndBothStylesAtOnce)
{
    // A null style and one that is not a character style both give 0. For character styles the
    // flags decide: font and size 1, size alone 2, font alone 3, neither 4.
    const QList<std::pair<JXStyleRef, int>> options {{nullptr, 0},
        {style("P", JXStyleType::ParagraphAndCharacter, true, true, {}), 0},
        {style("C1", JXStyleType::Character, true, true, {}), 1},
        {style("C2", JXStyleType::Character, false, true, {}), 2},
        {style("C3", JXStyleType::Character, true, false, {}), 3},
        {style("C4", JXStyleType::Character, false, false, {}), 4}};
    for (const auto& [intersecting, option] : options)
        EXPECT_EQ(JXStylesManager::characterFormattingOptionForStyleIntersectingStyle(intersecting.get()), option);

    // Text losing its style: the defaults, bold kept by the option, the link and IDs untouched.
    const Attributes defaults {{Font, font("DejaVu Serif", 12)}, {Paragraph, paragraph(platform::TextAlignment::Left)}};
    // Each attribute meets a different fate: the font gives way to the default except for its bold
    // trait, the green colour is dropped because neither the defaults nor the options name it, and
    // the underline stays because the options list it.
    const Attributes old {{Font, font("DejaVu Sans", 16, true)}, {Color, QColor(Qt::green)}, {Underline, 1},
        {platform::LinkAttributeName, QStringLiteral("https://example.org")}, {JXParagraphStyleIDAttributeName, "P"}};
    Attributes lost = JXStylesManager::defaultAttributes_withDirectFormattingOptions_oldAttributes(defaults,
        {{JXStyleDirectFormattingMaintainsBold, true},
            {JXStyleDirectFormattingCharacterAttributesToMaintain, QStringList {Underline}}},
        old);
    EXPECT_EQ(describeFontIn(lost), "DejaVu Serif 12 bold");
    EXPECT_FALSE(lost.contains(Color));
    EXPECT_EQ(lost.value(Underline).toInt(), 1);
    EXPECT_EQ(lost.value(platform::LinkAttributeName).toString(), "https://example.org");
    EXPECT_EQ(lost.value(JXParagraphStyleIDAttributeName).toString(), "P");

    // Both styles: the paragraph style's traits and colour, then the character style's family and traits.
    const JXStyleRef heading = style("H", JXStyleType::ParagraphAndCharacter, false, true,
        Attributes {{Font, font("DejaVu Serif", 18, true)}, {Color, QColor(Qt::red)},
            {Paragraph, paragraph(platform::TextAlignment::Center)}});
    // The font flag without the size flag: the family and traits count, the 9 pt size must not.
    const JXStyleRef emphasis = style(
        "E", JXStyleType::Character, true, false, Attributes {{Font, font("Liberation Serif", 9, false, true)}});
    // The order matters. The heading first turns DejaVu Sans 12 into DejaVu Sans 18 bold; the
    // emphasis then sets Liberation Serif and italic, clears bold because its own font is not
    // bold, and leaves the 18 pt alone.
    const Attributes both = JXStylesManager::attributesByApplyingParagraphStyle_andCharacterStyle_toAttributes(
        heading.get(), emphasis.get(), Attributes {{Font, font("DejaVu Sans", 12)}});
    EXPECT_EQ(describeFontIn(both), "Liberation Serif 18 italic");
    EXPECT_EQ(both.value(Color).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(both.value(JXParagraphStyleIDAttributeName).toString(), "H");
    EXPECT_EQ(both.value(JXCharacterStyleIDAttributeName).toString(), "E");

    // Defaults with only the paragraph part of a paragraph style: its paragraph style and size.
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    // The lookups below go by ID, so the styles have to be registered first. Q has neither flag
    // and a red colour that must not reach the defaults.
    manager.setStyles({heading,
        style("Q", JXStyleType::Paragraph, false, false,
            Attributes {{Paragraph, paragraph(platform::TextAlignment::Right)}, {Color, QColor(Qt::red)}})});
    const Attributes quote = manager.defaultAttributes_withParagraphStyleWithID(defaults, "Q");
    EXPECT_TRUE(platform::attributeValuesEqual(quote.value(Paragraph), paragraph(platform::TextAlignment::Right)));
    EXPECT_FALSE(quote.contains(Color));
    EXPECT_EQ(quote.value(JXParagraphStyleIDAttributeName).toString(), "Q");
    // The heading's font is bold, yet the result is regular: its size is taken over, its trait is
    // not.
    EXPECT_EQ(describeFontIn(manager.defaultAttributes_withParagraphStyleWithID(defaults, "H")), "DejaVu Serif 18");
    // An unknown ID returns the defaults unchanged, without adding a style ID.
    EXPECT_EQ(manager.defaultAttributes_withParagraphStyleWithID(defaults, "missing"), defaults);
}

TEST(JXStyleAttributeRules, ComparingStylesAndAttributes)
{
    // A named object lives until the end of the test, and being declared before the manager it is
    // also destroyed after it.
    UsingPackageRTFCodec codec;
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    const Attributes body {
        {Font, font("DejaVu Serif", 12)}, {Paragraph, paragraph(platform::TextAlignment::Justified)}};
    const JXStyleRef bodyStyle = style("B", JXStyleType::ParagraphAndCharacter, true, true, body);
    manager.setStyles({bodyStyle});

    EXPECT_TRUE(manager.attributes_conformToStyleWithID(body, "B"));
    // With no attributes there is nothing to contradict, so even an ID the manager does not know
    // passes.
    EXPECT_TRUE(manager.attributes_conformToStyleWithID(Attributes(), "missing"));
    Attributes bigger = body;
    bigger.insert(Font, font("DejaVu Serif", 14));
    EXPECT_FALSE(manager.attributes_conformToStyleWithID(bigger, "B"));

    const JXStyleRef same = style("Other name", JXStyleType::ParagraphAndCharacter, true, true, body);
    EXPECT_TRUE(JXStylesManager::formattingSettingsOfStyle_areEqualToStyle(*bodyStyle, *same));
    EXPECT_TRUE(JXStylesManager::nonFormattingSettingsOfStyle_areEqualToStyle_includingName(*bodyStyle, *same, false));
    EXPECT_FALSE(JXStylesManager::nonFormattingSettingsOfStyle_areEqualToStyle_includingName(*bodyStyle, *same, true));
    // The attributes are still equal here; the changed flag alone must make the formatting
    // settings differ.
    same->setAffectsFont(false);
    EXPECT_FALSE(JXStylesManager::formattingSettingsOfStyle_areEqualToStyle(*bodyStyle, *same));

    EXPECT_TRUE(JXStylesManager::attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(
        body, body, true));
    // Differs from the body in alignment alone, so the last argument of the two calls below
    // decides the outcome.
    Attributes centred = body;
    centred.insert(Paragraph, paragraph(platform::TextAlignment::Center));
    EXPECT_FALSE(JXStylesManager::attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(
        body, centred, true));
    EXPECT_TRUE(JXStylesManager::attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(
        body, centred, false));

    // Every call creates a new object, so two lists can be equal by their marker format but not by
    // their address.
    const auto list = [](const QString& format) { return std::make_shared<platform::TextList>(format); };
    EXPECT_TRUE(JXStylesManager::textLists_isEqualToArray({}, {}));
    EXPECT_TRUE(JXStylesManager::textLists_isEqualToArray({list("{decimal}.")}, {list("{decimal}.")}));
    EXPECT_FALSE(JXStylesManager::textLists_isEqualToArray({list("{decimal}.")}, {list("{disc}")}));
    EXPECT_FALSE(JXStylesManager::textLists_isEqualToArray({list("{decimal}.")}, {}));

    // A regular font and a paragraph style do not count as character attributes. An italic trait
    // or a baseline offset does, while a superscript value does not.
    EXPECT_FALSE(JXStylesManager::attributesContainCharacterAttributes(body));
    EXPECT_TRUE(JXStylesManager::attributesContainCharacterAttributes(
        Attributes {{Font, font("DejaVu Serif", 12, false, true)}}));
    EXPECT_TRUE(JXStylesManager::attributesContainCharacterAttributes(
        Attributes {{platform::BaselineOffsetAttributeName, 2.0}}));
    EXPECT_FALSE(
        JXStylesManager::attributesContainCharacterAttributes(Attributes {{platform::SuperscriptAttributeName, -1}}));

    // What a style may store from a selection: no link, no IDs, no comment unless allowed, no list.
    ParagraphStyle listed = aligned(platform::TextAlignment::Left);
    listed.setTextLists({list("{decimal}.")});
    const Attributes selection {{Font, font("DejaVu Serif", 12)}, {Paragraph, QVariant::fromValue(listed)},
        {platform::LinkAttributeName, "x"}, {JXCharacterStyleIDAttributeName, "C"}, {JXCommentAttributeName, 1}};
    const Attributes valid = JXStylesManager::validStyleAttributesFromAttributes_allowComments(selection, false);
    // This comparison depends on order as well as content, so it also fails if an extra key gets
    // through.
    EXPECT_EQ(valid.keys(), QStringList({Font, Paragraph}));
    // The paragraph style itself is kept; just the lists inside it are emptied.
    EXPECT_TRUE(valid.value<ParagraphStyle>(Paragraph).textLists().isEmpty());
    EXPECT_TRUE(JXStylesManager::validStyleAttributesFromAttributes_allowComments(selection, true)
                    .contains(JXCommentAttributeName));
}

TEST(JXStyleAttributeRules, SummariesCountNonWhitespaceCharacters)
{
    // Ten letters and spaces between them; the bold letters, the underlined ones.
    const auto text = [](int boldLetters, int underlinedLetters) {
        // Ten pairs of a letter and a space make 20 characters, of which 10 count. Bold and
        // underline both start at the first letter, and a space gets the attributes of the letter
        // before it.
        platform::MutableAttributedString made;
        for (int i = 0; i < 10; ++i) {
            Attributes attributes {{Font, font("DejaVu Sans", 12, i < boldLetters)}};
            if (i < underlinedLetters)
                attributes.insert(Underline, 1);
            made.append(platform::AttributedString(QStringLiteral("x "), attributes));
        }
        // A zero underline counts as none.
        made.addAttribute(Underline, 0, platform::Range(made.length() - 2, 2));
        // The zeroed pair is the tenth, and the cases underline five letters at most, so no real
        // underline is overwritten.
        return made;
    };
    // The rows sit on either side of one half. Five bold letters of ten are not a majority, six
    // are; four underlined letters are a minority, five are not, and neither are none at all.
    const struct {
        int bold;
        int underlined;
        bool hasBold;
        bool majorityBold;
        bool minorityUnderline;
    } cases[] = {{0, 0, false, false, false}, {5, 4, true, false, true}, {6, 5, true, true, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.bold);
        const platform::MutableAttributedString sample = text(test.bold, test.underlined);
        bool hasBold = false;
        // Starts as true so that the check below fails unless the call writes false into it.
        bool hasItalic = true;
        bool majorityBold = false;
        // The last result is not wanted here, and the call has to accept a null pointer for it.
        JXAttributedStringStyleMethods::getFontTraitInfoForRange_hasBold_hasItalic_isMajorityBold_isMajorityItalic(
            sample, platform::Range(0, sample.length()), &hasBold, &hasItalic, &majorityBold, nullptr);
        EXPECT_EQ(hasBold, test.hasBold);
        EXPECT_FALSE(hasItalic);
        EXPECT_EQ(majorityBold, test.majorityBold);
        // No character has a colour, so that name must be left out: an unused attribute is not a
        // minority.
        EXPECT_EQ(JXAttributedStringStyleMethods::minorityAttributeNamesFromAttributeNames_inRange(
                      sample, {Underline, Color}, platform::Range(0, sample.length())),
            test.minorityUnderline ? QStringList {Underline} : QStringList());
    }

    platform::MutableAttributedString styled(QStringLiteral("ab"));
    EXPECT_FALSE(JXAttributedStringStyleMethods::containsStyles(styled));
    // Marks the second character alone, so the search must look beyond the start of the text.
    styled.addAttribute(JXCharacterStyleIDAttributeName, "C", platform::Range(1, 1));
    EXPECT_TRUE(JXAttributedStringStyleMethods::containsStyles(styled));
    // The ID is stored under the character style attribute. Type 2 finds it there and type 0 finds
    // it too, but type 1 must not, even though the ID text matches.
    EXPECT_TRUE(JXAttributedStringStyleMethods::containsStyleWithID_type(styled, "C", 2));
    EXPECT_TRUE(JXAttributedStringStyleMethods::containsStyleWithID_type(styled, "C", 0));
    EXPECT_FALSE(JXAttributedStringStyleMethods::containsStyleWithID_type(styled, "C", 1));
}

} // namespace
