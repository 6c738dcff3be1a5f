// The collections sidebar's layout and colours: the split of the tab list above the page area, hiding and
// showing the tab list, the header and footer bars, and the colours and appearance of the lists for the page
// shown.

#include "app/window/PLMCollectionsController.h"
#include "app/commands/PLMWindowBinderCommandIds.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/binderview/PLMBinderFooterView.h"
#include "app/binderview/PLMBinderHeaderView.h"
#include "app/binderview/PLMCollectionTabListView.h"
#include "app/controls/PLMCommandSending.h"

#include "app/metadata/PLMViewAppearance.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/DeferredIcon.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMWindowPort.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

namespace collectionssidebar {

const QString SaveSplitFramesAction = QStringLiteral("saveSplitViewState");
constexpr double SplitFramesSaveDelay = 0.2;
constexpr int FooterHeight = 22;
// How far beyond its drawn line a thin divider can be grabbed.
constexpr int DividerGrabMargin = 2;

// A click on the header bar shows the collection (or the hoisted folder) in the editor.
class HeaderTarget : public platform::Responder {
public:
    explicit HeaderTarget(PLMCollectionsController& controller)
    {
        commands().add(plmcommand::showCollectionOrHoistedContents,
            [&controller] { controller.showCollectionOrHoistedContents(); });
    }
};

QToolButton* sidebarButton(QWidget* parent, const char* name, const QString& toolTip, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    // The style draws every size of its icon from its files: drawn when the sidebar first shows it.
    button->setIcon(platform::deferredIcon([style = QPointer<QStyle>(parent->style()), icon] {
        return (style ? style.data() : QApplication::style())->standardIcon(icon);
    }));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(16, 16);
    return button;
}

QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

bool darkMode()
{
    return JXApplicationAdditions::usesDarkMode();
}

} // namespace collectionssidebar

using namespace collectionssidebar;

// --- Set-up --------------------------------------------------------------------------------------------------------

JXOutlineView* PLMCollectionsController::binder() const
{
    return m_mainWindowController ? m_mainWindowController->binder() : nullptr;
}

platform::TableView* PLMCollectionsController::searchResultsTableView() const
{
    return m_mainWindowController ? m_mainWindowController->searchResultsTable() : nullptr;
}

platform::TableView* PLMCollectionsController::arbitraryCollectionTableView() const
{
    return m_mainWindowController ? m_mainWindowController->arbitraryCollectionTable() : nullptr;
}

PLMSplitView* PLMCollectionsController::splitView() const
{
    return m_splitView;
}

PLMBinderHeaderView* PLMCollectionsController::headerView() const
{
    return m_headerView;
}

PLMBinderFooterView* PLMCollectionsController::footerView() const
{
    return m_footerView;
}

QLabel* PLMCollectionsController::searchResultsCountLabel() const
{
    return m_searchResultsCountLabel;
}

QToolButton* PLMCollectionsController::searchIconButton() const
{
    return m_searchIconButton;
}

QToolButton* PLMCollectionsController::removeButton() const
{
    return m_removeButton;
}

QToolButton* PLMCollectionsController::closeCurrentCollectionButton() const
{
    return m_closeCurrentCollectionButton;
}

QToolButton* PLMCollectionsController::openCollectionButton() const
{
    return m_openCollectionButton;
}

QMenu* PLMCollectionsController::collectionColorMenu() const
{
    return m_collectionColorMenu;
}

void PLMCollectionsController::buildSidebarViews()
{
    QWidget* sidebar = m_mainWindowController->binderView();
    QStackedWidget* pages = m_mainWindowController->binderTabView();
    auto* sidebarLayout = sidebar ? qobject_cast<QBoxLayout*>(sidebar->layout()) : nullptr;

    m_ownedTabList = std::make_unique<PLMCollectionTabListView>();
    m_tabList = m_ownedTabList.get();
    QWidget* tabs = m_tabList->containerView();
    tabs->setObjectName(QStringLiteral("collectionsTabList"));
    m_tabListWidget = m_tabList->view();
    m_tabList->setDelegate(this);
    m_tabList->setTabHeight(27);
    m_tabList->setAllowsEmptySelection(false);
    m_tabList->registerForDraggedTypes({PLMPasteboardTypeBinderItem});

    // The page area: header, the lists, footer.
    m_binderHolder = new QWidget();
    m_binderHolder->setObjectName(QStringLiteral("binderHolder"));
    auto* holderLayout = new QVBoxLayout(m_binderHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);

    m_headerView = new PLMBinderHeaderView(m_binderHolder);
    m_headerTarget = std::make_unique<HeaderTarget>(*this);
    m_headerView->setAction(plmcommand::showCollectionOrHoistedContents);
    m_headerView->setTarget(m_headerTarget.get());
    m_headerView->setFixedHeight(HeaderHeightWithTabList);
    m_searchIconButton = sidebarButton(
        m_headerView, "searchIconButton", platform::localized("Search"), QStyle::SP_FileDialogContentsView);
    QObject::connect(m_searchIconButton, &QToolButton::clicked, m_searchIconButton, [this] {
        if (m_mainWindowController)
            m_mainWindowController->showProjectSearch();
    });
    m_openCollectionButton = sidebarButton(
        m_headerView, "openCollectionButton", platform::localized("Show Contents in Editor"), QStyle::SP_ArrowForward);
    QObject::connect(m_openCollectionButton, &QToolButton::clicked, m_openCollectionButton,
        [this] { showCollectionOrHoistedContents(); });
    m_closeCurrentCollectionButton = sidebarButton(
        m_headerView, "closeCurrentCollectionButton", platform::localized("Close"), QStyle::SP_TitleBarCloseButton);
    QObject::connect(m_closeCurrentCollectionButton, &QToolButton::clicked, m_closeCurrentCollectionButton,
        [this] { closeCurrentCollection(); });
    auto* headerButtons = new QHBoxLayout(m_headerView);
    headerButtons->setContentsMargins(4, 0, 4, 1);
    headerButtons->setSpacing(2);
    headerButtons->addWidget(m_searchIconButton);
    headerButtons->addStretch(1);
    headerButtons->addWidget(m_openCollectionButton);
    headerButtons->addWidget(m_closeCurrentCollectionButton);
    holderLayout->addWidget(m_headerView);

    if (sidebarLayout && pages)
        sidebarLayout->removeWidget(pages);
    if (pages)
        holderLayout->addWidget(pages, 1);

    m_footerView = new PLMBinderFooterView(m_binderHolder);
    m_footerView->setFixedHeight(FooterHeight);
    auto* footerLayout = new QHBoxLayout(m_footerView);
    footerLayout->setContentsMargins(6, 1, 4, 0);
    m_searchResultsCountLabel = new QLabel(m_footerView);
    m_searchResultsCountLabel->setObjectName(QStringLiteral("searchResultsCountLabel"));
    QFont small = m_searchResultsCountLabel->font();
    small.setPointSizeF(10);
    m_searchResultsCountLabel->setFont(small);
    m_searchResultsCountLabel->hide();
    m_removeButton = sidebarButton(
        m_footerView, "removeButton", platform::localized("Remove from Collection"), QStyle::SP_DialogDiscardButton);
    m_removeButton->hide();
    QObject::connect(
        m_removeButton, &QToolButton::clicked, m_removeButton, [this] { removeSelectedDocumentsFromCollection(); });
    footerLayout->addWidget(m_searchResultsCountLabel, 1);
    footerLayout->addWidget(m_removeButton);
    holderLayout->addWidget(m_footerView);

    // The tab list above the page area, with a one-pixel divider.
    m_splitView = new PLMSplitView();
    m_splitView->setObjectName(QStringLiteral("collectionsSplitView"));
    m_splitView->setVertical(false);
    m_splitView->setSinglePixel(true);
    m_splitView->addWidget(tabs);
    m_splitView->addWidget(m_binderHolder);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    m_splitView->setSizes({MinimumPaneHeight, std::max(MinimumPaneHeight, sidebar ? sidebar->height() : 0)});
    m_splitView->setDelegate(this);
    if (sidebarLayout)
        sidebarLayout->addWidget(m_splitView, 1);

    m_footerView->setCollectionController(this);
    setUpCollectionColorMenu();
    m_headerView->colorChooserButton()->setMenu(m_collectionColorMenu);
    updateCollectionsViewBackgroundColor();
    updateSelectionColorForTableIfnecessary(searchResultsTableView());

    // A project left with its tab list hidden opens with it hidden (nothing is stored for it then).
    PLMProjectPort* document = mainDocument();
    if (document && !PLMProjectDisplayPort::of(document)->crossPlatformUIStates().collectionsListVisible)
        setTabListViewCollapsed_isRestoring(true, true);
    updateCollectionsHeaderHeight();
}

void PLMCollectionsController::observeSidebarPreferences()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : preferencesToObserve())
        defaults.addObserver(key, &m_sidebarObservationContext,
            [this](const QString& changed) { observeValueForKeyPath_ofObject_change_context(changed); });
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, &m_sidebarObservationContext, [this] { updateColorsForCurrentAppearance(); });
}

// --- The colour menu -------------------------------------------------------------------------------------------------

QIcon PLMCollectionsController::menuColorDiscIconForColor(const QColor& color)
{
    QPixmap disc(32, 32);
    disc.setDevicePixelRatio(2);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(darkMode() ? QPen(Qt::NoPen) : QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 1));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(disc);
}

void PLMCollectionsController::setUpCollectionColorMenu()
{
    if (!m_collectionColorMenu)
        m_collectionColorMenu = new QMenu(platform::localized("Collection Color"), m_headerView);
    m_collectionColorMenu->clear();
    for (const QVariantMap& entry : defaultCollectionColors()) {
        const QColor color = entry.value(QStringLiteral("Color")).value<QColor>();
        QAction* item = m_collectionColorMenu->addAction(
            menuColorDiscIconForColor(color), entry.value(QStringLiteral("Name")).toString());
        item->setData(color);
        plmcommandsending::sendOnTrigger(item, plmcommand::changeCollectionColor, m_headerView);
    }
    m_collectionColorMenu->addSeparator();
    QAction* panel = m_collectionColorMenu->addAction(platform::localized("Show Colors..."));
    plmcommandsending::sendOnTrigger(panel, plmcommand::changeCollectionColor, m_headerView);
}

void PLMCollectionsController::updateCollectionColorMenuItems()
{
    if (!m_collectionColorMenu)
        return;
    for (QAction* item : m_collectionColorMenu->actions())
        if (const QColor color = item->data().value<QColor>(); color.isValid())
            item->setIcon(menuColorDiscIconForColor(color));
}

// --- The tab list and the split
// ----------------------------------------------------------------------------------------

void PLMCollectionsController::setTabListViewCollapsed_isRestoring(bool collapsed, bool restoring)
{
    if (collapsed == m_isTabListViewCollapsed || !m_splitView || !m_binderHolder)
        return;
    QWidget* sidebar = m_splitView->isHidden() ? m_binderHolder->parentWidget() : m_splitView->parentWidget();
    auto* sidebarLayout = sidebar ? qobject_cast<QBoxLayout*>(sidebar->layout()) : nullptr;
    PLMProjectPort* document = mainDocument();
    if (collapsed) {
        m_splitView->didResizeSubviews();
        if (!restoring && document)
            PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
                m_splitView->paneExtent(0), collectionsHeightKey());
        const QRect frame = m_splitView->geometry();
        if (sidebarLayout)
            sidebarLayout->replaceWidget(m_splitView, m_binderHolder);
        else
            m_binderHolder->setParent(sidebar);
        m_binderHolder->setGeometry(frame);
        m_binderHolder->show();
        m_splitView->hide();
    } else {
        const QRect frame = m_binderHolder->geometry();
        if (sidebarLayout)
            sidebarLayout->replaceWidget(m_binderHolder, m_splitView);
        m_splitView->setGeometry(frame);
        m_splitView->insertWidget(1, m_binderHolder);
        m_splitView->setStretchFactor(0, 0);
        m_splitView->setStretchFactor(1, 1);
        m_binderHolder->show();
        m_splitView->show();
        const QVariant stored
            = document ? PLMProjectUIStatesPort::of(document)->UIStateForKey(collectionsHeightKey()) : QVariant();
        const int available = frame.height() - m_splitView->dividerThickness();
        int height = -1;
        if (!stored.isValid())
            height = MinimumPaneHeight;
        else if (stored.toInt() >= MinimumPaneHeight)
            height = stored.toInt();
        if (height >= 0)
            m_splitView->setSizes({height, std::max(0, available - height)});
    }
    m_isTabListViewCollapsed = collapsed;
    updateCollectionsHeaderHeight();
    if (document)
        PLMProjectDisplayPort::of(document)->crossPlatformUIStates().collectionsListVisible = !collapsed;
    if (!collapsed)
        resizeSubviewsWithOldSize(*m_splitView, m_splitView->size());
    if (sidebar)
        sidebar->update();
    if (m_mainWindowController)
        m_mainWindowController->updateBinderSidebarHeaderColors();
}

void PLMCollectionsController::restoreSplitViewState()
{
    PLMProjectPort* document = mainDocument();
    if (!m_splitView || !document)
        return;
    if (!m_isTabListViewCollapsed)
        m_splitView->restoreSubviewFramesWithStrings(
            PLMProjectUIStatesPort::of(document)->UIStateForKey(splitFrameAutosaveName()).toStringList());
    resizeSubviewsWithOldSize(*m_splitView, m_splitView->size());
}

void PLMCollectionsController::saveSplitViewState()
{
    PLMProjectPort* document = mainDocument();
    if (m_splitView && document && !m_isTabListViewCollapsed)
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            m_splitView->subviewFrameStrings(), splitFrameAutosaveName());
}

QRect PLMCollectionsController::splitView_effectiveRect_forDrawnRect_ofDividerAtIndex(
    const platform::SplitView& splitView, const QRect& drawn, int) const
{
    // The toolkit's thin dividers are grabbed this far out too.
    if (&splitView != m_splitView.data())
        return drawn;
    return drawn.adjusted(0, -DividerGrabMargin, 0, DividerGrabMargin);
}

bool PLMCollectionsController::splitView_canCollapseSubview(const platform::SplitView&, const QWidget*) const
{
    return false;
}

std::optional<double> PLMCollectionsController::constrainMinCoordinate(platform::SplitView&, double proposed, int)
{
    return proposed + MinimumPaneHeight;
}

std::optional<double> PLMCollectionsController::constrainMaxCoordinate(platform::SplitView&, double proposed, int)
{
    return proposed - MinimumPaneHeight;
}

bool PLMCollectionsController::resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize&)
{
    const int height = splitView.height();
    if (m_isTabListViewCollapsed || splitView.count() < 2) {
        splitView.setSizes({height});
        return true;
    }
    const int divider = splitView.dividerThickness();
    int tabs = std::max(splitView.paneExtent(0), MinimumPaneHeight);
    tabs = std::max(0, std::min(tabs, height - MinimumPaneHeight - divider));
    splitView.setSizes({tabs, std::max(0, height - tabs - divider)});
    return true;
}

void PLMCollectionsController::splitViewDidResizeSubviews(platform::SplitView& splitView)
{
    if (&splitView == m_splitView.data() && !m_isTabListViewCollapsed)
        splitView_saveSubviewFrameStrings(splitView.subviewFrameStrings());
}

void PLMCollectionsController::splitView_saveSubviewFrameStrings(const QStringList& frames)
{
    platform::cancelPreviousPerformRequests(this, SaveSplitFramesAction);
    const PLMProjectPort* document = mainDocument();
    if (!document
        || PLMProjectUIStatesPort::of(document)->UIStateForKey(splitFrameAutosaveName()).toStringList() == frames)
        return;
    platform::performAfterDelay(
        this, SaveSplitFramesAction, QVariant(), SplitFramesSaveDelay, [this] { saveSplitViewState(); });
}

// --- The header bar
// ------------------------------------------------------------------------------------------------------

void PLMCollectionsController::updateBinderHeader()
{
    if (!m_headerView || !m_mainWindowController)
        return;
    const QString page = shownPage();
    const CollectionPointer collection = currentCollection();
    const PLMBinderController* binderControl = binderController();
    const PLMBinderDocumentPointer hoisted = binderControl ? binderControl->hoistedDocument() : nullptr;
    QString title = collection ? collection->title() : QString();
    if (page == PLMBinderTabIdentifier && hoisted)
        title = hoisted->displayTitleForMainDocument(mainDocument());
    m_headerView->setTitle(title);
    m_searchIconButton->setVisible(page == PLMSearchResultsTabIdentifier);
    QColor countColor = collection ? collection->color() : QColor();
    if (page == PLMBinderTabIdentifier && binder())
        countColor = binder()->backgroundColor();
    else if (page == PLMSearchResultsTabIdentifier && searchResultsTableView())
        countColor = searchResultsTableView()->palette().color(QPalette::Base);
    updateLabelsBackgroundColor(countColor);
}

void PLMCollectionsController::updateHeaderViewVisible()
{
    const PLMBinderController* binderControl = binderController();
    const bool hoisted = binderControl && binderControl->hoistedDocument();
    setHeaderViewVisible(shownPage() != PLMBinderTabIdentifier || hoisted);
}

void PLMCollectionsController::setHeaderViewVisible(bool visible)
{
    if (!m_headerView || !m_binderHolder)
        return;
    auto* holderLayout = qobject_cast<QBoxLayout*>(m_binderHolder->layout());
    m_headerView->setFixedHeight(m_isTabListViewCollapsed ? HeaderHeightWithoutTabList : HeaderHeightWithTabList);
    if (visible) {
        if (holderLayout && holderLayout->indexOf(m_headerView) < 0)
            holderLayout->insertWidget(0, m_headerView);
        m_headerView->show();
    } else {
        if (holderLayout)
            holderLayout->removeWidget(m_headerView);
        m_headerView->hide();
    }
    m_isHeaderViewVisible = visible;
    if (holderLayout)
        holderLayout->activate();
}

void PLMCollectionsController::updateCollectionsHeaderHeight()
{
    setHeaderViewVisible(m_isHeaderViewVisible);
}

void PLMCollectionsController::updateHoistedBinderDocumentInBinderHeader()
{
    updateBinderHeader();
}

void PLMCollectionsController::binderDocumentWasRenamed(const platform::Notification& notification)
{
    const PLMBinderController* binderControl = binderController();
    const PLMBinderDocumentPointer hoisted = binderControl ? binderControl->hoistedDocument() : nullptr;
    if (!hoisted || !isThisProject(notification))
        return;
    if (notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>() == hoisted)
        updateBinderHeader();
}

bool PLMCollectionsController::isBinderHeaderIconVisible() const
{
    return m_searchIconButton && !m_searchIconButton->isHidden();
}

bool PLMCollectionsController::isCloseCollectionButtonVisible() const
{
    return m_closeCurrentCollectionButton && !m_closeCurrentCollectionButton->isHidden();
}

// --- Colours
// -------------------------------------------------------------------------------------------------------------

QColor PLMCollectionsController::colorBlendedForDarkMode(const QColor& color, bool dark, double blendingFactor)
{
    if (!dark || blendingFactor <= 0 || !color.isValid())
        return color;
    return JXColorAdditions::blendedColor(color, blendingFactor, Qt::black);
}

QColor PLMCollectionsController::backgroundColorForCollection(const CollectionPointer& collection) const
{
    if (!collection)
        return {};
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (collection == m_binderCollection)
        return defaults.colorForKey(PLMBinderBackgroundColor);
    if (collection == m_searchResultsCollection)
        return defaults.colorForKey(PLMSearchResultsBackgroundColor);
    return colorBlendedForDarkMode(
        collection->color(), darkMode(), defaults.doubleForKey(PLMDarkModeBackgroundBlendingFactor));
}

void PLMCollectionsController::setListBackgroundColor(platform::TableView* table, const QColor& color)
{
    if (!table || !color.isValid())
        return;
    QPalette colors = table->palette();
    colors.setColor(QPalette::Base, color);
    colors.setColor(QPalette::Window, color);
    table->setPalette(colors);
    // Under a style sheet anywhere above it a list's viewport no longer takes its palette from the list.
    QPalette viewportColors = table->viewport()->palette();
    viewportColors.setColor(QPalette::Base, color);
    viewportColors.setColor(QPalette::Window, color);
    table->viewport()->setPalette(viewportColors);
}

void PLMCollectionsController::reloadTableKeepingSelection(platform::TableView* table)
{
    if (!table)
        return;
    const platform::IndexSet selected = table->selectedRowIndexes();
    if (m_mainWindowController)
        m_mainWindowController->setIgnoreSelectionChanges(true);
    table->reloadData();
    table->selectRowIndexes(selected);
    if (m_mainWindowController)
        m_mainWindowController->setIgnoreSelectionChanges(false);
}

void PLMCollectionsController::updateViewStatesAndColors()
{
    PLMProjectPort* document = mainDocument();
    if (document && m_isNibLoaded)
        PLMProjectDisplayPort::of(document)->crossPlatformUIStates().selectedCollectionIndex
            = selectedCollectionIndex();
    if (!m_isNibLoaded || !m_mainWindowController || !m_headerView)
        return;
    const QString page = shownPage();
    m_searchResultsCountLabel->setVisible(page == PLMSearchResultsTabIdentifier);
    m_removeButton->hide();
    updateBinderHeader();
    const CollectionPointer collection = currentCollection();
    if (page == PLMBinderTabIdentifier) {
        updateBinderBackgroundColorIfNecessary();
    } else if (page == PLMSearchResultsTabIdentifier) {
        updateSearchResultsBackgroundColor();
    } else if (collection) {
        platform::TableView* table = arbitraryCollectionTableView();
        const QColor color = backgroundColorForCollection(collection);
        setListBackgroundColor(table, color);
        updateSelectionColorForTableIfnecessary(table);
        updateHeaderBarColorForCollection(collection);
        updateFooterViewWithBackgroundColor(color);
        m_removeButton->show();
        updateTableAppearanceForBackgroundColor(table);
        reloadTableKeepingSelection(table);
    }
    updateHeaderViewVisible();
    m_mainWindowController->updateBinderSidebarHeaderColors();
    m_headerView->setHidesColorChooser(!collection || isBuiltInCollection(collection));
}

void PLMCollectionsController::updateSearchResultsBackgroundColor()
{
    const CollectionPointer collection = currentCollection();
    platform::TableView* table = searchResultsTableView();
    if (!collection || !table)
        return;
    const QColor color = backgroundColorForCollection(collection);
    setListBackgroundColor(table, color);
    updateSelectionColorForTableIfnecessary(table);
    updateFooterViewWithBackgroundColor(color);
    updateHeaderBarColorForCollection(collection);
    updateTableAppearanceForBackgroundColor(table);
    updateLabelsBackgroundColor(color);
    reloadTableKeepingSelection(table);
    if (m_tabList)
        m_tabList->setNeedsDisplay();
}

void PLMCollectionsController::updateBinderBackgroundColorIfNecessary()
{
    if (shownPage() != PLMBinderTabIdentifier)
        return;
    const QColor color = platform::UserDefaults::standard().colorForKey(PLMBinderBackgroundColor);
    updateFooterViewWithBackgroundColor(color.isValid() ? color : (binder() ? binder()->backgroundColor() : color));
    updateLabelsBackgroundColor(color);
    updateHeaderBarColorForCollection(m_binderCollection);
    if (m_tabList)
        m_tabList->setNeedsDisplay();
}

void PLMCollectionsController::updateHeaderBarColorForCollection(const CollectionPointer& given)
{
    const CollectionPointer collection = given ? given : currentCollection();
    if (!collection || !m_headerView)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QColor color = collection->color();
    if (collection == m_binderCollection)
        color = defaults.colorForKey(PLMBinderBackgroundColor);
    else if (collection == m_searchResultsCollection)
        color = defaults.colorForKey(PLMSearchResultsBackgroundColor);
    if (!color.isValid())
        color = Qt::white;
    m_headerView->setBackgroundColor(color);
    if (m_splitView) {
        m_splitView->setBackgroundColor(JXColorAdditions::blendedColor(color, 0.25, Qt::black));
        m_splitView->setDarkModeBackgroundColor(JXColorAdditions::blendedColor(color, 0.3, Qt::white));
    }
    const bool dark = JXColorAdditions::contrastsWithWhite(color);
    const QColor tint = dark ? JXColorAdditions::blendedColor(color, 0.7, Qt::white)
                             : JXColorAdditions::blendedColor(color, 0.5, Qt::black);
    for (QToolButton* button : {m_closeCurrentCollectionButton.data(), m_openCollectionButton.data(),
             m_searchIconButton.data(), m_removeButton.data()}) {
        if (!button)
            continue;
        QPalette colors = button->palette();
        colors.setColor(QPalette::ButtonText, tint);
        colors.setColor(QPalette::WindowText, tint);
        button->setPalette(colors);
    }
    using PLMViewAppearance::Appearance;
    PLMViewAppearance::setAppearance(m_headerView, dark ? Appearance::Dark : Appearance::Light);
    // The appearance's palette would otherwise colour the title.
    m_headerView->setBackgroundColor(color);
}

void PLMCollectionsController::updateFooterViewWithBackgroundColor(const QColor& color)
{
    if (!m_footerView)
        return;
    m_footerView->setBackgroundColor(color);
    using PLMViewAppearance::Appearance;
    if (color.isValid())
        PLMViewAppearance::setAppearance(
            m_footerView, JXColorAdditions::contrastsWithWhite(color) ? Appearance::Dark : Appearance::Light);
}

void PLMCollectionsController::updateLabelsBackgroundColor(const QColor& color)
{
    if (!m_searchResultsCountLabel || !color.isValid())
        return;
    QColor text = JXColorAdditions::contrastingLabelColor(color);
    text.setAlphaF(0.73f);
    QPalette colors = m_searchResultsCountLabel->palette();
    colors.setColor(QPalette::WindowText, text);
    m_searchResultsCountLabel->setPalette(colors);
}

void PLMCollectionsController::updateSelectionColorForTableIfnecessary(platform::TableView* table)
{
    // The collection table's row views take the table's background as they are drawn.
    if (table && platform::UserDefaults::standard().boolForKey(PLMBinderSelectionFollowsBackgroundColor))
        table->viewport()->update();
}

int PLMCollectionsController::tableAppearanceForBackgroundColor(const QColor& color, bool dark)
{
    using PLMViewAppearance::Appearance;
    const bool darkColor = JXColorAdditions::contrastsWithWhite(color);
    if (!dark && darkColor)
        return int(Appearance::Dark);
    if (dark && !darkColor)
        return int(Appearance::Light);
    return int(Appearance::Inherited);
}

void PLMCollectionsController::updateTableAppearanceForBackgroundColor(platform::TableView* table)
{
    if (!table)
        return;
    const QColor background = table->palette().color(QPalette::Base);
    PLMViewAppearance::setAppearance(
        table, PLMViewAppearance::Appearance(tableAppearanceForBackgroundColor(background, darkMode())), background);
}

void PLMCollectionsController::updateCollectionsViewBackgroundColor()
{
    if (!m_tabList || !m_tabListWidget)
        return;
    m_tabList->setBackgroundColor(darkMode() ? grey(0.15) : QColor(Qt::white));
}

void PLMCollectionsController::updateColorsForCurrentAppearance()
{
    updateCollectionsViewBackgroundColor();
    updateHeaderBarColorForCollection(nullptr);
    updateCollectionColorMenuItems();
    updateViewStatesAndColors();
}

QStringList PLMCollectionsController::preferencesToObserve()
{
    return {PLMBinderBackgroundColor, PLMSearchResultsBackgroundColor, PLMDarkModeBackgroundBlendingFactor};
}

void PLMCollectionsController::observeValueForKeyPath_ofObject_change_context(const QString& key)
{
    if (key == PLMBinderBackgroundColor) {
        updateBinderBackgroundColorIfNecessary();
    } else if (key == PLMSearchResultsBackgroundColor) {
        if (shownPage() == PLMSearchResultsTabIdentifier)
            updateSearchResultsBackgroundColor();
        if (m_tabList)
            m_tabList->setNeedsDisplay();
    } else if (key == PLMDarkModeBackgroundBlendingFactor && darkMode()) {
        updateViewStatesAndColors();
    }
}
