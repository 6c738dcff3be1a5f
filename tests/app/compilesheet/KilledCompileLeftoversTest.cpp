// What a compile killed with SIGKILL leaves (the private folder beside a PDF, a working folder in the
// temporary folder, the e-book's work folder, the converter's profile) goes with the next run of its kind; a
// run's still in use, and others' folders, stay.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/TemporaryFolderScope.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/foundation/JXFileManagerAdditions.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace killedcompileleftoverstest {

// The processes of the system whose command line holds the text (read from /proc), this one aside.
QStringList processesWith(const QByteArray& text)
{
    QStringList found;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || pid == QCoreApplication::applicationPid())
            continue;
        QFile commandLine(processes.filePath(entry + QStringLiteral("/cmdline")));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = commandLine.readAll();
        if (line.contains(text))
            found << entry + u' ' + QString::fromLocal8Bit(line).replace(QChar(0), u' ');
    }
    return found;
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QThread::msleep(50);
    return condition();
}

QStringList entriesOf(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

class KilledCompileLeftovers : public CompileSheetTest {
protected:
    void TearDown() override
    {
        m_temporaryFolder.reset();
        for (const PLMCompileOutputType type : {PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
            PLMCompileRun::setKindleWriter(type, {});
        CompileSheetTest::TearDown();
    }

    // Runs the current test again in a child process, which compiles into the folder the variable names; started,
    // not awaited.
    static void startThisTestAgain(QProcess& child, const QString& outVariable, const QString& out)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(outVariable, out);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2")
                    .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    }

    bool compile(quint64 type, const QString& output)
    {
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-LEFT"));
        options.insert(PLMCompileFormatName, QStringLiteral("Left"));
        options.insert(PLMCompileFormatSupportedFileTypes, types({1, 6, 11, 50}));
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/Left.plmformat"), manager.xmlData());
        writeSettings(qint64(type),
            {{1, QStringLiteral("P-LEFT")}, {6, QStringLiteral("P-LEFT")}, {11, QStringLiteral("P-LEFT")},
                {50, QStringLiteral("P-LEFT")}});
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(type);
        EXPECT_EQ(sheet.selectedCompileFileType(), type);
        savePanelChoice = output;
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        alerts.clear();
        const bool compiled = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
        for (const ShownAlert& alert : std::as_const(alerts))
            ADD_FAILURE() << alert.title.toStdString() << ": " << alert.text.toStdString();
        return compiled;
    }

    // The folder's entries made as a killed run, a running one and someone else left them.
    QStringList leave(const QString& folder, const QString& prefix, const QString& foreign)
    {
        const QString killed = prefix + testtools::endedProcessOwnerToken() + QStringLiteral("-aB3dE9");
        const QString running = prefix + testtools::runningProcessOwnerToken() + QStringLiteral("-aB3dE9");
        for (const QString& name : {killed, running, foreign})
            documenttest::writeBytes(QDir(folder).filePath(name + QStringLiteral("/part.pdf")), "%PDF");
        QStringList kept {running, foreign};
        kept.sort();
        return kept;
    }

    // A private temporary folder for this test and the tools it starts.
    QString useTemporaryFolder()
    {
        const QString temporary = pathFor(QStringLiteral("tmp"));
        m_temporaryFolder.emplace(temporary);
        return temporary;
    }

    // A folder named as an older version named it, untouched for two days.
    void leaveStale(const QString& folder, const QString& name)
    {
        const QString path = QDir(folder).filePath(name);
        documenttest::writeBytes(path + QStringLiteral("/part.pdf"), "%PDF");
        JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime().addDays(-2), path);
    }

    static QStringList entriesStartingWith(const QString& folder, const QString& prefix)
    {
        QStringList names = entriesOf(folder);
        names.removeIf([&](const QString& name) { return !name.startsWith(prefix); });
        return names;
    }

    std::optional<TemporaryFolderScope> m_temporaryFolder;
};

TEST_F(KilledCompileLeftovers, TheNextPDFCompileRemovesTheFolderAKilledOneLeftBesideItsOutput)
{
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QStringList kept = leave(out, QStringLiteral(".plum-pdf-"), QStringLiteral(".plum-pdf-mine"));
    ASSERT_TRUE(compile(1, out + QStringLiteral("/Book.pdf")));
    QStringList expected = kept;
    expected << QStringLiteral("Book.pdf");
    expected.sort();
    EXPECT_EQ(entriesOf(out), expected);
}

TEST_F(KilledCompileLeftovers, TheNextPandocCompileRemovesTheWorkingFolderAKilledOneLeft)
{
    REQUIRE_TOOL("pandoc");
    const QString temporary = useTemporaryFolder();
    const QStringList kept
        = leave(temporary, QStringLiteral("plm_temp_pandoc_files-"), QStringLiteral("qt_temp-Xy12Zw"));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(compile(50, out + QStringLiteral("/Book.docx")));
    const QStringList left = entriesOf(temporary);
    for (const QString& name : kept)
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
    for (const QString& name : left)
        EXPECT_FALSE(name.startsWith(QStringLiteral("plm_temp_pandoc_files-")) && !kept.contains(name))
            << name.toStdString();
}

// A compile killed with SIGKILL while the PDF is written (the child process ends itself halfway through the
// printed file) leaves its private folder beside the output; the next PDF compile into the folder removes it.
TEST_F(KilledCompileLeftovers, APDFCompileKilledWhileWritingLeavesNothingOnceTheNextOneEnds)
{
    const QString out = pathFor(QStringLiteral("out"));
    if (const QString childOut = qEnvironmentVariable("PLM_KILLED_PDF_OUT"); !childOut.isEmpty()) {
        PLMCompileRun::setPrintRunner([](JXPageLayoutView&, const QString& path, QString*) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("%PDF-1.4\n% cut here");
                file.flush();
            }
            std::fflush(nullptr);
            ::kill(::getpid(), SIGKILL);
            return false;
        });
        compile(1, childOut + QStringLiteral("/Book.pdf"));
        // Not killed: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }
    QDir().mkpath(out);
    QProcess child;
    startThisTestAgain(child, QStringLiteral("PLM_KILLED_PDF_OUT"), out);
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child compile did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed:\n"
                                                       << child.readAll().toStdString();
    const QStringList left = entriesOf(out);
    ASSERT_EQ(left.size(), 1) << left.join(u", "_qs).toStdString();
    EXPECT_TRUE(left.first().startsWith(QStringLiteral(".plum-pdf-"))) << left.first().toStdString();

    PLMCompileRun::setPrintRunner(nullptr);
    ASSERT_TRUE(compile(1, out + QStringLiteral("/Book.pdf")));
    EXPECT_EQ(entriesOf(out), QStringList {QStringLiteral("Book.pdf")});
}

TEST_F(KilledCompileLeftovers, TheNextEPubCompileRemovesTheWorkFolderAKilledOneLeft)
{
    const QString temporary = useTemporaryFolder();
    const QStringList kept = leave(temporary, QStringLiteral("EBOOK_TEMP-"), QStringLiteral("EBOOK_TEMP"));
    leaveStale(temporary, QStringLiteral("EBOOK_TEMP-2"));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    PLMCompileRun::installEBookWriters();
    ASSERT_TRUE(compile(11, out + QStringLiteral("/Book.epub")));
    PLMEBookGenerator::waitForWorkFolderRemovals();
    EXPECT_EQ(entriesStartingWith(temporary, QStringLiteral("EBOOK_TEMP")), kept);
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/Book.epub")).isFile());
}

TEST_F(KilledCompileLeftovers, TheNextConverterRunRemovesTheProfileFolderAKilledOneLeft)
{
    const QString temporary = useTemporaryFolder();
    QStringList kept = leave(temporary, QStringLiteral("plm-converter-"), QStringLiteral("plm-converter-Xy12Zw"));
    leaveStale(temporary, QStringLiteral("plm-converter-Ab34Cd"));
    QString own;
    {
        // A converter run of a new process makes its profile folder first.
        JXAsposePanelsController converter;
        own = QFileInfo(converter.privateProfilePath()).fileName();
        EXPECT_TRUE(own.startsWith(QStringLiteral("plm-converter-") + platform::temporaryOwnerToken() + u'-'))
            << own.toStdString();
        QStringList expected = kept;
        expected << own;
        expected.sort();
        EXPECT_EQ(entriesStartingWith(temporary, QStringLiteral("plm-converter-")), expected);
    }
    EXPECT_FALSE(entriesOf(temporary).contains(own));
}

// An ePub compile killed with SIGKILL while it writes the book's text (the child ends itself in the content
// writer, the chapter written): its work folder holds the text; the next ePub compile and the next converter
// run leave nothing of the killed one.
TEST_F(KilledCompileLeftovers, AnEPubCompileKilledWhileWritingLeavesNothingOnceTheNextOneEnds)
{
    if (const QString childOut = qEnvironmentVariable("PLM_KILLED_EPUB_OUT"); !childOut.isEmpty()) {
        PLMEBookGenerator::setHTML5ContentWriter(
            {[](PLMEBookGenerator&, const QString& contentFolder, const std::optional<QString>&, QVariantList*,
                 QVariantList*, QStringList*, QString*, platform::Error*) {
                 QFile chapter(QDir(contentFolder).filePath(QStringLiteral("chapter-1.xhtml")));
                 if (chapter.open(QIODevice::WriteOnly)) {
                     chapter.write("<p>The words of the book.</p>");
                     chapter.flush();
                 }
                 std::fflush(nullptr);
                 ::kill(::getpid(), SIGKILL);
                 return false;
             },
                {}});
        PLMCompileRun::installEBookWriters();
        compile(11, childOut + QStringLiteral("/Book.epub"));
        // Not killed: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }
    const QString temporary = useTemporaryFolder();
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    QProcess child;
    startThisTestAgain(child, QStringLiteral("PLM_KILLED_EPUB_OUT"), out);
    ASSERT_TRUE(child.waitForStarted()) << "the child compile did not start";
    const QString killedOwner = testtools::ownerTokenOfPid(child.processId());
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child compile did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed:\n"
                                                       << child.readAll().toStdString();
    const QStringList work = entriesStartingWith(temporary, QStringLiteral("EBOOK_TEMP-") + killedOwner + u'-');
    ASSERT_EQ(work.size(), 1) << entriesOf(temporary).join(u", "_qs).toStdString();
    EXPECT_TRUE(QFileInfo::exists(temporary + u'/' + work.first() + QStringLiteral("/Book/OPS/chapter-1.xhtml")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/Book.epub")));

    PLMCompileRun::installEBookWriters();
    ASSERT_TRUE(compile(11, out + QStringLiteral("/Book.epub")));
    PLMEBookGenerator::waitForWorkFolderRemovals();
    JXAsposePanelsController().privateProfilePath();
    for (const QString& name : entriesOf(temporary))
        EXPECT_FALSE(name.contains(killedOwner)) << name.toStdString();
    EXPECT_TRUE(entriesStartingWith(temporary, QStringLiteral("EBOOK_TEMP")).isEmpty())
        << entriesOf(temporary).join(u", "_qs).toStdString();
}

// An ODT compile killed with SIGKILL while LibreOffice converts the manuscript: neither the launcher nor the
// office process it started outlives the kill, and once the next ODT compile ends no work folder is left.
TEST_F(KilledCompileLeftovers, AnODTCompileKilledWhileConvertingLeavesNoConverterAndNoFolder)
{
    REQUIRE_TOOL("soffice");
    if (const QString childOut = qEnvironmentVariable("PLM_KILLED_ODT_OUT"); !childOut.isEmpty()) {
        compile(6, childOut + QStringLiteral("/Book.odt"));
        // Not killed while converting: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }
    const QString temporary = useTemporaryFolder();
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    QProcess child;
    startThisTestAgain(child, QStringLiteral("PLM_KILLED_ODT_OUT"), out);
    ASSERT_TRUE(child.waitForStarted()) << "the child compile did not start";
    const QString killedOwner = testtools::ownerTokenOfPid(child.processId());
    // The office process runs under the child's profile folder, which names the child, on the manuscript in the
    // child's work folder.
    const QByteArray profile = (QStringLiteral("plm-converter-") + killedOwner).toUtf8();
    const QString workPrefix = QStringLiteral("plm-convert-") + killedOwner + u'-';
    const auto converting = [&] {
        const QStringList found = processesWith(profile);
        return !entriesStartingWith(temporary, workPrefix).isEmpty()
            && std::any_of(
                found.cbegin(), found.cend(), [&](const QString& process) { return process.contains(workPrefix); });
    };
    waitUntil([&] { return child.state() == QProcess::NotRunning || converting(); }, 120000);
    ASSERT_TRUE(child.state() != QProcess::NotRunning && converting()) << "the office process never converted:\n"
                                                                       << child.readAll().toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(30000));
    // The kill reaches the office process through its group's watcher, which the end of the child wakes.
    EXPECT_TRUE(waitUntil([&] { return processesWith(profile).isEmpty(); }, 20000))
        << processesWith(profile).join(u'\n').toStdString();
    // Stopped, not left to end its work: the killed run's folder holds no converted document.
    const QStringList work = entriesStartingWith(temporary, workPrefix);
    ASSERT_FALSE(work.isEmpty()) << entriesOf(temporary).join(u", "_qs).toStdString();
    for (const QString& folder : work)
        EXPECT_EQ(
            QDir(temporary + u'/' + folder + QStringLiteral("/out")).entryList({QStringLiteral("*.odt")}, QDir::Files),
            QStringList())
            << folder.toStdString();

    ASSERT_TRUE(compile(6, out + QStringLiteral("/Book.odt")));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/Book.odt")).isFile());
    for (const QString& name : entriesOf(temporary))
        EXPECT_FALSE(name.contains(killedOwner) || name.startsWith(QStringLiteral("plm-convert-")))
            << name.toStdString();
    EXPECT_TRUE(processesWith(profile).isEmpty());
}

} // namespace killedcompileleftoverstest
