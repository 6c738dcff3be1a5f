// What the sync side of a project document asks of its project window: the main editor and the collections.
#include "app/window/PLMWindowMakers.h"

#include "app/document/PLMProjectSync.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"

// Fills in the shared hooks, which find the project's window at the time of each call, so a window
// opened or closed later needs no new installation.
void PLMWindowMakers::installSyncWindowHooks()
{
    PLMProjectSync::WindowHooks& hooks = PLMProjectSync::windowHooks();
    hooks.loadMostRecentDocumentAfterMobileSync = [](PLMProjectPort& document) {
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(document).mainWindowController().get());
        PLMDocumentViewController* editor = window ? window->editors().mainEditor() : nullptr;
        // False tells the caller that there was no main editor to ask. True means that the editor
        // was asked, not that a document was found and loaded.
        if (!editor)
            return false;
        editor->loadMostRecentDocumentAfterMobileSync();
        return true;
    };
    hooks.setItemsOfArbitraryCollection = [](PLMProjectPort& document, const QStringList& uuids, const QString& title,
                                              bool create, const QColor& color, bool select) {
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(document).mainWindowController().get());
        PLMCollectionsController* collections = window ? window->sidebars().collectionsController() : nullptr;
        // Without a collections controller the result is false and nothing is changed; otherwise
        // the controller's own answer is passed on.
        return collections
            && collections
                   ->setBinderDocumentsWithUUIDs_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
                       uuids, title, create, color, select);
    };
}
