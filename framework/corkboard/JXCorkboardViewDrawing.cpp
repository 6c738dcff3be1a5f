#include "framework/corkboard/JXCorkboardView.h"

#include <QPainter>
#include <QPainterPath>

void JXCorkboardView::drawRect(QPainter& painter, QRectF dirtyRect)
{
    drawBackgroundColorInRect(painter, dirtyRect);
}

void JXCorkboardView::drawBackgroundColorInRect(QPainter& painter, QRectF rect)
{
    painter.fillRect(rect, m_backgroundColor);
}

void JXCorkboardView::drawBackgroundColorInPath(QPainter& painter, const QPainterPath& path)
{
    painter.fillPath(path, m_backgroundColor);
}

void JXCorkboardView::drawCardAtIndex_inRect(QPainter& painter, qsizetype index, QRectF card)
{
    drawCardAtIndex_inRect_allowsGhosts(painter, index, card, true);
}

void JXCorkboardView::drawCardAtIndex_inRect_allowsGhosts(
    QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts)
{
}

void JXCorkboardView::drawRoundedCardAtIndex_inRect_allowsGhosts(
    QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts)
{
}
