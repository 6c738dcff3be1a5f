#pragma once

#include "platform/PlatformExport.h"

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace platform {

// Keeps each decorated top-level window (window, dialog, sheet, tool panel) inside the available area of its
// screen as it opens, the title bar and borders the desktop draws around it included.
//
// Code places a window by its own geometry, before the desktop has decorated it: a window manager then adds
// its title bar and borders around that geometry, so a window placed against the area's bottom edge (or one
// as tall as the area) ends past it by the decorations. Qt tells the decorations only once the window is
// exposed, so a window is fitted twice: as it is shown, with the decorations its kind of window had last (or
// none before the first), and at its first exposure after that, with its own. A window the program placed
// inside the area whose decorations reach out of it is moved in, and made smaller by the decorations where
// it was as large as the area; one that fits the area whole but stands partly outside it is moved in, and one
// that is larger than the area by its decorations only is moved in and made smaller by them. A window larger
// than the area itself is made as large as the area, and one whose contents need more room than the area has
// shows them in a scrolled view (a small screen, or a large scale); on the offscreen platform of a run without a
// display, whose screen nobody sees, such a window is left as it was. Windows that draw themselves without
// decorations (popovers, panels laid over whole screens), pop-ups,
// tooltips and maximised or full-screen windows are left alone.
//
// Installed on the application as it starts (in every program that links this library, the tests too).
class PLM_PLATFORM_EXPORT WindowScreenFitting : public QObject {
public:
    // Installs the fitting on the running application; does nothing when it is installed.
    static void install();

    // Whether the window is of a kind that is fitted.
    static bool isFittedWindow(const QWidget* window);
    // The decorations around the window: its own once the desktop has told them, else those last seen on a
    // window of its kind, else none.
    static QMargins expectedFrameMargins(const QWidget* window);
    // The window's geometry that keeps it, with the decorations, inside the area by the rules above.
    static QRect fittedGeometry(
        const QRect& geometry, const QMargins& decorations, const QRect& area, const QSize& minimumSize);
    // Fits the window into the available area of the screen that holds its middle.
    static void fitIntoAvailableArea(QWidget* window);
    // Puts the window's contents into a scrolled view when they need more room than given (once); whether it did.
    static bool scrollsContentsLargerThan(QWidget* window, const QSize& room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowScreenFitting() = default;
};

} // namespace platform
