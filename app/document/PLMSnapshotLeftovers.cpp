/*
 * Tidies a project's "Snapshots" folder after runs that ended midway and answers the names of the
 * folders removed. New folders of ended runs go first, then folders without an index that are
 * empty once their write temporaries are gone.
 */
#include "app/document/PLMSnapshotLeftovers.h"

#include "app/projectfiles/PLMXMLGenerator.h"
#include "platform/foundation/AtomicWriteLeftovers.h"
#include "platform/foundation/OwnedTemporaries.h"

#include <QDir>
#include <QFileInfo>

QStringList PLMSnapshotLeftovers::removeFromProjectAtPath(const QString& projectPath)
{
    QStringList removed;
    const QDir snapshots(QDir(projectPath).filePath(QStringLiteral("Snapshots")));
    // With an empty project path the folder would resolve to "Snapshots" in the working directory.
    if (projectPath.isEmpty() || !snapshots.exists())
        return removed;
    removed = removeNewFoldersOfEndedRuns(snapshots.path());
    const QRegularExpression newFolder = PLMXMLGenerator::newSnapshotsFolderPattern();
    for (const QFileInfo& folder : snapshots.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A folder with its index is the next snapshot's to tidy (it removes the temporaries of its own folder);
        // a new folder still there is a live run's.
        if (folder.isSymLink() || QFileInfo::exists(QDir(folder.filePath()).filePath(QStringLiteral("index.xml")))
            || newFolder.match(folder.fileName()).hasMatch())
            continue;
        // A folder that held no such temporaries is left alone, even if it is empty.
        if (platform::removeLeftoverAtomicWriteTemporaries(folder.filePath()).isEmpty())
            continue;
        // isEmpty does not count hidden files, but rmdir fails on a folder that still holds one.
        if (QDir(folder.filePath()).isEmpty() && snapshots.rmdir(folder.fileName()))
            removed << folder.fileName();
    }
    return removed;
}

QStringList PLMSnapshotLeftovers::removeNewFoldersOfEndedRuns(const QString& snapshotsFolder)
{
    return platform::removeTemporariesOfEndedOwners(snapshotsFolder, PLMXMLGenerator::newSnapshotsFolderPattern());
}
