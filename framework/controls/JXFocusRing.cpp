/*
 * Keeps a transparent overlay widget on top of whichever control in its window has the focus. A
 * focus change goes through focusMoved, which rejects widgets outside the window, to follow, which
 * watches the control and its ancestors with event filters. Their events lead to updatePlace,
 * which moves, shows or hides the ring.
 */
#include "JXFocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

// Calling it again for the same window returns the ring already there. The cast also checks the
// type, so an unrelated child with the same object name is not returned as a ring.
JXFocusRing* JXFocusRing::install(QWidget& window)
{
    if (auto* existing = dynamic_cast<JXFocusRing*>(
            window.findChild<QWidget*>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly)))
        return existing;
    return new JXFocusRing(window);
}

JXFocusRing::JXFocusRing(QWidget& window)
    : QWidget(&window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps Qt from showing the ring together with the window's other children.
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    // The signal reports later changes only, so a focus that is already set is picked up here.
    focusMoved(QApplication::focusWidget());
}

void JXFocusRing::focusMoved(QWidget* now)
{
    QWidget* window = parentWidget();
    const bool inWindow = now && now != window && now != this && now->window() == window;
    follow(inWindow ? now : nullptr);
}

// Drops the old filters before it sets new ones, so that views left behind no longer move the
// ring. The watched widgets are weak pointers, as any of them may have been deleted meanwhile.
// Null leaves nothing watched and hides the ring.
void JXFocusRing::follow(QWidget* widget)
{
    for (const QPointer<QWidget>& watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_watched.clear();
    m_widget = widget;
    // The control and the views it lies in: any of them may move, resize or hide it.
    for (QWidget* step = widget; step && step != parentWidget(); step = step->parentWidget()) {
        step->installEventFilter(this);
        m_watched << step;
    }
    updatePlace();
}

bool JXFocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (event->type() == QEvent::ParentChange && watched == m_widget)
            follow(m_widget->window() == parentWidget() ? m_widget.data() : nullptr);
        else
            updatePlace();
        break;
    default:
        break;
    }
    // The events are only observed: the base returns false, so the watched widgets still get them.
    return QWidget::eventFilter(watched, event);
}

void JXFocusRing::updatePlace()
{
    QWidget* window = parentWidget();
    if (!m_widget || !window || !m_widget->isVisible()) {
        hide();
        return;
    }
    // What shows of the control (a view that scrolls may hide part of it), in the window.
    const QRect shown = m_widget->visibleRegion().boundingRect();
    if (shown.isEmpty()) {
        hide();
        return;
    }
    // With the top 5 of a 100 by 20 control scrolled away, the ring is 100 by 15 and starts 5
    // below the control's own origin.
    setGeometry(QRect(m_widget->mapTo(window, shown.topLeft()), shown.size()));
    raise();
    show();
    update();
}

void JXFocusRing::paintEvent(QPaintEvent*)
{
    if (!m_widget)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_widget->palette().color(QPalette::Active, QPalette::Highlight), ringWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width is kept clear: with a ring of 2 the inset is
    // 1 and the whole stroke stays inside the widget.
    const double inset = ringWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
}
