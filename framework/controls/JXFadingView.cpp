/*
 * Paints one brush over the view, with an opacity that a property animation drives through
 * setAlphaComponent, each step asking for a repaint.
 */
#include "JXFadingView.h"

#include <QPaintEvent>
#include <QPainter>

JXFadingView::JXFadingView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

JXFadingView::~JXFadingView() = default;

void JXFadingView::setBackground(const QBrush& brush)
{
    m_background = brush;
    m_allowsFade = brush.style() != Qt::TexturePattern;
    update();
}

void JXFadingView::setAlphaComponent(double alpha)
{
    m_alphaComponent = alpha;
    update();
}

void JXFadingView::fadeToAlpha(double alpha, int milliseconds)
{
    // Two running animations would both write the same property, so the old one is stopped, which
    // also deletes it. The new one starts from the current opacity: a fade interrupted at 0.4 goes
    // on from 0.4.
    if (m_animation)
        m_animation->stop();
    auto* animation = new QPropertyAnimation(this, "alphaComponent", this);
    m_animation = animation;
    animation->setDuration(milliseconds);
    animation->setStartValue(m_alphaComponent);
    animation->setEndValue(alpha);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QBrush JXFadingView::effectiveBrush() const
{
    if (!m_allowsFade)
        return m_background;
    QColor color = m_background.color();
    // Replaces the colour's own alpha instead of multiplying it.
    color.setAlphaF(float(m_alphaComponent));
    return QBrush(color);
}

void JXFadingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), effectiveBrush());
}
