#pragma once

#include <QByteArray>

namespace platform {

// The Windows metafile converters' calls, in a library of their own ("libPlmMetafile.so") loaded with the first
// metafile drawn: libemf2svg and libwmf bring FreeType, libpng, Expat and X11 along, which a session without such
// pictures never needs. Each call answers the SVG drawing of the metafile, or empty data when it cannot be drawn.
struct MetafileConverterCalls {
    QByteArray (*svgFromEMF)(const QByteArray& emf);
    QByteArray (*svgFromWMF)(const QByteArray& wmf);
};

} // namespace platform
