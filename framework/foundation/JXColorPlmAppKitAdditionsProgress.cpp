/*
 * Derives the overrun colour from the same accent colour the plain bar shows, by shifting its hue,
 * saturation and brightness; a grey accent, having no hue to shift, is blended halfway towards
 * white or black instead.
 */
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/Colors.h"

#include <algorithm>

namespace JXColorPlmAppKitAdditions {

QColor toolbarNavigationProgressBarColor()
{
    return platform::controlAccentColor();
}

QColor toolbarNavigationProgressBarOverrunColor()
{
    const QColor accent = platform::controlAccentColor();
    if (!accent.isValid())
        return platform::blendedColor(accent, 0.3, JXColorAdditions::contrastingLabelColor(accent));
    float h = 0, s = 0, b = 0;
    accent.toRgb().getHsvF(&h, &s, &b);
    // Qt reports a hue of -1 for a colour without one.
    const double hue = h < 0 ? 0.0 : double(h);
    if (s == 0)
        return platform::blendedColor(accent, 0.5, b < 0.5 ? QColor(Qt::white) : QColor(Qt::black));
    if (JXColorAdditions::contrastsWithWhite(accent))
        return platform::calibratedHSBColor(0.9 * hue, std::min(1.0, 0.5 * s), 0.95, 1.0);
    // An accent of hue 0.6, saturation 0.8 and brightness 0.9 gives 0.66, 1.0 (1.6 capped) and
    // 0.63.
    return platform::calibratedHSBColor(std::min(1.0, 1.1 * hue), std::min(1.0, 2.0 * s), std::min(1.0, 0.7 * b), 1.0);
}

} // namespace JXColorPlmAppKitAdditions
