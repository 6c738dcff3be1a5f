#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <memory>

class PLMBinderTree;
class PLMBinderDocument;
class PLMCrossPlatformUIStatesPort;
namespace platform {
class UndoManager;
}

class PLMProjectPort;

// What the project's metadata model needs of the project document that owns it: the object its
// notifications carry, the undo manager and change mark, the binder (once the window holds it), the facts
// about an item's files that choose its icon, and the project's cross-platform UI state. The project
// document implements it; tests use a fake.
class PLM_EXPORT PLMMetadataProjectPort {
public:
    virtual ~PLMMetadataProjectPort();

    // This part of a project (null for null).
    static PLMMetadataProjectPort& of(PLMProjectPort& project);
    static const PLMMetadataProjectPort& of(const PLMProjectPort& project);
    static PLMMetadataProjectPort* of(PLMProjectPort* project);
    static const PLMMetadataProjectPort* of(const PLMProjectPort* project);

    // The project document itself, as the object of the metadata notifications.
    virtual const void* notificationObject() const = 0;
    // Nothing is registered without one.
    virtual platform::UndoManager* undoManager() = 0;
    virtual void setHasChanges(bool hasChanges) = 0;
    // The project's binder (with a window, the binder's controller that is it); null once the project closed.
    virtual PLMBinderTree* binderController() const = 0;

    // Whether the item's main text and its synopsis are non-empty.
    virtual bool binderDocumentHasText(const PLMBinderDocument& item) const = 0;
    virtual bool binderDocumentHasSynopsis(const PLMBinderDocument& item) const = 0;
    // The item's snapshot folder in the package (it exists only when the item has snapshots).
    virtual QString pathOfSnapshotsArchiveForBinderDocument(const PLMBinderDocument& item) const = 0;
    // The item's main content file; null when it has none.
    virtual QString filePathForBinderDocument_resolvingAliases(const PLMBinderDocument& item, bool resolve) const = 0;
    // The item's title, or for an untitled item one made from its text or synopsis; empty when both are.
    virtual QString displayTitleForBinderDocument(const PLMBinderDocument& item) const = 0;
    // The document-templates folder; null when none.
    virtual QString templateBinderDocumentsFolderUUID() const = 0;
    // The project package's folder; null for a project not yet saved.
    virtual QString projectPath() const = 0;

    // The flags the project's "Settings/ui-common.xml" keeps; never null while the document lives.
    virtual PLMCrossPlatformUIStatesPort* uiStatesCrossPlatformManager() = 0;
};
