/*
 * Turns a text file of many formats into attributed text for the import run. The format is chosen
 * by extension, or by the leading bytes when there is none, and each format has its own reader,
 * with an outside converter used for word processor files where available. The public entry points
 * lead to one reading routine, whose result is then cleaned of stray control characters and has
 * its links converted. An empty optional means that nothing could be read, while files with a
 * known problem are also noted for the run's closing message. Reading a screenplay in FDX form has
 * a side effect: its locations and characters join the project's auto-complete lists.
 */
#include "app/importpanels/PLMImportPanelsController.h"

#include "app/importpanels/PLMImportFileProblems.h"

#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/script/JXFCFReader.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainReader.h"
#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXImportedControlCharacters.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/HtmlReader.h"
#include "platform/text/io/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace {

// A file without an extension by what it holds, in place of the classic file type codes.
QString contentKindOfFile(const QByteArray& data)
{
    // Only the start of the data is compared, so the answer picks a reader and does not prove that
    // the rest is valid.
    if (platform::RtfReader::looksLikeRTF(data))
        return QStringLiteral("rtf");
    if (data.startsWith("\xD0\xCF\x11\xE0"))
        return QStringLiteral("doc");
    if (data.startsWith("PK\x03\x04"))
        return QStringLiteral("docx");
    // Empty means that no rich format was recognised. readsAsPlainText() tests for exactly this,
    // and readTextFile() then falls through to its plain text ending.
    return QString();
}

// Rich text of a format found from the bytes (RTF, a web page), else plain text; what decoding the text mended is
// noted for the run's closing message.
std::optional<platform::MutableAttributedString> textByDetectingFormat(const QByteArray& data, const QString& path,
    const platform::Attributes& plainTextAttributes, PLMImportFileProblems& problems)
{
    if (platform::RtfReader::looksLikeRTF(data)) {
        if (std::optional<platform::AttributedString> text = platform::RtfReader::read(data))
            return platform::MutableAttributedString(*text);
        // Data that looks like RTF but can't be parsed fails here; going on would import the raw
        // RTF codes as if they were prose.
        return std::nullopt;
    }
    const std::optional<platform::TextDecoding::TextFileReading> reading
        = platform::TextDecoding::readTextFileData(data);
    if (!reading)
        return std::nullopt;
    problems.noteMendedReading(path, *reading);
    const QString& decoded = reading->text;
    // The tag may stand anywhere, in any letter case, so a doctype or comment before it does no
    // harm. If the HTML reader gives nothing, the decoded source is kept as plain text.
    if (decoded.contains(QLatin1String("<html"), Qt::CaseInsensitive)) {
        // The base is the file itself, which lets the reader work out the folder that pictures
        // with relative paths are found in.
        const QUrl base = QUrl::fromLocalFile(path);
        const platform::HtmlReader::Pictures pictures {{}, platform::HtmlReader::folderOfBaseURL(base),
            JXAttributedStringAdditions::missingImageTextForHTMLPicture_attributes};
        if (std::optional<platform::AttributedString> page
            = platform::HtmlReader::read(decoded, base, std::nullopt, pictures))
            return platform::MutableAttributedString(*page);
    }
    return platform::MutableAttributedString(decoded, plainTextAttributes);
}

} // namespace

// Built on the first call and returned by reference from then on, so the values are fixed for the
// life of the process.
const QVariantMap& PLMImportPanelsController::asposeDocOptions()
{
    // Where to get LibreOffice, the outside converter of this platform.
    static const QVariantMap options {
        {JXAsposeConvertersDownloadURLDocumentOption, PLMPreferenceFolders::converterDownloadPageURL()},
        {JXRemoveNonImageAttachmentsDocumentOption, true}};
    return options;
}

// Judges by the suffix alone and never opens the file. A name without a suffix counts as plain
// text here, even if it holds RTF, whereas readsAsPlainText() looks at the bytes in that case.
bool PLMImportPanelsController::isPlainTextFamilyFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    static const QStringList rich {QStringLiteral("rtfd"), QStringLiteral("rtf"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt")};
    return !rich.contains(extension);
}

std::optional<platform::MutableAttributedString> PLMImportPanelsController::attributedStringFromTextFileAtPath(
    const QString& path)
{
    return attributedStringFromTextFileAtPath_RTFAttributes(
        path, PLMImportProjectPort::of(m_project).RTFImportAttributes());
}

// Expects the extension in lower case, as the comparison is exact: "docx" gives false, "txt" gives
// true. With an empty extension the first 4096 bytes decide, which avoids loading a huge file just
// to learn its kind.
bool PLMImportPanelsController::readsAsPlainText(const QString& path, const QString& extension)
{
    static const QStringList richKinds {QStringLiteral("rtf"), QStringLiteral("rtfd"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt")};
    if (!extension.isEmpty())
        return !richKinds.contains(extension);
    QFile file(path);
    // With false the plain text size limit is not applied, and the caller's own read then deals
    // with the file.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return contentKindOfFile(file.read(4096)).isEmpty();
}

std::optional<platform::MutableAttributedString>
PLMImportPanelsController::attributedStringFromTextFileAtPath_RTFAttributes(
    const QString& path, const QVariantMap& RTFAttributes)
{
    // Needs a starting value, because readTextFile() can return before it sets the flag.
    bool plainTextFamily = false;
    std::optional<platform::MutableAttributedString> text = readTextFile(path, RTFAttributes, &plainTextFamily);
    // Text of zero length is passed on as a value, so callers can tell an empty file from one that
    // could not be read.
    if (!text || text->length() == 0)
        return text;
    // Cleaning goes first, so the link conversion works on text without the stray characters.
    JXImportedControlCharacters::removeStrayControlCharacters(*text);
    PLMImportProjectPort::of(m_project).convertLinksInImportedText(*text, plainTextFamily);
    return text;
}

// Tries the cases in a fixed order: known problems, converted copies, RTFD packages, then single
// files by extension. Problems are noted under requestedPath, the name of the source file, even
// when another file is read. The flag is set to true only once the rich formats are ruled out, and
// tells the caller how to convert links.
std::optional<platform::MutableAttributedString> PLMImportPanelsController::readTextFile(
    const QString& requestedPath, const QVariantMap& RTFAttributes, bool* plainTextFamily)
{
    // A locked or oversized file is named in the closing message, never read as an empty or unsupported one.
    if (const std::optional<PLMImportFileProblems::Kind> problem
        = PLMImportFileProblems::problemBeforeReading(requestedPath)) {
        m_fileProblems.note(*problem, requestedPath);
        return std::nullopt;
    }
    // A file the run's batch converted is read from its DOCX copy.
    const QString path = m_convertedTextFileLocations.value(requestedPath, requestedPath);
    QString extension = QFileInfo(path).suffix().toLower();
    // The check uses the path really read, so a converted file is judged by its copy and not by
    // its source. A type outside the accepted list ends the read without a note.
    const QString type = PLMAcceptableTextTypes::typeForFileAtPath(path);
    if (!PLMAcceptableTextTypes::type_conformsToOneOf(type, PLMAcceptableTextTypes::acceptableTextTypes()))
        return std::nullopt;
    *plainTextFamily = false;
    if (path != requestedPath) {
        // The converter's own DOCX is checked for its size only: its archive is the converter's making.
        if (QFileInfo(path).size() > platform::MaximumReadFileSize) {
            m_fileProblems.note(PLMImportFileProblems::Kind::TooLarge, requestedPath);
            return std::nullopt;
        }
        // The converter's DOCX keeps every frame's text and the pictures, which its RTF loses.
        if (std::optional<platform::MutableAttributedString> text
            = JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
                QUrl::fromLocalFile(path), PLMImportProjectPort::of(m_project).docxImportOptions(), nullptr, nullptr))
            return text;
        // A DOCX the reader refuses: the converter's RTF of the source, the one other way it has.
        const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("AsposeConversion-XXXXXX")));
        // The temporary folder is deleted when this block is left, so the RTF has to be read into
        // memory before returning.
        const QString rtf = folder.filePath(QStringLiteral("converted.rtf"));
        if (!folder.isValid()
            || !JXAttributedStringAsposeConverters::convertFileUsingAspose_toFile_embedDocxFonts(
                requestedPath, rtf, false))
            return std::nullopt;
        platform::Error readError;
        const std::optional<QByteArray> converted = platform::readFileContents(rtf, &readError);
        if (!converted) {
            // Only excess size is noted; other read errors just give no text.
            if (readError.code == platform::FileReadTooLargeError)
                m_fileProblems.note(PLMImportFileProblems::Kind::TooLarge, requestedPath);
            return std::nullopt;
        }
        return JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
            *converted, nullptr, RTFAttributes);
    }

    // From here on path and requestedPath are the same. An RTFD is a directory, so it has to be
    // handled before the code below, which reads the path as a single file.
    if (extension == QLatin1String("rtfd")) {
        const std::shared_ptr<platform::FileWrapper> package = platform::FileWrapper::fromPath(path);
        std::optional<platform::MutableAttributedString> text = package
            ? JXAttributedStringAdditions::initWithExtendedRTFDFileWrapper_documentAttributes(*package, nullptr)
            : std::nullopt;
        if (!text)
            return std::nullopt;
        return JXAttributedStringAdditions::attributedStringByRemovingNonImageAttachments(*text);
    }

    // This limit is for plain text only; an RTF or DOCX file of the same size goes on. It is
    // tested before the contents are loaded, and an extensionless file is sorted by its first
    // bytes.
    if (QFileInfo(path).size() > PLMImportFileProblems::MaximumPlainTextFileSize && readsAsPlainText(path, extension)) {
        m_fileProblems.note(PLMImportFileProblems::Kind::TextTooLarge, requestedPath);
        return std::nullopt;
    }
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    // Gives an extensionless file a branch below: one starting with the PK signature becomes
    // "docx" and is treated like a named DOCX, while an unrecognised one stays empty and ends as
    // plain text.
    if (extension.isEmpty())
        extension = contentKindOfFile(*data);
    // Files in this set bypass the converter below and go straight to the built-in ways of
    // reading.
    const bool unconverted = m_textFilesUnsupportedByAspose.contains(requestedPath);

    if (extension == QLatin1String("rtf")) {
        QVariantMap documentAttributes;
        std::optional<platform::MutableAttributedString> text
            = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                *data, &documentAttributes, RTFAttributes);
        // Text read only in part is still returned; the note tells the user that some of it is
        // absent.
        if (text && documentAttributes.value(platform::TextLeftUnreadDocumentAttribute).toBool())
            m_fileProblems.note(PLMImportFileProblems::Kind::ReadInPart, requestedPath);
        return text;
    }
    if (extension == QLatin1String("doc") || extension == QLatin1String("docx") || extension == QLatin1String("odt")) {
        // DOCX has a condition of its own because there is a built-in reader for it, while DOC and
        // ODT use the converter whenever it can be used.
        const bool useConverters = !unconverted
            && (extension == QLatin1String("docx")
                    ? JXAttributedStringAsposeConverters::shouldUseAsposeConvertersForDocx()
                    : JXAttributedStringAsposeConverters::canUseAsposeConverters());
        if (useConverters) {
            // The converter's answer is final: if it gives no text, the readers below are not
            // tried.
            return JXAttributedStringAsposeConverters::
                initWithRichTextFile_options_documentAttributes_RTFAttributes_error(
                    path, asposeDocOptions(), nullptr, RTFAttributes, nullptr);
        }
        // A refusal by this reader is not yet a failure, as a file named .docx may hold RTF and is
        // tested for that next.
        if (extension == QLatin1String("docx")) {
            if (std::optional<platform::MutableAttributedString> text
                = JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
                    QUrl::fromLocalFile(path), PLMImportProjectPort::of(m_project).docxImportOptions(), nullptr,
                    nullptr))
                return text;
        }
        // Without the converter only what the bytes show can be read (a Word file that is RTF inside).
        if (platform::RtfReader::looksLikeRTF(*data))
            return textByDetectingFormat(
                *data, path, PLMImportProjectPort::of(m_project).plainTextImportAttributes(), m_fileProblems);
        return std::nullopt;
    }

    *plainTextFamily = true;
    // The contents decide here: RTF or a web page inside the file becomes rich text, and other XML
    // is kept as plain text with its tags visible.
    if (extension == QLatin1String("xml"))
        return textByDetectingFormat(
            *data, path, PLMImportProjectPort::of(m_project).plainTextImportAttributes(), m_fileProblems);
    if (extension == QLatin1String("fcf")) {
        return JXFCFReader::attributedStringWithFCFData_scriptElementFormats(
            *data, PLMProjectFormatsPort::of(m_project).FCFScriptElementFormats());
    }
    if (extension == QLatin1String("fdx")) {
        // The element formats, margin and revision colours are set before the data is parsed, so
        // that they are in place when the text is built.
        JXFDXConverter converter(PLMProjectFormatsPort::of(m_project).FDXScriptElements());
        converter.setLeftMargin(1.0);
        converter.setRevisionColors(PLMImportProjectPort::of(m_project).FDXRevisionColors());
        if (!converter.setAttributedStringFromFDXData(*data) || !converter.attributedString())
            return std::nullopt;
        platform::MutableAttributedString text
            = JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(*converter.attributedString());
        // Reached only once the script text has been read, so a file that fails leaves the
        // auto-complete lists alone. A file without such lists still returns its text.
        if (converter.setAutoCompleteListsFromFDXData(*data))
            importAutoCompletionsFromFDXConverter(converter);
        return text;
    }
    if (extension == QLatin1String("fountain") || extension == QLatin1String("spmd")) {
        // Decoded strictly as UTF-8, unlike the plain text below; data that can't be decoded this
        // way gives no text. In the call that follows, true keeps scene properties inline and
        // false leaves the temporary scene attributes in place.
        const std::optional<QString> fountain = platform::TextDecoding::stringFromUTF8Data(*data);
        if (!fountain)
            return std::nullopt;
        return JXFountainReader::
            attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
                *fountain, PLMProjectFormatsPort::of(m_project).fountainDocumentAttributes(), true, false);
    }
    // Any accepted extension without a branch of its own ends here, as does an extensionless file
    // of no recognised kind. Repairs made while decoding are noted, so the user learns that the
    // text may differ from the file.
    const std::optional<platform::TextDecoding::TextFileReading> plain
        = platform::TextDecoding::readTextFileData(*data);
    if (!plain)
        return std::nullopt;
    m_fileProblems.noteMendedReading(requestedPath, *plain);
    return platform::MutableAttributedString(
        plain->text, PLMImportProjectPort::of(m_project).plainTextImportAttributes());
}

// Adds the converter's locations and characters to the project's lists, each under the scope of
// the matching script element. A list that is absent or empty is skipped.
void PLMImportPanelsController::importAutoCompletionsFromFDXConverter(const JXFDXConverter& converter)
{
    // The scope is the first element of the kind among the converter's elements, or -1.
    const auto scopeOfElement = [&](const std::function<bool(const QString&)>& matches) -> qint64 {
        // Type names are lowered before matching, so the tests passed in must use lower case. With
        // the types "General", "Scene Heading" and "Action", the scene heading test gives scope 1.
        const QList<QVariantMap>& elements = converter.scriptElements();
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (matches(elements.at(i).value(FDXElementTypeAttributeName).toString().toLower()))
                return i;
        }
        return -1;
    };
    if (converter.locationList() && !converter.locationList()->isEmpty()) {
        // Locations need the exact type name. If no element has it, the words are still added,
        // with scope -1.
        const qint64 scope = scopeOfElement([](const QString& type) { return type == QLatin1String("scene heading"); });
        for (const QString& location : *converter.locationList())
            PLMImportProjectPort::of(m_project).addWordToAutoCompleteList_scope(location, scope);
    }
    if (converter.characterList() && !converter.characterList()->isEmpty()) {
        // Here a type only has to contain "character", so a longer name with that word matches as
        // well; the first such element wins.
        const qint64 scope
            = scopeOfElement([](const QString& type) { return type.contains(QLatin1String("character")); });
        for (const QString& character : *converter.characterList())
            PLMImportProjectPort::of(m_project).addWordToAutoCompleteList_scope(character, scope);
    }
}
