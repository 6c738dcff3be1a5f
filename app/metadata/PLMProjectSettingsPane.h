#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class PLMProjectPort;
class QWidget;

// One page of the project settings sheet. The sheet places the pane's view in its tab, fills every pane
// from the project when it opens, and on OK asks each pane to write its working copies back, in the sheet's
// fixed order; Cancel just drops them (the next opening fills the panes again).
class PLM_EXPORT PLMProjectSettingsPane {
public:
    virtual ~PLMProjectSettingsPane();

    // The page's view (the sheet's tab takes it over).
    virtual QWidget* paneView() = 0;
    virtual void setProjectDocument(PLMProjectPort* document);
    virtual void synchronizeWithMainDocument();
    // Asked of every pane before OK writes anything; false keeps the sheet open (the pane has told why).
    virtual bool prepareToSave();
    virtual void saveToMainDocument();
    // The sheet was cancelled: choices held outside the working copies (files picked) are dropped.
    virtual void discardEdits();
    // The control that takes the focus when the page shows; null for the sheet's pane list.
    virtual QWidget* defaultFirstResponder();
    // The sheet is about to show this page.
    virtual void paneWillShow();
};
