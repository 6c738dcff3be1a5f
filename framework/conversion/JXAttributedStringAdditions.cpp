/*
 * Turns linked images in text back and forth between written tags and symbolic-link attachments,
 * and can embed them as regular files. Reading a tag resolves its path, falls back on the
 * missing-image search and leaves a marked text run where no usable image turns up; writing turns
 * both the attachments and the marked runs into tags again. Both directions share the constants
 * and helpers of linkedimages, so the tag and prefix spellings must agree between reader and
 * writer. The converters that rewrite text work on a mutable text of their own, and collected
 * replacements are applied from the end backwards wherever they change lengths.
 */
#include "framework/conversion/JXAttributedStringAdditions.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/ImageRep.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace linkedimages {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using platform::TextAttachment;

// Ends in "w:", so the text after it starts with the width digits. linkedImageTag spells the same
// opening out again; the two must change together.
const QString tagOpening = QStringLiteral("{$PLMImageLink[w:");
const QString projectPrefix = QStringLiteral("$PROJECT://");
// The closing colon matters: pathOfMissingImageText finds the path by looking for colons.
const QString missingImagePrefix = QStringLiteral("MISSING_IMAGE:");
// Tried in this order, so of content.jpg and content.png side by side the first is taken.
const QStringList alternativeExtensions {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
    QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("bmp")};

QString linkedImageTag(qint64 width, qint64 height, const QString& path)
{
    return QStringLiteral("{$PLMImageLink[w:%1;h:%2]=%3}").arg(width).arg(height).arg(path);
}

// Whether the file is an image this platform reads (PDF and EPS included), judged by its contents.
bool isImageFile(const QString& path)
{
    if (!platform::isReadableRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(1024);
    // The PDF sign may stand anywhere in the first 1024 bytes, while the other two must be the
    // very first bytes.
    if (head.contains("%PDF-") || head.startsWith("%!PS-Adobe") || head.startsWith("\xc5\xd0\xd3\xc6"))
        return true;
    file.close();
    // canRead is a quick test that does not decode the whole picture, so a file damaged further on
    // may still pass.
    return QImageReader(path).canRead();
}

QString projectContentPath(const QString& projectPath, const QString& name, const QString& extension)
{
    // "/p/N.plm", "A1" and "png" give "/p/N.plm/Files/Data/A1/content.png"; without an extension
    // the path ends in "content", with no dot.
    QString path = projectPath + QStringLiteral("/Files/Data/") + name + QStringLiteral("/content");
    if (!extension.isEmpty())
        path += u'.' + extension;
    return path;
}

// The file a project-relative tag path names; another picture extension of the item's content file when
// the one written is gone.
QString resolvedProjectPath(const QString& tagPath, const QString& projectPath)
{
    const QString relative = tagPath.mid(projectPrefix.size());
    const QString extension = platform::pathExtension(relative);
    const QString name = platform::deletingPathExtension(relative);
    const QString path = projectContentPath(projectPath, name, extension);
    if (QFileInfo::exists(path))
        return path;
    const QString folder = projectPath + QStringLiteral("/Files/Data/") + name;
    // Without the item's folder there is nothing to try. The path as written goes back, so that
    // the caller can still search for it or show it as missing.
    if (!QFileInfo(folder).isDir())
        return path;
    for (const QString& alternative : alternativeExtensions) {
        if (alternative == extension.toLower())
            continue;
        const QString candidate = projectContentPath(projectPath, name, alternative);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return path;
}

QStringList pathComponents(const QString& path)
{
    // Cleaning first folds "." and ".." away. "/a/b/" becomes "/", "a", "b": the root counts as
    // component 0, which the index test in the missing-image search relies on.
    const QString clean = QDir::cleanPath(path);
    QStringList components = clean.split(u'/', Qt::SkipEmptyParts);
    if (clean.startsWith(u'/'))
        components.prepend(QStringLiteral("/"));
    return components;
}

QString joined(const QString& base, const QStringList& components, qsizetype from)
{
    // With nothing left from the given index on, the base comes back unchanged.
    QString path = base;
    for (qsizetype index = from; index < components.size(); ++index)
        path = platform::appendingPathComponent(path, components.at(index));
    return path;
}

// Everything below the folder named like the file, skipping hidden files and the inside of packages;
// nothing when the name is found twice or the walk takes longer than half a second.
QString deepSearch(const QString& folder, const QString& name)
{
    QElapsedTimer timer;
    timer.start();
    QString found;
    QStringList pending {folder};
    // Folders are taken from the front and added at the back, so the walk goes level by level.
    while (!pending.isEmpty()) {
        const QString current = pending.takeFirst();
        // QDir::System also lists links whose target is gone, so such a link counts as an entry of
        // that name too.
        const QFileInfoList entries
            = QDir(current).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.fileName().startsWith(u'.'))
                continue;
            if (entry.fileName() == name) {
                // A second hit makes the answer ambiguous, so none is given. Folders count as hits
                // as well as files.
                if (!found.isEmpty())
                    return QString();
                found = entry.filePath();
            }
            // Links to folders are not followed, which keeps the walk from running in circles.
            if (entry.isDir() && !entry.isSymLink() && !platform::isFilePackageAtPath(entry.filePath()))
                pending.append(entry.filePath());
            // Checked after each entry. A hit found so far is dropped as well, since the part not
            // yet walked could hold a second one.
            if (timer.elapsed() > 500)
                return QString();
        }
    }
    return found;
}

// The path of a broken link's text: after the last colon, unless that colon belongs to "$PROJECT:" or a
// web scheme.
QString pathOfMissingImageText(const QString& text)
{
    // "MISSING_IMAGE:/a/b.png" gives "/a/b.png"; a text without a colon is taken as the path
    // itself.
    const qsizetype last = text.lastIndexOf(u':');
    if (last < 0)
        return text;
    const QString before = text.left(last).toLower();
    if (before.endsWith(QLatin1String("$project")) || before.endsWith(QLatin1String("http"))
        || before.endsWith(QLatin1String("https"))) {
        const qsizetype earlier = text.lastIndexOf(u':', last - 1);
        return earlier < 0 ? text : text.mid(earlier + 1);
    }
    return text.mid(last + 1);
}

// The size a linked image is shown at: its bounds, else its file's own size.
QSizeF shownSize(const TextAttachment& attachment, const QString& path)
{
    // Bounds with no width or no height count as unset; only then is the file read. An empty size
    // comes back when it cannot be read, and the tag writer then leaves the attachment alone.
    if (!attachment.bounds().isEmpty())
        return attachment.bounds().size();
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return {};
    if (const std::optional<platform::ImageRep::BitmapHeader> header = platform::ImageRep::bitmapHeaderFromData(*data))
        return header->size;
    return platform::Image::fromData(*data).size();
}

} // namespace linkedimages

namespace JXAttributedStringAdditions {

using namespace linkedimages;

MutableAttributedString attributedStringByConvertingLinkedImageTagsToSymbolicLinkImageAttachmentsWithProjectPath(
    const AttributedString& text, const QString& projectPath)
{
    MutableAttributedString result(text);
    if (result.isEmpty() || !text.string().contains(tagOpening))
        return result;
    result.beginEditing();
    qsizetype position = 0;
    while (true) {
        const QString& string = result.string();
        // The text is fetched and searched anew in each pass, because a replacement changes it and
        // shifts what follows.
        const qsizetype open = string.indexOf(tagOpening, position);
        if (open < 0)
            break;
        const qsizetype inside = open + tagOpening.size();
        const qsizetype close = string.indexOf(u'}', inside);
        // Without a closing brace after this opening there is none for a later one either, so the
        // loop can end.
        if (close < 0)
            break;
        const Range tagRange(open, close + 1 - open);
        // Moved past the tag before the checks below, so that each continue leaves a malformed tag
        // as text and still gets ahead; otherwise the loop would find the same tag forever.
        position = close + 1;
        const QString body = string.mid(inside, close - inside);
        const qsizetype heightMarker = body.indexOf(QLatin1String(";h:"));
        const qsizetype pathMarker = body.indexOf(QLatin1String("]="));
        if (body.isEmpty() || heightMarker < 0 || pathMarker < 0 || pathMarker < heightMarker)
            continue;
        // In the body "300;h:200]=/a.png" the markers stand at 3 and 9: the width is the first 3
        // characters, the height the 9 - 3 - 3 = 3 characters from 6, and the path starts at 11.
        const qint64 width = platform::longLongValue(body.left(heightMarker));
        const qint64 height = platform::longLongValue(body.mid(heightMarker + 3, pathMarker - heightMarker - 3));
        QString path = body.mid(pathMarker + 2);
        if (path.isEmpty() || width < 1 || height < 1)
            continue;
        // Without a project path the prefix stays in place, so the missing-image text, and the tag
        // written from it later, keep the project-relative form.
        if (!projectPath.isEmpty() && path.startsWith(projectPrefix))
            path = resolvedProjectPath(path, projectPath);
        // A file that exists but is no image is not searched for elsewhere; it goes straight to
        // missing-image text.
        bool image = QFileInfo::exists(path) && isImageFile(path);
        if (!QFileInfo::exists(path)) {
            // What the search finds outside the package stays missing here; compile asks about it.
            const QString found = missingImagePathForDestination_projectPath(path, projectPath);
            if (!found.isEmpty() && isPathInsideProjectPackage(found, projectPath) && isImageFile(found)) {
                path = found;
                image = true;
            }
        }
        // Read at the opening brace before the tag goes; these attributes then hold for the whole
        // replacement.
        Attributes attributes = result.attributesAtIndex(open);
        attributes.remove(platform::AttachmentAttributeName);
        if (image) {
            const auto attachment = TextAttachment::make(
                platform::FileWrapper::symbolicLink(QUrl::fromLocalFile(path), platform::lastPathComponent(path)));
            attachment->setBounds(QRectF(0, 0, double(width), double(height)));
            attributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
            result.replaceCharacters(tagRange, AttributedString(QString(platform::AttachmentCharacter), attributes));
            // The whole tag has shrunk to one attachment character, so the search goes on right
            // behind it.
            position = open + 1;
        } else {
            // The size has no other place once the tag is gone; the writer reads it back under
            // these two keys.
            attributes.insert(JXBrokenImageLinkAttributeName,
                QVariantMap {{QStringLiteral("imgWidth"), width}, {QStringLiteral("imgHeight"), height}});
            const QString missing = missingImagePrefix + path;
            result.replaceCharacters(tagRange, AttributedString(missing, attributes));
            // Continues behind the inserted text, so the path is not scanned for tags itself.
            position = open + missing.size();
        }
    }
    result.endEditing();
    return result;
}

QString missingImagePathForDestination_projectPath(const QString& destination, const QString& projectPath)
{
    if (projectPath.isEmpty())
        return QString();
    const QString folder = platform::deletingLastPathComponent(projectPath);
    const QStringList components = pathComponents(destination);
    const QString folderName = platform::lastPathComponent(folder);
    // The costly walk is allowed only when the lost path gives a hint: it passes through a folder
    // named like the project's folder, or an ancestor's name turns up deep enough in it below.
    bool deepSearchAllowed = components.contains(folderName);
    if (!destination.startsWith(folder)) {
        // Puts the tail of the lost path onto each ancestor of the project's folder, nearest
        // first. With the project in "/new/Books", "/old/Books/pics/a.png" has "Books" at index 2,
        // so "/new/Books/pics/a.png" is tried.
        for (QString ancestor = folder; ancestor.size() >= 2;
             ancestor = platform::deletingLastPathComponent(ancestor)) {
            const qsizetype index = components.indexOf(platform::lastPathComponent(ancestor));
            if (index >= 0) {
                if (index >= 4)
                    deepSearchAllowed = true;
                const QString candidate = joined(ancestor, components, index + 1);
                if (QFileInfo::exists(candidate))
                    return candidate;
            }
            // Ends the loop when the path no longer gets shorter.
            if (platform::deletingLastPathComponent(ancestor) == ancestor)
                break;
        }
    }
    const QString beside = platform::appendingPathComponent(folder, platform::lastPathComponent(destination));
    // Existence is all that is tested here, so the result may be a folder or another kind of file;
    // the callers in this namespace test it with isImageFile.
    if (QFileInfo::exists(beside))
        return beside;
    if (!deepSearchAllowed)
        return QString();
    return deepSearch(folder, platform::lastPathComponent(destination));
}

bool isPathInsideProjectPackage(const QString& path, const QString& projectPath)
{
    if (path.isEmpty() || projectPath.isEmpty())
        return false;
    // Canonical paths are empty for files that do not exist, so those count as outside. The added
    // slash keeps "/p/N.plm2/a.png" from passing as part of "/p/N.plm", and a link inside the
    // package that leads out of it counts as outside.
    const QString package = QFileInfo(projectPath).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !package.isEmpty() && !canonical.isEmpty() && canonical.startsWith(package + u'/');
}

QString missingImageOutsideProjectForMissingImageText(const QString& text, const QString& projectPath)
{
    const QString destination = pathOfMissingImageText(text);
    if (destination.isEmpty() || projectPath.isEmpty())
        return QString();
    const QString found = missingImagePathForDestination_projectPath(destination, projectPath);
    if (found.isEmpty() || isPathInsideProjectPackage(found, projectPath) || !isImageFile(found))
        return QString();
    return QFileInfo(found).canonicalFilePath();
}

MutableAttributedString attributedStringByConvertingSymbolicLinkImageAttachmentsToLinkedImageTagsWithProjectPath(
    const AttributedString& text, const QString& projectPath)
{
    MutableAttributedString result(text);
    // The ranges refer to the text as it was when collected, before any replacement.
    struct Replacement {
        Range range;
        QString tag;
    };
    QList<Replacement> replacements;
    result.enumerateAttribute(platform::AttachmentAttributeName, Range(0, result.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const auto attachment = platform::identityObject<TextAttachment>(value);
            if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isSymbolicLink())
                return;
            const QString destination = attachment->fileWrapper()->symbolicLinkDestinationURL().toLocalFile();
            if (destination.isEmpty())
                return;
            const QSizeF size = shownSize(*attachment, destination);
            if (size.isEmpty())
                return;
            QString tagPath = destination;
            if (!projectPath.isEmpty()) {
                const QString name
                    = platform::deletingPathExtension(platform::lastPathComponent(destination)).toLower();
                QString root = destination;
                for (int level = 0; level < 4; ++level)
                    root = platform::deletingLastPathComponent(root);
                if (name == u"content" && !root.isEmpty()
                    && JXFileManagerExtensions::fileURL_isEqualToFileURL(
                        QUrl::fromLocalFile(root), QUrl::fromLocalFile(projectPath))) {
                    tagPath = projectPrefix
                        + platform::lastPathComponent(platform::deletingLastPathComponent(destination)) + u'.'
                        + platform::pathExtension(destination);
                }
            }
            // Fractions are cut off: 300.75 by 200.2 is written as w:300;h:200.
            replacements.append(
                {run, linkedImageTag(qint64(std::trunc(size.width())), qint64(std::trunc(size.height())), tagPath)});
        });
    result.beginEditing();
    // From the end backwards, because a tag is longer than the character it replaces and would
    // shift the ranges after it.
    for (auto replacement = replacements.crbegin(); replacement != replacements.crend(); ++replacement) {
        result.replaceCharacters(replacement->range, replacement->tag);
        result.removeAttribute(
            platform::AttachmentAttributeName, Range(replacement->range.location, replacement->tag.size()));
    }
    QList<Replacement> broken;
    // A second walk, after the first replacements, so that its ranges fit the text as it now
    // stands.
    result.enumerateAttribute(JXBrokenImageLinkAttributeName, Range(0, result.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (value.metaType() != QMetaType::fromType<QVariantMap>())
                return;
            const QVariantMap size = value.toMap();
            // Marks of the same size side by side make one run: each gets a tag of its own, from its prefix on.
            const QString marks = result.string().mid(run.location, run.length);
            // "MISSING_IMAGE:/aMISSING_IMAGE:/b" gives the starts 0 and 16, hence two tags. A run
            // that does not begin with the prefix stays one piece.
            QList<qsizetype> starts {0};
            if (marks.startsWith(missingImagePrefix)) {
                for (qsizetype at = marks.indexOf(missingImagePrefix, missingImagePrefix.size()); at > 0;
                     at = marks.indexOf(missingImagePrefix, at + missingImagePrefix.size()))
                    starts.append(at);
            }
            for (qsizetype index = 0; index < starts.size(); ++index) {
                const qsizetype end = index + 1 < starts.size() ? starts.at(index + 1) : marks.size();
                const Range one(run.location + starts.at(index), end - starts.at(index));
                broken.append({one,
                    linkedImageTag(size.value(QStringLiteral("imgWidth")).toLongLong(),
                        size.value(QStringLiteral("imgHeight")).toLongLong(),
                        pathOfMissingImageText(result.string().mid(one.location, one.length)))});
            }
        });
    for (auto replacement = broken.crbegin(); replacement != broken.crend(); ++replacement)
        result.replaceCharacters(replacement->range, replacement->tag);
    result.endEditing();
    return result;
}

MutableAttributedString
attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages_symbolicImagePreferredFilenameHandler(
    const AttributedString& text, bool allowVectorImages, const SymbolicImageFilenameHandler& handler)
{
    MutableAttributedString result(text);
    QList<std::pair<Range, std::shared_ptr<TextAttachment>>> embedded;
    result.enumerateAttribute(platform::AttachmentAttributeName, Range(0, result.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const auto attachment = platform::identityObject<TextAttachment>(value);
            if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isSymbolicLink())
                return;
            const auto& wrapper = attachment->fileWrapper();
            const QUrl destination = wrapper->symbolicLinkDestinationURL();
            const QByteArray bytes = platform::readFileContents(destination.toLocalFile()).value_or(QByteArray());
            const platform::Image image = platform::Image::fromData(bytes);
            // An unreadable file gives empty bytes and so ends here too; the attachment stays a
            // link.
            if (image.isNull())
                return;
            const QString preferred = wrapper->preferredFilename().isEmpty()
                ? platform::lastPathComponent(destination.toLocalFile())
                : wrapper->preferredFilename();
            // The name's extension, not the contents, decides the output type: "scan.tiff" becomes
            // a PNG, and so does a PDF when vector images are not allowed.
            const QString extension = platform::pathExtension(preferred).toLower();
            QByteArray data;
            QString outputExtension;
            if (allowVectorImages && (extension == u"pdf" || extension == u"eps")) {
                data = bytes;
                outputExtension = extension;
            } else {
                const bool jpeg = extension == u"jpg" || extension == u"jpeg";
                outputExtension = jpeg ? QStringLiteral("jpg") : QStringLiteral("png");
                const QSizeF own = image.size();
                const QSizeF shown = attachment->bounds().isEmpty() ? own : attachment->bounds().size();
                // A 600 by 400 picture shown at 300 by 200 gets 0.5 in both directions; a side
                // without length counts as 1 to avoid dividing by zero.
                const QSizeF scale(own.width() > 0 ? shown.width() / own.width() : 1.0,
                    own.height() > 0 ? shown.height() / own.height() : 1.0);
                // Keeping the bytes spares a JPEG the loss of being encoded again.
                const bool keepBytes = (jpeg || extension == u"png") && scale == QSizeF(1, 1) && !bytes.isEmpty();
                const platform::BitmapImageFileType type
                    = jpeg ? platform::BitmapImageFileType::JPEG : platform::BitmapImageFileType::PNG;
                data = keepBytes ? bytes
                                 : JXImageAdditions::representationUsingType_scaleFactor_properties(image, type, scale,
                                     JXImageAdditions::repPropertiesForType_useJPEGCompression(type, true));
            }
            if (data.isEmpty())
                return;
            QString name = platform::deletingPathExtension(preferred) + u'.' + outputExtension;
            if (handler) {
                const QString chosen = handler(destination);
                if (!chosen.isEmpty())
                    name = platform::deletingPathExtension(chosen) + u'.' + outputExtension;
            }
            embedded.append({run, TextAttachment::make(platform::FileWrapper::regularFile(data, name))});
        });
    result.beginEditing();
    // Setting an attribute leaves the length as it is, so the collected ranges hold in any order.
    for (const auto& [run, attachment] : embedded)
        result.addAttribute(platform::AttachmentAttributeName, platform::identityValue(attachment), run);
    result.endEditing();
    return result;
}

MutableAttributedString
attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages(
    const AttributedString& text, bool allowVectorImages)
{
    return attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages_symbolicImagePreferredFilenameHandler(
        text, allowVectorImages, nullptr);
}

AttributedString attributedStringByRemovingUnauthorizedLinkedImages(const AttributedString& text)
{
    return text;
}

AttributedString missingImageTextForHTMLPicture_attributes(
    const platform::HtmlReader::MissingPicture& picture, const Attributes& attributes)
{
    constexpr int unknownSize = 100;
    // A width of 80 alone gives 80 by 80, a height of 50 alone 50 by 50, and neither 100 by 100.
    // Both must be at least 1, or the tag reader would not accept the tag written from them.
    const int width = picture.width > 0 ? picture.width : picture.height > 0 ? picture.height : unknownSize;
    const int height = picture.height > 0 ? picture.height : width;
    const QString path = picture.url.isLocalFile() ? picture.url.toLocalFile() : picture.url.toString();
    MutableAttributedString text;
    // The alternative text goes in without the mark, so that it stays text when the marked run
    // becomes a tag.
    if (!picture.alternativeText.isEmpty())
        text.append(AttributedString(picture.alternativeText + u' ', attributes));
    Attributes mark = attributes;
    mark.remove(platform::AttachmentAttributeName);
    mark.insert(JXBrokenImageLinkAttributeName,
        QVariantMap {{QStringLiteral("imgWidth"), qint64(width)}, {QStringLiteral("imgHeight"), qint64(height)}});
    text.append(AttributedString(linkedimages::missingImagePrefix + path, mark));
    return AttributedString(text);
}

} // namespace JXAttributedStringAdditions

namespace JXMutableAttributedStringAdditions {

void removeUnauthorizedLinkedImages(platform::MutableAttributedString&) { }

} // namespace JXMutableAttributedStringAdditions
