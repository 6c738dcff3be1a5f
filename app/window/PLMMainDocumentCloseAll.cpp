// Project > Close All Documents: everything that shows a text lets go of it, then the texts close.

#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"

void PLMMainDocument::closeAllBinderDocumentsFromMenu()
{
    // Saved first, so that a save that fails leaves everything where it was.
    if (!saveDocument(nullptr))
        return;
    PLMProjectCommands& commands = projectCommands();
    if (commands.isFullScreen())
        commands.toggleFullScreenCompositionMode();
    if (hasQuickReferencePanelList())
        quickReferencePanelList().closeAllQuickReferencePanels();
    if (auto* window = dynamic_cast<PLMMainWindowController*>(mainWindowController().get())) {
        for (PLMDocumentViewController* pane :
            {window->mainDocumentViewController(), window->supportingDocumentViewController()}) {
            if (!pane)
                continue;
            if (pane->hasDockedQuickReference())
                pane->closeDockedQuickReferencePane();
            pane->setBinderDocuments({});
        }
    }
    closeAllBinderDocuments();
}
