#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace platform {

// The platform's bitmap file type numbers.
enum class BitmapImageFileType { TIFF = 0, BMP = 1, GIF = 2, JPEG = 3, PNG = 4, JPEG2000 = 5 };

// Encoder property: the JPEG compression factor, from 0 (most compression) to 1 (least).
inline const QString ImageCompressionFactor = QStringLiteral("NSImageCompressionFactor");

// How a TIFF file is compressed (the platform's numbers: none 1, LZW 5).
enum class TIFFCompression { None = 1, LZW = 5 };

// One form of an image: a bitmap (pixels and a size in points, so a 144-dpi picture of 200 pixels is 100
// points wide), or a page of PDF data, or EPS data, drawn at any size. Value type.
//
// Rectangles within a representation have their origin at the top-left, as everything drawn with QPainter.
// PDF pages are drawn by poppler; EPS has no interpreter here, so an EPS representation keeps its bytes and
// its bounding box but draws nothing.
class PLM_PLATFORM_EXPORT ImageRep {
public:
    enum class Kind { Bitmap, PDF, EPS };

    ImageRep() = default;
    // A bitmap; an empty size means one point per pixel.
    static ImageRep bitmap(const QImage& pixels, QSizeF size = {});
    // The first page of PDF data, sized as the page (in points); a null representation when the data is no
    // PDF.
    static ImageRep pdf(const QByteArray& data);
    // EPS data sized by its bounding box; a null representation without one.
    static ImageRep eps(const QByteArray& data);
    // The first image that file data holds, as any of the kinds above; a null representation when the data
    // is no image this platform reads.
    static ImageRep fromData(const QByteArray& data);
    // Every image of the data: the pages of a TIFF file and the sizes of an icon file are representations
    // of their own.
    static QList<ImageRep> allFromData(const QByteArray& data);

    // What the header of PNG or JPEG data tells without decoding its pixels: the format ("png" or "jpeg"),
    // the pixel size and the size in points that fromData would give (the recorded resolution, else 72
    // dpi). Nothing for other data, and for data whose header does not read.
    struct BitmapHeader {
        QByteArray format;
        QSize pixels;
        QSizeF size;
    };
    static std::optional<BitmapHeader> bitmapHeaderFromData(const QByteArray& data);

    bool isNull() const { return m_kind == Kind::Bitmap && m_pixels.isNull(); }
    Kind kind() const { return m_kind; }
    bool isBitmap() const { return m_kind == Kind::Bitmap && !m_pixels.isNull(); }

    QSizeF size() const { return m_size; }
    void setSize(QSizeF size) { m_size = size; }
    // Pixels of a bitmap; 0 for PDF and EPS, which have no pixels of their own.
    int pixelsWide() const { return isBitmap() ? m_pixels.width() : 0; }
    int pixelsHigh() const { return isBitmap() ? m_pixels.height() : 0; }
    bool hasAlpha() const;

    const QImage& pixels() const { return m_pixels; }
    // The PDF or EPS bytes (empty for a bitmap).
    const QByteArray& data() const { return m_data; }

    TIFFCompression tiffCompression() const { return m_tiffCompression; }
    void setTIFFCompression(TIFFCompression compression) { m_tiffCompression = compression; }

    // The picture as pixels of pixelSize: a bitmap scaled smoothly, a PDF page rasterised with a transparent
    // background, nothing (transparent) for EPS.
    QImage rasterised(QSize pixelSize) const;
    // This representation as a bitmap: itself, or a PDF page rasterised at one pixel per point.
    ImageRep bitmapForm() const;

    // Draws source (in points of this representation; empty = all of it) into target.
    void draw(QPainter& painter, const QRectF& target, const QRectF& source = {}) const;

    // File data of the given type holding this picture, its resolution recorded as 72 x pixels / points.
    // JPEG, which holds no alpha, gets the picture on white. Empty when this platform cannot write the type
    // (JPEG 2000 without an encoder) or the representation has no pixels. Runs through the encoding hook
    // when one is installed.
    QByteArray representationUsingType(BitmapImageFileType type, const QVariantMap& properties = {}) const;
    // The platform's own encoder, whatever hook is installed.
    QByteArray platformRepresentationUsingType(BitmapImageFileType type, const QVariantMap& properties = {}) const;

    // The encoding hook: the system puts its own version in front of the encoder once at start-up, and
    // reaches the platform's encoder through platformRepresentationUsingType. An empty function removes it.
    using EncodingHook = std::function<QByteArray(const ImageRep&, BitmapImageFileType, const QVariantMap&)>;
    static void setEncodingHook(EncodingHook hook);
    static bool hasEncodingHook();

    // Same kind, size, pixels and data.
    bool operator==(const ImageRep& other) const;

private:
    Kind m_kind = Kind::Bitmap;
    QSizeF m_size;
    QImage m_pixels;
    QByteArray m_data;
    TIFFCompression m_tiffCompression = TIFFCompression::None;
};

// The rectangle (in pixels) of the pixels whose alpha is at least minimumAlpha; empty when there are none.
PLM_PLATFORM_EXPORT QRect visiblePixelBounds(const QImage& pixels, int minimumAlpha = 1);

// Whether this platform can write files of the type (GIF by our own encoder, JPEG 2000 only with a plugin).
PLM_PLATFORM_EXPORT bool canWriteBitmapImageFileType(BitmapImageFileType type);

} // namespace platform
