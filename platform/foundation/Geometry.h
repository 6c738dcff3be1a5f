#pragma once

#include "platform/PlatformExport.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace platform {

// "{12.5, 3}": the text form points take in property lists, card information and UI states. Coordinates
// are written in their shortest exact decimal form.
PLM_PLATFORM_EXPORT QString stringFromPoint(QPointF point);

// Reads the first two numbers of the text (any separators); missing numbers read as 0, so malformed text
// gives the zero point.
PLM_PLATFORM_EXPORT QPointF pointFromString(const QString& text);

// "{265, 700}" and "{{0, 0}, {265, 700}}": the text forms of sizes and rectangles (origin, then size). Reading
// takes the first two (four) numbers of the text, missing ones as 0, as for points.
PLM_PLATFORM_EXPORT QString stringFromSize(QSizeF size);
PLM_PLATFORM_EXPORT QSizeF sizeFromString(const QString& text);
PLM_PLATFORM_EXPORT QString stringFromRect(const QRectF& rect);
PLM_PLATFORM_EXPORT QRectF rectFromString(const QString& text);

} // namespace platform
