#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/ImageRep.h"

#include <QList>
#include <QPainter>
#include <QSharedDataPointer>
#include <QSizeF>
#include <functional>
#include <optional>

namespace platform {

class ImageData;

// An image as the system's design speaks of it: a size in points and any number of representations (bitmaps
// of several resolutions, a PDF page), plus the template flag of icons that take the colour of their place.
// A value type (copies share until one changes); a null image stands for nil.
//
// A canvas drawn with `drawn` has one pixel per point: offscreen and on the ordinary screens there is no
// backing scale. Images are kept the right way up and QPainter always draws them so; rectangles within an
// image have their origin at the top-left.
class PLM_PLATFORM_EXPORT Image {
public:
    Image();
    // An image of the size without representations (it draws nothing).
    explicit Image(QSizeF size);
    Image(const Image&);
    Image& operator=(const Image&);
    ~Image();

    // The image of file data (its size that of its first representation); a null image when the data is no
    // image this platform reads.
    static Image fromData(const QByteArray& data);
    static Image fromFile(const QString& path);
    // A bitmap image of the pixels; an empty size means one point per pixel.
    static Image fromQImage(const QImage& pixels, QSizeF size = {});
    // A new image of the size with one bitmap that draw painted ("locking focus" on a new image); the canvas
    // starts transparent.
    static Image drawn(QSizeF size, const std::function<void(QPainter&)>& draw);

    bool isNull() const;

    QSizeF size() const;
    void setSize(QSizeF size);
    const QList<ImageRep>& representations() const;
    void addRepresentation(const ImageRep& representation);
    void removeRepresentation(int index);
    // Bitmaps of the pixel widths given (smallest first), of the size in points, each drawn by `draw` only when
    // it is first needed: to be drawn at a size, to be listed, compared or changed. An icon is made at five
    // sizes, of which a button shows one or two. They follow the representations added before, in the order
    // given, and stay once drawn; a drawing of no pixels adds none. `draw` answers nothing where it cannot draw
    // (off the thread that owns the icon theme): that width is left out there and drawn later where it can be.
    // Drawings are taken to grow with their width and never to exceed it.
    using PendingDrawing = std::function<std::optional<QImage>(int pixelWidth)>;
    void addRepresentationsDrawnWhenNeeded(const QList<int>& pixelWidths, QSizeF size, PendingDrawing draw);

    bool isTemplate() const;
    void setTemplate(bool isTemplate);

    // The representation that draws the rectangle (in points) best on a screen of one pixel per point: the
    // bitmap with the fewest pixels that still covers it, else a PDF or EPS representation, else the bitmap
    // with the most pixels. Nothing without representations.
    std::optional<ImageRep> bestRepresentationForRect(const QRectF& rect) const;

    // The bitmap that the image's TIFF data holds: its first representation as pixels, at the image's size.
    // A null representation when the image has none.
    ImageRep tiffBitmap() const;
    // TIFF file data of the image (tiffBitmap), empty for an image without representations.
    QByteArray TIFFRepresentation() const;

    // Draws source (points of the image; empty = all) into target with the best representation.
    void draw(QPainter& painter, const QRectF& target, const QRectF& source = {},
        QPainter::CompositionMode operation = QPainter::CompositionMode_SourceOver, double fraction = 1.0) const;
    // The image as pixels of the size (drawn with the best representation).
    QImage rasterised(QSize pixelSize) const;

    // Images registered under a name: imageNamed finds a registered image first, then an image resource of
    // that name in the main bundle, loaded and registered on first use (a name ending in "Template" makes a
    // template image), then the desktop icon the image table gives the name (ThemeImages.h; not registered,
    // so that it follows the theme). A null image when nothing answers to the name.
    static Image imageNamed(const QString& name);
    QString name() const;
    // Registers the image under the name, replacing nothing: false when the name is empty or taken by
    // another image. An empty name unregisters the image's own name.
    bool setName(const QString& name);

    // The same size, flag and representations.
    bool operator==(const Image& other) const;

private:
    QSharedDataPointer<ImageData> d;
};

} // namespace platform
