#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Keys of the reading, writing and batch options (document attributes when writing).
// The page that tells how to set up the converter; with it a missing converter offers the prompt.
inline const QString JXAsposeConvertersDownloadURLDocumentOption = QStringLiteral("JXAsposeConvertersDownloadURL");
inline const QString JXAsposeConvertersDownloadURLDocumentAttribute = QStringLiteral("JXAsposeConvertersDownloadURL");
// Boolean: after reading an RTFD package keep only the image attachments.
inline const QString JXRemoveNonImageAttachmentsDocumentOption
    = QStringLiteral("JXRemoveNonImageAttachmentsDocumentOption");
// Boolean: fonts are embedded in the DOCX written.
inline const QString JXAsposeDocxEmbedFontsDocumentAttribute = QStringLiteral("JXAsposeDocxEmbedFonts");
inline const QString JXAsposeDocxEmbedFontsDocumentOption = QStringLiteral("JXAsposeDocxEmbedFonts");
// Boolean: a DOC written without the converter is the RTF data under the DOC name. There is no other Word 97
// writer, so that is the alternative offered for DOC whether or not the attribute is set.
inline const QString JXSaveDOCAsDisguisedRTFDocumentAttribute
    = QStringLiteral("JXSaveDOCAsDisguisedRTFDocumentAttribute");

// Word and OpenOffice documents read and written through the outside converter (JXAsposePanelsController):
// a document is converted to DOCX and read by the framework's DOCX reader (to RTF and the extended RTF reader
// when that DOCX cannot be read); a text is written as extended RTF and
// converted. Every run works on copies in a private temporary folder (so that names of any characters, or
// two sources of one name, never meet) and replaces a destination only once a non-empty output exists.
namespace JXAttributedStringAsposeConverters {

// Whether the converter is there (DOC and ODT go through it).
JX_EXPORT bool canUseAsposeConverters();
// Whether DOCX goes through it too: the user chose so and it is there.
JX_EXPORT bool shouldUseAsposeConvertersForDocx();
// Whether a conversion can run now; without the converter and with a page, the "LibreOffice is needed"
// prompt is offered and the converter looked for again.
JX_EXPORT bool shouldUseAsposeConverters_downloadURL(const QString& pageURL);

// The types the converter writes: "rtf", "doc", "docx", "odt", "pdf" and "txt" (lower case).
JX_EXPORT bool isConvertibleFileType(const QString& type);
// The kind of document at the path by its extension (lower case); without one, by its contents: "rtf",
// "doc", "docx", "odt" or the empty string.
JX_EXPORT QString fileTypeOfFileAtPath(const QString& path);

// Converts one file to the type of the destination's extension; whether the destination now holds the
// output. A failed run leaves an existing destination as it was.
JX_EXPORT bool convertFileUsingAspose_toFile_embedDocxFonts(
    const QString& source, const QString& destination, bool embedDocxFonts);
// Converts the files in one run into the folder, each output named after its source with the type as
// extension; answers source path to output path for those converted (a later source whose name is taken
// gets a numbered name).
JX_EXPORT QMap<QString, QString> convertFilesUsingAspose_fileType_destinationDirectory_embedDocxFonts(
    const QStringList& sources, const QString& type, const QString& folder, bool embedDocxFonts);
// Every file of the folder converted into that folder.
JX_EXPORT void convertContentsOfDirectoryUsingAspose_fileType_embedDocxFonts(
    const QString& folder, const QString& type, bool embedDocxFonts);
// The batch of RTF files: source path to output path, or nothing when none was converted; the sources
// without output go to unconverted (nothing when every source was converted).
JX_EXPORT std::optional<QMap<QString, QString>>
convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(const QStringList& sources,
    const QString& type, const QString& folder, const QVariantMap& options, std::optional<QStringList>* unconverted);
// The files of the folder: file name to output path, or nothing.
JX_EXPORT std::optional<QMap<QString, QString>> convertRichTextFilesInDirectory_toFileType_asposeOptions(
    const QString& folder, const QString& type, const QVariantMap& options);

// The text of an RTF, RTFD, DOC, DOCX or ODT file; nothing (and the error) when it cannot be read.
JX_EXPORT std::optional<platform::MutableAttributedString>
initWithRichTextFile_options_documentAttributes_RTFAttributes_error(const QString& path, const QVariantMap& options,
    QVariantMap* documentAttributes, const QVariantMap& RTFAttributes, platform::Error* error);
// Writes the text as RTF, RTFD, DOC, DOCX, ODT or PDF by the path's extension. A user who cancels the choice
// of another converter gets NO and the user-cancelled error; nothing is written then.
JX_EXPORT bool writeToRichTextFile_documentAttributes_RTFAttributes_error(const platform::AttributedString& text,
    const QString& path, const QVariantMap& documentAttributes, const QVariantMap& RTFAttributes,
    platform::Error* error);

} // namespace JXAttributedStringAsposeConverters
