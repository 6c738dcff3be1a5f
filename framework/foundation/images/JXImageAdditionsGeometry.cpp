/*
 * Resizes, crops, borders, mirrors, trims and recolours images, handing back a new image, or the
 * one given when there is nothing to do or nothing to work on. Scaling, resampling, mirroring and
 * trimming draw through Image::drawn, while cropping, bordering and pixel recolouring build a
 * bitmap and attach it to a result whose size is in points. Those bitmap operations have to
 * convert between pixels and points, so they compute the ratio of the two before placing anything.
 * The exceptions are the two size setters, which change the image they are given, and the two
 * drawing functions, which paint straight into the caller's painter.
 */
#include "framework/foundation/images/JXImageAdditions.h"

#include <cmath>

namespace JXImageAdditions {

namespace imagegeometry {

// Halves away from zero, as the platform rounds.
double roundedHalfAway(double value)
{
    return std::round(value);
}

// The width and height are the dimensions that factor was computed from, and the result's size is
// their product with it. Each side is rounded on its own, so 301 x 200 at factor 0.5 becomes 151 x
// 100. Without a representation the result is a null image.
Image scaledByFactor(const Image& image, double factor, double width, double height)
{
    const std::optional<ImageRep> rep = bestRepresentationForCurrentDevice(image);
    if (!rep)
        return {};
    const QSizeF newSize(roundedHalfAway(width * factor), roundedHalfAway(height * factor));
    return Image::drawn(newSize, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        rep->draw(painter, QRectF(QPointF(0, 0), newSize));
    });
}

// Pixel dimensions of the scaling operations: the best representation's pixels, else the image's points.
QSizeF scalingDimensions(const Image& image)
{
    const std::optional<ImageRep> rep = bestRepresentationForCurrentDevice(image);
    // Each side falls back separately: a representation that reports no pixel width takes only its
    // width from the image's points.
    const double w = rep && rep->pixelsWide() > 0 ? rep->pixelsWide() : image.size().width();
    const double h = rep && rep->pixelsHigh() > 0 ? rep->pixelsHigh() : image.size().height();
    return QSizeF(w, h);
}

// The representation whose pixels the cropping and bordering operations work on: the best one when it is
// a bitmap, else the image's bitmap form (a PDF page has no pixels of its own).
ImageRep pixelRepresentation(const Image& image)
{
    const std::optional<ImageRep> best = bestRepresentationForCurrentDevice(image);
    if (best && best->isBitmap())
        return *best;
    return image.tiffBitmap();
}

QImage canvas(QSize pixels)
{
    // A new QImage holds uninitialised memory, so the fill is what makes the uncovered parts
    // transparent. An empty size gives a null image.
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Applies change to every pixel (unpremultiplied ARGB) of a copy of the picture.
QImage mapPixels(const QImage& picture, const std::function<QRgb(QRgb)>& change)
{
    // When the picture already has this format the conversion shares its data; the non-const
    // scanLine below then detaches, so the caller's picture stays unchanged. Pictures without
    // alpha arrive in change as fully opaque pixels.
    QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = change(line[x]);
    }
    return pixels;
}

QImage desaturated(const QImage& picture)
{
    return mapPixels(picture, [](QRgb pixel) {
        // The weights add up to 1, so white stays 255 and black 0, while pure red becomes 255 *
        // 0.2125 = 54. Alpha is carried over, which keeps soft edges as they were.
        const double grey = 0.2125 * qRed(pixel) + 0.7154 * qGreen(pixel) + 0.0721 * qBlue(pixel);
        const int level = std::clamp(int(std::lround(grey)), 0, 255);
        return qRgba(level, level, level, qAlpha(pixel));
    });
}

} // namespace imagegeometry

Image imageScaledWithMaximumSideLength_flipped(const Image& image, double length, bool flipped)
{
    const QSizeF dimensions = imagegeometry::scalingDimensions(image);
    // The longer side ends up at length and the other follows in proportion: 400 x 200 with length
    // 100 gives the factor 0.25 and 100 x 50. The factor is not capped at 1, so 50 x 20 grows to
    // 100 x 40.
    const double longer = std::max(dimensions.width(), dimensions.height());
    if (longer <= 0)
        return {};
    return imagegeometry::scaledByFactor(image, length / longer, dimensions.width(), dimensions.height());
}

Image imageScaledToMaximumHeight_flipped(const Image& image, double height, bool flipped)
{
    const QSizeF dimensions = imagegeometry::scalingDimensions(image);
    if (dimensions.height() <= 0)
        return {};
    return imagegeometry::scaledByFactor(image, height / dimensions.height(), dimensions.width(), dimensions.height());
}

Image imageScaledToMaximumWidth_flipped(const Image& image, double width, bool flipped)
{
    const QSizeF dimensions = imagegeometry::scalingDimensions(image);
    if (dimensions.width() <= 0)
        return {};
    return imagegeometry::scaledByFactor(image, width / dimensions.width(), dimensions.width(), dimensions.height());
}

// Fills targetSize completely: the picture is cropped around its centre to the target's
// proportions, then given the target's size, and loses pixels only if it would otherwise be denser
// than before. Distortion is avoided by the crop, not by leaving margins.
Image imageCroppedAndScaledToFitSize_flipped(const Image& image, QSizeF targetSize, bool flipped)
{
    const QSizeF source = image.size();
    if (source == targetSize || targetSize.isNull() || image.isNull())
        return image;
    // The size ratios divide by both target sides, and k further down by the source's width, so a
    // zero or negative side must not get past here.
    if (targetSize.isEmpty() || source.isEmpty())
        return image;
    const double rw = source.width() / targetSize.width();
    const double rh = source.height() / targetSize.height();
    ImageRep rep = imagegeometry::pixelRepresentation(image);
    if (rep.isNull() || rep.size().isEmpty())
        return image;
    const double pw = rep.pixelsWide();
    const double ph = rep.pixelsHigh();
    // Dots per inch before cropping. It has to be taken now, because rep is replaced and resized
    // below and this value is the ceiling for the result's density.
    const double resolution = 72.0 * pw / rep.size().width();

    if (rw != rh) {
        // k is pixels per point, and the smaller ratio decides how much of the longer direction
        // survives. Example: 200 x 100 points with 400 x 200 pixels, target 50 x 50, gives rw = 4,
        // rh = 2 and k = 2. The crop is then 2 * 50 * 2 = 200 pixels wide at the full height of
        // 200, starting at x = (400 - 200) / 2 = 100.
        const double k = pw / source.width();
        const double cropWidth = rw > rh ? k * targetSize.width() * rh : pw;
        const double cropHeight = rw < rh ? k * targetSize.height() * rw : ph;
        const QRect crop(int(std::round((pw - cropWidth) / 2)), int(std::round((ph - cropHeight) / 2)),
            int(std::round(cropWidth)), int(std::round(cropHeight)));
        rep = ImageRep::bitmap(rep.pixels().copy(crop));
    }
    rep.setSize(targetSize);
    const double newResolution = 72.0 * rep.pixelsWide() / targetSize.width();
    // Continuing that example, 200 pixels over 50 points are 288 dpi against 144 before, so g =
    // 0.5 and 100 x 100 pixels remain. When the target is larger than the source the density falls
    // instead, and the pixels are kept without enlarging them.
    if (newResolution > resolution) {
        const double g = resolution / newResolution;
        const QSize pixels(int(rep.pixelsWide() * g), int(rep.pixelsHigh() * g));
        QImage reduced = imagegeometry::canvas(pixels);
        // Truncation can bring a very thin picture down to zero pixels on one side, and a painter
        // cannot begin on the null canvas that results.
        if (!pixels.isEmpty()) {
            QPainter painter(&reduced);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), rep.pixels());
        }
        rep = ImageRep::bitmap(reduced, targetSize);
    }
    Image result(targetSize);
    result.addRepresentation(rep);
    return result;
}

Image borderedImageWithSize_imageRect_borderColor(
    const Image& image, QSizeF canvasSize, const QRectF& imageRect, const QColor& borderColor)
{
    // An image that covers the canvas in both directions leaves no room for a border. Covering
    // only one direction is not enough to return early.
    if (imageRect.width() >= canvasSize.width() && imageRect.height() >= canvasSize.height())
        return image;
    const ImageRep rep = imagegeometry::pixelRepresentation(image);
    if (rep.isNull() || imageRect.isEmpty())
        return image;
    // The canvas takes the picture's own density, so the picture is copied pixel for pixel instead
    // of being resampled. Example: 200 x 100 pixels in a 100 x 50 rectangle at (10, 10) on a 120 x
    // 70 canvas give sx = sy = 2, a bitmap of 240 x 140 and the picture at (20, 20).
    const double sx = rep.pixelsWide() / imageRect.width();
    const double sy = rep.pixelsHigh() / imageRect.height();
    QImage bitmap = imagegeometry::canvas(QSize(int(canvasSize.width() * sx), int(canvasSize.height() * sy)));
    {
        // The inner scope ends the painter before the bitmap is handed to the result.
        QPainter painter(&bitmap);
        // The colour fills the whole canvas, so it also shows through transparent parts of the
        // picture. An invalid colour leaves the border transparent.
        if (borderColor.isValid())
            painter.fillRect(bitmap.rect(), borderColor);
        painter.drawImage(
            QRectF(imageRect.x() * sx, imageRect.y() * sy, rep.pixelsWide(), rep.pixelsHigh()), rep.pixels());
    }
    Image result(canvasSize);
    result.addRepresentation(ImageRep::bitmap(bitmap, canvasSize));
    return result;
}

Image imageResampledIfNecessary(const Image& image)
{
    const std::optional<ImageRep> rep = bestRepresentationForCurrentDevice(image);
    // One pixel per point already, or no pixels to speak of, means nothing to resample. Otherwise
    // the representation is redrawn at its size in points, rounded to whole numbers.
    if (!rep || rep->pixelsWide() == 0 || rep->pixelsHigh() == 0
        || (rep->size().width() == rep->pixelsWide() && rep->size().height() == rep->pixelsHigh()))
        return image;
    const QSizeF size(
        imagegeometry::roundedHalfAway(rep->size().width()), imagegeometry::roundedHalfAway(rep->size().height()));
    return Image::drawn(size, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        rep->draw(painter, QRectF(QPointF(0, 0), size));
    });
}

Image mirrorImage(const Image& image)
{
    const QSizeF size = image.size();
    return Image::drawn(size, [&](QPainter& painter) {
        // Maps x to width - x: in an image 100 wide, x = 10 lands at 90. Without the shift by the
        // width, the flipped picture would lie at negative x, outside the canvas.
        painter.setTransform(QTransform(-1, 0, 0, 1, size.width(), 0));
        image.draw(painter, QRectF(QPointF(0, 0), size), {}, QPainter::CompositionMode_Source);
    });
}

// The rectangle is in points of the bitmap form, measured from the top left. A picture without an
// alpha channel counts as used all over, and one with no visible pixels gives an empty rectangle.
QRectF usedRect(const Image& image)
{
    const ImageRep bitmap = image.tiffBitmap();
    if (bitmap.isNull())
        return {};
    const QSizeF size = bitmap.size();
    if (!bitmap.pixels().hasAlphaChannel())
        return QRectF(QPointF(0, 0), size);
    const QImage& pixels = bitmap.pixels();
    const QRect visible = platform::visiblePixelBounds(pixels);
    if (visible.isEmpty())
        return {};
    // Visible bounds come in pixels. With 200 pixels over 100 points sx is 0.5, so a visible part
    // at x = 40 that is 100 wide becomes x = 20 and 50 wide.
    const double sx = size.width() / pixels.width();
    const double sy = size.height() / pixels.height();
    return QRectF(visible.x() * sx, visible.y() * sy, visible.width() * sx, visible.height() * sy);
}

Image trimmedImage(const Image& image)
{
    const QRectF used = usedRect(image);
    // An empty rectangle also stands for a wholly transparent image, which is therefore returned
    // as it is and not cut down to nothing.
    if (used.isEmpty() || used.size() == image.size())
        return image;
    return Image::drawn(
        used.size(), [&](QPainter& painter) { image.draw(painter, QRectF(QPointF(0, 0), used.size()), used); });
}

namespace imagegeometry {

// Only widths are compared, and strictly, so among equally wide representations the earliest one
// supplies the size, height included. An image without representations keeps its size.
void setSizeByWidth(Image& image, bool smallest)
{
    const QList<ImageRep>& reps = image.representations();
    if (reps.isEmpty())
        return;
    QSizeF kept = reps.first().size();
    for (const ImageRep& rep : reps) {
        if (smallest ? rep.size().width() < kept.width() : rep.size().width() > kept.width())
            kept = rep.size();
    }
    image.setSize(kept);
}

} // namespace imagegeometry

void setSizeToSmallestAvailable(Image& image)
{
    imagegeometry::setSizeByWidth(image, true);
}

void setSizeToLargestAvailable(Image& image)
{
    imagegeometry::setSizeByWidth(image, false);
}

// The part named by fromRect is drawn at its own size, unless respectContextFlipped is set; then
// it is fitted to the image's full size. An empty fromRect also selects the full size.
void drawAtPoint_fromRect_operation_fraction_respectContextFlipped(const Image& image, QPainter& painter, QPointF point,
    const QRectF& fromRect, QPainter::CompositionMode operation, double fraction, bool respectContextFlipped)
{
    // QPainter's y grows downwards: every context here is a flipped one.
    const QSizeF targetSize = respectContextFlipped || fromRect.isEmpty() ? image.size() : fromRect.size();
    image.draw(painter, QRectF(point, targetSize), fromRect, operation, fraction);
}

void drawAtPoint_operation_respectContextFlipped(const Image& image, QPainter& painter, QPointF point,
    QPainter::CompositionMode operation, bool respectContextFlipped)
{
    drawAtPoint_fromRect_operation_fraction_respectContextFlipped(
        image, painter, point, QRectF(), operation, 1.0, respectContextFlipped);
}

Image colorizedImageWithColor(const Image& image, const QColor& color)
{
    if (!color.isValid() || image.isNull())
        return image;
    // A template is used as a mask: SourceIn keeps the colour only where the image has coverage,
    // and a translucent colour makes the result more translucent.
    if (image.isTemplate()) {
        Image tinted = Image::drawn(image.size(), [&](QPainter& painter) {
            const QRectF all(QPointF(0, 0), image.size());
            image.draw(painter, all);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(all, color);
        });
        tinted.setTemplate(false);
        return tinted;
    }
    const ImageRep bitmap = image.tiffBitmap();
    if (bitmap.isNull())
        return image;
    // Here the colour's own alpha plays no part. Each pixel takes the tint's red, green and blue
    // and keeps its own alpha, so an opaque photograph turns into a solid area of the colour.
    const QRgb tint = color.rgb();
    const QImage pixels = imagegeometry::mapPixels(
        bitmap.pixels(), [tint](QRgb pixel) { return qRgba(qRed(tint), qGreen(tint), qBlue(tint), qAlpha(pixel)); });
    Image result(image.size());
    result.addRepresentation(ImageRep::bitmap(pixels, bitmap.size()));
    return result;
}

Image desaturatedImage(const Image& image)
{
    // An empty fallback size makes the other function use the image's own size.
    return desaturatedImageWithFallbackSize(image, QSizeF());
}

Image desaturatedImageWithFallbackSize(const Image& image, QSizeF fallbackSize)
{
    if (image.isNull())
        return image;
    Image result(image.size());
    // Representations are converted one by one and keep their sizes in points, so an image with
    // normal and double density pictures still has both afterwards.
    for (const ImageRep& rep : image.representations()) {
        // EPS has no interpreter here and gives no pixels.
        if (rep.kind() == ImageRep::Kind::EPS || rep.isNull())
            continue;
        const ImageRep form = rep.bitmapForm();
        result.addRepresentation(ImageRep::bitmap(imagegeometry::desaturated(form.pixels()), rep.size()));
    }
    // Reached when no representation could be converted, for instance when all were EPS. The image
    // is then drawn as a whole and that drawing is made grey; if this gives no bitmap either, the
    // original image is returned.
    if (result.representations().isEmpty()) {
        const QSizeF size = fallbackSize.isEmpty() ? image.size() : fallbackSize;
        const Image drawn
            = Image::drawn(size, [&](QPainter& painter) { image.draw(painter, QRectF(QPointF(0, 0), size)); });
        const ImageRep form = drawn.tiffBitmap();
        if (!form.isNull())
            result.addRepresentation(ImageRep::bitmap(imagegeometry::desaturated(form.pixels()), form.size()));
    }
    return result.representations().isEmpty() ? image : result;
}

} // namespace JXImageAdditions
