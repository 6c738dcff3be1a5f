#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMFullScreenEdgeNotifications.h"
#include "app/window/PLMFullScreenWindowHooks.h"
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The edge watcher of a project window in full screen. While a sidebar is hidden there, a strip 2 pixels
// wide along the screen's left edge (binder) or right edge (inspector), stopping 2 pixels below the top,
// watches the pointer: resting in it for 0.5 s announces that the sidebar should slide in; once it is in,
// the pointer leaving the sidebar's area (checked every 0.3 s) announces that it should go. A quick pass over
// the edge announces nothing. While the toolbar hides itself in full screen, the pointer resting at the top
// edge shows it and leaving the toolbar hides it again.
//
// The window system tells no pointer positions over other windows' content, so the watcher reads the pointer
// every 50 ms while it has a strip (pointerLocation; tests set their own).
class PLM_EXPORT PLMMainWindowContentView : public QObject {
public:
    static constexpr int topOfScreenBuffer = 2;
    static constexpr int showDelayMs = 500;
    static constexpr int hideCheckMs = 300;

    PLMMainWindowContentView(PLMFullScreenWindowHooks projectWindow, QWidget* window);
    ~PLMMainWindowContentView() override;

    void windowDidEnterFullScreen() { resetTrackingRects(); }
    void windowDidExitFullScreen();
    void binderOrInspectorWasToggled() { resetTrackingRects(); }
    // The strips as the window's state asks for them now.
    void resetTrackingRects();
    // The strips in screen coordinates; none when absent.
    std::optional<QRect> binderTrackingArea() const { return m_binderArea; }
    std::optional<QRect> inspectorTrackingArea() const { return m_inspectorArea; }
    bool isBinderOnScreen() const { return m_binderOnScreen; }
    bool isInspectorOnScreen() const { return m_inspectorOnScreen; }

    // The pointer entered a strip: the show is announced after 0.5 s if it is still there.
    void mouseEntered(bool binder);
    void postShowBinderNotification() { postShow(true); }
    void postShowInspectorNotification() { postShow(false); }
    void autoHideBinder() { autoHide(true); }
    void autoHideInspector() { autoHide(false); }

    // Where the pointer is, in screen coordinates (QCursor by default).
    using PointerLocation = std::function<QPoint()>;
    static void setPointerLocationSource(PointerLocation source);
    static QPoint pointerLocation();

    // The toolbar hides itself in full screen (shown while the pointer rests at the top edge).
    void setAutoHidesToolbar(bool hides);
    bool autoHidesToolbar() const { return m_autoHidesToolbar; }

private:
    QRect contentFrameOnScreen() const;
    void poll();
    void postShow(bool binder);
    void autoHide(bool binder);
    void pollToolbar(const QPoint& pointer);
    void updatePolling();

    PLMFullScreenWindowHooks m_projectWindow;
    QPointer<QWidget> m_window;
    std::optional<QRect> m_binderArea;
    std::optional<QRect> m_inspectorArea;
    bool m_binderOnScreen = false;
    bool m_inspectorOnScreen = false;
    bool m_pointerInBinderArea = false;
    bool m_pointerInInspectorArea = false;
    bool m_autoHidesToolbar = false;
    bool m_toolbarRevealed = false;
    QTimer m_poll;
    std::vector<platform::ObserverToken> m_observers;
};
