/*
 * Turns attributed text into HTML data and stores it, either as one file or as a folder with the
 * images beside the HTML file. With an images folder given, the work has two halves: the first
 * writes the images to disk and puts markers with their path and size into a copy of the text, the
 * second runs the HTML writer and turns the markers into img elements. Both halves depend on the
 * exact marker form and must be changed together. Without an images folder, plainRoad hands the
 * text to the writer and no image file is made. The export that may produce a folder builds it
 * under a scratch name first.
 */
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXMutableStringHTMLAdditions.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/HtmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>
#include <cmath>
#include <optional>

namespace JXAttributedStringHTMLAdditions {

namespace htmladditions {

// Neither marker holds an ampersand or an angle bracket, the characters the writer escapes, so
// both are found unchanged in the HTML. A whole marker reads {\JXIMG_REF::"Images/a.png"
// width="40px" height="20px"\END_JXIMG_REF}.
const QString MarkerStart = QStringLiteral("{\\JXIMG_REF::");
const QString MarkerEnd = QStringLiteral("\\END_JXIMG_REF}");

// Works on a copy and overwrites a document type set by the caller, so the writer is asked for
// HTML whatever came in.
QVariantMap workingAttributes(const QVariantMap& documentAttributes)
{
    QVariantMap attributes = documentAttributes;
    attributes.insert(platform::DocumentTypeDocumentAttribute, platform::HTMLTextDocumentType);
    return attributes;
}

// The closing text of an img element: " /" for XHTML, that is when a list of excluded elements is given that
// does not name "XML".
QString imageClosingText(const QVariantMap& attributes)
{
    // A missing list and an empty list differ: without a list the element ends plainly, while an
    // empty one is valid, names no "XML" and so gives " /".
    const QVariant excluded = attributes.value(platform::ExcludedElementsDocumentAttribute);
    if (!excluded.isValid())
        return {};
    for (const QString& name : excluded.toStringList()) {
        if (name.compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
            return {};
    }
    return QStringLiteral(" /");
}

// An attachment's file name made safe to join to the images folder: its last component without control
// characters and leading dots; "img" when nothing is left.
QString safeImageName(const QString& filename)
{
    QString name = filename;
    // Both kinds of separator count on every platform, since the name may come from a document
    // made elsewhere: "a/b\c.png" gives "c.png".
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (separator >= 0)
        name = name.mid(separator + 1);
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar character : name) {
        if (character.unicode() >= 0x20 && character.unicode() != 0x7F && character.category() != QChar::Other_Control)
            cleaned += character;
    }
    // Dots are counted after the control characters are gone, so a dot that stood behind one is
    // removed too. "../.hidden.png" ends as "hidden.png", and ".." leaves nothing and becomes
    // "img".
    qsizetype dots = 0;
    while (dots < cleaned.size() && cleaned.at(dots) == u'.')
        ++dots;
    cleaned.remove(0, dots);
    return cleaned.isEmpty() ? QStringLiteral("img") : cleaned;
}

// The text after the last dot, without the dot: "a.tar.gz" gives "gz". A dot at the very start
// does not count, so ".png" has no extension.
QString pathExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

// Splits at the same dot as pathExtensionOf, so the two stay in step: "a.tar.gz" gives "a.tar" and
// ".png" stays whole.
QString deletingPathExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

bool writeAtomically(const QString& path, const QByteArray& data)
{
    return platform::writeDataToFileAtomically(data, path);
}

// Replaces whatever stands at path (nothing, a file or a folder) by the item at newItem, keeping the old one
// until the new one is in place.
bool replaceItem(const QString& path, const QString& newItem)
{
    // exists() follows links and is false for a link whose target is gone. Without the second test
    // such a link would be taken for a free path.
    const QFileInfo old(path);
    if (!old.exists() && !old.isSymLink())
        return QFile::rename(newItem, path) || QDir().rename(newItem, path);
    // The old item is set aside in its own folder, which keeps the renames within one directory;
    // the random part keeps the name from meeting an existing one.
    const QString aside = old.absolutePath() + QStringLiteral("/.") + old.fileName() + u'-'
        + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".old");
    if (!QDir().rename(path, aside))
        return false;
    // On failure the old item goes back to its path. newItem is left where it is, and both callers
    // delete it themselves.
    if (!QDir().rename(newItem, path)) {
        QDir().rename(aside, path);
        return false;
    }
    // A link to a folder must take the other branch: removeRecursively on it would empty the
    // folder it points to. The result of the deletion is not checked, because the new item is
    // already in place.
    if (QFileInfo(aside).isDir() && !QFileInfo(aside).isSymLink())
        QDir(aside).removeRecursively();
    else
        QFile::remove(aside);
    return true;
}

// A fresh name beside path for building its replacement.
QString scratchPathBeside(const QString& path)
{
    // Only a name is made here, nothing is created. The caller uses it for a folder or for a plain
    // file.
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'-'
        + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".new");
}

// Turns the image markers the writer passed through into img elements. The writer escaped "&", "<" and ">"
// of the source path; its double quotes are escaped here.
QString replaceImageMarkers(const QString& html, const QString& closing)
{
    const QString alt = platform::localized("Image");
    QString altEscaped = alt;
    // The ampersand has to go first, otherwise the one in a freshly made "&quot;" would be escaped
    // again.
    altEscaped.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"));
    QString out;
    out.reserve(html.size());
    qsizetype position = 0;
    while (true) {
        const qsizetype start = html.indexOf(MarkerStart, position);
        const qsizetype end = start < 0 ? -1 : html.indexOf(MarkerEnd, start + MarkerStart.size());
        // A start without an end finishes the loop, and the rest of the HTML, that start included,
        // is copied as it stands.
        if (start < 0 || end < 0)
            break;
        out += QStringView(html).mid(position, start - position);
        const QStringView inside = QStringView(html).mid(start + MarkerStart.size(), end - start - MarkerStart.size());
        // Searched from the back because the path may itself hold double quotes while the size
        // attributes come last. The quotes of those attributes must stay, so just the part before
        // pathEnd is escaped.
        const qsizetype pathEnd = inside.lastIndexOf(QLatin1String("\" width=\""));
        if (inside.startsWith(u'"') && pathEnd > 0) {
            QString source = inside.mid(1, pathEnd - 1).toString();
            source.replace(u'"', QStringLiteral("&quot;"));
            out += QStringLiteral("<img src=\"") + source + inside.mid(pathEnd);
        } else {
            out += QStringLiteral("<img src=") + inside;
        }
        // The two-argument form of arg fills both places in one pass, so a "%2" in the localized
        // text would not be replaced.
        out += QStringLiteral(" alt=\"%1\"%2>").arg(altEscaped, closing);
        position = end + MarkerEnd.size();
    }
    out += QStringView(html).mid(position);
    return out;
}

// The export without image files. The range goes to the writer as given, so callers clamp it
// first. Data that is not valid UTF-8 is returned without the list correction.
QByteArray plainRoad(const AttributedString& text, Range range, const QVariantMap& attributes)
{
    QByteArray data = platform::HtmlWriter::write(text, range, attributes);
    if (data.isEmpty())
        return {};
    if (attributes.contains(JXHTMLCenteredBodyTableWidthAttribute))
        data = HTMLDataWithBodyTableOfWidth_fromData(
            attributes.value(JXHTMLCenteredBodyTableWidthAttribute).toLongLong(), data);
    QStringDecoder decoder(QStringConverter::Utf8);
    QString html = decoder.decode(data);
    if (decoder.hasError())
        return data;
    JXMutableStringHTMLAdditions::fixUpNestedHTMLLists(html);
    return html.toUtf8();
}

} // namespace htmladditions

// Wraps what stands between the body tags in a div with automatic side margins. Data that is not
// UTF-8, or lacks either body tag, comes back unchanged.
QByteArray HTMLDataWithBodyTableOfWidth_fromData(qint64 width, const QByteArray& data)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    QString html = decoder.decode(data);
    if (decoder.hasError())
        return data;
    const qsizetype body = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    // The opening tag may carry attributes, so its end is looked for separately. Each search runs
    // only if the one before succeeded, and one test of bodyEnd then covers all three.
    const qsizetype bodyTagEnd = body < 0 ? -1 : html.indexOf(u'>', body);
    const qsizetype bodyEnd
        = bodyTagEnd < 0 ? -1 : html.indexOf(QLatin1String("</body>"), bodyTagEnd, Qt::CaseInsensitive);
    if (bodyEnd < 0)
        return data;
    // The later position is filled first; inserting at the front would shift bodyEnd.
    html.insert(bodyEnd, QStringLiteral("</div>\n"));
    html.insert(bodyTagEnd + 1, QStringLiteral("\n<div style=\"width: %1px; margin: 0 auto\">\n").arg(width));
    return html.toUtf8();
}

// First half of the export: returns a copy of the range in which each image is replaced by a
// marker, or removed if its file could not be made.
std::optional<platform::MutableAttributedString>
attributedStringWithImagesWrittenFromRange_documentAttributes_imagesSubpaths(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes, QStringList* imagesSubpaths)
{
    using namespace htmladditions;
    const QVariantMap attributes = workingAttributes(documentAttributes);
    // Cleared before the early return, so the caller's list never keeps entries from an earlier
    // call.
    if (imagesSubpaths)
        imagesSubpaths->clear();
    // The result without a value tells HTMLDataFromRange_documentAttributes_imagesSubpaths to take
    // plainRoad instead.
    if (!attributes.contains(JXHTMLImagesFolderDocumentAttribute)
        || !attributes.contains(JXHTMLImagesFolderSubpathDocumentAttribute))
        return std::nullopt;
    const QString imagesFolder = attributes.value(JXHTMLImagesFolderDocumentAttribute).toString();
    const QString subpath = attributes.value(JXHTMLImagesFolderSubpathDocumentAttribute).toString();
    const bool hasWidth = attributes.contains(JXHTMLCenteredBodyTableWidthAttribute);
    const qint64 centredWidth = attributes.value(JXHTMLCenteredBodyTableWidthAttribute).toLongLong();
    const qint64 fullPageWidth = attributes.value(JXHTMLImageFullPageWidth).toLongLong();
    const bool stripWhitespace = attributes.value(JXHTMLStripWhitespaceFromImageFilenamesAttribute).toBool();
    // The range is cut to the text: with 10 characters, location 8 and length 5 become 8 and 2.
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, text.length());
    range = Range(location, std::clamp<qsizetype>(range.length, 0, text.length() - location));
    const std::optional<double> greatestWidth
        = hasWidth && centredWidth > 0 ? std::optional<double>(double(centredWidth)) : std::nullopt;
    // The copy holds just the range, so all positions below count from 0 and not from
    // range.location.
    platform::MutableAttributedString copy(text.attributedSubstring(range));
    copy.beginEditing();
    QStringList written;
    qint64 equationCounter = 0;
    qsizetype position = 0;
    // Each turn either shortens the copy or moves position behind the new marker, so the loop
    // comes to an end.
    while (position < copy.length()) {
        Range imageRange;
        QString filename;
        const std::optional<platform::Image> image
            = JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename(
                copy, Range(position, copy.length() - position), &imageRange, &filename);
        if (!image || imageRange.isNotFound() || imageRange.length == 0)
            break;
        QString name = safeImageName(filename);
        // The counter is left out for 0, so a third equation image becomes "MathTypeEquation2". A
        // missing extension leaves a dot at the end, which the extension step below takes off
        // again.
        if (name.startsWith(JXMathTypeImageNamePrefix)) {
            const QString extension = pathExtensionOf(name);
            name = QStringLiteral("MathTypeEquation")
                + (equationCounter > 0 ? QString::number(equationCounter) : QString()) + u'.' + extension;
            ++equationCounter;
        } else if (stripWhitespace) {
            QString stripped;
            for (const QChar character : name) {
                if (!character.isSpace() && character != QChar(0x2028) && character != QChar(0x2029))
                    stripped += character;
            }
            name = stripped.isEmpty() ? QStringLiteral("img") : stripped;
        }
        // JPEG names keep their spelling, any other extension gives way to the format really
        // written: "plan.tiff" becomes "plan.png".
        const QString extension = pathExtensionOf(name).toLower();
        platform::BitmapImageFileType type = platform::BitmapImageFileType::PNG;
        if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
            type = platform::BitmapImageFileType::JPEG;
        else
            name = deletingPathExtensionOf(name) + QStringLiteral(".png");

        QString filePath = QDir(imagesFolder).filePath(name);
        bool toWrite = true;
        // A repeating image whose file is already there refers to that file and is neither written
        // nor listed again. Any other image gets a free name, so different pictures with equal
        // names do not overwrite each other.
        if (QFileInfo::exists(filePath)) {
            if (copy.attribute(JXRepeatingImageAttributeName, imageRange.location).isValid())
                toWrite = false;
            else
                filePath = JXFileManagerAdditions::uniquePathForPath_numberSeparator(filePath, QString());
        }
        // Taken from filePath and not from name, since the search for a free path may have changed
        // the file name.
        const QString source
            = subpath.isEmpty() ? QFileInfo(filePath).fileName() : subpath + u'/' + QFileInfo(filePath).fileName();
        if (toWrite) {
            // Encoded here so that one image's data is freed before the next is made.
            const QByteArray data = JXImageAdditions::representationUsingType_PDFResolution_useJPEGCompression_info(
                *image, type, 300, true);
            // An image that cannot be encoded or stored disappears from the text. position stays
            // at its place, where the following text now begins.
            if (data.isEmpty() || !writeAtomically(filePath, data)) {
                copy.replaceCharacters(imageRange, QString());
                position = imageRange.location;
                continue;
            }
        }
        const QSizeF size = image->size();
        qint64 width = 0;
        qint64 height = 0;
        // With a greatest width of 600, an image of 800 by 400 is given as 600 by 300. Fractions
        // are cut off, and a width of 0 gives height 0 instead of a division by zero.
        if (greatestWidth) {
            width = qint64(std::min(size.width(), *greatestWidth));
            height = size.width() > 0 ? qint64(double(width) * size.height() / size.width()) : 0;
        } else {
            width = qint64(size.width());
            height = qint64(size.height());
        }
        // The comparison uses the width after the limit: with a limit of 600 and a full-page width
        // of 700 no image gets 100%. A full-page width that is missing or 0 turns the rule off.
        const QString sizeAttributes = fullPageWidth > 0 && width >= fullPageWidth
            ? QStringLiteral(" width=\"100%\"")
            : QStringLiteral(" width=\"%1px\" height=\"%2px\"").arg(width).arg(height);
        const QString marker = MarkerStart + u'"' + source + u'"' + sizeAttributes + MarkerEnd;
        copy.replaceCharacters(imageRange, marker);
        if (toWrite)
            written.append(source);
        position = imageRange.location + marker.size();
    }
    copy.endEditing();
    if (imagesSubpaths)
        *imagesSubpaths = written;

    return copy;
}

// Second half of the export. The markers are replaced after the writer has run, because it would
// escape the brackets of an img element placed in the text.
QByteArray HTMLDataFromAttributedStringWithImagesWritten_documentAttributes(
    const AttributedString& text, const QVariantMap& documentAttributes)
{
    using namespace htmladditions;
    const QVariantMap attributes = workingAttributes(documentAttributes);
    const QString closing = imageClosingText(attributes);
    const bool hasWidth = attributes.contains(JXHTMLCenteredBodyTableWidthAttribute);
    const qint64 centredWidth = attributes.value(JXHTMLCenteredBodyTableWidthAttribute).toLongLong();
    const QByteArray data = platform::HtmlWriter::write(text, attributes);
    if (data.isEmpty())
        return {};
    QStringDecoder decoder(QStringConverter::Utf8);
    QString html = decoder.decode(data);
    // Nothing is returned here, where plainRoad would return the data as it is: that data would
    // still contain the markers.
    if (decoder.hasError())
        return {};
    JXMutableStringHTMLAdditions::fixUpNestedHTMLLists(html);
    html = replaceImageMarkers(html, closing);
    JXMutableStringHTMLAdditions::makeHTMLTablesFullWidth(html);
    QByteArray result = html.toUtf8();
    if (hasWidth)
        result = HTMLDataWithBodyTableOfWidth_fromData(centredWidth, result);
    return result;
}

QByteArray HTMLDataFromRange_documentAttributes_imagesSubpaths(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes, QStringList* imagesSubpaths)
{
    using namespace htmladditions;
    const std::optional<platform::MutableAttributedString> written
        = attributedStringWithImagesWrittenFromRange_documentAttributes_imagesSubpaths(
            text, range, documentAttributes, imagesSubpaths);
    // Tests whether there is a value, not whether the text is empty, so an empty result of the
    // first half does not lead to plainRoad.
    if (written)
        return HTMLDataFromAttributedStringWithImagesWritten_documentAttributes(*written, documentAttributes);
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, text.length());
    range = Range(location, std::clamp<qsizetype>(range.length, 0, text.length() - location));
    return plainRoad(text, range, workingAttributes(documentAttributes));
}

// The images are written while the data is made, before the HTML file, and imagesSubpaths is
// filled even if the file then cannot be written.
bool writeHTMLToFile_documentAttributes_imagesSubpaths(const AttributedString& text, const QString& path,
    const QVariantMap& documentAttributes, QStringList* imagesSubpaths)
{
    const QByteArray data = HTMLDataFromRange_documentAttributes_imagesSubpaths(
        text, Range(0, text.length()), documentAttributes, imagesSubpaths);
    if (data.isEmpty())
        return false;
    return htmladditions::writeAtomically(path, data);
}

bool writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(const AttributedString& text, const QString& path,
    const QVariantMap& documentAttributes, const HTMLDataFinisher& finishing)
{
    using namespace htmladditions;
    if (path.isEmpty())
        return false;
    QVariantMap attributes = workingAttributes(documentAttributes);
    // Asks just whether there is an image, hence no range or file name is requested.
    const bool hasImage = JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename(
        text, Range(0, text.length()), nullptr, nullptr)
                              .has_value();
    const QString scratch = scratchPathBeside(path);
    if (hasImage) {
        // The new folder is built beside the old export, which it replaces only when complete.
        const QString imagesName = platform::localized("Images");
        const QString imagesFolder = QDir(scratch).filePath(imagesName);
        if (QDir().mkdir(scratch) && QDir().mkdir(imagesFolder)) {
            QVariantMap folderAttributes = attributes;
            folderAttributes.insert(JXHTMLImagesFolderDocumentAttribute, imagesFolder);
            folderAttributes.insert(JXHTMLImagesFolderSubpathDocumentAttribute, imagesName);
            const QString htmlFile = QDir(scratch).filePath(QFileInfo(path).fileName());
            QByteArray data = HTMLDataFromRange_documentAttributes_imagesSubpaths(
                text, Range(0, text.length()), folderAttributes, nullptr);
            // finishing is not called with empty data, and an empty result from it counts as
            // failure.
            if (!data.isEmpty() && finishing)
                data = finishing(data);
            // The order matters: replaceItem comes last, so the item at path is not touched until
            // the HTML file stands in the scratch folder.
            if (!data.isEmpty() && writeAtomically(htmlFile, data) && replaceItem(path, scratch))
                return true;
        }
        // After any failed step the half-built folder is removed and the export goes on as a
        // single file. The scratch name is then free again for use below.
        QDir(scratch).removeRecursively();
    }
    // If the folder attempt failed late, finishing runs a second time here, on data made without
    // the images folder.
    QByteArray data = plainRoad(text, Range(0, text.length()), attributes);
    if (!data.isEmpty() && finishing)
        data = finishing(data);
    if (data.isEmpty())
        return false;
    if (!QFileInfo(path).isDir())
        return writeAtomically(path, data);
    // An earlier export left a folder here: it goes only once the file is written.
    if (!writeAtomically(scratch, data))
        return false;
    if (replaceItem(path, scratch))
        return true;
    QFile::remove(scratch);
    return false;
}

// Clears the three settings together as soon as one is above 0: spacing 4, minimum 0 and maximum
// 18 all become 0. Other settings of the style, such as alignment, stay.
void removeInvalidEbookParagraphStyleSettings(platform::MutableAttributedString& text)
{
    text.beginEditing();
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            if (value.metaType() != QMetaType::fromType<platform::ParagraphStyle>())
                return;
            platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
            if (style.lineSpacing() <= 0 && style.minimumLineHeight() <= 0 && style.maximumLineHeight() <= 0)
                return;
            style.setLineSpacing(0);
            style.setMinimumLineHeight(0);
            style.setMaximumLineHeight(0);
            // style is a changed copy, so it has to be stored again. This happens during the
            // enumeration but alters no characters, so the ranges keep their positions.
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
        });
    text.endEditing();
}

} // namespace JXAttributedStringHTMLAdditions
