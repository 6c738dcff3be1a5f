/*
 * Shows a project's keywords as an editable outline with buttons, a search menu and an action
 * menu, and hosts that outline in a floating panel or a popover. User actions travel as command
 * ids: the registry filled at construction maps each id to a method here or on the shared outline
 * controller, often with a check that decides whether it is enabled. The document pointer is held
 * both here and in the outline controller, and both are set together and cleared before they go
 * away. The panel wraps one such view controller, keeps its window frame in the user defaults per
 * project, and hides itself when the project closes. install() must run before the panel and
 * popover makers can be used.
 */
#include "framework/text/JXTextViewCommandIds.h"
#include "app/inspector/PLMKeywordsViewController.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/StandardCommandIds.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/controls/PLMCommandSending.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

namespace keywordsview {

// The action menu's commands, in menu order; no command is a separator.
struct Command {
    // The table keeps addresses of the ids rather than copies, so building it does not depend on
    // the ids having been constructed first.
    const platform::CommandId* action;
    // Untranslated text; makeView passes it through platform::localized when it creates the item.
    const char* title;
    // Tells apart entries that share a command: both Sort items send sortSelectedItems, with 0 for
    // ascending and 1 for descending.
    qint64 tag;
};

// makeView turns this table into the menu, and actionMenuCommand searches it to get from an item
// back to its command. An entry added here also needs a handler in registerCommands.
const Command ActionMenuCommands[] = {
    {&plmcommand::addSibling, "Add Keyword", 0},
    {&plmcommand::addChild, "Add Child Keyword", 0},
    {&plmcommand::remove, "Remove", 0},
    {nullptr, "", 0},
    {&plmcommand::applySelectedKeywordsToSelectedDocuments, "Apply to Selected Documents", 0},
    {&plmcommand::removeSelectedKeywordsFromSelectedDocuments, "Remove from Selected Documents", 0},
    {nullptr, "", 0},
    {&jxcommand::moveSelectedItemsUp, "Move Up", 0},
    {&jxcommand::moveSelectedItemsDown, "Move Down", 0},
    {&jxcommand::moveSelectedItemsLeft, "Move Left", 0},
    {&jxcommand::moveSelectedItemsRight, "Move Right", 0},
    {nullptr, "", 0},
    {&jxcommand::expandAll, "Expand All", 0},
    {&jxcommand::collapseAll, "Collapse All", 0},
    {&jxcommand::sortSelectedItems, "Sort Ascending", 0},
    {&jxcommand::sortSelectedItems, "Sort Descending", 1},
};

// The action menu's command of the item by that name (the items are named after their commands).
platform::CommandId actionMenuCommand(const QString& itemName)
{
    // The first match is enough. Both Sort entries carry the same name, but they also carry the
    // same command, so it does not matter which one is found.
    for (const Command& command : ActionMenuCommands) {
        // Separators have a null action, so the pointer is tested before the name is read.
        if (command.action && command.action->name() == itemName)
            return *command.action;
    }
    // A name that is not in the table gives a default-constructed id.
    return {};
}

// The button is returned without a parent. The caller must put it into a layout, which hands it to
// the view that will delete it.
QToolButton* makeButton(const QString& name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton();
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace keywordsview

using namespace keywordsview;

// The handlers capture this and the outline controller but read them only when a command runs, so
// they can be registered before the view is requested.
PLMKeywordsViewController::PLMKeywordsViewController()
{
    registerCommands();
    platform::ViewController::view();
}

PLMKeywordsViewController::~PLMKeywordsViewController()
{
    // Members of this class are destroyed before its base class part, so the outline controller is
    // first detached from the document and the list it was given.
    m_outlineController.setMainDocument(nullptr);
    m_outlineController.setKeywordsOutlineView(nullptr);
}

// Builds the widget tree and returns its ownership to the caller. m_outlineView, m_searchMenu and
// m_actionMenu are plain pointers into that tree: Qt parents own the objects, so nothing here
// deletes them.
std::unique_ptr<QWidget> PLMKeywordsViewController::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("keywordsOutlineView"));
    view->resize(260, 320);
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_outlineView = new JXOutlineView();
    m_outlineView->setObjectName(QStringLiteral("keywordsOutline"));
    // customizeKeywordColor tells the two columns apart by their editable flag: a double click on
    // a keyword's title edits it, while one on its color opens the color panel.
    m_outlineView->addTableColumn({QStringLiteral("KEYWORD"), platform::localized("Keyword"), 200, 40, 100000, true});
    m_outlineView->addTableColumn({QStringLiteral("COLOR"), QString(), 22, 22, 22, false});
    m_outlineView->setOutlineTableColumn(QStringLiteral("KEYWORD"));
    m_outlineView->setSelectsRowsForContextualMenu(true);
    // The action reports only the row, so the column is found by testing the pointer, in viewport
    // coordinates, against each cell frame of that row. If no cell contains it, column stays -1
    // and customizeKeywordColor does nothing.
    m_outlineView->setDoubleAction([this](int row) {
        // The clicked column: the one under the pointer.
        int column = -1;
        const QPoint point = m_outlineView->viewport()->mapFromGlobal(QCursor::pos());
        for (int i = 0; i < int(m_outlineView->tableColumns().size()); ++i)
            if (m_outlineView->frameOfCellAtColumn_row(i, row).contains(point))
                column = i;
        customizeKeywordColor(row, column);
    });
    layout->addWidget(m_outlineView, 1);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(4, 2, 4, 2);
    QToolButton* addSibling
        = makeButton(QStringLiteral("addKeywordButton"), QStringLiteral("+"), platform::localized("Add Keyword"));
    QToolButton* addChild = makeButton(
        QStringLiteral("addChildKeywordButton"), QStringLiteral("+›"), platform::localized("Add Child Keyword"));
    QToolButton* remove = makeButton(
        QStringLiteral("removeKeywordButton"), QStringLiteral("−"), platform::localized("Remove Keywords"));
    // The buttons send the same command ids as the matching menu items, so both ways lead to one
    // handler.
    plmcommandsending::sendOnClick(addSibling, plmcommand::addSibling, this);
    plmcommandsending::sendOnClick(addChild, plmcommand::addChild, this);
    plmcommandsending::sendOnClick(remove, plmcommand::remove, this);

    QToolButton* search = makeButton(QStringLiteral("keywordSearchButton"), platform::localized("Search"),
        platform::localized("Search the project for the selected keywords"));
    // The button has two parts: a click on its face runs the search, and its arrow opens the menu
    // that picks the search type.
    search->setPopupMode(QToolButton::MenuButtonPopup);
    m_searchMenu = new QMenu(search);
    m_searchMenu->setObjectName(QStringLiteral("keywordSearchTypeMenu"));
    const char* searchTitles[]
        = {"Documents with Any Selected Keyword", "Documents with All Selected Keywords", "Documents with Any Keyword"};
    // The tag is both the index into searchTitles and the value given to changeSearchType, so the
    // order of the titles matters and the limit of 3 must match their number.
    for (qint64 tag = 0; tag < 3; ++tag) {
        QAction* type = m_searchMenu->addAction(platform::localized(searchTitles[tag]));
        type->setData(tag);
        // The action is the connection's context object, so the connection ends when the menu
        // deletes the action.
        QObject::connect(type, &QAction::triggered, type, [this, tag] { m_outlineController.changeSearchType(tag); });
    }
    search->setMenu(m_searchMenu);
    QObject::connect(
        search, &QToolButton::clicked, search, [this] { m_outlineController.searchUsingSelectedKeywords(); });

    auto* gear = makeButton(QStringLiteral("keywordsGearPopUp"), QStringLiteral("⚙"), platform::localized("Actions"));
    // The gear has no click action of its own; pressing it opens the menu at once.
    gear->setPopupMode(QToolButton::InstantPopup);
    m_actionMenu = new QMenu(gear);
    m_actionMenu->setObjectName(QStringLiteral("keywordsActionMenu"));
    for (const Command& command : ActionMenuCommands) {
        if (!command.action) {
            m_actionMenu->addSeparator();
            continue;
        }
        QAction* item = m_actionMenu->addAction(platform::localized(command.title));
        // validateActionMenu finds the command again through this name. With another name the
        // lookup would return an empty id instead of the item's command.
        item->setObjectName(command.action->name());
        item->setData(command.tag);
        // The sender's tag, as the commands read it (Sort Descending is tag 1).
        item->setProperty("tag", command.tag);
        plmcommandsending::sendOnTrigger(item, *command.action, this);
    }
    // Selection and document can change between two openings, so the enabled states are worked out
    // anew each time the menu is about to appear.
    QObject::connect(m_actionMenu, &QMenu::aboutToShow, m_actionMenu, [this] { validateActionMenu(); });
    gear->setMenu(m_actionMenu);

    bar->addWidget(addSibling);
    bar->addWidget(addChild);
    bar->addWidget(remove);
    bar->addStretch(1);
    bar->addWidget(search);
    bar->addWidget(gear);
    // Adding the bar to the view's layout is what gives the buttons their parent widget.
    layout->addLayout(bar);

    // The outline controller gets the widgets last, once the list, the buttons and the filled
    // search menu all exist.
    m_outlineController.setKeywordsOutlineView(m_outlineView);
    m_outlineController.setButtons(addSibling, addChild, remove);
    m_outlineController.setSearchMenu(m_searchMenu);
    return view;
}

// The document is not owned. Passing null detaches this controller and the outline controller
// alike, as the panel's destructor does.
void PLMKeywordsViewController::setMainDocument(PLMProjectKeywordsPort* document)
{
    m_document = document;
    m_outlineController.setMainDocument(document);
}

// Type 1, used by the panel, leaves 4 pixels above the list. Type 0, used by the popover, keeps
// the zero margins set in makeView.
void PLMKeywordsViewController::setLayoutType(qint64 type)
{
    m_layoutType = type;
    if (type == 1 && view() && view()->layout())
        view()->layout()->setContentsMargins(0, 4, 0, 0);
}

// Finds the keyword in the model, then walks the rows downwards and opens its collapsed ancestors
// on the way. With A > B > C all collapsed, row 0 (A) is expanded, row 1 (B) appears and is
// expanded, and row 2 (C) is selected.
void PLMKeywordsViewController::revealKeywordWithID(qint64 keywordID)
{
    const PLMKeywordPointer wanted = PLMKeyword::keywordWithID_inKeywordsArray(
        keywordID, m_document ? m_document->keywordRoots() : PLMKeywordList());
    // Without a document the search runs over an empty list, so that case ends here with a beep as
    // well.
    if (!wanted || !m_outlineView) {
        platform::beep();
        return;
    }
    // The row count must be read again on each pass, because expanding an ancestor adds rows below
    // the current one.
    for (int row = 0; row < m_outlineView->numberOfRows(); ++row) {
        const JXBaseNodePointer node = JXOutlineController::nodeOfItem(m_outlineView->itemAtRow(row));
        if (node == wanted) {
            m_outlineView->selectRowIndexes({row}, false);
            m_outlineView->scrollRowToVisible(row);
            return;
        }
        // Branches that do not lead to the wanted keyword keep their state.
        if (node && wanted->isDescendantOfNode(node) && !m_outlineView->isItemExpanded(m_outlineView->itemAtRow(row)))
            m_outlineView->expandItem(m_outlineView->itemAtRow(row));
    }
    // Reached when the project has the keyword but no row of the list shows it.
    platform::beep();
}

void PLMKeywordsViewController::expandAll()
{
    if (!m_outlineView)
        return;
    // Goes from the last row to the first: an expansion inserts rows below its item, so the
    // indexes still to be visited do not shift.
    for (int row = m_outlineView->numberOfRows() - 1; row >= 0; --row)
        m_outlineView->expandItem(m_outlineView->itemAtRow(row), true);
}

void PLMKeywordsViewController::collapseAll()
{
    if (!m_outlineView)
        return;
    // Goes through the root keywords rather than the rows, since row indexes change as items
    // collapse.
    for (const JXBaseNodePointer& root : m_outlineController.contents())
        m_outlineView->collapseItem(JXOutlineController::itemOfNode(root), true);
}

// Handles a double click. Negative indexes mean that no cell was hit; they and an empty selection
// are ignored.
void PLMKeywordsViewController::customizeKeywordColor(int row, int column)
{
    if (!m_outlineView || row < 0 || column < 0 || m_outlineView->selectedRowIndexes().isEmpty())
        return;
    if (column < int(m_outlineView->tableColumns().size())
        && m_outlineView->tableColumns().at(size_t(column)).editable) {
        m_outlineView->editColumn(column, row);
        return;
    }
    const PLMKeywordList selected = m_outlineController.selectedKeywords();
    if (selected.isEmpty())
        return;
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    // The panel starts from the first selected keyword's color, the same keyword that changeColor
    // later writes to. The clicked row is used only for editing a title.
    panel.setColor(selected.first()->color());
    panel.orderFront();
}

// Colors only the first selected keyword, even when several are selected. An invalid color, an
// empty selection or a missing document changes nothing.
void PLMKeywordsViewController::changeColor(const QColor& color)
{
    const PLMKeywordList selected = m_outlineController.selectedKeywords();
    if (selected.isEmpty() || !color.isValid() || !m_document)
        return;
    selected.first()->setColor(color);
    if (m_outlineView)
        m_outlineView->viewport()->update();
    m_document->setHasChanges();
    // Source carries the outline controller's address, so an observer can compare it with its own
    // controller to learn where the change came from.
    platform::NotificationCenter::defaultCenter().post(PLMProjectKeywordsWereUpdatedNotification,
        m_document->notificationObject(),
        {{QStringLiteral("Source"), QVariant::fromValue(static_cast<void*>(&m_outlineController))}});
}

// Puts two forms on the clipboard: a property list with the keyword ids and the project's
// identifier, and plain text for other programs. Keywords Hero and Castle give the text "Hero,
// Castle".
void PLMKeywordsViewController::copy()
{
    const PLMKeywordList selected = m_outlineController.selectedKeywords();
    if (selected.isEmpty() || !m_document) {
        platform::beep();
        return;
    }
    QVariantList identifiers;
    QStringList titles;
    for (const PLMKeywordPointer& keyword : selected) {
        identifiers.append(keyword->keywordID());
        titles.append(keyword->title());
    }
    auto data = std::make_unique<QMimeData>();
    // The ids are stored with their project's identifier, so a reader can tell which project they
    // belong to.
    data->setData(PLMPasteboardTypeKeywordsCopyPaste,
        platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("KeywordIDs"), identifiers},
            {QStringLiteral("ProjectID"), m_document->uniqueIdentifier()}}));
    data->setText(titles.join(QStringLiteral(", ")));
    // The clipboard takes ownership of the data, hence release().
    QApplication::clipboard()->setMimeData(data.release());
}

// Works on the whole list, not just the selection, and therefore asks first. Tag 0 sorts
// ascending; tag 1 makes the comparison below false and sorts descending.
void PLMKeywordsViewController::sortSelectedItems(qint64 tag)
{
    if (JXRunAlertPanel(platform::localized("Sort all keywords?"),
            platform::localized("All keywords will be sorted alphabetically, including nested keywords. This action "
                                "cannot be undone."),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
        != 1000)
        return;
    m_outlineController.sortKeywordsAscending(tag == 0);
}

// Fills the registry with a handler per command and, where a command is not always possible, a
// check for its enabled state. The handlers hold this and the outline controller by reference, so
// they must not be run after this object is gone.
void PLMKeywordsViewController::registerCommands()
{
    using Item = platform::MenuItemState;
    platform::CommandRegistry& registry = commands();
    PLMKeywordsOutlineController& outline = m_outlineController;
    // The platform's commands, for the panel's list.
    registry.add(platform::command::copy, [this] { copy(); });
    // The color arrives as the sender's "color" property. Without a sender an invalid QColor is
    // passed, which changeColor ignores.
    registry.add(platform::command::changeColor,
        [this](QObject* sender) { changeColor(sender ? sender->property("color").value<QColor>() : QColor()); });
    // The panel undoes the project's steps.
    const auto undoCommand
        = [this](const platform::CommandId& id, void (platform::UndoManager::*step)(),
              bool (platform::UndoManager::*can)() const) {
              // The undo manager is looked up on each use, because the document is set after
              // registration and can be replaced or cleared. With no document the command does
              // nothing and is disabled.
              const auto undoManager = [this] { return m_document ? m_document->undoManager() : nullptr; };
              commands().add(
                  id,
                  [undoManager, step] {
                      if (platform::UndoManager* undo = undoManager())
                          (undo->*step)();
                  },
                  [undoManager, can](Item&) { return undoManager() && (undoManager()->*can)(); });
          };
    undoCommand(platform::command::undo, &platform::UndoManager::undo, &platform::UndoManager::canUndo);
    undoCommand(platform::command::redo, &platform::UndoManager::redo, &platform::UndoManager::canRedo);

    // The action menu's commands.
    registry.add(plmcommand::addSibling, [&outline] { outline.addSiblingKeyword(); });
    registry.add(plmcommand::addChild, [&outline] { outline.addChildKeyword(); });
    registry.add(plmcommand::remove, [&outline] { outline.removeKeywords(); });
    // Applying and removing share one condition, so both items are enabled or disabled together.
    const auto forSelectedDocuments
        = [&outline](Item&) { return outline.canAddOrRemoveKeywordsForSelectedDocuments(); };
    registry.add(
        plmcommand::applySelectedKeywordsToSelectedDocuments,
        [&outline] { outline.applySelectedKeywordsToSelectedDocuments(); }, forSelectedDocuments);
    registry.add(
        plmcommand::removeSelectedKeywordsFromSelectedDocuments,
        [&outline] { outline.removeSelectedKeywordsFromSelectedDocuments(); }, forSelectedDocuments);
    using Outline = PLMKeywordsOutlineController;
    // Pairs each move with its own check. The inner lambdas copy the member pointers, since they
    // stay in the registry long after this helper's parameters are gone.
    const auto move = [&registry, &outline](
                          const platform::CommandId& id, void (Outline::*step)(), bool (Outline::*can)() const) {
        registry.add(
            id, [&outline, step] { (outline.*step)(); }, [&outline, can](Item&) { return (outline.*can)(); });
    };
    move(jxcommand::moveSelectedItemsUp, &Outline::moveSelectedKeywordsUp, &Outline::canMoveKeywordsUp);
    move(jxcommand::moveSelectedItemsDown, &Outline::moveSelectedKeywordsDown, &Outline::canMoveKeywordsDown);
    move(jxcommand::moveSelectedItemsLeft, &Outline::moveSelectedKeywordsLeft, &Outline::canMoveKeywordsLeft);
    move(jxcommand::moveSelectedItemsRight, &Outline::moveSelectedKeywordsRight, &Outline::canMoveKeywordsRight);
    registry.add(jxcommand::expandAll, [this] { expandAll(); });
    registry.add(jxcommand::collapseAll, [this] { collapseAll(); });
    // A command that comes without a sender counts as tag 0, ascending. The check disables sorting
    // while the list has no root keywords.
    registry.add(
        jxcommand::sortSelectedItems,
        [this](QObject* sender) { sortSelectedItems(sender ? platform::senderTag(sender) : 0); },
        [&outline](Item&) { return !outline.contents().isEmpty(); });
}

// Maps each item's name back to its command and asks whether that command is enabled. Only the
// returned flag is used; the state object is a fresh one for each item.
void PLMKeywordsViewController::validateActionMenu()
{
    if (!m_actionMenu)
        return;
    for (QAction* item : m_actionMenu->actions()) {
        if (item->isSeparator())
            continue;
        platform::MenuItemState state;
        item->setEnabled(validateUserInterfaceItem(keywordsview::actionMenuCommand(item->objectName()), state));
    }
}

bool PLMKeywordsViewController::validateUserInterfaceItem(
    const platform::CommandId& action, platform::MenuItemState& item)
{
    return commandEnabled(action, item);
}

// --- The panel ----------------------------------------------------------------------------------------------------

namespace plmkeywordspanel {

// Escape in the panel's keyword list closes the panel, as in every other panel; while a title is being edited
// it ends the edit as the list's own Escape does.
class EscapeClosesPanel : public QObject {
public:
    // The outline becomes the parent and deletes this filter, which is why the panel can create it
    // with new and keep no pointer.
    EscapeClosesPanel(JXOutlineView& outline, std::function<void()> close)
        : QObject(&outline)
        , m_outline(outline)
        , m_close(std::move(close))
    {
        outline.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_outline && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // The keypad flag is masked out, so it does not matter here; Escape with Shift, Ctrl
            // or another modifier goes on to the list.
            if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && !m_outline.isEditing()) {
                m_close();
                // Returning true stops the key here, so the list does not handle it as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    JXOutlineView& m_outline;
    std::function<void()> m_close;
};

} // namespace plmkeywordspanel

// Builds the window around the controller's view and connects it to the document, which is kept by
// reference and must outlive the panel.
PLMKeywordsPanelController::PLMKeywordsPanelController(PLMProjectKeywordsPort& document)
    : m_document(document)
{
    m_window = std::make_unique<QWidget>(document.projectWindow(), Qt::Tool);
    m_window->setObjectName(QStringLiteral("keywordsPanel"));
    // The window belongs to m_window, so closing it must only hide it; if Qt deleted it, the
    // pointer would dangle.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setMouseTracking(true);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewController.setLayoutType(1);
    layout->addWidget(m_viewController.view());
    m_viewController.setMainDocument(&document);
    m_window->setWindowTitle(windowTitleForDocumentDisplayName(document.projectFileName()));
    m_window->resize(260, 360);
    if (JXOutlineView* outline = m_viewController.outlineView())
        new plmkeywordspanel::EscapeClosesPanel(*outline, [this] { hidePanel(); });
    // Keywords the inspector's lists make by title are announced as the panel's.
    document.keywordsModel().setKeywordCreationSource(&m_viewController.outlineController());
    // The panel closes with its project.
    m_closeObserver = platform::observe(
        PLMBinderDocumentWillCloseNotification, document.notificationObject(), [this](const platform::Notification&) {
            if (isVisible())
                hidePanel();
        });
}

PLMKeywordsPanelController::~PLMKeywordsPanelController()
{
    // The frame is saved first, while the window still has its geometry.
    saveFrame();
    // The model was given a pointer to the outline controller, which dies with this object, so it
    // is withdrawn here.
    m_document.keywordsModel().setKeywordCreationSource(nullptr);
    m_viewController.setMainDocument(nullptr);
    // The view controller's view lives in the window: it leaves before the window goes.
    if (QWidget* view = m_viewController.view())
        view->setParent(nullptr);
}

// Registers the factories through which other code gets a panel or a popover without naming these
// classes.
void PLMKeywordsPanelController::install()
{
    setKeywordsPanelMaker([](PLMProjectKeywordsPort& document) -> std::unique_ptr<PLMKeywordsPanelPort> {
        return std::make_unique<PLMKeywordsPanelController>(document);
    });
    setKeywordsPopoverMaker([](PLMProjectKeywordsPort& document) -> std::unique_ptr<platform::ViewController> {
        // Each popover gets a controller of its own, synced with the outline controller of the
        // document's panel. Asking for the panel creates it if needed but does not show it here;
        // if it is of another class or null, the popover works unsynced.
        auto controller = std::make_unique<PLMKeywordsViewController>();
        controller->setLayoutType(0);
        controller->setMainDocument(&document);
        if (auto* panel = dynamic_cast<PLMKeywordsPanelController*>(document.keywordsPanelCreatingIfNecessary()))
            controller->outlineController().setSyncedOutlineController(&panel->outlineController());
        return controller;
    });
}

QWidget* PLMKeywordsPanelController::window() const
{
    return m_window.get();
}

bool PLMKeywordsPanelController::isVisible() const
{
    return m_window && m_window->isVisible();
}

QString PLMKeywordsPanelController::windowTitleForDocumentDisplayName(const QString& projectFileName)
{
    // Drops the folder and only the last suffix: "/work/My.Novel.proj" gives "My.Novel Keywords"
    // when the word is not translated.
    return QFileInfo(projectFileName).completeBaseName() + u' ' + platform::localized("Keywords");
}

QString PLMKeywordsPanelController::frameAutosaveName() const
{
    // The project's file name is part of the key, so each project keeps its own frame.
    return m_document.projectFileName() + QStringLiteral(".keywordsPanelFrame");
}

void PLMKeywordsPanelController::saveFrame() const
{
    // Before the first showPanel the window only has its default size, and saving that would
    // overwrite the stored frame. A project without a file name is skipped, as all such projects
    // would share one key. Base64 lets the binary geometry be stored as a string.
    if (m_window && m_frameRestored && !m_document.projectFileName().isEmpty())
        platform::UserDefaults::standard().setString(
            frameAutosaveName(), QString::fromLatin1(m_window->saveGeometry().toBase64()));
}

void PLMKeywordsPanelController::showPanel()
{
    // The stored frame is applied only on the first showing; later ones keep the window where it
    // is. The flag is set even when nothing was stored, because saveFrame waits for it.
    if (!m_frameRestored) {
        m_frameRestored = true;
        const QString saved = platform::UserDefaults::standard().stringForKey(frameAutosaveName());
        if (!saved.isEmpty())
            m_window->restoreGeometry(QByteArray::fromBase64(saved.toLatin1()));
    }
    // Set again at each showing, so the title follows a project file name that has changed since.
    m_window->setWindowTitle(windowTitleForDocumentDisplayName(m_document.projectFileName()));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // The keyword list has the keyboard, unless something else in the panel has it.
    if (JXOutlineView* outline = m_viewController.outlineView(); outline && !m_window->focusWidget())
        outline->setFocus(Qt::ActiveWindowFocusReason);
}

void PLMKeywordsPanelController::hidePanel()
{
    // Saved at each hiding, so the frame is kept whether the panel is closed by Escape or along
    // with its project.
    saveFrame();
    m_window->hide();
}

void PLMKeywordsPanelController::revealKeywordWithID(qint64 keywordID)
{
    // Only selects and scrolls in the list; a hidden panel stays hidden until showPanel is called.
    m_viewController.revealKeywordWithID(keywordID);
}
