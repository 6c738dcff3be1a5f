#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMFullScreenWindowHooks.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

class PLMSlideInPanel;
class QWidget;

// Sliding the hidden binder and inspector in over the edges of a full-screen project window. Top-level
// windows cannot be placed on every window system, so a panel slides in as an overlay child of the project
// window, above its content: from the left edge (binder) or the right edge (inspector), over about 0.2 s
// with one screen attached, fading in with more. A panel is "key" while the keyboard focus is inside it.
class PLM_EXPORT PLMSlideInSidebars : public QObject {
public:
    static constexpr int slideDurationMs = 200;
    static constexpr int binderMinimumWidth = 175;
    static constexpr int inspectorMinimumWidth = 227;

    explicit PLMSlideInSidebars(PLMFullScreenWindowHooks window);
    ~PLMSlideInSidebars() override;

    // The frames just beyond the content's left (right) edge, 5 pixels inside at the top and bottom: a fifth
    // of the visible area wide (at least the minimum); the binder as wide as "BinderSlideInWidth" when that
    // is set, at most half the content.
    static QRect offScreenBinderSlideInPanelFrame(
        const QRect& content, const QRect& visibleArea, std::optional<double> binderSlideInWidth);
    static QRect offScreenInspectorSlideInPanelFrame(const QRect& content, const QRect& visibleArea);

    void slideInBinder() { slideIn(true); }
    void slideOutBinder() { slideOut(true); }
    void slideInInspector() { slideIn(false); }
    void slideOutInspector() { slideOut(false); }
    // The commands that reveal a sidebar: in full screen the panel slides in and goes again 1.5 s later
    // unless the pointer is over it or it took the focus; outside full screen the sidebar shows.
    void showBinder() { show(true); }
    void showInspector() { show(false); }
    void hideBinderIfNecessary() { hideIfNecessary(true); }
    void hideInspectorIfNecessary() { hideIfNecessary(false); }

    bool isBinderVisibleInMainWindowOrSlideOutPanel() const;
    bool isInspectorVisibleInMainWindowOrSlideOutPanel() const;
    static bool panelIsKey(const PLMSlideInPanel* panel);

    // Both panels close at once when the window is about to leave full screen.
    void mainWindowWillExitFullScreen();
    // How many screens are attached (the platform's count by default; tests set their own).
    static void setScreenCountSource(std::function<int()> source);
    static int screenCount();

private:
    PLMSlideInPanel* panel(bool binder) const;
    QRect contentFrame() const;
    QRect offScreenFrame(bool binder) const;
    void slideIn(bool binder);
    void slideOut(bool binder);
    void finishSlideOut(bool binder, bool wasKey);
    void show(bool binder);
    void hideIfNecessary(bool binder);
    void focusChanged(QWidget* old, QWidget* now);

    bool isSidebarVisible(bool binder) const;

    PLMFullScreenWindowHooks m_window;
    QMetaObject::Connection m_focusConnection;
};
