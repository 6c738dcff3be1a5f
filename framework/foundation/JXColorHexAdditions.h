#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QString>

// Colours as hexadecimal text: "RRGGBB" (8 bits a channel) and "RRRRGGGGBBBB" (16 bits a channel, each
// written as its 8-bit value repeated).
namespace JXColorHexAdditions {

// Six upper-case digits; a colour without RGB form gives "000000".
JX_EXPORT QString hexRGBString(const QColor& color);
// Six digits with or without one leading "#" (an optional "0x" is taken; reading stops at the first
// character that is no hex digit; nothing readable gives black). Opaque.
JX_EXPORT QColor colorFromHexRGBString(const QString& text);
JX_EXPORT QString hex16BitRGBString(const QColor& color);
// Twelve digits (the high byte of each channel is used), with or without one leading "#"; other lengths
// are read as six-digit text.
JX_EXPORT QColor colorFromHex16BitRGBString(const QString& text);

} // namespace JXColorHexAdditions
