#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The small glyphs of the framework's buttons, drawn in code: crosses, chevron arrows, disclosure
// triangles, a magnifying glass, a minus bar, menu colour squares and the double arrows of pop-up buttons.
//
// Every image is an icon whose engine draws again at the size and device-pixel ratio asked for, so it
// stays sharp on any screen. Rectangles are in the image's own coordinates with the origin at the bottom
// left and y growing upwards (flipped images excepted); the zero rectangle stands for the default each
// function names. The three draw functions paint at once with the painter, in its coordinates.
namespace JXButtonImages {

// A disc with a cross of 9-point arms, 1.5 thick, whatever the size; only the disc scales.
JX_EXPORT QIcon closeButtonImageWithSize_circleColor_xColor(
    QSizeF size, const QColor& circleColor, const QColor& xColor);
// A cross filling the rectangle (default: the whole image), its arms the rectangle's diagonal rounded
// down, less the line width.
JX_EXPORT QIcon closeOrDeleteXButtonImageWithSize_xRect_lineWidth_color(
    QSizeF size, QRectF xRect, double lineWidth, const QColor& color);
// Open chevrons stroked in the rectangle (default: the square of the image's width at the bottom).
JX_EXPORT QIcon goLeftButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth);
JX_EXPORT QIcon goRightButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth);
JX_EXPORT QIcon goUpButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth);
JX_EXPORT QIcon goDownButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth);
// A filled triangle pointing down on screen; flipped says the image (and so the rectangle) is y-down.
JX_EXPORT QIcon openDisclosureTriangleImageWithSize_triangleRect_color_flipped(
    QSizeF size, QRectF triangleRect, const QColor& color, bool flipped);
// A filled triangle pointing right.
JX_EXPORT QIcon closedDisclosureTriangleImageWithSize_triangleRect_color(
    QSizeF size, QRectF triangleRect, const QColor& color);
// A ring in the top-left of the rectangle with a handle towards its bottom right. A circle width of 0 is
// 0.8 of the image width, a thickness of 0 an eighth of it (rounded up).
JX_EXPORT QIcon magnifyingGlassWithSize_glassRect_circleWidth_lineThickness_color(
    QSizeF size, QRectF glassRect, double circleWidth, double lineThickness, const QColor& color);
// A horizontal bar across the rectangle, centred vertically; a thickness of 0 is a fifth of its height.
JX_EXPORT QIcon deleteImageWithSize_deleteRect_lineThickness_color(
    QSizeF size, QRectF deleteRect, double lineThickness, const QColor& color);
// A 13-point square of the colour in a 15 x 13 image; with a stroke colour its 1-point frame is the colour
// blended a fifth of the way towards it.
JX_EXPORT QIcon menuColorSquareIconForColor_strokeColor(const QColor& color, const QColor& strokeColor = QColor());

// The up-and-down arrows of a pop-up button for the control size, in the colour (invalid: black at 0.75).
JX_EXPORT QIcon popUpArrowsForControlSize(JXControlSize controlSize);
JX_EXPORT QIcon popUpArrowsForControlSize_color(JXControlSize controlSize, const QColor& color);
// The small downward arrow of pull-down and action buttons, 7 x 5 points, in the colour (invalid: black
// at 0.75).
JX_EXPORT QIcon pullDownArrowImageWithColor(const QColor& color);
// The icon's drawing with every painted pixel in the colour, its coverage kept (a template image tinted).
JX_EXPORT QIcon tintedIcon(const QIcon& icon, const QColor& color);
// The size of the pop-up arrows image in points.
JX_EXPORT QSizeF popUpArrowsSizeForControlSize(JXControlSize controlSize);

// Two chevrons, each clipped to its rectangle: pointing up in top, down in bottom. The painter's
// coordinates are taken as y-up; the pair is symmetric, so a y-down painter draws the same picture with
// the rectangles swapped.
JX_EXPORT void drawPopUpArrowsInTopRect_bottomRect_color(
    QPainter& painter, QRectF topRect, QRectF bottomRect, const QColor& color);
// The pair in one rectangle, each arrow 1/2.75 of its height.
JX_EXPORT void drawPopUpArrowsInRect_color(QPainter& painter, QRectF rect, const QColor& color);
// One downward chevron (on screen) with its apex half a point inside the bottom edge; flipped says the
// painter's y grows downwards.
JX_EXPORT void drawPullDownArrowInRect_color_flipped(QPainter& painter, QRectF rect, const QColor& color, bool flipped);

} // namespace JXButtonImages
