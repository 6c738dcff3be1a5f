#include "framework/foundation/images/JXImageDataResolution.h"

#include "platform/appkit/ImageRep.h"

#include <QtEndian>
#include <cmath>
#include <zlib.h>

namespace jximagedataresolution {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// Images read without a recorded resolution count as 72 dpi, and the toolkit reports such images with
// 3780 dots per metre (96 dpi); a resolution that lands there is moved just off it so that it is kept.
qint64 dotsPerMetre(double dpi)
{
    qint64 dots = std::llround(dpi / 0.0254);
    if (std::abs(dots - 3780) <= 1)
        dots = 3782;
    return dots;
}

void appendBigEndian32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

std::optional<QByteArray> pngWithResolution(const QByteArray& data, double dpiX, double dpiY)
{
    QByteArray out = data.left(8);
    qsizetype at = 8;
    bool written = false;
    while (at + 12 <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        if (length > quint32(data.size() - at - 12))
            return std::nullopt;
        const QByteArray type = data.mid(at + 4, 4);
        const qsizetype chunkSize = 12 + qsizetype(length);
        if (type != "pHYs")
            out.append(data.constData() + at, chunkSize);
        if (type == "IHDR" && !written) {
            QByteArray chunk("pHYs");
            appendBigEndian32(chunk, quint32(dotsPerMetre(dpiX)));
            appendBigEndian32(chunk, quint32(dotsPerMetre(dpiY)));
            chunk.append(char(1)); // metres
            appendBigEndian32(out, 9);
            out.append(chunk);
            appendBigEndian32(
                out, quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))));
            written = true;
        }
        at += chunkSize;
        if (type == "IEND")
            break;
    }
    if (!written)
        return std::nullopt;
    return out;
}

// The density fields of a JFIF APP0 segment: units, then x and y density.
void writeJFIFDensity(char* units, double dpiX, double dpiY)
{
    // Whole dots per inch, unless 96 (see dotsPerMetre): dots per centimetre then.
    const bool perCentimetre = std::lround(dpiX) == 96 || std::lround(dpiY) == 96;
    const double scale = perCentimetre ? 1 / 2.54 : 1;
    units[0] = char(perCentimetre ? 2 : 1);
    const auto density = [&](double dpi) { return quint16(std::clamp<long>(std::lround(dpi * scale), 1, 65535)); };
    qToBigEndian(density(dpiX), units + 1);
    qToBigEndian(density(dpiY), units + 3);
}

std::optional<QByteArray> jpegWithResolution(const QByteArray& data, double dpiX, double dpiY)
{
    if (data.size() < 4 || quint8(data.at(0)) != 0xFF || quint8(data.at(1)) != 0xD8)
        return std::nullopt;
    QByteArray out = data;
    // An existing JFIF segment right after the start marker: rewrite its density in place.
    if (quint8(data.at(2)) == 0xFF && quint8(data.at(3)) == 0xE0 && data.size() >= 18
        && data.mid(6, 5) == QByteArray("JFIF\0", 5)) {
        writeJFIFDensity(out.data() + 13, dpiX, dpiY);
        return out;
    }
    QByteArray segment("\xFF\xE0\x00\x10JFIF\x00\x01\x01", 11);
    segment.append(QByteArray(5, '\0'));
    segment.append(QByteArray(2, '\0')); // no thumbnail
    writeJFIFDensity(segment.data() + 11, dpiX, dpiY);
    out.insert(2, segment);
    return out;
}

} // namespace jximagedataresolution

namespace JXImageDataResolution {

namespace local = jximagedataresolution;

std::optional<QByteArray> dataWithResolution(const QByteArray& data, double dpiX, double dpiY)
{
    if (!(dpiX > 0) || !(dpiY > 0))
        return std::nullopt;
    if (data.startsWith(local::pngSignature))
        return local::pngWithResolution(data, dpiX, dpiY);
    return local::jpegWithResolution(data, dpiX, dpiY);
}

std::optional<QByteArray> dataScaledBy(const QByteArray& data, QSizeF factors)
{
    const auto header = platform::ImageRep::bitmapHeaderFromData(data);
    if (!header || header->size.isEmpty() || !(factors.width() > 0) || !(factors.height() > 0))
        return std::nullopt;
    const double dpiX = 72.0 * header->pixels.width() / header->size.width();
    const double dpiY = 72.0 * header->pixels.height() / header->size.height();
    return dataWithResolution(data, dpiX / factors.width(), dpiY / factors.height());
}

} // namespace JXImageDataResolution
