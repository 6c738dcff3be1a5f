#pragma once

#include "platform/PlatformExport.h"

#include <QObject>

class QKeyEvent;
class QWidget;

namespace platform {

// A panel closes with the keys that close panels: Escape, and the Close key (Ctrl+W) where no menu item took
// it, as its close button closes it. A panel is a decorated tool window that is not a dialog (a dialog
// rejects itself on Escape). The key closes the panel only when nothing in it used it (a field editing a
// cell, a list's search, a text's completion keep it). File › Close reaches a panel without a window
// controller on the responder chain too.
//
// Installed on the application as it starts (in every program that links this library, the tests too).
class PLM_PLATFORM_EXPORT PanelCloseKeys : public QObject {
public:
    // Installs the keys on the running application; does nothing when they are installed.
    static void install();

    // Whether the window is a panel that the keys close.
    static bool isPanel(const QWidget* window);
    // Whether the key closes a panel.
    static bool isCloseKey(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelCloseKeys() = default;
};

} // namespace platform
