/*
 * Draws a rounded progress bar inside an item view's cell, using the same geometry and drawing
 * helpers as the widget. Colours and limits come from the delegate, while paint takes each row's
 * value from the model; both drawing routes end in drawBar.
 */
#include "framework/controls/JXProgressBarCell.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QApplication>
#include <QPainter>

JXProgressBarCell::JXProgressBarCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

JXProgressBarCell::~JXProgressBarCell() = default;

// Copied field by field because a QObject cannot be copied. The new cell has no parent and belongs
// to the caller.
std::unique_ptr<JXProgressBarCell> JXProgressBarCell::copy() const
{
    auto cell = std::make_unique<JXProgressBarCell>();
    // QColor is a value: the copy's colours are its own.
    cell->m_values = m_values;
    cell->m_rowHeight = m_rowHeight;
    cell->m_controlSize = m_controlSize;
    return cell;
}

QRectF JXProgressBarCell::barRectForCellFrame(const QRectF& cellFrame) const
{
    const double verticalInset = m_controlSize == ControlSize::Small ? 4 : 3;
    QRectF bar = QRectF(cellFrame.toAlignedRect()).adjusted(3, verticalInset, -3, -verticalInset);
    // Caps the bar at 8 high and centres it in the row. A regular cell 100 x 20 at the origin,
    // with no row height set, leaves 14 after the insets, so the bar becomes 94 x 8 at (3, 6). The
    // height is set after the top, since setTop keeps the bottom edge and changes the height.
    if (bar.height() > 8) {
        const double rowHeight = m_rowHeight > 0 ? m_rowHeight : cellFrame.height();
        bar.setTop(cellFrame.y() + JXProgressBarDrawing::roundedPosition((rowHeight - 8) * 0.5));
        bar.setHeight(8);
    }
    return bar;
}

JXProgressBarGeometry JXProgressBarCell::geometryForCellFrame(const QRectF& cellFrame) const
{
    return JXProgressBarGeometry::forRect(barRectForCellFrame(cellFrame), m_values, JXProgressBarGeometry::Form::Cell);
}

void JXProgressBarCell::drawInteriorWithFrame_inView(
    QPainter& painter, const QRectF& cellFrame, const QWidget* controlView) const
{
    drawBar(painter, cellFrame, m_values, controlView);
}

void JXProgressBarCell::drawBar(
    QPainter& painter, const QRectF& cellFrame, const JXProgressBarValues& values, const QWidget* controlView) const
{
    const QRectF bar = barRectForCellFrame(cellFrame);
    // Insets can use up a tiny cell: one 6 wide has no width left and draws nothing.
    if (bar.width() <= 0 || bar.height() <= 0)
        return;
    const JXProgressBarGeometry parts = JXProgressBarGeometry::forRect(bar, values, JXProgressBarGeometry::Form::Cell);
    const QPalette palette = controlView ? controlView->palette() : QApplication::palette();
    JXProgressBarDrawing::drawFill(painter, bar, values, parts, true);
    JXProgressBarDrawing::drawRoundedOutline(
        painter, bar, parts, JXProgressBarGeometry::Form::Cell, JXViewAdditions::usesDarkMode(controlView), palette);
}

void JXProgressBarCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QVariant value = index.data(Qt::EditRole);
    if (!value.isValid())
        value = index.data(Qt::DisplayRole);
    // The row's value goes into a local copy, so one delegate can serve many rows without
    // changing. Data that does not convert to a number counts as 0.
    JXProgressBarValues values = m_values;
    values.value = value.toDouble();
    // The painter is shared with the view, so its state is put back for the next cell.
    painter->save();
    drawBar(*painter, QRectF(option.rect), values, option.widget);
    painter->restore();
}
