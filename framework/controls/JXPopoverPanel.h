#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXResponderNotifyingPanel.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPoint>
#include <vector>

// A utility panel without decorations of its own, moved by dragging its background. Ordinarily it floats
// above the windows and hides while the program is inactive; with floatsWhenActive it stays on screen when
// the program is inactive and floats only while the program is active. Every window that can be active may
// take the keyboard.
class JX_EXPORT JXPopoverPanel : public JXResponderNotifyingPanel {
    Q_OBJECT
public:
    explicit JXPopoverPanel(QWidget* parent = nullptr);
    ~JXPopoverPanel() override;

    bool floatsWhenActive() const { return m_floatsWhenActive; }
    void setFloatsWhenActive(bool floats);
    // Whether the panel floats above other windows now, and whether it hides while the program is inactive.
    bool isFloatingPanel() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    bool hidesOnDeactivate() const { return m_hidesOnDeactivate; }
    bool canBecomeKeyWindow() const { return true; }

    void appDidActivate();
    void appWillDeactivate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setFloatingPanel(bool floating);

    bool m_floatsWhenActive = false;
    bool m_hidesOnDeactivate = true;
    // Shown when the program went inactive, so shown again when it comes back.
    bool m_hiddenForDeactivation = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    std::vector<platform::ObserverToken> m_activationObservers;
};
