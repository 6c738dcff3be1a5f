// The coloured pop-up button: outline, hover fill, label-coloured title and the pop-up arrows.

#include "JXColoredPopUpButton.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

QRectF JXColoredPopUpButtonCell::backgroundRect(const QRectF& frame)
{
    return frame.adjusted(4, 2, 0, -2);
}

double JXColoredPopUpButtonCell::backgroundAlpha(bool dark) const
{
    if (mouseOver)
        return dark ? 0.1 : 0.075;
    return dark ? 0.15 : 0.1;
}

QRectF JXColoredPopUpButtonCell::drawBorderAndBackgroundWithFrame(
    QPainter& painter, const QRectF& frame, bool dark) const
{
    const QRectF rect = backgroundRect(frame);
    const float white = dark ? 1.0f : 0.0f;
    const QColor color = QColor::fromRgbF(white, white, white, float(backgroundAlpha(dark)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (mouseOver) {
        path.addRoundedRect(rect, 4, 4);
        painter.fillPath(path, color);
    } else {
        path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.strokePath(path, QPen(color, 1));
    }
    painter.restore();
    return frame.adjusted(0, 0, -2, 0);
}

JXColoredPopUpButton::JXColoredPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_Hover);
}

void JXColoredPopUpButton::setPopUpBackgroundColor(const QColor& color)
{
    m_cell.popUpBackgroundColor = color;
    update();
}

QString JXColoredPopUpButton::drawnTitleForWidth(double width) const
{
    return QFontMetricsF(font()).elidedText(currentText(), Qt::ElideRight, width);
}

void JXColoredPopUpButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = rect();
    const bool dark = JXViewAdditions::usesDarkMode(this);
    m_lastArrowFrame = m_cell.drawBorderAndBackgroundWithFrame(painter, frame, dark);

    // The pop-up arrows: an up and a down chevron at the right of the narrowed frame.
    const QColor label = isEnabled() ? platform::labelColor(palette()) : platform::tertiaryLabelColor(palette());
    const double arrowWidth = 7;
    const double centreX = m_lastArrowFrame.right() - 6 - arrowWidth / 2;
    const double centreY = frame.center().y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(label, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(centreX - arrowWidth / 2, centreY - 1.5), QPointF(centreX, centreY - 5),
        QPointF(centreX + arrowWidth / 2, centreY - 1.5)}));
    painter.drawPolyline(QPolygonF({QPointF(centreX - arrowWidth / 2, centreY + 1.5), QPointF(centreX, centreY + 5),
        QPointF(centreX + arrowWidth / 2, centreY + 1.5)}));
    painter.restore();

    // The title in the label colour, cut at its end.
    const QRectF titleRect(
        frame.left() + 10, frame.top(), std::max(0.0, centreX - arrowWidth - frame.left() - 12), frame.height());
    painter.setFont(font());
    painter.setPen(label);
    const QIcon icon = itemIcon(currentIndex());
    double titleLeft = titleRect.left();
    if (!icon.isNull()) {
        const QSize size = iconSize();
        icon.paint(&painter, QRect(QPoint(int(titleLeft), int(centreY - size.height() / 2.0)), size));
        titleLeft += size.width() + 4;
    }
    const QRectF textRect(titleLeft, titleRect.top(), std::max(0.0, titleRect.right() - titleLeft), titleRect.height());
    painter.drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, drawnTitleForWidth(textRect.width()));
}

void JXColoredPopUpButton::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    m_cell.mouseOver = true;
    update();
}

void JXColoredPopUpButton::leaveEvent(QEvent* event)
{
    QComboBox::leaveEvent(event);
    m_cell.mouseOver = false;
    update();
}

void JXColoredPopUpButton::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::ParentChange)
        updateOutlineFromWindowState();
}

void JXColoredPopUpButton::updateOutlineFromWindowState()
{
    // Kept for the older look, which draws only an outline in a window that is neither main nor key.
    m_cell.drawsOutlineOnly = !isActiveWindow();
    update();
}
