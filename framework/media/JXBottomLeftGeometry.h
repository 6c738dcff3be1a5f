#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cmath>

// The player, its strip and its badge are laid out from the bottom-left corner, y growing upwards, while Qt's
// widgets grow downwards. These turn one into the other inside a parent of the given height.
namespace JXBottomLeftGeometry {

inline QRectF toTopLeft(const QRectF& bottomLeft, double parentHeight)
{
    return {
        bottomLeft.x(), parentHeight - bottomLeft.y() - bottomLeft.height(), bottomLeft.width(), bottomLeft.height()};
}

// The same turn, back.
inline QRectF toBottomLeft(const QRectF& topLeft, double parentHeight)
{
    return toTopLeft(topLeft, parentHeight);
}

inline QPointF pointToBottomLeft(const QPointF& topLeft, double parentHeight)
{
    return {topLeft.x(), parentHeight - topLeft.y()};
}

// Whole points, halves away from zero.
inline QRect rounded(const QRectF& rect)
{
    return {int(std::lround(rect.x())), int(std::lround(rect.y())), int(std::lround(rect.width())),
        int(std::lround(rect.height()))};
}

} // namespace JXBottomLeftGeometry
