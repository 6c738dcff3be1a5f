// The default answers of the interfaces through which the project document reaches its neighbours: the side
// files read and written in place, no targets of their own, and a mobile sync that finds the mobile edition's
// files but syncs nothing. The application installs the mobile syncing controller over the sync answers.
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBackupsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectRecentsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectWritingSessionPort.h"

#include "app/binder/PLMBinderTree.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/foundation/xml/XMLDocument.h"

#include "app/document/PLMProjectLists.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "platform/appkit/Document.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

// --- Side files ----------------------------------------------------------------------------------------------

PLMProjectSettingsFiles::~PLMProjectSettingsFiles() = default;

// Each call makes a new object that the caller owns; nothing is shared between projects here.
std::unique_ptr<PLMCrossPlatformUIStates> PLMProjectSettingsFiles::makeCrossPlatformUIStates()
{
    return std::make_unique<PLMCrossPlatformUIStates>();
}

// Both ways of reporting belong to the generator: its optional result and the unreadable slot go
// through untouched, so a caller has to look at both.
std::optional<PLMSearchIndexStringsTable> PLMProjectSettingsFiles::searchIndexesAtPath(
    const QString& path, std::optional<platform::Error>* unreadable)
{
    return PLMXMLGenerator::sharedInstance().readSearchIndexesAtPath(path, unreadable);
}

std::optional<QVariantMap> PLMProjectSettingsFiles::favoritesInfoAtPath(const QString& path)
{
    return PLMXMLGenerator::sharedInstance().favoritesInfoAtPath(path);
}

// Makes the file's folder when it is missing, then lets the generator write. The answer is the
// generator's own, so it covers the write and not the folder step.
bool PLMProjectSettingsFiles::saveFavoritesInfo_toPath(const QVariantMap& favorites, const QString& path)
{
    // For a path such as /p/Settings/favorites.xml this is /p/Settings.
    const QString folder = QFileInfo(path).absolutePath();
    // isDir() follows links, so a link to an existing folder is kept as it is. A missing folder, a
    // plain file or a link that leads nowhere goes on to the call below.
    if (!QFileInfo(folder).isDir())
        platform::makeFolderReplacingLink(folder);
    return PLMXMLGenerator::sharedInstance().saveFavoritesInfo_toPath(favorites, path);
}

void PLMProjectSettingsFiles::removeBinderDocumentFromRecents(PLMProjectPort& document, const QString& uuid)
{
    PLMProjectRecentsPort::of(document).removeBinderDocumentUUIDFromRecents(uuid);
}

void PLMProjectSettingsFiles::saveRecentsFileIfNeededToProjectURL(PLMProjectPort& document, const QUrl& projectURL)
{
    PLMProjectRecentsPort::of(document).saveRecentsFileIfNeededToProjectURL(projectURL);
}

// --- Project targets -------------------------------------------------------------------------------------

// --- Sync ----------------------------------------------------------------------------------------------------

PLMProjectSync::~PLMProjectSync() = default;

// Defined apart from the adapter below because callers own it through a pointer to this base, so
// deleting has to go through a virtual destructor.
PLMMobileSyncDocument::~PLMMobileSyncDocument() = default;

namespace {

// The project document as mobile sync sees it.
class PLMMainDocumentMobileSync final : public PLMMobileSyncDocument {
public:
    // Keeps only a reference and reads nothing yet: each method asks the matching port at the
    // moment it is called, so the adapter never holds stale project state.
    explicit PLMMainDocumentMobileSync(PLMProjectPort& document)
        : m_document(document)
    {
    }

    QString projectPath() const override { return PLMProjectPathPort::of(m_document).projectPath(); }
    const PLMProjectIndexContents& projectContents() const override
    {
        return PLMProjectModelsPort::of(m_document).projectContents();
    }
    const PLMLabelAndStatusModel& labelsAndStatuses() const override
    {
        return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel();
    }
    PLMBinderDocumentList binderContents() const override
    {
        // A project without a binder controller answers an empty list instead of reaching through
        // a null pointer.
        return PLMProjectBinderPort::of(m_document).binderController()
            ? PLMProjectBinderPort::of(m_document).binderController()->contents()
            : PLMBinderDocumentList();
    }
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item);
    }
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const PLMBinderDocumentPointer& item, const QString& title, bool playShutterSound) override
    {
        return PLMProjectSnapshotsPort::of(m_document)
            .takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, playShutterSound);
    }
    QWidget* projectWindow() const override
    {
        const std::shared_ptr<platform::WindowController> controller
            = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        // Null both without a controller and before its window is loaded, so a caller that wants a
        // parent for a panel must cope with having none.
        return controller && controller->isWindowLoaded() ? controller->window() : nullptr;
    }
    PLMProjectPort& mainDocument() override { return m_document; }
    std::weak_ptr<PLMProjectPort> weakMainDocument() override
    {
        // The reference alone cannot be watched, so the way leads through the platform document,
        // which knows its shared owner. With no such owner lock() gives null. The result is weak
        // and does not keep the project open.
        return PLMProjectDocumentPort::projectOf(
            PLMProjectDocumentPort::of(m_document).platformDocument().weak_from_this().lock());
    }
    void backUpKeepingMobileFiles() override
    {
        // The second argument is the excludeMobileFiles one: false is what keeps the mobile files
        // in the backup.
        PLMProjectBackupsPort::of(m_document).performAutomaticBackupIfNecessary_excludeMobileFiles(true, false);
    }
    void deleteBinderDocumentsCompletelyForMobileSync(const PLMBinderDocumentList& items) override
    {
        // The fixed true marks the deletion as coming from mobile sync, as opposed to one made by
        // the user.
        PLMItemEditsPort::of(m_document).deleteBinderDocumentsCompletely_forMobileSync(items, true);
    }
    void mergeWritingHistory(const QVariantList& history) override
    {
        PLMProjectWritingSessionPort::of(m_document).mergeWritingHistoryWithWritingHistory(history);
    }
    void takeSyncedBinderContents(const PLMBinderDocumentList& binder, const QStringList& updatedUUIDs) override
    {
        // The new tree goes in first, so that the steps after it work on the synced items. Without
        // a binder controller this step is skipped, but the others still run.
        if (PLMProjectBinderPort::of(m_document).binderController())
            PLMProjectBinderPort::of(m_document).binderController()->setContents(binder);
        // Text storages opened for the former items are closed before the search strings are
        // rebuilt, so the rebuild does not run beside them.
        PLMItemTextStoragesPort::of(m_document).closeAllTextStorages();
        // Limited to the items the sync names as updated; the strings of the others are not asked
        // to change.
        PLMProjectSearchStringsPort::of(m_document).rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(updatedUUIDs);
        // Comes last, once the tree and the search strings are up to date, and leaves the project
        // marked as needing a save.
        PLMProjectChangesPort::of(m_document).setHasChanges(true);
    }
    PLMLabelAndStatusModel& mutableLabelsAndStatuses() override
    {
        return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel();
    }
    void setProjectBookmarks(const QVariantList& bookmarks) override
    {
        PLMProjectBookmarkListPort::of(m_document).setProjectBookmarks(bookmarks);
        // Posted after the list is stored, so an observer that reads the bookmarks on being told
        // finds the new ones. The object names this project, which lets observers tell it from
        // other open ones.
        platform::NotificationCenter::defaultCenter().post(
            PLMProjectBookmarksWereUpdatedNotification, PLMProjectNotificationObject(m_document));
    }
    void setTemplateFolderUUID(const QString& uuid) override
    {
        PLMProjectMenusPort::of(m_document).setTemplateBinderDocumentsFolderUUID(uuid);
    }
    void setDraftTarget_type(qint64 target, std::optional<qint64> type) override
    {
        PLMProjectTargetsPort::of(m_document).setDraftTarget(target);
        // Tests whether a type was given, not its value: a type of 0 is set like any other, while
        // an absent one leaves the project's present type alone.
        if (type)
            PLMProjectTargetsPort::of(m_document).setDraftTargetType(*type);
    }
    void setSessionTarget_type(qint64 target, std::optional<qint64> type) override
    {
        PLMProjectTargetsPort::of(m_document).setSessionTarget(target);
        // As with the draft target, an absent type changes the number only.
        if (type)
            PLMProjectTargetsPort::of(m_document).setSessionTargetType(*type);
    }
    void setAutoCompleteList(const QVariantList& list) override
    {
        PLMProjectObjectsPort::of(m_document).projectCommands().setAutoCompleteList(list);
    }
    void setSessionTargetsIncludeAll(bool includeAll) override
    {
        PLMProjectTargetsPort::of(m_document).setSessionTargetsIncludeAll(includeAll);
    }
    void setAllowsNegativesInSessionTargets(bool allows) override
    {
        PLMProjectTargetsPort::of(m_document).setAllowsNegativesInSessionTargets(allows);
    }
    void setSessionWordCount(qint64 count) override
    {
        PLMProjectWritingSessionPort::of(m_document).setSessionWordCount(count);
    }
    void setSessionCharacterCount(qint64 count) override
    {
        PLMProjectWritingSessionPort::of(m_document).setSessionCharacterCount(count);
    }
    void setNextSessionCountResetDate(const QDateTime& date) override
    {
        PLMProjectTargetsPort::of(m_document).setNextSessionCountResetDate(date);
    }
    void loadMostRecentDocumentAfterMobileSync() override
    {
        // The window hook gets the first chance. Only when none is installed, or when it answers
        // false, is the request written into the UI states for later.
        if (const auto& load = PLMProjectSync::windowHooks().loadMostRecentDocumentAfterMobileSync;
            load && load(m_document))
            return;
        // A project being opened has no editors yet: the main editor finds the request when it restores.
        QString editorName = PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().primaryEditorAutosavename;
        // The key below is built from the editor's autosave name, so an empty name needs this
        // default; otherwise the key would begin with the dot.
        if (editorName.isEmpty())
            editorName = QStringLiteral("mainDocumentEditor");
        // With the default name the key is mainDocumentEditor.shouldLoadMobileRecent.
        PLMProjectUIStatesPort::of(m_document)
            .setUIElementState_forKey(true, editorName + QStringLiteral(".shouldLoadMobileRecent"));
        // Forces the UI settings out now, so the request does not depend on some later save taking
        // place.
        PLMProjectSavingPort::of(m_document).forceUISettingsSave();
    }
    bool setItemsOfArbitraryCollection(
        const QStringList& uuids, const QString& title, bool create, const QColor& color, bool select) override
    {
        // Without a window controller there is nothing to hold a collection, now or later, so the
        // answer is false and nothing is queued.
        if (!PLMProjectMainWindowPort::of(m_document).mainWindowController())
            return false;
        if (!PLMProjectMainWindowPort::of(m_document).mainWindowController()->isWindowLoaded()) {
            // A project being opened gets its window (and the collections with it) once the opening is over.
            std::weak_ptr<PLMProjectPort> document = weakMainDocument();
            // A delay of 0 runs the block on a later turn of the event loop. It captures copies
            // and a weak pointer, never this adapter, which may be gone by then. The title is the
            // request's argument, so requests for different collections can be told apart.
            platform::performAfterDelay(&m_document, QStringLiteral("setItemsOfArbitraryCollection"), title, 0,
                [document, uuids, title, create, color, select] {
                    // A project closed in the meantime locks to null and the request lapses.
                    // Otherwise a fresh adapter repeats the whole call, so a window that is still
                    // not loaded simply queues it once more.
                    if (const std::shared_ptr<PLMProjectPort> opened = document.lock())
                        PLMMainDocumentMobileSync(*opened).setItemsOfArbitraryCollection(
                            uuids, title, create, color, select);
                });
            // True means that the request was queued, not that the collection has been filled.
            return true;
        }
        const auto& setItems = PLMProjectSync::windowHooks().setItemsOfArbitraryCollection;
        // Without an installed hook the answer is false; otherwise it is whatever the hook
        // reports.
        return setItems && setItems(m_document, uuids, title, create, color, select);
    }

private:
    // A plain reference: the adapter must not outlive the project. Work put off to later goes
    // through weakMainDocument() instead.
    PLMProjectPort& m_document;
};

} // namespace

// One set of hooks for the whole program, built on first use. Callers get a changeable reference
// and fill in the functions; the adapter above treats an empty one as not handled.
PLMProjectSync::WindowHooks& PLMProjectSync::windowHooks()
{
    static WindowHooks hooks;
    return hooks;
}

// Replaces the sync for every project at once, since they share one set of neighbours. The earlier
// service is released here and lives on only while someone else holds it.
void PLMProjectSync::setShared(std::shared_ptr<PLMProjectSync> services)
{
    PLMMainDocumentNeighbours::shared().sync = std::move(services);
}

// The caller owns the adapter, but the adapter only refers to the document, which therefore has to
// live at least as long.
std::unique_ptr<PLMMobileSyncDocument> PLMProjectSync::mobileSyncDocumentForMainDocument(PLMProjectPort& document)
{
    return std::make_unique<PLMMainDocumentMobileSync>(document);
}

// A mobile project has the mobile binder file and no full index beside it. The file test comes
// first, so an ordinary project is answered without parsing its index.
bool PLMProjectSync::isMobileProjectAtPath(const QString& projectPath) const
{
    if (!projectAtPathHasMobileBinder(projectPath))
        return false;
    const QString index = PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(projectPath);
    // A mobile binder with no index at all: only the mobile edition's files are there.
    if (index.isEmpty())
        return true;
    // The mobile edition leaves a stub index without a binder.
    const platform::XMLDocument document = platform::XMLDocument::fromFile(index);
    const platform::XMLElement root = document.rootElement();
    // An index that yields no root element counts as a stub too. One whose root holds a Binder
    // element belongs to a full project, so the answer is false even though the mobile binder
    // exists.
    return root.isNull() || root.elementsForName(QStringLiteral("Binder")).isEmpty();
}

// Creates nothing and leaves the error untouched, so a caller cannot count on an error being set
// when this default answers false.
bool PLMProjectSync::createProjectFilesFromMobileFolderAtProjectPath_error(const QString&, platform::Error*)
{
    return false;
}

bool PLMProjectSync::projectAtPathHasMobileBinder(const QString& projectPath) const
{
    // For /p/Novel.plum this looks for /p/Novel.plum/Mobile/binder.mob. A folder of that name does
    // not count.
    return QFileInfo(QDir(projectPath).filePath(QStringLiteral("Mobile/binder.mob"))).isFile();
}

// With no syncing installed there is nothing to do and so nothing that can fail: the answer is
// success.
bool PLMProjectSync::syncMainDocumentWithMobileFiles_isOpeningProject(PLMProjectPort&, bool)
{
    return true;
}

bool PLMProjectSync::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
    const QString& projectPath, bool, qint64* plumxFilesCount, platform::Error* error)
{
    // The last argument is ascending: false puts the newest file first, which the rename below
    // relies on when it takes first().
    const auto indexFiles = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
        QStringLiteral("plumx"), projectPath, false);
    // A folder that could not be listed counts as one without index files.
    const qint64 count = indexFiles ? indexFiles->size() : 0;
    // Filled in before the first return, so the caller learns the count whatever the outcome. It
    // counts the files found, and a rename does not change it.
    if (plumxFilesCount)
        *plumxFilesCount = count;
    const QString expected = PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath);
    // An index that already bears the package's name wins, even when another one is newer.
    if (QFileInfo(expected).isFile())
        return true;
    // False without an error: there is no index to open or rename. Only a failed rename, further
    // down, sets one.
    if (count == 0)
        return false;
    // A package renamed or copied outside the program (or made from a template) keeps its index under the
    // old name: the newest index takes the package's name, so the package never holds two of them. The
    // other, older ones go at the next save.
    if (QFile::rename(indexFiles->first(), expected))
        return true;
    // The error's first line shows the package name alone, while the longer explanation gives the
    // full path.
    const QString package = QFileInfo(projectPath).fileName();
    platform::setError(error,
        PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("There was a problem opening the project \"%1\".").arg(package),
            platform::localized(
                "Plumener tried to rename the .plumx file inside \"%1\" to match the project name but could not. "
                "(When moving or copying files, it is possible for the internal .plumx file - a file inside the "
                ".plum package - to end up with a different name to the main project, which is fine and perfectly "
                "valid; Plumener just renames it the next time the project is opened. In this case your file "
                "system is refusing to allow Plumener to do this, however.) This is most likely caused by a "
                "permissions error, or because the media on which this project is stored is not writable.\n\nTry "
                "copying the project to your local hard drive and opening from there, and also check that you have "
                "the necessary permissions to edit this file. If the problem persists, try restoring from a backup.")
                .arg(projectPath)));
    return false;
}

// The neighbours every project shares.
PLMMainDocumentNeighbours& PLMMainDocumentNeighbours::shared()
{
    // Built once, on first use. The services are matched by position, so their order here must
    // follow the declaration. The converter's pointer has an empty owner: it never deletes, and
    // its use count is 0 although the pointer is not null.
    static PLMMainDocumentNeighbours neighbours {std::make_shared<PLMApplicationPort::ProjectShell>(),
        std::make_shared<PLMProjectSync>(), // The converter lives until the program ends; the neighbours only point at
                                            // it.
        std::shared_ptr<PLMLegacyProjectFormats>(
            std::shared_ptr<void>(), &PLMOldFileFormatConverter::sharedProjectConverter()),
        std::make_shared<PLMProjectSettingsFiles>(), std::make_shared<PLMProjectLists>()};
    return neighbours;
}
