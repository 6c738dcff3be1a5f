#pragma once

#include "platform/PlatformExport.h"

#include <QPointF>
#include <QString>

namespace platform {

// "{12.5, 3}": the text form points take in property lists, card information and UI states. Coordinates
// are written in their shortest exact decimal form.
PLM_PLATFORM_EXPORT QString stringFromPoint(QPointF point);

// Reads the first two numbers of the text (any separators); missing numbers read as 0, so malformed text
// gives the zero point.
PLM_PLATFORM_EXPORT QPointF pointFromString(const QString& text);

} // namespace platform
