#pragma once

#include "framework/AppKitExport.h"

#include <QPushButton>
#include <QString>

// Posted on the default centre with the button as object when a press on it starts and when it ends
// (wherever the pointer is let go).
JX_EXPORT extern const QString JXButtonDidStartMouseTrackingNotification;
JX_EXPORT extern const QString JXButtonDidEndMouseTrackingNotification;

// A borderless button (11-point title, centred, no focus ring) that announces the start and end of each
// press; the inspector listens to them.
class JX_EXPORT JXMouseDownNotifyingButton : public QPushButton {
    Q_OBJECT
public:
    explicit JXMouseDownNotifyingButton(const QString& title = QString(), QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A button hidden while pressed (its section collapsed by the press) gets no release: the press ends here.
    void hideEvent(QHideEvent* event) override;

private:
    void endTracking();
    bool m_tracking = false;
};
