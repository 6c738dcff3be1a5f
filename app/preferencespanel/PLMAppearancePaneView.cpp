// The Appearance pane's widgets: the category list, the tab view and the colours and corkboard views.
#include "app/preferencespanel/PLMAppearancePane.h"
#include "app/preferencespanel/PLMHeaderResizeFilter.h"

#include "app/preferences/PLMPreferences.h"
#include "app/preferencespanel/PLMSegmentedTabControl.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace plmappearancepaneview {

// Builds the pane's widget tree once and refills it from the stored defaults as the selection or
// the appearance changes. Picking a category runs updateSelectedAppearanceOptions, which moves
// that category's views into the tab pages, sets the height and lists its colour rows; picking a
// colour row runs showPreferenceColorForRow, which sets the well, buttons and override controls.
// User edits made here go out through the shared defaults controller, and observers set up in
// buildView bring changes back into the lists and corkboard controls. m_colorRows must be filled
// before the categories are shown, because the colour list is read from it.
const QString ViewLightEditorsKey = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
// Identifies the pane's appearance observation.
const int appearanceObservation = 0;
const QString ViewFullScreenInspectorDarkKey = QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance");

// Ties a text colour's stored key to two more keys: the flag that says whether the override
// applies and the index of the override type.
struct OverrideRow {
    const char* colorKey;
    const char* switchKey;
    const char* typeKey;
    bool commentsOnly; // "Override comments only": the switch shows the flag negated
};

// A colour row gets the override switch and pop-up exactly when its key is listed here; the two
// inspector entries use the negated "comments only" wording.
const OverrideRow overrideRows[] = {
    {"PLMDarkModeTextColor", "PLMDarkModeShouldOverrideTextColor", "PLMDarkModeTextOverrideType", false},
    {"PLMDarkModeInspectorTextColor", "PLMDarkModeShouldOverrideInspectorTextColor",
        "PLMDarkModeInspectorTextOverrideType", true},
    {"PLMDarkModeScratchpadTextColor", "PLMDarkModeShouldOverrideScratchpadTextColor",
        "PLMDarkModeScratchpadTextOverrideType", false},
    {"PLMFullScreenInspectorTextColor", "PLMFullScreenOverrideInspectorTextColor",
        "PLMFullScreenInspectorTextOverrideType", true},
    {"PLMFullScreenTextColor", "PLMFullScreenOverrideTextColor", "PLMFullScreenTextOverrideType", false},
};

// Returns a pointer into the static table, so the caller neither frees nor outlives it, or null
// for a colour without override settings.
const OverrideRow* overrideRowForKey(const QString& key)
{
    for (const OverrideRow& row : overrideRows) {
        if (key == QLatin1String(row.colorKey))
            return &row;
    }
    return nullptr;
}

// Draws the raw stored value rather than a decoded colour, so that image data appears as a
// texture.
void showSwatch(QPushButton* well, const QVariant& value)
{
    const std::optional<QBrush> brush = PLMAppearancePane::brushForColorValue(value);
    QPixmap swatch(44, 18);
    // A new pixmap has undefined content. White also serves as the ground for translucent colours
    // and as the whole swatch when the value gives no brush.
    swatch.fill(Qt::white);
    if (brush) {
        QPainter painter(&swatch);
        painter.fillRect(swatch.rect(), *brush);
    }
    well->setIcon(QIcon(swatch));
    well->setIconSize(swatch.size());
}

// Builds the file dialog's filter from the formats Qt can read on this machine, in the form
// "Images (*.png *.jpg)".
QString imageFileFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return platform::localized("Images") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace plmappearancepaneview

using namespace plmappearancepaneview;

// Installs the standard file dialog as the chooser and builds the widgets. The category list and
// colour rows are still empty afterwards; they are filled by updateAppearanceTableListAndReload
// and setUpColorSettingsListAndReload.
PLMAppearancePane::PLMAppearancePane()
{
    m_imageChooser = [this]() -> std::optional<QString> {
        const QString path
            = QFileDialog::getOpenFileName(m_view, platform::localized("Choose Image"), {}, imageFileFilter());
        // The dialog returns an empty path when cancelled, which the chooser reports as no value.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    };
    buildView();
}

// If a parent has already destroyed the view, the handler at the end of buildView has set m_view
// to null and the delete does nothing. Otherwise the delete runs that handler now, while the
// pane's members still exist.
PLMAppearancePane::~PLMAppearancePane()
{
    delete m_view;
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &appearanceObservation);
}

// Creates the fixed frame of the pane: category list, tab header, tab view and three pages that
// are reused for every category. The observers are registered last, once the widgets they update
// exist.
void PLMAppearancePane::buildView()
{
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("appearancePreferencesView"));
    auto* layout = new QHBoxLayout(m_view);
    m_categoryTable = new QListWidget(m_view);
    m_categoryTable->setObjectName(QStringLiteral("appearanceContentsTableView"));
    m_categoryTable->setMaximumWidth(180);
    layout->addWidget(m_categoryTable);
    auto* tabColumn = new QVBoxLayout();
    m_tabHeader = new QWidget(m_view);
    m_tabHeader->setObjectName(QStringLiteral("appearanceHeaderView"));
    m_tabHeader->setFixedHeight(30);
    m_tabView = new QTabWidget(m_view);
    m_tabView->setObjectName(QStringLiteral("appearanceTabView"));
    // The segmented control in the header takes the place of the tab view's own bar.
    m_tabView->tabBar()->hide();
    m_tabControl = PLMSegmentedTabControl::make(m_tabHeader);
    m_tabControl->setTabView(m_tabView);
    // The header gets no layout here, so the control's geometry is computed by hand, and the
    // callback computes it again.
    m_tabHeader->installEventFilter(new PLMHeaderResizeFilter(m_tabHeader, [this] { fitTabControlInHeader(); }));
    tabColumn->addWidget(m_tabHeader);
    tabColumn->addWidget(m_tabView, 1);
    layout->addLayout(tabColumn, 1);
    // The object names act as the tab identifiers that shownTabs, currentTab and clickTab read.
    // The order options, fonts, colours must match the arrays in updateSelectedAppearanceOptions.
    const QString identifiers[3] = {OptionsTab, FontsTab, ColorsTab};
    for (size_t index = 0; index < 3; ++index) {
        m_tabPages[index] = new QWidget(m_view);
        m_tabPages[index]->setObjectName(identifiers[index]);
        // Each page starts with an empty layout; updateSelectedAppearanceOptions puts the selected
        // category's view into it and takes it out again.
        new QVBoxLayout(m_tabPages[index]);
        m_tabPages[index]->hide();
    }
    m_colorsView = buildColorsView();
    m_corkboardColorsView = buildCorkboardColorsView();

    QObject::connect(
        m_categoryTable, &QListWidget::currentRowChanged, m_view, [this](int) { updateSelectedAppearanceOptions(); });
    // Only a click of the user changes the tab that is remembered across categories.
    const platform::ObserverId clicks
        = platform::NotificationCenter::defaultCenter().addObserver(JXSegmentedTextTabControlDidChangeTabNotification,
            m_tabControl->view(), [this](const platform::Notification&) { m_selectedTabIdentifier = currentTab(); });
    // The notification observer is not a Qt connection and would outlive the control, so it is
    // removed by its id when the control's view is destroyed.
    QObject::connect(m_tabControl->view(), &QObject::destroyed,
        [clicks] { platform::NotificationCenter::defaultCenter().removeObserver(clicks); });
    // Both lists follow the appearance's choices; the controller keeps the plain keys themselves in step.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // This choice affects the category list as well as the colour rows, so both are rebuilt; the
    // full screen inspector choice below changes colour rows alone.
    defaults.addObserver(ViewLightEditorsKey, this, [this](const QString&) { appearanceDidChange(); });
    defaults.addObserver(
        ViewFullScreenInspectorDarkKey, this, [this](const QString&) { setUpColorSettingsListAndReload(true); });
    // The corkboard controls display the type and the colour, so those two keys are observed for
    // each arrangement.
    for (const BackgroundKeys& keys : backgroundKeys()) {
        for (const QString& key : {keys.type, keys.color})
            defaults.addObserver(key, this, [this](const QString&) { updateCorkboardControls(); });
    }
    // Dark-only rows come and go with the appearance.
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, &appearanceObservation, [this] { appearanceDidChange(); });
    // The observers capture the pane and touch its widgets, so they must go with the view, even
    // when a parent destroys it before the pane.
    QObject::connect(m_view, &QObject::destroyed, [this] {
        platform::UserDefaults::standard().removeObservers(this);
        JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &appearanceObservation);
        m_view = nullptr;
    });
}

// Builds the colour list and the controls beside it. The connections use the view as their
// context, so they end when it is destroyed.
QWidget* PLMAppearancePane::buildColorsView()
{
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("appearanceColorsView"));
    auto* layout = new QHBoxLayout(view);
    m_colorsTable = new QListWidget(view);
    m_colorsTable->setObjectName(QStringLiteral("colorsTableView"));
    layout->addWidget(m_colorsTable, 1);
    auto* side = new QVBoxLayout();
    layout->addLayout(side);
    m_colorDescription = new QLabel(view);
    side->addWidget(m_colorDescription);
    m_colorWell = new QPushButton(view);
    m_colorWell->setObjectName(QStringLiteral("colorWell"));
    side->addWidget(m_colorWell);
    m_defaultButton = new QPushButton(platform::localized("Use Default Color"), view);
    side->addWidget(m_defaultButton);
    m_imageButton = new QPushButton(platform::localized("Use Image..."), view);
    side->addWidget(m_imageButton);
    m_overrideSwitch = new QCheckBox(view);
    side->addWidget(m_overrideSwitch);
    m_overrideTypePopUp = new QComboBox(view);
    // The item's position is the stored override type: 0 for all text, 1 for black and gray text.
    m_overrideTypePopUp->addItems({platform::localized("All Text"), platform::localized("Black and Gray Text")});
    side->addWidget(m_overrideTypePopUp);
    side->addStretch();

    QObject::connect(m_colorsTable, &QListWidget::currentRowChanged, view, [this](int row) {
        if (!m_showingColor)
            showPreferenceColorForRow(row);
    });
    // A cancelled colour dialog returns an invalid colour and nothing is written. After a change
    // the row is shown again, which redraws the swatch from the stored value.
    QObject::connect(m_colorWell, &QPushButton::clicked, view, [this] {
        const QColor color = QColorDialog::getColor(
            m_wellColor.isValid() ? m_wellColor : QColor(Qt::white), m_view, {}, QColorDialog::ShowAlphaChannel);
        if (color.isValid()) {
            changePreferenceColor(color);
            showPreferenceColorForRow(m_colorsTable->currentRow());
        }
    });
    QObject::connect(m_defaultButton, &QPushButton::clicked, view, [this] { useDefaultColor(); });
    QObject::connect(m_imageButton, &QPushButton::clicked, view, [this] { chooseCustomColorFromImage(); });
    // Listens to clicked, which setChecked does not emit, so showing a row doesn't write its flag
    // back. For a "comments only" row the value is inverted: ticking the box stores false,
    // clearing it stores true.
    QObject::connect(m_overrideSwitch, &QCheckBox::clicked, view, [this](bool on) {
        const std::optional<ColorRow> row = selectedColorRow();
        if (const OverrideRow* entry = row ? overrideRowForKey(row->key) : nullptr) {
            platform::UserDefaultsController::shared().setValue(
                QString::fromLatin1(entry->switchKey), entry->commentsOnly ? !on : on);
            // The flag decides whether the well, the default button and the pop-up are enabled, so
            // the row is shown again.
            showPreferenceColorForRow(m_colorsTable->currentRow());
        }
    });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so showing a
    // row stores nothing.
    QObject::connect(m_overrideTypePopUp, &QComboBox::activated, view, [this](int index) {
        const std::optional<ColorRow> row = selectedColorRow();
        if (const OverrideRow* entry = row ? overrideRowForKey(row->key) : nullptr)
            platform::UserDefaultsController::shared().setValue(QString::fromLatin1(entry->typeKey), index);
    });
    return view;
}

// Builds one line per corkboard arrangement: label, background type and colour well. The line
// number is also the index into backgroundKeys and the two member arrays.
QWidget* PLMAppearancePane::buildCorkboardColorsView()
{
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("appearanceCorkboardColorOptionsView"));
    auto* grid = new QGridLayout(view);
    const char* const titles[3] = {"Corkboard background:", "Freeform corkboard background:", "Label view background:"};
    for (int arrangement = 0; arrangement < 3; ++arrangement) {
        grid->addWidget(new QLabel(platform::localized(titles[arrangement]), view), arrangement, 0);
        auto* popUp = new QComboBox(view);
        popUp->addItems(
            {platform::localized("Color"), platform::localized("Cork"), platform::localized("Custom Image...")});
        grid->addWidget(popUp, arrangement, 1);
        auto* well = new QPushButton(view);
        grid->addWidget(well, arrangement, 2);
        m_backgroundPopUps[size_t(arrangement)] = popUp;
        m_backgroundWells[size_t(arrangement)] = well;
        // Uses activated so that updateCorkboardControls can set the index without starting
        // chooseCorkboardBackground, which may ask for an image.
        QObject::connect(popUp, &QComboBox::activated, view,
            [this, arrangement](int index) { chooseCorkboardBackground(arrangement, index); });
        // The key is looked up at the click. Writing the colour sets off the defaults observer
        // from buildView, which redraws the swatch.
        QObject::connect(well, &QPushButton::clicked, view, [this, arrangement] {
            const QString key = backgroundKeys()[size_t(arrangement)].color;
            const QColor color = QColorDialog::getColor(
                platform::UserDefaults::standard().colorForKey(key), m_view, {}, QColorDialog::ShowAlphaChannel);
            if (color.isValid())
                platform::UserDefaultsController::shared().setValue(key, platform::UserDefaults::encodeColor(color));
        });
    }
    // The empty fourth row takes the spare height and keeps the three lines together at the top.
    grid->setRowStretch(3, 1);
    updateCorkboardControls();
    return view;
}

// Copies the stored background settings into the pop-ups and wells. It writes no defaults, so the
// observers can call it freely.
void PLMAppearancePane::updateCorkboardControls()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (size_t arrangement = 0; arrangement < 3; ++arrangement) {
        QComboBox* popUp = m_backgroundPopUps[arrangement];
        if (!popUp)
            continue;
        const BackgroundKeys& keys = backgroundKeys()[arrangement];
        const qint64 type = defaults.integerForKey(keys.type);
        // Keeps the index within the three items: a stored 7 selects item 2, a stored -1 selects
        // item 0.
        popUp->setCurrentIndex(int(std::clamp<qint64>(type, 0, 2)));
        // The colour can be edited just when the background type is 0, the plain colour.
        m_backgroundWells[arrangement]->setEnabled(type == 0);
        showSwatch(m_backgroundWells[arrangement], defaults.objectForKey(keys.color));
    }
}

// Makes the given views hidden children of the pane until their category is selected. Either view
// may be null, and a type outside 0 to CategoryCount - 1 is ignored without taking the views over.
// The tabs on screen are not refreshed here.
void PLMAppearancePane::setViewsForCategory(int type, QWidget* options, QWidget* fonts)
{
    if (type < 0 || type >= CategoryCount)
        return;
    for (QWidget* view : {options, fonts}) {
        if (view) {
            view->setParent(m_view);
            view->hide();
        }
    }
    m_optionsViews[size_t(type)] = options;
    m_fontsViews[size_t(type)] = fonts;
}

// Recomputes the categories for the current appearance. Without reload the list widget keeps its
// old rows, so they can differ from m_categories until the next reload.
void PLMAppearancePane::updateAppearanceTableListAndReload(bool reload)
{
    const bool dark = PLMPreferences::isDarkAppearance();
    const bool lightEditors = platform::UserDefaults::standard().boolForKey(ViewLightEditorsKey);
    m_categories = categoryList(dark, lightEditors);
    if (!reload)
        return;
    // The selection stays at its position, whichever category now stands there.
    const int selected = m_categoryTable->currentRow();
    {
        // Clearing and refilling would emit currentRowChanged and rebuild the tabs midway; the
        // single call after this block does it once with the finished list.
        const QSignalBlocker blocker(m_categoryTable);
        m_categoryTable->clear();
        for (const CategoryEntry& entry : std::as_const(m_categories))
            m_categoryTable->addItem(entry.title);
        // With no selection, or one past the end, the first row is taken. If 17 rows shrink to 16
        // while row 16 is selected, 16 < 16 fails and row 0 is chosen.
        m_categoryTable->setCurrentRow(selected >= 0 && selected < m_categories.size() ? selected : 0);
    }
    updateSelectedAppearanceOptions();
}

// Recomputes the colour rows of every category and resets the controls that act on a row. Without
// reload they stay disabled or hidden until a row is shown again, so the caller must follow with
// something that does so.
void PLMAppearancePane::setUpColorSettingsListAndReload(bool reload)
{
    const bool dark = PLMPreferences::isDarkAppearance();
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool lightEditors = defaults.boolForKey(ViewLightEditorsKey);
    const bool inspectorDark = defaults.boolForKey(ViewFullScreenInspectorDarkKey);
    for (int type = 0; type < CategoryCount; ++type)
        m_colorRows[size_t(type)] = colorRows(type, dark, lightEditors, inspectorDark);
    m_colorWell->setEnabled(false);
    m_defaultButton->setEnabled(false);
    m_imageButton->hide();
    m_overrideSwitch->hide();
    m_overrideTypePopUp->hide();
    if (!reload)
        return;
    const int selected = m_colorsTable->currentRow();
    {
        // The old row numbers may no longer fit the new rows, so the row-change handler is held
        // back until the list is complete.
        const QSignalBlocker blocker(m_colorsTable);
        m_colorsTable->clear();
        for (const ColorRow& row : colorRowsOfSelectedCategory())
            m_colorsTable->addItem(row.name);
        // The selection is kept by position. If that position is gone, no row is current, and the
        // call below gets -1 and disables the controls.
        if (selected >= 0 && selected < m_colorsTable->count())
            m_colorsTable->setCurrentRow(selected);
    }
    showPreferenceColorForRow(m_colorsTable->currentRow());
}

// The colour rows come first because the category reload ends in updateSelectedAppearanceOptions,
// which fills the colour list from m_colorRows. In the other order it would show the rows of the
// previous appearance.
void PLMAppearancePane::appearanceDidChange()
{
    setUpColorSettingsListAndReload(false);
    updateAppearanceTableListAndReload(true);
}

// Relies on the list widget having the same order as m_categories. A type that isn't listed, such
// as LightEditors in a light appearance, leaves the selection as it was.
void PLMAppearancePane::selectCategoryWithType(int type)
{
    for (int row = 0; row < m_categories.size(); ++row) {
        if (m_categories[row].type == type) {
            m_categoryTable->setCurrentRow(row);
            return;
        }
    }
}

// Refits the whole right side to the selected category. The pages and views are moved about, not
// recreated, so the settings views keep their state between categories.
void PLMAppearancePane::updateSelectedAppearanceOptions()
{
    const int type = selectedCategoryType();
    QWidget* const views[3] = {m_optionsViews[size_t(type)], m_fontsViews[size_t(type)],
        type == Corkboard ? m_corkboardColorsView : m_colorsView};
    const QStringList tabs = tabsForCategory(type);
    const QString identifiers[3] = {OptionsTab, FontsTab, ColorsTab};
    const QString titles[3]
        = {platform::localized("Options"), platform::localized("Fonts"), platform::localized("Colors")};
    // Removing and adding tabs changes the current index repeatedly; the tab view's signals are
    // held back until the final state is set.
    const QSignalBlocker blocker(m_tabView);
    // removeTab takes the page out without deleting it, so the three pages can be added again.
    while (m_tabView->count() > 0)
        m_tabView->removeTab(0);
    for (size_t index = 0; index < 3; ++index) {
        QLayout* pageLayout = m_tabPages[index]->layout();
        // takeAt hands over the layout item, which must be deleted here. Deleting it leaves the
        // widget alive, so the old view is just hidden.
        while (QLayoutItem* item = pageLayout->takeAt(0)) {
            if (QWidget* widget = item->widget())
                widget->hide();
            delete item;
        }
        if (!tabs.contains(identifiers[index]))
            continue;
        QWidget* content = views[index];
        // A missing view leaves the page empty, but its tab is still added.
        if (content) {
            content->setParent(m_tabPages[index]);
            pageLayout->addWidget(content);
            // The view was hidden explicitly when it was handed over or last taken out, so it must
            // be shown explicitly.
            content->show();
        }
        m_tabView->addTab(m_tabPages[index], titles[index]);
    }
    // Falls back to the first tab when the remembered one isn't there, without forgetting it:
    // after Fonts is clicked, a category without fonts opens on its first tab, and the next one
    // with fonts opens on Fonts again.
    int toSelect = 0;
    for (int index = 0; index < m_tabView->count(); ++index) {
        if (m_tabView->widget(index)->objectName() == m_selectedTabIdentifier)
            toSelect = index;
    }
    m_tabView->setCurrentIndex(toSelect);
    // The control shows the tabs the view holds now.
    m_tabControl->setTabView(m_tabView);
    m_tabControl->setSelectedSegmentIndex(toSelect);
    fitTabControlInHeader();
    // Taken once, after the first category has been filled in, and used from then on as the lower
    // limit for the height.
    if (m_minimumHeight == 0)
        m_minimumHeight = m_view->sizeHint().height();
    const int height = fittedHeight();
    if (height != m_view->height()) {
        if (m_heightHandler)
            m_heightHandler(height);
        else
            m_view->resize(m_view->width(), height);
    }

    // The list is refilled with its signals blocked, then its first row is shown by the explicit
    // call. With no rows the current row is -1, which resets the controls.
    const QSignalBlocker colorsBlocker(m_colorsTable);
    m_colorsTable->clear();
    for (const ColorRow& row : colorRowsOfSelectedCategory())
        m_colorsTable->addItem(row.name);
    if (m_colorsTable->count() > 0)
        m_colorsTable->setCurrentRow(0);
    showPreferenceColorForRow(m_colorsTable->currentRow());
}

// Goes through the segmented control instead of setting the tab view's index, so that the observer
// in buildView can record the tab. An identifier that isn't shown does nothing.
void PLMAppearancePane::clickTab(const QString& identifier)
{
    for (int index = 0; index < m_tabView->count(); ++index) {
        if (m_tabView->widget(index)->objectName() == identifier) {
            m_tabControl->clickSegment(index);
            return;
        }
    }
}

// Measures size hints instead of actual sizes, so the result doesn't depend on the pane's present
// height. For example, content of 400 with fixed parts of 74 gives 474, but a minimum of 500 would
// win.
int PLMAppearancePane::fittedHeight() const
{
    const int type = selectedCategoryType();
    int content = 0;
    for (const QWidget* view : {m_optionsViews[size_t(type)], m_fontsViews[size_t(type)]}) {
        if (view)
            content = std::max(content, view->sizeHint().height());
    }
    // A category with neither an options nor a fonts view takes the minimum height.
    if (content == 0)
        return m_minimumHeight;
    // What is not the category's view: the pane's margins, the tab row, the tab view's frame and the page's
    // margins.
    const QMargins pane = m_view->layout()->contentsMargins();
    // The three pages are built alike, so the first one's margins stand for whichever is shown.
    const QMargins page = m_tabPages[0]->layout()->contentsMargins();
    const int frame = 2 * m_tabView->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_tabView);
    // A style may return a negative value when it defines no uniform spacing; that counts as zero.
    const int spacing
        = std::max(0, m_view->style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType, Qt::Vertical));
    const int fixed = pane.top() + pane.bottom() + m_tabHeader->height() + spacing + frame + page.top() + page.bottom();
    return std::max(m_minimumHeight, content + fixed);
}

// Centres the control at the width its segments need, with at least 70 for each, but no wider than
// the header. A header of 500 and a need of 210 give x = 145; a header of 180 gives x = 0 and
// width 180.
void PLMAppearancePane::fitTabControlInHeader()
{
    const int headerWidth = m_tabHeader->width();
    const int width
        = std::min(headerWidth, int(std::ceil(m_tabControl->minWidthToFitAllSegmentsWithMinSegmentWidth(70))));
    m_tabControl->view()->setGeometry(
        int(std::floor(headerWidth / 2.0 - width / 2.0)), 0, width, m_tabHeader->height());
}

QStringList PLMAppearancePane::shownTabs() const
{
    QStringList tabs;
    for (int index = 0; index < m_tabView->count(); ++index)
        tabs.append(m_tabView->widget(index)->objectName());
    return tabs;
}

QString PLMAppearancePane::currentTab() const
{
    // There is no current page while the tab view is empty, and the identifier is then an empty
    // string.
    QWidget* page = m_tabView->currentWidget();
    return page ? page->objectName() : QString();
}

// The list's row-change signal does the rest through showPreferenceColorForRow. Selecting the row
// that is already current emits no signal and refreshes nothing.
void PLMAppearancePane::selectColorRow(int row)
{
    m_colorsTable->setCurrentRow(row);
}

// Reads the row's settings afresh from the defaults and sets every control beside the list. It
// stores nothing, so it can also serve as a refresh after an edit.
void PLMAppearancePane::showPreferenceColorForRow(int row)
{
    const QList<ColorRow>& rows = colorRowsOfSelectedCategory();
    // Covers an empty list and the -1 of no selection: a white swatch, no description, and nothing
    // left to act on.
    if (row < 0 || row >= rows.size()) {
        m_wellColor = QColor(Qt::white);
        showSwatch(m_colorWell, platform::UserDefaults::encodeColor(m_wellColor));
        m_colorWell->setEnabled(false);
        m_defaultButton->setEnabled(false);
        m_imageButton->hide();
        m_overrideSwitch->hide();
        m_overrideTypePopUp->hide();
        m_colorDescription->clear();
        return;
    }
    const ColorRow& entry = rows[row];
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QVariant value = defaults.objectForKey(entry.key);
    m_colorDescription->setText(entry.name + QLatin1Char(':'));
    // The decoded colour is kept as the starting point for the colour dialog, while the swatch is
    // drawn from the raw value because that may be an image.
    m_wellColor = platform::UserDefaults::decodeColor(value);
    showSwatch(m_colorWell, value);
    m_imageButton->setVisible(entry.allowsImage);
    const OverrideRow* override = overrideRowForKey(entry.key);
    if (!override) {
        m_overrideSwitch->hide();
        m_overrideTypePopUp->hide();
        m_colorWell->setEnabled(true);
        m_defaultButton->setEnabled(true);
        return;
    }
    const bool flag = defaults.boolForKey(QString::fromLatin1(override->switchKey));
    m_overrideSwitch->setText(
        platform::localized(override->commentsOnly ? "Override comments only" : "Override text color with color:"));
    // Mirrors the inversion in the click handler: for a "comments only" row a stored false shows a
    // ticked box.
    m_overrideSwitch->setChecked(override->commentsOnly ? !flag : flag);
    m_overrideTypePopUp->setCurrentIndex(int(defaults.integerForKey(QString::fromLatin1(override->typeKey))));
    m_overrideSwitch->show();
    m_overrideTypePopUp->show();
    // In a "comments only" row the colour can be edited whichever way the box stands; in the
    // others the override must be switched on first.
    const bool enabled = override->commentsOnly || flag;
    m_colorWell->setEnabled(enabled);
    m_overrideTypePopUp->setEnabled(enabled);
    m_defaultButton->setEnabled(enabled);
}
