/*
 * Turns images into file data and works out which file type to use. Encoding runs through an
 * ImageRep, which is a rasterised PDF page, the image's first bitmap or its TIFF form, and which
 * then receives the type and the encoder properties. The resizing operations share encodeResized,
 * which changes only the size recorded with the pixels, while writing to a file redraws the
 * picture at the wanted pixel size. PDF and EPS output hands on the data of a matching
 * representation when the image has one.
 */
#include "framework/foundation/images/JXBitmapImageRepAppleBugWorkaround.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextAttachment.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPdfWriter>
#include <QSet>
#include <cmath>

namespace JXImageAdditions {

namespace imageencoding {

// Whole pixels of a canvas of the size in points, without letting 600.0000001 become 601.
QSize canvasPixels(QSizeF size)
{
    // Only a value within a millionth of a whole number is rounded; the rest go up, so 600.2 gives
    // 601 and no part of the picture falls outside the canvas.
    auto whole = [](double value) {
        const double rounded = std::round(value);
        return int(std::abs(value - rounded) < 1e-6 ? rounded : std::ceil(value));
    };
    return QSize(whole(size.width()), whole(size.height()));
}

qint64 twips(double points)
{
    // A twip is a twentieth of a point, and fractions are dropped: 10.49 points give 209.8, stored
    // as 209.
    return qint64(std::trunc(points * 20.0));
}

std::optional<ImageRep> firstRepresentationOfKind(const Image& image, ImageRep::Kind kind)
{
    for (const ImageRep& rep : image.representations()) {
        // Null representations are passed over, so a later usable one of the same kind is still
        // found.
        if (rep.kind() == kind && !rep.isNull())
            return rep;
    }
    return std::nullopt;
}

BitmapImageFileType typeOfWriteImageType(int imageType, bool* isPICT)
{
    *isPICT = imageType == JXWriteImageTypePICT;
    // PICT has no case of its own and comes out as PNG, so the caller must look at isPICT before
    // it trusts the answer.
    switch (imageType) {
    case JXWriteImageTypeJPEG:
        return BitmapImageFileType::JPEG;
    case JXWriteImageTypeJPEG2000:
        return BitmapImageFileType::JPEG2000;
    case JXWriteImageTypeTIFF:
        return BitmapImageFileType::TIFF;
    case JXWriteImageTypeGIF:
        return BitmapImageFileType::GIF;
    case JXWriteImageTypeBMP:
        return BitmapImageFileType::BMP;
    default:
        return BitmapImageFileType::PNG;
    }
}

// The image a text attachment shows: the one set on it, else its file (or the file its link names).
Image attachmentImage(const platform::TextAttachment& attachment)
{
    const QImage set = attachment.image();
    const auto& wrapper = attachment.fileWrapper();
    // The file is tried first. The image set on the attachment is the fallback, used when there is
    // no file or when its contents do not make an image.
    if (wrapper && wrapper->isRegularFile()) {
        const Image image = Image::fromData(wrapper->regularFileContents());
        if (!image.isNull())
            return image;
    } else if (wrapper && wrapper->isSymbolicLink()) {
        const Image image = Image::fromFile(wrapper->symbolicLinkDestinationURL().toLocalFile());
        if (!image.isNull())
            return image;
    }
    return Image::fromQImage(set);
}

} // namespace imageencoding

QStringList imageFileExtensions()
{
    // Built on the first call and then shared. The list comes from a QSet, so its order means
    // nothing.
    static const QStringList extensions = [] {
        QSet<QString> set;
        const QMimeDatabase mimeDatabase;
        for (const QByteArray& mimeName : QImageReader::supportedMimeTypes()) {
            const QString suffix = mimeDatabase.mimeTypeForName(QString::fromLatin1(mimeName)).preferredSuffix();
            if (!suffix.isEmpty())
                set.insert(suffix.toLower());
        }
        // PDF and EPS pictures are read by the platform's image too.
        set.insert(QStringLiteral("pdf"));
        set.insert(QStringLiteral("eps"));
        const std::pair<const char*, const char*> pairs[]
            = {{"gif", "giff"}, {"jpeg", "jpg"}, {"pict", "pct"}, {"tiff", "tif"}};
        // Completes each pair when just one spelling is present: a set with "jpg" but no "jpeg"
        // gains "jpeg". A pair with neither spelling stays out, so no unsupported type is added.
        for (const auto& [first, second] : pairs) {
            const QString a = QString::fromLatin1(first);
            const QString b = QString::fromLatin1(second);
            if (set.contains(a) && !set.contains(b))
                set.insert(b);
            else if (set.contains(b) && !set.contains(a))
                set.insert(a);
        }
        return QStringList(set.cbegin(), set.cend());
    }();
    return extensions;
}

BitmapImageFileType imageFileTypeForFileName(const QString& fileName)
{
    // The extension is lowered first, so "Photo.JPG" is JPEG. A name without an extension matches
    // nothing and ends as TIFF.
    const QString extension = platform::pathExtension(fileName).toLower();
    if (extension == u"bmp")
        return BitmapImageFileType::BMP;
    if (extension == u"gif")
        return BitmapImageFileType::GIF;
    if (extension == u"jpg" || extension == u"jpeg")
        return BitmapImageFileType::JPEG;
    if (extension == u"jp2")
        return BitmapImageFileType::JPEG2000;
    if (extension == u"png")
        return BitmapImageFileType::PNG;
    return BitmapImageFileType::TIFF;
}

QString pathExtensionForFileType(BitmapImageFileType type)
{
    // Each extension given here leads imageFileTypeForFileName back to the same type, "tif"
    // through its fallback.
    switch (type) {
    case BitmapImageFileType::BMP:
        return QStringLiteral("bmp");
    case BitmapImageFileType::GIF:
        return QStringLiteral("gif");
    case BitmapImageFileType::JPEG:
        return QStringLiteral("jpg");
    case BitmapImageFileType::PNG:
        return QStringLiteral("png");
    case BitmapImageFileType::JPEG2000:
        return QStringLiteral("jp2");
    default:
        return QStringLiteral("tif");
    }
}

QString metafileExtensionForData(const QByteArray& data)
{
    // Reads four bytes, lowest first, so D7 CD C6 9A gives 0x9AC6CDD7. The casts to uchar keep
    // bytes above 127 from being sign-extended. Nothing is checked here: the caller must test the
    // data's size before the call.
    const auto word32 = [&data](qsizetype at) {
        return quint32(uchar(data.at(at))) | quint32(uchar(data.at(at + 1))) << 8
            | quint32(uchar(data.at(at + 2))) << 16 | quint32(uchar(data.at(at + 3))) << 24;
    };
    // The 44 bytes reach just past the signature at 40 to 43. The size stands first in each of
    // these conditions so that short data is never read beyond its end.
    if (data.size() >= 44 && word32(0) == 1 && data.mid(40, 4) == " EMF")
        return QStringLiteral("emf");
    if (data.size() >= 22 && word32(0) == 0x9AC6CDD7u)
        return QStringLiteral("wmf");
    if (data.size() >= 18 && (data.at(0) == 1 || data.at(0) == 2) && data.at(1) == 0 && data.at(2) == 9
        && data.at(3) == 0)
        return QStringLiteral("wmf");
    return {};
}

ImageRep bitmapImageRep(const Image& image)
{
    for (const ImageRep& rep : image.representations()) {
        if (!rep.isBitmap())
            continue;
        // With the encoding hook installed, the fresh copy is made when PNG data is encoded, so
        // the representation can be handed out as it is. Without the hook the copy is made here,
        // keeping the size in points.
        if (JXBitmapImageRepAppleBugWorkaround::isRepUsingTypeSwizzled())
            return rep;
        return ImageRep::bitmap(rep.pixels().copy(), rep.size());
    }
    return image.tiffBitmap();
}

std::optional<ImageRep> bestRepresentationForCurrentDevice(const Image& image)
{
    return image.bestRepresentationForRect(QRectF(QPointF(0, 0), image.size()));
}

QVariantMap repPropertiesForType_useJPEGCompression(BitmapImageFileType type, bool useJPEGCompression)
{
    if (type != BitmapImageFileType::JPEG || !useJPEGCompression)
        return {};
    const QVariant stored = platform::UserDefaults::standard().objectForKey(JXJPEGCompressionFactor);
    // An unset preference differs from a stored 0: unset leaves the encoder's default, while 0
    // gives a factor of 1. A stored 0.25 gives 0.75.
    if (!stored.isValid())
        return {};
    return {{platform::ImageCompressionFactor, 1.0 - stored.toDouble()}};
}

QByteArray representationUsingType_PDFResolution_maxPDFWidth_useJPEGCompression_info(const Image& image,
    BitmapImageFileType type, double resolution, double maxPDFWidth, bool useJPEGCompression, QVariantMap* info)
{
    // Cleared before the checks, so a call that fails leaves no values from an earlier one.
    if (info)
        info->clear();
    if (image.isNull() || image.size().isEmpty())
        return {};
    const QVariantMap properties = repPropertiesForType_useJPEGCompression(type, useJPEGCompression);
    QVariantMap conversionInfo;
    QByteArray data;

    const std::optional<ImageRep> pdfRep = imageencoding::firstRepresentationOfKind(image, ImageRep::Kind::PDF);
    if (resolution > 0 && pdfRep) {
        const double w = image.size().width();
        const double h = image.size().height();
        // The resolution is measured against the pixels the best representation already has. A
        // page 612 points wide without pixels keeps 72, so a resolution of 144 gives scale 2 and
        // 1224 pixels. If the best representation is 1224 pixels wide, the base becomes 144 and
        // the same resolution gives scale 1. The width cannot be zero here, as empty sizes have
        // returned above.
        double base = 72.0;
        if (const std::optional<ImageRep> best = bestRepresentationForCurrentDevice(image);
            best && best->pixelsWide() != 0)
            base = 72.0 * best->pixelsWide() / w;
        const double scale = resolution / base;
        QSizeF pixelSize(w * scale, h * scale);
        QSizeF displaySize(w, h);
        // Narrowing keeps the proportions in both sizes. An image of 1000 by 500 points at scale 2
        // with a limit of 400 is encoded at 800 by 400 pixels and shown at 400 by 200 points,
        // which is 8000 by 4000 twips.
        if (maxPDFWidth > 0 && w * scale > maxPDFWidth * scale) {
            pixelSize = QSizeF(maxPDFWidth * scale, (maxPDFWidth * scale / w) * h);
            displaySize = QSizeF(maxPDFWidth, (maxPDFWidth / w) * h);
        }
        const QSize pixels = imageencoding::canvasPixels(pixelSize);
        // The canvas gets one point for each pixel, so the size meant for display is not in the
        // encoded data; a caller learns it only from the twips in info.
        const ImageRep canvas = ImageRep::bitmap(pdfRep->rasterised(pixels), QSizeF(pixels));
        data = canvas.representationUsingType(type, properties);
        conversionInfo.insert(JXConvertedImagePixelsWidth, canvas.pixelsWide());
        conversionInfo.insert(JXConvertedImagePixelsHeight, canvas.pixelsHigh());
        conversionInfo.insert(JXConvertedImageTwipsWidth, imageencoding::twips(displaySize.width()));
        conversionInfo.insert(JXConvertedImageTwipsHeight, imageencoding::twips(displaySize.height()));
    } else {
        // Images without a PDF representation come here too, whatever the resolution; neither the
        // resolution nor the width limit has an effect on this path.
        const ImageRep bitmap = image.tiffBitmap();
        data = bitmap.representationUsingType(type, properties);
        conversionInfo.insert(JXConvertedImagePixelsWidth, bitmap.pixelsWide());
        conversionInfo.insert(JXConvertedImagePixelsHeight, bitmap.pixelsHigh());
        conversionInfo.insert(JXConvertedImageTwipsWidth, imageencoding::twips(image.size().width()));
        conversionInfo.insert(JXConvertedImageTwipsHeight, imageencoding::twips(image.size().height()));
    }
    if (info)
        *info = conversionInfo;
    return data;
}

QByteArray representationUsingType_PDFResolution_useJPEGCompression_info(
    const Image& image, BitmapImageFileType type, double resolution, bool useJPEGCompression, QVariantMap* info)
{
    return representationUsingType_PDFResolution_maxPDFWidth_useJPEGCompression_info(
        image, type, resolution, 0, useJPEGCompression, info);
}

namespace imageencoding {

QByteArray encodeResized(const Image& image, BitmapImageFileType type, QSizeF size, const QVariantMap& properties)
{
    ImageRep rep = bitmapImageRep(image);
    if (rep.isNull())
        return {};
    // Only the size in points changes, not the pixels: 600 pixels set to 300 points amount to 144
    // dpi.
    rep.setSize(size);
    rep.setTIFFCompression(platform::TIFFCompression::LZW);
    return rep.representationUsingType(type, properties);
}

} // namespace imageencoding

QByteArray representationUsingType_scaleFactor_properties(
    const Image& image, BitmapImageFileType type, QSizeF scaleFactor, const QVariantMap& properties)
{
    // The factors apply to the size of the bitmap representation, not to image.size().
    const QSizeF size = bitmapImageRep(image).size();
    return imageencoding::encodeResized(
        image, type, QSizeF(size.width() * scaleFactor.width(), size.height() * scaleFactor.height()), properties);
}

QByteArray representationUsingType_newSize_properties(
    const Image& image, BitmapImageFileType type, QSizeF newSize, const QVariantMap& properties)
{
    // A default QSizeF is invalid and 0 by 0 is null, so both keep the bitmap's size. A size of 0
    // by 100 is neither and is passed on as given.
    const QSizeF size = newSize.isNull() || !newSize.isValid() ? bitmapImageRep(image).size() : newSize;
    return imageencoding::encodeResized(image, type, size, properties);
}

Image resizedImageMaintainingResolutionWithNewSize_representationType_properties_imageData(
    const Image& image, QSizeF newSize, BitmapImageFileType type, const QVariantMap& properties, QByteArray* imageData)
{
    const QByteArray data = imageencoding::encodeResized(image, type, newSize, properties);
    // Assigned even when nothing could be encoded, so the caller's old bytes never remain; it then
    // receives empty data.
    if (imageData)
        *imageData = data;
    return Image::fromData(data);
}

QByteArray PDFRepresentation(const Image& image)
{
    // The page's own data is handed on without redrawing, whereas pdfDataFromImageView draws a new
    // page each time.
    if (const std::optional<ImageRep> pdf = imageencoding::firstRepresentationOfKind(image, ImageRep::Kind::PDF))
        return pdf->data();
    return pdfDataFromImageView(image);
}

QByteArray pdfDataFromImageView(const Image& image)
{
    if (image.isNull() || image.size().isEmpty())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope matters: the painter and then the writer are destroyed at its end, which
        // completes the document in data before it is returned.
        QPdfWriter writer(&buffer);
        writer.setCreator(QString());
        // At 72 units an inch one painter unit is one point, so a rectangle of the image's size in
        // points fills the page exactly.
        writer.setResolution(72);
        // ExactMatch keeps the page at the image's own size instead of letting a nearly equal
        // standard paper size take its place.
        writer.setPageSize(QPageSize(image.size(), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        image.draw(painter, QRectF(QPointF(0, 0), image.size()));
    }
    return data;
}

QByteArray PDFDataFromImageData(const QByteArray& imageData)
{
    return PDFRepresentation(Image::fromData(imageData));
}

QByteArray EPSRepresentation(const Image& image)
{
    const std::optional<ImageRep> eps = imageencoding::firstRepresentationOfKind(image, ImageRep::Kind::EPS);
    return eps ? eps->data() : QByteArray();
}

QByteArray EPSDataFromImageData(const QByteArray& imageData)
{
    return EPSRepresentation(Image::fromData(imageData));
}

QByteArray imageDataFromTextAttachment_useJPEGCompression_filename(
    const std::shared_ptr<platform::TextAttachment>& attachment, bool useJPEGCompression, QString* fileName)
{
    if (fileName)
        fileName->clear();
    if (!attachment || !attachment->fileWrapper())
        return {};
    // The decoded image first decides whether the attachment counts as a picture at all; for most
    // names the bytes returned further down are still those of the file.
    const Image image = imageencoding::attachmentImage(*attachment);
    if (image.isNull())
        return {};
    const auto& wrapper = attachment->fileWrapper();
    const QString name = wrapper->preferredFilename().isEmpty() ? wrapper->filename() : wrapper->preferredFilename();
    // Set before any bytes are read, so a name can come back together with empty data, for
    // instance when a link's target cannot be opened.
    if (fileName)
        *fileName = name;
    // A link's target is returned byte for byte, even when the name ends in "pdf" or "eps"; the
    // conversions below are for the other wrappers.
    if (wrapper->isSymbolicLink()) {
        QFile file(wrapper->symbolicLinkDestinationURL().toLocalFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const QString extension = platform::pathExtension(name).toLower();
    if (extension == u"pdf")
        return PDFRepresentation(image);
    if (extension == u"eps")
        return EPSRepresentation(image);
    return wrapper->regularFileContents();
}

bool writeToFile_pixelSize_imageType_error(
    const Image& image, const QString& path, QSizeF pixelSize, int imageType, platform::Error* error)
{
    const QString filePath = platform::expandingTildeInPath(path);
    // Records the error and answers false, so that each failing exit can simply return its result.
    // It uses filePath, which therefore has to be expanded first.
    auto fail = [&] {
        platform::setError(error,
            platform::Error(JXImageAdditionsErrorDomain, JXImageWriteErrorCode,
                {{platform::LocalizedDescriptionKey, platform::localized("Error writing image to disk.")},
                    {platform::LocalizedRecoverySuggestionErrorKey,
                        platform::localized("There was a problem creating the image at \"%@\".")
                            .replace(QStringLiteral("%@"), QUrl::fromLocalFile(filePath).toLocalFile())}}));
        return false;
    };
    bool isPICT = false;
    const BitmapImageFileType type = imageencoding::typeOfWriteImageType(imageType, &isPICT);
    // Fractions are cut off: 99.9 by 50 becomes 99 by 50, and a side below 1 becomes 0, which the
    // next check turns into a failure before anything is drawn.
    const QSize pixels(int(std::trunc(pixelSize.width())), int(std::trunc(pixelSize.height())));
    if (isPICT || !platform::canWriteBitmapImageFileType(type) || pixels.isEmpty() || image.isNull())
        return fail();
    // The picture is stretched to the pixel size whatever its proportions, and recorded at 72 dpi.
    const ImageRep rep = ImageRep::bitmap(image.rasterised(pixels), QSizeF(pixels));
    const QByteArray data = rep.representationUsingType(type);
    if (data.isEmpty())
        return fail();
    // The right side runs only when writing has failed; it fills in the error, and its false
    // becomes the result.
    return platform::writeDataToFileAtomically(data, filePath) || fail();
}

} // namespace JXImageAdditions
