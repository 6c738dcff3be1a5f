/*
 * Paints two kinds of checkable button, which share the plate drawn by PLMOnStateDrawing while
 * they are on. The header button prepares two images whenever one is set, plain and marked with a
 * dot; the content flag then only chooses between them at the next repaint. The toggle button lays
 * out an icon, a text or both, and its size hint leaves room for the same offsets that painting
 * uses.
 */
#include "JXBasicHeaderSelectionButton.h"

#include "PLMOnStateDrawing.h"

#include "framework/foundation/JXApplicationAdditions.h"

#include <QPainter>
#include <QStyle>

namespace jxbasicheaderselectionbutton {

// The image centred in the button's bounds with a black dot of 4 points near the top right corner.
platform::Image imageWithContentMark(const platform::Image& image, QSizeF bounds)
{
    platform::Image marked = platform::Image::drawn(bounds, [&](QPainter& painter) {
        const QSizeF size = image.size();
        image.draw(painter,
            QRectF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2, size.width(),
                size.height()));
        // With bounds of 24 by 22 the inset runs from (1, 3) to (23, 19), so the dot covers x 17
        // to 21 and y 5 to 9.
        const QRectF inset = QRectF(QPointF(0, 0), bounds).adjusted(1, 3, -1, -3);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(inset.right() - 6, inset.top() + 2, 4, 4));
    });
    // The drawn picture is a new image, so the template setting is carried over to have both
    // images treated alike.
    marked.setTemplate(image.isTemplate());
    return marked;
}

void drawCentred(QPainter& painter, const platform::Image& image, const QRectF& bounds)
{
    if (image.isNull())
        return;
    const QSizeF size = image.size();
    image.draw(painter, QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

} // namespace jxbasicheaderselectionbutton

JXBasicHeaderSelectionButton::JXBasicHeaderSelectionButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void JXBasicHeaderSelectionButton::setImage(const platform::Image& image)
{
    JXObjectAdditions::jxPerformBlockOnMainThread([this, image] {
        m_emptyImage = image;
        // The marked copy is laid out for the button's size at this moment, so the button should
        // have its final size before the image is set.
        m_contentImage
            = image.isNull() ? platform::Image() : jxbasicheaderselectionbutton::imageWithContentMark(image, size());
        update();
    });
}

void JXBasicHeaderSelectionButton::setShowsContentIndicator(bool shows)
{
    m_showsContentIndicator = shows;
    update();
}

QSize JXBasicHeaderSelectionButton::sizeHint() const
{
    // An image can enlarge the button but not shrink it below 24 by 22: one of 30 by 16 gives 30
    // by 22.
    return m_emptyImage.isNull() ? QSize(24, 22) : m_emptyImage.size().toSize().expandedTo(QSize(24, 22));
}

void JXBasicHeaderSelectionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The plate goes first, since anything painted before it would be covered.
    if (isChecked())
        PLMOnStateDrawing::drawOnStateBackground(painter, rect(), this);
    jxbasicheaderselectionbutton::drawCentred(painter, shownImage(), rect());
}

JXToggleButton::JXToggleButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
}

QSize JXToggleButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    // The icon's width counts even when no icon is set. A text 40 wide with an icon size of 16
    // gives 68.
    return QSize(text.width() + iconSize().width() + 12, std::max(22, text.height() + 6));
}

void JXToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isChecked())
        PLMOnStateDrawing::drawOnStateBackground(painter, rect(), this);
    if (!icon().isNull()) {
        const QRect iconRect(QPoint(0, 0), iconSize());
        // An icon alone is centred; beside a text it starts 4 from the left edge.
        icon().paint(&painter,
            text().isEmpty() ? QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), rect())
                             : iconRect.translated(4, (height() - iconSize().height()) / 2));
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text is centred in what remains to the right of the icon, or in the whole button
        // without one.
        painter.drawText(
            rect().adjusted(icon().isNull() ? 0 : iconSize().width() + 6, 0, 0, 0), Qt::AlignCenter, text());
    }
}
