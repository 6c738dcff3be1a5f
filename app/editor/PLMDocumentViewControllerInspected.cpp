// The item an editor pane hands the inspector (its inspected item), how a corkboard or outliner selection
// changes it and drives the other editor or the copyholder, and the pane's inspector lock commands.

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

namespace plmpaneinspected {

// The pending processing of a corkboard or outliner selection change.
const QString processSelectionAction = QStringLiteral("postInspectedDocumentDidChangeNotificationIfNecessary");
// Each further selection change restarts this wait, so a quick run of changes is processed once,
// after the last.
constexpr double selectionSettleDelay = 0.1;

// The modifiers are read from the current event at the time of the call, and without an
// application object the answer is false.
bool optionKeyHeld()
{
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

} // namespace plmpaneinspected

// An empty result means that no single item is inspected, as with several selected. An empty
// selection falls back to the pane's current document, unless that is an editor representation.
// One selected item X counts only if the mode is not 0 or the content type is 5; in mode 0 with
// content type 3 the current document stays inspected.
QString PLMDocumentViewController::inspectedBinderDocumentUUIDForSelection(const PLMBinderDocumentList& selected) const
{
    if (m_editorContentType == 0)
        return {};
    if (selected.isEmpty()) {
        const PLMBinderDocumentPointer current = currentBinderDocument();
        if (current && current->type() == PLMBinderDocument::EditorRepresentationType)
            return {};
        return m_currentBinderDocUUID;
    }
    if (selected.size() > 1)
        return {};
    const unsigned mode = editorViewMode();
    if (mode != 0 || m_editorContentType == 5)
        return selected.first()->uniqueID();
    return m_currentBinderDocUUID;
}

PLMBinderDocumentPointer PLMDocumentViewController::inspectedBinderDocument() const
{
    // The focus test has to come first, because the copyholder is dereferenced right after it.
    // While the copyholder has focus and its view is in a window, its document takes precedence
    // over the pane's own.
    if (dockedQuickRefPaneHasFirstResponder() && dockedCopyholder()->currentView()
        && dockedCopyholder()->currentView()->window())
        return dockedQuickReferenceBinderDocument();
    PLMBinderController* binder = binderController();
    return binder && !m_inspectedBinderDocUUID.isEmpty() ? binder->binderDocumentForUniqueID(m_inspectedBinderDocUUID)
                                                         : nullptr;
}

// The conditions match those of inspectedBinderDocument, so the inspected item and the text view
// come from the same side; change them together.
JXBaseTextView* PLMDocumentViewController::inspectedTextView() const
{
    if (dockedQuickRefPaneHasFirstResponder() && dockedCopyholder()->currentView()
        && dockedCopyholder()->currentView()->window())
        return dockedQuickRefTextView();
    return firstTextView();
}

QWidget* PLMDocumentViewController::currentDocumentOrQuickRefView() const
{
    // Focus alone decides here; unlike the two methods above, the view need not be in a window.
    if (dockedQuickRefPaneHasFirstResponder())
        return dockedCopyholder()->currentView();
    return currentView();
}

// Takes the selection changes of this pane's own outliner and corkboard, matched by view address,
// and ignores those caused by restoring a selection. Processing then runs at once or after the
// settle delay.
void PLMDocumentViewController::corkboardOrOutlinerSelectionDidChange(const platform::Notification& notification)
{
    using namespace plmpaneinspected;
    QWidget* changed = nullptr;
    for (PLMGroupViewController* controller : {m_outliner.get(), m_corkboard.get()}) {
        if (controller && notification.object == static_cast<const void*>(controller->view())) {
            if (controller->isRestoringSelection())
                return;
            changed = controller->view();
        }
    }
    if (!changed || m_isRestoringOutlinerOrCorkboardSelection)
        return;
    if (isRestoringSavedSelection() || m_nextSelectionAffectsOtherEditorImmediately) {
        // The flag serves one selection change and is cleared before processing starts.
        m_nextSelectionAffectsOtherEditorImmediately = false;
        postInspectedDocumentDidChangeNotificationIfNecessary(changed);
        return;
    }
    // Only the pending selection processing is re-armed: other delayed work of the pane (a joined-text
    // rebuild, a filter) stays due.
    platform::cancelPreviousPerformRequests(this, processSelectionAction);
    // The view may be destroyed during the delay; the guarded pointer then turns null and the
    // processing is skipped.
    QPointer<QWidget> view = changed;
    platform::performAfterDelay(this, processSelectionAction, QVariant(), selectionSettleDelay, [this, view] {
        if (view)
            postInspectedDocumentDidChangeNotificationIfNecessary(view);
    });
}

// Works out the inspected item from the selection, passes the selection on to the other editor or
// the copyholder, and then posts what changed. A view that is neither the outliner's nor the
// corkboard's leaves the inspected item as it was, but the steps after that block still run.
void PLMDocumentViewController::postInspectedDocumentDidChangeNotificationIfNecessary(QWidget* changedView)
{
    // Kept before the member is overwritten, since the comparison further down needs the old
    // value.
    const QString oldInspected = m_inspectedBinderDocUUID;
    PLMGroupViewController* controller = nullptr;
    for (PLMGroupViewController* candidate : {m_outliner.get(), m_corkboard.get()}) {
        if (candidate && candidate->view() == changedView)
            controller = candidate;
    }
    if (controller) {
        const PLMBinderDocumentList selected = controller->selectedItems();
        m_inspectedBinderDocUUID = inspectedBinderDocumentUUIDForSelection(selected);
        if (!selected.isEmpty() && selectionAffectsMode() != 0 && !m_altEditorIgnoresSelectionChange
            && m_mainWindowController) {
            if (selectionAffectsMode() == 1 && m_mainWindowController->documentSplitType() != 0) {
                PLMBinderDocumentList items = selected;
                if (plmpaneinspected::optionKeyHeld()) {
                    const PLMBinderDocumentList descendants
                        = m_mainWindowController->exportableDescendantsFromSelection(selected);
                    // With Option held the descendants replace the selection, but if there are
                    // none the selection itself is opened.
                    if (!descendants.isEmpty())
                        items = descendants;
                }
                m_mainWindowController->openBinderDocuments_inOtherDocumentViewControllerThan(items, this);
            } else if (selectionAffectsMode() == 2 && hasDockedQuickReference()) {
                // The copyholder gets one document, so only the first selected item is used.
                openDockedQuickReferenceBinderDocument(selected.first());
            }
        }
    }
    // The request to leave the other editor alone covers one round of processing, whether or not a
    // controller matched.
    m_altEditorIgnoresSelectionChange = false;

    // An empty value always counts as a change: going from two selected items to three is "" to ""
    // and still posts, while "A" to "A" does not.
    auto differs = [](const QString& now, const QString& before) { return now.isEmpty() || now != before; };
    auto& center = platform::NotificationCenter::defaultCenter();
    if (differs(m_inspectedBinderDocUUID, oldInspected))
        center.post(PLMDocumentViewControllerDidChangeInspectedDocumentNotification, this);
    if (editorViewMode() == 1) {
        const QString oldCurrent = m_currentBinderDocUUID;
        // In mode 1 the current document follows the inspected one, so selecting several items
        // empties both. This comes after the inspected item is worked out, because an empty
        // selection falls back to the previous current document.
        m_currentBinderDocUUID = m_inspectedBinderDocUUID;
        if (differs(m_currentBinderDocUUID, oldCurrent)) {
            center.post(PLMDocumentViewControllerDidChangeCurrentDocumentNotification, this);
            updateHeaderViewWithCurrentDocument();
            if (isCurrentEditor())
                if (PLMBinderController* binder = binderController())
                    binder->updateSecondarySelectionHighlight();
        }
    }
}

void PLMDocumentViewController::ensureNextSelectionAffectsOtherEditorImmediately()
{
    // The ignore flag is cleared as well, because it would keep the next selection from reaching
    // the other editor at all.
    m_altEditorIgnoresSelectionChange = false;
    m_nextSelectionAffectsOtherEditorImmediately = true;
}

void PLMDocumentViewController::setShowsInspectorUnlockButton(bool shows)
{
    // The header view is told only of real changes, so the flag and the button have to start out
    // in agreement.
    if (shows == m_showsInspectorUnlockButton)
        return;
    m_showsInspectorUnlockButton = shows;
    m_headerView->setShowsInspectorUnlockButton(shows);
}

void PLMDocumentViewController::unlockInspector()
{
    if (m_mainWindowController)
        m_mainWindowController->unlockInspector();
}

void PLMDocumentViewController::toggleLockInspector()
{
    if (!m_mainWindowController)
        return;
    // The lock is released only if this pane holds it; if another pane holds it or none does, the
    // inspector is locked to this one. The cast compares both sides as the same port type.
    if (m_mainWindowController->lockedInspectorDocumentViewController() == static_cast<PLMEditorPanePort*>(this))
        m_mainWindowController->unlockInspector();
    else
        m_mainWindowController->lockInspectorToDocumentViewController(this);
}
