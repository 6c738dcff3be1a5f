#include "framework/controls/JXColorHSLAdditions.h"

#include "platform/text/Colors.h"

#include <algorithm>

namespace JXColorHSLAdditions {

void getHue_saturation_lightness_alpha(
    const QColor& color, double* hue, double* saturation, double* lightness, double* alpha)
{
    if (!color.isValid())
        return;
    const QColor rgb = color.toRgb();
    const double r = rgb.redF();
    const double g = rgb.greenF();
    const double b = rgb.blueF();
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0;
    double s = 0;
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (max + min) : l > 0.5 ? d / (2 - max - min) : d;
        if (max == r)
            h = (g - b) / d;
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
        if (h < 0)
            h += 360;
        h /= 360;
    }
    if (hue)
        *hue = h;
    if (saturation)
        *saturation = s;
    if (lightness)
        *lightness = l;
    if (alpha)
        *alpha = rgb.alphaF();
}

QColor colorWithDeviceHue_saturation_lightness_alpha(double hue, double saturation, double lightness, double alpha)
{
    if (saturation == 0)
        return platform::deviceRGBColor(lightness, lightness, lightness, alpha);
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    auto position = [](double t) { return t > 1 ? t - 1 : t < 0 ? t + 1 : t; };
    return platform::deviceRGBColor(JXColorChannelForTempChannel(position(hue + 1.0 / 3), q, p),
        JXColorChannelForTempChannel(position(hue), q, p), JXColorChannelForTempChannel(position(hue - 1.0 / 3), q, p),
        alpha);
}

} // namespace JXColorHSLAdditions

double JXColorChannelForTempChannel(double t, double q, double p)
{
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}
