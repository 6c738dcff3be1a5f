// The chip views' shared mouse handling and tracking rectangles.

#include "JXColorChipPickerView.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

JXColorChipPickerView::JXColorChipPickerView(QWidget* parent)
    : QWidget(parent)
{
    JXInitRectArray(&m_colorChipRects);
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // highlight nothing.
    setMouseTracking(true);
}

JXColorChipPickerView::~JXColorChipPickerView()
{
    JXEmptyRectArray(&m_colorChipRects);
}

// Right and bottom edges are excluded, so a point on the edge shared by two neighbouring
// rectangles belongs to just one of them.
bool JXColorChipPickerView::mouseInRect(QPointF point, const QRectF& rect)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

// Chips are grown by half a point on each side: one from 10 to 20 accepts 9.5 up to, but not
// including, 20.5. Where grown chips overlap the lowest index wins; -1 means no chip. Clamping to
// the array's own count keeps a larger count from reading past it.
qsizetype JXColorChipPickerView::indexOfGrownChipAtPoint(QPointF point, qsizetype count) const
{
    const qsizetype chips = std::min(count, qsizetype(m_colorChipRects.count));
    for (qsizetype index = 0; index < chips; ++index) {
        if (mouseInRect(point, m_colorChipRects.array[index].adjusted(-0.5, -0.5, 0.5, 0.5)))
            return index;
    }
    return -1;
}

void JXColorChipPickerView::emptyChipRects()
{
    JXEmptyRectArray(&m_colorChipRects);
}

qint64 JXColorChipPickerView::addTrackingRect(const QRectF& rect)
{
    const qint64 tag = m_nextTrackingTag++;
    // Not assumed to hold the mouse: the first move inside enters it.
    m_trackingRects.append({tag, rect, false});
    return tag;
}

// Drops the rectangles whose tags are in m_trackingRectTags and the one tagged m_gridTrackingTag,
// where 0 stands for none; others stay.
void JXColorChipPickerView::removeTrackingRects()
{
    for (qint64 tag : std::as_const(m_trackingRectTags))
        m_trackingRects.removeIf([tag](const TrackingRect& rect) { return rect.tag == tag; });
    m_trackingRectTags.clear();
    if (m_gridTrackingTag > 0) {
        const qint64 grid = m_gridTrackingTag;
        m_trackingRects.removeIf([grid](const TrackingRect& rect) { return rect.tag == grid; });
        m_gridTrackingTag = 0;
    }
}

void JXColorChipPickerView::resetCursorRects()
{
    // Old rectangles go first, otherwise each resize would leave stale ones reacting to the mouse.
    removeTrackingRects();
    addTrackingRects();
}

void JXColorChipPickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resetCursorRects();
}

void JXColorChipPickerView::highlight(qsizetype index)
{
    m_selectedIndex = index;
    updateSelectedColor();
    update();
}

void JXColorChipPickerView::mouseEntered(QPointF point)
{
    highlight(indexOfColorChipAtPoint(point));
}

void JXColorChipPickerView::mouseExited(qint64 trackingTag, QPointF point)
{
    // Leaving the outer rectangle leaves the view's chips; leaving one chip is moving to the next.
    highlight(trackingTag == m_gridTrackingTag ? -1 : indexOfColorChipAtPoint(point));
}

// Compares each rectangle's stored inside flag with the new position and reports only changes.
// Handlers run after the loop, on collected tags, so they never act on a half-updated list. Exits
// come before entries, so that on a move between rectangles the entered position decides the final
// highlight. With left set, every rectangle counts as outside.
void JXColorChipPickerView::trackMouse(QPointF point, bool left)
{
    QList<qint64> exited;
    QList<qint64> entered;
    for (TrackingRect& rect : m_trackingRects) {
        const bool inside = !left && mouseInRect(point, rect.rect);
        if (inside == rect.inside)
            continue;
        rect.inside = inside;
        (inside ? entered : exited).append(rect.tag);
    }
    for (qint64 tag : std::as_const(exited))
        mouseExited(tag, point);
    if (!entered.isEmpty())
        mouseEntered(point);
}

void JXColorChipPickerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    trackMouse(point, false);
    // A drag looks the chip up directly, even when no tracking rectangle was crossed; off the
    // chips the index is -1 and the highlight clears.
    if (event->buttons() & Qt::LeftButton) {
        const qsizetype index = indexOfColorChipAtPoint(point);
        if (index != m_selectedIndex)
            highlight(index);
    }
}

void JXColorChipPickerView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    trackMouse(mapFromGlobal(QCursor::pos()), true);
}

// Pressing only highlights; the pick is made on release, so the user can still slide to another
// chip or off the chips.
void JXColorChipPickerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype index = indexOfColorChipAtPoint(event->position());
    if (index != m_selectedIndex)
        highlight(index);
}

void JXColorChipPickerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype index = indexOfColorChipAtPoint(event->position());
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        updateSelectedColor();
        // Drawn highlighted before the delegate acts (it may close the palette).
        repaint();
    }
    if (m_selectedIndex == -1)
        return;
    // The delegate may close the palette and with it this view.
    const QPointer<JXColorChipPickerView> alive(this);
    // An empty answer counts as not taken and keeps the highlight. The guard is tested first
    // because highlight would touch a destroyed view.
    const std::optional<bool> taken = tellDelegateOfPick(colorForPickAtIndex(m_selectedIndex));
    if (alive && taken.value_or(false))
        highlight(-1);
}
