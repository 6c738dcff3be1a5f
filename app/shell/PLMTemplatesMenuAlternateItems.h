#pragma once

#include "app/PlumenerExport.h"

#include <QTimer>
#include <functional>

namespace platform {
class Menu;
}

// Holding Alt while the New From Template menu is open reveals two more items, "Show External Templates
// Folder" and "Choose External Templates Folder...", after a separator; letting go hides them again. A menu
// that is open gets no key events, so the keyboard is asked directly every tenth of a second.
class PLM_EXPORT PLMTemplatesMenuAlternateItems {
public:
    using ModifierQuery = std::function<Qt::KeyboardModifiers()>;

    explicit PLMTemplatesMenuAlternateItems(platform::Menu& templatesMenu);
    ~PLMTemplatesMenuAlternateItems();
    PLMTemplatesMenuAlternateItems(const PLMTemplatesMenuAlternateItems&) = delete;
    PLMTemplatesMenuAlternateItems& operator=(const PLMTemplatesMenuAlternateItems&) = delete;

    // The keyboard's modifiers as they are now (tests answer their own).
    void setModifierQuery(ModifierQuery query) { m_modifierQuery = std::move(query); }
    bool isTimerRunning() const { return m_timer.isActive(); }

    void menuWillOpen();
    void menuDidClose();
    // One tick: adds or removes the items for the modifiers held now.
    void updateAlternateMenuItems();

    // The items' commands.
    static void showExternalTemplatesFolder();
    static void chooseExternalTemplatesFolder();

private:
    platform::Menu& m_menu;
    ModifierQuery m_modifierQuery;
    QTimer m_timer;
    quint64 m_beginObserver = 0;
    quint64 m_endObserver = 0;
};
