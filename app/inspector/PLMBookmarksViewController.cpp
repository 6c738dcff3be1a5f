/*
 * Shows a project's bookmarks as a table above a small button bar, either in a toolbar pop-over or
 * in a floating panel that embeds the same kind of view. The table's contents, selection and menus
 * are run by the bookmarks array controller; what the user picks comes back through its selection
 * action and delegate call, and both end in openBookmarks(), which asks the project to show the
 * items. The panel controller holds one view controller and ties its array controller to the
 * pop-over's, so the two stay in step. install() has to run before a project asks for either of
 * them. Each controller detaches from the project in its destructor.
 */
#include "framework/text/JXTextViewCommandIds.h"
#include "app/inspector/PLMBookmarksViewController.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "platform/appkit/CommandRegistry.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/controls/PLMCommandSending.h"
#include "framework/controls/JXPopoverPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace bookmarksview {

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace bookmarksview

using namespace bookmarksview;

// The view is built right here, so the table exists and is attached to the array controller before
// a caller sets a document. The commands come first, as makeView() binds the delete button to one
// of them. During construction view() reaches this class's makeView(), not an override in a
// subclass.
PLMBookmarksViewController::PLMBookmarksViewController()
{
    registerCommands();
    platform::ViewController::view();
}

// The body runs before the members are destroyed, so the array controller lets go of the document,
// of this delegate and of the table while this object is still whole.
PLMBookmarksViewController::~PLMBookmarksViewController()
{
    m_controller.setMainDocument(nullptr);
    m_controller.setDelegate(nullptr);
    m_controller.setBookmarksTableView(nullptr);
}

// The caller gets ownership of the root widget, and the widgets inside belong to it through their
// Qt parent, which is why the members hold them only as QPointer. The array controller is set up
// here too, with this object as its delegate.
std::unique_ptr<QWidget> PLMBookmarksViewController::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("BookmarksView"));
    view->resize(280, 360);
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new JXTableView(view.get());
    m_table->setObjectName(QStringLiteral("bookmarksTable"));
    m_table->setHeaderHidden(true);
    layout->addWidget(m_table, 1);
    m_controller.setBookmarksTableView(m_table);
    m_controller.setShowsDescriptions(true);
    m_controller.setAllowsMultipleSelection(true);
    m_controller.setMenuCanOpenInEditors(true);
    m_controller.setCanOpenFolderSubdocuments(true);
    m_controller.setDoubleClickOpensQuickReferenceOnly(true);
    m_controller.setDelegate(this);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(4, 2, 4, 2);
    m_actionButton = makeButton(view.get(), QStringLiteral("bookmarksActionButton"), QStringLiteral("⚙"),
        platform::localized("Bookmark commands"));
    m_actionButton->setPopupMode(QToolButton::InstantPopup);
    m_actionButton->setMenu(m_controller.gearButtonMenu());
    // The menu's first item is the button's own.
    m_controller.gearButtonMenu()->insertAction(
        nullptr, new QAction(platform::localized("Bookmarks"), m_controller.gearButtonMenu()));
    m_controller.gearButtonMenu()->actions().first()->setEnabled(false);
    QToolButton* newDocument = makeButton(view.get(), QStringLiteral("bookmarksNewDocumentButton"), QStringLiteral("+"),
        platform::localized("New bookmarked document"));
    QObject::connect(newDocument, &QToolButton::clicked, view.get(), [this] { m_controller.addNewDocument(); });
    m_deleteButton = makeButton(view.get(), QStringLiteral("bookmarksDeleteButton"), QStringLiteral("−"),
        platform::localized("Delete the selected bookmarks"));
    // The click is sent as a command and not as a direct call, so the button uses the same handler
    // and the same canDeleteBookmarks() check that registerCommands() sets up for the menus.
    plmcommandsending::sendOnClick(m_deleteButton, plmcommand::deleteBookmarks, this);
    bar->addWidget(m_actionButton);
    bar->addWidget(newDocument);
    bar->addStretch(1);
    bar->addWidget(m_deleteButton);
    layout->addLayout(bar);
    return view;
}

void PLMBookmarksViewController::setMainDocument(PLMProjectBookmarksPort* document)
{
    // Each time the pop-over opens, nothing is selected.
    if (!m_popoverShowObserver)
        m_popoverShowObserver = platform::observe(
            platform::PopoverDidShowNotification, nullptr, [this](const platform::Notification& note) {
                // The observer is registered without a sender and hears of every pop-over that
                // opens, so the content view is compared with this controller's own view before
                // the selection is cleared. It is registered once, however often the document
                // changes.
                const auto* popover = static_cast<const platform::Popover*>(note.object);
                if (m_table && popover && popover->contentView() == view())
                    m_table->deselectAll();
            });
    // Null detaches the list from its project, as both destructors do. A real document also clears
    // any single binder item the list was showing, so that the project's bookmarks appear.
    m_controller.setMainDocument(document);
    m_controller.setSelectionAction([this] { openSingleClickedBookmarks(); });
    if (document)
        m_controller.setBinderDocument(nullptr);
}

// Gives -1 both for an empty selection and for a table that is gone;
// openProjectBookmarksQuickReferencePanel() then falls back to the first row.
int PLMBookmarksViewController::selectedBookmarkIndex() const
{
    if (!m_table || m_table->selectedRowIndexes().isEmpty())
        return -1;
    return m_table->selectedRow();
}

void PLMBookmarksViewController::deleteBookmarks()
{
    m_controller.remove();
}

void PLMBookmarksViewController::sortSelectedItems(qint64 tag)
{
    m_controller.sortBookmarksAscending(tag == 0);
}

void PLMBookmarksViewController::openBookmarks(const PLMBinderDocumentList& items)
{
    PLMProjectBookmarksPort* document = mainDocument();
    if (items.isEmpty() || !document)
        return;
    // In full screen only text items can be shown, in the composition window. A selection of one
    // folder and two texts opens the two texts; a folder alone opens nothing and doesn't fall
    // through to the editors.
    if (document->isFullScreen()) {
        PLMBinderDocumentList texts;
        for (const PLMBinderDocumentPointer& item : items)
            if (item->isTextType())
                texts.append(item);
        if (!texts.isEmpty())
            document->showBinderDocumentsInCompositionWindow(texts);
        return;
    }
    // Alt is read when the items are opened, not when they were clicked, so for a delayed
    // selection the keys held at that later moment count.
    document->showBinderDocumentsFromBookmarks(items, QApplication::keyboardModifiers() & Qt::AltModifier);
}

void PLMBookmarksViewController::openSingleClickedBookmarks()
{
    openBookmarks(m_controller.selectedBinderDocumentBookmarks());
}

// Takes the same route as a selection, with a list of one, so the full-screen rule holds here as
// well. The answer is true even when openBookmarks() showed nothing.
bool PLMBookmarksViewController::bookmarksArrayController_openBookmarkSubdocument(
    PLMBookmarksArrayController&, const PLMBinderDocumentPointer& item)
{
    openBookmarks({item});
    return true;
}

void PLMBookmarksViewController::registerCommands()
{
    using Item = platform::MenuItemState;
    platform::CommandRegistry& registry = commands();
    registry.add(
        plmcommand::deleteBookmarks, [this] { deleteBookmarks(); }, [this](Item&) { return canDeleteBookmarks(); });
    // The three sort commands share this check. The general one takes its order from the sender's
    // "tag" property; a null sender or one without that property gives 0, which sorts ascending.
    const auto canSort = [this](Item&) { return bookmarksController().canSortBookmarks(); };
    // The framework's name for sorting the selection; the sender's tag gives the order.
    registry.add(
        jxcommand::sortSelectedItems,
        [this](QObject* sender) { sortSelectedItems(sender ? sender->property("tag").toLongLong() : 0); }, canSort);
    // These two fix the direction themselves and need no tagged sender: 0 for ascending, 1 for
    // descending.
    registry.add(
        plmcommand::sortChildrenAscending, [this] { sortSelectedItems(0); }, canSort);
    registry.add(
        plmcommand::sortChildrenDescending, [this] { sortSelectedItems(1); }, canSort);
}

// --- The panel ---------------------------------------------------------------------------------------------------

namespace bookmarksview {

// A free function because it runs in the panel controller's base initializer, before any member of
// that class exists; it may use only what it is passed.
std::unique_ptr<QWidget> makePanelWindow(QWidget* projectWindow)
{
    auto panel = std::make_unique<JXPopoverPanel>(projectWindow);
    panel->setObjectName(QStringLiteral("bookmarksPanel"));
    // A panel of its own, with the title bar the desktop draws (moved, closed, placed over its window), not a
    // pop-over's bare box.
    panel->setWindowFlag(Qt::FramelessWindowHint, false);
    // Closing must leave the window alive, since showPanel() reopens and shows the same one.
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    panel->setFloatsWhenActive(true);
    panel->resize(300, 420);
    return panel;
}

QString projectFileName(const PLMProjectBookmarksPort& document)
{
    return QFileInfo(document.projectPath()).fileName();
}

} // namespace bookmarksview

PLMBookmarksPanelController::PLMBookmarksPanelController(PLMProjectBookmarksPort& document)
    : platform::WindowController(makePanelWindow(document.projectWindow()))
    , m_document(document)
{
    // The base class is named on purpose: this class's own window() returns m_panel, which is
    // still null at this point.
    m_panel = platform::WindowController::window();
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* titleBar = new QHBoxLayout();
    titleBar->setContentsMargins(6, 4, 6, 2);
    titleBar->addStretch(1);
    QToolButton* quickRef = makeButton(m_panel, QStringLiteral("bookmarksQuickRefButton"),
        platform::localized("Quick Ref"), platform::localized("Open the selected bookmark in a quick reference panel"));
    QObject::connect(quickRef, &QToolButton::clicked, m_panel, [this] { openProjectBookmarksQuickReferencePanel(); });
    titleBar->addWidget(quickRef);
    layout->addLayout(titleBar);
    // Adding the view to the layout makes it a child of the panel window; the destructor undoes
    // this by clearing its parent.
    layout->addWidget(m_viewController.view(), 1);
    m_viewController.setMainDocument(&document);
    m_panel->setWindowTitle(windowTitleForProjectFileName(projectFileName(document)));
    // The frame is remembered under the project's file name, so "Novel.abc" is kept as
    // "Novel.abc.BookmarksFrame". A project without a path has an empty file name and gets no
    // saved frame.
    if (!projectFileName(document).isEmpty())
        setWindowFrameAutosaveName(projectFileName(document) + QStringLiteral(".BookmarksFrame"));
    // The panel closes with its project.
    m_closeObserver = platform::observe(
        PLMBinderDocumentWillCloseNotification, document.notificationObject(), [this](const platform::Notification&) {
            if (isVisible())
                hidePanel();
        });
}

PLMBookmarksPanelController::~PLMBookmarksPanelController()
{
    m_viewController.setMainDocument(nullptr);
    // The view controller's view lives in the window: it leaves before the window goes.
    if (QWidget* view = m_viewController.view())
        view->setParent(nullptr);
}

void PLMBookmarksPanelController::install()
{
    // The project owns what the makers return; each call builds a new controller bound to the
    // document passed in.
    setBookmarksPanelMaker([](PLMProjectBookmarksPort& document) -> std::unique_ptr<PLMBookmarksPanelPort> {
        return std::make_unique<PLMBookmarksPanelController>(document);
    });
    setBookmarksPopoverMaker([](PLMProjectBookmarksPort& document) -> std::unique_ptr<platform::ViewController> {
        auto controller = std::make_unique<PLMBookmarksViewController>();
        controller->setMainDocument(&document);
        // Asking for the panel creates it if needed, so opening the pop-over can build a hidden
        // panel. The link is set in both directions, so that either list can pass its changes to
        // the other. If the panel is of another class the cast gives null, and the pop-over works
        // without a link.
        if (auto* panel = dynamic_cast<PLMBookmarksPanelController*>(document.bookmarksPanelCreatingIfNecessary())) {
            controller->bookmarksController().setSyncedBookmarksController(&panel->bookmarksController());
            panel->bookmarksController().setSyncedBookmarksController(&controller->bookmarksController());
        }
        // Each opening starts without a selection.
        if (JXTableView* table = controller->tableView())
            table->deselectAll();
        return controller;
    });
}

// Only the last suffix is cut: "My.Novel.abc" gives "My.Novel Bookmarks".
QString PLMBookmarksPanelController::windowTitleForProjectFileName(const QString& projectFileName)
{
    return QFileInfo(projectFileName).completeBaseName() + u' ' + platform::localized("Bookmarks");
}

// The window is held by a QPointer, which turns null when the window is deleted, so the state
// queries then answer false and hidePanel() does nothing.
bool PLMBookmarksPanelController::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

bool PLMBookmarksPanelController::isKeyWindow() const
{
    return m_panel && m_panel->isVisible() && m_panel->isActiveWindow();
}

void PLMBookmarksPanelController::showPanel()
{
    if (!m_panel)
        return;
    // A pop-over torn off earlier may have left its view here: the panel shows its own.
    for (QWidget* child : m_panel->findChildren<QWidget*>(QStringLiteral("BookmarksView"), Qt::FindDirectChildrenOnly))
        if (child != m_viewController.view())
            child->hide();
    // willDetachFromToolbarPopover() hides this view, so it has to be shown again each time the
    // panel opens.
    m_viewController.view()->show();
    m_viewController.bookmarksController().setBinderDocument(nullptr);
    // The title is worked out anew at each opening, so it follows a project whose file name has
    // changed since the panel was made.
    m_panel->setWindowTitle(windowTitleForProjectFileName(projectFileName(m_document)));
    // Closed before (its close button, Escape, File › Close): the next close runs again.
    reopen();
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void PLMBookmarksPanelController::hidePanel()
{
    if (m_panel)
        m_panel->hide();
}

// Only hides the panel's own view. The pop-over's view may stay behind in the window, and the next
// showPanel() finds it by its object name, hides it and brings this one back.
void PLMBookmarksPanelController::willDetachFromToolbarPopover(JXPopoverToolbarItem&)
{
    // The pop-over's view (on the same selection as the panel's) takes the panel's place.
    m_viewController.view()->hide();
}

void PLMBookmarksPanelController::openProjectBookmarksQuickReferencePanel()
{
    // With four bookmarks and row 2 selected, index 2 is shown; with nothing selected, index 0. An
    // empty list passes on -1, and the panel is hidden in that case too.
    int index = m_viewController.selectedBookmarkIndex();
    if (index < 0)
        index = m_viewController.bookmarksController().rowCount() > 0 ? 0 : -1;
    m_document.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
    hidePanel();
}
