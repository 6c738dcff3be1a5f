#pragma once

#include "framework/AppKitExport.h"

#include <QRectF>
#include <QString>

class QPainter;

// A header's or footer's one line, in the painter's font and pen, at the top of rect and aligned in it as
// QPainter::drawText(rect, alignment | Qt::AlignTop | Qt::TextSingleLine, text) places it (the same places to
// the 1/64 of a point), clipped to rect where it spills over. Laid out here rather than by drawText so that a
// PDF's text layer takes the line.
namespace JXPrintedTextLine {

JX_EXPORT void draw(QPainter& painter, const QString& text, Qt::Alignment alignment, QRectF rect);

} // namespace JXPrintedTextLine
