#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class PLMBinderDocument;
namespace platform {
class UndoManager;
}

class PLMProjectPort;

// What the binder needs of the project document (its open, save, UI states and item texts). The project
// document implements it; tests use a fake.
class PLM_EXPORT PLMBinderProjectPort {
public:
    virtual ~PLMBinderProjectPort();

    // This part of a project (null for null).
    static PLMBinderProjectPort& of(PLMProjectPort& project);
    static const PLMBinderProjectPort& of(const PLMProjectPort& project);
    static PLMBinderProjectPort* of(PLMProjectPort* project);
    static const PLMBinderProjectPort* of(const PLMProjectPort* project);
    // The whole project behind a binder's port; null for a port of another kind (a test's stand-in).
    static PLMProjectPort* projectOf(PLMBinderProjectPort* port);

    // The object the binder's notifications carry: the project document itself.
    virtual const void* notificationObject() const = 0;
    // The project's undo manager; nullptr when there is none (nothing is registered then).
    virtual platform::UndoManager* undoManager() = 0;
    // Marks the project changed (autosave, window edited mark).
    virtual void setHasChanges(bool hasChanges) = 0;
    // The project's platform-specific UI states; an invalid value removes the key.
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;
    // The item folder named by the UUID in the package's data folder, made when missing.
    virtual void createDocumentContainerForUUIDIfNecessary(const QString& uuid) = 0;
    // The title, or for an untitled text the placeholder made from its text; empty when none.
    virtual QString titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const = 0;
    // The binder rows expanded when the project was last saved (the shared UI state file).
    virtual QStringList binderExpandedDocumentIdentifiers() const = 0;
    // Saves as the Save command does.
    virtual void saveDocument() = 0;

    // What recovering stray files of the package needs; the defaults serve a project without a package.
    // The package's data folder ("Files/Data"); empty when there is none.
    virtual QString dataFolderPath() const { return {}; }
    // The items a folder sync run gave numbers to that the saved project may not hold yet (its journal): their
    // item folders are no stray files, the sync folder's files bringing their texts in again.
    virtual QStringList uniqueIDsOfItemsOfAnUnsavedSyncRun() const { return {}; }
    // The title the project's search strings still hold for an item UUID; null when they hold none.
    virtual QString searchIndexTitleForUniqueID(const QString& uuid) const
    {
        Q_UNUSED(uuid);
        return {};
    }
    // Rebuilds the search strings of the items from their files.
    virtual void rebuildSearchIndexStringsOfBinderDocuments(const QList<std::shared_ptr<PLMBinderDocument>>& items)
    {
        Q_UNUSED(items);
    }
};
