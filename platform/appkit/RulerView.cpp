/*
 * Draws a ruler along a scroll view's edge and lets the user drag markers on it. Marker locations
 * are kept in the client view's unscaled coordinates; rulerPositionForLocation and its inverse
 * convert them to and from ruler pixels, and drawing, hit testing and dragging all rely on that
 * pair. A drag starts in mousePressEvent or trackNewMarker, passes through dragTo for each move
 * and ends in mouseReleaseEvent, with the client asked for permission and for the final location
 * on the way. The dragged marker exists both in m_dragged and in m_markers, and the two copies are
 * matched by value, so they have to change together.
 */
#include "RulerView.h"

#include "platform/appkit/ScrollView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace rulerview {

// One measurement unit: points is its length in client coordinates at scale 1.
struct Unit {
    QString name;
    double points;
    // Hash marks between two labelled marks, finest first; the finest that keeps marks apart is drawn.
    QList<int> subdivisions;
};

// The order matters: it is the order of measurementUnitNames(), and the first entry is the
// fallback of unitNamed().
const QList<Unit>& units()
{
    static const QList<Unit> list {
        {QStringLiteral("Inches"), 72.0, {8, 4, 2}},
        {QStringLiteral("Centimeters"), 28.35, {10, 2}},
        {QStringLiteral("Points"), 1.0, {10, 5, 2}},
        {QStringLiteral("Picas"), 12.0, {12, 6, 2}},
    };
    return list;
}

// An unknown name gives the first unit, inches, so callers always get a valid reference into the
// static list.
const Unit& unitNamed(const QString& name)
{
    for (const Unit& unit : units()) {
        if (unit.name == name)
            return unit;
    }
    return units().first();
}

constexpr double MinimumLabelSpacing = 30; // pixels between two labels
constexpr double MinimumMarkSpacing = 3.5; // pixels between two hash marks
constexpr double MarkerWidth = 9;
constexpr double RemovalDistance = 16; // pixels beyond the ruler that take a marker off

} // namespace rulerview

using namespace rulerview;

RulerView::RulerView(ScrollView* scrollView, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent ? parent : scrollView)
    , m_scrollView(scrollView)
    , m_orientation(orientation)
    , m_measurementUnits(defaultMeasurementUnits())
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

RulerView::~RulerView() = default;

QStringList RulerView::measurementUnitNames()
{
    QStringList names;
    for (const Unit& unit : units())
        names.append(unit.name);
    return names;
}

// Any measurement system other than the metric one gives inches.
QString RulerView::defaultMeasurementUnits(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::MetricSystem ? QStringLiteral("Centimeters")
                                                               : QStringLiteral("Inches");
}

void RulerView::setMeasurementUnits(const QString& units)
{
    // Unknown names are ignored, so the current units stay in force.
    if (!measurementUnitNames().contains(units) || units == m_measurementUnits)
        return;
    m_measurementUnits = units;
    setNeedsDisplayInRect(rect());
}

double RulerView::pointsPerUnit(const QString& units)
{
    return unitNamed(units).points;
}

void RulerView::setClientView(QWidget* view, RulerClient* client)
{
    if (view == m_clientView && client == m_client)
        return;
    m_clientView = view;
    // A client is kept only together with a view. Markers and a drag under way belong to the
    // former client and are dropped, after which dragTo does nothing until a new drag starts.
    m_client = view ? client : nullptr;
    m_markers.clear();
    m_dragged.reset();
    setNeedsDisplayInRect(rect());
}

void RulerView::setOriginOffset(double offset)
{
    m_originOffset = offset;
    setNeedsDisplayInRect(rect());
}

void RulerView::setRuleThickness(double thickness)
{
    // The thickness affects how the scroll view lays out its parts, so it is told to tile again;
    // no repaint is requested here.
    m_ruleThickness = thickness;
    if (m_scrollView)
        m_scrollView->tile();
}

void RulerView::setReservedThicknessForMarkers(double thickness)
{
    m_reservedThicknessForMarkers = thickness;
    if (m_scrollView)
        m_scrollView->tile();
}

void RulerView::setMarkers(const QList<RulerMarker>& markers)
{
    // The early return lets a client set the same markers repeatedly without causing repaints.
    if (markers == m_markers)
        return;
    m_markers = markers;
    setNeedsDisplayInRect(markerBandRect());
}

void RulerView::addMarker(const RulerMarker& marker)
{
    m_markers.append(marker);
    setNeedsDisplayInRect(markerBandRect());
}

void RulerView::removeMarker(const RulerMarker& marker)
{
    if (m_markers.removeOne(marker))
        setNeedsDisplayInRect(markerBandRect());
}

double RulerView::clientScale() const
{
    // The client's method takes a non-const ruler, hence the cast in this const method. Without
    // both a client and a view, one location unit is one pixel.
    return m_client && m_clientView ? m_client->rulerViewClientScale(const_cast<RulerView&>(*this)) : 1.0;
}

double RulerView::rulerPositionForLocation(double location) const
{
    const double scaled = location * clientScale();
    if (!m_clientView)
        return scaled;
    const QPointF inClient = m_orientation == Qt::Horizontal ? QPointF(scaled, 0) : QPointF(0, scaled);
    // Going through global coordinates takes the client view's present scroll position into
    // account, whatever widgets lie between the two. The result therefore changes with scrolling
    // and must not be cached.
    const QPointF here = mapFromGlobal(m_clientView->mapToGlobal(inClient));
    return m_orientation == Qt::Horizontal ? here.x() : here.y();
}

double RulerView::locationForRulerPosition(double position) const
{
    // Inverts rulerPositionForLocation: the position of location 0 carries the whole shift, and
    // the scale does the rest. With location 0 at pixel 20 and a scale of 2, pixel 120 gives (120
    // - 20) / 2 = 50.
    const double zero = rulerPositionForLocation(0);
    return (position - zero) / clientScale();
}

double RulerView::along(QPointF point) const
{
    return m_orientation == Qt::Horizontal ? point.x() : point.y();
}

double RulerView::across(QPointF point) const
{
    return m_orientation == Qt::Horizontal ? point.y() : point.x();
}

// The marker band is the outer strip, at the top of a horizontal ruler or the left of a vertical
// one; ruleRect() is what remains towards the document.
QRectF RulerView::markerBandRect() const
{
    return m_orientation == Qt::Horizontal ? QRectF(0, 0, width(), m_reservedThicknessForMarkers)
                                           : QRectF(0, 0, m_reservedThicknessForMarkers, height());
}

QRectF RulerView::ruleRect() const
{
    // The clamp keeps the rectangle from getting a negative size when the widget is thinner than
    // the band.
    return m_orientation == Qt::Horizontal
        ? QRectF(0, m_reservedThicknessForMarkers, width(), std::max(0.0, height() - m_reservedThicknessForMarkers))
        : QRectF(m_reservedThicknessForMarkers, 0, std::max(0.0, width() - m_reservedThicknessForMarkers), height());
}

QRectF RulerView::rectForMarker(const RulerMarker& marker) const
{
    const double band = m_reservedThicknessForMarkers;
    const double centre = rulerPositionForLocation(marker.location);
    // The first-line indent takes the outer half of the band, the head indent the inner half.
    double start = 0;
    // With a band of 10 pixels, a first-line indent covers 0 to 5 across the ruler, a head indent
    // 5 to 10, and the other kinds 0 to 10. Two indents at one location can thus be grabbed
    // separately.
    double extent = band;
    if (marker.kind == RulerMarkerKind::FirstLineIndent)
        extent = band / 2;
    else if (marker.kind == RulerMarkerKind::HeadIndent) {
        start = band / 2;
        extent = band / 2;
    }
    return m_orientation == Qt::Horizontal ? QRectF(centre - MarkerWidth / 2, start, MarkerWidth, extent)
                                           : QRectF(start, centre - MarkerWidth / 2, extent, MarkerWidth);
}

std::optional<int> RulerView::markerIndexAtPoint(QPointF point) const
{
    // Runs backwards because later markers are painted over earlier ones, so the one seen on top
    // is hit first. The box is widened by a pixel on each side to make it easier to grab.
    for (qsizetype index = m_markers.size() - 1; index >= 0; --index) {
        if (rectForMarker(m_markers.at(index)).adjusted(-1, -1, 1, 1).contains(point))
            return int(index);
    }
    return std::nullopt;
}

// --- Drawing

QSize RulerView::sizeHint() const
{
    // Rounded up so that a fractional thickness is not cut off; the 200 along the ruler is only a
    // nominal length.
    const int thickness = int(std::ceil(requiredThickness()));
    return m_orientation == Qt::Horizontal ? QSize(200, thickness) : QSize(thickness, 200);
}

void RulerView::setNeedsDisplayInRect(QRectF rect)
{
    // Aligning rounds outwards, so partly covered pixels are repainted too, and clipping to the
    // widget discards requests that lie wholly outside it.
    const QRect dirty = rect.toAlignedRect().intersected(this->rect());
    if (dirty.isEmpty())
        return;
    m_needsDisplayRegion += dirty;
    update(dirty);
}

void RulerView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawRect(painter, QRectF(event->rect()));
    // The region collects requests between paints, alongside Qt's own update region, and starts
    // empty again after each paint.
    m_needsDisplayRegion = QRegion();
}

void RulerView::drawRect(QPainter& painter, QRectF rect)
{
    // The order is the stacking order: the background would cover anything drawn before it, and
    // the edge line goes over the marks and markers.
    drawBackgroundInRect(painter, rect);
    drawHashMarksAndLabelsInRect(painter, rect);
    drawMarkersInRect(painter, rect);
    // The edge towards the document.
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    const QRectF edge = m_orientation == Qt::Horizontal ? QRectF(0, bounds.bottom() - 1, bounds.width(), 1)
                                                        : QRectF(bounds.right() - 1, 0, 1, bounds.height());
    painter.fillRect(edge.intersected(rect), palette().color(QPalette::Mid));
}

void RulerView::drawBackgroundInRect(QPainter& painter, QRectF rect)
{
    painter.fillRect(rect.intersected(QRectF(QPointF(0, 0), QSizeF(size()))), palette().color(QPalette::Window));
}

void RulerView::drawHashMarksAndLabelsInRect(QPainter& painter, QRectF rect)
{
    const Unit& unit = unitNamed(m_measurementUnits);
    const double pixelsPerUnit = unit.points * clientScale();
    // A scale of zero or less would break the divisions below and keep the label step from
    // growing.
    if (pixelsPerUnit <= 0)
        return;
    // Labels every 1, 2, 5, 10, 20, 50 ... units, the first that leaves room.
    double labelStep = 1;
    // The factors run 2, 2.5, 2 and repeat, giving 2, 5, 10, 20, 50, 100. Centimeters at scale 1
    // take 28.35 pixels, less than 30, so the step becomes 2 (56.7 pixels); points need a step of
    // 50. The limit of 30 rounds ends the loop at extremely small scales.
    for (int factor = 0; labelStep * pixelsPerUnit < MinimumLabelSpacing && factor < 30; ++factor)
        labelStep *= (factor % 3 == 1) ? 2.5 : 2;
    int subdivisions = 1;
    for (int candidate : unit.subdivisions) {
        // For inches at scale 1, 72 / 8 = 9 pixels is wide enough, so eighths are drawn; at scale
        // 0.5, 36 / 8 = 4.5 still passes. When no candidate fits, only the labelled marks remain.
        if (labelStep * pixelsPerUnit / candidate >= MinimumMarkSpacing) {
            subdivisions = candidate;
            break;
        }
    }
    const QRectF rule = ruleRect();
    const double ruleDepth = m_orientation == Qt::Horizontal ? rule.height() : rule.width();
    const double ruleFar = m_orientation == Qt::Horizontal ? rule.bottom() : rule.right();
    // Labels count from the origin offset, whereas marker locations count from the client's own
    // zero.
    const double zero = rulerPositionForLocation(m_originOffset);
    // Rounded down to a whole label step at or before the dirty area, also for negative values, so
    // labels keep their places in partial repaints and a label starting just before the area is
    // still drawn.
    const double firstUnit = std::floor((along(rect.topLeft()) - zero) / pixelsPerUnit / labelStep) * labelStep;
    const double lastUnit = (along(rect.bottomRight()) - zero) / pixelsPerUnit;
    const QColor markColor = palette().color(QPalette::WindowText);
    QFont font = this->font();
    font.setPixelSize(9);
    painter.save();
    painter.setFont(font);
    painter.setPen(markColor);
    for (double major = firstUnit; major <= lastUnit + labelStep; major += labelStep) {
        for (int part = 0; part < subdivisions; ++part) {
            const double position = zero + (major + labelStep * part / subdivisions) * pixelsPerUnit;
            // The labelled mark is longest, and the middle one is of medium length when the count
            // is even: with 8 subdivisions, part 4 gets 0.4 of the depth and the others 0.2.
            const double length = part == 0                           ? ruleDepth * 0.6
                : (subdivisions % 2 == 0 && part == subdivisions / 2) ? ruleDepth * 0.4
                                                                      : ruleDepth * 0.2;
            // Marks end one pixel short of the far side, which is left to the edge line. Flooring
            // the position puts them on whole pixels.
            const QRectF mark = m_orientation == Qt::Horizontal
                ? QRectF(std::floor(position), ruleFar - 1 - length, 1, length)
                : QRectF(ruleFar - 1 - length, std::floor(position), length, 1);
            if (mark.intersects(rect))
                painter.fillRect(mark, markColor);
        }
        const QString label = QString::number(major, 'g', 6);
        if (m_orientation == Qt::Horizontal)
            painter.drawText(QPointF(std::floor(zero + major * pixelsPerUnit) + 2, rule.top() + 9), label);
        else
            painter.drawText(QPointF(rule.left() + 1, std::floor(zero + major * pixelsPerUnit) + 10), label);
    }
    painter.restore();
}

void RulerView::drawMarkersInRect(QPainter& painter, QRectF rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = palette().color(QPalette::WindowText);
    painter.setPen(QPen(color, 1));
    for (const RulerMarker& marker : std::as_const(m_markers)) {
        const QRectF box = rectForMarker(marker);
        if (!box.intersects(rect))
            continue;
        // Shapes drawn for a horizontal ruler, turned for a vertical one.
        painter.save();
        // On a vertical ruler the box is as high as a marker is wide, so its sides are swapped in
        // the last shift. The quarter turn about the centre then makes the shape's lower end point
        // right, towards the document.
        if (m_orientation == Qt::Vertical) {
            painter.translate(box.center());
            painter.rotate(-90);
            painter.translate(-QPointF(box.height() / 2, box.width() / 2));
        } else {
            painter.translate(box.topLeft());
        }
        const double w = MarkerWidth;
        const double h = m_orientation == Qt::Horizontal ? box.height() : box.width();
        QPainterPath path;
        switch (marker.kind) {
        case RulerMarkerKind::FirstLineIndent:
            path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(w, 0), QPointF(w / 2, h)}));
            painter.fillPath(path, color);
            break;
        case RulerMarkerKind::HeadIndent:
        case RulerMarkerKind::TailIndent:
            // The triangle is at most w / 2 + 2 = 6.5 pixels high and stands on the inner side of
            // its box, so a tail indent does not stretch over the whole band.
            path.addPolygon(QPolygonF({QPointF(w / 2, h - std::min(h, w / 2 + 2)), QPointF(w, h), QPointF(0, h)}));
            painter.fillPath(path, color);
            break;
        // A tab is a stem with a foot: to the right for a left tab, to the left for a right tab,
        // and to both sides for a centre or decimal tab, the latter with a dot beside the stem.
        case RulerMarkerKind::LeftTab:
            painter.fillRect(QRectF(w / 2 - 1, h / 3, 2, h * 2 / 3), color);
            painter.fillRect(QRectF(w / 2 - 1, h - 2, w / 2 + 1, 2), color);
            break;
        case RulerMarkerKind::RightTab:
            painter.fillRect(QRectF(w / 2 - 1, h / 3, 2, h * 2 / 3), color);
            painter.fillRect(QRectF(0, h - 2, w / 2 + 1, 2), color);
            break;
        case RulerMarkerKind::CenterTab:
        case RulerMarkerKind::DecimalTab:
            painter.fillRect(QRectF(w / 2 - 1, h / 3, 2, h * 2 / 3), color);
            painter.fillRect(QRectF(0, h - 2, w, 2), color);
            if (marker.kind == RulerMarkerKind::DecimalTab)
                painter.fillRect(QRectF(w / 2 + 2, h / 2, 2, 2), color);
            break;
        }
        painter.restore();
    }
    painter.restore();
}

// --- Dragging

Qt::KeyboardModifiers RulerView::currentEventModifiers() const
{
    // During a mouse event its own modifiers count, as the keyboard may have changed since the
    // event was queued; otherwise the application's current ones are used.
    return m_eventModifiers.value_or(QGuiApplication::keyboardModifiers());
}

namespace rulerview {
// The modifiers of the mouse event for the time it is handled.
class EventModifiersScope {
public:
    EventModifiersScope(std::optional<Qt::KeyboardModifiers>& slot, Qt::KeyboardModifiers modifiers)
        : m_slot(slot)
    {
        m_slot = modifiers;
    }
    // Runs on every way out of a handler, early returns included. It empties the slot instead of
    // restoring an earlier value.
    ~EventModifiersScope() { m_slot.reset(); }

private:
    std::optional<Qt::KeyboardModifiers>& m_slot;
};
} // namespace rulerview

// Starts a drag for a marker that is not on the ruler yet, unless the client refuses. The mouse
// events that follow continue it.
void RulerView::trackNewMarker(const RulerMarker& marker, QPointF point)
{
    if (m_client && !m_client->rulerViewShouldAddMarker(*this, marker))
        return;
    m_dragged = marker;
    m_draggedOriginal.reset();
    m_draggingNew = true;
    m_draggedAway = false;
    m_grabOffset = 0;
    // Must come before dragTo, which finds the list entry by its equality with m_dragged.
    m_markers.append(marker);
    dragTo(point);
}

void RulerView::mousePressEvent(QMouseEvent* event)
{
    EventModifiersScope scope(m_eventModifiers, event->modifiers());
    if (event->button() != Qt::LeftButton || !m_clientView) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF point = event->position();
    if (const std::optional<int> index = markerIndexAtPoint(point)) {
        const RulerMarker marker = m_markers.at(*index);
        if (m_client && !m_client->rulerViewShouldMoveMarker(*this, marker))
            return;
        m_dragged = marker;
        m_draggedOriginal = marker;
        m_draggingNew = false;
        m_draggedAway = false;
        // Keeps the marker from jumping to the pointer: one at pixel 100 grabbed at 103 gives an
        // offset of 3, so moving the pointer to 153 proposes pixel 150.
        m_grabOffset = along(point) - rulerPositionForLocation(marker.location);
        return;
    }
    // A press on an empty part of the band is left to the client, which gets the location already
    // converted.
    if (markerBandRect().contains(point) && m_client)
        m_client->rulerViewHandleMouseDown(*this, locationForRulerPosition(along(point)));
}

void RulerView::dragTo(QPointF point)
{
    if (!m_dragged)
        return;
    // Copied before the location changes, since the list still holds the marker with its old
    // value.
    const RulerMarker before = *m_dragged;
    const double proposed = locationForRulerPosition(along(point) - m_grabOffset);
    double location = proposed;
    // The client may return another location than the proposed one, for instance to snap or limit
    // it, and its answer is what gets stored.
    if (m_client)
        location = m_draggingNew ? m_client->rulerViewWillAddMarkerAtLocation(*this, *m_dragged, proposed)
                                 : m_client->rulerViewWillMoveMarkerToLocation(*this, *m_dragged, proposed);
    // How far the pointer is outside the ruler, across it.
    const double thickness = m_orientation == Qt::Horizontal ? height() : width();
    // Positive only outside. On a ruler 30 pixels thick, 20 pixels before it gives max(20, -50) =
    // 20, which is beyond 16; a pointer at 10 gives max(-10, -20) = -10. The flag is worked out
    // anew on each move, so coming back cancels the removal.
    const double outside = std::max(-across(point), across(point) - thickness);
    m_draggedAway = outside > RemovalDistance && (m_draggingNew || m_dragged->removable);
    m_dragged->location = location;
    const qsizetype index = m_markers.indexOf(before);
    // If the markers were replaced during the drag, no entry may match; then only m_dragged moves.
    if (index >= 0)
        m_markers[index] = *m_dragged;
    setNeedsDisplayInRect(markerBandRect());
}

void RulerView::mouseMoveEvent(QMouseEvent* event)
{
    EventModifiersScope scope(m_eventModifiers, event->modifiers());
    if (m_dragged)
        dragTo(event->position());
    else
        QWidget::mouseMoveEvent(event);
}

void RulerView::mouseReleaseEvent(QMouseEvent* event)
{
    EventModifiersScope scope(m_eventModifiers, event->modifiers());
    if (!m_dragged) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release position counts as a last move, so both the location and m_draggedAway are up to
    // date below.
    dragTo(event->position());
    const RulerMarker marker = *m_dragged;
    // Ended before the client is called, so a client that changes the markers in its callback
    // meets no drag in progress.
    m_dragged.reset();
    if (m_draggingNew) {
        m_draggingNew = false;
        // A new marker dropped outside vanishes without a call to the client, which was never told
        // that it had been added.
        if (m_draggedAway) {
            removeMarker(marker);
            return;
        }
        if (m_client)
            m_client->rulerViewDidAddMarker(*this, marker);
        return;
    }
    if (m_draggedAway) {
        if (!m_client || m_client->rulerViewShouldRemoveMarker(*this, marker)) {
            removeMarker(marker);
            if (m_client)
                m_client->rulerViewDidRemoveMarker(*this, marker);
            return;
        }
        // Refused: the marker goes back where it was.
        const qsizetype index = m_markers.indexOf(marker);
        // The list holds the marker at its dragged location, so it is looked up by that value and
        // replaced by the copy taken at the press. The client gets no "did move" call, as nothing
        // has moved in the end.
        if (index >= 0 && m_draggedOriginal)
            m_markers[index] = *m_draggedOriginal;
        setNeedsDisplayInRect(markerBandRect());
        return;
    }
    if (m_client)
        m_client->rulerViewDidMoveMarker(*this, marker);
}

} // namespace platform
