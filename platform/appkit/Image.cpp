/*
 * Holds the shared data behind an image value: a size in points, the representations drawn
 * already, and a set of bitmaps still to be drawn. Const uses such as listing, comparing or
 * picking a representation may draw pending bitmaps, so those lists are mutable and guarded by a
 * mutex in the data. Changing calls detach from the other copies first and then work on a private
 * copy. Drawing goes from the target's size through the choice of a representation to that
 * representation's own draw. A registry by name holds copies that share their data with the image
 * registered.
 */
#include "platform/appkit/Image.h"

#include "platform/appkit/ThemeImages.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/ResourceBundle.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace platform {

class ImageData : public QSharedData {
public:
    ImageData() = default;
    // Written out because a mutex cannot be copied: the copy gets a fresh one of its own. This
    // runs whenever a shared image is changed and its data detaches.
    ImageData(const ImageData& other)
        : QSharedData(other)
        , size(other.size)
        , isTemplate(other.isTemplate)
        , name(other.name)
    {
        // Another thread may be drawing a pending bitmap of the source through a const call, so
        // the four members that belong together are read under the source's lock.
        const std::lock_guard<std::mutex> drawing(other.pendingLock);
        representations = other.representations;
        pending = other.pending;
        pendingSize = other.pendingSize;
        drawPending = other.drawPending;
    }

    struct Pending {
        int pixelWidth = 0;
        std::optional<ImageRep> drawn;
        // Kept apart from `drawn` because a drawing may answer an empty picture: that bitmap is
        // done yet has nothing to show.
        bool done = false;
    };

    QSizeF size;
    bool isTemplate = false;
    QString name;
    // Copies of an image share these; bitmaps drawn when first needed join them from a const use (under the
    // lock: an image may be drawn on several threads at once).
    mutable std::mutex pendingLock;
    mutable QList<ImageRep> representations;
    mutable std::vector<Pending> pending;
    // One size and one drawing function serve the whole pending set, which is why two sets cannot
    // wait at the same time.
    QSizeF pendingSize;
    Image::PendingDrawing drawPending;

    // Draws one pending bitmap where it can be drawn; true once it is drawn (or draws nothing).
    bool drawOne(Pending& bitmap) const
    {
        if (bitmap.done)
            return true;
        // No value means "cannot be drawn here" and leaves the bitmap to be tried again later; a
        // null picture means there is nothing to draw and settles it.
        const std::optional<QImage> pixels = drawPending(bitmap.pixelWidth);
        if (!pixels)
            return false;
        if (!pixels->isNull())
            bitmap.drawn = ImageRep::bitmap(*pixels, pendingSize);
        bitmap.done = true;
        return true;
    }

    // Every pending bitmap that can be drawn here joins the representations, in order.
    void drawAllPending() const
    {
        if (pending.empty())
            return;
        // `drawOne` stands before `&& all` so that the remaining bitmaps are still tried after one
        // has failed; the other way round would stop at the first failure.
        bool all = true;
        for (Pending& bitmap : pending)
            all = drawOne(bitmap) && all;
        // Nothing joins until the whole set is done, which keeps the order given. With widths 16
        // and 32 where 32 fails, the picture for 16 waits in its pending entry and is not drawn
        // again.
        if (!all)
            return;
        for (const Pending& bitmap : pending) {
            if (bitmap.drawn)
                representations.append(*bitmap.drawn);
        }
        pending.clear();
    }

    // The pending bitmap narrower than `fewerThan` that covers the size wanted with the fewest pixels, drawn;
    // nothing when none does (or one that might cannot be drawn here).
    std::optional<ImageRep> pendingCovering(QSizeF wanted, int fewerThan) const
    {
        // The walk relies on widths in rising order. For a wanted size of 20 x 20 and widths 16,
        // 32 and 64, 16 is passed over and 32 is drawn; if that turns out 32 x 18 it is too low,
        // and 64 is tried next.
        for (Pending& bitmap : pending) {
            if (bitmap.pixelWidth < wanted.width() || bitmap.pixelWidth < wanted.height())
                continue;
            // The widths after this one are no smaller, so none of them can beat the bitmap the
            // caller already has.
            if (bitmap.pixelWidth >= fewerThan)
                return std::nullopt;
            if (!drawOne(bitmap))
                return std::nullopt;
            if (bitmap.drawn && bitmap.drawn->pixelsWide() >= wanted.width()
                && bitmap.drawn->pixelsHigh() >= wanted.height())
                return bitmap.drawn;
        }
        return std::nullopt;
    }
};

namespace images {

QHash<QString, Image>& registeredImages()
{
    static QHash<QString, Image> registry;
    return registry;
}

QSize canvasPixels(QSizeF size)
{
    // The small allowance keeps rounding noise from adding a pixel: 16.0000000001 gives 16, while
    // 16.2 gives 17. A size of zero stays zero, which callers see as empty.
    return QSize(int(std::ceil(size.width() - 1e-9)), int(std::ceil(size.height() - 1e-9)));
}

} // namespace images

Image::Image() = default;

Image::Image(QSizeF size)
    : d(new ImageData)
{
    d->size = size;
}

// These are defaulted here, where ImageData is a complete type; the shared pointer needs that to
// copy and delete it.
Image::Image(const Image&) = default;
Image& Image::operator=(const Image&) = default;
Image::~Image() = default;

Image Image::fromData(const QByteArray& data)
{
    const QList<ImageRep> reps = ImageRep::allFromData(data);
    if (reps.isEmpty())
        return {};
    Image image(reps.first().size());
    image.d->representations = reps;
    return image;
}

Image Image::fromFile(const QString& path)
{
    const std::optional<QByteArray> data = readFileContents(path);
    return data ? fromData(*data) : Image();
}

Image Image::fromQImage(const QImage& pixels, QSizeF size)
{
    if (pixels.isNull())
        return {};
    const ImageRep rep = ImageRep::bitmap(pixels, size);
    // The size is taken from the representation, which has already replaced an empty size by the
    // pixel dimensions.
    Image image(rep.size());
    image.d->representations.append(rep);
    return image;
}

Image Image::drawn(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    Image image(size);
    const QSize pixels = images::canvasPixels(size);
    // An empty size never calls `draw`; the result is an image without representations, which is
    // still not null.
    if (pixels.isEmpty())
        return image;
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is painted on it.
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is handed on as a finished bitmap.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(painter);
    }
    image.d->representations.append(ImageRep::bitmap(canvas, size));
    return image;
}

bool Image::isNull() const
{
    return !d;
}

QSizeF Image::size() const
{
    return d ? d->size : QSizeF();
}

void Image::setSize(QSizeF size)
{
    if (!d)
        d = new ImageData;
    // The representations keep their own sizes; `draw` scales between those and this one.
    d->size = size;
}

const QList<ImageRep>& Image::representations() const
{
    static const QList<ImageRep> none;
    if (!d)
        return none;
    // Bitmaps that cannot be drawn on this thread are missing from the answer. The reference
    // points into the shared data, so do not keep it past a change to the image or its end.
    const std::lock_guard<std::mutex> drawing(d->pendingLock);
    d->drawAllPending();
    return d->representations;
}

void Image::addRepresentation(const ImageRep& representation)
{
    if (!d)
        d = new ImageData;
    // The first `d->` of a changing method has already detached the data, so this locks the
    // private copy's mutex and not the one shared with other images.
    const std::lock_guard<std::mutex> drawing(d->pendingLock);
    d->drawAllPending();
    d->representations.append(representation);
}

void Image::removeRepresentation(int index)
{
    if (!d)
        return;
    const std::lock_guard<std::mutex> drawing(d->pendingLock);
    // Pending bitmaps join first so that `index` counts the same list that representations()
    // shows. An index out of range changes nothing.
    d->drawAllPending();
    if (index >= 0 && index < d->representations.size())
        d->representations.removeAt(index);
}

void Image::addRepresentationsDrawnWhenNeeded(const QList<int>& pixelWidths, QSizeF size, PendingDrawing draw)
{
    if (pixelWidths.isEmpty() || !draw)
        return;
    if (!d)
        d = new ImageData;
    const std::lock_guard<std::mutex> drawing(d->pendingLock);
    // One set of pending bitmaps at a time: an earlier set is drawn first.
    d->drawAllPending();
    // If the earlier set cannot be finished on this thread, the new one is not taken, since it
    // would replace the function and size the earlier one still needs.
    if (!d->pending.empty())
        return;
    for (const int width : pixelWidths)
        d->pending.push_back({width, std::nullopt, false});
    d->pendingSize = size;
    d->drawPending = std::move(draw);
}

bool Image::isTemplate() const
{
    return d && d->isTemplate;
}

void Image::setTemplate(bool isTemplate)
{
    if (!d)
        d = new ImageData;
    d->isTemplate = isTemplate;
}

std::optional<ImageRep> Image::bestRepresentationForRect(const QRectF& rect) const
{
    // With bitmaps still to draw, a drawn one that covers with the fewest pixels serves unless a pending one of
    // fewer pixels covers too; only that one is drawn (pending bitmaps are taken to be drawn at their width).
    if (d) {
        const std::lock_guard<std::mutex> drawing(d->pendingLock);
        if (!d->pending.empty()) {
            // An empty rectangle asks for the whole image at its own size.
            const QSizeF wanted = rect.isEmpty() ? d->size : rect.size();
            const ImageRep* drawnBest = nullptr;
            for (const ImageRep& rep : std::as_const(d->representations)) {
                if (rep.isBitmap() && rep.pixelsWide() >= wanted.width() && rep.pixelsHigh() >= wanted.height()
                    && (!drawnBest || rep.pixelsWide() < drawnBest->pixelsWide()))
                    drawnBest = &rep;
            }
            const int fewer = drawnBest ? drawnBest->pixelsWide() : std::numeric_limits<int>::max();
            // With 64 drawn, 16 and 32 pending and 24 wanted, 32 is drawn and returned. The call
            // stores its result in the pending entry and leaves `representations` alone, so
            // `drawnBest` stays valid.
            if (const std::optional<ImageRep> pendingBest = d->pendingCovering(wanted, fewer))
                return pendingBest;
            if (drawnBest)
                return *drawnBest;
        }
    }
    // The lock must be released by now, because representations() takes the same mutex, which is
    // not recursive.
    const QList<ImageRep>& reps = representations();
    if (reps.isEmpty())
        return std::nullopt;
    const QSizeF wanted = rect.isEmpty() ? size() : rect.size();
    const ImageRep* covering = nullptr;
    const ImageRep* vector = nullptr;
    const ImageRep* largest = nullptr;
    // Bitmaps 16, 32 and 64 wide and square give 32 for a wanted size of 20. For 100 none covers,
    // so the first usable vector representation is taken, and 64 without one.
    for (const ImageRep& rep : reps) {
        if (!rep.isBitmap()) {
            if (!vector && !rep.isNull())
                vector = &rep;
            continue;
        }
        if (rep.pixelsWide() >= wanted.width() && rep.pixelsHigh() >= wanted.height()
            && (!covering || rep.pixelsWide() < covering->pixelsWide()))
            covering = &rep;
        if (!largest || rep.pixelsWide() > largest->pixelsWide())
            largest = &rep;
    }
    if (covering)
        return *covering;
    if (vector)
        return *vector;
    if (largest)
        return *largest;
    // Reached when the list holds no bitmap and its other representations are null.
    return reps.first();
}

ImageRep Image::tiffBitmap() const
{
    const QList<ImageRep>& reps = representations();
    if (reps.isEmpty())
        return {};
    const ImageRep& first = reps.first();
    if (first.isBitmap()) {
        // Resizing a copy leaves the image's own representation as it was.
        ImageRep rep = first;
        if (!size().isEmpty())
            rep.setSize(size());
        return rep;
    }
    const QSizeF points = size().isEmpty() ? first.size() : size();
    return ImageRep::bitmap(first.rasterised(images::canvasPixels(points)), points);
}

QByteArray Image::TIFFRepresentation() const
{
    const ImageRep rep = tiffBitmap();
    // Calls the platform encoder directly, so an installed encoding hook has no part in this.
    return rep.isNull() ? QByteArray() : rep.platformRepresentationUsingType(BitmapImageFileType::TIFF);
}

void Image::draw(QPainter& painter, const QRectF& target, const QRectF& source, QPainter::CompositionMode operation,
    double fraction) const
{
    // An empty size must stop here, as the scale factors below divide by it.
    if (size().isEmpty() || target.isEmpty())
        return;
    const std::optional<ImageRep> rep = bestRepresentationForRect(QRectF(QPointF(0, 0), target.size()));
    if (!rep || rep->size().isEmpty())
        return;
    // The source is in the image's points; the representation may have a size of its own.
    const QRectF from = source.isEmpty() ? QRectF(QPointF(0, 0), size()) : source;
    // For an image of 32 points and a representation of 16 the factor is 0.5, so a source starting
    // at 8 is read from 4.
    const double sx = rep->size().width() / size().width();
    const double sy = rep->size().height() / size().height();
    painter.save();
    painter.setCompositionMode(operation);
    // Multiplied into the opacity in force: 0.5 on a painter already at 0.5 draws at 0.25.
    painter.setOpacity(painter.opacity() * fraction);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    rep->draw(painter, target, QRectF(from.x() * sx, from.y() * sy, from.width() * sx, from.height() * sy));
    painter.restore();
}

QImage Image::rasterised(QSize pixelSize) const
{
    if (pixelSize.isEmpty())
        return {};
    QImage canvas(pixelSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The image is stretched to fill the canvas without keeping its proportions. With nothing to
    // draw, the canvas stays transparent.
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
    painter.end();
    return canvas;
}

Image Image::imageNamed(const QString& name)
{
    if (name.isEmpty())
        return {};
    const auto found = images::registeredImages().constFind(name);
    if (found != images::registeredImages().cend())
        return found.value();
    const QString path = ResourceBundle::mainBundle().pathForImageResource(name);
    // Names without a resource of their own are drawn from the desktop's icon theme; those images follow the
    // theme (light or dark), so they are not registered under the name.
    if (path.isEmpty()) {
        Image themed = ThemeImages::imageNamed(name);
        if (themed.isNull())
            ThemeImages::noteUnresolvedImageName(name);
        return themed;
    }
    Image image = fromFile(path);
    // A file that fails to load is not registered, so the next call tries it again.
    if (image.isNull())
        return {};
    // The flag must be set before the name: setName stores a copy sharing this data, and a later
    // change would detach and leave the registered copy without the flag.
    image.setTemplate(name.endsWith(QStringLiteral("Template")));
    image.setName(name);
    return image;
}

QString Image::name() const
{
    return d ? d->name : QString();
}

bool Image::setName(const QString& name)
{
    auto& registry = images::registeredImages();
    if (name.isEmpty()) {
        if (d && !d->name.isEmpty()) {
            registry.remove(d->name);
            d->name.clear();
        }
        return true;
    }
    // A name already registered is refused, even when this image is the one that holds it.
    if (registry.contains(name))
        return false;
    if (!d)
        d = new ImageData;
    if (!d->name.isEmpty())
        registry.remove(d->name);
    // The name is written before the insert so that the registered copy shares data that already
    // carries it.
    d->name = name;
    registry.insert(name, *this);
    return true;
}

bool Image::operator==(const Image& other) const
{
    if (d == other.d)
        return true;
    if (!d || !other.d)
        return false;
    // The name does not count. Comparing representations draws the pending bitmaps of both images,
    // and each lock is released before the other is taken.
    return d->size == other.d->size && d->isTemplate == other.d->isTemplate
        && representations() == other.representations();
}

} // namespace platform
