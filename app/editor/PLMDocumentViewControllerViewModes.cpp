// How an editor pane switches its view mode, how a group keeps its own view mode, the lock in place, and
// showing an item among its group.

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "platform/appkit/Beep.h"

#include <QApplication>
#include <QLineEdit>

namespace plmpaneviewmodes {

// Set by a mode switch around its reload only; shared by every pane.
bool switchingViewMode = false;

} // namespace plmpaneviewmodes

// True only while setEditorViewMode() clears and reloads the pane, so code reached from that
// reload can tell a mode switch from an ordinary load.
bool PLMDocumentViewController::isSwitchingViewMode()
{
    return plmpaneviewmodes::switchingViewMode;
}

// The modes are 0 for the text, 1 for Plumenings, 2 for the corkboard and 3 for the outliner; a
// larger number is ignored. The selection is gathered from the old view, the mode is stored, the
// editor is reloaded, and the selection is then put back in the way the new view needs.
void PLMDocumentViewController::setEditorViewMode(unsigned mode)
{
    if (mode > 3)
        return;
    // The content type decides further down which of the two stored modes is changed, so it is
    // refreshed first.
    updateContentType();

    // Plumenings of a single text without children is just the text; the next group opens as Plumenings.
    bool groupsBecomePlumenings = false;
    if (mode == 1 && m_binderDocumentUUIDs.size() == 1) {
        const PLMBinderDocumentPointer item = firstBinderDocument();
        if (item && item->isLeaf() && item->childCount() == 0) {
            mode = 0;
            groupsBecomePlumenings = true;
        }
    }
    if (mode == editorViewMode())
        return;

    // An edit of the header's title ends first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus == static_cast<QWidget*>(m_headerView->titleField()))
        m_headerView->setFocus();
    cancelProcessAggregatedTextComponents();

    // Read before either stored mode changes, because the filter bar, the view state and the
    // carried selection all depend on the view being left.
    const unsigned oldMode = editorViewMode();
    // Between corkboard and outliner the filter stays, matched with the new view's fields.
    if (!((oldMode == 2 && mode == 3) || (oldMode == 3 && mode == 2)))
        dismissOutlinerAndCorkboardFilterBar();
    if (m_binderDocumentUUIDs.size() == 1 && oldMode == 0)
        updateViewStateForCurrentBinderDocument();
    PLMBinderDocumentList carried;
    // Plumenings carries one item, the inspected one or else the current one; the other modes
    // carry the whole selection.
    if (oldMode == 1) {
        PLMBinderDocumentPointer inspected = inspectedBinderDocument();
        if (!inspected)
            inspected = currentBinderDocument();
        if (inspected)
            carried.append(inspected);
    } else {
        carried = selectedItems();
    }

    // Only one field takes the mode: content types 1 and 2 write the single document mode, the
    // others the groups mode. The pane thus remembers a mode for each kind of content.
    if (m_editorContentType == 1 || m_editorContentType == 2)
        m_editorSingleDocumentViewMode = mode;
    else
        m_editorGroupsViewMode = mode;
    if (groupsBecomePlumenings)
        m_editorGroupsViewMode = 1;

    // With several documents there is no single current one, so the identifier becomes empty.
    m_currentBinderDocUUID = m_binderDocumentUUIDs.size() == 1 ? m_binderDocumentUUIDs.first() : QString();
    m_inspection.setInspectedBinderDocUUID(inspectedBinderDocumentUUIDForSelection(carried));

    // A plain flag with no guard object: a return added before it is lowered would leave every
    // pane reporting a switch.
    plmpaneviewmodes::switchingViewMode = true;
    clearEditor();
    reloadEditor();
    plmpaneviewmodes::switchingViewMode = false;

    const unsigned newMode = editorViewMode();
    if (!carried.isEmpty()) {
        if (newMode == 1) {
            // While the joined text is still loading there is no component to select yet, so the
            // identifier is left for the load to pick up.
            if (isLoadingAggregateText())
                setDocumentUUIDToSelectInAggregateTextAfterLoad(carried.first()->uniqueID());
            else
                selectComponentOfBinderDocumentWithUniqueID(carried.first()->uniqueID());
        } else if (newMode == 2 || newMode == 3) {
            // Carrying the selection over is no reason to load the other editor.
            m_altEditorIgnoresSelectionChange = true;
            selectItems(carried);
        }
    }

    updateViewModeInNavigationHistory();
    if (isCurrentEditor())
        if (PLMBinderController* binder = binderController())
            binder->updateSecondarySelectionHighlight();
}

// Also writes the groups mode when the pane shows a single text. Mode 3 on content type 1 leaves
// both stored modes at 3.
void PLMDocumentViewController::setEditorAndGroupsViewMode(unsigned mode)
{
    setEditorViewMode(mode);
    if (mode <= 3)
        m_editorGroupsViewMode = mode;
}

void PLMDocumentViewController::showBinderDocumentInGroupContext(const PLMBinderDocumentPointer& item)
{
    const PLMBinderDocumentPointer parent = item ? item->binderParent() : nullptr;
    if (!parent)
        return;
    setLockedInPlace(false);
    // A group is not shown here as plain text, and an item that is not text is not looked for in
    // Plumenings. With a stored mode of 0, a text opens its parent in mode 1, while another item
    // goes from 0 to 1 to 2, the corkboard.
    if (m_editorGroupsViewMode == 0)
        m_editorGroupsViewMode = 1;
    if (!item->isTextType() && m_editorGroupsViewMode == 1)
        m_editorGroupsViewMode = 2;
    setBinderDocuments({parent});
    if (editorViewMode() != m_editorGroupsViewMode)
        setEditorViewMode(m_editorGroupsViewMode);
    if (editorViewMode() == 1)
        goToDocInPlumeningsAfterLoad(item->uniqueID());
    else
        selectItems({item});
    makeCurrentViewFirstResponder();
}

void PLMDocumentViewController::setLockedInPlace(bool locked)
{
    m_lockedInPlace = locked;
    m_headerView->setLocked(locked);
    if (m_mainWindowController)
        m_mainWindowController->updateNavigableEditorIndicators();
    if (PLMEditorUIStates* states = editorStates())
        states->lockedInPlace = locked;
}

void PLMDocumentViewController::toggleLockedInPlace()
{
    setLockedInPlace(!m_lockedInPlace);
}

bool PLMDocumentViewController::shouldUseLockedGroupViewModeForContent(const PLMBinderDocumentList& items)
{
    return items.size() == 1 && items.first() && items.first()->treatAsFolder();
}

bool PLMDocumentViewController::canToggleLockBinderDocGroupViewMode() const
{
    return shouldUseLockedGroupViewModeForContent(binderDocuments());
}

// Gives -1 both when the content is not a single folder and when the folder has no view mode of
// its own.
qint64 PLMDocumentViewController::lockedGroupViewMode() const
{
    return canToggleLockBinderDocGroupViewMode() ? firstBinderDocument()->groupViewType() : -1;
}

// Only a group that already keeps its own mode follows the pane; one at -1 stays without.
void PLMDocumentViewController::updateChangedLockedGroupViewModeIfNecessary()
{
    if (!canToggleLockBinderDocGroupViewMode())
        return;
    const PLMBinderDocumentPointer item = firstBinderDocument();
    if (item->groupViewType() == -1)
        return;
    item->setGroupViewType(editorViewMode());
    if (m_mainDocument)
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
    m_defaultGroupViewMode = int(editorViewMode());
    if (m_mainWindowController)
        m_mainWindowController->updateToolbarViewModeSegmentedControl();
}

// Locking stores the mode now shown on the group itself; unlocking writes -1 and drops the pane's
// default too.
void PLMDocumentViewController::toggleLockBinderDocGroupViewMode()
{
    if (!canToggleLockBinderDocGroupViewMode()) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer item = firstBinderDocument();
    if (item->groupViewType() == -1) {
        item->setGroupViewType(editorViewMode());
    } else {
        item->setGroupViewType(-1);
        m_defaultGroupViewMode = -1;
    }
    if (m_mainDocument)
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
    if (m_mainWindowController)
        m_mainWindowController->updateToolbarViewModeSegmentedControl();
}
