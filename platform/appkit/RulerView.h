#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/ScrollView.h"

#include <QList>
#include <QLocale>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class QPainter;

namespace platform {

class RulerView;
class ScrollView;

// What a marker stands for; the ruler draws each kind in its own shape.
enum class RulerMarkerKind { FirstLineIndent, HeadIndent, TailIndent, LeftTab, RightTab, CenterTab, DecimalTab };

// A marker on a ruler, at a location in the client view's coordinates (unscaled).
struct PLM_PLATFORM_EXPORT RulerMarker {
    RulerMarkerKind kind = RulerMarkerKind::LeftTab;
    double location = 0;
    bool movable = true;
    bool removable = false;
    // What the client keeps with it (a tab stop's index, for example).
    QVariant representedObject;
    bool isTab() const { return kind >= RulerMarkerKind::LeftTab; }
    bool operator==(const RulerMarker& other) const = default;
};

// The view a ruler serves. Locations are in its coordinates; the client may change a proposed location
// (snapping) and refuse moves, additions and removals. Every answer has a default.
class PLM_PLATFORM_EXPORT RulerClient {
public:
    virtual ~RulerClient() = default;
    // The client's magnification (pixels per point of its own coordinates).
    virtual double rulerViewClientScale(RulerView& ruler) { return 1.0; }
    virtual bool rulerViewShouldMoveMarker(RulerView& ruler, const RulerMarker& marker) { return marker.movable; }
    virtual double rulerViewWillMoveMarkerToLocation(RulerView& ruler, const RulerMarker& marker, double location)
    {
        return location;
    }
    virtual void rulerViewDidMoveMarker(RulerView& ruler, const RulerMarker& marker) { }
    virtual bool rulerViewShouldRemoveMarker(RulerView& ruler, const RulerMarker& marker) { return marker.removable; }
    virtual void rulerViewDidRemoveMarker(RulerView& ruler, const RulerMarker& marker) { }
    virtual bool rulerViewShouldAddMarker(RulerView& ruler, const RulerMarker& marker) { return true; }
    virtual double rulerViewWillAddMarkerAtLocation(RulerView& ruler, const RulerMarker& marker, double location)
    {
        return location;
    }
    virtual void rulerViewDidAddMarker(RulerView& ruler, const RulerMarker& marker) { }
    // A press in the marker band away from every marker, at a location in client coordinates; a client may
    // start adding a marker there (RulerView::trackNewMarker).
    virtual void rulerViewHandleMouseDown(RulerView& ruler, double location) { }
};

// A ruler beside a scroll view's document: a scale in one of the measurement units ("Inches",
// "Centimeters", "Points", "Picas") whose zero lies at originOffset of the client view, with hash marks and
// labels, and a band of markers that the user drags; the client is asked before and after every change.
// Horizontal rulers run along the top of the document, vertical ones along its left side; the marker band
// lies on the far side from the document and the scale next to it.
class PLM_PLATFORM_EXPORT RulerView : public QWidget {
    Q_OBJECT
public:
    RulerView(ScrollView* scrollView, Qt::Orientation orientation, QWidget* parent = nullptr);
    ~RulerView() override;

    ScrollView* scrollView() const { return m_scrollView; }
    Qt::Orientation orientation() const { return m_orientation; }
    // The platform's numbering: 0 horizontal, 1 vertical.
    int orientationValue() const { return m_orientation == Qt::Horizontal ? 0 : 1; }

    // The unit names, and the one a locale measures in ("Centimeters" for metric, else "Inches").
    static QStringList measurementUnitNames();
    static QString defaultMeasurementUnits(const QLocale& locale = QLocale());
    QString measurementUnits() const { return m_measurementUnits; }
    // Unknown names are ignored.
    void setMeasurementUnits(const QString& units);
    // Points in one unit (72 for inches, 28.35 for centimetres, 1 for points, 12 for picas).
    static double pointsPerUnit(const QString& units);

    QWidget* clientView() const { return m_clientView; }
    RulerClient* client() const { return m_client; }
    // The view whose markers show and the object that answers for it (usually the same text view).
    void setClientView(QWidget* view, RulerClient* client);
    // The client location of the scale's zero.
    double originOffset() const { return m_originOffset; }
    void setOriginOffset(double offset);

    double ruleThickness() const { return m_ruleThickness; }
    void setRuleThickness(double thickness);
    double reservedThicknessForMarkers() const { return m_reservedThicknessForMarkers; }
    void setReservedThicknessForMarkers(double thickness);
    // How thick the ruler must be: the scale and the marker band.
    double requiredThickness() const { return m_ruleThickness + m_reservedThicknessForMarkers; }

    const QList<RulerMarker>& markers() const { return m_markers; }
    // Subclasses that keep no markers (line numbers) take these over.
    virtual void setMarkers(const QList<RulerMarker>& markers);
    virtual void addMarker(const RulerMarker& marker);
    void removeMarker(const RulerMarker& marker);

    // Client location <-> position along the ruler (its own coordinates).
    double rulerPositionForLocation(double location) const;
    double locationForRulerPosition(double position) const;
    // Where a marker is drawn; the marker band and the scale in the ruler's coordinates.
    QRectF rectForMarker(const RulerMarker& marker) const;
    QRectF markerBandRect() const;
    QRectF ruleRect() const;
    // The marker under a point of the ruler (the last drawn wins), or none.
    std::optional<int> markerIndexAtPoint(QPointF point) const;

    // Starts dragging a marker the client is adding, from the ruler point (as a press there would).
    void trackNewMarker(const RulerMarker& marker, QPointF point);
    // Dragging: the marker being moved or added (client location updated as it goes), if any.
    const std::optional<RulerMarker>& draggedMarker() const { return m_dragged; }
    // The modifier keys of the mouse event being handled (Shift stops a client's snapping), else those held
    // now.
    Qt::KeyboardModifiers currentEventModifiers() const;

    // Drawing, in ruler coordinates: drawRect paints the background, the scale and the markers.
    virtual void drawRect(QPainter& painter, QRectF rect);
    void drawBackgroundInRect(QPainter& painter, QRectF rect);
    void drawHashMarksAndLabelsInRect(QPainter& painter, QRectF rect);
    void drawMarkersInRect(QPainter& painter, QRectF rect);
    // Marks part of the ruler for drawing (the whole ruler, in subclasses that want it).
    virtual void setNeedsDisplayInRect(QRectF rect);
    // The rectangles marked since the last paint (ruler coordinates).
    QRegion needsDisplayRegion() const { return m_needsDisplayRegion; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double along(QPointF point) const;
    double across(QPointF point) const;
    double clientScale() const;
    void dragTo(QPointF point);

    QPointer<ScrollView> m_scrollView;
    Qt::Orientation m_orientation;
    QString m_measurementUnits;
    QPointer<QWidget> m_clientView;
    RulerClient* m_client = nullptr;
    double m_originOffset = 0;
    double m_ruleThickness = 16;
    double m_reservedThicknessForMarkers = 12;
    QList<RulerMarker> m_markers;
    QRegion m_needsDisplayRegion;
    // Dragging.
    std::optional<RulerMarker> m_dragged;
    std::optional<RulerMarker> m_draggedOriginal;
    bool m_draggingNew = false;
    bool m_draggedAway = false;
    double m_grabOffset = 0;
    std::optional<Qt::KeyboardModifiers> m_eventModifiers;
};

} // namespace platform
