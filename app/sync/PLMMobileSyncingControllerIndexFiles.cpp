#include "PLMMobileSyncingController.h"

#include "framework/foundation/JXFileManagerAdditions.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// An index file that lost to another goes to the Trash, where the user can still fetch it; where there is
// no Trash it keeps its place under a name no reader takes for an index.
void setIndexFileAside(const QString& path)
{
    if (QFile::moveToTrash(path))
        return;
    QString target = path + QStringLiteral("-conflicted");
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = QStringLiteral("%1-conflicted %2").arg(path).arg(number);
    if (!QFile::rename(path, target))
        qWarning().noquote() << "PLMMobileSyncingController: could not set the older index file aside:" << path;
}

} // namespace

bool PLMMobileSyncingController::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
    const QString& projectPath, bool resolveAutomatically, qint64* plumxFilesCount, platform::Error* error)
{
    const std::optional<QStringList> indexFiles
        = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
            QStringLiteral("plumx"), projectPath, false);
    if (plumxFilesCount)
        *plumxFilesCount = indexFiles ? indexFiles->size() : 0;
    if (indexFiles && indexFiles->size() > 1) {
        // The newest index is kept and takes the package's name (below); the others are set aside.
        for (qsizetype i = 1; i < indexFiles->size(); ++i)
            setIndexFileAside(indexFiles->at(i));
    }
    return PLMSyncServices::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        projectPath, resolveAutomatically, nullptr, error);
}
