#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QSizeF>

namespace platform {

// Windows metafile pictures (EMF and WMF, as word processors write equations, clip art and pasted drawings):
// drawn as SVG by the metafile converters, and from the SVG as a bitmap at the size the document shows them.
class PLM_PLATFORM_EXPORT Metafile {
public:
    enum class Kind { None, EMF, WMF };

    // What the data holds: an enhanced metafile, a Windows metafile (with or without its placeable header),
    // or neither.
    static Kind kindOfData(const QByteArray& data);
    // The SVG drawing of the metafile; empty when it is none, cannot be drawn, or the converters are not
    // installed.
    static QByteArray svgFromData(const QByteArray& data);
    // The size an SVG drawing gives itself, in points; empty when it gives none.
    static QSizeF sizeOfSVG(const QByteArray& svg);
    // The drawing as PNG data of the size in points, drawn at pixelsPerPoint pixels a point with that
    // resolution recorded; empty when it cannot be drawn.
    static QByteArray pngFromSVG(const QByteArray& svg, QSizeF points, double pixelsPerPoint = 2.0);
    // Whether metafiles can be drawn here (the converters' library is installed).
    static bool canDraw();
};

} // namespace platform
