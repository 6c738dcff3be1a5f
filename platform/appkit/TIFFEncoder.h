#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QImage>
#include <QList>

namespace platform {

// One page of a TIFF file: the pixels and the resolution they are meant for (72 pixels an inch is one pixel
// a point; 144 is two).
struct TIFFPage {
    QImage pixels;
    double dotsPerInch = 72;
};

// Baseline TIFF data holding every page as its own image directory, in order: uncompressed 8-bit RGBA with
// unassociated alpha, little-endian. Qt's writer writes one page only. Empty when a page has no pixels.
PLM_PLATFORM_EXPORT QByteArray encodeTIFF(const QList<TIFFPage>& pages);

} // namespace platform
