// The window's side of the toolbar's quick search: the project as the lists read it and the opening of a
// chosen row.
#include "PLMMainWindowController.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "platform/appkit/Beep.h"

namespace {

// Answers the quick search's questions about the project and opens the rows chosen there, by
// forwarding to the window and to the controllers and ports reached through it. The document,
// binder and editors are looked up again in each call that needs them, so the adapter holds no
// state beyond its reference to the window. A missing document or binder gives an empty list,
// string or image, a null item or false. The window makes the adapter on first use in
// quickSearchServices() and passes it to the general results maker in makeToolbarSearchResults().
class PLMQuickSearchWindowAdapter : public PLMQuickSearchWindowPort {
public:
    explicit PLMQuickSearchWindowAdapter(PLMMainWindowController& window)
        : m_window(window)
    {
    }

    PLMBinderDocumentList allBinderDocuments() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMProjectItemsPort::of(document)->allBinderDocuments() : PLMBinderDocumentList();
    }
    // Goes through the binder controller and not the project, so the result is null while the
    // window has no binder, even if it has a document.
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        PLMBinderController* binder = m_window.binderController();
        return binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    }
    QString displayTitle(const PLMBinderDocumentPointer& item) const override
    {
        return item ? item->displayTitleForMainDocument(m_window.mainDocument()) : QString();
    }
    QString synopsisString(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item) : QString();
    }
    QString textString(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMItemTextQueriesPort::of(document)->textStringForBinderDocument(item) : QString();
    }
    bool isInTrash(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        // The binder's test takes a list, so the one item is wrapped in one. Without a binder or
        // an item the answer is false, which reads as "not in the Trash".
        return binder && item && binder->documentsContainTrashItems({item});
    }
    bool isRootFolder(const PLMBinderDocumentPointer& item) const override
    {
        return item && item->isSpecialRootFolderType();
    }
    bool isTextItem(const PLMBinderDocumentPointer& item) const override
    {
        // An exact match on TextType; showQuickReferencePanel() asks this before it selects a
        // range in the panel's text.
        return item && item->type() == PLMBinderDocument::TextType;
    }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
        return outline && item ? outline->iconForBinderDocument(item) : platform::Image();
    }
    QString binderPath(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        return binder && item ? binder->pathOfBinderDocument(item) : QString();
    }
    QString emptyTitlePlaceholder(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
        if (!outline || !item)
            return {};
        // Only the plain characters of the placeholder are kept below, so no font and a
        // default-constructed colour are passed.
        const std::optional<platform::AttributedString> placeholder
            = outline->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                *item, std::nullopt, QColor(), true);
        return placeholder ? placeholder->string() : QString();
    }

    void loadInCurrentEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        // Without a current editor nothing happens, not even a beep. The last argument is true
        // here and false in loadInOtherEditor().
        if (PLMDocumentViewController* editor = m_window.currentEditor())
            editor->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, true);
    }
    void loadInOtherEditor(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        // Held before the opening call, so that the other editor is worked out from the one that
        // was current at that moment, even if opening changes which editor is current.
        PLMDocumentViewController* current = m_window.currentEditor();
        // This call opens the item but knows nothing of the range; if it fails, the range is not
        // applied anywhere.
        if (!m_window.openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, current, true))
            return;
        PLMDocumentViewController* other = m_window.splitDocumentViewControllerFor(current);
        // The second load brings the range. The comparison with the current editor keeps it from
        // replacing what the user has there.
        if (other && other != current)
            other->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
                item, range, false);
    }
    void showQuickReferencePanel(const PLMBinderDocumentPointer& item, platform::Range range) override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // The beep covers the missing project only; a panel that does not come up ends the method
        // silently further down.
        if (!document) {
            platform::beep();
            return;
        }
        PLMQuickReferencePanelController* panel
            = PLMProjectObjectsPort::of(document)
                  ->quickReferencePanelList()
                  .showQuickReferencePanelForBinderDocument_allowRootDocs(item, false);
        ZRTTextView* textView = panel ? panel->firstTextView() : nullptr;
        // The panel stays open in these cases and only the selection is skipped. A range may end
        // exactly at the end of the text: with 10 characters, location 7 and length 3 pass
        // (maximum 10), length 4 does not.
        if (!textView || !isTextItem(item) || range.isNotFound() || range.isEmpty()
            || range.max() > textView->string().size())
            return;
        // The text is scrolled before the find indicator is shown, so that the indicator appears
        // on a visible range.
        textView->setSelectedRange(range);
        textView->scrollRangeToVisible(range);
        textView->showFindIndicatorForRange(range);
    }
    void runFullProjectSearch(const QString& searchString) override
    {
        // Titles, texts and synopses.
        constexpr qint64 TitleTextAndSynopsis = 11;
        // The results controller is used only if it also implements PLMProjectSearch; a null or
        // different controller makes this a no-op.
        if (auto* search = dynamic_cast<PLMProjectSearch*>(m_window.searchResultsController()))
            search->runSearchWithString_searchType_showSearchField(searchString, TitleTextAndSynopsis, true);
    }

    bool writeBinderItemDrag(QMimeData& data, const PLMBinderDocumentPointer& item, QObject* source) override
    {
        PLMBinderController* binder = m_window.binderController();
        if (!binder || !item)
            return false;
        // The pasteboard item is owned here and deleted on return, so the loop below copies its
        // bytes into the drag's data instead of referring to it.
        const std::unique_ptr<PLMBinderPasteboardItem> pasteboardItem(
            binder->pasteboardItemForDraggedBinderItems_source_freeformInfo({item}, source));
        if (!pasteboardItem)
            return false;
        // The outline data is only promised to receivers that ask; the drag carries the rest.
        for (const QString& type : pasteboardItem->formats()) {
            if (type != PLMPasteboardTypeOutlineData)
                data.setData(type, pasteboardItem->data(type));
        }
        return true;
    }
    void closeSearchMenu() override
    {
        if (JXNavigationToolbarView* view = m_window.toolbarNavigationView())
            view->closeSearchMenu();
    }
    void binderItemDragEnded(quint64 operation, QObject* source) override
    {
        // The end of the drag goes to the same controller that made the pasteboard item in
        // writeBinderItemDrag().
        if (PLMBinderController* binder = m_window.binderController())
            binder->draggingSession_endedWithOperation_source(operation, source);
    }

private:
    // The window holds this adapter in m_quickSearchServices, which ties the adapter's life to the
    // window it refers to.
    PLMMainWindowController& m_window;
};

} // namespace

PLMQuickSearchWindowPort& PLMMainWindowController::quickSearchServices()
{
    // Made on first use and then reused, so repeated calls return the same object.
    if (!m_quickSearchServices)
        m_quickSearchServices = std::make_unique<PLMQuickSearchWindowAdapter>(*this);
    return *m_quickSearchServices;
}

// The window's own maker wins over the general one and receives the whole window; the general one
// receives only the quick search port. With neither set the result is null, which callers must
// expect.
std::unique_ptr<PLMToolbarSearchResults> PLMMainWindowController::makeToolbarSearchResults()
{
    if (m_searchResultsMaker)
        return m_searchResultsMaker(*this);
    if (toolbarSearchResultsMaker())
        return toolbarSearchResultsMaker()(quickSearchServices());
    return nullptr;
}
