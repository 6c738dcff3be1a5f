/*
 * Posts a notification when a left press starts and another when it ends by release or hiding,
 * keeping m_tracking in step so that isTracking() already has the new value when observers are
 * told.
 */
#include "framework/controls/JXMouseTrackingButton.h"

#include "platform/foundation/NotificationCenter.h"

#include <QMouseEvent>

JXMouseTrackingButton::JXMouseTrackingButton(QWidget* parent)
    : QToolButton(parent)
{
}

void JXMouseTrackingButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_tracking) {
        m_tracking = true;
        platform::NotificationCenter::defaultCenter().post(JXButtonDidStartMouseTrackingNotification, this);
    }
    QToolButton::mousePressEvent(event);
}

void JXMouseTrackingButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The click is handled first, so the end of tracking sees the state the click left.
    QToolButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        endTracking();
}

void JXMouseTrackingButton::hideEvent(QHideEvent* event)
{
    QToolButton::hideEvent(event);
    endTracking();
}

void JXMouseTrackingButton::endTracking()
{
    // Release and hiding can both arrive for one press; whichever comes second stops here, so the
    // end is posted once.
    if (!m_tracking)
        return;
    m_tracking = false;
    platform::NotificationCenter::defaultCenter().post(JXButtonDidEndMouseTrackingNotification, this);
}
