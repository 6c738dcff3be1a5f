/*
 * Writes one text to disk in any export format and converts files left waiting for a batch.
 * writeText_toBasepath_makeUnique_format() picks the name, lets preparedText() settle notes and
 * links, hands the result to the format's writer, then sets the hidden extension and tags. With
 * batch conversion, DOC, DOCX and ODT are first written as RTF and remembered;
 * batchConvertWaitingFiles() must run after the last text to turn them into their format.
 * Attributes that are the same for each file are asked of the project once and kept.
 */
#include "app/export/PLMExportTextWriter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/script/JXFCFWriter.h"
#include "app/script/JXFDXConverter.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

QString PLMExportFormats::extensionForFormat(PLMExportFormat format)
{
    // The order must follow the values of PLMExportFormat, which serve as positions: DOCX is 3 and
    // gives "docx". A value outside the list gives an empty string.
    static const QStringList extensions {QStringLiteral("rtf"), QStringLiteral("rtfd"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("fcf"), QStringLiteral("txt"),
        QStringLiteral("html"), QStringLiteral("fdx"), QStringLiteral("fountain"), QStringLiteral("md")};
    return extensions.value(int(format));
}

bool PLMExportFormats::isPlainTextFormat(PLMExportFormat format)
{
    // HTML, FDX and FCF are left out, so the run's own plain-text extension does not rename them.
    return format == PLMExportFormat::PlainText || format == PLMExportFormat::Fountain
        || format == PLMExportFormat::MultiMarkdown;
}

PLMExportFormat PLMExportFormats::formatFromIndex(qint64 index)
{
    // 10 is the last format, MultiMarkdown; -1 or 11 gives RTF. A new format needs this bound
    // raised along with the extension list.
    return index >= 0 && index <= 10 ? PLMExportFormat(int(index)) : PLMExportFormat::RTF;
}

namespace {

bool writeExportData(const QByteArray& data, const QString& path, QString* error)
{
    // The export is made whole in its own folder and published with one rename after one flush of the disk,
    // so a new file need not wait for the disk itself.
    platform::Error failure;
    // exists() follows links and answers false for a link whose target is gone. The second test
    // catches that case, so such a path is replaced atomically and not treated as new.
    const bool fresh = !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
    if (fresh ? platform::writeDataToNewFile(data, path, &failure)
              : platform::writeDataToFileAtomically(data, path, &failure))
        return true;
    *error = failure.localizedDescription();
    return false;
}

bool textHasAttachments(const AttributedString& text)
{
    return text.string().contains(platform::AttachmentCharacter);
}

// Moves a file, also across file systems (a temporary folder is often on another one).
bool moveExportedFile(const QString& from, const QString& to)
{
    // QFile::rename() does not overwrite, so a file already at the target is removed first.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    if (QFile::rename(from, to))
        return true;
    return QFile::copy(from, to) && QFile::remove(from);
}

QString exportConverterNeededMessage(const QString& extension)
{
    return platform::localized("Writing %1 files needs LibreOffice (\"soffice\"), which was not found on this "
                               "computer. Install LibreOffice Writer and export again, or export as DOCX or RTF.")
        .arg(extension.toUpper());
}

} // namespace

PLMExportTextWriter::PLMExportTextWriter(PLMExportProjectPort& project, const PLMExportOptions& options)
    : m_project(project)
    , m_options(options)
{
}

MutableAttributedString PLMExportTextWriter::preparedText(const AttributedString& text, PLMExportFormat format) const
{
    // Script formats keep their linked comments at this stage. For the others they become inline
    // attributes, which the writers below work from.
    const bool script = format == PLMExportFormat::FDX || format == PLMExportFormat::Fountain;
    MutableAttributedString prepared = script
        ? MutableAttributedString(text)
        : JXAttributedStringPlumener::
            attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
                text, 1, m_project.footnoteMarker());
    // Removing comments strips annotations and linked notes; footnotes go as well only for
    // Fountain.
    if (m_options.removesComments)
        prepared
            = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
                prepared, true, format == PLMExportFormat::Fountain, true);
    // Links to web documents become hyperlinks before the program's own links are removed, so that
    // the removal does not take them first.
    m_project.replaceWebDocumentLinksWithHyperlinks(prepared);
    JXMutableAttributedStringPlumener::removePlumenerLinksFromRange(prepared, Range(0, prepared.length()));
    return prepared;
}

QVariantMap PLMExportTextWriter::documentAttributes(const QString& documentType) const
{
    // Made on the first call and kept, so files of one run carry the same creation and
    // modification time even if the export takes minutes.
    if (!m_pageAttributes) {
        const QDateTime now = QDateTime::currentDateTime();
        QVariantMap attributes {
            {platform::CreationTimeDocumentAttribute, now}, {platform::ModificationTimeDocumentAttribute, now}};
        if (const QString author = m_project.authorName(); !author.isEmpty())
            attributes.insert(platform::AuthorDocumentAttribute, author);
        m_pageAttributes = m_project.docAttributesWithPageSettingsFromAttributes(attributes);
    }
    // The type goes into a copy, so the kept attributes stay neutral and one writer can serve
    // several types.
    QVariantMap attributes = *m_pageAttributes;
    attributes.insert(platform::DocumentTypeDocumentAttribute, documentType);
    return attributes;
}

const QVariantMap& PLMExportTextWriter::RTFAttributes() const
{
    // Callers get a reference to the kept map and must copy it before adding options, as
    // writeRTF() does.
    if (!m_rtfAttributes)
        m_rtfAttributes = m_project.RTFAttributes();
    return *m_rtfAttributes;
}

MutableAttributedString PLMExportTextWriter::docxTextFromText(const AttributedString& text)
{
    MutableAttributedString docx(text);
    // New attributes are collected first and added after all the enumerations, so the text does
    // not change while its runs are being walked.
    QList<std::tuple<QString, QVariant, Range>> additions;
    const auto collect = [&](const QString& name, const std::function<void(const QVariant&, Range)>& add) {
        docx.enumerateAttribute(name, Range(0, docx.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && !value.isNull())
                add(value, range);
        });
    };
    collect(JXParagraphStyleIDAttributeName, [&](const QVariant& value, Range range) {
        additions.append({JXDocxParagraphStyleAttributeName, value, range});
    });
    collect(JXCharacterStyleIDAttributeName, [&](const QVariant& value, Range range) {
        additions.append({JXDocxCharacterStyleAttributeName, value, range});
    });
    // Only the range matters for inline notes: the value becomes a plain true. Annotations and
    // linked comments below share one attribute name, so where they overlap the second addition
    // changes nothing.
    collect(JXFootnoteAttributeName, [&](const QVariant&, Range range) {
        additions.append({JXDocxInlineFootnoteAttributeName, true, range});
    });
    collect(JXAnnotationAttributeName, [&](const QVariant&, Range range) {
        additions.append({JXDocxInlineCommentAttributeName, true, range});
    });
    collect(JXLinkedCommentAttributeName, [&](const QVariant&, Range range) {
        additions.append({JXDocxInlineCommentAttributeName, true, range});
    });
    collect(JXCommentAttributeName, [&](const QVariant& value, Range range) {
        const JXCommentRef comment = platform::identityObject<JXComment>(value);
        // A value that holds no comment object is passed over, and its range gets no mark.
        if (!comment)
            return;
        // A linked footnote takes its text along as the attribute's value. A comment gets only an
        // anchor, with its author when one is known.
        if (comment->isFootnote()) {
            additions.append({JXDocxLinkedFootnoteAttributeName, QVariant::fromValue(comment->text()), range});
            return;
        }
        QVariantMap anchor {{QStringLiteral("anchor"), true}};
        if (!comment->author().isEmpty())
            anchor.insert(JXDocxLinkedCommentAuthor, comment->author());
        additions.append({JXDocxInlineCommentAnchorAttributeName, anchor, range});
    });
    docx.beginEditing();
    for (const auto& [name, value, range] : additions)
        docx.addAttribute(name, value, range);
    docx.endEditing();
    return docx;
}

QString PLMExportTextWriter::writeText_toBasepath_makeUnique(
    const AttributedString& text, const QString& basePath, bool makeUnique, QString* error)
{
    return writeText_toBasepath_makeUnique_format(text, basePath, makeUnique, m_options.format, error);
}

// Returns the path written, which makeUnique may have changed, or an empty string with the reason
// in error. Callers must use the returned path, not build it from basePath.
QString PLMExportTextWriter::writeText_toBasepath_makeUnique_format(
    const AttributedString& source, const QString& basePath, bool makeUnique, PLMExportFormat format, QString* error)
{
    using Format = PLMExportFormat;
    // A waiting text named "Scene" is written as "Scene.rtf" now and becomes "Scene.docx" in the
    // batch. Plain RTF never waits, as it is already in its final format.
    const bool waits = format == Format::RTF
        ? false
        : m_options.usesBatchConversion && (format == Format::DOC || format == Format::DOCX || format == Format::ODT);
    QString extension = waits ? QStringLiteral("rtf") : PLMExportFormats::extensionForFormat(format);
    if (PLMExportFormats::isPlainTextFormat(format) && m_options.plainTextExtension)
        extension = *m_options.plainTextExtension;
    // The run's plain-text extension may be set but empty; the name then stays as it is, without a
    // trailing dot.
    QString path = extension.isEmpty() ? basePath : basePath + u'.' + extension;
    // The extension must be on the name by now, since uniqueness is looked for on the full path.
    if (makeUnique)
        path = JXFileManagerAdditions::uniquePathForPath(path);
    const MutableAttributedString text = preparedText(source, format);
    bool written = false;
    switch (format) {
    case Format::RTF:
        written = writeRTF(text, path, false, error);
        break;
    case Format::DOC:
    case Format::DOCX:
    case Format::ODT:
        // Leaves before the extension and tags are set: the RTF is only a step, and the batch sets
        // them on the final file. A failed write is not queued.
        if (waits) {
            written = writeRTF(text, path, true, error);
            if (written)
                m_waiting.append(path);
            return written ? path : QString();
        }
        // DOCX chooses its writer in writeDocx(). DOC and ODT go through the converter when it can
        // be used; without it DOC still has a fallback, but ODT has none and fails with a message.
        if (format == Format::DOCX) {
            written = writeDocx(text, path, error);
        } else if (JXAttributedStringAsposeConverters::canUseAsposeConverters()) {
            written = writeRichTextThroughConverter(text, path,
                format == Format::DOC ? platform::DocFormatTextDocumentType : platform::OpenDocumentTextDocumentType,
                error);
        } else if (format == Format::DOC) {
            // No Word 97 writer of its own: the RTF under the DOC name, which Word and LibreOffice open.
            written = writeRTF(text, path, true, error);
        } else {
            *error = exportConverterNeededMessage(extension);
        }
        break;
    case Format::RTFD: {
        // The package holds its pictures: linked ones are copied in.
        platform::MutableAttributedString embedded(text);
        m_project.embedLinkedImages(embedded);
        const AttributedString inlined = JXAttributedStringAdditions::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
                embedded, true, true, false, 6);
        const std::shared_ptr<platform::FileWrapper> package = platform::RtfWriter::writeRTFD(
            inlined, Range(0, inlined.length()), documentAttributes(platform::RTFDTextDocumentType));
        // There are two ways to fail: no package could be built, which has a message of its own,
        // or the package could not be written, which the system's error explains.
        platform::Error failure;
        written = package && package->writeToPath(path, false, &failure);
        if (!written)
            *error = package ? failure.localizedDescription()
                             : platform::localized("The text could not be written as RTFD.");
        break;
    }
    case Format::FCF:
        written = writeExportData(
            JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(text, m_project.FCFScriptElementFormats()),
            path, error);
        break;
    case Format::PlainText: {
        // Attachments are dropped first, as their placeholder characters would otherwise end up in
        // the file. Notes are put into the text because a plain file has no other place for them.
        const AttributedString inlined = JXAttributedStringAdditions::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
                JXAttributedStringAdditions::attributedStringWithoutAttachments(text), true, true, false, 0);
        written = writeExportData(inlined.string().toUtf8(), path, error);
        break;
    }
    case Format::HTML:
        written = writeHTML(text, &path, error);
        break;
    case Format::FDX:
        written = writeFDX(text, path, error);
        break;
    case Format::Fountain:
        written = writeExportData(m_project.fountainStringFromText(text).toUtf8(), path, error);
        break;
    case Format::MultiMarkdown:
        written = writeMultiMarkdown(text, &path, error);
        break;
    }
    if (!written)
        return QString();
    // Reached only after a successful write, when something exists at the path. That may be a
    // folder, as for RTFD or for MultiMarkdown with pictures.
    JXFileManagerExtensions::setHidesFileExtension_forFileAtPath(m_options.hidesExtension, path);
    applyTags(path);
    return path;
}

bool PLMExportTextWriter::writeRTF(const AttributedString& text, const QString& path, bool forBatch, QString* error)
{
    // A copy, so the Word options added for one file do not stay in the kept attributes. DOC
    // without a converter asks for them too, although nothing is converted later.
    QVariantMap rtfAttributes = RTFAttributes();
    if (forBatch)
        rtfAttributes.insert(JXRTFUseMSWordOptions, true);
    const std::optional<QByteArray> rtf
        = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, Range(0, text.length()), documentAttributes(platform::RTFTextDocumentType), rtfAttributes);
    if (!rtf) {
        *error = platform::localized("The text could not be written as RTF.");
        return false;
    }
    return writeExportData(*rtf, path, error);
}

bool PLMExportTextWriter::writeRichTextThroughConverter(
    const AttributedString& text, const QString& path, const QString& documentType, QString* error)
{
    QVariantMap attributes = documentAttributes(documentType);
    // The preference is read for each file, so it is not fixed at the start of a run as the page
    // attributes are.
    attributes.insert(JXSaveDOCAsDisguisedRTFDocumentAttribute,
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF")));
    attributes.insert(JXAsposeConvertersDownloadURLDocumentAttribute, PLMCompileDraftHelper::convertersPageURL());
    QVariantMap rtfAttributes = RTFAttributes();
    rtfAttributes.insert(JXRTFUseMSWordOptions, true);
    platform::Error failure;
    if (JXAttributedStringAsposeConverters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
            text, path, attributes, rtfAttributes, &failure))
        return true;
    *error = failure.localizedDescription();
    return false;
}

bool PLMExportTextWriter::writeDocx(const AttributedString& text, const QString& path, QString* error)
{
    namespace converters = JXAttributedStringAsposeConverters;
    const MutableAttributedString docx = docxTextFromText(text);
    // The converter is used when it is preferred, or when there is no direct writer and the
    // converter is available. In every other case the direct writer is tried.
    if (converters::shouldUseAsposeConvertersForDocx()
        || (!JXDocxWriting::hasWriter() && converters::canUseAsposeConverters()))
        return writeRichTextThroughConverter(docx, path, platform::OfficeOpenXMLTextDocumentType, error);
    // Kept for the run like the page attributes, and only made once a file really goes through the
    // direct writer.
    if (!m_docxAttributes) {
        m_docxAttributes
            = m_project.docxAttributesFromAttributes(documentAttributes(platform::OfficeOpenXMLTextDocumentType));
        // Each file is new in the export's own folder, which goes to the disk once at the end.
        m_docxAttributes->insert(JXDocxWritesNewFileWithoutWaiting, true);
    }
    const QVariantMap& attributes = *m_docxAttributes;
    platform::Error failure;
    if (JXDocxWriting::writeToDocxAtURL_attributes_error(docx, path, attributes, &failure))
        return true;
    *error = failure.localizedDescription();
    return false;
}

bool PLMExportTextWriter::writeHTML(const AttributedString& source, QString* path, QString* error)
{
    QVariantMap attributes = PLMPreferences::defaultHTMLAttributes();
    attributes.insert(platform::DocumentTypeDocumentAttribute, platform::HTMLTextDocumentType);
    // HTML pages carry their annotations and footnotes in the running text, as plain text does,
    // but here the attachments are kept.
    const AttributedString text = JXAttributedStringAdditions::
        attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
            source, true, true, false, 0);
    bool written = false;
    // Clears what an earlier write left behind; otherwise a failure here for another reason could
    // be reported as a full disk.
    platform::clearLastWriteFailure();
    if (m_options.singleFileOnly) {
        written = JXAttributedStringHTMLAdditions::writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(
            text, *path, attributes);
    } else {
        if (textHasAttachments(text)) {
            // The pictures of every page of the folder share one images folder beside them.
            const QString name = platform::localized("Images");
            const QString folder = QFileInfo(*path).dir().filePath(name);
            // The folder is made on first need and used again by later pages: "Part/Scene.html"
            // uses "Part/Images", where "Images" stands for the localized name. If it cannot be
            // had, the attributes stay unset and the page is written without a shared folder.
            if ((QFileInfo(folder).isDir() || QDir().mkpath(folder)) && QFileInfo(folder).isDir()) {
                attributes.insert(JXAttributedStringHTMLAdditions::JXHTMLImagesFolderDocumentAttribute, folder);
                attributes.insert(JXAttributedStringHTMLAdditions::JXHTMLImagesFolderSubpathDocumentAttribute, name);
            }
        }
        written = JXAttributedStringHTMLAdditions::writeHTMLToFile_documentAttributes_imagesSubpaths(
            text, *path, attributes);
    }
    // The writers between say only that the page or one of its pictures was not written: a full disk is named.
    if (!written)
        *error = platform::lastWriteFailureWasDiskFull() ? platform::diskFullDescription(*path)
                                                         : platform::localized("The HTML file could not be written.");
    return written;
}

bool PLMExportTextWriter::writeMultiMarkdown(const AttributedString& source, QString* path, QString* error)
{
    const AttributedString text
        = m_options.convertsRichTextToMultiMarkdown ? m_project.richTextConvertedToMultiMarkdown(source) : source;
    // Filled while the Markdown is made, so it can be tested only after that call. Whether it is
    // empty decides between a single file and a folder.
    QVariantList images;
    const QByteArray markdown
        = m_project.multiMarkdownStringFromText(text, m_options.removesComments, &images).toUtf8();
    if (images.isEmpty())
        return writeExportData(markdown, *path, error);
    // With pictures the path becomes a folder holding the text and the pictures.
    const QString folder = *path;
    if (!QDir().mkpath(folder)) {
        *error = platform::localized("The folder \"%1\" could not be made.").arg(folder);
        return false;
    }
    // The text takes the folder's own name: "Scene.md" becomes a folder holding "Scene.md" and the
    // pictures.
    if (!writeExportData(markdown, QDir(folder).filePath(QFileInfo(folder).fileName()), error))
        return false;
    QSet<QByteArray> written;
    for (const QVariant& image : images) {
        const QVariantMap map = image.toMap();
        const QByteArray data = map.value(QStringLiteral("OriginalContent")).toByteArray();
        // Only a name: a picture never lands outside the folder.
        const QString name = QFileInfo(map.value(QStringLiteral("ExportFileName")).toString()).fileName();
        // Without a usable name there is nothing to write to, and a leading dot would make a
        // hidden file; such pictures are passed over and the export goes on.
        if (name.isEmpty() || name.startsWith(u'.'))
            continue;
        const QString imagePath = QDir(folder).filePath(name);
        const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
        // Equal content alone is no reason to skip: a picture used under two names needs both
        // files, as the text refers to each. Only when a file of this name is there too is the
        // second write spared.
        if (written.contains(digest) && QFileInfo::exists(imagePath))
            continue;
        if (!writeExportData(data, imagePath, error))
            return false;
        written.insert(digest);
    }
    return true;
}

bool PLMExportTextWriter::writeFDX(const AttributedString& source, const QString& path, QString* error)
{
    AttributedString text = source;
    // preparedText() leaves linked notes alone for scripts, so those that survived the stripping
    // are converted here.
    if (m_options.removesComments)
        text = JXAttributedStringPlumener::
            attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
                source, 0, m_project.footnoteMarker());
    const QList<QVariantMap> elements = m_project.FDXScriptElements();
    JXFDXConverter converter;
    // The project's elements are withheld from the converter when the defaults are wanted, but
    // they are still needed below to give the text its script attributes.
    if (!m_options.usesDefaultFDXElements)
        converter.setScriptElements(elements);
    converter.setRevisionColors(m_project.FDXRevisionColors());
    converter.setAttributedString(JXFDXConverter::attributedStringWithFDXScriptAttributes(text, elements));
    const std::optional<QByteArray> data = converter.FDXData();
    if (!data) {
        *error = platform::localized("The script could not be written.");
        return false;
    }
    return writeExportData(*data, path, error);
}

void PLMExportTextWriter::applyTags(const QString& path) const
{
    // A file system without extended attributes keeps the file untagged; nothing is lost by that.
    if (!m_options.tagNames.isEmpty())
        JXFileManagerExtensions::setTagNames_forFileAtPath(m_options.tagNames, path);
}

void PLMExportTextWriter::batchConvertWaitingFiles(QStringList* failures)
{
    // Nothing is waiting, so failures stays untouched and no temporary folder is made.
    if (m_waiting.isEmpty())
        return;
    using Format = PLMExportFormat;
    const QString extension = m_options.format == Format::ODT ? QStringLiteral("odt")
        : m_options.format == Format::DOC                     ? QStringLiteral("doc")
                                                              : QStringLiteral("docx");
    // completeBaseName() drops only the last suffix, so "Part 1.2.rtf" becomes "Part 1.2.docx" and
    // keeps its number.
    const auto target = [&](const QString& rtf) {
        const QFileInfo info(rtf);
        return info.dir().filePath(info.completeBaseName() + u'.' + extension);
    };
    // Starts with every file, so that without a temporary folder all of them go to the fallback
    // below.
    QStringList unconvertedFiles = m_waiting;
    // The folder and what is left in it are deleted when this function ends, so each result has to
    // be moved out before then.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("AsposeExport-XXXXXX")));
    if (folder.isValid()) {
        std::optional<QStringList> unconverted;
        const std::optional<QMap<QString, QString>> converted = JXAttributedStringAsposeConverters::
            convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(m_waiting, extension,
                folder.path(),
                {{JXAsposeConvertersDownloadURLDocumentOption, PLMCompileDraftHelper::convertersPageURL()}},
                &unconverted);
        unconvertedFiles.clear();
        for (const QString& rtf : m_waiting) {
            const QString output = converted ? converted->value(rtf) : QString();
            // A file counts as converted when the converter names an output, that output is not
            // empty and the move succeeds. The RTF is deleted only after that, so the text is on
            // disk at every moment.
            if (!output.isEmpty() && QFileInfo(output).size() > 0 && moveExportedFile(output, target(rtf))) {
                QFile::remove(rtf);
                JXFileManagerExtensions::setHidesFileExtension_forFileAtPath(m_options.hidesExtension, target(rtf));
                applyTags(target(rtf));
            } else {
                unconvertedFiles.append(rtf);
            }
        }
    }
    for (const QString& rtf : unconvertedFiles) {
        bool done = false;
        // The fallback depends on the format: DOC takes the RTF under the new name, DOCX is made
        // by the direct writer from the RTF read back, and ODT has none and is reported.
        if (m_options.format == Format::DOC) {
            done = moveExportedFile(rtf, target(rtf));
        } else if (m_options.format == Format::DOCX && JXDocxWriting::hasWriter()) {
            QFile file(rtf);
            std::optional<MutableAttributedString> text;
            // A file that cannot be opened leaves the text unset and so counts as not done.
            if (file.open(QIODevice::ReadOnly))
                text = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                    file.readAll(), nullptr, RTFAttributes());
            file.close();
            QString error;
            // The RTF holds text that preparedText() has already been through, so writeDocx() is
            // called directly. Its own error text is not passed on; the message below stands for
            // it.
            done = text && writeDocx(*text, target(rtf), &error);
            if (done)
                QFile::remove(rtf);
        }
        if (done) {
            JXFileManagerExtensions::setHidesFileExtension_forFileAtPath(m_options.hidesExtension, target(rtf));
            applyTags(target(rtf));
        } else {
            // Its RTF stays: the text is not lost, only not in the format asked for.
            failures->append(platform::localized("%1: could not be converted to %2; the RTF file is kept.")
                                 .arg(QFileInfo(rtf).fileName(), extension.toUpper()));
            // The kept RTF gets the tags but not the hidden extension, so its name shows that it
            // is not in the chosen format.
            applyTags(rtf);
        }
    }
    // Emptied even when some files failed, so a second call neither converts nor reports them
    // again.
    m_waiting.clear();
}
