// The project window's sidebars: showing the binder for a search, the windowed project search bar with its
// keys and date-search items, the sidebar's header bars and the zoom frame.

#include "PLMMainWindowController.h"

#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectLoadingPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "platform/foundation/Localized.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace plmwindowsidebars {

// The height of the windowed search bar.
constexpr int SearchViewHeight = 30;
constexpr int CollectionsHeaderHeight = 6;
// How close the window must be to its standard frame to count as zoomed.
constexpr int ZoomTolerance = 4;

// The key commands of the windowed field, by key.
QString commandForKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (event.key()) {
    case Qt::Key_Tab:
        return QStringLiteral("insertTab:");
    case Qt::Key_Down:
        return QStringLiteral("moveDown:");
    case Qt::Key_Up:
        return QStringLiteral("moveUp:");
    case Qt::Key_Home:
        return QStringLiteral("moveToBeginningOfDocument:");
    case Qt::Key_End:
        return QStringLiteral("moveToEndOfDocument:");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("insertNewline:");
    default:
        return {};
    }
}

// The standard menu's Paste: by its name where the toolkit gives one, else by the paste shortcut it shows.
bool isPasteAction(const QAction* action)
{
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString shortcut = action->text().section(QLatin1Char('\t'), 1);
    if (shortcut.isEmpty())
        return false;
    for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::Paste)) {
        if (sequence.toString(QKeySequence::NativeText) == shortcut)
            return true;
    }
    return false;
}

// Hands the windowed field's key commands to the window controller before the field sees them.
class SearchFieldKeyFilter : public QObject {
public:
    SearchFieldKeyFilter(QWidget* field, std::function<bool(const QString&)> perform)
        : QObject(field)
        , m_perform(std::move(perform))
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString command = commandForKey(*static_cast<QKeyEvent*>(event));
            if (!command.isEmpty() && m_perform(command))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QString&)> m_perform;
};

// The project search of a window the program gave no search (tests, tools): the window prepares its sidebar
// for the string, and an empty string ends the search; no results are found.
class ProjectSearchStandIn : public PLMCollectionSearchPort {
public:
    explicit ProjectSearchStandIn(PLMMainWindowController& window)
        : m_window(window)
    {
    }
    void search(const QString& searchString) override { m_window.prepareInterfaceForSearchWithString(searchString); }

private:
    PLMMainWindowController& m_window;
};

} // namespace plmwindowsidebars

using namespace plmwindowsidebars;

// --- Set-up ----------------------------------------------------------------------------------------------------------

void PLMMainWindowController::buildSearchView()
{
    m_binderSearchHolderView = new QWidget();
    m_binderSearchHolderView->setObjectName(QStringLiteral("binderSearchHolderView"));
    auto* holderLayout = new QVBoxLayout(m_binderSearchHolderView);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(m_binderView, 1);

    m_searchView = new PLMAccessoryHeaderView(m_binderSearchHolderView);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->setFixedHeight(SearchViewHeight);
    m_searchView->hide();
    auto* barLayout = new QHBoxLayout(m_searchView);
    barLayout->setContentsMargins(6, 3, 6, 4);
    m_searchViewField = new PLMSearchField(m_searchView);
    m_searchViewField->setObjectName(QStringLiteral("searchViewField"));
    m_searchViewField->setPlaceholderText(platform::localized("Search Project"));
    m_searchViewField->setDelegate(this);
    m_searchViewField->setAction([this] { runSearchOfWindowedField(); });
    barLayout->addWidget(m_searchViewField);
    new SearchFieldKeyFilter(m_searchViewField,
        [this](const QString& command) { return control_textView_doCommandBySelector(m_searchViewField, command); });
}

void PLMMainWindowController::setUpSidebarHeaderBarsAndSearch()
{
    if (!m_collectionsController)
        return;
    // The project search the program installed, else one that finds nothing.
    std::unique_ptr<PLMCollectionSearchPort> search;
    if (PLMProjectPort* document = mainDocument(); document && projectSearchMaker()) {
        m_projectSearchServices = std::make_unique<PLMProjectSearchWindowAdapter>(*document, this);
        std::unique_ptr<PLMProjectSearch> made = projectSearchMaker()(*m_projectSearchServices);
        if (made && made->resultsHeaderView() && m_searchResultsPage)
            static_cast<QVBoxLayout*>(m_searchResultsPage->layout())->insertWidget(0, made->resultsHeaderView());
        // The results come sorted as the project was left.
        if (made)
            made->restoreSortOptions();
        search = std::move(made);
    }
    if (!search)
        search = std::make_unique<ProjectSearchStandIn>(*this);
    m_collectionsController->setSearchResultsController(std::move(search));
    // The header bar above the collections list.
    m_collectionsHeaderView = new PLMAccessoryHeaderView();
    m_collectionsHeaderView->setObjectName(QStringLiteral("collectionsHeaderView"));
    m_collectionsHeaderView->setFixedHeight(CollectionsHeaderHeight);
    if (auto* layout = qobject_cast<QBoxLayout*>(m_binderView->layout()))
        layout->insertWidget(0, m_collectionsHeaderView);
    updateBinderSidebarHeaderColors();
}

void PLMMainWindowController::runSearchOfWindowedField()
{
    if (m_collectionsController && m_searchViewField)
        m_collectionsController->searchResultsController().search(m_searchViewField->text());
}

PLMSearchResultsPort* PLMMainWindowController::searchResultsController() const
{
    return m_collectionsController
        ? dynamic_cast<PLMSearchResultsPort*>(&m_collectionsController->searchResultsController())
        : nullptr;
}

// --- Showing and hiding the search bar ----------------------------------------------------------------------------

void PLMMainWindowController::showProjectSearch()
{
    if (!isWindowLoaded() || !m_searchView)
        return;
    // The toolbar's search field when the toolbar shows one, else the windowed bar, with the binder shown for it.
    if (QWidget* toolbarField = toolbarSearchFieldIfShown()) {
        toolbarField->window()->activateWindow();
        toolbarField->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isBinderVisible())
        mainSplitController()->setBinderVisible_allowWindowResize(true, true);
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

void PLMMainWindowController::hideSearchViewIfNecessary()
{
    if (!m_isSearchFieldViewVisible || !m_searchView)
        return;
    m_binderSearchHolderView->layout()->removeWidget(m_searchView);
    m_searchView->hide();
    m_isSearchFieldViewVisible = false;
    updateBinderSidebarHeaderColors();
}

bool PLMMainWindowController::isSearchFieldViewActive() const
{
    return m_isSearchFieldViewVisible && m_searchViewField && m_searchViewField->hasFocus();
}

void PLMMainWindowController::toggleProjectSearch()
{
    if (!isSearchFieldViewActive()) {
        showProjectSearch();
        return;
    }
    hideSearchViewIfNecessary();
    if (m_collectionsController)
        m_collectionsController->searchResultsController().endSearch();
}

void PLMMainWindowController::searchFieldDidEscape(PLMSearchField& field)
{
    if (&field != m_searchViewField)
        return;
    hideSearchViewIfNecessary();
    if (QWidget* view = currentEditorView())
        view->setFocus(Qt::OtherFocusReason);
}

// --- Keys and menu of the windowed field ----------------------------------------------------------------------------

bool PLMMainWindowController::control_textView_doCommandBySelector(QWidget* control, const QString& command)
{
    if (!control || control != m_searchViewField)
        return false;
    if (command == QLatin1String("insertTab:")) {
        if (QWidget* list = m_editors->currentBrowserView())
            list->setFocus(Qt::TabFocusReason);
        return true;
    }
    platform::TableView* table = m_searchResultsTable;
    if (!isSearchActive() || !table)
        return false;
    const int rows = table->numberOfRows();
    if (command == QLatin1String("moveDown:") || command == QLatin1String("moveUp:")) {
        // The arrow moves the results' selection, which loads the editors although the field keeps the focus.
        QKeyEvent arrow(
            QEvent::KeyPress, command == QLatin1String("moveDown:") ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        m_editors->setNavigatingFromSearchField(true);
        QCoreApplication::sendEvent(table, &arrow);
        m_editors->setNavigatingFromSearchField(false);
        return true;
    }
    if (rows < 1)
        return false;
    if (command == QLatin1String("moveToBeginningOfDocument:") || command == QLatin1String("moveToEndOfDocument:")) {
        const int row = command == QLatin1String("moveToBeginningOfDocument:") ? 0 : rows - 1;
        m_editors->setNavigatingFromSearchField(true);
        table->selectRowIndexes(platform::IndexSet {row});
        table->scrollRowToVisible(row);
        m_editors->setNavigatingFromSearchField(false);
        return true;
    }
    if (command == QLatin1String("insertNewline:")) {
        table->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

QMenu* PLMMainWindowController::searchField_menu_forEvent_textView_atIndex(
    PLMSearchField& field, QMenu* proposedMenu, const QPoint&, qsizetype)
{
    if (&field != m_searchViewField || !proposedMenu)
        return proposedMenu;
    const QList<QAction*> actions = proposedMenu->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (isPasteAction(actions.at(i))) {
            before = i + 1 < actions.size() ? actions.at(i + 1) : nullptr;
            break;
        }
    }
    QList<QAction*> added {new QAction(proposedMenu)};
    added.front()->setSeparator(true);
    for (const auto& [title, tag] : {std::pair {"Search Modified Dates", 0}, std::pair {"Search Created Dates", 1}}) {
        auto* item = new QAction(platform::localized(title), proposedMenu);
        item->setProperty("tag", tag);
        QObject::connect(item, &QAction::triggered, item, [this, tag] { insertSearchFieldDateSearchPrefix(tag); });
        added << item;
    }
    proposedMenu->insertActions(before, added);
    return proposedMenu;
}

void PLMMainWindowController::insertSearchFieldDateSearchPrefix(qint64 tag)
{
    if (!m_searchViewField)
        return;
    m_searchViewField->setText(tag == 1 ? QStringLiteral("cdate:") : QStringLiteral("mdate:"));
    m_searchViewField->setCursorPosition(int(m_searchViewField->text().size()));
}

// --- Preparing the sidebar for a search -----------------------------------------------------------------------------

void PLMMainWindowController::prepareInterfaceForSearchWithString(const QString& searchString)
{
    PLMBinderCollectionsPort* collections = m_collectionsController.get();
    if (!searchString.isEmpty()) {
        // The results fill this window's sidebar: composition mode covering the window would hide them.
        if (PLMProjectPort* document = mainDocument())
            PLMProjectObjectsPort::of(document)
                ->projectCommands()
                .closeFullScreenCompositionModeIfOnSameScreenAsMainWindow();
        if (collections
            && !(m_collectionsController && m_collectionsController->searchResultsController().isRecreatingSearch()))
            collections->selectSearchResultsTab();
        if (selectedBinderTabIdentifier() != PLMSearchResultsTabIdentifier)
            selectBinderTabWithIdentifier(PLMSearchResultsTabIdentifier);
        PLMProjectPort* document = mainDocument();
        if (!isBinderVisible() && !(document && PLMProjectLoadingPort::of(document)->isLoadingInterface()))
            mainSplitController()->setBinderVisible_allowWindowResize(true, true);
    } else if (selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier) {
        if (collections)
            collections->selectBinderTab();
        selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
    }
    updateBinderSidebarHeaderColors();
}

// --- Header bars
// -------------------------------------------------------------------------------------------------------

void PLMMainWindowController::setContentViewShowsTextFormatBar(bool shows)
{
    if (shows == m_contentViewShowsTextFormatBar)
        return;
    m_contentViewShowsTextFormatBar = shows;
    updateBinderSidebarHeaderColors();
}

void PLMMainWindowController::updateBinderSidebarHeaderColors()
{
    if (!mainSplitController())
        return;
    const bool formatBar = contentViewShowsTextFormatBar();
    if (m_searchView)
        m_searchView->setRegularHeaderBar(!formatBar);
    bool drawsDivider = false;
    if (formatBar) {
        if (m_collectionsHeaderView)
            m_collectionsHeaderView->setRegularHeaderBar(m_isSearchFieldViewVisible);
        const bool collapsed = m_collectionsController && m_collectionsController->isTabListViewCollapsed();
        drawsDivider = m_isSearchFieldViewVisible || !collapsed || isShowingSearchOrCollection();
    } else if (m_collectionsHeaderView) {
        m_collectionsHeaderView->setRegularHeaderBar(true);
    }
    mainSplitController()->setBinderSplitViewDrawsFormatBarDivider(drawsDivider);
}

// --- Sidebars and zoom
// --------------------------------------------------------------------------------------------------

QWidget* PLMMainWindowController::currentEditorView()
{
    return currentEditor() ? currentEditor()->currentView() : nullptr;
}

void PLMMainWindowController::fillZoomInputs(PLMWindowZoomInputs& inputs)
{
    if (PLMProjectPort* document = mainDocument())
        inputs.usesVerticalTextLayout
            = PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().usesVerticalTextLayout();
    inputs.chromeHeight += mainDocumentViewController()
        ? int(std::ceil(mainDocumentViewController()->currentCombinedHeaderAndFooterViewHeight()))
        : 0;
    const auto describe = [&](PLMDocumentViewController* editor, PLMWindowZoomInputs::Editor& described) {
        if (!editor)
            return;
        described.showsPages = editor->hasMultiplePages();
        // The text's scroller, and whether the text is taller than the zoomed editor would be.
        const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(editor->firstTextView());
        if (scrollArea && scrollArea->verticalScrollBar()) {
            described.verticalScrollerWidth = scrollArea->verticalScrollBar()->sizeHint().width();
            const QScrollBar* bar = scrollArea->verticalScrollBar();
            described.textNeedsVerticalScroller = bar->maximum() > bar->minimum();
        }
    };
    describe(mainDocumentViewController(), inputs.mainEditor);
    describe(supportingDocumentViewController(), inputs.supportingEditor);
}

QRect PLMMainWindowController::windowWillUseStandardFrame_defaultFrame(const QRect& defaultFrame)
{
    return mainSplitController() ? mainSplitController()->zoomFrameForDefaultFrame(defaultFrame) : defaultFrame;
}

void PLMMainWindowController::performZoom()
{
    QWidget* shown = isWindowLoaded() ? window() : nullptr;
    if (!shown)
        return;
    const QRect visible = visibleAreaForFrame(shown->geometry());
    const QRect standard = windowWillUseStandardFrame_defaultFrame(visible);
    const QRect current = shown->geometry();
    const bool zoomed = std::abs(current.x() - standard.x()) <= ZoomTolerance
        && std::abs(current.y() - standard.y()) <= ZoomTolerance
        && std::abs(current.width() - standard.width()) <= ZoomTolerance
        && std::abs(current.height() - standard.height()) <= ZoomTolerance;
    if (zoomed && m_unzoomedFrame.isValid()) {
        shown->setGeometry(m_unzoomedFrame);
        m_unzoomedFrame = QRect();
        return;
    }
    m_unzoomedFrame = current;
    shown->setGeometry(standard);
}
