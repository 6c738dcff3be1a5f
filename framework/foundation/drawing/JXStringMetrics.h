#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Measuring and drawing plain strings in points, as the platform's string drawing does: one line, or
// wrapped within a width, in the layout form of the font (a font of p points measures p units).
namespace JXStringMetrics {

// The string on one line: its advance and the font's line height (ascent + descent + leading).
JX_EXPORT QSizeF singleLineSize(const QString& text, const QFont& font);
// The box of the string wrapped within width (lines of the font's line height, the widest line's width).
JX_EXPORT QSizeF wrappedSize(const QString& text, const QFont& font, double width);
// The box of the glyphs' ink relative to the baseline origin, y growing downwards; empty when nothing is
// inked (spaces). Colour glyphs without outlines are measured from their pixels.
JX_EXPORT QRectF inkRect(const QString& text, const QFont& font);

// The font of the attributes, else the user's font; their foreground colour, else black.
JX_EXPORT QFont fontAttribute(const platform::Attributes& attributes);
JX_EXPORT QColor colorAttribute(const platform::Attributes& attributes);

// Draws the string on one line with the top of its line at topLeft.
JX_EXPORT void drawSingleLine(
    QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF topLeft);
// Draws the string with its baseline origin at baseline.
JX_EXPORT void drawAtBaseline(
    QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF baseline);
// Draws the string wrapped within rect.
JX_EXPORT void drawWrapped(
    QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QRectF& rect);

} // namespace JXStringMetrics
