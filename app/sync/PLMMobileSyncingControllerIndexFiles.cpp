#include "PLMMobileSyncingController.h"

#include "framework/foundation/JXFileManagerAdditions.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

void PLMMobileSyncingController::cleanOtherConflictedFilesInProjectAtPath(const QString& projectPath)
{
    const QList<std::pair<QString, QStringList>> knownFiles {
        {QStringLiteral("Files"),
            {QStringLiteral("search.indexes"), QStringLiteral("binder.autosave"), QStringLiteral("binder.backup"),
                QStringLiteral("writing.history")}},
        {QStringLiteral("Settings"),
            {QStringLiteral("ui.plist"), QStringLiteral("ui-common.xml"), QStringLiteral("mobile.settings"),
                QStringLiteral("recents.txt"), QStringLiteral("projectpreferences.xml"),
                QStringLiteral("compile.xml")}},
        {QStringLiteral("QuickLook"), {QStringLiteral("Thumbnail.jpg"), QStringLiteral("Preview.html")}},
    };
    const QDir package(projectPath);
    for (const auto& [folderName, names] : knownFiles) {
        const QDir folder(package.filePath(folderName));
        for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
            const QString name = entry.fileName();
            if (names.contains(name) || entry.isSymLink())
                continue;
            const bool isCopy = std::any_of(names.cbegin(), names.cend(), [&name, &entry](const QString& known) {
                const QFileInfo knownInfo(known);
                return name.startsWith(knownInfo.completeBaseName()) && entry.suffix() == knownInfo.suffix()
                    && name.toLower() != known.toLower();
            });
            // Copies a cloud service left beside a known file; to the Trash, where they can still be found.
            if (isCopy && !QFile::moveToTrash(entry.filePath()))
                QFile::remove(entry.filePath());
        }
    }
}

bool PLMMobileSyncingController::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
    const QString& projectPath, bool resolveAutomatically, qint64* plumxFilesCount, platform::Error* error)
{
    const std::optional<QStringList> indexFiles
        = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
            QStringLiteral("plumx"), projectPath, false);
    if (plumxFilesCount)
        *plumxFilesCount = indexFiles ? indexFiles->size() : 0;
    const bool namedIndexKept = indexFiles && !indexFiles->isEmpty()
        && QFileInfo(indexFiles->first()).fileName()
            == QFileInfo(projectPath).completeBaseName() + QStringLiteral(".plumx");
    if (indexFiles && indexFiles->size() > 1) {
        // The newest index is kept and takes the package's name (below); the others are set aside.
        for (qsizetype i = 1; i < indexFiles->size(); ++i)
            setIndexFileAside(indexFiles->at(i));
    }
    const bool inPlace = PLMSyncServices::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        projectPath, resolveAutomatically, nullptr, error);
    // After a rename the side files are tidied at the next opening, when the index has its name.
    if (inPlace && namedIndexKept)
        cleanOtherConflictedFilesInProjectAtPath(projectPath);
    return inPlace;
}
