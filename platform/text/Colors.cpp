/*
 * Builds Qt colours from double components and reduces them to the form in which RTF compares
 * them. The RGB and white makers and blendedColor all end in calibratedRGBColor, which clamps
 * every component to [0, 1]; calibratedHSBColor clamps its own before converting.
 */
#include "Colors.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace colors {

float clampedComponent(double value)
{
    return float(std::clamp(value, 0.0, 1.0));
}

int eightBit(float component)
{
    // Adding 0.5 before the floor rounds to the nearest step: 0.5 becomes 127.5, then 128, while
    // 1.0 becomes 255.5 and stays 255.
    return int(std::floor(double(component) * 255.0 + 0.5));
}

} // namespace colors

QColor calibratedRGBColor(double red, double green, double blue, double alpha)
{
    using colors::clampedComponent;
    return QColor::fromRgbF(
        clampedComponent(red), clampedComponent(green), clampedComponent(blue), clampedComponent(alpha));
}

QColor deviceRGBColor(double red, double green, double blue, double alpha)
{
    return calibratedRGBColor(red, green, blue, alpha);
}

QColor calibratedWhiteColor(double white, double alpha)
{
    return calibratedRGBColor(white, white, white, alpha);
}

QColor calibratedHSBColor(double hue, double saturation, double brightness, double alpha)
{
    using colors::clampedComponent;
    // QColor's operator== also compares the colour model, so without toRgb() this would never
    // equal the same colour made from RGB.
    return QColor::fromHsvF(
        clampedComponent(hue), clampedComponent(saturation), clampedComponent(brightness), clampedComponent(alpha))
        .toRgb();
}

QColor blendedColor(const QColor& from, double fraction, const QColor& to)
{
    if (!from.isValid() || !to.isValid())
        return {};
    const double f = std::clamp(fraction, 0.0, 1.0);
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    // From 0.2 to 0.6 at fraction 0.25: 0.15 + 0.15 = 0.3.
    auto mix = [f](float x, float y) { return double(x) * (1.0 - f) + double(y) * f; };
    return calibratedRGBColor(
        mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

QColor rtfNormalizedColor(const QColor& color)
{
    if (!color.isValid())
        return {};
    const QColor rgb = color.toRgb();
    using colors::eightBit;
    // The three-argument constructor makes the colour opaque, which drops the alpha.
    return QColor(eightBit(rgb.redF()), eightBit(rgb.greenF()), eightBit(rgb.blueF()));
}

bool colorsEqualInRTF(const QColor& a, const QColor& b)
{
    // Two invalid colours are equal here, and an invalid one never equals a valid one.
    return rtfNormalizedColor(a) == rtfNormalizedColor(b);
}

} // namespace platform
