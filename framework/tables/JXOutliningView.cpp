/*
 * Connects the row drawing state to the outline: each time a row is painted or a cell is prepared,
 * a fresh row view is filled from the current selection, editing state and background. It also
 * reports focus moves to the delegate and fits the field editor between the row's edge lines.
 */
#include "JXOutliningView.h"

#include "platform/text/TextView.h"

#include <QApplication>
#include <QPainter>

void JXOutliningViewDelegate::outlineView_didChangeFirstResponder_oldFirstResponder(
    JXOutliningView&, QWidget*, QWidget*)
{
}

JXOutliningView::JXOutliningView(QWidget* parent)
    : JXRoundedSelectionOutlineView(parent)
{
    m_sendsEditPreparationMessages = false;
    m_escapeEditsOnlyTextCells = false;
    // The signal covers the whole application, so moves that neither leave nor enter this view or
    // its descendants are filtered out. A move between two widgets inside is reported too.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inside = [this](QWidget* widget) { return widget && (widget == this || isAncestorOf(widget)); };
        if (m_outliningDelegate && old != now && (inside(old) || inside(now)))
            m_outliningDelegate->outlineView_didChangeFirstResponder_oldFirstResponder(*this, now, old);
    });
}

JXOutliningView::~JXOutliningView()
{
    // Cut here because the lambda uses this class's members, while QObject would drop the
    // connection only after they are gone.
    disconnect(m_focusWatch);
}

void JXOutliningView::setDelegate(JXOutliningViewDelegate* delegate)
{
    // Kept with its own type for the focus messages; the base class gets the same object for the
    // rest.
    m_outliningDelegate = delegate;
    JXRoundedSelectionOutlineView::setDelegate(delegate);
}

JXOutliningRowView JXOutliningView::rowViewAtRow(int row) const
{
    // Returned by value as a snapshot: changing it does not affect the view, and it does not
    // follow later selection changes.
    JXOutliningRowView rowView;
    rowView.setBackgroundColor(backgroundColor());
    rowView.setEditedRow(isEditingWithFieldEditor() && editedRow() == row);
    rowView.setPreviousRowSelected(row > 0 && isRowSelected(row - 1));
    rowView.setNextRowSelected(isRowSelected(row + 1));
    return rowView;
}

void JXOutliningView::drawBackgroundInClipRect(QPainter& painter, const QRect& clip)
{
    // The fill comes first so that the empty message stays visible on top of it.
    painter.fillRect(clip, backgroundColor());
    if (numberOfRows() == 0)
        drawEmptyMessageInClipRect(painter, clip);
}

void JXOutliningView::highlightSelectionInClipRect(QPainter& painter, const QRect& clip)
{
    const bool emphasized = isFocused();
    const QColor controlBackground = palette().color(QPalette::Base);
    for (const qsizetype row : selectedRowIndexes()) {
        const QRect bounds = rectOfRow(int(row));
        // Selected rows outside the clip cost no row view and no drawing.
        if (bounds.intersects(clip))
            rowViewAtRow(int(row)).drawSelectionInRect(
                painter, QRectF(bounds), QRectF(clip), emphasized, true, controlBackground);
    }
}

void JXOutliningView::delegateWillDisplayCell(platform::Cell& cell, const platform::TableColumn& column, int row)
{
    // The base class runs first so that the style set below is the one that stays.
    JXRoundedSelectionOutlineView::delegateWillDisplayCell(cell, column, row);
    // Cell contents never take their selected look.
    cell.setBackgroundStyle(rowViewAtRow(row).interiorBackgroundStyle());
}

void JXOutliningView::editColumn_row_withEvent_select(int column, int row, const platform::Event* event, bool select)
{
    JXRoundedSelectionOutlineView::editColumn_row_withEvent_select(column, row, event, select);
    // The field editor stands on the row's background, inside the row's edge lines.
    if (platform::TextView* editor = fieldEditor(false); editor && isEditingWithFieldEditor()) {
        // One pixel goes from the top and one from the bottom, so an editor 20 high becomes 18 and
        // leaves both lines uncovered.
        editor->setGeometry(editor->geometry().adjusted(0, 1, 0, -1));
        editor->setBackgroundColor(backgroundColor());
        editor->setDrawsBackground(true);
    }
}
