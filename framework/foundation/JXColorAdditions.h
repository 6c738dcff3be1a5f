#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QString>

// Names, tests, comparisons and blends of colours, and the framework's fixed colours. Colours are QColor
// values: calibrated and device RGB are both sRGB here, and an invalid QColor stands for "no colour" (and
// for a colour that has no RGB form). Every operation answers a new value and never fails.
namespace JXColorAdditions {

// Naming, grey level and contrast. The grey level is the mean of red, green and blue, alpha ignored.
JX_EXPORT QString closestName(const QColor& color);
JX_EXPORT double averageGray(const QColor& color); // 0.0 for a colour without RGB form
JX_EXPORT QColor contrastingLabelColor(const QColor& color); // black on light colours, white on dark ones
JX_EXPORT bool contrastsWithWhite(const QColor& color);
JX_EXPORT bool contrastsWith(const QColor& color, const QColor& other);
JX_EXPORT bool isDarkerThanColor(const QColor& color, const QColor& other);

// Equality and component tests. Components compare at the precision a QColor holds (16 bits a channel).
JX_EXPORT bool hasEqualRGBToColor(const QColor& color, const QColor& other); // alpha ignored
JX_EXPORT bool hasRed_green_blue(const QColor& color, double red, double green, double blue);
JX_EXPORT bool isBlack(const QColor& color);
JX_EXPORT bool isWhite(const QColor& color);
JX_EXPORT bool isBlackOrNearlyBlack(const QColor& color); // every channel below 0.05
JX_EXPORT bool isWhiteOrNearlyWhite(const QColor& color); // every channel above 0.95
JX_EXPORT bool isGray(const QColor& color); // channels equal when rounded to two decimals
// Colours here are plain RGB values: there are no pattern colours.
JX_EXPORT bool hasPatternImage(const QColor& color);

// Comparison as RTF storage gives colours back (platform::rtfNormalizedColor: 8 bits a component).
JX_EXPORT QColor RTFNormalizedColor(const QColor& color);
JX_EXPORT bool isEqualToColorAllowingForRTFStorage(const QColor& color, const QColor& other);
JX_EXPORT bool isContainedInColorsAllowingForRTFStorage(const QColor& color, const QList<QColor>& colors);
// A text run without a foreground colour (an invalid other) is drawn black.
JX_EXPORT bool isEqualToTextForegroundColor(const QColor& color, const QColor& other);

// Blending and making colours.
// Amounts below 0 darken (each channel times 1 + amount), amounts above 0 move each channel towards 1.
JX_EXPORT QColor colorLightenedBy(const QColor& color, double amount);
// The colour at progress between start and end, through midway (which may be invalid) when given.
JX_EXPORT QColor colorForProgress_fromStartColor_midwayColor_endColor(
    double progress, const QColor& start, const QColor& midway, const QColor& end);
// The colour which, drawn with opacity alpha over background, shows as color.
JX_EXPORT QColor deviceColorAdjustedForBackgroundColor_alpha(
    const QColor& color, const QColor& background, double alpha);

// start blended towards end by fraction (platform::blendedColor: clamped to 0...1, alpha mixed too).
JX_EXPORT QColor blendedColor(const QColor& start, double fraction, const QColor& end);
// An opaque colour whose red, green and blue are three successive random fractions.
JX_EXPORT QColor randomColor();

// Fixed highlight colours.
JX_EXPORT QColor yellowHighlightColor();
JX_EXPORT QColor orangeHighlightColor();
JX_EXPORT QColor pinkHighlightColor();
JX_EXPORT QColor greenHighlightColor();
JX_EXPORT QColor blueHighlightColor();

// Fixed text colours.
JX_EXPORT QColor redTextColor();
JX_EXPORT QColor greenTextColor();
JX_EXPORT QColor blueTextColor();
JX_EXPORT QColor grayTextColor();
JX_EXPORT QColor purpleTextColor();
JX_EXPORT QColor orangeTextColor();

// Fixed comment colours.
JX_EXPORT QColor redCommentColor();
JX_EXPORT QColor orangeCommentColor();
JX_EXPORT QColor yellowCommentColor(); // the linked comments' default yellow
JX_EXPORT QColor greenCommentColor();
JX_EXPORT QColor blueCommentColor();
JX_EXPORT QColor purpleCommentColor();

JX_EXPORT QColor defaultButtonBezelColor();
// The colour of inline annotations, with whole multiples of 1/255 as components; one value for the
// life of the process.
JX_EXPORT const QColor& redAnnotationColor();

} // namespace JXColorAdditions
