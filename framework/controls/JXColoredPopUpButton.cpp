// The coloured pop-up button: outline, hover fill, label-coloured title and the pop-up arrows.

#include "JXColoredPopUpButton.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QEvent>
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

QRectF JXColoredPopUpButtonCell::drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget& view,
    const QString& title, const QIcon& icon, QSize iconSize, bool pullsDown) const
{
    const bool dark = JXViewAdditions::usesDarkMode(&view);
    const QRectF arrowFrame = drawBorderAndBackgroundWithFrame(painter, frame, dark);

    // The arrows: an up and a down chevron for a pop-up, one down chevron for a pull-down.
    const QPalette& palette = view.palette();
    const QColor label = view.isEnabled() ? platform::labelColor(palette) : platform::tertiaryLabelColor(palette);
    const double arrowWidth = 7;
    const double centreX = arrowFrame.right() - 6 - arrowWidth / 2;
    const double centreY = frame.center().y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(label, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const auto chevron = [&painter, centreX, arrowWidth](double baseY, double tipY) {
        painter.drawPolyline(QPolygonF({QPointF(centreX - arrowWidth / 2, baseY), QPointF(centreX, tipY),
            QPointF(centreX + arrowWidth / 2, baseY)}));
    };
    if (pullsDown) {
        chevron(centreY - 1.5, centreY + 2);
    } else {
        chevron(centreY - 1.5, centreY - 5);
        chevron(centreY + 1.5, centreY + 5);
    }
    painter.restore();

    double left = frame.left() + 10;
    const double right = centreX - arrowWidth - 2;
    if (!icon.isNull()) {
        icon.paint(&painter, QRect(QPoint(int(left), int(centreY - iconSize.height() / 2.0)), iconSize));
        left += iconSize.width() + 4;
    }
    if (title.isEmpty())
        return arrowFrame;
    const QRectF textRect(left, frame.top(), std::max(0.0, right - left), frame.height());
    painter.setFont(view.font());
    painter.setPen(label);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(view.font()).elidedText(title, Qt::ElideRight, textRect.width()));
    return arrowFrame;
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
    m_lastArrowFrame = m_cell.drawWithFrame(
        painter, QRectF(rect()), *this, currentText(), itemIcon(currentIndex()), iconSize(), false);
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

JXColoredPullDownButton::JXColoredPullDownButton(QWidget* parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setAttribute(Qt::WA_Hover);
}

void JXColoredPullDownButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_cell.drawWithFrame(painter, QRectF(rect()), *this, text(), icon(), iconSize(), true);
}

void JXColoredPullDownButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    m_cell.mouseOver = true;
    update();
}

void JXColoredPullDownButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    m_cell.mouseOver = false;
    update();
}
