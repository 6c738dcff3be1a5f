/*
 * Learns a column arrangement from the children's frames and reapplies it at other sizes.
 * updateOrderedSubviewsWithViews is the learning step, run from awakeFromNib and childEvent, and
 * it fills the borders and the total padding. columnFramesForSize turns those into frames without
 * touching a widget. setFrame and resizeEvent then apply the frames by index to orderedSubviews,
 * so both lists must keep the same order.
 */
#include "JXProportionalColumnsView.h"

#include <QChildEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

JXProportionalColumnsView::JXProportionalColumnsView(QWidget* parent)
    : QWidget(parent)
{
}

JXProportionalColumnsView::~JXProportionalColumnsView() = default;

QList<QWidget*> JXProportionalColumnsView::childViews() const
{
    return findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

QList<QWidget*> JXProportionalColumnsView::orderedSubviews() const
{
    // The stored pointers are QPointers, which turn null when a view is deleted, so the result can
    // be shorter than the stored list.
    QList<QWidget*> views;
    for (const QPointer<QWidget>& view : m_orderedSubviews)
        if (view)
            views << view.data();
    return views;
}

void JXProportionalColumnsView::awakeFromNib()
{
    updateOrderedSubviewsWithViews(childViews());
}

void JXProportionalColumnsView::updateOrderedSubviewsWithViews(const QList<QWidget*>& views)
{
    QList<QWidget*> ordered = views;
    // Stable, so views with the same x keep the order in which they were passed.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const QWidget* a, const QWidget* b) { return a->geometry().x() < b->geometry().x(); });
    m_orderedSubviews.clear();
    m_topBorders.clear();
    m_bottomBorders.clear();
    // Qt's y grows downwards: the top border is the column's y, the bottom one what lies below it.
    const int height = this->height();
    // With rightEdge starting at 0, the first step adds the left margin. In a view 320 wide with
    // columns at x 10 and 170, each 140 wide, spaces is 10 + 20 = 30, the right margin 10 and the
    // total padding 40.
    double spaces = 0;
    double rightEdge = 0;
    for (QWidget* view : ordered) {
        const QRect frame = view->geometry();
        m_orderedSubviews << view;
        m_topBorders << frame.y();
        m_bottomBorders << height - (frame.y() + frame.height());
        spaces += frame.x() - rightEdge;
        rightEdge = frame.x() + frame.width();
    }
    // Learning overwrites values given through the border and padding setters, so those have to be
    // set again after it.
    m_leftBorder = ordered.isEmpty() ? 0 : ordered.first()->geometry().x();
    m_rightBorder = width() - rightEdge;
    m_totalPadding = m_rightBorder + spaces;
}

QList<QRect> JXProportionalColumnsView::columnFramesForSize(const QSize& size) const
{
    const QList<QWidget*> columns = orderedSubviews();
    // The smaller count keeps the border lookups below in range.
    const qsizetype n = std::min(columns.size(), m_topBorders.size());
    QList<QRect> frames;
    if (n == 0)
        return frames;
    const double W = size.width();
    const double H = size.height();
    const double w = std::round((W - m_totalPadding) / double(n));
    // Only the space between columns is shared out. Continuing the example at width 420: w is (420
    // - 40) / 2 = 190, the gap (40 - 10 - 10) / 1 = 20, and the columns start at 10 and 220.
    const double gap = n > 1 ? std::round((m_totalPadding - m_leftBorder - m_rightBorder) / double(n - 1)) : 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double top = m_topBorders.at(i);
        double height = H - top - m_bottomBorders.at(i);
        if (m_maxHeight > 0)
            height = std::min(m_maxHeight, height);
        // The last column is placed from the right edge, so what rounding leaves over lands in the
        // gap before it and the right margin stays exact. A single column takes the first branch
        // and keeps the left margin.
        double x = i * (gap + w) + m_leftBorder;
        if (i == 0)
            x = m_leftBorder;
        else if (i == n - 1)
            x = W - w - m_rightBorder;
        // A view lower than a column's top and bottom distances together gives a height of 0, not
        // a negative one.
        frames << QRect(int(x), int(top), int(w), int(std::max(0.0, height)));
    }
    return frames;
}

void JXProportionalColumnsView::setFrame(const QRect& frame)
{
    const QList<QRect> frames = columnFramesForSize(frame.size());
    // setGeometry can call resizeEvent at once; the flag makes it return early, so the columns are
    // placed once, by the loop below.
    m_layingOut = true;
    setGeometry(frame);
    const QList<QWidget*> columns = orderedSubviews();
    for (qsizetype i = 0; i < frames.size(); ++i)
        columns.at(i)->setGeometry(frames.at(i));
    m_layingOut = false;
}

void JXProportionalColumnsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_layingOut)
        return;
    const QList<QRect> frames = columnFramesForSize(event->size());
    const QList<QWidget*> columns = orderedSubviews();
    for (qsizetype i = 0; i < frames.size(); ++i)
        columns.at(i)->setGeometry(frames.at(i));
}

void JXProportionalColumnsView::setMaxHeight(double height)
{
    // The cap is also read by columnFramesForSize. Raising or removing it makes no column taller
    // here; that comes with the next layout.
    m_maxHeight = height;
    if (height <= 0)
        return;
    // Qt's y grows downwards, so a shorter column keeps its y and with it its top edge.
    for (QWidget* view : orderedSubviews())
        if (view->height() > height)
            view->resize(view->width(), int(height));
}

void JXProportionalColumnsView::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // A view removed is already gone from the children here (and may be half destroyed), so the rest are
    // relearned.
    if ((event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        || event->type() == QEvent::ChildRemoved)
        updateOrderedSubviewsWithViews(childViews());
}
