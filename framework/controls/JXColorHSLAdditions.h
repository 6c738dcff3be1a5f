#pragma once

#include "framework/AppKitExport.h"

#include <QColor>

// Hue, saturation and lightness of colours, all fractions: hue in [0, 1) of a full turn, saturation,
// lightness and alpha in [0, 1]. Device RGB is sRGB here.
namespace JXColorHSLAdditions {

// Writes the components into the places given (any may be null); writes nothing for an invalid colour.
JX_EXPORT void getHue_saturation_lightness_alpha(
    const QColor& color, double* hue, double* saturation, double* lightness, double* alpha);
// The device RGB colour of the components; saturation 0 gives the grey of the lightness.
JX_EXPORT QColor colorWithDeviceHue_saturation_lightness_alpha(
    double hue, double saturation, double lightness, double alpha);

} // namespace JXColorHSLAdditions

// One RGB channel of the way back from HSL, at channel position t with the intermediate values q and p.
JX_EXPORT double JXColorChannelForTempChannel(double t, double q, double p);
