// Plain-text output cannot carry links or pictures: links get the format's prefix and suffix texts around
// them (with their address or target number), pictures are replaced by the format's replacement text and
// handed back for export beside the text, and the text can be escaped for XML where it is not markup already.
#include "app/compile/PLMCompilePlainText.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeDatabase>
#include <cmath>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compileplaintext {

// A picture's name as a plain file name: the last path component, without the dots that would hide it or
// climb out of the folder, and without spaces.
QString plainFileName(const QString& name)
{
    // Both kinds of separator count, and a name made only of dots ends up empty: "img/.cover
    // art.png" becomes "coverart.png" and ".." becomes "". Callers have to deal with the empty
    // result: the replacement pass makes up a numbered name, the export skips the record.
    QString last = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    while (last.startsWith(QLatin1Char('.')))
        last.remove(0, 1);
    last.remove(QLatin1Char(' '));
    return last;
}

// Goes by the bytes, not by a name, and falls back to "png" when the MIME database has no suffix
// for what it finds.
QString extensionForData(const QByteArray& data)
{
    const QString suffix = QMimeDatabase().mimeTypeForData(data).preferredSuffix();
    return suffix.isEmpty() ? QStringLiteral("png") : suffix;
}

// Halves round away from zero: 72.4 gives "72" and 80.5 gives "81".
QString roundedPoints(double value)
{
    return QString::number(qint64(std::lround(value)));
}

} // namespace compileplaintext

// Gathers the link runs first and edits afterwards, so the walk never passes over text that is
// changing. The link's own text stays as it is; a link with an unresolved target or a value of
// another type gets nothing around it.
void PLMCompilePlainText::encloseLinksWithPlainTextPrefixesAndSuffixesForText(MutableAttributedString& text) const
{
    if (m_settings.fileType != PLMCompileOutputType::PlainText)
        return;
    const QVariantMap& format = m_settings.formatOptions;
    const QString externalPrefix = format.value(PLMCompileFormatPlainTextExternalLinkPrefixString).toString();
    const QString externalSuffix = format.value(PLMCompileFormatPlainTextExternalLinkSuffixString).toString();
    const QString internalPrefix = format.value(PLMCompileFormatPlainTextInternalLinkPrefixString).toString();
    const QString internalSuffix = format.value(PLMCompileFormatPlainTextInternalLinkSuffixString).toString();
    if (externalPrefix.isEmpty() && externalSuffix.isEmpty() && internalPrefix.isEmpty() && internalSuffix.isEmpty())
        return;
    // The marker makes makeTextPlainTextXMLFriendly pass over the inserted prefixes and suffixes,
    // so that markup in them survives the escaping.
    const bool xmlFriendly = format.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    const Attributes marker = xmlFriendly ? Attributes {{PLMCompileXMLMarkerAttributeName, true}} : Attributes();

    QList<std::pair<Range, QVariant>> links;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && !value.isNull())
                links.append({range, value});
        });
    text.beginEditing();
    // From the end, so that the insertions leave the earlier ranges where they are.
    for (auto it = links.crbegin(); it != links.crend(); ++it) {
        const auto& [range, value] = *it;
        QString prefix;
        QString suffix;
        if (JXURLAdditions::isCustomTextLink(value)) {
            const QString identifier = JXURLAdditions::plumenerLinkUniqueID(value);
            if (identifier.isEmpty())
                continue;
            // The identifier is tried as written and then in upper case. A target without a number
            // in this compile leaves the link as bare text.
            auto found = m_documentLinkIDMap.constFind(identifier);
            if (found == m_documentLinkIDMap.cend())
                found = m_documentLinkIDMap.constFind(identifier.toUpper());
            if (found == m_documentLinkIDMap.cend())
                continue;
            // For target number 12 a prefix of "[<$linkID>:" becomes "[12:". The replacement works
            // on a copy, because the format's texts serve the other links too.
            const QString number = QString::number(found.value());
            prefix = QString(internalPrefix).replace(QStringLiteral("<$linkID>"), number, Qt::CaseInsensitive);
            suffix = QString(internalSuffix).replace(QStringLiteral("<$linkID>"), number, Qt::CaseInsensitive);
        } else if (value.metaType() == QMetaType::fromType<QUrl>()
            || value.metaType() == QMetaType::fromType<QString>()) {
            // A QUrl is written percent-encoded, while an address held as a string goes in as it
            // stands.
            QString address = value.metaType() == QMetaType::fromType<QUrl>()
                ? value.toUrl().toString(QUrl::FullyEncoded)
                : value.toString();
            // Inside markup the address must not end the markup early ("&" in a query).
            if (xmlFriendly)
                address = JXStringPlainTextSyncing::xmlFriendlyString(address);
            prefix = QString(externalPrefix).replace(QStringLiteral("<$url>"), address, Qt::CaseInsensitive);
            suffix = QString(externalSuffix).replace(QStringLiteral("<$url>"), address, Qt::CaseInsensitive);
        } else {
            continue;
        }
        // The suffix goes in first because it stands behind the link. For a link at 10 with length
        // 4 it lands at 14; a prefix of 3 characters put in before it would have moved that end to
        // 17.
        if (!suffix.isEmpty())
            text.insert(AttributedString(suffix, marker), range.location + range.length);
        if (!prefix.isEmpty())
            text.insert(AttributedString(prefix, marker), range.location);
    }
    text.endEditing();
}

// Works in two rounds: the first settles data, name and replacement text for each picture without
// touching the text, the second swaps them in. The name in the replacement text and the one in the
// export record are the same, so the text refers to the file that is written.
void PLMCompilePlainText::replaceImagesWithPlainTextForText_images(
    MutableAttributedString& text, std::optional<QVariantList>* images) const
{
    using namespace compileplaintext;
    if (m_settings.fileType != PLMCompileOutputType::PlainText)
        return;
    // No value means that the format gives no replacement text; an empty list means that it does
    // but no picture was replaced. For other output types the caller's value is left untouched.
    if (images)
        images->reset();
    const QString replacement
        = m_settings.formatOptions.value(PLMCompileFormatPlainTextImageReplacementString).toString();
    if (replacement.isEmpty())
        return;
    const bool xmlFriendly = m_settings.formatOptions.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();

    QList<std::pair<Range, std::shared_ptr<platform::TextAttachment>>> attachments;
    text.enumerateAttribute(
        platform::AttachmentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            // Runs of one attachment object may span several characters; each character is one picture.
            if (const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>())
                for (qsizetype at = range.location; at < range.location + range.length; ++at)
                    if (text.string().at(at) == QChar(0xFFFC))
                        attachments.append({Range(at, 1), attachment});
        });

    QVariantList records;
    QHash<QString, QByteArray> dataOfName; // lower-cased export name to the data it holds
    int mathTypeCount = 0;
    int namelessCount = 0;
    QList<std::pair<Range, QString>> replacements;
    for (const auto& [range, attachment] : std::as_const(attachments)) {
        const QImage image = attachment->image();
        // An attachment without a drawable image stays in the text and gets no record.
        if (image.isNull())
            continue;
        const std::shared_ptr<platform::FileWrapper>& wrapper = attachment->fileWrapper();
        QByteArray data;
        // The target of a link is read instead of the link. If it cannot be opened, data stays
        // empty and the picture is encoded from the image below.
        if (wrapper && wrapper->isSymbolicLink()) {
            QFile file(wrapper->symbolicLinkDestinationURL().toLocalFile());
            if (file.open(QIODevice::ReadOnly))
                data = file.readAll();
        } else if (wrapper && wrapper->isRegularFile()) {
            // The picture's own file keeps its format and quality.
            data = wrapper->regularFileContents();
        }
        QString name = wrapper ? plainFileName(wrapper->preferredFilename()) : QString();
        if (data.isEmpty()) {
            // Only the picture itself: encoded in the format its name says, else as PNG under a PNG name.
            QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
            // The suffix has to tell the truth about the bytes: if Qt cannot write the format of
            // "photo.psd", the picture becomes "photo.png". An empty name stays empty here and is
            // numbered further down.
            if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
                if (!name.isEmpty())
                    name = QFileInfo(name).completeBaseName() + QStringLiteral(".png");
                format = "png";
            }
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            // JPEG is written at quality 90; -1 leaves the other formats at Qt's default.
            image.save(&buffer, format.constData(), format == "jpg" || format == "jpeg" ? 90 : -1);
        }
        // The test uses the wrapper's own name, since name may have been changed by now. Equations
        // are called MathTypeEquation, MathTypeEquation1, MathTypeEquation2 and so on, with the
        // suffix settled above.
        if (wrapper
            && wrapper->preferredFilename().startsWith(JXAttributedStringHTMLAdditions::JXMathTypeImageNamePrefix)) {
            const QString extension = QFileInfo(name).suffix().toLower();
            name = QStringLiteral("MathTypeEquation")
                + (mathTypeCount == 0 ? QString() : QString::number(mathTypeCount)) + u'.' + extension;
            ++mathTypeCount;
        }
        if (name.isEmpty())
            name = QStringLiteral("image%1.%2").arg(++namelessCount).arg(extensionForData(data));
        // Another picture under a name already given gets a numbered name; the same picture keeps it.
        const QFileInfo nameInfo(name);
        const QString base = nameInfo.completeBaseName();
        const QString suffix = nameInfo.suffix().isEmpty() ? QString() : u'.' + nameInfo.suffix();
        // If "map.png" comes three times with different data, the names are "map.png", "map-1.png"
        // and "map-2.png". Keys are lower-cased so that "Map.png" and "map.png" cannot overwrite
        // each other on a file system that ignores case.
        for (int number = 1; dataOfName.contains(name.toLower()) && dataOfName.value(name.toLower()) != data; ++number)
            name = base + u'-' + QString::number(number) + suffix;
        dataOfName.insert(name.toLower(), data);
        // A picture used twice gets two records with the same name and data; the export writes it
        // once.
        records.append(
            QVariantMap {{PLMCompileImageOriginalContentKey, data}, {PLMCompileImageExportFileNameKey, name}});

        QString replaced = replacement;
        replaced.replace(QStringLiteral("<$filename>"), name, Qt::CaseInsensitive);
        // Hexadecimal text takes two characters for each byte, so it is made only when the format
        // asks for it, and Base64 likewise.
        if (replaced.contains(QStringLiteral("<$hex>")))
            replaced.replace(QStringLiteral("<$hex>"), JXDataHexAdditions::hexadecimalRepresentation(data).toLower(),
                Qt::CaseInsensitive);
        if (replaced.contains(QStringLiteral("<$base64>")))
            replaced.replace(QStringLiteral("<$base64>"), QString::fromLatin1(data.toBase64()), Qt::CaseInsensitive);
        // The size shown in the text wins; without bounds the image's pixel size is used. Bounds
        // of 120.4 by 80.5 are written as "120" and "81".
        const QSizeF size = attachment->bounds().isEmpty() ? QSizeF(image.size()) : attachment->bounds().size();
        replaced.replace(QStringLiteral("<$width>"), roundedPoints(size.width()), Qt::CaseInsensitive);
        replaced.replace(QStringLiteral("<$height>"), roundedPoints(size.height()), Qt::CaseInsensitive);
        replacements.append({range, replaced});
    }

    text.beginEditing();
    // From the end again, because a replacement is rarely as long as the one character it takes
    // the place of.
    for (auto it = replacements.crbegin(); it != replacements.crend(); ++it) {
        // The new text keeps the look of the place it stands in, but must lose the attachment, or
        // it would still count as a picture.
        Attributes attributes = text.attributesAtIndex(it->first.location);
        attributes.remove(platform::AttachmentAttributeName);
        if (xmlFriendly)
            attributes.insert(PLMCompileXMLMarkerAttributeName, true);
        text.replaceCharacters(it->first, AttributedString(it->second, attributes));
    }
    text.endEditing();
    if (images)
        *images = records;
}

// Marks the raw markup runs, then escapes whatever carries no marker, which spares the texts that
// the two passes above have put in. Unlike them it does not look at the output type or the
// format's XML option, so calling it is the decision to escape.
void PLMCompilePlainText::makeTextPlainTextXMLFriendly(MutableAttributedString& text) const
{
    text.beginEditing();
    // The runs are collected before they are marked, so that attributes do not change during the
    // walk.
    const auto markRunsOf = [&](const QString& name) {
        QList<Range> ranges;
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && !value.isNull() && value.toBool())
                ranges.append(range);
        });
        for (const Range& range : std::as_const(ranges))
            text.addAttribute(PLMCompileXMLMarkerAttributeName, true, range);
    };
    markRunsOf(PLMCompileRawMarkupStyleAttributeName);
    if (m_settings.projectOptions.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool())
        markRunsOf(JXPreserveFormattingAttributeName);
    QList<Range> plain;
    text.enumerateAttribute(
        PLMCompileXMLMarkerAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (!value.isValid() || !value.toBool())
                plain.append(range);
        });
    // Escaping can lengthen a run, so the later runs are changed first and the earlier ranges stay
    // valid.
    for (auto it = plain.crbegin(); it != plain.crend(); ++it) {
        const QString original = text.string().mid(it->location, it->length);
        const QString escaped = JXStringPlainTextSyncing::xmlFriendlyString(original);
        // A run with nothing to escape is not replaced at all.
        if (escaped != original)
            text.replaceCharacters(*it, escaped);
    }
    text.endEditing();
}

// The result speaks only for the folder. A picture that could not be written does not make it
// false; it is just absent from writtenFiles.
bool PLMCompilePlainText::exportImages_toPath_recreate_imageFiles(
    const QVariantList& images, const QString& folder, bool recreate, QStringList* writtenFiles)
{
    using namespace compileplaintext;
    if (writtenFiles)
        writtenFiles->clear();
    const QFileInfo info(folder);
    // exists() follows links and is false for one whose target is gone, so the link itself is
    // asked about as well.
    if (recreate && (info.exists() || info.isSymLink())) {
        // Of a link to a folder only the link goes; removing recursively through it would empty
        // the folder it points to.
        if (info.isDir() && !info.isSymLink())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        return false;
    // Without recreate an ordinary file may already stand under the folder's name.
    if (!QFileInfo(folder).isDir())
        return false;
    QStringList written;
    QList<std::pair<QString, QByteArray>> handled;
    for (const QVariant& record : images) {
        const QVariantMap map = record.toMap();
        // Names come with the text: only a plain name inside the folder is written.
        const QString name = plainFileName(map.value(PLMCompileImageExportFileNameKey).toString());
        if (name.isEmpty())
            continue;
        const QByteArray data = map.value(PLMCompileImageOriginalContentKey).toByteArray();
        const QString path = QDir(folder).filePath(name);
        // Repeated records are recognised by path and data together. The file must also exist, so
        // a repeat gets another try when the first write failed and left nothing there.
        const bool done = std::any_of(handled.cbegin(), handled.cend(),
            [&](const auto& entry) { return entry.first == path && entry.second == data; });
        if (done && QFileInfo::exists(path))
            continue;
        if (platform::writeDataToFileAtomically(data, path))
            written.append(path);
        handled.append({path, data});
    }
    if (writtenFiles)
        *writtenFiles = written;
    return true;
}
