/*
 * Turns text fonts into the fonts layout measures with, by scaling their point size with a factor
 * found once at construction and caching the results under the original font.
 */
#include "TextLayoutFonts.h"

#include <QFontInfo>

namespace platform {

TextLayoutFonts& TextLayoutFonts::instance()
{
    static TextLayoutFonts fonts;
    return fonts;
}

TextLayoutFonts::TextLayoutFonts()
{
    // The resolution fonts are resolved at without a paint device: a 720-point font is that many pixels
    // times dpi / 72.
    QFont probe;
    probe.setPointSize(720);
    // At 96 dpi the probe measures 960 pixels, which gives 96 here and a factor of 0.75: a
    // 12-point font becomes 9 points, which is 12 pixels.
    const double dpi = QFontInfo(probe).pixelSize() / 10.0;
    m_pointsToLayoutSize = dpi > 0 ? 72.0 / dpi : 1.0;
}

double TextLayoutFonts::pointSize(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return 12.0;
}

QFont TextLayoutFonts::layoutFont(const QFont& font)
{
    auto cached = m_cache.constFind(font);
    if (cached != m_cache.constEnd())
        return cached.value();
    QFont layout = font;
    layout.setPointSizeF(pointSize(font) * m_pointsToLayoutSize);
    layout.setHintingPreference(QFont::PreferNoHinting);
    // Keeps the cache from growing without limit; dropped fonts are simply computed again.
    if (m_cache.size() > 4096)
        m_cache.clear();
    m_cache.insert(font, layout);
    return layout;
}

QFont TextLayoutFonts::layoutFont(const QVariant& fontAttribute, const QFont& fallback)
{
    if (fontAttribute.metaType() == QMetaType::fromType<QFont>())
        return layoutFont(fontAttribute.value<QFont>());
    return layoutFont(fallback);
}

} // namespace platform
