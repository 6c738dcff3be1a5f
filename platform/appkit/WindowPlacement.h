#pragma once

#include "platform/PlatformExport.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Where a panel or dialog opens that the program did not place itself (by a saved frame or a position of its
// own): centred over the window it belongs to, inside the available area of that window's screen. The window
// it belongs to is its parent's window, else the project window of its controller's document, else the
// active (or last active) window, else a shown project window; without one, the middle of the screen. Left to itself
// the window manager would stack such windows in a free corner of the screen, over the project window's binder and menu
// bar.
//
// A document's own window (the first window of its document) is not a panel and is left alone, and so are
// windows without decorations, pop-ups and maximised or full-screen windows. Once placed, a window opens again
// where it was; a dialog with a parent (a sheet) opens over its parent's window each time.
//
// Runs as each window is shown, before it is fitted into the screen (WindowScreenFitting). A window placed before
// the desktop had told its decorations (those of its kind are assumed then) is placed again at its first exposure,
// once they are known, unless the program has placed it elsewhere meanwhile.
class PLM_PLATFORM_EXPORT WindowPlacement {
public:
    // Whether the window is placed by the rule as it opens (the program has not placed it).
    static bool placesWindow(const QWidget* window);
    // Whether the window is a dialog of another window (a sheet, or a dialog run over a panel).
    static bool isSheet(const QWidget* window);
    // The window over which it opens, or nullptr for the middle of the screen.
    static QWidget* windowToCentreOver(const QWidget* window);
    // A frame of the size centred over the rectangle, moved inside the area (its top left inside when it is
    // larger).
    static QRect centredFrame(const QSize& frameSize, const QRect& over, const QRect& area);
    // Places a window being shown by the rule.
    static void placeAsItOpens(QWidget* window);
    // Centres the window with its decorations on its screen's available area (or the primary screen's).
    static void centreOnScreen(QWidget* window);
    // Centres the window with its decorations over the other window, inside the available area (a sheet that
    // is a window of its own, placed each time it opens).
    static void centreOver(QWidget* window, const QWidget* over);

    // Called by the fitting: at the window's first exposure, places it again with its own decorations.
    static void placeAgainWithItsOwnFrame(QWidget* window);
    // Called by the fitting as a window moves (by the window system, or by the program) and hides.
    static void windowMoved(const QWidget* window, bool byTheWindowSystem);
    // Called by the fitting as a window is resized (by the window system, or by the program).
    static void windowResized(const QWidget* window, bool byTheWindowSystem);
    static void windowHidden(const QWidget* window);

private:
    static void moveFrameTo(QWidget* window, const QRect& frame);
};

} // namespace platform
