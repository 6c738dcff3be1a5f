#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMMainWindowServices.h"

class PLMBinderController;
class PLMMainDocument;

// What an editor pane needs of the project window that made it, on top of what the binder needs of it.
// The project window controller implements it; tests use a small stand-in.
class PLM_EXPORT PLMEditorPaneWindowServices : public PLMMainWindowServices {
public:
    ~PLMEditorPaneWindowServices() override;

    // The window's project document; null once the window has let it go.
    virtual PLMMainDocument* mainDocument() const = 0;
    // The window's binder controller (the project document's by default).
    virtual PLMBinderController* binderController() const;

    // The window's view-mode control follows the focused editor.
    virtual void updateToolbarViewModeSegmentedControl() { }
    virtual void synchronizeWindowTitleWithDocumentName() { }
    virtual void updateSourceListKeyViewLoopForCurrentDocumentViewController() { }
};
