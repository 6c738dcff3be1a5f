// Word and OpenOffice documents through LibreOffice: finding the converter and its version, runs that fail
// or are cancelled (with stand-in converters), and real runs whose documents LibreOffice opens again with
// their text, notes and comment authors.
#include "tests/support/ExternalTool.h"
#include "tests/support/ReadOnlyGuard.h"
#include "tests/support/TemporaryFolder.h"

#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Attributes.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/DocumentAttributes.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
namespace converters = JXAttributedStringAsposeConverters;

namespace outsideconverterstest {

// Runs with a stand-in converter or none, answering alerts as told and keeping them; restores all after.
class OutsideConverters : public TemporaryFolderTest {
protected:
    // The base class goes first because the tests need its folder. The presenter then replaces the
    // one in use, so that an alert raised during a conversion is answered at once from the queue
    // instead of waiting for a person.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        m_previous = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            // Keeps the message in the order shown, for tests that count alerts. An empty queue
            // answers with the first button, so a test queues an answer just where another button
            // matters or where it wants the choice to be plain.
            alerts.append(alert.messageText);
            return platform::Alert::Response {
                answers.isEmpty() ? platform::AlertFirstButtonReturn : answers.takeFirst(), false};
        });
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previous);
        JXAsposePanelsController::sharedInstance().setConverterProgram(QStringLiteral("soffice"));
        JXAsposePanelsController::sharedInstance().setConversionTimeLimit(120000);
        TemporaryFolderTest::TearDown();
    }
    // A shell script standing in for soffice: it tells a version and runs the body for conversions.
    void useStandIn(const QByteArray& conversionBody, const QByteArray& version = "LibreOffice 7.10.1.2 abc")
    {
        const QString path = writeFile(QStringLiteral("bin/soffice"),
            "#!/bin/sh\ncase \"$*\" in *--version*) echo '" + version + "'; exit 0;; esac\n" + conversionBody + "\n");
        // A newly written file need not be executable, and without the owner's execute bit the
        // script could not be started.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        // Comes after the script is in place: setting the program also drops the remembered
        // version, even when the path has not changed.
        JXAsposePanelsController::sharedInstance().setConverterProgram(path);
    }

    // Tests clear this between steps so that a count covers a single operation.
    QStringList alerts;
    // Used from the front, one per alert. Assigning a new list replaces answers left over from an
    // earlier step.
    QList<qint64> answers;

private:
    platform::Alert::Presenter m_previous;
};

TEST_F(OutsideConverters, VersionsAreFoundAndCompareNumerically)
{
    // Just the dotted number is taken; the build figures after it, here 40 and 2, are left out.
    EXPECT_EQ(JXAsposePanelsController::versionFromOutput(QStringLiteral("LibreOffice 7.4.7.2 40(Build:2)")),
        QStringLiteral("7.4.7.2"));
    // Output without a version gives an empty optional.
    EXPECT_FALSE(JXAsposePanelsController::versionFromOutput(QStringLiteral("no version here")));
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {{"7.10", "7.4", 1}, {"7.4", "7.10", -1}, {"6", "6.0", 0}, {"24.2.1", "7.6.4.1", 1},
        {"5.4.9", "6.0", -1}, {"7.4.7.2", "7.4.7.2", 0}};
    for (const Case& c : cases) {
        const int result = JXAsposePanelsController::compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Reduces the result to -1, 0 or 1, because just its sign matters: a result of 6 gives 1 -
        // 0 = 1, and -3 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }

    JXAsposePanelsController& controller = JXAsposePanelsController::sharedInstance();
    // A path with nothing behind it makes the controller, and the converters that ask it, report
    // that no converter is available.
    controller.setConverterProgram(pathFor(QStringLiteral("missing/soffice")));
    EXPECT_FALSE(controller.asposeConvertersAreAvailable());
    EXPECT_FALSE(converters::canUseAsposeConverters());
    useStandIn("exit 0", "LibreOffice 7.10.1.2 abc");
    EXPECT_EQ(controller.converterVersion(), QStringLiteral("7.10.1.2"));
    EXPECT_TRUE(controller.asposeConvertersAreAvailable());
    useStandIn("exit 0", "LibreOffice 5.3.0 old");
    EXPECT_FALSE(controller.asposeConvertersAreAvailable());
    // The set-up panel tells what it found and looks again when asked.
    const std::unique_ptr<QDialog> panel = controller.makeSetUpPanel(QStringLiteral("https://example.org/help"));
    auto* message = panel->findChild<QLabel*>(QStringLiteral("setUpMessage"));
    // The label is used on the next line, so a missing one has to end the test here.
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text().contains(QStringLiteral("5.3.0")));
    useStandIn("exit 0", "LibreOffice 7.6.0.1 new");
    controller.setConverterProgram(controller.converterProgramPath()); // the path stays, the answer is forgotten
    // click() runs the button's handler before it returns, so the same label can be read straight
    // away with the new version in it.
    panel->findChild<QPushButton*>(QStringLiteral("checkAgainButton"))->click();
    EXPECT_TRUE(message->text().contains(QStringLiteral("7.6.0.1")));
}

TEST_F(OutsideConverters, FailedAndCancelledRunsLeaveTheDestinationAlone)
{
    // The steps of this test build on each other: the files, the queue of answers and the writer
    // set in one step are what the next one finds.
    const AttributedString text(QStringLiteral("Some text."));
    const QVariantMap attributes {{JXSaveDOCAsDisguisedRTFDocumentAttribute, true}};
    platform::Error error;

    // The converter writes nothing: the existing file stays and the user may not cancel into a YES.
    useStandIn("exit 0");
    const QString doc = writeFile(QStringLiteral("out.doc"), "old contents");
    // The second button is the cancel button of this alert. The call then fails with a
    // user-cancelled error, which a caller can tell from a real failure.
    answers = {platform::AlertSecondButtonReturn};
    EXPECT_FALSE(
        converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, doc, attributes, {}, &error));
    EXPECT_TRUE(error.isUserCancelled());
    EXPECT_EQ(readFile(doc), QByteArray("old contents"));
    // One failed run raises one alert, not one per attempt or per layer.
    EXPECT_EQ(alerts.size(), 1);

    // The alternative for DOC, asked for or not: the RTF data under the DOC name.
    answers = {platform::AlertFirstButtonReturn};
    // The attribute map is empty this time, while the cancelled run passed the disguised-RTF
    // attribute; the alternative is offered either way. From here on out.doc holds RTF, which the
    // time limit step further down uses as its source.
    EXPECT_TRUE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, doc, {}, {}, &error));
    EXPECT_TRUE(readFile(doc).startsWith("{\\rtf1"));

    // The alternative for DOCX is the framework's own writer, given the document attributes; without one
    // there is none.
    const QString docx = pathFor(QStringLiteral("out.docx"));
    // Filled by the writer below, to show afterwards which settings reached it.
    QVariantMap written;
    // The writer is set for the whole program and refers to locals of this test, so the previous
    // one is kept and put back at the end of this step.
    const JXDocxWriting::Writer previous = JXDocxWriting::setWriter(
        [&](const AttributedString& given, const QString& path, const QVariantMap& settings, platform::Error*) {
            written = settings;
            // writeFile() places the file in the test's folder, so comparing its path with the one
            // asked for also shows that the writer was given the real destination: an equal path
            // returns true, another one false.
            return writeFile(QFileInfo(path).fileName(), given.string().toUtf8()) == path;
        });
    alerts.clear();
    answers = {platform::AlertFirstButtonReturn};
    EXPECT_TRUE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
        text, docx, {{platform::AuthorDocumentAttribute, QStringLiteral("A. Writer")}}, {}, &error));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(written.value(platform::AuthorDocumentAttribute).toString(), QStringLiteral("A. Writer"));
    EXPECT_EQ(readFile(docx), QByteArray("Some text."));
    // An empty function takes the writer away. The answer queue is used up by now, so the alert
    // gets the first button, and the result must be a plain failure and not a cancellation.
    JXDocxWriting::setWriter({});
    EXPECT_FALSE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, docx, {}, {}, &error));
    EXPECT_FALSE(error.isUserCancelled());
    JXDocxWriting::setWriter(previous);

    // ODT has no alternative: NO, an error, and the alert says why.
    const QString odt = writeFile(QStringLiteral("out.odt"), "old");
    alerts.clear();
    EXPECT_FALSE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, odt, {}, {}, &error));
    EXPECT_FALSE(error.isUserCancelled());
    EXPECT_EQ(readFile(odt), QByteArray("old"));
    ASSERT_EQ(alerts.size(), 1);

    // A converter that hangs is stopped at the time limit.
    useStandIn("sleep 30");
    // Far shorter than the script's sleep, so the run ends by the limit. TearDown() sets the usual
    // limit again.
    JXAsposePanelsController::sharedInstance().setConversionTimeLimit(300);
    // This goes straight to the conversion of one file into another; the destination still holds
    // "old" from the step before and must keep it.
    EXPECT_FALSE(converters::convertFileUsingAspose_toFile_embedDocxFonts(doc, odt, false));
    EXPECT_EQ(readFile(odt), QByteArray("old"));

    // Without a converter DOC and ODT cannot be read; the alert says so.
    JXAsposePanelsController::sharedInstance().setConverterProgram(pathFor(QStringLiteral("missing/soffice")));
    // Drops the alert from the ODT step, so the count below belongs to this read alone.
    alerts.clear();
    EXPECT_FALSE(
        converters::initWithRichTextFile_options_documentAttributes_RTFAttributes_error(odt, {}, nullptr, {}, &error));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_FALSE(error.domain.isEmpty());
    // Unsupported types are refused before anything runs.
    EXPECT_FALSE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
        text, pathFor(QStringLiteral("x.pages")), {}, {}, &error));
    // The error object is shared by all the steps, so the exact message shows that this call
    // filled it in.
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("The selected file extension is not supported."));
}

TEST_F(OutsideConverters, AReadOnlyFolderIsNamedAndNoOtherConverterIsOffered)
{
    const AttributedString text(QStringLiteral("Some text."));
    useStandIn("exit 1");
    const QString folder = pathFor(QStringLiteral("Read Only"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A named local, so that it lives until the loop below has finished.
    const ReadOnlyGuard guard(folder);
    // Permissions do not stop every user; an administrator account can often write regardless. The
    // test would then prove nothing, so it is skipped on a developer's machine but fails in CI,
    // where a skip could go unnoticed.
    if (!guard.isReadOnly()) {
        if (testtools::runningInCI())
            FAIL() << "the folder could not be made read-only";
        GTEST_SKIP() << "the folder could not be made read-only";
    }
    // DOCX and DOC have an alternative writer and ODT has none, yet all three must answer alike
    // here, as no writer could put a file in this folder.
    for (const char* name : {"Book.docx", "Book.odt", "Book.doc"}) {
        SCOPED_TRACE(name);
        alerts.clear();
        platform::Error error;
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_FALSE(
            converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, path, {}, {}, &error));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
        const QString said = error.localizedDescription();
        EXPECT_TRUE(said.contains(QStringLiteral("is read-only"))) << said.toStdString();
        // The message shows the path as the platform writes it, so the expected text is converted
        // in the same way.
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(folder))) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// A text with a footnote, an endnote (an inline footnote written as endnote) and a margin comment by a named
// author.
MutableAttributedString notedText()
{
    // The ranges below are offsets into this string: 17 and 19 cover "Footnote text here.", 37 and
    // 3 cover "She", and 0 and 5 cover "Alice".
    MutableAttributedString text(QStringLiteral("Alice walked in. Footnote text here. She sat down."));
    text.addAttribute(JXFootnoteAttributeName, 1, Range(17, 19));
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Check the door.")));
    comment->setAuthor(QStringLiteral("Ann Editor"));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), Range(37, 3));
    // The true makes it a linked footnote, so the text carries two notes and one margin comment.
    const JXCommentRef linked = JXComment::create(AttributedString(QStringLiteral("A linked note.")), true);
    text.addAttribute(JXCommentAttributeName, platform::identityValue(linked), Range(0, 5));
    // As a compile or an export hands it over: linked notes inline, the comment's text after its anchor.
    return JXAttributedStringPlumener::
        attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
            text, JXLinkedCommentsInsertedAsText, QString());
}

class OutsideConvertersWithLibreOffice : public OutsideConverters {
protected:
    QString reopenedText(const QString& path)
    {
        // A folder per extension keeps reopened texts of different types apart, even when their
        // base names are equal.
        const QString out = pathFor(QStringLiteral("reopened-") + QFileInfo(path).suffix());
        QDir().mkpath(out);
        const testtools::ToolResult result
            = testtools::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), out);
        // Does not stop the caller, since this function returns a value; a failed run shows up
        // here and again when the text is searched.
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        // LibreOffice names its output after the source without its last extension: "Café doc.doc"
        // becomes "Café doc.txt".
        return QString::fromUtf8(
            readFile(QDir(out).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".txt"))));
    }
    QString partOf(const QString& package, const QString& part)
    {
        return QString::fromUtf8(
            testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), package, part}).standardOutput);
    }
};

TEST_F(OutsideConvertersWithLibreOffice, DocOdtAndDocxReopenWithTheirTextNotesAndAuthors)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    // Ends the test at the start when soffice is present but not usable, instead of failing later
    // in every round.
    ASSERT_TRUE(converters::canUseAsposeConverters());
    const MutableAttributedString text = notedText();
    for (const char* type : {"doc", "odt", "docx"}) {
        SCOPED_TRACE(type);
        // The destination's name needs no ASCII.
        const QString path
            = pathFor(QStringLiteral("Café ") + QString::fromLatin1(type) + u'.' + QString::fromLatin1(type));
        platform::Error error;
        ASSERT_TRUE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
            text, path, {{platform::AuthorDocumentAttribute, QStringLiteral("A. Writer")}}, {}, &error))
            << error.localizedDescription().toStdString();
        const QString reopened = reopenedText(path);
        // Note markers stand in the text ("Alice1 walked in.").
        EXPECT_TRUE(reopened.contains(QStringLiteral(" walked in."))) << reopened.toStdString();
        // The comment's text was put after "She" by notedText(). Finding the sentence unbroken
        // shows that it left the body and became a comment again.
        EXPECT_TRUE(reopened.contains(QStringLiteral("She sat down."))) << reopened.toStdString();
        // An alert would mean that the converter failed and an alternative was offered, so the
        // file might come from another writer.
        EXPECT_TRUE(alerts.isEmpty());
    }
    // Written in the loop's last round; its parts are read here without converting it again.
    const QString docx = pathFor(QStringLiteral("Café docx.docx"));
    const QString footnotes = partOf(docx, QStringLiteral("word/footnotes.xml"));
    // Two notes besides the separators: the inline one and the linked one.
    EXPECT_EQ(footnotes.count(QRegularExpression(QStringLiteral("<w:footnote (?![^>]*w:type=)"))), 2);

    EXPECT_TRUE(partOf(docx, QStringLiteral("word/comments.xml")).contains(QStringLiteral("w:author=\"Ann Editor\"")));

    // Read back through the converter: the text and its notes.
    platform::Error error;
    const std::optional<MutableAttributedString> read
        = converters::initWithRichTextFile_options_documentAttributes_RTFAttributes_error(
            docx, {}, nullptr, {}, &error);
    // The optional is empty when reading fails, so this has to come before the text is used.
    ASSERT_TRUE(read) << error.localizedDescription().toStdString();
    EXPECT_TRUE(read->string().contains(QStringLiteral("She sat down.")));
}

TEST_F(OutsideConvertersWithLibreOffice, BatchesKeepSourcesOfOneNameApartAndReportTheMissing)
{
    REQUIRE_TOOL("soffice");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi %1\\par}");
    const QString lower = writeFile(QStringLiteral("in/a/ch1.rtf"), rtf.arg(QStringLiteral("lower")).toLatin1());
    // Both sources would become ch1.odt in the one output folder. The upper-case extension also
    // checks that RTF is recognised whatever its case.
    const QString upper = writeFile(QStringLiteral("in/b/ch1.RTF"), rtf.arg(QStringLiteral("upper")).toLatin1());
    // Just a path: neither the file nor its folder is created.
    const QString broken = pathFor(QStringLiteral("in/c/missing.rtf"));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    std::optional<QStringList> unconverted;
    const std::optional<QMap<QString, QString>> converted
        = converters::convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
            {lower, upper, broken}, QStringLiteral("odt"), out, {}, &unconverted);
    ASSERT_TRUE(converted);
    // Checked first, because value() gives an empty string for a missing key, and two different
    // strings would then pass the next check although one file was not converted.
    ASSERT_EQ(converted->size(), 2);
    EXPECT_NE(converted->value(lower), converted->value(upper));
    // The first source keeps the plain name; the second is the one that has to give way.
    EXPECT_EQ(QFileInfo(converted->value(lower)).fileName(), QStringLiteral("ch1.odt"));
    // Reads the second result's contents, because different names alone would not show that each
    // source is paired with its own text.
    EXPECT_TRUE(reopenedText(converted->value(upper)).contains(QStringLiteral("upper")));
    ASSERT_TRUE(unconverted);
    // The missing source is listed here and does not make the whole batch fail.
    EXPECT_EQ(*unconverted, QStringList {broken});
}

// Received documents name pictures anywhere on this machine, and LibreOffice reads them while it loads: read
// through it, a canary picture outside never comes in. A linked picture leaves the mark the DOCX reader
// leaves; the document's own pictures still come in.
TEST_F(OutsideConvertersWithLibreOffice, ReceivedDocumentsTakeNoPictureFromOutside)
{
    REQUIRE_TOOL("soffice");
    ASSERT_TRUE(converters::canUseAsposeConverters());
    // One plain colour throughout, so a single pixel is enough to recognise a picture later.
    const auto png = [](QColor colour, int side) { return testpictures::png(QSize(side, side), colour); };
    // The path is needed now for the links, but the picture itself is written later, once the Word
    // 97 document has been made.
    const QString canary = QFileInfo(pathFor(QStringLiteral("outside/canary.png"))).absoluteFilePath();
    QDir().mkpath(QFileInfo(canary).path());
    const QString canaryURL = QUrl::fromLocalFile(canary).toString();
    const QDateTime date(QDate(2024, 5, 1), QTime(12, 0));
    // A failed archive gives empty bytes, which then fail when the document is read. The fixed
    // date keeps the packages the same from run to run.
    const auto zipped = [&](const QList<JXZipArchiveEntry>& entries) {
        platform::Error error;
        return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(entries, date, 6, &error)
            .value_or(QByteArray());
    };

    // OpenDocument wants the mimetype entry first and uncompressed, hence its place and its false
    // where the other entries have true. The text holds two frames: one links the canary by its
    // file URL, the other shows a green picture stored in the package.
    const QByteArray odt = zipped({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false, {}},
        {QStringLiteral("META-INF/manifest.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
            "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
            "<manifest:file-entry manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/><manifest:file-entry "
            "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/><manifest:file-entry "
            "manifest:full-path=\"Pictures/own.png\" manifest:media-type=\"image/png\"/></manifest:manifest>",
            true, {}},
        {QStringLiteral("content.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.2\">"
            "<office:body><office:text><text:p>Before <draw:frame draw:name=\"a\" text:anchor-type=\"as-char\" "
            "svg:width=\"1cm\" svg:height=\"1cm\"><draw:image xlink:href=\""
                + canaryURL.toUtf8()
                + "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame> middle "
                  "<draw:frame draw:name=\"b\" text:anchor-type=\"as-char\" svg:width=\"1cm\" svg:height=\"1cm\">"
                  "<draw:image xlink:href=\"Pictures/own.png\" xlink:type=\"simple\" xlink:show=\"embed\" "
                  "xlink:actuate=\"onLoad\"/></draw:frame> after.</text:p></office:text></office:body>"
                  "</office:document-content>",
            true, {}},
        {QStringLiteral("Pictures/own.png"), png(Qt::green, 2), true, {}}});
    // The field names the canary, and its stored result is just the letter x, so the file holds no
    // picture data of its own. RTF escapes a backslash by doubling it, so the field code itself
    // reads \d.
    const QByteArray rtf = "{\\rtf1\\ansi Before {\\field{\\*\\fldinst INCLUDEPICTURE \"" + canaryURL.toUtf8()
        + "\" \\\\d}{\\fldrslt x}} after.\\par}";
    // The blip uses r:link, not r:embed, and its relationship is marked External, so the package
    // points to the canary and contains no picture at all.
    const QByteArray docx = zipped({{QStringLiteral("[Content_Types].xml"),
                                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                        "<Default Extension=\"rels\" "
                                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override "
                                        "PartName=\"/word/document.xml\" "
                                        "ContentType=\"application/"
                                        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                                        "</Types>",
                                        true, {}},
        {QStringLiteral("_rels/.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"word/document.xml\"/></Relationships>",
            true, {}},
        {QStringLiteral("word/_rels/document.xml.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rIdPic\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\""
                + canaryURL.toUtf8() + "\" TargetMode=\"External\"/></Relationships>",
            true, {}},
        {QStringLiteral("word/document.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
            "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body><w:p><w:r><w:t "
            "xml:space=\"preserve\">Before </w:t></w:r><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" "
            "cy=\"914400\"/><wp:docPr id=\"1\" name=\"p\"/><a:graphic><a:graphicData "
            "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr><pic:cNvPr "
            "id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip "
            "r:link=\"rIdPic\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" "
            "y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></a:xfrm><a:prstGeom "
            "prst=\"rect\"/></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r><w:r><w:t "
            "xml:space=\"preserve\"> after.</w:t></w:r></w:p></w:body></w:document>",
            true, {}}});
    // A Word 97 document that links the picture, as LibreOffice writes one from the OpenDocument file.
    const QString made = pathFor(QStringLiteral("made"));
    // The conversion to DOC has to come before the canary is written: with a picture at that path,
    // LibreOffice could store it in the DOC, and the row would no longer test a link.
    QDir().mkpath(made);
    const QString linkedODT = writeFile(QStringLiteral("made/Linked.odt"), odt);
    ASSERT_EQ(testtools::convertWithLibreOffice(linkedODT, QStringLiteral("doc:MS Word 97"), made).exitCode, 0);
    const QByteArray doc = readFile(QDir(made).filePath(QStringLiteral("Linked.doc")));
    // Word 97 files can keep text as UTF-16, so the 14 letters are searched for as 28 bytes. The
    // length is given because the zero bytes in between would end a plain C string early.
    ASSERT_TRUE(doc.contains(QByteArray(reinterpret_cast<const char*>(u"INCLUDEPICTURE"), 28)))
        << "the made document links its picture";
    // Only now is there a picture to take in.
    writeFile(QStringLiteral("outside/canary.png"), png(Qt::red, 8));

    struct Row {
        const char* name;
        // The extension decides how the file is read, so it is chosen apart from the bytes: the
        // RTF row goes in under a .doc name.
        const char* fileName;
        QByteArray bytes;
        // Whether the text must show the linked picture mark. False means that the mark is not
        // checked, not that it must be absent.
        bool marked;
        // How many pictures stored in the document itself must still come in: one for the ODT and
        // for the DOC made from it, none for the RTF and the DOCX.
        int ownPictures;
    };
    const QList<Row> rows {{"OpenDocument", "Received.odt", odt, true, 1},
        {"RTF named .doc", "Received.doc", rtf, true, 0}, {"DOCX", "Received.docx", docx, true, 0},
        {"Word 97", "Linked.doc", doc, false, 1}};
    // Sends the DOCX row through LibreOffice as well; the setting is taken away again after the
    // loop.
    platform::UserDefaults::standard().setBool(JXUseAsposeForDocxConversion, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file names differ, so no row overwrites another, and the RTF row's Received.doc is
        // still there for the batch below.
        const QString path = writeFile(QStringLiteral("in/") + QString::fromLatin1(row.fileName), row.bytes);
        platform::Error error;
        const std::optional<MutableAttributedString> read
            = converters::initWithRichTextFile_options_documentAttributes_RTFAttributes_error(
                path, {}, nullptr, {}, &error);
        ASSERT_TRUE(read) << error.localizedDescription().toStdString();
        int red = 0;
        int others = 0;
        // Goes through the attachments of the whole text, passing over stretches without one and
        // attachments that hold no image.
        read->enumerateAttribute(
            platform::AttachmentAttributeName, Range(0, read->length()), {}, [&](const QVariant& value, Range, bool&) {
                const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>();
                if (!attachment || attachment->image().isNull())
                    return;
                const QImage image = attachment->image();
                // The centre pixel lies inside an image of any size: (4, 4) in the 8 by 8 canary,
                // (1, 1) in the 2 by 2 green picture. Red counts as the canary, any other colour
                // as a picture of the document's own.
                ++(image.pixelColor(image.width() / 2, image.height() / 2) == QColor(Qt::red) ? red : others);
            });
        EXPECT_EQ(red, 0) << read->string().toStdString();
        EXPECT_EQ(others, row.ownPictures) << read->string().toStdString();
        // Leaving a picture out must not cost the document its text.
        EXPECT_TRUE(read->string().contains(QStringLiteral("Before"))) << read->string().toStdString();
        if (row.marked)
            EXPECT_TRUE(read->string().contains(QStringLiteral("[Linked picture: %1]").arg(canaryURL)))
                << read->string().toStdString();
    }
    platform::UserDefaults::standard().removeObject(JXUseAsposeForDocxConversion);
    // The import's batch takes the same road: the converted RTF holds the mark and no picture.
    const QString batch = pathFor(QStringLiteral("batch"));
    QDir().mkpath(batch);
    // The RTF under a .doc name that the loop wrote, now converted to a file instead of being read
    // into memory.
    const QString received = pathFor(QStringLiteral("in/Received.doc"));
    const std::optional<QMap<QString, QString>> converted
        = converters::convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
            {received}, QStringLiteral("rtf"), batch, {}, nullptr);
    ASSERT_TRUE(converted);
    const QByteArray batched = readFile(converted->value(received));
    // The part of the mark before the address is enough here, since RTF may escape characters of
    // the path.
    EXPECT_TRUE(batched.contains("[Linked picture: ")) << batched.toStdString();
    // RTF introduces an embedded picture with \pict, and \pngblip marks PNG data, so without them
    // the converted file carries no image.
    EXPECT_FALSE(batched.contains("\\pngblip") || batched.contains("\\pict")) << batched.toStdString();
    // The canary is still in place with its own bytes, so the links did have something to find
    // during the reads above.
    EXPECT_EQ(readFile(canary), png(Qt::red, 8));
}

} // namespace outsideconverterstest
