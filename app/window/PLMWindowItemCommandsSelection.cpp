// Commands on the selected items: binder separators, collections, bookmarks, selecting a group's contents,
// hoisting and quotes in titles.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextView.h"

#include <algorithm>

using platform::Range;

namespace plmitemselectioncommands {

// Null for either argument gives false, so callers can pass the focus widget and a view unchecked.
// The equality test is needed because Qt's isAncestorOf does not count a widget as its own
// ancestor.
bool isWithinView(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Each item followed by all its descendants, depth first.
PLMBinderDocumentList itemsWithDescendants(const PLMBinderDocumentList& items)
{
    // Nothing is filtered out. If a group G and its child a are both in items, the result is G, a,
    // a: once as G's descendant and once as an item in its own right.
    PLMBinderDocumentList list;
    for (const PLMBinderDocumentPointer& item : items) {
        list.append(item);
        list.append(item->binderDescendants());
    }
    return list;
}

} // namespace plmitemselectioncommands

// The focus decides the scope. With the focus on the editor's first text view, or on a widget
// inside it, the result is the documents the editor reports for that text view. In every other
// case, including no editor or no focus, it falls back to the general selection with the current
// editor's document taken into account.
PLMBinderDocumentList PLMWindowItemCommands::currentSelectionIncludingAllEditorDocuments() const
{
    const QWidget* focus = firstResponder();
    const platform::TextView* textView = currentEditor() ? currentEditor()->firstTextView() : nullptr;
    if (textView && plmitemselectioncommands::isWithinView(focus, textView))
        return currentEditor()->currentTextViewDocuments();
    return currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
}

// --- Separators, collections and bookmarks ----------------------------------------------------------------------

void PLMWindowItemCommands::toggleSelectedDocumentsAsBinderSeparators()
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.isEmpty() || !document) {
        platform::beep();
        return;
    }
    // The first item decides for the whole selection, so a mixed selection ends up uniform. If the
    // first item is a separator and the second is not, both are set to false; they are not flipped
    // one by one.
    const bool separator = !selection.first()->binderSeparator();
    for (const PLMBinderDocumentPointer& item : selection)
        item->setBinderSeparator(separator);
    PLMProjectChangesPort::of(document)->setHasChanges(true);
    // The binder controller is optional here. The flags and the change mark are already set by
    // now, and only the refresh of the display depends on it.
    if (PLMBinderController* binder = binderController())
        binder->updateBinderSeparators();
}

void PLMWindowItemCommands::addToCollection(QObject* sender)
{
    const QVariant identifier = platform::senderRepresentedObject(sender);
    // The menu item or control that sent the command carries the collection's identifier as its
    // represented object. The lookup runs only when there is an identifier and a collections
    // controller.
    const auto collection = identifier.isValid() && collectionsController()
        ? collectionsController()->collectionWithUniqueIdentifier(identifier.toString())
        : nullptr;
    // One test covers three failures: a sender without an identifier, no collections controller,
    // and an identifier that matches no collection. Past this point the controller is known to
    // exist, since the collection could only come from it.
    if (!collection) {
        platform::beep();
        return;
    }
    collectionsController()->addBinderDocuments_toArbitraryCollection(
        currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true), collection);
}

void PLMWindowItemCommands::addToNewCollection()
{
    const PLMBinderDocumentList selection = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    // Tested before the call so that an empty selection beeps and does not lead to a new
    // collection with nothing in it.
    if (selection.isEmpty() || !collectionsController()) {
        platform::beep();
        return;
    }
    collectionsController()->addBinderDocumentsToNewArbitraryCollection_revealNewCollection(selection, true);
}

void PLMWindowItemCommands::addSelectionToBookmarks()
{
    // With no main document the command does nothing and, unlike the collection commands, gives no
    // beep.
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->addBinderDocumentsToBookmarks(
            currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
}

void PLMWindowItemCommands::removeSelectionFromBookmarks()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->removeBinderDocumentsFromBookmarks(
            currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
}

void PLMWindowItemCommands::addBinderOrSearchSelectionToBookmarks()
{
    // Takes the sidebar's selection wherever the focus is, whereas addSelectionToBookmarks also
    // takes the current editor's document into account.
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->addBinderDocumentsToBookmarks(binderOrSearchSelection());
}

void PLMWindowItemCommands::removeBinderOrSearchSelectionFromBookmarks()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectBookmarkListPort::of(document)->removeBinderDocumentsFromBookmarks(binderOrSearchSelection());
}

// --- Selecting contents ----------------------------------------------------------------------------------------

namespace plmitemselectioncommands {

// The focused list's selection: the sidebar's while one of its lists has the focus, the focused editor's
// cards or rows while they have it; nothing otherwise. inEditor tells which.
PLMBinderDocumentList focusedSelectionSource(const PLMWindowItemCommands& controller, const QWidget* focus,
    bool sidebarFocus, PLMDocumentViewController* editor, bool editorListFocus, bool* inEditor)
{
    *inEditor = false;
    // The sidebar is tested first, so it wins if both focus flags are set.
    if (sidebarFocus)
        return controller.binderOrSearchSelection();
    // inEditor becomes true only together with a non-null editor. The select commands rely on this
    // when they call currentEditor()->selectItems without a null check of their own.
    if (editor && editorListFocus) {
        *inEditor = true;
        return editor->selectedItems();
    }
    Q_UNUSED(focus);
    return {};
}

} // namespace plmitemselectioncommands

bool PLMWindowItemCommands::canSelectCurrentGroup() const
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    // isGroupViewOf is asked with both values of its flag, so the focus may be in either kind of
    // group view for the editor's selection to count.
    const PLMBinderDocumentList source
        = plmitemselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    // One item with children is enough. An empty source gives false, because any_of over an empty
    // range is false.
    return std::any_of(
        source.cbegin(), source.cend(), [](const PLMBinderDocumentPointer& item) { return item->childCount() > 0; });
}

void PLMWindowItemCommands::selectCurrent()
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmitemselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    // Leaves the present selection alone when neither list has the focus or nothing is selected in
    // it.
    if (source.isEmpty())
        return;
    // The source items stay selected along with their contents: a selected group G holding a and b
    // becomes G, a, b.
    const PLMBinderDocumentList items = plmitemselectioncommands::itemsWithDescendants(source);
    // The new selection goes back to the list the source came from, so the command never moves it
    // between sidebar and editor.
    if (inEditor)
        currentEditor()->selectItems(items);
    else
        selectBinderDocumentsInCurrentCollection(items);
}

bool PLMWindowItemCommands::canSelectExportableSubdocuments() const
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmitemselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    return !source.isEmpty() && !exportableDescendantsFromSelection(source).isEmpty();
}

void PLMWindowItemCommands::selectExportableSubdocuments()
{
    bool inEditor = false;
    const QWidget* focus = firstResponder();
    const PLMBinderDocumentList source
        = plmitemselectioncommands::focusedSelectionSource(*this, focus, sidebarListHasFocus(), currentEditor(),
            isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false), &inEditor);
    if (source.isEmpty())
        return;
    const PLMBinderDocumentList items = exportableDescendantsFromSelection(source);
    // A source without exportable descendants keeps its selection; passing the empty list on would
    // ask the view to select nothing.
    if (items.isEmpty())
        return;
    if (inEditor)
        currentEditor()->selectItems(items);
    else
        selectBinderDocumentsInCurrentCollection(items);
}

// --- Hoisting ------------------------------------------------------------------------------------------------

bool PLMWindowItemCommands::canToggleHoistBinder() const
{
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded() || !isBinderVisible() || selectedBinderTabIdentifier() != PLMBinderTabIdentifier)
        return false;
    // Comes before the selection tests so that a hoisted binder can be released whatever is
    // selected, even nothing.
    if (binder->hoistedDocument())
        return true;
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    // The size test must stay first, as first() may not be called on an empty list. Exactly one
    // item qualifies, and it needs children and must lie outside the trash.
    return selection.size() == 1 && selection.first()->childCount() > 0
        && !binder->documentsContainTrashItems(selection);
}

void PLMWindowItemCommands::toggleHoistBinder()
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    // Releasing needs neither a selection nor a visible binder, so it is handled before those
    // checks and ends the command.
    if (binder->hoistedDocument()) {
        binder->setHoistedDocument(nullptr);
        return;
    }
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    // Repeats the window, tab and single-item conditions, but the tests for children and trash are
    // made in canToggleHoistBinder alone, so callers should ask it first.
    if (!isWindowLoaded() || !isBinderVisible() || selectedBinderTabIdentifier() != PLMBinderTabIdentifier
        || selection.size() != 1) {
        platform::beep();
        return;
    }
    binder->setHoistedDocument(selection.first());
}

// --- Quotes in titles ------------------------------------------------------------------------------------------

void PLMWindowItemCommands::educateQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    platform::UndoManager* undo = document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr;
    // Leaving here, before the group is opened, keeps beginUndoGrouping and endUndoGrouping
    // paired. The loop below skips items with continue for the same reason; a return inside it
    // would leave the group open.
    if (!document || !undo)
        return;
    undo->beginUndoGrouping();
    // An off-screen text view curls the quotes as typing would.
    platform::TextView converter;
    converter.resize(200, 200);
    converter.setAutomaticQuoteSubstitutionEnabled(true);
    for (const PLMBinderDocumentPointer& item : items) {
        const QString title = item->title();
        if (title.isEmpty())
            continue;
        // One converter serves all items, and setString replaces the previous title completely, so
        // no text carries over.
        converter.setString(title);
        JXGeneralBaseTextViewMethods::educateQuotesInRange(converter, Range(0, title.size()));
        // Titles that come out the same are not written, which spares them a needless edit.
        if (converter.string() != title)
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(
                item->uniqueID(), converter.string());
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized("Convert Quotes"));
}

void PLMWindowItemCommands::straightenQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    platform::UndoManager* undo = document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr;
    const QStringList quotes = JXGeneralBaseTextViewMethods::userQuotes();
    // The replacements below index entries 0 to 3, so any other number of quotes ends the command
    // before an undo group is opened.
    if (!document || !undo || quotes.size() != 4)
        return;
    undo->beginUndoGrouping();
    for (const PLMBinderDocumentPointer& item : items) {
        const QString title = item->title();
        if (title.isEmpty())
            continue;
        QString straight = title;
        // Entries 0 and 1 become the straight double quote, entries 2 and 3 the straight single
        // one. Each occurrence is replaced without regard to pairing, so apostrophes change too:
        // with “ ” ‘ ’ as the user's quotes, “It’s” becomes "It's".
        straight.replace(quotes.at(0), QStringLiteral("\""));
        straight.replace(quotes.at(1), QStringLiteral("\""));
        straight.replace(quotes.at(2), QStringLiteral("'"));
        straight.replace(quotes.at(3), QStringLiteral("'"));
        if (straight != title)
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), straight);
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized("Convert Quotes"));
}
