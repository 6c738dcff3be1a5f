#pragma once

#include "platform/PlatformExport.h"

#include <QFont>
#include <QHash>
#include <QVariant>

namespace platform {

// Fonts as the layout uses them. Layout measures in points; a standalone QTextLayout measures in pixels
// of Qt's default resolution, so a font of p points is laid out at a size of p pixels (a point size scaled
// by 72 / dpi) and without hinting, so that screen and print share one layout. Cached per font.
class PLM_PLATFORM_EXPORT TextLayoutFonts {
public:
    static TextLayoutFonts& instance();

    // The layout form of a font attribute's value (a QFont), or of the fallback when it holds none.
    QFont layoutFont(const QVariant& fontAttribute, const QFont& fallback);
    QFont layoutFont(const QFont& font);
    // The size in points of a text font (its point size, or its pixel size when set in pixels).
    static double pointSize(const QFont& font);

private:
    TextLayoutFonts();
    double m_pointsToLayoutSize = 1.0;
    QHash<QFont, QFont> m_cache;
};

} // namespace platform
