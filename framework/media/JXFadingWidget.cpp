/*
 * Shows and hides a widget by setting or animating the opacity of an effect the widget owns,
 * reusing one 250 ms animation for the fades.
 */
#include "framework/media/JXFadingWidget.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

JXFadingWidget::JXFadingWidget(QWidget* widget)
    : m_widget(widget)
{
    m_effect = new QGraphicsOpacityEffect(widget);
    m_effect->setOpacity(1);
    widget->setGraphicsEffect(m_effect);
}

JXFadingWidget::~JXFadingWidget()
{
    // The finished handler holds this object's pointer; stop() does not emit finished, so the
    // handler cannot run later.
    if (m_animation)
        m_animation->stop();
}

void JXFadingWidget::setAlpha(double alpha)
{
    if (m_animation)
        m_animation->stop();
    m_alpha = alpha;
    if (!m_widget)
        return;
    m_effect->setOpacity(alpha);
    m_widget->setVisible(alpha > 0);
}

void JXFadingWidget::animateAlpha(double alpha)
{
    if (!m_widget)
        return;
    if (alpha == m_alpha && (!m_animation || m_animation->state() != QAbstractAnimation::Running))
        return setAlpha(alpha);
    m_alpha = alpha;
    if (!m_animation) {
        m_animation = new QPropertyAnimation(m_effect, "opacity", m_widget);
        m_animation->setDuration(250);
        QObject::connect(m_animation, &QPropertyAnimation::finished, m_widget, [this] {
            if (m_widget)
                m_widget->setVisible(m_alpha > 0);
        });
    }
    m_animation->stop();
    // Starts from the opacity reached so far: a fade out turned back at 0.4 runs from 0.4 to 1
    // without a jump.
    m_animation->setStartValue(m_effect->opacity());
    m_animation->setEndValue(alpha);
    if (alpha > 0)
        m_widget->setVisible(true);
    m_animation->start();
}
