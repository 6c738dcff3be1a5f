// What an editor pane shows and what is selected in it, asked by the window's and the pane's commands; and
// the corkboard, outliner and docked copyholder parts that those answers read.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "framework/text/JXTextStorage.h"

#include <algorithm>

namespace plmpanequeries {

// Items match by unique ID, not by pointer, so two separate objects for one item count as equal. A
// null matches nothing, not even another null.
bool sameItem(const PLMBinderDocumentPointer& a, const PLMBinderDocumentPointer& b)
{
    return a && b && a->uniqueID() == b->uniqueID();
}

// Both ends are inclusive: with an outer range of 10 to 15, a caret at 15 still counts as inside.
// Where two texts share an edge, both contain a caret there, and callers that scan in order get
// the earlier one.
bool contains(platform::Range outer, platform::Range inner)
{
    return inner.location >= outer.location && inner.max() <= outer.max();
}

// Whether a selection in text [start, end) may split it: never at the start; at the end only with a non-empty
// selection that becomes the new item's title.
bool splitsText(platform::Range selection, qsizetype start, qsizetype end, bool asTitle)
{
    // For a text from 10 to 20, a caret at 14 splits and anything starting at 10 does not. A caret
    // at 20 never splits, while a selection from 15 to 20 does so only as a title. An empty text
    // has start equal to end, so its caret is refused here.
    if (selection.location == start)
        return false;
    return selection.max() != end || (asTitle && selection.length > 0);
}

} // namespace plmpanequeries

// --- Parts

void PLMDocumentViewController::setCorkboardController(std::unique_ptr<PLMGroupViewController> controller)
{
    // The pane takes ownership, and the controller it held before is destroyed by the assignment,
    // so no raw pointer to the old one may be used after this call.
    m_corkboard = std::move(controller);
}

void PLMDocumentViewController::setOutlinerController(std::unique_ptr<PLMGroupViewController> controller)
{
    m_outliner = std::move(controller);
}

// A pane in another view mode, or one without a corkboard, also answers 0, so a 0 alone does not
// show that a corkboard is on screen.
unsigned PLMDocumentViewController::corkboardMode() const
{
    return editorViewMode() == 2 && corkboard() ? corkboard()->mode() : 0;
}

unsigned PLMDocumentViewController::outlinerMode() const
{
    return editorViewMode() == 3 && outliner() ? outliner()->mode() : 0;
}

// Unlike the mode query, this does not look at the view mode: a corkboard that exists answers even
// while the pane shows something else.
PLMBinderDocumentList PLMDocumentViewController::corkboardContents() const
{
    return m_corkboard ? m_corkboard->contents() : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentViewController::allCorkboardIndexCards() const
{
    return m_corkboard ? m_corkboard->allItems() : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentViewController::outlinerContents() const
{
    return m_outliner ? m_outliner->contents() : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentViewController::allDisclosableOutlinerItems() const
{
    return m_outliner ? m_outliner->allItems() : PLMBinderDocumentList();
}

bool PLMDocumentViewController::dockedQuickRefPaneHasFirstResponder() const
{
    return dockedCopyholder() && dockedCopyholder()->hasFocus();
}

PLMBinderDocumentPointer PLMDocumentViewController::dockedQuickReferenceBinderDocument() const
{
    return dockedCopyholder() ? dockedCopyholder()->binderDocument() : nullptr;
}

JXBaseTextView* PLMDocumentViewController::dockedQuickRefTextView() const
{
    return dockedCopyholder() ? dockedCopyholder()->textView() : nullptr;
}

// Gives -1 when no copyholder is docked, a value that changeAssistantPosition refuses, so passing
// the result back is harmless.
qint64 PLMDocumentViewController::currentQuickRefPosition() const
{
    return dockedCopyholder() ? dockedCopyholder()->position() : -1;
}

void PLMDocumentViewController::changeAssistantPosition(qint64 position)
{
    // Positions outside 0 to 3 are dropped silently, as is the whole request when no copyholder is
    // docked.
    if (dockedCopyholder() && position >= 0 && position <= 3)
        dockedCopyholder()->setPosition(position);
}

void PLMDocumentViewController::openDockedQuickReferenceBinderDocument(const PLMBinderDocumentPointer& item)
{
    // A null item leaves the remembered ID as it was, but is still passed on below.
    if (item)
        m_paneMenus.setLastCopyholderUUID(item->uniqueID());
    // The pane docks its own copyholder once it has a view; before that the window decides.
    if (!dockedCopyholder() && isViewLoaded())
        openQuickRefSplitIfNecessary();
    // Tested again because the split opened just above may have created the copyholder. If there
    // is still none, the request goes to the window controller with this pane as the target.
    if (dockedCopyholder())
        dockedCopyholder()->setBinderDocument(item);
    else if (m_mainWindowController)
        m_mainWindowController->openDockedCopyholderWithBinderDocument_inPane(item, this);
}

// --- Selection

PLMBinderDocumentList PLMDocumentViewController::selectedItems() const
{
    // Only modes 2 and 3 have a selection of items; other modes give an empty list, even when text
    // is selected.
    const unsigned mode = editorViewMode();
    if (mode == 3 && outliner())
        return outliner()->selectedItems();
    if (mode == 2 && corkboard())
        return corkboard()->selectedItems();
    return {};
}

void PLMDocumentViewController::selectItems_avoidCreatingEmptySelection(
    const PLMBinderDocumentList& items, bool avoidEmpty)
{
    using plmpanequeries::sameItem;
    const unsigned mode = editorViewMode();
    // Stays false when nothing matched and also in modes other than 2 and 3, so the flag is
    // cleared at the end in those cases too.
    bool selected = false;
    if (mode == 3 && outliner()) {
        QList<qsizetype> rows;
        for (const PLMBinderDocumentPointer& wanted : items) {
            // Collapsed ancestors open on the way, so that the scan reaches the item.
            for (qsizetype row = 0; row < outliner()->numberOfRows(); ++row) {
                // The row count is read afresh on each pass because expanding a row adds rows
                // below it. If the wanted item sits inside collapsed row 2, that row opens and the
                // same scan goes on into its children.
                const PLMBinderDocumentPointer rowItem = outliner()->itemAtRow(row);
                if (sameItem(rowItem, wanted)) {
                    // An item listed twice in the request gives its row only once.
                    if (!rows.contains(row))
                        rows.append(row);
                    break;
                }
                if (rowItem && outliner()->isRowCollapsed(row) && wanted->isDescendantOfNode(rowItem))
                    outliner()->expandRow(row);
            }
        }
        // With avoidEmpty set and no match, the present selection is left alone; without it, the
        // empty list is passed on as the new selection.
        if (!avoidEmpty || !rows.isEmpty()) {
            outliner()->selectRows(rows);
            // Scrolls to the topmost match whatever the order of the request, whereas the
            // corkboard branch scrolls to the match found first.
            if (!rows.isEmpty())
                outliner()->scrollRowToVisible(*std::min_element(rows.begin(), rows.end()));
            selected = !rows.isEmpty();
        }
    } else if (mode == 2 && corkboard()) {
        const PLMBinderDocumentList cards = corkboard()->allItems();
        QList<qsizetype> positions;
        for (const PLMBinderDocumentPointer& wanted : items) {
            for (qsizetype i = 0; i < cards.size(); ++i) {
                if (sameItem(cards.at(i), wanted) && !positions.contains(i))
                    positions.append(i);
            }
        }
        if (!avoidEmpty || !positions.isEmpty()) {
            corkboard()->selectRows(positions);
            if (!positions.isEmpty())
                corkboard()->scrollRowToVisible(positions.first());
            selected = !positions.isEmpty();
        }
    }
    // No selection change will come to consume the flag.
    if (!selected)
        m_altEditorIgnoresSelectionChange = false;
}

// --- What the pane shows

PLMBinderDocumentList PLMDocumentViewController::currentTextViewDocuments() const
{
    // In mode 1 the list is returned as it comes; the text type is checked only for the single
    // current item.
    if (editorViewMode() == 1)
        return binderDocumentsAvailableForEditPlumenings();
    const PLMBinderDocumentPointer item = currentBinderDocument();
    return item && item->isTextType() ? PLMBinderDocumentList {item} : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentViewController::currentEditorDocuments() const
{
    if (editorViewMode() == 1)
        return binderDocumentsAvailableForEditPlumenings();
    const PLMBinderDocumentPointer item = currentBinderDocument();
    return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMDocumentViewController::currentEditorOrCopyholderDocuments() const
{
    // A focused copyholder that holds no item does not end the query: it falls through to the
    // editor's own documents.
    if (dockedQuickRefPaneHasFirstResponder())
        if (const PLMBinderDocumentPointer item = dockedQuickReferenceBinderDocument())
            return {item};
    return currentEditorDocuments();
}

bool PLMDocumentViewController::isDisplayingTextOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item || !item->isTextType() || !m_mainDocument)
        return false;
    JXBaseTextView* text = firstTextView();
    const unsigned mode = editorViewMode();
    if (!text || !text->textStorage() || mode == 2 || mode == 3)
        return false;
    // Storages are compared by address, so the view must hold the item's own main storage; equal
    // text in another storage does not count.
    if (binderDocumentsContainBinderDocument(item)
        && text->textStorage()
            == PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item).get())
        return true;
    // In mode 1 the item's own storage need not be in the view; being among the listed IDs is
    // enough.
    return mode == 1 && binderDocumentsForPlumeningsUUIDs().contains(item->uniqueID());
}

PLMBinderDocumentList PLMDocumentViewController::binderDocumentsForFullScreen() const
{
    PLMBinderDocumentList items;
    const unsigned mode = editorViewMode();
    if (mode == 1) {
        items = binderDocumentsAvailableForEditPlumenings();
    } else if (mode == 2 || mode == 3) {
        items = selectedItems();
        // The fallback looks at the selection before the text filter below. If only non-text items
        // are selected, the result is therefore empty and does not widen to all the cards or rows.
        if (items.isEmpty())
            items = mode == 2 ? allCorkboardIndexCards() : outlinerContents();
    } else {
        items = binderDocuments();
    }
    PLMBinderDocumentList texts;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item->isTextType())
            texts.append(item);
    }
    return texts;
}

bool PLMDocumentViewController::canGoFullScreen() const
{
    if (editorViewMode() != 1)
        return !binderDocumentsForFullScreen().isEmpty();
    PLMBinderController* binder = binderController();
    if (!binder)
        return false;
    // One text item is enough, so the search stops at the first. IDs for which the binder has no
    // item are passed over.
    return std::any_of(binderDocumentsForPlumeningsUUIDs().cbegin(), binderDocumentsForPlumeningsUUIDs().cend(),
        [binder](const QString& uuid) {
            const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
            return item && item->isTextType();
        });
}

// --- Splitting at the selection

bool PLMDocumentViewController::canSplitCurrentBinderDocumentUsingSelectionAsTitle_willSplitCopyholder(
    bool asTitle, bool* willSplitCopyholder) const
{
    using plmpanequeries::splitsText;
    if (dockedQuickRefPaneHasFirstResponder()) {
        // Set before any refusal, so the caller learns which side was asked even when the answer
        // is false. The pointer may be null.
        if (willSplitCopyholder)
            *willSplitCopyholder = true;
        const PLMBinderDocumentPointer item = dockedQuickReferenceBinderDocument();
        JXBaseTextView* text = dockedQuickRefTextView();
        if (!item || !item->isTextType() || !text || !text->textStorage())
            return false;
        if (!splitsText(text->selectedRange(), 0, text->textStorage()->length(), asTitle))
            return false;
        // Permission is asked for the item's parent, not for the item itself.
        return m_mainWindowController
            && m_mainWindowController->canAddNewFilesWithTextOnly_toParent(true, item->binderParent());
    }
    if (willSplitCopyholder)
        *willSplitCopyholder = false;
    JXBaseTextView* text = textView();
    if (!text || !text->hasFocus() || !text->textStorage())
        return false;
    const platform::Range selection = text->selectedRange();
    PLMBinderDocumentPointer item;
    if (editorViewMode() == 1) {
        // The ranges below are positions in the aggregate text and mean nothing for a selection in
        // another storage.
        if (m_shownTextStorage != m_aggregateTextStorage)
            return false;
        const QList<platform::Range>& texts = m_aggregateTextStorage->textRanges();
        // A selection must lie within one text. With texts at 0 to 10 and 11 to 20, a selection
        // from 8 to 13 fits neither and is refused.
        const auto found = std::find_if(texts.begin(), texts.end(),
            [selection](platform::Range range) { return plmpanequeries::contains(range, selection); });
        if (found == texts.end())
            return false;
        if (!splitsText(selection, found->location, found->max(), asTitle))
            return false;
        // The position of the range serves as the index of the component, so textRanges() and
        // components() must keep the same order and length.
        const qsizetype index = found - texts.begin();
        PLMBinderController* binder = binderController();
        item = binder ? binder->binderDocumentForUniqueID(m_aggregateTextStorage->components().at(index).identifier)
                      : nullptr;
    } else {
        if (!splitsText(selection, 0, text->textStorage()->length(), asTitle))
            return false;
        item = currentBinderDocument();
    }
    return item && m_mainWindowController
        && m_mainWindowController->canAddNewFilesWithTextOnly_toParent(true, item->binderParent());
}

PLMBinderDocumentPointer PLMDocumentViewController::binderDocumentForSplitAtSelection() const
{
    // Uses the same focus test as the query above but does not check that a split is allowed, and
    // the result may be null.
    if (dockedQuickRefPaneHasFirstResponder())
        return dockedQuickReferenceBinderDocument();
    return currentBinderDocument();
}

platform::Range PLMDocumentViewController::selectedRangeOfCurrentBinderDocumentTextStorageCheckingCopyholder(
    bool checkCopyholder) const
{
    // Returned when no single item's text holds the selection; callers must test the location
    // before using it as an offset.
    const platform::Range notFound(platform::Range::NotFound, 0);
    if (checkCopyholder && dockedQuickRefPaneHasFirstResponder()) {
        const PLMBinderDocumentPointer item = dockedQuickReferenceBinderDocument();
        JXBaseTextView* text = dockedQuickRefTextView();
        return item && item->isTextType() && text ? text->selectedRange() : notFound;
    }
    JXBaseTextView* text = textView();
    if (!text)
        return notFound;
    const platform::Range selection = text->selectedRange();
    // Outside the aggregate the selection is returned unshifted.
    if (text->textStorage() != m_aggregateTextStorage.get())
        return selection;
    for (const platform::Range& range : m_aggregateTextStorage->textRanges()) {
        // Turns an aggregate position into one within the item: for a text starting at 120, a
        // selection at 130 of length 5 becomes 10 with length 5.
        if (plmpanequeries::contains(range, selection))
            return platform::Range(selection.location - range.location, selection.length);
    }
    return notFound;
}
