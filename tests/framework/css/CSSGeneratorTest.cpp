/*
 * Compares the CSS text a generator writes for paragraph and character attributes with exact
 * expected strings. The first test fills a table of configured generators, each with a selector
 * and the expected rule, and runs through it at the end. The second calls the static functions for
 * number texts and for the declarations that set a paragraph style apart from a base style.
 * Lengths are divided by a font size of 12, so 18 points become 1.5rem. Output types 1 and 2
 * differ in some rules, and the expected strings are sensitive to order and spacing.
 */
#include "framework/conversion/JXCSSGenerator.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

namespace {

// Each parameter left at its default stands for "not set", so a case names only the values it is
// about. A header level above 0 makes the paragraph a heading.
platform::ParagraphStyle styleWith(double firstLine, double spacingAfter = 0, double lineHeight = 0,
    platform::TextAlignment alignment = platform::TextAlignment::Natural, qsizetype headerLevel = 0)
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLine);
    style.setParagraphSpacing(spacingAfter);
    style.setLineHeightMultiple(lineHeight);
    style.setAlignment(alignment);
    style.setHeaderLevel(headerLevel);
    return style;
}

// The default paragraph rule as the stylesheet makes it: paragraph and character style, no font family
// or size, output type 1.
JXCSSGenerator baseRuleGenerator(const platform::ParagraphStyle& style, qint64 outputType = 1)
{
    JXCSSGenerator generator;
    generator.setOutputType(outputType);
    // The attributes hold no font, so sizes cannot be taken from one. An indent of 18 still
    // becomes 1.5rem, which is 18 divided by 12.
    generator.setAttributes(platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    generator.setIncludesParagraphStyle(true);
    generator.setIncludesCharacterStyle(true);
    generator.setIncludesFontFamily(false);
    generator.setIncludesFontSize(false);
    generator.setBaseParagraphElement(true);
    return generator;
}

// Starts from the user font and sets both traits explicitly, so a mask of 0 gives a font that is
// neither bold nor italic. Other bits in the mask have no effect.
QFont fontWithTraits(platform::FontTraitMask traits)
{
    QFont font = platform::FontManager::userFont(12);
    font.setBold(traits & platform::BoldFontMask);
    font.setItalic(traits & platform::ItalicFontMask);
    return font;
}

} // namespace

TEST(CSSGenerator, RuleTableAndListedCases)
{
    struct Case {
        const char* what;
        JXCSSGenerator generator;
        QString selector;
        QString expected;
    };
    std::vector<Case> cases;
    cases.push_back({"first-line indent", baseRuleGenerator(styleWith(18)), "p",
        "p { margin: 0rem 0rem 0rem 0rem; text-indent: 1.5rem; }"});
    // The 6 points after the paragraph become the third margin value, 6 / 12 = 0.5rem. Justified
    // alignment leaves no text-align in this base rule.
    cases.push_back(
        {"spacing after, justified", baseRuleGenerator(styleWith(0, 6, 0, platform::TextAlignment::Justified)), "p",
            "p { margin: 0rem 0rem 0.5rem 0rem; text-indent: 0rem; }"});
    cases.push_back({"line height", baseRuleGenerator(styleWith(0, 0, 1.5)), "p",
        "p { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; line-height: 1.5em; }"});
    {
        JXCSSGenerator generator = baseRuleGenerator(styleWith(18));
        // The indent moves out of the main rule into a sibling rule, so a paragraph is indented
        // only when it directly follows another one. The first paragraph after a heading or
        // picture then starts flush. A compound selector keeps its prefix once: "blockquote p +
        // p".
        generator.setRemovesFirstLineHeadIndentAfterOtherElements(true);
        cases.push_back({"p + p", generator, "p",
            "p { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }\np + p { text-indent: 1.5rem; }"});
        cases.push_back({"blockquote p + p", generator, "blockquote p",
            "blockquote p { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }\nblockquote p + p { text-indent: "
            "1.5rem; }"});
        // Each table entry keeps its own copy of the generator, so changing it here leaves the
        // cases already added as they were. For output type 2 the removal setting has no effect,
        // and the indent stays in the single rule.
        generator.setOutputType(2);
        cases.push_back(
            {"Kindle keeps the indent", generator, "p", "p { margin: 0rem 0rem 0rem 0rem; text-indent: 1.5rem; }"});
        generator.setOutputType(1);
        generator.setRemovesFirstLineHeadIndentAfterOtherElements(false);
        // This works the other way round from the sibling rule: the main rule keeps its 1.5rem,
        // and exceptions set it to 0 after headings and after the listed selectors. A listed
        // selector gets a second rule for a paragraph that is the first child of a following div,
        // since such a paragraph is not itself a sibling of the separator.
        generator.setRemovesFirstLineHeadIndentAfterHeadings(true);
        generator.setFirstLineHeadIndentRemovalElements({".separator"});
        cases.push_back({"after headings and separators", generator, "p",
            "p { margin: 0rem 0rem 0rem 0rem; text-indent: 1.5rem; }\nh1 + p, h2 + p, h3 + p, h4 + p, h5 + p, h6 + p "
            "{ text-indent: 0em; }\n.separator + p { text-indent: 0em; }\n.separator + div > p:first-child { "
            "text-indent: 0em; }"});
    }
    // Builds the rule of a named style, as opposed to the base paragraph rule: it has a font and
    // an empty base paragraph style to be compared with.
    const auto styleRule = [](const platform::ParagraphStyle& style, const QFont& font) {
        JXCSSGenerator generator;
        generator.setOutputType(1);
        generator.setIncludesParagraphStyle(true);
        generator.setIncludesCharacterStyle(true);
        generator.setIncludesFontFamily(false);
        generator.setIncludesFontSize(false);
        generator.setBaseParagraphStyle(platform::ParagraphStyle());
        generator.setAttributes(platform::Attributes {
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}, {platform::FontAttributeName, font}});
        return generator;
    };
    // The line-height of 1em appears although no multiple is set. A plain body paragraph with the
    // same values gets none, so it comes from the header level.
    cases.push_back({"bold heading",
        styleRule(styleWith(0, 0, 0, platform::TextAlignment::Natural, 1), fontWithTraits(platform::BoldFontMask)),
        ".h", ".h { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; line-height: 1em; font-weight: bold; }"});
    // Browsers show headings bold by default, so a heading whose font is not bold has to say
    // normal. The body paragraph in the next case says nothing about weight.
    cases.push_back(
        {"plain heading", styleRule(styleWith(0, 0, 0, platform::TextAlignment::Natural, 1), fontWithTraits(0)), ".h",
            ".h { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; line-height: 1em; font-weight: normal; }"});
    cases.push_back({"plain body paragraph", styleRule(styleWith(0), fontWithTraits(0)), ".b",
        ".b { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }"});
    {
        JXCSSGenerator span;
        span.setIncludesCharacterStyle(true);
        span.setIncludesFontSize(false);
        span.setIncludesFontFamily(false);
        // A span spells out normal and none where a trait is absent, so it can undo what it
        // inherits. Black text, a white background and the baseline offset of 0.5 add nothing to
        // the rule.
        span.setAttributes(platform::Attributes {{platform::FontAttributeName, fontWithTraits(0)},
            {platform::ForegroundColorAttributeName, QColor(Qt::black)},
            {platform::BackgroundColorAttributeName, QColor(Qt::white)}, {platform::BaselineOffsetAttributeName, 0.5}});
        cases.push_back({"span without decorations, black on white, baseline 0.5", span, ".s",
            ".s { font-weight: normal; font-style: normal; text-decoration: none; }"});
        // This call replaces the whole attribute set, so the black, the white and the baseline
        // offset of the previous case are gone. Underline and strikethrough share one
        // text-decoration, and a superscript value of -1 becomes vertical-align: sub.
        span.setAttributes(platform::Attributes {
            {platform::FontAttributeName, fontWithTraits(platform::ItalicFontMask)},
            {platform::UnderlineStyleAttributeName, 1}, {platform::StrikethroughStyleAttributeName, 1},
            {platform::ForegroundColorAttributeName, QColor(255, 0, 0)},
            {platform::BackgroundColorAttributeName, QColor(255, 255, 0)}, {platform::SuperscriptAttributeName, -1}});
        cases.push_back({"span with colours and subscript", span, ".s",
            ".s { font-weight: normal; font-style: italic; text-decoration: underline line-through; color: #FF0000; "
            "background-color: #FFFF00; vertical-align: sub; }"});
    }
    for (const Case& c : cases)
        EXPECT_EQ(c.generator.cssStringWithElementName(c.selector), c.expected) << c.what;

    // With neither paragraph nor character style switched on there is nothing to write, and the
    // result is empty rather than a selector with an empty block.
    JXCSSGenerator neither;
    EXPECT_EQ(neither.cssStringWithElementName(QStringLiteral("p")), QString());
}

TEST(CSSGenerator, NumberTextsAndTheClassOperationAgainstABase)
{
    EXPECT_EQ(JXCSSGenerator::floatStringFromFloat(1.5), "1.5");
    EXPECT_EQ(JXCSSGenerator::floatStringFromFloat(1.0), "1");
    // Dropping needless zeros must stop at the decimal point: 1.0 becomes "1", but 10.0 has to
    // stay "10".
    EXPECT_EQ(JXCSSGenerator::floatStringFromFloat(10.0), "10");
    EXPECT_EQ(JXCSSGenerator::floatStringFromFloat(0), "0");
    EXPECT_EQ(JXCSSGenerator::floatStringFromFloat(-0.25), "-0.25");
    // A font size of 0 cannot be a divisor. The result of 1.5 for 18 points shows that 12 is used
    // in its place.
    EXPECT_EQ(JXCSSGenerator::emOrRemStringRelativeToFontSize_fromSize(0, 18), "1.5");

    // Fixes the base font size at 12, so the numbers below can be checked by dividing by 12. The
    // result is an optional, and no value means that no declaration is needed, which is not the
    // same as an empty string.
    const auto css
        = [](const platform::ParagraphStyle& p, const platform::ParagraphStyle& b, qint64 type, bool flatten = false) {
              return JXCSSGenerator::
                  paragraphStyleCSSForParagraphStyle_baseParagraphStyle_baseFontSize_flattenFirstIndent_outputType(
                      p, b, 12, flatten, type);
          };
    const platform::ParagraphStyle plain;
    EXPECT_EQ(css(plain, plain, 1), std::nullopt);
    EXPECT_EQ(css(plain, plain, 2), std::nullopt);
    EXPECT_EQ(css(styleWith(0, 0, 1), plain, 2), std::nullopt);
    // Output type 0 writes the line height even when the paragraph equals its base, whereas types
    // 1 and 2 write nothing.
    EXPECT_EQ(css(plain, plain, 0), QStringLiteral("line-height: 1em;"));
    // Flattening has to write the zero indent explicitly, since leaving it out would let an indent
    // from another rule show through.
    EXPECT_EQ(css(plain, plain, 1, true), QStringLiteral("text-indent: 0rem;"));

    // The first-line indent is measured from the edge of the text and CSS measures it from the
    // paragraph's own margin, so the head indent is subtracted: (36 - 12) / 12 = 2rem. The head
    // indent itself becomes the left margin, 12 / 12 = 1rem. Only the sides that differ from the
    // base are written.
    platform::ParagraphStyle indented = styleWith(36, 12, 0, platform::TextAlignment::Center);
    indented.setHeadIndent(12);
    EXPECT_EQ(css(indented, plain, 1),
        QStringLiteral("margin-bottom: 1rem; margin-left: 1rem; text-indent: 2rem; text-align: center;"));
    // A centred paragraph's first-line indent without a head indent does not count.
    EXPECT_EQ(
        css(styleWith(18, 0, 0, platform::TextAlignment::Center), plain, 1), QStringLiteral("text-align: center;"));
    // For this heading the four margins come in one declaration, where the indented paragraph
    // above listed single sides. Natural alignment is written out as left, and the 6 points after
    // it give the bottom margin of 0.5rem.
    platform::ParagraphStyle heading = styleWith(0, 6, 1.2, platform::TextAlignment::Natural, 2);
    heading.setTailIndent(-10);
    EXPECT_EQ(
        css(heading, plain, 1), QStringLiteral("margin: 0rem 3rem 0.5rem 0rem; text-align: left; line-height: 1.2em;"));
}
