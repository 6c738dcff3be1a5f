// The item an editor pane hands the inspector (its inspected item), how a corkboard or outliner selection
// changes it and drives the other editor or the copyholder, and the pane's inspector lock commands.

#include "app/editor/PLMPaneInspection.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMEditorCopyholder.h"
#include "app/editor/PLMEditorCorkboardOptions.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneRestoration.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QWidget>

namespace plmpaneinspected {

// The pending processing of a corkboard or outliner selection change.
const QString processSelectionAction = QStringLiteral("postInspectedDocumentDidChangeNotificationIfNecessary");
// Every further selection change within this delay restarts the wait, so a run of quick changes,
// such as arrowing through the cards, is processed once, for the last of them.
constexpr double selectionSettleDelay = 0.1;

// Reads the modifiers at the moment of the call. Selection processing usually runs after the
// settle delay, so the key counts if the event current at that moment carries it, not the one that
// made the selection. False when there is no application instance.
bool optionKeyHeld()
{
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

} // namespace plmpaneinspected

// The pane and its helpers are kept by reference, so they must outlive this object; only the hooks
// are owned.
PLMPaneInspection::PLMPaneInspection(PLMEditorSubviewOwner& pane, PLMEditorCopyholder& copyholder,
    PLMEditorCorkboardOptions& options, PLMPaneRestoration& restoration, Hooks hooks)
    : m_pane(pane)
    , m_copyholder(copyholder)
    , m_options(options)
    , m_restoration(restoration)
    , m_hooks(std::move(hooks))
{
}

QWidget* PLMPaneInspection::copyholderView() const
{
    const PLMDockedCopyholder* docked = m_copyholder.dockedCopyholder();
    return docked ? docked->currentView() : nullptr;
}

JXBaseTextView* PLMPaneInspection::copyholderTextView() const
{
    const PLMDockedCopyholder* docked = m_copyholder.dockedCopyholder();
    return docked ? docked->textView() : nullptr;
}

// Focus alone is not enough: the copyholder's view must also exist and stand in a window.
// Otherwise the inspected item and text view come from the pane itself.
bool PLMPaneInspection::copyholderIsInspected() const
{
    if (!m_pane.dockedQuickRefPaneHasFirstResponder())
        return false;
    QWidget* view = copyholderView();
    return view && view->window();
}

// Picks the one item to inspect, or an empty identifier when there is no single answer. With A
// current and B and C selected the result is empty; with only B selected it is B in a view mode
// other than 0 or with content type 5, and A otherwise.
QString PLMPaneInspection::inspectedBinderDocumentUUIDForSelection(const PLMBinderDocumentList& selected) const
{
    const unsigned contentType = m_pane.editorContentType();
    if (contentType == 0)
        return {};
    if (selected.isEmpty()) {
        // An item of the editor representation type is not handed to the inspector, so nothing is
        // inspected while it is current and nothing is selected.
        const PLMBinderDocumentPointer current = m_pane.currentBinderDocument();
        if (current && current->type() == PLMBinderDocument::EditorRepresentationType)
            return {};
        return m_pane.currentBinderDocUUID();
    }
    if (selected.size() > 1)
        return {};
    const unsigned mode = m_pane.editorViewMode();
    if (mode != 0 || contentType == 5)
        return selected.first()->uniqueID();
    return m_pane.currentBinderDocUUID();
}

// The docked copyholder's item wins while it has the focus. Otherwise the stored identifier is
// looked up on each call, so no pointer to the item is held between calls; null without a binder
// controller or an identifier.
PLMBinderDocumentPointer PLMPaneInspection::inspectedBinderDocument() const
{
    if (copyholderIsInspected())
        return m_pane.dockedQuickReferenceBinderDocument();
    PLMBinderController* binder = m_pane.binderController();
    return binder && !m_inspectedBinderDocUUID.isEmpty() ? binder->binderDocumentForUniqueID(m_inspectedBinderDocUUID)
                                                         : nullptr;
}

JXBaseTextView* PLMPaneInspection::inspectedTextView() const
{
    if (copyholderIsInspected())
        return copyholderTextView();
    return m_pane.firstTextView();
}

// Asks only for the focus, not for a window as the inspected item does, and can return null if the
// docked copyholder has no view.
QWidget* PLMPaneInspection::currentDocumentOrQuickRefView() const
{
    if (m_pane.dockedQuickRefPaneHasFirstResponder())
        return copyholderView();
    return m_pane.currentView();
}

void PLMPaneInspection::corkboardOrOutlinerSelectionDidChange(const platform::Notification& notification)
{
    using namespace plmpaneinspected;
    QWidget* changed = nullptr;
    // Either controller may still be null. The sender is compared with their views, so a
    // notification from any other view leaves nothing to process, and one sent while a controller
    // restores its own selection is dropped.
    for (PLMGroupViewController* controller : {m_hooks.outliner(), m_hooks.corkboard()}) {
        if (controller && notification.object == static_cast<const void*>(controller->view())) {
            if (controller->isRestoringSelection())
                return;
            changed = controller->view();
        }
    }
    if (!changed || m_isRestoringOutlinerOrCorkboardSelection)
        return;
    // Here the change is handled before this method returns. The request for immediate handling
    // serves one change only, so it is cleared before the call.
    if (m_restoration.isRestoringSavedSelection() || m_nextSelectionAffectsOtherEditorImmediately) {
        m_nextSelectionAffectsOtherEditorImmediately = false;
        postInspectedDocumentDidChangeNotificationIfNecessary(changed);
        return;
    }
    // Only the pending selection processing is re-armed: other delayed work of the pane (a joined-text
    // rebuild, a filter) stays due. The requests are the pane's, which cancels them all as it goes.
    const void* pane = m_pane.paneIdentity();
    platform::cancelPreviousPerformRequests(pane, processSelectionAction);
    // The view may be destroyed before the delay runs out; the guarded pointer then turns null and
    // the change is skipped.
    QPointer<QWidget> view = changed;
    platform::performAfterDelay(pane, processSelectionAction, QVariant(), selectionSettleDelay, [this, view] {
        if (view)
            postInspectedDocumentDidChangeNotificationIfNecessary(view);
    });
}

void PLMPaneInspection::postInspectedDocumentDidChangeNotificationIfNecessary(QWidget* changedView)
{
    // Kept before the selection overwrites it, to decide below whether the inspected item changed.
    const QString oldInspected = m_inspectedBinderDocUUID;
    PLMGroupViewController* controller = nullptr;
    for (PLMGroupViewController* candidate : {m_hooks.outliner(), m_hooks.corkboard()}) {
        if (candidate && candidate->view() == changedView)
            controller = candidate;
    }
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    // If the view belongs to neither controller, the inspected identifier stays as it is, but the
    // notification steps below still run.
    if (controller) {
        const PLMBinderDocumentList selected = controller->selectedItems();
        m_inspectedBinderDocUUID = inspectedBinderDocumentUUIDForSelection(selected);
        const quint64 selectionAffectsMode = m_options.selectionAffectsMode();
        // Selecting nothing never disturbs the other editor or the copyholder. Mode 1 sends the
        // whole selection to the other editor, if the window is split; mode 2 sends only the first
        // selected item to a docked copyholder.
        if (!selected.isEmpty() && selectionAffectsMode != 0 && !m_hooks.altEditorIgnoresSelectionChange() && window) {
            if (selectionAffectsMode == 1 && window->documentSplitType() != 0) {
                PLMBinderDocumentList items = selected;
                if (plmpaneinspected::optionKeyHeld()) {
                    // With the key held, the descendants take the place of the selection itself.
                    // If there are none, the selection is opened as it is.
                    const PLMBinderDocumentList descendants = window->exportableDescendantsFromSelection(selected);
                    if (!descendants.isEmpty())
                        items = descendants;
                }
                window->openBinderDocuments_inOtherDocumentViewControllerThan(items, &m_pane);
            } else if (selectionAffectsMode == 2 && m_copyholder.dockedCopyholder()) {
                m_pane.openDockedQuickReferenceBinderDocument(selected.first());
            }
        }
    }
    // Cleared whether or not it held anything back, so ignoring applies to one processed change
    // and the next reaches the other editor again.
    m_hooks.setAltEditorIgnoresSelectionChange(false);

    // An empty identifier always counts as a change: A after A is none, B after A is one, and so
    // is empty after empty. Going from one multiple selection to another therefore still notifies.
    auto differs = [](const QString& now, const QString& before) { return now.isEmpty() || now != before; };
    auto& center = platform::NotificationCenter::defaultCenter();
    if (differs(m_inspectedBinderDocUUID, oldInspected))
        center.post(PLMDocumentViewControllerDidChangeInspectedDocumentNotification, m_pane.paneIdentity());
    // In view mode 1 the current item follows the inspected one, so a multiple selection leaves
    // the pane without a current item. The old identifier is read before the hook replaces it, and
    // the notification goes out after, when observers can read the new one.
    if (m_pane.editorViewMode() == 1) {
        const QString oldCurrent = m_pane.currentBinderDocUUID();
        m_hooks.setCurrentBinderDocUUID(m_inspectedBinderDocUUID);
        if (differs(m_inspectedBinderDocUUID, oldCurrent)) {
            center.post(PLMDocumentViewControllerDidChangeCurrentDocumentNotification, m_pane.paneIdentity());
            m_hooks.updateHeaderViewWithCurrentDocument();
            if (m_pane.isCurrentEditor())
                if (PLMBinderController* binder = m_pane.binderController())
                    binder->updateSecondarySelectionHighlight();
        }
    }
}

void PLMPaneInspection::ensureNextSelectionAffectsOtherEditorImmediately()
{
    // An ignore request still standing would make the processing skip the other editor, so it is
    // withdrawn along with asking for immediate handling.
    m_hooks.setAltEditorIgnoresSelectionChange(false);
    m_nextSelectionAffectsOtherEditorImmediately = true;
}

void PLMPaneInspection::setShowsInspectorUnlockButton(bool shows)
{
    // The header is only told of real changes; the stored value starts as false.
    if (shows == m_showsInspectorUnlockButton)
        return;
    m_showsInspectorUnlockButton = shows;
    m_pane.headerView()->setShowsInspectorUnlockButton(shows);
}

// Releases the window's lock without asking which pane holds it, unlike the toggle below.
void PLMPaneInspection::unlockInspector()
{
    if (PLMEditorPaneWindowPort* window = m_pane.mainWindowController())
        window->unlockInspector();
}

void PLMPaneInspection::toggleLockInspector()
{
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    if (!window)
        return;
    // Only a lock held by this pane is released. If another pane holds it, or none does, the
    // window is asked to lock the inspector to this one.
    if (window->lockedInspectorDocumentViewController() == static_cast<PLMEditorPanePort*>(&m_pane))
        window->unlockInspector();
    else
        window->lockInspectorToDocumentViewController(&m_pane);
}
