#pragma once

#include "app/PlumenerExport.h"

#include <QtGlobal>
#include <memory>

class PLMBinderDocument;

// What the binder (its tree and its outline view's controller) asks of the window's collections: the
// editors' stand-in items of the collections they show, the binder header's hoisted title and visibility,
// the sidebar's tabs as a project search starts or ends, and the collection list's marker. The window's
// collections controller implements it; tests fake it.
class PLM_EXPORT PLMBinderCollectionsPort {
public:
    virtual ~PLMBinderCollectionsPort();
    // The representative items of the collections shown in the two editors; null when none.
    virtual std::shared_ptr<PLMBinderDocument> mainEditorBinderDocumentRepresentation() const = 0;
    virtual std::shared_ptr<PLMBinderDocument> supportingEditorBinderDocumentRepresentation() const = 0;
    // The binder header's title for the hoisted item, and whether the header shows.
    virtual void updateHoistedBinderDocumentInBinderHeader() = 0;
    virtual void updateHeaderViewVisible() = 0;
    // The sidebar's tabs as a project search starts or ends: the binder's, the search results' (without
    // running the stored search again), and whether the tab list is collapsed.
    virtual void selectBinderTab() { }
    virtual void selectSearchResultsTab() { }
    virtual bool isTabListViewCollapsed() const { return false; }
    // Marks the item the focused editor shows in the collection list (null: no marker).
    virtual void updateSecondarySelectionHighlightWithBinderDocumentIfNecessary(
        const std::shared_ptr<PLMBinderDocument>& item)
    {
        Q_UNUSED(item);
    }
};
