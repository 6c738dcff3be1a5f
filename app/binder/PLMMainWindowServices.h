#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <memory>

class PLMBinderDocument;

// What the binder needs of the editor pane that has (or last had) the focus.
class PLM_EXPORT PLMEditorPaneServices {
public:
    virtual ~PLMEditorPaneServices();
    // Shows the items in the pane (an empty list empties it).
    virtual void setBinderDocuments(const QList<std::shared_ptr<PLMBinderDocument>>& items) = 0;
    virtual void makeCurrentViewFirstResponder() = 0;
};

// What the binder needs of the project window controller that owns it.
class PLM_EXPORT PLMMainWindowServices {
public:
    virtual ~PLMMainWindowServices();
    // Ends editing in the window and its panels, committing it.
    virtual void endEditing() = 0;
    // While set, selection changes in the sidebar lists do not reach the editors.
    virtual void setIgnoreSelectionChanges(bool ignore) = 0;
    // Selects and reveals the items in the binder, breaking the hoist when they lie outside it.
    virtual void revealBinderDocumentsInBinder(const QList<std::shared_ptr<PLMBinderDocument>>& items) = 0;
    // The template that applies to a new item at the current selection; null when none.
    virtual std::shared_ptr<PLMBinderDocument> defaultTemplateBinderDocumentForCurrentSelection() = 0;
    // Copies with new identities (and their files).
    virtual QList<std::shared_ptr<PLMBinderDocument>>
    uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool includingChildren, bool andSnapshots,
        bool updateFileDates)
        = 0;
    // Null when the window has no editor pane.
    virtual PLMEditorPaneServices* currentDocumentViewController() = 0;
};
