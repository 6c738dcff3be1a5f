// Commands that act on items through a text selection: appending the selection to an item, making it the
// item's title, splitting a text at the selection, and merging items into one.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMCollection.h"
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

namespace plmtextactions {

// Names one favourites list for both append commands: the new-item sheet is opened with it, and
// appending to an existing item updates it. Changing the string in one place alone would split the
// list in two.
const QString AppendFavoritesKey = QStringLiteral("Append");
const QString SuppressMergeWarning = QStringLiteral("PLMSuppressMergeWarning");
// Counted in QChar units. The limit applies to splitting with the selection as title;
// setSelectionAsTitle does not consult it.
constexpr qsizetype LongestSelectionTitle = 500;

// "\n", "\n\n" or the custom text between line breaks, as the preference pair says.
QString separatorForKeys(const QString& breaksKey, const QString& customKey, const QString& defaultCustom)
{
    // The validity check tells an unset preference from a stored 0. Unset gives 2, so a blank
    // line; a stored 0 picks the custom text. With 0 stored and no custom text set, the append
    // separator becomes "\n***\n". A value other than 0 or 1 also ends as two line breaks.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 breaks = defaults.objectForKey(breaksKey).isValid() ? defaults.integerForKey(breaksKey) : 2;
    if (breaks == 0) {
        const QString custom
            = defaults.objectForKey(customKey).isValid() ? defaults.stringForKey(customKey) : defaultCustom;
        return QStringLiteral("\n%1\n").arg(custom);
    }
    return breaks == 1 ? QStringLiteral("\n") : QStringLiteral("\n\n");
}

QString appendSeparator()
{
    return separatorForKeys(QStringLiteral("PLMAppendSelectionSeparatorBreaks"),
        QStringLiteral("PLMAppendSelectionCustomSeparator"), QStringLiteral("***"));
}

QString mergeSeparator()
{
    return separatorForKeys(QStringLiteral("PLMMergedDocumentSeparatorBreaks"),
        QStringLiteral("PLMMergedDocumentCustomSeparator"), QStringLiteral("---"));
}

bool isSpaceOrLineEnd(QChar c)
{
    return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029);
}

// The index just after the last character before end that is not white space (0 when there is none).
qsizetype endOfTextBefore(const QString& text, qsizetype end)
{
    qsizetype index = end;
    // Looks one character back, so the result can be used directly as a length or as the start of
    // a deletion. For "ab \n" with end 4 it steps over the line break and the space and returns 2.
    while (index > 0 && isSpaceOrLineEnd(text.at(index - 1)))
        --index;
    return index;
}

// Newlines become spaces and runs of spaces one space.
QString titleFromSelectedText(QString text)
{
    // Line breaks must turn into spaces before the runs are reduced, or a break beside a space
    // would leave two. "One\r\nTwo" first gets two spaces in the middle and then one, giving "One
    // Two".
    text.replace(QChar(0x2028), u' ').replace(QChar(0x2029), u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return JXStringUtilities::stringByRemovingMultipleSpaces(text);
}

PLMMainWindowController* windowOf(const PLMMainDocument& document)
{
    // Null when the document has no window controller or one of another class, so callers must
    // test the result.
    return dynamic_cast<PLMMainWindowController*>(document.mainWindowController().get());
}

QWidget* firstResponderWidget()
{
    // Falls back to Qt's own focus widget when the responder chain names none. The result can
    // still be null.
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
            // The copyholder is tested before the joined text because it shows an item of its own,
            // which need not be among those the editor has joined.
            if (editor->dockedQuickRefTextView() == &textView)
                return editor->dockedQuickReferenceBinderDocument();
            const std::shared_ptr<JXAggregateTextStorage>& joined = editor->aggregateTextStorage();
            // Storages are compared by address: the view must show this very joined text, not one
            // with equal content.
            if (joined && textView.textStorage() == joined.get()) {
                const Range selection = textView.selectedRange();
                const QList<Range>& ranges = joined->textRanges();
                for (qsizetype i = 0; i < ranges.size(); ++i) {
                    // The selection has to lie wholly inside one component; both ends count as
                    // inside. With components at 0 to 10 and 11 to 16, a caret at 10 belongs to
                    // the first, a caret at 11 to the second, and a selection from 8 to 13 to
                    // neither.
                    if (selection.location >= ranges.at(i).location && selection.max() <= ranges.at(i).max())
                        return document.binderDocumentForUniqueID(joined->components().at(i).identifier);
                }
                // Stops here rather than falling through: a selection across several items has no
                // single owner, and the joined storage is not the main text of one item.
                return nullptr;
            }
        }
    }
    return document.binderDocumentForMainTextStorage(textView.textStorage());
}

PLMBinderDocumentList siblingsOf(PLMBinderController& binder, const PLMBinderDocumentPointer& item)
{
    // A top-level item has no parent, so its siblings are the binder's own contents. Callers look
    // up the item's index in this list to place something next to it.
    const PLMBinderDocumentPointer parent = item->binderParent();
    return parent ? parent->binderChildren() : binder.contents();
}

// Puts the new item right after the other in an arbitrary collection (at its end when the other is not in it).
void insertAfterInCollection(PLMCollectionsController& collections, const std::shared_ptr<PLMCollection>& collection,
    const PLMBinderDocumentPointer& newItem, const PLMBinderDocumentPointer& after)
{
    const std::optional<QStringList>& members = collection->binderDocumentUUIDs();
    // Both a collection without a member list and one that lacks the other item give -1, which is
    // passed on unchanged as the request for the end. A member at index 3 puts the new item at 4.
    const qsizetype at = members ? members->indexOf(after->uniqueID()) : -1;
    collections.insertBinderDocument_inArbitraryCollection_atIndex(newItem, collection, at < 0 ? -1 : at + 1);
}

} // namespace plmtextactions

// --- Appending ----------------------------------------------------------------------------------------------

void PLMMainDocument::orderFrontAppendSelectionToNewBinderDocumentSheet()
{
    using namespace plmtextactions;
    // The responder is needed as well as the selection, since its window both hosts the sheet and
    // decides whether a source item is looked up.
    QWidget* responder = firstResponderWidget();
    const std::optional<platform::AttributedString> selection = currentAttributedStringSelection();
    if (!responder || !selection) {
        platform::beep();
        return;
    }
    // Only a window that shows this project's items names the item the clipping comes from.
    const PLMBinderDocumentPointer source = windowContainsProjectBinderDocuments(responder->window())
        ? binderDocumentForFirstResponderIncludingSelection(true)
        : nullptr;
    PLMNewClippingSheetController& sheet = newClippingSheetController();
    sheet.createNewDocumentWithClipping_fromBinderDocument_inWindow_favoritesListKey(
        *selection, source, responder->window(), AppendFavoritesKey);
}

// The sender, such as a menu item, determines the target through binderDocumentForSender. A
// missing selection, an unresolved target or an item that is not of a text type ends in a beep
// with nothing changed.
void PLMMainDocument::appendSelectionToBinderDocument(const QObject* sender)
{
    const std::optional<platform::AttributedString> selection = currentAttributedStringSelection();
    const Pointer item = binderDocumentForSender(sender);
    if (!selection || !item || !item->isTextType()) {
        platform::beep();
        return;
    }
    appendAttributedString_toBinderDocument(*selection, item);
    updateFavoritesListWithKey_withBinderDocument(plmtextactions::AppendFavoritesKey, item);
}

// Trims the end of the item's text, adds the separator and then the new text. "Hello \n" plus
// "World" with the default separator becomes "Hello\n\nWorld". The item is checked here too, so a
// null or non-text item ends in a beep.
void PLMMainDocument::appendAttributedString_toBinderDocument(
    const platform::AttributedString& text, const Pointer& item)
{
    using namespace plmtextactions;
    const std::shared_ptr<JXTextStorage> storage
        = item && item->isTextType() ? mainTextStorageForBinderDocument(item) : nullptr;
    if (!storage) {
        platform::beep();
        return;
    }
    // Taken before the trimming, so that the icon update at the end compares the lengths before
    // and after the whole change: 7 and 12 in the example of "Hello \n" plus "World".
    const qsizetype oldLength = storage->length();
    // The deletion and both appends belong to one editing group. Any early return added before
    // endEditing would leave the group open.
    storage->beginEditing();
    // Trailing white space goes, unless the text holds nothing else.
    const qsizetype end = endOfTextBefore(storage->string(), storage->length());
    // An end of 0 means the text is empty or all white space, which is then kept as it is. The
    // second test avoids a deletion of length zero.
    if (end > 0 && end < storage->length())
        storage->deleteCharacters(Range(end, storage->length() - end));
    // An empty text gets no separator, and the test also guards the index below, which would
    // otherwise be -1. The separator takes the attributes of the last character left after
    // trimming, so it matches the text it follows.
    if (storage->length() > 0) {
        const platform::Attributes before = storage->attributesAtIndex(storage->length() - 1);
        storage->append(platform::AttributedString(appendSeparator(), before));
    }
    storage->append(text);
    storage->endEditing();
    // Recorded undo steps describe the text as it was before the append, so the item's stack is
    // emptied. The append itself can therefore not be undone.
    if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
        undo->removeAllActions();
    markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, false);
    updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
}

// --- The selection as title ---------------------------------------------------------------------------------

void PLMMainDocument::setSelectionAsTitle()
{
    using namespace plmtextactions;
    auto* textView = dynamic_cast<platform::TextView*>(firstResponderWidget());
    if (!textView || !textView->textStorage())
        return;
    const Range selection = textView->selectedRange();
    if (selection.length == 0)
        return;
    const Pointer item = binderDocumentForFirstResponderIncludingSelection(true);
    if (!item)
        return;
    // The range is taken from the view's own string, which may be a joined text, so no conversion
    // to the item's own positions is needed.
    const QString title = titleFromSelectedText(textView->string().mid(selection.location, selection.length));
    setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), title);
}

// --- Splitting ----------------------------------------------------------------------------------------------

void PLMMainDocument::splitTextDocument(const QObject* sender)
{
    // A tag of 1 on the sender asks for the selection as title. A null sender or one without the
    // property means a plain split, as a missing property converts to 0.
    const bool asTitle = sender && sender->property("tag").toLongLong() == 1;
    if (!splitTextDocumentUsingSelectionAsTitle(asTitle))
        platform::beep();
}

// Finds the item and selection in full-screen composition if that is active, otherwise in the
// current editor or its copyholder. The split itself is the same for all three; they part again at
// the end, where each shows the new item its own way. With asTitle the selected words become the
// new item's title and also stay at the start of its text.
bool PLMMainDocument::splitTextDocumentUsingSelectionAsTitle(bool asTitle)
{
    using namespace plmtextactions;
    if (!dynamic_cast<platform::TextView*>(firstResponderWidget()))
        return false;
    PLMMainWindowController* window = windowOf(*this);
    PLMDocumentViewController* editor = window ? window->currentDocumentViewController() : nullptr;
    // The composition object may exist without being in use, so it counts only while it is full
    // screen.
    PLMCompositionTextActions* composition = m_compositionTextActions && m_compositionTextActions->isFullScreen()
        ? m_compositionTextActions.get()
        : nullptr;
    Pointer item;
    Range selection(Range::NotFound, 0);
    bool inCopyholder = false;
    if (composition) {
        if (!composition->canSplitCurrentBinderDocumentUsingSelectionAsTitle(asTitle))
            return false;
        item = composition->currentBinderDocument();
        selection = composition->selectedRangeOfCurrentBinderDocumentTextStorage();
    } else {
        // This call also fills inCopyholder, so it has to run before the item is chosen below.
        if (!editor
            || !editor->canSplitCurrentBinderDocumentUsingSelectionAsTitle_willSplitCopyholder(asTitle, &inCopyholder))
            return false;
        item = inCopyholder ? editor->binderDocumentForSplitAtSelection() : nullptr;
        // Reached for a split in the editor itself, and also when the copyholder names no item. In
        // a joined text the item is the one whose component holds the selection.
        if (!item) {
            if (JXBaseTextView* text = editor->textView())
                item = itemForTextView(*this, *text);
        }
        // This range is applied to the item's own text below, not to a joined one. That is why the
        // component's start is added back when the result is selected in the editor.
        selection = editor->selectedRangeOfCurrentBinderDocumentTextStorageCheckingCopyholder(true);
    }
    const std::shared_ptr<JXTextStorage> storage = item ? mainTextStorageForBinderDocument(item) : nullptr;
    PLMBinderController* binder = binderController();
    if (!storage || !binder)
        return false;

    // Where the split may fall.
    const QString text = storage->string();
    const qsizetype L = selection.location;
    const qsizetype N = selection.length;
    // A split at position 0 is refused because it would leave the original item without text. The
    // last test keeps the range inside the text, so the substring and deletion below stay in
    // bounds.
    if (L == Range::NotFound || L <= 0 || L + N > text.size())
        return false;
    // With nothing after the selection, a plain split is refused. With the selection as title it
    // is allowed: in a text of 100 characters, a selection from 90 to 100 moves those ten as the
    // whole new text, while a caret at 100 is refused.
    if (L + N == text.size() && !(asTitle && N != 0))
        return false;
    // The title needs between 1 and 500 selected characters.
    if (asTitle && (N < 1 || N > LongestSelectionTitle))
        return false;

    // The new item: a copy of the item without children or text.
    const QString title = asTitle ? titleFromSelectedText(text.mid(L, N)) : item->title();
    // Children are cleared because they remain with the original. The new identifier is assigned
    // before the item enters the binder and before any of its storages are requested, so the two
    // items are told apart from then on.
    const Pointer newItem = item->copyItem();
    newItem->setBinderChildren({});
    binder->assignNewUniqueIDToBinderDocument(newItem);
    newItem->setTitle(title);
    newItem->setCreatedDate(now());
    newItem->setSelectedRanges({Range(0, 0)});
    newItem->setNotesSelectedRanges({Range(0, 0)});
    // Either way the new item directly follows the original's text in binder order. An item
    // without children at index 2 gets the new one as sibling 3; an item with children gets it as
    // first child, ahead of those already there.
    if (item->binderChildren().isEmpty()) {
        const PLMBinderDocumentList siblings = siblingsOf(*binder, item);
        binder->insertBinderDocument_inParent_atIndex(newItem, item->binderParent(), siblings.indexOf(item) + 1);
    } else {
        binder->insertBinderDocument_inParent_atIndex(newItem, item, 0);
    }
    // A plain split would leave two items with the same title, so the copy's is made unique. An
    // empty title stays empty, and words chosen as the title are used as they are.
    if (!asTitle && !title.isEmpty())
        newItem->setTitle(uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(newItem, nullptr, QString()));
    // Collects what changed in the new item for one notification later; the synopsis flag joins it
    // only if a synopsis was really copied.
    quint64 newItemChanges = PLMMainTextChange;
    const QString synopsis = synopsisStringForBinderDocument(item);
    if (!synopsis.isEmpty()) {
        if (const std::shared_ptr<platform::TextStorage> newSynopsis = synopsisTextStorageForBinderDocument(newItem)) {
            newSynopsis->setAttributedString(platform::AttributedString(synopsis));
            newItemChanges |= PLMSynopsisChange;
        }
    }

    // The text from the split on moves, with its notes and comments; white space before it stays behind.
    const std::shared_ptr<JXTextStorage> newStorage = mainTextStorageForBinderDocument(newItem);
    if (!newStorage)
        return false;
    const qsizetype oldLength = storage->length();
    // Moving text between items is not writing. Without this switch the insertion and the deletion
    // could alter the session's counts. It must be turned off again once both are done.
    setIgnoresChangesToSessionStatistics(true);
    // The copy comes before the deletion, which removes its source. Taking an attributed substring
    // keeps the formatting.
    newStorage->setAttributedString(storage->attributedSubstring(Range(L, text.size() - L)));
    // White space just before the split is deleted from the original and does not reach the new
    // item. Splitting "One. \n\nTwo" at 7 leaves "One." and moves "Two". If only white space comes
    // before the split, the cut stays at the split itself, so the original is not emptied.
    const qsizetype cut = endOfTextBefore(text, L) > 0 ? endOfTextBefore(text, L) : L;
    storage->deleteCharacters(Range(cut, text.size() - cut));
    setIgnoresChangesToSessionStatistics(false);
    markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, true);
    updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
    markBinderDocumentHasChanges_changes_forceSendChangeNotification(newItem, newItemChanges, true);
    // The text has changed hands, so steps recorded for either item's text or notes, and below for
    // the whole document, no longer fit. The split cannot be undone.
    for (const Pointer& changed : {item, newItem}) {
        if (platform::UndoManager* undo = undoManagerForBinderDocument(changed))
            undo->removeAllActions();
        if (platform::UndoManager* undo = notesUndoManagerForBinderDocument(changed))
            undo->removeAllActions();
    }
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions();

    // What the new text selects with the selection as title: the title's words and the space after them.
    std::optional<Range> titleSelection;
    if (asTitle) {
        const QString moved = newStorage->string();
        // Starts behind the title and passes over the white space after it. With "Chapter 1\n\nIt
        // began" and N of 9, the selection runs from 0 to 11, up to "It". If nothing but white
        // space follows, it goes back to the 9 characters of the title.
        qsizetype end = N;
        while (end < moved.size() && isSpaceOrLineEnd(moved.at(end)))
            ++end;
        if (end >= moved.size())
            end = N;
        titleSelection = Range(0, std::min(end, moved.size()));
    }

    // Show the result.
    if (composition) {
        // Composition does its own selecting. For a plain split titleSelection is empty.
        composition->showSplitBinderDocument_after_selectRange(newItem, item, titleSelection);
        return true;
    }
    // A split in the copyholder changes what the copyholder shows and leaves the editor's main
    // view and the collections alone.
    if (inCopyholder) {
        editor->openDockedQuickReferenceBinderDocument(newItem);
        if (JXBaseTextView* copyholderText = editor->dockedQuickRefTextView(); copyholderText && titleSelection) {
            copyholderText->setSelectedRange(*titleSelection);
            copyholderText->scrollRangeToVisible(*titleSelection);
        }
        return true;
    }
    // Window and editor are both non-null from here on: without composition, the method has
    // already returned unless the window supplied an editor.
    PLMCollectionsController* collections = window->collectionsController();
    const std::shared_ptr<PLMCollection> current = collections ? collections->currentCollection() : nullptr;
    // Set once a title has been opened for editing, so that the end of the method does not take
    // the focus back to the text.
    bool editsTitle = false;
    // In this mode, outside a search collection, the new item joins what the editor already shows.
    // Otherwise the editor switches to the new item alone.
    if (editor->editorViewMode() == 1 && !(current && current->isSearchType())) {
        if (editor->editPlumeningsMode() == 2) {
            // A chosen list of items: the new one joins it after the split one, and the collection the list
            // came from as well.
            const PLMBinderDocumentList listed = editor->binderDocuments();
            // A separate copy, because the test on the collection below needs the list without the
            // new item, which the collection does not hold yet.
            PLMBinderDocumentList shown = listed;
            const qsizetype at = shown.indexOf(item);
            shown.insert(at < 0 ? shown.size() : at + 1, newItem);
            if (current && current->collectionType() == PLMCollection::ArbitraryType
                && collections->collection_containsBinderDocuments(current, listed))
                insertAfterInCollection(*collections, current, newItem, item);
            // The lock is lifted while the items are replaced, and its earlier state is put back
            // afterwards, whether it was on or off.
            const bool locked = editor->lockedInPlace();
            editor->setLockedInPlace(false);
            editor->setBinderDocuments_waitUntilEditPlumeningsLoaded(shown, true);
            editor->setEditorViewMode(1);
            editor->setLockedInPlace(locked);
        } else {
            // Here the editor may show a single entry that stands for a whole collection. The new
            // item is inserted into that collection before the reload, so that the reloaded text
            // can include it.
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
        // The title can be edited in the collection's list if that is on show and holds the split
        // item; otherwise the binder is used, provided it is visible. The new item goes directly
        // after the split one, so index 4 leads to 5.
        if (window->isShowingArbitraryCollection() && current && current->binderDocumentUUIDs()
            && current->binderDocumentUUIDs()->contains(item->uniqueID())) {
            const qsizetype at = current->binderDocumentUUIDs()->indexOf(item->uniqueID());
            collections->insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
                newItem, at + 1, true, wantsTitle);
            editsTitle = wantsTitle;
        } else if (wantsTitle && window->isBinderVisible()) {
            // Revealing comes first, since an item inside a closed parent has no row to edit. If
            // there is still no row, the title is left alone and the text gets the focus.
            window->revealBinderDocumentsInBinder({newItem});
            JXOutlineView* outline = window->binder();
            if (const int row = outline ? outline->rowForItem(newItem) : -1; row >= 0) {
                outline->setFocus(Qt::OtherFocusReason);
                outline->editColumn(0, row);
                editsTitle = true;
            }
        }
    }
    if (JXBaseTextView* shownText = editor->textView()) {
        // Positions in the new item's text start at 0, but in a joined text they are shifted by
        // the start of its component. With a component at 120, a title selection from 0 to 9
        // becomes 120 to 129. Shown alone, the item needs no shift.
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
        // The view may not hold the new text at this point; a range past its end is skipped rather
        // than set.
        if (selected.max() <= shownText->textStorage()->length()) {
            shownText->setSelectedRange(selected);
            shownText->scrollRangeToVisible(selected);
        }
        if (!editsTitle)
            shownText->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// --- Merging ------------------------------------------------------------------------------------------------

void PLMMainDocument::mergeSelectedBinderDocuments()
{
    PLMMainWindowController* window = plmtextactions::windowOf(*this);
    // A cancelled warning also comes back as false, so it beeps just as an unsuitable selection
    // does.
    if (!window || !mergeBinderDocuments(window->currentSelection()))
        platform::beep();
}

void PLMMainDocument::removeBookmarksToBinderDocuments_fromBookmarksArray(
    const PLMBinderDocumentList& items, QVariantList& bookmarks)
{
    // Changes the given list in place. The merge calls it with its own items, so that the merged
    // item keeps no bookmark to itself or to an item about to be deleted.
    QSet<QString> uuids;
    for (const Pointer& item : items)
        uuids.insert(item->uniqueID());
    bookmarks.erase(std::remove_if(bookmarks.begin(), bookmarks.end(),
                        [&uuids](const QVariant& bookmark) {
                            return uuids.contains(bookmark.toMap().value(PLMBookmarkDocumentUUIDKey).toString());
                        }),
        bookmarks.end());
}

// Gathers texts, notes, synopses, keywords, bookmarks and snapshots of all items in list order,
// writes them into the first and then deletes the rest. Each return of false comes before the
// first change to the project.
bool PLMMainDocument::mergeBinderDocuments(const PLMBinderDocumentList& items)
{
    using namespace plmtextactions;
    PLMBinderController* binder = binderController();
    if (items.size() < 2 || !binder)
        return false;
    // Every item is checked before anything moves: a merge stops whole or not at all.
    for (const Pointer& item : items) {
        if (!item || item->isSpecialRootFolderType() || !(item->isFolder() || item->isTextType()))
            return false;
    }
    // Up to five items merge without a question; from six on the user has to confirm, unless the
    // warning has been suppressed under its key.
    if (items.size() > 5
        && JXRunAlertPanel(platform::localized("Action cannot be undone"),
               platform::localized("You are about to merge several documents. This operation cannot be undone."),
               platform::localized("OK"), platform::localized("Cancel"), QString(), SuppressMergeWarning)
            != platform::AlertFirstButtonReturn)
        return false;

    // Both counts are kept aside and put back after the merge. Words return unchanged, while
    // characters grow by the separators added between main texts: three non-empty texts joined
    // with "\n\n" add 4.
    const qint64 sessionWords = sessionWordCount();
    qint64 sessionCharacters = sessionCharacterCount();
    setIgnoresChangesToSessionStatistics(true);

    // Children become siblings after their former parents.
    for (const Pointer& item : items) {
        const PLMBinderDocumentList children = item->binderChildren();
        if (children.isEmpty())
            continue;
        const qsizetype index = siblingsOf(*binder, item).indexOf(item);
        binder->moveBinderDocuments_toParent_atIndex(children, item->binderParent(), index + 1);
    }

    const QString separator = mergeSeparator();
    const platform::Attributes defaults = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(this);
    // Separators take the project's default attributes rather than those of the text before them,
    // and attributes unsuited to a separator are removed. The same helper joins the texts of
    // snapshots with equal dates.
    const auto plainSeparator = [&defaults](const QString& text) {
        platform::MutableAttributedString piece(text, defaults);
        JXMutableAttributedStringUtilities::removeNonSeparatorAttributesFromRange_defaultAttributes(
            piece, Range(0, piece.length()), &defaults);
        return piece;
    };
    platform::MutableAttributedString mergedText;
    platform::MutableAttributedString mergedNotes;
    QString mergedSynopsis;
    QVariantList keywords;
    QVariantList bookmarks;
    PLMSnapshotList snapshots;
    QList<QDateTime> recreatedDates;
    const Pointer first = items.first();
    const QDateTime started = now();
    // Cut to the whole second, which suits the steps of one second used below for snapshots
    // without a date.
    const QDateTime mergeTime = started.addMSecs(-started.time().msec());
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    for (const Pointer& item : items) {
        // An empty text is passed over together with its separator, so empty items leave no double
        // separators behind.
        if (const std::shared_ptr<JXTextStorage> text = mainTextStorageForBinderDocument(item);
            text && text->length() > 0) {
            if (mergedText.length() > 0) {
                mergedText.append(plainSeparator(separator));
                sessionCharacters += separator.size();
            }
            mergedText.append(*text);
        }
        // Notes are joined by a fixed blank line and synopses by a line break; the separator
        // preference concerns main texts and snapshots. Separators in the notes are not added to
        // the character count.
        if (const std::shared_ptr<JXTextStorage> notes = notesTextStorageForBinderDocument(item);
            notes && notes->length() > 0) {
            if (mergedNotes.length() > 0)
                mergedNotes.append(platform::AttributedString(QStringLiteral("\n\n"), defaults));
            mergedNotes.append(*notes);
        }
        if (const QString synopsis = synopsisStringForBinderDocument(item); !synopsis.isEmpty()) {
            if (!mergedSynopsis.isEmpty())
                mergedSynopsis += u'\n';
            mergedSynopsis += synopsis;
        }
        // Keywords and bookmarks keep the order in which they first appear, and later duplicates
        // are dropped.
        for (const QVariant& keyword : item->keywords()) {
            if (!keywords.contains(keyword))
                keywords.append(keyword);
        }
        for (const QVariant& bookmark : item->bookmarks()) {
            if (!bookmarks.contains(bookmark))
                bookmarks.append(bookmark);
        }
        const QString folder = pathOfSnapshotsArchiveForBinderDocument(*item);
        // Ends the work on this item, so anything to be collected from each item must come above
        // this point.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        // Texts are loaded at once, not lazily, as the folders they come from may be deleted
        // before this method ends. The loop variable is a copy because its date may be replaced.
        for (PLMSnapshot snapshot :
            generator.snapshotsAtPath_projectPath_loadTextLazily(folder, projectPath(), false)) {
            const bool undated = !snapshot.date.isValid();
            if (undated) {
                // Kept, dated with the merge, a second later for each date already taken.
                QDateTime date = mergeTime;
                // Dates are compared in their XML form, as in the search for an equal date below.
                // An undated snapshot therefore always gets a date not yet in the list: if
                // 10:00:05 is taken, it gets 10:00:06.
                const auto taken = [&snapshots](const QDateTime& d) {
                    return std::any_of(snapshots.cbegin(), snapshots.cend(), [&d](const PLMSnapshot& s) {
                        return JXXMLStringValueFromDate(s.date) == JXXMLStringValueFromDate(d);
                    });
                };
                while (taken(date))
                    date = date.addSecs(1);
                snapshot.date = date;
            }
            const QString key = JXXMLStringValueFromDate(snapshot.date);
            const auto same = std::find_if(snapshots.begin(), snapshots.end(),
                [&key](const PLMSnapshot& s) { return JXXMLStringValueFromDate(s.date) == key; });
            // Two snapshots with the same date become one. The later text is added behind the
            // earlier one, with a separator if both have content, and the date is noted once so
            // that the combined text is written again.
            if (same != snapshots.end()) {
                if (snapshot.text && snapshot.text->length() > 0) {
                    if (!same->text)
                        same->text = std::make_shared<JXTextStorage>();
                    if (same->text->length() > 0)
                        same->text->append(plainSeparator(separator));
                    same->text->append(*snapshot.text);
                }
                if (!recreatedDates.contains(same->date))
                    recreatedDates.append(same->date);
                continue;
            }
            // A snapshot from another item's folder gets its text file written into the first item's.
            if (item != first || undated)
                recreatedDates.append(snapshot.date);
            snapshots.append(snapshot);
        }
    }
    // Runs after the loop, when the bookmarks of all items are together, since any of them may
    // point to another of the merged items.
    removeBookmarksToBinderDocuments_fromBookmarksArray(items, bookmarks);

    // The first item takes everything.
    const std::shared_ptr<JXTextStorage> firstText = mainTextStorageForBinderDocument(first);
    const qsizetype oldLength = firstText ? firstText->length() : 0;
    quint64 changes = PLMMainTextChange;
    if (firstText)
        firstText->setAttributedString(mergedText);
    // Counting resumes only after the merged text is in place; the saved counts are then restored,
    // the characters including the separators.
    setIgnoresChangesToSessionStatistics(false);
    setSessionWordCount(sessionWords);
    setSessionCharacterCount(sessionCharacters);
    // Reports zero changed words and characters, so listeners learn of the change without adding
    // anything to the counts just restored.
    if (firstText)
        platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification,
            firstText.get(), {{JXTextStorageChangedWordsCountKey, 0}, {QStringLiteral("ChangedCharactersCount"), 0}});
    // Notes, and the synopsis below, are replaced only if the merged version differs, so their
    // change flags are raised only for a real change.
    if (const std::shared_ptr<JXTextStorage> notes = notesTextStorageForBinderDocument(first);
        notes && !(platform::AttributedString(*notes) == mergedNotes)) {
        notes->setAttributedString(mergedNotes);
        changes |= PLMNotesChange;
    }
    if (mergedSynopsis != synopsisStringForBinderDocument(first)) {
        if (const std::shared_ptr<platform::TextStorage> synopsis = synopsisTextStorageForBinderDocument(first)) {
            synopsis->setAttributedString(platform::AttributedString(mergedSynopsis));
            changes |= PLMSynopsisChange;
        }
    }
    first->setKeywords(keywords);
    first->mutableBookmarks() = bookmarks;
    // The steps recorded for the first item belong to its text and notes before the merge.
    if (platform::UndoManager* undo = undoManagerForBinderDocument(first))
        undo->removeAllActions();
    if (platform::UndoManager* undo = notesUndoManagerForBinderDocument(first))
        undo->removeAllActions();
    markBinderDocumentHasChanges_changes_forceSendChangeNotification(first, changes, false);
    updateIconsAfterTextChangeWithNewLength_oldLength(firstText ? firstText->length() : 0, oldLength);
    if (!snapshots.isEmpty()) {
        // The order matters: the directory must exist before saving, the search strings are
        // updated once the snapshots are saved, and listeners are told last.
        createSnapshotsDirectoryIfNecessary();
        generator.saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(
            snapshots, pathOfSnapshotsArchiveForBinderDocument(*first), projectPath(), recreatedDates);
        updateAllSnapshotSearchIndexStringsForBinderDocument(first);
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotsWereChangedNotification,
            notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(first)}});
    }

    // The others go for good, with their files.
    deleteBinderDocumentsCompletely(items.mid(1));
    // Document-wide steps may refer to items that are now gone.
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions();
    setHasChanges(true);

    if (PLMMainWindowController* window = windowOf(*this)) {
        JXOutlineView* outline = window->binder();
        const int row = outline ? outline->rowForItem(first) : -1;
        // Selecting the row is preferred if the binder has one for the item; otherwise the merged
        // item is put into the current editor directly.
        if (row >= 0) {
            platform::IndexSet rows;
            rows.add(row);
            outline->selectRowIndexes(rows);
        } else if (PLMDocumentViewController* editor = window->currentDocumentViewController()) {
            editor->setBinderDocuments({first});
        }
    }
    return true;
}

// --- Commands ----------------------------------------------------------------------------------------------

bool PLMMainDocument::handlesTextAction(const QString& action)
{
    // These names must match the branches in performTextAction. A new command has to be added in
    // both places, or one will claim an action the other does not know.
    static const QSet<QString> actions {QStringLiteral("orderFrontAppendSelectionToNewBinderDocumentSheet"),
        QStringLiteral("appendSelectionToBinderDocument"), QStringLiteral("setSelectionAsTitle"),
        QStringLiteral("splitTextDocument"), QStringLiteral("mergeSelectedBinderDocuments"),
        QStringLiteral("openPlumenerLinkFromContextualMenu")};
    return actions.contains(action);
}

// Returns whether the name was recognised, not whether the command succeeded: a command that only
// beeps still gives true. The sender goes to the commands that take their target or variant from
// it.
bool PLMMainDocument::performTextAction(const QString& action, const QObject* sender)
{
    if (action == QLatin1String("orderFrontAppendSelectionToNewBinderDocumentSheet"))
        orderFrontAppendSelectionToNewBinderDocumentSheet();
    else if (action == QLatin1String("appendSelectionToBinderDocument"))
        appendSelectionToBinderDocument(sender);
    else if (action == QLatin1String("setSelectionAsTitle"))
        setSelectionAsTitle();
    else if (action == QLatin1String("splitTextDocument"))
        splitTextDocument(sender);
    else if (action == QLatin1String("mergeSelectedBinderDocuments"))
        mergeSelectedBinderDocuments();
    else if (action == QLatin1String("openPlumenerLinkFromContextualMenu"))
        openPlumenerLinkFromContextualMenu(sender);
    else
        return false;
    return true;
}
