/*
 * Draws a tip's text and measures it beforehand through the same kind of private text layout, so
 * that a size computed by a caller agrees with what is painted. The static measuring functions and
 * paintEvent each build a PrivateLayout on the spot and drop it afterwards; the view itself keeps
 * just the text and two flags, whose setters ask for a repaint.
 */
#include "JXYellowTipView.h"

#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jxyellowtipview {

// A private text system holding the text in one container of the size, without line fragment padding.
struct PrivateLayout {
    PrivateLayout(const platform::AttributedString& text, QSizeF size)
        : storage(std::make_shared<platform::TextStorage>(text))
        , layoutManager(std::make_shared<platform::LayoutManager>())
        , container(std::make_shared<platform::TextContainer>(size))
    {
        // Must be zero before the layout runs: padding would take width from the lines, and the
        // text would wrap earlier than the measured width says.
        container->setLineFragmentPadding(0);
        layoutManager->setBackgroundLayoutEnabled(false);
        layoutManager->addTextContainer(container);
        storage->addLayoutManager(layoutManager);
        layoutManager->ensureLayoutForTextContainer(*container);
    }
    QRectF usedRect() const { return layoutManager->usedRectForTextContainer(*container); }

    std::shared_ptr<platform::TextStorage> storage;
    std::shared_ptr<platform::LayoutManager> layoutManager;
    std::shared_ptr<platform::TextContainer> container;
};

} // namespace jxyellowtipview

JXYellowTipView::JXYellowTipView(QWidget* parent)
    : QWidget(parent)
{
}

void JXYellowTipView::setShowsButtons(bool shows)
{
    m_showsButtons = shows;
    update();
}

void JXYellowTipView::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

void JXYellowTipView::setText(const platform::AttributedString& text)
{
    m_text = text;
    update();
}

double JXYellowTipView::naturalWidthForText(const platform::AttributedString& text)
{
    if (text.length() == 0)
        return 0;
    const jxyellowtipview::PrivateLayout layout(
        text, QSizeF(platform::TextContainer::Unlimited, platform::TextContainer::Unlimited));
    // Rounded up because a width even a fraction too small would wrap the last word when the text
    // is laid out at it.
    return std::ceil(layout.usedRect().width());
}

double JXYellowTipView::heightForText_desiredWidth(const platform::AttributedString& text, double width)
{
    if (text.length() == 0)
        return 25;
    const jxyellowtipview::PrivateLayout layout(text, QSizeF(width, platform::TextContainer::Unlimited));
    return std::ceil(layout.usedRect().height());
}

void JXYellowTipView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The card keeps 3 pixels free around it and 22 more below for the buttons; the text sits 10
    // inside it. A 260 by 100 view with buttons has a 254 by 72 card and a 234 by 52 text
    // rectangle at (13, 13). Sizing a view for its text therefore means adding 26 to the width and
    // 48 to the height, or 26 without buttons.
    QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (m_showsButtons)
        card.setHeight(card.height() - 22);
    if (m_drawsBackground) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(card, 2, 2);
        painter.fillPath(plate, QColor::fromRgbF(1.0f, 0.93f, 0.53f));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const QRectF textRect = card.adjusted(10, 10, -10, -10);
    if (m_text.length() > 0 && !textRect.isEmpty()) {
        jxyellowtipview::PrivateLayout layout(m_text, textRect.size());
        layout.layoutManager->drawTextContainer(
            painter, *layout.container, QRectF(QPointF(0, 0), textRect.size()), textRect.topLeft());
    }
    if (!m_drawsBackground) {
        // The divider between the confirmation's two buttons.
        const double x = std::round(card.left() + (card.width() - 1) / 2);
        painter.fillRect(QRectF(x, height() - 19, 1, 12), QColor::fromRgbF(1, 1, 1, 0.4f));
    }
}
