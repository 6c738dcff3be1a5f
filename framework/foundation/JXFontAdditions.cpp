/*
 * Finds fonts by name through the platform font manager and falls back to the user's or the system
 * font, so the look-ups return a QFont even when no name matches. Look-ups that accept a
 * FontLookup hold the logic, and their shorter forms pass in the installed-font search. The family
 * list and the menu entries made from it are built on first use and kept while the program runs,
 * so fonts installed later do not appear in them. The remaining functions derive a changed copy
 * from a given font or test its traits, and leave the original as it is.
 */
#include "framework/foundation/JXFontAdditions.h"

#include "platform/text/FontCoverage.h"
#include "platform/text/FontManager.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace JXFontAdditions {

using platform::FontManager::fontWithName;

QFont nonNilFontFromFont(const std::optional<QFont>& font)
{
    if (font)
        return *font;
    return platform::FontManager::userFont();
}

QFont nonNilFontWithName_size(const QString& name, double size)
{
    if (const auto font = fontWithName(name, size))
        return *font;
    return platform::FontManager::userFont(size);
}

QFont koreanFontOfSize(double size)
{
    return koreanFontOfSize(size, fontWithName);
}

QFont koreanFontOfSize(double size, const FontLookup& lookup)
{
    // Settled before the search, so a found font and the system fallback get the same size.
    const double points = size <= 0 ? 12.0 : size;
    // The order is the order of preference: the first name the look-up finds ends the search.
    for (const char* name : {"AppleGothic", "AppleMyungjo", "GungSeo", "HeadLineA", "PCMyungjo", "PilGi"}) {
        if (const auto font = lookup(QString::fromLatin1(name), points))
            return *font;
    }
    return platform::FontManager::systemFont(points);
}

QFont firstAvailableFontForFontInfo(const QVariantList& fontInfo)
{
    return firstAvailableFontForFontInfo(fontInfo, fontWithName);
}

QFont firstAvailableFontForFontInfo(const QVariantList& fontInfo, const FontLookup& lookup)
{
    for (const QVariant& entry : fontInfo) {
        // An entry that is not a map converts to an empty one, has no name and is skipped like an
        // entry without "Name".
        const QVariantMap info = entry.toMap();
        const QString name = info.value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            continue;
        const QVariant size = info.value(QStringLiteral("Size"));
        if (const auto font = lookup(name, size.isValid() ? size.toDouble() : 0.0))
            return *font;
    }
    return platform::FontManager::userFont();
}

QFont firstAvailableFont_size(const QStringList& names, double size)
{
    for (const QString& name : names) {
        if (const auto font = fontWithName(name, size))
            return *font;
    }
    // The fallback ignores the requested size and takes the user's default, unlike
    // nonNilFontWithName_size.
    return platform::FontManager::userFont();
}

QStringList fontFamiliesAddingCourier(const QStringList& families, bool courierExists)
{
    QStringList list = families;
    if (!courierExists)
        return list;
    // The names must match exactly, and "Courier Final Draft" wins when both are listed. {"Arial",
    // "Courier New"} becomes {"Arial", "Courier", "Courier New"}; a list with neither name stays
    // as it is.
    qsizetype index = list.indexOf(QStringLiteral("Courier Final Draft"));
    if (index < 0)
        index = list.indexOf(QStringLiteral("Courier New"));
    if (index >= 0)
        list.insert(index, QStringLiteral("Courier"));
    return list;
}

const QStringList& availableFontsList()
{
    // The 12 points merely serve to ask whether Courier exists; the size does not reach the list.
    static const QStringList list = fontFamiliesAddingCourier(
        platform::FontManager::availableFontFamilies(), fontWithName(QStringLiteral("Courier"), 12).has_value());
    return list;
}

const QList<FontMenuItem>& availableFontsListAsMenuItems()
{
    static const QList<FontMenuItem> items = [] {
        QList<FontMenuItem> made;
        for (const QString& family : availableFontsList()) {
            const auto font = fontWithName(family, 0);
            made.append({family, font ? *font : platform::FontManager::systemFont()});
        }
        return made;
    }();
    return items;
}

QFont fontForText_preferredFont(const QString& text, const QFont& preferredFont)
{
    if (text.isEmpty())
        return preferredFont;
    // A character beyond U+FFFF takes two QChars. U+1F600 is stored as D83D DE00, and cutting it
    // after one would leave half a character to look up.
    const qsizetype length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    // Laying the character out makes Qt choose a substitute face as it would when drawing, and the
    // first glyph run then names that face. Glyph runs exist once the layout has a line and has
    // been ended.
    QTextLayout layout(text.left(length), preferredFont);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return preferredFont;
    const QRawFont face = runs.first().rawFont();
    // No installed font has the character: Qt's stand-in draws it, and has no family to give.
    if (platform::FontCoverage::isStandInForNoFont(face))
        return preferredFont;
    const QString family = face.familyName();
    if (family.isEmpty() || family == platform::FontManager::drawingFamilyName(preferredFont))
        return preferredFont;
    // Copying the preferred font keeps its size, weight and style; the family alone changes.
    QFont substitute = preferredFont;
    substitute.setFamily(family);
    return substitute;
}

bool hasItalicVariant(const QFont& font)
{
    // There is no direct query for a variant: the font is converted, and a result that differs
    // from the original counts as proof. A font that is already italic needs no conversion.
    return font.italic() || platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask) != font;
}

bool hasBoldVariant(const QFont& font)
{
    return (platform::FontManager::traits(font) & platform::BoldFontMask)
        || platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask) != font;
}

QFont fontShrunkToFitStringValues_inWidth_maxFontSize_minumFontSize(
    const QFont& font, const QStringList& strings, double width, double maximumSize, double minimumSize)
{
    using platform::FontManager::convertFontToSize;
    const QFont largest = convertFontToSize(font, maximumSize);
    if (minimumSize >= maximumSize || strings.isEmpty())
        return largest;
    // The widest string is found once, at the maximum size, and just that one is measured again at
    // the smaller sizes. This saves measuring the whole list at each step.
    const QFontMetricsF metrics(largest);
    QString widest = strings.first();
    double widestWidth = metrics.horizontalAdvance(widest);
    for (const QString& string : strings) {
        const double stringWidth = metrics.horizontalAdvance(string);
        if (stringWidth > widestWidth) {
            widest = string;
            widestWidth = stringWidth;
        }
    }
    double size = maximumSize;
    // With a maximum of 14 and a minimum of 10, the sizes 14, 13, 12 and 11 are measured. If none
    // fits, the loop ends at 10, which is returned without being measured and may still be too
    // wide.
    for (; size > minimumSize; size -= 1.0) {
        if (QFontMetricsF(convertFontToSize(largest, size)).horizontalAdvance(widest) <= width)
            return convertFontToSize(font, size);
    }
    return convertFontToSize(font, size);
}

QFont smallCapsFont(const QFont& font)
{
    QFont result = font;
    // Capitalisation holds one value, so this replaces another setting such as all capitals.
    result.setCapitalization(QFont::SmallCaps);
    return result;
}

bool isSmallCaps(const QFont& font)
{
    return font.capitalization() == QFont::SmallCaps;
}

QFont fontByRemovingSmallCaps(const QFont& font)
{
    // Leaves other capitalisation settings alone; without this test a font set to all capitals
    // would lose them.
    if (!isSmallCaps(font))
        return font;
    QFont result = font;
    result.setCapitalization(QFont::MixedCase);
    return result;
}

} // namespace JXFontAdditions
