// The panel's project bookmarks pane and the item's own lists on the metadata pages (keywords, bookmarks,
// custom metadata): bookmark lists as in the inspector, the project's with descriptions.

#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/itemviews/PLMCustomMetaDataViewController.h"
#include "app/itemviews/PLMKeywordsArrayController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"

namespace {

// The lists ask the panel: the project list does not open the item the panel shows already.
class QuickReferenceBookmarksDelegate : public PLMBookmarksArrayControllerDelegate {
public:
    explicit QuickReferenceBookmarksDelegate(PLMQuickReferencePanelController& panel)
        : m_panel(panel)
    {
    }
    // Tells the two lists apart by address: the project list passes true, while the item's own
    // bookmark list passes false and so is never refused.
    std::optional<bool> bookmarksArrayController_canOpenBinderDocumentsInQuickReference(
        PLMBookmarksArrayController& controller, const PLMBinderDocumentList& items) override
    {
        return m_panel.canOpenBinderDocumentsInQuickReference(
            &controller == m_panel.projectBookmarksController(), items);
    }
    bool bookmarksArrayController_openBookmarkSubdocument(
        PLMBookmarksArrayController&, const PLMBinderDocumentPointer& item) override
    {
        m_panel.openBookmarkSubdocument(item);
        return true;
    }

private:
    // A plain reference without ownership, so the delegate must not outlive the panel that made
    // it.
    PLMQuickReferencePanelController& m_panel;
};

} // namespace

std::unique_ptr<PLMBookmarksArrayControllerDelegate> PLMQuickReferencePanelController::makeBookmarksDelegate()
{
    return std::make_unique<QuickReferenceBookmarksDelegate>(*this);
}

// Does nothing until the window is loaded, because the list widget used by selectShownBookmark
// belongs to that window.
void PLMQuickReferencePanelController::reloadProjectBookmarks()
{
    if (!isWindowLoaded() || !m_projectBookmarksController)
        return;
    // A null item asks for the project's own bookmarks here. That is why reloadItemLists uses
    // showNoList, not null, when an item has no list to show.
    if (m_mainDocument)
        m_projectBookmarksController->setBinderDocument(nullptr);
    selectShownBookmark();
    // A change of the list while it is shown acts like a change of its selection.
    if (m_isProjectBookmarksPaneVisible && m_projectBookmarksController->rowCount() == 0)
        changeProjectBookmarkSelection();
}

// Marks the row of what the panel shows already. Notifications are held back so that this
// selection does not run changeProjectBookmarkSelection and load the content again.
void PLMQuickReferencePanelController::selectShownBookmark()
{
    PLMBookmarksArrayController& list = *m_projectBookmarksController;
    m_projectBookmarksList->withoutSelectionNotifications([&] {
        m_projectBookmarksList->deselectAll();
        for (qsizetype row = 0; row < list.rowCount(); ++row) {
            const QVariantMap record = list.recordAtRow(row);
            const std::optional<QUrl> url = list.URLForBookmark(record);
            // An item on show is matched by its identifier alone; the address counts only when
            // there is no item. Item bookmarks are never matched by address.
            const bool shown = !m_binderDocumentUUID.isEmpty()
                ? PLMBookmarkRecords::documentUUID(record) == m_binderDocumentUUID
                : !PLMBookmarkRecords::isInternal(record) && m_externalURL.isValid() && url && *url == m_externalURL;
            if (shown) {
                m_projectBookmarksList->selectRowIndexes({row}, false);
                // Leaves the lambda at the first match, so of two bookmarks to the same target the
                // upper row is selected. Without a match the list stays deselected.
                return;
            }
        }
    });
}

// An outside bookmark with a usable address wins over item bookmarks, wherever it stands in the
// selection: with item A and then web page B selected, B is shown.
void PLMQuickReferencePanelController::changeProjectBookmarkSelection()
{
    if (!m_mainDocument || !m_projectBookmarksController)
        return;
    PLMBookmarksArrayController& list = *m_projectBookmarksController;
    PLMBinderDocumentPointer first;
    for (const QVariant& selected : list.selectedObjects()) {
        const QVariantMap record = selected.toMap();
        if (!PLMBookmarkRecords::isInternal(record)) {
            const std::optional<QUrl> url = list.URLForBookmark(record);
            if (url && url->isValid() && !url->isEmpty()) {
                // The address on show already is not loaded again, but the selection still counts
                // as handled.
                if (*url != m_externalURL)
                    setExternalURL_name(*url, PLMBookmarkRecords::title(record));
                return;
            }
        } else if (!first) {
            // A bookmark whose item cannot be found leaves this null, so the next item bookmark in
            // the selection gets its turn.
            first = list.binderDocumentForBookmark(record);
        }
    }
    if (first) {
        openBookmarkSubdocument(first);
    } else if (list.rowCount() == 0) {
        // Reached with no usable selection: only a list without rows empties the panel, otherwise
        // the present content stays.
        setBinderDocument(nullptr);
    }
}

bool PLMQuickReferencePanelController::canOpenBinderDocumentsInQuickReference(
    bool projectList, const PLMBinderDocumentList& items) const
{
    // Only a request for exactly one item, the one on show, is refused. Two items that include it,
    // or an empty list, are allowed.
    return !(projectList && items.size() == 1 && items.front() && items.front()->uniqueID() == m_binderDocumentUUID);
}

void PLMQuickReferencePanelController::openBookmarkSubdocument(const PLMBinderDocumentPointer& item)
{
    if (!item)
        return;
    // Other panels for the item go before this one takes it over, so the item does not stand in
    // two panels; this panel is passed along to be spared.
    if (m_services)
        m_services->destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(item, *this);
    setBinderDocument(item);
}

void PLMQuickReferencePanelController::reloadItemLists()
{
    const PLMBinderDocumentPointer item = binderDocument();
    // Root items count like no item at all: they get no bookmarks, keywords or custom metadata
    // here.
    const bool lists = item && !PLMBinderDocument::isRootTypeCode(item->type());
    if (m_bookmarksController) {
        if (lists && m_mainDocument)
            m_bookmarksController->setBinderDocument(item);
        else
            m_bookmarksController->showNoList();
    }
    if (m_keywordsController)
        m_keywordsController->setBinderDocument(lists ? item : nullptr);
    if (m_customMetaDataController) {
        // Ends an edit in progress while the controller still has the old item; after the switch
        // below it would end with the new item in place.
        m_customMetaDataController->endEditing();
        m_customMetaDataController->setBinderDocument(lists ? item : nullptr);
    }
}
