/*
 * Settles duplicate index files in a project package and clears away copies that a cloud service
 * left beside known files. The conflict check lists the plumx files, picks one to keep, either the
 * first by date or the user's choice in a panel, and sets the others aside before PLMProjectSync
 * runs its own check on what remains. Tidying the side files comes last, and only when that check
 * succeeded and the kept index already bore the package's name. Any panel result other than
 * UseSelected ends the check with an error before a file has been moved.
 */
#include "PLMMobileSyncingController.h"
#include "PLMPlumxConflictsPanelController.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/Localized.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {

// An index file that lost to another goes to the Trash, where the user can still fetch it; where there is
// no Trash it keeps its place under a name no reader takes for an index.
void setIndexFileAside(const QString& path)
{
    if (JXFileManagerExtensions::moveItemToTrash(path))
        return;
    // The suffix changes with the name, so Novel.plumx-conflicted is no longer listed as a plumx
    // file. If that name is taken, numbering starts at 2, as in "Novel.plumx-conflicted 2",
    // because QFile::rename does not replace an existing file.
    QString target = path + QStringLiteral("-conflicted");
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = QStringLiteral("%1-conflicted %2").arg(path).arg(number);
    if (!QFile::rename(path, target))
        qWarning().noquote() << "PLMMobileSyncingController: could not set the older index file aside:" << path;
}

void revealInFileManager(const QString& path)
{
    // ShowItems expects a list of URIs rather than paths, and a startup ID, which stays empty
    // here. The call waits at most 3000 ms and its reply is dropped, so a desktop without this
    // service shows nothing and the caller carries on.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList {QUrl::fromLocalFile(path).toString()} << QString();
    QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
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
            // A copy begins with the known base name and has the same suffix: "search 2.indexes"
            // counts as a copy of search.indexes, while "search 2.txt" does not. Exact known names
            // were already skipped above.
            const bool isCopy = std::any_of(names.cbegin(), names.cend(), [&name, &entry](const QString& known) {
                const QFileInfo knownInfo(known);
                return name.startsWith(knownInfo.completeBaseName()) && entry.suffix() == knownInfo.suffix()
                    && name.toLower() != known.toLower();
            });
            // Copies a cloud service left beside a known file; to the Trash, where they can still be found.
            if (isCopy && !JXFileManagerExtensions::moveItemToTrash(entry.filePath()))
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
    // The list was requested in descending date order, so the first entry is the newest index; it
    // is kept unless the panel returns another path.
    QString kept = indexFiles && !indexFiles->isEmpty() ? indexFiles->first() : QString();
    if (indexFiles && indexFiles->size() > 1) {
        if (!resolveAutomatically) {
            PLMPlumxConflictsPanelController panel(projectPath, *indexFiles);
            // With no rows to show, the panel is not run and the result counts as UseSelected. An
            // empty selected path then leaves the newest index as the kept one.
            const PLMPlumxConflictsPanelController::Result result
                = panel.rows().isEmpty() ? PLMPlumxConflictsPanelController::UseSelected : panel.runModal();
            if (result != PLMPlumxConflictsPanelController::UseSelected) {
                if (result == PLMPlumxConflictsPanelController::Reveal)
                    revealInFileManager(panel.selectedPath());
                const QString package = QFileInfo(projectPath).fileName();
                platform::setError(error,
                    PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                        platform::localized("The project \"%1\" was not be opened.").arg(package),
                        platform::localized("Plumener could not open the project because conflicts were not "
                                            "resolved. Please try reopening the project and resolving conflicts when "
                                            "prompted.")));
                return false;
            }
            if (!panel.selectedPath().isEmpty())
                kept = panel.selectedPath();
        }
        // The kept index takes the package's name (below); the others are set aside.
        for (const QString& path : *indexFiles) {
            if (path != kept)
                setIndexFileAside(path);
        }
    }
    // For a package Novel.plum the index must be called Novel.plumx. The name is tested before the
    // call below, since that call may rename the index.
    const bool namedIndexKept = !kept.isEmpty()
        && QFileInfo(kept).fileName() == QFileInfo(projectPath).completeBaseName() + QStringLiteral(".plumx");
    // The count is not requested again: the number found at the start has been reported, and by
    // now the surplus index files may be gone.
    const bool inPlace = PLMProjectSync::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        projectPath, resolveAutomatically, nullptr, error);
    // After a rename the side files are tidied at the next opening, when the index has its name.
    if (inPlace && namedIndexKept)
        cleanOtherConflictedFilesInProjectAtPath(projectPath);
    return inPlace;
}
