#pragma once

#include "framework/AppKitExport.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

class QPainter;

// The drawn glyphs of the player's buttons and of its rate badge. Each is a shape filled in white at 90 %
// opacity; images are drawn anew at the size asked for (and twice as many pixels, for dense screens).
namespace JXMediaGlyphs {

enum class Glyph { Play, Pause, Rewind, FastForward, StepBack, StepForward };

// The shape in a rectangle of y-down coordinates.
JX_EXPORT QPainterPath pathInRect(Glyph glyph, const QRectF& rect);
JX_EXPORT void drawInRect(QPainter& painter, Glyph glyph, const QRectF& rect);
JX_EXPORT QImage imageWithSize(Glyph glyph, const QSize& size, qreal devicePixelRatio = 2.0);

inline QImage playImageWithSize(const QSize& size)
{
    return imageWithSize(Glyph::Play, size);
}
inline QImage pauseImageWithSize(const QSize& size)
{
    return imageWithSize(Glyph::Pause, size);
}
inline QImage rewindImageWithSize(const QSize& size)
{
    return imageWithSize(Glyph::Rewind, size);
}
inline QImage fastForwardImageWithSize(const QSize& size)
{
    return imageWithSize(Glyph::FastForward, size);
}
inline QImage stepBackImageWithSize(const QSize& size)
{
    return imageWithSize(Glyph::StepBack, size);
}
inline QImage stepForwardImageWithSize(const QSize& size)
{
    return imageWithSize(Glyph::StepForward, size);
}

} // namespace JXMediaGlyphs
