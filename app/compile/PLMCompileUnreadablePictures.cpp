/*
 * Finds attached bitmaps that cannot be decoded and puts a missing-picture text in their place.
 * The text is first walked without changes to collect the affected ranges, with each picture
 * judged from its bytes or, for a symbolic link, from the file it points to. The caller is then
 * told of the finds while their indexes still hold, and only after that are the ranges replaced,
 * last one first. A text without such pictures is left untouched.
 */
#include "app/compile/PLMCompileUnreadablePictures.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QUrl>

namespace PLMCompileUnreadablePictures {

using platform::Range;
using platform::TextAttachment;

bool isUnreadablePicture(const QString& path, const QByteArray& bytes)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("pdf") || extension == QLatin1String("eps"))
        return false;
    // A file is judged by its header alone; a missing one (or one that is no regular file) is the
    // missing-picture case, not this one.
    QByteArray data = bytes;
    // Declared before the reader, so that the buffer and its bytes are still there when the reader
    // is destroyed.
    QBuffer buffer(&data);
    QImageReader reader;
    if (data.isNull()) {
        if (!QFileInfo(path).isFile())
            return false;
        reader.setFileName(path);
    } else {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
    if (reader.format().isEmpty())
        return false; // not a bitmap kind the platform knows: left to the writers
    const QSize size = reader.size();
    // Some formats give no size in the header; the reader's own check then decides alone.
    if (!size.isValid() || size.isEmpty())
        return !reader.canRead();
    // The reader refuses what its memory limit does not hold, judged from the header alone.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Without a known pixel format 32 bits are assumed. An image of 20000 by 10000 pixels then
    // needs 80000 bytes a row and 800,000,000 in total, which a limit of 256 MiB (268,435,456
    // bytes) refuses. The 64-bit arithmetic keeps such products from overflowing, and a limit of 0
    // switches the comparison off.
    const QImage::Format format = reader.imageFormat();
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 needed = (qint64(size.width()) * qMax(depth, 1) + 7) / 8 * size.height();
    return (limit > 0 && needed > limit) || !reader.canRead();
}

void markUnreadablePicturesInText(
    platform::MutableAttributedString& text, const std::function<void(const QString& name, qsizetype index)>& leftOut)
{
    if (text.isEmpty())
        return;
    struct Found {
        Range range;
        QString path;
        QString name;
        QSizeF size;
    };
    QList<Found> found;
    text.enumerateAttribute(platform::AttachmentAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const auto attachment = platform::identityObject<TextAttachment>(value);
            if (!attachment || !attachment->fileWrapper())
                return;
            const auto& wrapper = attachment->fileWrapper();
            QString path;
            QByteArray bytes;
            if (wrapper->isSymbolicLink()) {
                path = wrapper->symbolicLinkDestinationURL().toLocalFile();
                if (path.isEmpty())
                    return;
            } else if (wrapper->isRegularFile()) {
                bytes = wrapper->regularFileContents();
                // Empty contents must not go on: null bytes would make isUnreadablePicture look
                // for a file under the attachment's name.
                if (bytes.isEmpty())
                    return;
                path = wrapper->preferredFilename().isEmpty() ? wrapper->filename() : wrapper->preferredFilename();
            } else {
                return;
            }
            if (!isUnreadablePicture(path, bytes))
                return;
            const QString name = platform::lastPathComponent(path);
            found.append({run, path, name.isEmpty() ? path : name, attachment->bounds().size()});
        });
    if (found.isEmpty())
        return;
    // Told in text order, before the text changes.
    if (leftOut) {
        for (const Found& picture : std::as_const(found))
            leftOut(picture.name, picture.range.location);
    }
    text.beginEditing();
    // From the end, so that earlier ranges stay where they were found.
    for (auto picture = found.crbegin(); picture != found.crend(); ++picture) {
        platform::HtmlReader::MissingPicture missing;
        missing.url = QFileInfo(picture->path).isAbsolute() ? QUrl::fromLocalFile(picture->path) : QUrl(picture->path);
        missing.width = qRound(picture->size.width());
        missing.height = qRound(picture->size.height());
        // The attributes are read at the picture's place before it is replaced, so the mark can
        // take on those of the surrounding text.
        const platform::AttributedString mark = JXAttributedStringAdditions::missingImageTextForHTMLPicture_attributes(
            missing, text.attributesAtIndex(picture->range.location));
        text.replaceCharacters(picture->range, mark);
    }
    text.endEditing();
}

} // namespace PLMCompileUnreadablePictures
