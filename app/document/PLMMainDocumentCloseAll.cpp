// Project > Close All Documents: everything that shows a text lets go of it, then the texts close.

#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"

void PLMMainDocument::closeAllBinderDocumentsFromMenu()
{
    // Saved first, so that a save that fails leaves everything where it was.
    if (!saveDocument(nullptr))
        return;
    PLMProjectCommands& commands = projectCommands();
    if (commands.isFullScreen())
        commands.toggleFullScreenCompositionMode();
    if (PLMDocumentWindowCommandsPort* window = windowCommands())
        window->letWindowsGoOfBinderDocuments();
    closeAllBinderDocuments();
}
