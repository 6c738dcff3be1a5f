#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMLayoutSettings.h"
#include "platform/appkit/CommandRegistry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMWindowLayouts;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QWidget;

namespace platform {
struct MenuItemState;
}

// Posted (object: the panel controller) when a layout file was written, deleted or imported, or the built-in
// layouts were shown or hidden in the menus.
inline const QString PLMLayoutsPanelControllerDidUpdateAvailableLayoutsNotification
    = QStringLiteral("PLMLayoutsPanelControllerDidUpdateAvailableLayoutsNotification");
inline const QString PLMShowsBuiltInLayouts = QStringLiteral("PLMShowsBuiltInLayouts");
inline const QString PLMSuppressDeleteLayoutWarning = QStringLiteral("PLMSuppressDeleteLayoutWarning");

// The application's layouts panel: the saved window layouts (".plmlayout" files of the layouts folder) in a
// list with the picture of the selected one, and the commands that create a layout from the frontmost project
// window, update, rename, delete, load, import and export layouts, choose the layout for full screen and show
// or hide the built-in layouts in the menus.
//
// Each layout is the file's dictionary plus "PLMFilename" (its file name); its title is the file name
// without the extension. A file is written before the one it replaces goes, so a failed write loses nothing.
class PLM_EXPORT PLMLayoutsPanelController {
public:
    PLMLayoutsPanelController();
    ~PLMLayoutsPanelController();
    PLMLayoutsPanelController(const PLMLayoutsPanelController&) = delete;
    PLMLayoutsPanelController& operator=(const PLMLayoutsPanelController&) = delete;

    // The one panel of the application (made on first use), and showing it (the list read from disk first).
    static PLMLayoutsPanelController& shared();
    void showWindow();
    QWidget* window();

    // The dictionary of the full-screen layout's file when it exists.
    static std::optional<QVariantMap> defaultFullScreenLayout();
    static QString layoutsFolderCreatingIfNecessary(bool create);
    // The layouts of the window the panel acts on (the current project's; tests set their own).
    static void setCurrentWindowLayoutsSource(std::function<PLMWindowLayouts*()> source);
    static PLMWindowLayouts* currentWindowLayouts();

    const QList<QVariantMap>& layouts() const { return m_layouts; }
    void setLayouts(const QList<QVariantMap>& layouts);
    // The selected row (-1 none).
    int selectedRow() const { return m_selectedRow; }
    void selectRow(int row);
    bool includesCorkboardAndOutlinerSettings() const;
    void setIncludesCorkboardAndOutlinerSettings(bool include);
    bool includesMetaDataAppearanceOptions() const;
    void setIncludesMetaDataAppearanceOptions(bool include);

    void loadAllLayoutsFromDisk();
    // Writes the layout at the row (under a new name when its title changed); false with the alert shown
    // when it could not be written.
    bool saveLayoutAtIndex(int row);
    void createNewLayoutFromCurrent();
    void updateSelectedLayout();
    // The title typed into the row's field (the end of an edit in the list).
    void renameLayoutAtIndex_toTitle(int row, const QString& title);
    void changeSettingsForSelectedLayout();
    void deleteSelectedLayout();
    void loadSelectedLayout();
    // The open panel, then the files chosen in it.
    void importLayout();
    void importLayoutFiles(const QStringList& paths);
    // The save panel, then the file chosen in it.
    void exportSelectedLayout();
    bool exportSelectedLayoutToPath(const QString& path);
    void toggleShowBuildInLayoutsInMenus();
    void toggleUseLayoutForFullScreen();
    // Enables and titles the panel's commands; the full-screen item (tag 100) is ticked for the chosen layout.
    bool validateMenuItem(const platform::CommandId& action, platform::MenuItemState& item) const;
    // The path of the selected layout's file (empty without one).
    QString selectedLayoutPath() const;
    // The name of the icon the list shows for the row ("LYTFullScreen-Default", "LYTFullScreen", "LYTWindow").
    QString iconNameForRow(int row) const;

private:
    // The panel's action menu: its commands and their states, by id.
    void registerMenuCommands();
    void buildWindow();
    void reloadList();
    void updateImage();
    void postUpdate() const;
    QString pathOfLayout(const QVariantMap& layout) const;

    QList<QVariantMap> m_layouts;
    platform::CommandRegistry m_menuCommands;
    int m_selectedRow = -1;
    bool m_includeCorkboardAndOutliner = true;
    bool m_includeMetaDataAppearance = false;
    bool m_reloadingList = false;

    std::unique_ptr<QWidget> m_window;
    QPointer<QListWidget> m_list;
    QPointer<QStackedWidget> m_tabView;
    QPointer<QLabel> m_imageView;
    QPointer<QCheckBox> m_outlinerAndCorkboardSettingsButton;
    QPointer<QCheckBox> m_metaDataAppearanceOptionsButton;
    QPointer<QMenu> m_actionMenu;
};
