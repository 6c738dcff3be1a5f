// The editor pane's side of its docked copyholder: docking and closing, what it shows and how that comes
// back when the project is opened again.
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>

// Manages the one copyholder a pane can dock, held in m_copyholder. The split is made on demand by
// openQuickRefSplitIfNecessary, so loading methods call that first and then ask for the dock,
// which is null when nothing suitable is docked. Closing also clears the saved state that
// restoreDockedQuickRefPaneIfNecessary reads: an item identifier, an external address, or snapshot
// details kept under the pane's autosave name. The flag m_dockedQuickRefHasFocus remembers which
// side last had the focus and decides whose item names the window.
PLMCopyholderDock* PLMDocumentViewController::copyholderDock() const
{
    return dynamic_cast<PLMCopyholderDock*>(m_copyholder.get());
}

// Answers false when there is no window controller, no second pane, or no dock in that pane.
bool PLMDocumentViewController::otherEditorUsesSideBySideCopyholder() const
{
    PLMDocumentViewController* other
        = m_mainWindowController ? m_mainWindowController->splitDocumentViewControllerFor(this) : nullptr;
    const PLMCopyholderDock* dock = other ? other->copyholderDock() : nullptr;
    return dock && dock->usesSideBySideSplit();
}

// Keeps a copyholder that is already docked, so callers may call this before any load without
// losing it. Without a project nothing is made, which is why callers test the dock afterwards.
void PLMDocumentViewController::openQuickRefSplitIfNecessary()
{
    if (m_copyholder || !m_mainDocument)
        return;
    setDockedCopyholder(std::make_unique<PLMCopyholderDock>(*this));
}

void PLMDocumentViewController::closeDockedQuickReferencePane()
{
    if (!m_copyholder)
        return;
    setDockedCopyholder(nullptr);
    // Both saved values must go together with the dock, because the restore method would otherwise
    // bring the closed copyholder back.
    if (PLMEditorUIStates* states = editorStates()) {
        states->copyholderBinderDocumentIdentifier.reset();
        states->copyholderExternalURL = QUrl();
    }
    // Stores an invalid QVariant under the snapshot key. The restore method accepts a QVariantMap
    // and nothing else there, so this value counts as no snapshot.
    if (m_mainDocument && !m_autosaveName.isEmpty())
        PLMProjectUIStatesPort::of(m_mainDocument)
            ->setUIElementState_forKey(QVariant(), m_autosaveName + QStringLiteral(".qrSnapshotInfo"));
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidChangeInspectedDocumentNotification, this);
}

void PLMDocumentViewController::undockQuickReferencePanel()
{
    // The item has to be read before closing, since closing removes the copyholder it is read
    // from. Without an item the copyholder still closes, but no panel opens.
    const PLMBinderDocumentPointer item = dockedQuickReferenceBinderDocument();
    closeDockedQuickReferencePane();
    if (item && m_mainWindowController)
        m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

void PLMDocumentViewController::loadQuickReferenceURL(const QUrl& url)
{
    openQuickRefSplitIfNecessary();
    if (PLMCopyholderDock* dock = copyholderDock())
        dock->loadQuickReferenceURL(url);
}

bool PLMDocumentViewController::loadSnapshotInfoInAssistantEditor(const QVariantMap& info)
{
    // Both keys are required before the split is opened, so an incomplete map does not leave an
    // empty copyholder behind.
    if (!info.contains(QStringLiteral("SnapshotTitle")) || !info.contains(QStringLiteral("SnapshotInfo")))
        return false;
    openQuickRefSplitIfNecessary();
    PLMCopyholderDock* dock = copyholderDock();
    return dock && dock->loadSnapshotInfo(info);
}

QStringList PLMDocumentViewController::recentCopyholderUUIDs() const
{
    const PLMCopyholderDock* dock = copyholderDock();
    return dock ? dock->recentCopyholderUUIDs() : QStringList();
}

void PLMDocumentViewController::restoreDockedQuickRefPaneIfNecessary()
{
    PLMEditorUIStates* states = editorStates();
    if (!states || !m_mainDocument)
        return;
    // The former value is kept and put back at the end, so a call made during a wider restore does
    // not end that restore's state early.
    const bool wasRestoring = isRestoringSavedSelection();
    setRestoringSavedSelection(true);
    bool shown = false;
    // The saved sources are tried in a fixed order: item, address, snapshot. The presence of an
    // identifier alone picks this branch, so an identifier whose item is gone does not fall
    // through to a saved address or snapshot.
    if (states->copyholderBinderDocumentIdentifier && !states->copyholderBinderDocumentIdentifier->isEmpty()) {
        const PLMBinderDocumentPointer item
            = PLMProjectItemsPort::of(m_mainDocument)
                  ->binderDocumentForUniqueID(*states->copyholderBinderDocumentIdentifier);
        // A deleted item or a root folder brings back nothing, not even the frames.
        if (item && !PLMBinderController::documentsContainUnmovableRootFolder({item})) {
            openQuickRefSplitIfNecessary();
            m_copyholder->setBinderDocument(item);
            shown = true;
        }
    } else if (states->copyholderExternalURL.isValid() && !states->copyholderExternalURL.isEmpty()) {
        const QUrl url = states->copyholderExternalURL;
        const QString scheme = url.scheme().toLower();
        // Only http and https addresses can be held back by the setting; a file address, for
        // instance, loads at once even when the setting is off.
        const bool web = scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
        openQuickRefSplitIfNecessary();
        PLMCopyholderDock* dock = copyholderDock();
        if (dock && web
            && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAutomaticallyLoadWebPageBookmarks"))) {
            // A page named by a project from elsewhere loads only when the author asks.
            dock->viewer().showMessageViewButtonWithAction_title(
                [this, url] {
                    // The button may be pressed much later, when the copyholder could have been
                    // closed or replaced, so the dock is looked up again and not captured.
                    if (PLMCopyholderDock* current = copyholderDock())
                        current->loadQuickReferenceURL(url);
                },
                platform::localized("Load Web Page"));
            // Names the address beside the button, so the user can see which page would be loaded.
            dock->titleField()->setStringValue(url.toString());
        } else if (dock) {
            dock->loadQuickReferenceURL(url);
        }
        // A page still waiting behind its button counts as shown too, so the split gets its saved
        // frames back in that case as well.
        shown = dock != nullptr;
    } else if (!m_autosaveName.isEmpty()) {
        const QVariant stored = PLMProjectUIStatesPort::of(m_mainDocument)
                                    ->UIStateForKey(m_autosaveName + QStringLiteral(".qrSnapshotInfo"));
        if (stored.typeId() == QMetaType::QVariantMap)
            shown = loadSnapshotInfoInAssistantEditor(stored.toMap());
    }
    // The frames come last because they can only be applied to a dock that exists. If nothing was
    // brought back, they are left unread.
    if (shown && !m_autosaveName.isEmpty()) {
        const QVariant frames = PLMProjectUIStatesPort::of(m_mainDocument)
                                    ->UIStateForKey(m_autosaveName + QStringLiteral(".qrSplitFrame"));
        if (PLMCopyholderDock* dock = copyholderDock(); dock && frames.canConvert<QStringList>())
            dock->restoreSplitFrameStrings(frames.toStringList());
    }
    setRestoringSavedSelection(wasRestoring);
}

void PLMDocumentViewController::mainSplitControllerDidChangeSplitType()
{
    if (PLMCopyholderDock* dock = copyholderDock())
        dock->updateQuickRefPosition();
}

// --- Focus

void PLMDocumentViewController::updateEditorOrDockedQuickRefFocusWithOldFirstResponder(QWidget* oldFirstResponder)
{
    // Without a copyholder the method still goes on while the flag is set, so that focus in the
    // main content can clear it.
    if (!m_copyholder && !m_dockedQuickRefHasFocus)
        return;
    QWidget* now = QApplication::focusWidget();
    // QApplication reports no focus widget when none of its windows has the focus, for example
    // while another application is active. The flag is kept then, so the remembered side survives
    // the switch.
    if (!now || !oldFirstResponder)
        return;
    QWidget* viewer = m_copyholder ? m_copyholder->view() : nullptr;
    QWidget* content = isViewLoaded() ? view()->findChild<QWidget*>(QStringLiteral("holderView")) : nullptr;
    // A focus anywhere else (the binder, the header bar's title) leaves the flag as it was.
    if (viewer && viewer->isAncestorOf(now) && !m_dockedQuickRefHasFocus)
        m_dockedQuickRefHasFocus = true;
    else if (content && content->isAncestorOf(now) && m_dockedQuickRefHasFocus)
        m_dockedQuickRefHasFocus = false;
}

PLMBinderDocumentPointer PLMDocumentViewController::binderDocumentForWindowTitle() const
{
    // The flag alone is not enough: if it is set while no copyholder is docked, the pane's own
    // item is used.
    if (m_copyholder && m_dockedQuickRefHasFocus)
        return m_copyholder->binderDocument();
    return currentBinderDocument();
}

QString PLMDocumentViewController::titleForToolbarNavigationControl() const
{
    if (m_copyholder && dockedQuickRefPaneHasFirstResponder()) {
        // A focused copyholder without an item gives "No Selection" here and does not fall back to
        // the pane's item.
        const PLMBinderDocumentPointer item = m_copyholder->binderDocument();
        return item && m_mainDocument ? item->displayTitleForMainDocument(m_mainDocument)
                                      : platform::localized("No Selection");
    }
    if (const PLMBinderDocumentPointer item = currentBinderDocument(); item && m_mainDocument)
        return item->displayTitleForMainDocument(m_mainDocument);
    return m_editorContentType == 5 ? platform::localized("Multiple Selection") : platform::localized("No Selection");
}

// --- Window layouts

void PLMDocumentViewController::restoreQuickRefSplitViewFramesWithStrings(const std::optional<QStringList>& frames)
{
    // With nothing docked, an item has to be found to fill the copyholder: the first selected one,
    // else the first in the outliner (mode 3) or on the corkboard (mode 2). In other modes without
    // a selection nothing opens and the frames are ignored.
    if (!m_copyholder) {
        PLMBinderDocumentList candidates = selectedItems();
        if (candidates.isEmpty()) {
            if (editorViewMode() == 3)
                candidates = outlinerContents();
            else if (editorViewMode() == 2)
                candidates = corkboardContents();
        }
        if (candidates.isEmpty())
            return;
        openDockedQuickReferenceBinderDocument(candidates.first());
    }
    // Missing frames are allowed; the copyholder is then opened but keeps the split sizes it has.
    if (PLMCopyholderDock* dock = copyholderDock(); dock && frames)
        dock->restoreSplitFrameStrings(*frames);
}

QStringList PLMDocumentViewController::dockedQuickRefSplitViewFrameStrings() const
{
    const PLMCopyholderDock* dock = copyholderDock();
    return dock ? dock->splitFrameStrings() : QStringList();
}

// --- Panel and reveal

void PLMDocumentViewController::openDockedQuickRefAsQuickReference()
{
    const PLMBinderDocumentPointer item = dockedQuickReferenceBinderDocument();
    // Unlike undocking, this leaves the copyholder open and opens the panel in addition to it.
    if (!item || !m_mainWindowController) {
        platform::beep();
        return;
    }
    m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

bool PLMDocumentViewController::canRevealCopyholderItemInEditor() const
{
    const PLMBinderDocumentPointer item = dockedQuickReferenceBinderDocument();
    if (!item)
        return false;
    // Only the corkboard (2) and the outliner (3) have items to select, so other modes refuse even
    // when the pane's text belongs to the same item.
    const unsigned mode = editorViewMode();
    if (mode != 2 && mode != 3)
        return false;
    const PLMBinderDocumentList shown = mode == 3 ? allDisclosableOutlinerItems() : allCorkboardIndexCards();
    return shown.contains(item);
}

void PLMDocumentViewController::revealCopyholderItemInEditor()
{
    // Repeats the check that serves for enabling the command, because the item or the mode may
    // have changed since then. It also ensures that the item selected below is not null.
    if (!canRevealCopyholderItemInEditor()) {
        platform::beep();
        return;
    }
    selectItems({dockedQuickReferenceBinderDocument()});
}

// --- Menu commands

void PLMDocumentViewController::loadItemInAssistantEditor(QObject* sender)
{
    // The menu item carries the identifier of its target as represented object. An empty
    // identifier is not looked up and ends in the same beep as one that names no item.
    const QString uuid = platform::senderRepresentedObject(sender).toString();
    const PLMBinderDocumentPointer item = m_mainDocument && !uuid.isEmpty()
        ? PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(uuid)
        : nullptr;
    if (!item) {
        platform::beep();
        return;
    }
    openDockedQuickReferenceBinderDocument(item);
}
