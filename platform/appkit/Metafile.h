#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

namespace platform {

// Windows metafile pictures (EMF and WMF, as word processors write equations, clip art and pasted drawings):
// drawn as SVG by the metafile converters, and from the SVG as a bitmap at the size the document shows them.
// The converters and the SVG reader meet the received bytes in a child process of their own (the metafile
// drawer, started for each picture and held to a time and a memory limit), so that a picture that makes them
// fail, crash or hang costs that picture and nothing else.
class PLM_PLATFORM_EXPORT Metafile {
public:
    enum class Kind { None, EMF, WMF };

    // A metafile drawn for a document: its own size in points (empty when it gives none), the size it is shown
    // at, and the PNG data (empty when it cannot be drawn).
    struct Drawing {
        QSizeF ownSize;
        QSizeF shownSize;
        QByteArray png;
    };

    // What the data holds: an enhanced metafile, a Windows metafile (with or without its placeable header),
    // or neither.
    static Kind kindOfData(const QByteArray& data);
    // The metafile drawn as a bitmap at the size the document shows it: fixedSize in points (or, when empty,
    // the drawing's own size) times the scale, at pixelsPerPoint pixels a point with that resolution recorded.
    static Drawing drawnAsPNG(
        const QByteArray& data, QSizeF fixedSize, QSizeF scale = QSizeF(1.0, 1.0), double pixelsPerPoint = 2.0);
    // The SVG drawing of the metafile; empty when it is none, cannot be drawn, or the converters are not
    // installed.
    static QByteArray svgFromData(const QByteArray& data);
    // The size an SVG drawing gives itself, in points; empty when it gives none.
    static QSizeF sizeOfSVG(const QByteArray& svg);
    // The drawing as PNG data of the size in points, drawn at pixelsPerPoint pixels a point with that
    // resolution recorded; empty when it cannot be drawn.
    static QByteArray pngFromSVG(const QByteArray& svg, QSizeF points, double pixelsPerPoint = 2.0);
    // Whether metafiles can be drawn here (the drawer, built where the converters are installed, is there).
    static bool canDraw();
    // Where the drawer is looked for (in the program's private folder, platform::LoadableLibrary), so that a
    // message can say what is missing.
    static QString drawerPath();
    // How long one drawing may take before the drawer is stopped and the picture counts as undrawable
    // (milliseconds; 15 seconds unless set, and when set to 0).
    static void setDrawingTimeLimit(int milliseconds);
};

} // namespace platform
