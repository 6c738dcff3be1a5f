#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Error.h"

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace platform {
class TextAttachment;
}

// Operations on images: file data and encodings, file types, and new images made by scaling, cropping,
// bordering, mirroring, trimming, tinting and greying. None raises: failures answer empty data, a null
// image or the image itself, as each says. Images are platform::Image values; operations that "answer the
// receiver" answer an equal image.
//
// Images are kept the right way up and QPainter draws them so, so the flipped flags of the scaling and
// drawing operations change nothing here; rectangles within an image have their origin at the top-left.
namespace JXImageAdditions {

using platform::BitmapImageFileType;
using platform::Image;
using platform::ImageRep;

// Preference: the amount of JPEG compression, from 0 (least) to 1.
inline const QString JXJPEGCompressionFactor = QStringLiteral("JXJPEGCompressionFactor");
// Keys of the conversion info that the encoding at a PDF resolution fills (integer values).
inline const QString JXConvertedImagePixelsWidth = QStringLiteral("PixelsWidth");
inline const QString JXConvertedImagePixelsHeight = QStringLiteral("PixelsHeight");
inline const QString JXConvertedImageTwipsWidth = QStringLiteral("TwipsWidth");
inline const QString JXConvertedImageTwipsHeight = QStringLiteral("TwipsHeight");
// Filled by the RTF image export only.
inline const QString JXConvertedImagePDFScalePercentage = QStringLiteral("PDFScalePercent");

// The file type codes of writeToFile_pixelSize_imageType_error (a numbering of their own); every other value
// writes PNG.
enum JXWriteImageType : int {
    JXWriteImageTypePNG = 0,
    JXWriteImageTypeJPEG = 1,
    JXWriteImageTypeJPEG2000 = 2,
    JXWriteImageTypeTIFF = 3,
    JXWriteImageTypePICT = 4,
    JXWriteImageTypeGIF = 5,
    JXWriteImageTypeBMP = 6,
};

// The error of a failed image write.
inline const QString JXImageAdditionsErrorDomain = QStringLiteral("JXImageAdditionsError");
inline constexpr qint64 JXImageWriteErrorCode = 10;

// File types. The extensions (lower case) of every image type this platform reads, kept for the life of
// the process.
JX_EXPORT QStringList imageFileExtensions();
// "bmp", "gif", "jpg"/"jpeg", "jp2", "png" by their types; anything else is TIFF.
JX_EXPORT BitmapImageFileType imageFileTypeForFileName(const QString& fileName);
// "bmp", "gif", "jpg", "png", "jp2"; TIFF and every other value "tif".
JX_EXPORT QString pathExtensionForFileType(BitmapImageFileType type);
// "emf" for an enhanced metafile (its header record with the " EMF" signature), "wmf" for a Windows metafile
// (placeable, or a plain header of type 1 or 2 and nine words), else empty: pictures of word processors that this
// platform cannot draw, kept by their bytes.
JX_EXPORT QString metafileExtensionForData(const QByteArray& data);

// The image's first bitmap representation, or a bitmap of its TIFF data when it has none.
JX_EXPORT ImageRep bitmapImageRep(const Image& image);
JX_EXPORT std::optional<ImageRep> bestRepresentationForCurrentDevice(const Image& image);
// Encoder properties: for JPEG with the flag set, the compression factor 1 - the preference; otherwise,
// and when the preference is not set, none (the encoder's defaults).
JX_EXPORT QVariantMap repPropertiesForType_useJPEGCompression(BitmapImageFileType type, bool useJPEGCompression);

// File data of the image. A PDF image is rasterised at the resolution (dots per inch; 0 or less: its bitmap
// form is encoded instead), narrowed to maxPDFWidth points when wider (0: no limit). info, when given,
// receives the pixel size encoded and the display size in twips. Empty data for an image of zero size.
JX_EXPORT QByteArray representationUsingType_PDFResolution_maxPDFWidth_useJPEGCompression_info(const Image& image,
    BitmapImageFileType type, double resolution, double maxPDFWidth, bool useJPEGCompression,
    QVariantMap* info = nullptr);
JX_EXPORT QByteArray representationUsingType_PDFResolution_useJPEGCompression_info(const Image& image,
    BitmapImageFileType type, double resolution, bool useJPEGCompression, QVariantMap* info = nullptr);
// The bitmap form with its size in points multiplied by the factors (width, height) or set to newSize (an
// empty size keeps it): the pixels stay, the resolution recorded in the file changes. TIFF is LZW-compressed.
JX_EXPORT QByteArray representationUsingType_scaleFactor_properties(
    const Image& image, BitmapImageFileType type, QSizeF scaleFactor, const QVariantMap& properties = {});
JX_EXPORT QByteArray representationUsingType_newSize_properties(
    const Image& image, BitmapImageFileType type, QSizeF newSize, const QVariantMap& properties = {});
// The same with newSize always set; answers the image of the encoded data, which goes to imageData.
JX_EXPORT Image resizedImageMaintainingResolutionWithNewSize_representationType_properties_imageData(const Image& image,
    QSizeF newSize, BitmapImageFileType type, const QVariantMap& properties = {}, QByteArray* imageData = nullptr);

// PDF data: the image's own PDF page, else a PDF page of the image's size showing it.
JX_EXPORT QByteArray PDFRepresentation(const Image& image);
JX_EXPORT QByteArray pdfDataFromImageView(const Image& image);
JX_EXPORT QByteArray PDFDataFromImageData(const QByteArray& imageData);
// EPS data of the image's own EPS representation; empty without one (this platform writes no EPS).
JX_EXPORT QByteArray EPSRepresentation(const Image& image);
JX_EXPORT QByteArray EPSDataFromImageData(const QByteArray& imageData);

// The file data of an attachment's image: the bytes of its file (or of the file a link points to); PDF
// data for a name ending in ".pdf", EPS data for ".eps". Empty without a file wrapper or an image.
JX_EXPORT QByteArray imageDataFromTextAttachment_useJPEGCompression_filename(
    const std::shared_ptr<platform::TextAttachment>& attachment, bool useJPEGCompression, QString* fileName = nullptr);

// Writes the image stretched to pixelSize (truncated to whole pixels) as a file of the write image type, at
// 72 dpi. False with an error of JXImageAdditionsErrorDomain and code 10 when the type cannot be written
// here (PICT; JPEG 2000 without an encoder) or the file cannot be made.
JX_EXPORT bool writeToFile_pixelSize_imageType_error(
    const Image& image, const QString& path, QSizeF pixelSize, int imageType, platform::Error* error = nullptr);

// Scaling: a new image whose longer side, height or width is the length, from the best representation's
// pixels (its size in points when it has none), rounded to whole points.
JX_EXPORT Image imageScaledWithMaximumSideLength_flipped(const Image& image, double length, bool flipped = false);
JX_EXPORT Image imageScaledToMaximumHeight_flipped(const Image& image, double height, bool flipped = false);
JX_EXPORT Image imageScaledToMaximumWidth_flipped(const Image& image, double width, bool flipped = false);
// An image of exactly targetSize, cut to its proportions around the centre, no finer than the source.
JX_EXPORT Image imageCroppedAndScaledToFitSize_flipped(const Image& image, QSizeF targetSize, bool flipped = false);
// The image's pixels placed at imageRect within a canvas of canvasSize, the rest filled with borderColor
// (transparent when invalid).
JX_EXPORT Image borderedImageWithSize_imageRect_borderColor(
    const Image& image, QSizeF canvasSize, const QRectF& imageRect, const QColor& borderColor = QColor());
// The best representation redrawn at its size in whole points when its pixels differ from its points.
JX_EXPORT Image imageResampledIfNecessary(const Image& image);
JX_EXPORT Image mirrorImage(const Image& image);
// The rectangle (points) of the pixels that are not fully transparent; the whole image without alpha, an
// empty rectangle when nothing is visible.
JX_EXPORT QRectF usedRect(const Image& image);
// The image cut to usedRect; the image itself when nothing would be cut (or nothing is visible).
JX_EXPORT Image trimmedImage(const Image& image);
// The size of the narrowest (widest) representation; the earlier one on equal widths.
JX_EXPORT void setSizeToSmallestAvailable(Image& image);
JX_EXPORT void setSizeToLargestAvailable(Image& image);

// Draws fromRect of the image (empty: all) with its top-left at point. With respectContextFlipped the
// target has the image's whole size, as the platform draws into flipped views; otherwise fromRect's size.
JX_EXPORT void drawAtPoint_fromRect_operation_fraction_respectContextFlipped(const Image& image, QPainter& painter,
    QPointF point, const QRectF& fromRect, QPainter::CompositionMode operation, double fraction,
    bool respectContextFlipped);
JX_EXPORT void drawAtPoint_operation_respectContextFlipped(const Image& image, QPainter& painter, QPointF point,
    QPainter::CompositionMode operation, bool respectContextFlipped);

// Every visible pixel takes the colour, keeping its alpha (a template image's tint is a plain image); the
// image itself for an invalid colour or when nothing could be made.
JX_EXPORT Image colorizedImageWithColor(const Image& image, const QColor& color);
// The image without colour: each pixel's grey is 0.2125 red + 0.7154 green + 0.0721 blue, alpha kept.
// Representations that give no pixels are replaced by the image drawn at fallbackSize (empty: its size).
JX_EXPORT Image desaturatedImage(const Image& image);
JX_EXPORT Image desaturatedImageWithFallbackSize(const Image& image, QSizeF fallbackSize);

} // namespace JXImageAdditions
