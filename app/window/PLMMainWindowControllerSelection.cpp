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

namespace plmwindowselection {

const QString LoadSelectionAction = QStringLiteral("setBinderDocumentsUsingBinderSelectionWithCurrentEvent");
// The sidebar's selection reaches the editors this long after it last changed.
constexpr double SelectionSettleDelay = 0.1;

platform::Event currentApplicationEvent()
{
    const platform::Application* application = platform::Application::instance();
    return application ? application->currentEvent() : platform::Event();
}

PLMBinderDocumentList itemsOfOutlineRows(const JXOutlineView& view, const platform::IndexSet& rows)
{
    PLMBinderDocumentList items;
    items.reserve(rows.count());
    for (const qsizetype row : rows) {
        if (auto item = std::static_pointer_cast<PLMBinderDocument>(view.itemAtRow(int(row))))
            items << item;
    }
    return items;
}

} // namespace plmwindowselection

using namespace plmwindowselection;

// --- Mode ----------------------------------------------------------------------------------------------------

// --- Selection queries -------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMMainWindowController::binderSelection() const
{
    if (!m_binder || !isBinderVisible())
        return {};
    // Many commands of one menu read it: walking a thousand selected rows for each would be felt.
    const quint64 pass = platform::ValidationPass::current();
    if (pass != 0 && m_passBinderSelection.pass == pass && m_passBinderSelection.stamp == m_binder->selectionStamp())
        return m_passBinderSelection.items;
    PLMBinderDocumentList items = itemsOfOutlineRows(*m_binder, m_binder->selectedRowIndexes());
    if (pass != 0)
        m_passBinderSelection = {pass, m_binder->selectionStamp(), items};
    return items;
}

PLMBinderDocumentList PLMMainWindowController::binderOrSearchSelection() const
{
    if (!m_binder || !isBinderVisible())
        return {};
    const QString tab = selectedBinderTabIdentifier();
    if (tab == PLMSearchResultsTabIdentifier && m_collectionsController)
        return m_collectionsController->searchResultsController().selectedObjects();
    if (tab == PLMCollectionTabIdentifier && m_collectionsController)
        return m_collectionsController->arbitraryCollectionController()->selectedObjects();
    if (tab != PLMBinderTabIdentifier)
        return {};
    return binderSelection();
}

PLMBinderDocumentList PLMMainWindowController::currentSelection() const
{
    // A corkboard or outliner with the focus answers with its own selection.
    const QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    if (currentEditor() && focus && currentEditor()->view()->isAncestorOf(focus)) {
        const PLMBinderDocumentList selected = currentEditor()->selectedItems();
        if (!selected.isEmpty())
            return selected;
    }
    if (isWindowLoaded() && isBinderVisible())
        return binderOrSearchSelection();
    return currentEditor() ? currentEditor()->binderDocuments() : PLMBinderDocumentList();
}

PLMBinderDocumentList PLMMainWindowController::currentSelectionIncludingCurrentEditorDocumentAndCopyholder(
    bool includeCopyholder) const
{
    const QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    if (!currentEditor() || !focus || !currentEditor()->view()->isAncestorOf(focus))
        return currentSelection();
    PLMBinderDocumentPointer item;
    if (includeCopyholder && currentEditor()->dockedQuickRefPaneHasFirstResponder()) {
        item = currentEditor()->dockedQuickReferenceBinderDocument();
    } else {
        for (const PLMGroupViewController* list :
            {currentEditor()->corkboardControllerIfMade(), currentEditor()->outlinerControllerIfMade()}) {
            if (list && list->view() && (list->view() == focus || list->view()->isAncestorOf(focus)))
                return currentSelection();
        }
        item = currentEditor()->currentBinderDocument();
    }
    return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList();
}

PLMBinderDocumentPointer PLMMainWindowController::binderOrSearchLastSelectedBinderDocument() const
{
    if (selectedBinderTabIdentifier() == PLMCollectionTabIdentifier && m_collectionsController
        && m_arbitraryCollectionTable) {
        const int row = m_arbitraryCollectionTable->selectedRow();
        return m_collectionsController->arbitraryCollectionController()->arrangedObjects().value(row);
    }
    if (!m_binder || selectedBinderTabIdentifier() != PLMBinderTabIdentifier)
        return nullptr;
    const int row = m_binder->selectedRow();
    return row < 0 ? nullptr : std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(row));
}

PLMBinderDocumentList PLMMainWindowController::allBinderDocumentsInCurrentCollection() const
{
    if (selectedBinderTabIdentifier() == PLMCollectionTabIdentifier && m_collectionsController)
        return m_collectionsController->arbitraryCollectionController()->arrangedObjects();
    if (selectedBinderTabIdentifier() != PLMBinderTabIdentifier)
        return {};
    PLMBinderController* controller = binderController();
    if (!controller)
        return {};
    if (const PLMBinderDocumentPointer hoisted = controller->hoistedDocument())
        return hoisted->binderDescendants();
    return PLMProjectItemsPort::of(mainDocument())->allBinderDocuments();
}

// --- Selection changes -----------------------------------------------------------------------------------------

void PLMMainWindowController::binderSelectionDidChange(const platform::Notification& notification)
{
    if (!m_binder || notification.object != static_cast<const void*>(m_binder.data()))
        return;
    if (!ObjectFirstResponder::hasFirstResponder(m_binder))
        return;
    if (!windowIsKey() && !m_selectionAffectsEditorEvenWhenWindowNotKey)
        return;
    if (m_restoringSavedSelection || m_binder->isRestoringSelection() || m_binder->selectedRowIndexes().isEmpty())
        return;
    if (m_binder->didDragInMouseDown())
        m_disableOptionClickSelectionAction = true;

    const platform::Event event = currentApplicationEvent();
    const bool controlHeld = event.modifierFlags & platform::ModifierFlag::Control;
    if (controlHeld || event.type == platform::EventType::RightMouseDown) {
        m_binder->setFocus(Qt::OtherFocusReason);
        setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event);
    } else {
        // Only the last of a quick series of changes loads.
        if (PLMBinderController* controller = binderController())
            controller->updateSecondarySelectionHighlight();
        platform::cancelPreviousPerformRequests(this);
        platform::performAfterDelay(this, LoadSelectionAction, QVariant(), SelectionSettleDelay,
            [this, event] { setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event); });
    }
    saveBinderSelection();
}

void PLMMainWindowController::searchTableOrCollectionSelectionDidChange(const platform::Notification& notification)
{
    platform::TableView* table = nullptr;
    if (m_searchResultsTable && notification.object == static_cast<const void*>(m_searchResultsTable.data()))
        table = m_searchResultsTable;
    else if (m_arbitraryCollectionTable
        && notification.object == static_cast<const void*>(m_arbitraryCollectionTable.data()))
        table = m_arbitraryCollectionTable;
    if (!table)
        return;
    if (!m_navigatingFromSearchField && !ObjectFirstResponder::hasFirstResponder(table))
        return;
    if (!windowIsKey() || m_restoringSavedSelection || table->selectedRowIndexes().isEmpty())
        return;
    const platform::Event event = currentApplicationEvent();
    if ((event.modifierFlags & platform::ModifierFlag::Control) || event.type == platform::EventType::RightMouseDown) {
        table->setFocus(Qt::OtherFocusReason);
        setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event);
        return;
    }
    platform::cancelPreviousPerformRequests(this);
    platform::performAfterDelay(this, LoadSelectionAction, QVariant(), SelectionSettleDelay,
        [this, event] { setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event); });
}

void PLMMainWindowController::setBinderDocumentsUsingBinderSelectionWithCurrentEvent(const platform::Event& event)
{
    const bool optionClickDisabled = m_disableOptionClickSelectionAction;
    m_disableOptionClickSelectionAction = false;
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    if (selection.isEmpty() || !currentEditor())
        return;
    PLMBinderController* controller = binderController();
    const bool fromSearchTable = isWindowLoaded() && window()->focusWidget() == m_searchResultsTable;
    const quint64 splitType = documentSplitType();
    const quint64 mode = binderSelectionMode();

    const bool isMouseClick
        = event.type == platform::EventType::LeftMouseDown || event.type == platform::EventType::LeftMouseUp;
    const bool optionClick = !optionClickDisabled && isMouseClick
        && (event.modifierFlags & platform::ModifierFlag::Option)
        && !(event.modifierFlags & platform::ModifierFlag::Control);
    if (optionClick) {
        PLMDocumentViewController* reference = currentEditor();
        if (splitType != 0 && (mode == 1 || mode == 2 || mode == 3)) {
            const QList<PLMDocumentViewController*> driven = documentViewControllersAffectedByBinder();
            if (!driven.isEmpty())
                reference = driven.first();
        }
        m_editors->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
            selection, reference, true, fromSearchTable);
        if (controller)
            controller->updateSecondarySelectionHighlight();
        return;
    }

    QList<PLMDocumentViewController*> targets;
    if (mode != 5)
        targets << currentEditor();
    PLMDocumentViewController* groupRestoreTarget = nullptr;
    unsigned groupRestoreViewMode = 0;
    // Whether the other editor should follow a group's selection afterwards (once corkboards exist).
    bool followUp = true;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();

    if (splitType != 0) {
        targets = documentViewControllersAffectedByBinder();
        if (targets.size() == 1 && mode == 0 && defaults.boolForKey(PLMSelectionAffectsOtherEditorWhenLockedInPlace)) {
            PLMDocumentViewController* driven = targets.first();
            if (driven->lockedInPlace()) {
                const bool staysInJoinedText = driven->editorViewMode() == 1 && selection.size() == 1
                    && driven->binderDocumentsAvailableForEditPlumenings().contains(selection.first());
                if (!staysInJoinedText)
                    targets = {splitDocumentViewControllerFor(driven)};
            }
        } else if (m_editors->binderSelectionModeLoadsNonGroupsInOtherEditor() && selection.size() == 1
            && (mode == 1 || mode == 2 || mode == 4) && !targets.isEmpty()) {
            const PLMBinderDocumentPointer item = selection.first();
            if (item->isLeaf() && item->childCount() == 0) {
                // A document without children goes to the editor the binder does not drive.
                targets = {mode == 4 ? bottomOrRightDocumentViewController()
                                     : splitDocumentViewControllerFor(targets.first())};
                followUp = false;
            } else if (item->isLeaf() && !defaults.boolForKey(PLMTreatDocumentsWithChildrenAsGroups)) {
                // A document with children: both editors, the group's editor keeping its view mode.
                groupRestoreTarget = mode == 4 ? topOrLeftDocumentViewController() : targets.first();
                groupRestoreViewMode = groupRestoreTarget ? groupRestoreTarget->editorGroupsViewMode() : 0;
                targets = {mainDocumentViewController(), supportingDocumentViewController()};
                followUp = false;
            }
        }
    }

    // Editors locked in place move to or select a single item instead of loading it.
    if (selection.size() == 1) {
        for (auto it = targets.begin(); it != targets.end();) {
            PLMDocumentViewController* editor = *it;
            if (editor && editor->lockedInPlace() && editor->editorViewMode() != 0) {
                // A corkboard or outliner will select the item's card or row once they exist.
                if (editor->editorViewMode() == 1)
                    editor->goToBinderDocumentWithUniqueID(selection.first()->uniqueID());
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (PLMDocumentViewController* editor : std::as_const(targets)) {
        if (editor)
            editor->setBinderDocuments_fromSearchTable(selection, fromSearchTable);
    }
    if (!targets.isEmpty() && m_editors->binderSelectionModeLoadsNonGroupsInOtherEditor()) {
        if (groupRestoreTarget)
            groupRestoreTarget->setEditorGroupsViewMode(groupRestoreViewMode);
    }
    Q_UNUSED(followUp);
    if (controller)
        controller->updateSecondarySelectionHighlight();
    synchronizeWindowTitleWithDocumentName();
}

void PLMMainWindowController::updateNavigableEditorIndicators()
{
    if (!mainDocumentViewController() || !mainSplitController())
        return;
    PLMHeaderView* mainHeader = mainDocumentViewController()->headerView();
    PLMHeaderView* supportingHeader = supportingDocumentViewController()->headerView();
    if (!mainHeader || !supportingHeader)
        return;
    if (documentSplitType() == 0) {
        mainHeader->setIndicatesFocus(false);
        supportingHeader->setIndicatesFocus(false);
        return;
    }
    const QList<PLMDocumentViewController*> driven = documentViewControllersAffectedByBinder();
    bool mainDriven = driven.contains(mainDocumentViewController());
    bool supportingDriven = driven.contains(supportingDocumentViewController());
    if (driven.size() == 1 && binderSelectionMode() == 0 && driven.first()->lockedInPlace()
        && driven.first()->editorViewMode() != 1
        && platform::UserDefaults::standard().boolForKey(PLMSelectionAffectsOtherEditorWhenLockedInPlace)) {
        mainDriven = !mainDriven;
        supportingDriven = !supportingDriven;
    }
    if (m_editors->binderSelectionModeLoadsNonGroupsInOtherEditor()
        && (binderSelectionMode() == 1 || binderSelectionMode() == 2)) {
        mainDriven = false;
        supportingDriven = false;
    }
    mainHeader->setFocused(mainDriven);
    supportingHeader->setFocused(supportingDriven);
    mainHeader->setDocumentViewControllerIsCurrent(currentEditor() == mainDocumentViewController());
    supportingHeader->setDocumentViewControllerIsCurrent(currentEditor() == supportingDocumentViewController());
    mainHeader->setIndicatesFocus(true);
    supportingHeader->setIndicatesFocus(true);
}

// --- Saving, restoring and revealing -----------------------------------------------------------------------------

void PLMMainWindowController::saveBinderSelection()
{
    PLMProjectPort* document = mainDocument();
    if (!document || !m_binder)
        return;
    PLMProjectDisplayPort::of(document)->crossPlatformUIStates().binderSelectedDocumentIdentifiers
        = PLMBinderController::uniqueIDsForBinderDocuments(
            itemsOfOutlineRows(*m_binder, m_binder->selectedRowIndexes()));
}

platform::IndexSet PLMMainWindowController::binderIndexesForIdentifiers(const QStringList& identifiers) const
{
    platform::IndexSet rows;
    PLMBinderController* controller = binderController();
    if (!controller || !m_binder)
        return rows;
    for (const QString& identifier : identifiers) {
        const PLMBinderDocumentPointer item = controller->binderDocumentForUniqueID(identifier);
        if (!item)
            continue;
        const int row = m_binder->rowForItem(item);
        if (row >= 0)
            rows.add(row);
    }
    return rows;
}

void PLMMainWindowController::restoreBinderSelection()
{
    PLMProjectPort* document = mainDocument();
    if (!document || !m_binder)
        return;
    m_restoringSavedSelection = true;
    const PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(document)->crossPlatformUIStates();
    platform::IndexSet rows;
    if (!states.binderSelectedDocumentIdentifiers.isEmpty()) {
        rows = binderIndexesForIdentifiers(states.binderSelectedDocumentIdentifiers);
    } else {
        for (const int row : states.legacyBinderSelectionIndexes) {
            if (row >= 0 && row < m_binder->numberOfRows())
                rows.add(row);
        }
    }
    m_binder->selectRowIndexes(rows);
    if (!rows.isEmpty())
        m_binder->scrollRowToVisible(int(*rows.begin()));
    m_restoringSavedSelection = false;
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
    if (!controller || !m_binder)
        return rows;
    // A search in the field ends, and the sidebar goes back to the binder's own tab, so that what the sidebar
    // shows is what it remembers for the next opening.
    if (m_searchViewField && !m_searchViewField->text().isEmpty()) {
        m_searchViewField->clear();
        runSearchOfWindowedField();
    }
    if (m_collectionsController && m_collectionsController->currentCollection()
        && m_collectionsController->currentCollection() != m_collectionsController->binderCollection())
        m_collectionsController->selectBinderTab();
    selectBinderTabWithIdentifier(PLMBinderTabIdentifier);

    PLMBinderDocumentList shown = items;
    if (const PLMBinderDocumentPointer hoisted = controller->hoistedDocument()) {
        const auto outside
            = [&hoisted](const PLMBinderDocumentPointer& item) { return !item->isDescendantOfNode(hoisted); };
        if (breakHoist && std::any_of(shown.cbegin(), shown.cend(), outside))
            controller->setHoistedDocument(nullptr);
        else if (!breakHoist)
            shown.removeIf(outside);
        if (shown.isEmpty())
            return rows;
    }
    for (const PLMBinderDocumentPointer& item : std::as_const(shown)) {
        // Expand the collapsed ancestors from the top down.
        PLMBinderDocumentList ancestors;
        for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent())
            ancestors.prepend(parent);
        for (const PLMBinderDocumentPointer& ancestor : std::as_const(ancestors)) {
            if (m_binder->rowForItem(ancestor) >= 0 && !m_binder->isItemExpanded(ancestor))
                m_binder->expandItem(ancestor);
        }
        const int row = m_binder->rowForItem(item);
        if (row >= 0)
            rows.add(row);
    }
    if (select) {
        m_restoringSavedSelection = true;
        m_binder->selectRowIndexes(rows);
        m_restoringSavedSelection = false;
        if (!rows.isEmpty())
            m_binder->scrollRowToVisible(int(*rows.begin()));
        saveBinderSelection();
    } else if (!rows.isEmpty()) {
        m_binder->scrollRowToVisible(int(*rows.begin()));
    }
    return rows;
}

void PLMMainWindowController::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(items, true, true);
}

void PLMMainWindowController::revealBinderDocumentsInCurrentSourceListIfPossible(const PLMBinderDocumentList& items)
{
    if (selectedBinderTabIdentifier() == PLMBinderTabIdentifier)
        revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(items, false, true);
    else if (m_collectionsController)
        m_collectionsController->selectBinderDocuments_scrollToSelection(items, true);
}

void PLMMainWindowController::selectBinderDocumentsInCurrentCollection(const PLMBinderDocumentList& items)
{
    if (items.isEmpty() || !m_binder)
        return;
    m_restoringSavedSelection = true;
    if (selectedBinderTabIdentifier() == PLMBinderTabIdentifier) {
        revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(items, true, true);
        // The editors load the new selection as after the user's change.
        m_restoringSavedSelection = false;
        const bool wasAffecting = m_selectionAffectsEditorEvenWhenWindowNotKey;
        platform::NotificationCenter::defaultCenter().post(
            platform::OutlineViewSelectionDidChangeNotification, m_binder.data());
        m_selectionAffectsEditorEvenWhenWindowNotKey = wasAffecting;
    } else if (selectedBinderTabIdentifier() == PLMCollectionTabIdentifier && m_collectionsController) {
        m_collectionsController->selectBinderDocuments_scrollToSelection(items, true);
        m_restoringSavedSelection = false;
        if (m_arbitraryCollectionTable)
            platform::NotificationCenter::defaultCenter().post(
                platform::TableViewSelectionDidChangeNotification, m_arbitraryCollectionTable.data());
    }
    m_restoringSavedSelection = false;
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
    for (const PLMBinderDocumentPointer& item : items)
        others << item;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item->childCount() > 0) {
            if (!result.contains(item) && item->includeInExport()
                && (includeEnclosingGroup || (item->isLeaf() && !treatDocumentsAsGroups)))
                result << item;
            const PLMBinderDocumentList descendants = item->exportableDescendants();
            for (const PLMBinderDocumentPointer& descendant : descendants)
                result.removeAll(descendant);
            result << descendants;
        } else if (!item->isDescendantOfNodes(others) && !result.contains(item)) {
            result << item;
        }
    }
    return result;
}
