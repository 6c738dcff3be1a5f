#include "framework/controls/JXActionPopUpButton.h"

#include "framework/controls/JXButtonImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>

JXActionPopUpButton::JXActionPopUpButton(QWidget* parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
    setFocusPolicy(Qt::TabFocus);
}

void JXActionPopUpButton::setActionMenu(QMenu* menu)
{
    // The menu is shown as it is: no title item is put in, so giving the same menu again changes nothing.
    m_menu = menu;
    setMenu(menu);
}

void JXActionPopUpButton::setImage(const QIcon& image)
{
    m_cachedImage = image;
    setIcon(image);
    updateTintedImageWithColor(m_contentTintColor);
    update();
}

void JXActionPopUpButton::setContentTintColor(const QColor& color)
{
    m_contentTintColor = color;
    updateTintedImageWithColor(color);
    update();
}

void JXActionPopUpButton::updateTintedImageWithColor(const QColor& color)
{
    if (m_drawsArrow)
        m_arrowImage = JXButtonImages::pullDownArrowImageWithColor(color);
    m_tintedImage
        = color.isValid() && !m_cachedImage.isNull() ? JXButtonImages::tintedIcon(m_cachedImage, color) : QIcon();
}

void JXActionPopUpButton::setDrawsArrow(bool drawsArrow)
{
    m_drawsArrow = drawsArrow;
    m_arrowImage = drawsArrow ? JXButtonImages::pullDownArrowImageWithColor(m_contentTintColor) : QIcon();
    updateGeometry();
    update();
}

void JXActionPopUpButton::setEmphasizedBackgroundImage(const QIcon& image)
{
    m_emphasizedBackgroundImage = image;
    update();
}

void JXActionPopUpButton::setBackgroundStyle(JXBackgroundStyle style)
{
    m_backgroundStyle = style;
    update();
}

QIcon JXActionPopUpButton::imageToDraw() const
{
    if (!m_emphasizedBackgroundImage.isNull() && m_backgroundStyle == JXBackgroundStyle::Emphasized)
        return m_emphasizedBackgroundImage;
    return m_tintedImage.isNull() ? m_cachedImage : m_tintedImage;
}

QRectF JXActionPopUpButton::imageRectForFrame(const QRectF& frame) const
{
    // The image centred in the room the arrow leaves.
    const QSizeF image(iconSize());
    const double arrowRoom = m_drawsArrow ? 2 + 7 : 0;
    return QRectF(std::round(frame.x() + (frame.width() - arrowRoom - image.width()) / 2),
        std::round(frame.y() + (frame.height() - image.height()) / 2), image.width(), image.height());
}

QRectF JXActionPopUpButton::arrowRectForFrame(const QRectF& frame) const
{
    if (!m_drawsArrow)
        return {};
    const QRectF image = imageRectForFrame(frame);
    return QRectF(image.right() + 2, frame.y(), 7, frame.height());
}

QSize JXActionPopUpButton::sizeHint() const
{
    return QSize(iconSize().width() + 8 + (m_drawsArrow ? 9 : 0), iconSize().height() + 6);
}

void JXActionPopUpButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (isDown() || (underMouse() && isEnabled())) {
        QPainterPath highlight;
        highlight.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.fillPath(highlight, QColor(0, 0, 0, isDown() ? 38 : 13));
    }
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    if (!isEnabled())
        painter.setOpacity(0.5); // drawn glyphs have no disabled form of their own
    if (imageToDraw().isNull()) // no image: the title stands in its place
        painter.drawText(imageRectForFrame(frame), Qt::AlignCenter | Qt::TextSingleLine, text());
    else
        imageToDraw().paint(&painter, imageRectForFrame(frame).toRect(), Qt::AlignCenter, mode);
    if (m_drawsArrow)
        m_arrowImage.paint(&painter, arrowRectForFrame(frame).toRect(), Qt::AlignCenter, mode);
}
