// Moving the selected items from the keyboard, the menus and the toolbar: up, down, left and right in the
// focused list (the binder, the collection table, the editor's outliner or corkboard by its layout), Move To,
// sorting and shuffling a folder's children, and putting a collection into binder order.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/foundation/JXRandom.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include <algorithm>
#include <functional>

namespace plmwindowmoves {

// Where the keyboard focus lies, as moveContext works it out, and the first thing the tests and
// moves here branch on. NotAView means there is no focus widget; Elsewhere means there is one, but
// outside the lists that moveContext looks for. The general test refuses SearchTable and Elsewhere
// outright, while NotAView skips its list rules and leaves just the shared-parent rule.
enum class Focus { NotAView, Binder, CollectionTable, SearchTable, Outliner, Corkboard, Elsewhere };
// Unscoped so that a value converts to int and can index an array. The order Up, Down, Left, Right
// must stay in step with the validations and undoNames arrays in moveInDirection, which are read
// by this value without a range check.
enum Direction { Up, Down, Left, Right };

// Compares the two widgets first because isAncestorOf() is false for a widget and itself, and a
// list that has the focus itself must count as inside. A null on either side gives false, so a
// list that does not exist is no match.
bool within(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// n rounded up to a multiple of a.
qsizetype roundUp(qsizetype n, qsizetype a)
{
    // A row width of zero or less would make the remainder undefined or meaningless, so n comes
    // back unchanged, as it does when it already fills its last row: 8 with a width of 4 stays 8.
    if (a <= 0 || n % a == 0)
        return n;
    // With n = 10 and a = 4 the remainder is 2, so the result is 10 + 4 - 2 = 12: the number of
    // slots in three full rows that hold ten cards.
    return n + a - n % a;
}

// Top-level items have a null parent and so compare equal to one another, which makes them
// siblings here. An empty list gives true, so a caller that needs a selection has to test for that
// itself.
bool sameParent(const PLMBinderDocumentList& items)
{
    const PLMBinderDocumentPointer parent = items.isEmpty() ? nullptr : items.first()->binderParent();
    return std::all_of(items.cbegin(), items.cend(),
        [&parent](const PLMBinderDocumentPointer& item) { return item->binderParent() == parent; });
}

// Compares the pointers, not the unique IDs. False when either list is empty.
bool containsAnyOf(const PLMBinderDocumentList& items, const PLMBinderDocumentList& others)
{
    return std::any_of(items.cbegin(), items.cend(),
        [&others](const PLMBinderDocumentPointer& item) { return others.contains(item); });
}

// What the commands read of the window: the focused list, the current editor, its corkboard and outliner, and
// the collection it shows.
struct MoveContext {
    // A snapshot, not a live view: the methods build a new one whenever they need the focus or
    // selection, since ending an edit or moving a document can change both.
    Focus focus = Focus::NotAView;
    // The editor and the two controllers can be null, but moveContext reports Corkboard or
    // Outliner only after finding the editor and the matching controller. Code that has checked
    // for one of those two values may therefore dereference them without another test.
    PLMDocumentViewController* editor = nullptr;
    PLMGroupViewController* corkboard = nullptr;
    PLMGroupViewController* outliner = nullptr;
    // The moves below take first() as the topmost item and last() as the lowest, so they depend on
    // this list being in display order.
    PLMBinderDocumentList selection;

    // The two lists that live in the editor pane and can show either a folder's children or a
    // collection.
    bool inGroupView() const { return focus == Focus::Outliner || focus == Focus::Corkboard; }
    // The collection the editor shows (its first item stands for one), if any.
    std::shared_ptr<PLMCollection> shownCollection() const
    {
        // Null with no editor, with nothing shown, or when the first document is an ordinary one
        // and not of the two types that represent a collection.
        const PLMBinderDocumentPointer first = editor ? editor->firstBinderDocument() : nullptr;
        if (!first
            || (first->type() != PLMBinderDocument::CompileRepresentationType
                && first->type() != PLMBinderDocument::EditorRepresentationType))
            return nullptr;
        return first->representedCollection();
    }
    // Looks at the document's type alone and not at the collection behind it, so it can be true
    // while shownCollection() gives null. That is why callers which go on to use the collection
    // test the pointer again.
    bool editorShowsCollection() const
    {
        const PLMBinderDocumentPointer first = editor ? editor->firstBinderDocument() : nullptr;
        return first
            && (first->type() == PLMBinderDocument::CompileRepresentationType
                || first->type() == PLMBinderDocument::EditorRepresentationType);
    }
};

} // namespace plmwindowmoves

using namespace plmwindowmoves;

namespace {

// The first matching container wins. The corkboard counts only while the editor's view mode is 2
// and the outliner only while it is 3, so a controller that exists but belongs to another view
// mode is ignored, and focus in the editor's text comes out as Elsewhere.
MoveContext moveContext(const PLMWindowItemCommands& window, QWidget* focus)
{
    MoveContext context;
    context.editor = window.currentEditor();
    context.corkboard = context.editor ? context.editor->corkboardController() : nullptr;
    context.outliner = context.editor ? context.editor->outlinerController() : nullptr;
    context.selection = window.currentSelection();
    if (!focus)
        context.focus = Focus::NotAView;
    else if (within(focus, window.binder()))
        context.focus = Focus::Binder;
    else if (within(focus, window.arbitraryCollectionTable()))
        context.focus = Focus::CollectionTable;
    else if (within(focus, window.searchResultsTable()))
        context.focus = Focus::SearchTable;
    else if (context.editor && context.editor->editorViewMode() == 2 && context.corkboard
        && within(focus, context.corkboard->view()))
        context.focus = Focus::Corkboard;
    else if (context.editor && context.editor->editorViewMode() == 3 && context.outliner
        && within(focus, context.outliner->view()))
        context.focus = Focus::Outliner;
    else
        context.focus = Focus::Elsewhere;
    return context;
}

// The collection whose order the collection-table and shown-collection moves change.
std::shared_ptr<PLMCollection> collectionForMoves(const MoveContext& context, PLMCollectionsController* collections)
{
    // Null when the focus is in neither the collection table nor a group view that shows a
    // collection. The position helpers accept that null and report -1 and 0, which makes the move
    // tests fail without a check of their own.
    if (context.focus == Focus::CollectionTable)
        return collections ? collections->currentCollection() : nullptr;
    return context.inGroupView() ? context.shownCollection() : nullptr;
}

// Chooses which order a move changes. When true, the collection's own list is reordered and the
// documents keep their places in the binder; otherwise the binder tree itself changes.
bool movesWithinCollection(const MoveContext& context)
{
    return context.focus == Focus::CollectionTable || (context.inGroupView() && context.editorShowsCollection());
}

// Looks the item up by unique ID, because a collection stores IDs and not document pointers. The
// result is -1 for a null collection or item, a collection without a list, or an item that is not
// in it.
qsizetype positionInCollection(const std::shared_ptr<PLMCollection>& collection, const PLMBinderDocumentPointer& item)
{
    if (!collection || !item || !collection->binderDocumentUUIDs())
        return -1;
    return collection->binderDocumentUUIDs()->indexOf(item->uniqueID());
}

// Zero for a missing collection or list, so a test such as position < count - 1 fails for position
// 0 and above.
qsizetype collectionCount(const std::shared_ptr<PLMCollection>& collection)
{
    return collection && collection->binderDocumentUUIDs() ? collection->binderDocumentUUIDs()->size() : 0;
}

// The section folder before (step -1) or after (step 1) the item's parent on a corkboard of sections.
PLMBinderDocumentPointer adjacentSection(const MoveContext& context, const PLMBinderDocumentPointer& item, int step)
{
    // Corkboard mode 1 is the one that lays out several folders as sections. In other modes there
    // is no neighbour, and callers take the null as the edge of the board.
    if (!context.editor || context.editor->corkboardMode() != 1 || !item)
        return nullptr;
    // The folders the pane shows are the sections, in order (the corkboard's own contents are their cards).
    const PLMBinderDocumentList sections = context.editor->binderDocuments();
    // The item's parent has to be one of the folders shown. A card whose folder is not among them
    // has no section to step from.
    const qsizetype index = sections.indexOf(item->binderParent());
    if (index < 0)
        return nullptr;
    // value() gives a null pointer for an index out of range, so stepping back from the first
    // section (0 - 1) or on from the last one needs no separate bounds check.
    return sections.value(index + step);
}

bool isSectionsCorkboard(const MoveContext& context)
{
    // Corkboard focus is required as well as the mode, so that a one-card move made from the
    // binder or outliner cannot cross into another folder by this rule.
    return context.focus == Focus::Corkboard && context.editor && context.editor->corkboardMode() == 1;
}

} // namespace

// --- Siblings ---------------------------------------------------------------------------------------------------

namespace {

// An item without a parent sits at the top level of the binder, so its siblings are the binder's
// own contents. With no binder the list is empty and index lookups give -1. The item must not be
// null.
PLMBinderDocumentList siblingsOf(PLMBinderController* binder, const PLMBinderDocumentPointer& item)
{
    if (const PLMBinderDocumentPointer parent = item->binderParent())
        return parent->binderChildren();
    return binder ? binder->contents() : PLMBinderDocumentList();
}

// Fetches the sibling list anew on each call, which lets the move loops use it again after an
// earlier item has shifted the rest.
qsizetype indexAmongSiblings(PLMBinderController* binder, const PLMBinderDocumentPointer& item)
{
    return siblingsOf(binder, item).indexOf(item);
}

} // namespace

// --- Action table -----------------------------------------------------------------------------------------------

void PLMWindowItemCommands::registerMoveCommands(platform::CommandRegistry& registry)
{
    using Window = PLMWindowItemCommands;
    // Each needs the window loaded.
    const auto add = [this, &registry](const platform::CommandId& id, std::function<void(Window&, QObject*)> perform,
                         std::function<bool(const Window&)> validate) {
        // Both functions are copied into the closures, as the local ones are gone once
        // registration ends, while the window is held as a bare pointer and must outlive these
        // commands. The loaded check comes first so that validate never looks at the lists of a
        // window that is not loaded.
        registry.add(
            id, [this, perform](QObject* sender) { perform(*this, sender); },
            [this, validate](platform::MenuItemState&) { return isWindowLoaded() && validate(*this); });
    };
    const auto sortsOrShuffles = [](const Window& w) { return w.canSortOrShuffleChildren(); };
    // Each direction answers to the binder's name and to the selection's.
    const auto addDirection = [&add](const platform::CommandId& binderCommand,
                                  const platform::CommandId& selectionCommand, void (Window::*move)(),
                                  bool (Window::*can)() const) {
        // Registers the same move and the same test under both command names, so a menu item and a
        // key that use different names cannot disagree.
        for (const platform::CommandId& id : {binderCommand, selectionCommand})
            add(
                id, [move](Window& w, QObject*) { (w.*move)(); }, [can](const Window& w) { return (w.*can)(); });
    };
    addDirection(plmcommand::moveBinderDocumentsUp, jxcommand::moveSelectedItemsUp, &Window::moveBinderDocumentsUp,
        &Window::canMoveBinderDocumentsUp);
    addDirection(plmcommand::moveBinderDocumentsDown, jxcommand::moveSelectedItemsDown,
        &Window::moveBinderDocumentsDown, &Window::canMoveBinderDocumentsDown);
    addDirection(plmcommand::moveBinderDocumentsLeft, jxcommand::moveSelectedItemsLeft,
        &Window::moveBinderDocumentsLeft, &Window::canMoveBinderDocumentsLeft);
    addDirection(plmcommand::moveBinderDocumentsRight, jxcommand::moveSelectedItemsRight,
        &Window::moveBinderDocumentsRight, &Window::canMoveBinderDocumentsRight);
    // Enabled by the general test alone, because one control covers several directions. Whether
    // the clicked direction is possible is decided later in moveInDirection, which beeps if it is
    // not.
    add(
        plmcommand::moveBinderDocumentsFromSegmentedControl,
        [](Window& w, QObject* s) { w.moveBinderDocumentsFromSegmentedControl(s); },
        [](const Window& w) { return w.canMoveBinderDocuments(); });
    add(
        plmcommand::sortChildrenAscending, [](Window& w, QObject*) { w.sortChildrenAscending(); }, sortsOrShuffles);
    add(
        plmcommand::sortChildrenDescending, [](Window& w, QObject*) { w.sortChildrenDescending(); }, sortsOrShuffles);
    add(
        jxcommand::sortSelectedItems, [](Window& w, QObject* s) { w.sortSelectedItems(s); },
        [sortsOrShuffles](const Window& w) {
            // The inspector is asked first. A value, true or false, settles the matter for its
            // focused list; an empty optional means it has no say, and the test for a folder's
            // children applies.
            if (w.inspector())
                if (const std::optional<bool> list = w.inspector()->canSortFocusedList())
                    return *list;
            return sortsOrShuffles(w);
        });
    add(
        plmcommand::shuffleChildren, [](Window& w, QObject*) { w.shuffleChildren(); }, sortsOrShuffles);
    add(
        plmcommand::sortCollectionByBinderOrder, [](Window& w, QObject*) { w.sortCollectionByBinderOrder(); },
        [](const Window& w) { return w.canSortCollectionByBinderOrder(); });
    add(
        plmcommand::moveBinderDocumentsTo, [](Window& w, QObject* s) { w.moveBinderDocumentsTo(s); },
        [](const Window& w) {
            // Move To validates its target when it runs: the menu lists every folder.
            return !w.currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true).isEmpty();
        });
}

// --- The four directions ----------------------------------------------------------------------------------------

void PLMWindowItemCommands::moveBinderDocumentsUp()
{
    moveInDirection(Up);
}

void PLMWindowItemCommands::moveBinderDocumentsDown()
{
    moveInDirection(Down);
}

void PLMWindowItemCommands::moveBinderDocumentsLeft()
{
    moveInDirection(Left);
}

void PLMWindowItemCommands::moveBinderDocumentsRight()
{
    moveInDirection(Right);
}

// Runs one move from start to finish: test the direction, end editing, move inside one undo group,
// then name the step. The direction must be 0 to 3. The workers it calls take no arguments and
// read the focus and selection again for themselves.
void PLMWindowItemCommands::moveInDirection(int direction)
{
    // Listed in the order of Direction, like the names below: value 2 picks the test for Left and
    // the name "Move Left".
    static bool (PLMWindowItemCommands::*const validations[])() const
        = {&PLMWindowItemCommands::canMoveBinderDocumentsUp, &PLMWindowItemCommands::canMoveBinderDocumentsDown,
            &PLMWindowItemCommands::canMoveBinderDocumentsLeft, &PLMWindowItemCommands::canMoveBinderDocumentsRight};
    static const char* const undoNames[] = {"Move Up", "Move Down", "Move Left", "Move Right"};
    if (!(this->*validations[direction])()) {
        platform::beep();
        return;
    }
    // Must come before the workers run. Ending an edit can take the focus away from the list, and
    // a worker that found the focus elsewhere would choose the wrong kind of move, so the focus is
    // put back first and read again on the next line.
    endEditingAndSetFirstResponder();
    const bool inCorkboard = moveContext(*this, firstResponder()).focus == Focus::Corkboard;
    PLMProjectPort* document = mainDocument();
    {
        // One group for the whole move, since a selection of three documents makes several
        // removals and insertions that should be undone together. The braces end the group before
        // the step is named.
        platform::UndoGroupScope group(document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr);
        switch (direction) {
        case Up:
            inCorkboard ? moveSelectedCorkboardBinderDocumentsUp() : moveSelectedBinderDocumentsBackOneDocument();
            break;
        case Down:
            inCorkboard ? moveSelectedCorkboardBinderDocumentsDown() : moveSelectedBinderDocumentsForwardOneDocument();
            break;
        case Left:
            inCorkboard ? moveSelectedCorkboardBinderDocumentsLeft() : dedentSelectedBinderDocuments();
            break;
        default:
            inCorkboard ? moveSelectedCorkboardBinderDocumentsRight() : indentSelectedBinderDocuments();
            break;
        }
    }
    nameUndoStep(undoNames[direction]);
}

// Leaves the name alone without a project or undo manager, while an undo is running, and when
// there is nothing to undo.
void PLMWindowItemCommands::nameUndoStep(const char* name)
{
    PLMProjectPort* document = mainDocument();
    platform::UndoManager* undo = document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr;
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized(name));
}

void PLMWindowItemCommands::moveBinderDocumentsFromSegmentedControl(QObject* sender)
{
    // A sender that is not a segmented control gives segment -1, which fits none of the ranges
    // below and ends in a beep.
    const auto* control = dynamic_cast<const platform::SegmentedControl*>(sender);
    const qint64 segment = control ? control->selectedSegment() : -1;
    const qint64 kind = control ? control->tag() : 0;
    // Tag 1: the up-down control; tag 2: the left-right control; otherwise the four segments.
    static const Direction upDown[] = {Up, Down};
    // The same segment means different things by tag: segment 1 is Right with tag 2, but Down with
    // tag 1 or with the four-segment control, where Right is segment 3.
    static const Direction leftRight[] = {Left, Right};
    static const Direction four[] = {Up, Down, Left, Right};
    // The range is tested before the array is read, so a control with no selected segment (-1) or
    // with more segments than expected beeps and does not read past the array.
    if (kind == 1 && segment >= 0 && segment < 2)
        moveInDirection(upDown[segment]);
    else if (kind == 2 && segment >= 0 && segment < 2)
        moveInDirection(leftRight[segment]);
    else if (kind != 1 && kind != 2 && segment >= 0 && segment < 4)
        moveInDirection(four[segment]);
    else
        platform::beep();
}

void PLMWindowItemCommands::endEditingAndSetFirstResponder()
{
    // The list is worked out before editing ends, because an inline editor inside it has the focus
    // now and may lose it on the next call.
    const MoveContext context = moveContext(*this, firstResponder());
    QWidget* view = nullptr;
    switch (context.focus) {
    case Focus::Binder:
        view = binder();
        break;
    case Focus::CollectionTable:
        view = arbitraryCollectionTable();
        break;
    case Focus::Outliner:
        view = context.outliner->view();
        break;
    case Focus::Corkboard:
        view = context.corkboard->view();
        break;
    // Focus in the search table, elsewhere or nowhere leaves view null: editing still ends, but no
    // widget is given the focus.
    default:
        break;
    }
    endEditing();
    if (view)
        view->setFocus(Qt::OtherFocusReason);
}

// The corkboard has tests of its own because its cards lie in rows: Up there may mean a whole row,
// a section or a label thread, where a list means one place back.
bool PLMWindowItemCommands::canMoveBinderDocumentsUp() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::NotAView)
        return false;
    return context.focus == Focus::Corkboard ? canMoveSelectedCorkboardBinderDocumentsUp()
                                             : canMoveSelectedBinderDocumentsBackOneDocument();
}

bool PLMWindowItemCommands::canMoveBinderDocumentsDown() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::NotAView)
        return false;
    return context.focus == Focus::Corkboard ? canMoveSelectedCorkboardBinderDocumentsDown()
                                             : canMoveSelectedBinderDocumentsForwardOneDocument();
}

// Left and Right change how deep a document lies in other lists. A collection table has an order
// but no levels, so both are refused there before the dedent and indent tests, which look at the
// binder tree.
bool PLMWindowItemCommands::canMoveBinderDocumentsLeft() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::NotAView || context.focus == Focus::CollectionTable)
        return false;
    return context.focus == Focus::Corkboard ? canMoveSelectedCorkboardBinderDocumentsLeft()
                                             : canDedentSelectedBinderDocuments();
}

bool PLMWindowItemCommands::canMoveBinderDocumentsRight() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::NotAView || context.focus == Focus::CollectionTable)
        return false;
    return context.focus == Focus::Corkboard ? canMoveSelectedCorkboardBinderDocumentsRight()
                                             : canIndentSelectedBinderDocuments();
}

// --- The general test -------------------------------------------------------------------------------------------

bool PLMWindowItemCommands::canMoveBinderDocumentsForLabelThreadsOnly(bool labelThreadsOnly) const
{
    // The rules here go from the focused list to the kind of order it shows, and only what gets
    // past them is held to the shared-parent rule at the end. Some branches return early so that a
    // selection from several folders is accepted.
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.selection.isEmpty())
        return false;
    // Without a focused widget none of the list rules can be judged, so only the shared parent
    // counts.
    if (context.focus != Focus::NotAView) {
        if (context.focus != Focus::Binder && context.focus != Focus::CollectionTable && !context.inGroupView())
            return false;
        // In arrangement 2 the cards lie in label threads. Moving across threads changes a label
        // and not a place in the binder, so neither the parents nor the order matter. This has to
        // come before the tests below, which would refuse some of those cards.
        if (labelThreadsOnly && context.focus == Focus::Corkboard && context.corkboard->arrangement() == 2)
            return true;
        if (context.focus == Focus::Corkboard && context.corkboard->isFreeform())
            return false;
        // Moves change the stored order, which a sorted outliner does not show.
        if (context.focus == Focus::Outliner && context.editor->isOutlinerSorted())
            return false;
        // Items in a collection can come from different folders, so the shared-parent rule is
        // skipped and only a search collection is refused. A null collection passes here, but the
        // position tests refuse it later because it gives position -1.
        if (context.inGroupView() && context.editorShowsCollection()) {
            const std::shared_ptr<PLMCollection> collection = context.shownCollection();
            return !collection || !collection->isSearchType();
        }
        // On a corkboard of sections the selection may span several folders, so mode 1 is accepted
        // without the shared-parent test. An outliner must be in mode 1 too, but goes on to that
        // test.
        if (context.editor && context.editor->editorContentType() == 5) {
            if (context.focus == Focus::Corkboard)
                return context.editor->corkboardMode() == 1;
            if (context.focus == Focus::Outliner && context.editor->outlinerMode() != 1)
                return false;
        }
    }
    return sameParent(context.selection);
}

// --- Back and forward one document ------------------------------------------------------------------------------

bool PLMWindowItemCommands::canMoveSelectedBinderDocumentsBackOneDocument() const
{
    // Tests the first item alone, taking it as the topmost: if it has room to move back, so do
    // those behind it. Position 0 in the collection is refused, and so is an item that is not in
    // it (-1).
    const MoveContext context = moveContext(*this, firstResponder());
    if (movesWithinCollection(context)) {
        const std::shared_ptr<PLMCollection> collection = collectionForMoves(context, collectionsController());
        return !context.selection.isEmpty() && positionInCollection(collection, context.selection.first()) > 0;
    }
    if (!canMoveBinderDocuments())
        return false;
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer first = context.selection.first();
    // With an outliner mode other than 0, the outliner's top rows are the shown documents
    // themselves. Moving one would reorder its real folder, not the rows on view, so a selection
    // that holds one is refused.
    if (context.focus == Focus::Outliner && context.editor->outlinerMode() != 0
        && containsAnyOf(context.selection, context.editor->outlinerContents()))
        return false;
    // The binder is asked even though the first item keeps its parent, because other selected
    // items may come from another folder. The parent is null for a top-level item.
    if (indexAmongSiblings(binder, first) > 0)
        return binder
            && binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, first->binderParent());
    // The first card of a section still has somewhere to go: the end of the section before. The
    // folder to be checked is then that section, not the card's own parent.
    if (isSectionsCorkboard(context)) {
        const PLMBinderDocumentPointer previous = adjacentSection(context, first, -1);
        return previous && binder
            && binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, previous);
    }
    return false;
}

bool PLMWindowItemCommands::canMoveSelectedBinderDocumentsForwardOneDocument() const
{
    // The mirror of the backward test, judged by the last item: in a collection of 5, position 3
    // can move on and position 4 cannot. The check for -1 is needed here, since -1 would pass the
    // upper bound.
    const MoveContext context = moveContext(*this, firstResponder());
    if (movesWithinCollection(context)) {
        const std::shared_ptr<PLMCollection> collection = collectionForMoves(context, collectionsController());
        if (context.selection.isEmpty())
            return false;
        const qsizetype position = positionInCollection(collection, context.selection.last());
        return position >= 0 && position < collectionCount(collection) - 1;
    }
    if (!canMoveBinderDocuments())
        return false;
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer last = context.selection.last();
    if (context.focus == Focus::Outliner && context.editor->outlinerMode() != 0
        && containsAnyOf(context.selection, context.editor->outlinerContents()))
        return false;
    const PLMBinderDocumentList siblings = siblingsOf(binder, last);
    const qsizetype index = siblings.indexOf(last);
    if (index >= 0 && index < siblings.size() - 1)
        return binder
            && binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, last->binderParent());
    if (isSectionsCorkboard(context)) {
        // The last card of a section can go to the start of the section after it, if the binder
        // lets that folder take the selection.
        const PLMBinderDocumentPointer next = adjacentSection(context, last, 1);
        return next && binder && binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, next);
    }
    return false;
}

namespace {

// Each item one place back (step -1) or forward (step 1) in the collection; the selection stays.
void stepInCollection(PLMCollectionsController* collections, const std::shared_ptr<PLMCollection>& collection,
    const PLMBinderDocumentList& selection, int step)
{
    if (!collections || !collection)
        return;
    // Going forward, the last item must move first. In A B C D with B and C selected, C then B
    // gives A B D C and then A D B C. Starting with B would put it after C, and C's own step would
    // then bring back A B C D.
    PLMBinderDocumentList ordered = selection;
    if (step > 0)
        std::reverse(ordered.begin(), ordered.end());
    for (const PLMBinderDocumentPointer& item : ordered) {
        const qsizetype position = positionInCollection(collection, item);
        // An item that has gone from the collection is left out and the others still move.
        if (position < 0)
            continue;
        // The position is read before the removal and the count after it. Removing B from A B C
        // leaves A C, so index 1 + 1 = 2 puts it after C. The clamp keeps an item at either end
        // inside the shortened list.
        collections->removeBinderDocuments_fromArbitraryCollection({item}, collection);
        collections->insertBinderDocument_inArbitraryCollection_atIndex(
            item, collection, std::clamp<qsizetype>(position + step, 0, collectionCount(collection)));
    }
}

} // namespace

// Works from the first item to the last, so that the place an item leaves is behind it when the
// next one moves. It relies on the caller having tested the move, and does nothing when there is
// no selection or no binder.
void PLMWindowItemCommands::moveSelectedBinderDocumentsBackOneDocument()
{
    const MoveContext context = moveContext(*this, firstResponder());
    PLMBinderController* binder = binderController();
    if (context.selection.isEmpty() || !binder)
        return;
    if (movesWithinCollection(context)) {
        stepInCollection(
            collectionsController(), collectionForMoves(context, collectionsController()), context.selection, -1);
        selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
        return;
    }
    for (const PLMBinderDocumentPointer& item : context.selection) {
        // Looked up again for each item because the moves before it have changed the siblings.
        const qsizetype index = indexAmongSiblings(binder, item);
        PLMBinderDocumentPointer parent = item->binderParent();
        // Taking the item out does not shift the siblings before it, so one less than its old
        // index is right afterwards: C at 2 in A B C goes in at 1 and gives A C B.
        qsizetype target = index - 1;
        if (index == 0) {
            // On a corkboard of sections the first card goes to the end of the section before.
            const PLMBinderDocumentPointer previous
                = isSectionsCorkboard(context) ? adjacentSection(context, item, -1) : nullptr;
            // With nowhere to go the loop ends and does not skip ahead, since moving the later
            // items would let them pass this one and change the order within the selection.
            if (!previous)
                break;
            parent = previous;
            // The count is read again for each card. When the first two cards of a section are
            // moved, the first goes to the end of the section before, the second then has index 0
            // and goes in after it, so their order holds.
            target = previous->childCount();
        }
        // Removal comes first, as the target index is meant for the list without the item.
        binder->removeBinderDocument(item);
        binder->insertBinderDocument_inParent_atIndex(item, parent, target);
    }
    // The documents were taken out and put back, so the selection is set again to keep them
    // selected for the next key press.
    selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
}

void PLMWindowItemCommands::moveSelectedBinderDocumentsForwardOneDocument()
{
    const MoveContext context = moveContext(*this, firstResponder());
    PLMBinderController* binder = binderController();
    if (context.selection.isEmpty() || !binder)
        return;
    if (movesWithinCollection(context)) {
        stepInCollection(
            collectionsController(), collectionForMoves(context, collectionsController()), context.selection, 1);
        selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
        return;
    }
    // Runs from last to first for the same reason as stepInCollection: an item that moved forward
    // first would pass its selected neighbour, and the neighbour's move would undo the change.
    for (auto it = context.selection.crbegin(); it != context.selection.crend(); ++it) {
        const PLMBinderDocumentPointer& item = *it;
        const PLMBinderDocumentList siblings = siblingsOf(binder, item);
        const qsizetype index = siblings.indexOf(item);
        PLMBinderDocumentPointer parent = item->binderParent();
        // After the removal the next sibling has dropped into the old index, so one more puts the
        // item behind it: A at 0 in A B C goes in at 1 and gives B A C.
        qsizetype target = index + 1;
        if (index == siblings.size() - 1) {
            // On a corkboard of sections the last card goes to the start of the section after.
            const PLMBinderDocumentPointer next
                = isSectionsCorkboard(context) ? adjacentSection(context, item, 1) : nullptr;
            if (!next)
                break;
            parent = next;
            // Index 0 together with the reversed loop keeps the order. If C and D end a section, D
            // goes to the start of the next one, then C goes in before it.
            target = 0;
        }
        binder->removeBinderDocument(item);
        binder->insertBinderDocument_inParent_atIndex(item, parent, target);
    }
    selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
}

// --- Indent and dedent ------------------------------------------------------------------------------------------

bool PLMWindowItemCommands::canIndentOrDedentSelectedBinderDocuments() const
{
    return canIndentSelectedBinderDocuments() || canDedentSelectedBinderDocuments();
}

bool PLMWindowItemCommands::canIndentSelectedBinderDocuments() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    PLMBinderController* binder = binderController();
    // first() further down needs a selection that is not empty, and relies on
    // canMoveBinderDocuments having been true.
    if (!binder || !canMoveBinderDocuments()
        || PLMBinderController::documentsContainUnmovableRootFolder(context.selection))
        return false;
    // In an outliner the top rows, when its mode is not 0, and the items of a collection cannot be
    // nested, because their place on view is not their place in the binder.
    if (context.focus == Focus::Outliner
        && ((context.editor->outlinerMode() != 0
                && containsAnyOf(context.selection, context.editor->outlinerContents()))
            || context.editorShowsCollection()))
        return false;
    // The sibling just before the first selected item becomes the parent of the whole selection.
    // An item at index 0 has no such sibling, and one that is not found gives -1; both are
    // refused.
    const PLMBinderDocumentList siblings = siblingsOf(binder, context.selection.first());
    const qsizetype index = siblings.indexOf(context.selection.first());
    if (index <= 0)
        return false;
    return binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, siblings.at(index - 1));
}

bool PLMWindowItemCommands::canDedentSelectedBinderDocuments() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    PLMBinderController* binder = binderController();
    if (!binder || !canMoveBinderDocuments()
        || PLMBinderController::documentsContainUnmovableRootFolder(context.selection))
        return false;
    // A top-level document has no level to leave.
    const PLMBinderDocumentPointer parent = context.selection.first()->binderParent();
    if (!parent || context.focus == Focus::NotAView)
        return false;
    // The new place would be beside the hoisted document and so outside it.
    if (context.focus == Focus::Binder && parent == binder->hoistedDocument())
        return false;
    if (context.focus == Focus::Outliner) {
        const PLMBinderDocumentList topLevel = context.editor->outlinerContents();
        // A direct child of the document the outliner shows would land outside that document, and
        // with it outside the outliner.
        if (parent == context.editor->firstBinderDocument() || context.editorShowsCollection())
            return false;
        // In the other outliner modes the top rows play the part of the shown document, so neither
        // they nor their direct children may move out a level.
        if (context.editor->outlinerMode() != 0
            && (topLevel.contains(parent) || containsAnyOf(context.selection, topLevel)))
            return false;
    }
    // The grandparent is null when the parent is itself at the top level; that null stands for the
    // top level of the binder.
    return binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, parent->binderParent());
}

void PLMWindowItemCommands::indentSelectedBinderDocuments()
{
    const MoveContext context = moveContext(*this, firstResponder());
    PLMBinderController* binder = binderController();
    if (context.selection.isEmpty() || !binder)
        return;
    const PLMBinderDocumentList siblings = siblingsOf(binder, context.selection.first());
    const qsizetype index = siblings.indexOf(context.selection.first());
    if (index <= 0)
        return;
    // Fixed before the move, because the siblings and their indexes change as soon as the
    // selection leaves. With A B C and B and C selected, both become the last children of A.
    const PLMBinderDocumentPointer newParent = siblings.at(index - 1);
    // Asked for as undoable and made before the move. Undo runs backwards, so the documents are
    // back in their old places by the time this selection is restored. The one after the move
    // needs no undo step of its own.
    selectBinderDocumentsInFirstResponder_undoable(context.selection, true);
    binder->moveBinderDocuments_toParent_atIndex(context.selection, newParent, newParent->childCount());
    selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
}

void PLMWindowItemCommands::dedentSelectedBinderDocuments()
{
    const MoveContext context = moveContext(*this, firstResponder());
    PLMBinderController* binder = binderController();
    if (context.selection.isEmpty() || !binder)
        return;
    const PLMBinderDocumentPointer parent = context.selection.first()->binderParent();
    if (!parent)
        return;
    selectBinderDocumentsInFirstResponder_undoable(context.selection, true);
    // The place right after the old parent: with P and Q at the top level and X inside P, P has
    // index 0, so X goes in at 1 and the result is P X Q. A null grandparent means the top level,
    // as in the test.
    binder->moveBinderDocuments_toParent_atIndex(
        context.selection, parent->binderParent(), indexAmongSiblings(binder, parent) + 1);
    selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
}

// --- Corkboard directions ---------------------------------------------------------------------------------------

namespace {

// The kinds of move an arrow can turn into on the corkboard. The tests and runCorkboardWorker both
// get theirs from corkboardWorker, so a command is enabled for the same move that it then makes.
enum class CorkboardWorker { Beep, Back, Forward, PreviousRow, NextRow, PreviousThread, NextThread };

// Picks the move from the card layout, testing label threads first, then mode 2, then sections
// laid out in mode 2, then plain rows. The context must have Corkboard focus, as the editor and
// corkboard are dereferenced at once. Up on a plain corkboard gives PreviousRow.
CorkboardWorker corkboardWorker(const MoveContext& context, int direction)
{
    const PLMGroupViewController& corkboard = *context.corkboard;
    const unsigned mode = context.editor->corkboardMode();
    // With right-to-left cards Left goes forward and Right back.
    const bool rtl = corkboard.cardsUseRightToLeftDirection();
    const bool vertical = direction == Up || direction == Down;
    const bool towardsStart = direction == Up || (direction == Left) != rtl;
    if (corkboard.arrangement() == 2) {
        // When threads are columns, crossing from one to the next is a sideways move; when they
        // are rows it is a vertical one. The other axis runs along a thread and steps one card in
        // the binder order.
        const bool threadsAlongThisAxis = corkboard.threadedViewUsesColumns() ? !vertical : vertical;
        if (threadsAlongThisAxis)
            return towardsStart ? CorkboardWorker::PreviousThread : CorkboardWorker::NextThread;
        // Corkboard mode 2 allows a change of label but no change of order, so moves along a
        // thread, and all moves when there are no threads, come out as Beep.
        if (mode == 2)
            return CorkboardWorker::Beep;
        return towardsStart ? CorkboardWorker::Back : CorkboardWorker::Forward;
    }
    if (mode == 2)
        return CorkboardWorker::Beep;
    // In this layout the axes change places: a vertical arrow steps one card and a sideways arrow
    // goes to the neighbouring section through the row move.
    if (mode == 1 && corkboard.multipleSectionsMode() == 2) {
        if (vertical)
            return towardsStart ? CorkboardWorker::Back : CorkboardWorker::Forward;
        return towardsStart ? CorkboardWorker::PreviousRow : CorkboardWorker::NextRow;
    }
    if (vertical)
        return towardsStart ? CorkboardWorker::PreviousRow : CorkboardWorker::NextRow;
    return towardsStart ? CorkboardWorker::Back : CorkboardWorker::Forward;
}

// The label thread of each selected card.
QList<qsizetype> threadsOfSelection(const PLMProjectPort& document, const PLMBinderDocumentList& selection)
{
    // One index per selected item, in selection order and with repeats kept, so an empty selection
    // gives an empty list.
    QList<qsizetype> threads;
    for (const PLMBinderDocumentPointer& item : selection)
        threads << PLMProjectMetadataModelsPort::of(document).labelAndStatusModel().labelIndexForTag(item->label());
    return threads;
}

} // namespace

namespace {

// Whether the corkboard worker of a direction can run; the window answers the general tests.
bool corkboardWorkerCanRun(const PLMWindowItemCommands& window, const MoveContext& context, CorkboardWorker worker)
{
    PLMBinderController* binder = window.binderController();
    PLMProjectPort* document = window.mainDocument();
    if (!binder || !document || context.selection.isEmpty())
        return false;
    switch (worker) {
    case CorkboardWorker::Beep:
        return false;
    case CorkboardWorker::Back:
        // The list test covers a single step on the corkboard too, including the step from one
        // section into the next.
        return window.canMoveSelectedBinderDocumentsBackOneDocument();
    case CorkboardWorker::Forward:
        return window.canMoveSelectedBinderDocumentsForwardOneDocument();
    case CorkboardWorker::PreviousThread:
    case CorkboardWorker::NextThread: {
        // Passing true lets cards with different parents through, as only their labels will
        // change.
        if (!window.canMoveBinderDocumentsForLabelThreadsOnly(true))
            return false;
        const qsizetype threads = PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList().size();
        const QList<qsizetype> indexes = threadsOfSelection(*document, context.selection);
        // One card already at the edge stops the whole selection: with cards in threads 0 and 2, a
        // move to the previous thread is refused.
        return std::all_of(indexes.cbegin(), indexes.cend(), [&](qsizetype index) {
            return worker == CorkboardWorker::PreviousThread ? index > 0 : index < threads - 1;
        });
    }
    case CorkboardWorker::PreviousRow:
    case CorkboardWorker::NextRow:
        break;
    }
    if (!window.canMoveBinderDocuments())
        return false;
    const bool up = worker == CorkboardWorker::PreviousRow;
    // At least one card across, so that a width of zero cannot upset the row arithmetic.
    const qsizetype across = std::max<qsizetype>(1, context.corkboard->cardsAcross());
    // Positions in the collection shown, or among the siblings.
    const auto rowTest = [&](qsizetype first, qsizetype last, qsizetype count) {
        // Up needs a full row above the first card. Down needs the last card to lie above the last
        // row: with 10 cards, 4 across, the limit is 12 - 4 = 8, so index 7 can go down and 8
        // cannot.
        return up ? first >= across : last >= 0 && last < roundUp(count, across) - across;
    };
    // The same test is run on places in the collection. A missing collection gives -1 and 0, which
    // fails both ways.
    if (context.editorShowsCollection()) {
        const std::shared_ptr<PLMCollection> collection = context.shownCollection();
        return rowTest(positionInCollection(collection, context.selection.first()),
            positionInCollection(collection, context.selection.last()), collectionCount(collection));
    }
    const PLMBinderDocumentList siblings = siblingsOf(binder, context.selection.first());
    const bool withinSection = rowTest(
        siblings.indexOf(context.selection.first()), siblings.indexOf(context.selection.last()), siblings.size());
    // A neighbouring section that can take the selection is enough. Failing that, a move inside
    // the section will do only with sections mode 0, since moveCorkboardRow goes straight to the
    // next section in the other modes.
    if (context.editor->corkboardMode() == 1) {
        const PLMBinderDocumentPointer section
            = adjacentSection(context, up ? context.selection.first() : context.selection.last(), up ? -1 : 1);
        if (section && binder->binderDocuments_canBecomeChildOfBinderDocument(context.selection, section))
            return true;
        return context.corkboard->multipleSectionsMode() == 0 && withinSection;
    }
    return withinSection;
}

} // namespace

bool PLMWindowItemCommands::canMoveSelectedCorkboardBinderDocumentsUp() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    // The focus test must stay on the left: corkboardWorker dereferences the corkboard and the
    // editor, which may be null with any other focus. The three tests below depend on the same
    // order.
    return context.focus == Focus::Corkboard && corkboardWorkerCanRun(*this, context, corkboardWorker(context, Up));
}

bool PLMWindowItemCommands::canMoveSelectedCorkboardBinderDocumentsDown() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    return context.focus == Focus::Corkboard && corkboardWorkerCanRun(*this, context, corkboardWorker(context, Down));
}

bool PLMWindowItemCommands::canMoveSelectedCorkboardBinderDocumentsLeft() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    return context.focus == Focus::Corkboard && corkboardWorkerCanRun(*this, context, corkboardWorker(context, Left));
}

bool PLMWindowItemCommands::canMoveSelectedCorkboardBinderDocumentsRight() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    return context.focus == Focus::Corkboard && corkboardWorkerCanRun(*this, context, corkboardWorker(context, Right));
}

namespace {

void runCorkboardWorker(PLMWindowItemCommands& window, QWidget* focus, int direction)
{
    // Reads the focus again, because the four public methods can be called without going through
    // moveInDirection. The worker it picks reads the context once more for itself.
    const MoveContext context = moveContext(window, focus);
    if (context.focus != Focus::Corkboard) {
        platform::beep();
        return;
    }
    switch (corkboardWorker(context, direction)) {
    case CorkboardWorker::Beep:
        platform::beep();
        break;
    case CorkboardWorker::Back:
        window.moveSelectedBinderDocumentsBackOneDocument();
        break;
    case CorkboardWorker::Forward:
        window.moveSelectedBinderDocumentsForwardOneDocument();
        break;
    case CorkboardWorker::PreviousRow:
        window.moveSelectedCorkboardBinderDocumentsToPreviousRowOrColumn();
        break;
    case CorkboardWorker::NextRow:
        window.moveSelectedCorkboardBinderDocumentsToNextRowOrColumn();
        break;
    case CorkboardWorker::PreviousThread:
        window.moveSelectedCorkboardBinderDocumentsToPreviousLabelThread();
        break;
    case CorkboardWorker::NextThread:
        window.moveSelectedCorkboardBinderDocumentsToNextLabelThread();
        break;
    }
}

} // namespace

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsUp()
{
    runCorkboardWorker(*this, firstResponder(), Up);
}

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsDown()
{
    runCorkboardWorker(*this, firstResponder(), Down);
}

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsLeft()
{
    runCorkboardWorker(*this, firstResponder(), Left);
}

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsRight()
{
    runCorkboardWorker(*this, firstResponder(), Right);
}

// --- Rows and sections ------------------------------------------------------------------------------------------

namespace {

// Moves the selection a row (or a section) up or down on the corkboard; beeps at an edge nothing covers.
void moveCorkboardRow(PLMWindowItemCommands& window, QWidget* focus, bool up)
{
    // Moves the selection as one block whose target is worked out from a single card: the first
    // one going up, and usually the last one going down. It has three cases: a collection,
    // sections that are stepped over whole, and rows within a folder.
    const MoveContext context = moveContext(window, focus);
    PLMBinderController* binder = window.binderController();
    if (context.selection.isEmpty() || !binder || !context.corkboard) {
        platform::beep();
        return;
    }
    const qsizetype across = std::max<qsizetype>(1, context.corkboard->cardsAcross());
    if (context.editorShowsCollection()) {
        const std::shared_ptr<PLMCollection> collection = context.shownCollection();
        const qsizetype position
            = positionInCollection(collection, up ? context.selection.first() : context.selection.last());
        if (position < 0 || !window.collectionsController()) {
            platform::beep();
            return;
        }
        // Four across, from position 1 of 10: the card below is 5, and the target is 6, one past
        // it. Going up, position 5 gives 1 and position 2 is held at 0. The count limits the way
        // down.
        const qsizetype target = up ? std::max<qsizetype>(0, position - across)
                                    : std::min(position + across + 1, collectionCount(collection));
        window.collectionsController()->moveBinderDocuments_inArbitraryCollection_toIndex(
            context.selection, collection, target);
        window.selectBinderDocumentsInFirstResponder_undoable(context.selection, true);
        return;
    }
    window.selectBinderDocumentsInFirstResponder_undoable(context.selection, true);
    const unsigned mode = context.editor->corkboardMode();
    PLMBinderDocumentPointer parent = context.selection.first()->binderParent();
    qsizetype target = -1;
    // In these layouts a row move is a move to the neighbouring section. The card keeps its index
    // there if the section is long enough: index 5 stays 5 among eight cards, but becomes 3, the
    // end, among three.
    if (mode == 1 && context.corkboard->multipleSectionsMode() != 0) {
        const PLMBinderDocumentPointer section = adjacentSection(context, context.selection.first(), up ? -1 : 1);
        if (!section) {
            platform::beep();
            return;
        }
        target = std::min(indexAmongSiblings(binder, context.selection.first()), section->childCount());
        parent = section;
    } else if (up) {
        // Negative when the card is in the first row, which means the move has to go on into the
        // section before.
        target = indexAmongSiblings(binder, context.selection.first()) - across;
        if (target < 0) {
            const PLMBinderDocumentPointer section = adjacentSection(context, context.selection.first(), -1);
            if (!section) {
                platform::beep();
                return;
            }
            const qsizetype count = section->childCount();
            // Keeps the column in the last row of that section. Index 1 with 4 across gives -3;
            // six cards round up to 8, and -3 + 8 = 5, the second slot of the last row. Index 2
            // gives 6, an empty slot, and so the end.
            target = std::min(target + roundUp(count, across), count);
            parent = section;
        }
    } else {
        const qsizetype siblings = siblingsOf(binder, context.selection.last()).size();
        qsizetype below = indexAmongSiblings(binder, context.selection.last()) + across;
        // Compares with the slots of full rows and not the number of cards, so a card above a gap
        // in the last row can still go down: of 10 cards, 4 across, index 7 gives 11, which is
        // under 12, and the target is held to 10.
        const qsizetype rowsEnd = roundUp(siblings, across);
        if (below < rowsEnd) {
            target = std::min(below + 1, siblings);
        } else {
            const PLMBinderDocumentPointer section = adjacentSection(context, context.selection.last(), 1);
            if (!section)
                return;
            // When the whole selection lies in the last row the column follows its first card:
            // first 8 and last 9, with rows ending at 12, give 8 + 4 - 12 = 0. If the selection
            // starts in an earlier row the last card's column counts: 9 + 4 - 12 = 1.
            const qsizetype firstIndex = indexAmongSiblings(binder, context.selection.first());
            if (firstIndex >= rowsEnd - across)
                below = firstIndex + across;
            target = std::min(below - rowsEnd, section->childCount());
            parent = section;
        }
    }
    // The whole selection goes in at one index, unlike the one-card moves, which place each
    // document separately.
    binder->moveBinderDocuments_toParent_atIndex(context.selection, parent, target);
    window.selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
}

// Gives the selected cards the label of the thread before (step -1) or after (step 1) theirs.
void moveToLabelThread(PLMWindowItemCommands& window, QWidget* focus, int step)
{
    const MoveContext context = moveContext(window, focus);
    PLMProjectPort* document = window.mainDocument();
    if (context.selection.isEmpty() || !document) {
        platform::beep();
        return;
    }
    // Has an entry for each selected card, and the selection was just found not to be empty, so
    // the minimum or maximum below can be dereferenced.
    const QList<qsizetype> threads = threadsOfSelection(*document, context.selection);
    const qsizetype edge = step < 0 ? *std::min_element(threads.cbegin(), threads.cend())
                                    : *std::max_element(threads.cbegin(), threads.cend());
    // The card nearest the edge sets the target, and the whole selection goes to that one thread:
    // cards in threads 2 and 4 all get the label of thread 1 with step -1, or of thread 5 with
    // step 1.
    const qsizetype target = edge + step;
    if (target < 0 || target >= PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList().size()) {
        platform::beep();
        return;
    }
    QStringList uuids;
    for (const PLMBinderDocumentPointer& item : context.selection)
        uuids << item->uniqueID();
    // Only labels change; the cards keep their places in the binder. They are set in one call for
    // the whole list of IDs.
    PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs(
        {PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelTagForIndex(target)}, uuids);
    window.selectBinderDocumentsInFirstResponder_undoable(context.selection, false);
}

} // namespace

// These four wrappers pass the current focus and a direction. The row moves handle columns of
// sections as well, since corkboardWorker has already turned the arrow into previous or next.
void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsToPreviousRowOrColumn()
{
    moveCorkboardRow(*this, firstResponder(), true);
}

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsToNextRowOrColumn()
{
    moveCorkboardRow(*this, firstResponder(), false);
}

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsToPreviousLabelThread()
{
    moveToLabelThread(*this, firstResponder(), -1);
}

void PLMWindowItemCommands::moveSelectedCorkboardBinderDocumentsToNextLabelThread()
{
    moveToLabelThread(*this, firstResponder(), 1);
}

// --- Sorting and shuffling --------------------------------------------------------------------------------------

bool PLMWindowItemCommands::canSortOrShuffleChildren() const
{
    // A collection table is judged by its current collection alone, which must be of type 2. The
    // other lists need a document with children, and a group view that shows a collection has to
    // meet both conditions.
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::CollectionTable) {
        const std::shared_ptr<PLMCollection> collection
            = collectionsController() ? collectionsController()->currentCollection() : nullptr;
        return collection && collection->collectionType() == 2;
    }
    if (context.inGroupView() && context.editorShowsCollection()) {
        const std::shared_ptr<PLMCollection> collection = context.shownCollection();
        if (!collection || collection->collectionType() != 2)
            return false;
    }
    if (context.focus == Focus::Corkboard) {
        // The corkboard must show the children of one folder in their own order: not freeform, not
        // in another corkboard mode, and with no more than one document in the editor.
        if (context.corkboard->isFreeform() || context.editor->corkboardMode() != 0
            || context.editor->numberOfBinderDocuments() > 1)
            return false;
        const PLMBinderDocumentPointer shown = context.editor->firstBinderDocument();
        return shown && shown->childCount() > 0;
    }
    if (context.focus == Focus::Outliner) {
        if (context.editor->isOutlinerSorted())
            return false;
        const PLMBinderDocumentPointer shown = context.editor->firstBinderDocument();
        return shown && shown->childCount() > 0;
    }
    // One folder, so that it is clear whose children are reordered.
    if (context.focus == Focus::Binder)
        return context.selection.size() == 1 && context.selection.first()->childCount() > 0;
    return false;
}

namespace {

// The folder whose children a sort or a shuffle reorders.
PLMBinderDocumentPointer itemToReorder(const MoveContext& context)
{
    // The corkboard reorders the folder on show, whatever card is selected. The other lists prefer
    // the first selected item if it has children or is not a leaf; the outliner then falls back to
    // the document on show, and the binder gives null.
    if (context.focus == Focus::Corkboard)
        return context.editor->firstBinderDocument();
    if (!context.selection.isEmpty()
        && (context.selection.first()->childCount() > 0 || !context.selection.first()->isLeaf()))
        return context.selection.first();
    return context.focus == Focus::Outliner ? context.editor->firstBinderDocument() : nullptr;
}

// After a reorder that cannot be undone: the binder reloads, the project is changed, the undo history goes.
void finishReordering(PLMProjectPort& document)
{
    // The children were reordered directly, without an undo step. Earlier steps were recorded
    // against the old order and could put documents in the wrong place, which is why the history
    // is emptied.
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentsWereInsertedNotification, PLMProjectNotificationsPort::of(document).notificationObject());
    PLMProjectChangesPort::of(document).setHasChanges(true);
    if (PLMProjectUndoPort::of(document).undoManager())
        PLMProjectUndoPort::of(document).undoManager()->removeAllActions();
}

} // namespace

void PLMWindowItemCommands::sortSelectedItems(QObject* sender)
{
    // The inspector's focused list gets the first chance, and a true result ends the command. In
    // both calls tag 0 sorts upwards and tag 1 downwards.
    if (inspector() && inspector()->sortFocusedList(platform::senderTag(sender) == 0))
        return;
    sortChildren(platform::senderTag(sender) != 1);
}

void PLMWindowItemCommands::sortChildren(bool ascending)
{
    if (!canSortOrShuffleChildren())
        return;
    // Taken before the alert opens, so the focus moving to the alert cannot change which folder is
    // sorted.
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::CollectionTable) {
        // The controller needs no null check here: with the focus in the collection table,
        // canSortOrShuffleChildren fails without one.
        collectionsController()->sortCurrentCollectionAscending(ascending);
        return;
    }
    if (context.inGroupView() && context.editorShowsCollection()) {
        collectionsController()->sortCollection_ascending(context.shownCollection(), ascending);
        return;
    }
    // Collections have returned by now, so only the sorting of a folder's children asks. A result
    // other than 1000 stops before anything has changed. The suppress key differs from the one for
    // shuffling, so the two warnings are kept apart.
    if (JXRunAlertPanel(platform::localized("Sort Subdocuments?"),
            platform::localized("Sorting the subdocuments of a document cannot be undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(),
            QStringLiteral("PLMSuppressSortChildrenWarning"))
        != 1000)
        return;
    const PLMBinderDocumentPointer item = itemToReorder(context);
    PLMProjectPort* document = mainDocument();
    if (!item || !document)
        return;
    item->sortChildrenUsingSelector(
        ascending ? &JXBaseNode::localizedStandardCompare : &JXBaseNode::reverseLocalizedStandardCompare);
    finishReordering(*document);
}

void PLMWindowItemCommands::shuffleChildren()
{
    if (!canSortOrShuffleChildren())
        return;
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::CollectionTable) {
        collectionsController()->shuffleCurrentCollection();
        return;
    }
    if (JXRunAlertPanel(platform::localized("Shuffle Subdocuments?"),
            platform::localized("Shuffling the subdocuments of a document cannot be undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(),
            QStringLiteral("PLMSuppressShuffleChildrenWarning"))
        != 1000)
        return;
    const PLMBinderDocumentPointer item = itemToReorder(context);
    PLMProjectPort* document = mainDocument();
    if (!item || !document)
        return;
    // Works on copies and hands the new order over in one call, so the folder is never seen half
    // shuffled.
    JXBaseNodeList remaining = item->children();
    JXBaseNodeList shuffled;
    // Draws one child at random from those left until none remain, so each child is used exactly
    // once. With three children the index ranges are 0 to 2, 0 to 1 and 0 to 0; the upper bound
    // shrinks with the list and stays valid.
    while (!remaining.isEmpty())
        shuffled << remaining.takeAt(qsizetype(JXRandomInteger(0, remaining.size() - 1)));
    item->setChildren(shuffled);
    finishReordering(*document);
}

// Needs a collection of type 2, from the table or from the group view. A focus in any other list
// leaves the pointer null and the command off.
bool PLMWindowItemCommands::canSortCollectionByBinderOrder() const
{
    const MoveContext context = moveContext(*this, firstResponder());
    std::shared_ptr<PLMCollection> collection;
    if (context.focus == Focus::CollectionTable && collectionsController())
        collection = collectionsController()->currentCollection();
    else if (context.inGroupView())
        collection = context.shownCollection();
    return collection && collection->collectionType() == 2;
}

void PLMWindowItemCommands::sortCollectionByBinderOrder()
{
    if (!canSortCollectionByBinderOrder())
        return;
    const MoveContext context = moveContext(*this, firstResponder());
    if (context.focus == Focus::CollectionTable)
        collectionsController()->sortCurrentCollectionIntoBinderOrder();
    else
        collectionsController()->sortCollectionIntoBinderOrder(context.shownCollection());
}

// --- Move To ----------------------------------------------------------------------------------------------------

bool PLMWindowItemCommands::canMoveBinderDocuments_toNewParent(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const
{
    // Goes from the cheap refusals to the binder's own rule. It takes the items as an argument, so
    // it can be used for documents other than the focused list's selection.
    PLMBinderController* binder = binderController();
    if (items.isEmpty() || !parent || !binder)
        return false;
    const MoveContext context = moveContext(*this, firstResponder());
    // With the focus in the editor but outside its corkboard and outliner, only a single document
    // may be moved.
    if (context.focus == Focus::Elsewhere && context.editor && within(firstResponder(), context.editor->view())
        && items.size() > 1)
        return false;
    // Walks from the target up to the top level, starting with the target itself, so a document
    // cannot be moved into itself or into something inside it. Without this, moving P into its own
    // grandchild would cut that branch off in a loop.
    for (PLMBinderDocumentPointer ancestor = parent; ancestor; ancestor = ancestor->binderParent())
        if (items.contains(ancestor))
            return false;
    if (PLMBinderController::documentsContainUnmovableRootFolder(items))
        return false;
    // A document that stands for a collection is not a folder of the binder and cannot take
    // children.
    if (parent->type() == PLMBinderDocument::CompileRepresentationType
        || parent->type() == PLMBinderDocument::EditorRepresentationType)
        return false;
    return binder->binderDocuments_canBecomeChildOfBinderDocument(items, parent);
}

bool PLMWindowItemCommands::canMoveSelectedBinderDocumentsToNewParent(const PLMBinderDocumentPointer& parent) const
{
    return canMoveBinderDocuments_toNewParent(
        currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true), parent);
}

void PLMWindowItemCommands::moveBinderDocumentsTo(QObject* sender)
{
    PLMProjectPort* document = mainDocument();
    // Without a project, or if the sender gives no folder, the parent is null; the move below then
    // fails its test and beeps.
    moveBinderDocuments_toParent(currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true),
        document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr);
}

void PLMWindowItemCommands::moveBinderDocuments_toParent(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    // The test is repeated here because the menu offers every folder, including those that cannot
    // take the selection.
    if (!binder || !document || !canMoveBinderDocuments_toNewParent(items, parent)) {
        platform::beep();
        return;
    }
    // Read once before the move, so that both selection changes below follow the same decision.
    // The two tables keep their own selection.
    const Focus focus = moveContext(*this, firstResponder()).focus;
    const bool inTable = focus == Focus::CollectionTable || focus == Focus::SearchTable;
    {
        // Joins the selection changes and the move into one undo step, and closes before the step
        // is named.
        platform::UndoGroupScope group(PLMProjectUndoPort::of(document)->undoManager());
        if (!inTable)
            selectBinderDocumentsInFirstResponder_undoable(currentSelection(), true);
        // The documents become the last children of the target.
        binder->moveBinderDocuments_toParent_atIndex(items, parent, parent->childCount());
        if (!inTable)
            selectBinderDocumentsInFirstResponder_undoable({}, true);
    }
    nameUndoStep("Move To");
    // Reached only after a move has been made, so a refused target does not enter the list kept
    // under this key.
    PLMProjectMenusPort::of(document)->updateFavoritesListWithKey_withBinderDocument(QStringLiteral("MoveTo"), parent);
}
