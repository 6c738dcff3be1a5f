// The pieces of the extended RTF writer: paragraph style numbers in the RTF, the style table and style
// sheet entries, bookmark names, sections with their page numbering, and the RTF import and export
// fix-ups of attributed text.
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"
#include "support/QtPrinters.h"

#include <QFont>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;
namespace Writer = JXAttributedStringAdditions;
namespace Steps = JXExtendedRTFSteps;
namespace FixUps = JXMutableAttributedStringRTFHelperMethods;

namespace {

QFont helvetica(double size = 12)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(size);
    return font;
}

// replaceParagraphStyleTags edits the RTF in place. It takes out a PLM_PSTYLE tag and puts \sN on
// a line of its own above the line that held the tag, so the number comes after the paragraph's
// \pard, which resets paragraph formatting and would otherwise wipe it. [NONE] becomes \s0.
TEST(ExtendedRTFSteps, ParagraphStyleNumbers)
{
    struct Case {
        const char* name;
        QString input;
        QString expected;
    };
    // In the table cell case the two \pard\intbl definitions have no tag of their own. They follow
    // the paragraph numbered 2, so both become \pard\s2\intbl; a number taken from the nearest tag
    // would give the second one \s1. The \pard inside the \header group stays as it is, yet the
    // \pard\a after that group still continues style 2.
    const Case cases[] = {
        {"an unstyled paragraph among styled ones",
            QStringLiteral(
                "\\pard\\tx560\n\\f0 <$--PLM_PSTYLE:1-->Heading\\\n\\pard\\tx560\n<$--PLM_PSTYLE:[NONE]-->Plain\\\n}"),
            QStringLiteral("\\pard\\tx560\n\\s1\n\\f0 Heading\\\n\\pard\\tx560\n\\s0\nPlain\\\n}")},
        {"table cell definitions continue the style before them, not the one nearest the next tag",
            QStringLiteral(
                "\\pard\\tx560\n<$--PLM_PSTYLE:2-->A\\\n\\pard\\intbl\nB\\\n\\pard\\intbl\nC\\\n\\pard\\tx560\n"
                "<$--PLM_PSTYLE:1-->D\\\n}"),
            QStringLiteral("\\pard\\tx560\n\\s2\nA\\\n\\pard\\s2\\intbl\nB\\\n\\pard\\s2\\intbl\nC\\\n\\pard\\tx560\n\\"
                           "s1\nD\\\n}")},
        {"a header group between two tags keeps its definition",
            QStringLiteral(
                "\\pard\\tx560\n<$--PLM_PSTYLE:2-->A\\\n{\\header {\\pard\\plain\\ql {\\f0 H\\par}}}\n\\pard\\a\n"
                "X\\\n\\pard\\b\n<$--PLM_PSTYLE:1-->D\\\n}"),
            QStringLiteral(
                "\\pard\\tx560\n\\s2\nA\\\n{\\header {\\pard\\plain\\ql {\\f0 H\\par}}}\n\\pard\\s2\\a\nX\\\n"
                "\\pard\\b\n\\s1\nD\\\n}")},
        {"two style lines under one definition: the first stays, spacing words are no style lines",
            QStringLiteral("\\pard\\tx560\n\\sa240\n<$--PLM_PSTYLE:1-->A\\\n<$--PLM_PSTYLE:2-->B\\\n}"),
            QStringLiteral("\\pard\\tx560\n\\sa240\n\\s1\nA\\\nB\\\n}")},
        {"an unstyled tag on the line of the previous tag: its style line goes, as the second under one definition",
            QStringLiteral("\\pard\\tx560\n<$--PLM_PSTYLE:3-->A <$--PLM_PSTYLE:[NONE]-->B\\\n}"),
            QStringLiteral("\\pard\\tx560\n\\s3\n\nA B\\\n}")},
        {"a tag that holds no number stays as text", QStringLiteral("\\pard\\x\n<$--PLM_PSTYLE:x1-->A\\\n}"),
            QStringLiteral("\\pard\\x\n<$--PLM_PSTYLE:x1-->A\\\n}")},
        {"an open tag ends the walk", QStringLiteral("\\pard\\x\n<$--PLM_PSTYLE:1 A\\\n<$--PLM_PSTYLE:2-->B}"),
            QStringLiteral("\\pard\\x\n<$--PLM_PSTYLE:1 A\\\n<$--PLM_PSTYLE:2-->B}")},
    };
    // The last two inputs must come back unchanged. After the unclosed tag even the complete tag
    // for style 2 stays as text, because the walk stops there and does not look for the next
    // opening.
    for (const Case& c : cases) {
        QString rtf = c.input;
        Steps::replaceParagraphStyleTags(rtf);
        EXPECT_EQ(rtf, c.expected) << c.name;
    }
}

// The tag lines that lead the copy, put in with the paragraph style tags' rebuild, make the text that putting
// them in front afterwards made: styled from the first character, styled later, and no styles at all.
TEST(ExtendedRTFSteps, LeadingTagLinesGoInWithTheParagraphStyleTags)
{
    // The table maps a paragraph style ID to its entry, and the tag takes its digits from the
    // entry's Number value. S1 therefore gives PLM_PSTYLE:1 and S2 gives PLM_PSTYLE:2.
    const JXAttributedStringAdditions::JXRTFStyleTable table {{QStringLiteral("S1"), {{QStringLiteral("Number"), 1}}},
        {QStringLiteral("S2"), {{QStringLiteral("Number"), 2}}}};
    // The leading lines use a 10 point font while the texts use 12, so a run that took its
    // attributes from the wrong neighbour shows up when the attributed strings are compared.
    const Attributes tagAttributes {{FontAttributeName, helvetica(10)}};
    const AttributedString leading(QStringLiteral("<<**HEADER**>>\n<<**COLUMNS**>>\n"), tagAttributes);
    const auto styled = [](const QString& id) {
        return Attributes {{FontAttributeName, helvetica()}, {JXParagraphStyleIDAttributeName, id},
            {ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle())}};
    };
    // The texts differ in where the first style ID sits: at index 0, after the six characters of
    // the first plain line, and nowhere. These are the places where a rebuild could lose the
    // leading text or put it on the wrong side of the first tag.
    std::vector<MutableAttributedString> texts(3);
    texts[0].append(AttributedString(QStringLiteral("Title\n"), styled(QStringLiteral("S1"))));
    texts[0].append(AttributedString(QStringLiteral("Body"), styled(QStringLiteral("S2"))));
    texts[1].append(AttributedString(QStringLiteral("plain\n"), {{FontAttributeName, helvetica()}}));
    texts[1].append(AttributedString(QStringLiteral("Body"), styled(QStringLiteral("S2"))));
    texts[2].append(AttributedString(QStringLiteral("plain"), {{FontAttributeName, helvetica()}}));
    for (const MutableAttributedString& source : texts) {
        SCOPED_TRACE(source.string().toStdString());
        MutableAttributedString expected(source);
        // The expected text takes the slow route: tags first, then the leading lines at index 0.
        // The order matters, since inserting the lines first would make them part of the text that
        // is scanned for paragraph styles.
        Steps::insertParagraphStyleTags(expected, table);
        expected.insert(leading, 0);
        MutableAttributedString actual(source);
        Steps::insertParagraphStyleTags(actual, table, leading);
        // The plain strings are compared first and stop the test on a mismatch, which gives a
        // short message before the comparison that also covers attributes.
        ASSERT_EQ(actual.string(), expected.string());
        EXPECT_EQ(AttributedString(actual), AttributedString(expected));
        EXPECT_TRUE(actual.string().startsWith(leading.string()));
    }
    // The loop compares two calls of the same step and would also pass if neither wrote a tag.
    // This checks that a number from the table really reaches the text.
    MutableAttributedString tagged(texts[0]);
    Steps::insertParagraphStyleTags(tagged, table, leading);
    EXPECT_TRUE(tagged.string().contains(QStringLiteral("PLM_PSTYLE:1"))) << tagged.string().toStdString();
}

// Builds the stored form of a style. Empty attributes fall back to Helvetica 12, and the
// always-include flag lets a style into the table although the sample text carries no style ID.
QVariantMap styleValues(
    const QString& uuid, const QString& name, qint64 type, const Attributes& attributes = {}, const QString& next = {})
{
    JXStyle style;
    style.setUUID(uuid);
    style.setName(name);
    style.setType(type);
    style.setAttributes(attributes.isEmpty() ? Attributes {{FontAttributeName, helvetica()}} : attributes);
    style.setNextStyleUUID(next);
    style.setValue(JXRTFStyleAlwaysIncludeInDocument, true);
    return style.values();
}

QString entryFor(const QString& entries, const QString& name)
{
    // Matches one innermost group that ends in the name, a semicolon and a brace. Leaving braces
    // out of the character class keeps the match from starting in an earlier entry, and the
    // whitespace before the name stops it from matching the tail of a longer word. With no match
    // the result is an empty string.
    const QRegularExpression entry(QStringLiteral(R"(\{[^{}]*\s)") + QRegularExpression::escape(name) + u';' + u'}');
    return entry.match(entries).captured(0);
}

// Follows one list of styles through two steps: stylesRTFTableInfoForStyles_documentAttributes
// hands out the numbers, then the style sheet call turns that table into entry text. The second
// step refers to other styles by number, so it depends on the first having numbered the whole
// list.
TEST(ExtendedRTFSteps, StyleTableNumbersAndStyleSheetEntries)
{
    const AttributedString text(QStringLiteral("x"), {{FontAttributeName, helvetica()}});
    ParagraphStyle level2;
    level2.setHeaderLevel(2);
    // Styles of type 0 and 2 share one count in list order, so H1, P3, C12, H0 and BODY take 1 to
    // 5. The two styles of type 1 count separately from 25. The style without an ID gets no entry,
    // which leaves seven of the eight.
    const QVariantList styles {
        styleValues(QStringLiteral("H1"), QStringLiteral("Heading 1"), 0, {}, QStringLiteral("BODY")),
        styleValues(QStringLiteral("P3"), QStringLiteral("Part 3"), 0, {}, QStringLiteral("P3")),
        styleValues(QStringLiteral("C12"), QStringLiteral("Chapter 12"), 0),
        styleValues(QStringLiteral("H0"), QStringLiteral("Heading 0"), 2,
            {{FontAttributeName, helvetica()}, {ParagraphStyleAttributeName, QVariant::fromValue(level2)}}),
        styleValues(QStringLiteral("BODY"), QStringLiteral("Body; plain, text"), 0),
        styleValues(QStringLiteral("EM"), QStringLiteral("Emphasis"), 1),
        styleValues(QStringLiteral("KEY"), QStringLiteral("Key"), 1),
        styleValues(QString(), QStringLiteral("No ID"), 0),
    };
    const std::optional<Writer::JXRTFStyleTable> table
        = Writer::stylesRTFTableInfoForStyles_documentAttributes(text, styles, {});
    // The table is dereferenced from here on, so the test has to stop if there is none.
    ASSERT_TRUE(table);
    const auto number
        = [&](const QString& uuid) { return table->value(uuid).value(QStringLiteral("Number")).toString(); };
    EXPECT_EQ(number(QStringLiteral("H1")), QStringLiteral("1"));
    EXPECT_EQ(number(QStringLiteral("BODY")), QStringLiteral("5"));
    EXPECT_EQ(number(QStringLiteral("EM")), QStringLiteral("25"));
    EXPECT_EQ(number(QStringLiteral("KEY")), QStringLiteral("26"));
    EXPECT_EQ(table->size(), 7);

    QString paragraphs, characters;
    // Starts as true so that the false expected below can come only from the call. The same goes
    // for next, which starts at 0.
    bool hasNormal = true;
    qint64 next = 0;
    const QString mainRTF = QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}{\\colortbl;}}");
    Writer::
        getRTFParagraphStylesString_characterStylesString_hasNormalDefinition_forStylesTableInfo_mainRTFString_forMSWord_nextCharacterStyleNumber(
            &paragraphs, &characters, &hasNormal, *table, mainRTF, false, &next);
    // The number handed back is the first free one after the character styles: 25 and 26 are
    // taken, so 27.
    EXPECT_EQ(next, 27);
    EXPECT_FALSE(hasNormal);
    // Word processors count outline levels from 0.
    EXPECT_TRUE(entryFor(paragraphs, QStringLiteral("Heading 1")).contains(QStringLiteral("\\outlinelevel0\\snext5 ")))
        << paragraphs.toStdString();
    // The name ends in 3, which gives outline level 2. The style names itself as the next style,
    // and such a reference is left out, so the entry has no \snext.
    EXPECT_TRUE(entryFor(paragraphs, QStringLiteral("Part 3")).contains(QStringLiteral("\\outlinelevel2 ")));
    EXPECT_FALSE(entryFor(paragraphs, QStringLiteral("Part 3")).contains(QStringLiteral("\\snext")));
    // A trailing number does not always make a heading: 12 gives no outline level. Heading 0 gets
    // its level from the paragraph style instead, where header level 2 becomes \outlinelevel1.
    EXPECT_FALSE(entryFor(paragraphs, QStringLiteral("Chapter 12")).contains(QStringLiteral("\\outlinelevel")));
    EXPECT_TRUE(entryFor(paragraphs, QStringLiteral("Heading 0")).contains(QStringLiteral("\\outlinelevel1")));
    EXPECT_FALSE(entryFor(paragraphs, QStringLiteral("Heading 0")).contains(QStringLiteral("\\f0")));
    // The semicolon and comma are gone from the name. A semicolon ends the name in an RTF style
    // entry, so one inside it would cut the name short.
    EXPECT_TRUE(entryFor(paragraphs, QStringLiteral("Body plain text")).startsWith(QStringLiteral("{\\s5 ")));
    // A character style that sets neither font nor size keeps neither.
    EXPECT_EQ(entryFor(characters, QStringLiteral("Emphasis")), QStringLiteral("{\\*\\cs25 \\cf0 Emphasis;}"));

    // Thirty paragraph styles: the character styles follow them, so no number stands for two styles.
    QVariantList many;
    // P1 to P30 use the numbers 1 to 30. With the start of 25 seen above, the character style
    // would share its number with P25; it moves to 31 instead.
    for (int i = 1; i <= 30; ++i)
        many << styleValues(QStringLiteral("P%1").arg(i), QStringLiteral("Style %1x").arg(i), 0);
    many << styleValues(QStringLiteral("EM"), QStringLiteral("Emphasis"), 1);
    const auto crowded = Writer::stylesRTFTableInfoForStyles_documentAttributes(text, many, {});
    ASSERT_TRUE(crowded);
    EXPECT_EQ(crowded->value(QStringLiteral("P30")).value(QStringLiteral("Number")).toString(), QStringLiteral("30"));
    EXPECT_EQ(crowded->value(QStringLiteral("EM")).value(QStringLiteral("Number")).toString(), QStringLiteral("31"));

    // A style the text does not carry stays out unless it always goes in; no styles, no table.
    QVariantMap unused = styleValues(QStringLiteral("U"), QStringLiteral("Unused"), 0);
    // Without the flag the style needs text that carries its ID, and the sample has none. The
    // result is then a table with no entries, which differs from the missing table returned for an
    // empty style list.
    unused.remove(JXRTFStyleAlwaysIncludeInDocument);
    EXPECT_TRUE(Writer::stylesRTFTableInfoForStyles_documentAttributes(text, {unused}, {})->isEmpty());
    EXPECT_FALSE(Writer::stylesRTFTableInfoForStyles_documentAttributes(text, {}, {}));
}

TEST(ExtendedRTFSteps, StyleControlWordsCutFromTheSample)
{
    // The sample has the paragraph words on the \pard line and the font and character words on the
    // next, directly before the dummy text. The cut picks from these two groups by style type.
    const QString sample = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\n\\pard\\tx560\\qc\n"
                                          "\\f0\\fs36\\b\\cf0 <DUMMY_TEXT>}");
    // Turns a missing result into a visible word, so a failed cut shows up as a mismatch and
    // cannot be confused with an empty string.
    const auto cut = [&](qint64 type, int keep, bool font, bool size) {
        return Writer::styleRTFSubstringFromRTFDummyString_styleType_keepWithNextType_includeFontFamily_includeFontSize(
            sample, type, keep, font, size)
            .value_or(QStringLiteral("<none>"));
    };
    // A paragraph style takes the paragraph words plus the font and size asked for, but leaves out
    // \b and \cf0, which belong to the character part. \pard itself is dropped from the result.
    EXPECT_EQ(cut(JXStyleType::Paragraph, 0, true, true), QStringLiteral("\\tx560\\qc\\f0\\fs36"));
    // The keep value becomes words in front of the others: 2 gives \keepn, 1 gives \keepn\keep,
    // and 0 gives nothing.
    EXPECT_EQ(cut(JXStyleType::Paragraph, 2, false, false), QStringLiteral("\\keepn\\tx560\\qc"));
    // For a character style the paragraph words go. With the family off and the size on, \f0 is
    // dropped while \fs36 stays.
    EXPECT_EQ(cut(JXStyleType::Character, 0, false, true), QStringLiteral("\\fs36\\b\\cf0"));
    EXPECT_EQ(cut(JXStyleType::ParagraphAndCharacter, 1, true, true),
        QStringLiteral("\\keepn\\keep\\tx560\\qc\\f0\\fs36\\b\\cf0"));
    // A sample without a \pard definition gives no value at all rather than an empty string.
    EXPECT_EQ(Writer::styleRTFSubstringFromRTFDummyString_styleType_keepWithNextType_includeFontFamily_includeFontSize(
                  QStringLiteral("{\\rtf1 <DUMMY_TEXT>}"), 0, 0, true, true),
        std::nullopt);
}

// RTFBookmarkNameForString turns free text into a name of at most 30 characters in these cases.
// Where cleaning keeps the whole text the name is just that text; where something had to be cut,
// or nothing was left, a digest keeps different sources apart.
TEST(ExtendedRTFSteps, BookmarkNames)
{
    struct Case {
        const char* name;
        QString source;
        QString expected;
    };
    const Case cases[] = {
        {"spaces become one underscore", QStringLiteral("Two   words\tand\nmore"),
            QStringLiteral("Two_words_and_more")},
        {"accents and punctuation go", QStringLiteral("\u00c9t\u00e9, d\u00e9j\u00e0!"), QStringLiteral("Ete_deja")},
        {"thirty characters stay whole", QString(30, u'a'), QString(30, u'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Writer::RTFBookmarkNameForString(c.source), c.expected) << c.name;

    // Names that clean to nothing or are cut keep apart by a digest of their source, the same every time.
    const QString longOne = QStringLiteral("Chapter thirty one: the long road home");
    const QString longTwo = QStringLiteral("Chapter thirty one: the long road back");
    const QString cut = Writer::RTFBookmarkNameForString(longOne);
    EXPECT_EQ(cut.size(), 30);
    // The expected start is 22 characters long: 21 of the cleaned title and an underscore. The
    // eight digits of the digest fill the name up to exactly 30.
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Chapter_thirty_one_th_"))) << cut.toStdString();
    EXPECT_NE(cut, Writer::RTFBookmarkNameForString(longTwo));
    // The same source must give the same name again, because a bookmark and the page reference to
    // it may each work out the name from the title.
    EXPECT_EQ(cut, Writer::RTFBookmarkNameForString(longOne));
    // Nothing of the three marks survives cleaning, so the name is B_ and eight hexadecimal
    // digits. The letter in front keeps the name from starting with a digit.
    const QString punctuation = Writer::RTFBookmarkNameForString(QStringLiteral("!!!"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^B_[0-9a-f]{8}$")).match(punctuation).hasMatch())
        << punctuation.toStdString();
    EXPECT_NE(punctuation, Writer::RTFBookmarkNameForString(QStringLiteral("???")));
}

// A text of sections separated by page breaks, each with its section information.
MutableAttributedString sectionedText(const QList<QVariantMap>& sections, const QStringList& bodies)
{
    MutableAttributedString text;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (i > 0)
            text.append(AttributedString(QString(QChar(0x000C)), {{FontAttributeName, helvetica()}}));
        text.append(AttributedString(bodies.value(i, QStringLiteral("Some words of the section.")),
            {{FontAttributeName, helvetica()}, {JXRTFSectionInfoAttributeName, sections.at(i)}}));
    }
    return text;
}

// Exports the whole text and returns the bytes as a string, one character per byte, so that RTF
// words can be searched for directly. If the export gives no value the result is empty.
QString written(const AttributedString& text, const QVariantMap& options)
{
    return QString::fromLatin1(
        Writer::extendedRTFFromRange_documentAttributes_RTFAttributes(text, Range(0, text.length()), {}, options)
            .value_or(QByteArray()));
}

// A section's group is built from its header text as well as its place: the page tag in the header
// selects the number format, and the kind of matter decides whether counting restarts or goes on.
TEST(ExtendedRTFSteps, SectionsNumberTheirPages)
{
    const QVariantMap front {{JXRTFSectionTitle, QStringLiteral("Front")}, {JXRTFSectionIsPartOfFrontMatter, true}};
    const QVariantMap regular {{JXRTFSectionTitle, QStringLiteral("R\u00e9gular")}};
    const QVariantMap back {{JXRTFSectionTitle, QStringLiteral("Back")}, {JXRTFSectionIsPartOfBackMatter, true}};

    // Two front sections and a regular one: front restarts at 1 and continues, the regular one restarts.
    const QString frontMatter = written(sectionedText({front, front, regular}, {}),
        {{JXRTFHeaderString, QStringLiteral("<$p>")}, {JXRTFFirstPageHeaderString, QStringLiteral("<$p-r>")},
            {JXRTFDifferentFirstPages, true}, {JXRTFStartRegularHeaderAndFooterAfterFrontMatter, true}});
    // Collects restarts and continuations with one pattern, so the list keeps their order in the
    // document. Separate counts would not tell which section restarted.
    const QRegularExpression numbering(QStringLiteral(R"(\\pgn(restart\\pgnstarts1|cont))"));
    QStringList found;
    for (auto match = numbering.globalMatch(frontMatter); match.hasNext();)
        found << match.next().captured(0);
    EXPECT_EQ(found,
        QStringList({QStringLiteral("\\pgnrestart\\pgnstarts1"), QStringLiteral("\\pgncont"),
            QStringLiteral("\\pgnrestart\\pgnstarts1")}))
        << frontMatter.toStdString();
    // The two front sections use the first page header, whose <$p-r> asks for lower-case roman
    // numbers. The regular section uses <$p> and so gets the single \pgndec.
    EXPECT_EQ(frontMatter.count(QStringLiteral("\\pgnlcrm")), 2) << frontMatter.toStdString();
    EXPECT_EQ(frontMatter.count(QStringLiteral("\\pgndec")), 1);
    // Three sections need two breaks, since the first section uses the document's opening section.
    EXPECT_EQ(frontMatter.count(QStringLiteral("\\sect\\sectd")), 2);
    // The accented title set a Unicode skip count inside the tag: it holds after the tag too.
    EXPECT_TRUE(frontMatter.contains(QStringLiteral("\\uc0 "))) << frontMatter.toStdString();

    // Upper-case roman numbers; the section title in capitals; back matter; the first section's page break.
    const QString titled = written(sectionedText({regular, back}, {}),
        {{JXRTFHeaderString, QStringLiteral("<$SECTIONTITLE> <$P-R>")},
            {JXRTFBackPagesHeaderString, QStringLiteral("<$sectiontitle> <$p>")}, {JXRTFDifferentBackPages, true}});
    EXPECT_TRUE(titled.contains(QStringLiteral("\n\\pgnucrm"))) << titled.toStdString();
    EXPECT_TRUE(titled.contains(QStringLiteral("R\\uc0\\u201 GULAR {\\chpgn}"))) << titled.toStdString();
    // Back matter goes on with the page count. The lower-case tag leaves the title's own letters
    // alone, so Back is written as it stands.
    EXPECT_TRUE(titled.contains(QStringLiteral("\\pgncont{\\header {\\pard\\plain\\ql {\\f0 Back {\\chpgn}")))
        << titled.toStdString();

    // Here the form feed comes before any section information. It has no earlier section to close,
    // so it is written as an ordinary \page and no \sect appears.
    MutableAttributedString afterBreak(QString(QChar(0x000C)), {{FontAttributeName, helvetica()}});
    afterBreak.append(sectionedText({regular}, {}));
    const QString broken = written(afterBreak, {{JXRTFHeaderString, QStringLiteral("<$sectiontitle>")}});
    EXPECT_TRUE(broken.contains(QStringLiteral("\\page "))) << broken.toStdString();
    EXPECT_FALSE(broken.contains(QStringLiteral("\\sect"))) << broken.toStdString();

    // Section options without section information: the document's one group.
    const QString unsectioned = written(AttributedString(QStringLiteral("Plain"), {{FontAttributeName, helvetica()}}),
        {{JXRTFHeaderString, QStringLiteral("<$sectiontitle>")}});
    // The internal marker must be replaced even when the text has no section information. Its
    // numbering and header then serve the whole document.
    EXPECT_FALSE(unsectioned.contains(QStringLiteral("ZRT_HEADERFOOTER"))) << unsectioned.toStdString();
    EXPECT_TRUE(unsectioned.contains(QStringLiteral("\\pgnrestart\\pgnstarts1\n{\\header")))
        << unsectioned.toStdString();
}

// Checks many sections at once: the markers for title, header and columns must all be used up, and
// the groups must come out in the order of their sections.
TEST(ExtendedRTFSteps, EverySectionOfALongBookGetsItsGroup)
{
    QList<QVariantMap> sections;
    for (int i = 0; i < 300; ++i)
        sections << QVariantMap {{JXRTFSectionTitle, QStringLiteral("Part %1").arg(i)}};
    const QString rtf = written(sectionedText(sections, {}),
        {{JXRTFHeaderString, QStringLiteral("<$sectiontitle>")}, {JXRTFNumberOfColumns, 2},
            {JXRTFColumnSpacingInTwips, 720}});
    EXPECT_FALSE(rtf.contains(QStringLiteral("JX_SECTION_TITLE")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("ZRT_HEADERFOOTER")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("COLUMNS_START_HERE")));
    EXPECT_EQ(rtf.count(QStringLiteral("\\sect\\sectd")), 299);
    // The columns start before the first section, so every later section repeats them.
    EXPECT_EQ(rtf.count(QStringLiteral("\\cols2\\colsx720")), 300);
    // indexOf gives -1 when a header is missing. Starting at -1 with a strict comparison makes a
    // missing first header fail as well as a misplaced later one.
    qsizetype previous = -1;
    for (int i = 0; i < 300; ++i) {
        // The \par and brace after the number make the match exact. Without them Part 1 would also
        // be found inside Part 10 or Part 100.
        const qsizetype at = rtf.indexOf(QStringLiteral("{\\f0 Part %1\\par}").arg(i));
        ASSERT_GT(at, previous) << "section " << i;
        previous = at;
    }
}

// The writer's one-pass replacement gives what QString::replace gives, also past a thousand matches.
TEST(ExtendedRTFSteps, ReplaceAllAsQStringReplaceDoes)
{
    // One unit is 12 characters, 30000 in all. The one-character replacement shrinks the text to
    // 15000 and the 19-character bookmark group grows it to 60000, so both directions run with
    // many matches.
    QString many;
    for (int i = 0; i < 2500; ++i)
        many += QStringLiteral("<<TAG>>word ");
    // The short cases cover no match, neighbouring matches and replacements that are shorter,
    // longer, equally long or empty. For aaaa the result is aa: matches are taken from the left
    // without overlap, and the text just written is not searched again.
    const struct {
        QString text, target, replacement;
    } cases[] = {
        {QStringLiteral("no tag here"), QStringLiteral("<<TAG>>"), QStringLiteral("}")},
        {QStringLiteral("<<TAG>><<TAG>>x<<TAG>>"), QStringLiteral("<<TAG>>"), QStringLiteral("}")},
        {QStringLiteral("a<<TAG>>b"), QStringLiteral("<<TAG>>"), QStringLiteral("<<LONGER TAG>>")},
        {QStringLiteral("a<<TAG>>b<<TAG>>"), QStringLiteral("<<TAG>>"), QStringLiteral("[same!]")},
        {QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("a")},
        {QStringLiteral("\\u8232\\u8232 text"), QStringLiteral("\\u8232"), QString()},
        {many, QStringLiteral("<<TAG>>"), QStringLiteral("{")},
        {many, QStringLiteral("<<TAG>>"), QStringLiteral("{\\*\\bkmkstart name}")},
    };
    for (const auto& each : cases) {
        QString expected = each.text;
        expected.replace(each.target, each.replacement);
        QString text = each.text;
        const QString shared = text; // the text must detach, not change its copies
        Steps::replaceAll(text, each.target, each.replacement);
        EXPECT_EQ(text, expected) << each.text.left(40).toStdString();
        EXPECT_EQ(shared, each.text);
    }
}

// The writer judges by the length of a section's text whether it fits one page. The short section
// gets empty header and footer groups, while the one with 3001 characters keeps its header.
TEST(ExtendedRTFSteps, SinglePageSectionsGetEmptyHeaders)
{
    const QVariantMap one {{JXRTFSectionTitle, QStringLiteral("One")}};
    const QVariantMap two {{JXRTFSectionTitle, QStringLiteral("Two")}};
    QString long3001;
    // The loop adds five characters at a time and stops at 3005, so the text is cut back to reach
    // 3001 exactly.
    while (long3001.size() < 3001)
        long3001 += QStringLiteral("word ");
    long3001.truncate(3001);
    const QVariantMap options {{JXRTFHeaderString, QStringLiteral("Head")}, {JXRTFNoHeaderOrFooterOnSinglePages, true},
        {JXRTFHasFacingPages, true}};
    const QString rtf = written(sectionedText({one, two}, {QStringLiteral("Short."), long3001}), options);
    // The empty groups cover the first, right and left pages, because facing pages have separate
    // headers on each side. Leaving a group out would not do the same, since an RTF section
    // without its own header takes over the previous one.
    EXPECT_TRUE(
        rtf.contains(QStringLiteral("\\titlepg\\pgnrestart\\pgnstarts1{\\headerf {}}{\\footerf {}}{\\headerr {}}"
                                    "{\\footerr {}}{\\headerl {}}{\\footerl {}}"))
        || rtf.contains(QStringLiteral("\\titlepg\\pgncont{\\headerf {}}")))
        << rtf.toStdString();
    // The long section has no \titlepg and opens its right-hand header with real content, so the
    // empty groups of the section before it do not carry over.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\sect\\sectd\n\\facingp\\margmirror\\pgncont{\\headerr {\\pard")))
        << rtf.toStdString();

    // With this option the first page group holds a single space and is no longer completely
    // empty.
    QVariantMap aspose = options;
    aspose.insert(JXRTFForAsposeConversion, true);
    EXPECT_TRUE(
        written(sectionedText({one}, {QStringLiteral("Short.")}), aspose).contains(QStringLiteral("{\\headerf { }}")));
}

// The import step works on markers left in the text: the start and end markers give the commented
// range, the annotated run after them gives the remark, and an author tag may follow. All of this
// is removed, and the range gets a JXComment attribute instead.
TEST(ExtendedRTFFixUps, ImportedCommentsTakeTheirRangesAndAuthorColours)
{
    const Attributes plain {{FontAttributeName, helvetica()}};
    const Attributes annotation {{FontAttributeName, helvetica()}, {JXAnnotationAttributeName, QColor(Qt::red)}};
    MutableAttributedString text;
    // Appends one comment in the order the import expects. The space at the end has no annotation
    // and survives, which keeps neighbouring anchors apart in the result.
    const auto comment = [&](const QString& anchor, const QString& remark, const QString& author) {
        text.append(AttributedString(
            QStringLiteral("<<<<START_PLMV_CMMT>>>>") + anchor + QStringLiteral("<<<<END_PLMV_CMMT>>>>"), plain));
        text.append(AttributedString(remark, annotation));
        if (!author.isEmpty())
            text.append(
                AttributedString(QStringLiteral("<<!ZRT_CMMT_AUTHOR::") + author + QStringLiteral(">>"), plain));
        text.append(AttributedString(QStringLiteral(" "), plain));
    };
    // The spaces around the first remark are there to be trimmed: the comment text checked below
    // is One. without them.
    comment(QStringLiteral("first"), QStringLiteral(" One. "), QStringLiteral("Ann"));
    comment(QStringLiteral("second"), QStringLiteral("Two."), QStringLiteral("Bob"));
    comment(QStringLiteral("third"), QStringLiteral("Three."), QStringLiteral("Cy"));
    comment(QStringLiteral("fourth"), QStringLiteral("Four."), QStringLiteral("Ann"));
    FixUps::convertInlineAnnotationsToMarginCommentsApplyingRangesUsingImportTags(text);
    EXPECT_EQ(text.string(), QStringLiteral("first second third fourth "));
    // The limit is the whole text, so the range handed back is the full stretch of the comment and
    // not just one run of it.
    const auto commentAt = [&](qsizetype index, Range* range) {
        return identityObject<JXComment>(text.attribute(JXCommentAttributeName, index, range, Range(0, text.length())));
    };
    Range range;
    const JXCommentRef first = commentAt(0, &range);
    ASSERT_TRUE(first);
    EXPECT_EQ(range, Range(0, 5));
    EXPECT_EQ(first->text().string(), QStringLiteral("One."));
    // Colours go to authors in order of first appearance: Ann yellow, Bob red, Cy blue. The fourth
    // comment is Ann's again and returns to yellow. The red of the annotation itself plays no
    // part.
    EXPECT_EQ(first->color(), JXColorAdditions::yellowCommentColor());
    // The indexes are the starts of the anchors in the cleaned text: first fills 0 to 4, then one
    // space, so second starts at 6, third at 13 and fourth at 19.
    EXPECT_EQ(commentAt(6, &range)->color(), JXColorAdditions::redCommentColor());
    EXPECT_EQ(commentAt(13, &range)->color(), JXColorAdditions::blueCommentColor());
    EXPECT_EQ(commentAt(19, &range)->color(), JXColorAdditions::yellowCommentColor());

    // Two annotations on one range: one comment holding both; one author: the default colour.
    // (Each annotation follows the end of its own range, as word processors write them.)
    const QString start = QStringLiteral("<<<<START_PLMV_CMMT>>>>");
    const QString end = QStringLiteral("<<<<END_PLMV_CMMT>>>>");
    // Two start markers open before the same word. The first end marker is followed by Alpha and
    // the second by Beta, so both ranges cover the same four characters once the markers are gone.
    MutableAttributedString twice(start + start + QStringLiteral("same") + end, plain);
    twice.append(AttributedString(QStringLiteral("Alpha"), annotation));
    twice.append(AttributedString(QStringLiteral("<<!ZRT_CMMT_AUTHOR::Ann>>") + end, plain));
    twice.append(AttributedString(QStringLiteral("Beta"), annotation));
    twice.append(AttributedString(QStringLiteral(" end"), plain));
    FixUps::convertInlineAnnotationsToMarginCommentsApplyingRangesUsingImportTags(twice);
    ASSERT_EQ(twice.string(), QStringLiteral("same end"));
    Range first2;
    const JXCommentRef joined
        = identityObject<JXComment>(twice.attribute(JXCommentAttributeName, 0, &first2, Range(0, twice.length())));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->text().string(), QStringLiteral("Alpha\nBeta")) << twice.string().toStdString();
    EXPECT_EQ(joined->color(), JXComment::defaultCommentColor());
}

TEST(ExtendedRTFFixUps, FootnotePeriodsAndListIndents)
{
    // A space, a period and a no-break space stand at the start of the note. The step leaves a
    // single space of the three, which is why the result reads A, space, Note text.
    const QString stray = QStringLiteral(" .") + QChar(0x00A0);
    MutableAttributedString notes(QStringLiteral("A"), {{FontAttributeName, helvetica()}});
    notes.append(AttributedString(stray + QStringLiteral("Note text."), {{JXFootnoteAttributeName, 1}}));
    notes.append(AttributedString(QStringLiteral("B"), {{FontAttributeName, helvetica()}}));
    // This note consists of the stray characters alone and must stay unchanged.
    notes.append(AttributedString(stray, {{JXFootnoteAttributeName, 1}}));
    FixUps::deletePeriodsFromStartOfImportedNisusFootnotes(notes);
    EXPECT_EQ(notes.string(), QStringLiteral("A Note text.B") + stray);

    const auto listStyle = [](const QList<double>& tabs) {
        ParagraphStyle style;
        // Clears the tab stops a new paragraph style may come with, so that the style has exactly
        // the ones of the case.
        style.setTabStops({});
        for (double tab : tabs)
            style.addTabStop(TextTab(TextAlignment::Left, tab));
        // The value 5 equals none of the tab stops, so a first line indent that was left alone can
        // be told from one that was set.
        style.setFirstLineHeadIndent(5);
        style.setTextLists({std::make_shared<TextList>(QStringLiteral("{disc}"))});
        return style;
    };
    struct Case {
        const char* name;
        QList<double> tabs;
        double firstLine;
        double head;
    };
    // With two tab stops the first becomes the first line indent and the second the head indent. A
    // single stop sets just the head indent, so the 5 stays, and without stops both keep their
    // values.
    const Case cases[] = {
        {"two tab stops", {36, 72}, 36, 72},
        {"one tab stop", {18}, 5, 18},
        {"no tab stops", {}, 5, 0},
    };
    for (const Case& c : cases) {
        MutableAttributedString list(
            QStringLiteral("\titem\n"), {{ParagraphStyleAttributeName, QVariant::fromValue(listStyle(c.tabs))}});
        FixUps::fixUpListIndents(list);
        const auto style = list.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
        EXPECT_EQ(style.firstLineHeadIndent(), c.firstLine) << c.name;
        EXPECT_EQ(style.headIndent(), c.head) << c.name;
    }
}

} // namespace
