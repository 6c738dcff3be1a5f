#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/Error.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class PLMLabelAndStatusModel;
class PLMProjectPort;
class QWidget;

// What mobile sync reads of an open project and asks of it, without reaching into the document itself.
class PLM_EXPORT PLMMobileSyncDocument {
public:
    virtual ~PLMMobileSyncDocument();

    virtual QString projectPath() const = 0;
    // The index's values (modification identifier and date, bookmarks, completions, template folder,
    // targets) as the document holds them now.
    virtual const PLMProjectIndexContents& projectContents() const = 0;
    virtual const PLMLabelAndStatusModel& labelsAndStatuses() const = 0;
    // The live top-level items of the binder.
    virtual PLMBinderDocumentList binderContents() const = 0;
    virtual QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const PLMBinderDocumentPointer& item, const QString& title, bool playShutterSound)
        = 0;
    // The window a notice about the project shows over; may be null.
    virtual QWidget* projectWindow() const = 0;

    // What a sync run does to the project.
    virtual PLMProjectPort& mainDocument() = 0;
    // The project while it stays open (a question on a sheet outlives nothing it asks about).
    virtual std::weak_ptr<PLMProjectPort> weakMainDocument() = 0;
    // The automatic backup, with the mobile files in it (the preferences may skip it).
    virtual void backUpKeepingMobileFiles() = 0;
    virtual void deleteBinderDocumentsCompletelyForMobileSync(const PLMBinderDocumentList& items) = 0;
    virtual void mergeWritingHistory(const QVariantList& history) = 0;
    // Makes the merged binder the project's, while it is being opened; the next save writes it.
    virtual void takeSyncedBinderContents(const PLMBinderDocumentList& binder, const QStringList& updatedUUIDs) = 0;
    // The project settings the mobile edition syncs, as a project being opened takes them over.
    virtual PLMLabelAndStatusModel& mutableLabelsAndStatuses() = 0;
    virtual void setProjectBookmarks(const QVariantList& bookmarks) = 0;
    virtual void setTemplateFolderUUID(const QString& uuid) = 0;
    virtual void setDraftTarget_type(qint64 target, std::optional<qint64> type) = 0;
    virtual void setSessionTarget_type(qint64 target, std::optional<qint64> type) = 0;
    virtual void setAutoCompleteList(const QVariantList& list) = 0;
    virtual void setSessionTargetsIncludeAll(bool includeAll) = 0;
    virtual void setAllowsNegativesInSessionTargets(bool allows) = 0;
    virtual void setSessionWordCount(qint64 count) = 0;
    virtual void setSessionCharacterCount(qint64 count) = 0;
    virtual void setNextSessionCountResetDate(const QDateTime& date) = 0;
    // The main editor opens the most recently used item once the project window restores it.
    virtual void loadMostRecentDocumentAfterMobileSync() = 0;
    // Makes the items the members of the arbitrary collection with the title (made only for some items), in
    // the colour given as red, green and blue; false without a project window.
    virtual bool setItemsOfArbitraryCollection(
        const QStringList& uuids, const QString& title, bool create, const QColor& color, bool select)
        = 0;
};

// What the project document asks of sync while it opens a project: the mobile edition's packages, its
// binder, and conflicts between several index files. The answers here are the least an open needs: the
// mobile form is recognised but not converted, no mobile sync runs, and several index files resolve to
// the most recently modified one.
class PLM_EXPORT PLMProjectSync {
public:
    virtual ~PLMProjectSync();

    // Installs the services every project document uses from then on (the application does at launch).
    static void setShared(std::shared_ptr<PLMProjectSync> services);
    // The sync side of an open project document; it lives no longer than the document.
    static std::unique_ptr<PLMMobileSyncDocument> mobileSyncDocumentForMainDocument(PLMProjectPort& document);

    // What the sync side of a document asks of its project window, installed by the window (PLMWindowMakers):
    // the main editor loading the most recent item (false when the window has no editor yet), and an
    // arbitrary collection taking the items (false when the window has no collections). Unset, the answers
    // are those of a project without a window.
    struct WindowHooks {
        std::function<bool(PLMProjectPort& document)> loadMostRecentDocumentAfterMobileSync;
        std::function<bool(PLMProjectPort& document, const QStringList& uuids, const QString& title, bool create,
            const QColor& color, bool select)>
            setItemsOfArbitraryCollection;
    };
    static WindowHooks& windowHooks();

    // The package was made by the mobile edition: a "Mobile" folder with "binder.mob", and no index file
    // with a binder.
    virtual bool isMobileProjectAtPath(const QString& projectPath) const;
    // Makes the project files from the mobile folder; here it cannot, and answers false without an error.
    virtual bool createProjectFilesFromMobileFolderAtProjectPath_error(
        const QString& projectPath, platform::Error* error);
    // "Mobile/binder.mob" exists.
    virtual bool projectAtPathHasMobileBinder(const QString& projectPath) const;
    // Runs one mobile sync while the window is made; false when the project cannot go on being opened.
    virtual bool syncMainDocumentWithMobileFiles_isOpeningProject(PLMProjectPort& document, bool isOpeningProject);
    // True when the package's index file is in place: it exists, or another index file of the package (the
    // newest when there are several) was copied to its place. plumxFilesCount receives the number of index
    // files found directly in the package.
    // Notes items deleted completely for the next external-folder sync; folderSyncMap is the project's map of
    // item UUIDs to sync numbers as it was before the deletion. Here nothing is synced, so nothing is noted.
    virtual void recordDeletedDocumentUniqueIDsSinceLastSyncIfNecessary_folderSyncMap(
        PLMProjectPort& document, const QStringList& uuids, const QMap<QString, qint64>& folderSyncMap)
    {
        Q_UNUSED(document);
        Q_UNUSED(uuids);
        Q_UNUSED(folderSyncMap);
    }
    // Asks whether to sync when the mobile edition changed the package since the user last declined, and
    // syncs. Here no mobile sync runs.
    virtual void checkForMobileChangesAndSyncIfNecessaryForMainDocument(PLMProjectPort& document)
    {
        Q_UNUSED(document);
    }
    virtual bool checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        const QString& projectPath, bool resolveAutomatically, qint64* plumxFilesCount, platform::Error* error);
};
