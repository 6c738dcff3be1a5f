// The compile road of the compile window: the settings saved by Save and Compile, the "Export" panel, the
// writer of each output type (the files read back by LibreOffice and the poppler tools), the remembered file
// name and folder, and failures told without losing the window.

#include "CompileSheetTestSupport.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Metafile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "support/ExternalTool.h"
#include "support/MetafileSamples.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <functional>

using compilesheettest::CompileSheetTest;

namespace compileruntest {

// Runs a program until it ends or three minutes (180000 ms) have passed and returns its standard
// output read as UTF-8. Standard error and the exit code are dropped, so a tool that cannot be
// started gives an empty string, and it is the content check in the calling test that fails. Tests
// that need the exit code call the testtools functions instead.
QString runTool(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    // An empty folder leaves the child in the test program's own working directory, which is
    // enough for calls that pass absolute paths.
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(180000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The scenes' texts in the order they appear in the text, each once.
QStringList scenesInOrder(const QString& text)
{
    // These are the same four texts as in ExpectedOrder, and the two lists have to change
    // together. A scene that is not found is left out of the result, so a missing scene and a
    // misplaced one both show up as a difference from ExpectedOrder.
    const QStringList scenes {QStringLiteral("Alice walked in."), QStringLiteral("Bob arrived."),
        QStringLiteral("Rain fell."), QStringLiteral("The end.")};
    QList<std::pair<qsizetype, QString>> found;
    for (const QString& scene : scenes) {
        const qsizetype at = text.indexOf(scene);
        if (at >= 0)
            found.append({at, scene});
    }
    // Pairs sort by their first member, the position. With "Bob arrived." at 0 and "Alice walked
    // in." at 40 the answer is Bob, then Alice. Two different scenes cannot start at the same
    // place, so the text itself does not decide the order.
    std::sort(found.begin(), found.end());
    QStringList order;
    for (const auto& [at, scene] : found)
        order << scene;
    return order;
}

// Declared ahead of its definition further down because the fixture class calls it when it copies
// the fixture project.
void copyFolder(const QString& from, const QString& to);

// The order of the scenes in the draft, compared with the result of scenesInOrder. Equality means
// that the four scenes are present and that their first occurrences stand in this order.
const QStringList ExpectedOrder {QStringLiteral("Alice walked in."), QStringLiteral("Bob arrived."),
    QStringLiteral("Rain fell."), QStringLiteral("The end.")};

} // namespace compileruntest

// The base of the tests below. The writers, the print runner and the panel presenters of
// PLMCompileRun are static hooks that outlive a test, so SetUp and TearDown put the common ones
// into a known state. A test that installs another hook has to take it out itself. The members
// alertAnswers and savePanelChoice answer the questions of a compile in advance, and alerts
// records what was told.
class CompileRun : public CompileSheetTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below add a format and settings to the project
        // folders it provides.
        CompileSheetTest::SetUp();
        // A format without a type list writes every type.
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
        // Maps a file type to the identifier of the format last used for it, here the unrestricted
        // one written above. Types 8, 11, 30 and 51, which later tests also choose, have no entry.
        QMap<qint64, QString> lastUsed;
        for (qint64 type : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13})
            lastUsed.insert(type, QStringLiteral("P-ANY"));
        writeSettings(2, lastUsed);
        // Never the real print dialog.
        PLMCompileRun::setPrintRunner([](JXPageLayoutView&, const QString&, QString* message) {
            *message = QStringLiteral("no printer in tests");
            // Answering false makes a print job fail with the message instead of reaching a
            // printer. A test that wants output from printing replaces this runner, either with
            // its own or with nullptr for the program's own print job.
            return false;
        });
    }
    // Takes out the two hooks that tests of this class leave behind. Their lambdas capture local
    // variables of the test body by reference, so they must not be called once the test has ended.
    void TearDown() override
    {
        PLMCompileRun::setOutputWriter(PLMCompileOutputType::FinalDraftFDX, nullptr);
        PLMCompileRun::setPrintRunner(nullptr);
        CompileSheetTest::TearDown();
    }

    // Opens a copy of the fixture project (three chapters, bold and italic, inline and linked footnotes, comments
    // by three authors, lists, tables, a picture three times) with the default format, printing to PDF only;
    // adjust may change the copy first.
    void openFixtureProject(const std::function<void(const QString& package)>& adjust = {})
    {
        // The test works on a copy in its own folder, so that changes made by adjust, by the added
        // format or by saving do not reach the shared test data.
        const QString package = pathFor(QStringLiteral("Fixture.plum"));
        compileruntest::copyFolder(
            QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/Fixture.plum")), package);
        // The default argument is an empty std::function, and calling that would throw. The change
        // has to come before the project is opened, because it edits the package's files on disk.
        if (adjust)
            adjust(package);
        const QString formats = package + QStringLiteral("/Settings/Compile Formats");
        QDir().mkpath(formats);
        writeFormat(
            formats + QStringLiteral("/Default.plmformat"), QStringLiteral("P-DEFAULT"), QStringLiteral("Default"));
        // This replaces the document that the tests otherwise use. A failed ASSERT in a helper
        // returns from the helper alone, and the test body would run on, which is why the callers
        // assert the document once more.
        document = open(package);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        documents << document;
        // Takes out the failing runner from SetUp, so that compiles to type 1 write a real PDF.
        // Type 0 would now reach the program's own printing, so a test that prints has to install
        // a runner after this call.
        PLMCompileRun::setPrintRunner(nullptr);
    }

    // Compiles the project to the type into the file; whether the run answered success.
    bool compileTo(quint64 type, const QString& path)
    {
        // Goes through the window as a user does: open the sheet, choose the type, answer the
        // "Export" panel with the path, then run the compile.
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(type);
        EXPECT_EQ(sheet.selectedCompileFileType(), type);
        // Stops when the window did not take the type, since the run would otherwise write another
        // type into the file. A false answer for this reason comes with the failed expectation
        // above, so it can be told from a compile that failed or was cancelled.
        if (sheet.selectedCompileFileType() != type)
            return false;
        // The run asks for its file through the "Export" panel, and this value is the panel's
        // answer. An empty value stands for a cancelled panel.
        savePanelChoice = path;
        return PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    }
};

// Compiles to two or four types depending on the tools at hand, checks the files and the
// remembered name without LibreOffice, and then has LibreOffice turn the files into text in one
// call. The scenes' order in that text shows that the files can be read and are complete.
TEST_F(CompileRun, RichTextTypesGiveTheDraftThroughLibreOffice)
{
    using namespace compileruntest;
    // Empty when the program is not on the PATH. The test then still compiles RTF and DOC before
    // it is skipped.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    struct Case {
        quint64 type;
        QString file;
        QString converted; // the file LibreOffice reads
    };
    QList<Case> cases {{2, QStringLiteral("Book.rtf"), QStringLiteral("Book.rtf")},
        {5, QStringLiteral("Book.doc"), QStringLiteral("Book.doc")}};
    // DOCX and ODT are added when LibreOffice is there. DOC stays in the list without it, because
    // the default set below makes the program write that type itself.
    if (!soffice.isEmpty()) {
        cases.append({4, QStringLiteral("Book.docx"), QStringLiteral("Book.docx")});
        cases.append({6, QStringLiteral("Book.odt"), QStringLiteral("Book.odt")});
    }
    // The setting is shared by the whole process, so it is set just for the compiles and removed
    // after the loop. Left in place, it would change how later tests write DOC.
    platform::UserDefaults::standard().setBool(QStringLiteral("PLMExportDOCAsDisguisedRTF"), true);
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.file.toStdString());
        EXPECT_TRUE(compileTo(sample.type, out + u'/' + sample.file));
        ASSERT_TRUE(QFileInfo::exists(out + u'/' + sample.converted));
    }
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMExportDOCAsDisguisedRTF"));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString() << alerts.value(0).text.toStdString();
    // The DOC written without the converter is RTF data under the DOC name.
    EXPECT_TRUE(documenttest::readBytes(out + QStringLiteral("/Book.doc")).startsWith("{\\rtf"));
    // The remembered name and folder are the last file's.
    const QString package = QStringLiteral("Novel.plum");
    // The name is remembered without its extension. The last file is Book.odt with LibreOffice and
    // Book.doc without it, and both give "Book", so the check holds in either case.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMCompileRun::compileFilenameAutosaveName(package)),
        QStringLiteral("Book"));
    // The folder is kept in the project's own interface state, while the file name above is kept
    // in the user defaults under a key made from the package name.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("CompileFolder")).toString(), out);
    if (soffice.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "LibreOffice is not installed";
    // One start of LibreOffice reads them all, each under a name of its own.
    const QString texts = pathFor(QStringLiteral("texts"));
    QDir().mkpath(texts);
    QStringList inputs;
    for (const Case& sample : cases) {
        const QFileInfo file(out + u'/' + sample.converted);
        // The converter names its result after the input's base name. Four files called Book would
        // all become Book.txt, so the type goes into the name: type 2 becomes Book-2.rtf and is
        // read back below as Book-2.txt.
        inputs << texts + QStringLiteral("/Book-%1.").arg(sample.type) + file.suffix();
        ASSERT_TRUE(QFile::copy(file.filePath(), inputs.last()));
    }
    const testtools::ToolResult result
        = testtools::convertWithLibreOffice(inputs, QStringLiteral("txt:Text (encoded):UTF8"), texts);
    // Checked before the texts are read, so a converter that fails is reported with its own
    // message and not as missing scenes.
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.file.toStdString());
        const QString text
            = QString::fromUtf8(documenttest::readBytes(texts + QStringLiteral("/Book-%1.txt").arg(sample.type)));
        EXPECT_EQ(scenesInOrder(text), ExpectedOrder) << text.toStdString();
    }
}

// Compiles to PDF and lets two poppler tools look at the result: pdfinfo for the page size and
// pdftotext for the order of the scenes.
TEST_F(CompileRun, PdfIsLetterPagesWithTheChaptersInOrder)
{
    using namespace compileruntest;
    PLMCompileRun::setPrintRunner(nullptr); // a PDF is saved by the print job itself, without a dialog
    const QString pdf = pathFor(QStringLiteral("Book.pdf"));
    ASSERT_TRUE(compileTo(1, pdf));
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // US Letter is 8.5 by 11 inches, and at 72 points an inch that makes 612 by 792.
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();
    // The "-" in place of an output file sends the text to standard output, which is what runTool
    // returns.
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(scenesInOrder(text), ExpectedOrder) << text.toStdString();
}

// Type 0 is printing. The runner installed here counts its calls, and the empty path is how it can
// tell a print from a PDF that goes to a file.
TEST_F(CompileRun, PrintGoesToThePrintOperationWithoutAPanel)
{
    int printed = 0;
    PLMCompileRun::setPrintRunner([&](JXPageLayoutView&, const QString& path, QString*) {
        ++printed;
        EXPECT_TRUE(path.isEmpty());
        return true;
    });
    // The panel has an answer ready, so a panel shown by mistake would not block the test but
    // would raise savePanelsShown and fail the last check.
    savePanelChoice = pathFor(QStringLiteral("never.pdf"));
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(0);
    EXPECT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(savePanelsShown, 0);
}

// Follows four endings of a compile: a plain-text file written, a cancelled panel, types without a
// writer, and a type whose own writer is replaced by an installed one.
TEST_F(CompileRun, PlainTextCancelAndWritersNotYetInstalled)
{
    // Plain text: the compiled text as UTF-8.
    const QString text = pathFor(QStringLiteral("Book.txt"));
    ASSERT_TRUE(compileTo(7, text));
    const QString written = QString::fromUtf8(documenttest::readBytes(text));
    EXPECT_EQ(compileruntest::scenesInOrder(written), compileruntest::ExpectedOrder);
    // U+FFFC is the character that holds the place of an attachment in the compiled text. It means
    // nothing in a plain-text file and must have been taken out.
    EXPECT_FALSE(written.contains(QChar(0xFFFC)));

    // A cancelled panel writes nothing and tells nothing.
    savePanelChoice.clear();
    PLMCompileDraftSheetController& sheet = openSheet();
    EXPECT_FALSE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    EXPECT_TRUE(alerts.isEmpty());

    // A type this program has no writer for says so, and never blames the folder's permissions; an installed
    // writer gets the compiled text.
    for (const quint64 type : {8, 11, 13}) {
        SCOPED_TRACE(type);
        // Cleared for each type, because the check below wants exactly one alert and the list
        // would otherwise still hold the one of the type before.
        alerts.clear();
        const QString output = pathFor(QStringLiteral("Book.out"));
        EXPECT_FALSE(compileTo(type, output));
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.at(0).title, QStringLiteral("The file could not be exported."));
        // The alert has to show the same reason that the static function gives for the type. Types
        // 11 and 13 get their writers from installEBookWriters, which this test does not call.
        EXPECT_EQ(alerts.at(0).text, PLMCompileRun::unavailableReasonForCompileFileType(type));
        EXPECT_TRUE(alerts.at(0).text.contains(QStringLiteral("has no writer for")));
        EXPECT_FALSE(alerts.at(0).text.contains(QStringLiteral("permissions")));
        EXPECT_FALSE(QFileInfo::exists(output));
    }
    // FDX has a writer of its own, which an installed one replaces.
    const QString fdx = pathFor(QStringLiteral("Script.fdx"));
    EXPECT_TRUE(compileTo(9, fdx));
    EXPECT_TRUE(documenttest::readBytes(fdx).contains("<FinalDraft"));
    // Removing the first file lets the last check prove that the installed writer wrote the second
    // one.
    QFile::remove(fdx);
    QString received;
    // The writer is given the compiled text together with the path. TearDown takes it out again,
    // which is needed because it refers to the local variable received.
    PLMCompileRun::setOutputWriter(PLMCompileOutputType::FinalDraftFDX,
        [&](const platform::AttributedString& compiled, const QString& path, const QVariantMap&, QString*) {
            received = compiled.string();
            // The comma operator writes the file and then yields true, which reports success to
            // the run.
            return documenttest::writeBytes(path, "<FinalDraft/>"), true;
        });
    EXPECT_TRUE(compileTo(9, fdx));
    EXPECT_TRUE(received.contains(QStringLiteral("Rain fell.")));
    EXPECT_TRUE(QFileInfo::exists(fdx));
}

// A name typed with another compile type's extension is asked about: the type's own extension, the name
// as typed, or no compile. Names of the type, without an extension or with one no type has pass unasked.
TEST_F(CompileRun, ATypedExtensionOfAnotherTypeAsksWhichOneIsMeant)
{
    // A case holds the typed name, the button pressed and the file that must result. The first
    // button takes the type's extension, the second cancels and the third keeps the name as typed.
    // The ".PDF" row also shows that the extension is kept in the case it was typed in.
    const struct {
        QString typed;
        std::optional<qint64> answer; // none: no alert
        QString written; // empty: nothing written
    } cases[] = {
        {QStringLiteral("saltroad.pdf"), platform::AlertFirstButtonReturn, QStringLiteral("saltroad.rtf")},
        {QStringLiteral("saltroad.PDF"), platform::AlertThirdButtonReturn, QStringLiteral("saltroad.PDF")},
        {QStringLiteral("saltroad.docx"), platform::AlertSecondButtonReturn, QString()},
        {QStringLiteral("saltroad.rtf"), std::nullopt, QStringLiteral("saltroad.rtf")},
        {QStringLiteral("saltroad.draft"), std::nullopt, QStringLiteral("saltroad.draft")},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.typed.toStdString());
        // The difference of the two addresses is the index in the array, so the folders are
        // typed-0 to typed-4. A folder for each case keeps saltroad.rtf of the first case from
        // raising the question about replacing a file in a later one, and lets the listing below
        // be compared as a whole.
        const QString folder = pathFor(QStringLiteral("typed-") + QString::number(&sample - cases));
        QDir().mkpath(folder);
        alerts.clear();
        alertAnswers.clear();
        if (sample.answer)
            alertAnswers << *sample.answer;
        // The compile answers success just when a file is expected, so a cancelled question counts
        // as no success.
        EXPECT_EQ(compileTo(2, folder + u'/' + sample.typed), !sample.written.isEmpty());
        if (sample.answer) {
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts.at(0).title,
                QStringLiteral("The name ends in \".%1\", but this compile writes a \".rtf\" file.")
                    .arg(QFileInfo(sample.typed).suffix()));
            // The order of the titles matters, because the answers above name a button by its
            // place: first, second, third.
            EXPECT_EQ(alerts.at(0).buttons,
                (QStringList {QStringLiteral("Use \".rtf\""), QStringLiteral("Cancel"),
                    QStringLiteral("Keep \".%1\"").arg(QFileInfo(sample.typed).suffix())}));
        } else {
            EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString();
        }
        const QStringList files = QDir(folder).entryList(QDir::Files);
        EXPECT_EQ(files, sample.written.isEmpty() ? QStringList() : QStringList {sample.written});
        if (!sample.written.isEmpty())
            EXPECT_TRUE(documenttest::readBytes(folder + u'/' + sample.written).startsWith("{\\rtf"));
    }

    // Within a family a writer follows the extension: plain text takes Markdown's, MultiMarkdown's converter
    // writes flat OpenDocument for .fodt. Outside it, the question comes whatever the type.
    const struct {
        // These rows call the check of the typed name directly and compile nothing.
        quint64 type;
        QString typed;
        bool asks;
    } families[] = {
        {7, QStringLiteral("notes.md"), false},
        {30, QStringLiteral("notes.fountain"), false},
        {32, QStringLiteral("book.fodt"), false},
        {1, QStringLiteral("book.rtf"), true},
        {30, QStringLiteral("notes.docx"), true},
    };
    for (const auto& sample : families) {
        SCOPED_TRACE(sample.typed.toStdString());
        alerts.clear();
        // Every question is answered with the button that keeps the name, so the path comes back
        // unchanged in all rows, and the number of alerts is what tells the rows that ask from
        // those that do not. For type 30, notes.fountain gives no alert and notes.docx gives one.
        alertAnswers = {platform::AlertThirdButtonReturn};
        const QString path = pathFor(sample.typed);
        // The type may have no list of extensions, and then an empty list is passed on.
        const std::optional<QStringList> own = PLMCompileRun::fileExtensionsForCompileFileType(sample.type, {}, {});
        EXPECT_EQ(PLMCompileRun::pathForTypedExtension(path, sample.type, own.value_or(QStringList()), {}), path);
        EXPECT_EQ(alerts.size(), sample.asks ? 1 : 0);
    }

    // The type's own name already taken is asked about before it is replaced.
    const QString folder = pathFor(QStringLiteral("taken"));
    QDir().mkpath(folder);
    documenttest::writeBytes(folder + QStringLiteral("/saltroad.rtf"), "kept");
    alerts.clear();
    // The answers are used up in order. The first takes the ".rtf" extension, which leads to the
    // name already taken, and the second refuses to replace that file.
    alertAnswers = {platform::AlertFirstButtonReturn, platform::AlertSecondButtonReturn};
    EXPECT_FALSE(compileTo(2, folder + QStringLiteral("/saltroad.pdf")));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts.at(1).title.contains(QStringLiteral("\"saltroad.rtf\" already exists")));
    // The old contents are still there and nothing was written under the typed name either, so
    // refusing the replacement ends the whole compile.
    EXPECT_EQ(documenttest::readBytes(folder + QStringLiteral("/saltroad.rtf")), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/saltroad.pdf")));
}

// Saves twice through the window: once with success, where the notifications and the closed window
// are checked, and once with a settings file that cannot be written, where the window must stay.
TEST_F(CompileRun, SaveWritesTheSettingsAndPostsOrKeepsTheWindowOnFailure)
{
    PLMCompileDraftSheetController& sheet = openSheet();
    QStringList posted;
    std::vector<platform::ObserverToken> observers;
    // The four names are observed without naming a sender, and the tokens are held in the vector
    // while the test runs. The handler records names in the order in which they are posted.
    for (const QString& name : {PLMCompileDraftSettingsWereSavedNotification,
             QStringLiteral("PLMBinderDocumentsMetaDataDidChangeNotification"),
             QStringLiteral("PLMBinderDocumentsSectionTypesDidChangeNotification"),
             QStringLiteral("PLMPageLayoutSettingsDidChangeNotification")})
        observers.push_back(
            platform::observe(name, nullptr, [&posted](const platform::Notification& n) { posted << n.name; }));
    // True stands for the Save button, false for the Compile button.
    sheet.compileOrSave(true);
    // A notification may be posted more than once. Removing the repeats keeps the first occurrence
    // of a name, so the count is that of the different names and first() is still the one posted
    // first.
    posted.removeDuplicates();
    EXPECT_EQ(posted.size(), 4) << posted.join(u' ').toStdString();
    EXPECT_EQ(posted.first(), PLMCompileDraftSettingsWereSavedNotification);
    EXPECT_EQ(
        compileruntest::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), settingsPath()}), QString());
    EXPECT_FALSE(sheet.isWindowLoaded() && sheet.window()->isVisible());

    // A settings file that cannot be replaced (a folder holds its name): the error is shown and Save keeps
    // the window open.
    PLMCompileDraftSheetController& again = openSheet();
    // A folder takes the place of the file. It is given a folder inside so that it is not empty,
    // and a file cannot be moved over such a folder, so saving has to fail whatever the user's
    // rights are.
    QFile::remove(settingsPath());
    QDir().mkpath(settingsPath() + QStringLiteral("/inside"));
    again.compileOrSave(true);
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("The compile settings could not be saved."));
    EXPECT_TRUE(again.window()->isVisible());
}

// Runs a small script as the post-processing command and counts how often it really ran. The
// approval is remembered for the command with its arguments, so the four calls below lead to three
// questions and two runs.
TEST_F(CompileRun, PostProcessingAsksBeforeANewOrChangedCommand)
{
    const QString text = pathFor(QStringLiteral("Book.txt"));
    documenttest::writeBytes(text, "text");
    const QString tool = pathFor(QStringLiteral("tool"));
    // The script adds a line to runs.txt in its working directory, and the counter below looks for
    // that file beside the compiled text. The count is therefore right only if the command is
    // started in the folder of the text.
    documenttest::writeBytes(tool, "#!/bin/bash\necho ran >> runs.txt\n");
    // The script is started as a program, so it needs the permission to be executed, which a newly
    // written file does not have.
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVariantMap format {{PLMCompileFormatUsesPostProcessing, true}, {PLMCompileFormatPostProcessOption, qint64(1)},
        {PLMCompileFormatPostProcessPath, tool}, {PLMCompileFormatPostProcessArguments, QStringLiteral("-x")}};
    // Approvals outlive a run of the program. They are removed here, so that an old one does not
    // hide the first question, and again at the end, so that this one does not reach other tests.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
    PLMCompileDraftSheetController& sheet = openSheet();
    QString message;
    // Counts the word in the file. A missing file has to read as empty here, since nothing has run
    // at the time of the first check.
    const auto runs = [&] { return documenttest::readBytes(pathFor(QStringLiteral("runs.txt"))).count("ran"); };

    alertAnswers = {platform::AlertSecondButtonReturn}; // refused: nothing runs
    EXPECT_FALSE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(runs(), 0);
    // One answer serves both calls, because the second one must not ask. The alerts then number
    // two: the refusal and this approval.
    alertAnswers = {platform::AlertFirstButtonReturn}; // approved once: runs, and then runs without asking
    EXPECT_TRUE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_TRUE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(runs(), 2);
    EXPECT_EQ(alerts.size(), 2);
    // Only the arguments change, from "-x" to "-y", and the approval no longer covers the command.
    // The refusal leaves the count of runs at two.
    format.insert(PLMCompileFormatPostProcessArguments, QStringLiteral("-y")); // changed: asked again
    alertAnswers = {platform::AlertSecondButtonReturn};
    EXPECT_FALSE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(alerts.size(), 3);
    EXPECT_EQ(runs(), 2);
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
}

// Three parts use the same sheet one after the other: a compile with nothing included, a test
// compile with other values that is cancelled, and the Compile button, whose work is done later in
// the event loop. Each part relies on the state the one before has put back.
TEST_F(CompileRun, NothingToCompileTheDeferredCompileAndTheTestCompileRestoringItsValues)
{
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(7);
    // Nothing included: told, the Contents tab shows, the settings file is left alone.
    QList<PLMBinderDocumentPointer> items {project->chapterOne, project->chapterTwo};
    // The two chapters have to be taken out along with the scenes. One item still included would
    // give the compile something to write.
    items << project->scenes;
    for (const PLMBinderDocumentPointer& item : std::as_const(items))
        document->binderDocumentForUniqueID(item->uniqueID())->setIncludeInExport(false);
    // Kept as bytes, so that even a rewrite with equal values but another layout would be noticed.
    const QByteArray settings = documenttest::readBytes(settingsPath());
    // Another tab is chosen first, so that the Contents tab showing afterwards is the work of the
    // failed compile.
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::OptionsTab);
    sheet.compileOrSave(false);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("There is nothing to compile."));
    EXPECT_EQ(sheet.selectedOptionsTab(), PLMCompileDraftSheetController::ContentsTab);
    EXPECT_EQ(documenttest::readBytes(settingsPath()), settings);
    EXPECT_TRUE(sheet.window()->isVisible());
    // Includes the items again, because the Compile button further down needs a draft with text.
    for (const PLMBinderDocumentPointer& item : std::as_const(items))
        document->binderDocumentForUniqueID(item->uniqueID())->setIncludeInExport(true);

    // The test compile, cancelled in the panel: the window's three values and the engine's four are back.
    const QVariantMap format = sheet.formatCompileOptions();
    const QVariantMap formatSettings = sheet.formatSettingsValues();
    PLMCompileDraftHelper& engine = *sheet.compileDraftHelper();
    const QVariantMap engineFormat = engine.formatCompileOptions();
    const QVariantMap engineProject = engine.projectCompileOptions();
    const QVariantMap engineSettings = engine.formatSettings();
    // The identifier, the extension and the type (2 in place of 7) all differ from the current
    // ones, so a value that was not put back cannot pass by being equal.
    QVariantMap tested = format;
    tested.insert(PLMCompileFormatIdentifier, QStringLiteral("P-TESTED"));
    tested.insert(PLMCompileFormatPlainTextExtension, QStringLiteral("text"));
    // An empty optional means that the callback was not called, which a plain bool could not tell
    // from a call with false.
    std::optional<bool> finished;
    savePanelChoice.clear();
    PLMCompileRun::compileDraftUsingFormatCompileOptions_compileFileType(
        sheet, tested, 2, [&](bool written) { finished = written; });
    // Checked without running the event loop: with the panel cancelled, the callback has to come
    // before the call returns.
    ASSERT_TRUE(finished.has_value());
    EXPECT_FALSE(*finished);
    EXPECT_EQ(sheet.selectedCompileFileType(), 7u);
    EXPECT_EQ(sheet.formatCompileOptions(), format);
    EXPECT_EQ(sheet.formatSettingsValues(), formatSettings);
    EXPECT_EQ(engine.formatCompileOptions(), engineFormat);
    EXPECT_EQ(engine.projectCompileOptions(), engineProject);
    EXPECT_EQ(engine.formatSettings(), engineSettings);
    EXPECT_EQ(engine.compileFileType(), 7u);

    // The Compile button with the panel cancelled: nothing is written and the window stays.
    sheet.compileOrSave(false);
    // The button leaves the compile to the event loop, so its effects can be checked only after
    // the waiting events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet.window()->isVisible());
    // The Compile button: the file is written on the next turn of the event loop, then the window closes.
    const QString text = pathFor(QStringLiteral("Deferred.txt"));
    savePanelChoice = text;
    sheet.compileOrSave(false);
    // The file must not exist yet at this point. This shows that the button returns first and the
    // compile follows on its own turn.
    EXPECT_FALSE(QFileInfo::exists(text));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(text));
    EXPECT_FALSE(sheet.window()->isVisible());
    // The extension is remembered for the next plain-text compile.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(QStringLiteral("Novel.plum.PlainTextPathExtension")),
        QStringLiteral("txt"));
}

// Fills the engine as a compile would, writes the archive directly without a panel, and reads it
// back with Python, so that the program's own reader cannot hide a mistake of its writer.
TEST_F(CompileRun, WebArchiveIsAPropertyListAroundTheHTMLPage)
{
    const QString archive = pathFor(QStringLiteral("Book.webarchive"));
    PLMCompileDraftSheetController& sheet = openSheet();
    // The engine is set up from the window's settings before it compiles the text that is handed
    // to writeWebArchive along with it.
    PLMCompileRun(sheet).applyCompileSettingsToCompileDraftHelper();
    PLMCompileDraftHelper& engine = *sheet.compileDraftHelper();
    QString message;
    ASSERT_TRUE(PLMCompileRun::writeWebArchive(engine, engine.compiledAttributedString(), archive, &message))
        << message.toStdString();
    // Python's own reader of binary property lists.
    const QString read = compileruntest::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; r=plistlib.load(open(sys.argv[1],'rb'))['WebMainResource']; "
                           "print(r['WebResourceMIMEType'], r['WebResourceTextEncodingName']); "
                           "sys.stdout.flush(); sys.stdout.buffer.write(r['WebResourceData'])"),
            archive});
    EXPECT_TRUE(read.startsWith(QStringLiteral("text/html UTF-8\n"))) << read.toStdString();
    EXPECT_EQ(compileruntest::scenesInOrder(read), compileruntest::ExpectedOrder) << read.toStdString();
}

namespace compileruntest {

// Copies a folder with its subfolders, calling itself for each folder inside. QFile::copy does not
// overwrite, so the target should be new.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Without NoDotAndDotDot the listing would hold the folder itself and its parent, and the
    // copying would not end. Hidden entries are not listed, as QDir::Hidden is not asked for.
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyFolder(entry.absoluteFilePath(), to + u'/' + entry.fileName());
        else
            QFile::copy(entry.absoluteFilePath(), to + u'/' + entry.fileName());
    }
}

} // namespace compileruntest

// The fixture project (three chapters, bold and italic, a footnote, a comment, a picture and a table) with
// the default format, read back by LibreOffice and the poppler tools.
TEST_F(CompileRun, FixtureProjectComesOutWholeInEveryRichTextTypeAndAsLetterPDF)
{
    using namespace compileruntest;
    openFixtureProject();
    ASSERT_TRUE(document);

    const QStringList chapters {QStringLiteral("Alice walked in."), QStringLiteral("Bob arrived."),
        QStringLiteral("Rain fell."), QStringLiteral("The end.")};
    // Looks for each text after the place where the one before was found. Starting with at = -1
    // lets the first text stand at position 0, and a text not found gives -1, which is never
    // greater than at and so answers false. Unlike scenesInOrder, an extra occurrence earlier in
    // the text does no harm.
    const auto inOrder = [&chapters](const QString& text) {
        qsizetype at = -1;
        for (const QString& chapter : chapters) {
            const qsizetype next = text.indexOf(chapter, at + 1);
            if (next <= at)
                return false;
            at = next;
        }
        return true;
    };
    const QString out = pathFor(QStringLiteral("fixture-out"));
    QDir().mkpath(out);
    const QString pdf = out + QStringLiteral("/Book.pdf");
    ASSERT_TRUE(compileTo(1, pdf));
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 792 pts (letter)")));
    const QString pdfText = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(inOrder(pdfText)) << pdfText.toStdString();

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // RTF is written in either case, and its checks come before the test is skipped for want of
    // LibreOffice.
    QList<std::pair<quint64, QString>> cases {{2, QStringLiteral("Book.rtf")}};
    if (!soffice.isEmpty())
        cases << std::pair {4, QStringLiteral("Book.docx")} << std::pair {5, QStringLiteral("Book.doc")}
              << std::pair {6, QStringLiteral("Book.odt")};
    for (const auto& [type, file] : cases) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(compileTo(type, out + u'/' + file)) << alerts.value(0).text.toStdString();
    }
    // The RTF keeps the footnote's text and the picture.
    const QByteArray rtf = documenttest::readBytes(out + QStringLiteral("/Book.rtf"));
    EXPECT_TRUE(rtf.contains("\\footnote")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("A footnote here.")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pict")) << rtf.constData();
    if (soffice.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "LibreOffice is not installed";
    // The zipped types carry the picture as a part of their own.
    for (const QString& file : {QStringLiteral("Book.docx"), QStringLiteral("Book.odt")}) {
        const QString parts = runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import zipfile,sys; print(*zipfile.ZipFile(sys.argv[1]).namelist())"),
                out + u'/' + file});
        // DOCX keeps its pictures under word/media and ODT under Pictures, so either name in the
        // list of parts will do.
        EXPECT_TRUE(parts.contains(QStringLiteral("media/")) || parts.contains(QStringLiteral("Pictures/")))
            << file.toStdString() << ": " << parts.toStdString();
    }
    for (const auto& [type, file] : cases) {
        SCOPED_TRACE(file.toStdString());
        // The files share the base name Book, so their texts would overwrite one another in a
        // common folder.
        const QString folder = out + QStringLiteral("/txt-") + QString::number(type);
        QDir().mkpath(folder);
        // The profile lies in the test's own folder. With the user's profile, a LibreOffice that
        // is already open could take over the request, and the call would end without the text
        // being written here.
        runTool(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + pathFor(QStringLiteral("profile")),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                QStringLiteral("--outdir"), folder, out + u'/' + file});
        const QString text = QString::fromUtf8(
            documenttest::readBytes(folder + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".txt")));
        EXPECT_TRUE(inOrder(text)) << text.toStdString();
        // Text export leaves footnote texts out; their marker stays.
        for (const char* expected : {"bold", "italic.1", "Cell A1", "Cell B2"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    }
}

// The fixture's linked footnote in a PDF: at the foot of the page of its marker, or after the text when the
// project exports linked footnotes as endnotes.
TEST_F(CompileRun, TheFixturesFootnoteTextIsPrintedWhereTheOptionPutsIt)
{
    using namespace compileruntest;
    openFixtureProject();
    ASSERT_TRUE(document);
    const QString note = QStringLiteral("A footnote here.");
    // Compiles the same project twice and looks for the note on different pages. In both runs it
    // has to occur once in the whole PDF.
    for (const bool asEndnotes : {false, true}) {
        SCOPED_TRACE(asEndnotes ? "endnotes" : "page footnotes");
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(1);
        sheet.projectCompileOptions()->setValue(PLMCompileProjectExportLinkedFootnotesAsEndnotes, asEndnotes);
        const QString pdf = pathFor(asEndnotes ? QStringLiteral("Endnotes.pdf") : QStringLiteral("Footnotes.pdf"));
        savePanelChoice = pdf;
        ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
        QStringList pages;
        // The line reads like "Pages: 3". Cutting off its first six characters and trimming the
        // rest leaves the number. The pages are then taken out one at a time, with the same first
        // and last page, and simplified() turns line breaks into spaces so that a wrapped note is
        // still found. Without such a line the list stays empty and the assertion below fails.
        for (const QString& line : runTool(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
            if (line.startsWith(QStringLiteral("Pages:")))
                for (int page = 1; page <= line.mid(6).trimmed().toInt(); ++page)
                    pages << runTool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                            QStringLiteral("-")})
                                 .simplified();
        ASSERT_FALSE(pages.isEmpty());
        // The page with the first scene also carries the footnote's marker, so a page footnote has
        // to be on it.
        const QString& reference = *std::find_if(pages.begin(), pages.end(),
            [](const QString& page) { return page.contains(QStringLiteral("Alice walked in.")); });
        const QString& last = pages.constLast();
        // The marker follows the anchor; its number opens the page footnote.
        EXPECT_TRUE(reference.contains(QStringLiteral("italic.1"))) << reference.toStdString();
        const QString& holder = asEndnotes ? last : reference;
        // Counted over all pages, so the note can be neither printed in both places nor repeated.
        EXPECT_EQ(pages.join(u' ').count(note), 1) << pages.join(u'|').toStdString();
        const qsizetype at = holder.indexOf(note);
        ASSERT_GE(at, 0) << pages.join(u'|').toStdString();
        // On its page the note must follow the marker, and as an endnote it must follow the last
        // scene. Its place is what the option decides, not just whether it is there.
        EXPECT_GT(at, holder.indexOf(asEndnotes ? QStringLiteral("The end.") : QStringLiteral("italic.1")));
        // The two characters before the note must be its number and a space, as in "1 A footnote
        // here."
        if (!asEndnotes)
            EXPECT_EQ(holder.mid(at - 2, 2), QStringLiteral("1 ")) << holder.toStdString();
    }
}

// Outputs without footnotes of their own keep the fixture's footnote marked: plain text between the format's
// markers when it says so, else as a numbered endnote; RTFD and web archive as endnotes with a small raised
// number in the sentence and the notes after a rule, which the web archive's page draws as "<hr>". Never
// unmarked.
TEST_F(CompileRun, FootnotesOfFlatOutputsStayMarked)
{
    using namespace compileruntest;
    openFixtureProject();
    ASSERT_TRUE(document);
    const QString note = QStringLiteral("A footnote here.");
    // The word joiner (U+2060) has no width and forbids a line break, so the number cannot slip to
    // the next line away from its word.
    const QString wordJoiner(QChar(0x2060));
    struct Case {
        quint64 type;
        bool inlineOption;
        bool betweenMarkers;
    };
    for (const Case& row :
        {Case {7, true, true}, Case {7, false, false}, Case {3, false, false}, Case {16, false, false}}) {
        SCOPED_TRACE(QStringLiteral("type %1, inline %2").arg(row.type).arg(row.inlineOption).toStdString());
        PLMCompileDraftSheetController& sheet = openSheet();
        // The window's settings go into the engine first. The type and the two format options are
        // then put over them for this row, so this order has to stay.
        PLMCompileRun(sheet).applyCompileSettingsToCompileDraftHelper();
        PLMCompileDraftHelper& engine = *sheet.compileDraftHelper();
        engine.setCompileFileType(row.type);
        QVariantMap format = engine.formatCompileOptions();
        format.insert(PLMCompileFormatPlainTextUseInlineFootnotes, row.inlineOption);
        format.insert(PLMCompileFormatEndnotesHaveSeparator, true);
        engine.setFormatCompileOptions(format);
        const platform::MutableAttributedString compiled = engine.compiledAttributedString();
        const QString text = compiled.string();
        EXPECT_EQ(text.count(note), 1) << text.toStdString();
        if (row.betweenMarkers) {
            // Here the note itself stands in the sentence: "italic.[A footnote here.]". There is
            // no endnote to look for, and the row ends.
            EXPECT_TRUE(text.contains(QStringLiteral("italic.[") + note + u']')) << text.toStdString();
            continue;
        }
        const qsizetype noteAt = text.indexOf(note);
        EXPECT_GT(noteAt, text.indexOf(QStringLiteral("The end."))) << text.toStdString();
        if (row.type == 7) {
            EXPECT_TRUE(text.contains(QStringLiteral("italic.[1]"))) << text.toStdString();
            // Searched backwards from the note, so that the dashes found are a separator in front
            // of it.
            EXPECT_TRUE(text.lastIndexOf(QStringLiteral("----------"), noteAt) >= 0) << text.toStdString();
            continue;
        }
        const qsizetype marker = text.indexOf(QStringLiteral("italic.") + wordJoiner + u'1');
        ASSERT_GE(marker, 0) << text.toStdString();
        // This is the index of the digit. "italic." has seven characters and the word joiner is
        // one more, so a match at 100 puts the digit at 108.
        const qsizetype number = marker + 8 + wordJoiner.length() - 1;
        // A raised number may be given as superscript or as a baseline offset. A missing attribute
        // counts as 0, so the sum is above 0 when either of them raises the digit.
        EXPECT_GT(compiled.attribute(platform::SuperscriptAttributeName, number).toInt()
                + compiled.attribute(platform::BaselineOffsetAttributeName, number).toDouble(),
            0);
        // The rule: a picture of its own line between the text and its notes.
        const qsizetype rule = text.lastIndexOf(QChar(0xFFFC), noteAt);
        ASSERT_GT(rule, text.indexOf(QStringLiteral("The end."))) << text.toStdString();
        EXPECT_TRUE(compiled.attribute(platform::AttachmentAttributeName, rule).isValid());
        // Between the rule and the note there is a line break, the number and a space, and nothing
        // else.
        EXPECT_EQ(text.mid(rule + 1, noteAt - rule - 1), QStringLiteral("\n1 ")) << text.toStdString();
        if (row.type != 16)
            continue;
        const QString archive = pathFor(QStringLiteral("Notes.webarchive"));
        QString message;
        ASSERT_TRUE(PLMCompileRun::writeWebArchive(engine, compiled, archive, &message)) << message.toStdString();
        const QString page = runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import plistlib,sys; r=plistlib.load(open(sys.argv[1],'rb'))['WebMainResource']; "
                               "sys.stdout.buffer.write(r['WebResourceData'])"),
                archive});
        // On the page the order has to be the last scene, the rule and then the note. The last
        // check excludes the form with the note in brackets inside the sentence.
        const qsizetype hr = page.indexOf(QStringLiteral("<hr>"));
        EXPECT_GT(hr, page.indexOf(QStringLiteral("The end."))) << page.toStdString();
        EXPECT_GT(page.indexOf(note), hr) << page.toStdString();
        EXPECT_FALSE(page.contains(u'[' + note)) << page.toStdString();
    }
}

// Collects what the run asks of the "Export" panel in place of showing it. One real compile to
// Notes.md comes first, so that there is a remembered extension to offer, and three cancelled ones
// record the requests for types 7, 10 and 2.
TEST_F(CompileRun, ThePanelOffersTheExtensionsAndViewsOfTheType)
{
    using Accessory = PLMCompileRun::ExportPanelRequest::Accessory;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString package = QStringLiteral("Novel.plum");
    // Both values change what the panel offers, so they are removed before the test and again
    // after it.
    defaults.removeObject(package + QStringLiteral(".PlainTextPathExtension"));
    defaults.removeObject(QStringLiteral("AddTXTExtensionToPlainTextFiles"));
    std::vector<PLMCompileRun::ExportPanelRequest> requests;
    PLMCompileRun::setExportPanelPresenter([&](const PLMCompileRun::ExportPanelRequest& request, QWidget*) {
        requests.push_back(request);
        return std::optional<PLMCompileRun::ExportPanelAnswer>();
    });
    PLMCompileDraftSheetController& sheet = openSheet();
    // A plain-text compile whose file was given the extension "md".
    sheet.chooseFileType(7);
    savePanelChoice = pathFor(QStringLiteral("Notes.md"));
    // The recording presenter would cancel the compile, and nothing would be remembered. It is
    // taken out for this one run, so that the answer in savePanelChoice is used.
    PLMCompileRun::setExportPanelPresenter(nullptr);
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    PLMCompileRun::setExportPanelPresenter([&](const PLMCompileRun::ExportPanelRequest& request, QWidget*) {
        requests.push_back(request);
        // An empty answer is a cancelled panel. No file is written, so the three requests all see
        // the name and extension remembered from Notes.md.
        return std::optional<PLMCompileRun::ExportPanelAnswer>();
    });
    for (quint64 type : {7, 10, 2})
        if (sheet.chooseFileType(type), sheet.selectedCompileFileType() == type)
            PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    PLMCompileRun::setExportPanelPresenter(nullptr);
    ASSERT_EQ(requests.size(), 3u);

    const PLMCompileRun::ExportPanelRequest& plain = requests.at(0);
    EXPECT_EQ(plain.accessory, Accessory::PlainText);
    // The check box names the type's own extension, whatever extension is remembered.
    EXPECT_EQ(plain.extensionButtonTitle, QStringLiteral("Append \".txt\" extension."));
    EXPECT_EQ(plain.proposedName, QStringLiteral("Notes.md"));
    EXPECT_EQ(plain.extensions, QStringList {QStringLiteral("md")}); // the check box is off
    // The Fountain compile after it takes the remembered extension, and offers its own types.
    const PLMCompileRun::ExportPanelRequest& fountain = requests.at(1);
    EXPECT_EQ(fountain.extensionButtonTitle, QStringLiteral("If no extension is provided, use \".fountain\"."));
    EXPECT_EQ(fountain.proposedName, QStringLiteral("Notes.md"));
    EXPECT_EQ(
        fountain.extensions, (QStringList {QStringLiteral("fountain"), QStringLiteral("spmd"), QStringLiteral("txt")}));
    EXPECT_TRUE(fountain.allowsOtherFileTypes);
    EXPECT_NE(requests.at(2).accessory, Accessory::PlainText);
    EXPECT_EQ(requests.at(2).extensions, QStringList {QStringLiteral("rtf")});

    // The check box: on forces the type's extensions, off goes back to the remembered one.
    QStringList allowed;
    bool others = true;
    // Switching the box changes both outputs and the stored default. On gives just "txt" with no
    // other types allowed, and off gives "md" from the request with other types allowed.
    PLMCompileRun::toggleAddTXTExtension(true, plain, &allowed, &others);
    EXPECT_EQ(allowed, QStringList {QStringLiteral("txt")});
    EXPECT_FALSE(others);
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("AddTXTExtensionToPlainTextFiles")));
    PLMCompileRun::toggleAddTXTExtension(false, plain, &allowed, &others);
    EXPECT_EQ(allowed, QStringList {QStringLiteral("md")});
    EXPECT_TRUE(others);
    defaults.removeObject(QStringLiteral("AddTXTExtensionToPlainTextFiles"));
    defaults.removeObject(package + QStringLiteral(".PlainTextPathExtension"));
}

// Makes two kinds of writer fail, a post-processing script and a Kindle writer, and catches what
// would be shown in the log panel. The two logs arrive in one list, so the second is at index 1.
TEST_F(CompileRun, AFailingToolOrKindleWriterShowsItsLogInThePanel)
{
    QStringList logs;
    PLMCompileRun::setLogPanelPresenter([&logs](const QString& log, QWidget*) { logs << log; });
    const QString text = pathFor(QStringLiteral("Book.txt"));
    documenttest::writeBytes(text, "text");
    const QString tool = pathFor(QStringLiteral("failing"));
    // The script writes its complaint to standard error and ends with code 2. The log must be that
    // output unchanged, with the line break that echo adds, while the message stays the general
    // one.
    documenttest::writeBytes(tool, "#!/bin/bash\necho 'line 3: bad input' >&2\nexit 2\n");
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QVariantMap format {{PLMCompileFormatUsesPostProcessing, true},
        {PLMCompileFormatPostProcessOption, qint64(1)}, {PLMCompileFormatPostProcessPath, tool}};
    // A new command is asked about before it runs. Without the approval, the failure would be the
    // refusal and there would be no log.
    alertAnswers = {platform::AlertFirstButtonReturn};
    PLMCompileDraftSheetController& sheet = openSheet();
    QString message;
    EXPECT_FALSE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(message, QStringLiteral("The file could not be created."));
    EXPECT_EQ(logs, QStringList {QStringLiteral("line 3: bad input\n")});

    PLMCompileRun::setKindleWriter(
        PLMCompileOutputType::KindleKF8, [](const platform::AttributedString&, const QString&, QString*, QString* log) {
            *log = QStringLiteral("Error: no cover");
            return false;
        });
    sheet.chooseFileType(13);
    ASSERT_EQ(sheet.selectedCompileFileType(), 13u);
    QString failure;
    // Compiles straight to a path, without the "Export" panel and its questions.
    EXPECT_FALSE(PLMCompileRun(sheet).compileToPath(pathFor(QStringLiteral("Book.mobi")), {}, &failure));
    EXPECT_EQ(logs.value(1), QStringLiteral("Error: no cover"));
    PLMCompileRun::setKindleWriter(PLMCompileOutputType::KindleKF8, nullptr);
    PLMCompileRun::setLogPanelPresenter(nullptr);
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
}

// Writes one MultiMarkdown file and one Pandoc file and looks for the scenes in the files
// themselves. The second Pandoc compile, with another extension, has to fail with one alert.
TEST_F(CompileRun, MultiMarkdownAndPandocTypesGoThroughTheirWriters)
{
    using namespace compileruntest;
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        SKIP_OR_FAIL_IN_CI() << "pandoc is not installed";
    const QString out = pathFor(QStringLiteral("mmd_out"));
    QDir().mkpath(out);
    ASSERT_TRUE(compileTo(30, out + QStringLiteral("/Book.md")));
    EXPECT_EQ(
        scenesInOrder(QString::fromUtf8(documenttest::readBytes(out + QStringLiteral("/Book.md")))), ExpectedOrder);
    ASSERT_TRUE(compileTo(51, out + QStringLiteral("/Book.xml")));
    EXPECT_EQ(
        scenesInOrder(QString::fromUtf8(documenttest::readBytes(out + QStringLiteral("/Book.xml")))), ExpectedOrder);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).text.toStdString();
    // Pandoc's result is looked for under the type's extension: another one fails with the writer's message.
    EXPECT_FALSE(compileTo(51, out + QStringLiteral("/Book.docbook")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().text.startsWith(QStringLiteral("The file could not be created.")))
        << alerts.first().text.toStdString();
}

namespace {
// The linked footnote of the letters scene gets a numbered list, so notes with lists go through every writer.
void putNumberedListIntoLinkedFootnote(const QString& package)
{
    // Comments and linked footnotes are stored beside the text of their item, whose folder is
    // named after its identifier.
    const QString comments
        = package + QStringLiteral("/Files/Data/D1000000-0000-4000-8000-000000000014/content.comments");
    QByteArray data = documenttest::readBytes(comments);
    // The whole RTF of the note is replaced, braces included, so the new text has to be a complete
    // RTF document. It brings its own list table, and \ls1 ties the paragraphs "stamp" and "seal"
    // to that list. If the old text is not found nothing is replaced, and the later checks for
    // "stamp" fail.
    data.replace("{\\rtf1\\ansi A linked footnote.}",
        R"({\rtf1\ansi{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;})"
        R"({\levelnumbers\'01;}\fi-360\li720}\listid1}}{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})"
        R"(\pard A linked footnote with a list:\par)"
        "\n"
        R"(\pard\ls1\ilvl0\fi-360\li720{\listtext\tab 1.\tab}stamp\par)"
        "\n"
        R"(\pard\ls1\ilvl0\fi-360\li720{\listtext\tab 2.\tab}seal})");
    // The file is closed by its destructor at the end of the function, so the data is on disk
    // before openFixtureProject opens the package.
    QFile file(comments);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}
} // namespace

// With the program's own DOCX writer installed, compiling the fixture to DOCX needs no LibreOffice: the
// package is the writer's, passes the schema, and LibreOffice reads the chapters back in order.
TEST_F(CompileRun, DocxIsWrittenByTheProgramsOwnWriterWithoutLibreOffice)
{
    using namespace compileruntest;
    openFixtureProject(putNumberedListIntoLinkedFootnote);
    ASSERT_TRUE(document);
    PLMCompileRun::installFrameworkDocxWriter();
    const QString out = pathFor(QStringLiteral("docx-out"));
    QDir().mkpath(out);
    const QString docx = out + QStringLiteral("/Book.docx");
    // The inline footnote goes to the end, the linked ones stay at the foot of the page; comments are kept.
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(4);
    // This splits the notes into the counts checked below: the inline footnote becomes the one
    // endnote, and the two linked notes stay footnotes.
    sheet.projectCompileOptions()->setValue(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    sheet.projectCompileOptions()->setValue(PLMCompileProjectRemoveComments, false);
    savePanelChoice = docx;
    const QByteArray path = qgetenv("PATH");
    // The folder is not created, so no program can be found through the PATH while the draft is
    // compiled. The old value is put back straight after, since the checks below need python3 and
    // LibreOffice.
    qputenv("PATH", pathFor(QStringLiteral("no-tools")).toLocal8Bit()); // no soffice to fall back on
    // The result is kept and asserted further down, after the PATH and the two writer hooks are
    // back. An assertion here would end the test before that.
    const bool compiled = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    qputenv("PATH", path);
    PLMCompileRun::setOutputWriter(PLMCompileOutputType::DOCX, nullptr);
    JXDocxWriting::setWriter(nullptr);
    ASSERT_TRUE(compiled) << alerts.value(0).text.toStdString();
    // Returns the named part of the package as text. If there is no such part, Python fails and
    // the answer is empty, so the check that uses it fails too.
    const auto part = [&docx](const QString& name) {
        return runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())"),
                docx, name});
    };
    EXPECT_TRUE(
        part(QStringLiteral("docProps/app.xml")).contains(QStringLiteral("<Application>Plumener</Application>")));
    const QString schema
        = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("docx/wordprocessingml.rng"));
    const QStringList names = runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import zipfile,sys; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))"), docx})
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : names)
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))
            EXPECT_TRUE(testtools::validatesAgainstRelaxNG(part(name).trimmed().toUtf8(), schema))
                << name.toStdString();
    // The fixture's notes, comments, pictures and tables come through as DOCX's own; the picture used three
    // times is stored once.
    EXPECT_TRUE(part(QStringLiteral("word/footnotes.xml")).contains(QStringLiteral("A footnote here.")));
    EXPECT_TRUE(part(QStringLiteral("word/endnotes.xml")).contains(QStringLiteral("An inline footnote.")));
    // From here to the end of the test this name is the XML of the main part and hides the
    // fixture's project.
    const QString document = part(QStringLiteral("word/document.xml"));
    EXPECT_EQ(document.count(QStringLiteral("<w:footnoteReference ")), 2);
    EXPECT_EQ(document.count(QStringLiteral("<w:endnoteReference ")), 1);
    // The four ranges belong to the comments whose authors are listed further down: Ada twice, Ben
    // and Cleo.
    EXPECT_EQ(document.count(QStringLiteral("<w:commentRangeStart ")), 4);
    EXPECT_EQ(document.count(QStringLiteral("<w:commentRangeEnd ")), 4);
    EXPECT_EQ(document.count(QStringLiteral("<w:tbl>")), 2);
    EXPECT_EQ(document.count(QStringLiteral("<w:drawing>")), 3);
    EXPECT_EQ(names.filter(QStringLiteral("word/media/")).size(), 1) << names.join(u' ').toStdString();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The checks of the package above need no LibreOffice and have run by now. The rest read the
    // file through it, so on the CI machine a missing LibreOffice is a failure, and elsewhere a
    // skip.
    if (soffice.isEmpty()) {
        if (testtools::runningInCI())
            FAIL() << "LibreOffice is missing in CI";
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    ASSERT_EQ(testtools::convertWithLibreOffice(docx, QStringLiteral("txt:Text (encoded):UTF8"), out).exitCode, 0);
    const QString text = QString::fromUtf8(documenttest::readBytes(out + QStringLiteral("/Book.txt")));
    EXPECT_EQ(scenesInOrder(text), ExpectedOrder) << text.toStdString();
    for (const char* expected : {"bold", "italic", "She waited\nby the clock, pressed close"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // The footnote's reference mark follows its anchor.
    EXPECT_TRUE(text.contains(QStringLiteral(".1\tShe waited"))) << text.toStdString();

    // The project's styles by name, and the styled paragraph's own settings over its style's.
    const QString body = part(QStringLiteral("word/document.xml"));
    // The paragraph takes away a tab stop that its style sets at 560 twentieths of a point, which
    // is 28 points.
    EXPECT_TRUE(body.contains(QStringLiteral("<w:tab w:val=\"clear\" w:pos=\"560\"/>"))) << body.toStdString();
    // The flat form of ODT is a single XML file, so the checks below can search it as text without
    // unpacking it.
    ASSERT_EQ(testtools::convertWithLibreOffice(docx, QStringLiteral("fodt"), out).exitCode, 0);
    const QString odt = QString::fromUtf8(documenttest::readBytes(out + QStringLiteral("/Book.fodt")));
    // Cuts out the definition from the style's name to its closing tag and takes the attribute's
    // value from that piece, so a value of a later style is not picked up. A missing style or
    // attribute gives an empty string, which twips turns into 0.
    const auto styleAttribute = [&odt](const QString& style, const QString& attribute) {
        const qsizetype at = odt.indexOf(QStringLiteral("style:name=\"%1\"").arg(style));
        const QString definition
            = at < 0 ? QString() : odt.mid(at, odt.indexOf(QStringLiteral("</style:style>"), at) - at);
        return QRegularExpression(attribute + QStringLiteral("=\"([^\"]*)\"")).match(definition).captured(1);
    };
    // A length of the ODT in twentieths of a point.
    const auto twips = [](const QString& length) {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("^(-?[0-9.]+)(in|cm|pt)$")).match(length);
        const double value = match.captured(1).toDouble();
        // An inch has 1440 twentieths of a point, a centimetre 1440 / 2.54, and a point 20. "14pt"
        // gives 280 and "0.5in" gives 720. Text that does not match has no captures and gives 0.
        return match.captured(2) == u"in" ? value * 1440
            : match.captured(2) == u"cm"  ? value * 1440 / 2.54
                                          : value * 20;
    };
    EXPECT_TRUE(odt.contains(QStringLiteral("style:display-name=\"Heading 1\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("style:name=\"Emphasis\"")));
    // The tolerance allows for lengths rounded in the conversion to inches or centimetres. 739 is
    // 36.95 points, 1360 is 68 points and 280 is 14 points.
    EXPECT_NEAR(twips(styleAttribute(QStringLiteral("Body"), QStringLiteral("fo:margin-left"))), 739, 1.5)
        << odt.toStdString();
    EXPECT_NEAR(twips(styleAttribute(QStringLiteral("Body"), QStringLiteral("fo:margin-right"))), 1360, 1.5);
    EXPECT_NEAR(twips(styleAttribute(QStringLiteral("Body"), QStringLiteral("fo:line-height"))), 280, 1.5);
    const QRegularExpressionMatch spacing
        = QRegularExpression(QStringLiteral("fo:letter-spacing=\"([^\"]+)\"")).match(odt);
    // This is the first letter spacing in the file. A value of -5 is a quarter of a point closer
    // together.
    EXPECT_NEAR(twips(spacing.captured(1)), -5, 0.5) << spacing.captured(0).toStdString();
    EXPECT_TRUE(odt.contains(QStringLiteral("xlink:href=\"https://example.org/timetable\"")));

    // Notes by class, comments with their authors and ranges, real lists and the table's spans.
    const auto notes = [&odt](const char* noteClass) {
        return odt.count(
            QRegularExpression(QStringLiteral("<text:note [^>]*text:note-class=\"%1\"").arg(QLatin1String(noteClass))));
    };
    EXPECT_EQ(notes("footnote"), 2) << odt.toStdString();
    EXPECT_EQ(notes("endnote"), 1);
    QStringList authors;
    // The pattern takes the nearest author name after the start of an annotation. The dot has to
    // match line breaks, because the elements may be spread over several lines.
    for (const QRegularExpressionMatch& match :
        QRegularExpression(QStringLiteral("<office:annotation\\b.*?<dc:creator>([^<]*)</dc:creator>"),
            QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(odt))
        authors << match.captured(1);
    EXPECT_EQ(authors, QStringList({"Ada", "Ada", "Ben", "Cleo"})) << odt.toStdString();
    EXPECT_EQ(odt.count(QStringLiteral("<office:annotation-end ")), 4);
    // Cleo's comment runs over two paragraphs: one range, its end in the next paragraph.
    const qsizetype cleo = odt.indexOf(QStringLiteral("<dc:creator>Cleo</dc:creator>"));
    ASSERT_GE(cleo, 0);
    const qsizetype cleoEnd = odt.indexOf(QStringLiteral("<office:annotation-end "), cleo);
    EXPECT_TRUE(odt.mid(cleo, cleoEnd - cleo).contains(QStringLiteral("</text:p>")));
    // The linked footnote holds a list of its own.
    const QRegularExpressionMatch listNote
        = QRegularExpression(QStringLiteral("<text:note [^>]*>(?:(?!</text:note>).)*?stamp.*?</text:note>"),
            QRegularExpression::DotMatchesEverythingOption)
              .match(odt);
    EXPECT_TRUE(listNote.captured(0).contains(QStringLiteral("<text:list "))) << listNote.captured(0).toStdString();
    // Lower bounds, so that further styles and items written by LibreOffice do not fail the test.
    EXPECT_GE(odt.count(QStringLiteral("<text:list-style ")), 3);
    EXPECT_GE(odt.count(QStringLiteral("<text:list-item>")), 7);
    EXPECT_TRUE(odt.contains(QStringLiteral("table:number-columns-spanned=\"2\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("table:number-rows-spanned=\"2\"")));
    for (const char* marker :
        {"1. Open the letters", "a. the thick one first", "2. Read them aloud", "\u2022 stamps", "\u2022 seals"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(marker))) << marker << "\n" << text.toStdString();
    // The picture three times at its size: an inch wide, four pixels to the inch.
    ASSERT_EQ(testtools::convertWithLibreOffice(docx, QStringLiteral("pdf"), out).exitCode, 0);
    // The first two lines that pdfimages prints are its column titles and a row of dashes, and
    // mid(2) drops them.
    const QStringList images
        = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out + QStringLiteral("/Book.pdf")})
              .split(u'\n', Qt::SkipEmptyParts)
              .mid(2);
    ASSERT_EQ(images.size(), 3) << images.join(u'\n').toStdString();
    for (const QString& image : images) {
        const QStringList columns = image.simplified().split(u' ');
        // Columns 3 and 4 are the width and height in pixels, and column 12 is the horizontal
        // resolution. Four pixels at four to the inch make a picture one inch wide.
        EXPECT_EQ(columns.value(3), QStringLiteral("4")) << image.toStdString();
        EXPECT_EQ(columns.value(4), QStringLiteral("4")) << image.toStdString();
        EXPECT_EQ(columns.value(12), QStringLiteral("4")) << image.toStdString();
    }
}

// Compiles the fixture with the program's ePub writer and reads parts of the archive with unzip:
// the chapters for the class and the picture, the stylesheet for the rule of that class, and the
// notes page for the list.
TEST_F(CompileRun, EPub3OfTheFixtureCarriesItsStylesAsClasses)
{
    REQUIRE_TOOL("unzip");
    openFixtureProject(putNumberedListIntoLinkedFootnote);
    PLMCompileRun::installEBookWriters();
    const QString epub = pathFor(QStringLiteral("Fixture.epub"));
    ASSERT_TRUE(compileTo(11, epub));
    QString chapters;
    // The three body files are joined into one string, because the checks ask whether something is
    // in the book and not in which chapter.
    for (const QString& name : {"OPS/body.xhtml", "OPS/body1.xhtml", "OPS/body2.xhtml"})
        chapters += QString::fromUtf8(testtools::runTool("unzip", {"-p", epub, name}).standardOutput);
    EXPECT_TRUE(chapters.contains(QStringLiteral("class=\"body\""))) << chapters.toStdString();
    EXPECT_TRUE(chapters.contains(QStringLiteral("Rain fell."))) << chapters.toStdString();
    EXPECT_TRUE(chapters.contains(QStringLiteral("<img "))) << chapters.toStdString();
    const QString css
        = QString::fromUtf8(testtools::runTool("unzip", {"-p", epub, "OPS/css/stylesheet.css"}).standardOutput);
    EXPECT_TRUE(css.contains(QStringLiteral(".body"))) << css.toStdString();
    // The linked note's list stays a list on the notes page, not one broken open inside a paragraph.
    const QString notes
        = QString::fromUtf8(testtools::runTool("unzip", {"-p", epub, "OPS/footnotes.xhtml"}).standardOutput);
    // The item closes directly after its text, which shows that the list entries came through as
    // list items.
    EXPECT_TRUE(notes.contains(QStringLiteral("stamp</li>"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("seal</li>"))) << notes.toStdString();
    // The check by epubcheck is left out where the tool is not installed, but its absence counts
    // as a failure on the CI machine.
    if (!testtools::findTool("epubcheck").isEmpty()) {
        const testtools::ToolResult check = testtools::epubcheck(epub);
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    } else if (testtools::runningInCI()) {
        ADD_FAILURE() << "epubcheck is missing in CI";
    }
    // Writers for ePub and for Kindle are kept under separate hooks, so both pairs are taken out.
    // Other tests rely on these types having no writer.
    for (const PLMCompileOutputType type : {PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
        PLMCompileRun::setOutputWriter(type, nullptr);
    for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
        PLMCompileRun::setKindleWriter(type, nullptr);
}

// Installs the e-book writers, checks the archive at byte level and with the outside tools that
// are there, compiles twice to compare the book's identifier, and ends with a Kindle compile that
// cannot find its converter.
TEST_F(CompileRun, EBookTypesCompileThroughTheGenerator)
{
    // An ePub from the compile window: a zip archive whose first entry is the stored mimetype. (The legacy
    // types are offered only by formats that list them.)
    PLMCompileRun::installEBookWriters();
    for (const quint64 type : {11, 12, 13, 14})
        EXPECT_TRUE(PLMCompileRun::unavailableReasonForCompileFileType(type).isEmpty()) << type;
    const QString epub = pathFor(QStringLiteral("Book3.epub"));
    ASSERT_TRUE(compileTo(11, epub));
    const QByteArray bytes = documenttest::readBytes(epub);
    EXPECT_TRUE(bytes.startsWith("PK")) << bytes.left(40).toStdString();
    // The header of a zip entry takes 30 bytes, followed by the name and then the data. "mimetype"
    // has 8 characters and "application/epub+zip" has 20, which makes the 28 bytes compared. They
    // stand side by side like this only when the entry comes first, is not compressed and has no
    // extra field.
    EXPECT_EQ(bytes.mid(30, 28), "mimetypeapplication/epub+zip");
    // Its chapters come from the compiled text: the project's styles as classes, the stylesheet beside them, and
    // epubcheck finds no error.
    if (!testtools::findTool("unzip").isEmpty()) {
        const QString first
            = QString::fromUtf8(testtools::runTool("unzip", {"-p", epub, "OPS/body.xhtml"}).standardOutput);
        EXPECT_TRUE(first.contains(QStringLiteral("Alice walked in."))) << first.toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("href=\"css/stylesheet.css\""))) << first.toStdString();
        EXPECT_FALSE(testtools::runTool("unzip", {"-p", epub, "OPS/css/stylesheet.css"}).standardOutput.isEmpty());
    }
    if (!testtools::findTool("epubcheck").isEmpty()) {
        const testtools::ToolResult check = testtools::epubcheck(epub);
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    } else if (testtools::runningInCI()) {
        ADD_FAILURE() << "epubcheck is missing in CI";
    }
    // A second compile is the same book to a reader's library: the identifier made for the first is kept in
    // the project's compile settings.
    if (!testtools::findTool("unzip").isEmpty()) {
        // As the window's Compile button does: the settings taken and saved, then the compile.
        const auto compileAndSave = [&](const QString& path) {
            PLMCompileDraftSheetController& sheet = openSheet();
            sheet.chooseFileType(11);
            EXPECT_TRUE(sheet.compileMayStart());
            // The settings are saved before the compile, in the order the window uses. The second
            // call opens the sheet anew and has to find the identifier of the first book.
            EXPECT_TRUE(sheet.saveCompileSettings());
            savePanelChoice = path;
            return PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
        };
        const QString first = pathFor(QStringLiteral("Book3 first.epub"));
        const QString again = pathFor(QStringLiteral("Book3 again.epub"));
        ASSERT_TRUE(compileAndSave(first));
        ASSERT_TRUE(compileAndSave(again));
        const auto identifierOf = [](const QString& book) {
            const QString opf
                = QString::fromUtf8(testtools::runTool("unzip", {"-p", book, "OPS/content.opf"}).standardOutput);
            const QRegularExpressionMatch match
                = QRegularExpression(QStringLiteral("<dc:identifier[^>]*>([^<]+)</dc:identifier>")).match(opf);
            return match.captured(1);
        };
        // Checked first, because two books without an identifier would also compare as equal.
        EXPECT_FALSE(identifierOf(first).isEmpty());
        EXPECT_EQ(identifierOf(again), identifierOf(first));
        PLMCompileDraftSheetController& sheet = openSheet();
        // Saves once more and then reads the file with a manager of its own, so the identifier is
        // shown to be on disk and not just in the open project.
        ASSERT_TRUE(sheet.saveCompileSettings());
        PLMProjectCompileSettingsDataManager stored;
        ASSERT_TRUE(stored.readFromURL(QUrl::fromLocalFile(sheet.compileDraftHelper()->projectCompileOptionsPath())));
        // The book may carry more around the identifier and write its letters in another case, so
        // this asks whether it contains the stored value. An empty value would be contained in any
        // text, hence the check that follows.
        EXPECT_TRUE(identifierOf(first).contains(
            stored.projectCompileOptions().value(PLMCompileProjectEBookGeneratedIdentifier).toString(),
            Qt::CaseInsensitive));
        EXPECT_FALSE(
            stored.projectCompileOptions().value(PLMCompileProjectEBookGeneratedIdentifier).toString().isEmpty());
    }
    // Kindle without calibre's converter: the reason names calibre and nothing is written.
    const QByteArray path = qgetenv("PATH");
    QDir().mkpath(pathFor(QStringLiteral("empty-bin")));
    // With an empty folder as the PATH and no stored path for the converter, the Kindle compile
    // has nothing to run. The PATH is put back before the test ends, as later tests start their
    // tools through it.
    qputenv("PATH", QFile::encodeName(pathFor(QStringLiteral("empty-bin"))));
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEBookKindleGenPath"));
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(13);
    QString failure;
    EXPECT_FALSE(PLMCompileRun(sheet).compileToPath(pathFor(QStringLiteral("Book.mobi")), {}, &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("calibre"))) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("Book.mobi"))));
    qputenv("PATH", path);
    for (const PLMCompileOutputType type : {PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
        PLMCompileRun::setOutputWriter(type, nullptr);
    for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
        PLMCompileRun::setKindleWriter(type, nullptr);
}

namespace compileruntest {

// A DOCX whose one paragraph shows an EMF picture at 48 by 24 points, as Word writes a pasted drawing.
QByteArray docxWithEnhancedMetafile(const QByteArray& metafile)
{
    const QByteArray namespaces = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                                  "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                                  "xmlns:o=\"urn:schemas-microsoft-com:office:office\"";
    // The smallest package that serves here: the content types, the document, its relationships
    // and the picture. The drawing's r:id "rId5" has to be the same as the Id in the relationships
    // part, whose target "media/image1.emf" is relative to the word folder.
    const QList<JXZipArchiveEntry> entries {
        {QStringLiteral("[Content_Types].xml"),
            QByteArrayLiteral("<?xml version=\"1.0\"?><Types "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
                              "PartName=\"/word/document.xml\" ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>")},
        {QStringLiteral("word/document.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document " + namespaces
                + "><w:body><w:p><w:r><w:t xml:space=\"preserve\">A drawing: </w:t></w:r><w:r><w:object><v:shape "
                  "style=\"width:48pt;height:24pt\"><v:imagedata r:id=\"rId5\" o:title=\"\"/></v:shape></w:object>"
                  "</w:r></w:p></w:body></w:document>"},
        {QStringLiteral("word/_rels/document.xml.rels"),
            QByteArrayLiteral("<?xml version=\"1.0\"?><Relationships "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                              "Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                              "image\" Target=\"media/image1.emf\"/></Relationships>")},
        {QStringLiteral("word/media/image1.emf"), metafile}};
    // The fixed time gives the entries the same time stamp in every run. If the archive cannot be
    // made, the answer is an empty array, and the import in the test then fails.
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr)
        .value_or(QByteArray());
}

// The pixel sizes of the pictures pdfimages lists in the PDF ("width x height").
QStringList pdfPictureSizes(const QString& pdf)
{
    QStringList sizes;
    const QStringList lines
        = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) {
        // A picture's soft mask (its transparency) is listed as a picture of its own.
        const QStringList columns = line.simplified().split(u' ');
        // The third column names the kind. A line starting "1 0 image 144 72" gives "144x72",
        // while a line of the kind "smask" is passed over, so a transparent picture is not counted
        // twice.
        if (columns.value(2) == u"image")
            sizes << columns.value(3) + QStringLiteral("x") + columns.value(4);
    }
    return sizes;
}

} // namespace compileruntest

// Windows metafile pictures of received files (a WMF and an EMF in RTF, an EMF in DOCX) come in drawn at the size
// their files show them; the project saved and opened again keeps them, and they are compiled into DOCX and PDF
// at those sizes. A metafile that cannot be drawn leaves its mark, and the import's closing message names it.
TEST_F(CompileRun, ReceivedMetafilePicturesComeInDrawnAndAreCompiled)
{
    using namespace compileruntest;
    using namespace metafilesamples;
    if (!platform::Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile converters (libemf2svg, libwmf) are not installed";
    REQUIRE_TOOL("pdfimages");
    PLMImportPanelsController::install();
    // The guard takes the import controller out on every way out of the test, including an
    // assertion that fails halfway.
    const auto uninstall = qScopeGuard([] { setImportControllerMaker(nullptr); });
    JXDocxParser::installAsDocxReader();
    openFixtureProject();
    ASSERT_TRUE(document);
    // The sizes are in twentieths of a point: 1440 by 720 makes 72 by 36 points, and 2880 by 1440
    // makes 144 by 72. The third picture keeps just the first 88 bytes of its data and so cannot
    // be drawn. It carries the name "Chart", by which the messages call it.
    const QByteArray rtf = "{\\rtf1\\ansi\\pard Figures {\\pict\\wmetafile8\\picw5292\\pich2646\\picwgoal1440"
                           "\\pichgoal720 "
        + hexadecimal(windowsMetafile(200, 100, Qt::red))
        + "} and {\\*\\shppict{\\pict\\emfblip\\picwgoal2880\\pichgoal1440 "
        + hexadecimal(enhancedMetafile(200, 100, Qt::blue)) + "}} and {\\pict\\emfblip{\\*\\nisusfilename Chart}"
        + "\\picwgoal1000\\pichgoal600 " + hexadecimal(enhancedMetafile(200, 100, Qt::blue).left(88)) + "}.\\par}";
    const QString rtfPath = writeFile(QStringLiteral("Received/Figures.rtf"), rtf);
    const QString docxPath = writeFile(
        QStringLiteral("Received/Drawing.docx"), docxWithEnhancedMetafile(enhancedMetafile(200, 100, Qt::green)));
    auto* importer
        = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(*document).importController());
    ASSERT_TRUE(importer);
    // Both files go in one import to the start of the draft. The checks below rely on the results
    // coming in the order of the files, so the first is the RTF.
    const PLMBinderDocumentList made = importer->importFiles_intoParent_atIndex(
        {rtfPath, docxPath}, PLMImportProjectPort::of(*document).draftFolder(), 0);
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(importer->lastImportResultsMessage().contains(QStringLiteral("\u201CChart.emf\u201D (Figures.rtf)")))
        << importer->lastImportResultsMessage().toStdString();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("Chart.emf")));

    const QString package = pathFor(QStringLiteral("Fixture.plum"));
    ASSERT_TRUE(document->saveDocument(nullptr));
    // Saves still waiting are finished before the project is closed, so that the copy opened next
    // reads everything from disk.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    document->close();
    documents.clear();
    document = open(package);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    documents << document;

    // The pictures as the reopened project holds them: drawn, at their sizes in points.
    QList<QSizeF> sizes;
    for (const PLMBinderDocumentPointer& item : made) {
        // The items in made belong to the project that was closed. Their identifiers are still
        // valid, and the reopened project's own items are found through them.
        const PLMBinderDocumentPointer reopened = document->binderDocumentForUniqueID(item->uniqueID());
        ASSERT_TRUE(reopened);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(reopened);
        ASSERT_TRUE(storage);
        const platform::AttributedString text(*storage);
        // An attachment sits on a single character, so going through the text one character at a
        // time finds the pictures in reading order. Characters without one are passed over.
        for (qsizetype index = 0; index < text.length(); ++index) {
            const auto attachment = platform::identityObject<platform::TextAttachment>(
                text.attribute(platform::AttachmentAttributeName, index));
            if (!attachment)
                continue;
            const platform::Image image = platform::Image::fromData(attachment->fileWrapper()->regularFileContents());
            ASSERT_FALSE(image.isNull());
            // Bounds that are empty mean that no size of its own is set for the attachment, and
            // the picture is then shown at its natural size.
            sizes << (attachment->bounds().isEmpty() ? image.size() : attachment->bounds().size());
        }
        if (item == made.first())
            EXPECT_TRUE(text.string().contains(QStringLiteral("MISSING_IMAGE:Chart.emf")))
                << text.string().toStdString();
    }
    // Two pictures from the RTF and then the one from the DOCX. The picture that could not be
    // drawn leaves text and no attachment, so it adds no size.
    EXPECT_EQ(sizes, QList<QSizeF>({QSizeF(72, 36), QSizeF(144, 72), QSizeF(48, 24)}));

    // Compiled, each is in the output at its size, drawn at two pixels a point, beside the fixture's three.
    PLMCompileRun::setPrintRunner(nullptr);
    const QString pdf = pathFor(QStringLiteral("Book.pdf"));
    ASSERT_TRUE(compileTo(1, pdf)) << alerts.value(alerts.size() - 1).text.toStdString();
    QStringList pictures = pdfPictureSizes(pdf);
    // Twice the sizes in points: 72 by 36 gives 144x72, 144 by 72 gives 288x144, and 48 by 24
    // gives 96x48. The sizes found are removed from the list.
    for (const QString& expected : {QStringLiteral("144x72"), QStringLiteral("288x144"), QStringLiteral("96x48")}) {
        EXPECT_EQ(pictures.count(expected), 1) << expected.toStdString() << " in " << pictures.join(u' ').toStdString();
        pictures.removeAll(expected);
    }
    // The fixture's picture three times; the undrawable one's mark may be drawn in its place.
    EXPECT_EQ(pictures.count(QStringLiteral("4x4")), 3) << pictures.join(u' ').toStdString();

    PLMCompileRun::installFrameworkDocxWriter();
    const QString docx = pathFor(QStringLiteral("Book.docx"));
    // The result is held back until the two writer hooks are out again, since a failed assertion
    // would leave them installed for later tests.
    const bool compiled = compileTo(4, docx);
    PLMCompileRun::setOutputWriter(PLMCompileOutputType::DOCX, nullptr);
    JXDocxWriting::setWriter(nullptr);
    ASSERT_TRUE(compiled);
    const QString body = runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())"),
            docx});
    // Their extents in EMU (12,700 a point).
    for (const char* extent :
        {"cx=\"914400\" cy=\"457200\"", "cx=\"1828800\" cy=\"914400\"", "cx=\"609600\" cy=\"304800\""})
        EXPECT_TRUE(body.contains(QLatin1String(extent))) << extent;
}
