#pragma once

#include "framework/AppKitExport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// Fonts that are never missing, installed-font look-ups, trait tests, fitting strings to a width, the list of
// families, and small capitals. A font is a QFont (platform::FontManager); small capitals are the font's
// small-capitals capitalisation, Qt's form of the letter-case feature. Main thread.
namespace JXFontAdditions {

// The font; when missing, the user's font at its default size; when that is missing too, the system font.
JX_EXPORT QFont nonNilFontFromFont(const std::optional<QFont>& font);
// The named font at the size; else the user's font at that size.
JX_EXPORT QFont nonNilFontWithName_size(const QString& name, double size);
// How the look-ups below find a font by name and size (platform::FontManager::fontWithName unless given;
// callers that must not depend on the installed fonts pass their own).
using FontLookup = std::function<std::optional<QFont>(const QString& name, double size)>;
// The first installed Korean font at the size (12 for 0 or less), else the system font at that size.
JX_EXPORT QFont koreanFontOfSize(double size);
JX_EXPORT QFont koreanFontOfSize(double size, const FontLookup& lookup);
// The first entry's font that exists, named by "Name" at the size of "Size" (missing: the default size);
// entries without "Name" are skipped; none: the user's font at its default size.
JX_EXPORT QFont firstAvailableFontForFontInfo(const QVariantList& fontInfo);
JX_EXPORT QFont firstAvailableFontForFontInfo(const QVariantList& fontInfo, const FontLookup& lookup);
JX_EXPORT QFont firstAvailableFont_size(const QStringList& names, double size);

// The installed families, with "Courier" placed before "Courier Final Draft" or "Courier New" when those
// are listed and Courier exists. Built once.
JX_EXPORT const QStringList& availableFontsList();
// The rule of availableFontsList applied to a family list.
JX_EXPORT QStringList fontFamiliesAddingCourier(const QStringList& families, bool courierExists);

// One entry of the font menus: the family shown in its own font (the system font for a family without one),
// with room for a line of at least 22 points.
struct FontMenuItem {
    QString title;
    QFont font;
    double minimumLineHeight = 22.0;
};
JX_EXPORT const QList<FontMenuItem>& availableFontsListAsMenuItems();

// The font that draws the text's first character when it is set in the preferred font (a substitute where
// the font lacks the character); the preferred font for empty text.
JX_EXPORT QFont fontForText_preferredFont(const QString& text, const QFont& preferredFont);

JX_EXPORT bool hasItalicVariant(const QFont& font);
JX_EXPORT bool hasBoldVariant(const QFont& font);
// The font at the largest size from maximum down in whole points (above minimum) at which the widest of the
// strings fits the width; the minimum when none does; the maximum at once when minimum >= maximum.
JX_EXPORT QFont fontShrunkToFitStringValues_inWidth_maxFontSize_minumFontSize(
    const QFont& font, const QStringList& strings, double width, double maximumSize, double minimumSize);

JX_EXPORT QFont smallCapsFont(const QFont& font);
JX_EXPORT bool isSmallCaps(const QFont& font);
JX_EXPORT QFont fontByRemovingSmallCaps(const QFont& font);

} // namespace JXFontAdditions
