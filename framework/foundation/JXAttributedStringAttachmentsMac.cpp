/*
 * Finds the images that text carries as attachments, and builds one-character texts from images or
 * their file data. The find functions all end in the one lookup that walks attachment runs until
 * an image can be made from one; the enumeration repeats that lookup on what is left of the range
 * after each block call. The building functions settle the bytes, name and fallback extension,
 * then leave the making of the attachment to JXAttributedStringAttachments.
 */
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"

#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXAttributedStringAttachments.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QFileInfo>

namespace JXAttributedStringAttachmentsMac {

namespace textimages {

// The image an attachment shows: its file's image (a PDF page too), else the image set on it.
std::optional<Image> imageOfAttachment(const platform::TextAttachment& attachment)
{
    const auto& wrapper = attachment.fileWrapper();
    Image image;
    if (wrapper && wrapper->isRegularFile())
        image = Image::fromData(wrapper->regularFileContents());
    else if (wrapper && wrapper->isSymbolicLink())
        image = Image::fromFile(wrapper->symbolicLinkDestinationURL().toLocalFile());
    // The image set on the attachment is a fallback: it counts when there is no usable wrapper, or
    // when the wrapper's file gave no image.
    if (image.isNull() && !attachment.image().isNull())
        image = Image::fromQImage(attachment.image());
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace textimages

std::optional<Image> firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
    const AttributedString& text, Range range, Range* effectiveRange, QString* filename, QByteArray* imageData,
    bool includeSymbolicLinks)
{
    std::optional<Image> found;
    text.enumerateAttribute(
        platform::AttachmentAttributeName, range, {}, [&](const QVariant& value, Range run, bool& stop) {
            const auto attachment = platform::identityObject<platform::TextAttachment>(value);
            // An attachment without a file wrapper is passed over here, even if an image is set on
            // it, because name and data are taken from the wrapper.
            if (!attachment || !attachment->fileWrapper())
                return;
            const auto& wrapper = attachment->fileWrapper();
            if (!wrapper->isRegularFile() && !(includeSymbolicLinks && wrapper->isSymbolicLink()))
                return;
            found = textimages::imageOfAttachment(*attachment);
            // The walk stops after an image was really made, so an attachment holding some other
            // kind of file does not hide an image further on.
            if (!found)
                return;
            stop = true;
            if (effectiveRange)
                *effectiveRange = run;
            if (filename) {
                *filename
                    = !wrapper->preferredFilename().isEmpty() ? wrapper->preferredFilename() : wrapper->filename();
                // An empty name becomes a null string, so that callers can test isNull() for "no
                // name".
                if (filename->isEmpty())
                    *filename = QString();
            }
            if (imageData)
                *imageData
                    = JXImageAdditions::imageDataFromTextAttachment_useJPEGCompression_filename(attachment, false);
        });
    // The out-parameters are written inside the walk only on success; resetting them here keeps a
    // caller's old values from passing for a result.
    if (!found) {
        if (effectiveRange)
            *effectiveRange = Range::notFound();
        if (filename)
            *filename = QString();
        if (imageData)
            *imageData = QByteArray();
    }
    return found;
}

std::optional<QByteArray> imageDataOfSingleCharacterText_filename_includeSymbolicLinks(
    const AttributedString& text, QString* filename, bool includeSymbolicLinks)
{
    if (text.length() != 1)
        return std::nullopt;
    QString name;
    QByteArray bytes;
    // Name and bytes go to locals first, so the caller's filename stays untouched when nothing is
    // returned.
    const auto image = firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
        text, Range(0, 1), nullptr, &name, &bytes, includeSymbolicLinks);
    if (!image || bytes.isEmpty())
        return std::nullopt;
    if (filename)
        *filename = name;
    return bytes;
}

std::optional<Image> firstImageInRange_effectiveRange_filename_includeSymbolicLinks(
    const AttributedString& text, Range range, Range* effectiveRange, QString* filename, bool includeSymbolicLinks)
{
    return firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
        text, range, effectiveRange, filename, nullptr, includeSymbolicLinks);
}

std::optional<Image> firstImageInRange_effectiveRange_filename(
    const AttributedString& text, Range range, Range* effectiveRange, QString* filename)
{
    return firstImageInRange_effectiveRange_filename_includeSymbolicLinks(text, range, effectiveRange, filename, true);
}

void enumerateImagesInRange_includingSymbolicLinks_usingBlock(
    const AttributedString& text, Range range, bool includeSymbolicLinks, const ImageBlock& block)
{
    // The part of the range still to be searched, in positions of the text as it stands after the
    // blocks called so far.
    Range remaining = range;
    while (remaining.length > 0) {
        Range imageRange;
        QString filename;
        QByteArray data;
        const auto image = firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
            text, remaining, &imageRange, &filename, &data, includeSymbolicLinks);
        // A zero-length run would leave remaining where it was and repeat the lookup forever, so
        // it ends the walk as a missing image does.
        if (!image || imageRange.length == 0)
            return;
        // The block may edit the same text object through its own reference; the difference in
        // length is how the edit is noticed afterwards.
        const qsizetype lengthBefore = text.length();
        Range newRange = Range::notFound();
        bool stop = false;
        block(*image, data, filename, imageRange, newRange, stop);
        if (stop)
            return;
        const qsizetype change = text.length() - lengthBefore;
        // Without a newRange the whole change in length is taken to lie before the image's end.
        // Example: in a text of 10, the image at 3 with length 1 is replaced by 4 characters. The
        // change is 3, next is 4 + 3 = 7, end is 13, and remaining becomes (7, 6). Had the block
        // set newRange to (3, 4), next would be 7 as well. If the image is deleted, the change is
        // -1 and the walk goes on at 3.
        const qsizetype next = newRange.isNotFound() ? imageRange.max() + change : newRange.max();
        const qsizetype end = std::min(remaining.max() + change, text.length());
        // The length is held at 0 or above, so a newRange reaching past the end finishes the loop.
        remaining = Range(next, std::max<qsizetype>(end - next, 0));
    }
}

AttributedString attributedStringWithImageData_filename(const QByteArray& data, const QString& filename)
{
    return JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
        data, {}, filename, QString());
}

AttributedString initWithImage_attributes_preferredFilename(
    const Image& image, const platform::Attributes& attributes, const QString& filename)
{
    using platform::ImageRep;
    QByteArray data;
    QString name = filename;
    QString extension;
    const QList<ImageRep>& representations = image.representations();
    // The first representation alone decides the format; further ones are not looked at.
    const ImageRep* first = representations.isEmpty() ? nullptr : &representations.first();
    if (first && first->kind() == ImageRep::Kind::PDF) {
        // PDF and EPS bytes are passed on as they are, and the file name is kept even if its
        // extension says something else.
        data = first->data();
        extension = QStringLiteral("pdf");
    } else if (first && first->kind() == ImageRep::Kind::EPS) {
        data = first->data();
        extension = QStringLiteral("eps");
    } else if (first && first->isBitmap()) {
        const platform::BitmapImageFileType type = JXImageAdditions::imageFileTypeForFileName(filename);
        data = first->representationUsingType(
            type, JXImageAdditions::repPropertiesForType_useJPEGCompression(type, false));
    } else {
        // The bytes are TIFF whatever the name says, so the extension is replaced: "photo.v2.png"
        // becomes "photo.v2.tiff". A name such as ".png" has no base name and is kept whole,
        // giving ".png.tiff". An empty name stays empty.
        data = image.TIFFRepresentation();
        if (!filename.isEmpty()) {
            const QFileInfo info(filename);
            name = (info.completeBaseName().isEmpty() ? filename : info.completeBaseName()) + QStringLiteral(".tiff");
        }
    }
    return JXAttributedStringAttachments::initWithImageData_attributes_preferredFilename_fallBackExtension(
        data, attributes, name, extension);
}

AttributedString initWithImage_attributes(const Image& image, const platform::Attributes& attributes)
{
    return initWithImage_attributes_preferredFilename(image, attributes, QString());
}

} // namespace JXAttributedStringAttachmentsMac
