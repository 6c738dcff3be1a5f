// The compiled text turned into one MultiMarkdown (or Pandoc) string: page breaks, pictures and links to
// picture items with their file names, reference identifiers, sizes and captions, footnotes, comments and
// annotations. The pictures to write beside the text are handed back as export entries.
#include "app/compile/PLMCompileMultiMarkdown.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileSeparators.h"
#include "app/compile/PLMCompileTextEdits.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Document.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <cmath>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compilemmd {

// Decides which pictures must be re-encoded for MultiMarkdown HTML output: an extension outside
// this list sends the picture through pngData(). The comparison ignores case, so "JPG" passes,
// while "tiff" and an empty extension do not.
bool isWebImageExtension(const QString& extension)
{
    static const QStringList web {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("gif"), QStringLiteral("svg")};
    return web.contains(extension.toLower());
}

// Encodes through a buffer that writes straight into the returned array. A failed save is not
// reported, so callers check for a null image beforehand.
QByteArray pngData(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QString withExtension(const QString& name, const QString& extension)
{
    // completeBaseName() cuts at the last dot, so "v1.2.tif" with "png" gives "v1.2.png". A name
    // such as ".tif" has an empty base and is kept whole, giving ".tif.png".
    const QString base = QFileInfo(name).completeBaseName();
    return (base.isEmpty() ? name : base) + u'.' + extension;
}

// The index of the first character of the paragraph holding the given position. In "ab\ncd",
// position 4 gives 3, and so does position 3, because the search starts one character earlier.
qsizetype paragraphStart(const QString& string, qsizetype at)
{
    // The guard for zero is needed: lastIndexOf() reads a start of -1 as the last character, so
    // position 0 would find the text's final line end instead of none.
    return at <= 0 ? 0 : string.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
}

// The end of the paragraph's content (before its line end).
qsizetype paragraphContentEnd(const QString& string, qsizetype at)
{
    const qsizetype end = string.indexOf(QLatin1Char('\n'), at);
    return end < 0 ? string.length() : end;
}

// A caption paragraph: longer than three characters and enclosed in square brackets.
std::optional<QString> bracketedCaption(const QString& content)
{
    // "[Map]" gives "Map", while "[a]" is three characters long and stays ordinary text. A
    // paragraph with anything outside the brackets, even a trailing space, is no caption.
    if (content.length() > 3 && content.startsWith(QLatin1Char('[')) && content.endsWith(QLatin1Char(']')))
        return content.mid(1, content.length() - 2);
    return std::nullopt;
}

struct PictureMarkup {
    Range range;
    QString markup;
};

// The state of one conversion's pictures: the entries made, the names data was written under, the
// identifier table and the definitions noted.
struct PictureExport {
    // Grows together with writtenData, one entry for each distinct picture data. This list is what
    // the caller receives through its images argument.
    QVariantList entries;
    QList<std::pair<QByteArray, QString>> writtenData;
    QSet<QString> readLinkDestinations;
    // Keyed by reference identifier. It must be the same table for the whole conversion, since it
    // is what keeps identifiers from being given out twice.
    QVariantMap identifiers;
    QStringList definitions;
    // Counts the equations met so far, so their generated names differ.
    int mathTypeCount = 0;

    // Adds the entry unless the same data is listed already; answers the name the data is written under.
    QString add(const QByteArray& data, const QString& name)
    {
        for (const auto& [written, writtenName] : std::as_const(writtenData))
            if (written == data)
                return writtenName;
        writtenData.append({data, name});
        entries.append(
            QVariantMap {{PLMCompileImageOriginalContentKey, data}, {PLMCompileImageExportFileNameKey, name}});
        return name;
    }
};

} // namespace compilemmd

using namespace compilemmd;

bool PLMCompileMultiMarkdown::isPandocFormat_formatCompileOptions(quint64 type, const QVariantMap& formatOptions)
{
    // Relies on the order of the output type values: PandocDOCX and whatever is numbered above it
    // count as Pandoc. A type added above that value becomes Pandoc here without further change.
    return type >= PLMCompileOutputType::PandocDOCX
        || (type == PLMCompileOutputType::MultiMarkdown
            && formatOptions.value(PLMCompileFormatMMDUsesPandocSyntax).toBool());
}

QString PLMCompileMultiMarkdown::multiMarkdownStringFromCompiledText_images(
    const AttributedString& compiled, QVariantList* images) const
{
    const QVariantMap& project = m_settings.projectOptions;
    const QVariantMap& format = m_settings.formatOptions;
    const quint64 type = m_settings.fileType;
    MultiMarkdownConversion conversion;
    conversion.fileType = type;
    conversion.removeFootnotes = project.value(PLMCompileProjectRemoveFootnotes).toBool();
    // Both options must be set to skip the step for comments and annotations altogether. With just
    // one of them set, the step still runs on what the text carries.
    conversion.removeCommentsAndAnnotations = project.value(PLMCompileProjectRemoveComments).toBool()
        && project.value(PLMCompileProjectRemoveInlineAnnotations).toBool();
    // Types outside the MultiMarkdown group get a plain blank line where a page break stood, so no
    // separator text from the compile settings reaches them.
    conversion.pageBreakSeparator = isMultiMarkdownOutputType(type)
        ? m_separators.separatorStringForType_customString(3, {})
        : QStringLiteral("\n\n");
    conversion.isPandoc = isPandocFormat_formatCompileOptions(type, format);
    // The format's option has an effect just for the types that accept styled HTML. For the
    // others, annotations fall back to the opening and closing markers read below.
    conversion.annotationsToHTML = format.value(PLMCompileFormatConvertMMDAnnotationsToHTMLStyledText).toBool()
        && mmdFormatSupportsHTMLStyledAnnotations(type);
    conversion.annotationOpeningMarker = format.value(PLMCompileFormatInlineAnnotationOpeningMarker).toString();
    conversion.annotationClosingMarker = format.value(PLMCompileFormatInlineAnnotationClosingMarker).toString();
    // The field stays unset when the option is off, and that absence, not an empty string, is what
    // later skips the replacement of comments. Variables in the format are filled in once here,
    // before the per-comment placeholders are handled.
    if (format.value(PLMCompileFormatUsesCommentFormatString).toBool())
        conversion.commentFormatString = m_placeholders.stringByReplacingVariablesInString(
            format.value(PLMCompileFormatCommentFormatString).toString());
    // Rich text becomes syntax in place on a copy, before the main conversion, because that
    // conversion ends in a plain string and would lose the formatting.
    MutableAttributedString copy(compiled);
    convertRichTextToMultiMarkdownIfNecessaryInText(copy);
    return _multiMarkdownStringFromAttributedString(copy, m_mainDocument, conversion, images);
}

QString PLMCompileMultiMarkdown::multiMarkdownDocumentStringFromCompiledText_images(
    const AttributedString& compiled, QVariantList* images) const
{
    // The images list is filled by the body's conversion; the metadata adds nothing to it. The two
    // strings are joined without a separator, so any gap between them has to come from the
    // metadata string itself.
    const QString body = multiMarkdownStringFromCompiledText_images(compiled, images);
    const QString metadata = m_settings.fileType == PLMCompileOutputType::PandocEPub ? pandocMetaDataString()
                                                                                     : multiMarkdownMetaDataString();
    return metadata + body;
}

QString PLMCompileMultiMarkdown::
    multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
        const AttributedString& text, PLMProjectPort* document, bool removeFootnotes, bool removeCommentsAndAnnotations,
        QVariantList* images)
{
    // Starts from the defaults of the conversion struct and sets just what differs. No comment
    // format is given, so comments are left to the inline step.
    MultiMarkdownConversion conversion;
    conversion.removeFootnotes = removeFootnotes;
    conversion.removeCommentsAndAnnotations = removeCommentsAndAnnotations;
    // The backslashes make the brackets literal characters in Markdown, so an annotation is not
    // read as a link or a reference.
    conversion.annotationOpeningMarker = QStringLiteral("\\[");
    conversion.annotationClosingMarker = QStringLiteral("\\]");
    return _multiMarkdownStringFromAttributedString(text, document, conversion, images);
}

namespace compilemmd {

// Links to picture items of the binder: the link's text becomes the picture's export name.
void exportLinkedImageItems(
    MutableAttributedString& text, PLMProjectPort* document, quint64 type, PictureExport& pictures)
{
    // Resolving a link needs the binder, so without a project the links keep their text and no
    // picture is exported for them.
    if (!document)
        return;
    // Collected first and applied after the walk, since changing the text during the enumeration
    // would shift the ranges still to come.
    QList<std::pair<Range, QString>> replacements;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            // Any test that fails in this callback leaves the link as it is: no item behind it, an
            // item that is no picture, a file that cannot be read, or data that cannot be decoded
            // when it has to be.
            if (!value.isValid() || value.isNull())
                return;
            const QString identifier = JXURLAdditions::plumenerLinkUniqueID(value);
            if (identifier.isEmpty())
                return;
            const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(identifier);
            if (!item)
                return;
            const QString path = PLMItemFilesPort::of(document)->filePathForBinderDocument(item);
            const QString extension = QFileInfo(path).suffix().toLower();
            const QString mime
                = PLMProjectItemsPort::of(document)->typeIdentifierForBinderDocument_resolvingAliases(item, true);
            // SVG files are let through by extension as well, so they count even when the item's
            // type is not among the listed image types.
            if (!JXAttributedStringAdditions::imageTypes().contains(mime) && extension != QLatin1String("svg"))
                return;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return;
            QByteArray data = file.readAll();
            // The export name comes from the item's title, not from the file on disk. A TIFF file
            // under the title "Coast" is named "Coast.tif", and for HTML output it becomes
            // "Coast.png" with re-encoded data.
            QString name = item->displayTitleForMainDocument(document) + u'.' + extension;
            if (type == PLMCompileOutputType::MultiMarkdownHTML && !isWebImageExtension(extension)) {
                const QImage image = QImage::fromData(data);
                if (image.isNull())
                    return;
                data = pngData(image);
                name = withExtension(name, QStringLiteral("png"));
            }
            // Cleaned after the extension is settled, and before add(), so the name listed for
            // export and the name put in the text are the same string.
            name = JXStringAdditions::validMultiMarkdownImageFilename(name);
            replacements.append({range, pictures.add(data, name)});
        });
    // Runs from the last link to the first, so a replacement of a different length does not move
    // the ranges not yet handled.
    for (auto it = replacements.crbegin(); it != replacements.crend(); ++it) {
        Attributes attributes = text.attributesAtIndex(it->first.location);
        // The new text keeps the look of the link but not the link itself, which would otherwise
        // stay attached to a file name.
        attributes.remove(platform::LinkAttributeName);
        text.replaceCharacters(it->first, AttributedString(it->second, attributes));
    }
}

// The picture's data and export name, or nothing when it has no image.
std::optional<std::pair<QByteArray, QString>> pictureData(const platform::TextAttachment& attachment, quint64 type,
    PLMProjectPort* document, PictureExport& pictures, bool* alreadyListed)
{
    *alreadyListed = false;
    const QImage image = attachment.image();
    if (image.isNull())
        return std::nullopt;
    const std::shared_ptr<platform::FileWrapper>& wrapper = attachment.fileWrapper();
    // The part after the last slash, so "media/map.png" gives "map.png". Without a wrapper, or
    // with an empty name, the default below applies.
    QString name = wrapper ? wrapper->preferredFilename().section(QLatin1Char('/'), -1) : QString();
    if (name.isEmpty())
        name = QStringLiteral("image.png");
    QString extension = QFileInfo(name).suffix().toLower();
    // Equations get generated names: the first is "MathTypeEquation", the next
    // "MathTypeEquation1", then "MathTypeEquation2", each with its own extension. The number is
    // left out while the count is zero.
    if (wrapper
        && wrapper->preferredFilename().startsWith(JXAttributedStringHTMLAdditions::JXMathTypeImageNamePrefix)) {
        name = QStringLiteral("MathTypeEquation")
            + (pictures.mathTypeCount == 0 ? QString() : QString::number(pictures.mathTypeCount)) + u'.' + extension;
        ++pictures.mathTypeCount;
    }
    // Returns before any file is read: for HTML the decoded image is enough, and the original
    // bytes would be in a kind that is not on the web list.
    if (type == PLMCompileOutputType::MultiMarkdownHTML && !isWebImageExtension(extension))
        return std::pair {pngData(image), withExtension(name, QStringLiteral("png"))};
    QByteArray data;
    // A linked picture is read from the file it points to, so its original bytes are exported
    // rather than a re-encoding. If the file cannot be opened, data stays empty and the fallback
    // at the end encodes the decoded image.
    if (wrapper && wrapper->isSymbolicLink()) {
        const QString destination = wrapper->symbolicLinkDestinationURL().toLocalFile();
        if (pictures.readLinkDestinations.contains(destination))
            *alreadyListed = true;
        pictures.readLinkDestinations.insert(destination);
        QFile file(destination);
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        // A picture kept inside the project is named after the item that holds it.
        const QFileInfo info(destination);
        // Climbs from the folder holding the file to the folder that would be the project. For
        // "/Book/a/b/ID7/content.png" it starts at "/Book/a/b/ID7" and three steps up reach
        // "/Book".
        QDir package(info.absolutePath());
        for (int up = 0; up < 3; ++up)
            package.cdUp();
        // Both tests are needed: a file merely called "content" elsewhere on disk keeps its own
        // name. Paths are cleaned on both sides so that a trailing slash or a "." part does not
        // spoil the comparison.
        if (document && info.completeBaseName() == QLatin1String("content")
            && QDir::cleanPath(package.absolutePath())
                == QDir::cleanPath(
                    QFileInfo(PLMProjectDocumentPort::of(document)->platformDocument().fileURL().toLocalFile())
                        .absoluteFilePath())) {
            // The folder directly around the file is named by the item's identifier, "ID7" in the
            // example above, which is how the title is found.
            const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(
                QFileInfo(info.absolutePath()).fileName());
            QString title
                = item ? JXStringUtilities::stringByRemovingInvalidFilenameCharacters(item->title()) : QString();
            // Covers both an identifier with no item and a title with nothing left once invalid
            // characters are removed.
            if (title.isEmpty())
                title = QStringLiteral("Untitled");
            name = title + u'.' + info.suffix();
        }
    } else if (wrapper && wrapper->isRegularFile()) {
        data = wrapper->regularFileContents();
    }
    // Reached with no wrapper, with a wrapper that is neither a link nor a regular file, and when
    // the source was unreadable or empty.
    if (data.isEmpty()) {
        // Only the picture itself: written in the kind its name says, TIFF when that kind cannot be written.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        const QByteArray kind = extension.toLatin1();
        if (kind.isEmpty() || !image.save(&buffer, kind.constData())) {
            // Empties what a failed attempt may have written and rewinds, so the TIFF data starts
            // at the first byte.
            data.clear();
            buffer.seek(0);
            image.save(&buffer, "TIFF");
            // The name must follow the data: "logo.pdf" cannot be written by QImage, so it is
            // exported as "logo.tiff".
            if (!name.endsWith(QLatin1String("tif")))
                name = withExtension(name, QStringLiteral("tiff"));
        }
    }
    return std::pair {data, name};
}

// The size text a picture needs: none when it is shown at its pixel size (never for OpenDocument).
QString sizeText(const platform::TextAttachment& attachment, const QByteArray& data, quint64 type, bool isPandoc)
{
    const QImage image = attachment.image();
    // Empty bounds mean the picture was not resized, so its own pixel size is taken as the shown
    // size.
    const QSizeF shown = attachment.bounds().isEmpty() ? QSizeF(image.size()) : attachment.bounds().size();
    const qint64 width = std::lround(shown.width());
    const qint64 height = std::lround(shown.height());
    // The kind is detected from the bytes, not from the name, because the name may have been
    // generated or changed.
    const QString mime = QMimeDatabase().mimeTypeForData(data).name();
    const bool vector = mime == QLatin1String("application/pdf") || mime.contains(QLatin1String("svg"))
        || mime.contains(QLatin1String("postscript"));
    // Vector data gets an explicit size even when the numbers agree, since the pixel size belongs
    // to the decoded image and is not a property of the vector file.
    const bool atPixelSize = !vector && image.width() == width && image.height() == height;
    if (atPixelSize && type != PLMCompileOutputType::MultiMarkdownODT
        && type != PLMCompileOutputType::MultiMarkdownFlatODT)
        return {};
    // Both forms begin with a space because the text is appended directly to the file name in the
    // definition. A 400 by 300 picture shown at half size gives " width=200px height=150px", or "
    // {width=200 height=150}" for Pandoc.
    return isPandoc ? QStringLiteral(" {width=%1 height=%2}").arg(width).arg(height)
                    : QStringLiteral(" width=%1px height=%2px").arg(width).arg(height);
}

// Works in two passes: it finds the pictures and measures everything on the unchanged text, then
// swaps in the markup and appends the definitions. Links to picture items must be handled
// beforehand, since both share the same export record.
void exportPictures(MutableAttributedString& text, PLMProjectPort* document,
    const PLMCompileMultiMarkdown::MultiMarkdownConversion& conversion, PictureExport& pictures)
{
    QList<std::pair<qsizetype, std::shared_ptr<platform::TextAttachment>>> attachments;
    text.enumerateAttribute(
        platform::AttachmentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>())
                for (qsizetype at = range.location; at < range.max(); ++at)
                    if (text.string().at(at) == QChar(0xFFFC))
                        attachments.append({at, attachment});
        });
    const QString& string = text.string();
    QList<PictureMarkup> markups;
    for (const auto& [at, attachment] : std::as_const(attachments)) {
        bool alreadyListed = false;
        const auto found = pictureData(*attachment, conversion.fileType, document, pictures, &alreadyListed);
        if (!found)
            continue;
        const auto& [data, ownName] = *found;
        // Adding the picture comes before the markup is built, because the name returned may be
        // that of an earlier picture with the same data.
        const QString validName = JXStringAdditions::validMultiMarkdownImageFilename(ownName);
        // Data met again (under any name) is referenced by the name it was written under.
        const QString name = pictures.add(data, validName);
        const QString size = sizeText(*attachment, data, conversion.fileType, conversion.isPandoc);

        // Starts as the picture's own character and is widened below when a caption is found, so
        // that the caption's source text is replaced along with the picture.
        Range range(at, 1);
        QString caption;
        bool hasCaption = false;
        const qsizetype start = paragraphStart(string, at);
        const qsizetype contentEnd = paragraphContentEnd(string, at);
        const bool onlyWhitespaceBefore = string.mid(start, at - start).trimmed().isEmpty();
        const QString rest = string.mid(at + 1, contentEnd - at - 1);
        // First caption form: text on the picture's own line, in quotes or brackets after one
        // space. Anything but whitespace before the picture rules it out. The length test drops
        // empty captions such as a space and two quotes.
        if (onlyWhitespaceBefore && rest.length() > 3) {
            if (rest.startsWith(QLatin1String(" \"")) && rest.endsWith(QLatin1Char('"'))) {
                // Skips the space and the opening mark and drops the closing one. A space followed
                // by "Map" in quotes is 6 characters long, so mid(2, 3) gives Map.
                caption = rest.mid(2, rest.length() - 3);
                hasCaption = true;
            } else if (rest.startsWith(QLatin1String(" [")) && rest.endsWith(QLatin1Char(']'))) {
                caption = rest.mid(2, rest.length() - 3);
                hasCaption = true;
            }
            if (hasCaption)
                range = Range(at, contentEnd - at);
        }
        // True when the picture is the whole content of its paragraph, which the second caption
        // form requires.
        const bool alone = start == at && contentEnd == at + 1;
        if (!hasCaption && alone) {
            // Second form: a bracketed paragraph next to the picture. The one below is tried
            // first, and the one above just when that fails.
            if (contentEnd < string.length()) {
                const qsizetype nextEnd = paragraphContentEnd(string, contentEnd + 1);
                if (const auto next = bracketedCaption(string.mid(contentEnd + 1, nextEnd - contentEnd - 1))) {
                    caption = *next;
                    hasCaption = true;
                    range = Range(at, nextEnd - at);
                }
            }
            if (!hasCaption && start > 0) {
                const qsizetype previousStart = paragraphStart(string, start - 1);
                // start - 1 is the line end closing the previous paragraph, so it is left out of
                // the content. With "[Map]" and a line end before the picture, start is 6, the
                // content is characters 0 to 4, and the range replaced is 0 to 6.
                if (const auto previous = bracketedCaption(string.mid(previousStart, start - 1 - previousStart))) {
                    caption = *previous;
                    hasCaption = true;
                    range = Range(previousStart, at + 1 - previousStart);
                }
            }
        }
        // The short inline form cannot carry a size or a separate caption, so it is kept for a
        // picture within a line of text that needs neither. The rest use a reference, with an
        // empty caption if none was found.
        if (!hasCaption && size.isEmpty() && !alone) {
            markups.append({range, QStringLiteral("![%1](%1)").arg(name)});
            continue;
        }
        // Forced to be unique because one file can be used at several sizes, and the size belongs
        // to the definition. "map.png" used twice by reference gives "map" and "map-1".
        const QString identifier = PLMCompileMultiMarkdown::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
            pictures.identifiers, name, size, true);
        // Passing both values in one arg() call fills them in together, so a caption that happens
        // to contain "%2" is not changed.
        markups.append({range, QStringLiteral("![%1][%2]").arg(caption, identifier)});
        const QString definition = QStringLiteral("[%1]: %2%3").arg(identifier, name, size);
        if (!pictures.definitions.contains(definition))
            pictures.definitions.append(definition);
    }
    // Must stay after the loop: the string above refers to the live text, and the positions of all
    // pictures were taken before any change.
    PLMCompileTextEdits::replacePicturesWithMarkupFromEnd(text, markups);
    for (const QString& definition : std::as_const(pictures.definitions))
        text.append(AttributedString(QStringLiteral("\n\n") + definition));
}

// Replaces each note in the text by a label and moves the note's words to a definition at the end.
// Pictures are converted before this runs, so their definitions come ahead of the notes.
void convertFootnotes(MutableAttributedString& text)
{
    QList<std::pair<Range, qint64>> runs;
    text.enumerateAttribute(
        JXFootnoteAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            // A value of zero counts as no note.
            if (value.isValid() && !value.isNull() && value.toLongLong() != 0)
                runs.append({range, value.toLongLong()});
        });
    // Labels are counted in text order.
    QList<std::pair<QString, QString>> records;
    QStringList labels;
    int commentCount = 0;
    int footnoteCount = 0;
    // Labels are fixed before any text changes, because the replacement below runs backwards and
    // would number them in reverse. Kind 1 has its own count: kinds 2, 1, 2 give fn1, cf1, fn2.
    for (const auto& [range, kind] : std::as_const(runs))
        labels.append(
            kind == 1 ? QStringLiteral("[^cf%1]").arg(++commentCount) : QStringLiteral("[^fn%1]").arg(++footnoteCount));
    for (qsizetype index = runs.size() - 1; index >= 0; --index) {
        const Range range = runs.at(index).first;
        const QString note = text.string().mid(range.location, range.length).trimmed();
        // Prepending undoes the backward order, so the definitions are written in the order of the
        // notes.
        records.prepend({labels.at(index), note});
        // The label takes the look of the character before the note. Without the removal that
        // follows, it could itself carry the note attribute.
        Attributes attributes = range.location > 0 ? text.attributesAtIndex(range.location - 1) : Attributes();
        attributes.remove(JXFootnoteAttributeName);
        text.replaceCharacters(range, AttributedString(labels.at(index), attributes));
        // "![^fn1]" would read as a picture.
        if (range.location > 0 && text.string().at(range.location - 1) == QLatin1Char('!')
            && (range.location < 2 || text.string().at(range.location - 2) != QLatin1Char('\\')))
            text.insert(AttributedString(QStringLiteral("\\"), attributes), range.location - 1);
    }
    for (const auto& [label, note] : std::as_const(records)) {
        if (note.isEmpty() || text.length() == 0)
            continue;
        QString indented = note;
        // The tab makes the later lines of a note continue the definition; without it a second
        // paragraph would fall back into the body text.
        indented.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
        text.append(AttributedString(QStringLiteral("\n\n") + label.mid(0) + QStringLiteral(": ") + indented));
    }
}

void wrapAnnotationsAndCommentsInHTML(MutableAttributedString& text)
{
    QList<std::pair<Range, QColor>> annotations;
    text.enumerateAttribute(
        JXAnnotationAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && !value.isNull())
                annotations.append({range, value.value<QColor>()});
        });
    for (auto it = annotations.crbegin(); it != annotations.crend(); ++it)
        PLMCompileMultiMarkdown::addAnnotationTagsToMultiMarkdownText_range_color_isComment(
            text, it->first, it->second, false);
    // Gathered after the annotations are wrapped, not together with them, since the tags just
    // inserted have moved the positions. Within each group the work runs from the end for the same
    // reason.
    QList<std::pair<Range, QColor>> comments;
    text.enumerateAttribute(
        JXLinkedCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            const auto comment = platform::identityObject<JXComment>(value);
            // A comment without a valid colour gets no tags, as there would be nothing to write
            // into the style.
            if (comment && comment->color().isValid())
                comments.append({range, comment->color()});
        });
    for (auto it = comments.crbegin(); it != comments.crend(); ++it)
        PLMCompileMultiMarkdown::addAnnotationTagsToMultiMarkdownText_range_color_isComment(
            text, it->first, it->second, true);
}

} // namespace compilemmd

QString PLMCompileMultiMarkdown::_multiMarkdownStringFromAttributedString(const AttributedString& source,
    PLMProjectPort* document, const MultiMarkdownConversion& conversion, QVariantList* images)
{
    // The order of steps matters. Page breaks and pictures come first, then notes, then comments
    // and annotations, which depend on attributes still in the text. The plain string is taken at
    // the very end.
    MutableAttributedString text(source);
    text.beginEditing();
    // A page break is a form feed preceded by a line end, and both characters are replaced. The
    // search resumes behind the inserted separator, so the loop ends even if the separator itself
    // contained that pair.
    for (qsizetype at = text.string().indexOf(QStringLiteral("\n\f")); at >= 0;
         at = text.string().indexOf(QStringLiteral("\n\f"), at + conversion.pageBreakSeparator.length())) {
        text.replaceCharacters(Range(at, 2), conversion.pageBreakSeparator);
    }
    if (images) {
        PictureExport pictures;
        exportLinkedImageItems(text, document, conversion.fileType, pictures);
        exportPictures(text, document, conversion, pictures);
        *images = pictures.entries;
    }
    if (!conversion.removeFootnotes)
        convertFootnotes(text);
    if (!conversion.removeCommentsAndAnnotations) {
        // Comes before the colouring or marking step because it strips the comment attributes from
        // its result; comments it has written out are not wrapped a second time.
        if (conversion.commentFormatString)
            replaceLinkedCommentsWithFormatString_inText(*conversion.commentFormatString, text);
        if (conversion.annotationsToHTML) {
            wrapAnnotationsAndCommentsInHTML(text);
        } else {
            // The assignment replaces the whole text object, so the open edit is closed on the old
            // one and a new one is opened on the result. That keeps the closing call below
            // balanced on both branches.
            text.endEditing();
            text = JXAttributedStringAdditions::
                attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(text,
                    true, false, false,
                    {{JXInlineAnnotationOpeningMarker, conversion.annotationOpeningMarker},
                        {JXInlineAnnotationClosingMarker, conversion.annotationClosingMarker}});
            text.beginEditing();
        }
    }
    text.endEditing();
    return JXAttributedStringAdditions::attributedStringWithoutAttachments(text).string();
}

// Turns commented text and the comment after it into one piece of text made from the format. A
// comment takes part only if its text directly follows a run carrying the comment attribute;
// others are left in place and are not counted.
void PLMCompileMultiMarkdown::replaceLinkedCommentsWithFormatString_inText(
    const QString& format, MutableAttributedString& text)
{
    QList<std::pair<Range, Range>> pairs; // commented text, comment text
    Range previousComment = Range::notFound();
    text.enumerateAttribute(
        JXLinkedCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (!value.isValid() || value.isNull() || range.location == 0)
                return;
            Range anchor;
            // Looks at the character just before the comment, which is why a comment at position 0
            // is skipped earlier. The range returned must end exactly where the comment begins.
            const QVariant before
                = text.attribute(JXCommentAttributeName, range.location - 1, &anchor, Range(0, text.length()));
            if (before.isValid() && !before.isNull() && anchor.max() == range.location)
                pairs.append({anchor, range});
        });
    Q_UNUSED(previousComment);
    // Counts down while the loop runs backwards, so numbers still follow text order: of three
    // pairs, the last one is handled first and gets 3.
    int counter = int(pairs.size());
    text.beginEditing();
    for (auto it = pairs.crbegin(); it != pairs.crend(); ++it, --counter) {
        const auto& [anchor, comment] = *it;
        QString commentText = text.string().mid(comment.location, comment.length);
        // Removes a single separating space; further leading spaces belong to the comment and
        // stay.
        if (commentText.startsWith(QLatin1Char(' ')))
            commentText.remove(0, 1);
        QString result = format;
        result.replace(QStringLiteral("<$n>"), QString::number(counter), Qt::CaseInsensitive);
        result.replace(
            QStringLiteral("<$lnk>"), text.string().mid(anchor.location, anchor.length), Qt::CaseInsensitive);
        // The comment's words go in last, so placeholder text typed inside a comment is kept as
        // written.
        result.replace(QStringLiteral("<$cmt>"), commentText, Qt::CaseInsensitive);
        Attributes attributes = text.attributesAtIndex(anchor.location);
        attributes.remove(JXCommentAttributeName);
        attributes.remove(JXLinkedCommentAttributeName);
        // One range from the start of the commented text to the end of the comment, so both
        // originals disappear; the commented words survive only if the format asks for them.
        text.replaceCharacters(
            Range(anchor.location, comment.max() - anchor.location), AttributedString(result, attributes));
    }
    text.endEditing();
}

// Answers the identifier for a picture at a given size and records it in the caller's table.
// Passing the same table to successive calls is what makes the answers distinct or reusable.
QString PLMCompileMultiMarkdown::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
    QVariantMap& info, const QString& imageName, const QString& sizeString, bool forceUnique)
{
    // An identifier's entry: the picture's file name and size string.
    static const QString FilenameKey = QStringLiteral("Filename");
    static const QString SizeKey = QStringLiteral("Size");
    const QString base
        = QFileInfo(imageName).completeBaseName().isEmpty() ? imageName : QFileInfo(imageName).completeBaseName();
    const auto numbered = [&]() -> QString {
        // A base that already ends in a hyphen does not get a second one: "map-" continues as
        // "map-1". The lowest free number is used.
        const QString stem = base.endsWith(QLatin1Char('-')) ? base : base + u'-';
        for (int number = 1;; ++number)
            if (!info.contains(stem + QString::number(number)))
                return stem + QString::number(number);
    };
    QString identifier;
    if (forceUnique) {
        identifier = info.contains(base) ? numbered() : base;
    } else {
        // Without forcing, an identifier is reused when both file and size match. If "map" stands
        // for map.png at one size, another size gets "map-1", and asking for that size again finds
        // "map-1" in the search below.
        const QVariantMap existing = info.value(base).toMap();
        if (info.contains(base) && existing.value(FilenameKey) == imageName && existing.value(SizeKey) == sizeString) {
            identifier = base;
        } else {
            for (auto it = info.cbegin(); it != info.cend() && identifier.isEmpty(); ++it) {
                const QVariantMap entry = it.value().toMap();
                if (entry.value(FilenameKey) == imageName && entry.value(SizeKey) == sizeString)
                    identifier = it.key();
            }
            if (identifier.isEmpty())
                identifier = info.contains(base) ? numbered() : base;
        }
    }
    // Recorded in every case; for a reused identifier this writes back the same values.
    info.insert(identifier, QVariantMap {{FilenameKey, imageName}, {SizeKey, sizeString}});
    return identifier;
}

// Puts an HTML element around the range and answers the new length, tags included. A range that
// fills one paragraph becomes a div, and anything else a span, including a range over several
// paragraphs.
qsizetype PLMCompileMultiMarkdown::addAnnotationTagsToMultiMarkdownText_range_color_isComment(
    MutableAttributedString& text, Range range, const QColor& color, bool isComment)
{
    const QString& string = text.string();
    const qsizetype start = paragraphStart(string, range.location);
    const qsizetype contentEnd = paragraphContentEnd(string, range.location);
    const qsizetype paragraphEnd = contentEnd < string.length() ? contentEnd + 1 : contentEnd;
    // The range may include the paragraph's line end or stop before it. For "ab" and a line end,
    // lengths 2 and 3 both count as a block, while length 1 does not.
    const bool block = range.location == start && (range.max() == paragraphEnd || range.max() == contentEnd);
    const QString hex = JXColorHexAdditions::hexRGBString(color);
    const QString border = JXColorHexAdditions::hexRGBString(JXColorAdditions::blendedColor(color, 0.2, Qt::black));
    QString open;
    QString close;
    Range closeAt(range.max(), 0);
    if (!block) {
        open = isComment
            ? QStringLiteral("<span class=\"comment\" style=\"background-color:#%1; border: 1pt solid #%2\">")
                  .arg(hex, border)
            : QStringLiteral("<span class=\"annotation\" style=\"color:#%1\">").arg(hex);
        close = QStringLiteral("</span>");
        // A span has to stay within one paragraph, so line ends inside it become break tags. Going
        // backwards keeps the remaining positions valid, and each swap of one character for five
        // adds four to the length.
        for (qsizetype at = range.max() - 1; at >= range.location; --at)
            if (string.at(at) == QLatin1Char('\n')) {
                text.replaceCharacters(Range(at, 1), QStringLiteral("<br/>"));
                range.length += 4;
            }
        // Taken again because the range has grown: start 3 and length 5 with one line end inside
        // now closes at 12, not 8.
        closeAt = Range(range.max(), 0);
    } else {
        open = isComment
            ? QStringLiteral("\n<div class=\"comment\" style=\"background-color:#%1; border: 1pt solid #%2\">\n\n")
                  .arg(hex, border)
            : QStringLiteral("\n<div class=\"annotation\" style=\"color:#%1\">\n\n").arg(hex);
        close = QStringLiteral("\n\n</div>\n");
        // Closes before the paragraph's own line end, wherever the range stopped, so that line end
        // stays behind the closing tag.
        closeAt = Range(contentEnd, 0);
    }
    Attributes attributes = text.attributesAtIndex(qMin(range.location, text.length() - 1));
    // The tags must not carry these attributes, or a later pass would count them as part of the
    // annotation or comment.
    attributes.remove(JXAnnotationAttributeName);
    attributes.remove(JXLinkedCommentAttributeName);
    // The closing tag goes in first; inserting the opening one earlier in the text would move the
    // place where the closing one belongs.
    text.replaceCharacters(closeAt, AttributedString(close, attributes));
    text.replaceCharacters(Range(range.location, 0), AttributedString(open, attributes));
    return range.length + open.length() + close.length();
}
