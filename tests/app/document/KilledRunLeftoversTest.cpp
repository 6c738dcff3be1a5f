// What a run killed with SIGKILL leaves (a hidden partial backup, a snapshot folder holding only the writer's
// temporary) goes with the next run of its kind; what a run still going uses, and the user's own files, stay.

#include "DocumentTestSupport.h"

#include "support/EndedProcess.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace killedrunleftoverstest {

QStringList entriesOf(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class KilledRunLeftovers : public ProjectDocumentTest {
protected:
    void TearDown() override
    {
        platform::UserDefaults::standard().removeObject(PLMAutomaticBackupPath);
        ProjectDocumentTest::TearDown();
    }
};

TEST_F(KilledRunLeftovers, TheNextBackupRemovesPartialBackupsOfEndedRunsOnly)
{
    REQUIRE_TOOL("zip");
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const std::shared_ptr<PLMMainDocument> document = open(project.builder.path);
    ASSERT_TRUE(document);
    const QString folder = pathFor(QStringLiteral("Backups"));
    const QString killed
        = QStringLiteral(".Book-bak.zip.%1-%2.partial.zip").arg(testtools::endedProcessOwnerToken(), uuid());
    const QString killedCopy
        = QStringLiteral(".Book-bak.plum.%1-%2.partial.plum").arg(testtools::endedProcessOwnerToken(), uuid());
    const QString running
        = QStringLiteral(".Other-bak.zip.%1-%2.partial.zip").arg(testtools::runningProcessOwnerToken(), uuid());
    const QString olderVersionStale = QStringLiteral(".Old-bak.zip.%1.partial.zip").arg(uuid());
    const QString olderVersionFresh = QStringLiteral(".New-bak.zip.%1.partial.zip").arg(uuid());
    const QString users = QStringLiteral(".mine.partial.zip");
    for (const QString& name : {killed, running, olderVersionStale, olderVersionFresh, users})
        documenttest::writeBytes(QDir(folder).filePath(name), "partial");
    documenttest::writeBytes(QDir(folder).filePath(killedCopy + QStringLiteral("/Book.plumx")), "partial");
    JXFileManagerAdditions::setModificationDate_forPath(
        QDateTime::currentDateTime().addDays(-2), QDir(folder).filePath(olderVersionStale));

    platform::Error error;
    ASSERT_TRUE(
        document->backupProjectToPath_zipped_error(QDir(folder).filePath(QStringLiteral("Book-bak.zip")), true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    QStringList expected {QStringLiteral("Book-bak.zip"), running, olderVersionFresh, users};
    expected.sort();
    EXPECT_EQ(entriesOf(folder), expected);
}

TEST_F(KilledRunLeftovers, OpeningRemovesSnapshotFoldersHoldingOnlyAWritersTemporary)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QDir snapshots(project.builder.path + QStringLiteral("/Snapshots"));
    const QString killed = project.scene->uniqueID() + QStringLiteral(".snapshots");
    const QString indexed = project.untitled->uniqueID() + QStringLiteral(".snapshots");
    const QString users = project.notes->uniqueID() + QStringLiteral(".snapshots");
    const QString temporary = QStringLiteral(".2026-01-01-10-00-00.rtf.k3j9a");
    documenttest::writeBytes(snapshots.filePath(killed + u'/' + temporary), "{\\rtf1 half");
    documenttest::writeBytes(snapshots.filePath(indexed + QStringLiteral("/index.xml")), "<SnapshotIndexes/>");
    documenttest::writeBytes(snapshots.filePath(indexed + u'/' + temporary), "{\\rtf1 half");
    documenttest::writeBytes(snapshots.filePath(users + QStringLiteral("/notes.txt")), "mine");
    documenttest::writeBytes(snapshots.filePath(users + u'/' + temporary), "{\\rtf1 half");

    const std::shared_ptr<PLMMainDocument> document = open(project.builder.path);
    ASSERT_TRUE(document);
    QStringList left {indexed, users};
    left.sort();
    EXPECT_EQ(entriesOf(snapshots.path()), left);
    EXPECT_EQ(entriesOf(snapshots.filePath(users)), QStringList {QStringLiteral("notes.txt")});
    EXPECT_TRUE(entriesOf(snapshots.filePath(indexed)).contains(temporary))
        << "the next snapshot of its item tidies it";
}

// A first snapshot is written in a hidden folder that names its process and moved into place whole. Opening and
// the next snapshot of any item remove those of ended processes, whatever the kill left in them (the text
// file written, the index not yet); a live run's stays, and so does a snapshot folder that lost its index,
// which is the writer's data.
TEST_F(KilledRunLeftovers, FirstSnapshotFoldersOfEndedRunsGoWithTheNextOpeningOrSnapshot)
{
    for (const bool byOpening : {true, false}) {
        SCOPED_TRACE(byOpening ? "opening" : "the next snapshot");
        documenttest::SmallProject project(
            pathFor(byOpening ? QStringLiteral("Open.plum") : QStringLiteral("Snap.plum")));
        const QDir snapshots(project.builder.path + QStringLiteral("/Snapshots"));
        const QString text = QStringLiteral("2026-01-01-10-00-00+0000.rtf");
        const auto newFolder = [&](const PLMBinderDocumentPointer& item, const QString& owner) -> QString {
            return u'.' + item->uniqueID() + QStringLiteral(".snapshots.") + owner + QStringLiteral("-aB3dE9");
        };
        const QString killedWithText = newFolder(project.scene, testtools::endedProcessOwnerToken());
        const QString killedEarly = newFolder(project.untitled, testtools::endedProcessOwnerToken());
        const QString running = newFolder(project.notes, testtools::runningProcessOwnerToken());
        const QString indexLost = project.notes->uniqueID() + QStringLiteral(".snapshots");
        const auto leave = [&] {
            documenttest::writeBytes(snapshots.filePath(killedWithText + u'/' + text), "{\\rtf1 whole}");
            documenttest::writeBytes(snapshots.filePath(killedEarly + u"/."_qs + text + u".k3j9a"_qs), "{\\rtf1 ha");
            documenttest::writeBytes(snapshots.filePath(running + u'/' + text), "{\\rtf1 whole}");
            documenttest::writeBytes(snapshots.filePath(indexLost + u'/' + text), "{\\rtf1 mine}");
        };
        QStringList kept {running, indexLost};

        if (byOpening) {
            leave();
            ASSERT_TRUE(open(project.builder.path));
        } else {
            // Left while the project is open, as by another copy of the program that was then killed.
            const std::shared_ptr<PLMMainDocument> document = open(project.builder.path);
            ASSERT_TRUE(document);
            leave();
            document->makeWindowControllers();
            ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
                document->binderDocumentForUniqueID(project.scene->uniqueID()), QStringLiteral("Next"), false));
            const QString taken = project.scene->uniqueID() + QStringLiteral(".snapshots");
            EXPECT_TRUE(entriesOf(snapshots.filePath(taken)).contains(QStringLiteral("index.xml")));
            kept << taken;
        }
        kept.sort();
        EXPECT_EQ(entriesOf(snapshots.path()), kept);
        EXPECT_EQ(entriesOf(snapshots.filePath(indexLost)), QStringList {text});
    }
}

// A backup killed with SIGKILL while the zip tool writes it (the child ends itself once the tool's file shows in
// the backup folder; the tool finishes on its own): its hidden partial backup goes with the next backup.
TEST_F(KilledRunLeftovers, ABackupKilledWhileZippingLeavesNothingOnceTheNextOneEnds)
{
    REQUIRE_TOOL("zip");
    if (const QString childFolder = qEnvironmentVariable("PLM_KILLED_BACKUP_FOLDER"); !childFolder.isEmpty()) {
        const std::shared_ptr<PLMMainDocument> document = open(qEnvironmentVariable("PLM_KILLED_BACKUP_PROJECT"));
        if (!document)
            std::_Exit(3);
        std::atomic<bool> started {false};
        std::thread watcher([&] {
            while (true) {
                // The zip tool's own temporary ("zi" and six characters) is there from its first byte on. The
                // tool first creates and removes an empty file under the archive's own name to see that it can
                // write there: only a partial backup with bytes in it is the finished archive.
                for (const QFileInfo& file : QDir(childFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
                    if (file.fileName().startsWith(u"zi"_qs)
                        || (file.fileName().contains(u".partial."_qs) && file.size() > 0)) {
                        std::fflush(nullptr);
                        ::kill(::getpid(), SIGKILL);
                    }
                }
                if (started)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        started = true;
        // The backup and the zip tool it starts (which takes the starting thread's niceness) yield to the
        // watcher, which on a loaded machine could otherwise miss the tool at work.
        ::setpriority(PRIO_PROCESS, ::gettid(), 19);
        document->backupProjectToPath_zipped_error(
            QDir(childFolder).filePath(QStringLiteral("Book-bak.zip")), true, nullptr);
        // Not killed: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }

    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    // Enough to zip that the tool is caught at work.
    QByteArray research(8 << 20, '\0');
    for (qsizetype i = 0; i < research.size(); ++i)
        research[i] = char((i * 7919) >> 3);
    documenttest::writeBytes(project.builder.path + QStringLiteral("/Files/Data/research.bin"), research);
    const QString folder = pathFor(QStringLiteral("Backups"));
    QDir().mkpath(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PLM_KILLED_BACKUP_FOLDER"), folder);
    environment.insert(QStringLiteral("PLM_KILLED_BACKUP_PROJECT"), project.builder.path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=KilledRunLeftovers.ABackupKilledWhileZippingLeavesNothingOnceTheNextOneEnds")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child backup did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed:\n"
                                                       << child.readAll().toStdString();
    // The tool, left running, finishes the partial backup, which no one moves into place. Until it has, the
    // folder may show its empty first try under that name.
    const auto finishedPartialOnly = [&] {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        return files.size() == 1 && files.first().fileName().contains(u".partial.zip"_qs) && files.first().size() > 0;
    };
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && !finishedPartialOnly())
        QThread::msleep(20);
    ASSERT_EQ(entriesOf(folder).size(), 1) << entriesOf(folder).join(u", "_qs).toStdString();
    EXPECT_TRUE(entriesOf(folder).first().startsWith(u".Book-bak.zip."_qs)) << entriesOf(folder).first().toStdString();

    // The next backup, in this process; the killed child's lock is still there: "Continue".
    alertAnswers = {platform::AlertThirdButtonReturn};
    const std::shared_ptr<PLMMainDocument> document = open(project.builder.path);
    ASSERT_TRUE(document);
    platform::Error error;
    ASSERT_TRUE(
        document->backupProjectToPath_zipped_error(QDir(folder).filePath(QStringLiteral("Book-bak.zip")), true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(entriesOf(folder), QStringList {QStringLiteral("Book-bak.zip")});
}

// Whether a killed child's snapshot had its index written: in its place, or in the hidden folder it is
// written in.
bool snapshotWasWholeWhenKilled(const documenttest::ProjectBuilder& built, const PLMBinderDocumentPointer& scene)
{
    const QDir snapshots(built.path + QStringLiteral("/Snapshots"));
    for (const QString& name : entriesOf(snapshots.path())) {
        if (name.contains(scene->uniqueID() + QStringLiteral(".snapshots"))
            && QFileInfo::exists(snapshots.filePath(name + QStringLiteral("/index.xml"))))
            return true;
    }
    return false;
}

// The first snapshot of an item killed with SIGKILL on the way (the child ends itself once its watcher sees the
// writer's hidden temporary of the text, or the text file in place before the index): opening the project again
// leaves no trace of it.
TEST_F(KilledRunLeftovers, ASnapshotKilledWhileWritingLeavesNothingOnceTheProjectOpensAgain)
{
    // Whether a file the watcher sees is the point to be killed at.
    const auto isKillPoint = [](const QString& point, const QString& fileName) {
        return point == u"text"_qs ? !fileName.startsWith(u'.') && fileName.endsWith(u".rtf"_qs)
                                   : fileName.startsWith(u'.');
    };
    if (const QString childProject = qEnvironmentVariable("PLM_KILLED_SNAPSHOT_PROJECT"); !childProject.isEmpty()) {
        const std::shared_ptr<PLMMainDocument> document = open(childProject);
        if (!document)
            std::_Exit(3);
        document->makeWindowControllers();
        const PLMBinderDocumentPointer scene
            = document->binderDocumentForUniqueID(qEnvironmentVariable("PLM_KILLED_SNAPSHOT_ITEM"));
        const QString point = qEnvironmentVariable("PLM_KILLED_SNAPSHOT_POINT");
        const QString snapshots = childProject + QStringLiteral("/Snapshots");
        std::thread watcher([&] {
            while (true) {
                QDirIterator it(snapshots, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    if (isKillPoint(point, QFileInfo(it.next()).fileName())) {
                        std::fflush(nullptr);
                        ::kill(::getpid(), SIGKILL);
                    }
                }
            }
        });
        // The writing thread yields to the watcher: on a loaded machine a watcher given no more time than the
        // writer saw the temporary come and go unseen, and the snapshot was taken whole.
        ::setpriority(PRIO_PROCESS, ::gettid(), 19);
        const bool taken = scene
            && document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
                scene, QStringLiteral("First"), false);
        std::_Exit(taken ? 4 : 3);
    }

    // A long text, so that the writer is caught at work. On a loaded machine the watcher may still be given no
    // time at the point, and the snapshot is taken whole: then the kill is tried again, on a project of its own.
    QString text;
    for (int i = 0; text.size() < (4 << 20); ++i)
        text += QStringLiteral("Line %1 of a long chapter, and the words go on. ").arg(i);
    for (const QString& point : {u"temporary"_qs, u"text"_qs}) {
        SCOPED_TRACE(point.toStdString());
        std::optional<documenttest::ProjectBuilder> built;
        PLMBinderDocumentPointer scene;
        QStringList attempts;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            built.emplace(pathFor(QStringLiteral("Book-%1-%2.plum").arg(point).arg(attempt)));
            scene = built->add(built->draft, PLMBinderDocument::TextType, QStringLiteral("Scene"), text);
            built->write();
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PLM_KILLED_SNAPSHOT_PROJECT"), built->path);
            environment.insert(QStringLiteral("PLM_KILLED_SNAPSHOT_ITEM"), scene->uniqueID());
            environment.insert(QStringLiteral("PLM_KILLED_SNAPSHOT_POINT"), point);
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KilledRunLeftovers."
                                "ASnapshotKilledWhileWritingLeavesNothingOnceTheProjectOpensAgain")});
            ASSERT_TRUE(child.waitForFinished(120000)) << "the child snapshot did not end";
            if (child.exitStatus() == QProcess::CrashExit && !snapshotWasWholeWhenKilled(*built, scene))
                break;
            if (child.exitStatus() == QProcess::CrashExit) {
                // The watcher saw the point in time, but the kill came once the index was written.
                attempts << QStringLiteral("attempt %1 was killed only once its snapshot was whole").arg(attempt);
                scene.reset();
                continue;
            }
            attempts << QStringLiteral("attempt %1 ended with %2:\n%3")
                            .arg(attempt)
                            .arg(child.exitCode())
                            .arg(QString::fromLocal8Bit(child.readAll()));
            // Only a snapshot taken whole is tried again; a child that could not take it is a failure.
            ASSERT_EQ(child.exitCode(), 4) << attempts.join(u'\n').toStdString();
            scene.reset();
        }
        ASSERT_TRUE(scene) << "the child was never killed while writing:\n" << attempts.join(u'\n').toStdString();
        documenttest::ProjectBuilder& builder = *built;
        const QString snapshots = builder.path + QStringLiteral("/Snapshots");
        const QString folder = snapshots + u'/' + scene->uniqueID() + QStringLiteral(".snapshots");
        // The first snapshot is written in a hidden folder beside its place, which names the killed process: no
        // snapshot folder without its index.
        EXPECT_FALSE(QFileInfo::exists(folder)) << entriesOf(folder).join(u", "_qs).toStdString();
        const QStringList left = entriesOf(snapshots);
        ASSERT_EQ(left.size(), 1) << left.join(u", "_qs).toStdString();
        EXPECT_TRUE(left.first().startsWith(u'.' + scene->uniqueID() + QStringLiteral(".snapshots.")))
            << left.first().toStdString();
        const QStringList inside = entriesOf(snapshots + u'/' + left.first());
        EXPECT_FALSE(inside.contains(QStringLiteral("index.xml"))) << inside.join(u", "_qs).toStdString();
        EXPECT_TRUE(std::any_of(inside.cbegin(), inside.cend(), [&](const QString& name) {
            return isKillPoint(point, name);
        })) << inside.join(u", "_qs).toStdString();

        // The killed child's lock is still there: "Continue".
        alertAnswers = {platform::AlertThirdButtonReturn};
        const std::shared_ptr<PLMMainDocument> document = open(builder.path);
        ASSERT_TRUE(document);
        EXPECT_EQ(entriesOf(snapshots), QStringList()) << entriesOf(snapshots).join(u", "_qs).toStdString();
        document->makeWindowControllers();
        // Its next snapshot is taken as a first one.
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            document->binderDocumentForUniqueID(scene->uniqueID()), QStringLiteral("Again"), false));
        EXPECT_TRUE(entriesOf(folder).contains(QStringLiteral("index.xml")));
    }
}

} // namespace killedrunleftoverstest
