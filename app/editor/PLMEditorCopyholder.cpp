// The editor pane's side of its docked copyholder: docking and closing, what it shows and how that comes
// back when the project is opened again.
#include "app/editor/PLMEditorCopyholder.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMEditorSubviewOwner.h"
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

// Keeps the one copyholder docked in an editor pane and decides what it shows, when it goes and
// how it returns. Most calls reach it through openQuickRefSplitIfNecessary(), which docks one if
// needed, and then through copyholderDock(), which is null if the docked copyholder is of another
// kind. Closing also clears the remembered item, address and snapshot, which are what
// restoreDockedQuickRefPaneIfNecessary() reads. The pane and the restoration are held by reference
// and must outlive this object, and the hooks are called without a test, so the caller must fill
// them.
PLMEditorCopyholder::PLMEditorCopyholder(PLMEditorSubviewOwner& pane, Restoring& restoration, Hooks hooks)
    : m_pane(pane)
    , m_restoration(restoration)
    , m_hooks(std::move(hooks))
{
}

PLMEditorCopyholder::~PLMEditorCopyholder() = default;

// The header is told here on docking and on closing, so its second view matches m_copyholder. With
// nothing docked the focus flag falls too, or the window title would go on looking for a
// copyholder item.
void PLMEditorCopyholder::setDockedCopyholder(std::unique_ptr<PLMDockedCopyholder> copyholder)
{
    m_copyholder = std::move(copyholder);
    if (!m_copyholder)
        m_dockedQuickRefHasFocus = false;
    if (PLMHeaderView* header = m_pane.headerView())
        header->setSecondaryEditorViewController(m_copyholder ? m_copyholder->view() : nullptr);
}

PLMCopyholderDock* PLMEditorCopyholder::copyholderDock() const
{
    return dynamic_cast<PLMCopyholderDock*>(m_copyholder.get());
}

bool PLMEditorCopyholder::otherEditorUsesSideBySideCopyholder() const
{
    const PLMCopyholderDock* dock = m_hooks.otherEditorCopyholderDock();
    return dock && dock->usesSideBySideSplit();
}

// A copyholder already docked is kept with its content, so callers may call this before each load.
void PLMEditorCopyholder::openQuickRefSplitIfNecessary()
{
    if (m_copyholder || !m_pane.mainDocument())
        return;
    setDockedCopyholder(std::make_unique<PLMCopyholderDock>(m_pane));
}

void PLMEditorCopyholder::closeDockedQuickReferencePane()
{
    if (!m_copyholder)
        return;
    setDockedCopyholder(nullptr);
    // Both remembered values go, since a restore would otherwise bring the closed copyholder back.
    if (PLMEditorUIStates* states = m_pane.editorStates()) {
        states->copyholderBinderDocumentIdentifier.reset();
        states->copyholderExternalURL = QUrl();
    }
    // An empty value replaces the snapshot. For an autosave name of "main" the key is
    // "main.qrSnapshotInfo", the one the restore reads, and the restore accepts only a map there.
    // The split frames under ".qrSplitFrame" are left alone.
    if (m_pane.mainDocument() && !m_pane.autosaveName().isEmpty())
        PLMProjectUIStatesPort::of(m_pane.mainDocument())
            ->setUIElementState_forKey(QVariant(), m_pane.autosaveName() + QStringLiteral(".qrSnapshotInfo"));
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidChangeInspectedDocumentNotification, m_pane.paneIdentity());
}

void PLMEditorCopyholder::undockQuickReferencePanel()
{
    // The item is fetched before closing because closing destroys the copyholder that knows it.
    // Without an item the copyholder still closes, but no panel opens.
    const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument();
    closeDockedQuickReferencePane();
    if (item && m_pane.mainWindowController())
        m_pane.mainWindowController()->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

void PLMEditorCopyholder::loadQuickReferenceURL(const QUrl& url)
{
    openQuickRefSplitIfNecessary();
    if (PLMCopyholderDock* dock = copyholderDock())
        dock->loadQuickReferenceURL(url);
}

bool PLMEditorCopyholder::loadSnapshotInfoInAssistantEditor(const QVariantMap& info)
{
    // Checked before docking, so incomplete information does not leave an empty copyholder behind.
    if (!info.contains(QStringLiteral("SnapshotTitle")) || !info.contains(QStringLiteral("SnapshotInfo")))
        return false;
    openQuickRefSplitIfNecessary();
    PLMCopyholderDock* dock = copyholderDock();
    return dock && dock->loadSnapshotInfo(info);
}

QStringList PLMEditorCopyholder::recentCopyholderUUIDs() const
{
    const PLMCopyholderDock* dock = copyholderDock();
    return dock ? dock->recentCopyholderUUIDs() : QStringList();
}

// Tries one source only: a remembered item first, then an address, then a snapshot. An item
// identifier that no longer finds anything does not fall through to the address.
void PLMEditorCopyholder::restoreDockedQuickRefPaneIfNecessary()
{
    PLMEditorUIStates* states = m_pane.editorStates();
    if (!states || !m_pane.mainDocument())
        return;
    // The earlier value is put back at the end rather than false, so a restore already under way
    // around this call keeps its flag. The early returns come before the flag is raised.
    const bool wasRestoring = m_pane.isRestoringSavedSelection();
    m_restoration.setRestoringSavedSelection(true);
    bool shown = false;
    if (states->copyholderBinderDocumentIdentifier && !states->copyholderBinderDocumentIdentifier->isEmpty()) {
        const PLMBinderDocumentPointer item
            = PLMProjectItemsPort::of(m_pane.mainDocument())
                  ->binderDocumentForUniqueID(*states->copyholderBinderDocumentIdentifier);
        // A deleted item or a root folder brings back nothing, not even the frames.
        if (item && !PLMBinderController::documentsContainUnmovableRootFolder({item})) {
            openQuickRefSplitIfNecessary();
            // Used without a test because a main document was checked above, and with one the call
            // before leaves a copyholder docked.
            m_copyholder->setBinderDocument(item);
            shown = true;
        }
    } else if (states->copyholderExternalURL.isValid() && !states->copyholderExternalURL.isEmpty()) {
        const QUrl url = states->copyholderExternalURL;
        const QString scheme = url.scheme().toLower();
        const bool web = scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
        openQuickRefSplitIfNecessary();
        PLMCopyholderDock* dock = copyholderDock();
        if (dock && web
            && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAutomaticallyLoadWebPageBookmarks"))) {
            // A page named by a project from elsewhere loads only when the author asks.
            dock->viewer().showMessageViewButtonWithAction_title(
                [this, url] {
                    // The dock is looked up again on the press, since the copyholder may have been
                    // closed or replaced after the button was shown. The address is captured by
                    // value for the same reason.
                    if (PLMCopyholderDock* current = copyholderDock())
                        current->loadQuickReferenceURL(url);
                },
                platform::localized("Load Web Page"));
            // The title shows the address, so the author can see which page the button would load.
            dock->titleField()->setStringValue(url.toString());
        } else if (dock) {
            dock->loadQuickReferenceURL(url);
        }
        shown = dock != nullptr;
    } else if (!m_pane.autosaveName().isEmpty()) {
        const QVariant stored = PLMProjectUIStatesPort::of(m_pane.mainDocument())
                                    ->UIStateForKey(m_pane.autosaveName() + QStringLiteral(".qrSnapshotInfo"));
        if (stored.typeId() == QMetaType::QVariantMap)
            shown = loadSnapshotInfoInAssistantEditor(stored.toMap());
    }
    // Frames are applied only after something came back; they belong to a split that would
    // otherwise not exist.
    if (shown && !m_pane.autosaveName().isEmpty()) {
        const QVariant frames = PLMProjectUIStatesPort::of(m_pane.mainDocument())
                                    ->UIStateForKey(m_pane.autosaveName() + QStringLiteral(".qrSplitFrame"));
        if (PLMCopyholderDock* dock = copyholderDock(); dock && frames.canConvert<QStringList>())
            dock->restoreSplitFrameStrings(frames.toStringList());
    }
    m_restoration.setRestoringSavedSelection(wasRestoring);
}

void PLMEditorCopyholder::mainSplitControllerDidChangeSplitType()
{
    if (PLMCopyholderDock* dock = copyholderDock())
        dock->updateQuickRefPosition();
}

// --- Focus

void PLMEditorCopyholder::updateEditorOrDockedQuickRefFocusWithOldFirstResponder(QWidget* oldFirstResponder)
{
    // With the copyholder gone but the flag still raised, as discardDockedCopyholder() can leave
    // it, the method goes on so that focus in the content can lower the flag.
    if (!m_copyholder && !m_dockedQuickRefHasFocus)
        return;
    QWidget* now = QApplication::focusWidget();
    if (!now || !oldFirstResponder)
        return;
    QWidget* viewer = m_copyholder ? m_copyholder->view() : nullptr;
    QWidget* content
        = m_pane.isPaneViewLoaded() ? m_pane.paneView()->findChild<QWidget*>(QStringLiteral("holderView")) : nullptr;
    // A focus anywhere else (the binder, the header bar's title) leaves the flag as it was.
    if (viewer && viewer->isAncestorOf(now) && !m_dockedQuickRefHasFocus)
        m_dockedQuickRefHasFocus = true;
    else if (content && content->isAncestorOf(now) && m_dockedQuickRefHasFocus)
        m_dockedQuickRefHasFocus = false;
}

// Follows the remembered focus, so the title stays with the copyholder's item while the focus is
// in the binder or the header.
PLMBinderDocumentPointer PLMEditorCopyholder::binderDocumentForWindowTitle() const
{
    if (m_copyholder && m_dockedQuickRefHasFocus)
        return m_copyholder->binderDocument();
    return m_pane.currentBinderDocument();
}

QString PLMEditorCopyholder::titleForToolbarNavigationControl() const
{
    // Asks where the focus is now, unlike binderDocumentForWindowTitle(), which uses the
    // remembered flag.
    if (m_copyholder && m_pane.dockedQuickRefPaneHasFirstResponder()) {
        const PLMBinderDocumentPointer item = m_copyholder->binderDocument();
        return item && m_pane.mainDocument() ? item->displayTitleForMainDocument(m_pane.mainDocument())
                                             : platform::localized("No Selection");
    }
    if (const PLMBinderDocumentPointer item = m_pane.currentBinderDocument(); item && m_pane.mainDocument())
        return item->displayTitleForMainDocument(m_pane.mainDocument());
    return m_pane.editorContentType() == 5 ? platform::localized("Multiple Selection")
                                           : platform::localized("No Selection");
}

// --- Window layouts

void PLMEditorCopyholder::restoreQuickRefSplitViewFramesWithStrings(const std::optional<QStringList>& frames)
{
    // A layout with a copyholder needs an item to show: the first selected one, or else the first
    // in the outliner or corkboard. In modes 0 and 1 with no selection there is no candidate, and
    // nothing is docked.
    if (!m_copyholder) {
        PLMBinderDocumentList candidates = m_pane.selectedItems();
        if (candidates.isEmpty()) {
            if (m_pane.editorViewMode() == 3)
                candidates = m_hooks.outlinerContents();
            else if (m_pane.editorViewMode() == 2)
                candidates = m_hooks.corkboardContents();
        }
        if (candidates.isEmpty())
            return;
        m_pane.openDockedQuickReferenceBinderDocument(candidates.first());
    }
    if (PLMCopyholderDock* dock = copyholderDock(); dock && frames)
        dock->restoreSplitFrameStrings(*frames);
}

QStringList PLMEditorCopyholder::dockedQuickRefSplitViewFrameStrings() const
{
    const PLMCopyholderDock* dock = copyholderDock();
    return dock ? dock->splitFrameStrings() : QStringList();
}

// --- Panel and reveal

void PLMEditorCopyholder::openDockedQuickRefAsQuickReference()
{
    // The copyholder stays docked beside the new panel; undockQuickReferencePanel() is the one
    // that closes it.
    const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument();
    if (!item || !m_pane.mainWindowController()) {
        platform::beep();
        return;
    }
    m_pane.mainWindowController()->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

bool PLMEditorCopyholder::canRevealCopyholderItemInEditor() const
{
    const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument();
    if (!item)
        return false;
    // Only the outliner (3) and the corkboard (2) have items to select, and the item must be in
    // the list for the mode shown.
    const unsigned mode = m_pane.editorViewMode();
    if (mode != 2 && mode != 3)
        return false;
    const PLMBinderDocumentList shown
        = mode == 3 ? m_hooks.allDisclosableOutlinerItems() : m_hooks.allCorkboardIndexCards();
    return shown.contains(item);
}

void PLMEditorCopyholder::revealCopyholderItemInEditor()
{
    if (!canRevealCopyholderItemInEditor()) {
        platform::beep();
        return;
    }
    // The item cannot be null here, because the check above has already found it in the view.
    m_pane.selectItems({m_pane.dockedQuickReferenceBinderDocument()});
}

// --- Menu commands

void PLMEditorCopyholder::loadItemInAssistantEditor(QObject* sender)
{
    const QString uuid = platform::senderRepresentedObject(sender).toString();
    // An empty identifier is turned away before the project is asked, and ends in the same beep as
    // an unknown one.
    const PLMBinderDocumentPointer item = m_pane.mainDocument() && !uuid.isEmpty()
        ? PLMProjectItemsPort::of(m_pane.mainDocument())->binderDocumentForUniqueID(uuid)
        : nullptr;
    if (!item) {
        platform::beep();
        return;
    }
    m_pane.openDockedQuickReferenceBinderDocument(item);
}
