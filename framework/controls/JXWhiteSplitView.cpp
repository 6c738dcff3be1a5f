/*
 * Dividers count as drawn, but the drawing override is empty.
 */
#include "JXWhiteSplitView.h"

JXWhiteSplitView::JXWhiteSplitView(QWidget* parent)
    : platform::SplitView(parent)
{
}

JXWhiteSplitView::~JXWhiteSplitView() = default;

void JXWhiteSplitView::drawDividerInRect(QPainter&, const QRect&, int) { }
