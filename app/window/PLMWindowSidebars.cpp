// The project window's sidebars: the lists and the collection tabs, the windowed project search bar with its
// keys and date-search items, the sidebar's header bars and the zoom frame; selecting, revealing and renaming
// in the list that has the focus (the binder, the search results, the collection table, or the focused
// editor's corkboard or outliner), expanding and collapsing, stepping by group; showing and hiding the
// sidebars, and the editors' media.

#include "app/window/PLMWindowSidebars.h"
#include "app/commands/PLMWindowBinderCommandIds.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/controls/PLMSearchField.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectLoadingPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMProjectSearchWindowPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/window/PLMWindowBinderOutlineDocument.h"
#include "app/window/PLMWindowEditors.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextKeyCommandIds.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace plmwindowsidebars {

// The height of the windowed search bar.
constexpr int SearchViewHeight = 30;
// Height of the bar that setUpSidebarHeaderBarsAndSearch puts above the lists. Nothing is laid out
// inside that bar here, so the number alone decides how much room it takes from the lists.
constexpr int CollectionsHeaderHeight = 6;
// How close the window must be to its standard frame to count as zoomed.
constexpr int ZoomTolerance = 4;

// The key commands of the windowed field, by key.
platform::CommandId commandForKey(const QKeyEvent& event)
{
    // A null id means the key is not a command and stays with the field. Shift is not tested, so
    // Shift+Down still counts as moveDown, while Ctrl+Home is left to the field.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (event.key()) {
    // Shift+Tab normally arrives from Qt as Key_Backtab, which is not listed, so stepping the
    // focus backwards keeps its usual behaviour.
    case Qt::Key_Tab:
        return platform::keycommand::insertTab;
    case Qt::Key_Down:
        return platform::keycommand::moveDown;
    case Qt::Key_Up:
        return platform::keycommand::moveUp;
    case Qt::Key_Home:
        return platform::keycommand::moveToBeginningOfDocument;
    case Qt::Key_End:
        return platform::keycommand::moveToEndOfDocument;
    case Qt::Key_Return:
    // The keypad's Enter carries the keypad modifier, which the test above does not reject.
    case Qt::Key_Enter:
        return platform::keycommand::insertNewline;
    default:
        return {};
    }
}

// The standard menu's Paste: by its name where the toolkit gives one, else by the paste shortcut it shows.
bool isPasteAction(const QAction* action)
{
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    // Qt puts the shortcut after a tab: "Paste\tCtrl+V" gives "Ctrl+V". A text without a tab gives
    // an empty string, which must not match anything.
    const QString shortcut = action->text().section(QLatin1Char('\t'), 1);
    if (shortcut.isEmpty())
        return false;
    // A platform can bind several keys to Paste, such as Ctrl+V and Shift+Insert, and the menu
    // shows just one of them. The comparison uses native text because that is the form shown to
    // the user.
    for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::Paste)) {
        if (sequence.toString(QKeySequence::NativeText) == shortcut)
            return true;
    }
    return false;
}

// Hands the windowed field's key commands to the sidebars before the field sees them.
class SearchFieldKeyFilter : public QObject {
public:
    // The field becomes the filter's parent, so the filter goes when the field goes and needs no
    // owner. Whatever perform captures must stay valid for as long as the field lives.
    SearchFieldKeyFilter(QWidget* field, std::function<bool(const platform::CommandId&)> perform)
        : QObject(field)
        , m_perform(std::move(perform))
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const platform::CommandId command = commandForKey(*static_cast<QKeyEvent*>(event));
            // True stops the event before the field gets it. A command that perform declines goes
            // on to the field: Home, for example, moves the text cursor when no search results are
            // shown.
            if (!command.isNull() && m_perform(command))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const platform::CommandId&)> m_perform;
};

// The project search of a window the program gave no search (tests, tools): the window prepares its sidebar
// for the string, and an empty string ends the search; no results are found.
class ProjectSearchStandIn : public PLMCollectionSearchPort {
public:
    // The reference holds because the sidebars own this object indirectly, through their
    // collections controller.
    explicit ProjectSearchStandIn(PLMWindowSidebars& sidebars)
        : m_sidebars(sidebars)
    {
    }
    void search(const QString& searchString) override { m_sidebars.prepareInterfaceForSearchWithString(searchString); }

private:
    PLMWindowSidebars& m_sidebars;
};

} // namespace plmwindowsidebars

namespace plmfocusedlist {

// Accepts the container itself or a widget inside it, since the focus is often on a child such as
// a title editor. Either pointer may be null, which gives false. Qt counts only ancestors within
// the same window.
bool isWithinWidget(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Looks at the event being handled, not at the keyboard's present state, and answers false when
// there is no platform application.
bool optionKeyHeld()
{
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

// A list the container commands step through: its rows' items, its selected row, and how a row is selected.
struct SteppedList {
    // An empty count function is what marks "no list"; the conversion to bool below rests on it,
    // so a filled-in list must set it.
    std::function<qsizetype()> count;
    std::function<PLMBinderDocumentPointer(qsizetype)> item;
    // The row the stepping starts beside. With -1, a forward step begins at row 0 and a backward
    // step finds nothing.
    qsizetype selected = -1;
    // May be left empty by a caller that only wants to know the row and does not select it.
    std::function<void(qsizetype)> selectAndScroll;
    explicit operator bool() const { return bool(count); }
};

// The lambdas work on copies of the list, so a later change of the results cannot shift the rows
// during a step. An index out of range gives a null item instead of reading past the end.
SteppedList listOfItems(const PLMBinderDocumentList& items, qsizetype selected, std::function<void(qsizetype)> select)
{
    return {[items] { return items.size(); }, [items](qsizetype row) { return items.value(row); }, selected,
        std::move(select)};
}

// Finds the nearest folder row before or after the selected one, or -1. With rows text, folder,
// text, folder and row 1 selected, forward passes row 2 and gives 3; backward looks at row 0, a
// text, and gives -1. The selected row itself is not considered and the search does not wrap
// around.
qsizetype containerRow(const SteppedList& list, bool forward)
{
    if (!list)
        return -1;
    const qsizetype count = list.count();
    for (qsizetype row = list.selected + (forward ? 1 : -1); row >= 0 && row < count; row += forward ? 1 : -1) {
        const PLMBinderDocumentPointer item = list.item(row);
        if (item && item->treatAsFolder())
            return row;
    }
    return -1;
}

} // namespace plmfocusedlist

namespace plmwindowcollections {

using CollectionPointer = PLMCollectionsController::CollectionPointer;

// Has the parameters of a validator so that it can stand beside the others;
// registerCollectionCommands still switches the command off when there is no collections
// controller.
bool always(const PLMCollectionsController&, const CollectionPointer&)
{
    return true;
}

// No current collection counts as not the user's own, so deleting and recolouring are off then.
bool ownCollection(const PLMCollectionsController& collections, const CollectionPointer& current)
{
    return current && !collections.isBuiltInCollection(current);
}

// Sorting, shuffling and removing apply to collections of chosen items only.
bool arbitraryCollection(const PLMCollectionsController&, const CollectionPointer& current)
{
    return current && current->collectionType() == PLMCollection::ArbitraryType;
}

} // namespace plmwindowcollections
using namespace plmwindowsidebars;
using namespace plmfocusedlist;

// Stores its arguments and makes no widgets. buildSidebar makes them later, so until then the list
// and field pointers are null and methods that may run early test for that. The window, panes and
// editors are not owned.
PLMWindowSidebars::PLMWindowSidebars(PLMWindowPort& window, PLMEditorPaneWindowPort& panes, const void* windowObject,
    PLMWindowEditors& editors, const PLMWindowOwners& owners, Hooks hooks)
    : m_window(window)
    , m_panes(panes)
    , m_windowObject(windowObject)
    , m_editors(editors)
    , m_owners(owners)
    , m_hooks(std::move(hooks))
{
}

QWidget* PLMWindowSidebars::toolbarSearchField() const
{
    // Null covers both a missing toolbar and a toolbar that is not showing its field;
    // showProjectSearch then turns to the windowed bar.
    return m_owners.toolbar() ? m_owners.toolbar()->toolbarSearchFieldIfShown() : nullptr;
}

PLMSlideInSidebars* PLMWindowSidebars::slideInSidebars() const
{
    PLMFullScreenState* fullScreen = m_owners.fullScreen();
    // The cast is unchecked: the object that the full-screen state hands out has to be a
    // PLMSlideInSidebars. A null result passes through and tells callers to use the split
    // controller.
    return fullScreen ? static_cast<PLMSlideInSidebars*>(fullScreen->slideInSidebars()) : nullptr;
}

void PLMWindowSidebars::clearWindowedSearch()
{
    // An empty field is left alone. Otherwise the search runs again with the cleared text, and an
    // empty string is what makes prepareInterfaceForSearchWithString leave the results.
    if (m_searchViewField && !m_searchViewField->text().isEmpty()) {
        m_searchViewField->clear();
        runSearchOfWindowedField();
    }
}

// Defined here, where the types owned through unique pointers are complete, as deleting them
// requires.
PLMWindowSidebars::~PLMWindowSidebars() = default;

// --- The lists ---------------------------------------------------------------------------------------------------

void PLMWindowSidebars::buildSidebar(PLMSearchFieldDelegate& searchFieldDelegate)
{
    // The lists come first because buildSearchView lays m_binderView into its holder.
    buildLists();
    buildSearchView(searchFieldDelegate);
}

void PLMWindowSidebars::buildLists()
{
    // Made without a parent; the holder's layout in buildSearchView takes it over.
    m_binderView = new QWidget();
    m_binderView->setObjectName(QStringLiteral("binderView"));
    auto* layout = new QVBoxLayout(m_binderView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The three lists of the sidebar, shown one at a time, without tabs.
    m_binderTabView = new QStackedWidget(m_binderView);
    m_binderTabView->setObjectName(QStringLiteral("binderTabView"));
    m_binder = new JXOutlineView();
    // Escape on a title being renamed puts back the title the item had.
    m_binder->setEscapeKeepsEditedText(false);
    // The object name of each page doubles as its tab identifier. selectedBinderTabIdentifier and
    // selectBinderTabWithIdentifier know the pages by nothing else, so renaming one breaks the
    // switching.
    m_binder->setObjectName(PLMBinderTabIdentifier);
    m_binder->setAccessibleName(platform::localized("Binder"));
    m_binder->setFocusPolicy(Qt::StrongFocus);
    // The results list under the bar its search puts above it.
    m_searchResultsPage = new QWidget();
    // The page carries the identifier, not the table in it, because the page is what the stack
    // shows.
    m_searchResultsPage->setObjectName(PLMSearchResultsTabIdentifier);
    auto* resultsLayout = new QVBoxLayout(m_searchResultsPage);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    m_searchResultsTable = new JXColoredRowsTableView();
    m_searchResultsTable->setObjectName(QStringLiteral("searchResultsTable"));
    resultsLayout->addWidget(m_searchResultsTable, 1);
    m_arbitraryCollectionTable = new platform::TableView();
    m_arbitraryCollectionTable->setObjectName(PLMCollectionTabIdentifier);
    // The stack shows the first page it is given, so adding the binder first makes it the list
    // shown at the start.
    m_binderTabView->addWidget(m_binder);
    m_binderTabView->addWidget(m_searchResultsPage);
    m_binderTabView->addWidget(m_arbitraryCollectionTable);
    layout->addWidget(m_binderTabView, 1);
}

// Has to run before setUpSidebarHeaderBarsAndSearch, which does nothing without a controller.
// Setting another one destroys the former together with the search given to it, so the set-up is
// needed again.
void PLMWindowSidebars::setCollectionsController(std::unique_ptr<PLMCollectionsController> collections)
{
    m_collectionsController = std::move(collections);
}

// Afterwards the search and collection methods test the pointer and do nothing; the lists
// themselves stay as they are.
void PLMWindowSidebars::resetCollectionsController()
{
    m_collectionsController.reset();
}

void PLMWindowSidebars::setOutlineDocument(std::unique_ptr<PLMWindowBinderOutlineDocument> outline)
{
    m_outlineDocument = std::move(outline);
}

// The window's own record of its focus widget, which still answers while another window is active.
// Commands sent from a panel can therefore act on the list last used here.
QWidget* PLMWindowSidebars::firstResponder() const
{
    QWidget* window = loadedWindow();
    return window ? window->focusWidget() : nullptr;
}

// Needs the split controller to exist; there is no fallback as there is in
// windowWillUseStandardFrame_defaultFrame.
bool PLMWindowSidebars::isBinderVisible() const
{
    return m_editors.splitController()->isBinderVisible();
}

bool PLMWindowSidebars::isInspectorVisible() const
{
    return m_editors.splitController()->isInspectorVisible();
}

bool PLMWindowSidebars::isShowingSearchOrCollection() const
{
    return selectedBinderTabIdentifier() != PLMBinderTabIdentifier;
}

bool PLMWindowSidebars::isSearchActive() const
{
    return selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier;
}

// The binder is the answer for any identifier other than the two tested. Before the lists are
// built that answer is null, so callers test it.
QWidget* PLMWindowSidebars::currentBrowserView() const
{
    const QString tab = selectedBinderTabIdentifier();
    if (tab == PLMSearchResultsTabIdentifier)
        return m_searchResultsTable;
    if (tab == PLMCollectionTabIdentifier)
        return m_arbitraryCollectionTable;
    return m_binder;
}

// Without a stack, or with an empty one, the binder's identifier is given, so early callers see
// the binder as the list shown.
QString PLMWindowSidebars::selectedBinderTabIdentifier() const
{
    const QWidget* shown = m_binderTabView ? m_binderTabView->currentWidget() : nullptr;
    return shown ? shown->objectName() : PLMBinderTabIdentifier;
}

// Turns only the stack; the collections controller's own tab is changed separately, as
// prepareInterfaceForSearchWithString does. An unknown identifier leaves the page as it is.
void PLMWindowSidebars::selectBinderTabWithIdentifier(const QString& identifier)
{
    if (!m_binderTabView)
        return;
    for (int i = 0; i < m_binderTabView->count(); ++i) {
        if (m_binderTabView->widget(i)->objectName() == identifier)
            m_binderTabView->setCurrentIndex(i);
    }
}

void PLMWindowSidebars::updateBinderFont()
{
    // The binder's font is the model for all three lists; the application's font serves until the
    // binder exists.
    m_binderFont = m_binder ? m_binder->font() : QApplication::font();
    // Three units are added to the line height, with 16 as the floor: a line of 12 gives 16 and a
    // line of 17 gives 20.
    const double rowHeight = std::max(16.0, JXDefaultLineHeightForFont(m_binderFont, true) + 3);
    for (platform::ItemTableView* list : {static_cast<platform::ItemTableView*>(m_binder.data()),
             static_cast<platform::ItemTableView*>(m_searchResultsTable.data()),
             static_cast<platform::ItemTableView*>(m_arbitraryCollectionTable.data())}) {
        if (list) {
            list->setFont(m_binderFont);
            list->setRowHeight(rowHeight);
        }
    }
}

// --- The split controller's questions ---------------------------------------------------------------------------

QWidget* PLMWindowSidebars::mainEditorView()
{
    return m_editors.mainEditor()->view();
}

QWidget* PLMWindowSidebars::supportingEditorView()
{
    return m_editors.supportingEditor()->view();
}

// The notice before the change goes to the window's hook, the one after it to the editors.
void PLMWindowSidebars::mainSplitControllerWillChangeSplitTypeToType(quint64 type)
{
    m_hooks.splitTypeWillChange(type);
}

void PLMWindowSidebars::mainSplitControllerDidChangeSplitType()
{
    m_editors.mainSplitControllerDidChangeSplitType();
}

bool PLMWindowSidebars::isLoadingLayout() const
{
    // No layouts owner yet means that no layout is being loaded.
    return m_owners.layouts() && m_owners.layouts()->isLoadingLayout();
}

// One editor with such a copyholder is enough. An editor that is missing or has no dock is passed
// over.
bool PLMWindowSidebars::editorHasSideBySideCopyholder() const
{
    for (const PLMDocumentViewController* editor : {m_editors.mainEditor(), m_editors.supportingEditor()}) {
        const PLMCopyholderDock* dock = editor ? editor->copyholderDock() : nullptr;
        if (dock && dock->usesSideBySideSplit())
            return true;
    }
    return false;
}

// --- Set-up ----------------------------------------------------------------------------------------------------------

void PLMWindowSidebars::buildSearchView(PLMSearchFieldDelegate& searchFieldDelegate)
{
    m_binderSearchHolderView = new QWidget();
    m_binderSearchHolderView->setObjectName(QStringLiteral("binderSearchHolderView"));
    auto* holderLayout = new QVBoxLayout(m_binderSearchHolderView);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(m_binderView, 1);

    // The bar is a child of the holder but not yet in its layout, and hidden. showProjectSearch
    // inserts it and hideSearchViewIfNecessary takes it out again, so a hidden bar leaves no gap
    // above the lists.
    m_searchView = new PLMAccessoryHeaderView(m_binderSearchHolderView);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->setFixedHeight(SearchViewHeight);
    m_searchView->hide();
    auto* barLayout = new QHBoxLayout(m_searchView);
    barLayout->setContentsMargins(6, 3, 6, 4);
    m_searchViewField = new PLMSearchField(m_searchView);
    m_searchViewField->setObjectName(QStringLiteral("searchViewField"));
    m_searchViewField->setPlaceholderText(platform::localized("Search Project"));
    // The field is given the delegate's address, so the delegate has to outlive the field.
    m_searchViewField->setDelegate(&searchFieldDelegate);
    m_searchViewField->setAction([this] { runSearchOfWindowedField(); });
    barLayout->addWidget(m_searchViewField);
    // The filter hangs itself on the field as a child, so the pointer is not kept. The lambda's
    // answer tells the filter whether to withhold the key.
    new SearchFieldKeyFilter(m_searchViewField, [this](const platform::CommandId& command) {
        return control_textView_doCommandBySelector(m_searchViewField, command);
    });
}

void PLMWindowSidebars::setUpSidebarHeaderBarsAndSearch()
{
    // The controller is what holds the search, so without it neither the search nor the header bar
    // is made.
    if (!m_collectionsController)
        return;
    // The project search the program installed, else one that finds nothing.
    std::unique_ptr<PLMCollectionSearchPort> search;
    if (PLMProjectPort* document = m_window.mainDocument(); document && projectSearchMaker()) {
        // Kept in a member because the search is made on a reference to these services and they
        // must stay in place while it is used.
        m_projectSearchServices = m_hooks.makeProjectSearchServices();
        std::unique_ptr<PLMProjectSearch> made = projectSearchMaker()(*m_projectSearchServices);
        // Index 0 puts the header above the table that buildLists already laid out. The cast
        // relies on that page having been given a QVBoxLayout there.
        if (made && made->resultsHeaderView() && m_searchResultsPage)
            static_cast<QVBoxLayout*>(m_searchResultsPage->layout())->insertWidget(0, made->resultsHeaderView());
        // The results come sorted as the project was left.
        if (made)
            made->restoreSortOptions();
        search = std::move(made);
    }
    if (!search)
        search = std::make_unique<ProjectSearchStandIn>(*this);
    // Takes ownership of the search; until this line no search may be asked of the controller,
    // since runSearchOfWindowedField uses it by reference without a test.
    m_collectionsController->setSearchResultsController(std::move(search));
    // The header bar above the collections list.
    m_collectionsHeaderView = new PLMAccessoryHeaderView();
    m_collectionsHeaderView->setObjectName(QStringLiteral("collectionsHeaderView"));
    m_collectionsHeaderView->setFixedHeight(CollectionsHeaderHeight);
    if (auto* layout = qobject_cast<QBoxLayout*>(m_binderView->layout()))
        layout->insertWidget(0, m_collectionsHeaderView);
    // The bars have just been made and need their look set for the present state of the format
    // bar.
    updateBinderSidebarHeaderColors();
}

// Passes the text on even when it is empty, since that is how a search is ended.
void PLMWindowSidebars::runSearchOfWindowedField()
{
    if (m_collectionsController && m_searchViewField)
        m_collectionsController->searchResultsController().search(m_searchViewField->text());
}

PLMSearchResultsPort* PLMWindowSidebars::searchResultsController() const
{
    // The installed search need not offer the results port, so this is a checked cast. Callers get
    // null for such a search as well as for a missing controller.
    return m_collectionsController
        ? dynamic_cast<PLMSearchResultsPort*>(&m_collectionsController->searchResultsController())
        : nullptr;
}

// --- Showing and hiding the search bar ----------------------------------------------------------------------------

void PLMWindowSidebars::showProjectSearch()
{
    if (!loadedWindow() || !m_searchView)
        return;
    // The toolbar's search field when the toolbar shows one, else the windowed bar, with the binder shown for it.
    if (QWidget* toolbarField = toolbarSearchField()) {
        toolbarField->window()->activateWindow();
        toolbarField->setFocus(Qt::OtherFocusReason);
        // The windowed bar is left as it is when the toolbar's field takes the focus.
        return;
    }
    // The bar sits inside the sidebar, so with the binder hidden the focus would go to a field
    // nobody sees.
    if (!isBinderVisible())
        m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
    // The flag, not the widget's visibility, records that the bar is in the layout; it keeps a
    // second call from inserting the bar again.
    if (!m_isSearchFieldViewVisible) {
        auto* layout = static_cast<QVBoxLayout*>(m_binderSearchHolderView->layout());
        layout->insertWidget(0, m_searchView);
        m_searchView->show();
        m_isSearchFieldViewVisible = true;
    }
    m_searchViewField->window()->activateWindow();
    m_searchViewField->setFocus(Qt::OtherFocusReason);
    updateBinderSidebarHeaderColors();
}

void PLMWindowSidebars::hideSearchViewIfNecessary()
{
    if (!m_isSearchFieldViewVisible || !m_searchView)
        return;
    // Removing the bar from the layout does not delete it. It stays a child of the holder with its
    // text, ready to be inserted again.
    m_binderSearchHolderView->layout()->removeWidget(m_searchView);
    m_searchView->hide();
    m_isSearchFieldViewVisible = false;
    updateBinderSidebarHeaderColors();
}

// A bar that is shown without the focus does not count as active; toggleProjectSearch depends on
// that difference.
bool PLMWindowSidebars::isSearchFieldViewActive() const
{
    return m_isSearchFieldViewVisible && m_searchViewField && m_searchViewField->hasFocus();
}

void PLMWindowSidebars::toggleProjectSearch()
{
    // The first call shows the bar and focuses its field, and a second call with the focus still
    // there closes it. A visible bar that has lost the focus gets it back instead of closing.
    if (!isSearchFieldViewActive()) {
        showProjectSearch();
        return;
    }
    hideSearchViewIfNecessary();
    if (m_collectionsController)
        m_collectionsController->searchResultsController().endSearch();
}

// Escape removes the bar and returns to the editor but does not end the search, unlike
// toggleProjectSearch. Other fields that share the delegate are ignored.
void PLMWindowSidebars::searchFieldDidEscape(PLMSearchField& field)
{
    if (&field != m_searchViewField)
        return;
    hideSearchViewIfNecessary();
    if (QWidget* view = currentEditorView())
        view->setFocus(Qt::OtherFocusReason);
}

// --- Keys and menu of the windowed field ----------------------------------------------------------------------------

bool PLMWindowSidebars::control_textView_doCommandBySelector(QWidget* control, const platform::CommandId& command)
{
    // The same delegate may serve other fields; only the windowed one is handled here.
    if (!control || control != m_searchViewField)
        return false;
    if (command == platform::keycommand::insertTab) {
        // Tab works whether or not a search is shown: the focus goes to whichever list the sidebar
        // displays. The key counts as handled even when there is no list.
        if (QWidget* list = currentBrowserView())
            list->setFocus(Qt::TabFocusReason);
        return true;
    }
    platform::TableView* table = m_searchResultsTable;
    // The remaining keys steer the results. Unless the results are shown, false leaves them to the
    // field for ordinary editing.
    if (!isSearchActive() || !table)
        return false;
    const int rows = table->numberOfRows();
    if (command == platform::keycommand::moveDown || command == platform::keycommand::moveUp) {
        // The arrow moves the results' selection, which loads the editors although the field keeps the focus.
        QKeyEvent arrow(
            QEvent::KeyPress, command == platform::keycommand::moveDown ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        // The flag must cover the whole delivery. sendEvent returns only after the table has
        // handled the key, so resetting it afterwards is right; a posted event would arrive with
        // the flag already off.
        m_editors.setNavigatingFromSearchField(true);
        QCoreApplication::sendEvent(table, &arrow);
        m_editors.setNavigatingFromSearchField(false);
        return true;
    }
    // The arrows are handled even for an empty table, but Home, End and Return need a row. Without
    // results they go back to the field.
    if (rows < 1)
        return false;
    if (command == platform::keycommand::moveToBeginningOfDocument
        || command == platform::keycommand::moveToEndOfDocument) {
        // With 5 results, the beginning is row 0 and the end is row 4; the test above guarantees
        // that rows - 1 is not negative.
        const int row = command == platform::keycommand::moveToBeginningOfDocument ? 0 : rows - 1;
        // Set around the selection for the same reason as with the arrows: the editors load the
        // row while the field keeps the focus.
        m_editors.setNavigatingFromSearchField(true);
        table->selectRowIndexes(platform::IndexSet {row});
        table->scrollRowToVisible(row);
        m_editors.setNavigatingFromSearchField(false);
        return true;
    }
    if (command == platform::keycommand::insertNewline) {
        // Return moves on into the results without changing which row is selected.
        table->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

QMenu* PLMWindowSidebars::searchField_menu_forEvent_textView_atIndex(
    PLMSearchField& field, QMenu* proposedMenu, const QPoint&, qsizetype)
{
    // Menus of other fields are returned as they came, without the date items.
    if (&field != m_searchViewField || !proposedMenu)
        return proposedMenu;
    const QList<QAction*> actions = proposedMenu->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (isPasteAction(actions.at(i))) {
            // Null when Paste is the last action, and also when no Paste is found. insertActions
            // appends for a null position, so in both cases the items end up at the bottom.
            before = i + 1 < actions.size() ? actions.at(i + 1) : nullptr;
            break;
        }
    }
    QList<QAction*> added {new QAction(proposedMenu)};
    added.front()->setSeparator(true);
    // The tag is the link to insertSearchFieldDateSearchPrefix: 0 leads to mdate: and 1 to cdate:,
    // so the order of the titles may change but not the pairing.
    for (const auto& [title, tag] : {std::pair {"Search Modified Dates", 0}, std::pair {"Search Created Dates", 1}}) {
        auto* item = new QAction(platform::localized(title), proposedMenu);
        item->setProperty("tag", tag);
        // The menu owns the item and the item is the connection's context, so the connection ends
        // with the menu.
        QObject::connect(item, &QAction::triggered, item, [this, tag] { insertSearchFieldDateSearchPrefix(tag); });
        added << item;
    }
    proposedMenu->insertActions(before, added);
    return proposedMenu;
}

void PLMWindowSidebars::insertSearchFieldDateSearchPrefix(qint64 tag)
{
    if (!m_searchViewField)
        return;
    // Replaces whatever was typed. Any tag other than 1 means the modified date.
    m_searchViewField->setText(tag == 1 ? QStringLiteral("cdate:") : QStringLiteral("mdate:"));
    // The cursor goes behind the colon, so the date can be typed straight away.
    m_searchViewField->setCursorPosition(int(m_searchViewField->text().size()));
}

// --- Preparing the sidebar for a search -----------------------------------------------------------------------------

void PLMWindowSidebars::prepareInterfaceForSearchWithString(const QString& searchString)
{
    // The same controller seen through its port; null is allowed, and then only the stack's page
    // changes.
    PLMBinderCollectionsPort* collections = m_collectionsController.get();
    if (!searchString.isEmpty()) {
        // The results fill this window's sidebar: composition mode covering the window would hide them.
        if (PLMProjectPort* document = m_window.mainDocument())
            PLMProjectObjectsPort::of(document)
                ->projectCommands()
                .closeFullScreenCompositionModeIfOnSameScreenAsMainWindow();
        // While a search is being recreated the controller's own tab is left alone; the stack
        // below still turns to the results.
        if (collections
            && !(m_collectionsController && m_collectionsController->searchResultsController().isRecreatingSearch()))
            collections->selectSearchResultsTab();
        if (selectedBinderTabIdentifier() != PLMSearchResultsTabIdentifier)
            selectBinderTabWithIdentifier(PLMSearchResultsTabIdentifier);
        PLMProjectPort* document = m_window.mainDocument();
        // A hidden binder is opened so that the results can be seen, except while the project's
        // interface is loading. Without a document the binder is opened.
        if (!isBinderVisible() && !(document && PLMProjectLoadingPort::of(document)->isLoadingInterface()))
            m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
    } else if (selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier) {
        // An empty string changes the tab only when the results are shown. With the binder or a
        // collection in front, clearing the field moves nothing.
        if (collections)
            collections->selectBinderTab();
        selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
    }
    updateBinderSidebarHeaderColors();
}

// --- Header bars
// -------------------------------------------------------------------------------------------------------

void PLMWindowSidebars::setContentViewShowsTextFormatBar(bool shows)
{
    // Only a real change recolours the bars, so callers may report the state as often as they
    // like.
    if (shows == m_contentViewShowsTextFormatBar)
        return;
    m_contentViewShowsTextFormatBar = shows;
    updateBinderSidebarHeaderColors();
}

void PLMWindowSidebars::updateBinderSidebarHeaderColors()
{
    // Can be called during set-up, before the split controller exists.
    if (!m_editors.splitController())
        return;
    const bool formatBar = contentViewShowsTextFormatBar();
    // The search bar takes the regular look only while no format bar is shown.
    if (m_searchView)
        m_searchView->setRegularHeaderBar(!formatBar);
    bool drawsDivider = false;
    if (formatBar) {
        // With the format bar shown, the header above the lists is regular only if the search bar
        // stands over it; otherwise it is the topmost bar itself.
        if (m_collectionsHeaderView)
            m_collectionsHeaderView->setRegularHeaderBar(m_isSearchFieldViewVisible);
        // Without a collections controller this is false, which makes the divider be drawn below.
        const bool collapsed = m_collectionsController && m_collectionsController->isTabListViewCollapsed();
        // The divider is left out in one case only: no search bar, a collapsed collections list
        // and the binder shown. Opening the search bar, the collections list, the results or a
        // collection brings it back, which is why the code that changes these calls this method
        // again.
        drawsDivider = m_isSearchFieldViewVisible || !collapsed || isShowingSearchOrCollection();
    } else if (m_collectionsHeaderView) {
        m_collectionsHeaderView->setRegularHeaderBar(true);
    }
    m_editors.splitController()->setBinderSplitViewDrawsFormatBarDivider(drawsDivider);
}

// --- Sidebars and zoom
// --------------------------------------------------------------------------------------------------

QWidget* PLMWindowSidebars::currentEditorView()
{
    // Null without a current editor, so callers test before they give it the focus.
    return m_editors.currentEditor() ? m_editors.currentEditor()->currentView() : nullptr;
}

void PLMWindowSidebars::fillZoomInputs(PLMWindowZoomInputs& inputs)
{
    if (PLMProjectPort* document = m_window.mainDocument())
        inputs.usesVerticalTextLayout
            = PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().usesVerticalTextLayout();
    // Adds to the height the caller already put in instead of replacing it. Fractions are rounded
    // up, so 27.2 counts as 28 and the text does not lose a line.
    inputs.chromeHeight += m_editors.mainEditor()
        ? int(std::ceil(m_editors.mainEditor()->currentCombinedHeaderAndFooterViewHeight()))
        : 0;
    const auto describe = [&](PLMDocumentViewController* editor, PLMWindowZoomInputs::Editor& described) {
        // A missing editor leaves its part of the inputs as the caller set it up.
        if (!editor)
            return;
        described.showsPages = editor->hasMultiplePages();
        // The text's scroller, and whether the text is taller than the zoomed editor would be.
        const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(editor->firstTextView());
        if (scrollArea && scrollArea->verticalScrollBar()) {
            described.verticalScrollerWidth = scrollArea->verticalScrollBar()->sizeHint().width();
            const QScrollBar* bar = scrollArea->verticalScrollBar();
            // Judged by the scroll bar's present range: equal ends mean that there is nothing to
            // scroll.
            described.textNeedsVerticalScroller = bar->maximum() > bar->minimum();
        }
    };
    describe(m_editors.mainEditor(), inputs.mainEditor);
    describe(m_editors.supportingEditor(), inputs.supportingEditor);
}

QRect PLMWindowSidebars::windowWillUseStandardFrame_defaultFrame(const QRect& defaultFrame) const
{
    // Without a split controller the window may take the whole frame offered.
    return m_editors.splitController() ? m_editors.splitController()->zoomFrameForDefaultFrame(defaultFrame)
                                       : defaultFrame;
}

void PLMWindowSidebars::performZoom()
{
    QWidget* shown = loadedWindow();
    if (!shown)
        return;
    // The room the window's own geometry has once its title bar and borders are on the screen too: the zoom
    // frame is its content, the decorations go around it.
    QRect visible = platform::WindowController::visibleContentAreaForWindow(shown);
    if (visible.isEmpty())
        visible = platform::WindowController::visibleAreaForFrame(shown->geometry());
    const QRect standard = windowWillUseStandardFrame_defaultFrame(visible);
    const QRect current = shown->geometry();
    // All four values have to lie within the tolerance, since a window manager may shift a
    // requested frame a little. For a standard width of 1200, a window of 1197 still counts as
    // zoomed and one of 1195 does not.
    const bool zoomed = std::abs(current.x() - standard.x()) <= ZoomTolerance
        && std::abs(current.y() - standard.y()) <= ZoomTolerance
        && std::abs(current.width() - standard.width()) <= ZoomTolerance
        && std::abs(current.height() - standard.height()) <= ZoomTolerance;
    // Zooming back needs a remembered frame. A window that fits the standard frame without having
    // one goes on below and is zoomed as usual.
    if (zoomed && m_unzoomedFrame.isValid()) {
        shown->setGeometry(m_unzoomedFrame);
        // Forgotten after use, so the next zoom remembers the frame the window has by then.
        m_unzoomedFrame = QRect();
        return;
    }
    // Has to be stored before the geometry changes; it is the only record of where the window was.
    m_unzoomedFrame = current;
    shown->setGeometry(standard);
}

// --- Selecting in the focused list -------------------------------------------------------------------------------

void PLMWindowSidebars::selectBinderDocumentsInFirstResponder_undoable(
    const PLMBinderDocumentList& items, bool undoable)
{
    if (!loadedWindow())
        return;
    PLMProjectPort* document = m_window.mainDocument();
    // The undo step calls this method again with the same items and undoable set, so replaying it
    // registers another step. It is filed under m_windowObject, and the lambda uses this, so the
    // step must not outlive the sidebars.
    if (undoable && document && PLMProjectUndoPort::of(document)->undoManager()) {
        const PLMBinderDocumentList again = items;
        PLMProjectUndoPort::of(document)->undoManager()->registerUndo(
            m_windowObject, [this, again] { selectBinderDocumentsInFirstResponder_undoable(again, true); });
    }
    // The lists are tried in a fixed order: corkboard, results, collection, outliner, then the
    // binder. The first one that contains the focus takes the selection and ends the method.
    QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = m_editors.currentEditor();
    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;
    // Scrolls the row where the selection began (the last row when the list got shorter) into view; an empty
    // list has no such row.
    const auto scrollFormerRow = [](qsizetype former, qsizetype count, const std::function<void(qsizetype)>& scroll) {
        // A selection that began at row 9 in a list now holding 6 rows scrolls to row 5.
        if (count > 0)
            scroll(std::min(former, count - 1));
    };

    if (corkboard && isWithinWidget(focus, corkboard->view())) {
        const QList<qsizetype> selected = corkboard->selectedRows();
        // The topmost selected row, read before the selection changes. The minimum is taken
        // because selectedRows() is not assumed to come in order.
        const qsizetype former = selected.isEmpty() ? -1 : *std::min_element(selected.cbegin(), selected.cend());
        // The focus may have been on a child of the view, which isWithinWidget also accepts; this
        // moves it to the view itself.
        corkboard->view()->setFocus(Qt::OtherFocusReason);
        if (!items.isEmpty()) {
            QList<qsizetype> cards;
            for (const PLMBinderDocumentPointer& item : items) {
                const qsizetype card = corkboard->rowForItem(item);
                if (card >= 0)
                    cards.append(card);
            }
            // Items without a card have been left out. If none has one, this clears the selection
            // and nothing is scrolled.
            corkboard->selectRows(cards);
            if (!cards.isEmpty())
                corkboard->scrollRowToVisible(cards.first());
        } else if (former >= 0) {
            corkboard->selectRows({});
            scrollFormerRow(
                former, corkboard->numberOfRows(), [&](qsizetype row) { corkboard->scrollRowToVisible(row); });
        }
        return;
    }
    for (platform::TableView* table : {m_searchResultsTable.data(), m_arbitraryCollectionTable.data()}) {
        if (!table || !isWithinWidget(focus, table))
            continue;
        const platform::IndexSet selected = table->selectedRowIndexes();
        // Read before the reload below, which may change the rows.
        const qsizetype former = selected.isEmpty() ? -1 : *selected.begin();
        table->setFocus(Qt::OtherFocusReason);
        // Brings the table up to date before rows are looked up in it.
        table->reloadData();
        if (!items.isEmpty() && m_collectionsController) {
            // The controller finds the rows, since both tables show lists that it keeps.
            m_collectionsController->selectBinderDocuments(items);
        } else if (former >= 0) {
            table->deselectAll();
            scrollFormerRow(
                former, table->numberOfRows(), [table](qsizetype row) { table->scrollRowToVisible(int(row)); });
        }
        return;
    }
    if (outliner && isWithinWidget(focus, outliner->view())) {
        const QList<qsizetype> selected = outliner->selectedRows();
        const qsizetype former = selected.isEmpty() ? -1 : *std::min_element(selected.cbegin(), selected.cend());
        outliner->view()->setFocus(Qt::OtherFocusReason);
        if (!items.isEmpty()) {
            QList<qsizetype> rows;
            for (const PLMBinderDocumentPointer& item : items) {
                // Only the direct parent is opened here; an item whose parent has no row itself
                // gets none and is left out.
                const qsizetype parentRow = outliner->rowForItem(item->binderParent());
                if (parentRow >= 0 && outliner->isRowCollapsed(parentRow))
                    outliner->expandRow(parentRow);
                const qsizetype row = outliner->rowForItem(item);
                if (row >= 0)
                    rows.append(row);
            }
            outliner->selectRows(rows);
            if (!rows.isEmpty())
                outliner->scrollRowToVisible(rows.first());
        } else if (former >= 0) {
            outliner->selectRows({});
            scrollFormerRow(
                former, outliner->numberOfRows(), [&](qsizetype row) { outliner->scrollRowToVisible(row); });
        }
        return;
    }
    // Reached when none of the lists above has the focus, so the focus may be anywhere, even in a
    // text. The binder takes the selection only if it is the list on view.
    if (!m_binder || !isBinderVisible() || isShowingSearchOrCollection())
        return;
    const platform::IndexSet selected = m_binder->selectedRowIndexes();
    const qsizetype former = selected.isEmpty() ? -1 : *selected.begin();
    m_binder->setFocus(Qt::OtherFocusReason);
    if (!items.isEmpty()) {
        platform::IndexSet rows;
        for (const PLMBinderDocumentPointer& item : items) {
            // Collapsed ancestors open from the top down, so that the item gets a row.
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
        m_binder->selectRowIndexes(rows);
        // The first index of the set, so with several items the view scrolls to one end of the
        // selection.
        if (!rows.isEmpty())
            m_binder->scrollRowToVisible(int(*rows.begin()));
    } else if (former >= 0) {
        m_binder->deselectAll();
        scrollFormerRow(
            former, m_binder->numberOfRows(), [this](qsizetype row) { m_binder->scrollRowToVisible(int(row)); });
    }
}

void PLMWindowSidebars::selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item)
{
    // Without an item there is nothing to rename, and the walk to the parent below needs one.
    if (!item || !loadedWindow())
        return;
    // The window must be active for the title editor opened below to receive the keys.
    if (!loadedWindow()->isActiveWindow())
        loadedWindow()->activateWindow();
    QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = m_editors.currentEditor();
    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;

    // The focus alone is not enough: the editor must also be in mode 2. Otherwise the later lists
    // get their turn.
    if (corkboard && isWithinWidget(focus, corkboard->view()) && editor->editorViewMode() == 2) {
        corkboard->view()->setFocus(Qt::OtherFocusReason);
        const qsizetype card = corkboard->rowForItem(item);
        // The corkboard had the focus but has no card for the item, so nothing is edited, and no
        // other list is tried.
        if (card < 0)
            return;
        corkboard->selectRows({card});
        corkboard->scrollRowToVisible(card);
        corkboard->startEditingRow(card, true);
        return;
    }
    for (platform::TableView* table : {m_searchResultsTable.data(), m_arbitraryCollectionTable.data()}) {
        if (!table || !isWithinWidget(focus, table))
            continue;
        table->setFocus(Qt::OtherFocusReason);
        // The controller knows which item stands in which row; without it the row is -1 and the
        // table only gets the focus.
        const int row = m_collectionsController ? m_collectionsController->rowIndexForBinderDocument(item) : -1;
        if (row >= 0) {
            table->selectRowIndexes(platform::IndexSet {row});
            table->scrollRowToVisible(row);
            table->editColumn(0, row);
        }
        // The focused table settles the matter even when the item has no row in it.
        return;
    }
    if (outliner && isWithinWidget(focus, outliner->view()) && editor->editorViewMode() == 3) {
        outliner->view()->setFocus(Qt::OtherFocusReason);
        // A collapsed parent is opened first, since the item has no row to edit until then.
        const qsizetype parentRow = outliner->rowForItem(item->binderParent());
        if (parentRow >= 0 && outliner->isRowCollapsed(parentRow))
            outliner->expandRow(parentRow);
        const qsizetype row = outliner->rowForItem(item);
        if (row < 0)
            return;
        outliner->selectRows({row});
        outliner->scrollRowToVisible(row);
        outliner->startEditingRow(row, true);
        return;
    }
    // With the binder hidden or covered by another list there is no title to edit in it, so the
    // item is opened in the current editor. A locked editor keeps its documents, and the binder
    // part below runs instead.
    if (editor && !editor->lockedInPlace() && (!isBinderVisible() || isShowingSearchOrCollection())) {
        editor->setBinderDocuments({item});
        return;
    }
    if (!m_binder)
        return;
    m_binder->setFocus(Qt::OtherFocusReason);
    // An item at the top has no parent to open. Deeper down only the direct parent is opened, not
    // the whole chain as in the selecting method above.
    if (const PLMBinderDocumentPointer parent = item->binderParent()) {
        if (m_binder->rowForItem(parent) >= 0 && !m_binder->isItemExpanded(parent))
            m_binder->expandItem(parent);
    }
    const int row = m_binder->rowForItem(item);
    if (row < 0)
        return;
    m_binder->selectRowIndexes(platform::IndexSet {row});
    // The row is scrolled into view before its editor opens on it.
    m_binder->scrollRowToVisible(row);
    m_binder->editColumn(0, row);
}

// --- Revealing and renaming --------------------------------------------------------------------------------------

PLMBinderDocumentList PLMWindowSidebars::currentRevealableDocuments() const
{
    QWidget* focus = loadedWindow() ? loadedWindow()->focusWidget() : nullptr;
    // A sidebar table with the focus comes before anything in the editors.
    if (focus && (focus == m_arbitraryCollectionTable || focus == m_searchResultsTable))
        return m_panes.binderOrSearchSelection();
    PLMDocumentViewController* editor = m_editors.currentEditor();
    if (!editor || editor->binderDocuments().isEmpty())
        return {};
    // The docked pane lies inside the editor, so it is asked before the editor's own content. An
    // empty pane reveals nothing; it does not fall back to the editor's document.
    if (editor->dockedQuickRefPaneHasFirstResponder()) {
        const PLMBinderDocumentPointer item = editor->dockedQuickReferenceBinderDocument();
        return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList();
    }
    // In mode 1 the current document is enough. If there is none, the selection is tried next.
    if (editor->editorViewMode() == 1) {
        if (const PLMBinderDocumentPointer current = editor->currentBinderDocument())
            return {current};
    }
    const PLMBinderDocumentList selected = editor->selectedItems();
    if (!selected.isEmpty())
        return selected;
    const PLMBinderDocumentPointer first = editor->firstBinderDocument();
    // Without a selection, an editor whose first item represents a collection has nothing to
    // reveal.
    if (first && first->isRepresentedCollectionType())
        return {};
    // The last resort: everything the editor has loaded. The early return above makes sure that
    // this is not empty.
    return editor->binderDocuments();
}

void PLMWindowSidebars::revealInBinder()
{
    const PLMBinderDocumentList items = currentRevealableDocuments();
    if (items.isEmpty())
        platform::beep();
    else
        m_window.revealBinderDocumentsInBinder(items);
}

void PLMWindowSidebars::revealDraftFolder()
{
    // Unlike the other reveal commands, this one stays silent when there is no binder controller
    // or no draft folder.
    if (PLMBinderController* binder = m_window.binderController(); binder && binder->draftFolder())
        m_window.revealBinderDocumentsInBinder({binder->draftFolder()});
}

void PLMWindowSidebars::revealSearchOrCollectionSelectionInBinder()
{
    const PLMBinderDocumentList items = m_panes.binderOrSearchSelection();
    // The selection does not tell which list it came from, so the tab is tested too: with the
    // binder itself on view there is nothing to reveal.
    if (items.isEmpty() || !isShowingSearchOrCollection()) {
        platform::beep();
        return;
    }
    m_window.revealBinderDocumentsInBinder(items);
}

void PLMWindowSidebars::renameSelectedItem()
{
    if (!loadedWindow() || m_panes.binderOrSearchSelection().isEmpty()) {
        platform::beep();
        return;
    }
    // The three lists share this base, so one path renames in whichever is shown. A null list
    // gives row -1 and a beep.
    auto* list = dynamic_cast<platform::ItemTableView*>(currentBrowserView());
    const int row = list ? list->selectedRow() : -1;
    if (row < 0) {
        platform::beep();
        return;
    }
    // The list must have the focus before its title editor opens, since the command may come from
    // a menu or another view.
    list->setFocus(Qt::OtherFocusReason);
    list->editColumn(0, row);
}

void PLMWindowSidebars::selectSubgroups()
{
    if (!loadedWindow())
        return;
    QWidget* focus = firstResponder();
    PLMGroupViewController* outliner = nullptr;
    // Looks at both editors, not just the current one, because the outliner with the focus
    // decides. The focus is in one place, so no more than one can match.
    for (PLMDocumentViewController* editor : {m_editors.mainEditor(), m_editors.supportingEditor()}) {
        if (editor && editor->outlinerControllerIfMade()
            && isWithinWidget(focus, editor->outlinerControllerIfMade()->view()))
            outliner = editor->outlinerControllerIfMade();
    }
    // An outliner with the focus comes first. The binder needs no focus, only to be the list on
    // view.
    const bool inBinder = !outliner && m_binder && isBinderVisible() && !isShowingSearchOrCollection();
    if (!outliner && !inBinder) {
        platform::beep();
        return;
    }
    // A title being edited ends first.
    if (outliner)
        outliner->view()->setFocus(Qt::OtherFocusReason);
    else
        m_binder->setFocus(Qt::OtherFocusReason);
    // Read after the focus has moved, so a title edit that has just ended is already taken in.
    const PLMBinderDocumentList selected = outliner ? outliner->selectedItems() : m_editors.binderSelection();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    PLMBinderDocumentList subgroups;
    for (const PLMBinderDocumentPointer& item : selected) {
        if (item->childCount() == 0)
            continue;
        for (const PLMBinderDocumentPointer& descendant : item->binderDescendants()) {
            // If both a folder and a folder inside it are selected, the inner subgroups are
            // reached twice; the test keeps each one once, in the order found.
            if (descendant->childCount() > 0 && !subgroups.contains(descendant))
                subgroups.append(descendant);
        }
    }
    if (subgroups.isEmpty()) {
        platform::beep();
        return;
    }
    if (outliner) {
        QList<qsizetype> rows;
        for (const PLMBinderDocumentPointer& item : std::as_const(subgroups)) {
            const qsizetype row = outliner->rowForItem(item);
            if (row >= 0)
                rows.append(row);
        }
        // Rows are selected as they stand: subgroups hidden in a collapsed item have no row here
        // and are left out.
        outliner->selectRows(rows);
    } else {
        // The binder got the focus above, so this call ends in its own branch, which also opens
        // collapsed ancestors. No undo step is made.
        selectBinderDocumentsInFirstResponder_undoable(subgroups, false);
    }
}

// --- Expanding and collapsing ------------------------------------------------------------------------------------

void PLMWindowSidebars::expandAll(QObject*)
{
    // Anything but the binder itself as focus sends the command to the current editor's outliner,
    // so it also works from a text or a header.
    if (!m_binder || firstResponder() != m_binder) {
        if (m_editors.currentEditor() && m_editors.currentEditor()->outlinerController())
            m_editors.currentEditor()->outlinerController()->expandAll();
        return;
    }
    // Bottom-up, so that the rows above keep their numbers.
    for (int row = m_binder->numberOfRows() - 1; row >= 0; --row)
        m_binder->expandItem(m_binder->itemAtRow(row), true);
}

void PLMWindowSidebars::collapseAll(QObject*)
{
    if (!m_binder || firstResponder() != m_binder) {
        if (m_editors.currentEditor() && m_editors.currentEditor()->outlinerController())
            m_editors.currentEditor()->outlinerController()->collapseAll();
        return;
    }
    // Top-down, with the row count read anew each time. If the first of 10 rows has 4 visible
    // descendants, collapsing it leaves 6 rows, and row 1 is then its next sibling.
    for (int row = 0; row < m_binder->numberOfRows(); ++row)
        m_binder->collapseItem(m_binder->itemAtRow(row), true);
}

void PLMWindowSidebars::collapseToCurrentLevel(QObject*)
{
    if (!m_binder || firstResponder() != m_binder) {
        if (m_editors.currentEditor() && m_editors.currentEditor()->outlinerController())
            m_editors.currentEditor()->outlinerController()->collapseToCurrentLevel();
        return;
    }
    PLMBinderController* binder = m_window.binderController();
    const int selected = m_binder->selectedRow();
    // The level is taken from a selected row, so without a selection there is none to collapse to.
    if (!binder || selected < 0) {
        platform::beep();
        return;
    }
    // The outline returns its items under a general type. The cast is unchecked and relies on the
    // binder's rows holding PLMBinderDocument objects.
    const quint64 level
        = binder->levelOfBinderDocument(std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(selected)));
    // The row count is read again after each collapse.
    for (int row = 0; row < m_binder->numberOfRows(); ++row) {
        const auto item = std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(row));
        // With an item of level 2 selected, level 1 stays open, the items of level 2 close, and
        // everything deeper disappears with them.
        if (item && binder->levelOfBinderDocument(item) == level)
            m_binder->collapseItem(item);
    }
}

// --- Stepping by container ---------------------------------------------------------------------------------------

qsizetype PLMWindowSidebars::containerRowFromSelection(bool forward) const
{
    // Only reports the row that a step would reach and selects nothing. -1 stands for no window,
    // no list and no container in that direction alike.
    if (!loadedWindow())
        return -1;
    QWidget* focus = loadedWindow()->focusWidget();
    PLMGroupViewController* outliner
        = m_editors.currentEditor() ? m_editors.currentEditor()->outlinerControllerIfMade() : nullptr;
    SteppedList list;
    // Here the focus must be in a list. goToContainer is more lenient and falls back to the
    // binder.
    if (focus && focus == m_binder) {
        // The last value, the selecting function, stays empty because this method never calls it.
        list = {[this] { return qsizetype(m_binder->numberOfRows()); },
            [this](
                qsizetype row) { return std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(int(row))); },
            m_binder->selectedRow(), {}};
    } else if (outliner && isWithinWidget(focus, outliner->view())) {
        const QList<qsizetype> selected = outliner->selectedRows();
        // With several rows selected, the last one in the outliner's list is the starting point
        // for both directions.
        list = {[outliner] { return outliner->numberOfRows(); },
            [outliner](qsizetype row) { return outliner->itemAtRow(row); }, selected.isEmpty() ? -1 : selected.last(),
            {}};
    } else if (focus && focus == m_arbitraryCollectionTable && m_collectionsController) {
        list = listOfItems(m_collectionsController->arbitraryCollectionController()->arrangedObjects(),
            m_arbitraryCollectionTable->selectedRow(), {});
    } else if (focus && focus == m_searchResultsTable && m_collectionsController) {
        list = listOfItems(m_collectionsController->searchResultsController().arrangedObjects(),
            m_searchResultsTable->selectedRow(), {});
    }
    // If no branch applied, the list is still empty and containerRow answers -1.
    return containerRow(list, forward);
}

void PLMWindowSidebars::goToContainer(bool forward)
{
    if (!loadedWindow())
        return;
    QWidget* focus = firstResponder();
    PLMGroupViewController* outliner
        = m_editors.currentEditor() ? m_editors.currentEditor()->outlinerControllerIfMade() : nullptr;
    // An outliner with the focus is stepped through even while the sidebar shows results or a
    // collection.
    const bool inOutliner = outliner && isWithinWidget(focus, outliner->view());
    SteppedList list;
    if (isShowingSearchOrCollection() && !inOutliner && m_collectionsController) {
        platform::TableView* table
            = focus == m_arbitraryCollectionTable ? m_arbitraryCollectionTable.data() : m_searchResultsTable.data();
        const PLMBinderDocumentList items = table == m_arbitraryCollectionTable
            ? m_collectionsController->arbitraryCollectionController()->arrangedObjects()
            : m_collectionsController->searchResultsController().arrangedObjects();
        // A null table gives -1 as the selected row, and the selecting lambda tests the pointer
        // again because it runs later.
        list = listOfItems(items, table ? table->selectedRow() : -1, [table](qsizetype row) {
            if (table) {
                table->selectRowIndexes(platform::IndexSet {int(row)});
                table->scrollRowToVisible(int(row));
            }
        });
    } else if (inOutliner) {
        const QList<qsizetype> selected = outliner->selectedRows();
        list = {[outliner] { return outliner->numberOfRows(); },
            [outliner](qsizetype row) { return outliner->itemAtRow(row); }, selected.isEmpty() ? -1 : selected.last(),
            [outliner](qsizetype row) {
                outliner->selectRows({row});
                outliner->scrollRowToVisible(row);
            }};
    } else if (m_binder) {
        list = {[this] { return qsizetype(m_binder->numberOfRows()); },
            [this](
                qsizetype row) { return std::static_pointer_cast<PLMBinderDocument>(m_binder->itemAtRow(int(row))); },
            m_binder->selectedRow(),
            [this](qsizetype row) {
                m_binder->selectRowIndexes(platform::IndexSet {int(row)});
                m_binder->scrollRowToVisible(int(row));
            }};
    }
    const qsizetype row = containerRow(list, forward);
    // One beep for every failure: no list, an empty list, or no further container in that
    // direction.
    if (row < 0) {
        platform::beep();
        return;
    }
    // A row of 0 or more proves that one of the branches above filled in the list, and each of
    // them sets this function.
    list.selectAndScroll(row);
}

// --- Sidebars and zoom -------------------------------------------------------------------------------------------

void PLMWindowSidebars::toggleBinder(QObject* sender)
{
    if (!loadedWindow())
        return;
    // With Option held only a menu item keeps the resize, and not one of the toolbar's view-options menu.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    // Without Option the window may always be resized. With Option a menu item still allows it, an
    // item of the toolbar's view-options menu does not, and neither does a sender that is no menu
    // item, such as a button.
    const bool allowResize = !optionKeyHeld()
        || (item
            && item->parentMenu()
                != (m_owners.toolbar() ? m_owners.toolbar()->toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier)
                                       : nullptr));
    m_editors.splitController()->setBinderVisible_allowWindowResize(!isBinderVisible(), allowResize);
}

void PLMWindowSidebars::toggleInspector(QObject* sender)
{
    if (!loadedWindow())
        return;
    // Taken before the split changes, because hiding the inspector can move the focus.
    QWidget* focus = firstResponder();
    // If the focus is inside the inspector about to be hidden, the current editor's view receives
    // it instead.
    if (isInspectorVisible() && isWithinWidget(focus, m_hooks.inspectorView()))
        focus = m_editors.currentEditor() ? m_editors.currentEditor()->currentView() : nullptr;
    // Simpler than in toggleBinder: any menu item allows the resize, including one from the
    // toolbar.
    const bool allowResize = qobject_cast<platform::MenuItem*>(sender) != nullptr || !optionKeyHeld();
    m_editors.splitController()->setInspectorVisible_allowWindowResize(!isInspectorVisible(), allowResize);
    // Asked after the toggle, so the window is redrawn only when the inspector has just appeared.
    if (isInspectorVisible())
        loadedWindow()->update();
    m_editors.giveFocusBackTo(focus);
}

void PLMWindowSidebars::toggleCollections()
{
    if (!loadedWindow() || !m_collectionsController)
        return;
    // The collections list is part of the binder's sidebar, so in full screen a hidden binder is
    // brought in first. In an ordinary window it stays hidden and only the collapsed state
    // changes.
    if (!isBinderVisible() && loadedWindow()->isFullScreen())
        showBinderIfNecessary();
    m_collectionsController->setTabListViewCollapsed(!m_collectionsController->isTabListViewCollapsed());
    // The divider under the format bar depends on whether the collections list is collapsed.
    updateBinderSidebarHeaderColors();
}

void PLMWindowSidebars::zoomToFitScreen()
{
    if (!loadedWindow())
        return;
    if (QScreen* screen = loadedWindow()->screen()) {
        // The available area leaves out the space reserved by panels and docks. The frame
        // remembered by performZoom is not touched.
        loadedWindow()->setGeometry(screen->availableGeometry());
        loadedWindow()->update();
    }
}

void PLMWindowSidebars::showBinderIfNecessary()
{
    // In full screen the binder slides in over the screen's edge.
    if (loadedWindow() && !isBinderVisible() && slideInSidebars())
        slideInSidebars()->showBinder();
    else if (loadedWindow() && !isBinderVisible())
        m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
}

void PLMWindowSidebars::revealInspectorIfNecessaryAndMakeKey(bool)
{
    // Slide-in sidebars are handed out by the full-screen state alone. When there are some, the
    // split stays as it is; otherwise the inspector opens in the split and the window may grow.
    if (loadedWindow() && !isInspectorVisible() && slideInSidebars())
        slideInSidebars()->showInspector();
    else if (loadedWindow() && !isInspectorVisible())
        m_editors.splitController()->setInspectorVisible_allowWindowResize(true, true);
}

// The buttons belong to the code that made them. Either may be null, and windowDidUpdate skips it
// then.
void PLMWindowSidebars::setAddButtons(QAbstractButton* addText, QAbstractButton* addGroup)
{
    m_addTextButton = addText;
    m_addGroupButton = addGroup;
}

void PLMWindowSidebars::windowDidUpdate()
{
    // Nothing can be added while results or a collection are shown, so the panes are asked only
    // when the binder is on view.
    const bool canAdd = !isShowingSearchOrCollection()
        && m_panes.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, true);
    for (QAbstractButton* button : {m_addTextButton.data(), m_addGroupButton.data()}) {
        if (button)
            button->setEnabled(canAdd);
    }
    // The editor without the focus is refreshed as well, since its actions may depend on the same
    // change.
    for (PLMDocumentViewController* editor :
        {m_editors.currentEditor(), m_editors.unfocussedDocumentViewController()}) {
        if (editor)
            editor->updateFocusedItemActions();
    }
}

// --- Media -------------------------------------------------------------------------------------------------------

PLMDocumentViewController* PLMWindowSidebars::activeMediaPlayerDocumentViewController() const
{
    // Tests the whole chain, editor, media controller and player, so a caller given an editor may
    // use its media controller without testing again.
    const auto hasPlayer = [](const PLMDocumentViewController* editor) {
        return editor && editor->mediaController() && editor->mediaController()->activeMediaPlayerView();
    };
    // If both editors have an active player, the current one wins.
    if (hasPlayer(m_editors.currentEditor()))
        return m_editors.currentEditor();
    PLMDocumentViewController* other = m_editors.unfocussedDocumentViewController();
    return hasPlayer(other) ? other : nullptr;
}

PLMMediaPlayerViewing* PLMWindowSidebars::currentMediaPlayerView() const
{
    const PLMDocumentViewController* editor = activeMediaPlayerDocumentViewController();
    // The editor was chosen because it has a player, so its media controller is not null here.
    return editor ? editor->mediaController()->activeMediaPlayerView() : nullptr;
}

bool PLMWindowSidebars::currentMovieIsPlaying() const
{
    const PLMMediaPlayerViewing* player = currentMediaPlayerView();
    // No player counts as not playing.
    return player && player->isPlaying();
}

void PLMWindowSidebars::playOrPauseMedia()
{
    // Looked up at each call, so the command follows the focus from one editor's player to the
    // other's; without a player it does nothing.
    if (PLMMediaPlayerViewing* player = currentMediaPlayerView())
        player->playOrPause();
}

void PLMWindowSidebars::stepMediaBackward()
{
    if (PLMMediaPlayerViewing* player = currentMediaPlayerView())
        player->stepBackward();
}

void PLMWindowSidebars::stepMediaForward()
{
    if (PLMMediaPlayerViewing* player = currentMediaPlayerView())
        player->stepForward();
}

void PLMWindowSidebars::toggleBacktrack()
{
    // Backtracking is a setting of the media controller, not of the player view, hence the way
    // through the editor.
    if (PLMDocumentViewController* editor = activeMediaPlayerDocumentViewController())
        editor->mediaController()->toggleBacktrack();
}

// --- The collection commands ---

void PLMWindowSidebars::registerCollectionCommands(platform::CommandRegistry& registry)
{
    // The collections controller performs them; without it they do nothing and are off.
    using Collections = PLMCollectionsController;
    using plmwindowcollections::always;
    using plmwindowcollections::arbitraryCollection;
    using plmwindowcollections::CollectionPointer;
    using plmwindowcollections::ownCollection;
    // registry is captured by reference but used only while this method runs. The functions handed
    // to it capture this and stay in the registry, so they must not be called once the sidebars
    // are gone.
    const auto add = [this, &registry](const platform::CommandId& id,
                         std::function<void(Collections&, QObject*)> perform,
                         std::function<bool(const Collections&, const CollectionPointer&)> validate) {
        registry.add(
            id,
            [this, perform](QObject* sender) {
                // The controller is looked up when the command runs, not when it is registered, so
                // it may be set or reset at any time after this method.
                if (PLMCollectionsController* collections = m_collectionsController.get())
                    perform(*collections, sender);
            },
            [this, validate](platform::MenuItemState&) {
                const PLMCollectionsController* collections = m_collectionsController.get();
                // The current collection may be null; the validators that look at it test for that
                // themselves.
                return collections && validate(*collections, collections->currentCollection());
            });
    };
    add(
        plmcommand::insertNewCollection, [](Collections& c, QObject*) { c.insertNewCollection(); }, always);
    // Built-in collections cannot be deleted, so the command is off while one of them is current.
    add(
        plmcommand::deleteCurrentCollection, [](Collections& c, QObject*) { c.deleteCurrentCollection(); },
        ownCollection);
    add(
        plmcommand::nextCollection, [](Collections& c, QObject*) { c.nextCollection(); }, always);
    add(
        plmcommand::previousCollection, [](Collections& c, QObject*) { c.previousCollection(); }, always);
    // The sender's tag says which collection to show, so one command serves the whole menu of
    // collections.
    add(
        plmcommand::showCollection,
        [](Collections& c, QObject* sender) { c.showCollection(platform::senderTag(sender)); }, always);
    // Both sort directions end in the same method, told apart by its argument; each has its own id
    // because the menu has two items.
    add(
        plmcommand::sortCurrentCollectionAscending,
        [](Collections& c, QObject*) { c.sortCurrentCollectionAscending(true); }, arbitraryCollection);
    add(
        plmcommand::sortCurrentCollectionDescending,
        [](Collections& c, QObject*) { c.sortCurrentCollectionAscending(false); }, arbitraryCollection);
    add(
        plmcommand::sortCurrentCollectionIntoBinderOrder,
        [](Collections& c, QObject*) { c.sortCurrentCollectionIntoBinderOrder(); }, arbitraryCollection);
    add(
        plmcommand::shuffleCurrentCollection, [](Collections& c, QObject*) { c.shuffleCurrentCollection(); },
        arbitraryCollection);
    // On only for a saved search, the one kind of collection that this command converts; the test
    // is used once and so is written in place.
    add(
        plmcommand::convertSearchCollectionToStandardCollection,
        [](Collections& c, QObject*) { c.convertSearchCollectionToStandardCollection(); },
        [](const Collections&, const CollectionPointer& current) {
            return current && current->collectionType() == PLMCollection::SavedSearchType;
        });
    add(
        plmcommand::removeSelectedDocumentsFromCollection,
        [](Collections& c, QObject*) { c.removeSelectedDocumentsFromCollection(); }, arbitraryCollection);
    add(
        plmcommand::showCollectionOrHoistedContents,
        [](Collections& c, QObject*) { c.showCollectionOrHoistedContents(); }, always);
    add(
        plmcommand::closeCurrentCollection, [](Collections& c, QObject*) { c.closeCurrentCollection(); }, always);
    add(
        plmcommand::changeCollectionColor,
        [](Collections& c, QObject* sender) {
            // A colour item of the menu carries its colour; Show Colors... none, for the panel.
            const auto* item = qobject_cast<const QAction*>(sender);
            // A sender that is no action, or one without a colour, gives an invalid QColor, which
            // stands for asking the user instead of for a colour.
            c.changeCollectionColor(item ? item->data().value<QColor>() : QColor());
        },
        ownCollection);
}
