// The sidebar's selection and the editors it drives.

#include "PLMMainWindowController.h"

#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/window/PLMCollectionsController.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/ValidationPass.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/UserDefaults.h"

#include <QStackedWidget>

// --- Selection queries -------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMMainWindowController::binderOrSearchSelection() const
{
    // A hidden sidebar counts as having no selection, whatever rows are still selected in it.
    if (!m_sidebars->binder() || !isBinderVisible())
        return {};
    const QString tab = selectedBinderTabIdentifier();
    // Without a collections controller this tab and the collection tab both fall through to the
    // test for the binder's tab, which gives an empty list for them.
    if (tab == PLMSearchResultsTabIdentifier && m_sidebars->collectionsController())
        return m_sidebars->collectionsController()->searchResultsController().selectedObjects();
    if (tab == PLMCollectionTabIdentifier && m_sidebars->collectionsController())
        return m_sidebars->collectionsController()->arbitraryCollectionController()->selectedObjects();
    if (tab != PLMBinderTabIdentifier)
        return {};
    return binderSelection();
}

PLMBinderDocumentList PLMMainWindowController::currentSelection() const
{
    // A corkboard or outliner with the focus answers with its own selection.
    const QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    // isAncestorOf() is false for the widget itself, so the focus has to be on something inside
    // the editor's view.
    if (currentEditor() && focus && currentEditor()->view()->isAncestorOf(focus)) {
        const PLMBinderDocumentList selected = currentEditor()->selectedItems();
        // An empty selection in the editor is not the answer; the search goes on to the sidebar.
        if (!selected.isEmpty())
            return selected;
    }
    // A visible sidebar has the last word even when nothing is selected in it: the list is then
    // empty although the editor shows a document. The editor's documents count only while the
    // sidebar is hidden.
    if (isWindowLoaded() && isBinderVisible())
        return binderOrSearchSelection();
    return currentEditor() ? currentEditor()->binderDocuments() : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMMainWindowController::currentSelectionIncludingCurrentEditorDocumentAndCopyholder(
    bool includeCopyholder) const
{
    const QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    // With the focus outside the current editor this method is the same as currentSelection().
    if (!currentEditor() || !focus || !currentEditor()->view()->isAncestorOf(focus))
        return currentSelection();
    PLMBinderDocumentPointer item;
    // When includeCopyholder is false, a focus in the docked pane is treated like one in the
    // editor's text and gives the editor's own item.
    if (includeCopyholder && currentEditor()->dockedQuickRefPaneHasFirstResponder()) {
        item = currentEditor()->dockedQuickReferenceBinderDocument();
    } else {
        // The lists are asked for only if they exist already, so a query does not create them. The
        // one with the focus has a selection of its own, which currentSelection() reads.
        for (const PLMGroupViewController* list :
            {currentEditor()->corkboardControllerIfMade(), currentEditor()->outlinerControllerIfMade()}) {
            if (list && list->view() && (list->view() == focus || list->view()->isAncestorOf(focus)))
                return currentSelection();
        }
        item = currentEditor()->currentBinderDocument();
    }
    // A missing item becomes an empty list, so callers do not meet a null entry.
    return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList();
}

PLMBinderDocumentPointer PLMMainWindowController::binderOrSearchLastSelectedBinderDocument() const
{
    if (selectedBinderTabIdentifier() == PLMCollectionTabIdentifier && m_sidebars->collectionsController()
        && m_sidebars->arbitraryCollectionTable()) {
        const int row = m_sidebars->arbitraryCollectionTable()->selectedRow();
        // With no row selected the index is -1, and value() then returns a null pointer instead of
        // reading out of range.
        return m_sidebars->collectionsController()->arbitraryCollectionController()->arrangedObjects().value(row);
    }
    if (!m_sidebars->binder() || selectedBinderTabIdentifier() != PLMBinderTabIdentifier)
        return nullptr;
    const int row = m_sidebars->binder()->selectedRow();
    // The outline hands out items of a general node type; the cast relies on the binder's outline
    // holding nothing but binder documents.
    return row < 0 ? nullptr : std::static_pointer_cast<PLMBinderDocument>(m_sidebars->binder()->itemAtRow(row));
}

PLMBinderDocumentList PLMMainWindowController::allBinderDocumentsInCurrentCollection() const
{
    if (selectedBinderTabIdentifier() == PLMCollectionTabIdentifier && m_sidebars->collectionsController())
        return m_sidebars->collectionsController()->arbitraryCollectionController()->arrangedObjects();
    // The search results tab ends here too: it has a selection but gives no collection of its own.
    if (selectedBinderTabIdentifier() != PLMBinderTabIdentifier)
        return {};
    PLMBinderController* controller = binderController();
    if (!controller)
        return {};
    // While an item is hoisted, the collection shrinks to that item's descendants.
    if (const PLMBinderDocumentPointer hoisted = controller->hoistedDocument())
        return hoisted->binderDescendants();
    return PLMProjectItemsPort::of(mainDocument())->allBinderDocuments();
}

// --- Saving, restoring and revealing -----------------------------------------------------------------------------

platform::IndexSet PLMMainWindowController::binderIndexesForIdentifiers(const QStringList& identifiers) const
{
    platform::IndexSet rows;
    PLMBinderController* controller = binderController();
    if (!controller || !m_sidebars->binder())
        return rows;
    for (const QString& identifier : identifiers) {
        const PLMBinderDocumentPointer item = controller->binderDocumentForUniqueID(identifier);
        // Identifiers without an item, and items without a row in the outline, are passed over, so
        // the set can be smaller than the list.
        if (!item)
            continue;
        const int row = m_sidebars->binder()->rowForItem(item);
        if (row >= 0)
            rows.add(row);
    }
    return rows;
}

void PLMMainWindowController::restoreBinderSelection()
{
    PLMProjectPort* document = mainDocument();
    if (!document || !m_sidebars->binder())
        return;
    // Marks the selection below as a restored one. No return may be added before the flag is
    // lowered at the end, or it would stay set.
    m_editors->setRestoringSavedSelection(true);
    const PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(document)->crossPlatformUIStates();
    platform::IndexSet rows;
    // Row numbers are used only if no identifiers were saved. Identifiers that find no rows give
    // an empty set and do not fall back to the numbers.
    if (!states.binderSelectedDocumentIdentifiers.isEmpty()) {
        rows = binderIndexesForIdentifiers(states.binderSelectedDocumentIdentifiers);
    } else {
        for (const int row : states.legacyBinderSelectionIndexes) {
            // Saved numbers may come from a longer binder: with 10 rows, 9 is kept and 10 is
            // dropped.
            if (row >= 0 && row < m_sidebars->binder()->numberOfRows())
                rows.add(row);
        }
    }
    m_sidebars->binder()->selectRowIndexes(rows);
    if (!rows.isEmpty())
        m_sidebars->binder()->scrollRowToVisible(int(*rows.begin()));
    m_editors->setRestoringSavedSelection(false);
}

void PLMMainWindowController::restoreSelectedBinderDocuments()
{
    for (PLMDocumentViewController* editor : {mainDocumentViewController(), supportingDocumentViewController()}) {
        if (editor)
            editor->restoreSelectedBinderDocuments();
    }
}

platform::IndexSet PLMMainWindowController::revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(
    const PLMBinderDocumentList& items, bool breakHoist, bool select)
{
    platform::IndexSet rows;
    PLMBinderController* controller = binderController();
    if (!controller || !m_sidebars->binder())
        return rows;
    // A search in the field ends, and the sidebar goes back to the binder's own tab, so that what the sidebar
    // shows is what it remembers for the next opening.
    if (m_sidebars->searchViewField() && !m_sidebars->searchViewField()->text().isEmpty()) {
        m_sidebars->searchViewField()->clear();
        // Run by hand after the field is cleared, so that the search has ended before the rows are
        // looked up below.
        m_sidebars->runSearchOfWindowedField();
    }
    if (m_sidebars->collectionsController() && m_sidebars->collectionsController()->currentCollection()
        && m_sidebars->collectionsController()->currentCollection()
            != m_sidebars->collectionsController()->binderCollection())
        m_sidebars->collectionsController()->selectBinderTab();
    selectBinderTabWithIdentifier(PLMBinderTabIdentifier);

    // A copy, because items outside the hoisted one may be removed from it.
    PLMBinderDocumentList shown = items;
    if (const PLMBinderDocumentPointer hoisted = controller->hoistedDocument()) {
        const auto outside
            = [&hoisted](const PLMBinderDocumentPointer& item) { return !item->isDescendantOfNode(hoisted); };
        // With one item inside the hoisted one and one outside, breakHoist ends the hoist and
        // reveals both; without it only the inner item remains. If no item lies outside, the hoist
        // stays in either case.
        if (breakHoist && std::any_of(shown.cbegin(), shown.cend(), outside))
            controller->setHoistedDocument(nullptr);
        else if (!breakHoist)
            shown.removeIf(outside);
        // Returns before the selection is touched, so what was selected stays selected.
        if (shown.isEmpty())
            return rows;
    }
    for (const PLMBinderDocumentPointer& item : std::as_const(shown)) {
        // Expand the collapsed ancestors from the top down.
        PLMBinderDocumentList ancestors;
        // Prepending puts the topmost ancestor first.
        for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent())
            ancestors.prepend(parent);
        for (const PLMBinderDocumentPointer& ancestor : std::as_const(ancestors)) {
            // An ancestor gets its row once its own parent is expanded, which is why the order
            // matters: from the bottom up, the inner ones would have no row yet and be skipped.
            // Ancestors that the outline does not show are skipped as well.
            if (m_sidebars->binder()->rowForItem(ancestor) >= 0 && !m_sidebars->binder()->isItemExpanded(ancestor))
                m_sidebars->binder()->expandItem(ancestor);
        }
        const int row = m_sidebars->binder()->rowForItem(item);
        if (row >= 0)
            rows.add(row);
    }
    if (select) {
        m_editors->setRestoringSavedSelection(true);
        m_sidebars->binder()->selectRowIndexes(rows);
        m_editors->setRestoringSavedSelection(false);
        if (!rows.isEmpty())
            m_sidebars->binder()->scrollRowToVisible(int(*rows.begin()));
        // Only a reveal that selects is saved; one that merely scrolls leaves the remembered
        // selection as it was.
        saveBinderSelection();
    } else if (!rows.isEmpty()) {
        m_sidebars->binder()->scrollRowToVisible(int(*rows.begin()));
    }
    return rows;
}

void PLMMainWindowController::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(items, true, true);
}

void PLMMainWindowController::revealBinderDocumentsInCurrentSourceListIfPossible(const PLMBinderDocumentList& items)
{
    // Stays in the list that is showing: on the binder's tab the hoist is kept, and the other tabs
    // go to the collections controller.
    if (selectedBinderTabIdentifier() == PLMBinderTabIdentifier)
        revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(items, false, true);
    else if (m_sidebars->collectionsController())
        m_sidebars->collectionsController()->selectBinderDocuments_scrollToSelection(items, true);
}

void PLMMainWindowController::selectBinderDocumentsInCurrentCollection(const PLMBinderDocumentList& items)
{
    if (items.isEmpty() || !m_sidebars->binder())
        return;
    m_editors->setRestoringSavedSelection(true);
    if (selectedBinderTabIdentifier() == PLMBinderTabIdentifier) {
        revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(items, true, true);
        // The editors load the new selection as after the user's change.
        m_editors->setRestoringSavedSelection(false);
        // Read before the post and put back after it, so that whatever the observers do to this
        // setting does not outlast the notification.
        const bool wasAffecting = m_editors->selectionAffectsEditorEvenWhenWindowNotKey();
        platform::NotificationCenter::defaultCenter().post(
            platform::OutlineViewSelectionDidChangeNotification, m_sidebars->binder());
        m_editors->setSelectionAffectsEditorEvenWhenWindowNotKey(wasAffecting);
    } else if (selectedBinderTabIdentifier() == PLMCollectionTabIdentifier && m_sidebars->collectionsController()) {
        m_sidebars->collectionsController()->selectBinderDocuments_scrollToSelection(items, true);
        // Lowered before the post, so that observers take the change for the user's and not for a
        // restored selection.
        m_editors->setRestoringSavedSelection(false);
        if (m_sidebars->arbitraryCollectionTable())
            platform::NotificationCenter::defaultCenter().post(
                platform::TableViewSelectionDidChangeNotification, m_sidebars->arbitraryCollectionTable());
    }
    // Covers the case where neither branch ran, for example on the search results tab.
    m_editors->setRestoringSavedSelection(false);
}

PLMBinderDocumentList PLMMainWindowController::exportableDescendantsFromSelection(
    const PLMBinderDocumentList& items) const
{
    PLMBinderDocumentList result;
    if (items.isEmpty())
        return result;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool includeEnclosingGroup = defaults.boolForKey(PLMIncludeEnclosingGroupInCombinedPlumenings);
    const bool treatDocumentsAsGroups = defaults.boolForKey(PLMTreatDocumentsWithChildrenAsGroups);
    JXBaseNodeList others;
    // The same items as base nodes, the form isDescendantOfNodes() takes.
    for (const PLMBinderDocumentPointer& item : items)
        others << item;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item->childCount() > 0) {
            // The parent itself goes in ahead of its descendants, if it is marked for export and
            // either the preference for enclosing groups is on or it is a leaf by type that is not
            // to be treated as a group. An item can be a leaf by isLeaf() and still have children.
            if (!result.contains(item) && item->includeInExport()
                && (includeEnclosingGroup || (item->isLeaf() && !treatDocumentsAsGroups)))
                result << item;
            const PLMBinderDocumentList descendants = item->exportableDescendants();
            // Taken out first and then appended, so nothing is listed twice and the outer group
            // sets the order. With an inner group selected before the group around it, the inner
            // items are added, removed again, and then added in the outer group's order.
            for (const PLMBinderDocumentPointer& descendant : descendants)
                result.removeAll(descendant);
            // A childless item below another selected item is left to that item's exportable
            // descendants, so selecting it too does not bring it in if it is not among them.
            // Selected on its own, it is added without asking includeInExport().
            result << descendants;
        } else if (!item->isDescendantOfNodes(others) && !result.contains(item)) {
            result << item;
        }
    }
    return result;
}
