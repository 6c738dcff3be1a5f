#pragma once

#include "platform/PlatformExport.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// Escape closes the open pop-up (a menu, a pop-up list, a completion list, a transient popover) and nothing
// else: a window's or a view's own Escape (its Cancel) waits for a second Escape. A menu opened from the menu
// bar (F10, Alt and a title's letter) closes with the bar, and the keyboard goes back to the view that had it
// before, so that the next key typed reaches it.
//
// Installed on the application as it starts (in every program that links this library, the tests too).
class PLM_PLATFORM_EXPORT PopupEscapeKeys : public QObject {
public:
    // Installs the keys on the running application; does nothing when they are installed.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PopupEscapeKeys() = default;
    bool m_resending = false;
    // The pop-up that was open when the Escape being handled came.
    QPointer<QWidget> m_popupAtEscape;
};

} // namespace platform
