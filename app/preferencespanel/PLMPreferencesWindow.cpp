// The preferences window: its toolbar, its seven panes and the switch between them.
#include "app/preferencespanel/PLMPreferencesWindow.h"

#include "app/preferences/PLMPreferenceFiles.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferencespanel/PLMAppearancePane.h"
#include "app/preferencespanel/PLMCloseCommandResponder.h"
#include "app/preferencespanel/PLMSegmentedTabControl.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "framework/text/JXFontChoosingView.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preferencespanel/PLMPreferencesWindowControls.h"

namespace plmpreferenceswindow {

// The pane's own icon when the desktop theme has none: its initial in a rounded square.
QIcon drawnIcon(const QString& label)
{
    // A 28-pixel square with a margin of 2 on each side. The letter comes from the localized
    // label, so "Backup" gives B and a translation gives its own initial; an empty label leaves
    // the square blank.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(90, 110, 140));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, label.left(1));
    return QIcon(pixmap);
}

const QString ErrorMessage = QStringLiteral("**** ERROR: Could not load preferences view.");

// Space below a pane, as the window leaves it.
constexpr int BottomMargin = 34;

// A pane's list of tabs is as wide as its longest entry ("Startup & Saving" whole), however the pane beside
// it presses: a vertical scroll bar, should one show, gets room too.
void fitSidebarToItsEntries(QListWidget& list)
{
    // The column's hint can be negative when there is nothing to measure, hence the lower bound.
    // The list must already hold its entries when this is called.
    const int widest = std::max(list.sizeHintForColumn(0), 0);
    // With a widest entry of 140, a frame of 1 and a scroll bar of 16, this gives 140 + 2 + 16 + 8
    // = 166, and the list may be 166 to 170 wide. With a widest entry of 180 it gives 206, which
    // becomes both limits and fixes the width.
    const int needed = widest + 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    list.setMinimumWidth(needed);
    list.setMaximumWidth(std::max(170, needed));
}

} // namespace plmpreferenceswindow

// A row's position is its pane's tag: the toolbar and the window title look rows up by tag, so a
// new or moved pane has to change here and in the tags together. The texts are stored untranslated
// and localized when used.
const std::array<PLMPreferencesWindow::PaneInfo, PLMPreferencesWindow::PaneCount>& PLMPreferencesWindow::panes()
{
    static const std::array<PaneInfo, PaneCount> table {{
        {"General", "General", "PLMPreferencesToolbarGeneralIdentifier", "preferences-system"},
        {"Editing", "Editing", "PLMPreferencesToolbarEditingIdentifier", "accessories-text-editor"},
        {"Behaviors", "Behaviors", "PLMPreferencesToolbarBehaviorsIdentifier", "preferences-other"},
        {"Appearance", "Appearance", "PLMPreferencesToolbarAppearanceIdentifier", "preferences-desktop-theme"},
        {"Auto-Correction", "Corrections", "PLMPreferencesToolbarCorrectionsIdentifier", "tools-check-spelling"},
        {"Import & Export", "Sharing", "PLMPreferencesToolbarImportExportIdentifier", "document-send"},
        {"Backup", "Backup", "PLMPreferencesToolbarBackupIdentifier", "document-save-as"},
    }};
    return table;
}

// Pairs a translated title with a fixed tab name. The tab name links a page to its preference
// keys, so it must not be translated.
QList<std::pair<QString, QString>> PLMPreferencesWindow::behaviorsEntries()
{
    static const std::pair<const char*, const char*> table[] = {{"Folders & Files", "FOLDERS"},
        {"Navigation", "NAVIGATION"}, {"Document Links", "REFLINKS"}, {"Composition Mode", "COMPOSE"},
        {"Playback", "MEDIA"}, {"Drag & Drop", "DRAGGING"}, {"Double-Clicking", "CLICKING"}, {"Return Key", "RETURN"},
        {"Outliner", "OUTLINER"}, {"Snapshots", "SNAPSHOTS"}};
    QList<std::pair<QString, QString>> entries;
    for (const auto& [title, tab] : table)
        entries.append({platform::localized(title), QString::fromLatin1(tab)});
    // Sorted after translation, so the order follows the user's language and not the table. In
    // English, Composition Mode comes first although it stands fourth above.
    std::sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return entries;
}

PLMPreferencesWindow::PLMPreferencesWindow()
    : m_controls(std::make_unique<Controls>())
{
    // The pane builders put their widgets into m_controls, which therefore has to exist before
    // this call.
    buildWindow();
}

// Cuts the ties that reach outside this object before its members go: the format bar's delegate,
// the notifications, the controls' observers and the load hooks.
PLMPreferencesWindow::~PLMPreferencesWindow()
{
    if (m_formatBar)
        m_formatBar->setDelegate(nullptr);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_controls->stopObserving();
    // These hooks are shared and outlive the window, so both are emptied here, whichever callbacks
    // they hold.
    PLMPreferenceFiles::LoadHooks& hooks = PLMPreferenceFiles::LoadHooks::shared();
    hooks.willLoad = nullptr;
    hooks.didLoad = nullptr;
}

// A tag outside 0 to PaneCount - 1 gives null, so -1 and PaneCount are both harmless to ask for.
QAction* PLMPreferencesWindow::toolbarAction(qint64 tag) const
{
    return tag >= 0 && tag < PaneCount ? m_actions[size_t(tag)] : nullptr;
}

// loadPreferenceViewWithTag relies on this null to recognize a tag without a pane.
QWidget* PLMPreferencesWindow::paneView(qint64 tag) const
{
    return tag >= 0 && tag < PaneCount ? m_panes[size_t(tag)] : nullptr;
}

// The order matters: the toolbar actions and the panes must exist before the first pane is loaded,
// because loading checks an action and takes a pane from m_panes. The initial selections come
// last, when the lists and tabs are in place.
void PLMPreferencesWindow::buildWindow()
{
    m_window = std::make_unique<QMainWindow>();
    m_window->setObjectName(QStringLiteral("preferencesWindow"));
    m_toolbar = new QToolBar(m_window.get());
    m_toolbar->setObjectName(QStringLiteral("PLMPreferencesToolbarIdentifier"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    // Without this a right click would reach the main window's own menu, which can hide the
    // toolbar and with it the way to the other panes.
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_window->addToolBar(Qt::TopToolBarArea, m_toolbar);
    auto* group = new QActionGroup(m_toolbar);
    // Checking one pane's button releases the one checked before, so loading a pane only has to
    // check its own.
    group->setExclusive(true);
    for (qint64 tag = 0; tag < PaneCount; ++tag) {
        const PaneInfo& info = panes()[size_t(tag)];
        const QString label = platform::localized(info.label);
        QAction* action = m_toolbar->addAction(
            QIcon::fromTheme(QString::fromLatin1(info.iconName), plmpreferenceswindow::drawnIcon(label)), label);
        action->setObjectName(QString::fromLatin1(info.identifier));
        action->setData(tag);
        action->setCheckable(true);
        group->addAction(action);
        // triggered comes from the user's click but not from setChecked, so the check mark set
        // while loading a pane does not start another load.
        QObject::connect(action, &QAction::triggered, m_window.get(), [this, tag] { loadPreferenceViewWithTag(tag); });
        m_actions[size_t(tag)] = action;
    }

    buildManageMenu();

    m_contentScrollView = new QScrollArea(m_window.get());
    m_contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    m_contentScrollView->setFrameShape(QFrame::NoFrame);
    // The pane is stretched to the viewport's width, so no horizontal bar is needed; a pane taller
    // than the window scrolls vertically.
    m_contentScrollView->setWidgetResizable(true);
    m_contentScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_window->setCentralWidget(m_contentScrollView);

    m_panes[GeneralPane] = buildGeneralPane();
    m_panes[EditingPane] = buildEditingPane();
    m_panes[BehaviorsPane] = buildBehaviorsPane();
    m_panes[AppearancePane] = buildAppearancePane();
    m_panes[AutoCorrectPane] = buildSimplePane(AutoCorrectPane);
    m_panes[ImportExportPane] = buildImportExportPane();
    m_panes[BackupPane] = buildSimplePane(BackupPane);
    // The window keeps every pane while another shows.
    for (QWidget* pane : m_panes) {
        // Gives each pane an owner before any is shown; a pane is moved into the scroll area only
        // while it is the current one.
        pane->setParent(m_window.get());
        pane->hide();
    }

    m_window->resize(680, 480);
    // Escape and the Close shortcut close the window, as they close other panels. Ctrl+W is File › Close, a
    // shortcut of the menus: a second one on the same key here would leave both silent, so the Close command
    // reaches the window on the responder chain (and the key itself when no menus are on screen).
    new PLMCloseCommandResponder(*m_window);
    auto* close = new QAction(m_window.get());
    close->setObjectName(QStringLiteral("closePreferencesWindow"));
    // Escape is always in the list. If the platform's Close bindings are Ctrl+F4 and Ctrl+W, the
    // result is Escape and Ctrl+F4.
    QList<QKeySequence> closeKeys {QKeySequence(Qt::Key_Escape)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
        if (!closeKeys.contains(key) && key != QKeySequence(Qt::CTRL | Qt::Key_W))
            closeKeys.append(key);
    close->setShortcuts(closeKeys);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, m_window.get(), [this] { m_window->close(); });
    m_window->addAction(close);
    observeSegmentedTabControls();
    updateUnboundControls();
    setUpFontBindings();
    // General is the pane that shows first; the scroll area is still empty at this point.
    loadPreferenceViewWithTag(GeneralPane);
    // The list's signal is already connected to its stack, so choosing the row also brings up the
    // matching page.
    m_generalList->setCurrentRow(0);
    m_behaviorsList->setCurrentRow(0);
    m_editingSegmentedControl->setSelectedSegmentIndex(0);
    m_importExportSegmentedControl->setSelectedSegmentIndex(0);
    updateHeaderSegmentedControlWidthsForLanguages();
}

void PLMPreferencesWindow::showWindow()
{
    // Placed only the first time; later openings keep the position the user left.
    if (!m_placedOnScreen) {
        placeOnScreen();
        m_placedOnScreen = true;
    }
    m_window->show();
    // The desktop reports the title bar's height only once the window shows: the frame is fitted again then.
    QTimer::singleShot(0, m_window.get(), [this] { keepInsideScreen(); });
    m_window->raise();
    m_window->activateWindow();
    // Loading a pane may have put the focus in its list or in a text view. It is dropped here so
    // that the window opens with no control focused.
    if (QWidget* focus = m_window->focusWidget())
        focus->clearFocus();
}

QRect PLMPreferencesWindow::visibleContentArea() const
{
    QRect area = platform::WindowController::visibleContentAreaForWindow(m_window.get());
    // Falls back to the primary screen, and with no screen at all to an area so large that it sets
    // no practical limit.
    if (area.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        area = screen ? screen->availableGeometry() : QRect(0, 0, 10000, 10000);
    }
    // Until the desktop has framed the window its title bar is unknown: room is left for one.
    const bool framed = m_window->frameGeometry() != m_window->geometry();
    // setTop leaves the bottom edge in place, so the area loses the same amount of height: with
    // its top at 0 and a title bar of 24, it starts at 32 and is 32 lower in height. The offscreen
    // platform gets no such allowance.
    if (!framed && QGuiApplication::platformName() != QLatin1String("offscreen"))
        area.setTop(
            area.top() + m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_window.get()) + 8);
    return area;
}

// Works out where the window should go for a pane of this height and changes nothing itself. The
// width and the left edge are kept unless the window has to be moved into the area.
QRect PLMPreferencesWindow::frameForPaneHeight(int paneHeight) const
{
    const QRect frame = m_window->geometry();
    const QRect area = visibleContentArea();
    // Whatever the window holds besides the scroll area, such as the toolbar: a window 480 high
    // with a scroll area of 410 has 70. The lower bound covers a scroll area not yet laid out that
    // reports more height than the window.
    const int chrome = std::max(0, frame.height() - m_contentScrollView->height());
    // A pane of 500 with 70 of chrome wants 500 + 34 + 70 = 604.
    const int wanted = std::max(1, paneHeight + plmpreferenceswindow::BottomMargin) + chrome;
    const int height = std::max(1, std::min(wanted, area.height()));
    // The top edge stays where it is while the room below it holds the window, or at least half the screen
    // (the pane then scrolls); otherwise the window moves up into the screen.
    const int roomBelow = area.bottom() + 1 - std::max(frame.y(), area.top());
    // Take a wanted height of 604 in an area from y = 30 to 799, 770 high. At y = 100 the room
    // below is 700, so the window keeps its top and gets its 604.
    if (roomBelow >= height)
        return {frame.x(), frame.y(), frame.width(), height};
    // At y = 350 the room is 450: less than 604 but more than half the area, 385, so the window
    // ends at the area's bottom and the pane scrolls. At y = 500 only 300 are left, and the window
    // is moved up below.
    if (roomBelow >= std::min(height, area.height() / 2))
        return {frame.x(), std::max(frame.y(), area.top()), frame.width(), roomBelow};
    return platform::WindowController::constrainedFrame({frame.x(), frame.y(), frame.width(), height}, area);
}

void PLMPreferencesWindow::placeOnScreen()
{
    // Centred across the screen, a little below its top.
    const QRect area = visibleContentArea();
    // In an area 1920 by 1080 starting at 0, a window 680 wide goes to x = 620 and y = 90. A
    // window wider than the area starts at its left edge.
    const QRect frame = m_window->geometry();
    const QRect placed(area.x() + std::max(0, (area.width() - frame.width()) / 2), area.y() + area.height() / 12,
        frame.width(), frame.height());
    m_window->setGeometry(platform::WindowController::constrainedFrame(placed, area));
    // The position has to be set first, because frameForPaneHeight measures the room below the
    // window's current top. The height chosen while the window was being built belonged to another
    // position.
    if (QWidget* pane = m_contentScrollView->widget())
        m_window->setGeometry(frameForPaneHeight(std::max(pane->sizeHint().height(), pane->minimumHeight())));
}

void PLMPreferencesWindow::keepInsideScreen()
{
    // Asked for afresh, as visibleContentArea drops its allowance for a title bar once the window
    // has a frame.
    const QRect area = visibleContentArea();
    const QRect fitted = platform::WindowController::constrainedFrame(m_window->geometry(), area);
    if (fitted != m_window->geometry())
        m_window->setGeometry(fitted);
}

// Changes only the window's height and, if needed, its position; the pane stays the same.
void PLMPreferencesWindow::fitWindowToPaneHeight(int paneHeight, bool animate)
{
    const QRect target = frameForPaneHeight(paneHeight);
    // Two running animations would both write the geometry. Stopping leaves the window at the
    // height it had reached, and the new animation starts from there.
    for (auto* running : m_window->findChildren<QPropertyAnimation*>(QStringLiteral("paneHeightAnimation")))
        running->stop();
    // With the target already reached there is nothing to animate.
    if (!animate || target == m_window->geometry()) {
        m_window->setGeometry(target);
        return;
    }
    auto* animation = new QPropertyAnimation(m_window.get(), "geometry", m_window.get());
    animation->setObjectName(QStringLiteral("paneHeightAnimation"));
    animation->setDuration(150);
    animation->setStartValue(m_window->geometry());
    animation->setEndValue(target);
    // The animation deletes itself when it ends or is stopped, so the search by name above does
    // not pile up finished ones.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Swaps the pane in the scroll area and sizes the window to it without animation. It returns false
// only for a tag without a pane, and then the pane on show stays.
bool PLMPreferencesWindow::loadPreferenceViewWithTag(qint64 tag)
{
    QWidget* pane = paneView(tag);
    if (!pane) {
        qWarning().noquote() << plmpreferenceswindow::ErrorMessage;
        return false;
    }
    // The pane is already on show: its height, its focus and its controls are left as they are.
    if (m_contentScrollView->widget() == pane)
        return true;
    // Takes the focus out of the old pane while it is still on show, so that a line edit in it can
    // finish its entry before the pane is hidden.
    if (QWidget* focus = m_window->focusWidget())
        focus->clearFocus();

    int paneHeight = std::max(pane->sizeHint().height(), pane->minimumHeight());
    // The appearance pane's height depends on its chosen category, which its size hint need not
    // reflect, so the larger of the two is used.
    if (tag == AppearancePane && m_appearancePane)
        paneHeight = std::max(paneHeight, m_appearancePane->fittedHeight());
    const QRect target = frameForPaneHeight(paneHeight);

    // A scroll area deletes its widget when another is set. Taking the old pane out first and
    // giving it back to the window keeps it for the next visit; on the first load there is none to
    // take.
    if (QWidget* shown = m_contentScrollView->takeWidget())
        shown->setParent(m_window.get()), shown->hide();
    m_window->setWindowTitle(platform::localized(panes()[size_t(tag)].title));
    // A height animation still running would overwrite the geometry set next.
    for (auto* running : m_window->findChildren<QPropertyAnimation*>(QStringLiteral("paneHeightAnimation")))
        running->stop();
    m_window->setGeometry(target);
    m_contentScrollView->setWidget(pane);
    // The pane was hidden explicitly, and a widget put into a visible scroll area has to be shown
    // by its caller.
    pane->show();
    updatePreferenceViewWithTag(tag);
    // Needed for loads that do not come from the toolbar, so that its button matches the pane.
    m_actions[size_t(tag)]->setChecked(true);
    // Set only after the swap; the height handler of the appearance pane compares it to tell
    // whether that pane is fully in place.
    m_currentViewTag = tag;
    // With the focus in the list, the arrow keys move through its tabs at once.
    if (tag == GeneralPane)
        m_generalList->setFocus();
    else if (tag == BehaviorsPane)
        m_behaviorsList->setFocus();
    return true;
}

void PLMPreferencesWindow::updatePreferenceViewWithTag(qint64 tag)
{
    // Only the editing pane has something to refresh when it comes on show.
    if (tag != EditingPane)
        return;
    m_controls->updateRulerUnits();
    // The tabs are tested for null, and the sample text gets the focus only when the formatting
    // tab is the one in front.
    const QWidget* tab = m_editingTabs ? m_editingTabs->currentWidget() : nullptr;
    if (tab && tab->objectName() == QLatin1String("FORMATTING")) {
        m_sampleTextView->setFocus();
        if (m_formatBar)
            m_formatBar->updateControls();
    }
}

// Gives the fixed tab name, such as OUTLINER, and not the translated title; it is empty when there
// is no current page.
QString PLMPreferencesWindow::selectedBehaviorsTab() const
{
    const QWidget* page = m_behaviorsTabs ? m_behaviorsTabs->currentWidget() : nullptr;
    return page ? page->objectName() : QString();
}

QWidget* PLMPreferencesWindow::buildGeneralPane()
{
    auto* pane = new QWidget();
    pane->setObjectName(QStringLiteral("generalPreferencesView"));
    auto* layout = new QHBoxLayout(pane);
    m_generalList = new QListWidget(pane);
    m_generalList->setObjectName(QStringLiteral("generalContentsTableView"));
    m_generalList->setMaximumWidth(170);
    m_generalTabs = new QStackedWidget(pane);
    layout->addWidget(m_generalList);
    layout->addWidget(m_generalTabs, 1);

    // Adds a list row and a stack page in one step, so row n always belongs to page n. The row
    // handler at the end passes the row on as the page index and depends on this.
    auto addTab = [this](const QString& identifier, const char* title, QWidget* page) {
        page->setObjectName(identifier);
        m_generalList->addItem(platform::localized(title));
        m_generalTabs->addWidget(page);
    };
    QStringList startup;
    QStringList author;
    // This pane's keys are split in one pass: those starting with PLMUser go to the author page,
    // the others to the startup page, both in the order of boundKeys.
    for (const QString& key : boundKeys()) {
        if (paneForKey(key) != GeneralPane)
            continue;
        (key.startsWith(QLatin1String("PLMUser")) ? author : startup).append(key);
    }
    auto* startupPage = new QWidget();
    addBoundControls(startupPage, startup);
    addTab(QStringLiteral("STARTUP"), "Startup & Saving", startupPage);
    auto* authorPage = new QWidget();
    addBoundControls(authorPage, author);
    addTab(QStringLiteral("AUTHOR"), "Author Information", authorPage);
    addTab(QStringLiteral("SEPARATORS"), "Separators", buildSeparatorsTab());
    addTab(QStringLiteral("SCRATCHPAD"), "Scratchpad", buildScratchPadTab());
    addTab(QStringLiteral("FOLDERS"), "Folders & Warnings", buildFoldersTab());
    // After the last addTab, because the width is measured from the entries present.
    plmpreferenceswindow::fitSidebarToItsEntries(*m_generalList);
    QObject::connect(m_generalList, &QListWidget::currentRowChanged, m_generalTabs, [this](int row) {
        // The row is -1 when the list has no current entry; the page then stays.
        if (row >= 0)
            m_generalTabs->setCurrentIndex(row);
    });
    return pane;
}

QWidget* PLMPreferencesWindow::buildBehaviorsPane()
{
    auto* pane = new QWidget();
    pane->setObjectName(QStringLiteral("behaviorsPreferencesView"));
    auto* layout = new QHBoxLayout(pane);
    m_behaviorsList = new QListWidget(pane);
    m_behaviorsList->setObjectName(QStringLiteral("behaviorsContentsTableView"));
    m_behaviorsList->setMaximumWidth(170);
    m_behaviorsTabs = new QStackedWidget(pane);
    layout->addWidget(m_behaviorsList);
    layout->addWidget(m_behaviorsTabs, 1);
    const QList<std::pair<QString, QString>> entries = behaviorsEntries();
    // Keys are grouped by tab name first, as the pages follow the sorted titles and not the order
    // of the keys. A tab name that behaviorsEntries does not list gets no page, and its keys no
    // control.
    QHash<QString, QStringList> keysByTab;
    for (const QString& key : boundKeys()) {
        if (paneForKey(key) == BehaviorsPane)
            keysByTab[behaviorsTabForKey(key)].append(key);
    }
    // One loop fills the list and the stack, which keeps row and page numbers equal after the
    // sorting. A tab without keys still gets its page, built from an empty list.
    for (const auto& [title, tab] : entries) {
        m_behaviorsList->addItem(title);
        auto* page = new QWidget();
        page->setObjectName(tab);
        addBoundControls(page, keysByTab.value(tab));
        m_behaviorsTabs->addWidget(page);
    }
    plmpreferenceswindow::fitSidebarToItsEntries(*m_behaviorsList);
    QObject::connect(m_behaviorsList, &QListWidget::currentRowChanged, m_behaviorsTabs, [this](int row) {
        if (row >= 0)
            m_behaviorsTabs->setCurrentIndex(row);
    });
    return pane;
}

// Sorts option keys and font keys by category, builds the views, and hands each category its pair.
// The pane object is made first because it receives those views.
QWidget* PLMPreferencesWindow::buildAppearancePane()
{
    m_appearancePane = std::make_unique<PLMAppearancePane>();
    std::array<QStringList, PLMAppearancePane::CategoryCount> optionKeys;
    for (const QString& key : boundKeys()) {
        // The category is used directly as an array index, so it must lie between 0 and
        // CategoryCount - 1.
        if (paneForKey(key) == AppearancePane)
            optionKeys[size_t(PLMAppearancePane::categoryForOptionKey(key))].append(key);
    }
    // The empty braces set all pointers to null, which the test for a missing view in the loop
    // relies on.
    std::array<QFormLayout*, PLMAppearancePane::CategoryCount> fontForms {};
    std::array<QWidget*, PLMAppearancePane::CategoryCount> fontViews {};
    for (const auto& [key, title] : Controls::fontChooserKeys()) {
        const auto type = size_t(PLMAppearancePane::categoryForFontKey(key));
        // A fonts view is made with the first font key of its category, so a category without font
        // keys keeps a null view.
        if (!fontViews[type]) {
            fontViews[type] = new QWidget();
            fontViews[type]->setObjectName(QStringLiteral("appearanceFontsView%1").arg(type));
            fontForms[type] = new QFormLayout(fontViews[type]);
        }
        auto* chooser = new JXFontChoosingView(fontViews[type]);
        chooser->setObjectName(key);
        chooser->setMinimumSize(200, 24);
        fontForms[type]->addRow(platform::localized(title), chooser);
        // Filed under its key, which is how fontChooser finds it later.
        m_controls->fontChoosers.insert(key, chooser);
    }
    for (int type = 0; type < PLMAppearancePane::CategoryCount; ++type) {
        const QStringList tabs = PLMAppearancePane::tabsForCategory(type);
        // Stays null for a category without an options tab, as fonts does below without a fonts
        // tab; the pane is then given no view for it.
        QWidget* options = nullptr;
        if (tabs.contains(PLMAppearancePane::OptionsTab)) {
            options = new QWidget();
            options->setObjectName(QStringLiteral("appearanceOptionsView%1").arg(type));
            addBoundControls(options, optionKeys[size_t(type)]);
        }
        QWidget* fonts = tabs.contains(PLMAppearancePane::FontsTab) ? fontViews[size_t(type)] : nullptr;
        m_appearancePane->setViewsForCategory(type, options, fonts);
    }
    // After the loop, so that every category has its views by the time the lists are filled.
    m_appearancePane->setUpColorSettingsListAndReload(false);
    m_appearancePane->updateAppearanceTableListAndReload(true);
    // While the pane shows the window follows the category's height, keeping its top edge; otherwise the
    // pane takes the height and the window fits it when the pane is shown.
    m_appearancePane->setHeightHandler([this](int height) {
        QWidget* pane = m_appearancePane->view();
        // Both tests are needed during a switch: the scroll area changes before m_currentViewTag
        // does, so for a moment only one of them holds. The window then stays as it is, and only
        // the pane takes the new height.
        if (m_currentViewTag != AppearancePane || m_contentScrollView->widget() != pane) {
            pane->resize(pane->width(), height);
            return;
        }
        // Animated only when there is someone to see it; a hidden window takes the height at once.
        fitWindowToPaneHeight(height, m_window->isVisible());
    });
    return m_appearancePane->view();
}

// Serves the panes that are a plain run of bound controls, with no tabs or lists. The object names
// are looked up by tag, so their order must follow the panes' tags.
QWidget* PLMPreferencesWindow::buildSimplePane(qint64 tag)
{
    static const char* const names[PaneCount]
        = {"generalPreferencesView", "editingPreferencesView", "behaviorsPreferencesView", "appearancePreferencesView",
            "autoCorrectPreferencesView", "importExportPreferencesView", "backupPreferencesView"};
    auto* pane = new QWidget();
    pane->setObjectName(QString::fromLatin1(names[tag]));
    QStringList keys;
    for (const QString& key : boundKeys()) {
        // For the backup pane this keeps just the keys that paneForKey assigns to BackupPane, in
        // the order of boundKeys.
        if (paneForKey(key) == tag)
            keys.append(key);
    }
    addBoundControls(pane, keys);
    return pane;
}

// A key without a bound control gives null, so callers have to test the result.
QWidget* PLMPreferencesWindow::controlForKey(const QString& key) const
{
    return m_controls->boundControls.value(key);
}

// Font choosers are kept apart from the bound controls, so a font key is looked up here and not
// through controlForKey; an unknown key gives null.
JXFontChoosingView* PLMPreferencesWindow::fontChooser(const QString& key) const
{
    return m_controls->fontChoosers.value(key);
}
