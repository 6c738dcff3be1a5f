/*
 * Paints a bar in layers: the line along the top, then the coloured field if messages are shown,
 * then the text if there is one. Both setters only store their value and ask for a repaint, so the
 * flag and the string can be set in either order, and a hidden message is kept until it is shown
 * again.
 */
#include "PLMBorderedMessageView.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextLayoutFonts.h"

#include <QFontMetricsF>
#include <QPainter>

PLMBorderedMessageView::PLMBorderedMessageView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMBorderedMessageView::setShowsMessage(bool shows)
{
    m_showsMessage = shows;
    update();
}

void PLMBorderedMessageView::setMessageString(const QString& message)
{
    m_messageString = message;
    update();
}

void PLMBorderedMessageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), 1), PLMControlColors::frameLineColor(this));
    if (!m_showsMessage)
        return;
    // One point is left free on each side, so the field starts at y 1 and does not cover the line
    // at y 0.
    const QRectF inset = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool dark = PLMControlColors::viewIsDark(this);
    painter.fillRect(inset, dark ? QColor::fromRgbF(0.53f, 0.46f, 0.31f) : QColor::fromRgbF(1.0f, 0.96f, 0.64f));
    // Showing an empty message still leaves the coloured field painted; only
    // setShowsMessage(false) removes it.
    if (m_messageString.isEmpty())
        return;
    const QFont font = platform::TextLayoutFonts::instance().layoutFont(platform::FontManager::systemFont());
    painter.setFont(font);
    painter.setPen(platform::labelColor(palette()));
    // A message too long for the bar ends in an ellipsis; in a bar 200 points wide the text has
    // 198.
    const QString shown = QFontMetricsF(font).elidedText(m_messageString, Qt::ElideRight, inset.width());
    painter.drawText(inset, Qt::AlignCenter | Qt::TextSingleLine, shown);
}
