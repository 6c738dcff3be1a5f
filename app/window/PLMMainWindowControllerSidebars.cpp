// The project window's sidebar operations, answered by its sidebars (PLMWindowSidebars).

#include "PLMMainWindowController.h"

#include "app/ports/PLMSearchResultsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMInspectorWindowAdapter.h"
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "app/window/PLMWindowToolbar.h"

// Sidebar requests made to the window are forwarded to the object behind m_sidebars, and two free
// functions bundle the window and its collaborators for other window code. The forwarding methods
// add no checks or state of their own, so m_sidebars has to be set before any of them is called.
PLMProjectSearchWindowParts projectSearchWindowPartsOf(PLMMainWindowController& window)
{
    // The title is passed as a callable, so it is worked out at each call and not fixed here. The
    // lambda holds the window by reference, which must therefore outlive these parts.
    return {window, window.sidebars(), window.editors(), window.windowToolbar(), window.itemCommands(),
        [&window] { return window.draftFolderDisplayTitle(); }};
}

PLMInspectorWindowParts inspectorWindowPartsOf(PLMMainWindowController& window)
{
    return {window, window, window.sidebars(), window.editors()};
}

PLMSearchResultsPort* PLMMainWindowController::searchResultsController() const
{
    return m_sidebars->searchResultsController();
}

QString PLMMainWindowController::selectedBinderTabIdentifier() const
{
    return m_sidebars->selectedBinderTabIdentifier();
}

void PLMMainWindowController::selectBinderTabWithIdentifier(const QString& identifier)
{
    m_sidebars->selectBinderTabWithIdentifier(identifier);
}

void PLMMainWindowController::selectBinderDocumentsInFirstResponder_undoable(
    const PLMBinderDocumentList& items, bool undoable)
{
    m_sidebars->selectBinderDocumentsInFirstResponder_undoable(items, undoable);
}

void PLMMainWindowController::selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item)
{
    m_sidebars->selectAndEditBinderDocumentInFirstResponder(item);
}
