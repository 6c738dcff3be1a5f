/*
 * Checks whole stylesheets put together from base formatting, named styles, direct formatting and
 * catalogue choices for tables, lists and bullets. Small helpers build style dictionaries and
 * paragraph attributes, and most tests compare the sheet, or parts of it, with exact text. The
 * last test combines many settings and passes each sheet to an external Python CSS parser, so it
 * depends on that tool being installed. One helper object is reused within a test and keeps its
 * settings from one step to the next, so the order of the setter calls matters there.
 */
#include "framework/conversion/JXCSSHelper.h"

#include "framework/styles/JXStyle.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "support/ExternalTool.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// Builds one style dictionary in the form the helper reads. The identifier is derived from the
// name, so names used together must differ. The block type ties a style to an HTML element: the
// tests below use 1 for block quotes, 2 for captions, 3 for code blocks and 0 for none.
QVariantMap style(const QString& name, qint64 type, const platform::Attributes& attributes, qint64 blockType = 0)
{
    return QVariantMap {{JXStyleNameKey, name}, {JXStyleUUIDKey, QVariant(name + QStringLiteral("-uuid"))},
        {JXStyleTypeKey, type}, {JXStyleAttributesKey, QVariant::fromValue(attributes)},
        {JXStyleCSSBlockTypeKey, blockType}};
}

// The font is fixed at 12 points, which makes the expected lengths easy to follow: an indent of 18
// gives 18 / 12 = 1.5rem. A line height of 0 means that no multiple is set.
platform::Attributes paragraphAttributes(double firstLineIndent, double lineHeight = 0)
{
    platform::ParagraphStyle paragraph;
    paragraph.setFirstLineHeadIndent(firstLineIndent);
    paragraph.setLineHeightMultiple(lineHeight);
    QFont font = platform::FontManager::userFont(12);
    font.setPointSizeF(12);
    return {
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph)}, {platform::FontAttributeName, font}};
}

// The closing part of a sheet made with default settings. The table section is fetched from the
// helper itself, so a change to that catalogue entry does not break the comparison. This
// initialiser calls into the helper before any test runs, so the function must not depend on
// globals of other source files that may not be constructed yet.
const QString defaultsTail = QStringLiteral("/* Footnotes */\n"
                                            "a.fn-marker { vertical-align: super; line-height: 1em; text-decoration: "
                                            "none; }\na.fn-label { text-decoration: none; }\n\n/* Tables */\n")
    + JXCSSHelper::cssStringForTableStyle(0)
    + QStringLiteral("\n\n/* Images */\nimg { display: block; margin: 1rem auto 1rem auto; }\nimg + figcaption { "
                     "margin-top: -0.75rem; }\n\n");

// The error-level messages of Debian's CSS parser on the text (syntax: selectors, blocks, declarations).
QString cssParserErrors(const QString& css)
{
    // The script reads the sheet from standard input and prints only messages at error level or
    // above. With validate=False the parser checks syntax but not whether properties and values
    // are known, so vendor properties such as -webkit-hyphens do not count as errors.
    static const QString script
        = QStringLiteral("import sys, logging, cssutils\n"
                         "class H(logging.Handler):\n"
                         "    def emit(self, r):\n"
                         "        if r.levelno >= logging.ERROR: print(r.getMessage())\n"
                         "log = logging.getLogger('check'); log.addHandler(H()); log.setLevel(logging.INFO)\n"
                         "cssutils.log.setLog(log)\n"
                         "cssutils.parseString(sys.stdin.read(), validate=False)\n");
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script}, css.toUtf8());
    // A failed run returns a message instead of an empty string. Otherwise a parser that never ran
    // would look like a sheet without errors.
    if (!result.started || result.exitCode != 0)
        return QStringLiteral("the parser did not run: ") + QString::fromUtf8(result.standardError);
    return QString::fromUtf8(result.standardOutput).trimmed();
}

// Only tries the import, so it tells whether Python can load the parser and reads no CSS.
bool hasCSSParser()
{
    return testtools::runTool(
               QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import cssutils")})
               .exitCode
        == 0;
}

} // namespace

TEST(CSSHelper, DefaultsOnlyAndStylesOnlySheets)
{
    JXCSSHelper helper;
    EXPECT_EQ(helper.cssString(), QStringLiteral("/* Separators */\n.separator { }\n\n") + defaultsTail);
    EXPECT_FALSE(JXCSSHelper::cssStringForTableStyle(0).isEmpty());

    helper.setOutputType(1);
    // The styles are given as "beta", then "Alpha", and come out the other way round. Sorting
    // ignores case: a plain comparison of class names would also give this order, but so would one
    // by the original names, where the capital comes first.
    helper.setStyles({style(QStringLiteral("beta"), JXStyleType::Paragraph, paragraphAttributes(18)),
        style(QStringLiteral("Alpha"), JXStyleType::Paragraph, paragraphAttributes(0))});
    // The names are ordered by their number: s9 is written before s10, although a comparison as
    // text would put s10 first.
    helper.setDirectFormattingStylesInfo(
        {{QStringLiteral("s10"), QStringLiteral("color: #FF0000;")}, {QStringLiteral("s9"), QStringLiteral("x: y;")}});
    // In this mode the sections for separators, footnotes, tables and images are left out, and the
    // sheet holds just the two kinds of styles.
    helper.setOutputsStylesOnly(true);
    EXPECT_EQ(helper.cssString(),
        QStringLiteral("/* Styles */\n.alpha { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }\n.beta { margin: "
                       "0rem 0rem 0rem 0rem; text-indent: 1.5rem; }\n/* Direct formatting styles */\n.s9 { x: y; "
                       "}\n.s10 { color: #FF0000; }"));

    // A full sheet: default paragraph first, the styles block closed by a blank line before the separators'
    // successors.
    helper.setOutputsStylesOnly(false);
    helper.setDirectFormattingStylesInfo({});
    // The helper still holds the two styles from above, which have no line height of their own.
    // Now that the base paragraph has 1.5, they must state line-height: 1em, or they would take
    // over the spacing of the p rule.
    helper.setBaseFormatting(paragraphAttributes(0, 1.5));
    const QString css = helper.cssString();
    EXPECT_TRUE(css.startsWith(QStringLiteral("/* Default paragraph formatting */\np { margin: 0rem 0rem 0rem 0rem; "
                                              "text-indent: 0rem; line-height: 1.5em; }\n\n/* Separators */")))
        << qPrintable(css);
    EXPECT_TRUE(css.contains(QStringLiteral("text-indent: 1.5rem; line-height: 1em; }\n\n/* Footnotes */")))
        << qPrintable(css);
    // The list elements are not matched by the p rule, so the base spacing is repeated for them.
    EXPECT_TRUE(css.contains(QStringLiteral("/* Line spacing for numbered lists and bullets */\nol, ul { line-height: "
                                            "1.5em; }\n\n")));
    // Both 0 (not set) and 1 (single) mean ordinary spacing, so neither needs a rule for lists.
    for (const double spacing : {0.0, 1.0}) {
        helper.setBaseFormatting(paragraphAttributes(0, spacing));
        EXPECT_FALSE(helper.cssString().contains(QStringLiteral("Line spacing"))) << spacing;
    }
}

TEST(CSSHelper, KindleImagesAndCaptionsBlockQuotesAndCodeBlocks)
{
    JXCSSHelper helper;
    helper.setOutputType(2);
    // The block types make each style produce more than its class rule. The caption style is
    // repeated for figcaption and caption, the quote style is applied to the paragraphs inside
    // blockquote, and the code style brings in a rule for code inside pre.
    helper.setStyles({style(QStringLiteral("Caption"), JXStyleType::ParagraphAndCharacter, paragraphAttributes(0), 2),
        style(QStringLiteral("Quote"), JXStyleType::Paragraph, paragraphAttributes(0), 1),
        style(QStringLiteral("Code"), JXStyleType::Paragraph, paragraphAttributes(0), 3)});
    const QString css = helper.cssString();
    // For this output type the caption is pulled towards its picture by a margin on figcaption
    // itself, so the sibling rule of the default sheet must not appear as well.
    EXPECT_FALSE(css.contains(QStringLiteral("img + figcaption")));
    EXPECT_TRUE(
        css.contains(QStringLiteral("\n.caption { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }\nfigcaption "
                                    "{ margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }/* Move caption up  to "
                                    "allow for whitespace below images */\nfigcaption { margin-top: -0.75rem; "
                                    "}\ncaption { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; caption-side: "
                                    "bottom; }")))
        << qPrintable(css);
    EXPECT_TRUE(
        css.contains(QStringLiteral("\npre > code { white-space: pre-wrap; -webkit-hyphens: none; hyphens: none; }")));
    // The outer margin belongs to the blockquote element, and the style's own formatting goes to
    // the paragraphs within it.
    EXPECT_TRUE(css.contains(QStringLiteral("\nblockquote { margin: 1rem 0rem 1rem 0rem; }\nblockquote p { ")));
}

TEST(CSSHelper, CatalogueAndClassNames)
{
    // Every catalogue value has its CSS; the lists and bullets have none for 0.
    for (qint64 value = 0; value <= 5; ++value) {
        EXPECT_FALSE(JXCSSHelper::cssStringForTableStyle(value).isEmpty());
        for (const qint64 outputType : {1, 2}) {
            EXPECT_EQ(!JXCSSHelper::cssStringForNumberedListStyle_outputType(value, outputType).isEmpty(), value != 0);
            EXPECT_EQ(!JXCSSHelper::cssStringForBulletsStyle_outputType(value, outputType).isEmpty(), value != 0);
        }
    }
    // An unknown table value falls back to entry 0, which has CSS of its own.
    EXPECT_EQ(JXCSSHelper::cssStringForTableStyle(7), JXCSSHelper::cssStringForTableStyle(0));
    // Numbered lists fall back to entry 1 instead, because entry 0 stands for no list CSS at all.
    EXPECT_EQ(JXCSSHelper::cssStringForNumberedListStyle_outputType(9, 1),
        JXCSSHelper::cssStringForNumberedListStyle_outputType(1, 1));
    // Kindle lists share the academic numbering and the square bullets.
    EXPECT_EQ(JXCSSHelper::cssStringForNumberedListStyle_outputType(2, 2),
        JXCSSHelper::cssStringForNumberedListStyle_outputType(5, 1));
    EXPECT_EQ(
        JXCSSHelper::cssStringForBulletsStyle_outputType(3, 2), JXCSSHelper::cssStringForBulletsStyle_outputType(4, 2));

    // Letters are lowered, and a run of spaces and punctuation becomes a single hyphen, with none
    // left at the end. In "2nd,  Part!" the leading digit is dropped, giving "nd-part", while a
    // name made up of digits alone is kept whole. The Unicode line separator counts as a space.
    const std::pair<const char*, const char*> names[] = {{"Block Quote", "block-quote"}, {"Heading 1", "heading-1"},
        {"2nd,  Part!", "nd-part"}, {"2024", "2024"}, {"Line\u2028Break", "line-break"}};
    for (const auto& [name, className] : names)
        EXPECT_EQ(JXCSSHelper::cssClassNameForName(QString::fromUtf8(name)), QString::fromLatin1(className)) << name;
    EXPECT_EQ(JXCSSHelper::cssClassNameForName(QString()), std::nullopt);

    // A style named with digits keeps its class; its selector escapes the leading digit.
    JXCSSHelper helper;
    helper.setOutputType(1);
    helper.setOutputsStylesOnly(true);
    helper.setStyles({style(QStringLiteral("2024"), JXStyleType::Paragraph, paragraphAttributes(0))});
    // A CSS identifier may not begin with a digit, so the first 2 is written as its hexadecimal
    // code 32 after a backslash. The space ends the escape; without it the following 024 would be
    // read as more hexadecimal digits.
    EXPECT_EQ(helper.cssString(),
        QStringLiteral("/* Styles */\n.\\32 024 { margin: 0rem 0rem 0rem 0rem; text-indent: 0rem; }"));
    // A digit straight after a leading hyphen is not allowed either, so here the second character
    // is escaped and the hyphen stays.
    EXPECT_EQ(JXCSSHelper::cssSelectorForClassName(QStringLiteral("-2x")), QStringLiteral(".-\\32 x"));
    EXPECT_EQ(JXCSSHelper::cssSelectorForClassName(QStringLiteral("quote")), QStringLiteral(".quote"));
    EXPECT_EQ(JXCSSHelper::pagePaddingClassNameForClassName(QStringLiteral("chapter")), "chapter-page-padding");
}

TEST(CSSHelper, EverySheetOfASettingsTableParsesWithoutErrors)
{
    // On a developer's machine a missing parser skips the test, but in CI it is a failure, so the
    // check cannot drop out there unnoticed.
    if (!hasCSSParser()) {
        if (testtools::runningInCI())
            FAIL() << "python3-cssutils is missing in CI";
        GTEST_SKIP() << "python3-cssutils is not installed";
    }
    // Later each helper asks for the default scriptwriting rules. If there were none, that part of
    // the sheets would be missing and would go untested.
    ASSERT_TRUE(JXCSSHelper::scriptwritingCSSString().has_value());
    QStringList sheets;
    for (qint64 outputType : {1, 2}) {
        for (qint64 value = 0; value <= 5; ++value) {
            JXCSSHelper helper;
            helper.setOutputType(outputType);
            helper.setBaseFormatting(paragraphAttributes(18, 1.2));
            helper.setTableStyle(value);
            helper.setNumberedListStyle(value);
            helper.setBulletsStyle(value);
            // The styles cover the three special block types, a character style and a name that
            // starts with a digit, which exercises the escaping of selectors.
            helper.setStyles({style(QStringLiteral("2024"), JXStyleType::Paragraph, paragraphAttributes(0)),
                style(QStringLiteral("Block Quote"), JXStyleType::Paragraph, paragraphAttributes(12), 1),
                style(QStringLiteral("Caption"), JXStyleType::ParagraphAndCharacter, paragraphAttributes(0), 2),
                style(QStringLiteral("Code"), JXStyleType::Paragraph, paragraphAttributes(0), 3),
                style(QStringLiteral("Emphasis"), JXStyleType::Character, paragraphAttributes(0))});
            helper.setDirectFormattingStylesInfo({{QStringLiteral("s1"), QStringLiteral("font-weight: bold;")}});
            helper.setIncludesDefaultScriptwritingCSS(true);
            helper.setPagePaddingAttributes(
                {QVariantMap {{JXCSSPagePaddingClassName, QStringLiteral("1st-page-padding")},
                    {JXCSSpagePaddingRemHeight, QStringLiteral("4")}}});
            helper.setUsesHyphenation(true);
            helper.setIncludesSmallCaps(true);
            helper.setIncludesSuperOrSubscript(true);
            helper.setIncludesDocumentSuffixStyle(true);
            helper.setIncludesTableOfContentsStyles(true);
            // The settings tied to the parity of the value take both states for each output type.
            // Even values centre the contents and the separators; odd ones remove indents after
            // other elements. That makes 2 x 6 = 12 sheets.
            helper.setCentersTableOfContents(value % 2 == 0);
            helper.setBoldTopLevelOfTableOfContents(true);
            helper.setRemovesHeadIndentsAfterOtherElements(value % 2 == 1);
            helper.setRemovesHeadIndentsAfterHeadings(true);
            helper.setRemovesHeadIndentsAfterSeparators(true);
            helper.setRemovesheadIndentsAfterBlankLines(true);
            helper.setCentersSeparatorStyle(value % 2 == 0);
            sheets << helper.cssString();
        }
    }
    for (const QString& sheet : sheets)
        EXPECT_EQ(cssParserErrors(sheet), QString()) << qPrintable(sheet);
    // A counter-check with an unescaped digit in the selector: if the parser reported nothing for
    // this, its silence about the sheets above would prove nothing.
    EXPECT_NE(cssParserErrors(QStringLiteral(".2024 { color: red; }")), QString())
        << "the parser must catch a bad selector";
}
