// What a run killed with SIGKILL leaves (a hidden partial backup, a snapshot folder holding only the writer's
// temporary) goes with the next run of its kind; what a run still going uses, and the user's own files, stay.

#include "DocumentTestSupport.h"

#include "support/EndedProcess.h"

#include "app/document/PLMBackupLeftovers.h"
#include "app/document/PLMSaveAsLeftovers.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/FileReading.h"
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
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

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

    // A long text, so that the writer is caught at work. On a loaded machine (a sanitizer build beside other
    // builds) the watcher may still be given no time at the point, and the snapshot is taken whole: then the kill
    // is tried again, on a project of its own, up to six times.
    QString text;
    for (int i = 0; text.size() < (4 << 20); ++i)
        text += QStringLiteral("Line %1 of a long chapter, and the words go on. ").arg(i);
    for (const QString& point : {u"temporary"_qs, u"text"_qs}) {
        SCOPED_TRACE(point.toStdString());
        std::optional<documenttest::ProjectBuilder> built;
        PLMBinderDocumentPointer scene;
        QStringList attempts;
        for (int attempt = 1; attempt <= 6; ++attempt) {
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

// The names a Save As gives its hidden copy and the project it sets aside, for a process's token.
QString saveAsLeftover(const QString& name, const QString& owner, const QString& kind)
{
    return QStringLiteral(".%1.%2.plm-%3").arg(name, owner, kind);
}

// A Save As to a place clears what Save As runs killed there left (and what an older version left under the
// package's own name), puts a set-aside project whose place is empty back, and leaves everything else.
TEST_F(KilledRunLeftovers, TheNextSaveAsToAPlaceClearsWhatKilledSaveAsRunsLeftThere)
{
    const QDir shelf(pathFor(QStringLiteral("Shelf")));
    documenttest::SmallProject book(shelf.filePath(QStringLiteral("Book.plum")));
    documenttest::SmallProject other(shelf.filePath(QStringLiteral("Other.plum")));
    const QString ended = testtools::endedProcessOwnerToken();
    const QString running = testtools::runningProcessOwnerToken();
    struct Case {
        QString name;
        bool folder;
        bool stays;
    };
    const Case cases[] = {
        {saveAsLeftover(u"Other.plum"_qs, ended, u"copy"_qs), true, false},
        {saveAsLeftover(u"Other.plum"_qs, ended + u"-1"_qs, u"old"_qs), true, false},
        {saveAsLeftover(u"Third.plum"_qs, ended, u"copy"_qs), true, false},
        {saveAsLeftover(u"Other.plum"_qs, ended + u"-2"_qs, u"old"_qs), false, false},
        // An older version's, under the package's own name.
        {u".Other.plum.plm-copy"_qs, true, false},
        {u".Other.plum-2.plm-old"_qs, true, false},
        // A run still going; an older version's of another name (it may still be at work).
        {saveAsLeftover(u"Other.plum"_qs, running, u"copy"_qs), true, true},
        {u".Third.plum.plm-copy"_qs, true, true},
        // The user's own files.
        {u"Other.plum.plm-copy"_qs, true, true},
        {u".Other.plum.plm-copy.notes"_qs, false, true},
        {u".Other.plum.plm-copies"_qs, true, true},
        {u".Other.plum.plm-old.txt"_qs, false, true},
        {u".Other.plum.x.plm-copy"_qs, true, true},
        {u".plm-copy"_qs, false, true},
    };
    for (const Case& c : cases) {
        documenttest::writeBytes(shelf.filePath(c.folder ? c.name + u"/Files/kept.txt"_qs : c.name), "bytes");
    }
    // A link by a leftover's name is never followed nor removed.
    const QString linked = pathFor(QStringLiteral("Linked"));
    documenttest::writeBytes(QDir(linked).filePath(QStringLiteral("mine.txt")), "mine");
    const QString link = saveAsLeftover(u"Link.plum"_qs, ended, u"copy"_qs);
    ASSERT_TRUE(QFile::link(linked, shelf.filePath(link)));
    // Killed between setting a project aside and putting the copy in its place: it goes back there.
    const QString gone = saveAsLeftover(u"Gone.plum"_qs, ended, u"old"_qs);
    documenttest::writeBytes(shelf.filePath(gone + u"/Gone.plumx"_qs), "<index/>");

    const std::shared_ptr<PLMMainDocument> document = open(book.builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    platform::Error error;
    ASSERT_TRUE(document->saveToURL(
        QUrl::fromLocalFile(other.builder.path), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error))
        << error.localizedRecoverySuggestion().toStdString();
    document->close();
    PLMSaveAsLeftovers::waitForRemovals();

    QStringList expected {u"Book.plum"_qs, u"Other.plum"_qs, u"Gone.plum"_qs, link};
    for (const Case& c : cases) {
        if (c.stays)
            expected << c.name;
    }
    expected.sort();
    EXPECT_EQ(entriesOf(shelf.path()), expected);
    EXPECT_EQ(documenttest::readBytes(shelf.filePath(u"Gone.plum/Gone.plumx"_qs)), QByteArray("<index/>"));
    EXPECT_EQ(documenttest::readBytes(QDir(linked).filePath(QStringLiteral("mine.txt"))), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(shelf.filePath(u"Other.plum/Other.plumx"_qs)));
}

// At start, the places that records of ended Save As runs name are cleared and the records go; a run still
// going keeps its record and its place as they are, and names without an owner are left at start.
TEST_F(KilledRunLeftovers, TheNextStartClearsThePlacesOfEndedSaveAsRunsOnly)
{
    const QString records = PLMSaveAsLeftovers::recordsFolderPath();
    ASSERT_FALSE(records.isEmpty());
    const QString ended = testtools::endedProcessOwnerToken();
    const QString running = testtools::runningProcessOwnerToken();
    const QDir endedPlace(pathFor(QStringLiteral("Ended")));
    const QDir runningPlace(pathFor(QStringLiteral("Running")));
    const QString endedRecord = QDir(records).filePath(QStringLiteral("save-as-%1-abc123").arg(ended));
    const QString runningRecord = QDir(records).filePath(QStringLiteral("save-as-%1-abc123").arg(running));
    documenttest::writeBytes(endedRecord, endedPlace.path().toUtf8());
    documenttest::writeBytes(runningRecord, runningPlace.path().toUtf8());
    const QString copy = saveAsLeftover(u"Book.plum"_qs, ended, u"copy"_qs);
    const QString aside = saveAsLeftover(u"Book.plum"_qs, ended, u"old"_qs);
    const QString unowned = u".Book.plum.plm-copy"_qs;
    for (const QDir& place : {endedPlace, runningPlace}) {
        for (const QString& name : {copy, aside, unowned})
            documenttest::writeBytes(place.filePath(name + u"/Files/kept.txt"_qs), "bytes");
        documenttest::writeBytes(place.filePath(u"Book.plum/Book.plumx"_qs), "<index/>");
    }

    PLMSaveAsLeftovers::clearLeftoversOfEndedRuns();
    EXPECT_EQ(entriesOf(endedPlace.path()), (QStringList {unowned, u"Book.plum"_qs}));
    QStringList untouched {copy, aside, unowned, u"Book.plum"_qs};
    untouched.sort();
    EXPECT_EQ(entriesOf(runningPlace.path()), untouched);
    EXPECT_FALSE(QFileInfo::exists(endedRecord));
    EXPECT_TRUE(QFileInfo::exists(runningRecord));
    QFile::remove(runningRecord);
}

// A Save As over another project killed with SIGKILL while it copies, or while it saves into the copy in place:
// the next start, or the next Save As to that place, leaves only whole projects there, the one that stood there
// byte for byte when the copy had not yet taken its place.
// Runs one test of this program in a child, with the environment that has it kill itself on the way; removes
// the temporary folders the child reports (a kill leaves them) and answers its owner token and its output, or
// why it was not killed.
struct KilledChild {
    QString token;
    QString output;
    QString problem; // empty when the child was killed
};

KilledChild runChildThatIsKilled(const QList<std::pair<QString, QString>>& settings, const QString& test)
{
    KilledChild killed;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : settings)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KilledRunLeftovers.") + test});
    if (!child.waitForStarted()) {
        killed.problem = QStringLiteral("the child did not start");
        return killed;
    }
    killed.token = testtools::ownerTokenOfPid(child.processId());
    if (!child.waitForFinished(120000)) {
        killed.problem = QStringLiteral("the child Save As did not end");
        return killed;
    }
    killed.output = QString::fromLocal8Bit(child.readAll());
    for (const QString& key : {u"home="_qs, u"folder="_qs}) {
        const QString folder = killed.output.section(key, 1).section(u'\n', 0, 0);
        if (!folder.isEmpty() && QFileInfo(folder).absolutePath() == QDir::tempPath())
            QDir(folder).removeRecursively();
    }
    if (child.exitStatus() != QProcess::CrashExit)
        killed.problem = QStringLiteral("the child was not killed:\n") + killed.output;
    return killed;
}

// The processes that name folder in their command line, or that belong to the process group of the tool; none
// but the zombies not yet collected.
QStringList processesOf(const QString& folder, qint64 toolGroup)
{
    QStringList found;
    const QByteArray named = QFile::encodeName(folder);
    for (const QString& entry : QDir(u"/proc"_qs).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(u"/proc/"_qs + entry + u"/stat"_qs);
        QFile commandLine(u"/proc/"_qs + entry + u"/cmdline"_qs);
        if (!stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // After the name: the state, the parent, the group.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields.at(0) == "Z")
            continue;
        QByteArray arguments = commandLine.readAll();
        arguments.replace('\0', ' ');
        if (arguments.contains(named) || fields.at(2).toLongLong() == toolGroup)
            found << entry + u": "_qs + QString::fromLocal8Bit(arguments);
    }
    return found;
}

// A backup over an existing one killed with SIGKILL while the zip tool writes it (the child stops the tool where it
// is, reports it and ends itself once the tool's temporary shows in the hidden partial backup): the tool ends with it,
// the next start leaves the old backup alone and whole beside nothing, and the next backup takes its place.
TEST_F(KilledRunLeftovers, ABackupKilledWhileZippingLeavesNoToolRunningAndNothingOnceTheNextStartRuns)
{
    REQUIRE_TOOL("zip");
    if (const QString childFolder = qEnvironmentVariable("PLM_KILLED_BACKUP_FOLDER"); !childFolder.isEmpty()) {
        std::printf("home=%s\nfolder=%s\n",
            QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath().toLocal8Bit().constData(),
            QFileInfo(pathFor(u"x"_qs)).absolutePath().toLocal8Bit().constData());
        std::fflush(nullptr);
        qputenv("XDG_DATA_HOME", qgetenv("PLM_KILLED_BACKUP_DATA_HOME"));
        const std::shared_ptr<PLMMainDocument> document = open(qEnvironmentVariable("PLM_KILLED_BACKUP_PROJECT"));
        if (!document)
            std::_Exit(3);
        // The watcher holds the zip tool in its hand from the moment it finds it: stopped while it looks for the
        // tool's temporary, let on a moment at a time until that shows. So the tool can neither end its work
        // before the temporary is seen nor after, however busy the machine.
        std::thread watcher([&] {
            const auto toolsAtWork = [&] {
                QList<pid_t> tools;
                for (const QString& process : processesOf(childFolder, -1)) {
                    if (process.contains(u"zip"_qs))
                        tools << pid_t(process.section(u':', 0, 0).toLongLong());
                }
                return tools;
            };
            // The zip tool's own temporary ("zi" and six characters) is there from its first byte on, in the
            // hidden folder of the partial backup.
            const auto temporaryShows = [&] {
                QDirIterator files(childFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                while (files.hasNext()) {
                    const QFileInfo file(files.next());
                    if (file.absolutePath().endsWith(u".partial.zip"_qs) && file.fileName().startsWith(u"zi"_qs))
                        return true;
                }
                return false;
            };
            QList<pid_t> tools;
            while ((tools = toolsAtWork()).isEmpty())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            for (pid_t tool : tools)
                ::kill(tool, SIGSTOP);
            while (!temporaryShows()) {
                for (pid_t tool : tools)
                    ::kill(tool, SIGCONT);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                for (pid_t tool : tools)
                    ::kill(tool, SIGSTOP);
            }
            for (pid_t tool : tools)
                std::printf("tool=%d\n", int(tool));
            std::fflush(nullptr);
            ::kill(::getpid(), SIGKILL);
        });
        // The backup and the zip tool it starts (which takes the starting thread's niceness) yield to the
        // watcher, which on a loaded machine could otherwise miss the tool at work.
        ::setpriority(PRIO_PROCESS, ::gettid(), 19);
        document->backupProjectToPath_zipped_error(
            QDir(childFolder).filePath(QStringLiteral("Book-bak.zip")), true, nullptr);
        // Not killed: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }

    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QString folder = pathFor(QStringLiteral("Backups"));
    QDir().mkpath(folder);
    const QString backup = QDir(folder).filePath(QStringLiteral("Book-bak.zip"));
    {
        const std::shared_ptr<PLMMainDocument> document = open(project.builder.path);
        ASSERT_TRUE(document);
        platform::Error error;
        ASSERT_TRUE(document->backupProjectToPath_zipped_error(backup, true, &error))
            << error.localizedRecoverySuggestion().toStdString();
        document->close();
    }
    const std::optional<QByteArray> oldBackup = platform::readFileContents(backup);
    ASSERT_TRUE(oldBackup && !oldBackup->isEmpty());
    // Enough to zip, and hard enough to pack, that the tool is still at work when the watcher first looks, however
    // slow a build or busy a machine.
    QByteArray research(32 << 20, '\0');
    quint64 noise = 0x9E3779B97F4A7C15ULL;
    for (qsizetype i = 0; i < research.size(); ++i) {
        noise ^= noise << 13;
        noise ^= noise >> 7;
        noise ^= noise << 17;
        research[i] = char(noise >> 56);
    }
    documenttest::writeBytes(project.builder.path + QStringLiteral("/Files/Data/research.bin"), research);

    const KilledChild child = runChildThatIsKilled(
        {{QStringLiteral("PLM_KILLED_BACKUP_FOLDER"), folder},
            {QStringLiteral("PLM_KILLED_BACKUP_PROJECT"), project.builder.path},
            {QStringLiteral("PLM_KILLED_BACKUP_DATA_HOME"), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))}},
        QStringLiteral("ABackupKilledWhileZippingLeavesNoToolRunningAndNothingOnceTheNextStartRuns"));
    ASSERT_TRUE(child.problem.isEmpty()) << child.problem.toStdString();
    const qint64 tool = child.output.section(u"tool="_qs, 1).section(u'\n', 0, 0).toLongLong();
    ASSERT_GT(tool, 0) << "the child saw no zip tool at work:\n" << child.output.toStdString();
    // The tool, and anything of its group, ends with the program.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && !processesOf(folder, tool).isEmpty())
        QThread::msleep(20);
    const QStringList left = processesOf(folder, tool);
    EXPECT_EQ(left, QStringList()) << "still running after 30 s";
    for (const QString& process : left)
        ::kill(pid_t(process.section(u':', 0, 0).toLongLong()), SIGKILL);
    const QStringList killed = entriesOf(folder);
    EXPECT_EQ(killed.size(), 2) << killed.join(u", "_qs).toStdString();
    EXPECT_TRUE(std::any_of(killed.cbegin(), killed.cend(), [&](const QString& name) {
        return name.startsWith(u".Book-bak.zip."_qs) && name.contains(child.token) && name.endsWith(u".partial.zip"_qs);
    })) << killed.join(u", "_qs).toStdString();

    // The next start.
    PLMBackupLeftovers::clearLeftoversOfEndedRuns();
    EXPECT_EQ(entriesOf(folder), QStringList {QStringLiteral("Book-bak.zip")});
    EXPECT_EQ(platform::readFileContents(backup), oldBackup);

    // The next backup, in this process; the killed child's lock is still there: "Continue".
    alertAnswers = {platform::AlertThirdButtonReturn};
    const std::shared_ptr<PLMMainDocument> document = open(project.builder.path);
    ASSERT_TRUE(document);
    platform::Error error;
    ASSERT_TRUE(document->backupProjectToPath_zipped_error(backup, true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(entriesOf(folder), QStringList {QStringLiteral("Book-bak.zip")});
    EXPECT_NE(platform::readFileContents(backup), oldBackup);
}

TEST_F(KilledRunLeftovers, ASaveAsKilledOnTheWayLeavesNothingOnceTheNextStartOrSaveAsRuns)
{
    if (const QString childPoint = qEnvironmentVariable("PLM_KILLED_SAVE_AS_POINT"); !childPoint.isEmpty()) {
        // The records are kept where the parent looks for them; the parent removes this run's own home, which
        // the kill leaves.
        std::printf("home=%s\nfolder=%s\n",
            QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath().toLocal8Bit().constData(),
            QFileInfo(pathFor(u"x"_qs)).absolutePath().toLocal8Bit().constData());
        std::fflush(nullptr);
        qputenv("XDG_DATA_HOME", qgetenv("PLM_KILLED_SAVE_AS_DATA_HOME"));
        const std::shared_ptr<PLMMainDocument> document = open(qEnvironmentVariable("PLM_KILLED_SAVE_AS_SOURCE"));
        if (!document)
            std::_Exit(3);
        document->makeWindowControllers();
        const QString target = qEnvironmentVariable("PLM_KILLED_SAVE_AS_TARGET");
        std::optional<std::thread> watcher;
        if (childPoint == u"copying"_qs) {
            watcher.emplace([folder = QFileInfo(target).absolutePath()] {
                while (true) {
                    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::Hidden)) {
                        if (name.endsWith(u".plm-copy"_qs)) {
                            std::fflush(nullptr);
                            ::kill(::getpid(), SIGKILL);
                        }
                    }
                }
            });
            ::setpriority(PRIO_PROCESS, ::gettid(), 19);
        } else {
            PLMProjectIndexWritesPort::of(*document).setIndexDataWriter(
                [target](const QByteArray&, const QString& path) {
                    if (path.startsWith(target + u'/')) {
                        std::fflush(nullptr);
                        ::kill(::getpid(), SIGKILL);
                    }
                    return false;
                });
        }
        document->saveToURL(
            QUrl::fromLocalFile(target), PLMProjectDocumentType, platform::SaveOperation::SaveAs, nullptr);
        std::_Exit(3);
    }

    for (const QString& point : {u"copying"_qs, u"saving into the copy"_qs}) {
        for (const QString& next : {u"start"_qs, u"Save As"_qs}) {
            SCOPED_TRACE(QString(point + u", then " + next).toStdString());
            const QDir place(pathFor(QStringLiteral("%1 %2").arg(point, next)));
            documenttest::ProjectBuilder book(place.filePath(QStringLiteral("Book.plum")));
            QString firstScene;
            for (int i = 0; i < 120; ++i) {
                const PLMBinderDocumentPointer scene = book.add(book.draft, PLMBinderDocument::TextType,
                    QStringLiteral("Scene %1").arg(i), QStringLiteral("Scene %1.").arg(i));
                if (i == 0)
                    firstScene = scene->uniqueID();
            }
            book.write();
            // Enough to copy that the copy is caught at work.
            QByteArray research(24 << 20, '\0');
            for (qsizetype i = 0; i < research.size(); ++i)
                research[i] = char((i * 7919) >> 3);
            documenttest::writeBytes(book.path + QStringLiteral("/Files/Data/research.bin"), research);
            const documenttest::SmallProject other(place.filePath(QStringLiteral("Other.plum")));
            const QMap<QString, QByteArray> otherAsItWas = documenttest::folderTree(other.builder.path);

            const KilledChild child = runChildThatIsKilled(
                {{QStringLiteral("PLM_KILLED_SAVE_AS_POINT"), point},
                    {QStringLiteral("PLM_KILLED_SAVE_AS_SOURCE"), book.path},
                    {QStringLiteral("PLM_KILLED_SAVE_AS_TARGET"), other.builder.path},
                    {QStringLiteral("PLM_KILLED_SAVE_AS_DATA_HOME"), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))}},
                QStringLiteral("ASaveAsKilledOnTheWayLeavesNothingOnceTheNextStartOrSaveAsRuns"));
            ASSERT_TRUE(child.problem.isEmpty()) << child.problem.toStdString();
            const QString& token = child.token;
            const QStringList killedRecords
                = QDir(PLMSaveAsLeftovers::recordsFolderPath()).entryList({QStringLiteral("save-as-%1-*").arg(token)});
            EXPECT_EQ(killedRecords.size(), 1);
            const QStringList left = entriesOf(place.path());
            EXPECT_TRUE(std::any_of(left.cbegin(), left.cend(), [&](const QString& name) {
                return name.startsWith(u'.') && name.contains(token);
            })) << left.join(u", "_qs).toStdString();

            if (next == u"start"_qs) {
                PLMSaveAsLeftovers::clearLeftoversOfEndedRuns();
            } else {
                documenttest::SmallProject third(pathFor(QStringLiteral("Third %1 %2.plum").arg(point, next)));
                const std::shared_ptr<PLMMainDocument> document = open(third.builder.path);
                ASSERT_TRUE(document);
                document->makeWindowControllers();
                // The copy the killed child put in place still holds its lock: "Continue".
                alertAnswers = {platform::AlertThirdButtonReturn};
                platform::Error error;
                ASSERT_TRUE(document->saveToURL(QUrl::fromLocalFile(other.builder.path), PLMProjectDocumentType,
                    platform::SaveOperation::SaveAs, &error))
                    << error.localizedRecoverySuggestion().toStdString();
                document->close();
                PLMSaveAsLeftovers::waitForRemovals();
            }
            EXPECT_EQ(entriesOf(place.path()), (QStringList {u"Book.plum"_qs, u"Other.plum"_qs}));
            if (next == u"start"_qs) {
                EXPECT_FALSE(
                    QFileInfo::exists(QDir(PLMSaveAsLeftovers::recordsFolderPath()).filePath(killedRecords.value(0))));
                if (point == u"copying"_qs) {
                    EXPECT_EQ(documenttest::folderTree(other.builder.path), otherAsItWas);
                } else {
                    // The copy in place opens with the killed child's project.
                    alertAnswers = {platform::AlertThirdButtonReturn};
                    const std::shared_ptr<PLMMainDocument> opened = open(other.builder.path);
                    ASSERT_TRUE(opened);
                    opened->makeWindowControllers();
                    EXPECT_TRUE(opened->binderDocumentForUniqueID(firstScene));
                    opened->close();
                }
            }
        }
    }
}

// The records of Save As runs of a process.
QStringList saveAsRecordsOf(const QString& owner)
{
    return QDir(PLMSaveAsLeftovers::recordsFolderPath()).entryList({QStringLiteral("save-as-%1-*").arg(owner)});
}

// A book of many items, and another project at the place it is saved to.
struct SaveAsOverAProject {
    explicit SaveAsOverAProject(const QDir& place)
        : book(place.filePath(QStringLiteral("Book.plum")))
        , other(place.filePath(QStringLiteral("Other.plum")))
    {
        for (int i = 0; i < 60; ++i) {
            const PLMBinderDocumentPointer scene = book.add(book.draft, PLMBinderDocument::TextType,
                QStringLiteral("Scene %1").arg(i), QStringLiteral("Scene %1.").arg(i));
            if (i == 0)
                firstScene = scene->uniqueID();
        }
        book.write();
    }

    documenttest::ProjectBuilder book;
    documenttest::SmallProject other;
    QString firstScene;
};

// An opened project holds the book whole: its first scene's text and every item's folder.
void expectTheBookWhole(const std::shared_ptr<PLMMainDocument>& opened, const SaveAsOverAProject& projects)
{
    ASSERT_TRUE(opened);
    opened->makeWindowControllers();
    const PLMBinderDocumentPointer scene = opened->binderDocumentForUniqueID(projects.firstScene);
    ASSERT_TRUE(scene);
    EXPECT_EQ(opened->mainTextStorageForBinderDocument(scene)->string(), QStringLiteral("Scene 0."));
    const auto itemFolders = [](const QString& project) { return entriesOf(project + QStringLiteral("/Files/Data")); };
    EXPECT_EQ(itemFolders(opened->projectPath()), itemFolders(projects.book.path));
    opened->close();
}

// A Save As over another project ends once the copy in its place is whole; the project it replaced is removed
// afterwards, and this run's record stays until it is gone.
TEST_F(KilledRunLeftovers, ASaveAsOverAProjectEndsBeforeTheProjectItReplacedIsRemoved)
{
    const QDir place(pathFor(QStringLiteral("Shelf")));
    const SaveAsOverAProject projects(place);
    const QString own = platform::temporaryOwnerToken();
    const QStringList recordsBefore = saveAsRecordsOf(own);
    const std::shared_ptr<PLMMainDocument> document = open(projects.book.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();

    PLMSaveAsLeftovers::setRemovalsHeld(true);
    platform::Error error;
    ASSERT_TRUE(document->saveToURL(QUrl::fromLocalFile(projects.other.builder.path), PLMProjectDocumentType,
        platform::SaveOperation::SaveAs, &error))
        << error.localizedRecoverySuggestion().toStdString();
    document->close();
    // Returned while the replaced project is still there, set aside under this process's name, and recorded.
    EXPECT_TRUE(PLMSaveAsLeftovers::isRemoving());
    EXPECT_EQ(entriesOf(place.path()),
        (QStringList {saveAsLeftover(u"Other.plum"_qs, own, u"old"_qs), u"Book.plum"_qs, u"Other.plum"_qs}));
    EXPECT_TRUE(QFileInfo::exists(place.filePath(saveAsLeftover(u"Other.plum"_qs, own, u"old"_qs) + u"/Files"_qs)));
    EXPECT_EQ(saveAsRecordsOf(own).size(), recordsBefore.size() + 1);
    // The copy in its place is whole meanwhile.
    expectTheBookWhole(open(projects.other.builder.path), projects);

    PLMSaveAsLeftovers::waitForRemovals();
    EXPECT_FALSE(PLMSaveAsLeftovers::isRemoving());
    EXPECT_EQ(entriesOf(place.path()), (QStringList {u"Book.plum"_qs, u"Other.plum"_qs}));
    EXPECT_EQ(saveAsRecordsOf(own), recordsBefore);
}

// Killed with SIGKILL while it removes the project its Save As replaced (held there): the book and its copy are
// whole, and the next start removes what is left of the replaced project and the record.
TEST_F(KilledRunLeftovers, KilledWhileRemovingTheReplacedProjectLeavesBothProjectsWholeForTheNextStart)
{
    if (const QString childSource = qEnvironmentVariable("PLM_KILLED_REMOVAL_SOURCE"); !childSource.isEmpty()) {
        std::printf("home=%s\nfolder=%s\n",
            QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath().toLocal8Bit().constData(),
            QFileInfo(pathFor(u"x"_qs)).absolutePath().toLocal8Bit().constData());
        std::fflush(nullptr);
        qputenv("XDG_DATA_HOME", qgetenv("PLM_KILLED_REMOVAL_DATA_HOME"));
        const std::shared_ptr<PLMMainDocument> document = open(childSource);
        if (!document)
            std::_Exit(3);
        document->makeWindowControllers();
        PLMSaveAsLeftovers::setRemovalsHeld(true);
        const bool saved = document->saveToURL(QUrl::fromLocalFile(qEnvironmentVariable("PLM_KILLED_REMOVAL_TARGET")),
            PLMProjectDocumentType, platform::SaveOperation::SaveAs, nullptr);
        if (!saved || !PLMSaveAsLeftovers::isRemoving())
            std::_Exit(3);
        std::fflush(nullptr);
        ::kill(::getpid(), SIGKILL);
        std::_Exit(3);
    }

    const QDir place(pathFor(QStringLiteral("Shelf")));
    const SaveAsOverAProject projects(place);
    const KilledChild child = runChildThatIsKilled(
        {{QStringLiteral("PLM_KILLED_REMOVAL_SOURCE"), projects.book.path},
            {QStringLiteral("PLM_KILLED_REMOVAL_TARGET"), projects.other.builder.path},
            {QStringLiteral("PLM_KILLED_REMOVAL_DATA_HOME"), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))}},
        QStringLiteral("KilledWhileRemovingTheReplacedProjectLeavesBothProjectsWholeForTheNextStart"));
    ASSERT_TRUE(child.problem.isEmpty()) << child.problem.toStdString();
    const QString& token = child.token;
    const QString aside = saveAsLeftover(u"Other.plum"_qs, token, u"old"_qs);
    EXPECT_EQ(entriesOf(place.path()), (QStringList {aside, u"Book.plum"_qs, u"Other.plum"_qs}));
    EXPECT_EQ(saveAsRecordsOf(token).size(), 1);
    // Both whole: the book, and its copy in place (which holds the killed child's lock: "Continue").
    expectTheBookWhole(open(projects.book.path), projects);
    alertAnswers = {platform::AlertThirdButtonReturn};
    expectTheBookWhole(open(projects.other.builder.path), projects);

    PLMSaveAsLeftovers::clearLeftoversOfEndedRuns();
    EXPECT_EQ(entriesOf(place.path()), (QStringList {u"Book.plum"_qs, u"Other.plum"_qs}));
    EXPECT_TRUE(saveAsRecordsOf(token).isEmpty());
    expectTheBookWhole(open(projects.other.builder.path), projects);
}

} // namespace killedrunleftoverstest
