/*
 * Draws a flat button from its image, its title and its pressed and mouse-over state. The setters
 * for title, font, control size and alignment all end in updateAttributedTitle, which rebuilds the
 * attributed title and asks for a new layout and a repaint. Painting does not use that attributed
 * title: it draws the plain text with the same font, colour and alignment. titleFont() serves the
 * size hint, the painting and the attributed title alike, so a font change must go through it to
 * keep the three in step.
 */
#include "JXLightGrayButton.h"

#include "PLMControlColors.h"

#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace jxlightgraybutton {

constexpr double cornerRadius = 3.5;

// Only the horizontal flags count: AlignRight | AlignVCenter gives Right. Anything without left or
// right, such as AlignJustify, becomes Center.
platform::TextAlignment textAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return platform::TextAlignment::Left;
    if (alignment & Qt::AlignRight)
        return platform::TextAlignment::Right;
    return platform::TextAlignment::Center;
}

} // namespace jxlightgraybutton

JXLightGrayButton::JXLightGrayButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

void JXLightGrayButton::setTitle(const QString& title)
{
    // Titles have to be set here: QAbstractButton::setText alone would change the drawn text but
    // leave the attributed title as it was.
    setText(title);
    updateAttributedTitle();
}

void JXLightGrayButton::setTitleFont(const std::optional<QFont>& font)
{
    m_titleFont = font;
    updateAttributedTitle();
}

void JXLightGrayButton::setControlSize(ControlSize size)
{
    m_controlSize = size;
    updateAttributedTitle();
}

void JXLightGrayButton::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    updateAttributedTitle();
}

void JXLightGrayButton::setImage(const platform::Image& image)
{
    m_image = image;
    // The size hint depends on the image, so the layout is told as well as the painting. The
    // attributed title does not, and is left alone.
    updateGeometry();
    update();
}

QFont JXLightGrayButton::titleFont() const
{
    // An explicit font wins over the control size. While one is set, changing the size does not
    // alter the font; setting nullopt brings the size's system font back.
    if (m_titleFont)
        return *m_titleFont;
    switch (m_controlSize) {
    case ControlSize::Mini:
        return platform::FontManager::systemFont(9);
    case ControlSize::Small:
        return platform::FontManager::systemFont(11);
    case ControlSize::Regular:
        break;
    }
    return platform::FontManager::systemFont(13);
}

void JXLightGrayButton::updateAttributedTitle()
{
    if (text().isEmpty()) {
        m_attributedTitle = platform::AttributedString();
    } else {
        platform::ParagraphStyle paragraph;
        paragraph.setAlignment(jxlightgraybutton::textAlignment(m_alignment));
        paragraph.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
        m_attributedTitle = platform::AttributedString(text(),
            {{platform::FontAttributeName, titleFont()},
                {platform::ForegroundColorAttributeName, JXColorPlmAppKitAdditions::plumenerLabelColor()},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph)}});
    }
    updateGeometry();
    update();
}

QColor JXLightGrayButton::bezelColor(bool pressed, bool mouseOver, bool applicationDark)
{
    // Pressed is tested before mouse-over, so a pressed button under the mouse gets 0.5 here, not
    // 0.4. In the dark the veil of white thickens from 0.25 to 0.4 to 0.5 and the plate grows
    // lighter; in the light appearance the grey falls from 0.93 to 0.88 to 0.82 and it grows
    // darker.
    if (applicationDark)
        return PLMControlColors::white(1.0, pressed ? 0.5 : mouseOver ? 0.4 : 0.25);
    return PLMControlColors::white(pressed ? 0.82 : mouseOver ? 0.88 : 0.93);
}

QSize JXLightGrayButton::sizeHint() const
{
    const QSizeF imageSize = m_image.isNull() ? QSizeF() : m_image.size();
    const QSize titleSize = text().isEmpty() ? QSize() : QFontMetrics(titleFont()).size(Qt::TextSingleLine, text());
    // The gap applies only between an image and a title. A 16 by 16 image with a title 40 wide and
    // 16 high gives 16 + 4 + 40 + 12 = 72 wide, and the largest of 22, 20 and 22, so 22 high.
    const int gap = !imageSize.isEmpty() && !titleSize.isEmpty() ? 4 : 0;
    return QSize(int(imageSize.width()) + gap + titleSize.width() + 12,
        std::max({22, int(imageSize.height()) + 4, titleSize.height() + 6}));
}

void JXLightGrayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), jxlightgraybutton::cornerRadius, jxlightgraybutton::cornerRadius);
    painter.fillPath(plate, bezelColor(isDown(), m_mouseOver, PLMControlColors::applicationIsDark()));

    // The 6 points at each side are the 12 that sizeHint adds to the width; change them together,
    // as with the gap of 4 below.
    QRectF content = QRectF(rect()).adjusted(6, 0, -6, 0);
    if (!m_image.isNull()) {
        const QSizeF size = m_image.size();
        // An image alone is centred; beside a title it sits at the left and the title gets the
        // rest. At a width of 72 a 16-point image covers 6 to 22 and the title gets 26 to 66, the
        // 40 points sizeHint reserved.
        const double x = text().isEmpty() ? content.center().x() - size.width() / 2 : content.left();
        m_image.draw(painter, QRectF(x, (height() - size.height()) / 2, size.width(), size.height()));
        if (!text().isEmpty())
            content.setLeft(x + size.width() + 4);
    }
    if (!text().isEmpty()) {
        const QFont font = titleFont();
        painter.setFont(font);
        painter.setPen(JXColorPlmAppKitAdditions::plumenerLabelColor());
        // The alignment acts within what the image leaves free, and a longer title is cut with an
        // ellipsis at the end to fit there.
        painter.drawText(content, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
            QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(content.width())));
    }
}

void JXLightGrayButton::enterEvent(QEnterEvent* event)
{
    m_mouseOver = true;
    update();
    QAbstractButton::enterEvent(event);
}

void JXLightGrayButton::leaveEvent(QEvent* event)
{
    m_mouseOver = false;
    update();
    QAbstractButton::leaveEvent(event);
}
