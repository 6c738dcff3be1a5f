/*
 * Turns Qt's parent-change events into a will-change and a did-change notification per move.
 * m_announced records between the two events that the first has been posted, and m_superview
 * remembers the parent the view is leaving.
 */
#include "JXSuperviewNotifyingView.h"

#include "platform/foundation/NotificationCenter.h"

#include <QEvent>

JXSuperviewNotifyingView::JXSuperviewNotifyingView(QWidget* parent)
    : QWidget(parent)
    , m_superview(parent)
{
}

JXSuperviewNotifyingView::~JXSuperviewNotifyingView() = default;

void JXSuperviewNotifyingView::postWillChange()
{
    QVariantMap info;
    // A superview that has been destroyed meanwhile reads as null here and is left out.
    if (m_superview)
        info.insert(QStringLiteral("OldSuperview"), QVariant::fromValue(m_superview.data()));
    platform::NotificationCenter::defaultCenter().post(JXViewWillChangeSuperviewNotification, this, info);
    m_announced = true;
}

bool JXSuperviewNotifyingView::event(QEvent* event)
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    if (event->type() == QEvent::ParentAboutToChange) {
        postWillChange();
        return QWidget::event(event);
    }
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) {
        // Qt announces a coming move only for widgets that have a native window: otherwise the move is
        // announced here, still before the did-change notification.
        if (!m_announced)
            postWillChange();
        m_announced = false;
        // Updated only after the will-change post: by ParentChange, parentWidget() already gives
        // the new parent, so the old one is known from this member alone.
        m_superview = parentWidget();
        QVariantMap info;
        if (QWidget* current = parentWidget())
            info.insert(QStringLiteral("NewSuperview"), QVariant::fromValue(current));
        center.post(JXViewDidChangeSuperviewNotification, this, info);
    }
    return result;
}
