#include "platform/appkit/Metafile.h"

#include "platform/appkit/MetafileConverter.h"
#include "platform/foundation/LoadableLibrary.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <optional>

namespace platform {

namespace {

const QString converterLibrary = QStringLiteral("libPlmMetafile.so");

const MetafileConverterCalls* converters()
{
    static const MetafileConverterCalls* const calls
        = LoadableLibrary::entryTable<MetafileConverterCalls>(converterLibrary, "plmMetafileConverterCalls");
    return calls;
}

quint32 word32(const QByteArray& data, qsizetype at)
{
    return quint32(uchar(data.at(at))) | quint32(uchar(data.at(at + 1))) << 8 | quint32(uchar(data.at(at + 2))) << 16
        | quint32(uchar(data.at(at + 3))) << 24;
}

// Larger drawings are refused: a forged size would otherwise ask for gigabytes of pixels.
constexpr double largestSide = 8192;

// Whether a WMF's header is one its converter may be given: libwmf allocates what the header's largest-record
// field says before it reads a record, so a forged header would ask for gigabytes. No record is longer than
// the file.
bool hasPlausibleWMFHeader(const QByteArray& data)
{
    const qsizetype header = word32(data, 0) == 0x9AC6CDD7u ? 22 : 0;
    if (data.size() < header + 18)
        return false;
    const quint64 longestRecordBytes = quint64(word32(data, header + 12)) * 2;
    return longestRecordBytes <= quint64(data.size() - header);
}

// Whether an EMF's records are framed as the format says, which libemf2svg takes on trust: each at least its
// type and size long, in whole 32-bit words, inside the data, the header first and no longer than the data,
// the end-of-file record last. Data after that record is left out.
std::optional<QByteArray> framedEMF(const QByteArray& data)
{
    constexpr quint32 endOfFile = 14;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = word32(data, at);
        const quint32 size = word32(data, at + 4);
        if (size < 8 || size % 4 != 0 || size > quint64(data.size() - at))
            return std::nullopt;
        if (at == 0 && (type != 1 || size < 88))
            return std::nullopt;
        at += qsizetype(size);
        if (type == endOfFile)
            return data.left(at);
    }
    return std::nullopt;
}

} // namespace

Metafile::Kind Metafile::kindOfData(const QByteArray& data)
{
    // EMR_HEADER (type 1) with the " EMF" signature at offset 40.
    if (data.size() >= 88 && word32(data, 0) == 1 && data.mid(40, 4) == " EMF")
        return Kind::EMF;
    // The placeable header's key, then the metafile header.
    if (data.size() >= 22 + 18 && word32(data, 0) == 0x9AC6CDD7u)
        return Kind::WMF;
    // A metafile header alone (in memory or on disk, header size 9 words), as RTF carries it.
    if (data.size() >= 18 && (data.at(0) == 1 || data.at(0) == 2) && data.at(1) == 0 && data.at(2) == 9
        && data.at(3) == 0)
        return Kind::WMF;
    return Kind::None;
}

bool Metafile::canDraw()
{
    return converters() != nullptr;
}

QByteArray Metafile::svgFromData(const QByteArray& data)
{
    const Kind kind = kindOfData(data);
    if (kind == Kind::None)
        return {};
    if (kind == Kind::WMF && !hasPlausibleWMFHeader(data))
        return {};
    const MetafileConverterCalls* calls = converters();
    if (!calls)
        return {};
    QByteArray svg;
    if (kind == Kind::EMF) {
        const std::optional<QByteArray> framed = framedEMF(data);
        if (!framed)
            return {};
        svg = calls->svgFromEMF(*framed);
    } else {
        svg = calls->svgFromWMF(data);
    }
    // A drawing the SVG reader cannot take is no drawing.
    return sizeOfSVG(svg).isEmpty() ? QByteArray() : svg;
}

QSizeF Metafile::sizeOfSVG(const QByteArray& svg)
{
    if (svg.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    return QSizeF(size);
}

QByteArray Metafile::pngFromSVG(const QByteArray& svg, QSizeF points, double pixelsPerPoint)
{
    if (svg.isEmpty() || points.isEmpty() || pixelsPerPoint <= 0)
        return {};
    const QSize pixels(int(std::ceil(points.width() * pixelsPerPoint - 1e-6)),
        int(std::ceil(points.height() * pixelsPerPoint - 1e-6)));
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > largestSide || pixels.height() > largestSide)
        return {};
    QBuffer input;
    input.setData(svg);
    QImageReader reader(&input, "svg");
    reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    const int dotsPerMeter = int(std::lround(pixelsPerPoint * 72.0 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "png");
    if (!writer.write(image))
        return {};
    return png;
}

} // namespace platform
