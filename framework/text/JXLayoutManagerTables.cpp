/*
 * Draws a table block's background through the base class, using a recoloured block when an
 * override text colour is set, and then outlines blocks without a left border while invisibles are
 * shown.
 */
#include "JXLayoutManager.h"

#include "framework/text/JXTextTableBlockAdditions.h"
#include "platform/text/TextBlock.h"

#include <QPainter>

void JXLayoutManager::drawBackgroundForTextBlock(
    QPainter& painter, const platform::TextTableBlock& block, QRectF frame, platform::Range characterRange)
{
    if (m_overrideTextColor.isValid())
        platform::LayoutManager::drawBackgroundForTextBlock(painter,
            JXTextTableBlockAdditions::blockRecoloredForOverrideTextColor_overrideType(
                block, m_overrideTextColor, m_textColorOverrideType),
            frame, characterRange);
    else
        platform::LayoutManager::drawBackgroundForTextBlock(painter, block, frame, characterRange);
    // Only the left border's width is tested. The outline comes after the background, which could
    // otherwise cover it.
    if (m_showsInvisibles
        && block.width(platform::TextBlock::Layer::Border, platform::TextBlock::Edge::MinX).value == 0) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_invisiblesColor, 0.5));
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
        painter.restore();
    }
}
