#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <functional>
#include <memory>

class PLMMainMenu;
namespace platform {
class MenuItem;
} // namespace platform

// The main menu's shortcuts follow whether the focus is in a script: Ctrl+Shift+Y shows the script elements
// there and the styles panel elsewhere, the script elements take Ctrl+Alt+1 to 9, and Edit offers Paste as
// Screenplay (after Paste and Match Style) only while a script is edited.
class PLM_EXPORT PLMScriptMenuShortcuts {
public:
    // Whether the key window's focused text view edits a script; tests replace it.
    using ScriptQuery = std::function<bool()>;

    explicit PLMScriptMenuShortcuts(PLMMainMenu& menu);
    ~PLMScriptMenuShortcuts();
    PLMScriptMenuShortcuts(const PLMScriptMenuShortcuts&) = delete;
    PLMScriptMenuShortcuts& operator=(const PLMScriptMenuShortcuts&) = delete;

    void setScriptQuery(ScriptQuery query) { m_scriptQuery = std::move(query); }
    static bool firstResponderIsScriptDocument();
    bool isDisplayingScriptDocument() const { return m_displayingScript; }

    // Moves the shortcuts when the focus went into or out of a script (on every focus change).
    void updateScriptAndStylesMenuShortcutsIfNecessary();
    // Puts Paste as Screenplay in or out of Edit and numbers the script elements.
    void updateScriptElementsMenu();

private:
    PLMMainMenu& m_menu;
    ScriptQuery m_scriptQuery;
    bool m_displayingScript = false;
    // Paste as Screenplay while it is out of the Edit menu.
    QPointer<platform::MenuItem> m_pasteAsScreenplay;
    std::unique_ptr<platform::MenuItem> m_detachedPasteAsScreenplay;
    QMetaObject::Connection m_focusConnection;
};
