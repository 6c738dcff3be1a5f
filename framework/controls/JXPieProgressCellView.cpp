/*
 * Hands a cell's value to a child pie and keeps that pie square as the cell is resized.
 */
#include "framework/controls/JXPieProgressCellView.h"

#include "framework/controls/JXPieProgressView.h"

#include <algorithm>

JXPieProgressCellView::JXPieProgressCellView(QWidget* parent)
    : QWidget(parent)
    , m_progressView(new JXPieProgressView(this))
{
    m_progressView->setMargin(1);
}

JXPieProgressView* JXPieProgressCellView::progressView() const
{
    return m_progressView;
}

void JXPieProgressCellView::setObjectValue(const QVariant& value)
{
    // Stored even when it isn't a number, so the value and the pie can differ: after 0.5 and then
    // "abc" the pie still shows 0.5.
    m_objectValue = value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        m_progressView->setDoubleValue(number);
}

void JXPieProgressCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pie keeps square in the middle of the cell.
    const int side = std::min(width(), height());
    // A 40 by 16 cell gives a square of 16 at x 12, y 0.
    m_progressView->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}
