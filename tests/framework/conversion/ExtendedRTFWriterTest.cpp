// The extended RTF writer: the document-level RTF, headers, footers and sections, bookmarks, notes,
// keep-with-next, widows and the style sheet, checked as text and as LibreOffice reads them.
#include "ExtendedRTFTexts.h"

#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;
using namespace extendedrtftexts;
namespace Writer = JXAttributedStringAdditions;

namespace {

// Converts the whole text with the given options. A missing result is recorded as a failure and
// comes back as an empty string, so the caller's checks still run. EXPECT is needed here because
// gtest's ASSERT macros only compile in functions that return void.
QString extendedRTF(
    const AttributedString& text, const QVariantMap& options, const QVariantMap& documentAttributes = {})
{
    // The writer takes the document attributes before the options, the reverse of this helper's
    // order. Both are QVariantMap, so swapping them would still compile.
    const std::optional<QByteArray> data = Writer::extendedRTFFromRange_documentAttributes_RTFAttributes(
        text, Range(0, text.length()), documentAttributes, options);
    EXPECT_TRUE(data);
    // Latin-1 maps each byte to one character, so a byte above 0x7F stays visible to the seven-bit
    // checks below.
    return data ? QString::fromLatin1(*data) : QString();
}

TEST(ExtendedRTFWriter, WithoutOptionsAddsPageWordsStyleSheetAndLineBreaks)
{
    // U+2028 breaks a line inside the paragraph and must come out as \line, while the newline
    // starts a second paragraph.
    const AttributedString text(
        QStringLiteral("First line") + QChar(0x2028) + QStringLiteral("second line\nN\u00e4chste"),
        {{FontAttributeName, QFont(QStringLiteral("Helvetica"), 12)}});
    const QString rtf = extendedRTF(text, {});
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\stshfdbch0{\\fonttbl")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\n{\\stylesheet {\\s0 Normal;}}"))) << rtf.toStdString();
    // With no document attributes the page words fall back to 612 x 792 points with side margins
    // of 90 and top and bottom margins of 72. At 20 twips to the point that is 12240, 15840, 1800
    // and 1440.
    EXPECT_TRUE(rtf.contains(
        QStringLiteral("\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\viewkind")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("First line\\line second line"))) << rtf.toStdString();
    // The text holds no such sequence, so finding it would mean that the writer left one of its
    // own marks behind.
    EXPECT_FALSE(rtf.contains(QStringLiteral("<<**"))) << rtf.toStdString();
    // Style 99 is the footnote style, which a text without notes must not use.
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\s99 "))) << rtf.toStdString();

    // Words the document attributes give are not repeated, the missing ones are added.
    const QString sized = extendedRTF(text, {},
        {{PaperSizeDocumentAttribute, QSizeF(595, 842)}, {LeftMarginDocumentAttribute, 72.0},
            {RightMarginDocumentAttribute, 72.0}});
    // The paper width was given, so it may appear only once. The top and bottom margins were not,
    // so their default of 1440 twips is still expected.
    EXPECT_EQ(sized.count(QStringLiteral("\\paperw")), 1) << sized.toStdString();
    EXPECT_TRUE(sized.contains(QStringLiteral("\\margt1440\\margb1440"))) << sized.toStdString();

    // An empty options map and none behave alike.
    EXPECT_EQ(Writer::extendedRTFFromRange_documentAttributes(text, Range(0, text.length()), {}).value_or(QByteArray()),
        rtf.toLatin1());
}

// Comment authors go into the RTF by string edits after the platform writer: what they bring beyond ASCII
// is escaped there, characters of both planes, and the text around each escape stays in place.
TEST(ExtendedRTFWriter, AuthorCharactersBeyondASCIIAreEscaped)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Note")));
    // The name covers the ranges that need escapes: three Latin letters below U+0100 and one
    // character outside the basic plane, which takes two UTF-16 units.
    comment->setAuthor(QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m \U0001F600!"));
    // The anchor, then the comment's text after it, as the compile hands comments to the writer.
    const Attributes font {{FontAttributeName, QFont(QStringLiteral("Helvetica"), 12)}};
    MutableAttributedString text(AttributedString(QStringLiteral("Body"), font));
    // The anchor and the remark below carry the identity of the same comment object, which is what
    // ties them together.
    text.addAttribute(JXCommentAttributeName, identityValue(comment), Range(0, 4));
    Attributes remark = font;
    remark.insert(JXLinkedCommentAttributeName, identityValue(comment));
    text.append(AttributedString(QStringLiteral("Note"), remark));
    text.append(AttributedString(QStringLiteral(" text"), font));
    const QString rtf = extendedRTF(text, {});
    // ASSERT stops at the first character that is out of range. EXPECT would print the whole RTF
    // again for each one.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(
        "{\\*\\atnauthor Zo\\uc0\\u235  \\uc0\\u197 ngstr\\uc0\\u246 m \\uc0\\u-10179 \\uc0\\u-8704 !}")))
        << rtf.toStdString();
    // The escapes make the RTF longer than the name that was put in, so this checks that the end
    // of the document was neither cut off nor overwritten.
    EXPECT_TRUE(rtf.endsWith(u'}')) << rtf.toStdString();
}

class ExtendedRTFFiles : public TemporaryFolderTest { };

// Runs the text that uses all the writer's features through three checks: the raw RTF, the
// project's own reader, and unrtf as an independent reader.
TEST_F(ExtendedRTFFiles, RichTextIsSevenBitBalancedAndReadable)
{
    const QString rtf = extendedRTF(richText(), richOptions(), richDocumentAttributes());
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
    EXPECT_TRUE(bracesBalance(rtf)) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("<<**"))) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("<$--"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\*\\bkmkstart ") + bookmarkName() + u'}')) << rtf.toStdString();
    // Four backslashes in the literal are two in the RTF, where they stand for one escaped
    // backslash. The field instruction therefore reads PAGEREF, the name and the switch \h.
    EXPECT_TRUE(
        rtf.contains(QStringLiteral("{\\field {\\*\\fldinst {PAGEREF ") + bookmarkName() + QStringLiteral(" \\\\h}}")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\widowctrl "))) << rtf.toStdString();
    // The pair comes from the heading, which is to stay on the page of the paragraph after it.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\keepn\\keep "))) << rtf.toStdString();
    // The two note styles have the fixed numbers 99 and 100, and they are listed here because this
    // text has both footnotes and endnotes.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\s99 Footnote;}{\\s100 Endnote;}"))) << rtf.toStdString();

    // The project's own reader reads it back, the words in order.
    const std::optional<AttributedString> read = RtfReader::read(rtf.toLatin1());
    // The result is dereferenced below, so the test has to stop here if the reader gave nothing.
    ASSERT_TRUE(read);
    // The accented letters left as ASCII escapes, so finding them here shows that the reader
    // turned the escapes back into characters.
    EXPECT_TRUE(read->string().contains(QStringLiteral("Chapter \u00c9t\u00e9"))) << read->string().toStdString();
    EXPECT_TRUE(read->string().contains(QStringLiteral("The closing paragraph."))) << read->string().toStdString();

    // On a developer's machine a missing unrtf ends the test as skipped, after the checks above
    // have already run. In CI the test goes on, so a missing tool shows up as a failure instead of
    // passing unnoticed.
    if (testtools::findTool(QStringLiteral("unrtf")).isEmpty() && !testtools::runningInCI())
        GTEST_SKIP() << "unrtf is not installed";
    const QString path = writeFile(QStringLiteral("rich.rtf"), rtf.toLatin1());
    const testtools::ToolResult plain = testtools::runTool(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
    EXPECT_EQ(plain.exitCode, 0) << plain.standardError.toStdString();
    EXPECT_TRUE(plain.standardOutput.contains("The closing paragraph.")) << plain.standardOutput.toStdString();
}

// Calls the function that builds one group directly, without a document, so the expected strings
// are complete and compared exactly.
TEST(ExtendedRTFWriter, HeaderAndFooterGroups)
{
    struct Case {
        const char* name;
        QString text;
        // 0 gives \ql, 2 gives \qc and 3 gives \qj. A text with tabs gets \ql whatever is asked
        // here.
        int alignment;
        // Distance in twips from the left to the right margin. The right tab stop sits on it and
        // the centre stop at half of it, so 8640 gives 4320 and 8640.
        qint64 width;
        QString expected;
    };
    // Tabs are expected to come through as raw characters at this level. In the whole document,
    // tested below, they appear as \tab.
    const Case cases[] = {
        {"plain left text, one space before it", QStringLiteral("Page {\\chpgn}"), 0, 8640,
            QStringLiteral("{\\header {\\pard\\plain\\ql {\\f0 Page {\\chpgn}\\par}}}\n")},
        {"two tabs: centre and right stops, left whatever was asked", QStringLiteral("L\tC\tR"), 1, 8640,
            QStringLiteral("{\\header {\\pard\\plain\\tqc\\tx4320\\tqr\\tx8640\\ql {\\f0 L\tC\tR\\par}}}\n")},
        {"one tab: right stop", QStringLiteral("L\tR"), 2, 7200,
            QStringLiteral("{\\header {\\pard\\plain\\tqr\\tx7200\\ql {\\f0 L\tR\\par}}}\n")},
        {"centred", QStringLiteral("Title"), 2, 7200,
            QStringLiteral("{\\header {\\pard\\plain\\qc {\\f0 Title\\par}}}\n")},
        {"empty text, no group", QString(), 0, 7200, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Writer::headerOrFooterRTFForControl_withString_fontRTF_fontSize_alignment_twipsToRightMargin(
                      QStringLiteral("header"), c.text, QStringLiteral("\\f0 "), 0, c.alignment, c.width),
            c.expected)
            << c.name;
    // The font words come without a trailing space here, because the size word follows them
    // directly and brings the space itself. The size 10.5 is expected as \fs20, twice the whole
    // points, so the half point is dropped. A size of 0, as in the cases above, adds no size word.
    EXPECT_EQ(Writer::headerOrFooterRTFForControl_withString_fontRTF_fontSize_alignment_twipsToRightMargin(
                  QStringLiteral("footerf"), QStringLiteral("x"), QStringLiteral("\\f3"), 10.5, 3, 7200),
        QStringLiteral("{\\footerf {\\pard\\plain\\qj {\\f3\\fs20 x\\par}}}\n"));

    // Without attributes the width is 7200 twips, which is where the footer stops 3600 and 7200 in
    // the next test come from. With them it is (612 - 90 - 90) x 20 = 8640.
    EXPECT_EQ(Writer::twipsToRightMarginWithDocumentAttributes({}), 7200);
    EXPECT_EQ(Writer::twipsToRightMarginWithDocumentAttributes({{PaperSizeDocumentAttribute, QSizeF(612, 792)},
                  {LeftMarginDocumentAttribute, 90.0}, {RightMarginDocumentAttribute, 90.0}}),
        8640);
}

// Sets headers and footers through the options of the whole document, so that placeholders, page
// number words and the choice of group are tested together.
TEST(ExtendedRTFWriter, DocumentHeadersWithoutSections)
{
    const AttributedString text(
        QStringLiteral("Body text.\n"), {{FontAttributeName, QFont(QStringLiteral("Helvetica"), 12)}});
    struct Case {
        const char* name;
        QVariantMap options;
        QStringList expected;
        // Strings that must not occur anywhere in the RTF. They are prefixes where that matters:
        // {\header also catches \headerl, \headerr and \headerf.
        QStringList absent;
    };
    // <$p> becomes \chpgn and <$pagecount> a NUMPAGES field with the stored result 1. A first page
    // that is not counted starts the numbering at 0, so the second page is page 1. Facing pages
    // turn the plain header into \headerr, and a first-page or left-page group is written only
    // when its own text was given.
    const Case cases[] = {
        {"ordinary header with a page number", {{JXRTFHeaderString, QStringLiteral("Smith <$p>")}},
            {QStringLiteral(
                "\n\\pgnrestart\\pgnstarts1\n{\\header {\\pard\\plain\\ql {\\f0 Smith {\\chpgn}\\par}}}\n")},
            {QStringLiteral("\\titlepg")}},
        {"three parts between tabs, no paper size", {{JXRTFFooterString, QStringLiteral("Left\tCentre\tRight")}},
            {QStringLiteral(
                "{\\footer {\\pard\\plain\\tqc\\tx3600\\tqr\\tx7200\\ql {\\f0 Left\\tab Centre\\tab Right")},
            {}},
        {"first pages not counted",
            {{JXRTFHeaderString, QStringLiteral("H")}, {JXRTFDifferentFirstPages, true},
                {JXRTFFirstPageFooterString, QStringLiteral("<$pagecount>")}},
            {QStringLiteral("\n\\titlepg\\pgnrestart\\pgnstarts0\n"),
                QStringLiteral(
                    "{\\footerf {\\pard\\plain\\ql {\\f0 {\\field {\\*\\fldinst {NUMPAGES}}{\\fldrslt 1}}\\par}}}")},
            {}},
        {"first pages counted",
            {{JXRTFHeaderString, QStringLiteral("H")}, {JXRTFDifferentFirstPages, true}, {JXRTFCountFirstPages, true}},
            {QStringLiteral("\\titlepg\\pgnrestart\\pgnstarts1")}, {QStringLiteral("{\\headerf")}},
        {"facing pages without alternate texts",
            {{JXRTFHeaderString, QStringLiteral("H")}, {JXRTFHasFacingPages, true}},
            {QStringLiteral("\\facingp\\margmirror\n{\\headerr ")}, {QStringLiteral("{\\headerl")}},
        {"facing pages only", {{JXRTFHasFacingPages, true}}, {QStringLiteral("\n\\facingp\\margmirror\n")},
            {QStringLiteral("{\\header")}},
    };
    for (const Case& c : cases) {
        const QString rtf = extendedRTF(text, c.options);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(rtf.contains(expected)) << c.name << "\n" << rtf.toStdString();
        for (const QString& absent : c.absent)
            EXPECT_FALSE(rtf.contains(absent)) << c.name << "\n" << rtf.toStdString();
        // The word is in none of the inputs, so it could only be a placeholder of the writer that
        // was never replaced.
        EXPECT_FALSE(rtf.contains(QStringLiteral("ZRT_HEADERFOOTER_TAG"))) << c.name;
        EXPECT_TRUE(bracesBalance(rtf)) << c.name;
    }
}

TEST(ExtendedRTFWriter, NotesRightAfterABookmarkBecomeNotes)
{
    // A compiled item's bookmark covers its first word; a linked footnote on that word follows it at once.
    for (const int kind : {1, 2, 3}) {
        MutableAttributedString text(QStringLiteral("Alice walked in."));
        text.addAttribute(JXRTFBookmarkAttributeName, QStringLiteral("Arrival"), Range(0, 5));
        // Position 5 is the end of the bookmarked word, so the bookmark's end and the note's start
        // fall on the same spot. The note's text is a run of its own with only the footnote
        // attribute.
        text.insert(AttributedString(QStringLiteral("A note."), {{JXFootnoteAttributeName, kind}}), 5);
        const QString rtf = extendedRTF(text, {});
        EXPECT_FALSE(rtf.contains(QStringLiteral("<<**"))) << kind << rtf.toStdString();
        EXPECT_TRUE(rtf.contains(QStringLiteral("{\\*\\bkmkstart Arrival}"))) << kind;
        // Exactly one group is expected for each kind: none would mean the note stayed in the body
        // text, two that it was written twice.
        EXPECT_EQ(rtf.count(QStringLiteral("{\\*\\footnote")), 1) << kind << rtf.toStdString();
    }
}

} // namespace
