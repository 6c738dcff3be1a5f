#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMEditorPaneWindowServices.h"

// The editor panes' services as the project window gives them. Two of them (the focused editor, the editor
// the inspector is locked to) answer with the panes' base type; the window answers them here under names of
// its own, so that its accessors of the same names can answer with its editors' full type while its header
// only declares that type (the editor's header is not for everyone who includes the window's).
class PLM_EXPORT PLMMainWindowEditorServices : public PLMEditorPaneWindowServices {
public:
    ~PLMMainWindowEditorServices() override;

    PLMEditorPaneServices* currentDocumentViewController() final { return currentEditorPane(); }
    PLMEditorPaneServices* lockedInspectorDocumentViewController() const final { return lockedInspectorEditorPane(); }

protected:
    virtual PLMEditorPaneServices* currentEditorPane() const = 0;
    virtual PLMEditorPaneServices* lockedInspectorEditorPane() const = 0;
};
