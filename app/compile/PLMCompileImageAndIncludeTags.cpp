// Image tags ("<$img:" name options ">") and include tags ("<$include>", "<$include:" name ">").
#include "PLMCompileImageAndIncludeTags.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileCounts.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compile/PLMCompileUnreadablePictures.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

// Replaces image tags by pictures and include tags by the text of a project item or file, editing
// the given text in place. An image tag is parsed into a name and options, its source is looked
// up, and the picture is decoded, scaled if asked, and inserted. An include tag is resolved to an
// item or file, whose text first takes on the list, table, footnote or similar setting around the
// tag. Both loops keep a scan position that must be moved after each edit. The overload here, for
// plain strings, can only delete image tags.
void PLMCompileImageAndIncludeTags::
    updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        QString& text, const PLMProjectPort*, bool removeInvalidTags, bool removeEscapes)
{
    // No image can stand in a plain string.
    static const QString opening = QStringLiteral("<$img:");
    qsizetype from = 0;
    // Without removeInvalidTags the loop does not run, so tags stay and only escapes are handled.
    while (removeInvalidTags && from < text.size()) {
        const std::optional<PLMCompilePlaceholderText::Tag> tag
            = PLMCompilePlaceholderText::nextTag(text, opening, from);
        if (!tag)
            break;
        text.remove(tag->range.location, tag->range.length);
        // The text behind the removed tag has moved up to its start, so the scan goes on from
        // there.
        from = tag->range.location;
    }
    // Escapes go last. Removed any earlier, they would leave an escaped tag looking like a live
    // one, and the loop would delete it.
    if (removeEscapes)
        PLMCompilePlaceholderText::removeEscapes(text, opening, false);
}

namespace compileimageandincludetags {

// A width or height of 0 means the option was not given or not usable. The ebook width is empty or
// digits followed by "%". The name range is in positions of the whole text, since it is compared
// with the range of a link there.
struct ImageTag {
    Range nameRange;
    QString name;
    double width = 0;
    double height = 0;
    QString ebookWidth;
};

bool isDecimal(const QString& text)
{
    // Only the digits 0 to 9 pass, so "1.5", "-3", " 20" and an empty value are all rejected.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The value of an option of the tag: the characters after its first occurrence up to the next ";".
std::optional<QString> optionValue(const QString& inner, const QString& key)
{
    // For "cat;w=200;h=100" and the key ";w=" the match is at 3, the value starts at 6 and the
    // next ";" is at 9, which gives "200".
    const qsizetype at = inner.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    const qsizetype end = inner.indexOf(u';', start);
    // A length of -1 makes mid() take the rest of the string, for an option that stands last.
    return inner.mid(start, end < 0 ? -1 : end - start);
}

// inner: the characters between "<$img:" and ">", which start at innerStart in the text.
ImageTag parseImageTag(const QString& inner, qsizetype innerStart)
{
    ImageTag tag;
    // The name ends at the earliest known option, whatever order they come in: in
    // "cat.png;h=40;w=30" the options start at 7 and 12, so the name is the first 7 characters. A
    // ";" that starts no known option remains part of the name.
    qsizetype nameEnd = inner.size();
    for (const char* key : {";w=", ";h=", ";ebook="}) {
        const qsizetype at = inner.indexOf(QLatin1String(key), 0, Qt::CaseInsensitive);
        if (at >= 0)
            nameEnd = qMin(nameEnd, at);
    }
    tag.name = inner.left(nameEnd);
    tag.nameRange = Range(innerStart, nameEnd);
    // An unusable value is ignored rather than making the tag invalid: ";w=wide" leaves the width
    // at 0.
    if (const std::optional<QString> w = optionValue(inner, QStringLiteral(";w=")); w && isDecimal(*w))
        tag.width = w->toDouble();
    if (const std::optional<QString> h = optionValue(inner, QStringLiteral(";h=")); h && isDecimal(*h))
        tag.height = h->toDouble();
    if (std::optional<QString> ebook = optionValue(inner, QStringLiteral(";ebook="))) {
        // The percent sign is optional in the tag, so "50" and "50%" both give "50%". An empty
        // value becomes "%" alone, fails the digit test and is dropped.
        if (!ebook->endsWith(u'%'))
            ebook->append(u'%');
        if (isDecimal(ebook->chopped(1)))
            tag.ebookWidth = *ebook;
    }
    return tag;
}

// The folder that holds the project package (relative names are resolved against it).
QString projectParentFolder(const PLMProjectPort* document)
{
    // Without a document or a project path the result is empty, which resolvedPath() passes on as
    // "cannot be resolved".
    const QString project = document ? PLMProjectPathPort::of(document)->projectPath() : QString();
    return project.isEmpty() ? QString() : QFileInfo(project).absolutePath();
}

// A name as a file path: absolute, from the home folder, or relative to the folder holding the project.
QString resolvedPath(const QString& name, const PLMProjectPort* document)
{
    if (name.startsWith(u'/'))
        return QDir::cleanPath(name);
    // The rest of the name keeps its slash, so "~/pics/a.png" becomes the home folder followed by
    // "/pics/a.png".
    if (name.startsWith(u'~'))
        return QDir::cleanPath(QDir::homePath() + name.mid(1));
    // With a project at /work/Book the name "img/a.png" becomes /work/img/a.png. An empty result
    // must be checked by the caller before the path is used.
    const QString folder = projectParentFolder(document);
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).filePath(name));
}

// Finds the item that a project link on the range points to. With exactRange the link must start
// and end with the range; otherwise it may reach beyond it. The result can be null, so callers
// test it.
PLMBinderDocumentPointer linkedItem(
    const AttributedString& text, Range range, const PLMProjectPort* document, bool exactRange)
{
    if (!document || range.length <= 0)
        return nullptr;
    Range effective;
    // The link's extent is looked up within the whole text, not just the range, as otherwise a
    // link that runs past the range could not be told from an exact one.
    const QVariant link
        = text.attribute(platform::LinkAttributeName, range.location, &effective, Range(0, text.length()));
    if (!JXURLAdditions::isPlumenerLink(link))
        return nullptr;
    if (exactRange ? !(effective == range) : (effective.location > range.location || effective.max() < range.max()))
        return nullptr;
    return PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(JXURLAdditions::plumenerLinkUniqueID(link));
}

// Goes by MIME inheritance and not by equality, so a type derived from the one asked for, such as
// Markdown from plain text, is accepted too.
bool conformsTo(const QString& path, const char* mimeType)
{
    static const QMimeDatabase mimes;
    return mimes.mimeTypeForFile(path).inherits(QLatin1String(mimeType));
}

// Where a picture comes from and the file name it is given in the compiled text. A refused source
// still carries the path but no name.
struct ImageSource {
    QString file;
    QString preferredName;
    // A file outside the project that the user did not let the compile use: its tag stays as it is.
    bool refused = false;
};

// Tries the item linked from the name, then an image or PDF item with that title, then a file
// path. No value means the tag is invalid and may be removed, which is different from a refused
// source.
std::optional<ImageSource> imageSource(const MutableAttributedString& text, const ImageTag& tag,
    const PLMProjectPort* document, const std::function<bool(const QString&)>& mayUseFile)
{
    const auto isImageItem = [](const PLMBinderDocumentPointer& item) {
        return item && (item->type() == PLMBinderDocument::ImageType || item->type() == PLMBinderDocument::PDFType);
    };
    PLMBinderDocumentPointer item = linkedItem(text, tag.nameRange, document, true);
    // A link to something other than an image or PDF is dropped, and the title search gets its
    // turn.
    if (!isImageItem(item)) {
        item = nullptr;
        if (document && PLMProjectBinderPort::of(document)->binderController())
            item = PLMProjectBinderPort::of(document)->binderController()->firstBinderDocumentWithTitle_types(
                tag.name, QList<qint64> {PLMBinderDocument::ImageType, PLMBinderDocument::PDFType});
    }
    // An item can only have been found through a document, so the document is not null in this
    // branch.
    if (isImageItem(item)) {
        const QString file = PLMItemFilesPort::of(document)->filePathForBinderDocument(item);
        // An item whose file is a link leading out of the package is a file outside like any other.
        const QString outside = PLMItemFilesPort::of(document)->outsideTargetOfContentOfBinderDocument(item);
        // An item that leads outside needs an explicit yes: with no callback it is refused.
        if (!outside.isEmpty() && !(mayUseFile && mayUseFile(outside)))
            return ImageSource {file, QString(), true};
        // The item's title takes the place of the stored file's name and the suffix is kept: "Map"
        // stored as "3.png" is called "Map.png".
        return ImageSource {file, tag.name + u'.' + QFileInfo(file).suffix()};
    }
    // A name counts as a path only if it has a known image extension or "pdf". An ordinary word
    // that matches no title therefore ends here without a look at the disk.
    const QString extension = QFileInfo(tag.name).suffix().toLower();
    if (extension.isEmpty()
        || !(JXImageAdditions::imageFileExtensions().contains(extension) || extension == QLatin1String("pdf")))
        return std::nullopt;
    const QString path = resolvedPath(tag.name, document);
    // isFile() is false for folders as well as for missing files.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    // Here the callback can only forbid: when none is given, a file named by its path is used.
    if (mayUseFile && !mayUseFile(path))
        return ImageSource {path, QString(), true};
    return ImageSource {path, QFileInfo(path).fileName()};
}

// The image text for a tag, or nothing when the tag is invalid (refused: a file the user kept out; broken: a
// picture no decoder takes on, whose text is the broken-picture mark).
std::optional<AttributedString> imageText(const MutableAttributedString& text, Range tagRange, const ImageTag& tag,
    const PLMProjectPort* document, const std::function<bool(const QString&)>& mayUseFile, bool* refused, bool* broken)
{
    if (tag.name.isEmpty())
        return std::nullopt;
    const std::optional<ImageSource> source = imageSource(text, tag, document, mayUseFile);
    if (!source)
        return std::nullopt;
    if (source->refused) {
        *refused = true;
        return std::nullopt;
    }
    // Tested ahead of decoding, so that such a picture returns a visible mark instead of counting
    // as invalid and losing its tag. The flag is how the caller tells the mark from a real image,
    // since both come back as text.
    if (PLMCompileUnreadablePictures::isUnreadablePicture(source->file, {})) {
        *broken = true;
        platform::HtmlReader::MissingPicture missing;
        missing.url = QUrl::fromLocalFile(source->file);
        missing.width = qRound(tag.width);
        missing.height = qRound(tag.height);
        return JXAttributedStringAdditions::missingImageTextForHTMLPicture_attributes(
            missing, text.attributesAtIndex(tagRange.location));
    }
    platform::Image image = platform::Image::fromFile(source->file);
    // An empty size is turned away here, which also keeps the divisions below from dividing by
    // zero.
    if (image.isNull() || image.size().isEmpty())
        return std::nullopt;
    QString preferredName = source->preferredName;
    // With neither size given, the image goes in as it was loaded, without being drawn again.
    if (tag.width > 0 || tag.height > 0) {
        const QSizeF size = image.size();
        // A missing side follows from the picture's proportions. For a picture of 400 by 200,
        // ";w=100" gives a height of 200 / 400 * 100 = 50. When both sides are given they are used
        // as they are, even if that stretches the picture.
        const double width = tag.width > 0 ? tag.width : size.width() / size.height() * tag.height;
        const double height = tag.height > 0 ? tag.height : size.height() / size.width() * tag.width;
        const QString fileName = QFileInfo(source->file).fileName();
        const QString extension = QFileInfo(source->file).suffix().toLower();
        platform::BitmapImageFileType type = JXImageAdditions::imageFileTypeForFileName(fileName);
        // These kinds are written as PNG once redrawn, so the preferred name has to change its
        // extension with them: "Map.pdf" becomes "Map.png".
        if (type == platform::BitmapImageFileType::GIF || extension == QLatin1String("pdf")
            || extension == QLatin1String("eps")) {
            type = platform::BitmapImageFileType::PNG;
            // The file's last component with the extension "png".
            preferredName = QFileInfo(preferredName).completeBaseName() + QStringLiteral(".png");
        }
        // Drawn afresh at the new size, one pixel per point.
        const QSize pixels(qMax(1, qRound(width)), qMax(1, qRound(height)));
        const platform::Image scaled = platform::Image::fromQImage(image.rasterised(pixels), QSizeF(width, height));
        const QByteArray data = JXImageAdditions::representationUsingType_newSize_properties(
            scaled, type, QSizeF(width, height), JXImageAdditions::repPropertiesForType_useJPEGCompression(type, true));
        // The image is loaded again from the encoded bytes, so what is inserted is the scaled
        // picture in the chosen type and not the original file.
        image = platform::Image::fromData(data);
        if (image.isNull())
            return std::nullopt;
    }
    // The picture takes the attributes of the tag's first character, so it stays in the same
    // paragraph style as the text it replaces.
    AttributedString result = JXAttributedStringAttachmentsMac::initWithImage_attributes_preferredFilename(
        image, text.attributesAtIndex(tagRange.location), preferredName);
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

} // namespace compileimageandincludetags

// Each tag ends in one of three ways: replaced by a picture or a broken-picture mark, deleted as
// invalid, or left in place. The scan position moves past whatever remains, so inserted content is
// not searched again.
void PLMCompileImageAndIncludeTags::
    updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        MutableAttributedString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes,
        const std::function<bool(const QString& path)>& mayUseFile,
        const std::function<void(const QString& name, qsizetype index)>& unreadable)
{
    using namespace compileimageandincludetags;
    static const QString opening = QStringLiteral("<$img:");
    if (text.isEmpty())
        return;
    // "<" looked for on its own, then the "$" after it: a cheaper scan of a long text than for both.
    {
        const QString& string = text.string();
        bool tagged = false;
        for (qsizetype at = string.indexOf(u'<'); at >= 0 && !tagged; at = string.indexOf(u'<', at + 1))
            tagged = at + 1 < string.size() && string.at(at + 1) == u'$';
        // Returns before editing begins, so a text without such a tag is not touched at all.
        if (!tagged)
            return;
    }
    text.beginEditing();
    qsizetype from = 0;
    while (from < text.length()) {
        const std::optional<PLMCompilePlaceholderText::Tag> found
            = PLMCompilePlaceholderText::nextTag(text.string(), opening, from);
        if (!found)
            break;
        const Range tagRange = found->range;
        const ImageTag tag
            = parseImageTag(text.string().mid(found->inner.location, found->inner.length), found->inner.location);
        bool refused = false;
        bool broken = false;
        if (const std::optional<AttributedString> image
            = imageText(text, tagRange, tag, document, mayUseFile, &refused, &broken)) {
            if (broken) {
                // The callback is optional. It gets the position in the text as edited so far,
                // which is not the position in the original text once earlier tags have been
                // replaced.
                if (unreadable)
                    unreadable(QFileInfo(tag.name).fileName(), tagRange.location);
                text.replaceCharacters(tagRange, *image);
                // The mark gets neither the repeating-image attribute nor an ebook width, as those
                // are meant for real pictures.
                from = tagRange.location + image->length();
                continue;
            }
            text.replaceCharacters(tagRange, *image);
            // The range is measured from the inserted text, because the tag's own range no longer
            // fits after the replacement.
            const Range placed(tagRange.location, image->length());
            text.addAttribute(JXRepeatingImageAttributeName, true, placed);
            if (!tag.ebookWidth.isEmpty())
                text.addAttribute(PLMCompileImageWidthPercentAttributeName, tag.ebookWidth, placed);
            from = placed.max();
        } else if (removeInvalidTags && !refused) {
            text.deleteCharacters(tagRange);
            from = tagRange.location;
        } else {
            // Stepping over the tag is what keeps the loop from finding the same one forever.
            from = tagRange.max();
        }
    }
    // Runs after the loop for the same reason as in the plain-string version: an unescaped tag
    // must not be taken for a live one.
    if (removeEscapes)
        PLMCompilePlaceholderText::removeEscapes(text, opening, false);
    text.endEditing();
}

namespace compileimageandincludetags {

// What an include tag names: an item, or a file (RTF or plain text), or nothing.
struct IncludeTarget {
    // An item and a file can both be set when the name fits both. The caller tries the item first
    // and turns to the file when the item has already been included.
    PLMBinderDocumentPointer item;
    QString file;
    bool rtf = false;
    bool valid = true;
};

std::optional<QString> includableFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

IncludeTarget parseIncludeTag(
    const AttributedString& text, Range tag, const QString& inner, const PLMProjectPort* document)
{
    IncludeTarget target;
    const auto fileTarget = [&](const QString& path) {
        // A file that is neither RTF nor plain text leaves the target empty, so its tag is not
        // replaced.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            const bool rtf = conformsTo(path, "text/rtf") || conformsTo(path, "application/rtf");
            if (rtf || conformsTo(path, "text/plain")) {
                target.file = path;
                target.rtf = rtf;
            }
        }
    };
    // A bare "<$include>" carries no name, and its target is the link on the tag itself.
    if (inner.isEmpty()) {
        Range effective;
        const QVariant link
            = text.attribute(platform::LinkAttributeName, tag.location, &effective, Range(0, text.length()));
        if (!link.isValid())
            return target;
        // A project link or a web address has to cover the tag from its "<" to its ">" for the
        // decisions below.
        const bool coversTag = effective.location <= tag.location && effective.max() >= tag.max();
        if (coversTag && JXURLAdditions::isPlumenerLink(link)) {
            const PLMBinderDocumentPointer item = document
                ? PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(
                    JXURLAdditions::plumenerLinkUniqueID(link))
                : nullptr;
            // A link to an item that is no text ends here without a target and is not tried as a
            // file.
            if (item && item->isTextType())
                target.item = item;
            return target;
        }
        if (coversTag && link.typeId() == QMetaType::QUrl && !link.toUrl().isLocalFile())
            return target;
        // The link may be stored as a URL or as a string, and both are brought to a URL before the
        // local-file test.
        const QUrl url = link.typeId() == QMetaType::QUrl ? link.toUrl() : QUrl(link.toString());
        if (url.isLocalFile())
            fileTarget(url.toLocalFile());
        return target;
    }
    // What follows "<$include" must be a colon. For "<$includes>" the rest is "s", so item and
    // file stay empty and the tag is left alone.
    if (!inner.startsWith(u':')) {
        target.valid = false;
        return target;
    }
    const QString name = inner.mid(1);
    if (document && PLMProjectBinderPort::of(document)->binderController()) {
        const PLMBinderDocumentPointer item
            = PLMProjectBinderPort::of(document)
                  ->binderController()
                  ->firstBinderDocumentWithTitle_types_withLoosePunctuation(
                      name, QList<qint64> {PLMBinderDocument::TextType, PLMBinderDocument::FolderType}, true);
        if (item && item->isTextType())
            target.item = item;
    }
    // A name that already points to a file is used as it stands. Otherwise it is resolved, which
    // is also where a leading "~" is expanded.
    fileTarget(QFileInfo(name).isFile() ? name : resolvedPath(name, document));
    return target;
}

} // namespace compileimageandincludetags

// Replaces the include tags that start within the range. Item text is searched again for nested
// tags, file text is not. A tag that cannot be resolved stays in the text.
void PLMCompileImageAndIncludeTags::updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(
    MutableAttributedString& text, const PLMBinderDocumentPointer& item, Range range, bool forceAsIs,
    PLMProjectPort* document, PLMCompileCounts& counts, TaggedFiles& taggedFiles, const IncludeHooks& hooks)
{
    using namespace compileimageandincludetags;
    static const QString opening = QStringLiteral("<$include");
    if (!item || text.isEmpty() || !document)
        return;
    range = platform::clampRange(range, text.length());
    // A first search avoids opening an edit on a text that has no such tag in the range.
    if (StringEscapeParsing::rangeOfUnescapedString_options_range(
            text.string(), opening, platform::CaseInsensitiveSearch, range)
            .isNotFound())
        return;
    const bool excludeFromStatistics = !counts.shouldIncludeBinderDocumentInStatistics(item);
    // The list starts with the item that owns the text, so it cannot include itself. As an item is
    // inserted at most once per call, two items that include each other do not keep the loop
    // going.
    PLMBinderDocumentList included {item};
    text.beginEditing();
    qsizetype end = range.max();
    qsizetype from = range.location;
    while (from < end) {
        const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(
            text.string(), opening, platform::CaseInsensitiveSearch, Range(from, end - from));
        if (found.isNotFound())
            break;
        // If no ">" follows this tag, none follows a later one either, so the search can stop
        // altogether.
        const qsizetype close = text.string().indexOf(u'>', found.max());
        if (close < 0)
            break;
        const Range tag(found.location, close + 1 - found.location);
        const IncludeTarget target
            = parseIncludeTag(text, tag, text.string().mid(found.max(), close - found.max()), document);
        if (target.item && !included.contains(target.item)) {
            // The storage access is opened before the item is compiled and closed after its text
            // is in place. The two calls must stay paired, so no early exit belongs between them.
            PLMItemTextStoragesPort::of(document)->beginTemporaryTextStoragesAccess();
            const AttributedString compiled
                = hooks.compiledTextOfIncludedBinderDocument(target.item, forceAsIs, excludeFromStatistics);
            // Has to run before the replacement, since it reads the attributes around the tag from
            // the text.
            const AttributedString adapted = includedText_modifiedForInclusionInText_tagRange(compiled, text, tag);
            text.replaceCharacters(tag, adapted);
            PLMItemTextStoragesPort::of(document)->endTemporaryTextStoragesAccess();
            included.append(target.item);
            // The end of the range moves with the text: a tag of 14 characters replaced by 100
            // shifts it by 86. Without this, later tags would fall outside the range.
            end += adapted.length() - tag.length;
            // Include tags inside the included text are resolved too.
            from = tag.location;
            continue;
        }
        // Permission is asked only once a file has been found, and a refusal leaves the tag as it
        // is.
        if (!target.file.isEmpty() && taggedFiles.mayUseTaggedFile(target.file)) {
            QFile file(target.file);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray data = file.readAll();
                // -1 means that nothing was inserted, as with RTF that cannot be read. An empty
                // file gives 0, which counts as success and removes the tag.
                qsizetype insertedLength = -1;
                if (target.rtf) {
                    if (const std::optional<AttributedString> read = platform::RtfReader::read(data)) {
                        const AttributedString adapted
                            = includedText_modifiedForInclusionInText_tagRange(*read, text, tag);
                        text.replaceCharacters(tag, adapted);
                        insertedLength = adapted.length();
                    }
                } else {
                    // Plain files are read as UTF-8, and bytes that do not fit it turn into
                    // replacement characters.
                    const QString plain = QString::fromUtf8(data);
                    text.replaceCharacters(tag, plain);
                    // The tag's link is taken off the inserted words, so they do not remain a link
                    // to the included file. An empty file has no range to clear.
                    if (!plain.isEmpty())
                        text.removeAttribute(platform::LinkAttributeName, Range(tag.location, plain.size()));
                    insertedLength = plain.size();
                }
                if (insertedLength >= 0) {
                    end += insertedLength - tag.length;
                    // The scan goes on behind the file's text, so include tags written in a file
                    // stay as plain characters.
                    from = tag.location + insertedLength;
                    continue;
                }
            }
        }
        from = tag.max();
    }
    text.endEditing();
}

// Lists the items named by include tags without changing the text. File targets are passed over,
// tags within the named items are not followed, and an item named twice appears twice.
PLMBinderDocumentList PLMCompileImageAndIncludeTags::binderDocumentsTaggedForInclusionInText(
    const AttributedString& text, const PLMProjectPort* document)
{
    using namespace compileimageandincludetags;
    static const QString opening = QStringLiteral("<$include");
    PLMBinderDocumentList items;
    const QString& string = text.string();
    qsizetype from = 0;
    while (from < string.size()) {
        const std::optional<PLMCompilePlaceholderText::Tag> found
            = PLMCompilePlaceholderText::nextTag(string, opening, from);
        if (!found)
            break;
        const Range tag = found->range;
        const IncludeTarget target
            = parseIncludeTag(text, tag, string.mid(found->inner.location, found->inner.length), document);
        if (target.item)
            items.append(target.item);
        from = tag.max();
    }
    return items;
}

// Gives the included text the surroundings of the tag it replaces: table cell or list, footnote or
// annotation, and preserved formatting. When the tag has none of these, the text comes back as it
// was.
AttributedString PLMCompileImageAndIncludeTags::includedText_modifiedForInclusionInText_tagRange(
    const AttributedString& included, const AttributedString& host, Range tagRange)
{
    if (included.isEmpty() || host.isEmpty() || tagRange.max() >= host.length())
        return included;
    const auto covers = [&](const QString& name, QVariant* value) {
        Range effective;
        const QVariant found = host.attribute(name, tagRange.location, &effective, Range(0, host.length()));
        if (value)
            *value = found;
        // An attribute counts only if it spans the whole tag. One that begins or ends inside the
        // tag is not passed on.
        return found.isValid() && effective.location <= tagRange.location && effective.max() >= tagRange.max();
    };
    const QVariant styleValue = host.attribute(platform::ParagraphStyleAttributeName, tagRange.location);
    const platform::ParagraphStyle hostStyle = styleValue.canConvert<platform::ParagraphStyle>()
        ? styleValue.value<platform::ParagraphStyle>()
        : platform::ParagraphStyle();
    const bool inBlockOrList = !hostStyle.textBlocks().isEmpty() || !hostStyle.textLists().isEmpty();
    QVariant footnote, annotation, preserve;
    // A footnote value of 0 counts as no footnote.
    const bool inFootnote = covers(JXFootnoteAttributeName, &footnote) && footnote.toLongLong() != 0;
    const bool inAnnotation = covers(JXAnnotationAttributeName, &annotation);
    const bool preserved = covers(JXPreserveFormattingAttributeName, &preserve) && preserve.toBool();
    if (!inBlockOrList && !inFootnote && !inAnnotation && !preserved)
        return included;
    MutableAttributedString copy(included);
    copy.beginEditing();
    const Range whole(0, copy.length());
    if (inBlockOrList) {
        // Every paragraph of the copy goes into the host's cell or list, keeping its other settings.
        qsizetype start = 0;
        while (start < copy.length()) {
            // A paragraph includes its line break, and the last one may have none: "a\nbc" gives
            // Range(0, 2) and Range(2, 2). The style is read at the paragraph's first character.
            const qsizetype lineEnd = copy.string().indexOf(u'\n', start);
            const qsizetype end = lineEnd < 0 ? copy.length() : lineEnd + 1;
            const QVariant own = copy.attribute(platform::ParagraphStyleAttributeName, start);
            platform::ParagraphStyle style = own.canConvert<platform::ParagraphStyle>()
                ? own.value<platform::ParagraphStyle>()
                : platform::ParagraphStyle::defaultParagraphStyle();
            // Blocks and lists are both overwritten, even when the host has just one of them, so a
            // list or table of the included paragraph's own does not survive.
            style.setTextBlocks(hostStyle.textBlocks());
            style.setTextLists(hostStyle.textLists());
            copy.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(start, end - start));
            start = end;
        }
    }
    // The footnote wins when the tag lies in both, and the annotation is then not set.
    if (inFootnote)
        copy.addAttribute(JXFootnoteAttributeName, footnote, whole);
    else if (inAnnotation)
        copy.addAttribute(JXAnnotationAttributeName, annotation, whole);
    if (preserved)
        copy.addAttribute(JXPreserveFormattingAttributeName, true, whole);
    copy.endEditing();
    return copy;
}

// The start position of 0 has no influence here, as only the name is used: "cat;w=200" gives
// "cat".
QString PLMCompileImageAndIncludeTags::imageTagName(const QString& inner)
{
    return compileimageandincludetags::parseImageTag(inner, 0).name;
}

// Opens the helper's path rules to other classes, so a name is resolved there just as it is for
// the tags. An empty result again means there is no project folder to start from.
QString PLMCompileImageAndIncludeTags::resolvedPath(const QString& name, const PLMProjectPort* document)
{
    return compileimageandincludetags::resolvedPath(name, document);
}
