/*
 * Fills the pane with a colour picked at paint time from the appearance and the grey flag.
 */
#include "app/inspector/PLMInspectorPaneBackgroundView.h"

#include "app/controls/PLMControlColors.h"

#include <QPaintEvent>
#include <QPainter>

PLMInspectorPaneBackgroundView::PLMInspectorPaneBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMInspectorPaneBackgroundView::setUsesGrayBackground(bool uses)
{
    m_usesGrayBackground = uses;
    update();
}

QColor PLMInspectorPaneBackgroundView::backgroundColor() const
{
    if (PLMControlColors::viewIsDark(this))
        return {};
    return m_usesGrayBackground ? QColor::fromRgbF(0.98, 0.98, 0.98) : QColor(Qt::white);
}

void PLMInspectorPaneBackgroundView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The invalid colour of the dark appearance skips the fill, so whatever lies behind the pane
    // shows through; otherwise the exposed part alone is filled.
    if (const QColor color = backgroundColor(); color.isValid()) {
        QPainter painter(this);
        painter.fillRect(event->rect(), color);
    }
}
