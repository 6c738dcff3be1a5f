// The preferences window's tabbed panes (Editing, Import & Export) with the text tabs of their headers, and
// the enabled state of the switches that embolden titles.
#include "app/preferencespanel/PLMHeaderResizeFilter.h"
#include "app/preferencespanel/PLMPreferencesWindowControls.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMSegmentedTabControl.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FontManager.h"

#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace plmpreferenceswindowtabs {

// Shared by the header and the control in it, so that the control fills the header's height.
constexpr int HeaderHeight = 30;

QTabWidget* makeTabView(QWidget* parent, const QString& name)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    tabs->setDocumentMode(true);
    // The bar is hidden because the segmented control in the pane's header switches the tabs.
    tabs->tabBar()->hide();
    return tabs;
}

// Only the shown tab counts for the tab view's natural height, so that the pane is as tall as that tab.
void sizeToCurrentTab(QTabWidget* tabs)
{
    // The stacked pages ask for the largest size hint among them, but an Ignored policy makes a
    // page count as 0 in that direction. Only the height is ignored, so the width still suits
    // every tab. Has to run again after each change of tab.
    for (int index = 0; index < tabs->count(); ++index) {
        tabs->widget(index)->setSizePolicy(
            QSizePolicy::Preferred, index == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

// The stored font, or the window's fallback when none is stored; nothing when the stored value does not read.
std::optional<QFont> storedFontOrSystemFont(const QString& key)
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(key);
    if (!stored.isValid())
        return platform::FontManager::systemFont(11);
    return PLMPreferenceValues::fontFromValue(stored);
}

} // namespace plmpreferenceswindowtabs

using namespace plmpreferenceswindowtabs;

// Hands the new control back through the reference, which is the member the width update reads.
// The control's view is a child of the header, and editingHeaderView() and
// importExportHeaderView() rely on that to find the header again.
QWidget* PLMPreferencesWindow::buildTabHeader(QWidget* pane, QTabWidget* tabView, PLMSegmentedTabControl*& control)
{
    auto* header = new QWidget(pane);
    header->setFixedHeight(HeaderHeight);
    control = PLMSegmentedTabControl::make(header);
    control->setTabView(tabView);
    control->view()->setGeometry(0, 0, header->width(), HeaderHeight);
    // The geometry set above is only a start: each resize of the header fits and centres the
    // control anew. The update goes over both headers and skips one whose control is not made yet.
    header->installEventFilter(
        new PLMHeaderResizeFilter(header, [this] { updateHeaderSegmentedControlWidthsForLanguages(); }));
    return header;
}

QWidget* PLMPreferencesWindow::buildEditingPane()
{
    auto* pane = new QWidget();
    pane->setObjectName(QStringLiteral("editingPreferencesView"));
    auto* layout = new QVBoxLayout(pane);
    m_editingTabs = makeTabView(pane, QStringLiteral("editingTabView"));
    m_editingTabs->addTab(buildFormattingTab(), platform::localized("Formatting"));
    auto* options = new QWidget();
    options->setObjectName(QStringLiteral("OPTIONS"));
    QStringList keys;
    // Takes the keys in the order boundKeys() gives them, so that order is also the order of the
    // switches on the page.
    for (const QString& key : boundKeys()) {
        if (paneForKey(key) == EditingPane)
            keys.append(key);
    }
    addBoundControls(options, keys);
    m_editingTabs->addTab(options, platform::localized("Options"));
    QWidget* header = buildTabHeader(pane, m_editingTabs, m_editingSegmentedControl);
    header->setObjectName(QStringLiteral("editingHeaderView"));
    layout->addWidget(header);
    layout->addWidget(m_editingTabs, 1);
    return pane;
}

QWidget* PLMPreferencesWindow::buildImportExportPane()
{
    auto* pane = new QWidget();
    pane->setObjectName(QStringLiteral("importExportPreferencesView"));
    auto* layout = new QVBoxLayout(pane);
    m_importExportTabs = makeTabView(pane, QStringLiteral("importExportTabView"));
    const std::pair<const char*, const char*> tabs[] = {{"importView", "Import"}, {"exportView", "Export"},
        {"syncView", "Sync"}, {"officeConversionView", "Conversion"}};
    // The lists match the tabs above by index: 0 import, 1 export, 2 sync. List 3 stays empty, as
    // the conversion page holds a view of its own instead of bound controls.
    QList<QStringList> keysByTab(4);
    for (const QString& key : boundKeys()) {
        if (paneForKey(key) != ImportExportPane)
            continue;
        // The order of the tests decides: a key with both "Import" and "Sync" in it lands on the
        // import tab, and one with none of the three words on the export tab. The match is
        // case-sensitive.
        if (key.contains(QLatin1String("Import")))
            keysByTab[0].append(key);
        else if (key.contains(QLatin1String("Sync")) || key.contains(QLatin1String("Mobile")))
            keysByTab[2].append(key);
        else
            keysByTab[1].append(key);
    }
    for (int index = 0; index < 4; ++index) {
        auto* page = new QWidget();
        page->setObjectName(QString::fromLatin1(tabs[index].first));
        if (index == 3) {
            // This is the page's layout and hides the pane's layout of the same name inside the
            // block.
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(buildConverterView());
        } else {
            addBoundControls(page, keysByTab[index]);
            // The cast is unchecked, so addBoundControls() must have given the page a QFormLayout
            // before this line.
            if (index == 0)
                static_cast<QFormLayout*>(page->layout())->addRow(buildImportTextTypesView());
        }
        // Measured once the page has all its controls, and kept because
        // segmentedTabControlWillChangeTab() needs the height of a tab that is not shown yet.
        m_importExportHeights[size_t(index)] = page->sizeHint().height();
        m_importExportTabs->addTab(page, platform::localized(tabs[index].second));
    }
    sizeToCurrentTab(m_importExportTabs);
    QWidget* header = buildTabHeader(pane, m_importExportTabs, m_importExportSegmentedControl);
    header->setObjectName(QStringLiteral("importExportHeaderView"));
    layout->addWidget(header);
    layout->addWidget(m_importExportTabs, 1);
    return pane;
}

QWidget* PLMPreferencesWindow::editingHeaderView() const
{
    // Null until the editing pane has been built, as is the one below for its own pane.
    return m_editingSegmentedControl ? m_editingSegmentedControl->view()->parentWidget() : nullptr;
}

QWidget* PLMPreferencesWindow::importExportHeaderView() const
{
    return m_importExportSegmentedControl ? m_importExportSegmentedControl->view()->parentWidget() : nullptr;
}

// Gives each control the width its labels need, at most the header's, and centres it. Four
// segments whose labels fit in 68 need 3 x 30 + 4 x 68 = 362; in a header 600 wide that puts x at
// 300 - 181 = 119. In a header 300 wide the control gets 300 and x is 0.
void PLMPreferencesWindow::updateHeaderSegmentedControlWidthsForLanguages()
{
    const std::pair<PLMSegmentedTabControl*, double> controls[]
        = {{m_editingSegmentedControl, 80.0}, {m_importExportSegmentedControl, 68.0}};
    for (const auto& [control, minimum] : controls) {
        if (!control)
            continue;
        QWidget* view = control->view();
        const int headerWidth = view->parentWidget()->width();
        // Rounded up, so that a fraction of a pixel is not cut from the labels.
        const int width
            = std::min(headerWidth, int(std::ceil(control->minWidthToFitAllSegmentsWithMinSegmentWidth(minimum))));
        const int x = int(std::floor(headerWidth / 2.0 - width / 2.0));
        view->setGeometry(x, view->y(), width, view->height());
    }
}

// No sender is named, so these handlers hear from every such control and compare the
// notification's object themselves. That also lets this run before the controls exist.
void PLMPreferencesWindow::observeSegmentedTabControls()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, JXSegmentedTextTabControlWillChangeTabNotification, nullptr,
        [this](const platform::Notification& notification) { segmentedTabControlWillChangeTab(notification); });
    center.addObserver(this, JXSegmentedTextTabControlDidChangeTabNotification, nullptr,
        [this](const platform::Notification& notification) { segmentedTabControlDidChangeTab(notification); });
}

// Runs before the tab changes, while the old page still has its height, and resizes the window by
// the difference. From a page 300 high to one of 450, delta is -150 and the window grows by 150.
// Only the import and export pane does this; the editing tabs leave the window's size alone.
void PLMPreferencesWindow::segmentedTabControlWillChangeTab(const platform::Notification& notification)
{
    if (!m_importExportSegmentedControl || notification.object != m_importExportSegmentedControl->view())
        return;
    QWidget* shown = m_importExportTabs->currentWidget();
    if (!shown)
        return;
    const int clicked = notification.userInfo.value(QStringLiteral("ClickedTabIndex")).toInt();
    // A missing index reads as 0, and the clamp keeps any other value within the four stored
    // heights.
    const int target = m_importExportHeights[size_t(std::clamp(clicked, 0, 3))];
    const int delta = shown->height() - target;
    // The old page is hidden so that it is not seen squeezed or stretched during the resize;
    // segmentedTabControlDidChangeTab() shows the current page again.
    shown->hide();
    // When another pane is in the scroll view, the window's height belongs to that pane and must
    // not change.
    if (m_contentScrollView->widget() != paneView(ImportExportPane) || delta == 0)
        return;
    // The top edge stays; the window is never taller than the screen allows.
    const QRect frame = m_window->geometry();
    const QRect area = visibleContentArea();
    // QRect's bottom() is one less than top plus height, hence the + 1. With an area from 0 to 999
    // and the window at y 200, room is 800, so a wanted height of 850 becomes 800. The lower limit
    // of 1 keeps the bounds of the clamp below in order, which std::clamp requires.
    const int room = std::max(1, area.bottom() + 1 - std::max(frame.y(), area.top()));
    m_window->setGeometry(frame.x(), frame.y(), frame.width(), std::clamp(frame.height() - delta, 1, room));
}

void PLMPreferencesWindow::segmentedTabControlDidChangeTab(const platform::Notification& notification)
{
    if (m_importExportSegmentedControl && notification.object == m_importExportSegmentedControl->view()) {
        // The height policy has to move to the new page before it is shown, or the pane would
        // still be sized for the old one.
        sizeToCurrentTab(m_importExportTabs);
        if (QWidget* shown = m_importExportTabs->currentWidget())
            shown->show();
    } else if (m_editingSegmentedControl && notification.object == m_editingSegmentedControl->view()) {
        const QWidget* tab = m_editingTabs->currentWidget();
        // Told by object name, not by index or title, since titles are translated. The formatting
        // tab gets the focus in its sample text, and the format bar, if there is one, is brought
        // up to date with it.
        if (tab && tab->objectName() == QLatin1String("FORMATTING")) {
            m_sampleTextView->setFocus();
            if (m_formatBar)
                m_formatBar->updateControls();
        }
    }
}

// --- Switches that embolden titles

void PLMPreferencesWindow::updateBinderBoldAndItalicFontButtons()
{
    // With no font stored, the system font is judged; a stored value that does not read leaves the
    // switches disabled. A font without a bold variant could not show the emboldened titles, so
    // the switches are disabled then too. Their stored values are not touched.
    const std::optional<QFont> font = storedFontOrSystemFont(QStringLiteral("PLMBinderFont"));
    const bool bold = font && JXFontAdditions::hasBoldVariant(*font);
    for (const char* key : {"PLMEmboldenBinderFolderTitles", "PLMEmboldenBinderContainerTitles"}) {
        if (QWidget* button = controlForKey(QString::fromLatin1(key)))
            button->setEnabled(bold);
    }
}

void PLMPreferencesWindow::updateOutlinerBoldAndItalicFontButtons()
{
    const std::optional<QFont> font = storedFontOrSystemFont(QStringLiteral("PLMOutlinerTitleFont"));
    const bool bold = font && JXFontAdditions::hasBoldVariant(*font);
    for (const char* key : {"PLMEmboldenOutlinerFolderTitles", "PLMEmboldenOutlinerContainerTitles"}) {
        if (QWidget* button = controlForKey(QString::fromLatin1(key)))
            button->setEnabled(bold);
    }
    // Removing bold makes sense only when the title font is itself heavy, so this switch goes by
    // the font's weight and not by its variants: 7 enables it, 6 does not.
    if (QWidget* button = controlForKey(QStringLiteral("PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis")))
        button->setEnabled(font && platform::FontManager::weight(*font) > 6);
}
