#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class PLMProjectPort;
class PLMMainMenu;
class PLMMainWindowController;
namespace platform {
class Menu;
}

// Brings the main menu's menus up to date as they open: titles that follow the frontmost project ("Hide
// Binder", the project's own name for its label field, editors named by the split...), check marks of the
// project's options and of the focused editor, and the Window menu's quick reference panels.
//
// The retitling runs only while the user has the main menu open (between the menus' tracking
// notifications), never while a shortcut is matched, so a key press does not rebuild anything.
class PLM_EXPORT PLMMainMenuUpdater {
public:
    using ProjectProvider = std::function<std::shared_ptr<PLMProjectPort>()>;

    // Installs itself before the menus' own update hooks.
    explicit PLMMainMenuUpdater(PLMMainMenu& menu);
    ~PLMMainMenuUpdater();
    PLMMainMenuUpdater(const PLMMainMenuUpdater&) = delete;
    PLMMainMenuUpdater& operator=(const PLMMainMenuUpdater&) = delete;

    // The project the menus follow: by default the document controller's frontmost project.
    void setProjectProvider(ProjectProvider provider) { m_projectProvider = std::move(provider); }

    // True while a menu of the main menu is open.
    bool isTrackingMainMenu() const { return m_openMenus > 0; }
    void mainMenuDidBeginTracking();
    void mainMenuDidEndTracking();

    void menuNeedsUpdate(platform::Menu& menu);

    // The title of the Convert menu's item that turns web pages and PDF files into text, for the selection.
    static QString convertToTextTitleForTypes(const QList<qint64>& selectedTypes);

private:
    void updateApplicationMenus(platform::Menu& menu);
    void applyProjectRows(
        const QString& outlet, platform::Menu& menu, PLMProjectPort& project, PLMMainWindowController& window);
    void updateWindowMenuQuickReferenceItems(platform::Menu& menu, PLMMainWindowController& window);
    // While the project shows its composition window, the Window menu lists it (choosing it brings it front).
    static void removeWindowMenuCompositionItem(platform::Menu& menu);
    static void addWindowMenuCompositionItem(platform::Menu& menu, PLMMainWindowController& window);

    PLMMainMenu& m_menu;
    ProjectProvider m_projectProvider;
    QHash<const platform::Menu*, QString> m_outlets;
    QSet<const platform::Menu*> m_tree;
    // The menus' own update hooks, put back when the updater goes.
    QHash<platform::Menu*, std::function<void(platform::Menu&)>> m_previousHandlers;
    int m_openMenus = 0;
    int m_numberOfQuickReferenceItemsInWindowMenu = 0;
    quint64 m_beginObserver = 0;
    quint64 m_endObserver = 0;
};
