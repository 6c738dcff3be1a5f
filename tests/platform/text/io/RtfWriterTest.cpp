// The habits of the RTF writer that the framework's string edits of RTF rely on.
#include "RtfTestTexts.h"

#include "platform/foundation/Exception.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextList.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"
#include "support/TemporaryFolder.h"

#include <QColor>
#include <QRegularExpression>
#include <QSizeF>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace rtftesttexts;

namespace {

// Cuts the header off, so that counts and matches see only paragraphs and text. When there is no
// "\pard", indexOf gives -1 and mid(-1) returns the whole array, so a test then searches the
// header too.
QByteArray bodyOf(const QByteArray& rtf)
{
    // The body begins with the first paragraph definition.
    return rtf.mid(rtf.indexOf("\\pard"));
}

TEST(RtfWriter, StandardHeaderWithFontAndColourTables)
{
    const QByteArray rtf = RtfWriter::write(characterText());
    // The brace that closes the font table is part of the expected prefix, so this holds only
    // while characterText() brings a single font into the table; a second one would stand before
    // that brace.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}"))
        << rtf.left(80).toStdString();
    EXPECT_TRUE(rtf.endsWith('}'));
    // With the empty entry as number 0, red is colour 1 and green is colour 2. The expected string
    // stops after green, so further colours may follow.
    const QByteArray colours = RtfWriter::write(colourText());
    // The first entry of the colour table is empty: the automatic colour.
    EXPECT_TRUE(colours.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;"))
        << colours.toStdString();
}

TEST(RtfWriter, DocumentAttributesGoBeforeTheViewKind)
{
    // Without attributes no page size or margin is written, not even a default one, but the view
    // kind is.
    const QByteArray none = RtfWriter::write(plainText(QStringLiteral("x")));
    EXPECT_FALSE(none.contains("\\paperw"));
    EXPECT_FALSE(none.contains("\\margl"));
    EXPECT_TRUE(none.contains("\\viewkind0"));
    const QByteArray some = RtfWriter::write(plainText(QStringLiteral("x")),
        {{PaperSizeDocumentAttribute, QSizeF(612, 792)}, {LeftMarginDocumentAttribute, 90.0},
            {ViewModeDocumentAttribute, 1}});
    // Sizes are given in points and written in twips, twenty to the point: 612 becomes 12240, 792
    // becomes 15840 and the margin of 90 becomes 1800.
    EXPECT_TRUE(some.contains("\\paperw12240\\paperh15840\\margl1800\\viewkind1")) << some.toStdString();
    // A margin is written only when it is given: the left one alone does not bring in the right
    // one.
    EXPECT_FALSE(some.contains("\\margr"));
}

TEST(RtfWriter, OneParagraphPerLineAndAParagraphDefinitionOnlyWhenTheStyleChanges)
{
    ParagraphStyle centred;
    centred.setAlignment(TextAlignment::Center);
    MutableAttributedString text;
    append(text, QStringLiteral("one\ntwo\n"), base());
    append(text, QStringLiteral("three\nfour"), base(centred));
    const QByteArray body = bodyOf(RtfWriter::write(text));
    // Four paragraphs in two styles give two definitions; "two" and "four" go on under the
    // definition of the paragraph before them.
    EXPECT_EQ(body.count("\\pard"), 2) << body.toStdString();
    // A paragraph ends as a backslash and a line feed. The one after "two" comes before the new
    // "\pard", so the old style still covers the end of its own paragraph.
    EXPECT_TRUE(body.contains("one\\\ntwo\\\n\\pard")) << body.toStdString();
    // The line feed after "\qc" only ends the control word and is no text. "four" has no line feed
    // in the source, so the closing brace follows it directly.
    EXPECT_TRUE(body.contains("\\qc\nthree\\\nfour}")) << body.toStdString();
    // A paragraph definition is always followed directly by another control word.
    const QByteArray everything = RtfWriter::write(paragraphText()) + RtfWriter::write(tableText());
    // The lookahead also rejects longer control words that begin with "\pard", since a letter
    // would follow the match there. The two documents are joined only to be searched, not to be
    // read as one.
    const QRegularExpression pard(QStringLiteral("\\\\pard(?!\\\\)"));
    EXPECT_FALSE(pard.match(QString::fromLatin1(everything)).hasMatch());
}

TEST(RtfWriter, FormattingChangesStandRightBeforeTheirText)
{
    MutableAttributedString text;
    append(text, QStringLiteral("a "), base());
    append(text, QStringLiteral("bold"), with(base(), {{FontAttributeName, font("Helvetica", 12, true)}}));
    append(text, QStringLiteral(" b"), base());
    // One space after a control word belongs to the word. Of the two spaces after "\b0" the first
    // ends it and the second is the text's own; with one space less, "bold" and "b" would run
    // together.
    EXPECT_TRUE(bodyOf(RtfWriter::write(text)).contains("a \\b bold\\b0  b}"));
}

TEST(RtfWriter, SevenBitTextWithEscapes)
{
    const struct {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {QStringLiteral("caf\u00e9"), "caf\\uc0\\u233 }"},
        {QStringLiteral("\U0001F600!"), "\\uc0\\u-10179 \\u-8704 !}"},
        {QStringLiteral("\u00e9 \u00e9"), "\\uc0\\u233  \\uc0\\u233 }"},
        {QStringLiteral("a\u2028b\u00e9\u2028"), "a\\line b\\uc0\\u233 \\line }"},
        {QStringLiteral("{\\b1}"), "\\{\\\\b1\\}}"},
        {QStringLiteral("a\tb\fc"), "a\\tab b\\page c}"},
        {QStringLiteral("x\u0001y"), "x\\'01y}"},
        {QStringLiteral("<$--PLM_STYLE_NUM::3--> <<**ZRT_FN1_START_TAG(\\b0)**>>"),
            "<$--PLM_STYLE_NUM::3--> <<**ZRT_FN1_START_TAG(\\\\b0)**>>}"},
    };
    for (const auto& [string, expected] : cases) {
        const QByteArray rtf = RtfWriter::write(plainText(string));
        // Only the end is compared, so the cases do not depend on the header or the paragraph
        // definition.
        EXPECT_TRUE(rtf.endsWith(expected)) << rtf.toStdString();
    }
}

// Word processors know a background only as a highlight (in the sixteen standard colours) or as shading;
// "\cb" stays beside either for readers that know only it.
TEST(RtfWriter, BackgroundsAsHighlightOrShading)
{
    // Five runs of one character each, so the positions 0 to 4 used below are also the numbers of
    // the runs.
    MutableAttributedString text;
    append(text, QStringLiteral("a"), base());
    append(text, QStringLiteral("Y"), with(base(), {{BackgroundColorAttributeName, QColor(255, 255, 0)}}));
    append(text, QStringLiteral("N"), with(base(), {{BackgroundColorAttributeName, QColor(0x12, 0x34, 0x56)}}));
    append(text, QStringLiteral("G"), with(base(), {{BackgroundColorAttributeName, QColor(128, 128, 128)}}));
    append(text, QStringLiteral("z"), base());
    const QByteArray rtf = RtfWriter::write(text);
    // Colours are numbered by first use. Yellow and the grey are among the sixteen and become
    // highlights; 0x123456 is not and becomes shading. Each highlight or shading is switched off
    // before the next begins, while "\cb" is simply replaced and goes back to 0 only at "z".
    EXPECT_TRUE(rtf.contains(
        "a\\cb1\\highlight1 Y\\highlight0\\cb2\\chcbpat2 N\\chcbpat0\\cb3\\highlight3 G\\highlight0\\cb0 z"))
        << rtf.toStdString();
    // Whichever word a reader takes, the colours come back.
    const std::optional<AttributedString> read = RtfReader::read(rtf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->attribute(BackgroundColorAttributeName, 1), QVariant(QColor(255, 255, 0)));
    EXPECT_EQ(read->attribute(BackgroundColorAttributeName, 2), QVariant(QColor(0x12, 0x34, 0x56)));
    EXPECT_EQ(read->attribute(BackgroundColorAttributeName, 3), QVariant(QColor(128, 128, 128)));
    // "\cb0" has to read back as no background at all, not as a colour.
    EXPECT_FALSE(read->attribute(BackgroundColorAttributeName, 4).isValid());
}

// A list paragraph's marker goes into "\listtext", in the platform's form or as other writers' markers
// read back ("1." and a tab); a tab in an item's own text is no marker.
TEST(RtfWriter, ListMarkersOfEveryFormGoIntoListText)
{
    MutableAttributedString text;
    // Every item gets a paragraph style of its own, but items of one list share the same TextList
    // object.
    const auto item = [&](const std::shared_ptr<TextList>& list, const QString& string) {
        ParagraphStyle style;
        style.setTextLists({list});
        append(text, string + u'\n', base(style));
    };
    auto numbers = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    auto bullets = std::make_shared<TextList>(QStringLiteral("{disc}"));
    item(numbers, QStringLiteral("\t1.\tOwn"));
    item(numbers, QStringLiteral("2.\tRead"));
    // The marker need not agree with the item's place: this third item carries "10." and it still
    // counts as a marker.
    item(numbers, QStringLiteral(" 10.\tSpaced"));
    item(numbers, QStringLiteral("Name\tValue"));
    item(bullets, QStringLiteral(" \u2022\tApple"));
    item(bullets, QStringLiteral("Pear\tgreen"));
    const QByteArray rtf = RtfWriter::write(text);
    // The two items without a marker are expected right after a line feed, the end of the
    // paragraph before, which shows that no "\listtext" group was put in front of them.
    for (const char* expected :
        {"{\\listtext \\tab 1.\\tab }Own", "{\\listtext 2.\\tab }Read", "{\\listtext  10.\\tab }Spaced",
            "\nName\\tab Value", "{\\listtext  \\uc0\\u8226 \\tab }Apple", "\nPear\\tab green"})
        EXPECT_TRUE(rtf.contains(expected)) << expected << "\n" << rtf.toStdString();
}

TEST(RtfWriter, LinksAsHyperlinkFields)
{
    MutableAttributedString text;
    append(text, QStringLiteral("See "), base());
    append(text, QStringLiteral("site"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.com/"))}}));
    append(text, QStringLiteral(" and "), base());
    append(
        text, QStringLiteral("that"), with(base(), {{LinkAttributeName, QStringLiteral("x-plumener-item:///a\"b")}}));
    const QByteArray rtf = RtfWriter::write(text);
    // The address goes into the instruction and the visible text into the result; the field closes
    // before " and ", which stays ordinary text.
    EXPECT_TRUE(rtf.contains("See {\\field{\\*\\fldinst{HYPERLINK \"https://example.com/\"}}{\\fldrslt site}} and "))
        << rtf.toStdString();
    // A link may be a string as well as a QUrl. Its quotation mark is written as %22, because a
    // bare one would end the quoted address early.
    EXPECT_TRUE(rtf.contains("{HYPERLINK \"x-plumener-item:///a%22b\"}}")) << rtf.toStdString();
}

TEST(RtfWriter, TabStopTypesPrecedeTheirPositions)
{
    const QByteArray rtf = RtfWriter::write(tabText());
    // A left tab has no type word, so "\tx720" stands alone; a type word counts for the next "\tx"
    // only.
    EXPECT_TRUE(rtf.contains("\\pard\\tx720\\tqc\\tx2880\\tqr\\tx5760\\plmtabterm44\\tqdec\\tx7200"))
        << rtf.toStdString();
}

TEST(RtfWriter, WritesARangeOnly)
{
    const AttributedString text = plainText(QStringLiteral("first\nsecond\nthird"));
    // "first" and its line feed take positions 0 to 5, so the range of 7 from 6 is "second" with
    // its line feed.
    const std::optional<AttributedString> read = RtfReader::read(RtfWriter::write(text, Range(6, 7)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(), QStringLiteral("second\n"));
    // The text has 18 characters and this range would end at 30. Outside the text write() throws,
    // whereas writeRTFD() returns null.
    EXPECT_THROW(RtfWriter::write(text, Range(10, 20)), Exception);
    EXPECT_FALSE(RtfWriter::writeRTFD(text, Range(-1, 2)));
}

class RtfdPackageTest : public TemporaryFolderTest { };

TEST_F(RtfdPackageTest, WrittenToDiskAndReadBack)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Image "), base());
    // The name asks for a place two folders up; only its last part, "escape.png", may become a
    // name in the package.
    auto sneaky = TextAttachment::make(FileWrapper::regularFile("data", QStringLiteral("../../escape.png")));
    append(text, QString(AttachmentCharacter), with(base(), {{AttachmentAttributeName, identityValue(sneaky)}}));
    // This name is the one the package needs for the text itself, so the attachment has to give
    // way and becomes "TXT-1.rtf".
    auto named = TextAttachment::make(FileWrapper::regularFile("text", QStringLiteral("TXT.rtf")));
    append(text, QString(AttachmentCharacter), with(base(), {{AttachmentAttributeName, identityValue(named)}}));
    const std::shared_ptr<FileWrapper> package = RtfWriter::writeRTFD(text, Range(0, text.length()));
    ASSERT_TRUE(package);
    // Attachment names stay inside the package and never take the text's own file.
    EXPECT_EQ(package->fileWrappers().keys(),
        QStringList({QStringLiteral("TXT-1.rtf"), QStringLiteral("TXT.rtf"), QStringLiteral("escape.png")}));
    EXPECT_EQ(sneaky->fileWrapper()->filename(), QString()) << "the caller's wrapper is not renamed";

    const QString path = pathFor(QStringLiteral("Text.rtfd"));
    ASSERT_TRUE(package->writeToPath(path));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/TXT.rtf")));
    // Reading starts from the disk and not from the wrapper in memory, so names and contents have
    // gone through real files.
    const std::shared_ptr<FileWrapper> fromDisk = FileWrapper::fromPath(path);
    ASSERT_TRUE(fromDisk);
    QVariantMap attributes;
    const std::optional<AttributedString> read = RtfReader::readRTFD(*fromDisk, &attributes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(), text.string());
    EXPECT_EQ(attributes.value(DocumentTypeDocumentAttribute).toString(), RTFDTextDocumentType);
    // "Image " fills positions 0 to 5, so the first attachment character is at 6.
    const auto attachment = identityObject<TextAttachment>(read->attribute(AttachmentAttributeName, 6));
    ASSERT_TRUE(attachment && attachment->fileWrapper());
    EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), QByteArray("data"));
    EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), QStringLiteral("escape.png"));

    // A package must be a folder that holds the text's file: a single file is refused even with
    // the right name and RTF in it, and so is an empty folder.
    EXPECT_FALSE(RtfReader::readRTFD(*FileWrapper::regularFile("{\\rtf1 x}", QStringLiteral("TXT.rtf"))));
    EXPECT_FALSE(RtfReader::readRTFD(*FileWrapper::directory()));
}

} // namespace
