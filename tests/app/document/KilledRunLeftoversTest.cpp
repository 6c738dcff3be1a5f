// What a run killed with SIGKILL leaves (a hidden partial backup, a snapshot folder holding only the writer's
// temporary) goes with the next run of its kind; what a run still going uses, and the user's own files, stay.

#include "DocumentTestSupport.h"

#include "support/EndedProcess.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"

#include <QDateTime>
#include <QUuid>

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

} // namespace killedrunleftoverstest
