// The compile road of the compile window: the settings saved by Save and Compile, the "Export" panel, the
// writer of each output type (the files read back by LibreOffice and the poppler tools), the remembered file
// name and folder, and failures told without losing the window.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QProcess>
#include <QStandardPaths>

using compilesheettest::CompileSheetTest;

namespace compileruntest {

QString runTool(const QString& program, const QStringList& arguments, const QString& folder = {})
{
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
    const QStringList scenes {QStringLiteral("Alice walked in."), QStringLiteral("Bob arrived."),
        QStringLiteral("Rain fell."), QStringLiteral("The end.")};
    QList<std::pair<qsizetype, QString>> found;
    for (const QString& scene : scenes) {
        const qsizetype at = text.indexOf(scene);
        if (at >= 0)
            found.append({at, scene});
    }
    std::sort(found.begin(), found.end());
    QStringList order;
    for (const auto& [at, scene] : found)
        order << scene;
    return order;
}

const QStringList ExpectedOrder {QStringLiteral("Alice walked in."), QStringLiteral("Bob arrived."),
    QStringLiteral("Rain fell."), QStringLiteral("The end.")};

} // namespace compileruntest

class CompileRun : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // A format without a type list writes every type.
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
        QMap<qint64, QString> lastUsed;
        for (qint64 type : {0, 1, 2, 3, 4, 5, 6, 7, 9})
            lastUsed.insert(type, QStringLiteral("P-ANY"));
        writeSettings(2, lastUsed);
        // Never the real print dialog.
        PLMCompileRun::setPrintRunner([](JXPageLayoutView&, const QString&, QString* message) {
            *message = QStringLiteral("no printer in tests");
            return false;
        });
    }
    void TearDown() override
    {
        PLMCompileRun::setOutputWriter(9, nullptr);
        PLMCompileRun::setPrintRunner(nullptr);
        CompileSheetTest::TearDown();
    }

    // Compiles the project to the type into the file; whether the run answered success.
    bool compileTo(quint64 type, const QString& path)
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(type);
        EXPECT_EQ(sheet.selectedCompileFileType(), type);
        if (sheet.selectedCompileFileType() != type)
            return false;
        savePanelChoice = path;
        return PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    }
};

TEST_F(CompileRun, RichTextTypesGiveTheDraftThroughLibreOffice)
{
    using namespace compileruntest;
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
    if (!soffice.isEmpty()) {
        cases.append({4, QStringLiteral("Book.docx"), QStringLiteral("Book.docx")});
        cases.append({6, QStringLiteral("Book.odt"), QStringLiteral("Book.odt")});
    }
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
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMCompileRun::compileFilenameAutosaveName(package)),
        QStringLiteral("Book"));
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("CompileFolder")).toString(), out);
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString texts = pathFor(QStringLiteral("texts"));
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.file.toStdString());
        const QString folder = texts + u'/' + QString::number(sample.type);
        QDir().mkpath(folder);
        runTool(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + pathFor(QStringLiteral("profile")),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                QStringLiteral("--outdir"), folder, out + u'/' + sample.converted});
        const QString text = QString::fromUtf8(documenttest::readBytes(
            folder + u'/' + QFileInfo(sample.converted).completeBaseName() + QStringLiteral(".txt")));
        EXPECT_EQ(scenesInOrder(text), ExpectedOrder) << text.toStdString();
    }
}

TEST_F(CompileRun, PdfIsLetterPagesWithTheChaptersInOrder)
{
    using namespace compileruntest;
    PLMCompileRun::setPrintRunner(nullptr); // a PDF is saved by the print job itself, without a dialog
    const QString pdf = pathFor(QStringLiteral("Book.pdf"));
    ASSERT_TRUE(compileTo(1, pdf));
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(scenesInOrder(text), ExpectedOrder) << text.toStdString();
}

TEST_F(CompileRun, PrintGoesToThePrintOperationWithoutAPanel)
{
    int printed = 0;
    PLMCompileRun::setPrintRunner([&](JXPageLayoutView&, const QString& path, QString*) {
        ++printed;
        EXPECT_TRUE(path.isEmpty());
        return true;
    });
    savePanelChoice = pathFor(QStringLiteral("never.pdf"));
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(0);
    EXPECT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(savePanelsShown, 0);
}

TEST_F(CompileRun, PlainTextCancelAndWritersNotYetInstalled)
{
    // Plain text: the compiled text as UTF-8.
    const QString text = pathFor(QStringLiteral("Book.txt"));
    ASSERT_TRUE(compileTo(7, text));
    const QString written = QString::fromUtf8(documenttest::readBytes(text));
    EXPECT_EQ(compileruntest::scenesInOrder(written), compileruntest::ExpectedOrder);
    EXPECT_FALSE(written.contains(QChar(0xFFFC)));

    // A cancelled panel writes nothing and tells nothing.
    savePanelChoice.clear();
    PLMCompileDraftSheetController& sheet = openSheet();
    EXPECT_FALSE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    EXPECT_TRUE(alerts.isEmpty());

    // A type whose writer is not installed fails with the fixed alert naming the file; an installed writer
    // gets the compiled text.
    const QString fdx = pathFor(QStringLiteral("Script.fdx"));
    EXPECT_FALSE(compileTo(9, fdx));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("The file could not be exported."));
    EXPECT_TRUE(alerts.at(0).text.contains(QStringLiteral("Script.fdx")));
    EXPECT_FALSE(QFileInfo::exists(fdx));
    QString received;
    PLMCompileRun::setOutputWriter(9, [&](const platform::AttributedString& compiled, const QString& path, QString*) {
        received = compiled.string();
        return documenttest::writeBytes(path, "<FinalDraft/>"), true;
    });
    EXPECT_TRUE(compileTo(9, fdx));
    EXPECT_TRUE(received.contains(QStringLiteral("Rain fell.")));
    EXPECT_TRUE(QFileInfo::exists(fdx));
}

TEST_F(CompileRun, SaveWritesTheSettingsAndPostsOrKeepsTheWindowOnFailure)
{
    PLMCompileDraftSheetController& sheet = openSheet();
    QStringList posted;
    std::vector<platform::ObserverToken> observers;
    for (const QString& name : {PLMCompileDraftSettingsWereSavedNotification,
             QStringLiteral("PLMBinderDocumentsMetaDataDidChangeNotification"),
             QStringLiteral("PLMBinderDocumentsSectionTypesDidChangeNotification"),
             QStringLiteral("PLMPageLayoutSettingsDidChangeNotification")})
        observers.push_back(
            platform::observe(name, nullptr, [&posted](const platform::Notification& n) { posted << n.name; }));
    sheet.compileOrSave(true);
    posted.removeDuplicates();
    EXPECT_EQ(posted.size(), 4) << posted.join(u' ').toStdString();
    EXPECT_EQ(posted.first(), PLMCompileDraftSettingsWereSavedNotification);
    EXPECT_EQ(
        compileruntest::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), settingsPath()}), QString());
    EXPECT_FALSE(sheet.isWindowLoaded() && sheet.window()->isVisible());

    // A settings file that cannot be replaced (a folder holds its name): the error is shown and Save keeps
    // the window open.
    PLMCompileDraftSheetController& again = openSheet();
    QFile::remove(settingsPath());
    QDir().mkpath(settingsPath() + QStringLiteral("/inside"));
    again.compileOrSave(true);
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("The compile settings could not be saved."));
    EXPECT_TRUE(again.window()->isVisible());
}

TEST_F(CompileRun, PostProcessingAsksBeforeANewOrChangedCommand)
{
    const QString text = pathFor(QStringLiteral("Book.txt"));
    documenttest::writeBytes(text, "text");
    const QString tool = pathFor(QStringLiteral("tool"));
    documenttest::writeBytes(tool, "#!/bin/bash\necho ran >> runs.txt\n");
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVariantMap format {{PLMCompileFormatUsesPostProcessing, true}, {PLMCompileFormatPostProcessOption, qint64(1)},
        {PLMCompileFormatPostProcessPath, tool}, {PLMCompileFormatPostProcessArguments, QStringLiteral("-x")}};
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
    PLMCompileDraftSheetController& sheet = openSheet();
    QString message;
    const auto runs = [&] { return documenttest::readBytes(pathFor(QStringLiteral("runs.txt"))).count("ran"); };

    alertAnswers = {platform::AlertSecondButtonReturn}; // refused: nothing runs
    EXPECT_FALSE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(runs(), 0);
    alertAnswers = {platform::AlertFirstButtonReturn}; // approved once: runs, and then runs without asking
    EXPECT_TRUE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_TRUE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(runs(), 2);
    EXPECT_EQ(alerts.size(), 2);
    format.insert(PLMCompileFormatPostProcessArguments, QStringLiteral("-y")); // changed: asked again
    alertAnswers = {platform::AlertSecondButtonReturn};
    EXPECT_FALSE(PLMCompileRun(sheet).postProcessTextFile(text, format, &message));
    EXPECT_EQ(alerts.size(), 3);
    EXPECT_EQ(runs(), 2);
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
}

TEST_F(CompileRun, MultiMarkdownAndPandocTypesGoThroughTheirWriters)
{
    using namespace compileruntest;
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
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
