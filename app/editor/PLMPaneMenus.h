#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class PLMEditorCopyholder;
class PLMEditorFilterBar;
class PLMEditorHistory;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class PLMHeaderView;
class PLMMetadataMenus;
class PLMPaneHeaderMenus;

namespace platform {
class Menu;
class ObserverToken;
class Responder;
struct Notification;
} // namespace platform

// An editor pane's own menus: the context menu of its corkboard and outliner with its metadata, move, copy,
// icon, template, open-with and reveal-in-collection submenus, and the header bar's menu, which offers to
// reopen the item last shown in the copyholder. Each is filled as it opens; their entries are sent to the
// target (the pane).
class PLM_EXPORT PLMPaneMenus {
public:
    // The header bar's submenus the header menu and the context menu show (the pane keeps them).
    struct HeaderSubmenus {
        platform::Menu* goTo = nullptr;
        platform::Menu* path = nullptr;
        platform::Menu* goToCollection = nullptr;
        platform::Menu* openSnapshot = nullptr;
        platform::Menu* openSnapshotInAssistant = nullptr;
        platform::Menu* openIn = nullptr;
    };
    // What the menus read and change of the pane beyond what its views ask of it.
    struct Hooks {
        // The corkboard and the outliner, null until made.
        std::function<PLMGroupViewController*()> corkboard;
        std::function<PLMGroupViewController*()> outliner;
        std::function<void()> updateHeaderViewWithCurrentDocument;
    };

    PLMPaneMenus(PLMEditorSubviewOwner& pane, platform::Responder& target, PLMPaneHeaderMenus& headerMenus,
        PLMEditorHistory& history, PLMEditorFilterBar& filterBar, PLMEditorCopyholder& copyholder, Hooks hooks);
    ~PLMPaneMenus();
    PLMPaneMenus(const PLMPaneMenus&) = delete;
    PLMPaneMenus& operator=(const PLMPaneMenus&) = delete;

    // Makes the menus and starts following the project's labels, statuses, custom metadata and collections.
    void setUpPaneMenus();
    // Stops following the project and lets the context menu and its metadata menus go (as the pane goes).
    void discardMenus();

    platform::Menu* outlinerAndCorkboardContextMenu() const { return m_contextMenu.get(); }
    platform::Menu* openWithMenu() const { return m_openWithMenu.get(); }
    platform::Menu* headerViewMenu() const { return m_headerViewMenu.get(); }
    PLMMetadataMenus* metadataMenus() const { return m_metadataMenus.get(); }
    QString lastCopyholderUUID() const { return m_lastCopyholderUUID; }
    void setLastCopyholderUUID(const QString& uuid) { m_lastCopyholderUUID = uuid; }
    // Fills the menu that opens: one of these, a metadata submenu, a header submenu or a project submenu.
    void menuNeedsUpdate(platform::Menu& menu);

private:
    void updatePaneCustomMetaDataMenus();
    // Label or status values (or, with the flag, their settings) of the project changed.
    void labelOrStatusDidChange(bool settingsChanged);
    void collectionsControllerWillDeleteCollection(const platform::Notification& note);
    void updateContextMenu(platform::Menu& menu);
    void updateOpenWithMenu(platform::Menu& menu);
    void updateHeaderViewMenu(platform::Menu& menu);
    void updateProjectSubmenu(platform::Menu& menu);
    void updateRevealInCollectionsMenu(platform::Menu& menu);

    PLMEditorSubviewOwner& m_pane;
    platform::Responder& m_target;
    PLMPaneHeaderMenus& m_headerMenus;
    PLMEditorHistory& m_history;
    PLMEditorFilterBar& m_filterBar;
    PLMEditorCopyholder& m_copyholder;
    Hooks m_hooks;
    std::unique_ptr<PLMMetadataMenus> m_metadataMenus;
    std::unique_ptr<platform::Menu> m_contextMenu;
    std::unique_ptr<platform::Menu> m_openWithMenu;
    std::unique_ptr<platform::Menu> m_headerViewMenu;
    std::unique_ptr<platform::Menu> m_moveToMenu;
    std::unique_ptr<platform::Menu> m_copyToMenu;
    std::unique_ptr<platform::Menu> m_changeIconMenu;
    std::unique_ptr<platform::Menu> m_newFromTemplateMenu;
    std::unique_ptr<platform::Menu> m_revealInCollectionsMenu;
    QString m_lastCopyholderUUID;
    std::vector<platform::ObserverToken> m_observers;
};
