#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QToolButton>

// Posted on the default centre (object: the button) when a press on the button starts and when it ends,
// whether or not the release lands on the button.
inline const QString JXButtonDidStartMouseTrackingNotification
    = QStringLiteral("JXButtonDidStartMouseTrackingNotification");
inline const QString JXButtonDidEndMouseTrackingNotification
    = QStringLiteral("JXButtonDidEndMouseTrackingNotification");

// A button that tells others while the mouse is held down on it, so that a related control can show
// pressed feedback.
class JX_EXPORT JXMouseTrackingButton : public QToolButton {
    Q_OBJECT
public:
    explicit JXMouseTrackingButton(QWidget* parent = nullptr);
    bool isTracking() const { return m_tracking; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endTracking();
    bool m_tracking = false;
};
