// Reading an RTF style sheet back: entries matched by name to the project's styles, the import tags of
// the read text turned into style IDs, and the entries described for the styles manager.
#include "framework/conversion/JXRTFStyleSheetImport.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace platform;
namespace Import = JXStringRTFExtensions;

namespace rtfstylesheetimporttest {

// Type 0 marks a paragraph style and type 1 a character style: the entries matched below come back
// under PARA:: for the first and CHAR:: for the second.
QVariantMap styleValues(const QString& uuid, const QString& name, qint64 type)
{
    return {{JXStyleUUIDKey, uuid}, {JXStyleNameKey, name}, {JXStyleTypeKey, type}};
}

// Builds the smallest document the reader needs around the given entries. The colour table opens
// with an empty entry, which takes index 0, so red has index 1 and an entry that says \cf1 is red.
QString withStyleSheet(const QString& entries, const QString& body = QStringLiteral("\\pard Text\\par"))
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}{\\colortbl;\\red255\\green0\\blue0;}\n"
                          "{\\stylesheet ")
        + entries + QStringLiteral("}\n") + body + u'}';
}

TEST(RTFStyleSheetImport, EntriesMatchProjectStylesByName)
{
    const QString rtf = withStyleSheet(
        QStringLiteral("{\\s1\\ql\\fs24 Heading 1;}" // matched, case ignored
                       "{\\s3 Plain;}" // no control words: no entry at all
                       "{\\s4\\ql\\sa120 Spaced; }" // space before the closing bracket is accepted
                       "{\\s5\\ql Unterminated}" // no semicolon: no entry
                       "{\\s7\\ql Flie\\'dftext;}" // escaped name, compared unescaped
                       "{\\s8\\ql\\sbasedon0 Notes and Asides;}" // written without its comma
                       "{\\s9\\qc \\u20013?\\u25991?;}" // a name of Unicode words only
                       "{\\*\\cs10\\additive\\i Stress;}"
                       "{\\*\\cs11\\additive\\b Heading 1;}")); // a character entry does not take the paragraph style
    // "Stress" stands here twice, once for each type, so the \cs10 entry has to choose by type and
    // not by name alone. PLAIN and STRESS-PARA are there to stay unmatched.
    const QVariantList styles {styleValues(QStringLiteral("H1"), QStringLiteral("heading 1"), 0),
        styleValues(QStringLiteral("SPACED"), QStringLiteral("Spaced"), 0),
        styleValues(QStringLiteral("PLAIN"), QStringLiteral("Plain"), 0),
        styleValues(QStringLiteral("BODY"), QStringLiteral("Flie\u00dftext"), 0),
        styleValues(QStringLiteral("NOTES"), QStringLiteral("Notes, and Asides"), 0),
        styleValues(QStringLiteral("CJK"), QStringLiteral("\u4e2d\u6587"), 0),
        styleValues(QStringLiteral("STRESS"), QStringLiteral("stress"), 1),
        styleValues(QStringLiteral("STRESS-PARA"), QStringLiteral("Stress"), 0)};
    QList<QVariantMap> descriptions;
    // One call gives both results: the returned table holds just the matched entries, while the
    // list passed by pointer is filled with the described ones.
    const std::optional<QVariantMap> table
        = Import::stylesImportInfoFromRTFStylesheetForStyles_RTFInfo(rtf, styles, &descriptions);
    ASSERT_TRUE(table);
    // A key is the kind and the number of the entry, and its value is the UUID of the project
    // style: "\s1 ... Heading 1;" meets "heading 1" and gives PARA::1 = H1. There is no PARA::3,
    // although a project style called Plain exists, and no CHAR::11, since "heading 1" is a
    // paragraph style.
    const QVariantMap expected {{QStringLiteral("PARA::1"), QStringLiteral("H1")},
        {QStringLiteral("PARA::4"), QStringLiteral("SPACED")}, {QStringLiteral("PARA::7"), QStringLiteral("BODY")},
        {QStringLiteral("PARA::8"), QStringLiteral("NOTES")}, {QStringLiteral("PARA::9"), QStringLiteral("CJK")},
        {QStringLiteral("CHAR::10"), QStringLiteral("STRESS")}};
    EXPECT_EQ(*table, expected);

    // Each description is flattened to "tag=name|control words", with "|char" added for a
    // character style, so one list comparison checks content and order together.
    QStringList described;
    for (const QVariantMap& entry : descriptions) {
        described.append(entry.value(QStringLiteral("Tag")).toString() + u'='
            + entry.value(QStringLiteral("Name")).toString() + u'|' + entry.value(QStringLiteral("RTF")).toString()
            + (entry.value(QStringLiteral("isCharStyle")).toBool() ? QStringLiteral("|char") : QString()));
    }
    // Describing does not depend on matching: cs11 is listed although no project style took it.
    // The control words keep their final space but lose the style word itself and the leading \*,
    // and the name is already unescaped.
    EXPECT_EQ(described,
        QStringList({QStringLiteral("s1=Heading 1|\\ql\\fs24 "), QStringLiteral("s4=Spaced|\\ql\\sa120 "),
            QStringLiteral("s7=Flie\u00dftext|\\ql "), QStringLiteral("s8=Notes and Asides|\\ql\\sbasedon0 "),
            QStringLiteral("s9=\u4e2d\u6587|\\qc "), QStringLiteral("cs10=Stress|\\additive\\i |char"),
            QStringLiteral("cs11=Heading 1|\\additive\\b |char")}));

    // Without styles or descriptions to fill, and without a style sheet, there is nothing.
    EXPECT_FALSE(Import::stylesImportInfoFromRTFStylesheetForStyles(rtf, {}));
    // The same kind of entry outside a \stylesheet group does not count, even though a project
    // style with its name is on offer.
    EXPECT_FALSE(Import::stylesImportInfoFromRTFStylesheetForStyles(
        QStringLiteral("{\\rtf1 {\\s1\\ql Heading 1;}\\par}"), styles));
}

TEST(RTFStyleSheetImport, EntryTerminators)
{
    struct Case {
        const char* group;
        bool entry;
        // Counts the characters from the semicolon through the closing bracket, white space
        // included: ";}" is 2, and "; ", a line feed and "}" make 4.
        qsizetype length;
    };
    // "{;}" is properly ended but has nothing in front of the semicolon, so it is refused as well.
    // The last case has its semicolon but no closing bracket.
    const Case cases[] {{"{\\s1\\ql A;}", true, 2}, {"{\\s1\\ql A; \n}", true, 4}, {"{\\s1\\ql A}", false, 0},
        {"{\\s1\\ql A;x}", false, 0}, {"{;}", false, 0}, {"{\\s1\\ql A;", false, 0}};
    for (const Case& c : cases) {
        const QString group = QString::fromLatin1(c.group);
        // Starts at -1, a value no case expects, so the 0 of a refused group proves that the
        // length is written on failure too.
        qsizetype length = -1;
        EXPECT_EQ(Import::_rangeHasRTFStyleTerminator_terminatorLength(group, Range(0, group.size()), &length), c.entry)
            << c.group;
        EXPECT_EQ(length, c.length) << c.group;
    }
}

TEST(RTFStyleSheetImport, ImportTagsBecomeStyleIDs)
{
    // PARA::2 is left out on purpose, to show a tag without a style. CHAR::6 is present, so what
    // happens to it below comes from its missing end tag and not from a failed lookup.
    const QVariantMap table {{QStringLiteral("PARA::1"), QStringLiteral("P1")},
        {QStringLiteral("CHAR::5"), QStringLiteral("C5")}, {QStringLiteral("CHAR::6"), QStringLiteral("C6")}};
    MutableAttributedString text(QStringLiteral(
        "<$--PLM_PARA::1-->Para one <$--PLM_CHAR::5-->outer <$--PLM_CHAR::5-->inner<!--PLM_CHAR::5--> tail"
        "<!--PLM_CHAR::5--> done<!--PLM_PARA::1-->\n"
        "<$--PLM_PARA::2-->Unknown<!--PLM_PARA::2--> <$--PLM_CHAR::6-->open only <$--PLM_X::1-->kept"));
    JXMutableAttributedStringAdditions::replaceStyleImportTagsWithStyleAttributesFromStyleTableInfo(text, table);
    // Tags of the PARA and CHAR kinds vanish whether or not a style was found, and whether or not
    // they were closed. PLM_X is neither kind and stays as text.
    EXPECT_EQ(text.string(), QStringLiteral("Para one outer inner tail done\nUnknown open only <$--PLM_X::1-->kept"));
    // Looks at the first place where the word occurs, so each word passed in must first occur in
    // the run it is meant to test. A missing attribute reads as an empty string.
    const auto styleAt = [&text](const QString& name, const QString& word) {
        return text.attribute(name, text.string().indexOf(word)).toString();
    };
    EXPECT_EQ(styleAt(JXParagraphStyleIDAttributeName, QStringLiteral("Para")), QStringLiteral("P1"));
    EXPECT_EQ(styleAt(JXParagraphStyleIDAttributeName, QStringLiteral("done")), QStringLiteral("P1"));
    EXPECT_EQ(styleAt(JXParagraphStyleIDAttributeName, QStringLiteral("Unknown")), QString());
    EXPECT_EQ(styleAt(JXCharacterStyleIDAttributeName, QStringLiteral("outer")), QStringLiteral("C5"));
    // "tail" follows the inner end tag. It still has C5 because that end tag closes the inner
    // start tag of the same number, not the outer one.
    EXPECT_EQ(styleAt(JXCharacterStyleIDAttributeName, QStringLiteral("tail")), QStringLiteral("C5"));
    // The leading space matters: it is the first character after the outer end tag, so this checks
    // the exact end of the run.
    EXPECT_EQ(styleAt(JXCharacterStyleIDAttributeName, QStringLiteral(" done")), QString());
    // Unlike a paragraph, a character run without its end tag gets no style at all, even with
    // CHAR::6 in the table.
    EXPECT_EQ(styleAt(JXCharacterStyleIDAttributeName, QStringLiteral("open")), QString());

    // A paragraph without its end tag styles the rest of the text; later paragraph tags are only removed.
    const QVariantMap both {
        {QStringLiteral("PARA::1"), QStringLiteral("P1")}, {QStringLiteral("PARA::2"), QStringLiteral("P2")}};
    MutableAttributedString open(
        QStringLiteral("A <$--PLM_PARA::1-->first\n<$--PLM_PARA::2-->second<!--PLM_PARA::2-->"));
    JXMutableAttributedStringAdditions::replaceStyleImportTagsWithStyleAttributesFromStyleTableInfo(open, both);
    EXPECT_EQ(open.string(), QStringLiteral("A first\nsecond"));
    // The style starts where the tag stood, not at the start of the paragraph, so the "A " before
    // it has none.
    EXPECT_EQ(open.attribute(JXParagraphStyleIDAttributeName, 0).toString(), QString());
    EXPECT_EQ(open.attribute(JXParagraphStyleIDAttributeName, open.length() - 1).toString(), QStringLiteral("P1"));
}

TEST(RTFStyleSheetImport, StylesInfoDescribesEntriesAndTheUsedOnes)
{
    // s2 and cs2 share a number, so kind and number together must tell them apart, and \cs25 in
    // the body begins with the same letters as \cs2.
    const QString rtf
        = withStyleSheet(QStringLiteral("{\\s1\\qc\\b\\fs36 Title;}{\\s2\\ql\\i Quote;}{\\*\\cs2\\additive\\cf1 Red;}"),
            QStringLiteral("\\pard\\s1\\qc\\b\\fs36 Heading\\par\\pard\\plain {\\cs25 not cs2}\\par"));
    QList<QVariantMap> used;
    const std::optional<QList<QVariantMap>> styles = JXStringAttributedStringAdditions::RTFStylesInfo(rtf, &used);
    ASSERT_TRUE(styles);
    // Stops the test here on a wrong count, as the at() calls below need three elements.
    ASSERT_EQ(styles->size(), 3);
    const auto attributes
        = [](const QVariantMap& style) { return style.value(QStringLiteral("Attributes")).value<Attributes>(); };
    EXPECT_EQ(styles->at(0).value(QStringLiteral("Name")).toString(), QStringLiteral("Title"));
    const QFont title = attributes(styles->at(0)).value(FontAttributeName).value<QFont>();
    EXPECT_TRUE(title.bold());
    // \fs counts half points, so \fs36 is 18 points.
    EXPECT_DOUBLE_EQ(title.pointSizeF(), 18);
    EXPECT_TRUE(attributes(styles->at(1)).value(FontAttributeName).value<QFont>().italic());
    EXPECT_TRUE(styles->at(2).value(QStringLiteral("isCharStyle")).toBool());
    EXPECT_EQ(attributes(styles->at(2)).value(ForegroundColorAttributeName).value<QColor>(), QColor(255, 0, 0));
    // s1 is used in the text; s2 and cs2 only in the style sheet (\cs25 is another word).
    ASSERT_EQ(used.size(), 1);
    EXPECT_EQ(used.at(0).value(QStringLiteral("Name")).toString(), QStringLiteral("Title"));

    // The list still holds Title from the call before. It must come back empty, so a failed call
    // clears it and does not leave old entries behind.
    EXPECT_FALSE(JXStringAttributedStringAdditions::RTFStylesInfo(QStringLiteral("{\\rtf1 \\pard x\\par}"), &used));
    EXPECT_TRUE(used.isEmpty());
    EXPECT_FALSE(JXStringAttributedStringAdditions::RTFStylesInfo(
        QStringLiteral("{\\rtf1 {\\stylesheet{\\s1\\ql A;}}\\pard x\\par}"), nullptr));
}

} // namespace rtfstylesheetimporttest
