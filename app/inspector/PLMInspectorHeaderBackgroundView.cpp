/*
 * Recentres the child when it is set and again after each resize, both through centerView.
 */
#include "app/inspector/PLMInspectorHeaderBackgroundView.h"

#include "app/inspector/PLMInspectorSections.h"

#include <QResizeEvent>

PLMInspectorHeaderBackgroundView::PLMInspectorHeaderBackgroundView(QWidget* parent)
    : PLMHeaderBackgroundView(parent)
{
}

void PLMInspectorHeaderBackgroundView::setCenteredView(QWidget* view)
{
    m_centeredView = view;
    centerView();
}

void PLMInspectorHeaderBackgroundView::centerView()
{
    if (!m_centeredView)
        return;
    const QRect frame = m_centeredView->geometry();
    // A 101-wide bar with a 40-wide child gives 30.5, rounded to 31; a child wider than the bar
    // gets a negative x.
    const int x = int(PLMInspectorSections::round((width() - frame.width()) / 2.0));
    if (frame.x() != x)
        m_centeredView->move(x, frame.y());
}

void PLMInspectorHeaderBackgroundView::resizeEvent(QResizeEvent* event)
{
    PLMHeaderBackgroundView::resizeEvent(event);
    centerView();
}
