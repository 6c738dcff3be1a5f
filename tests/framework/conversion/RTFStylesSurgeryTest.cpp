// Styles in raw RTF: import tags around styled runs and outline levels on reading; the place of the style
// sheet, hyperlink character styles and character-style groups on writing.
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace Surgery = JXMutableStringRTFHelperMethods;
namespace Queries = JXStringRTFHelperMethods;

namespace {

// Takes the text by value because the surgery edits in place. The caller's string stays as it was
// and can serve as the expected result, as for the texts that must not change.
QString tagged(QString rtf, const QVariantMap& info)
{
    Surgery::processRTFStylesTableInfoAndAddTags(rtf, info);
    return rtf;
}

TEST(RTFStylesReading, ImportTagsAroundStyledRuns)
{
    // The head holds \s2 and \cs3 too, as definitions. It is repeated unchanged in the expected
    // text, so a tag placed inside the style sheet would fail the comparison.
    const QString head = QStringLiteral(R"({\rtf1{\stylesheet{\s2 Heading;}{\*\cs3 Emphasis;}})");
    // The keys of the map decide what is tagged; the values are invalid variants and play no part
    // here. The end tag goes behind the next \pard, which is what ends the paragraph. \s0 has no
    // key and \s20 is not \s2, so both stay bare. The last paragraph has no later \pard and
    // therefore gets a start tag only.
    EXPECT_EQ(
        tagged(head
                + QStringLiteral(R"(\pard\s2 \b Title\b0\par\pard\s0 Body {\cs3 \i word} and \s20 x\par\pard\s2\b y})"),
            {{QStringLiteral("PARA::2"), QVariant()}, {QStringLiteral("CHAR::3"), QVariant()}}),
        head
            + QStringLiteral(
                R"(\pard\s2{<$--PLM_PARA::2-->}\b Title\b0\par\pard{<!--PLM_PARA::2-->}\s0 Body {<$--PLM_CHAR::3-->}{\cs3 \i word}{<!--PLM_CHAR::3-->} and \s20 x\par\pard\s2{<$--PLM_PARA::2-->}\b y})"));
    // The space that ends the style word stays with it, so the paragraph's text does not gain it; a space
    // that is text stays where it is. No "\pard": nothing is tagged.
    EXPECT_EQ(tagged(QStringLiteral(R"(\pard\s2 Text {\cs3 x} \b y)"),
                  {{QStringLiteral("PARA::2"), QVariant()}, {QStringLiteral("CHAR::3"), QVariant()}}),
        QStringLiteral(R"(\pard\s2 {<$--PLM_PARA::2-->}Text {<$--PLM_CHAR::3-->}{\cs3 x}{<!--PLM_CHAR::3-->} \b y)"));
    // The "\pard" of a list marker's group does not end the paragraph.
    EXPECT_EQ(tagged(QStringLiteral(R"(\pard\s2\b{\listtext\pard\plain \tab}\ls1 Item\par\pard Next)"),
                  {{QStringLiteral("PARA::2"), QVariant()}}),
        QStringLiteral(
            R"(\pard\s2{<$--PLM_PARA::2-->}\b{\listtext\pard\plain \tab}\ls1 Item\par\pard {<!--PLM_PARA::2-->}Next)"));
    // Here \cs3 stands loose in the paragraph and does not open a group, so no closing brace marks
    // where its run would end. The text comes back unchanged although the key is given.
    const QString looseCharacterStyle = QStringLiteral(R"({\rtf1\pard a \cs3 b})");
    EXPECT_EQ(tagged(looseCharacterStyle, {{QStringLiteral("CHAR::3"), QVariant()}}), looseCharacterStyle);
    // Both keys are given and \cs3 does open a group, so the absent \pard alone keeps this text as
    // it is.
    const QString noParagraphs = QStringLiteral(R"({\rtf1\s2 Text{\cs3 x}})");
    EXPECT_EQ(tagged(noParagraphs, {{QStringLiteral("PARA::2"), QVariant()}, {QStringLiteral("CHAR::3"), QVariant()}}),
        noParagraphs);

    // Three occurrences, one tag. The level in the style sheet is a definition and is passed over,
    // \outlinelevel2 in the body gets its number in place of %@, and the last word has no number
    // to insert. The tag goes behind the space that ends the word, so that space does not become
    // text.
    QString outline = QStringLiteral(R"({\stylesheet{\s1\outlinelevel0 H;}}\pard\outlinelevel2 Head\par\outlinelevel)");
    Surgery::insertOutlineTagsWithFormat(outline, QStringLiteral("<$--PLM_OUTLINE::%@-->"));
    EXPECT_EQ(outline,
        QStringLiteral(
            R"({\stylesheet{\s1\outlinelevel0 H;}}\pard\outlinelevel2 {<$--PLM_OUTLINE::2-->}Head\par\outlinelevel)"));
    // The word has a number here, so it is the empty format that leaves the text alone.
    QString untouched = QStringLiteral(R"(\outlinelevel1 x)");
    Surgery::insertOutlineTagsWithFormat(untouched, QString());
    EXPECT_EQ(untouched, QStringLiteral(R"(\outlinelevel1 x)"));
}

// Whether an RTF has a style sheet is the answer of a search for the word ignoring case, wherever it stands.
TEST(RTFStylesWriting, StyleSheetFoundAsASearchIgnoringCaseFindsIt)
{
    // Besides case, these try the word cut short, a space between brace and backslash, an escaped
    // brace and backslash, and U+017F, the long s, which Unicode case folding turns into s. The
    // last text puts 4000 opening braces in front, each a possible start of a match.
    const QString texts[] = {
        QStringLiteral(R"({\STYLESHEET{\s0 Normal;}})"),
        QStringLiteral(R"(x{{\StyleSheet)"),
        QStringLiteral(R"(x{\stylesheeT)"),
        QStringLiteral(R"(x{\styleshee)"),
        QStringLiteral(R"({ \stylesheet {\s0}})"),
        QStringLiteral(R"(\{\\stylesheet)"),
        QStringLiteral("{\\\u017Ftylesheet"),
        QStringLiteral("{\\\u017Ftylesheet{"),
        QStringLiteral("{"),
        QString(),
        QString(4000, u'{') + QStringLiteral(R"(\stylesheet)"),
    };
    // The expected answer is computed with Qt's own search and not written down by hand, so a
    // faster check must agree with it even for the long s.
    for (const QString& text : texts)
        EXPECT_EQ(Queries::hasRTFStylesheet(text), text.contains(QLatin1String("{\\stylesheet"), Qt::CaseInsensitive))
            << text.left(40).toStdString();
}

TEST(RTFStylesWriting, StyleSheetPlaceAndHyperlinkStyle)
{
    const QString withSheet = QStringLiteral(R"({\rtf1{\fonttbl\f0 A;}{\stylesheet{\s0 Normal;}}x})");
    EXPECT_TRUE(Queries::hasRTFStylesheet(withSheet));
    // "{\rtf1" is 6 characters and the font table 16, so the sheet starts at 22. Its 26 characters
    // are the whole group, both outer braces included, and replacing the range swaps the old sheet
    // for a new one.
    EXPECT_EQ(Queries::rangeForRTFStylesheetInsertion(withSheet), platform::Range(22, 26));
    const QString tables = QStringLiteral(R"({\rtf1{\fonttbl\f0 A;}{\colortbl;\red0;}x})");
    EXPECT_FALSE(Queries::hasRTFStylesheet(tables));
    // With no sheet the range is empty and marks the place to insert: behind the colour table if
    // there is one, otherwise behind the font table, at 22 in the next check.
    EXPECT_EQ(Queries::rangeForRTFStylesheetInsertion(tables), platform::Range(tables.indexOf(u'x'), 0));
    EXPECT_EQ(
        Queries::rangeForRTFStylesheetInsertion(QStringLiteral(R"({\rtf1{\fonttbl\f0 A;}x})")), platform::Range(22, 0));
    // With neither table there is no place to offer, so callers must test for "not found" before
    // they use the range.
    EXPECT_TRUE(Queries::rangeForRTFStylesheetInsertion(QStringLiteral(R"({\rtf1 x})")).isNotFound());

    QString links = QStringLiteral(
        R"({\field{\*\fldinst{HYPERLINK "http://a.org/"}}{\fldrslt \cf2 \ul \ulc2 \ulc3 A}} {\field{\*\fldinst{HYPERLINK "http://b.org/"}}{\fldrslt B}})");
    // Two results come from one call: the links are edited in place, and the returned text is the
    // style sheet entry that defines the number used in them. An address that no field has is
    // passed over.
    EXPECT_EQ(Surgery::stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(
                  links, {QStringLiteral("http://a.org/"), QStringLiteral("http://missing/")}, 25),
        QStringLiteral(R"({\*\cs25 \additive Hyperlink;})"));
    EXPECT_EQ(links,
        QStringLiteral(
            R"({\field{\*\fldinst{HYPERLINK "http://a.org/"}}{\fldrslt \cs25 \cf2 \ul \ulc3 A}} {\field{\*\fldinst{HYPERLINK "http://b.org/"}}{\fldrslt B}})"));
    // With no addresses there is no entry to add to the style sheet.
    EXPECT_FALSE(
        Surgery::stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(links, {}, 25));
}

// The hyperlink style takes over the underline colour: only the colour word goes, never the text or another
// word after it, and a word left in front of text keeps a delimiter.
TEST(RTFStylesWriting, HyperlinkStyleTakesOnlyTheUnderlineColourWord)
{
    struct Case {
        const char* name;
        const char* result; // the field result after "{\fldrslt"
        const char* expected;
    };
    const Case cases[] = {
        {"plain", R"( Lucene website})", R"( \cs25 Lucene website})"},
        {"underlined", R"( \ul Lucene website})", R"( \cs25 \ul Lucene website})"},
        {"colour right after the underline", R"( \ul\ulc2 Lucene website})", R"( \cs25 \ul Lucene website})"},
        {"colour after a space", R"( \ul \ulc2 Lucene website})", R"( \cs25 \ul Lucene website})"},
        {"colour before a word", R"( \ul\ulc2\b Lucene website})", R"( \cs25 \ul\b Lucene website})"},
        {"colour before the group's end", R"( \ul Lucene website\ulc2})", R"( \cs25 \ul Lucene website})"},
        {"colour and text colour", R"( \fs24\cf1\ul\ulc2 EricWhite.com})", R"( \cs25 \fs24\cf1\ul EricWhite.com})"},
        {"text colour after the colour", R"( \ul\ulc2\cf1 Lucene})", R"( \cs25 \ul\cf1 Lucene})"},
        {"no space after the field word", R"(\ulc2 Lucene})", R"( \cs25 Lucene})"},
        {"a space of the text after the delimiter", R"( \ul\ulc2  Lucene})", R"( \cs25 \ul  Lucene})"},
        {"colour inside the text", R"( \ul Luc\ulc2 ene})", R"( \cs25 \ul Lucene})"},
        {"negative number", R"( \ul\ulc-1 Lucene})", R"( \cs25 \ul Lucene})"},
        {"an escaped backslash is text", R"( \ul \\ulc2 Lucene})", R"( \cs25 \ul \\ulc2 Lucene})"},
        {"a longer word that starts alike", R"( \ulcx\ulc2 Lucene})", R"( \cs25 \ulcx Lucene})"},
    };
    // Ends right after \fldrslt, so a case decides for itself whether a space follows that word.
    // Each case closes the result group, and the "} B}" added below closes the field and the
    // document.
    const QString field = QStringLiteral(R"({\rtf1 A {\field{\*\fldinst{HYPERLINK "http://x.org/"}}{\fldrslt)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString rtf = field + QString::fromLatin1(c.result) + QStringLiteral("} B}");
        ASSERT_TRUE(Surgery::stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(
            rtf, {QStringLiteral("http://x.org/")}, 25));
        EXPECT_EQ(rtf, field + QString::fromLatin1(c.expected) + QStringLiteral("} B}"));
    }
}

TEST(RTFStylesWriting, CharacterStyleTagsBecomeGroups)
{
    struct Case {
        const char* name;
        QString input;
        QString expected;
    };
    // The number tag opens the group as "{\cs4 " and the reset tag only disappears. The closing
    // brace stands where the previous attributes begin, so braces written between the end tag and
    // that point stay inside: "x}{\i " becomes "x}{\i }". Without a previous-attributes tag it
    // stands at the end tag. A run whose number is not numeric, or that has no reset tag, is left
    // whole.
    const Case cases[] = {
        {"plain run",
            QStringLiteral(
                R"(a <$--PLM_STYLE_NUM::4--><$--PLM_STYLE_START-->\i styled<$--PLM_STYLE_END--><$--PLM_STYLE_PREV_ATTRIBS-->\i0 after<$--PLM_STYLE_RESET--> b)"),
            QStringLiteral(R"(a {\cs4 \i styled}\i0 after b)")},
        {"braces before the previous attributes",
            QStringLiteral(
                R"(<$--PLM_STYLE_NUM::4-->\b <$--PLM_STYLE_START-->x<$--PLM_STYLE_END-->}{\i <$--PLM_STYLE_PREV_ATTRIBS-->y<$--PLM_STYLE_RESET-->)"),
            QStringLiteral(R"({\cs4 \b x}{\i }y)")},
        {"no previous attributes",
            QStringLiteral(
                R"(<$--PLM_STYLE_NUM::7--><$--PLM_STYLE_START-->x<$--PLM_STYLE_END-->y<$--PLM_STYLE_RESET-->)"),
            QStringLiteral(R"({\cs7 x}y)")},
        {"nested run",
            QStringLiteral(
                R"(<$--PLM_STYLE_NUM::1--><$--PLM_STYLE_START-->a<$--PLM_STYLE_NUM::2--><$--PLM_STYLE_START-->b<$--PLM_STYLE_END--><$--PLM_STYLE_PREV_ATTRIBS--><$--PLM_STYLE_RESET-->c<$--PLM_STYLE_END--><$--PLM_STYLE_PREV_ATTRIBS--><$--PLM_STYLE_RESET-->)"),
            QStringLiteral(R"({\cs1 a{\cs2 b}c})")},
        {"not a number", QStringLiteral(R"(<$--PLM_STYLE_NUM::x-->y)"), QStringLiteral(R"(<$--PLM_STYLE_NUM::x-->y)")},
        {"runs in turn, one after a space",
            QStringLiteral(
                R"(a <$--PLM_STYLE_NUM::4--><$--PLM_STYLE_START-->\i styled<$--PLM_STYLE_END--><$--PLM_STYLE_PREV_ATTRIBS-->\i0 after<$--PLM_STYLE_RESET--> b <$--PLM_STYLE_NUM::5--><$--PLM_STYLE_START--> x<$--PLM_STYLE_END--><$--PLM_STYLE_PREV_ATTRIBS-->y<$--PLM_STYLE_RESET-->)")
                .repeated(3),
            QStringLiteral(R"(a {\cs4 \i styled}\i0 after b {\cs5 x}y)").repeated(3)},
        {"no reset", QStringLiteral(R"(<$--PLM_STYLE_NUM::3--><$--PLM_STYLE_START-->x<$--PLM_STYLE_END-->)"),
            QStringLiteral(R"(<$--PLM_STYLE_NUM::3--><$--PLM_STYLE_START-->x<$--PLM_STYLE_END-->)")},
    };
    for (const Case& c : cases) {
        QString rtf = c.input;
        Surgery::replaceCharacterStyleTagsWithRTF(rtf);
        EXPECT_EQ(rtf, c.expected) << c.name;
    }
}

} // namespace
