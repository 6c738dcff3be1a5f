#pragma once

#include "framework/AppKitExport.h"

#include <QColor>

// Colours derived from a user's colour for another role: selection highlights, labels, icons, stripes,
// dividers, outlines and headers drawn in a row's colour, and the pair that keeps text readable when a
// light text colour (dark appearance) meets a user's background or highlight colour. A colour counts as dark
// when contrastsWithWhite holds for it. An invalid colour answers itself.
namespace JXColorAdditions {

// The highlight of a selection drawn in this colour; near-greys take the desktop's selection colour when
// defaultsForGray is set.
JX_EXPORT QColor colorAdjustedForSelection(const QColor& color);
JX_EXPORT QColor colorAdjustedForSelectionWithDefaultsForGray(const QColor& color, bool defaultsForGray);
JX_EXPORT QColor secondarySelectionHighlightColor(const QColor& color);

// New saturation and brightness, by dark or light colour; the hue stays and alpha becomes 1.
JX_EXPORT QColor colorAdjustedForDisabledSelection(const QColor& color);
JX_EXPORT QColor colorAdjustedForLabel(const QColor& color);
JX_EXPORT QColor colorAdjustedForDisabledLabel(const QColor& color);
JX_EXPORT QColor colorAdjustedForIcon(const QColor& color);
JX_EXPORT QColor alternateRowColor(const QColor& color);
JX_EXPORT QColor colorAdjustedForDivider(const QColor& color);
JX_EXPORT QColor colorAdjustedForOutline(const QColor& color);
JX_EXPORT QColor colorAdjustedForHeaderBackground(const QColor& color);

// The colour changed so that it stays visible as a foreground beside text of textColor (invalid: none).
JX_EXPORT QColor foregroundColorForTextColor(const QColor& color, const QColor& textColor);
// The colour changed so that text of textColor (invalid: none) stays readable on it.
JX_EXPORT QColor backgroundColorForTextColor(const QColor& color, const QColor& textColor);

} // namespace JXColorAdditions
