#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <optional>

// The outliner's measures and orders that depend on nothing but numbers and values: the centring column's
// width, the row spacing, the line heights of its fonts and the comparison its column sorts use.
namespace PLMOutlinerLayout {

// The centring column's width for a visible width and the width of the other columns: half of what is left,
// kept between the column's limits (the minimum wins).
PLM_EXPORT double paddingColumnWidth(double visibleWidth, double contentWidth, double minWidth, double maxWidth);
// With only the centring column and one content column: the narrower width the content column takes, or
// nothing when it is narrow enough already.
PLM_EXPORT std::optional<double> reducedSingleCenteredColumnWidth(
    double visibleWidth, double contentWidth, double contentMinWidth);
// The intercell spacing for a row spacing: the horizontal spacing kept between 3 and 10.
PLM_EXPORT QSizeF intercellSpacingForRowSpacing(double spacing);
// A row's height for a font's line height: two points more, never under 16 nor under the floor.
PLM_EXPORT double rowHeightForLineHeight(double lineHeight, double floor = 16);
// The line height the outliner gives a font, and the line spacing of its texts (a fifth of its size).
PLM_EXPORT double lineHeightForFont(const QFont& font);
PLM_EXPORT double paragraphSpacingForFont(const QFont& font);
// The height the text system gives a text whose paragraphs each keep one font (titles, synopses, custom
// texts) at the container width (two points of padding each side), without laying it out.
PLM_EXPORT double heightOfParagraphs(const platform::AttributedString& text, double containerWidth);
// Whether a row's text turns white (light appearance) or black (dark) to stay readable on its background:
// in light, on a background that contrasts with white (the mean of its red, green and blue under one half);
// in dark, on one that does not.
PLM_EXPORT bool usesInvertedTextColor(const QColor& background, bool dark);
// Rounds halves away from zero.
PLM_EXPORT double roundHalfAway(double value);

// Titles in the platform's standard order: numbers by value, case ignored, the rest in the user's collation.
PLM_EXPORT int compareTitles(const QString& a, const QString& b);
// The order of two sort values: no value first; texts in the user's collation (numbers by value, case
// ignored); numbers, dates and flags by value. Negative, zero or positive.
PLM_EXPORT int compareSortValues(const QVariant& a, const QVariant& b);

} // namespace PLMOutlinerLayout
