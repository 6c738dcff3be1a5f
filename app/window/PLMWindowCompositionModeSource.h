#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMCompositionModeEntry.h"

class PLMMainWindowController;

// The project window as composition mode's entry reads it: the sidebar's focus and selection, and the
// focused editor pane.
class PLM_EXPORT PLMWindowCompositionModeSource : public PLMCompositionModeSource {
public:
    explicit PLMWindowCompositionModeSource(PLMMainWindowController& window)
        : m_window(window)
    {
    }
    bool sidebarListHasFocus() const override;
    PLMBinderDocumentList sidebarSelection() const override;
    PLMBinderDocumentList paneDocumentsForCompositionMode() const override;
    int paneViewMode() const override;
    PLMBinderDocumentPointer inspectedBinderDocument() const override;

private:
    PLMMainWindowController& m_window;
};
