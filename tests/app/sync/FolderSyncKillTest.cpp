// A sync run with an external folder killed at any moment (a child process ends itself with SIGKILL) before
// the project is saved, or inside the save that follows it, or a save that fails on a full disk: the next run
// brings the project and the folder into step again with one text per file and one file per text, never
// importing a file a second time, and the project opens with no recovered copies of the texts the run brought in.
#include "FolderSyncTestSupport.h"
#include "app/sync/PLMFolderSyncJournal.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/AtomicWriteLeftovers.h"
#include "support/FullDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

using Controller = PLMFolderSyncSheetController;

const char* const KillAtVariable = "PLM_FOLDER_SYNC_KILL_AT";
const char* const ProjectVariable = "PLM_FOLDER_SYNC_PROJECT";
const char* const FolderVariable = "PLM_FOLDER_SYNC_FOLDER";

const QStringList ProjectTitles {u"Storm"_qs, u"Caf\u00E9"_qs, u"Harbour"_qs, u"Letters"_qs};
// The chapter folder is synced with a file of its own as well.
const QStringList FolderTitles {u"Chapter One"_qs};
const QStringList FileTitles {
    u"Arrival"_qs, u"Departure"_qs, u"Interlude"_qs, u"Market Day"_qs, u"Night Train"_qs, u"Snow"_qs};

class FolderSyncKillTest : public FolderSyncTest {
protected:
    // A novel of four texts never synced, and a sync folder whose Draft holds six plain-text files written
    // elsewhere (the sync format is RTF: each is converted, written anew and the old file removed).
    void makeProjectAndFolder(const QString& projectPath, const QString& folderPath)
    {
        documenttest::ProjectBuilder project(projectPath);
        const PLMBinderDocumentPointer chapter
            = project.add(project.draft, PLMBinderDocument::FolderType, u"Chapter One"_qs);
        for (const QString& title : ProjectTitles)
            project.add(chapter, PLMBinderDocument::TextType, title, u"The text of "_qs + title + u'.');
        project.write();
        const QDir draft(QDir(folderPath).filePath(u"Draft"_qs));
        ASSERT_TRUE(QDir().mkpath(draft.path()));
        for (const QString& title : FileTitles)
            documenttest::writeBytes(draft.filePath(title + u".txt"_qs), ("Written elsewhere: " + title).toUtf8());
    }

    // The titles below the Draft folder after a whole run, sorted: the chapter, the project's texts and the files'.
    static QStringList syncedTitles()
    {
        QStringList titles = FolderTitles + ProjectTitles + FileTitles;
        titles.sort();
        return titles;
    }

    // The project and the sync folder of one case, in a folder of the case's name.
    std::pair<QString, QString> casePaths(const QString& name) const
    {
        const QString base = pathFor(name);
        return {QDir(base).filePath(u"Novel.plum"_qs), QDir(base).filePath(u"Sync Folder"_qs)};
    }

    void openWithController(const QString& projectPath, const QString& folderPath)
    {
        document = open(projectPath);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        controller = std::make_unique<Controller>(makeFolderSyncProject(*document));
        controller->loadSettings();
        controller->setFolderPath(folderPath);
        controller->saveSettings();
    }

    bool run() { return controller->syncProjectWithFolderAndSaveSettingsIfNecessary(true); }

    // Closes the project openWithController opened and forgets the alerts it showed.
    void closeProject()
    {
        controller.reset();
        document->close();
        document.reset();
        alerts.clear();
    }

    struct ChildRun {
        bool ended = false;
        QProcess::ExitStatus exitStatus = QProcess::NormalExit;
        QByteArray output;
    };
    // Runs the current test again in a child of this executable, with the environment and the project and folder
    // named, for three minutes at the most.
    static ChildRun runChild(QProcessEnvironment environment, const QString& projectPath, const QString& folderPath)
    {
        environment.insert(QString::fromLatin1(ProjectVariable), projectPath);
        environment.insert(QString::fromLatin1(FolderVariable), folderPath);
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {u"--gtest_filter="_qs + QString::fromUtf8(test.test_suite_name()) + u'.'
                + QString::fromUtf8(test.name())});
        ChildRun run;
        run.ended = child.waitForFinished(180000);
        run.exitStatus = child.exitStatus();
        run.output = child.readAll();
        return run;
    }

    // In the child: a run that ends itself at the moment named, "turn:N" (at the N-th turn of the event loop
    // the run makes, one before each text) or "unsaved" (the run done, the project not saved).
    [[noreturn]] void runUntilKilled(const QString& moment)
    {
        openWithController(qEnvironmentVariable(ProjectVariable), qEnvironmentVariable(FolderVariable));
        const auto kill = [] {
            std::fflush(nullptr);
            ::kill(::getpid(), SIGKILL);
        };
        int turns = 0;
        const int killAtTurn = moment.startsWith(u"turn:"_qs) ? moment.mid(5).toInt() : -1;
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] {
            if (++turns == killAtTurn)
                kill();
        });
        counter.start(0);
        run();
        if (moment == u"unsaved")
            kill();
        // The moment never came: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }

    // The titles of the items below the Draft folder, sorted (a duplicate shows twice).
    QStringList draftTextTitles() const
    {
        QStringList titles;
        for (const JXBaseNodePointer& node : controller->project().draftFolder()->descendants()) {
            if (const PLMBinderDocumentPointer item = PLMBinderDocument::cast(node); item && item->isTextType())
                titles << item->title();
        }
        titles.sort();
        return titles;
    }
    QStringList draftFiles(const QString& folderPath) const
    {
        return QDir(QDir(folderPath).filePath(u"Draft"_qs)).entryList(QDir::Files, QDir::Name);
    }
    // The project opened again (a lock left behind answered "Continue"), nothing of it recovered, and synced:
    // each expected text once below the Draft folder and once in the folder.
    void reopenAndSync(const QString& projectPath, const QString& folderPath, const QStringList& expected)
    {
        alertAnswers = {platform::AlertThirdButtonReturn};
        openWithController(projectPath, folderPath);
        for (const PLMBinderDocumentPointer& top : document->binderController()->contents())
            EXPECT_FALSE(top->title().startsWith(u"Recovered Files"_qs)) << top->title().toStdString();
        ASSERT_TRUE(run());
        EXPECT_EQ(draftTextTitles(), expected);
        EXPECT_EQ(draftFiles(folderPath).size(), expected.size())
            << draftFiles(folderPath).join(u", "_qs).toStdString();
    }
};

TEST_F(FolderSyncKillTest, ARunKilledAtAnyMomentResyncsWithoutADuplicate)
{
    if (const QString moment = qEnvironmentVariable(KillAtVariable); !moment.isEmpty())
        runUntilKilled(moment);

    const QStringList expected = syncedTitles();
    // Early (after the chapter's file), after the project's texts and two of the new files, and after the run
    // with the project not saved.
    for (const QString& moment : {u"turn:2"_qs, u"turn:8"_qs, u"unsaved"_qs}) {
        SCOPED_TRACE(moment.toStdString());
        const auto [projectPath, folderPath] = casePaths(moment.section(u':', 0, 0) + moment.section(u':', 1));
        makeProjectAndFolder(projectPath, folderPath);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(KillAtVariable), moment);
        const ChildRun child = runChild(environment, projectPath, folderPath);
        ASSERT_TRUE(child.ended) << "the child run did not end";
        ASSERT_EQ(child.exitStatus, QProcess::CrashExit) << "the child was not killed at its moment:\n"
                                                         << child.output.toStdString();
        EXPECT_FALSE(draftFiles(folderPath).isEmpty());

        // The next run, in this process, on the project as it was last saved. The killed child's lock is
        // still there (and names another user identifier, the tests' settings being in memory): "Continue".
        alertAnswers = {platform::AlertThirdButtonReturn};
        openWithController(projectPath, folderPath);
        ASSERT_TRUE(run());
        EXPECT_EQ(draftTextTitles(), expected);
        // One file per item below the Draft folder (the chapter folder's too), each of its own number.
        EXPECT_EQ(draftFiles(folderPath).size(), expected.size())
            << draftFiles(folderPath).join(u", "_qs).toStdString();
        EXPECT_EQ(document->externalFolderSyncIDMap().size(), expected.size());
        for (const ShownAlert& alert : std::as_const(alerts))
            EXPECT_FALSE(alert.title.contains(u"More than one external document"_qs)) << alert.title.toStdString();

        // Saved and synced again, nothing changes; the journal has gone with the save.
        ASSERT_TRUE(document->saveDocument(nullptr));
        ASSERT_TRUE(run());
        EXPECT_EQ(draftTextTitles(), expected);
        EXPECT_EQ(draftFiles(folderPath).size(), expected.size());
        EXPECT_FALSE(QFile::exists(QDir(document->userSettingsFolderPath()).filePath(u"folder-sync.journal"_qs)));

        closeProject();
    }
}

// The save after a whole run killed with SIGKILL after some bytes of the texts' files (the first, a few texts, most
// of them): the project opens with no recovered files, and the next run gives each text once.
TEST_F(FolderSyncKillTest, ASaveKilledAfterARunReopensWithNoRecoveredCopiesAndResyncsEachTextOnce)
{
    if (testtools::isFullDiskRun()) {
        openWithController(qEnvironmentVariable(ProjectVariable), qEnvironmentVariable(FolderVariable));
        if (!run())
            std::_Exit(4);
        std::printf("saving\n");
        std::fflush(nullptr);
        document->saveDocument(nullptr);
        // Saved whole before the kill came: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }
    const QStringList expected = syncedTitles();
    for (const qint64 bytes : {0, 250, 700, 1200}) {
        SCOPED_TRACE(bytes);
        const auto [projectPath, folderPath] = casePaths(u"killed-save-"_qs + QString::number(bytes));
        makeProjectAndFolder(projectPath, folderPath);
        const QString data = QDir(projectPath).filePath(u"Files/Data"_qs);
        const QStringList folderBefore = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

        const ChildRun child = runChild(testtools::fullDiskEnvironment(data, bytes, true), projectPath, folderPath);
        ASSERT_TRUE(child.ended) << "the child run did not end";
        const QByteArray& output = child.output;
        ASSERT_EQ(child.exitStatus, QProcess::CrashExit) << "the child was not killed:\n" << output.toStdString();
        ASSERT_TRUE(output.contains("saving\n")) << "killed before the save:\n" << output.toStdString();
        // The killed save wrote item folders of the run's new texts that the index does not hold.
        EXPECT_GT(QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), folderBefore.size());

        ASSERT_NO_FATAL_FAILURE(reopenAndSync(projectPath, folderPath, expected));
        ASSERT_TRUE(document->saveDocument(nullptr));
        for (const ShownAlert& alert : std::as_const(alerts))
            EXPECT_FALSE(alert.title.contains(u"Files were recovered"_qs)) << alert.title.toStdString();

        // Opened again once saved (the journal gone): still nothing to recover, each text once.
        closeProject();
        openWithController(projectPath, folderPath);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString();
        ASSERT_TRUE(run());
        EXPECT_EQ(draftTextTitles(), expected);
        EXPECT_EQ(draftFiles(folderPath).size(), expected.size());
        closeProject();
    }
}

// A run killed while it writes a file into the sync folder (the write that finds the folder's budget spent ends
// the child with SIGKILL) leaves that file's hidden temporary there; the next run removes it, and keeps a
// temporary of a name no sync gives (another program's).
TEST_F(FolderSyncKillTest, TheNextRunRemovesTheTemporaryAKilledRunLeftInTheFolder)
{
    if (testtools::isFullDiskRun()) {
        openWithController(qEnvironmentVariable(ProjectVariable), qEnvironmentVariable(FolderVariable));
        run();
        // The kill never came: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }
    const auto temporariesIn = [](const QString& folder) {
        QStringList names;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (platform::isAtomicWriteTemporaryName(name))
                names << name;
        }
        return names;
    };
    const QStringList expected = syncedTitles();
    // Killed in the first file's write, inside a later file's.
    for (const qint64 bytes : {0, 1500, 3000}) {
        SCOPED_TRACE(bytes);
        const auto [projectPath, folderPath] = casePaths(u"killed-write-"_qs + QString::number(bytes));
        makeProjectAndFolder(projectPath, folderPath);
        const QString draft = QDir(folderPath).filePath(u"Draft"_qs);
        // Named like a temporary, of a file no sync names.
        documenttest::writeBytes(QDir(draft).filePath(u".Plan.txt.k3j9a"_qs), "another program's temporary");

        const ChildRun child
            = runChild(testtools::fullDiskEnvironment(folderPath, bytes, true), projectPath, folderPath);
        ASSERT_TRUE(child.ended) << "the child run did not end";
        const QByteArray& output = child.output;
        ASSERT_EQ(child.exitStatus, QProcess::CrashExit) << "the child was not killed:\n" << output.toStdString();
        const QStringList left = temporariesIn(draft);
        ASSERT_GT(left.size(), 1) << "the killed run left no temporary";

        alertAnswers = {platform::AlertThirdButtonReturn};
        openWithController(projectPath, folderPath);
        ASSERT_TRUE(run());
        EXPECT_EQ(draftTextTitles(), expected);
        EXPECT_EQ(temporariesIn(draft), QStringList {u".Plan.txt.k3j9a"_qs});
        EXPECT_EQ(draftFiles(folderPath).size(), expected.size())
            << draftFiles(folderPath).join(u", "_qs).toStdString();
        closeProject();
    }
}

// A run on a project whose disk is full (the run refuses, naming the disk, before the folder changes) or fills
// during the run's record or the save that follows it, then a second run once there is room again: each text
// once, in the project and in the folder.
TEST_F(FolderSyncKillTest, ASyncWhoseSaveFailsThenASecondSyncGivesEachTextOnce)
{
    if (testtools::isFullDiskRun()) {
        openWithController(qEnvironmentVariable(ProjectVariable), qEnvironmentVariable(FolderVariable));
        const bool synced = run();
        const bool saved = document->saveDocument(nullptr);
        EXPECT_FALSE(synced && saved) << "the disk had room for all";
        if (!synced) {
            const auto refused = std::find_if(alerts.cbegin(), alerts.cend(),
                [](const ShownAlert& alert) { return alert.title == u"The folder could not be synced."_qs; });
            ASSERT_NE(refused, alerts.cend());
            EXPECT_TRUE(refused->text.contains(u"full"_qs)) << refused->text.toStdString();
        }
        return;
    }
    const QStringList expected = syncedTitles();
    for (const qint64 bytes : {0, 400, 3000}) {
        SCOPED_TRACE(bytes);
        const auto [projectPath, folderPath] = casePaths(u"failed-save-"_qs + QString::number(bytes));
        makeProjectAndFolder(projectPath, folderPath);
        ASSERT_TRUE(testtools::fullDiskRunPasses(
            u"FolderSyncKillTest.ASyncWhoseSaveFailsThenASecondSyncGivesEachTextOnce"_qs, projectPath, bytes,
            {{QString::fromLatin1(ProjectVariable), projectPath}, {QString::fromLatin1(FolderVariable), folderPath}}));

        ASSERT_NO_FATAL_FAILURE(reopenAndSync(projectPath, folderPath, expected));
        ASSERT_TRUE(document->saveDocument(nullptr));
        ASSERT_TRUE(run());
        EXPECT_EQ(draftTextTitles(), expected);
        EXPECT_EQ(draftFiles(folderPath).size(), expected.size());
        closeProject();
    }
}

TEST(FolderSyncJournal, NumbersAndOnlyTheReplacementsOfARunThatDidNotEnd)
{
    QTemporaryDir folder;
    PLMFolderSyncJournal journal(folder.filePath(u"journal"_qs));
    EXPECT_TRUE(journal.read().isEmpty());
    ASSERT_TRUE(journal.recordNumber(3, u"A-UUID"_qs));
    ASSERT_TRUE(journal.recordReplacement(u"/f/old.txt"_qs, u"/f/new [3].rtf"_qs));
    ASSERT_TRUE(journal.recordRunEnded());
    ASSERT_TRUE(journal.recordNumber(4, u"B-UUID"_qs));
    ASSERT_TRUE(journal.recordReplacement(u"/f/b.txt"_qs, u"/f/b [4].rtf"_qs));
    // A field that would break the line is not recorded.
    EXPECT_FALSE(journal.recordReplacement(u"/f/line\nbreak.txt"_qs, u"/f/x.rtf"_qs));
    // A line cut off (by a full disk, say) is passed over.
    {
        QFile file(journal.path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("number\t9");
    }
    const PLMFolderSyncJournal::Contents contents = journal.read();
    EXPECT_EQ(contents.numbers, (QList<QPair<qint64, QString>> {{3, u"A-UUID"_qs}, {4, u"B-UUID"_qs}}));
    EXPECT_EQ(contents.unsettledReplacements, (QList<QPair<QString, QString>> {{u"/f/b.txt"_qs, u"/f/b [4].rtf"_qs}}));
    EXPECT_TRUE(journal.remove());
    EXPECT_TRUE(journal.read().isEmpty());
}

} // namespace
