// The metafile drawer's side of a drawing: what it checks of the received bytes before a converter sees them,
// the converters' SVG read back as a bitmap, and the bytes a request and an answer travel in. Compiled into the
// drawer (and into the program, which reads the kind of a metafile and the answers).
#include "platform/appkit/MetafileDrawing.h"

#include "platform/appkit/Metafile.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <cmath>

namespace platform {

namespace {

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

// A request or an answer starts with its own word and version, so that a stray or cut-short stream is no answer.
constexpr quint32 requestMagic = 0x504C4D52; // "PLMR"
constexpr quint32 answerMagic = 0x504C4D41; // "PLMA"
// The largest drawing an answer may carry back.
constexpr qint64 largestAnswer = metafiledrawing::largestFrame;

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
    // The quickest deflate level (Qt maps 0-100 onto zlib's 0-9; 0 would store the pixels unpacked): drawings
    // of flat colour pack well anyway.
    writer.setCompression(11);
    if (!writer.write(image))
        return {};
    return png;
}

namespace metafiledrawing {

QSizeF shownSize(const Request& request, QSizeF ownSize)
{
    const QSizeF target = request.fixedSize.isEmpty() ? ownSize : request.fixedSize;
    return QSizeF(target.width() * request.scale.width(), target.height() * request.scale.height());
}

QByteArray encodedRequest(const Request& request)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << requestMagic << request.fixedSize << request.scale << request.pixelsPerPoint << request.svgOnly
           << request.data;
    return bytes;
}

std::optional<Request> decodedRequest(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    Request request;
    stream >> magic >> request.fixedSize >> request.scale >> request.pixelsPerPoint >> request.svgOnly >> request.data;
    if (stream.status() != QDataStream::Ok || magic != requestMagic || !stream.atEnd())
        return std::nullopt;
    return request;
}

QByteArray encodedAnswer(const Answer& answer)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << answerMagic << answer.ownSize << answer.shownSize << answer.drawing;
    return bytes;
}

std::optional<Answer> decodedAnswer(const QByteArray& bytes)
{
    if (bytes.size() > largestAnswer)
        return std::nullopt;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    Answer answer;
    stream >> magic >> answer.ownSize >> answer.shownSize >> answer.drawing;
    if (stream.status() != QDataStream::Ok || magic != answerMagic || !stream.atEnd())
        return std::nullopt;
    return answer;
}

QByteArray framed(const QByteArray& bytes)
{
    char header[frameHeaderSize];
    qToBigEndian(quint32(bytes.size()), header);
    return QByteArray(header, frameHeaderSize) + bytes;
}

std::optional<quint32> frameLength(const char* header)
{
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > largestFrame)
        return std::nullopt;
    return length;
}

Answer answerFor(const Request& request, const MetafileConverterCalls& calls)
{
    Answer answer;
    answer.shownSize = shownSize(request, {});
    const QByteArray& data = request.data;
    const Metafile::Kind kind = Metafile::kindOfData(data);
    if (kind == Metafile::Kind::None)
        return answer;
    if (kind == Metafile::Kind::WMF && !hasPlausibleWMFHeader(data))
        return answer;
    QByteArray svg;
    if (kind == Metafile::Kind::EMF) {
        const std::optional<QByteArray> framed = framedEMF(data);
        if (!framed)
            return answer;
        svg = calls.svgFromEMF(*framed);
    } else {
        svg = calls.svgFromWMF(data);
    }
    // A drawing the SVG reader cannot take is no drawing.
    answer.ownSize = Metafile::sizeOfSVG(svg);
    answer.shownSize = shownSize(request, answer.ownSize);
    if (answer.ownSize.isEmpty())
        return answer;
    answer.drawing = request.svgOnly ? svg : Metafile::pngFromSVG(svg, answer.shownSize, request.pixelsPerPoint);
    return answer;
}

} // namespace metafiledrawing

} // namespace platform
