/*
 * Draws a checkable tool button by hand: highlight first, then the icon or, without one, the text.
 * Enter and leave events set m_mouseOver, and paintEvent combines it with the checked and pressed
 * state to pick a colour from highlightColor. imageFrameForFrame then gives the area in which the
 * icon or text is centred.
 */
#include "framework/controls/JXRoundedToggleButton.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

JXRoundedToggleButton::JXRoundedToggleButton(QWidget* parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAttribute(Qt::WA_Hover);
}

void JXRoundedToggleButton::setImageBaselineOffset(double offset)
{
    m_imageBaselineOffset = offset;
    update();
}

void JXRoundedToggleButton::setMouseOver(bool mouseOver)
{
    m_mouseOver = mouseOver;
    update();
}

// Dark appearance lays white over the background, light appearance black, and the alpha sets the
// strength. On a light background a checked button goes from 0.1 to 0.15 under the pointer. Off
// and without the pointer the colour is invalid, which paintEvent tests before filling.
QColor JXRoundedToggleButton::highlightColor(bool on, bool mouseOver, bool dark)
{
    const auto white = [](double level, double alpha) { return QColor::fromRgbF(level, level, level, alpha); };
    if (on)
        return dark ? white(1.0, mouseOver ? 0.2 : 0.15) : white(0, mouseOver ? 0.15 : 0.1);
    if (mouseOver)
        return dark ? white(1.0, 0.075) : white(0, 0.05);
    return {};
}

QRectF JXRoundedToggleButton::imageFrameForFrame(const QRectF& frame) const
{
    QRectF imageFrame = frame;
    // An even height lets an image of even height be centred on whole pixels: 25 becomes 24, and a
    // 16-high image gets 4 above and below.
    if (int(std::trunc(frame.height())) % 2 == 1)
        imageFrame.setHeight(frame.height() - 1);
    // Positive offsets move up because y grows downwards; with an offset of 2 that image starts at
    // 2 instead of 4.
    if (m_imageBaselineOffset != 0)
        imageFrame.translate(0, -m_imageBaselineOffset);
    return imageFrame;
}

QSize JXRoundedToggleButton::sizeHint() const
{
    // Only a button with text and no icon is measured by its text. Text 30 wide and 15 high with a
    // 16-high icon size gives 42 by 22, the same height as a button with an icon.
    if (icon().isNull() && !text().isEmpty())
        return QSize(
            fontMetrics().horizontalAdvance(text()) + 12, std::max(fontMetrics().height(), iconSize().height()) + 6);
    return iconSize() + QSize(8, 6);
}

void JXRoundedToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // isDown shows the checked highlight during the press, before the release toggles the button.
    const QColor highlight = highlightColor(isChecked() || isDown(), m_mouseOver, JXViewAdditions::usesDarkMode(this));
    if (highlight.isValid()) {
        QPainterPath path;
        path.addRoundedRect(frame, 4, 4);
        painter.fillPath(path, highlight);
    }
    const QRectF imageFrame = imageFrameForFrame(frame);
    if (icon().isNull()) {
        // Without an image (no icon theme) the title stands in its place.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(imageFrame, Qt::AlignCenter | Qt::TextSingleLine, text());
        return;
    }
    const QSize image = iconSize();
    // Rounded to whole pixels so the icon stays sharp: in a width of 25, a 16-wide icon starts at
    // 5, not 4.5.
    const QRect imageRect(int(std::round(imageFrame.x() + (imageFrame.width() - image.width()) / 2)),
        int(std::round(imageFrame.y() + (imageFrame.height() - image.height()) / 2)), image.width(), image.height());
    icon().paint(&painter, imageRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
        isChecked() ? QIcon::On : QIcon::Off);
}

void JXRoundedToggleButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    setMouseOver(true);
}

void JXRoundedToggleButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    setMouseOver(false);
}
