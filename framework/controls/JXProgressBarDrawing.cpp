/*
 * Works out where the parts of a target progress bar go and which colours they take, then paints
 * them. forRect turns a rectangle and a set of values into a plain geometry without touching a
 * painter, and the draw functions only read that geometry, so a change of scale or colour rule
 * belongs in forRect. drawFill paints the coloured areas, and drawRoundedOutline strokes the
 * capsule and puts the marks on top, so the fill has to be drawn first. Both must get the same
 * rectangle the geometry was made for, since its parts are in that rectangle's coordinates.
 */
#include "framework/controls/JXProgressBarDrawing.h"

#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/Colors.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

JXProgressBarValues::JXProgressBarValues()
    : startColor(platform::calibratedRGBColor(0.863, 0.106, 0.106))
    , midwayColor(platform::calibratedRGBColor(0.996, 0.69, 0.122))
    , endColor(platform::calibratedRGBColor(0.063, 0.459, 0.0))
    , overflowColor(platform::calibratedRGBColor(0.863, 0.106, 0.106))
{
}

namespace JXProgressBarDrawing {

double roundedPosition(double value)
{
    return std::round(value);
}

} // namespace JXProgressBarDrawing

using JXProgressBarDrawing::roundedPosition;

JXProgressBarGeometry JXProgressBarGeometry::forRect(const QRectF& rect, const JXProgressBarValues& values, Form form)
{
    JXProgressBarGeometry geometry;
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const double withAllowance = values.maxValue + values.overflowAllowance;
    const bool allowanceCounted = values.addsOverflowAllowanceToProgress && values.overflowAllowance > 0;
    // The allowance lengthens the scale only when it is counted as progress. With a target of 100
    // and a counted allowance of 20 the scale ends at 120, so a value of 110 fills 110/120 of the
    // width; uncounted, the same value fills the whole bar.
    const double scaleTop = allowanceCounted ? withAllowance : values.maxValue;
    const double span = scaleTop - values.minValue;
    const double allowanceSpan = withAllowance - values.minValue;

    // Nested min and max rather than std::clamp, which requires ordered bounds: when the top of
    // the scale lies below minValue this simply yields minValue.
    geometry.clampedValue = std::max(values.minValue, std::min(values.value, scaleTop));
    // A bar without a span shows its outline only.
    geometry.fraction = span > 0 ? geometry.clampedValue / span : 0;
    // Rounding can go past a fractional width, so the result is limited again: a full bar 10.6
    // wide rounds to 11 and is cut back to 10.6.
    geometry.fill = QRectF(x, y, std::clamp(roundedPosition(w * geometry.fraction), 0.0, w), h);
    // Measured from target plus allowance even when the allowance is not part of the scale: with a
    // target of 100 and an allowance of 10, 105 gives -5 and does not overflow, 115 gives 5.
    geometry.excess = values.value - withAllowance;
    geometry.overflowing = values.showsOverflow && geometry.excess > 0;

    // An overflowing bar carries no marks, and belowMinimum stays false for it.
    if (!geometry.overflowing) {
        if (values.minimumTarget > 0 && values.maxValue > values.minimumTarget && span > 0) {
            const double target = std::clamp(values.minimumTarget, values.minValue, values.maxValue);
            double position = roundedPosition(target / span * w);
            if (form == Form::View)
                position = std::max(4.0, position);
            // One point wide and one point short of the bar at top and bottom.
            geometry.minimumMark = QRectF(x + position, y + 1, 1, h - 2);
            geometry.belowMinimum = values.minimumTarget > values.value;
        }
        if (allowanceCounted && allowanceSpan > 0) {
            // Target 100, allowance 20 and a width of 120 put the mark at 100. A value of 110 then
            // fills 110 points, of which the first 100 become partUpToTarget.
            const double position = roundedPosition(values.maxValue / allowanceSpan * w);
            geometry.allowanceMark = QRectF(x + position, y + 1, 1, h - 2);
            if (values.value > values.maxValue)
                geometry.partUpToTarget = QRectF(x, y, position, h);
        }
    }

    // The first match wins: a missed minimum overrides both the blend and the steps. In steps on a
    // 0 to 100 scale, 49 takes the start colour, 50 the midway colour and 100 the end colour.
    if (geometry.belowMinimum)
        geometry.fillColor = values.overflowColor;
    else if (values.continuous)
        geometry.fillColor = JXColorAdditions::colorForProgress_fromStartColor_midwayColor_endColor(
            geometry.fraction, values.startColor, values.midwayColor, values.endColor);
    else if (geometry.clampedValue >= values.maxValue)
        geometry.fillColor = values.endColor;
    else if (geometry.clampedValue >= (values.maxValue - values.minValue) * 0.5)
        geometry.fillColor = values.midwayColor;
    else
        geometry.fillColor = values.startColor;

    if (geometry.overflowing && allowanceSpan > 0) {
        // The overflow bar starts at the left edge again and grows with the excess, stopping 4
        // points short of the full width. Target 100, no allowance, value 150 and a width of 104
        // give 0.5 * 100 = 50 points. A bar narrower than 4 points would give a negative width,
        // which the clamp turns into 0.
        const double width = roundedPosition(std::min(1.0, geometry.excess / allowanceSpan) * (w - 4));
        geometry.overflowBar = QRectF(x, y, std::clamp(width, 0.0, w), h);
    }
    return geometry;
}

namespace JXProgressBarDrawing {

namespace {

void fillIfColoured(QPainter& painter, const QRectF& rect, const QColor& color)
{
    if (color.isValid() && !rect.isEmpty())
        painter.fillRect(rect, color);
}

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

} // namespace

QColor borderColor(bool dark, const QPalette& palette)
{
    return dark ? platform::tertiaryLabelColor(palette) : platform::calibratedWhiteColor(0.0, 0.15);
}

// Compares right edges strictly: a mark from 50 to 51 counts as covered when the fill ends at 52,
// but not when it ends at 51.
QColor darkMarkColor(const QRectF& mark, const JXProgressBarGeometry& geometry, const QPalette& palette)
{
    return geometry.fill.right() > mark.right() ? platform::calibratedWhiteColor(0.0, 0.25)
                                                : platform::tertiaryLabelColor(palette);
}

void drawFill(QPainter& painter, const QRectF& rect, const JXProgressBarValues& values,
    const JXProgressBarGeometry& geometry, bool rounded)
{
    painter.save();
    // Intersecting keeps whatever clip the caller has already set; the restore at the end takes
    // the capsule away again.
    if (rounded)
        painter.setClipPath(capsule(rect), Qt::IntersectClip);
    // Order matters here: the midway colour covers the whole fill, then the part up to the target
    // is painted over it, which leaves midway only beyond the target. The overflow bar comes last
    // because it lies on top of the fill.
    if (geometry.partUpToTarget) {
        fillIfColoured(painter, geometry.fill, values.midwayColor);
        fillIfColoured(painter, *geometry.partUpToTarget, geometry.fillColor);
    } else {
        fillIfColoured(painter, geometry.fill, geometry.fillColor);
    }
    if (geometry.overflowBar)
        fillIfColoured(painter, *geometry.overflowBar, values.overflowColor);
    painter.restore();
}

void drawRoundedOutline(QPainter& painter, const QRectF& rect, const JXProgressBarGeometry& geometry,
    JXProgressBarGeometry::Form form, bool dark, const QPalette& palette)
{
    // A 1 point pen is centred on its path, so the half point inset keeps the stroke inside the
    // rectangle.
    const QRectF outline = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = capsule(outline);
    const QColor border = borderColor(dark, palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    if (!dark) {
        painter.drawPath(path);
    } else if (outline.width() > geometry.fill.width()) {
        // Only beside the unfilled part: the fill itself needs no outline on a dark background.
        const double fillEnd = rect.x() + geometry.fill.width();
        const double clipEnd = form == JXProgressBarGeometry::Form::View ? outline.width() + 1 : outline.right() + 1;
        // The inner save confines this clip to the one stroke.
        painter.save();
        painter.setClipRect(QRectF(fillEnd, outline.top() - 1, clipEnd - fillEnd, outline.height() + 2));
        painter.drawPath(path);
        painter.restore();
    }
    painter.restore();

    if (!geometry.minimumMark && !geometry.allowanceMark)
        return;
    painter.save();
    // Without this clip a mark close to either end would stick out past the rounded corners.
    painter.setClipPath(path, Qt::IntersectClip);
    if (geometry.minimumMark)
        painter.fillRect(
            *geometry.minimumMark, dark ? darkMarkColor(*geometry.minimumMark, geometry, palette) : border);
    // In the light appearance only the cell form gets the allowance mark here; for the view form
    // nothing is drawn for it.
    if (geometry.allowanceMark) {
        if (dark)
            painter.fillRect(*geometry.allowanceMark, darkMarkColor(*geometry.allowanceMark, geometry, palette));
        else if (form == JXProgressBarGeometry::Form::Cell)
            painter.fillRect(*geometry.allowanceMark, border);
    }
    painter.restore();
}

} // namespace JXProgressBarDrawing
