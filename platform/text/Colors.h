#pragma once

#include "platform/PlatformExport.h"

#include <QColor>

// Colours as the system makes and compares them. Calibrated and device RGB are both sRGB here (Qt has one
// RGB space), so a colour converts between them unchanged.
namespace platform {

PLM_PLATFORM_EXPORT QColor calibratedRGBColor(double red, double green, double blue, double alpha = 1.0);
PLM_PLATFORM_EXPORT QColor deviceRGBColor(double red, double green, double blue, double alpha = 1.0);
PLM_PLATFORM_EXPORT QColor calibratedWhiteColor(double white, double alpha = 1.0);
// Hue, saturation and brightness from 0 to 1.
PLM_PLATFORM_EXPORT QColor calibratedHSBColor(double hue, double saturation, double brightness, double alpha = 1.0);

// The colour fraction of the way from `from` to `to`, every component (alpha too) mixed linearly in
// sRGB; the fraction is clamped to [0, 1]. An invalid colour answers an invalid colour.
PLM_PLATFORM_EXPORT QColor blendedColor(const QColor& from, double fraction, const QColor& to);

// A colour as RTF keeps it: 8 bits a channel (each rounded to the nearest 1/255) and no alpha. Two colours
// are the same in RTF when their normalised forms are equal; the RTF reader and writer use the same
// rounding, so a normalised colour survives a round trip unchanged.
PLM_PLATFORM_EXPORT QColor rtfNormalizedColor(const QColor& color);
PLM_PLATFORM_EXPORT bool colorsEqualInRTF(const QColor& a, const QColor& b);

} // namespace platform
