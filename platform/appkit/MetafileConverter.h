#pragma once

#include <QByteArray>

namespace platform {

// The Windows metafile converters' calls, compiled into the metafile drawer (a child process, see Metafile.h) only:
// libemf2svg and libwmf read received bytes and bring FreeType, libpng, Expat and X11 along. Each call answers the
// SVG drawing of the metafile, or empty data when it cannot be drawn.
struct MetafileConverterCalls {
    QByteArray (*svgFromEMF)(const QByteArray& emf);
    QByteArray (*svgFromWMF)(const QByteArray& wmf);
};

} // namespace platform
