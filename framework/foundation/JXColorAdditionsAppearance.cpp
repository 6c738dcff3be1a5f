/*
 * Derives role colours by taking a colour apart, scaling saturation and brightness or lightness,
 * and building a new colour. Most roles share familyMember, which picks one of two pairs of
 * factors by contrastsWithWhite, so a rule only states numbers. The selection functions add
 * special handling of greys, whose hue carries no meaning. The two text colour functions instead
 * work from how light the text is, and leave the colour alone when the text is black.
 */
#include "framework/foundation/JXColorAdditionsAppearance.h"

#include "framework/controls/JXColorHSLAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/Colors.h"

#include <algorithm>
#include <cmath>

namespace JXColorAdditions {

namespace appearancecolors {

// All four parts run from 0 to 1, the hue included, so a hue of 0.5 is cyan.
struct HSB {
    double hue = 0, saturation = 0, brightness = 0, alpha = 1;
};

// Hue, saturation and brightness of the device RGB form; greys have hue 0 (Qt says -1).
HSB hsbOf(const QColor& color)
{
    float h = 0, s = 0, v = 0, a = 1;
    color.toRgb().getHsvF(&h, &s, &v, &a);
    return {h < 0 ? 0.0 : double(h), double(s), double(v), double(a)};
}

// Caps the top only; the callers pass products of values that are never negative.
double min1(double value)
{
    return std::min(1.0, value);
}

double clampTo(double value, double low, double high)
{
    return std::max(low, std::min(high, value));
}

// The default alpha is what makes a derived colour opaque; callers that keep transparency must
// pass it on.
QColor hsbColor(double hue, double saturation, double brightness, double alpha = 1.0)
{
    return platform::calibratedHSBColor(hue, saturation, brightness, alpha);
}

// The rules fill these fields by position, so their order must stay: the pair for dark colours
// first, then the pair for light ones.
struct Columns {
    double darkSaturation, darkBrightness, lightSaturation, lightBrightness;
};

// A member of the family: the new saturation and brightness for dark and for light colours.
template <typename Rule> QColor familyMember(const QColor& color, Rule rule)
{
    if (!color.isValid())
        return color;
    const HSB c = hsbOf(color);
    const Columns columns = rule(c.saturation, c.brightness);
    // The choice rests on the mean of the channels, not on HSB brightness: pure blue has
    // brightness 1 but a grey level of 0.333, and takes the dark pair.
    if (contrastsWithWhite(color))
        return hsbColor(c.hue, columns.darkSaturation, columns.darkBrightness);
    return hsbColor(c.hue, columns.lightSaturation, columns.lightBrightness);
}

double hslLightness(const QColor& color)
{
    double lightness = 0;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(color, nullptr, nullptr, &lightness, nullptr);
    return lightness;
}

double roundedToHundredths(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace appearancecolors

using namespace appearancecolors;

QColor colorAdjustedForSelection(const QColor& color)
{
    return colorAdjustedForSelectionWithDefaultsForGray(color, true);
}

QColor colorAdjustedForSelectionWithDefaultsForGray(const QColor& color, bool defaultsForGray)
{
    if (!color.isValid())
        return color;
    const QColor rgb = color.toRgb();
    if (defaultsForGray) {
        const double r = rgb.redF(), g = rgb.greenF(), b = rgb.blueF();
        // All three pairs are tested because two close pairs can still span too much: 0.50, 0.54
        // and 0.58 differ by 0.04 in turn, but by 0.08 from end to end, and do not count as grey.
        if (std::abs(r - g) < 0.05 && std::abs(b - r) < 0.05 && std::abs(g - b) < 0.05) {
            double h = 0, s = 0, l = 0;
            JXColorHSLAdditions::getHue_saturation_lightness_alpha(
                platform::alternateSelectedControlColor(), &h, &s, &l, nullptr);
            return JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(h, s, min1(1.2 * l), 1.0);
        }
    }
    const HSB c = hsbOf(rgb);
    // Doubling brightens dark colours and the range keeps the result visible but not glaring:
    // brightness 0.1 gives 0.45, 0.3 gives 0.6 and 0.5 gives 0.8.
    if (contrastsWithWhite(color))
        return hsbColor(c.hue, min1(0.9 * c.saturation), clampTo(2 * c.brightness, 0.45, 0.8));
    double hue = c.hue;
    double saturation = min1(2.5 * c.saturation);
    // Hue 0 is also red, so the saturation must be tested too. Exact greys come here only with
    // defaultsForGray off; scaling their saturation of 0 would leave them grey, so they borrow the
    // hue of the desktop's selection colour.
    if (c.hue == 0 && c.saturation == 0) {
        hue = hsbOf(platform::alternateSelectedControlColor()).hue;
        saturation = 0.2;
    }
    return hsbColor(hue, saturation, min1(0.8 * c.brightness));
}

QColor secondarySelectionHighlightColor(const QColor& color)
{
    if (!color.isValid())
        return color;
    // Near-greys are not replaced by the desktop's colour here, so the highlight stays related to
    // the row; the blend then goes 65% of the way back to the original.
    return platform::blendedColor(colorAdjustedForSelectionWithDefaultsForGray(color, false), 0.65, color);
}

QColor colorAdjustedForDisabledSelection(const QColor& color)
{
    // A dark colour with saturation 0.5 and brightness 0.5 becomes 0.35 and 0.6; a light one with
    // 0.4 and 0.9 becomes 0.6 and 0.81.
    return familyMember(color, [](double s, double b) {
        return Columns {min1(0.7 * s), clampTo(1.2 * b, 0.45, 0.8), min1(1.5 * s), min1(0.9 * b)};
    });
}

QColor colorAdjustedForLabel(const QColor& color)
{
    // On dark colours the label is nearly white whatever the brightness was; on light ones it is a
    // deep shade, so saturation 0.5 and brightness 1 give 1 and 0.5.
    return familyMember(color, [](double s, double b) {
        return Columns {min1(0.3 * s), 0.95, min1(2 * s), min1(0.5 * b)};
    });
}

QColor colorAdjustedForDisabledLabel(const QColor& color)
{
    if (!color.isValid())
        return color;
    return platform::blendedColor(colorAdjustedForLabel(color), 0.5, color);
}

QColor colorAdjustedForIcon(const QColor& color)
{
    return familyMember(color, [](double s, double b) { return Columns {min1(0.4 * s), 0.8, min1(2 * s), 0.65 * b}; });
}

QColor alternateRowColor(const QColor& color)
{
    // The lower bound keeps stripes visible on black, where scaling alone would stay at 0: the
    // alternate row gets brightness 0.15.
    return familyMember(color, [](double s, double b) {
        return Columns {min1(0.95 * s), clampTo(1.1 * b, 0.15, 0.8), min1(1.1 * s), min1(0.98 * b)};
    });
}

QColor colorAdjustedForDivider(const QColor& color)
{
    // For black the divider gets brightness 0.25, above the 0.15 of the alternate row, so it shows
    // on both.
    return familyMember(color, [](double s, double b) {
        return Columns {min1(0.5 * s), clampTo(1.1 * b, 0.25, 0.8), min1(1.5 * s), min1(0.8 * b)};
    });
}

QColor colorAdjustedForOutline(const QColor& color)
{
    return familyMember(color, [](double s, double b) {
        return Columns {min1(0.33 * s), clampTo(1.2 * b, 0.45, 0.8), min1(1.5 * s), min1(0.75 * b)};
    });
}

QColor colorAdjustedForHeaderBackground(const QColor& color)
{
    // Dark headers are darkened slightly but not below 0.25: brightness 0.5 gives 0.475, while 0.2
    // is raised to 0.25.
    return familyMember(color, [](double s, double b) {
        return Columns {min1(0.9 * s), clampTo(0.95 * b, 0.25, 0.8), min1(1.1 * s), min1(0.95 * b)};
    });
}

QColor foregroundColorForTextColor(const QColor& color, const QColor& textColor)
{
    if (!textColor.isValid() || !color.isValid())
        return color;
    const double tl = hslLightness(textColor);
    if (tl < 0.5)
        return color;
    double h = 0, s = 0, l = 0, a = 1;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(color, &h, &s, &l, &a);
    // Blues need more lightness to stand out: the minimum rises from 0.65 at hue 0.5 to 0.75 at 0.65.
    double minimum = 0.65;
    if (h >= 0.5 && h <= 0.8) {
        double d = h - 0.5;
        // Beyond hue 0.65 the distance is folded back, so the minimum falls again to 0.65 at hue
        // 0.8. Hues 0.6 and 0.7 both give about 0.717.
        if (d > 0.15)
            d = 0.3 - d;
        minimum = 0.65 + 0.1 * d / 0.15;
    }
    if (l >= 0.5) {
        if (s == 0 && l > 0.8 * tl)
            l = 0.8 * tl;
    } else {
        // Dark colours are mirrored to the light side: lightness 0.2 becomes 0.8, then is held to
        // 0.72 when the text's lightness is 0.9.
        l = 1 - l;
        if (h > 0 && s > 0 && l > 0.8 * tl)
            l = 0.8 * tl;
    }
    // Applied after the limits so that visibility wins: text of lightness 0.6 limits a colour to
    // 0.48, which is raised to at least 0.65 here.
    l = std::max(l, minimum);
    s = 0.7 * s;
    return JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(h, s, l, a);
}

QColor backgroundColorForTextColor(const QColor& color, const QColor& textColor)
{
    if (!textColor.isValid() || !color.isValid())
        return color;
    const QColor background = color.toRgb();
    const QColor text = textColor.toRgb();
    const double gt = (double(text.redF()) + text.greenF() + text.blueF()) / 3;
    if (gt < 0.5) {
        // Nearly black or grey text needs no change of background. Other dark text has a tint that
        // could clash, so the background loses saturation in step with the text's grey level: at
        // 0.3 it keeps 70%.
        if (gt <= 0.1 || (text.redF() == text.greenF() && text.greenF() == text.blueF()))
            return color;
        const HSB c = hsbOf(background);
        return hsbColor(c.hue, (1 - gt) * c.saturation, c.brightness, c.alpha);
    }
    const double r = background.redF(), g = background.greenF(), b = background.blueF();
    const double a = background.alphaF();
    const double gb = (r + g + b) / 3;
    const bool greyBackground
        = roundedToHundredths(r) == roundedToHundredths(g) && roundedToHundredths(g) == roundedToHundredths(b);
    if (gb == 0.5)
        return color;
    if (gb < 0.5) {
        const HSB c = hsbOf(background);
        if (c.saturation == 0)
            return color;
        // Already dark backgrounds keep their brightness; brighter ones are lowered, but not past
        // 0.3: 0.9 gives 0.63, and 0.35 gives 0.3 instead of 0.245.
        const double brightness = c.brightness > 0.3 ? std::max(0.3, 0.7 * c.brightness) : c.brightness;
        return hsbColor(c.hue, 0.8 * c.saturation, brightness, a);
    }
    // The target grey level mirrors the background's. Text that is not fully white pulls it
    // towards 0.15: with background 0.7 and text 0.75, t goes from 0.3 to 2 * 0.25 * 0.15 + 0.15 =
    // 0.225.
    double t = 1 - gb;
    if (gt < 1.0 && t > 0.15)
        t = 2 * (gt - 0.5) * (t - 0.15) + 0.15;
    // For white, gb is 1 and t is 0, so the amount is -0.8 and colorLightenedBy brings each
    // channel down to 0.2.
    const double x = -0.8 * (gb - t) / gb;
    const double amount = x > 0 ? (t - gb) / t : x;
    const QColor lightened = colorLightenedBy(color, amount);
    // Greys must leave before saturation is added: white would get f = 0.15 at hue 0, which is a
    // red tint.
    if (greyBackground)
        return lightened;
    const HSB original = hsbOf(background);
    const HSB l = hsbOf(lightened);
    const double f
        = amount < 0 ? ((1 - original.saturation) + original.brightness) * 0.5 * 0.15 : 0.5 * original.saturation;
    // Moves the saturation by the fraction f of its distance to 1, so it cannot exceed 1.
    const QColor adjusted = hsbColor(l.hue, l.saturation + (1 - l.saturation) * f, l.brightness, a);
    if (hslLightness(adjusted) >= 0.2)
        return adjusted;
    // Hue and saturation are read again as HSL, because HSB saturation is a different measure;
    // only the lightness is then raised to 0.2.
    double hue = 0, saturation = 0;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(adjusted, &hue, &saturation, nullptr, nullptr);
    return JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(hue, saturation, 0.2, a);
}

} // namespace JXColorAdditions
