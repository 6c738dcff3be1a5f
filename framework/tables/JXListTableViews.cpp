/*
 * Paints the selected rows of two list styles: one reads its colours from the focus state at every
 * paint, so a focus or activation change needs no more than a viewport repaint, while the other
 * looks the same in either state.
 */
#include "JXListTableViews.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

JXTemplateListTableView::JXTemplateListTableView(QWidget* parent)
    : JXTableView(parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor::fromRgbF(0.91f, 0.92f, 0.94f));
    setPalette(colours);
    // Focus moving into or out of a cell's editor does not pass through the table's own focus
    // events, hence the application-wide signal. With this as context, the connection ends with
    // the table.
    connect(qApp, &QApplication::focusChanged, this, [this] { viewport()->update(); });
}

bool JXTemplateListTableView::isFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf only accepts widgets in the same window, so focus in a separate pop-up does not
    // count.
    return focus && (focus == this || isAncestorOf(focus)) && isActiveWindow();
}

void JXTemplateListTableView::highlightSelectedRow(QPainter& painter, const QRect& rowRect, int)
{
    const bool focused = isFocused();
    const QColor edge = focused ? QColor::fromRgbF(0.68f, 0.78f, 0.92f) : QColor::fromRgbF(0.79f, 0.83f, 0.91f);
    const QColor fill = focused ? QColor::fromRgbF(0.80f, 0.85f, 0.93f) : QColor::fromRgbF(0.86f, 0.89f, 0.93f);
    // One point shorter, so that adjacent selected rows keep their own edges with a gap between them.
    const QRect band(rowRect.x(), rowRect.y(), rowRect.width(), rowRect.height() - 1);
    painter.fillRect(band, edge);
    // A row 20 high gives a band of 19 and a fill of 17: the edge shows as one line above and one
    // below, with none at the sides.
    painter.fillRect(band.adjusted(0, 1, 0, -1), fill);
}

void JXTemplateListTableView::changeEvent(QEvent* event)
{
    JXTableView::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        viewport()->update();
}

void PLMListTableView::highlightSelectedRow(QPainter& painter, const QRect& rowRect, int)
{
    // Tied to the row's own top and bottom, so each selected row runs through the whole gradient.
    QLinearGradient gradient(rowRect.topLeft(), rowRect.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgbF(0.455f, 0.639f, 0.859f));
    gradient.setColorAt(1, QColor::fromRgbF(0.969f, 0.98f, 0.992f));
    painter.fillRect(rowRect, gradient);
}
