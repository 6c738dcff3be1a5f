// The commands that act on items through a window's text selection: appending the selection to an item, making
// it the item's title, and splitting a text at the selection.
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMMainDocumentTextActions.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMNewClippingSheetController.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDir>

using platform::Range;

namespace plmwindowtextactions {

using plmtextactions::endOfTextBefore;
using plmtextactions::isSpaceOrLineEnd;
using plmtextactions::siblingsOf;

// Shared by both append commands, so that the new clipping sheet and appending to an existing item
// work with the same favorites list. Changing it in one place only would part them.
const QString AppendFavoritesKey = QStringLiteral("Append");
// Counted in QString's UTF-16 units, and checked when splitting with the selection as title: 500
// passes, 501 is refused.
constexpr qsizetype LongestSelectionTitle = 500;

// Newlines become spaces and runs of spaces one space.
QString titleFromSelectedText(QString text)
{
    // Each separator is replaced one for one before the spaces are collapsed, so "a\r\nb" first
    // becomes "a", two spaces, "b" and then "a b". In the other order the double space would
    // remain.
    text.replace(QChar(0x2028), u' ').replace(QChar(0x2029), u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return JXStringUtilities::stringByRemovingMultipleSpaces(text);
}

PLMMainWindowController* windowOf(const PLMMainDocument& document)
{
    return dynamic_cast<PLMMainWindowController*>(document.mainWindowController().get());
}

// The responder chain is asked first and Qt's focus widget is the fallback. The result may be
// null; a dynamic_cast of null is null, so callers can cast it directly.
QWidget* firstResponderWidget()
{
    QWidget* responder = platform::ResponderChain::firstResponderWidget();
    if (!responder)
        responder = QApplication::focusWidget();
    return responder;
}

// The item a text view's selection lies in: the editors' joined texts by the component holding the
// selection, the docked copyholders, and any view of one item's main text.
PLMBinderDocumentPointer itemForTextView(PLMMainDocument& document, const platform::TextView& textView)
{
    if (PLMMainWindowController* window = windowOf(document)) {
        for (PLMDocumentViewController* editor :
            {window->mainDocumentViewController(), window->supportingDocumentViewController()}) {
            if (!editor)
                continue;
            // The copyholder is recognized by the view itself, the joined text below by its
            // storage.
            if (editor->dockedQuickRefTextView() == &textView)
                return editor->dockedQuickReferenceBinderDocument();
            const std::shared_ptr<JXAggregateTextStorage>& joined = editor->aggregateTextStorage();
            if (joined && textView.textStorage() == joined.get()) {
                const Range selection = textView.selectedRange();
                const QList<Range>& ranges = joined->textRanges();
                // Ranges and components run in parallel, so index i means the same item in both.
                // The whole selection must fit in one range, ends included. With ranges 0 to 10
                // and 11 to 16, a caret at 10 belongs to the first, while a selection from 8 to 13
                // fits neither.
                for (qsizetype i = 0; i < ranges.size(); ++i) {
                    if (selection.location >= ranges.at(i).location && selection.max() <= ranges.at(i).max())
                        return document.binderDocumentForUniqueID(joined->components().at(i).identifier);
                }
                // A selection across several items belongs to none of them, so the search ends
                // here instead of falling back to the storage lookup.
                return nullptr;
            }
        }
    }
    return document.binderDocumentForMainTextStorage(textView.textStorage());
}

// Puts the new item right after the other in an arbitrary collection (at its end when the other is not in it).
void insertAfterInCollection(PLMCollectionsController& collections, const std::shared_ptr<PLMCollection>& collection,
    const PLMBinderDocumentPointer& newItem, const PLMBinderDocumentPointer& after)
{
    // The member list may be absent, which counts like an item that is not in it: the index passed
    // on is -1. An item found at 2 puts the new one at 3.
    const std::optional<QStringList>& members = collection->binderDocumentUUIDs();
    const qsizetype at = members ? members->indexOf(after->uniqueID()) : -1;
    collections.insertBinderDocument_inArbitraryCollection_atIndex(newItem, collection, at < 0 ? -1 : at + 1);
}

} // namespace plmwindowtextactions

void PLMDocumentWindowCommands::orderFrontAppendSelectionToNewBinderDocumentSheet()
{
    using namespace plmwindowtextactions;
    QWidget* responder = firstResponderWidget();
    const std::optional<platform::AttributedString> selection = m_document.currentAttributedStringSelection();
    // Both are needed: the selection is the clipping, and the responder's window is the one the
    // sheet is given.
    if (!responder || !selection) {
        platform::beep();
        return;
    }
    // Only a window that shows this project's items names the item the clipping comes from.
    const PLMBinderDocumentPointer source = m_document.windowContainsProjectBinderDocuments(responder->window())
        ? m_document.binderDocumentForFirstResponderIncludingSelection(true)
        : nullptr;
    PLMNewClippingSheetController& sheet = PLMProjectObjects::of(m_document).newClippingSheetController();
    sheet.createNewDocumentWithClipping_fromBinderDocument_inWindow_favoritesListKey(
        *selection, source, responder->window(), AppendFavoritesKey);
}

void PLMDocumentWindowCommands::appendSelectionToBinderDocument(const QObject* sender)
{
    const std::optional<platform::AttributedString> selection = m_document.currentAttributedStringSelection();
    const BinderDocumentPointer item = m_document.binderDocumentForSender(sender);
    // Checked before anything is changed, so a beep means that neither the item nor the favorites
    // list was touched.
    if (!selection || !item || !item->isTextType()) {
        platform::beep();
        return;
    }
    m_document.appendAttributedString_toBinderDocument(*selection, item);
    m_document.updateFavoritesListWithKey_withBinderDocument(plmwindowtextactions::AppendFavoritesKey, item);
}

void PLMDocumentWindowCommands::setSelectionAsTitle()
{
    using namespace plmwindowtextactions;
    auto* textView = dynamic_cast<platform::TextView*>(firstResponderWidget());
    // This and the checks below end silently, without the beep of the append commands.
    if (!textView || !textView->textStorage())
        return;
    const Range selection = textView->selectedRange();
    if (selection.length == 0)
        return;
    const BinderDocumentPointer item = m_document.binderDocumentForFirstResponderIncludingSelection(true);
    if (!item)
        return;
    // The range and the string both come from the view, so they agree even when the view shows
    // several joined texts.
    const QString title = titleFromSelectedText(textView->string().mid(selection.location, selection.length));
    m_document.setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), title);
}

// The sender's "tag" property picks the variant: 1 uses the selection as title. No sender, or one
// without the property, reads as a plain split.
void PLMDocumentWindowCommands::splitTextDocument(const QObject* sender)
{
    const bool asTitle = sender && sender->property("tag").toLongLong() == 1;
    if (!splitTextDocumentUsingSelectionAsTitle(asTitle))
        platform::beep();
}

// Works in three stages: find the item and the range in its own main text, move the text into a
// new item, then show the result in whichever place the split was asked from. The range must be in
// the item's coordinates and not the view's, because the item's storage is what gets cut.
bool PLMDocumentWindowCommands::splitTextDocumentUsingSelectionAsTitle(bool asTitle)
{
    using namespace plmwindowtextactions;
    if (!dynamic_cast<platform::TextView*>(firstResponderWidget()))
        return false;
    PLMMainWindowController* window = windowOf(m_document);
    PLMDocumentViewController* editor = window ? window->currentDocumentViewController() : nullptr;
    // Composition counts only while it is full screen, and then takes precedence over the main
    // window's editor.
    PLMCompositionTextActions* composition
        = m_document.compositionTextActions() && m_document.compositionTextActions()->isFullScreen()
        ? m_document.compositionTextActions()
        : nullptr;
    BinderDocumentPointer item;
    Range selection(Range::NotFound, 0);
    bool inCopyholder = false;
    if (composition) {
        if (!composition->canSplitCurrentBinderDocumentUsingSelectionAsTitle(asTitle))
            return false;
        item = composition->currentBinderDocument();
        selection = composition->selectedRangeOfCurrentBinderDocumentTextStorage();
    } else {
        if (!editor
            || !editor->canSplitCurrentBinderDocumentUsingSelectionAsTitle_willSplitCopyholder(asTitle, &inCopyholder))
            return false;
        // For a copyholder split the item comes from the editor. Otherwise, or when that gives
        // none, it is looked up from the main text view, where the selection decides which of the
        // joined items is meant.
        item = inCopyholder ? editor->binderDocumentForSplitAtSelection() : nullptr;
        if (!item) {
            if (JXBaseTextView* text = editor->textView())
                item = itemForTextView(m_document, *text);
        }
        selection = editor->selectedRangeOfCurrentBinderDocumentTextStorageCheckingCopyholder(true);
    }
    const std::shared_ptr<JXTextStorage> storage = item ? m_document.mainTextStorageForBinderDocument(item) : nullptr;
    PLMBinderTree* binder = m_document.binderController();
    if (!storage || !binder)
        return false;

    // Where the split may fall.
    const QString text = storage->string();
    // L is where the new text starts and N the selection's length; for a caret N is 0.
    const qsizetype L = selection.location;
    const qsizetype N = selection.length;
    // A split at 0 would leave the old item without text, so it is refused, as is a range that
    // runs past the stored text.
    if (L == Range::NotFound || L <= 0 || L + N > text.size())
        return false;
    // A selection reaching the end has nothing after it to move, unless the selected words
    // themselves become the new text. In a text of 100, L = 90 with N = 10 is refused for a plain
    // split and allowed with the selection as title; a caret at 100 is refused in both cases.
    if (L + N == text.size() && !(asTitle && N != 0))
        return false;
    if (asTitle && (N < 1 || N > LongestSelectionTitle))
        return false;

    // The new item: a copy of the item without children or text.
    const QString title = asTitle ? titleFromSelectedText(text.mid(L, N)) : item->title();
    // The copy loses its children and gets a new identifier before it enters the tree and before
    // its storages are asked for, so it is not mistaken for the item it came from.
    const BinderDocumentPointer newItem = item->copyItem();
    newItem->setBinderChildren({});
    binder->assignNewUniqueIDToBinderDocument(newItem);
    newItem->setTitle(title);
    newItem->setCreatedDate(PLMProjectItemsPort::now());
    // The copied selections would refer to positions in the old text and notes, so both start
    // again at 0.
    newItem->setSelectedRanges({Range(0, 0)});
    newItem->setNotesSelectedRanges({Range(0, 0)});
    // An item without children gets the new one as its next sibling: found at 2, the new item goes
    // to 3. An item with children gets it as first child instead, which keeps the two texts next
    // to each other in outline order, ahead of the existing children.
    if (item->binderChildren().isEmpty()) {
        const PLMBinderDocumentList siblings = siblingsOf(*binder, item);
        binder->insertBinderDocument_inParent_atIndex(newItem, item->binderParent(), siblings.indexOf(item) + 1);
    } else {
        binder->insertBinderDocument_inParent_atIndex(newItem, item, 0);
    }
    // A title taken over from the item is made unique, since both items would otherwise carry the
    // same one. A title from the selection is kept as chosen, and an empty title stays empty.
    if (!asTitle && !title.isEmpty())
        newItem->setTitle(
            m_document.uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(newItem, nullptr, QString()));
    // Collects what the change notification for the new item will report; the synopsis is added
    // only if one was really copied.
    quint64 newItemChanges = PLMMainTextChange;
    const QString synopsis = m_document.synopsisStringForBinderDocument(item);
    if (!synopsis.isEmpty()) {
        if (const std::shared_ptr<platform::TextStorage> newSynopsis
            = m_document.synopsisTextStorageForBinderDocument(newItem)) {
            newSynopsis->setAttributedString(platform::AttributedString(synopsis));
            newItemChanges |= PLMSynopsisChange;
        }
    }

    // The text from the split on moves, with its notes and comments; white space before it stays behind.
    const std::shared_ptr<JXTextStorage> newStorage = m_document.mainTextStorageForBinderDocument(newItem);
    if (!newStorage)
        return false;
    // Read before the deletion, because the icon update below compares the lengths before and
    // after.
    const qsizetype oldLength = storage->length();
    // Moving text between items is not writing, so the session statistics are paused for both
    // edits. A return added before they are switched on again would leave them off.
    m_document.setIgnoresChangesToSessionStatistics(true);
    // Must run before the deletion, which removes this very text from the old storage.
    newStorage->setAttributedString(storage->attributedSubstring(Range(L, text.size() - L)));
    // The old text ends at the cut and the new one starts at L; what lies between is in neither.
    // With L = 6 and a cut at 4, the old item keeps characters 0 to 3 and the new text begins with
    // character 6. If no end above 0 is found, the cut is L itself.
    const qsizetype cut = endOfTextBefore(text, L) > 0 ? endOfTextBefore(text, L) : L;
    // The length comes from the string taken before the split, which still matches the storage at
    // this point.
    storage->deleteCharacters(Range(cut, text.size() - cut));
    m_document.setIgnoresChangesToSessionStatistics(false);
    m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, true);
    m_document.updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
    m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(newItem, newItemChanges, true);
    // Undo steps recorded before the split refer to positions and text that have since moved, so
    // the text and notes histories of both items are emptied, followed by the project's own below.
    for (const BinderDocumentPointer& changed : {item, newItem}) {
        if (platform::UndoManager* undo = m_document.undoManagerForBinderDocument(changed))
            undo->removeAllActions();
        if (platform::UndoManager* undo = m_document.notesUndoManagerForBinderDocument(changed))
            undo->removeAllActions();
    }
    if (platform::UndoManager* undo = m_document.undoManager())
        undo->removeAllActions();

    // What the new text selects with the selection as title: the title's words and the space after them.
    std::optional<Range> titleSelection;
    // The moved text begins with the N title characters, and the loop takes in the white space
    // after them. For "Dawn", two line ends and "It was", N is 4 and the range becomes 0 to 6. If
    // nothing but white space follows, the end goes back to N.
    if (asTitle) {
        const QString moved = newStorage->string();
        qsizetype end = N;
        while (end < moved.size() && isSpaceOrLineEnd(moved.at(end)))
            ++end;
        if (end >= moved.size())
            end = N;
        titleSelection = Range(0, std::min(end, moved.size()));
    }

    // Show the result.
    if (composition) {
        // Composition shows the result itself, so the main window's editor and collections are
        // left alone.
        composition->showSplitBinderDocument_after_selectRange(newItem, item, titleSelection);
        return true;
    }
    if (inCopyholder) {
        // The new item opens in the copyholder and the main pane keeps what it shows. The text
        // view is fetched after opening, so the selection goes to the view that is there by then.
        editor->openDockedQuickReferenceBinderDocument(newItem);
        if (JXBaseTextView* copyholderText = editor->dockedQuickRefTextView(); copyholderText && titleSelection) {
            copyholderText->setSelectedRange(*titleSelection);
            copyholderText->scrollRangeToVisible(*titleSelection);
        }
        return true;
    }
    PLMCollectionsController* collections = window->collectionsController();
    const std::shared_ptr<PLMCollection> current = collections ? collections->currentCollection() : nullptr;
    // Remembers that a title is being edited in a list, so that the text view does not take the
    // focus away at the end.
    bool editsTitle = false;
    if (editor->editorViewMode() == 1 && !(current && current->isSearchType())) {
        if (editor->editPlumeningsMode() == 2) {
            // A chosen list of items: the new one joins it after the split one, and the collection the list
            // came from as well.
            const PLMBinderDocumentList listed = editor->binderDocuments();
            PLMBinderDocumentList shown = listed;
            const qsizetype at = shown.indexOf(item);
            shown.insert(at < 0 ? shown.size() : at + 1, newItem);
            // The test uses the list from before the split. The new item is not in the collection
            // yet, so testing the extended list would ask about an item that cannot be there.
            if (current && current->collectionType() == PLMCollection::ArbitraryType
                && collections->collection_containsBinderDocuments(current, listed))
                insertAfterInCollection(*collections, current, newItem, item);
            // The lock is lifted while the pane takes the longer list, then put back to what it
            // was, so a pane that was not locked stays that way.
            const bool locked = editor->lockedInPlace();
            editor->setLockedInPlace(false);
            editor->setBinderDocuments_waitUntilEditPlumeningsLoaded(shown, true);
            editor->setEditorViewMode(1);
            editor->setLockedInPlace(locked);
        } else {
            // Otherwise the pane's first item may stand for a collection. If that is an arbitrary
            // one, the new item has to be inserted there before the reload, which otherwise would
            // not find it among the members. An empty list gives a null first item, which is
            // checked.
            const PLMBinderDocumentPointer shownFirst = editor->binderDocuments().value(0);
            if (collections && shownFirst && shownFirst->type() == PLMBinderDocument::EditorRepresentationType
                && shownFirst->representedCollection()
                && shownFirst->representedCollection()->collectionType() == PLMCollection::ArbitraryType)
                insertAfterInCollection(*collections, shownFirst->representedCollection(), newItem, item);
            editor->reloadTextForEditPlumenings();
        }
    } else {
        editor->setBinderDocuments({newItem});
        // A title of its own is worth naming at once, where the item is listed.
        const bool wantsTitle = !asTitle && !newItem->title().isEmpty();
        // The collection on show goes before the binder when it lists the split item: found at 2,
        // the new item is inserted at 3. The current collection can be set only if the controller
        // exists, so the call below needs no check of its own.
        if (window->isShowingArbitraryCollection() && current && current->binderDocumentUUIDs()
            && current->binderDocumentUUIDs()->contains(item->uniqueID())) {
            const qsizetype at = current->binderDocumentUUIDs()->indexOf(item->uniqueID());
            collections->insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
                newItem, at + 1, true, wantsTitle);
            editsTitle = wantsTitle;
        } else if (wantsTitle && window->isBinderVisible()) {
            // Revealed before its row is looked up, since an item the outline does not show has no
            // row to edit.
            window->revealBinderDocumentsInBinder({newItem});
            JXOutlineView* outline = window->binder();
            if (const int row = outline ? outline->rowForItem(newItem) : -1; row >= 0) {
                outline->setFocus(Qt::OtherFocusReason);
                outline->editColumn(0, row);
                editsTitle = true;
            }
        }
    }
    // The title range counts from the start of the new text, but a joined view holds several
    // texts. If the new item starts at 250 there, a title range of 0 to 6 becomes 250 to 256, and
    // without a title the caret goes to 250. In a view of one item the offset stays 0.
    if (JXBaseTextView* shownText = editor->textView()) {
        qsizetype offset = 0;
        if (const std::shared_ptr<JXAggregateTextStorage>& joined = editor->aggregateTextStorage();
            joined && shownText->textStorage() == joined.get()) {
            const JXTextComponentList& components = joined->components();
            for (qsizetype i = 0; i < components.size(); ++i) {
                if (components.at(i).identifier == newItem->uniqueID() && i < joined->textRanges().size())
                    offset = joined->textRanges().at(i).location;
            }
        }
        const Range selected
            = titleSelection ? Range(offset + titleSelection->location, titleSelection->length) : Range(offset, 0);
        // A range past the end of the text on show is skipped, for instance when the view does not
        // hold the new text.
        if (selected.max() <= shownText->textStorage()->length()) {
            shownText->setSelectedRange(selected);
            shownText->scrollRangeToVisible(selected);
        }
        if (!editsTitle)
            shownText->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void PLMDocumentWindowCommands::openPlumenerLinkFromContextualMenu(const QObject* sender)
{
    // Passes the sender on unchanged; the link itself is handled behind the text menus port.
    PLMProjectTextMenusPort::of(m_document).openPlumenerLinkFromContextualMenu(sender);
}
