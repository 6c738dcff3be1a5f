#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QRectF>
#include <optional>

class QPainter;
class QPalette;

// The values a target progress bar is drawn from, shared by the bar view and its table cell.
struct JX_EXPORT JXProgressBarValues {
    JXProgressBarValues();

    double minValue = 0;
    double maxValue = 100;
    double value = 0;
    // Red at the start, amber half way (and beyond the target), green at the target; red for the overflow bar
    // and below the minimum target.
    QColor startColor;
    QColor midwayColor;
    QColor endColor;
    QColor overflowColor;
    // Blended fill colour, or three steps.
    bool continuous = true;
    // A tolerated overrun beyond maxValue, in value units.
    double overflowAllowance = 0;
    bool showsOverflow = false;
    bool addsOverflowAllowanceToProgress = false;
    // A lower target; 0 means none.
    double minimumTarget = 0;
};

// Where the parts of a bar go in its rectangle and which colours they take. The bar view and the cell differ
// only in the minimum mark (the view keeps it 4 points from its left edge) and in how they draw the outline.
struct JX_EXPORT JXProgressBarGeometry {
    enum class Form { View, Cell };

    // The value limited to the bar's scale, and its share of the scale.
    double clampedValue = 0;
    double fraction = 0;
    // The count beyond target plus allowance (may be negative).
    double excess = 0;
    bool overflowing = false;
    bool belowMinimum = false;
    QRectF fill;
    // Invalid when a colour was cleared: nothing is filled then.
    QColor fillColor;
    // With the allowance mark and a count past the target, the fill shows the midway colour beyond the target:
    // this is the part up to the target, filled with fillColor over the midway colour.
    std::optional<QRectF> partUpToTarget;
    std::optional<QRectF> overflowBar;
    std::optional<QRectF> minimumMark;
    std::optional<QRectF> allowanceMark;

    static JXProgressBarGeometry forRect(const QRectF& rect, const JXProgressBarValues& values, Form form);
};

namespace JXProgressBarDrawing {

// Half away from zero, as positions on the bar are rounded.
JX_EXPORT double roundedPosition(double value);

// The fill, the part beyond the target and the overflow bar, clipped to the capsule of the rectangle when
// rounded.
JX_EXPORT void drawFill(QPainter& painter, const QRectF& rect, const JXProgressBarValues& values,
    const JXProgressBarGeometry& geometry, bool rounded);
// The rounded outline and its marks: whole in the light appearance, beside the unfilled part only in the dark
// one (up to 1 point past the outline for a cell); marks clipped to the outline.
JX_EXPORT void drawRoundedOutline(QPainter& painter, const QRectF& rect, const JXProgressBarGeometry& geometry,
    JXProgressBarGeometry::Form form, bool dark, const QPalette& palette);
// The border colour: the palette's tertiary label colour in the dark appearance, black at 15 % in the light one.
JX_EXPORT QColor borderColor(bool dark, const QPalette& palette);
// A mark in the dark appearance: black at 25 % where the fill reaches past it, else the tertiary label colour.
JX_EXPORT QColor darkMarkColor(const QRectF& mark, const JXProgressBarGeometry& geometry, const QPalette& palette);

} // namespace JXProgressBarDrawing
