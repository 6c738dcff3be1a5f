/*
 * Swaps between a title painted by the holder and the real control lying over it. Entering fades
 * the control in and starts a timer that removes the title part way; leaving fades it out, cancels
 * the timer and brings the title back at once. The opacity is kept in a graphics effect on the
 * control, which the fades, awakeFromNib and controlOpacity share. setControl has to come before
 * awakeFromNib for the control to start out invisible.
 */
#include "JXRolloverControlHolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

JXRolloverControlHolder::JXRolloverControlHolder(QWidget* parent)
    : QWidget(parent)
{
    m_hideTitleTimer.setSingleShot(true);
    // 250 / 2 gives 125 ms, counted from the moment the pointer enters.
    m_hideTitleTimer.setInterval(FadeDuration / 2);
    connect(&m_hideTitleTimer, &QTimer::timeout, this, &JXRolloverControlHolder::hideTitle);
}

JXRolloverControlHolder::~JXRolloverControlHolder()
{
    m_hideTitleTimer.stop();
    if (m_fade)
        m_fade->stop();
}

void JXRolloverControlHolder::setControl(QWidget* control)
{
    m_control = control;
}

void JXRolloverControlHolder::setDrawsTitle(bool draws)
{
    m_drawsTitle = draws;
    update();
}

QGraphicsOpacityEffect* JXRolloverControlHolder::opacityEffect()
{
    if (!m_control)
        return nullptr;
    // The effect is made on first need and belongs to the control. An effect of another class is
    // replaced, since a widget holds one graphics effect and deletes the old one.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(m_control);
        m_control->setGraphicsEffect(effect);
    }
    return effect;
}

double JXRolloverControlHolder::controlOpacity() const
{
    // Only looks and creates nothing: without a control or an effect there is no dimming, hence 1.
    const auto* effect = m_control ? qobject_cast<QGraphicsOpacityEffect*>(m_control->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

void JXRolloverControlHolder::awakeFromNib()
{
    setDrawsTitle(true);
    if (QGraphicsOpacityEffect* effect = opacityEffect())
        effect->setOpacity(0.0);
}

void JXRolloverControlHolder::hideTitle()
{
    setDrawsTitle(false);
}

void JXRolloverControlHolder::fadeControlTo(double opacity)
{
    QGraphicsOpacityEffect* effect = opacityEffect();
    if (!effect)
        return;
    // A fade still running is stopped first, so that two animations never drive the same opacity
    // in opposite directions.
    if (m_fade)
        m_fade->stop();
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(FadeDuration);
    // Starting from the present opacity avoids a jump when the pointer turns back early: leaving
    // 100 ms into a fade-in from 0 starts the fade-out at 0.4, and it still takes the full 250 ms.
    fade->setStartValue(effect->opacity());
    fade->setEndValue(opacity);
    // The animation deletes itself when it stops. The QPointer then becomes null, so the check
    // above never meets a deleted fade.
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void JXRolloverControlHolder::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    fadeControlTo(1.0);
    // The title goes half way through the fade-in, when the control shows well enough.
    m_hideTitleTimer.start();
}

void JXRolloverControlHolder::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    fadeControlTo(0.0);
    // Without this, a visit of 50 ms would let the timer fire later and take away the title with
    // the control faded out.
    m_hideTitleTimer.stop();
    setDrawsTitle(true);
}

void JXRolloverControlHolder::paintEvent(QPaintEvent*)
{
    if (!m_drawsTitle || !m_control)
        return;
    // The control's title without its bezel, drawn from options made for the holder: the control itself is
    // left as it is.
    QPainter painter(this);
    painter.setFont(m_control->font());
    // Combo boxes and buttons each need their own style option; for a control of another kind no
    // title is painted.
    if (auto* popUp = qobject_cast<QComboBox*>(m_control.data())) {
        QStyleOptionComboBox option;
        option.initFrom(popUp);
        // initFrom copies the control's own rectangle, so it is replaced by the holder's, in which
        // the text is to be drawn.
        option.rect = rect();
        option.currentText = popUp->currentText();
        option.currentIcon = popUp->itemIcon(popUp->currentIndex());
        option.iconSize = popUp->iconSize();
        option.frame = false;
        option.editable = false;
        popUp->style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, popUp);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_control.data())) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = rect();
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.features = QStyleOptionButton::Flat;
        button->style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, button);
    }
}
