// The highlighted button's drawing and its action on release.

#include "JXHighlightedButton.h"

#include "platform/appkit/Responder.h"
#include "platform/appkit/SystemColors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

JXHighlightedButton::JXHighlightedButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JXHighlightedButton"));
}

JXHighlightedButton::JXHighlightedButton(const QRectF& frame, QWidget* parent)
    : JXHighlightedButton(parent)
{
    setGeometry(frame.toRect());
}

QFont JXHighlightedButton::titleFont()
{
    QFont font;
    font.setPointSizeF(11);
    return font;
}

void JXHighlightedButton::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void JXHighlightedButton::setIcon(const platform::Image& icon)
{
    m_icon = icon;
    update();
}

void JXHighlightedButton::addTrackingRect()
{
    // The widget's own enter and leave events stand for the rectangle over its bounds.
    static qint64 nextTag = 0;
    m_trackingTag = ++nextTag;
}

void JXHighlightedButton::removeTrackingRect()
{
    if (m_trackingTag > 0)
        m_trackingTag = 0;
}

void JXHighlightedButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    removeTrackingRect();
    addTrackingRect();
}

double JXHighlightedButton::titleStartX() const
{
    return m_icon.isNull() ? 4 : 4 + m_icon.size().width() + 4;
}

void JXHighlightedButton::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    const double height = bounds.height();
    if (m_highlighted)
        painter.fillRect(QRectF(event->rect()).intersected(bounds), platform::alternateSelectedControlColor());
    if (!m_icon.isNull()) {
        const QSizeF size = m_icon.size();
        m_icon.draw(painter, QRectF(QPointF(4, (height - size.height()) / 2), size));
    }
    if (m_title.isEmpty())
        return;
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    const QSizeF titleSize(metrics.horizontalAdvance(m_title), metrics.height());
    painter.setFont(font);
    // The text colour of the palette the button sits in (a dark palette has light text).
    painter.setPen(m_highlighted ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    painter.drawText(QRectF(QPointF(titleStartX(), (height - titleSize.height()) / 2), titleSize),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
}

void JXHighlightedButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_highlighted = true;
    update();
}

void JXHighlightedButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_highlighted = false;
    update();
}

void JXHighlightedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointer<JXHighlightedButton> alive(this);
    if (m_target && !m_action.isEmpty() && m_target->answersCommand(m_action))
        m_target->runCommand(m_action, this);
    // The action may have closed the window holding the button (the palette): shown again, it is not lit.
    if (alive && (!window() || !window()->isVisible()))
        m_highlighted = false;
}
