/*
 * Reads pictures from file data into representations, draws them, and writes them back as file
 * data. A representation is either a bitmap with its pixels or a PDF or EPS that keeps its file
 * bytes and is turned into pixels on demand. Helper functions read pixel sizes and resolutions
 * straight from PNG and JPEG headers, because the size in points is pixels times 72 over the
 * resolution. Encoding first turns the representation into a bitmap, then goes through the GIF
 * encoder or Qt's writers, unless a hook for the whole process takes over.
 */
#include "platform/appkit/ImageRep.h"

#include "platform/appkit/GIFEncoder.h"
#include "platform/appkit/PDFEngine.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <cmath>

namespace platform {

namespace imagerep {

ImageRep::EncodingHook& encodingHook()
{
    // Created empty on first use; an empty hook counts as false, which is how callers tell that
    // none is set.
    static ImageRep::EncodingHook hook;
    return hook;
}

quint32 bigEndian32(const QByteArray& data, qsizetype at)
{
    // The casts to quint8 matter because char may be signed, and a byte of 0x80 or more would
    // spread ones into the higher bits. The bytes 00 00 16 25 give 5669. The caller must make sure
    // that four bytes exist at `at`.
    return (quint32(quint8(data[at])) << 24) | (quint32(quint8(data[at + 1])) << 16)
        | (quint32(quint8(data[at + 2])) << 8) | quint32(quint8(data[at + 3]));
}

int bigEndian16(const QByteArray& data, qsizetype at)
{
    return (int(quint8(data[at])) << 8) | int(quint8(data[at + 1]));
}

// Resolution a PNG file records (its pHYs chunk in pixels per metre), in dots per inch.
std::optional<QPointF> pngResolution(const QByteArray& data)
{
    // Chunks start after the eight bytes of the signature. Each has a length (4 bytes), a type
    // (4), its data and a checksum (4).
    qsizetype at = 8;
    while (at + 8 <= data.size()) {
        const quint32 length = bigEndian32(data, at);
        const QByteArray type = data.mid(at + 4, 4);
        // The resolution has to come before the picture data, so the search ends at IDAT. A chunk
        // that claims to run past the end of the data ends it too, which also keeps the reads
        // below in range.
        if (type == "IDAT" || type == "IEND" || at + 12 + qsizetype(length) > data.size())
            break;
        // The data holds x and y in four bytes each, then a unit byte where 1 means metres; other
        // units give only a ratio. 5669 dots per metre become 143.99 per inch.
        if (type == "pHYs" && length >= 9 && data[at + 16] == 1) {
            const double x = bigEndian32(data, at + 8);
            const double y = bigEndian32(data, at + 12);
            if (x > 0 && y > 0)
                return QPointF(x * 0.0254, y * 0.0254);
        }
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

// Resolution of a JPEG file's JFIF header, in dots per inch (none when it gives only an aspect ratio).
std::optional<QPointF> jpegResolution(const QByteArray& data)
{
    // Segments follow the two bytes of the start marker.
    qsizetype at = 2;
    while (at + 4 <= data.size() && quint8(data[at]) == 0xff) {
        const int marker = quint8(data[at + 1]);
        const int length = bigEndian16(data, at + 2);
        // Compressed data follows a start of scan, so there are no more header segments to step
        // through.
        if (marker == 0xda || marker == 0xd9)
            break;
        // The last byte read below is at `at + 15`, hence the test for 16 bytes. The explicit
        // length of 5 makes the comparison include the closing zero byte.
        if (marker == 0xe0 && length >= 14 && at + 4 + 12 <= data.size()
            && data.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            const int units = quint8(data[at + 11]);
            const double x = bigEndian16(data, at + 12);
            const double y = bigEndian16(data, at + 14);
            if (x > 0 && y > 0 && units == 1)
                return QPointF(x, y);
            // Unit 2 is dots per centimetre: 40 become 101.6 per inch.
            if (x > 0 && y > 0 && units == 2)
                return QPointF(x * 2.54, y * 2.54);
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker's, so a length of 16 moves on by
        // 18. Even a length of zero moves on by 2, so the loop ends.
        at += 2 + length;
    }
    return std::nullopt;
}

// The format and pixel size a PNG (its IHDR chunk) or JPEG file (its start-of-frame segment) records, read
// straight from the bytes: a picture reader costs much more than the few bytes it needs. Nothing when the
// header does not read so.
std::optional<std::pair<QByteArray, QSize>> pixelSizeFromHeader(const QByteArray& data)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    // Keeps the conversions to int below from overflowing into negative sizes.
    constexpr quint32 largest = 1u << 30;
    if (data.startsWith(pngSignature)) {
        // IHDR must be the first chunk: its type stands at 12, the width at 16 and the height at
        // 20, which takes 24 bytes in all.
        if (data.size() < 24 || data.mid(12, 4) != "IHDR")
            return std::nullopt;
        const quint32 width = bigEndian32(data, 16);
        const quint32 height = bigEndian32(data, 20);
        if (width == 0 || height == 0 || width > largest || height > largest)
            return std::nullopt;
        return std::make_pair(QByteArray("png"), QSize(int(width), int(height)));
    }
    if (data.size() < 4 || quint8(data[0]) != 0xff || quint8(data[1]) != 0xd8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= data.size()) {
        if (quint8(data[at]) != 0xff)
            return std::nullopt;
        const int marker = quint8(data[at + 1]);
        if (marker == 0xff) {
            ++at; // a fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2; // markers without a segment
            continue;
        }
        // The scan or the end came before any frame header, so there is no size to be found.
        if (marker == 0xda || marker == 0xd9)
            return std::nullopt;
        // The range C0 to CF holds the frame headers, except for C4 (Huffman tables), C8
        // (reserved) and CC (arithmetic coding conditions).
        const bool startOfFrame
            = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (at + 9 > data.size())
                return std::nullopt;
            // After the marker and length comes one byte of sample precision, then the height
            // before the width. A height of zero is allowed in JPEG when it is given later, so
            // such a file is left to the picture reader.
            const int height = bigEndian16(data, at + 5);
            const int width = bigEndian16(data, at + 7);
            if (width == 0 || height == 0)
                return std::nullopt;
            return std::make_pair(QByteArray("jpeg"), QSize(width, height));
        }
        at += 2 + bigEndian16(data, at + 2);
    }
    return std::nullopt;
}

// Files record whole dots per metre or per inch; a resolution within rounding of a whole number of dots
// per inch is taken as that number, so that a 144-dpi PNG (5669 dots per metre) is 144 dpi again.
double snappedResolution(double dpi)
{
    // Rounding to whole dots per metre is off by at most half a dot, or 0.0127 dots per inch, just
    // inside the limit. 5669 per metre is 143.9926 and becomes 144; 72.5 stays as it is.
    const double whole = std::round(dpi);
    return std::abs(dpi - whole) < 0.015 ? whole : dpi;
}

// Size in points of a decoded picture: pixels at the file's resolution, 72 dpi when the file gives none.
QSizeF pointSize(const QImage& picture, std::optional<QPointF> resolution)
{
    if (!resolution) {
        // Qt gives pictures without a recorded resolution the screen's; only a different value was read.
        static const int unrecorded = QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterX();
        if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0 && picture.dotsPerMeterX() != unrecorded)
            resolution = QPointF(picture.dotsPerMeterX() * 0.0254, picture.dotsPerMeterY() * 0.0254);
    }
    // Without a resolution one pixel is one point.
    if (!resolution)
        return QSizeF(picture.width(), picture.height());
    // A picture of 100 x 50 pixels at 144 dpi measures 50 x 25 points. The axes are worked out
    // separately, as their resolutions may differ.
    return QSizeF(picture.width() * 72.0 / snappedResolution(resolution->x()),
        picture.height() * 72.0 / snappedResolution(resolution->y()));
}

bool isPDFData(const QByteArray& data)
{
    // The mark may stand anywhere in the first 1024 bytes, so data with something in front of it
    // is still taken as PDF.
    return data.left(1024).contains("%PDF-");
}

bool isEPSData(const QByteArray& data)
{
    // PostScript whose opening does not name EPSF is not taken here.
    return (data.startsWith("%!PS-Adobe") && data.left(64).contains("EPSF")) || data.startsWith("\xc5\xd0\xd3\xc6");
}

std::unique_ptr<PDFEnginePage> firstPDFPage(const QByteArray& data, std::unique_ptr<PDFEngineDocument>& document)
{
    // The document is handed out so that it outlives the use of its page. Callers declare it
    // before the page, which makes the page go first when both leave scope.
    document = PDFEngine::documentWithData(data);
    if (!document || document->pageCount() < 1)
        return nullptr;
    document->setRenderHint(PDFRenderHint::Antialiasing, true);
    document->setRenderHint(PDFRenderHint::TextAntialiasing, true);
    // Areas the page does not paint stay transparent.
    document->setRenderHint(PDFRenderHint::IgnorePaperColor, true);
    return document->page(0);
}

QByteArray formatName(BitmapImageFileType type)
{
    switch (type) {
    case BitmapImageFileType::TIFF:
        return "tiff";
    case BitmapImageFileType::BMP:
        return "bmp";
    case BitmapImageFileType::GIF:
        return "gif";
    case BitmapImageFileType::JPEG:
        return "jpeg";
    case BitmapImageFileType::PNG:
        return "png";
    case BitmapImageFileType::JPEG2000:
        return "jp2";
    }
    // Reached only for a value outside the enumeration.
    return {};
}

bool hasQtWriter(const QByteArray& format)
{
    // The answer depends on the image plugins installed, so it can differ between machines.
    return QImageWriter::supportedImageFormats().contains(format);
}

} // namespace imagerep

ImageRep ImageRep::bitmap(const QImage& pixels, QSizeF size)
{
    ImageRep rep;
    rep.m_pixels = pixels;
    // An empty size falls back to one point per pixel.
    rep.m_size = size.isEmpty() ? QSizeF(pixels.size()) : size;
    return rep;
}

ImageRep ImageRep::pdf(const QByteArray& data)
{
    std::unique_ptr<PDFEngineDocument> document;
    // The page is opened here to prove that the data can be read and to learn its size; it is
    // opened again from the kept bytes for each rasterising.
    const std::unique_ptr<PDFEnginePage> page = imagerep::firstPDFPage(data, document);
    if (!page)
        return {};
    ImageRep rep;
    rep.m_kind = Kind::PDF;
    rep.m_data = data;
    rep.m_size = page->size();
    return rep;
}

ImageRep ImageRep::eps(const QByteArray& data)
{
    static const QRegularExpression boundingBox(
        QStringLiteral("%%BoundingBox:\\s*(-?[\\d.]+)\\s+(-?[\\d.]+)\\s+(-?[\\d.]+)\\s+(-?[\\d.]+)"));
    // Looks at the first 4096 bytes only. Latin-1 gives each byte one character, so binary data
    // around the comment does no harm. A box written as "(atend)" does not match and gives a null
    // representation.
    const QRegularExpressionMatch match = boundingBox.match(QString::fromLatin1(data.left(4096)));
    if (!match.hasMatch())
        return {};
    // The box gives the lower left and upper right corners: "10 20 110 70" measures 100 x 50
    // points. Corners in the wrong order give an empty size and are turned down below.
    const QSizeF size(match.captured(3).toDouble() - match.captured(1).toDouble(),
        match.captured(4).toDouble() - match.captured(2).toDouble());
    if (size.isEmpty())
        return {};
    ImageRep rep;
    rep.m_kind = Kind::EPS;
    rep.m_data = data;
    rep.m_size = size;
    return rep;
}

QList<ImageRep> ImageRep::allFromData(const QByteArray& data)
{
    if (imagerep::isPDFData(data)) {
        const ImageRep rep = pdf(data);
        return rep.isNull() ? QList<ImageRep>() : QList<ImageRep> {rep};
    }
    if (imagerep::isEPSData(data)) {
        const ImageRep rep = eps(data);
        return rep.isNull() ? QList<ImageRep>() : QList<ImageRep> {rep};
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // Filled for PNG and JPEG alone; for other formats pointSize goes by the resolution the
    // decoded picture carries.
    std::optional<QPointF> resolution;
    if (format == "png")
        resolution = imagerep::pngResolution(data);
    else if (format == "jpeg" || format == "jpg")
        resolution = imagerep::jpegResolution(data);
    // Pages of a TIFF file and the sizes of an icon are representations of their own; the frames of an
    // animation are not.
    const bool everyImage = format == "tiff" || format == "tif" || format == "ico" || format == "icns";
    // Counting first: Qt's TIFF reader finds the later pages only once it has counted them.
    const int count = everyImage ? std::max(1, reader.imageCount()) : 1;
    QList<ImageRep> reps;
    for (int index = 0; index < count; ++index) {
        QImage picture;
        // The first image is read without a jump. When a later one fails, those read before it are
        // kept.
        if ((index > 0 && !reader.jumpToImage(index)) || !reader.read(&picture))
            break;
        reps.append(bitmap(picture, imagerep::pointSize(picture, resolution)));
    }
    return reps;
}

std::optional<ImageRep::BitmapHeader> ImageRep::bitmapHeaderFromData(const QByteArray& data)
{
    if (imagerep::isPDFData(data) || imagerep::isEPSData(data))
        return std::nullopt;
    QByteArray format;
    QSize pixels;
    // The header bytes are tried first; a picture reader is set up only when they do not give a
    // size.
    if (const auto header = imagerep::pixelSizeFromHeader(data)) {
        std::tie(format, pixels) = *header;
    } else {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        format = reader.format();
        // Both names stand for one format; callers get "jpeg" either way.
        if (format == "jpg")
            format = "jpeg";
        if (format != "png" && format != "jpeg")
            return std::nullopt;
        pixels = reader.size();
    }
    if (!pixels.isValid() || pixels.isEmpty())
        return std::nullopt;
    const std::optional<QPointF> resolution
        = format == "png" ? imagerep::pngResolution(data) : imagerep::jpegResolution(data);
    // Same sum as in pointSize: 300 pixels at 144 dpi give 150 points.
    const QSizeF size = resolution ? QSizeF(pixels.width() * 72.0 / imagerep::snappedResolution(resolution->x()),
                            pixels.height() * 72.0 / imagerep::snappedResolution(resolution->y()))
                                   : QSizeF(pixels);
    return BitmapHeader {format, pixels, size};
}

ImageRep ImageRep::fromData(const QByteArray& data)
{
    // Every page of a TIFF or size of an icon is decoded, though only the first is kept.
    const QList<ImageRep> reps = allFromData(data);
    return reps.isEmpty() ? ImageRep() : reps.first();
}

bool ImageRep::hasAlpha() const
{
    // For a bitmap this tells whether its format has an alpha channel, not whether a pixel is in
    // fact transparent. PDF and EPS count as having alpha because their unpainted areas stay
    // clear.
    return m_kind != Kind::Bitmap || m_pixels.hasAlphaChannel();
}

QImage ImageRep::rasterised(QSize pixelSize) const
{
    if (pixelSize.isEmpty() || isNull())
        return {};
    switch (m_kind) {
    case Kind::Bitmap:
        if (m_pixels.size() == pixelSize)
            return m_pixels;
        return m_pixels.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    case Kind::PDF: {
        std::unique_ptr<PDFEngineDocument> document;
        const std::unique_ptr<PDFEnginePage> page = imagerep::firstPDFPage(m_data, document);
        if (page && !m_size.isEmpty()) {
            // A page 100 points wide wanted at 200 pixels is rendered at 144 dpi. Separate values
            // for each axis let the page stretch to any proportions.
            const double xResolution = 72.0 * pixelSize.width() / m_size.width();
            const double yResolution = 72.0 * pixelSize.height() / m_size.height();
            QImage picture = page->render(xResolution, yResolution, QRect(QPoint(0, 0), pixelSize));
            if (!picture.isNull())
                return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        // A page that cannot be opened or rendered ends as the blank picture below, of the size
        // asked for.
        break;
    }
    // EPS is not interpreted here, so it always comes out as transparent pixels; its bytes are
    // kept all the same.
    case Kind::EPS:
        break;
    }
    QImage blank(pixelSize, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

ImageRep ImageRep::bitmapForm() const
{
    if (m_kind == Kind::Bitmap)
        return *this;
    // One pixel per point, rounded up so that no edge is cut off: 595.3 x 841.9 points need 596 x
    // 842 pixels. The exact size in points is passed on beside them.
    const QSize pixelSize(int(std::ceil(m_size.width())), int(std::ceil(m_size.height())));
    return bitmap(rasterised(pixelSize), m_size);
}

void ImageRep::draw(QPainter& painter, const QRectF& target, const QRectF& source) const
{
    if (isNull() || target.isEmpty() || m_size.isEmpty())
        return;
    const QRectF from = source.isEmpty() ? QRectF(QPointF(0, 0), m_size) : source;
    if (m_kind == Kind::Bitmap) {
        // The source comes in points and drawImage wants pixels: 64 pixels over 32 points give a
        // factor of 2.
        const double sx = m_pixels.width() / m_size.width();
        const double sy = m_pixels.height() / m_size.height();
        painter.drawImage(
            target, m_pixels, QRectF(from.x() * sx, from.y() * sy, from.width() * sx, from.height() * sy));
        return;
    }
    // Rasterise the whole page at the resolution at which the source fills the target on this device.
    const QTransform device = painter.deviceTransform();
    // The hypotenuse gives the length of a transformed unit vector, so the scale also holds under
    // rotation, where m11 may be 0. With a device scale of 2, a target 50 wide and a source 100
    // wide, the scale is 1; a source of 50 makes it 2.
    const double scaleX = std::hypot(device.m11(), device.m12()) * target.width() / from.width();
    const double scaleY = std::hypot(device.m21(), device.m22()) * target.height() / from.height();
    // At least one pixel each way, since rasterised answers an empty size with a null picture.
    const QSize pixelSize(
        std::max(1, int(std::ceil(m_size.width() * scaleX))), std::max(1, int(std::ceil(m_size.height() * scaleY))));
    const QImage page = rasterised(pixelSize);
    // Taken from the rounded pixel size and not from `scaleX`, so that the source rectangle
    // matches the picture actually made.
    const double sx = pixelSize.width() / m_size.width();
    const double sy = pixelSize.height() / m_size.height();
    painter.drawImage(target, page, QRectF(from.x() * sx, from.y() * sy, from.width() * sx, from.height() * sy));
}

QByteArray ImageRep::representationUsingType(BitmapImageFileType type, const QVariantMap& properties) const
{
    // The hook's answer is final, even when it is empty. A hook can call
    // platformRepresentationUsingType for the built-in encoding without coming back here.
    if (const EncodingHook& hook = imagerep::encodingHook())
        return hook(*this, type, properties);
    return platformRepresentationUsingType(type, properties);
}

QByteArray ImageRep::platformRepresentationUsingType(BitmapImageFileType type, const QVariantMap& properties) const
{
    const ImageRep form = bitmapForm();
    if (form.isNull() || form.m_pixels.isNull() || !canWriteBitmapImageFileType(type))
        return {};
    QImage picture = form.m_pixels;
    if (type == BitmapImageFileType::JPEG || type == BitmapImageFileType::BMP) {
        // These files hold no alpha: the picture is laid on white, not on black.
        QImage opaque(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = opaque;
    }
    // Set after the white background is laid, because that step replaces the picture. 100 pixels
    // over 50 points are 144 dpi, stored as 5669 dots per metre, which snappedResolution turns
    // back into 144 on reading.
    if (!m_size.isEmpty()) {
        picture.setDotsPerMeterX(int(std::lround(picture.width() * 72.0 / m_size.width() / 0.0254)));
        picture.setDotsPerMeterY(int(std::lround(picture.height() * 72.0 / m_size.height() / 0.0254)));
    }
    // Must leave before the writer is set up, as Qt has none for GIF.
    if (type == BitmapImageFileType::GIF)
        return encodeGIF(picture);

    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, imagerep::formatName(type));
    // The factor from 0 to 1 becomes Qt's quality from 0 to 100: 0.8 gives 80 and 1.5 is held to
    // 100. Without the property the writer keeps its default.
    if (type == BitmapImageFileType::JPEG && properties.contains(ImageCompressionFactor))
        writer.setQuality(
            int(std::lround(std::clamp(properties.value(ImageCompressionFactor).toDouble(), 0.0, 1.0) * 100)));
    if (type == BitmapImageFileType::TIFF)
        writer.setCompression(form.m_tiffCompression == TIFFCompression::LZW ? 1 : 0);
    // A failed write may have left some bytes in the buffer; they are dropped, so callers see
    // empty data and no partial file.
    if (!writer.write(picture))
        return {};
    return data;
}

void ImageRep::setEncodingHook(EncodingHook hook)
{
    // Replaces the hook for the whole process; an empty one brings back the platform's encoding.
    imagerep::encodingHook() = std::move(hook);
}

bool ImageRep::hasEncodingHook()
{
    return bool(imagerep::encodingHook());
}

bool ImageRep::operator==(const ImageRep& other) const
{
    // Kind and size come first, so that pixels and file bytes are compared only when those agree.
    // The TIFF compression counts although it does not change how the picture looks.
    return m_kind == other.m_kind && m_size == other.m_size && m_pixels == other.m_pixels && m_data == other.m_data
        && m_tiffCompression == other.m_tiffCompression;
}

QRect visiblePixelBounds(const QImage& pixels, int minimumAlpha)
{
    // One known format lets each pixel be read as a QRgb, whatever the picture came in.
    const QImage argb = pixels.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out so that the first pixel found sets all four; `maxX` still at -1
    // afterwards means that none was found.
    int minX = argb.width(), maxX = -1, minY = argb.height(), maxY = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) < minimumAlpha)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Both corners belong to the rectangle: pixels found at (2, 3) and (5, 4) give one 4 wide and
    // 2 high. A null picture gives an empty rectangle.
    return maxX < 0 ? QRect() : QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

bool canWriteBitmapImageFileType(BitmapImageFileType type)
{
    switch (type) {
    case BitmapImageFileType::GIF:
        // GIF comes from the encoder of this library and needs no Qt plugin; the other types
        // depend on the writers Qt has loaded.
        return true;
    case BitmapImageFileType::TIFF:
    case BitmapImageFileType::BMP:
    case BitmapImageFileType::JPEG:
    case BitmapImageFileType::PNG:
    case BitmapImageFileType::JPEG2000:
        return imagerep::hasQtWriter(imagerep::formatName(type));
    }
    return false;
}

} // namespace platform
