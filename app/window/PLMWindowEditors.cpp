// The project window's split and its editors: which editor has the focus, the split and its buttons, the
// inspector lock, the binder selection mode; opening items in the editors, copyholders, quick reference and
// outside programs; moving the keyboard focus from view to view, choosing the inspector's pane, paging the
// other editor and stepping through a compared snapshot's changes; and the text, view-mode and window
// commands that go to the focused editor.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/window/PLMWindowEditors.h"

#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/controls/PLMCommandSending.h"
#include "app/controls/PLMHeaderView.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectModelPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMSnapshotChangeNavigation.h"
#include "app/ports/PLMWindowPort.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/window/PLMExternalEditorOpener.h"
#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMOutsideApplications.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMQuickReferencePanels.h"
#include "app/window/PLMSlideInPanel.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/window/PLMSplitButtonImages.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/window/PLMWindowOwners.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/ValidationPass.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <tuple>

namespace plmwindoweditors {

// The project's UI state keys of the editors and the split.
const QString SupportingDocumentViewIsCurrentKey = QStringLiteral("supportingDocumentViewIsCurrent");
// Set to true by focusDidChange when one of the sidebar's lists takes the keyboard and to false
// when an editor does. restoreKeyboardFocus reads it to choose between the sidebar's list and an
// editor.
const QString SidebarViewIsCurrentKey = QStringLiteral("sidebarViewIsCurrent");
// Holds 0 for a horizontal split and 1 for a vertical one, as storeLastDocumentSplitType writes
// it. These are not the split type numbers, where 0 means no split, 1 horizontal and 2 vertical.
const QString LastDocumentSplitTypeKey = QStringLiteral("lastDocumentSplitType");
const QString InspectorLockedDocumentKey = QStringLiteral("inspectorLockedDocumentAutosaveName");
// The two values stored under InspectorLockedDocumentKey. They name the position the locked editor
// held when the lock was stored, main or other, and not the editor's autosave name.
const QString InspectorLockedToMainEditor = QStringLiteral("mainEditor");
const QString InspectorLockedToAltEditor = QStringLiteral("altEditor");
// An autosave name belongs to the editor object and travels with it when the two editors are
// swapped. After a swap m_mainEditor can therefore carry the supporting name, and code that looks
// an editor up by name must compare with autosaveName() rather than assume a position.
const QString MainEditorName = QStringLiteral("mainDocumentEditor");
const QString SupportingEditorName = QStringLiteral("supportingDocumentEditor");
// The split commands' tags.
constexpr qint64 SplitToggleTag = 2002;
// Tag 2003 asks for split type 1, one editor above the other, and 2004 for split type 2, the
// editors side by side. Tag 2002 toggles between no split and the remembered orientation.
constexpr qint64 SplitHorizontallyTag = 2003;
constexpr qint64 SplitVerticallyTag = 2004;

// The web address a web page was imported from, when it is an http or https one.
QUrl originalURLOf(const PLMBinderDocumentList& items)
{
    // The command works on one page, so an empty selection, several items or a null item give an
    // empty address, which the callers test with isEmpty().
    if (items.size() != 1 || !items.first())
        return {};
    const QVariant value = items.first()->mediaSettings().value(QStringLiteral("OriginalURL"));
    // The setting may hold a URL or its text, and both forms end as a QUrl. A missing setting
    // gives an empty one.
    const QUrl url = value.canConvert<QUrl>() ? value.toUrl() : QUrl(value.toString());
    // The scheme is compared in lower case and only the two web schemes pass: a file or mailto
    // address, or text without a scheme, comes back as an empty URL and never reaches the browser.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}

} // namespace plmwindoweditors

namespace plmwindowselection {

// Names the delayed request that loads the sidebar's selection. The request's target is the
// PLMWindowEditors object itself, so cancelPendingSelectionLoad can drop it without knowing this
// name.
const QString LoadSelectionAction = QStringLiteral("setBinderDocumentsUsingBinderSelectionWithCurrentEvent");
// The sidebar's selection reaches the editors this long after it last changed.
constexpr double SelectionSettleDelay = 0.1;

// Without an application object a default-constructed event is returned, so callers can read its
// type and modifiers without a test of their own.
platform::Event currentApplicationEvent()
{
    const platform::Application* application = platform::Application::instance();
    return application ? application->currentEvent() : platform::Event();
}

// Turns rows into items in the order of the index set. The cast is static, so the view passed in
// must hold PLMBinderDocument items. Rows that give no item are left out, so the result can be
// shorter than the set of rows.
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

using namespace plmwindoweditors;
using namespace plmwindowselection;

namespace plmwindowopening {

// A null widget or container gives false, which lets callers pass the focus widget and views that
// may not exist. The equality test is needed because isAncestorOf is false for the widget itself.
bool isWithin(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Reads the modifiers of the event the application is handling now, or 0 without an application
// object. It has to be called while the command is being carried out, as a later event brings
// other modifiers.
quint64 currentModifierFlags()
{
    const platform::Application* application = platform::Application::instance();
    return application ? application->currentEvent().modifierFlags : 0;
}

// The menus an action stands in.
QList<const QMenu*> menusOf(const QObject* sender)
{
    // An action can stand in toolbars and other widgets as well, so the associated objects that
    // are not menus are skipped. A sender that is not an action gives an empty list, and callers
    // then keep their default pane.
    QList<const QMenu*> menus;
    if (const auto* action = qobject_cast<const QAction*>(sender)) {
        for (const QObject* object : action->associatedObjects()) {
            if (const auto* menu = qobject_cast<const QMenu*>(object))
                menus << menu;
        }
    }
    return menus;
}

// A platform menu item carries its own represented object; every other sender is asked for a
// dynamic property named representedObject. A null sender, or one without the property, gives an
// invalid QVariant.
QVariant representedObjectOf(const QObject* sender)
{
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return item->representedObject();
    return sender ? sender->property("representedObject") : QVariant();
}

} // namespace plmwindowopening

namespace plmwindowrouting {

constexpr int CardsAcrossMaximum = 100;

// The focused editor's program text editor, when it has one.
PLMTextEditorController* textEditorOf(const PLMDocumentViewController* editor)
{
    // The dynamic cast tells the program's own text editor from other implementations. Null means
    // that there is no editor, no text editor or one of another kind, and the page and line-number
    // commands use that result as their condition.
    auto* paneEditor = editor ? dynamic_cast<PLMEditorPaneTextEditor*>(editor->textEditorController()) : nullptr;
    return paneEditor ? &paneEditor->controller() : nullptr;
}

} // namespace plmwindowrouting

using namespace plmwindowrouting;

namespace {

// A folder without text of its own (the Draft folder, a collection) would turn into a blank page: choosing its
// corkboard or outline again while it shows keeps the cards or rows.
bool keepsGroupModeOfFolderWithoutText(PLMDocumentViewController& editor, PLMProjectPort* document, unsigned mode)
{
    // Applies only to content type 4 when the mode asked for is the one already shown and is the
    // corkboard (2) or the outline (3). In every other case the caller's ordinary toggling goes
    // on.
    if (editor.editorContentType() != 4 || editor.editorViewMode() != mode || (mode != 2 && mode != 3))
        return false;
    // These folders, and an editor without a first item, keep their cards or rows without a look
    // at any text.
    const PLMBinderDocumentPointer folder = editor.firstBinderDocument();
    if (!folder || folder->isSpecialRootFolderType() || folder->type() == PLMBinderDocument::EditorRepresentationType
        || folder->type() == PLMBinderDocument::LegacySavedSearchType)
        return true;
    // Text made up only of white space counts as no text. Without a project the text cannot be
    // read and the answer is false, so the mode toggles as usual.
    return document && PLMItemTextQueriesPort::of(document)->textStringForBinderDocument(folder).trimmed().isEmpty();
}

} // namespace

// The object starts without editors and without a split controller; setEditors and
// setSplitController supply them later. Until then documentSplitType() answers 0 and
// updateNavigableEditorIndicators() does nothing. The snapshot navigation is made here, so
// setSnapshotChangeNavigation is needed only to replace it.
PLMWindowEditors::PLMWindowEditors(
    PLMWindowPort& window, PLMEditorPaneWindowPort& panes, const PLMWindowOwners& owners, Hooks hooks)
    : m_window(window)
    , m_panes(panes)
    , m_owners(owners)
    , m_hooks(std::move(hooks))
    , m_snapshotChangeNavigation(makeSnapshotChangeNavigation())
{
}

// Redraws the icons from the image names that setSplitButtonImages left on each button as
// properties, so the split state and the modifier keys need not be worked out again. A button that
// is gone or was never given images is skipped.
void PLMWindowEditors::splitButtonIconThemeDidChange()
{
    for (QAbstractButton* button : {m_splitButton1.data(), m_splitButton2.data()})
        if (button && button->property("imageName").isValid())
            button->setIcon(PLMSplitButtonImages::icon(
                button->property("imageName").toString(), button->property("alternateImageName").toString()));
}

bool PLMWindowEditors::showsFormatBar() const
{
    return m_owners.formatBar() && m_owners.formatBar()->showsFormatBar();
}

void PLMWindowEditors::toggleFormatBar()
{
    if (PLMFormatBarToggle* formatBar = m_owners.formatBar())
        formatBar->toggleFormatBar();
}

// The order matters. The pending load captures this object, so it is dropped first, and the split
// controller goes while the editors still exist.
PLMWindowEditors::~PLMWindowEditors()
{
    cancelPendingSelectionLoad();
    // The split controller goes before the panes: their copyholders must not ask the window about it.
    m_splitController.reset();
}

// Drops the requests made with this object as their target, which is how the delayed load of the
// sidebar's selection is made. Inspector updates use the inspector as their target and are not
// touched here.
void PLMWindowEditors::cancelPendingSelectionLoad()
{
    platform::cancelPreviousPerformRequests(this);
}

// The current editor is cleared before the panes are told, so whatever they set off on the way out
// finds no focused editor. It is assigned directly because setCurrentDocumentViewController
// ignores null.
void PLMWindowEditors::tellEditorsWindowGoesAway()
{
    m_currentEditor = nullptr;
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()})
        if (pane)
            pane->windowWillGoAway();
}

// --- Setting up -------------------------------------------------------------------------------------------------

void PLMWindowEditors::setEditors(
    std::unique_ptr<PLMDocumentViewController> main, std::unique_ptr<PLMDocumentViewController> supporting)
{
    // Both editors must be non-null, since their views are named at once. The autosave names are
    // given before the main editor becomes current, and the split buttons come last because they
    // go into the editors' header bars.
    m_mainEditor = std::move(main);
    m_supportingEditor = std::move(supporting);
    setEditorAutosaveNames();
    m_mainEditor->view()->setObjectName(QStringLiteral("mainDocumentView"));
    m_supportingEditor->view()->setObjectName(QStringLiteral("supportingDocumentView"));
    setCurrentDocumentViewController(m_mainEditor.get());
    makeSplitButtons();
}

void PLMWindowEditors::makeSplitButtons()
{
    // Each editor's header bar carries a split button.
    for (auto [button, pane, name] : {std::tuple {&m_splitButton1, m_mainEditor.get(), "toggleSplitTypeButton1"},
             std::tuple {&m_splitButton2, m_supportingEditor.get(), "toggleSplitTypeButton2"}}) {
        auto* made = new QToolButton();
        made->setObjectName(QString::fromLatin1(name));
        // A click flips the checked state before clicked is emitted. toggleDocumentViewSplitType
        // therefore reads isChecked() as the state the user asks for: checked means split,
        // unchecked means close.
        made->setCheckable(true);
        made->setAutoRaise(true);
        // The button must not take the keyboard, because toggleDocumentViewSplitType reads the
        // window's focus widget in order to give the focus back to it afterwards.
        made->setFocusPolicy(Qt::NoFocus);
        // The button is also the context of the connection, so the connection ends with the
        // button.
        QObject::connect(made, &QToolButton::clicked, made, [this, made] { toggleDocumentViewSplitType(made); });
        // A right click offers both orientations, where the window system keeps Option-clicks for itself.
        made->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(made, &QWidget::customContextMenuRequested, made, [this, made](const QPoint& where) {
            // The menu lives on the stack: exec() returns once it has closed, and the menu and its
            // entries are destroyed at the end of this handler. The ticks are worked out anew each
            // time it opens.
            QMenu menu(made);
            menu.setObjectName(QStringLiteral("splitButtonMenu"));
            const quint64 type = documentSplitType();
            for (const auto& [title, tag, on] : {std::tuple {"Split Horizontally", SplitHorizontallyTag, type == 1},
                     std::tuple {"Split Vertically", qint64(2004), type == 2},
                     std::tuple {"No Split", SplitToggleTag, type == 0}}) {
                QAction* entry = menu.addAction(platform::localized(title));
                entry->setCheckable(true);
                entry->setChecked(on);
                // Choosing the ticked orientation again keeps the split as it is.
                QObject::connect(entry, &QAction::triggered, made, [this, tag = tag, on = on] {
                    // changeDocumentSplit reads the tag of the current orientation as a request to
                    // unsplit: with type 1, tag 2003 gives type 0. The ticked entry therefore has
                    // to be held back here. An unticked "No Split" passes tag 2002 while a split
                    // is open, which closes it.
                    if (!on)
                        changeDocumentSplit(tag);
                });
            }
            menu.exec(made->mapToGlobal(where));
        });
        *button = made;
        if (PLMHeaderView* header = pane->headerView())
            header->setButton(made);
    }
}

void PLMWindowEditors::setSplitController(std::unique_ptr<PLMMainSplitController> splitController)
{
    m_splitController = std::move(splitController);
}

// Sets the remembered orientation, the buttons' checked state and their images from the split as
// it now stands. The split must already have been restored, or the buttons would show the wrong
// state.
void PLMWindowEditors::restoreSplitButtons(const QVariant& lastSplitType)
{
    // An open split decides the orientation: type 1 gives true and type 2 gives false. With no
    // split the stored value decides, 0 giving true and 1 giving false. The isValid test is needed
    // because an invalid QVariant also converts to 0, and nothing stored has to mean vertical.
    m_docSplitButtonPerformsHorizontalSplit
        = documentSplitType() != 0 ? documentSplitType() == 1 : lastSplitType.isValid() && lastSplitType.toInt() == 0;
    // The checked state is set before the images, because setSplitButtonImages chooses each image
    // by isChecked().
    setSplitButtonsOn(documentSplitType() != 0);
    setSplitButtonImages(
        PLMSplitButtonImages::letterPart(documentSplitType() != 0, m_docSplitButtonPerformsHorizontalSplit, false));
}

void PLMWindowEditors::restoreBinderSelectionMode()
{
    if (PLMProjectPort* document = mainDocument()) {
        // Modes run from 0 to 5, so a larger stored value is brought down to 5, in which the
        // sidebar drives no editor: a stored 9 becomes 5.
        m_binderSelectionMode = std::min<quint64>(
            PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderSelectionAffectsMode, 5);
        m_loadsNonGroupsInOtherEditor = PLMProjectDisplayPort::of(*document)
                                            .crossPlatformUIStates()
                                            .binderSelectionAffectsLoadsNonGroupsInOtherEditor;
    }
}

// 0 is no split, 1 puts one editor above the other and 2 puts them side by side. The main editor
// is the lower one in type 1 and the left one in type 2.
quint64 PLMWindowEditors::documentSplitType() const
{
    // Once the split controller has gone the window is going away: not split.
    return m_splitController ? m_splitController->documentSplitType() : 0;
}

// Unlike documentSplitType(), this needs the split controller to be in place. The same holds for
// isInspectorVisible().
bool PLMWindowEditors::isBinderVisible() const
{
    return m_splitController->isBinderVisible();
}

bool PLMWindowEditors::isInspectorVisible() const
{
    return m_splitController->isInspectorVisible();
}

// Whether the inspector is locked is kept by the inspector, while m_lockedInspectorEditor says to
// which editor. The two are set in separate steps, so for a moment one can be ahead of the other.
bool PLMWindowEditors::isInspectorLocked() const
{
    PLMInspectorPort* shown = inspector();
    return shown && shown->isLocked();
}

void PLMWindowEditors::setQuickReferencePanels(std::unique_ptr<PLMQuickReferencePanels> panels)
{
    m_quickReferencePanels = std::move(panels);
}

void PLMWindowEditors::setOutsideApplications(std::unique_ptr<PLMOutsideApplications> applications)
{
    m_outsideApplications = std::move(applications);
}

// Null is ignored, so the navigation made in the constructor stays in use and cannot be removed
// through this call.
void PLMWindowEditors::setSnapshotChangeNavigation(std::unique_ptr<PLMSnapshotChangeNavigation> navigation)
{
    if (navigation)
        m_snapshotChangeNavigation = std::move(navigation);
}

// The provider is asked each time text is highlighted, so a change of colour takes effect without
// another call here. An empty provider leaves yellow in use.
void PLMWindowEditors::setCurrentHighlightColorProvider(std::function<QColor()> provider)
{
    m_highlightColorProvider = std::move(provider);
}

// --- The window as its ports give it -------------------------------------------------------------------------------

QWidget* PLMWindowEditors::window() const
{
    return m_window.window();
}

PLMProjectPort* PLMWindowEditors::mainDocument() const
{
    return m_window.mainDocument();
}

PLMBinderDocumentList PLMWindowEditors::binderOrSearchSelection() const
{
    return m_panes.binderOrSearchSelection();
}

PLMBinderDocumentList PLMWindowEditors::currentSelection() const
{
    return m_window.currentSelection();
}

bool PLMWindowEditors::isSearchActive() const
{
    return m_window.selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier;
}

// True for the search results as well as for a collection. Code that has to tell the two apart
// must ask isSearchActive() first, as nameOfCurrentBrowser() does.
bool PLMWindowEditors::isShowingSearchOrCollection() const
{
    return m_window.selectedBinderTabIdentifier() != PLMBinderTabIdentifier;
}

void PLMWindowEditors::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    m_window.revealBinderDocumentsInBinder(items);
}

void PLMWindowEditors::setEditorAutosaveNames()
{
    // The editors were swapped before the project was last closed: each keeps finding its own state.
    PLMProjectPort* document = mainDocument();
    // switchDocumentViewControllers records the autosave name of the editor in the main position.
    // If that was the supporting name, the two names are handed out crosswise here, and each name
    // stays with the position it had when it was recorded.
    const bool swapped = document
        && PLMProjectDisplayPort::of(*document).crossPlatformUIStates().primaryEditorAutosavename
            == SupportingEditorName;
    m_mainEditor->setAutosaveName(swapped ? SupportingEditorName : MainEditorName);
    m_supportingEditor->setAutosaveName(swapped ? MainEditorName : SupportingEditorName);
}

// --- The editors and the keyboard focus -----------------------------------------------------------------------

void PLMWindowEditors::restoreKeyboardFocus()
{
    PLMProjectPort* document = mainDocument();
    // Both a loaded window and the editors are needed. The project may be missing, and then the
    // main editor is the choice.
    if (!isWindowLoaded() || !m_mainEditor)
        return;
    QWidget* view = nullptr;
    // The sidebar is chosen only if it had the focus last and is visible now. If its list cannot
    // take the keyboard, the choice falls through to an editor.
    if (document && document->UIStateForKey(SidebarViewIsCurrentKey).toBool() && isBinderVisible())
        view = currentBrowserView();
    if (!view || !view->isEnabled() || view->focusPolicy() == Qt::NoFocus) {
        // The supporting editor counts only while the window is split, even if it was stored as
        // the current one.
        const bool supporting = document && document->UIStateForKey(SupportingDocumentViewIsCurrentKey).toBool()
            && documentSplitType() != 0;
        view = (supporting ? m_supportingEditor : m_mainEditor)->currentView();
    }
    if (!view)
        view = m_mainEditor->currentView();
    // An editor that shows nothing ("No Selection", as in a project never opened before) cannot take the
    // keyboard: the binder takes it, with a row selected so that the arrow keys move from there.
    const auto takesFocus = [](const QWidget* candidate) {
        return candidate && candidate->isEnabled() && candidate->focusPolicy() != Qt::NoFocus;
    };
    if (!takesFocus(view) && isBinderVisible()) {
        if (JXOutlineView* binder = m_window.binder(); takesFocus(binder)) {
            // The row is selected before the focus moves. While the binder is not yet the first
            // responder, binderSelectionDidChange ignores the change, so this selection does not
            // load an item into the editors.
            if (binder->selectedRowIndexes().isEmpty() && binder->numberOfRows() > 0)
                binder->selectRowIndexes(platform::IndexSet {0});
            view = binder;
        }
    }
    if (view)
        view->setFocus(Qt::OtherFocusReason);
}

// Gives 0 without an editor or before its view is loaded; the width is not worth loading a view
// for.
double PLMWindowEditors::currentEditorWidth() const
{
    if (!m_currentEditor || !m_currentEditor->isViewLoaded())
        return 0;
    return m_currentEditor->view()->width();
}

// Null means that the widget lies in neither editor, as with the sidebar, the inspector or another
// window. Views that are not loaded are passed over. A null widget also gives null, so the result
// of a focus change can be passed in as it is.
PLMDocumentViewController* PLMWindowEditors::paneContaining(const QWidget* widget) const
{
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (pane && pane->isViewLoaded() && (pane->view() == widget || pane->view()->isAncestorOf(widget)))
            return pane;
    }
    return nullptr;
}

// Follows a move of the keyboard focus. A widget inside an editor makes that editor current; a
// widget elsewhere leaves the current editor as it was, so commands sent from the sidebar or the
// inspector still have an editor to work on. The window title is brought up to date in both cases.
void PLMWindowEditors::focusDidChange(QWidget* old, QWidget* now)
{
    PLMDocumentViewController* pane = paneContaining(now);
    // The pane that holds the focus (or the current one) tells whether its copyholder has it.
    if (PLMDocumentViewController* focusPane = pane ? pane : m_currentEditor)
        focusPane->updateEditorOrDockedQuickRefFocusWithOldFirstResponder(old);
    // When another editor becomes current, setCurrentDocumentViewController updates the highlight
    // itself. It is done here for the two cases in which that call does nothing or is not made.
    if (!pane || pane == m_currentEditor) {
        if (PLMBinderController* controller = m_window.binderController())
            controller->updateSecondarySelectionHighlight();
    }
    if (pane) {
        // The editor has to become current before the state is stored, because the value stored
        // compares m_currentEditor with the supporting editor.
        setCurrentDocumentViewController(pane);
        if (PLMProjectPort* document = mainDocument()) {
            document->setUIElementState_forKey(
                m_currentEditor == m_supportingEditor.get(), SupportingDocumentViewIsCurrentKey);
            document->setUIElementState_forKey(false, SidebarViewIsCurrentKey);
        }
    } else if (sidebarListHasFocus()) {
        // Only the sidebar's own key changes. The key for the supporting editor keeps its value,
        // so it still tells which editor was last in use.
        if (PLMProjectPort* document = mainDocument())
            document->setUIElementState_forKey(true, SidebarViewIsCurrentKey);
    }
    m_panes.synchronizeWindowTitleWithDocumentName();
}

// Null and the editor that is already current are ignored, so it can be called on every focus
// change without repeating the updates below.
void PLMWindowEditors::setCurrentDocumentViewController(PLMDocumentViewController* editor)
{
    if (!editor || editor == m_currentEditor)
        return;
    // Assigned first, because the highlight, the header indicators, the inspector and the toolbar
    // calls below all depend on which editor is current.
    m_currentEditor = editor;
    m_panes.updateSourceListKeyViewLoopForCurrentDocumentViewController();
    updateNavigableEditorIndicators();
    if (PLMBinderController* controller = m_window.binderController())
        controller->updateSecondarySelectionHighlight();
    // The inspector follows the focus unless it is locked.
    if (!isInspectorLocked())
        showInspectedItemOf(m_currentEditor);
    // The toolbar shows the state of the focused editor, so it is refreshed once the new editor is
    // in place.
    if (PLMWindowToolbarControls* toolbar = m_owners.toolbar())
        toolbar->updateToolbar();
}

// Answers from the pair of editors and not from what is on screen: with no split it still returns
// the hidden supporting editor for the main one. An editor that is neither of the two, or null,
// gives null.
PLMDocumentViewController* PLMWindowEditors::splitDocumentViewControllerFor(
    const PLMDocumentViewController* editor) const
{
    if (editor == m_mainEditor.get())
        return m_supportingEditor.get();
    return editor == m_supportingEditor.get() ? m_mainEditor.get() : nullptr;
}

PLMDocumentViewController* PLMWindowEditors::unfocussedDocumentViewController() const
{
    return splitDocumentViewControllerFor(m_currentEditor);
}

// Finds the editor by its place in the splitter, because position and role do not agree in both
// orientations: the main editor is on the left when the editors are side by side but at the bottom
// when they are stacked.
PLMDocumentViewController* PLMWindowEditors::topOrLeftDocumentViewController() const
{
    // With no split both position questions give the focused editor.
    if (documentSplitType() == 0)
        return m_currentEditor;
    QWidget* first = m_splitController->documentSplitView()->widget(0);
    return paneContaining(first);
}

PLMDocumentViewController* PLMWindowEditors::bottomOrRightDocumentViewController() const
{
    if (documentSplitType() == 0)
        return m_currentEditor;
    QWidget* second = m_splitController->documentSplitView()->widget(1);
    return paneContaining(second);
}

QWidget* PLMWindowEditors::mainEditorView()
{
    return m_mainEditor->view();
}

QWidget* PLMWindowEditors::supportingEditorView()
{
    return m_supportingEditor->view();
}

// --- Splits ---------------------------------------------------------------------------------------------------

QString PLMWindowEditors::supportingDocumentViewIsCurrentAutosaveName()
{
    return SupportingDocumentViewIsCurrentKey;
}

QString PLMWindowEditors::inspectorLockedDocumentAutosaveName()
{
    return InspectorLockedDocumentKey;
}

// Both buttons show the same state. setChecked does not emit clicked, so setting it here does not
// start another toggle.
void PLMWindowEditors::setSplitButtonsOn(bool on)
{
    for (QAbstractButton* button : {m_splitButton1.data(), m_splitButton2.data()}) {
        if (!button)
            continue;
        button->setChecked(on);
        button->setToolTip(platform::localized(on ? "Close the split" : "Split the editor"));
    }
}

// The image depends on the letter part and on each button's own checked state, so call it after
// setSplitButtonsOn.
void PLMWindowEditors::setSplitButtonImages(const QString& letterPart)
{
    for (QAbstractButton* button : {m_splitButton1.data(), m_splitButton2.data()}) {
        if (!button)
            continue;
        const auto [image, alternate] = PLMSplitButtonImages::imageNames(letterPart, button->isChecked());
        // The names are kept on the button so that splitButtonIconThemeDidChange can draw the
        // icons again later.
        button->setProperty("imageName", image);
        button->setProperty("alternateImageName", alternate);
        button->setIcon(PLMSplitButtonImages::icon(image, alternate));
        button->setIconSize(QSize(16, 16));
    }
}

// Called when a modifier key goes down or up: the buttons show what a click would do with Option
// held, and go back when it is released. Only the images change here, not the remembered
// orientation.
void PLMWindowEditors::modifierFlagsDidChange()
{
    if (!isWindowLoaded())
        return;
    const platform::Application* application = platform::Application::instance();
    const quint64 flags = application ? application->currentEvent().modifierFlags : 0;
    setSplitButtonImages(PLMSplitButtonImages::letterPart(
        documentSplitType() != 0, m_docSplitButtonPerformsHorizontalSplit, flags & platform::ModifierFlag::Option));
}

// Closing a split can hide the widget that had the keyboard, and a widget outside the split's
// content must not get it from here. In both cases the main editor's view takes the focus instead.
void PLMWindowEditors::giveFocusBackTo(QWidget* focus)
{
    if (focus && focus->isVisible() && m_splitController->contentView()->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
    else if (QWidget* view = m_mainEditor->currentView())
        view->setFocus(Qt::OtherFocusReason);
}

// Called only while there is no split. The items and the view mode are in place before the split
// type changes, so the pane already has its content when it appears.
void PLMWindowEditors::openSplitWithType(quint64 type)
{
    // The supporting editor starts with what the main one shows, in the same view mode.
    m_supportingEditor->setBinderDocuments(m_mainEditor->binderDocumentsCopyForOtherSplit());
    m_supportingEditor->setEditorViewMode(m_mainEditor->editorViewMode());
    m_splitController->setDocumentSplitType(type);
}

// Serves both split buttons and callers without a button. An unchecked button without Option
// closes the split. Option opens one, or turns an open one, and inverts the remembered
// orientation. Anything else opens a split in the remembered orientation, or applies that
// orientation to an open one.
void PLMWindowEditors::toggleDocumentViewSplitType(QAbstractButton* sender)
{
    const quint64 oldType = documentSplitType();
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    const bool senderIsSplitButton = sender && (sender == m_splitButton1 || sender == m_splitButton2);
    // The click changed only the button that was pressed; its twin in the other header has to
    // follow so that both show the same state.
    if (senderIsSplitButton) {
        QAbstractButton* other = sender == m_splitButton1 ? m_splitButton2 : m_splitButton1;
        if (other)
            other->setChecked(sender->isChecked());
    }
    const platform::Application* application = platform::Application::instance();
    const bool optionHeld = application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
    if (sender && !sender->isChecked() && !optionHeld) {
        // Closing keeps the editor whose header holds the pressed button.
        PLMHeaderView* supportingHeader = m_supportingEditor->headerView();
        PLMDocumentViewController* kept
            = supportingHeader && supportingHeader->button() == sender ? m_supportingEditor.get() : m_mainEditor.get();
        // With no split there is nothing to close, and the click then only returns the focus to
        // the editor.
        if (oldType != 0)
            closeSplitKeeping(kept);
        // closeSplitKeeping has moved the kept editor into the main position, so m_mainEditor is
        // right here whichever button was pressed.
        if (QWidget* view = m_mainEditor->currentView())
            view->setFocus(Qt::OtherFocusReason);
        updateNavigableEditorIndicators();
        return;
    }
    // Option is taken before the checked state: a click on a checked button has just unchecked it,
    // but with Option held it means a turn and not a close. The buttons are therefore checked
    // again below.
    if (optionHeld) {
        if (oldType != 0)
            switchDocumentViewControllers();
        setSplitButtonsOn(true);
        // What a further Option-click would give: the orientation before the inversion.
        setSplitButtonImages(m_docSplitButtonPerformsHorizontalSplit ? QStringLiteral("H") : QStringLiteral("V"));
        // The inversion comes after the image and before the type is worked out. For example, a
        // split of type 1 with the flag true shows "H", turns the flag to false and becomes type
        // 2.
        m_docSplitButtonPerformsHorizontalSplit = !m_docSplitButtonPerformsHorizontalSplit;
    } else {
        setSplitButtonsOn(true);
        setSplitButtonImages(QStringLiteral("None"));
    }
    const quint64 type = m_docSplitButtonPerformsHorizontalSplit ? 1 : 2;
    if (oldType == 0)
        openSplitWithType(type);
    else
        m_splitController->setDocumentSplitType(type);
    // The editor named as the main one goes back to the main position.
    if (oldType == 0 && m_mainEditor->autosaveName() == SupportingEditorName)
        switchDocumentViewControllers();
    // Done after the split and any swap, because the check for a visible widget must see the final
    // arrangement.
    giveFocusBackTo(focus);
    storeLastDocumentSplitType();
    updateNavigableEditorIndicators();
}

// Asks both editors' copyholder docks, since one copyholder placed side by side in either editor
// is enough. Editors or docks that do not exist are skipped.
bool PLMWindowEditors::editorHasSideBySideCopyholder() const
{
    for (const PLMDocumentViewController* editor : {m_mainEditor.get(), m_supportingEditor.get()}) {
        const PLMCopyholderDock* dock = editor ? editor->copyholderDock() : nullptr;
        if (dock && dock->usesSideBySideSplit())
            return true;
    }
    return false;
}

void PLMWindowEditors::mainSplitControllerDidChangeSplitType()
{
    // Unsplit, the main editor alone shows and has the focus, and the inspector lock has no editor to keep.
    if (documentSplitType() == 0) {
        // The supporting editor is no longer shown, so it must not stay current: commands would go
        // to an editor the user cannot see.
        if (m_currentEditor != m_mainEditor.get())
            setCurrentDocumentViewController(m_mainEditor.get());
        if (m_lockedInspectorEditor)
            setLockedInspectorDocumentViewController(nullptr);
    }
    // The docked copyholders keep their content and turn to run across the new editor split.
    for (PLMDocumentViewController* editor : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (editor)
            editor->mainSplitControllerDidChangeSplitType();
    }
    updateNavigableEditorIndicators();
}

void PLMWindowEditors::storeLastDocumentSplitType()
{
    if (PLMProjectPort* document = mainDocument())
        document->setUIElementState_forKey(m_docSplitButtonPerformsHorizontalSplit ? 0 : 1, LastDocumentSplitTypeKey);
}

// Ends a split and leaves the given editor as the main one. The swap has to come first, because
// every later step works on m_mainEditor as the editor that stays and on m_supportingEditor as the
// one that goes.
void PLMWindowEditors::closeSplitKeeping(PLMDocumentViewController* kept)
{
    // The pane that stays takes the main position.
    if (kept == m_supportingEditor.get())
        switchDocumentViewControllers();
    // With one editor left there is nothing to choose between, so the lock is released in the
    // inspector, in this object and in the stored state. An invalid QVariant replaces the stored
    // value.
    if (isInspectorLocked() || m_lockedInspectorEditor) {
        if (inspector())
            inspector()->setLocked(false);
        setLockedInspectorDocumentViewController(nullptr);
        if (PLMProjectPort* document = mainDocument())
            document->setUIElementState_forKey(QVariant(), InspectorLockedDocumentKey);
    }
    // Set before the split closes, so that mainSplitControllerDidChangeSplitType already finds the
    // main editor current.
    setCurrentDocumentViewController(m_mainEditor.get());
    m_splitController->setDocumentSplitType(0);
    // The hidden editor is unlocked and emptied, so the next split does not start with an old
    // lock. openSplitWithType fills it again.
    m_supportingEditor->setLockedInPlace(false);
    m_supportingEditor->setBinderDocuments({});
    setSplitButtonsOn(false);
    setSplitButtonImages(m_docSplitButtonPerformsHorizontalSplit ? QStringLiteral("H") : QStringLiteral("V"));
    // Asked for explicitly, because setCurrentDocumentViewController returns early when the kept
    // editor was already current and would then not update the inspector.
    showInspectedItemOf(m_mainEditor.get());
}

void PLMWindowEditors::setDocumentSplitType(quint64 type)
{
    // A type above 2 is refused, and the current type is ignored, so a request to close when there
    // is no split does nothing.
    if (type > 2 || type == documentSplitType())
        return;
    // Read before the change, since the widget that has the focus may be hidden once the split is
    // different.
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    if (type == 0) {
        closeSplitKeeping(m_currentEditor);
    } else {
        if (documentSplitType() == 0)
            openSplitWithType(type);
        else
            m_splitController->setDocumentSplitType(type);
        // Remembered only for an open split. Closing leaves the orientation alone, so the next
        // toggle opens the same kind of split again.
        m_docSplitButtonPerformsHorizontalSplit = type == 1;
        setSplitButtonsOn(true);
        setSplitButtonImages(QStringLiteral("None"));
    }
    giveFocusBackTo(focus);
    storeLastDocumentSplitType();
    updateNavigableEditorIndicators();
}

// Works out the type wanted from a menu tag. With no split and a remembered horizontal
// orientation, tag 2002 gives 1; with any split open it gives 0. Tag 2003 gives 1, or 0 if the
// split is already horizontal. Every other tag is treated as the vertical command.
void PLMWindowEditors::changeDocumentSplit(qint64 tag)
{
    const quint64 current = documentSplitType();
    quint64 type = 0;
    if (tag == SplitToggleTag)
        type = current == 0 ? (m_docSplitButtonPerformsHorizontalSplit ? 1 : 2) : 0;
    else if (tag == SplitHorizontallyTag)
        type = current == 1 ? 0 : 1;
    else
        type = current == 2 ? 0 : 2;
    // Changing the orientation of a split swaps the editors, so that the left pane becomes the upper one.
    if (type != 0 && current != 0 && type != current)
        switchDocumentViewControllers();
    setDocumentSplitType(type);
    updateNavigableEditorIndicators();
}

// Keeps the address of the registry for performRoutedCommand, so the registry has to stay alive
// for as long as commands are sent that way. The handlers capture this object and look up the
// current editor only when they run.
void PLMWindowEditors::registerCommands(platform::CommandRegistry& commands)
{
    // The split's handlers call its work directly (the registry's lookup, the handler, the work).
    m_registeredCommands = &commands;
    registerRoutedCommands(commands);
    using platform::ControlState;
    // A menu can be validated before the window is loaded, and the split then counts as closed.
    const auto splitType = [this] { return isWindowLoaded() ? documentSplitType() : 0; };
    commands.add(
        plmcommand::changeDocumentSplit, [this](QObject* sender) { changeDocumentSplit(platform::senderTag(sender)); },
        [splitType](platform::MenuItemState& item) {
            const quint64 type = splitType();
            const bool on = (item.tag == SplitToggleTag && type == 0) || (item.tag == SplitHorizontallyTag && type == 1)
                || (item.tag == SplitVerticallyTag && type == 2);
            // At most one of the three tags matches the current type, so the menu shows one tick
            // for the way the window is split now.
            item.state = on ? ControlState::On : ControlState::Off;
            return true;
        });
    commands.add(
        plmcommand::switchDocumentsInSplit, [this](QObject*) { switchDocumentViewControllers(); },
        [this, splitType](platform::MenuItemState&) {
            // Swapping is disabled with no split and while either editor is locked in place.
            return splitType() != 0 && !m_mainEditor->lockedInPlace() && !m_supportingEditor->lockedInPlace();
        });
    commands.add(plmcommand::closeSupportingDocumentView, [this](QObject*) { closeSupportingDocumentView(); });
    commands.add(
        plmcommand::changeBinderSelectionMode,
        [this](QObject* sender) { setBinderSelectionMode(quint64(std::max<qint64>(0, platform::senderTag(sender)))); },
        [this, splitType](platform::MenuItemState& item) {
            item.state = quint64(item.tag) == binderSelectionMode() ? ControlState::On : ControlState::Off;
            // The selection mode says what a click in the binder does, so it can be changed only
            // while the binder is visible. The tick above is set all the same.
            if (!isWindowLoaded() || !isBinderVisible())
                return false;
            // With no split, modes 0 to 4 all load into the one editor, so only 0 and 5, which
            // stops the sidebar from driving it, are offered.
            return splitType() != 0 || item.tag == 0 || item.tag == 5;
        });
    commands.add(
        plmcommand::toggleBinderSelectionModeLoadsNonGroupsInOtherEditor,
        [this] {
            setBinderSelectionModeLoadsNonGroupsInOtherEditor(!binderSelectionModeLoadsNonGroupsInOtherEditor());
        },
        [this, splitType](platform::MenuItemState& item) {
            // In mode 4 the title can name a fixed place, because single documents then go to the
            // right or bottom editor. In the other modes the target depends on the mode, so the
            // title says "Other".
            const quint64 type = splitType();
            const quint64 mode = binderSelectionMode();
            if (mode == 4 && type != 0)
                item.title = platform::localized(
                    type == 2 ? "Open Non-Group Items on Right" : "Open Non-Group Items on Bottom");
            else
                item.title = platform::localized("Open Non-Group Items in Other");
            item.state = binderSelectionModeLoadsNonGroupsInOtherEditor() ? ControlState::On : ControlState::Off;
            // Enabled for the modes in which the loading code reads this option: 1, 2 and 4, and
            // only with a split.
            return isWindowLoaded() && isBinderVisible() && type != 0 && (mode == 1 || mode == 2 || mode == 4);
        });
}

// The focused editor stays, whichever position it holds, so closing by this command never takes
// away the text the user is working in.
void PLMWindowEditors::closeSupportingDocumentView()
{
    if (documentSplitType() != 0)
        closeSplitKeeping(m_currentEditor);
    if (QWidget* view = m_mainEditor->currentView())
        view->setFocus(Qt::OtherFocusReason);
    updateNavigableEditorIndicators();
}

// Swaps the two editors' roles and places. The objects stay the same, so m_currentEditor and
// m_lockedInspectorEditor still point to the editors they pointed to before, and each editor keeps
// its autosave name, items and view mode.
void PLMWindowEditors::switchDocumentViewControllers()
{
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    std::swap(m_mainEditor, m_supportingEditor);
    // The views are placed only after the pointers have been swapped, because the controller has
    // to arrange them by their new roles.
    m_splitController->placeEditorViews();
    if (focus && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    // Records which editor is now the main one, so that setEditorAutosaveNames can give the names
    // out the same way when the project is next opened.
    if (PLMProjectPort* document = mainDocument())
        PLMProjectDisplayPort::of(*document).crossPlatformUIStates().primaryEditorAutosavename
            = m_mainEditor->autosaveName();
    updateNavigableEditorIndicators();
}

// --- The inspector lock ---------------------------------------------------------------------------------------

PLMDocumentViewController* PLMWindowEditors::inspectedDocumentViewController() const
{
    // The lock decides only when it also has an editor. If the inspector is locked and no editor
    // is recorded, the focused editor is the one inspected.
    return isInspectorLocked() && m_lockedInspectorEditor ? m_lockedInspectorEditor : m_currentEditor;
}

// Null means no lock and takes the unlock button away from both panes. With an editor given, that
// pane alone shows the button.
void PLMWindowEditors::setLockedInspectorDocumentViewController(PLMDocumentViewController* editor)
{
    m_lockedInspectorEditor = editor;
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (pane)
            pane->setShowsInspectorUnlockButton(pane == editor);
    }
}

void PLMWindowEditors::storeInspectorLock()
{
    PLMProjectPort* document = mainDocument();
    // While the stored lock is being restored nothing is written: the inspector's notification
    // names the focused editor and would overwrite the value being restored.
    if (!document || m_restoringInspectorLock)
        return;
    if (!m_lockedInspectorEditor)
        document->setUIElementState_forKey(QVariant(), InspectorLockedDocumentKey);
    else
        document->setUIElementState_forKey(
            m_lockedInspectorEditor == m_mainEditor.get() ? InspectorLockedToMainEditor : InspectorLockedToAltEditor,
            InspectorLockedDocumentKey);
}

// Locks the inspector to one editor, which need not be the focused one. A pane that is not one of
// this window's two editors is ignored.
void PLMWindowEditors::lockInspectorToDocumentViewController(PLMEditorPanePort* editor)
{
    auto* pane = dynamic_cast<PLMDocumentViewController*>(editor);
    if (!inspector() || (pane != m_mainEditor.get() && pane != m_supportingEditor.get()))
        return;
    // Setting the lock makes the inspector announce it, and inspectorDidChangeLockedState then
    // records the focused editor. The comparison below comes after that: if the pane wanted is the
    // focused one the work is done, otherwise the editor and its item are corrected here.
    inspector()->setLocked(true);
    if (pane == m_lockedInspectorEditor)
        return;
    setLockedInspectorDocumentViewController(pane);
    inspector()->setBinderDocument(pane->inspectedBinderDocument());
    storeInspectorLock();
}

void PLMWindowEditors::unlockInspector()
{
    // Only the inspector's own state changes here. inspectorDidChangeLockedState clears the
    // recorded editor, stores the change and shows the focused editor's item again.
    if (inspector())
        inspector()->setLocked(false);
}

void PLMWindowEditors::inspectorDidChangeLockedState(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    // The notification reaches the windows of other projects too, so one sent for another project
    // is ignored, as is one that comes before the editors are set.
    if (!document || notification.object != document->notificationObject() || !m_mainEditor)
        return;
    const bool locked = isInspectorLocked();
    // A lock is taken to be for the editor that has the focus. Callers that want the other editor
    // set it themselves afterwards, as lockInspectorToDocumentViewController does.
    setLockedInspectorDocumentViewController(locked ? m_currentEditor : nullptr);
    storeInspectorLock();
    // Unlocked, the inspector follows the focused editor again.
    if (!locked)
        showInspectedItemOf(m_currentEditor);
}

// Delays the update to a later pass and reads the item only then, so the inspector gets what the
// editor shows at that time and not what it showed when the request was made.
void PLMWindowEditors::showInspectedItemOf(PLMDocumentViewController* editor)
{
    if (!inspector() || !editor)
        return;
    // The last request of a pass wins: several changes in one pass show only the last item.
    platform::cancelPreviousPerformRequests(inspector());
    platform::performAfterDelay(inspector(), QStringLiteral("setBinderDocument"), QVariant(), 0, [this, editor] {
        // By the time this runs the inspector may be gone and the captured editor no longer in
        // use. The pointer is compared with the two live editors before it is used.
        if (inspector() && (editor == m_mainEditor.get() || editor == m_supportingEditor.get()))
            inspector()->setBinderDocument(editor->inspectedBinderDocument());
    });
}

// Each editor announces its own changes. Only those of the inspected editor count, so with the
// inspector locked, moving about in the other editor leaves it alone.
void PLMWindowEditors::documentViewDidChangeInspectedBinderDocument(const platform::Notification& notification)
{
    if (!m_mainEditor)
        return;
    PLMDocumentViewController* editor = nullptr;
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        // The sender is compared by address as a PLMDocumentViewController pointer, so an editor
        // has to post its notification with that same pointer as the object.
        if (notification.object == static_cast<const void*>(pane))
            editor = pane;
    }
    if (editor && editor == inspectedDocumentViewController())
        showInspectedItemOf(editor);
}

void PLMWindowEditors::restoreInspectorLock()
{
    PLMProjectPort* document = mainDocument();
    if (!document || !inspector())
        return;
    const QString stored = document->UIStateForKey(InspectorLockedDocumentKey).toString();
    // The other editor can be restored only while a split shows it. A missing value, an unknown
    // one, or the other editor with no split restores no lock.
    PLMDocumentViewController* editor = stored == InspectorLockedToMainEditor ? m_mainEditor.get()
        : stored == InspectorLockedToAltEditor && documentSplitType() != 0    ? m_supportingEditor.get()
                                                                              : nullptr;
    if (!editor)
        return;
    // The inspector announces its lock at once, naming the focused editor; the stored value stays as it is.
    m_restoringInspectorLock = true;
    // The lock comes first and the editor second: the inspector's announcement sets the focused
    // editor, and the next line replaces it with the stored one.
    inspector()->setLocked(true);
    setLockedInspectorDocumentViewController(editor);
    m_restoringInspectorLock = false;
}

QString PLMWindowEditors::nameOfCurrentEditor() const
{
    // The main editor is the left one in a vertical split but the bottom one in a horizontal
    // split, which is why the two cases seem to be the wrong way round.
    const bool isMain = m_currentEditor == m_mainEditor.get();
    switch (documentSplitType()) {
    case 2:
        return platform::localized(isMain ? "Left Editor" : "Right Editor");
    case 1:
        return platform::localized(isMain ? "Bottom Editor" : "Top Editor");
    default:
        return platform::localized("Editor");
    }
}

// --- The binder selection mode --------------------------------------------------------------------------------

QString PLMWindowEditors::nameOfOtherEditor() const
{
    // Names the place of the editor that does not have the focus. If the supporting editor is
    // current, the other one is the main editor: left or bottom.
    const bool isSupporting = m_currentEditor == m_supportingEditor.get();
    switch (documentSplitType()) {
    case 2:
        return platform::localized(isSupporting ? "Left Editor" : "Right Editor");
    case 1:
        return platform::localized(isSupporting ? "Bottom Editor" : "Top Editor");
    default:
        return platform::localized("Other Editor");
    }
}
// Sets the mode here and in the project's UI state, from which restoreBinderSelectionMode reads it
// again. The header indicators show which editor the sidebar drives, so they are updated last.
void PLMWindowEditors::setBinderSelectionMode(quint64 mode)
{
    m_binderSelectionMode = mode;
    if (PLMProjectPort* document = mainDocument())
        PLMProjectDisplayPort::of(document)->crossPlatformUIStates().binderSelectionAffectsMode = mode;
    updateNavigableEditorIndicators();
}

void PLMWindowEditors::setBinderSelectionModeLoadsNonGroupsInOtherEditor(bool flag)
{
    m_loadsNonGroupsInOtherEditor = flag;
    if (PLMProjectPort* document = mainDocument())
        PLMProjectDisplayPort::of(document)->crossPlatformUIStates().binderSelectionAffectsLoadsNonGroupsInOtherEditor
            = flag;
    updateNavigableEditorIndicators();
}

QList<PLMDocumentViewController*> PLMWindowEditors::documentViewControllersAffectedByBinderIgnoringAffectsNone(
    bool ignoreAffectsNone) const
{
    if (!m_currentEditor)
        return {};
    // Tested before the split, because mode 5 drives no editor even in an undivided window.
    // Callers that need an editor in any case pass true and get the focused one.
    if (m_binderSelectionMode == 5)
        return ignoreAffectsNone ? QList<PLMDocumentViewController*> {m_currentEditor}
                                 : QList<PLMDocumentViewController*> {};
    const quint64 splitType = documentSplitType();
    if (splitType == 0)
        return {m_currentEditor};
    // In a split, mode 0 drives the focused editor, 3 the other one and 4 both. Mode 1 means left
    // or top, and mode 2 right or bottom. For example, mode 1 gives the main editor when they are
    // side by side, where it is on the left, but the supporting editor when they are stacked,
    // where that one is on top.
    switch (m_binderSelectionMode) {
    case 4:
        return {m_mainEditor.get(), m_supportingEditor.get()};
    case 3:
        return {unfocussedDocumentViewController()};
    case 0:
        return {m_currentEditor};
    case 1:
        return {splitType == 2 ? m_mainEditor.get() : m_supportingEditor.get()};
    default:
        return {splitType == 2 ? m_supportingEditor.get() : m_mainEditor.get()};
    }
}

QWidget* PLMWindowEditors::currentBrowserView() const
{
    // Each sidebar tab has its own list, and only the one on show can sensibly take the focus. An
    // identifier that is neither search nor collection gives the binder.
    const QString tab = m_window.selectedBinderTabIdentifier();
    if (tab == PLMSearchResultsTabIdentifier)
        return m_window.searchResultsTable();
    if (tab == PLMCollectionTabIdentifier)
        return m_window.arbitraryCollectionTable();
    return m_window.binder();
}

bool PLMWindowEditors::sourceListHasFirstResponder() const
{
    return ObjectFirstResponder::hasFirstResponder(m_window.binder())
        || ObjectFirstResponder::hasFirstResponder(m_window.searchResultsTable())
        || ObjectFirstResponder::hasFirstResponder(m_window.arbitraryCollectionTable());
}
// --- The pane a sender belongs to and the go-to commands ---------------------------------------------------------

PLMDocumentViewController* PLMWindowEditors::docViewControllerForSender(const QObject* sender) const
{
    // The pane is looked for in three steps: the focused editor is the default, an editor named by
    // the sender replaces it, and an editor whose go-to menu holds the action wins over both.
    PLMDocumentViewController* pane = m_currentEditor;
    const QVariant represented = plmwindowopening::representedObjectOf(sender);
    QString name;
    // The represented object is either the autosave name itself or a map that holds it under
    // EditorAutosaveName. Any other type leaves the name empty and the default in place.
    if (represented.typeId() == QMetaType::QString)
        name = represented.toString();
    else if (represented.typeId() == QMetaType::QVariantMap)
        name = represented.toMap().value(QStringLiteral("EditorAutosaveName")).toString();
    if (!name.isEmpty()) {
        // A name that matches neither editor is ignored, and the focused editor stays the choice.
        if (m_mainEditor && name == m_mainEditor->autosaveName())
            pane = m_mainEditor.get();
        else if (m_supportingEditor && name == m_supportingEditor->autosaveName())
            pane = m_supportingEditor.get();
    }
    for (const QMenu* menu : plmwindowopening::menusOf(sender)) {
        if (m_mainEditor && m_mainEditor->ownsGoToMenu(menu))
            return m_mainEditor.get();
        if (m_supportingEditor && m_supportingEditor->ownsGoToMenu(menu))
            return m_supportingEditor.get();
    }
    return pane;
}

void PLMWindowEditors::goToBinderDocumentWithSender_andRevealInBinder(QObject* sender, bool reveal)
{
    goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(
        sender, reveal, plmwindowopening::currentModifierFlags());
}

void PLMWindowEditors::goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(
    QObject* sender, bool reveal, quint64 flags)
{
    using namespace platform::ModifierFlag;
    PLMDocumentViewController* pane = docViewControllerForSender(sender);
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentPointer item
        = document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr;
    // Nothing can be opened without both a pane and an item, and the item can be missing when the
    // project or the sender does not give one.
    if (!pane || !item) {
        platform::beep();
        return;
    }
    const bool option = flags & Option;
    const bool command = flags & Command;
    // Option alone opens a quick reference panel. A root folder that cannot be moved has none, so
    // the command goes on and shows it in the pane.
    if (option && !command && !PLMBinderController::documentsContainUnmovableRootFolder({item})) {
        showQuickReferencePanelsForBinderDocuments({item});
        return;
    }
    // Command alone opens the item in the opposite editor. Passing false leaves that editor's lock
    // in place, so a locked editor keeps what it shows. With both Option and Command held, the
    // pane itself goes to the item.
    if (command && !option) {
        openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, pane, false);
        return;
    }
    pane->goToBinderDocument(item->uniqueID());
    // The pane is asked for its items after it has moved, so the sidebar reveals what the editor
    // now shows.
    if (reveal)
        revealBinderDocumentsInBinder(pane->binderDocuments());
}

void PLMWindowEditors::goToBinderDocumentInCurrentPath(QObject* sender)
{
    PLMDocumentViewController* pane = docViewControllerForSender(sender);
    PLMProjectPort* document = mainDocument();
    const QString uuid
        = document ? PLMProjectMenusPort::of(document)->binderDocumentUniqueIDForSender(sender) : QString();
    if (!pane || uuid.isEmpty()) {
        platform::beep();
        return;
    }
    pane->goToBinderDocumentInCurrentPath(uuid);
}

void PLMWindowEditors::goToRandomBinderDocument(QObject* sender)
{
    // Only a go-to menu names its pane here; anything else goes to the focused editor.
    PLMDocumentViewController* pane = m_currentEditor;
    for (const QMenu* menu : plmwindowopening::menusOf(sender)) {
        if (m_mainEditor->ownsGoToMenu(menu))
            pane = m_mainEditor.get();
        else if (m_supportingEditor->ownsGoToMenu(menu))
            pane = m_supportingEditor.get();
    }
    if (pane)
        pane->goToRandomBinderDocument();
}

void PLMWindowEditors::goToCollection(QObject* sender)
{
    const QString identifier = plmwindowopening::representedObjectOf(sender).toString();
    // Beeps when there is no editor, when the sender names no collection, or when the editor
    // answers that it could not go there.
    if (!m_currentEditor || identifier.isEmpty() || !m_currentEditor->goToCollectionWithIdentifier(identifier))
        platform::beep();
}

// --- Opening in the editors --------------------------------------------------------------------------------------

bool PLMWindowEditors::sidebarListHasFocus() const
{
    const QWidget* focus = firstResponder();
    return focus
        && (plmwindowopening::isWithin(focus, m_window.binder())
            || plmwindowopening::isWithin(focus, m_window.searchResultsTable())
            || plmwindowopening::isWithin(focus, m_window.arbitraryCollectionTable()));
}

// The items come from where the user is working: the sidebar's selection while one of its lists
// has the focus, otherwise the selection inside the focused editor. Without an editor the list is
// empty and the callers beep.
PLMBinderDocumentList PLMWindowEditors::binderDocumentsToOpen() const
{
    if (sidebarListHasFocus())
        return binderOrSearchSelection();
    return m_currentEditor ? m_currentEditor->selectedItems() : PLMBinderDocumentList();
}

// Shows the items in the editor opposite the one given. True means that the target shows them,
// whether they were loaded now or were there already. False means that there was nothing to open,
// there were no editors, or the target is locked and may not be unlocked.
bool PLMWindowEditors::openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
    const PLMBinderDocumentList& items, PLMDocumentViewController* editor, bool unlock, bool fromSearchTable)
{
    if (items.isEmpty() || !m_mainEditor || !m_supportingEditor)
        return false;
    const bool fromMain = editor == m_mainEditor.get();
    PLMDocumentViewController* target = fromMain ? m_supportingEditor.get() : m_mainEditor.get();
    // The split opens in the orientation of the split buttons, the focus staying where it was.
    if (fromMain && documentSplitType() == 0)
        setDocumentSplitType(m_docSplitButtonPerformsHorizontalSplit ? 1 : 2);
    // If the target is in view mode 1 and its joined text already contains the single item, it
    // moves to that item. Loading would replace the whole joined text, and moving also works while
    // the editor is locked.
    if (items.size() == 1 && target->editorViewMode() == 1
        && target->binderDocumentsAvailableForEditPlumenings().contains(items.first())) {
        target->goToBinderDocumentWithUniqueID(items.first()->uniqueID());
        return true;
    }
    // This comes before the unlocking, so an editor that already shows the items keeps its lock.
    if (target->binderDocuments() == items)
        return true;
    if (target->lockedInPlace() && unlock)
        target->setLockedInPlace(false);
    if (target->lockedInPlace())
        return false;
    // Where the selection came from is passed on, so the editor can tell items chosen in the
    // search results from others.
    target->setBinderDocuments_fromSearchTable(items, fromSearchTable);
    return true;
}

bool PLMWindowEditors::loadSnapshot_inOtherDocumentViewControllerThan(
    const QVariantMap& description, PLMDocumentViewController* editor)
{
    if (!m_mainEditor || !m_supportingEditor)
        return false;
    const bool fromMain = editor == m_mainEditor.get();
    PLMDocumentViewController* target = fromMain ? m_supportingEditor.get() : m_mainEditor.get();
    // Opening the split gives the supporting editor the main one's items, so it opens before the load.
    if (fromMain && documentSplitType() == 0)
        setDocumentSplitType(m_docSplitButtonPerformsHorizontalSplit ? 1 : 2);
    // A snapshot is shown on request, so the target is unlocked in any case; opening items through
    // the method above unlocks only when the caller asks for it.
    target->setLockedInPlace(false);
    return target->loadSnapshotInfo(description);
}

bool PLMWindowEditors::openBinderDocuments_inOtherDocumentViewControllerThan(
    const PLMBinderDocumentList& items, PLMEditorPanePort* pane)
{
    // A pane that is not a document editor, or null, falls back to the focused editor. The
    // target's lock is respected on this path.
    auto* editor = dynamic_cast<PLMDocumentViewController*>(pane);
    return openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
        items, editor ? editor : m_currentEditor, false, false);
}

void PLMWindowEditors::openInEditor()
{
    // Editing ends before the selection is read, so a title or text being typed is finished before
    // the editor's content is replaced. The other opening commands that call it do so first for
    // the same reason.
    endEditing();
    const PLMBinderDocumentList items = binderDocumentsToOpen();
    if (items.isEmpty() || !m_currentEditor) {
        platform::beep();
        return;
    }
    // The user has asked for this editor by name of the command, so its lock gives way.
    m_currentEditor->setLockedInPlace(false);
    m_currentEditor->setBinderDocuments(items);
}

void PLMWindowEditors::openInOtherEditor()
{
    endEditing();
    const PLMBinderDocumentList items = binderDocumentsToOpen();
    if (items.isEmpty() || !m_currentEditor) {
        platform::beep();
        return;
    }
    // Both are read before the items are opened, because opening can split the window. Comparing
    // the old type with the new one afterwards tells whether this call opened the split.
    const quint64 splitType = documentSplitType();
    const unsigned viewMode = m_currentEditor->editorViewMode();
    openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, m_currentEditor, true);
    // A corkboard or outliner opened from stays in the main (lower) pane.
    if (splitType == 0 && documentSplitType() == 1 && (viewMode == 2 || viewMode == 3))
        switchDocumentViewControllers();
}

// Opens the items in the editor that the sidebar does not drive. Modes 0, 4 and 5 have no fixed
// answer and are settled first; for the others the driven editor is looked up and the items go to
// its opposite.
void PLMWindowEditors::openInUnaffectedEditor()
{
    // In mode 0 the focused editor is the driven one, so the other is free. In mode 4 both are
    // driven, and the other editor is used as the nearest thing.
    if (m_binderSelectionMode == 0 || m_binderSelectionMode == 4) {
        openInOtherEditor();
        return;
    }
    // In mode 5 the sidebar drives no editor, so the focused one serves.
    if (m_binderSelectionMode == 5) {
        openInEditor();
        return;
    }
    const QList<PLMDocumentViewController*> driven = documentViewControllersAffectedByBinder();
    if (driven.size() != 1) {
        openInOtherEditor();
        return;
    }
    endEditing();
    const PLMBinderDocumentList items = binderDocumentsToOpen();
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    // The driven editor is the reference, not the focused one. In mode 3 the driven editor is the
    // one without the focus, so the items end up in the focused editor.
    openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, driven.first(), true);
}

// Shows one item and everything below it as a flat stack of cards. Tag 1 sends the stack to the
// other editor and any other tag to the focused one.
void PLMWindowEditors::showDescendantsOnCorkboard(QObject* sender)
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.size() != 1 || !m_currentEditor || !document) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer item = selection.first();
    PLMBinderDocumentList stack;
    // A root folder is left out of its own stack, which then holds its descendants alone.
    if (!PLMBinderController::documentsContainUnmovableRootFolder({item}))
        stack << item;
    stack << item->binderDescendants();
    // Only an empty root folder gets here without items; any other item stands in the stack
    // itself.
    if (stack.isEmpty()) {
        platform::beep();
        return;
    }
    PLMDocumentViewController* target = m_currentEditor;
    if (platform::senderTag(sender) == 1) {
        openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(stack, m_currentEditor, true);
        target = splitDocumentViewControllerFor(m_currentEditor);
    } else if (m_currentEditor->binderDocuments() != stack) {
        // Reached only when the stack differs from what is shown. The lock is released first,
        // since the new items have to replace the old ones.
        m_currentEditor->setLockedInPlace(false);
        m_currentEditor->setBinderDocuments(stack);
    }
    if (!target)
        return;
    // The view mode and the title are set after the items are loaded. The title names the item the
    // stack was made from, which the list of cards alone does not tell.
    target->setEditorViewMode(2);
    target->setHeaderViewTitle(platform::localized("Index Card Stack (%@)")
                                   .replace(QStringLiteral("%@"), item->displayTitleForMainDocument(document)));
}

bool PLMWindowEditors::canShowCurrentDocumentsInContext() const
{
    PLMDocumentViewController* editor = m_currentEditor;
    if (!editor || !editor->isViewLoaded())
        return false;
    const QWidget* focus = firstResponder();
    // The focus may be in the editor or in the inspector, which describes the editor's item. In
    // the sidebar the command would have no clear subject.
    if (!plmwindowopening::isWithin(focus, editor->view()) && !plmwindowopening::isWithin(focus, inspectorView()))
        return false;
    const PLMBinderDocumentList items = editor->binderDocuments();
    if (items.isEmpty())
        return false;
    // All the items must share one parent, since they are shown within a single group. The parent
    // of the first is compared with the rest, so a list of one passes whenever it has a parent.
    const PLMBinderDocumentPointer parent = items.first()->binderParent();
    return parent && std::all_of(items.cbegin(), items.cend(), [&parent](const PLMBinderDocumentPointer& item) {
        return item->binderParent() == parent;
    });
}

void PLMWindowEditors::showCurrentDocumentsInContext()
{
    if (m_currentEditor && m_currentEditor->firstBinderDocument())
        m_currentEditor->showBinderDocumentInGroupContext(m_currentEditor->firstBinderDocument());
}

// Decides whether goToSelectedDocuments has something to do, so the two must keep to the same
// rules. View mode 0 already shows the single document; mode 1 goes to the document being edited.
bool PLMWindowEditors::canGoToSelectedDocuments() const
{
    PLMDocumentViewController* editor = m_currentEditor;
    const QWidget* focus = firstResponder();
    PLMBinderDocumentList items;
    if (editor && editor->isViewLoaded() && plmwindowopening::isWithin(focus, editor->view())) {
        const unsigned mode = editor->editorViewMode();
        if (mode == 0)
            return false;
        if (mode == 1)
            return true;
        items = editor->selectedItems();
        // With no card or row selected, the command means everything the view shows. Content types
        // 0 and 5 are excluded from that.
        if (items.isEmpty() && editor->editorContentType() != 0 && editor->editorContentType() != 5)
            return true;
    } else if (sidebarListHasFocus()) {
        items = binderOrSearchSelection();
    } else {
        return false;
    }
    if (items.isEmpty())
        return false;
    // A single item of any type can be shown, but several are opened as one joined text and must
    // all be text.
    return items.size() == 1 || std::all_of(items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) {
        return item->isTextType();
    });
}

void PLMWindowEditors::goToSelectedDocuments()
{
    PLMDocumentViewController* editor = m_currentEditor;
    if (!editor) {
        platform::beep();
        return;
    }
    const QWidget* focus = firstResponder();
    const bool editorFocused = editor->isViewLoaded() && plmwindowopening::isWithin(focus, editor->view());
    PLMBinderDocumentList items;
    // Turned off only when the whole shown group stands in for an empty selection. The rule that
    // several items must all be text then does not apply.
    bool checkText = true;
    if (editorFocused) {
        const unsigned mode = editor->editorViewMode();
        if (mode == 0) {
            platform::beep();
            return;
        }
        if (mode == 1) {
            if (const PLMBinderDocumentPointer current = editor->currentBinderDocument())
                items = {current};
        } else {
            items = editor->selectedItems();
            if (items.isEmpty() && editor->editorContentType() != 0 && editor->editorContentType() != 5) {
                items = editor->binderDocuments();
                checkText = false;
            }
        }
    } else if (sidebarListHasFocus()) {
        items = binderOrSearchSelection();
    } else {
        platform::beep();
        return;
    }
    const bool allText = std::all_of(
        items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) { return item->isTextType(); });
    // The empty list is tested on its own, because all_of is true for a list without items. For
    // example, two texts pass, while a text and an image chosen together do not.
    if (items.isEmpty() || (checkText && items.size() > 1 && !allText)) {
        platform::beep();
        return;
    }
    // Loading is skipped when the editor already shows exactly these items, and its lock then
    // stays as it was.
    if (editor->binderDocuments() != items) {
        editor->setLockedInPlace(false);
        editor->setBinderDocuments(items);
    }
    // The mode the editor uses for groups is read before the view mode changes and put back after
    // it. Going from cards to a text therefore does not change how the next group will be shown.
    // One item opens in mode 0, several in mode 1.
    const unsigned groupsMode = editor->editorGroupsViewMode();
    editor->setEditorViewMode(items.size() > 1 ? 1 : 0);
    editor->resetEditorGroupsViewMode(int(groupsMode));
    // The keyboard returns to the editor only if it was there before. When the command was given
    // from the sidebar, the focus stays in the sidebar.
    if (editorFocused)
        editor->makeCurrentViewFirstResponder();
}

// --- Quick reference and the copyholder -----------------------------------------------------------------------------

PLMQuickReferencePanels* PLMWindowEditors::quickReferencePanels()
{
    // The project keeps its panels; a window without one (or given its own) keeps them itself.
    if (!m_quickReferencePanels) {
        // The project's list is returned by address and stays the project's own; it is not stored
        // here, so a project that appears later is used from the next call on.
        if (PLMProjectPort* project = mainDocument())
            return &PLMProjectObjectsPort::of(project)->quickReferencePanelList();
        m_quickReferencePanels = std::make_unique<PLMQuickReferencePanelList>(nullptr);
    }
    return m_quickReferencePanels.get();
}

void PLMWindowEditors::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    // Null items and root folders are skipped one by one, so the remaining items of a mixed list
    // still get their panels.
    for (const PLMBinderDocumentPointer& item : items) {
        if (item && !PLMBinderDocument::isRootTypeCode(item->type()))
            quickReferencePanels()->showQuickReferencePanelForBinderDocument(item);
    }
}

void PLMWindowEditors::showQuickReferenceForBinderDocument_modifierFlags(
    const PLMBinderDocumentPointer& item, quint64 modifierFlags)
{
    if (!item)
        return;
    // An outside file opens in the desktop's preview, unless Command (without Option) asks for a panel.
    const bool panelAsked
        = (modifierFlags & platform::ModifierFlag::Command) && !(modifierFlags & platform::ModifierFlag::Option);
    // The file preview comes before the test for root folders and applies only to the type for
    // outside files. Without a project there is no path to look up, so the item goes on to a
    // panel.
    if (PLMProjectPort* project = mainDocument();
        project && item->type() == PLMBinderDocument::OtherType && !panelAsked) {
        showQuickLookPanelWithURL_title(
            QUrl::fromLocalFile(PLMItemFilesPort::of(project)->filePathForBinderDocument(item)),
            PLMMetadataProjectPort::of(project)->displayTitleForBinderDocument(*item));
        return;
    }
    if (item->isSpecialRootFolderType()) {
        platform::beep();
        return;
    }
    showQuickReferencePanelsForBinderDocuments({item});
}

void PLMWindowEditors::openAsQuickReference()
{
    endEditing();
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items)) {
        platform::beep();
        return;
    }
    showQuickReferencePanelsForBinderDocuments(items);
}

void PLMWindowEditors::openInCopyholder()
{
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false);
    // The whole selection must be free of unmovable root folders, although only its first item
    // goes into the copyholder.
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items) || !m_currentEditor) {
        platform::beep();
        return;
    }
    m_currentEditor->openDockedQuickReferenceBinderDocument(items.first());
}

// Finds the pane that copyholder commands act on: the focused editor if it has one, otherwise the
// other editor if the window is split. Null means that no visible editor has a copyholder, and the
// callers beep.
PLMDocumentViewController* PLMWindowEditors::copyholderCommandPane() const
{
    PLMDocumentViewController* pane = m_currentEditor;
    if (pane && !pane->hasDockedQuickReference() && documentSplitType() != 0)
        pane = splitDocumentViewControllerFor(pane);
    return pane && pane->hasDockedQuickReference() ? pane : nullptr;
}

// Positions run from 0 to 3. In a horizontal split only 2 and 3 are allowed and in a vertical
// split only 0 and 1, which keeps the copyholder running across the editor split. With no split
// all four are allowed.
bool PLMWindowEditors::copyholderPositionSuitsSplit(qint64 position) const
{
    if (position < 0 || position > 3)
        return false;
    switch (documentSplitType()) {
    case 1:
        return position == 2 || position == 3;
    case 2:
        return position == 0 || position == 1;
    default:
        return true;
    }
}

void PLMWindowEditors::changeCopyholderPosition(QObject* sender)
{
    PLMDocumentViewController* pane = copyholderCommandPane();
    const qint64 position = platform::senderTag(sender);
    if (!pane || !copyholderPositionSuitsSplit(position)) {
        platform::beep();
        return;
    }
    pane->changeAssistantPosition(position);
}

void PLMWindowEditors::closeDockedQuickReferencePane(QObject*)
{
    PLMDocumentViewController* pane = copyholderCommandPane();
    if (!pane) {
        platform::beep();
        return;
    }
    pane->closeDockedQuickReferencePane();
}

// --- Outside programs -----------------------------------------------------------------------------------------

PLMOutsideApplications* PLMWindowEditors::outsideApplications()
{
    if (!m_outsideApplications)
        m_outsideApplications = std::make_unique<PLMExternalEditorOpener>(mainDocument(), &m_owners);
    return m_outsideApplications.get();
}

bool PLMWindowEditors::canOpenBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) const
{
    // One item with a file extension is needed, because an outside program is given a file to
    // open.
    if (items.size() != 1 || !items.first() || items.first()->pathExtension().isEmpty())
        return false;
    const qint64 type = items.first()->type();
    // The comparison relies on the order of the type codes: every type from ImageType to
    // WebArchiveType counts as a media file. A new code placed between them would be included as
    // well.
    return (type >= PLMBinderDocument::ImageType && type <= PLMBinderDocument::WebArchiveType)
        || type == PLMBinderDocument::OtherType;
}

bool PLMWindowEditors::openBinderDocumentsInExternalEditor_appPath(
    const PLMBinderDocumentList& items, const QString& applicationPath)
{
    // Checks the number of items and the extension but not the type. openInExternalEditor asks
    // canOpenBinderDocumentsInExternalEditor first for that.
    if (items.size() != 1 || !items.first() || items.first()->pathExtension().isEmpty()) {
        platform::beep();
        return false;
    }
    return outsideApplications()->openBinderDocumentInExternalEditor_appPath(items.first(), applicationPath);
}

bool PLMWindowEditors::canChooseExternalEditor() const
{
    // The const is cast away because outsideApplications() creates its object on first use. The
    // answer itself does not change the window.
    return const_cast<PLMWindowEditors*>(this)->outsideApplications()->canChooseExternalEditor();
}

void PLMWindowEditors::chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || !canChooseExternalEditor()) {
        platform::beep();
        return;
    }
    outsideApplications()->chooseExternalEditorForBinderDocument(item);
}

void PLMWindowEditors::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    outsideApplications()->showPreviewOfFileURL_title(url, title);
}

void PLMWindowEditors::openInExternalEditor()
{
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (!canOpenBinderDocumentsInExternalEditor(items)) {
        platform::beep();
        return;
    }
    openBinderDocumentsInExternalEditor_appPath(items, QString());
}

void PLMWindowEditors::openInQuickLook()
{
    endEditing();
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    PLMProjectPort* document = mainDocument();
    // The path stays empty if there is more than one item, no item, an item of another type or no
    // project, so one test below covers all these cases.
    const QString path = items.size() == 1 && items.first()->type() == PLMBinderDocument::OtherType && document
        ? PLMItemFilesPort::of(document)->filePathForBinderDocument(items.first())
        : QString();
    if (path.isEmpty()) {
        platform::beep();
        return;
    }
    showQuickLookPanelWithURL_title(QUrl::fromLocalFile(path), items.first()->displayTitleForMainDocument(document));
}

// --- Moving the focus ----------------------------------------------------------------------------------------------

QString PLMWindowEditors::nameOfCurrentBrowser() const
{
    if (isSearchActive())
        return platform::localized("Search List");
    if (isShowingSearchOrCollection())
        return platform::localized("Collection List");
    return platform::localized("Binder");
}

bool PLMWindowEditors::browserHasFirstResponder() const
{
    if (!isWindowLoaded())
        return false;
    // In full screen with the binder hidden, the lists stand in a slide-in panel. They count as
    // having the focus only while that panel is the key window.
    if (window()->isFullScreen() && !isBinderVisible()) {
        const PLMSlideInPanel* panel = m_splitController->binderSlideInPanel();
        if (!panel || !PLMSlideInSidebars::panelIsKey(panel))
            return false;
    }
    return sidebarListHasFocus();
}

// In full screen the binder can slide out, so it can be reached even while hidden, if the caller
// allows that. Otherwise it must be visible in the window or in a panel that is already out.
bool PLMWindowEditors::canNavigateToBinderAllowingSlideOut(bool allowSlideOut) const
{
    if (!isWindowLoaded())
        return false;
    if (window()->isFullScreen() && allowSlideOut)
        return true;
    const PLMSlideInPanel* panel = m_splitController->binderSlideInPanel();
    return isBinderVisible() || (panel && panel->isVisible());
}

bool PLMWindowEditors::canNavigateToInspectorAllowingSlideOut(bool allowSlideOut) const
{
    if (!isWindowLoaded())
        return false;
    if (window()->isFullScreen() && allowSlideOut)
        return true;
    const PLMSlideInPanel* panel = m_splitController->inspectorSlideInPanel();
    return isInspectorVisible() || (panel && panel->isVisible());
}

// Moves the keyboard to a view that may stand in a slide-in panel. The panel is shown and
// activated first, because a widget in a hidden window cannot receive keys. A null view beeps.
void PLMWindowEditors::focusView(QWidget* view)
{
    if (!view) {
        platform::beep();
        return;
    }
    for (PLMSlideInPanel* panel :
        {m_splitController->binderSlideInPanel(), m_splitController->inspectorSlideInPanel()}) {
        if (panel && panel->isAncestorOf(view)) {
            panel->show();
            panel->raise();
            panel->activateWindow();
        }
    }
    view->setFocus(Qt::OtherFocusReason);
    // Focus inside a window that is not active brings no key presses, so the view's own window is
    // activated too.
    if (QWidget* top = view->window(); top && !top->isActiveWindow())
        top->activateWindow();
}

void PLMWindowEditors::navigateToView(qint64 tag)
{
    if (!isWindowLoaded())
        return;
    // Tag 0 is the sidebar's current list, 1 the main editor, 2 the supporting editor, 3 the title
    // in the header and 4 the copyholder.
    switch (tag) {
    case 0:
        focusView(currentBrowserView());
        return;
    case 1:
        focusView(m_mainEditor->currentView());
        return;
    case 2:
        focusView(m_supportingEditor->currentView());
        return;
    case 3: {
        PLMDocumentViewController* editor = m_currentEditor;
        if (!editor || !editor->isHeaderVisible()) {
            platform::beep();
            return;
        }
        // If the copyholder has the keyboard, its own title is edited and not that of the editor
        // around it.
        if (editor->dockedQuickRefPaneHasFirstResponder() && editor->dockedCopyholder())
            editor->dockedCopyholder()->editTitle();
        else
            editor->editHeaderViewTitle();
        window()->activateWindow();
        return;
    }
    case 4: {
        PLMDockedCopyholder* copyholder = m_currentEditor ? m_currentEditor->dockedCopyholder() : nullptr;
        // The focused editor's copyholder is preferred; the other editor's is used only while the
        // split shows it. If neither has one, nothing happens and there is no beep.
        if (!copyholder && documentSplitType() != 0) {
            PLMDocumentViewController* other = unfocussedDocumentViewController();
            copyholder = other ? other->dockedCopyholder() : nullptr;
        }
        if (copyholder && copyholder->currentView()) {
            copyholder->currentView()->setFocus(Qt::OtherFocusReason);
            window()->activateWindow();
        }
        return;
    }
    default:
        platform::beep();
    }
}

// Moves the focus round the visible views from top to bottom or left to right. Side by side, the
// order is sidebar, main, supporting. Stacked, it is sidebar, supporting, main, because the main
// editor is the lower one. A sidebar that cannot be reached is left out.
void PLMWindowEditors::navigateToNextView()
{
    if (!isWindowLoaded())
        return;
    const QWidget* focus = firstResponder();
    const quint64 splitType = documentSplitType();
    QWidget* mainView = m_mainEditor->currentView();
    QWidget* supportingView = m_supportingEditor->currentView();
    const bool binderReachable = canNavigateToBinderAllowingSlideOut(false);
    QWidget* next = nullptr;
    if (browserHasFirstResponder())
        next = splitType == 1 ? supportingView : mainView;
    else if (plmwindowopening::isWithin(focus, mainView))
        next = splitType == 2 ? supportingView : binderReachable ? currentBrowserView() : supportingView;
    else if (splitType != 0 && plmwindowopening::isWithin(focus, supportingView))
        next = splitType == 2 && binderReachable ? currentBrowserView() : mainView;
    else
        next = mainView;
    // With no split and no reachable sidebar, the choice above can fall on the hidden supporting
    // editor. The main view takes its place, so the focus never goes to a pane that is not shown.
    if (!next || (next == supportingView && splitType == 0))
        next = mainView;
    focusView(next);
}

// Repeats the decisions of navigateToNextView in words, so a change in the order there has to be
// made here as well, or the menu would announce the wrong view.
QString PLMWindowEditors::nameOfNextNavigableView() const
{
    if (!isWindowLoaded())
        return platform::localized("Editor");
    const QWidget* focus = firstResponder();
    const quint64 splitType = documentSplitType();
    const bool binderReachable = canNavigateToBinderAllowingSlideOut(false);
    // Picks one of three names by the split type. In the calls below the horizontal names are Top
    // for the supporting editor and Bottom for the main one.
    const auto byType = [splitType](const char* none, const char* horizontal, const char* vertical) {
        return platform::localized(splitType == 1 ? horizontal : splitType == 2 ? vertical : none);
    };
    if (browserHasFirstResponder())
        return byType("Editor", "Top Editor", "Left Editor");
    if (plmwindowopening::isWithin(focus, m_mainEditor->currentView())) {
        if (binderReachable)
            return splitType == 2 ? platform::localized("Right Editor") : nameOfCurrentBrowser();
        return byType("Editor", "Top Editor", "Right Editor");
    }
    if (splitType != 0 && plmwindowopening::isWithin(focus, m_supportingEditor->currentView())) {
        if (splitType == 2 && binderReachable)
            return nameOfCurrentBrowser();
        return byType("Left Editor", "Bottom Editor", "Left Editor");
    }
    return byType("Editor", "Bottom Editor", "Left Editor");
}

QString PLMWindowEditors::nextViewMenuItemTitle() const
{
    return platform::localized("Next View: %1").arg(nameOfNextNavigableView());
}

void PLMWindowEditors::changeInspectorViewMode(QObject* sender)
{
    if (!isWindowLoaded() || !inspector())
        return;
    const qint64 tag = platform::senderTag(sender);
    // The mode and the focus are read before the change, since both decide afterwards whether the
    // keyboard should move.
    const qint64 modeBefore = inspector()->inspectorViewMode();
    const bool hadFocus = plmwindowopening::isWithin(firstResponder(), inspectorView());
    inspector()->changeInspectorViewMode(tag);
    // If the inspector is neither visible nor in an open panel, it is revealed and the focus is
    // not moved any further.
    if (!canNavigateToInspectorAllowingSlideOut(false)) {
        if (PLMInspectorRevealing* sidebars = m_owners.sidebars())
            sidebars->revealInspectorIfNecessaryAndMakeKey(false);
        return;
    }
    if (QWidget* top = inspectorView() ? inspectorView()->window() : nullptr; top && !top->isActiveWindow())
        top->activateWindow();
    // Switching to a different pane from outside the inspector only shows it, and the keyboard
    // stays where it was. Choosing the pane that is already shown, or choosing from within the
    // inspector, moves the focus into it.
    if (inspector()->inspectorViewMode() != modeBefore && !hadFocus)
        return;
    // Tags -1 and -2 ask for the synopsis and the keywords; for any other tag the view comes from
    // the pane that is now shown. The "if available" views can be null.
    QWidget* view = tag == -1 ? inspector()->synopsisViewIfAvailable()
        : tag == -2           ? inspector()->keywordsViewIfAvailable()
                              : inspector()->viewForFirstResponderInCurrentView();
    // Tag 2 asks for the custom metadata, which may be folded away. It is unfolded before its view
    // gets the focus.
    if (tag == 2 && inspector()->isCustomMetaDataCollapsed())
        inspector()->toggleCustomMetaDataCollapsed();
    if (view && view->window())
        view->setFocus(Qt::OtherFocusReason);
}

// --- Paging the other editor -----------------------------------------------------------------------------------------

bool PLMWindowEditors::canScrollOtherEditor() const
{
    if (documentSplitType() == 0)
        return false;
    const PLMDocumentViewController* other = unfocussedDocumentViewController();
    // Only a view with scroll bars can be paged, so an empty editor or a view of another kind
    // disables the command.
    return other && qobject_cast<const QAbstractScrollArea*>(other->currentView());
}

void PLMWindowEditors::scrollOtherEditorPage(bool up)
{
    if (!canScrollOtherEditor())
        return;
    // The cast cannot fail here, because canScrollOtherEditor has just made the same test. The
    // keyboard focus stays in the current editor throughout.
    auto* area = qobject_cast<QAbstractScrollArea*>(unfocussedDocumentViewController()->currentView());
    QScrollBar* bar = area->verticalScrollBar();
    bar->triggerAction(up ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
}

bool PLMWindowEditors::canNavigateOtherEditorPages() const
{
    if (documentSplitType() == 0)
        return false;
    const PLMDocumentViewController* other = unfocussedDocumentViewController();
    return other && other->currentViewShowsPages();
}

void PLMWindowEditors::otherEditorGoToPage(bool next)
{
    if (canNavigateOtherEditorPages())
        unfocussedDocumentViewController()->goToAdjacentPage(next);
}

// --- Compared snapshots ---------------------------------------------------------------------------------------

platform::TextView* PLMWindowEditors::snapshotComparisonTextView() const
{
    if (!isWindowLoaded())
        return nullptr;
    // The comparison with the focus is looked for first: in the focused editor, in its copyholder,
    // then in the inspector. Without one, a snapshot shown in the other editor is used, then one
    // in that editor's copyholder, and last the inspector's own. The focused editor's snapshot
    // counts only while its text has the keyboard.
    const QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = m_currentEditor;
    // With no split the other editor is hidden, so its content is not considered.
    PLMDocumentViewController* other = documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr;
    platform::TextView* inspectorText = inspector() ? inspector()->snapshotTextView() : nullptr;
    const auto isFocus = [focus](const platform::TextView* view) { return view && view == focus; };
    if (editor) {
        if (editor->isDisplayingSnapshot() && isFocus(editor->textView()))
            return editor->textView();
        if (editor->dockedQuickRefIsDisplayingSnapshot() && isFocus(editor->dockedQuickRefTextView()))
            return editor->dockedQuickRefTextView();
    }
    if (isFocus(inspectorText))
        return inspectorText;
    if (other && other->isDisplayingSnapshot())
        return other->textView();
    if (other && other->dockedQuickRefIsDisplayingSnapshot())
        return other->dockedQuickRefTextView();
    // The inspector's text is used without the focus only while the inspector is visible and in
    // view mode 3.
    if (isInspectorVisible() && inspector() && inspector()->inspectorViewMode() == 3)
        return inspectorText;
    return nullptr;
}

bool PLMWindowEditors::canNavigateSnapshotChanges() const
{
    platform::TextView* view = snapshotComparisonTextView();
    if (!view || !view->textStorage() || !m_snapshotChangeNavigation)
        return false;
    // Asks about the text as it is now, so the command is disabled for a snapshot without marked
    // changes.
    return m_snapshotChangeNavigation->snapshotComparisonTextContainsChanges(*view->textStorage());
}

// --- Text, view-mode and window commands ----------------------------------------------------------------------

void PLMWindowEditors::navigateSnapshotChanges(bool forward)
{
    platform::TextView* view = snapshotComparisonTextView();
    if (!view || !m_snapshotChangeNavigation) {
        platform::beep();
        return;
    }
    m_snapshotChangeNavigation->navigateChangesInTextView_forward(*view, forward);
}
platform::TextView* PLMWindowEditors::richTextViewResponder() const
{
    // A focused text view counts only if it is rich text and uses the ruler, which leaves out
    // plain fields. The command then goes to the focused editor's text, if one is visible, so it
    // works while a title or search field has the keyboard.
    auto* focused = dynamic_cast<platform::TextView*>(firstResponder());
    if (focused && focused->isRichText() && focused->usesRuler())
        return focused;
    if (m_currentEditor && m_currentEditor->isTextDocumentVisible())
        return m_currentEditor->firstTextView();
    return nullptr;
}

void PLMWindowEditors::performRoutedCommand(const platform::CommandId& action, QObject* sender)
{
    // Before registerCommands has run there is no registry, and the command is dropped without a
    // beep.
    if (m_registeredCommands)
        m_registeredCommands->perform(action, sender);
}

// Registers the commands that are passed on to whatever has the focus. The target is looked up
// when the command runs and not here, so one registration serves through every change of editor.
void PLMWindowEditors::registerRoutedCommands(platform::CommandRegistry& commands)
{
    using Window = PLMWindowEditors;
    using Item = platform::MenuItemState;
    using Validator = std::function<bool(Window&, Item&)>;
    // Binds a validator to this window. Without one an empty function is returned, since a wrapper
    // around an empty std::function would throw when called.
    const auto state = [this](const Validator& validator) -> platform::CommandRegistry::Validate {
        if (!validator)
            return {};
        return [this, validator](Item& item) { return validator(*this, item); };
    };

    // Sent to the rich text view: some whenever there is one, the others only when the view answers them.
    const auto addRichTextCommand
        = [this, &commands, &state](
              const platform::CommandId& id, bool viewMustAnswer, const Validator& validator = {}) {
              commands.add(
                  id,
                  [this, id, viewMustAnswer](QObject* sender) {
                      // The view is found anew for each command. Where viewMustAnswer is set, a
                      // view that does not know the command beeps; the others are sent without
                      // asking.
                      platform::TextView* view = richTextViewResponder();
                      if (!view || (viewMustAnswer && !view->answersCommand(id)))
                          platform::beep();
                      else
                          view->runCommand(id, sender);
                  },
                  state(validator));
          };
    // The ruler toggles itself when the view does not answer the command.
    commands.add(jxcommand::toggleRuler, [this](QObject* sender) {
        const platform::CommandId& toggleRuler = jxcommand::toggleRuler;
        platform::TextView* view = richTextViewResponder();
        if (!view)
            platform::beep();
        else if (!view->answersCommand(toggleRuler))
            view->toggleRuler();
        else
            view->runCommand(toggleRuler, sender);
    });
    addRichTextCommand(jxcommand::orderFrontLinkPanel, false);
    addRichTextCommand(jxcommand::orderFrontTablePanel, false);
    addRichTextCommand(jxcommand::insertImageFromFile, true);
    addRichTextCommand(jxcommand::insertLinkedImageToFile, true);
    addRichTextCommand(jxcommand::addFootnoteAtSelection, true);
    addRichTextCommand(jxcommand::addCommentAtSelection, true);
    // No equation editor can be installed here.
    addRichTextCommand(
        jxcommand::insertMathTypeEquation, true, [](Window&, platform::MenuItemState&) { return false; });
    addRichTextCommand(plmcommand::changeTextFocusMode, true);
    addRichTextCommand(plmcommand::toggleCurrentTextFocusMode, true);

    // The focused editor's own commands, passed on with the sender; some toggle the editor itself when its
    // views do not answer them.
    const auto addEditorPaneCommand
        = [this, &commands](const platform::CommandId& id, void (PLMDocumentViewController::*toggle)() = nullptr) {
              // The id and the fallback are copied into the handler, because it outlives this
              // call.
              commands.add(id, [this, id, toggle](QObject* sender) {
                  // The editor's own handling comes first. The fallback runs only if the editor
                  // does not answer the command, and without a fallback the command beeps.
                  if (m_currentEditor && m_currentEditor->answersCommand(id))
                      m_currentEditor->runCommand(id, sender);
                  else if (m_currentEditor && toggle)
                      (m_currentEditor->*toggle)();
                  else
                      platform::beep();
              });
          };
    addEditorPaneCommand(plmcommand::toggleHeaderView, &PLMDocumentViewController::toggleHeaderView);
    addEditorPaneCommand(plmcommand::toggleFooterView, &PLMDocumentViewController::toggleFooterView);
    addEditorPaneCommand(
        plmcommand::toggleLockBinderDocGroupViewMode, &PLMDocumentViewController::toggleLockBinderDocGroupViewMode);
    // The commands from here on have no fallback: they belong to the corkboard, the outliner or
    // the find panel and beep when the editor has no view that answers them.
    addEditorPaneCommand(plmcommand::toggleSelectionAffectsOtherEditor);
    addEditorPaneCommand(plmcommand::toggleArrangeCorkboardByLabel);
    addEditorPaneCommand(plmcommand::changeCorkboardArrangement);
    addEditorPaneCommand(plmcommand::commitFreeformCorkboardOrder);
    addEditorPaneCommand(plmcommand::toggleOutlinerColumnVisible);
    addEditorPaneCommand(plmcommand::toggleOutlinerUsesFixedHeightRows);
    addEditorPaneCommand(plmcommand::toggleOutlinerShowsTitlesOnly);
    addEditorPaneCommand(plmcommand::toggleOutlinerHidesIcons);
    addEditorPaneCommand(plmcommand::toggleOutlinerShowsNumbersWithTitles);
    addEditorPaneCommand(plmcommand::toggleOutlinerShowsKeywordsAsColorChips);
    addEditorPaneCommand(jxcommand::performCustomFindPanelAction);

    // The focused editor's text and media commands (its text editor or media views carry them out; each answers
    // false when the editor cannot take it); the inspector's notes zoom while they have the keyboard focus. Page
    // and line-number commands need the editor's text shown in a program text editor.
    const auto always = [](void (PLMDocumentViewController::*command)()) {
        // Wraps an editor method that needs no condition, so the command counts as carried out
        // once it has been called.
        return [command](PLMDocumentViewController& editor) {
            (editor.*command)();
            return true;
        };
    };
    const auto when = [](bool (PLMDocumentViewController::*can)() const, void (PLMDocumentViewController::*command)()) {
        // Wraps a method together with its condition. False tells the caller that the editor
        // cannot take the command now, and the caller beeps.
        return [can, command](PLMDocumentViewController& editor) {
            if (!(editor.*can)())
                return false;
            (editor.*command)();
            return true;
        };
    };
    const auto addEditorTextCommand
        = [this, &commands, &state](const platform::CommandId& id, bool needsTextEditor,
              const std::function<bool(PLMDocumentViewController&)>& perform, const Validator& validator = {}) {
              commands.add(
                  id,
                  [this, id, needsTextEditor, perform](QObject*) {
                      // The inspector's notes are asked first for every command registered this
                      // way. If they take it, the editor is not touched.
                      if (inspector() && inspector()->performNotesZoomCommand(id))
                          return;
                      PLMDocumentViewController* editor = m_currentEditor;
                      // With needsTextEditor set, a visible text is not enough: it must also be in
                      // the program's own text editor.
                      const bool takesIt
                          = editor && (!needsTextEditor || (editor->isTextDocumentVisible() && textEditorOf(editor)));
                      if (!takesIt || !perform(*editor))
                          platform::beep();
                  },
                  state(validator));
          };
    // Pages need a text in the focused editor; facing pages need the pages shown, in horizontal text.
    const auto showsPages = [](const Window& w) {
        return w.currentEditor() && w.currentEditor()->isTextDocumentVisible() && textEditorOf(w.currentEditor());
    };
    addEditorTextCommand(
        jxcommand::zoomIn, false, when(&PLMDocumentViewController::canZoomIn, &PLMDocumentViewController::zoomIn));
    addEditorTextCommand(
        jxcommand::zoomOut, false, when(&PLMDocumentViewController::canZoomOut, &PLMDocumentViewController::zoomOut));
    // The pane picks the text's or the PDF's pages, and beeps itself on other content.
    addEditorTextCommand(plmcommand::scrollToNextPage, false, always(&PLMDocumentViewController::scrollToNextPage));
    addEditorTextCommand(
        plmcommand::scrollToPreviousPage, false, always(&PLMDocumentViewController::scrollToPreviousPage));
    addEditorTextCommand(plmcommand::toggleWrapToPage, true, always(&PLMDocumentViewController::toggleWrapToPage),
        [showsPages](Window& w, platform::MenuItemState&) { return showsPages(w); });
    addEditorTextCommand(plmcommand::toggleTwoUp, true, always(&PLMDocumentViewController::toggleTwoUp),
        [showsPages](Window& w, platform::MenuItemState&) {
            // Tested first because it also makes sure that there is a focused editor, which the
            // lines below use without another check.
            if (!showsPages(w))
                return false;
            const PLMProjectPort* document = w.mainDocument();
            // One page cannot be shown as a pair, and vertical text has no facing pages here.
            // Without a project the text counts as horizontal.
            return w.currentEditor()->hasMultiplePages()
                && !(document
                    && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().usesVerticalTextLayout());
        });
    addEditorTextCommand(plmcommand::toggleLineNumbers, true, always(&PLMDocumentViewController::toggleLineNumbers));
    addEditorTextCommand(
        plmcommand::toggleLineNumbersInFives, true, always(&PLMDocumentViewController::toggleLineNumbersInFives));

    // The project document's, passed on with the sender (the project's replace sheet under its own name).
    const auto addDocumentCommand = [this, &commands](
                                        const platform::CommandId& id, const platform::CommandId& documentCommand) {
        commands.add(id, [this, documentCommand](QObject* sender) {
            PLMProjectPort* document = mainDocument();
            // The document is asked before the command is sent, so a project that does not
            // register it gives a beep.
            if (document && PLMProjectModelPort::of(document)->registersCommand(documentCommand))
                PLMProjectDocumentPort::of(document)->platformDocument().runCommand(documentCommand, sender);
            else
                platform::beep();
        });
    };
    addDocumentCommand(plmcommand::orderFrontProjectReplaceSheet, plmcommand::orderFrontReplaceSheet);

    // The inspector's snapshots pane takes them once it has its own comparison.
    commands.add({plmcommand::compareSnapshots, plmcommand::changeSnapshotComparisonGranularity},
        [](QObject*) { platform::beep(); });

    const auto addWindowCommand
        = [this, &commands, &state](const platform::CommandId& id,
              const std::function<void(Window&, QObject*)>& perform, const Validator& validator = {}) {
              // The handler passes the window and the sender on, so the short functions below need
              // no capture of their own.
              commands.add(
                  id, [this, perform](QObject* sender) { perform(*this, sender); }, state(validator));
          };
    addWindowCommand(plmcommand::toggleLockedInPlace, [](Window& w, QObject*) {
        if (w.currentEditor())
            w.currentEditor()->setLockedInPlace(!w.currentEditor()->lockedInPlace());
    });
    addWindowCommand(
        plmcommand::toggleFormatBar, [](Window& w, QObject*) { w.toggleFormatBar(); },
        [](Window& w, platform::MenuItemState& item) {
            // The title says what the command will do next, so it is set each time the menu is
            // validated.
            item.title = platform::localized(w.showsFormatBar() ? "Hide Format Bar" : "Show Format Bar");
            return true;
        });
    addWindowCommand(
        jxcommand::toggleHighlightTextSelection, [](Window& w, QObject*) { w.toggleHighlightTextSelection(); });
    addWindowCommand(plmcommand::changeViewOrGroupMode, [](Window& w, QObject* s) { w.changeViewOrGroupMode(s); });
    addWindowCommand(
        plmcommand::changeViewOrGroupModeFromMenu, [](Window& w, QObject* s) { w.changeViewOrGroupModeFromMenu(s); });
    addWindowCommand(
        plmcommand::showCustomCardsAcrossSheet, [](Window& w, QObject*) { w.showCustomCardsAcrossSheet(); });
    addWindowCommand(
        plmcommand::endCustomCardsAcrossSheet, [](Window& w, QObject* s) { w.endCustomCardsAcrossSheet(s); });
    addWindowCommand(
        plmcommand::changeNumberOfIndexCardsAcross, [](Window& w, QObject* s) { w.changeNumberOfIndexCardsAcross(s); });
    addWindowCommand(plmcommand::floatWindow, [](Window& w, QObject*) { w.floatWindow(); });
    addWindowCommand(
        jxcommand::toggleSpeaking, [](Window& w, QObject*) { w.toggleSpeaking(); },
        [](Window& w, platform::MenuItemState&) {
            // Only a view that speaks can start or stop.
            auto* responder = dynamic_cast<platform::Responder*>(w.firstResponder());
            return responder && responder->answersCommand(platform::command::startSpeaking);
        });
    addWindowCommand(plmcommand::toggleLockInspector, [](Window& w, QObject*) { w.toggleLockInspector(); });
    addWindowCommand(plmcommand::clearAllNavigationOptions, [](Window& w, QObject*) { w.clearAllNavigationOptions(); });
    addWindowCommand(jxcommand::orderFrontFontBackgroundColorPanel, [](Window& w, QObject* s) {
        const platform::CommandId& action = jxcommand::orderFrontFontBackgroundColorPanel;
        auto* responder = dynamic_cast<platform::Responder*>(w.firstResponder());
        // Passed on only when the focused view answers it; otherwise nothing happens, without a
        // beep.
        if (responder && responder->answersCommand(action))
            responder->runCommand(action, s);
    });
    // The insert item only opens its menu.
    commands.add(plmcommand::dummyInsertToolbarAction, [](QObject*) {});
}

QColor PLMWindowEditors::currentHighlightColor() const
{
    return m_highlightColorProvider ? m_highlightColorProvider() : QColor(Qt::yellow);
}

void PLMWindowEditors::toggleHighlightTextSelection()
{
    // Only a base text view can be highlighted. Passing true asks for a toggle, so the same
    // command can also remove the colour.
    if (auto* view = dynamic_cast<JXBaseTextView*>(firstResponder()))
        view->highlightSelectionWithColor_toggle(currentHighlightColor(), true);
    else
        platform::beep();
}

// Gives the view mode for tags 101 (text), 102 (corkboard) and 103 (outliner). Choosing the group
// mode already shown switches it off: tag 102 in mode 2 gives 1 for content type 5 and 0 for the
// other types. In mode 3 the same tag gives 2. An unknown tag changes nothing.
unsigned PLMWindowEditors::viewModeForMenuTag(unsigned contentType, qint64 tag, unsigned currentMode)
{
    // A single text has no Plumenings; several items fall back to Plumenings rather than one document.
    const unsigned off = contentType == 5 ? 1 : 0;
    switch (tag) {
    case 101:
        if (contentType == 1)
            return 0;
        if (contentType == 5)
            return 1;
        return currentMode == 1 ? 0 : 1;
    case 102:
        return currentMode == 2 ? off : 2;
    case 103:
        return currentMode == 3 ? off : 3;
    default:
        return currentMode;
    }
}

// Works from the segments that are on after a click. Text comes before corkboard, and corkboard
// before outliner, and none of them gives 0. Content type 1 has no mode 1, so its text segment
// alone also gives 0.
unsigned PLMWindowEditors::viewModeForSegments(unsigned contentType, bool text, bool corkboard, bool outliner)
{
    if (contentType != 1 && text)
        return 1;
    if (corkboard)
        return 2;
    if (outliner)
        return 3;
    return 0;
}

void PLMWindowEditors::changeViewOrGroupMode(QObject* sender)
{
    platform::SegmentedControl* control = m_owners.toolbar() ? m_owners.toolbar()->viewModeSegmentedControl() : nullptr;
    // Only the toolbar's own control may send this, since the mode is read from its segments. Any
    // other sender is ignored.
    if (!control || sender != control || !m_currentEditor)
        return;
    const int clicked = control->selectedSegment();
    if (m_currentEditor->editorContentType() == 0) {
        platform::beep();
        return;
    }
    // The click has toggled its segment; the others go off.
    for (int segment = 0; segment < 3; ++segment) {
        if (segment != clicked)
            control->setSelected_forSegment(false, segment);
    }
    unsigned mode = viewModeForSegments(m_currentEditor->editorContentType(), control->isSelectedForSegment(0),
        control->isSelectedForSegment(1), control->isSelectedForSegment(2));
    // Mode 0 after a click on segment 1 or 2 means that the click switched that segment off.
    // Segment 1 stands for mode 2 and segment 2 for mode 3, hence the added one. A folder without
    // text keeps its cards or rows.
    if (mode == 0 && (clicked == 1 || clicked == 2)
        && keepsGroupModeOfFolderWithoutText(*m_currentEditor, mainDocument(), unsigned(clicked) + 1))
        mode = unsigned(clicked) + 1;
    m_currentEditor->setEditorViewMode(mode);
    m_currentEditor->updateChangedLockedGroupViewModeIfNecessary();
    // The segments were changed above and may no longer match the mode the editor ended up with,
    // so they are set again from the editor.
    m_panes.updateToolbarViewModeSegmentedControl();
}

void PLMWindowEditors::changeViewOrGroupModeFromMenu(QObject* sender)
{
    if (!m_currentEditor || m_currentEditor->editorContentType() == 0) {
        platform::beep();
        return;
    }
    const qint64 tag = platform::senderTag(sender);
    // Tags outside 101 to 103 are ignored. Within them, the tag less 100 is the view mode: 102
    // stands for mode 2.
    if (tag < 101 || tag > 103)
        return;
    if (tag != 101 && keepsGroupModeOfFolderWithoutText(*m_currentEditor, mainDocument(), unsigned(tag - 100))) {
        // The editor keeps its mode, but the toolbar is still brought into line with it.
        m_panes.updateToolbarViewModeSegmentedControl();
        return;
    }
    m_currentEditor->setEditorViewMode(
        viewModeForMenuTag(m_currentEditor->editorContentType(), tag, m_currentEditor->editorViewMode()));
    m_currentEditor->updateChangedLockedGroupViewModeIfNecessary();
    m_panes.updateToolbarViewModeSegmentedControl();
}

void PLMWindowEditors::changeNumberOfIndexCardsAcross(QObject* sender)
{
    PLMGroupViewController* corkboard = m_currentEditor ? m_currentEditor->corkboardController() : nullptr;
    if (!corkboard) {
        platform::beep();
        return;
    }
    // The value is set before the notification goes out, so anyone who reads it in response finds
    // the new number.
    corkboard->setIndexCardsAcross(platform::senderTag(sender));
    if (PLMProjectPort* document = mainDocument())
        platform::NotificationCenter::defaultCenter().post(
            PLMCorkboardSettingsDidChangeNotification, PLMProjectNotificationsPort::of(document)->notificationObject());
}

void PLMWindowEditors::changeNumberOfIndexCardKeywordColors(QObject* sender)
{
    if (PLMGroupViewController* corkboard = m_currentEditor ? m_currentEditor->corkboardController() : nullptr)
        corkboard->setNumberOfIndexCardKeywordColors(platform::senderTag(sender));
    else
        platform::beep();
}

void PLMWindowEditors::showCustomCardsAcrossSheet()
{
    PLMGroupViewController* corkboard = m_currentEditor ? m_currentEditor->corkboardController() : nullptr;
    // Only one of these sheets may be open, because the sheet and its field are kept in single
    // members.
    if (!isWindowLoaded() || !corkboard || m_customCardsAcrossSheet) {
        platform::beep();
        return;
    }
    auto* sheet = new QDialog(window());
    sheet->setObjectName(QStringLiteral("customCardsAcrossSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(new QLabel(platform::localized("Number of index cards across:"), sheet));
    auto* field = new QLineEdit(sheet);
    field->setObjectName(QStringLiteral("customCardsAcrossTextField"));
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(sheet);
    for (const auto& [title, tag] : {std::pair {"Cancel", 0}, std::pair {"OK", 1}}) {
        // The action role keeps the button box from accepting or rejecting by itself. The sheet
        // ends only through the command sent below.
        QPushButton* button = buttons->addButton(platform::localized(title), QDialogButtonBox::ActionRole);
        // The tag becomes the sheet's return code: 0 for Cancel and 1 for OK.
        button->setProperty("tag", tag);
        button->setDefault(tag == 1);
        plmcommandsending::sendOnClick(button, plmcommand::endCustomCardsAcrossSheet,
            platform::ResponderChain::attachedResponder(window()));
    }
    layout->addWidget(buttons);
    const qint64 across = corkboard->indexCardsAcross();
    // Zero or less is not a number of cards the user can enter, so the field starts empty in that
    // case.
    field->setText(across > 0 ? QString::number(across) : QString());
    field->selectAll();
    // Stored before the sheet opens, since endCustomCardsAcrossSheet and the completion below both
    // work through these members.
    m_customCardsAcrossSheet = sheet;
    m_customCardsAcrossTextField = field;

    // The sheet is a child of the window and could be deleted with it, so the completion checks a
    // guarded pointer before using it.
    const QPointer<QDialog> shown = sheet;
    platform::Sheets::beginSheet(window(), sheet, [this, shown](qint64 returnCode) {
        // Set by toInt only if the whole trimmed text is a number: " 12 " gives 12, while "12a" or
        // an empty field leaves it false.
        bool isNumber = false;
        const int across
            = m_customCardsAcrossTextField ? m_customCardsAcrossTextField->text().trimmed().toInt(&isNumber) : 0;
        // Anything but a whole number from 1 to 100 leaves the corkboard as it is.
        PLMGroupViewController* board = m_currentEditor ? m_currentEditor->corkboardController() : nullptr;
        // The number counts only after OK and only if the editor still has a corkboard. For
        // example, 100 is taken, while 0 and 101 change nothing.
        if (returnCode == 1 && isNumber && across > 0 && across <= CardsAcrossMaximum && board) {
            board->setIndexCardsAcross(across);
            if (PLMProjectPort* document = mainDocument())
                platform::NotificationCenter::defaultCenter().post(PLMCorkboardSettingsDidChangeNotification,
                    PLMProjectNotificationsPort::of(document)->notificationObject());
        }
        // Cleared whichever button was pressed, or no further sheet could be opened.
        m_customCardsAcrossSheet = nullptr;
        m_customCardsAcrossTextField = nullptr;
        if (shown)
            shown->deleteLater();
    });
}

void PLMWindowEditors::endCustomCardsAcrossSheet(QObject* sender)
{
    // Does nothing when no sheet is open, so a command that arrives late is harmless to other
    // sheets.
    if (m_customCardsAcrossSheet)
        platform::Sheets::endSheet(m_customCardsAcrossSheet, platform::senderTag(sender));
}

bool PLMWindowEditors::isWindowFloating() const
{
    return isWindowLoaded() && window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void PLMWindowEditors::floatWindow()
{
    if (!isWindowLoaded())
        return;
    QWidget* projectWindow = window();
    // Both states are read before the flag changes, because a window that has been hidden by the
    // change could no longer tell them.
    const bool wasVisible = projectWindow->isVisible();
    const bool wasActive = projectWindow->isActiveWindow();
    // Changing the flags hides the window; it comes back where it was, still in the window cycle and key.
    projectWindow->setWindowFlag(Qt::WindowStaysOnTopHint, !isWindowFloating());
    if (wasVisible)
        projectWindow->show();
    if (wasActive)
        projectWindow->activateWindow();
}

void PLMWindowEditors::toggleSpeaking()
{
    auto* responder = dynamic_cast<platform::Responder*>(firstResponder());
    // The focused view must be able to start speaking, even if the command ends up stopping it.
    if (!responder || !responder->answersCommand(platform::command::startSpeaking)) {
        platform::beep();
        return;
    }
    if (responder->answersCommand(platform::command::stopSpeaking)) {
        platform::MenuItemState stopItem;
        // A view that is speaking is expected to have its stop command enabled, so that is taken
        // as the sign to stop. The state passed in is needed only for the call and is then
        // dropped.
        if (responder->commandEnabled(platform::command::stopSpeaking, stopItem)) {
            responder->runCommand(platform::command::stopSpeaking, nullptr);
            return;
        }
    }
    responder->runCommand(platform::command::startSpeaking, nullptr);
}

void PLMWindowEditors::toggleLockInspector()
{
    // Changes the inspector alone. Which editor is locked, the unlock button and the stored value
    // follow in inspectorDidChangeLockedState.
    if (inspector())
        inspector()->setLocked(!inspector()->isLocked());
}

// Returns to the plain arrangement: the sidebar loads into the focused editor, no editor is locked
// in place or drives the other, and the inspector follows the focus.
void PLMWindowEditors::clearAllNavigationOptions()
{
    setBinderSelectionMode(0);
    setBinderSelectionModeLoadsNonGroupsInOtherEditor(false);
    for (PLMDocumentViewController* editor : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (!editor)
            continue;
        editor->setLockedInPlace(false);
        editor->setSelectionAffectsMode(0);
    }
    unlockInspector();
}

bool PLMWindowEditors::currentOutlinerShowsSynopsesWithTitles() const
{
    return m_currentEditor && m_currentEditor->outlinerShowsSynopsesWithTitles();
}

bool PLMWindowEditors::currentOutlinerHidesIcons() const
{
    return m_currentEditor && m_currentEditor->outlinerHidesIcons();
}

bool PLMWindowEditors::currentOutlinerShowsNumbersWithTitles() const
{
    return m_currentEditor && m_currentEditor->outlinerShowsNumbersWithTitles();
}

bool PLMWindowEditors::currentOutlinerShowsKeywordsAsColorChips() const
{
    return m_currentEditor && m_currentEditor->outlinerShowsKeywordsAsColorChips();
}

// --- Web pages ----------------------------------------------------------------------------------------------------

bool PLMWindowEditors::canOpenURLInBrowser() const
{
    return isWindowLoaded() && !originalURLOf(binderOrSearchSelection()).isEmpty();
}

void PLMWindowEditors::openURLInBrowser()
{
    // An empty address, which also stands for a window that is not loaded, and an address the
    // desktop could not open both end in a beep.
    const QUrl url = isWindowLoaded() ? originalURLOf(binderOrSearchSelection()) : QUrl();
    if (url.isEmpty() || !platform::Workspace::openURL(url))
        platform::beep();
}

// --- The sidebar's selection and the editors it drives -------------------------------------------------------

PLMBinderDocumentList PLMWindowEditors::binderSelection() const
{
    // A hidden binder counts as having no selection, although the view may still keep its selected
    // rows.
    if (!m_window.binder() || !isBinderVisible())
        return {};
    // Many commands of one menu read it: walking a thousand selected rows for each would be felt.
    const quint64 pass = platform::ValidationPass::current();
    // The stored list is used only within the same validation pass and while the selection stamp
    // is unchanged. Pass 0 means that no validation is running, and the rows are then always read
    // afresh.
    if (pass != 0 && m_passBinderSelection.pass == pass
        && m_passBinderSelection.stamp == m_window.binder()->selectionStamp())
        return m_passBinderSelection.items;
    PLMBinderDocumentList items = itemsOfOutlineRows(*m_window.binder(), m_window.binder()->selectedRowIndexes());
    if (pass != 0)
        m_passBinderSelection = {pass, m_window.binder()->selectionStamp(), items};
    return items;
}

// Decides whether a change of the binder's selection should load items. It counts only if it comes
// from this binder, while the binder has the focus, normally with the window key, and not while a
// selection is being restored. An empty selection is ignored too, so the editors keep what they
// show.
void PLMWindowEditors::binderSelectionDidChange(const platform::Notification& notification)
{
    if (!m_window.binder() || notification.object != static_cast<const void*>(m_window.binder()))
        return;
    if (!ObjectFirstResponder::hasFirstResponder(m_window.binder()))
        return;
    if (!m_hooks.windowIsKey() && !m_selectionAffectsEditorEvenWhenWindowNotKey)
        return;
    if (m_restoringSavedSelection || m_window.binder()->isRestoringSelection()
        || m_window.binder()->selectedRowIndexes().isEmpty())
        return;
    // A drag that began with this mouse press may have Option held for its own purpose. The flag
    // keeps the next load from taking it for an Option-click.
    if (m_window.binder()->didDragInMouseDown())
        m_disableOptionClickSelectionAction = true;

    // The event is captured now. The load runs a moment later, when the application's current
    // event is a different one and the modifiers of the click are lost.
    const platform::Event event = currentApplicationEvent();
    const bool controlHeld = event.modifierFlags & platform::ModifierFlag::Control;
    // A Control-click or a right click loads at once, without waiting for the selection to settle.
    if (controlHeld || event.type == platform::EventType::RightMouseDown) {
        m_window.binder()->setFocus(Qt::OtherFocusReason);
        setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event);
    } else {
        // Only the last of a quick series of changes loads.
        if (PLMBinderController* controller = m_window.binderController())
            controller->updateSecondarySelectionHighlight();
        // Each change replaces the waiting one. With an arrow key held down, the load therefore
        // runs only once no change has come for 0.1 seconds.
        platform::cancelPreviousPerformRequests(this);
        platform::performAfterDelay(this, LoadSelectionAction, QVariant(), SelectionSettleDelay,
            [this, event] { setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event); });
    }
    // Saved for every change that passed the tests above, at once and without waiting for the
    // load.
    saveBinderSelection();
}

void PLMWindowEditors::searchTableOrCollectionSelectionDidChange(const platform::Notification& notification)
{
    platform::TableView* table = nullptr;
    if (m_window.searchResultsTable() && notification.object == static_cast<const void*>(m_window.searchResultsTable()))
        table = m_window.searchResultsTable();
    else if (m_window.arbitraryCollectionTable()
        && notification.object == static_cast<const void*>(m_window.arbitraryCollectionTable()))
        table = m_window.arbitraryCollectionTable();
    if (!table)
        return;
    // While the user moves through the results from the search field, the field has the keyboard
    // and not the table, so that case is let through.
    if (!m_navigatingFromSearchField && !ObjectFirstResponder::hasFirstResponder(table))
        return;
    if (!m_hooks.windowIsKey() || m_restoringSavedSelection || table->selectedRowIndexes().isEmpty())
        return;
    const platform::Event event = currentApplicationEvent();
    if ((event.modifierFlags & platform::ModifierFlag::Control) || event.type == platform::EventType::RightMouseDown) {
        table->setFocus(Qt::OtherFocusReason);
        setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event);
        return;
    }
    // Uses the same target as the binder's request, so a selection made in one list replaces a
    // load still waiting from another.
    platform::cancelPreviousPerformRequests(this);
    platform::performAfterDelay(this, LoadSelectionAction, QVariant(), SelectionSettleDelay,
        [this, event] { setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event); });
}

void PLMWindowEditors::setBinderDocumentsUsingBinderSelectionWithCurrentEvent(const platform::Event& event)
{
    // Read and cleared before any early return, so that a drag affects one load and no later ones.
    const bool optionClickDisabled = m_disableOptionClickSelectionAction;
    m_disableOptionClickSelectionAction = false;
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    if (selection.isEmpty() || !m_currentEditor)
        return;
    PLMBinderController* controller = m_window.binderController();
    // Compares the focus widget itself with the results table, so the editor is told where the
    // items came from only when that table has the keyboard.
    const bool fromSearchTable = isWindowLoaded() && window()->focusWidget() == m_window.searchResultsTable();
    const quint64 splitType = documentSplitType();
    const quint64 mode = m_binderSelectionMode;

    // Press and release both count, because the selection may change on either one.
    const bool isMouseClick
        = event.type == platform::EventType::LeftMouseDown || event.type == platform::EventType::LeftMouseUp;
    // Control is excluded because a Control-click has its own meaning. An Option-key press without
    // the mouse does not count either.
    const bool optionClick = !optionClickDisabled && isMouseClick
        && (event.modifierFlags & platform::ModifierFlag::Option)
        && !(event.modifierFlags & platform::ModifierFlag::Control);
    if (optionClick) {
        PLMDocumentViewController* reference = m_currentEditor;
        // With a fixed driven editor, an Option-click opens the items in the opposite one. For
        // example, side by side in mode 1 the left editor is driven, so they go to the right. In
        // modes 0, 4 and 5, or with no split, the focused editor is the reference and a split is
        // opened if needed.
        if (splitType != 0 && (mode == 1 || mode == 2 || mode == 3)) {
            const QList<PLMDocumentViewController*> driven = documentViewControllersAffectedByBinder();
            if (!driven.isEmpty())
                reference = driven.first();
        }
        openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
            selection, reference, true, fromSearchTable);
        if (controller)
            controller->updateSecondarySelectionHighlight();
        return;
    }

    // With no split this list is final: the focused editor, or none in mode 5. A split replaces it
    // below.
    QList<PLMDocumentViewController*> targets;
    if (mode != 5)
        targets << m_currentEditor;
    PLMDocumentViewController* groupRestoreTarget = nullptr;
    unsigned groupRestoreViewMode = 0;
    // Whether the other editor should follow a group's selection afterwards (once corkboards exist).
    bool followUp = true;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();

    if (splitType != 0) {
        targets = documentViewControllersAffectedByBinder();
        if (targets.size() == 1 && mode == 0 && defaults.boolForKey(PLMSelectionAffectsOtherEditorWhenLockedInPlace)) {
            PLMDocumentViewController* driven = targets.first();
            // With the user setting on, a focused editor that is locked in place passes the
            // selection to the other editor. It stays the target when its joined text already
            // contains the single item, so that it can move there.
            if (driven->lockedInPlace()) {
                const bool staysInJoinedText = driven->editorViewMode() == 1 && selection.size() == 1
                    && driven->binderDocumentsAvailableForEditPlumenings().contains(selection.first());
                if (!staysInJoinedText)
                    targets = {splitDocumentViewControllerFor(driven)};
            }
        } else if (m_loadsNonGroupsInOtherEditor && selection.size() == 1 && (mode == 1 || mode == 2 || mode == 4)
            && !targets.isEmpty()) {
            const PLMBinderDocumentPointer item = selection.first();
            // Sorts out the single item. A document without children goes to the editor opposite
            // the driven one, or to the right or bottom one in mode 4. A document with children
            // may go to both. A folder is not a leaf and stays with the editors already chosen.
            if (item->isLeaf() && item->childCount() == 0) {
                // A document without children goes to the editor the binder does not drive.
                targets = {mode == 4 ? bottomOrRightDocumentViewController()
                                     : splitDocumentViewControllerFor(targets.first())};
                followUp = false;
            } else if (item->isLeaf() && !defaults.boolForKey(PLMTreatDocumentsWithChildrenAsGroups)) {
                // A document with children: both editors, the group's editor keeping its view mode.
                groupRestoreTarget = mode == 4 ? topOrLeftDocumentViewController() : targets.first();
                // Loading a document can change how its editor shows groups, so the mode is
                // remembered here and put back after the load.
                groupRestoreViewMode = groupRestoreTarget ? groupRestoreTarget->editorGroupsViewMode() : 0;
                targets = {m_mainEditor.get(), m_supportingEditor.get()};
                followUp = false;
            }
        }
    }

    // Editors locked in place move to or select a single item instead of loading it.
    if (selection.size() == 1) {
        for (auto it = targets.begin(); it != targets.end();) {
            PLMDocumentViewController* editor = *it;
            // A locked editor in mode 0 is left in the list; one in another mode is taken out. In
            // mode 1 it moves to the item inside its joined text, so nothing is loaded over it.
            if (editor && editor->lockedInPlace() && editor->editorViewMode() != 0) {
                // A corkboard or outliner will select the item's card or row once they exist.
                if (editor->editorViewMode() == 1)
                    editor->goToBinderDocumentWithUniqueID(selection.first()->uniqueID());
                // erase returns the iterator to the next entry, so the loop must not step forward
                // here as well.
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Entries can be null, because the opposite or positional editor is looked up and may not be
    // found.
    for (PLMDocumentViewController* editor : std::as_const(targets)) {
        if (editor)
            editor->setBinderDocuments_fromSearchTable(selection, fromSearchTable);
    }
    if (!targets.isEmpty() && m_loadsNonGroupsInOtherEditor) {
        // Done after the editors have loaded the items, since restoring it earlier would be undone
        // by the load.
        if (groupRestoreTarget)
            groupRestoreTarget->setEditorGroupsViewMode(groupRestoreViewMode);
    }
    Q_UNUSED(followUp);
    if (controller)
        controller->updateSecondarySelectionHighlight();
    m_panes.synchronizeWindowTitleWithDocumentName();
}

// Marks in the two headers which editor the sidebar drives and which one is current. It is also
// called while the window is being set up, so it returns early until the editors, the split
// controller and both headers exist.
void PLMWindowEditors::updateNavigableEditorIndicators()
{
    if (!m_mainEditor.get() || !m_splitController)
        return;
    PLMHeaderView* mainHeader = m_mainEditor.get()->headerView();
    PLMHeaderView* supportingHeader = m_supportingEditor.get()->headerView();
    if (!mainHeader || !supportingHeader)
        return;
    // With one editor there is nothing to tell apart, so both headers stop indicating.
    if (documentSplitType() == 0) {
        mainHeader->setIndicatesFocus(false);
        supportingHeader->setIndicatesFocus(false);
        return;
    }
    const QList<PLMDocumentViewController*> driven = documentViewControllersAffectedByBinder();
    bool mainDriven = driven.contains(m_mainEditor.get());
    bool supportingDriven = driven.contains(m_supportingEditor.get());
    // Follows the rule used when the selection is loaded: a locked driven editor passes items to
    // the other one, so the marks are exchanged. View mode 1 is left out, because there the target
    // depends on whether the joined text contains the item.
    if (driven.size() == 1 && m_binderSelectionMode == 0 && driven.first()->lockedInPlace()
        && driven.first()->editorViewMode() != 1
        && platform::UserDefaults::standard().boolForKey(PLMSelectionAffectsOtherEditorWhenLockedInPlace)) {
        mainDriven = !mainDriven;
        supportingDriven = !supportingDriven;
    }
    // With this option the target depends on the kind of item selected, so neither editor can be
    // marked in advance. Mode 4 is not affected, since it drives both.
    if (m_loadsNonGroupsInOtherEditor && (m_binderSelectionMode == 1 || m_binderSelectionMode == 2)) {
        mainDriven = false;
        supportingDriven = false;
    }
    mainHeader->setFocused(mainDriven);
    supportingHeader->setFocused(supportingDriven);
    mainHeader->setDocumentViewControllerIsCurrent(m_currentEditor == m_mainEditor.get());
    supportingHeader->setDocumentViewControllerIsCurrent(m_currentEditor == m_supportingEditor.get());
    mainHeader->setIndicatesFocus(true);
    supportingHeader->setIndicatesFocus(true);
}

void PLMWindowEditors::saveBinderSelection()
{
    PLMProjectPort* document = mainDocument();
    if (!document || !m_window.binder())
        return;
    // Stored as unique identifiers and not as rows, because rows change when groups are opened,
    // closed or moved.
    PLMProjectDisplayPort::of(document)->crossPlatformUIStates().binderSelectedDocumentIdentifiers
        = PLMBinderController::uniqueIDsForBinderDocuments(
            itemsOfOutlineRows(*m_window.binder(), m_window.binder()->selectedRowIndexes()));
}
