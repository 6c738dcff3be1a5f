#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXGrowableArrays.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>

// What the palette's chip views have in common: chips laid out once as rectangles (flipped: origin at the
// top left), a highlight that follows the mouse, and a pick on release that goes to the owner's delegate.
// The platform's tracking rectangles are kept as rectangles with tags; mouse moves are turned into their
// entered and exited events, exits first, so that a move from one chip to the next highlights the next
// chip without passing through no highlight.
class JX_EXPORT JXColorChipPickerView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor)
    Q_PROPERTY(qint64 tag READ tag WRITE setTag)
public:
    explicit JXColorChipPickerView(QWidget* parent = nullptr);
    ~JXColorChipPickerView() override;

    const JXRectArray& colorChipRects() const { return m_colorChipRects; }
    // The chip under a point in view coordinates, -1 for none.
    virtual qsizetype indexOfColorChipAtPoint(QPointF point) const = 0;
    // selectedColor from selectedIndex.
    virtual void updateSelectedColor() = 0;

    qsizetype selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qsizetype index) { m_selectedIndex = index; }
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& color) { m_selectedColor = color; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    // The tracking rectangles: one tag per chip and the outer rectangle's tag (0 or less: none).
    const QList<qint64>& trackingRectTags() const { return m_trackingRectTags; }
    qint64 gridTrackingTag() const { return m_gridTrackingTag; }
    virtual void addTrackingRects() = 0;
    void removeTrackingRects();
    // The platform's cursor-rectangle reset: the rectangles are made again.
    virtual void resetCursorRects();

    // The platform's mouse-in-rectangle test for a flipped view: left and top edges in, right and bottom out.
    static bool mouseInRect(QPointF point, const QRectF& rect);

protected:
    // The colour a pick at the index hands over (invalid: none) and the delegate's answer (none: the delegate
    // does not take picks).
    virtual QColor colorForPickAtIndex(qsizetype index) const = 0;
    virtual std::optional<bool> tellDelegateOfPick(const QColor& color) = 0;

    // The first of the first `count` chips whose rectangle, grown by half a point, holds the point; -1 for none.
    qsizetype indexOfGrownChipAtPoint(QPointF point, qsizetype count) const;
    qint64 addTrackingRect(const QRectF& rect);
    void emptyChipRects();
    void addChipRect(const QRectF& rect) { JXAddRectToArray(&m_colorChipRects, rect); }
    void setGridTrackingTag(qint64 tag) { m_gridTrackingTag = tag; }
    void appendTrackingRectTag(qint64 tag) { m_trackingRectTags.append(tag); }
    // Sets the highlight and marks the view for redisplay.
    void highlight(qsizetype index);

    void mouseEntered(QPointF point);
    void mouseExited(qint64 trackingTag, QPointF point);

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TrackingRect {
        qint64 tag;
        QRectF rect;
        bool inside;
    };
    void trackMouse(QPointF point, bool left);

    JXRectArray m_colorChipRects;
    QList<qint64> m_trackingRectTags;
    qint64 m_gridTrackingTag = 0;
    qint64 m_tag = 0;
    QColor m_selectedColor;
    qsizetype m_selectedIndex = -1;
    QList<TrackingRect> m_trackingRects;
    qint64 m_nextTrackingTag = 1;
};
