#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// GIF89a data of the picture: Qt reads GIF but has no writer. Pixels with less than half opacity become the
// transparent colour; a picture of more than 256 colours is reduced to 256 (255 with transparency) by a median
// cut of its 15-bit histogram, each pixel taking the nearest colour of the palette.
QByteArray encodeGIF(const QImage& picture);

} // namespace platform
