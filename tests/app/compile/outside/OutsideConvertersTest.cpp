// Word and OpenOffice documents through LibreOffice: finding the converter and its version, runs that fail
// or are cancelled (with stand-in converters), and real runs whose documents LibreOffice opens again with
// their text, notes and comment authors.
#include "tests/support/ExternalTool.h"
#include "tests/support/TemporaryFolder.h"

#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/text/Attributes.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
namespace converters = JXAttributedStringAsposeConverters;

namespace outsideconverterstest {

// Runs with a stand-in converter or none, answering alerts as told and keeping them; restores all after.
class OutsideConverters : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        m_previous = platform::Alert::setPresenter([this](const platform::Alert& alert) {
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
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        JXAsposePanelsController::sharedInstance().setConverterProgram(path);
    }

    QStringList alerts;
    QList<qint64> answers;

private:
    platform::Alert::Presenter m_previous;
};

TEST_F(OutsideConverters, VersionsAreFoundAndCompareNumerically)
{
    EXPECT_EQ(JXAsposePanelsController::versionFromOutput(QStringLiteral("LibreOffice 7.4.7.2 40(Build:2)")),
        QStringLiteral("7.4.7.2"));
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
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }

    JXAsposePanelsController& controller = JXAsposePanelsController::sharedInstance();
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
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text().contains(QStringLiteral("5.3.0")));
    useStandIn("exit 0", "LibreOffice 7.6.0.1 new");
    controller.setConverterProgram(controller.converterProgramPath()); // the path stays, the answer is forgotten
    panel->findChild<QPushButton*>(QStringLiteral("checkAgainButton"))->click();
    EXPECT_TRUE(message->text().contains(QStringLiteral("7.6.0.1")));
}

TEST_F(OutsideConverters, FailedAndCancelledRunsLeaveTheDestinationAlone)
{
    const AttributedString text(QStringLiteral("Some text."));
    const QVariantMap attributes {{JXSaveDOCAsDisguisedRTFDocumentAttribute, true}};
    platform::Error error;

    // The converter writes nothing: the existing file stays and the user may not cancel into a YES.
    useStandIn("exit 0");
    const QString doc = writeFile(QStringLiteral("out.doc"), "old contents");
    answers = {platform::AlertSecondButtonReturn};
    EXPECT_FALSE(
        converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, doc, attributes, {}, &error));
    EXPECT_TRUE(error.isUserCancelled());
    EXPECT_EQ(readFile(doc), QByteArray("old contents"));
    EXPECT_EQ(alerts.size(), 1);

    // The alternative for DOC, asked for or not: the RTF data under the DOC name.
    answers = {platform::AlertFirstButtonReturn};
    EXPECT_TRUE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(text, doc, {}, {}, &error));
    EXPECT_TRUE(readFile(doc).startsWith("{\\rtf1"));

    // The alternative for DOCX is the framework's own writer, given the document attributes; without one
    // there is none.
    const QString docx = pathFor(QStringLiteral("out.docx"));
    QVariantMap written;
    const JXDocxWriting::Writer previous = JXDocxWriting::setWriter(
        [&](const AttributedString& given, const QString& path, const QVariantMap& settings, platform::Error*) {
            written = settings;
            return writeFile(QFileInfo(path).fileName(), given.string().toUtf8()) == path;
        });
    alerts.clear();
    answers = {platform::AlertFirstButtonReturn};
    EXPECT_TRUE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
        text, docx, {{platform::AuthorDocumentAttribute, QStringLiteral("A. Writer")}}, {}, &error));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(written.value(platform::AuthorDocumentAttribute).toString(), QStringLiteral("A. Writer"));
    EXPECT_EQ(readFile(docx), QByteArray("Some text."));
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
    JXAsposePanelsController::sharedInstance().setConversionTimeLimit(300);
    EXPECT_FALSE(converters::convertFileUsingAspose_toFile_embedDocxFonts(doc, odt, false));
    EXPECT_EQ(readFile(odt), QByteArray("old"));

    // Without a converter DOC and ODT cannot be read; the alert says so.
    JXAsposePanelsController::sharedInstance().setConverterProgram(pathFor(QStringLiteral("missing/soffice")));
    alerts.clear();
    EXPECT_FALSE(
        converters::initWithRichTextFile_options_documentAttributes_RTFAttributes_error(odt, {}, nullptr, {}, &error));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_FALSE(error.domain.isEmpty());
    // Unsupported types are refused before anything runs.
    EXPECT_FALSE(converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
        text, pathFor(QStringLiteral("x.pages")), {}, {}, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("The selected file extension is not supported."));
}

// A text with a footnote, an endnote (an inline footnote written as endnote) and a margin comment by a named
// author.
MutableAttributedString notedText()
{
    MutableAttributedString text(QStringLiteral("Alice walked in. Footnote text here. She sat down."));
    text.addAttribute(JXFootnoteAttributeName, 1, Range(17, 19));
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Check the door.")));
    comment->setAuthor(QStringLiteral("Ann Editor"));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), Range(37, 3));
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
        const QString out = pathFor(QStringLiteral("reopened-") + QFileInfo(path).suffix());
        QDir().mkpath(out);
        const testtools::ToolResult result
            = testtools::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), out);
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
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
        EXPECT_TRUE(reopened.contains(QStringLiteral("She sat down."))) << reopened.toStdString();
        EXPECT_TRUE(alerts.isEmpty());
    }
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
    ASSERT_TRUE(read) << error.localizedDescription().toStdString();
    EXPECT_TRUE(read->string().contains(QStringLiteral("She sat down.")));
}

TEST_F(OutsideConvertersWithLibreOffice, BatchesKeepSourcesOfOneNameApartAndReportTheMissing)
{
    REQUIRE_TOOL("soffice");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi %1\\par}");
    const QString lower = writeFile(QStringLiteral("in/a/ch1.rtf"), rtf.arg(QStringLiteral("lower")).toLatin1());
    const QString upper = writeFile(QStringLiteral("in/b/ch1.RTF"), rtf.arg(QStringLiteral("upper")).toLatin1());
    const QString broken = pathFor(QStringLiteral("in/c/missing.rtf"));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    std::optional<QStringList> unconverted;
    const std::optional<QMap<QString, QString>> converted
        = converters::convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
            {lower, upper, broken}, QStringLiteral("odt"), out, {}, &unconverted);
    ASSERT_TRUE(converted);
    ASSERT_EQ(converted->size(), 2);
    EXPECT_NE(converted->value(lower), converted->value(upper));
    EXPECT_EQ(QFileInfo(converted->value(lower)).fileName(), QStringLiteral("ch1.odt"));
    EXPECT_TRUE(reopenedText(converted->value(upper)).contains(QStringLiteral("upper")));
    ASSERT_TRUE(unconverted);
    EXPECT_EQ(*unconverted, QStringList {broken});
}

} // namespace outsideconverterstest
