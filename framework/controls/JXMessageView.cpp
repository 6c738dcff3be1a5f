/*
 * Shows a message and an optional icon on a plain background, working out their places anew at
 * each paint. The setters store a value and ask for a repaint; paintEvent then takes the
 * rectangles from layoutForSize and draws what they allow. Both get the text's look from
 * messageAttributes, so the text is measured with the same font and spacing it is drawn with.
 * Whether there is an icon decides the font, the colours and the way the message is placed.
 */
#include "JXMessageView.h"

#include "framework/controls/JXTextHeights.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace jxmessageview {

// The room kept free at each side of a message, and the gaps between a message and its icon.
constexpr double sideMargin = 20;
constexpr double topMargin = 5;
// Applies to a wrapped message below an icon at the top; a message on one line keeps the larger
// gap below wherever the icon is.
constexpr double gapBelowTopIcon = 10;
constexpr double gapBelowCentredIcon = 25;

double rounded(double value)
{
    return std::round(value);
}

} // namespace jxmessageview

namespace jxmv = jxmessageview;

JXMessageView::JXMessageView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void JXMessageView::setStringValue(const QString& message)
{
    m_stringValue = message;
    update();
}

void JXMessageView::setIcon(const QImage& icon)
{
    m_icon = icon;
    update();
}

void JXMessageView::setDrawsIconOnTop(bool onTop)
{
    m_drawsIconOnTop = onTop;
    update();
}

// The appearance is read on each call, so the colours follow a change at the next repaint.
platform::Attributes JXMessageView::messageAttributes() const
{
    const bool dark = platform::NamedColorCatalog::usesDarkAppearance();
    platform::ParagraphStyle paragraph;
    paragraph.setAlignment(platform::TextAlignment::Center);
    platform::Attributes attributes;
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
    if (m_icon.isNull()) {
        attributes.insert(platform::FontAttributeName, platform::FontManager::systemFont(26));
        attributes.insert(platform::ForegroundColorAttributeName,
            dark ? platform::tertiaryLabelColor(palette()) : QColor::fromRgbF(0.73f, 0.73f, 0.73f, 1.0f));
    } else {
        attributes.insert(platform::FontAttributeName, platform::FontManager::systemFont(20));
        // Black blended 76.5 % towards white.
        attributes.insert(platform::ForegroundColorAttributeName,
            dark ? platform::secondaryLabelColor(palette()) : QColor::fromRgbF(0.765f, 0.765f, 0.765f, 1.0f));
        // Expansion and kerning widen the text, so they count when layoutForSize decides whether
        // it fits on one line.
        attributes.insert(platform::ExpansionAttributeName, 0.1);
        attributes.insert(platform::KernAttributeName, 0.5);
    }
    return attributes;
}

JXMessageView::Layout JXMessageView::layoutForSize(QSizeF size) const
{
    // Worked out with y upwards from the bottom edge, then turned to the view's y downwards.
    Layout layout;
    const double width = size.width();
    const double height = size.height();
    // Takes a bottom edge and returns a top edge: in a height of 200, y = 30 and h = 20 give a top
    // of 150.
    const auto flipped = [height](double x, double y, double w, double h) { return QRectF(x, height - y - h, w, h); };
    double iconY = 0;
    if (!m_icon.isNull()) {
        // The size in points, not pixels: an image 128 pixels wide with a device pixel ratio of 2
        // counts as 64.
        const QSizeF iconSize = m_icon.deviceIndependentSize();
        const double x = jxmv::rounded((width - iconSize.width()) / 2);
        // The icon's bottom edge, measured upwards. In a height of 300, a 64-point icon gets 231
        // at the top, which is 5 below the view's upper edge, and 118 when centred.
        iconY = m_drawsIconOnTop ? jxmv::rounded(height - jxmv::topMargin - iconSize.height())
                                 : jxmv::rounded((height - iconSize.height()) / 2);
        layout.iconRect = flipped(x, iconY, iconSize.width(), iconSize.height());
    }
    if (m_stringValue.isEmpty())
        return layout;
    const platform::Attributes attributes = messageAttributes();
    const QSizeF one = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(
        platform::AttributedString(m_stringValue, attributes), 0);
    const double room = width - 2 * jxmv::sideMargin;
    const bool oneLine = one.width() <= room;
    const double wrappedHeight
        = oneLine ? one.height() : JXHeightForStringDrawing(m_stringValue, attributes, false, true, room);
    layout.wrapsText = !oneLine;
    if (m_icon.isNull()) {
        // The second term keeps 5 points free above a line in a low view: for a height of 36 and a
        // line of 30, y is 1 rather than 3. A wrapped message uses the same y, so it keeps the
        // bottom edge of a single line and grows upwards from there.
        const double y = std::min(jxmv::rounded((height - one.height()) / 2), height - one.height() - jxmv::topMargin);
        layout.textRect = oneLine ? flipped(jxmv::rounded((width - one.width()) / 2), y, one.width(), one.height())
                                  : flipped(jxmv::sideMargin, y, room, wrappedHeight);
        layout.drawsText = true;
        return layout;
    }
    if (oneLine) {
        // With the icon at 118 and a line of 24, y is 69, which leaves the full gap of 25. In a
        // low view y stops at 0 and the gap shrinks; once the line would touch the icon, as with
        // the icon at 18, the message is dropped.
        const double y = std::max(iconY - one.height() - jxmv::gapBelowCentredIcon, 0.0);
        if (iconY > y + one.height()) {
            layout.textRect = flipped(jxmv::rounded((width - one.width()) / 2), y, one.width(), one.height());
            layout.drawsText = true;
        }
        return layout;
    }
    const double gap = m_drawsIconOnTop ? jxmv::gapBelowTopIcon : jxmv::gapBelowCentredIcon;
    const double y = std::max(iconY - wrappedHeight - gap, 0.0);
    // The same test for the wrapped block: below a top icon at 231, a block of 48 gets y = 173 and
    // ends 10 points under the icon.
    if (iconY > y + wrappedHeight) {
        layout.textRect = flipped(jxmv::sideMargin, y, room, wrappedHeight);
        layout.drawsText = true;
    }
    return layout;
}

void JXMessageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool dark = platform::NamedColorCatalog::usesDarkAppearance();
    // Comes before the early return, since an empty view must still cover its area.
    painter.fillRect(event->rect(), dark ? QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1.0f) : QColor(Qt::white));
    if (m_stringValue.isEmpty() && m_icon.isNull())
        return;
    const Layout layout = layoutForSize(size());
    if (!m_icon.isNull())
        painter.drawImage(layout.iconRect, m_icon);
    if (layout.drawsText)
        JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(
            platform::AttributedString(m_stringValue, messageAttributes()), painter, layout.textRect,
            JXAttributedStringDrawing::UsesLineFragmentOrigin);
}
