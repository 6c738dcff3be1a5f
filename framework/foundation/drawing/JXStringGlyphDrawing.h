#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

// Names of characters and images of a string (typically one emoji or symbol) drawn to fill a size.
namespace JXStringGlyphDrawing {

// String-drawing options the fitting measures with: 0 the typographic box, 3 wrapped lines, 8 the glyphs'
// ink.
enum JXStringDrawingOptions : int {
    JXStringDrawingPlain = 0,
    JXStringDrawingUsesLineFragmentOrigin = 1,
    JXStringDrawingUsesFontLeading = 2,
    JXStringDrawingUsesDeviceMetrics = 8,
};

// Each character as \N{NAME} (ICU's Unicode names); the string itself when none can be named.
JX_EXPORT QString unicodeName(const QString& text);
// A readable name: variation selectors dropped, one character's bare name or each name in braces,
// capitalised word by word ("Latin Small Letter A", "{Latin Small Letter A}{Latin Small Letter B}").
JX_EXPORT QString tidiedUnicodeName(const QString& text);

// The attributes with a font (the given one, else the user's) sized so that the string's box, measured
// with the options, fills size; the attributes unchanged for an empty string. A string that inks nothing
// keeps the 12-point font.
JX_EXPORT platform::Attributes attributesForDrawingToFitSize_fromAttributes_options(
    const QString& text, QSizeF size, const platform::Attributes& attributes, int options);

// An image of size showing the string's ink centred within size less inset on each side, in the font (the
// user's by default) and colour (black by default), over the background colour when one is given.
JX_EXPORT platform::Image imageWithSize_inset_font_color_backgroundColor(const QString& text, QSizeF size, QSizeF inset,
    const std::optional<QFont>& font = std::nullopt, const QColor& color = QColor(),
    const QColor& backgroundColor = QColor());

} // namespace JXStringGlyphDrawing
