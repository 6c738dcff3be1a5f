/*
 * Measures colours through one helper: rgbComponents turns a QColor into sRGB doubles, or into
 * nothing for an invalid colour, and the naming, grey level, contrast and component tests build on
 * its answer. Callers must decide what missing components mean, and they differ: black from
 * contrastingLabelColor, 0.0 from averageGray, false from isGray. The RTF comparisons work on
 * whole QColor values first and fall back to the stored form. The fixed colours at the end are
 * built anew on each call, except redAnnotationColor, which is made once and kept.
 */
#include "framework/foundation/JXColorAdditions.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXRandom.h"
#include "platform/appkit/ColorList.h"
#include "platform/foundation/Localized.h"
#include "platform/text/Colors.h"

#include <array>
#include <cmath>
#include <optional>

namespace JXColorAdditions {

namespace {

struct RGBComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // An unweighted mean, not a perceived luminance: pure green and pure blue both give 0.333 and
    // so count as dark, while yellow gives 0.667 and counts as light.
    double gray() const { return (red + green + blue) / 3.0; }
};

// The colour's sRGB components; nothing for a colour without RGB form.
std::optional<RGBComponents> rgbComponents(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    // A QColor may be held as HSV, HSL or CMYK; converting first lets every caller compare plain
    // red, green and blue.
    const QColor rgb = color.toRgb();
    return RGBComponents {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

// The display name of a list colour's key: the names table of the framework, where a key without an
// entry stands for itself.
QString displayNameOfColorKey(const QString& key)
{
    return platform::localized(key);
}

} // namespace

QString closestName(const QColor& color)
{
    // An invalid colour is named "Color", since hasPatternImage answers false for every colour.
    const auto own = rgbComponents(color);
    if (!own)
        return platform::localized(hasPatternImage(color) ? "Pattern" : "Color");

    QString name = platform::localized("Custom Color");
    // 3.0 is the squared distance from black to white, the largest there is between two colours
    // with channels in 0...1. "Custom Color" therefore stays only when no list offers a colour
    // nearer than that.
    double bestDistance = 3.0;
    static const std::array<QString, 4> listNames = {QStringLiteral("Plumener Custom"), QStringLiteral("Plumener"),
        QStringLiteral("Apple"), QStringLiteral("Crayons")};
    // The order of the lists matters: only a strictly smaller distance replaces the best one, so
    // of two equally near colours the one met first gives the name.
    for (const QString& listName : listNames) {
        const std::shared_ptr<platform::ColorList> list = platform::ColorList::colorListNamed(listName);
        if (!list)
            continue;
        for (const QString& key : list->allKeys()) {
            const auto candidate = rgbComponents(list->colorWithKey(key));
            if (!candidate)
                continue;
            const double dr = candidate->red - own->red;
            const double dg = candidate->green - own->green;
            const double db = candidate->blue - own->blue;
            // The squared distance is enough for ranking, so no root is taken. Alpha plays no
            // part. For 0.98 grey against white this is 3 * 0.02 * 0.02 = 0.0012.
            const double distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                name = displayNameOfColorKey(key);
            }
        }
    }
    // An exact match must leave here, before the "Off-white" step, or true white would be renamed
    // as well.
    if (bestDistance == 0.0)
        return name;
    // Both sides come from the same names table, so this comparison holds in any language.
    if (name == platform::localized("White"))
        return platform::localized("Off-white");
    return name;
}

double averageGray(const QColor& color)
{
    const auto rgb = rgbComponents(color);
    return rgb ? rgb->gray() : 0.0;
}

QColor contrastingLabelColor(const QColor& color)
{
    const auto rgb = rgbComponents(color);
    if (!rgb)
        return QColor(Qt::black);
    // The limit itself counts as light: a grey level of exactly 0.5 gets black. contrastsWithWhite
    // uses the same limit, so the two agree for every valid colour.
    return rgb->gray() >= 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

bool contrastsWithWhite(const QColor& color)
{
    const auto rgb = rgbComponents(color);
    return rgb && rgb->gray() < 0.5;
}

bool contrastsWith(const QColor& color, const QColor& other)
{
    const auto own = rgbComponents(color);
    if (!own)
        return false;
    const auto theirs = rgbComponents(other);
    const double a = own->gray();
    // An other colour without components counts as black, so color then contrasts only when its
    // grey level is above 0.5.
    const double b = theirs ? theirs->gray() : 0.0;
    if (a == b)
        return false;
    // Two middle greys lie on different sides of 0.5 without being distinct enough: 0.45 and 0.55
    // are refused here, while 0.3 and 0.55 pass on to the last test and contrast.
    if (a > 0.4 && a < 0.6 && b > 0.4 && b < 0.6)
        return false;
    return (a > 0.5 && b < 0.5) || (a < 0.5 && b > 0.5);
}

bool isDarkerThanColor(const QColor& color, const QColor& other)
{
    const auto own = rgbComponents(color);
    const auto theirs = rgbComponents(other);
    return own && theirs && own->gray() < theirs->gray();
}

bool hasEqualRGBToColor(const QColor& color, const QColor& other)
{
    // Needed for two invalid colours, which are equal although neither has components to compare.
    if (color == other)
        return true;
    const auto own = rgbComponents(color);
    const auto theirs = rgbComponents(other);
    return own && theirs && own->red == theirs->red && own->green == theirs->green && own->blue == theirs->blue;
}

bool hasRed_green_blue(const QColor& color, double red, double green, double blue)
{
    const auto own = rgbComponents(color);
    if (!own)
        return false;
    // The wanted components as a colour holds them, so that what was made from them compares equal.
    const auto wanted = rgbComponents(platform::calibratedRGBColor(red, green, blue));
    return own->red == wanted->red && own->green == wanted->green && own->blue == wanted->blue;
}

bool isBlack(const QColor& color)
{
    return hasRed_green_blue(color, 0, 0, 0);
}

bool isWhite(const QColor& color)
{
    return hasRed_green_blue(color, 1, 1, 1);
}

bool isBlackOrNearlyBlack(const QColor& color)
{
    const auto rgb = rgbComponents(color);
    // The limit is strict: in 8-bit terms 12/255 (0.047) passes on each channel and 13/255 (0.051)
    // does not.
    return rgb && rgb->red < 0.05 && rgb->green < 0.05 && rgb->blue < 0.05;
}

bool isWhiteOrNearlyWhite(const QColor& color)
{
    const auto rgb = rgbComponents(color);
    // Here 243/255 (0.953) passes and 242/255 (0.949) does not.
    return rgb && rgb->red > 0.95 && rgb->green > 0.95 && rgb->blue > 0.95;
}

bool isGray(const QColor& color)
{
    const auto rgb = rgbComponents(color);
    if (!rgb)
        return false;
    // std::round rounds halves away from zero.
    const auto hundredths = [](double value) { return std::round(value * 100.0); };
    // Rounding sets fixed borders rather than a tolerance: 0.496 and 0.504 both become 50 and
    // match, whereas 0.494 and 0.496 become 49 and 50 and differ.
    return hundredths(rgb->red) == hundredths(rgb->green) && hundredths(rgb->green) == hundredths(rgb->blue);
}

bool hasPatternImage(const QColor&)
{
    return false;
}

QColor RTFNormalizedColor(const QColor& color)
{
    return platform::rtfNormalizedColor(color);
}

bool isEqualToColorAllowingForRTFStorage(const QColor& color, const QColor& other)
{
    if (color == other)
        return true;
    // An absent colour stands for black here, and since isBlack ignores alpha, a translucent black
    // matches it too.
    if (!other.isValid())
        return isBlack(color);
    // QColor's == also compares the colour model, so other is first brought into the model of
    // color; an HSV and an RGB form of one colour can then match without the loss of the 8-bit
    // form.
    if (color.isValid() && other.convertTo(color.spec()) == color)
        return true;
    return RTFNormalizedColor(color) == RTFNormalizedColor(other);
}

bool isContainedInColorsAllowingForRTFStorage(const QColor& color, const QList<QColor>& colors)
{
    // Stops at the first match; an empty list gives false. An invalid member matches black, as it
    // is passed as the other colour.
    return std::any_of(colors.cbegin(), colors.cend(),
        [&color](const QColor& member) { return isEqualToColorAllowingForRTFStorage(color, member); });
}

bool isEqualToTextForegroundColor(const QColor& color, const QColor& other)
{
    if (color == other)
        return true;
    // Stricter than isBlack: the whole value is compared, so a translucent black does not match a
    // missing foreground colour.
    return !other.isValid() && color == QColor(Qt::black);
}

QColor colorLightenedBy(const QColor& color, double amount)
{
    // Returns the colour untouched, in its own colour model, where the path below would answer a
    // rebuilt RGB value.
    if (amount == 0.0)
        return color;
    const auto rgb = rgbComponents(color);
    if (!rgb)
        return QColor();
    // Both directions keep a channel within 0...1 for amounts from -1 to 1. A channel of 0.8
    // becomes 0.8 * 0.75 = 0.6 at -0.25, and 0.8 + 0.2 * 0.25 = 0.85 at 0.25.
    const auto change = [amount](double channel) {
        return amount < 0.0 ? channel * (1.0 + amount) : channel + (1.0 - channel) * amount;
    };
    return platform::calibratedRGBColor(change(rgb->red), change(rgb->green), change(rgb->blue), rgb->alpha);
}

QColor colorForProgress_fromStartColor_midwayColor_endColor(
    double progress, const QColor& start, const QColor& midway, const QColor& end)
{
    if (!start.isValid() || !end.isValid())
        return QColor();
    if (!midway.isValid())
        return platform::blendedColor(start, progress, end);
    // Each half of the way is stretched to a full blend: progress 0.25 is halfway from start to
    // midway, 0.75 halfway from midway to end, and 0.5 is midway itself.
    const double p = std::clamp(progress, 0.0, 1.0);
    if (p < 0.5)
        return platform::blendedColor(start, 2.0 * p, midway);
    return platform::blendedColor(midway, 2.0 * (p - 0.5), end);
}

QColor deviceColorAdjustedForBackgroundColor_alpha(const QColor& color, const QColor& background, double alpha)
{
    const auto own = rgbComponents(color);
    const auto under = rgbComponents(background);
    // The formula below holds for opaque colours only; a translucent or invalid one is answered
    // unchanged, without the alpha asked for.
    if (!own || !under || own->alpha < 1.0 || under->alpha < 1.0)
        return color;
    // Solves shown = x * alpha + behind * (1 - alpha) for x. With shown 0.8, behind 1.0 and alpha
    // 0.5, x is (0.5 - 0.2) / 0.5 = 0.6. A shown value of 0.2 would need -0.6, so the clamp gives
    // the nearest possible channel, 0.
    const auto channel = [alpha](double shown, double behind) {
        return std::clamp((behind * alpha + (shown - behind)) / alpha, 0.0, 1.0);
    };
    return platform::calibratedRGBColor(
        channel(own->red, under->red), channel(own->green, under->green), channel(own->blue, under->blue), alpha);
}

QColor blendedColor(const QColor& start, double fraction, const QColor& end)
{
    return platform::blendedColor(start, fraction, end);
}

QColor randomColor()
{
    // Drawn in separate statements because C++ leaves the order of argument evaluation open; this
    // fixes which random fraction becomes which channel.
    const double red = JXRandomFraction();
    const double green = JXRandomFraction();
    const double blue = JXRandomFraction();
    return platform::calibratedRGBColor(red, green, blue);
}

// The five highlight colours have grey levels above 0.7, so contrastingLabelColor answers black
// for each.
QColor yellowHighlightColor()
{
    return platform::calibratedRGBColor(1.0, 0.987, 0.5);
}

QColor orangeHighlightColor()
{
    return platform::calibratedRGBColor(0.994, 0.719, 0.563);
}

QColor pinkHighlightColor()
{
    return platform::calibratedRGBColor(0.992, 0.594, 0.675);
}

QColor greenHighlightColor()
{
    return platform::calibratedRGBColor(0.694, 0.966, 0.542);
}

QColor blueHighlightColor()
{
    return platform::calibratedRGBColor(0.669, 0.888, 0.999);
}

// The text colours from here on have grey levels below 0.5, so contrastsWithWhite holds for each
// of them; grayTextColor, at 0.498, does so only just. A lighter value there would change the
// answer.
QColor redTextColor()
{
    return platform::calibratedRGBColor(0.986, 0.0, 0.091);
}

QColor greenTextColor()
{
    return platform::calibratedRGBColor(0.187, 0.59, 0.01);
}

QColor blueTextColor()
{
    return platform::calibratedRGBColor(0.061, 0.5, 0.84);
}

QColor grayTextColor()
{
    return platform::calibratedWhiteColor(0.498);
}

QColor purpleTextColor()
{
    return platform::calibratedRGBColor(0.501, 0.132, 0.685);
}

QColor orangeTextColor()
{
    return platform::calibratedRGBColor(0.855, 0.399, 0.026);
}

// The comment colours are pale tints: one channel is 1.0 and none is below 0.8, so black is the
// contrasting label colour for all six.
QColor redCommentColor()
{
    return platform::deviceRGBColor(1.0, 0.85, 0.85);
}

QColor orangeCommentColor()
{
    return platform::deviceRGBColor(1.0, 0.89, 0.8);
}

QColor yellowCommentColor()
{
    return platform::deviceRGBColor(1.0, 0.96, 0.8);
}

QColor greenCommentColor()
{
    return platform::deviceRGBColor(0.91, 1.0, 0.87);
}

QColor blueCommentColor()
{
    return platform::deviceRGBColor(0.87, 0.96, 1.0);
}

QColor purpleCommentColor()
{
    return platform::deviceRGBColor(0.96, 0.91, 1.0);
}

QColor defaultButtonBezelColor()
{
    return platform::deviceRGBColor(0.0, 0.52, 0.84);
}

const QColor& redAnnotationColor()
{
    // The trip through hexadecimal text cuts each channel to 8 bits: 0.69 * 255 = 175.95 becomes
    // 175 and 0.11 * 255 = 28.05 becomes 28, giving "AF1C00". The colour thus equals one read back
    // from that text. As a function static it is built on the first call, and the returned
    // reference stays valid.
    static const QColor color = JXColorHexAdditions::colorFromHexRGBString(
        JXColorHexAdditions::hexRGBString(platform::calibratedRGBColor(0.69, 0.11, 0.0)));
    return color;
}

} // namespace JXColorAdditions
