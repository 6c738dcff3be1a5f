/*
 * Announces the start and end of each left-button press through the default notification centre,
 * with m_tracking pairing the two. The start is posted before QPushButton handles the press and
 * the end after it has handled the release or the hiding, so observers bracket the button's own
 * work.
 */
#include "framework/controls/JXMouseDownNotifyingButton.h"

#include "platform/foundation/NotificationCenter.h"

#include <QMouseEvent>

const QString JXButtonDidStartMouseTrackingNotification = QStringLiteral("JXButtonDidStartMouseTrackingNotification");
const QString JXButtonDidEndMouseTrackingNotification = QStringLiteral("JXButtonDidEndMouseTrackingNotification");

JXMouseDownNotifyingButton::JXMouseDownNotifyingButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    QFont small = font();
    small.setPointSizeF(11);
    setFont(small);
}

void JXMouseDownNotifyingButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_tracking) {
        m_tracking = true;
        platform::NotificationCenter::defaultCenter().post(JXButtonDidStartMouseTrackingNotification, this);
    }
    QPushButton::mousePressEvent(event);
}

void JXMouseDownNotifyingButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The button grabs the mouse while pressed, so the release arrives here also outside it.
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        endTracking();
}

void JXMouseDownNotifyingButton::hideEvent(QHideEvent* event)
{
    QPushButton::hideEvent(event);
    endTracking();
}

void JXMouseDownNotifyingButton::endTracking()
{
    if (!m_tracking)
        return;
    // Cleared before posting, so that if an observer hides the button in response, the nested
    // hideEvent finds no press left to end.
    m_tracking = false;
    platform::NotificationCenter::defaultCenter().post(JXButtonDidEndMouseTrackingNotification, this);
}
