// Selecting, revealing and renaming items in the list that has the focus (the binder, the search results, the
// collection table, or the focused editor's corkboard or outliner), expanding and collapsing, stepping by
// group; showing and hiding the sidebars, zooming, and the editors' media.

#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMSlideInSidebars.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QScreen>
#include <algorithm>
#include <functional>

namespace plmfocusedlist {

// Carries out list commands on whichever list holds the focus, and handles the sidebars, window
// zoom and media players as well. isWithinWidget settles where the focus is, and the first list
// that matches does the work and ends the method; the binder is the usual fallback. Selections and
// row numbers are read before focus, contents or expansion change, since they would be lost
// afterwards. Stepping by container describes each kind of list as a SteppedList, so one search,
// containerRow, serves them all. The media commands go through one lookup that prefers the focused
// editor's player.
bool isWithinWidget(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

bool optionKeyHeld()
{
    // Looks at the event being handled and not at the keyboard's present state; without an
    // application object the key counts as not held.
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

// A list the container commands step through: its rows' items, its selected row, and how a row is selected.
struct SteppedList {
    // Empty until a list is assigned. The bool conversion tests this member, so a default
    // SteppedList stands for "no list to step through".
    std::function<qsizetype()> count;
    std::function<PLMBinderDocumentPointer(qsizetype)> item;
    // The search starts beside this row and not on it. With -1, no selection, a forward search
    // begins at row 0 and a backward one finds nothing.
    qsizetype selected = -1;
    // Left empty by containerRowFromSelection, which only asks for a row; goToContainer fills it
    // in.
    std::function<void(qsizetype)> selectAndScroll;
    explicit operator bool() const { return bool(count); }
};

// The closures hold their own copy of the items, so they stay valid after the caller's list is
// gone. A row outside the list gives a null item, which containerRow skips.
SteppedList listOfItems(const PLMBinderDocumentList& items, qsizetype selected, std::function<void(qsizetype)> select)
{
    return {[items] { return items.size(); }, [items](qsizetype row) { return items.value(row); }, selected,
        std::move(select)};
}

// With folders on rows 0 and 4 and row 2 selected, forward gives 4 and backward 0. The result is
// -1 when there is no list or no folder in that direction; the search does not wrap round.
qsizetype containerRow(const SteppedList& list, bool forward)
{
    if (!list)
        return -1;
    const qsizetype count = list.count();
    for (qsizetype row = list.selected + (forward ? 1 : -1); row >= 0 && row < count; row += forward ? 1 : -1) {
        const PLMBinderDocumentPointer item = list.item(row);
        if (item && item->treatAsFolder())
            return row;
    }
    return -1;
}

} // namespace plmfocusedlist

using namespace plmfocusedlist;

// --- Selecting in the focused list -------------------------------------------------------------------------------

void PLMMainWindowController::selectBinderDocumentsInFirstResponder_undoable(
    const PLMBinderDocumentList& items, bool undoable)
{
    if (!isWindowLoaded())
        return;
    PLMProjectPort* document = mainDocument();
    if (undoable && document && PLMProjectUndoPort::of(document)->undoManager()) {
        // The step holds its own copy of the items. When undo runs it, the call registers itself
        // once more, which gives redo the same selection to restore.
        const PLMBinderDocumentList again = items;
        PLMProjectUndoPort::of(document)->undoManager()->registerUndo(
            this, [this, again] { selectBinderDocumentsInFirstResponder_undoable(again, true); });
    }
    // Read once here, because the branches below move the focus and would otherwise be tested
    // against the new one.
    QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = currentEditor();
    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;
    // Scrolls the row where the selection began (the last row when the list got shorter) into view; an empty
    // list has no such row.
    const auto scrollFormerRow = [](qsizetype former, qsizetype count, const std::function<void(qsizetype)>& scroll) {
        // A selection that began on row 7 of a list now 5 rows long scrolls to row 4.
        if (count > 0)
            scroll(std::min(former, count - 1));
    };

    if (corkboard && isWithinWidget(focus, corkboard->view())) {
        const QList<qsizetype> selected = corkboard->selectedRows();
        // The topmost selected row, whatever order the rows are listed in; -1 records that nothing
        // was selected.
        const qsizetype former = selected.isEmpty() ? -1 : *std::min_element(selected.cbegin(), selected.cend());
        // The focus may be on a widget inside the corkboard; this moves it to the view itself.
        corkboard->view()->setFocus(Qt::OtherFocusReason);
        // Items to select replace the selection, and those without a card are skipped. An empty
        // list instead clears the selection and keeps the place in the list.
        if (!items.isEmpty()) {
            QList<qsizetype> cards;
            for (const PLMBinderDocumentPointer& item : items) {
                const qsizetype card = corkboard->rowForItem(item);
                if (card >= 0)
                    cards.append(card);
            }
            corkboard->selectRows(cards);
            if (!cards.isEmpty())
                corkboard->scrollRowToVisible(cards.first());
        } else if (former >= 0) {
            corkboard->selectRows({});
            scrollFormerRow(
                former, corkboard->numberOfRows(), [&](qsizetype row) { corkboard->scrollRowToVisible(row); });
        }
        return;
    }
    for (platform::TableView* table : {m_searchResultsTable.data(), m_arbitraryCollectionTable.data()}) {
        if (!table || !isWithinWidget(focus, table))
            continue;
        // Must come before reloadData, which can change the rows and with them the selection.
        const platform::IndexSet selected = table->selectedRowIndexes();
        const qsizetype former = selected.isEmpty() ? -1 : *selected.begin();
        table->setFocus(Qt::OtherFocusReason);
        // The rows are brought up to date first, so that the selection made next refers to the
        // present contents.
        table->reloadData();
        // Finding the rows of the items is left to the collections controller, which manages both
        // tables; without one the method can only clear the old selection.
        if (!items.isEmpty() && m_collectionsController) {
            m_collectionsController->selectBinderDocuments(items);
        } else if (former >= 0) {
            table->deselectAll();
            scrollFormerRow(
                former, table->numberOfRows(), [table](qsizetype row) { table->scrollRowToVisible(int(row)); });
        }
        return;
    }
    if (outliner && isWithinWidget(focus, outliner->view())) {
        const QList<qsizetype> selected = outliner->selectedRows();
        const qsizetype former = selected.isEmpty() ? -1 : *std::min_element(selected.cbegin(), selected.cend());
        outliner->view()->setFocus(Qt::OtherFocusReason);
        if (!items.isEmpty()) {
            QList<qsizetype> rows;
            for (const PLMBinderDocumentPointer& item : items) {
                // An item under a collapsed parent has no row, so the parent is opened before the
                // item's row is asked for. A parent that has no row itself is left alone.
                const qsizetype parentRow = outliner->rowForItem(item->binderParent());
                if (parentRow >= 0 && outliner->isRowCollapsed(parentRow))
                    outliner->expandRow(parentRow);
                const qsizetype row = outliner->rowForItem(item);
                if (row >= 0)
                    rows.append(row);
            }
            outliner->selectRows(rows);
            if (!rows.isEmpty())
                outliner->scrollRowToVisible(rows.first());
        } else if (former >= 0) {
            outliner->selectRows({});
            scrollFormerRow(
                former, outliner->numberOfRows(), [&](qsizetype row) { outliner->scrollRowToVisible(row); });
        }
        return;
    }
    // None of the other lists has the focus, so the binder takes the selection, but only while it
    // is visible and not replaced by search results or a collection.
    if (!m_binder || !isBinderVisible() || isShowingSearchOrCollection())
        return;
    const platform::IndexSet selected = m_binder->selectedRowIndexes();
    const qsizetype former = selected.isEmpty() ? -1 : *selected.begin();
    m_binder->setFocus(Qt::OtherFocusReason);
    if (!items.isEmpty()) {
        platform::IndexSet rows;
        for (const PLMBinderDocumentPointer& item : items) {
            // Collapsed ancestors open from the top down, so that the item gets a row.
            PLMBinderDocumentList ancestors;
            // For an item in B, which is in A, the walk meets B and then A; prepending turns this
            // into A, B. It ends at the item without a parent.
            for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent())
                ancestors.prepend(parent);
            for (const PLMBinderDocumentPointer& ancestor : std::as_const(ancestors)) {
                // An ancestor that has no row can't be opened and is passed over; one that is open
                // already is not touched.
                if (m_binder->rowForItem(ancestor) >= 0 && !m_binder->isItemExpanded(ancestor))
                    m_binder->expandItem(ancestor);
            }
            const int row = m_binder->rowForItem(item);
            if (row >= 0)
                rows.add(row);
        }
        m_binder->selectRowIndexes(rows);
        if (!rows.isEmpty())
            m_binder->scrollRowToVisible(int(*rows.begin()));
    } else if (former >= 0) {
        m_binder->deselectAll();
        scrollFormerRow(
            former, m_binder->numberOfRows(), [this](qsizetype row) { m_binder->scrollRowToVisible(int(row)); });
    }
}

// Selects one item and starts editing its title in the list that has the focus. Where that list
// can't show the item, the method ends without trying another list.
void PLMMainWindowController::selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item)
{
    if (!item || !isWindowLoaded())
        return;
    // Keyboard input reaches the title editor only in the active window, so the window is
    // activated before the focus is set.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = currentEditor();
    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;

    // The focus alone is not enough here: the editor must also be in the view mode that belongs to
    // the corkboard, as the outliner branch below requires its own mode.
    if (corkboard && isWithinWidget(focus, corkboard->view()) && editor->editorViewMode() == 2) {
        corkboard->view()->setFocus(Qt::OtherFocusReason);
        const qsizetype card = corkboard->rowForItem(item);
        if (card < 0)
            return;
        corkboard->selectRows({card});
        corkboard->scrollRowToVisible(card);
        corkboard->startEditingRow(card, true);
        return;
    }
    for (platform::TableView* table : {m_searchResultsTable.data(), m_arbitraryCollectionTable.data()}) {
        if (!table || !isWithinWidget(focus, table))
            continue;
        table->setFocus(Qt::OtherFocusReason);
        // Without a collections controller the row counts as not found; the table then has the
        // focus, but its selection stays as it was.
        const int row = m_collectionsController ? m_collectionsController->rowIndexForBinderDocument(item) : -1;
        if (row >= 0) {
            table->selectRowIndexes(platform::IndexSet {row});
            table->scrollRowToVisible(row);
            table->editColumn(0, row);
        }
        return;
    }
    if (outliner && isWithinWidget(focus, outliner->view()) && editor->editorViewMode() == 3) {
        outliner->view()->setFocus(Qt::OtherFocusReason);
        // The parent has to be open before the row is looked up, since a hidden item would give -1
        // and end the method.
        const qsizetype parentRow = outliner->rowForItem(item->binderParent());
        if (parentRow >= 0 && outliner->isRowCollapsed(parentRow))
            outliner->expandRow(parentRow);
        const qsizetype row = outliner->rowForItem(item);
        if (row < 0)
            return;
        outliner->selectRows({row});
        outliner->scrollRowToVisible(row);
        outliner->startEditingRow(row, true);
        return;
    }
    // With no binder list on screen there is no row to edit, so the item is opened in the editor
    // instead. An editor locked in place is not changed, and the code goes on to the binder.
    if (editor && !editor->lockedInPlace() && (!isBinderVisible() || isShowingSearchOrCollection())) {
        editor->setBinderDocuments({item});
        return;
    }
    if (!m_binder)
        return;
    m_binder->setFocus(Qt::OtherFocusReason);
    // Only the direct parent is opened, and only if it has a row itself; an item hidden deeper has
    // no row, and the method ends below.
    if (const PLMBinderDocumentPointer parent = item->binderParent()) {
        if (m_binder->rowForItem(parent) >= 0 && !m_binder->isItemExpanded(parent))
            m_binder->expandItem(parent);
    }
    const int row = m_binder->rowForItem(item);
    if (row < 0)
        return;
    m_binder->selectRowIndexes(platform::IndexSet {row});
    // The row is brought into view before its title editor opens in it.
    m_binder->scrollRowToVisible(row);
    m_binder->editColumn(0, row);
}

// --- Revealing and renaming --------------------------------------------------------------------------------------

PLMBinderDocumentList PLMMainWindowController::currentRevealableDocuments() const
{
    // The tables count only when they hold the focus themselves; focus in a title editor inside a
    // table does not match.
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    if (focus && (focus == m_arbitraryCollectionTable || focus == m_searchResultsTable))
        return binderOrSearchSelection();
    PLMDocumentViewController* editor = currentEditor();
    if (!editor || editor->binderDocuments().isEmpty())
        return {};
    // A docked pane with the focus goes before the editor's own contents, and when it is empty the
    // answer is empty too.
    if (editor->dockedQuickRefPaneHasFirstResponder()) {
        const PLMBinderDocumentPointer item = editor->dockedQuickReferenceBinderDocument();
        return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList();
    }
    // In this mode the one current item is preferred to the items shown. Without a current item
    // the selection is asked next.
    if (editor->editorViewMode() == 1) {
        if (const PLMBinderDocumentPointer current = editor->currentBinderDocument())
            return {current};
    }
    const PLMBinderDocumentList selected = editor->selectedItems();
    if (!selected.isEmpty())
        return selected;
    // With nothing selected all the shown items are revealed, unless the first stands for a
    // collection; then the list is empty and revealInBinder beeps.
    const PLMBinderDocumentPointer first = editor->firstBinderDocument();
    if (first && first->isRepresentedCollectionType())
        return {};
    return editor->binderDocuments();
}

void PLMMainWindowController::revealInBinder()
{
    const PLMBinderDocumentList items = currentRevealableDocuments();
    if (items.isEmpty())
        platform::beep();
    else
        revealBinderDocumentsInBinder(items);
}

// Without a binder controller or a draft folder this does nothing, and unlike the other reveal
// commands it does not beep.
void PLMMainWindowController::revealDraftFolder()
{
    if (PLMBinderController* binder = binderController(); binder && binder->draftFolder())
        revealBinderDocumentsInBinder({binder->draftFolder()});
}

void PLMMainWindowController::revealSearchOrCollectionSelectionInBinder()
{
    const PLMBinderDocumentList items = binderOrSearchSelection();
    // The command needs a selection in a shown search or collection, because a selection in the
    // binder itself is already where it would lead.
    if (items.isEmpty() || !isShowingSearchOrCollection()) {
        platform::beep();
        return;
    }
    revealBinderDocumentsInBinder(items);
}

void PLMMainWindowController::renameSelectedItem()
{
    if (!isWindowLoaded() || binderOrSearchSelection().isEmpty()) {
        platform::beep();
        return;
    }
    auto* list = dynamic_cast<platform::ItemTableView*>(m_editors->currentBrowserView());
    // A browser view of another kind gives row -1, so past the next test list is known not to be
    // null.
    const int row = list ? list->selectedRow() : -1;
    if (row < 0) {
        platform::beep();
        return;
    }
    list->setFocus(Qt::OtherFocusReason);
    list->editColumn(0, row);
}

void PLMMainWindowController::selectSubgroups()
{
    if (!isWindowLoaded())
        return;
    QWidget* focus = firstResponder();
    PLMGroupViewController* outliner = nullptr;
    // Both editors are searched and not only the current one; the outliner that counts is the one
    // with the focus inside it. If there is none, the binder is used while it is showing its own
    // list.
    for (PLMDocumentViewController* editor : {mainDocumentViewController(), supportingDocumentViewController()}) {
        if (editor && editor->outlinerControllerIfMade()
            && isWithinWidget(focus, editor->outlinerControllerIfMade()->view()))
            outliner = editor->outlinerControllerIfMade();
    }
    const bool inBinder = !outliner && m_binder && isBinderVisible() && !isShowingSearchOrCollection();
    if (!outliner && !inBinder) {
        platform::beep();
        return;
    }
    // A title being edited ends first.
    if (outliner)
        outliner->view()->setFocus(Qt::OtherFocusReason);
    else
        m_binder->setFocus(Qt::OtherFocusReason);
    // Read after the focus has moved, so that a title edit has ended before its list is asked for
    // the selection.
    const PLMBinderDocumentList selected = outliner ? outliner->selectedItems() : binderSelection();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    PLMBinderDocumentList subgroups;
    // If A holds B and D, B holds C, and C holds a text, then selecting A gives B and C: D has no
    // children, and A itself is not a subgroup of the selection.
    for (const PLMBinderDocumentPointer& item : selected) {
        if (item->childCount() == 0)
            continue;
        for (const PLMBinderDocumentPointer& descendant : item->binderDescendants()) {
            // When both A and B are selected, C is reached from each of them; the test keeps it in
            // the list once.
            if (descendant->childCount() > 0 && !subgroups.contains(descendant))
                subgroups.append(descendant);
        }
    }
    if (subgroups.isEmpty()) {
        platform::beep();
        return;
    }
    if (outliner) {
        // Only subgroups that have a row at present can be selected; those under collapsed rows
        // are left out and nothing is expanded.
        QList<qsizetype> rows;
        for (const PLMBinderDocumentPointer& item : std::as_const(subgroups)) {
            const qsizetype row = outliner->rowForItem(item);
            if (row >= 0)
                rows.append(row);
        }
        outliner->selectRows(rows);
    } else {
        // The binder has the focus by now, so this call ends in its binder branch, which also
        // opens collapsed ancestors. The selection is not recorded for undo.
        selectBinderDocumentsInFirstResponder_undoable(subgroups, false);
    }
}

// --- Expanding and collapsing ------------------------------------------------------------------------------------

void PLMMainWindowController::expandAll(QObject*)
{
    // The binder must hold the focus itself; otherwise the command goes to the current editor's
    // outliner, if there is one.
    if (!m_binder || firstResponder() != m_binder) {
        if (currentEditor() && currentEditor()->outlinerController())
            currentEditor()->outlinerController()->expandAll();
        return;
    }
    // Bottom-up, so that the rows above keep their numbers.
    for (int row = m_binder->numberOfRows() - 1; row >= 0; --row)
        m_binder->expandItem(m_binder->itemAtRow(row), true);
}

void PLMMainWindowController::collapseAll(QObject*)
{
    if (!m_binder || firstResponder() != m_binder) {
        if (currentEditor() && currentEditor()->outlinerController())
            currentEditor()->outlinerController()->collapseAll();
        return;
    }
    // The row count is asked for on each pass because collapsing removes rows, and a count read
    // once would run past the end.
    for (int row = 0; row < m_binder->numberOfRows(); ++row)
        m_binder->collapseItem(m_binder->itemAtRow(row), true);
}

void PLMMainWindowController::collapseToCurrentLevel(QObject*)
{
    if (!m_binder || firstResponder() != m_binder) {
        if (currentEditor() && currentEditor()->outlinerController())
            currentEditor()->outlinerController()->collapseToCurrentLevel();
        return;
    }
    PLMBinderController* binder = binderController();
    const int selected = m_binder->selectedRow();
    // The selected row supplies the level to collapse to, so without a selection there is nothing
    // to go by.
    if (!binder || selected < 0) {
        platform::beep();
        return;
    }
    // Taken before the loop, since the row numbers change as soon as something collapses.
    const quint64 level
        = binder->levelOfBinderDocument(std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(selected)));
    // The row count is read again after each collapse.
    for (int row = 0; row < m_binder->numberOfRows(); ++row) {
        const auto item = std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(row));
        // If B on the selected level lies in A and holds C, B is collapsed and C's row goes with
        // it, while A stays open because its level differs.
        if (item && binder->levelOfBinderDocument(item) == level)
            m_binder->collapseItem(item);
    }
}

// --- Stepping by container ---------------------------------------------------------------------------------------

qsizetype PLMMainWindowController::containerRowFromSelection(bool forward) const
{
    // Finds the row goToContainer would look for, but moves nothing and makes no sound; -1 means
    // there is no container to go to.
    if (!isWindowLoaded())
        return -1;
    QWidget* focus = window()->focusWidget();
    PLMGroupViewController* outliner = currentEditor() ? currentEditor()->outlinerControllerIfMade() : nullptr;
    // Stays empty when no known list has the focus, and containerRow then answers -1.
    SteppedList list;
    if (focus && focus == m_binder) {
        list = {[this] { return qsizetype(m_binder->numberOfRows()); },
            [this](
                qsizetype row) { return std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(int(row))); },
            m_binder->selectedRow(), {}};
    } else if (outliner && isWithinWidget(focus, outliner->view())) {
        // With several rows selected the last one listed is the starting point, in both
        // directions.
        const QList<qsizetype> selected = outliner->selectedRows();
        list = {[outliner] { return outliner->numberOfRows(); },
            [outliner](qsizetype row) { return outliner->itemAtRow(row); }, selected.isEmpty() ? -1 : selected.last(),
            {}};
    } else if (focus && focus == m_arbitraryCollectionTable && m_collectionsController) {
        list = listOfItems(m_collectionsController->arbitraryCollectionController()->arrangedObjects(),
            m_arbitraryCollectionTable->selectedRow(), {});
    } else if (focus && focus == m_searchResultsTable && m_collectionsController) {
        list = listOfItems(m_collectionsController->searchResultsController().arrangedObjects(),
            m_searchResultsTable->selectedRow(), {});
    }
    return containerRow(list, forward);
}

// Chooses its list more freely than containerRowFromSelection: a shown search or collection, or
// else the binder, is used even when the focus lies elsewhere, while an outliner has to contain
// the focus.
void PLMMainWindowController::goToContainer(bool forward)
{
    if (!isWindowLoaded())
        return;
    QWidget* focus = firstResponder();
    PLMGroupViewController* outliner = currentEditor() ? currentEditor()->outlinerControllerIfMade() : nullptr;
    const bool inOutliner = outliner && isWithinWidget(focus, outliner->view());
    SteppedList list;
    if (isShowingSearchOrCollection() && !inOutliner && m_collectionsController) {
        // Unless the collection table has the focus, the search results are taken. The table
        // pointer may be null, so both the selected row and the closure below test it.
        platform::TableView* table
            = focus == m_arbitraryCollectionTable ? m_arbitraryCollectionTable.data() : m_searchResultsTable.data();
        const PLMBinderDocumentList items = table == m_arbitraryCollectionTable
            ? m_collectionsController->arbitraryCollectionController()->arrangedObjects()
            : m_collectionsController->searchResultsController().arrangedObjects();
        list = listOfItems(items, table ? table->selectedRow() : -1, [table](qsizetype row) {
            if (table) {
                table->selectRowIndexes(platform::IndexSet {int(row)});
                table->scrollRowToVisible(int(row));
            }
        });
    } else if (inOutliner) {
        const QList<qsizetype> selected = outliner->selectedRows();
        list = {[outliner] { return outliner->numberOfRows(); },
            [outliner](qsizetype row) { return outliner->itemAtRow(row); }, selected.isEmpty() ? -1 : selected.last(),
            [outliner](qsizetype row) {
                outliner->selectRows({row});
                outliner->scrollRowToVisible(row);
            }};
    } else if (m_binder) {
        list = {[this] { return qsizetype(m_binder->numberOfRows()); },
            [this](
                qsizetype row) { return std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(int(row))); },
            m_binder->selectedRow(),
            [this](qsizetype row) {
                m_binder->selectRowIndexes(platform::IndexSet {int(row)});
                m_binder->scrollRowToVisible(int(row));
            }};
    }
    const qsizetype row = containerRow(list, forward);
    if (row < 0) {
        platform::beep();
        return;
    }
    // A row of 0 or more can only come from a list assigned above, and each of those sets this
    // function, so it is not empty here.
    list.selectAndScroll(row);
}

// --- Sidebars and zoom -------------------------------------------------------------------------------------------

void PLMMainWindowController::toggleBinder(QObject* sender)
{
    if (!isWindowLoaded())
        return;
    // With Option held only a menu item keeps the resize, and not one of the toolbar's view-options menu.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const bool allowResize
        = !optionKeyHeld() || (item && item->parentMenu() != toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier));
    mainSplitController()->setBinderVisible_allowWindowResize(!isBinderVisible(), allowResize);
}

void PLMMainWindowController::toggleInspector(QObject* sender)
{
    if (!isWindowLoaded())
        return;
    // Remembered before the split changes, since hiding or showing the inspector can move the
    // focus.
    QWidget* focus = firstResponder();
    // The inspector is about to be hidden with the focus inside it, so the focus goes to the
    // current editor's view, if there is one.
    if (isInspectorVisible() && isWithinWidget(focus, m_inspectorView))
        focus = currentEditor() ? currentEditor()->currentView() : nullptr;
    // Option suppresses the resize for senders that are not menu items; the toolbar's menu is not
    // singled out as it is for the binder.
    const bool allowResize = qobject_cast<platform::MenuItem*>(sender) != nullptr || !optionKeyHeld();
    mainSplitController()->setInspectorVisible_allowWindowResize(!isInspectorVisible(), allowResize);
    if (isInspectorVisible())
        window()->update();
    m_editors->giveFocusBackTo(focus);
}

void PLMMainWindowController::toggleCollections()
{
    if (!isWindowLoaded() || !m_collectionsController)
        return;
    // In full screen a hidden binder is brought out before the tab list is folded or unfolded.
    if (!isBinderVisible() && window()->isFullScreen())
        showBinderIfNecessary();
    m_collectionsController->setTabListViewCollapsed(!m_collectionsController->isTabListViewCollapsed());
    updateBinderSidebarHeaderColors();
}

void PLMMainWindowController::zoomToFitScreen()
{
    if (!isWindowLoaded())
        return;
    // The available geometry leaves out areas the system reserves, such as a menu bar or taskbar.
    if (QScreen* screen = window()->screen()) {
        window()->setGeometry(screen->availableGeometry());
        window()->update();
    }
}

// Does nothing while the binder is visible, so it can be called without a test first. Without
// slide-in sidebars the split view shows the binder and may widen the window.
void PLMMainWindowController::showBinderIfNecessary()
{
    // In full screen the binder slides in over the screen's edge.
    if (isWindowLoaded() && !isBinderVisible() && slideInSidebars())
        slideInSidebars()->showBinder();
    else if (isWindowLoaded() && !isBinderVisible())
        mainSplitController()->setBinderVisible_allowWindowResize(true, true);
}

void PLMMainWindowController::revealInspectorIfNecessaryAndMakeKey(bool)
{
    if (isWindowLoaded() && !isInspectorVisible() && slideInSidebars())
        slideInSidebars()->showInspector();
    else if (isWindowLoaded() && !isInspectorVisible())
        mainSplitController()->setInspectorVisible_allowWindowResize(true, true);
}

void PLMMainWindowController::windowDidUpdate()
{
    // New items have no place in a list of search results or in a collection, so both add buttons
    // are disabled there before the selection is asked.
    const bool canAdd
        = !isShowingSearchOrCollection() && canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, true);
    for (QAbstractButton* button : {m_addTextButton.data(), m_addGroupButton.data()}) {
        if (button)
            button->setEnabled(canAdd);
    }
    // The editor without the focus is updated as well, since its actions also depend on which item
    // is focused.
    for (PLMDocumentViewController* editor : {currentEditor(), unfocussedDocumentViewController()}) {
        if (editor)
            editor->updateFocusedItemActions();
    }
}

// --- Media -------------------------------------------------------------------------------------------------------

PLMDocumentViewController* PLMMainWindowController::activeMediaPlayerDocumentViewController() const
{
    // All three conditions hold for an editor returned from here, which lets
    // currentMediaPlayerView and toggleBacktrack use its media controller without testing it
    // again.
    const auto hasPlayer = [](const PLMDocumentViewController* editor) {
        return editor && editor->mediaController() && editor->mediaController()->activeMediaPlayerView();
    };
    // The focused editor's player wins when both editors have one; the other editor is asked only
    // after that.
    if (hasPlayer(currentEditor()))
        return currentEditor();
    PLMDocumentViewController* other = unfocussedDocumentViewController();
    return hasPlayer(other) ? other : nullptr;
}

PLMMediaPlayerViewing* PLMMainWindowController::currentMediaPlayerView() const
{
    const PLMDocumentViewController* editor = activeMediaPlayerDocumentViewController();
    return editor ? editor->mediaController()->activeMediaPlayerView() : nullptr;
}

bool PLMMainWindowController::currentMovieIsPlaying() const
{
    // Having no player counts as not playing.
    const PLMMediaPlayerViewing* player = currentMediaPlayerView();
    return player && player->isPlaying();
}

void PLMMainWindowController::playOrPauseMedia()
{
    // The lookup is made afresh for each command, so it follows a change of focus between the
    // editors; without a player the command does nothing.
    if (PLMMediaPlayerViewing* player = currentMediaPlayerView())
        player->playOrPause();
}

void PLMMainWindowController::stepMediaBackward()
{
    if (PLMMediaPlayerViewing* player = currentMediaPlayerView())
        player->stepBackward();
}

void PLMMainWindowController::stepMediaForward()
{
    if (PLMMediaPlayerViewing* player = currentMediaPlayerView())
        player->stepForward();
}

void PLMMainWindowController::toggleBacktrack()
{
    if (PLMDocumentViewController* editor = activeMediaPlayerDocumentViewController())
        editor->mediaController()->toggleBacktrack();
}
