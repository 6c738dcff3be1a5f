// Footnotes, endnotes and annotations in raw RTF: word-processor groups to the reader's tags, and the
// writer's placeholder tags to word-processor groups with their numbering and settings.
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/notes/JXComment.h"
#include "platform/text/io/DocumentAttributes.h"

#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace Surgery = JXMutableStringRTFHelperMethods;
namespace Queries = JXStringRTFHelperMethods;

namespace {

// Runs the insertion on a copy and returns it, with a fixed document author and the footnote font
// tag \f1\fs20; both turn up in the expected texts below. sectionTag may be null when the section
// words aren't of interest.
QString insertNotes(QString rtf, const QVariantMap& options, QString* sectionTag = nullptr,
    const QMap<QString, JXCommentRef>& comments = {}, bool annotations = false)
{
    Surgery::
        insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
            rtf, options, {{platform::AuthorDocumentAttribute, QStringLiteral("Doc Author")}},
            QStringLiteral("\\f1\\fs20"), comments, annotations, sectionTag);
    return rtf;
}

TEST(RTFNotesReading, FootnotesAnnotationsAndAnchors)
{
    // The footnote sits in a table cell and carries \itap words of its own. The first annotation
    // has anchors, a reference and an author padded with spaces and a tab; the second has none of
    // these.
    QString rtf = QStringLiteral(
        R"({\rtf1\pard\intbl\itap1 Cell{\super\chftn}{\*\footnote\pard\plain\intbl\itap1\itap2 Note one.}\cell)"
        R"(\pard Text {\*\atrfstart 1}anchored{\*\atrfend 1}{\*\atnid ab}{\*\atnauthor  Ann Author	}\chatn)"
        R"({\*\annotation{\*\atnref 1}\pard\plain Remark.} and {\*\annotation\pard\plain Anonymous.}.\par})");
    Surgery::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(rtf, false);
    // Inside the note the \itap words are gone but \intbl stays, and the \itap1 of the cell around
    // it is untouched. The author comes out trimmed behind the annotation it precedes and isn't
    // carried over to the second one.
    EXPECT_EQ(rtf,
        QStringLiteral(
            R"({\rtf1\pard\intbl\itap1 Cell{\super\chftn}{\plminlinenote\pard\plain \{\\PLMV_FN={\pard\plain\intbl Note one.}\pard\plain \\END_PLMV_FN\}}\cell)"
            R"(\pard Text <<<<START_PLMV_CMMT>>>>anchored<<<<END_PLMV_CMMT>>>>{\*\atnid ab}{\*\atnauthor  Ann Author	}\chatn)"
            "{\\plminlinenote\\\n"
            R"(\pard\plain \{\\PLMV_ANNOT \\COLOR=\{\\R=1.0\\G=0.0\\B=0.0\} \\TEXT={{\*\atnref 1}\pard\plain Remark.}\pard\plain \\END_PLMV_ANNOT\}\)"
            "\n}<<!ZRT_CMMT_AUTHOR::Ann Author>> and {\\plminlinenote\\\n"
            R"(\pard\plain \{\\PLMV_ANNOT \\COLOR=\{\\R=1.0\\G=0.0\\B=0.0\} \\TEXT={\pard\plain Anonymous.}\pard\plain \\END_PLMV_ANNOT\}\)"
            "\n}.\\par}"));

    // Read inline, anchors stay and no author is named.
    QString inlineComments = QStringLiteral(R"({\*\atrfstart 1}x{\*\atnauthor A}{\*\annotation y})");
    Surgery::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(inlineComments, true);
    EXPECT_TRUE(inlineComments.startsWith(QStringLiteral(R"({\*\atrfstart 1}x)")));
    EXPECT_FALSE(inlineComments.contains(QStringLiteral("ZRT_CMMT_AUTHOR")));

    // Malformed groups end the work without harm.
    for (const QString& broken : {QStringLiteral(R"(\footnote x}})"), QStringLiteral(R"({{{\annotation)"),
             QStringLiteral(R"(}\atrfstart{)"), QStringLiteral("\\footnote")}) {
        // These texts have missing or surplus braces, so the search for the enclosing group finds
        // no partner. Only the return of a non-empty text is checked, not its exact form.
        QString text = broken;
        Surgery::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(text, false);
        EXPECT_FALSE(text.isEmpty());
    }
    // A note word that doesn't open its group is no note: the document around it stays whole.
    for (const QString& stray : {QStringLiteral(R"({\rtf1\f0 Before \annotation{\*\atnref 1} after.\par})"),
             QStringLiteral(R"({\rtf1 Before {\b \footnote x} after.})")}) {
        QString text = stray;
        Surgery::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(text, false);
        EXPECT_EQ(text, stray);
    }
    // The words are matched in either case and with or without a number, and the spaces after them
    // stay. Of 22 characters 17 go, so the returned range is shortened to 5; a caller has to go on
    // with that range, not the old one.
    QString itaps = QStringLiteral(R"(a\itap12 b\ITAP c\itap)");
    EXPECT_EQ(Surgery::removeRTFItapTagsFromRange(itaps, platform::Range(0, itaps.size())), platform::Range(0, 5));
    EXPECT_EQ(itaps, QStringLiteral("a b c"));
}

TEST(RTFNotesWriting, NumberingWordsAndDates)
{
    struct StyleCase {
        int style;
        bool endnote;
        bool section;
        const char* word;
    };
    // The word is built from a backslash, an s for a section, an a for an endnote and then the
    // style. A style outside the known numbers adds nothing, which leaves just \sa or a lone
    // backslash.
    for (const StyleCase& c : {StyleCase {0, false, false, "\\ftnnar"}, StyleCase {5, false, true, "\\sftnnchi"},
             StyleCase {3, true, false, "\\aftnnrlc"}, StyleCase {4, true, true, "\\saftnnruc"},
             StyleCase {9, true, true, "\\sa"}, StyleCase {-1, false, false, "\\"}})
        EXPECT_EQ(Queries::RTFFootnoteStyleControlForFootnoteStyle_isEndnote_isSection(c.style, c.endnote, c.section),
            QLatin1String(c.word));

    // Thursday 17 December 2026, 10:30: weekday 4 sets the top bit.
    const QDateTime thursday(QDate(2026, 12, 17), QTime(10, 30));
    // The fields are packed from the lowest bit: 30 minutes, hour 10 times 64, day 17 times 2048,
    // month 12 times 65536, year 126 (from 1900) times 1048576 and weekday 4 times 536870912. The
    // sum 2280426142 doesn't fit a signed 32-bit number and is written as that minus 4294967296.
    EXPECT_EQ(Queries::RTFBitFieldFromDate(thursday), QStringLiteral("-2014541154"));
    EXPECT_EQ(Queries::dateFromRTFBitField(QStringLiteral("-2014541154")), thursday);
    // Years before 1900 are written as 1900 (1 January 1899 was a Sunday).
    EXPECT_EQ(Queries::RTFBitFieldFromDate(QDateTime(QDate(1899, 1, 1), QTime(3, 5))), QStringLiteral("67781"));
    // A leap day with the highest hour and minute, and a year 200 after 1900, have to survive the
    // trip through the bit field and back.
    for (const QDateTime& date :
        {QDateTime(QDate(2000, 2, 29), QTime(23, 59)), QDateTime(QDate(2100, 7, 4), QTime(0, 0))})
        EXPECT_EQ(Queries::dateFromRTFBitField(Queries::RTFBitFieldFromDate(date)), date)
            << date.toString().toStdString();
    // Text that is no number gives an invalid date, so callers have to test isValid.
    EXPECT_FALSE(Queries::dateFromRTFBitField(QStringLiteral("abc")).isValid());

    const QString rtf = QStringLiteral(R"(\f0\fs24 <<**JX_FN_OR_ENDN_TAG**>>\)"
                                       "\n"
                                       R"(x)");
    // The old content has to be overwritten by the call, not added to.
    QString section = QStringLiteral("stale");
    // Restart option 1 writes \ftnrestart together with \ftnrstpg; option 2 below writes
    // \ftnrestart alone. The settings take the place of the tag and of the line break after it,
    // and the words are repeated with an s in front for the section.
    EXPECT_EQ(insertNotes(rtf,
                  {{JXRTFStringFootnoteStyleOption, 5}, {JXRTFStringEndnoteStyleOption, 3},
                      {JXRTFStringFootnoteRestartOption, 1}},
                  &section),
        QStringLiteral(R"(\f0\fs24 \fet2 \ftnbj \ftnrestart\ftnrstpg \ftnnchi \aftnnrlc )"
                       "\n"
                       R"(\sectd \sftnrestart\sftnrstpg \sftnnchi \saftnnrlc )"
                       "\n"
                       R"(x)"));
    // The section words are handed back without \sectd, so they can be written again for further
    // sections.
    EXPECT_EQ(section, QStringLiteral(R"(\sftnrestart\sftnrstpg \sftnnchi \saftnnrlc )"));
    EXPECT_EQ(insertNotes(rtf, {{JXRTFStringFootnoteRestartOption, 2}}, &section),
        QStringLiteral(R"(\f0\fs24 \fet2 \ftnbj \ftnrestart \ftnnar \aftnnar )"
                       "\n"
                       R"(\sectd \sftnrestart \sftnnar \saftnnar )"
                       "\n"
                       R"(x)"));
    // The variable still holds the words of the previous call. Without the tag in the text it has
    // to be emptied.
    insertNotes(QStringLiteral("no tag"), {}, &section);
    EXPECT_TRUE(section.isEmpty());
}

TEST(RTFNotesWriting, FootnotesAndEndnotes)
{
    // Two notes, each with a second paragraph. The backslashes in the tag values are doubled, as
    // the writer escapes them, and the font changes inside the first note to test what is restored
    // after it.
    const QString rtf
        = QStringLiteral(R"({\rtf1{\fonttbl\f0 A;\f3 B;}\pard\f0\fs24 Text<<**ZRT_FN1_START_TAG(\\b1\\i0)**>>)"
                         R"(\f3\fs20 First\par\pard\tx720 Second<<**ZRT_FN1_END_TAG(\\b0 )**>>\f0 more)"
                         R"(<<**ZRT_FN2_START_TAG(\\i1)**>>Linked\par\pard\ql Two<<**ZRT_FN2_END_TAG()**>> end.})");
    const QString endnotes = insertNotes(rtf,
        {{JXRTFStringFootnoteIndentationOption, 0.5}, {JXRTFStringFootnoteFontSizeOption, 10.5},
            {JXRTFStringFootnoteAlignmentOption, 3}, {JXRTFStringConvertLinkedFootnotesToEndnotesOption, true}});
    // An indent of 0.5 points is 10 twips, hence \fi10, and 10.5 points are 21 half-points, hence
    // \fs21. The linked note becomes an endnote through \ftnalt and takes style 100 instead of 99.
    // \plain resets the font, so the one in force is written again after it, and once more behind
    // the closed group.
    EXPECT_EQ(endnotes,
        QStringLiteral(
            R"({\rtf1{\fonttbl\f0 A;\f3 B;}\pard\f0\fs24 Text{\super\chftn{\*\footnote\pard\plain\s99\fi10{\f1\fs20\fs21\up0\super\chftn} \qj \f0\fs24\b1\i0 )"
            R"(\f3\fs20 First\par\pard\s99\tx720 Second}\nosupersub}\f3\fs20\b0  \f0 more)"
            R"({\super\chftn{\*\footnote\ftnalt\pard\plain\s100\fi10{\f1\fs20\fs21\up0\super\chftn} \qj \f0\fs20\i1 Linked\par\pard\s100\ql Two}\nosupersub}\f0\fs20  end.})"));
    // Period-space markers, no indent, no alignment.
    const QString periods = insertNotes(rtf, {{JXRTFStringFootnotesUsePeriodSpaceStyleOption, true}});
    EXPECT_TRUE(periods.contains(
        QStringLiteral(R"({\*\footnote\pard\plain\s99{\f1\fs20\fs24\nosupersub\chftn .} \f0\fs24\b1\i0 )")))
        << periods.toStdString();
    // A start tag without its end tag stays text.
    const QString lone = QStringLiteral(R"(a<<**ZRT_FN1_START_TAG(\\b0)**>>b)");
    EXPECT_EQ(insertNotes(lone, {}), lone);
}

TEST(RTFNotesWriting, OverlappingCommentsAndAnnotations)
{
    const auto comment = [](const QString& id, const QString& author) {
        auto made = std::make_shared<JXComment>();
        made->setUniqueID(id);
        made->setAuthor(author);
        return made;
    };
    // B has no author and falls back to the document's. Unused has no tags in the text and must
    // leave nothing in the output.
    QMap<QString, JXCommentRef> comments {{QStringLiteral("B"), comment(QStringLiteral("B"), QString())},
        {QStringLiteral("A"), comment(QStringLiteral("A"), QStringLiteral("Ann"))},
        {QStringLiteral("Unused"), comment(QStringLiteral("Unused"), QString())}};
    // The anchor of A ends inside that of B, so the two ranges overlap without one holding the
    // other. Anchors written as start and end marks allow this, where nested groups couldn't.
    const QString rtf = QStringLiteral(
        R"(\f0\fs24 <<**ZRT_CMMTLNK_START_TAG[A](\\b0)**>>one <<**ZRT_CMMTLNK_START_TAG[B](\\b0)**>>two)"
        R"(<<**ZRT_CMMTLNK_END_TAG[A](\\b0)**>><<**ZRT_CMMTTXT_START_TAG[A](\\b0)**>>Note A<<**ZRT_CMMTTXT_END_TAG[A](\\b0)**>>)"
        R"( three<<**ZRT_CMMTLNK_END_TAG[B](\\b0)**>><<**ZRT_CMMTTXT_START_TAG[B](\\b0)**>>Note B<<**ZRT_CMMTTXT_END_TAG[B](\\b0)**>>)"
        R"( <<**ZRT_ANNOT_START_TAG(\\i1)**>>inline<<**ZRT_ANNOT_END_TAG(\\i0)**>>)");
    // The numbers tie \atrfstart, \atrfend and \atnref together: 1 for A and 2 for B. The
    // annotation without a range has no anchor and therefore no \atnref.
    EXPECT_EQ(insertNotes(rtf, {}, nullptr, comments, true),
        QStringLiteral(
            R"(\f0\fs24 {\*\atrfstart 1}\f0\fs24\b0 one {\*\atrfstart 2}\f0\fs24\b0 two)"
            R"({\*\atrfend 1}\f0\fs24\b0 {{\*\atnid Ann}{\*\atnauthor Ann}\chatn{\*\annotation{\*\atnref 1}\pard\plain\f0\fs24\b0 Note A}}\f0\fs24\b0 )"
            R"( three{\*\atrfend 2}\f0\fs24\b0 {{\*\atnid Doc Author}{\*\atnauthor Doc Author}\chatn{\*\annotation{\*\atnref 2}\pard\plain\f0\fs24\b0 Note B}}\f0\fs24\b0 )"
            R"( {{\*\atnid Doc Author}{\*\atnauthor Doc Author}\chatn{\*\annotation\pard\plain\f0\fs24\i1 inline}}\f0\fs24\i0 )"));
    const QString dated = insertNotes(rtf, {{JXRTFStringCommentsIncludeDate, true}}, nullptr, comments, true);
    // One date for each of the three annotations. The minus sign is optional because weekdays from
    // Thursday on set the top bit of the field.
    EXPECT_EQ(dated.count(QRegularExpression(QStringLiteral(R"(\{\\\*\\atndate -?\d+\}\\pard\\plain)"))), 3)
        << dated.toStdString();
}

TEST(RTFNotesWriting, FontTagsAndPlaceholderValues)
{
    // The font in force depends on the groups: a closing brace restores what held before its
    // opening one, and a new group inherits what it doesn't set itself.
    const QString rtf = QStringLiteral(R"({\fonttbl\f5 X;}\f0\fs24 P{\f2\fs30 Q}R\fs18 S{\f7 T)");
    EXPECT_EQ(Queries::RTFFontTagForIndex(rtf, 0), QString());
    EXPECT_EQ(Queries::RTFFontTagForIndex(rtf, rtf.indexOf(u'P')), QStringLiteral("\\f0\\fs24"));
    EXPECT_EQ(Queries::RTFFontTagForIndex(rtf, rtf.indexOf(u'Q')), QStringLiteral("\\f2\\fs30"));
    // Behind the closed group \f2\fs30 no longer applies.
    EXPECT_EQ(Queries::RTFFontTagForIndex(rtf, rtf.indexOf(u'R')), QStringLiteral("\\f0\\fs24"));
    EXPECT_EQ(Queries::RTFFontTagForIndex(rtf, rtf.indexOf(u'S')), QStringLiteral("\\f0\\fs18"));
    // The group sets only the font and takes \fs18 from outside; that it isn't closed doesn't
    // matter.
    EXPECT_EQ(Queries::RTFFontTagForIndex(rtf, rtf.indexOf(u'T')), QStringLiteral("\\f7\\fs18"));

    QString placeholders = QStringLiteral(R"(<<**S(\\b1\\\\x)**>>\pard\plain y\pard z<<**E(\\i0)**>>)");
    Surgery::replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF_forceParagraphStyleCode(
        placeholders, QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("{"), QStringLiteral("}"),
        QStringLiteral("\\s7"));
    // Doubled backslashes in a value are halved, so the four before x become two, and a space ends
    // the value. The style code goes behind the \pard that is followed by another control word;
    // the one followed by a space stays as it was.
    EXPECT_EQ(placeholders, QStringLiteral(R"({\b1\\x \pard\s7\plain y\pard z}\i0 )"));
}

} // namespace
