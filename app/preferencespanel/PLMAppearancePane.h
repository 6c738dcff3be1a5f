#pragma once

#include "app/PlumenerExport.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class PLMSegmentedTabControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

// The Appearance pane of the preferences window: a list of interface areas on the left, up to three tabs
// (options, fonts, colours) for the selected area, and the colour rows of its colours tab with the well,
// the default button and the image button that act on the selected row. Every write goes through the
// shared defaults controller so that observers (and the light and dark copies) follow.
class PLM_EXPORT PLMAppearancePane {
public:
    enum Category : int {
        GeneralInterface = 0,
        Binder,
        Outliner,
        Corkboard,
        IndexCards,
        MainEditor,
        Plumenings,
        PageView,
        TextualMarks,
        InspectorAndNotes,
        Snapshots,
        QuickReference,
        Scratchpad,
        Targets,
        CompositionMode,
        FullScreen,
        LightEditors,
        CategoryCount
    };
    struct CategoryEntry {
        QString title;
        int type = 0;
    };
    struct ColorRow {
        QString name;
        QString key; // the stored key (the light variant for rows that keep a light colour in the dark)
        bool allowsImage = false;
    };
    enum class ImageResult { Used, TooLarge, Unreadable, NoRow };
    // The three corkboard arrangements and their background keys.
    enum Arrangement : int { GridCorkboard = 0, FreeformCorkboard, LabelViewCorkboard };
    struct BackgroundKeys {
        QString type, imagePath, imageBookmark, color;
    };
    static const std::array<BackgroundKeys, 3>& backgroundKeys();

    static const QString OptionsTab;
    static const QString FontsTab;
    static const QString ColorsTab;
    static constexpr qint64 MaximumTextureFileSize = 1048576;

    // General Interface first, the others sorted by title (case-insensitively), Light Editors last when the
    // appearance is dark and the main editor keeps its light colours.
    static QList<CategoryEntry> categoryList(bool dark, bool lightEditors);
    static QList<ColorRow> colorRows(int type, bool dark, bool lightEditors, bool fullScreenInspectorDark);
    // The tabs a category shows, in the order options, fonts, colours.
    static QStringList tabsForCategory(int type);
    // Which category an options control or a font chooser belongs to, by its key.
    static int categoryForOptionKey(const QString& key);
    static int categoryForFontKey(const QString& key);

    // The image form of a colour value: PNG data, drawn as a texture.
    static bool isImageColorValue(const QVariant& value);
    // A brush for a stored colour value: a solid colour, or the texture of image data; none when neither.
    static std::optional<QBrush> brushForColorValue(const QVariant& value);

    PLMAppearancePane();
    ~PLMAppearancePane();
    PLMAppearancePane(const PLMAppearancePane&) = delete;
    PLMAppearancePane& operator=(const PLMAppearancePane&) = delete;

    // The pane's view; the window hands the options and fonts views of each category before the first
    // updateAppearanceTableListAndReload (the pane takes them over).
    QWidget* view() const { return m_view; }
    void setViewsForCategory(int type, QWidget* options, QWidget* fonts);

    void updateAppearanceTableListAndReload(bool reload);
    void setUpColorSettingsListAndReload(bool reload);
    void updateSelectedAppearanceOptions();
    // Rebuilds both lists after a change of the appearance or of the light-editors choice.
    void appearanceDidChange();

    QListWidget* appearanceContentsTableView() const { return m_categoryTable; }
    QTabWidget* appearanceTabView() const { return m_tabView; }
    // The row of tab labels over the tab view (its own bar is hidden), centred in its header.
    PLMSegmentedTabControl* appearanceSegmentedControl() const { return m_tabControl; }
    QWidget* appearanceHeaderView() const { return m_tabHeader; }
    // The height the pane takes for the selected category: the higher of its options and fonts views (the
    // colours view scrolls) plus the pane's fixed part, never below the height the pane had when built.
    int fittedHeight() const;
    int minimumAppearanceHeight() const { return m_minimumHeight; }
    // Told the new height at each change of the category; without a handler the pane resizes itself.
    void setHeightHandler(std::function<void(int height)> handler) { m_heightHandler = std::move(handler); }
    void fitTabControlInHeader();
    QListWidget* colorsTableView() const { return m_colorsTable; }
    QPushButton* colorWell() const { return m_colorWell; }
    QColor wellColor() const { return m_wellColor; }
    QPushButton* defaultColorButton() const { return m_defaultButton; }
    QPushButton* imageButton() const { return m_imageButton; }
    QCheckBox* overrideSwitch() const { return m_overrideSwitch; }
    QComboBox* overrideTypePopUp() const { return m_overrideTypePopUp; }
    QComboBox* corkboardBackgroundPopUp(int arrangement) const { return m_backgroundPopUps[size_t(arrangement)]; }
    QPushButton* corkboardColorWell(int arrangement) const { return m_backgroundWells[size_t(arrangement)]; }

    const QList<CategoryEntry>& appearanceRowOrderInfo() const { return m_categories; }
    const QList<ColorRow>& colorRowsOfSelectedCategory() const;
    int selectedCategoryType() const;
    void selectCategoryWithType(int type);
    QString selectedAppearanceTabIdentifier() const { return m_selectedTabIdentifier; }
    // What a click on a tab does: selects it and remembers it for the next categories.
    void clickTab(const QString& identifier);
    QStringList shownTabs() const;
    QString currentTab() const;

    void showPreferenceColorForRow(int row);
    void selectColorRow(int row);
    std::optional<ColorRow> selectedColorRow() const;
    void changePreferenceColor(const QColor& color);
    void useDefaultColor();
    // Uses the image file as the selected row's colour; a file over 1,048,576 bytes is refused with an
    // alert, one that cannot be read changes nothing.
    ImageResult useImageFileAsColor(const QString& path);
    // The chooser of the image for the image button and the custom corkboard backgrounds (an open panel;
    // tests set their own). Nothing means cancelled.
    using ImageChooser = std::function<std::optional<QString>()>;
    void setImageChooser(ImageChooser chooser) { m_imageChooser = std::move(chooser); }
    void chooseCustomColorFromImage();
    // The background-type pop-up of an arrangement: 0 colour, 1 cork, 2 a custom image (asked for; a
    // cancelled panel keeps the type there was).
    void chooseCorkboardBackground(int arrangement, int tag);

private:
    void buildView();
    QWidget* buildColorsView();
    QWidget* buildCorkboardColorsView();
    void updateCorkboardControls();

    QWidget* m_view = nullptr;
    QListWidget* m_categoryTable = nullptr;
    QTabWidget* m_tabView = nullptr;
    QWidget* m_tabHeader = nullptr;
    PLMSegmentedTabControl* m_tabControl = nullptr;
    int m_minimumHeight = 0;
    std::function<void(int height)> m_heightHandler;
    std::array<QWidget*, 3> m_tabPages {};
    std::array<QWidget*, CategoryCount> m_optionsViews {};
    std::array<QWidget*, CategoryCount> m_fontsViews {};
    QWidget* m_colorsView = nullptr;
    QWidget* m_corkboardColorsView = nullptr;
    QListWidget* m_colorsTable = nullptr;
    QLabel* m_colorDescription = nullptr;
    QPushButton* m_colorWell = nullptr;
    QColor m_wellColor;
    QPushButton* m_defaultButton = nullptr;
    QPushButton* m_imageButton = nullptr;
    QCheckBox* m_overrideSwitch = nullptr;
    QComboBox* m_overrideTypePopUp = nullptr;
    std::array<QComboBox*, 3> m_backgroundPopUps {};
    std::array<QPushButton*, 3> m_backgroundWells {};
    QList<CategoryEntry> m_categories;
    std::array<QList<ColorRow>, CategoryCount> m_colorRows;
    QString m_selectedTabIdentifier;
    ImageChooser m_imageChooser;
    bool m_showingColor = false;
};
