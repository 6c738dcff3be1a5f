#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMEditorCopyholder;
class PLMEditorSubviewOwner;
class QMenu;
class QObject;
namespace platform {
class Menu;
class Responder;
} // namespace platform

// The submenus of an editor pane's header menu (go to, the current item's path, collections, snapshots in the
// other editor or the copyholder) and the context menu's open-in menu, filled as they open (PLMPaneMenus, which
// shows them, asks). Their entries send their commands to the pane.
class PLM_EXPORT PLMPaneHeaderMenus {
public:
    // What the menus reach of their pane beyond the pane's own interface.
    struct Hooks {
        // The window's other editor shows a snapshot.
        std::function<void(const QVariantMap&)> viewSnapshotInOtherEditor;
    };

    // The entries target the pane.
    PLMPaneHeaderMenus(
        PLMEditorSubviewOwner& pane, platform::Responder& target, PLMEditorCopyholder& copyholder, Hooks hooks);
    ~PLMPaneHeaderMenus();
    PLMPaneHeaderMenus(const PLMPaneHeaderMenus&) = delete;
    PLMPaneHeaderMenus& operator=(const PLMPaneHeaderMenus&) = delete;

    void setUpHeaderSubmenus();
    // Fills the header's go-to, path, collection, snapshot and open-in menus; false for any other menu.
    bool updateHeaderSubmenu(platform::Menu& menu);
    void updateGoToCollectionMenu(platform::Menu& menu);
    void updateSnapshotHeaderMenu(platform::Menu& menu, const platform::CommandId& action);
    // The header's snapshot entries: the snapshot's text is read when it is chosen.
    void viewSnapshotFromMenu(QObject* sender, bool inCopyholder);

    platform::Menu* goToMenu() const { return m_goToMenu.get(); }
    platform::Menu* pathMenu() const { return m_pathMenu.get(); }
    platform::Menu* goToCollectionMenu() const { return m_goToCollectionMenu.get(); }
    platform::Menu* openSnapshotHeaderMenu() const { return m_openSnapshotHeaderMenu.get(); }
    platform::Menu* openSnapshotInAssistantHeaderMenu() const { return m_openSnapshotInAssistantHeaderMenu.get(); }
    platform::Menu* openInMenu() const { return m_openInMenu.get(); }
    // The go-to and document path menus as the header shows them.
    QMenu* goToHeaderMenu() const { return m_goToHeaderMenu; }
    QMenu* documentPathMenu() const { return m_documentPathMenu; }

private:
    PLMEditorSubviewOwner& m_pane;
    platform::Responder* m_target;
    PLMEditorCopyholder& m_copyholder;
    Hooks m_hooks;
    std::unique_ptr<platform::Menu> m_goToMenu;
    std::unique_ptr<platform::Menu> m_pathMenu;
    std::unique_ptr<platform::Menu> m_goToCollectionMenu;
    std::unique_ptr<platform::Menu> m_openSnapshotHeaderMenu;
    std::unique_ptr<platform::Menu> m_openSnapshotInAssistantHeaderMenu;
    std::unique_ptr<platform::Menu> m_openInMenu;
    QPointer<QMenu> m_goToHeaderMenu;
    QPointer<QMenu> m_documentPathMenu;
};
