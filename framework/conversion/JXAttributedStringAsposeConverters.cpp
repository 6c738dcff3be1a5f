/*
 * Converts documents between file formats by running LibreOffice as an outside process, and loads
 * or saves attributed text through it or through the program's own RTF and DOCX code. A conversion
 * copies its inputs into a Workspace, runs the converter on the copies, checks each output and
 * only then writes it to its destination, so a run that fails leaves the destination as it was.
 * Loading and saving choose their road by the file's type and fall back on another one, partly
 * after asking the user. The shared panels controller supplies the converter program, its profile
 * and its time limit to each run.
 */
#include "JXAttributedStringAsposeConverters.h"

#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXExternalLinksRemover.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXZipArchiveSizeCheck.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <unistd.h>

using platform::AttributedString;
using platform::MutableAttributedString;

namespace jxasposeconverters {

const QStringList& convertibleTypes()
{
    // The types a conversion may produce, in lower case; isConvertibleFileType lowers its argument
    // to match. "rtfd" is not among them, so loading and saving treat it on their own.
    static const QStringList types {QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("docx"),
        QStringLiteral("odt"), QStringLiteral("pdf"), QStringLiteral("txt")};
    return types;
}

// The output filter of each type, so that Writer's own filter is used whatever the input was.
QString convertToArgument(const QString& type)
{
    // The part before the first colon is the extension the converter gives its output, so it must
    // stay the type itself for Workspace::outputFor to find the file.
    if (type == QLatin1String("doc"))
        return QStringLiteral("doc:MS Word 97");
    if (type == QLatin1String("docx"))
        return QStringLiteral("docx:MS Word 2007 XML");
    if (type == QLatin1String("odt"))
        return QStringLiteral("odt:writer8");
    if (type == QLatin1String("pdf"))
        return QStringLiteral("pdf:writer_pdf_Export");
    if (type == QLatin1String("rtf"))
        return QStringLiteral("rtf:Rich Text Format");
    // Names the encoding, so that the text comes out as UTF-8 whatever the locale.
    if (type == QLatin1String("txt"))
        return QStringLiteral("txt:Text (encoded):UTF8");
    return type;
}

platform::Error makeError(const char* description, const QString& suggestion)
{
    // The description is translated here, while the suggestion must come in translated already,
    // since some suggestions have a file type filled in.
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized(description), suggestion);
}

// A private folder for one conversion: the inputs are copied in under plain names, the outputs land beside.
// A zipped document (DOCX, ODT) is outside input, and the converter unpacks whatever it declares: one beyond
// the size rules never reaches it.
bool zipSizesAreSound(const QString& source, platform::Error* error)
{
    QFile file(source);
    // True means only that there is nothing to object to: a file that cannot be opened, is shorter
    // than four bytes or is no zip archive passes here, and the code that reads it next deals with
    // it.
    if (!file.open(QIODevice::ReadOnly) || file.read(4) != QByteArrayLiteral("PK\x03\x04"))
        return true;
    file.close();
    return JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(source, QString(), error);
}

// Holds the files of one conversion for as long as the object lives. The folder is deleted with
// it, so outputs must be read or placed before it goes out of scope.
class Workspace {
public:
    Workspace()
        : m_folder(folderTemplate())
    {
        if (m_folder.isValid()) {
            // Inputs and outputs lie apart, so that converting a DOCX to DOCX does not write
            // "in-1.docx" over its own source.
            QDir(m_folder.path()).mkdir(QStringLiteral("in"));
            QDir(m_folder.path()).mkdir(QStringLiteral("out"));
            QDir(m_folder.path()).mkdir(QStringLiteral("tmp"));
        }
    }
    bool isValid() const { return m_folder.isValid(); }
    QString inputFolder() const { return m_folder.path() + QStringLiteral("/in"); }
    QString outputFolder() const { return m_folder.path() + QStringLiteral("/out"); }
    // The converter's own temporary files ("lu*.tmp") go here, and with the folder.
    QString converterTemporaryFolder() const { return m_folder.path() + QStringLiteral("/tmp"); }
    // Copies the source in as "in-<n>.<type>", without the external links the converter would resolve;
    // the copy's path, or empty when it failed or the document is none the converter may be given.
    QString addInput(const QString& source, const QString& type)
    {
        // Numbered names keep sources of the same name from different folders apart and put no odd
        // characters before the converter. The count rises before the checks, so a refused source
        // leaves a gap but no number is used twice.
        const QString copy = QStringLiteral("%1/in-%2.%3").arg(inputFolder()).arg(++m_count).arg(type);
        // An archive whose sizes do not hold is never unpacked, not even by the converter.
        if (!zipSizesAreSound(source, nullptr))
            return QString();
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray data = file.readAll();
        std::optional<QByteArray> input = JXExternalLinksRemover::documentDataWithoutExternalLinks(data);
        // Plain text and PDF link nothing; as anything else they are looked at as what they hold.
        if (!input && (type == QLatin1String("txt") || type == QLatin1String("pdf")) && !data.trimmed().startsWith('<')
            && !data.trimmed().startsWith('{'))
            input = data;
        if (!input) {
            qWarning("Document conversion refused: %s is no document the converter reads", qPrintable(source));
            return QString();
        }
        // The path is given back only when the whole copy has been written, so a path that is not
        // empty stands for a complete input.
        return platform::writeDataToFileAtomically(*input, copy) ? copy : QString();
    }
    QString outputFor(const QString& input, const QString& type) const
    {
        // Follows the converter's own naming, which keeps the base name and changes the extension:
        // "in/in-2.doc" converted to PDF is expected as "out/in-2.pdf".
        return outputFolder() + u'/' + QFileInfo(input).completeBaseName() + u'.' + type;
    }

private:
    // The folder names this process, so that a run killed halfway (whose folder holds the whole manuscript)
    // leaves it to the next one, with the converter profile of the killed run; the names of an older version,
    // without a process, go after a day.
    static QString folderTemplate()
    {
        // The six characters at the end are the random part that QTemporaryDir puts in place of
        // its template's X's. The owner part is optional, so that folders named without a process
        // match as well.
        static const QRegularExpression leftover(QStringLiteral("^plm-convert(?:er)?-(?:(?<owner>%1)-)?[A-Za-z0-9]{6}$")
                                                     .arg(platform::temporaryOwnerTokenPattern()));
        // Runs while the constructor is still choosing the folder's name, so this workspace's own
        // folder does not exist yet.
        platform::removeTemporariesOfEndedOwners(QDir::tempPath(), leftover, 24 * 60 * 60);
        return platform::ownedTemporaryTemplate(QDir::tempPath(), QStringLiteral("plm-convert-"));
    }

    QTemporaryDir m_folder;
    // Raised before use, so the first input is "in-1".
    int m_count = 0;
};

// What a run says about itself, not about its outputs: whether one was made is settled for each
// file by outputIsGood.
struct RunResult {
    // Set only when the process ended within the time limit; the exit code is not looked at.
    bool finished = false;
    // Trimmed, so that blank output does not count as a complaint. A complaint alone does not fail
    // the run; it only makes outputIsGood stricter.
    QString errorOutput;
};

// Blocks until the converter has ended or its time is up, then until its office processes are
// gone. One process handles all inputs, which saves starting the office program once for each
// document.
RunResult runConverter(const QStringList& inputs, const QString& type, const Workspace& workspace)
{
    const QString outputFolder = workspace.outputFolder();
    JXAsposePanelsController& controller = JXAsposePanelsController::sharedInstance();
    const QString program = controller.converterProgramPath();
    RunResult result;
    // A batch in which each source was refused also ends here and counts as not finished.
    if (program.isEmpty() || inputs.isEmpty())
        return result;
    // The separate profile keeps the run apart from an office program the user has open, which
    // would otherwise take the request over. The option expects the profile as a file URL, not as
    // a plain path.
    QStringList arguments {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(controller.privateProfilePath()).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
        convertToArgument(type), QStringLiteral("--outdir"), outputFolder};
    // These are the workspace's own paths, so a source whose name begins with a dash cannot be
    // read as an option.
    arguments += inputs;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Changed for the child process alone; the rest of the environment is passed on as it is.
    environment.insert(QStringLiteral("TMPDIR"), workspace.converterTemporaryFolder());
    process.setProcessEnvironment(environment);
    // The launcher and the office process it starts end with this program, also when it is killed.
    platform::ChildProcessTether tether(process);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return result;
    // The limit is for one document; a batch has a quarter of it again for each further one, so that an import of
    // a folder of documents is not cut off halfway while a hung converter still ends.
    const qint64 limit = qint64(controller.conversionTimeLimit()) * (3 + qint64(inputs.size())) / 4;
    // One document gets limit * (3 + 1) / 4, the limit itself; five get limit * 8 / 4, twice as
    // much. The product is formed in 64 bits and then capped, because waitForFinished takes its
    // milliseconds as an int.
    const bool finished = process.waitForFinished(int(std::min<qint64>(limit, std::numeric_limits<int>::max())));
    if (!finished) {
        // Stops the whole group and not just the launcher, since the office process does the work;
        // the wait after it gives the stopped launcher up to five seconds to be collected.
        tether.stopGroup();
        process.waitForFinished(5000);
    }
    // The outputs are complete, and the folders free to go, only once the office process itself has ended.
    controller.waitForConverterProcessesToEnd();
    // Tested only after the wait above, so that a run cut off by the limit has also stopped
    // writing into the workspace before the caller deletes it.
    if (!finished)
        return result;
    result.finished = true;
    result.errorOutput = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (!result.errorOutput.isEmpty())
        qWarning("Document conversion error: %s", qPrintable(result.errorOutput));
    return result;
}

// An output counts when it is there, not empty and, after the converter complained, still writable.
bool outputIsGood(const QString& output, const RunResult& run)
{
    const QFileInfo info(output);
    // A missing file, a folder and an empty file all fail here, which is how a single document
    // that could not be converted shows up in a finished batch.
    if (!info.isFile() || info.size() == 0)
        return false;
    return run.errorOutput.isEmpty() || info.isWritable();
}

// The output put in place of the destination in one step; the destination stays when that fails.
bool placeOutput(const QString& output, const QString& destination)
{
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return platform::writeDataToFileAtomically(file.readAll(), destination);
}

QString typeForMime(const QMimeType& mime, const QString& path)
{
    // Inherited types count too, so the order of the tests matters: DOCX and ODT are zip archives
    // underneath and must be asked for before the plain zip test.
    const auto is = [&](const char* name) { return mime.inherits(QString::fromLatin1(name)); };
    if (is("text/rtf") || is("application/rtf"))
        return QStringLiteral("rtf");
    // The general container type counts as DOC, because looking at the contents alone may tell no
    // more than that.
    if (is("application/msword") || is("application/x-ole-storage"))
        return QStringLiteral("doc");
    if (is("application/vnd.oasis.opendocument.text"))
        return QStringLiteral("odt");
    if (is("application/vnd.openxmlformats-officedocument.wordprocessingml.document"))
        return QStringLiteral("docx");
    if (is("application/zip")) {
        // Word packages name their main part near the start of the archive.
        QFile file(path);
        // Only the first 65536 bytes are searched, so a zip archive that names no "word/" part in
        // them gets no type.
        if (file.open(QIODevice::ReadOnly) && file.read(1 << 16).contains("word/"))
            return QStringLiteral("docx");
    }
    return QString();
}

} // namespace jxasposeconverters

bool JXAttributedStringAsposeConverters::canUseAsposeConverters()
{
    return JXAsposePanelsController::sharedInstance().asposeConvertersAreAvailable();
}

bool JXAttributedStringAsposeConverters::shouldUseAsposeConvertersForDocx()
{
    // The preference is asked first, so the converter is not looked for while the setting is off.
    return platform::UserDefaults::standard().boolForKey(JXUseAsposeForDocxConversion) && canUseAsposeConverters();
}

bool JXAttributedStringAsposeConverters::shouldUseAsposeConverters_downloadURL(const QString& pageURL)
{
    JXAsposePanelsController& controller = JXAsposePanelsController::sharedInstance();
    if (controller.asposeConvertersAreAvailable())
        return true;
    // May put a prompt before the user, so callers should ask only when they are about to convert.
    if (!controller.showDownloadConverterPromptWithURL(pageURL))
        return false;
    // Asked again after the prompt, since only a converter that can now be found is of use.
    return controller.asposeConvertersAreAvailable();
}

bool JXAttributedStringAsposeConverters::isConvertibleFileType(const QString& type)
{
    return jxasposeconverters::convertibleTypes().contains(type.toLower());
}

QString JXAttributedStringAsposeConverters::fileTypeOfFileAtPath(const QString& path)
{
    // A suffix is believed without a look at the contents, and only the last one counts:
    // "draft.final.DOCX" gives "docx". The result need not be a convertible type; callers must
    // check that where it matters.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffix.isEmpty())
        return suffix;
    const QMimeDatabase database;
    // Without a suffix the name says nothing, so only the contents are matched. An empty result
    // means the type is unknown, and the conversions then skip or refuse the file.
    return jxasposeconverters::typeForMime(database.mimeTypeForFile(path, QMimeDatabase::MatchContent), path);
}

bool JXAttributedStringAsposeConverters::convertFileUsingAspose_toFile_embedDocxFonts(
    const QString& source, const QString& destination, bool embedDocxFonts)
{
    using namespace jxasposeconverters;
    Q_UNUSED(embedDocxFonts); // Writer embeds the fonts a document asks for; there is no switch per run.
    // The destination's suffix chooses the output format. Only this type is held against the list;
    // whether the source can be used is left to addInput.
    const QString type = QFileInfo(destination).suffix().toLower();
    const QString sourceType = fileTypeOfFileAtPath(source);
    if (!isConvertibleFileType(type) || sourceType.isEmpty())
        return false;
    Workspace workspace;
    if (!workspace.isValid())
        return false;
    const QString input = workspace.addInput(source, sourceType);
    if (input.isEmpty())
        return false;
    const RunResult run = runConverter({input}, type, workspace);
    const QString output = workspace.outputFor(input, type);
    // The order counts: the output is looked at only after a finished run and placed only when it
    // is good. The workspace must still exist here, because placeOutput reads from it.
    return run.finished && outputIsGood(output, run) && placeOutput(output, destination);
}

QMap<QString, QString>
JXAttributedStringAsposeConverters::convertFilesUsingAspose_fileType_destinationDirectory_embedDocxFonts(
    const QStringList& sources, const QString& type, const QString& folder, bool embedDocxFonts)
{
    using namespace jxasposeconverters;
    Q_UNUSED(embedDocxFonts);
    QMap<QString, QString> converted;
    const QString target = type.toLower();
    if (sources.isEmpty() || !isConvertibleFileType(target) || !QFileInfo(folder).isDir())
        return converted;
    Workspace workspace;
    if (!workspace.isValid())
        return converted;
    QStringList inputs;
    // Remembers which source each numbered copy came from, as the copy's name no longer tells. A
    // source without a known type, or refused by addInput, is passed over without stopping the
    // batch.
    QList<std::pair<QString, QString>> sourceOfInput;
    for (const QString& source : sources) {
        const QString sourceType = fileTypeOfFileAtPath(source);
        if (sourceType.isEmpty())
            continue;
        const QString input = workspace.addInput(source, sourceType);
        if (input.isEmpty())
            continue;
        inputs.append(input);
        sourceOfInput.append({input, source});
    }
    const RunResult run = runConverter(inputs, target, workspace);
    // When the time runs out nothing is placed, not even outputs that may already be complete.
    if (!run.finished)
        return converted;
    // Outputs are named after their sources; a name this batch already gave (in any letter case) is numbered.
    QSet<QString> usedNames;
    for (const auto& [input, source] : std::as_const(sourceOfInput)) {
        const QString output = workspace.outputFor(input, target);
        if (!outputIsGood(output, run))
            continue;
        // Only names given earlier in this batch are avoided; a file of that name already in the
        // folder is written over.
        QString destination = QDir(folder).filePath(QFileInfo(source).completeBaseName() + u'.' + target);
        // "Notes.doc" and "notes.odt" converted to PDF meet here: "notes.pdf" is already taken in
        // lower case, so another name is asked for.
        while (usedNames.contains(QFileInfo(destination).fileName().toLower())) {
            const QFileInfo info(destination);
            destination = JXFileManagerAdditions::uniquePathForPath(destination);
            // A name that comes back unchanged would do so the next time too, so the loop has to
            // end here.
            if (QFileInfo(destination).fileName() == info.fileName())
                break;
        }
        usedNames.insert(QFileInfo(destination).fileName().toLower());
        // Only sources whose output really reached the folder get an entry. A source listed twice
        // is converted twice, and its entry names the later file.
        if (placeOutput(output, destination))
            converted.insert(source, destination);
    }
    return converted;
}

void JXAttributedStringAsposeConverters::convertContentsOfDirectoryUsingAspose_fileType_embedDocxFonts(
    const QString& folder, const QString& type, bool embedDocxFonts)
{
    QStringList sources;
    const QDir dir(folder);
    // The list is complete before the converter runs, so outputs landing in the same folder are
    // not picked up as sources. Each file is offered whatever its type, and the batch passes over
    // those it cannot use.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        sources.append(dir.filePath(name));
    convertFilesUsingAspose_fileType_destinationDirectory_embedDocxFonts(sources, type, folder, embedDocxFonts);
}

std::optional<QMap<QString, QString>>
JXAttributedStringAsposeConverters::convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
    const QStringList& sources, const QString& type, const QString& folder, const QVariantMap& options,
    std::optional<QStringList>* unconverted)
{
    // Tells two failures apart: when no converter is available, the result is empty and this stays
    // unset; when the conversion ran but produced nothing, the result is empty and this lists the
    // sources.
    if (unconverted)
        unconverted->reset();
    if (!shouldUseAsposeConverters_downloadURL(options.value(JXAsposeConvertersDownloadURLDocumentOption).toString()))
        return std::nullopt;
    const QMap<QString, QString> converted = convertFilesUsingAspose_fileType_destinationDirectory_embedDocxFonts(
        sources, type, folder, options.value(JXAsposeDocxEmbedFontsDocumentOption).toBool());
    QStringList missing;
    for (const QString& source : sources)
        if (!converted.contains(source))
            missing.append(source);
    if (unconverted && !missing.isEmpty())
        *unconverted = missing;
    // An empty map is never returned, so a caller holding a value can count on at least one
    // converted file.
    if (converted.isEmpty())
        return std::nullopt;
    return converted;
}

std::optional<QMap<QString, QString>>
JXAttributedStringAsposeConverters::convertRichTextFilesInDirectory_toFileType_asposeOptions(
    const QString& folder, const QString& type, const QVariantMap& options)
{
    if (!shouldUseAsposeConverters_downloadURL(options.value(JXAsposeConvertersDownloadURLDocumentOption).toString()))
        return std::nullopt;
    const QDir dir(folder);
    QStringList sources;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        sources.append(dir.filePath(name));
    const QMap<QString, QString> converted = convertFilesUsingAspose_fileType_destinationDirectory_embedDocxFonts(
        sources, type, folder, options.value(JXAsposeDocxEmbedFontsDocumentOption).toBool());
    QMap<QString, QString> byName;
    // Keys change from full paths to plain file names. All sources come from one folder, so two of
    // them cannot share a name.
    for (auto it = converted.cbegin(); it != converted.cend(); ++it)
        byName.insert(QFileInfo(it.key()).fileName(), it.value());
    if (byName.isEmpty())
        return std::nullopt;
    return byName;
}

std::optional<MutableAttributedString>
JXAttributedStringAsposeConverters::initWithRichTextFile_options_documentAttributes_RTFAttributes_error(
    const QString& path, const QVariantMap& options, QVariantMap* documentAttributes, const QVariantMap& RTFAttributes,
    platform::Error* error)
{
    using namespace jxasposeconverters;
    // Cleared at the start, so that a failed load leaves no attributes of an earlier document
    // behind.
    if (documentAttributes)
        documentAttributes->clear();
    const QString type = fileTypeOfFileAtPath(path);
    // An RTFD is a folder and not a file, so it must be dealt with before anything tries to open
    // the path.
    if (type == QLatin1String("rtfd")) {
        const std::shared_ptr<platform::FileWrapper> package = platform::FileWrapper::fromPath(path);
        std::optional<MutableAttributedString> text;
        if (package)
            text = JXAttributedStringAdditions::initWithExtendedRTFDFileWrapper_documentAttributes(
                *package, documentAttributes);
        if (text && options.value(JXRemoveNonImageAttachmentsDocumentOption).toBool()) {
            // Attachments that show no picture go with their characters, from the end so that ranges hold.
            QList<platform::Range> ranges;
            text->enumerateAttribute(platform::AttachmentAttributeName, platform::Range(0, text->length()), {},
                [&](const QVariant& value, platform::Range range, bool&) {
                    const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>();
                    // Runs without an attachment can be reported too, with an invalid value; they
                    // are ordinary text and must stay.
                    if (value.isValid() && (!attachment || attachment->image().isNull()))
                        ranges.prepend(range);
                });
            for (const platform::Range& range : std::as_const(ranges))
                text->deleteCharacters(range);
        }
        if (!text)
            platform::setError(error,
                makeError("There was a problem reading the RTFD file.",
                    platform::localized("The RTFD file could not be read from disk.")));
        return text;
    }
    if (type == QLatin1String("rtf")) {
        QFile file(path);
        std::optional<MutableAttributedString> text;
        if (file.open(QIODevice::ReadOnly))
            text = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                file.readAll(), documentAttributes, RTFAttributes);
        // A file that cannot be opened and one whose RTF cannot be read end in the same error.
        if (!text)
            platform::setError(error,
                makeError("There was a problem reading the RTF file.",
                    platform::localized("The RTF file could not be read from disk.")));
        return text;
    }
    // Narrower than the list of convertible types: PDF and plain text can be converted from file
    // to file but not loaded as text here.
    if (type != QLatin1String("docx") && type != QLatin1String("doc") && type != QLatin1String("odt")) {
        platform::setError(error,
            makeError("The selected file extension is not supported.",
                platform::localized("Text cannot be created from the \"%1\" file format.")
                    .arg(QFileInfo(path).suffix())));
        return std::nullopt;
    }

    // Checked before any reader, because the program's own DOCX reader has to unpack the archive
    // as well. The caller's error is passed on, so a refusal comes with its reason.
    if (!zipSizesAreSound(path, error))
        return std::nullopt;
    std::optional<MutableAttributedString> text;
    // The program's own reader comes first for DOCX unless the user chose the outside converter; the
    // outside converter stays the way for files the reader cannot read.
    const bool ownReaderFirst = type == QLatin1String("docx") && !shouldUseAsposeConvertersForDocx();
    // Kept apart from the caller's error, so that a failed first attempt leaves no trace when the
    // converter then succeeds.
    platform::Error readerError;
    if (ownReaderFirst) {
        text = JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
            QUrl::fromLocalFile(path), options, documentAttributes, &readerError);
        if (text)
            return text;
    }
    if (shouldUseAsposeConverters_downloadURL(options.value(JXAsposeConvertersDownloadURLDocumentOption).toString())) {
        // The converter's DOCX, read by the program's own reader, keeps what its RTF loses (the text after a frame
        // inside a frame, most pictures) and stays far smaller; its RTF is the way when that DOCX cannot be read.
        Workspace workspace;
        // This workspace only holds the results; convertFileUsingAspose_toFile_embedDocxFonts
        // makes another one for the run itself. The ".docx" ending is what selects the output
        // format.
        const QString docx = workspace.outputFolder() + QStringLiteral("/converted.docx");
        // No error is collected here, since the RTF road below is still open.
        if (workspace.isValid() && convertFileUsingAspose_toFile_embedDocxFonts(path, docx, false))
            text = JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
                QUrl::fromLocalFile(docx), options, documentAttributes, nullptr);
        const QString rtf = workspace.outputFolder() + QStringLiteral("/converted.rtf");
        if (!text && workspace.isValid() && convertFileUsingAspose_toFile_embedDocxFonts(path, rtf, false)) {
            QFile file(rtf);
            if (file.open(QIODevice::ReadOnly))
                text = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                    file.readAll(), documentAttributes, RTFAttributes);
        }
    }
    if (!text) {
        // Only here has the program's own reader not had its turn, so it can be offered. A DOCX it
        // has already failed on gets no question, and its own error is reported further down.
        if (type == QLatin1String("docx") && !ownReaderFirst) {
            const qint64 answer = JXRunAlertPanel(
                platform::localized("The preferred file converter could not be used."),
                platform::localized("There was an error creating the file. Try again using a different converter? "
                                    "Some formatting may not appear as expected."),
                platform::localized("Use Different Converter"), platform::localized("Cancel"), QString(), QString());
            if (answer == platform::AlertFirstButtonReturn)
                text = JXAttributedStringAdditions::
                    initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
                        QUrl::fromLocalFile(path), options, documentAttributes, error);
        } else if (type != QLatin1String("docx")) {
            // No other converter reads Word 97 or OpenOffice documents here.
            JXRunAlertPanel(platform::localized("The preferred file converter could not be used."),
                platform::localized("%1 files are read through LibreOffice Writer, and no other converter can read "
                                    "them. Install or repair LibreOffice Writer (the package \"libreoffice-writer\"), "
                                    "or save the document as RTF or DOCX in the program that made it.")
                    .arg(type.toUpper()),
                QString(), QString(), QString(), QString());
        }
    }
    // Both roads failed: the reader says why the file itself could not be read.
    if (!text && ownReaderFirst)
        platform::setError(error, readerError);
    // An empty domain means no step has set an error, so a more exact one is not overwritten. This
    // also covers the user declining the other converter.
    if (!text && error && error->domain.isEmpty())
        *error = makeError(
            "There was a problem reading the file.", platform::localized("The file could not be read from disk."));
    return text;
}

bool JXAttributedStringAsposeConverters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
    const AttributedString& text, const QString& path, const QVariantMap& documentAttributes,
    const QVariantMap& RTFAttributes, platform::Error* error)
{
    using namespace jxasposeconverters;
    // The record of failed writes outlives a single call; without this, the disk-full test further
    // down could report a failure from an earlier save.
    platform::clearLastWriteFailure();
    const QString type = QFileInfo(path).suffix().toLower();
    const platform::Range all(0, text.length());
    if (type == QLatin1String("rtfd")) {
        const std::shared_ptr<platform::FileWrapper> package
            = JXAttributedStringAdditions::extendedRTFDFileWrapperFromRange_documentAttributes(
                text, all, documentAttributes);
        return package && package->writeToPath(path, true, error);
    }
    // Serves three ends: it is the file itself for RTF, the converter's input for the other types,
    // and the measure of the space needed in the checks below.
    const std::optional<QByteArray> rtf
        = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, all, documentAttributes, RTFAttributes);
    // A path without a suffix is written as RTF, and no converter is asked for.
    if (type == QLatin1String("rtf") || type.isEmpty())
        return rtf && platform::writeDataToFileAtomically(*rtf, path, error);
    if (type != QLatin1String("docx") && type != QLatin1String("doc") && type != QLatin1String("odt")
        && type != QLatin1String("pdf")) {
        platform::setError(error,
            makeError("The selected file extension is not supported.",
                platform::localized("The text cannot be saved to the \"%1\" file format.")
                    .arg(QFileInfo(path).suffix())));
        return false;
    }

    if (rtf
        && shouldUseAsposeConverters_downloadURL(
            documentAttributes.value(JXAsposeConvertersDownloadURLDocumentAttribute).toString())) {
        Workspace workspace;
        // Written to the outer workspace only as a source; the conversion copies it into a
        // workspace of its own. If any step fails, control falls through to the checks that look
        // for the cause.
        const QString source = workspace.outputFolder() + QStringLiteral("/text.rtf");
        if (workspace.isValid() && platform::writeDataToFileAtomically(*rtf, source)
            && convertFileUsingAspose_toFile_embedDocxFonts(
                source, path, documentAttributes.value(JXAsposeDocxEmbedFontsDocumentAttribute).toBool()))
            return true;
    }

    // A full disk has no room for a second converter's file either: it is named, and no other converter offered.
    // The converter's work files go to the temporary folder first: when that is what is full, it is the one named.
    const qint64 bytesNeeded = rtf ? rtf->size() : -1;
    // A write that really failed for lack of space comes before the two estimates below, which
    // only compare free space with the size of the RTF. A size of -1 stands for unknown.
    if (platform::lastWriteFailureWasDiskFull()) {
        platform::setError(error, platform::fullDiskErrorForFile(path, platform::lastDiskFullPath(), bytesNeeded));
        return false;
    }
    // The name "x" only asks about the temporary folder's disk; no file is made. A negative answer
    // means the free space is unknown and is not held against the save. A destination in the
    // temporary folder is left to the next check, which names the file's own place.
    if (const qint64 free = platform::freeBytesForPath(QDir(QDir::tempPath()).filePath(QStringLiteral("x")));
        rtf && free >= 0 && free < rtf->size() && !platform::isInTemporaryFolder(path)) {
        platform::setError(error, platform::temporaryFolderFullError(path, QDir::tempPath(), bytesNeeded));
        return false;
    }
    if (const qint64 free = platform::freeBytesForPath(path); rtf && free >= 0 && free < rtf->size()) {
        platform::setError(error, platform::diskFullError(path, bytesNeeded));
        return false;
    }

    // Nor has a folder that cannot be written to: another converter would fail there the same way.
    if (const QString folder = QFileInfo(path).absolutePath();
        ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0
        && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // Reached only for a refusal by permissions or a read-only file system. Any other reason,
        // such as a folder that does not exist, goes on to the messages below. Creating a file
        // needs both the write and the search permission on its folder, hence the two flags.
        platform::setError(error,
            platform::Error(platform::CocoaErrorDomain, platform::FileWriteNoPermissionError,
                {{platform::LocalizedDescriptionKey,
                     platform::localized("The file “%1” couldn’t be saved because the folder “%2” is read-only: it "
                                         "cannot be written to. Choose another folder, or make this one writable, and "
                                         "compile again.")
                         .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(folder))},
                    {platform::LocalizedFailureReasonErrorKey, platform::localized("The folder is read-only.")},
                    {platform::FilePathErrorKey, path}}));
        return false;
    }

    // No Word 97 writer of its own: the alternative for DOC is the RTF data under the DOC name, which word
    // processors open as what it is.
    const bool disguisedDOC = type == QLatin1String("doc");
    // Holds only when a DOCX writer is present; without one, DOCX is treated below like ODT and
    // PDF.
    const bool ownDocx = type == QLatin1String("docx") && JXDocxWriting::hasWriter();
    const QString title = platform::localized("There was a problem creating the file using the preferred converter.");
    // What is left here is ODT, PDF, or DOCX without a writer. There is no second road for these,
    // so the alert only informs and the save ends with an error.
    if (!disguisedDOC && !ownDocx) {
        JXRunAlertPanel(title,
            platform::localized("%1 files are written through LibreOffice Writer, and no other converter can write "
                                "them. Install or repair LibreOffice Writer (the package \"libreoffice-writer\"), or "
                                "export to RTF.")
                .arg(type.toUpper()),
            QString(), QString(), QString(), QString());
        if (type == QLatin1String("pdf"))
            platform::setError(error,
                makeError("The PDF file could not be created.",
                    platform::localized("There was a problem converting the RTF text to PDF format. Please try using "
                                        "a different PDF generation method.")));
        else
            platform::setError(error,
                makeError("The file could not be created.",
                    platform::localized("No converter for the \"%1\" file format could be used.")
                        .arg(QFileInfo(path).suffix())));
        return false;
    }
    const qint64 answer = JXRunAlertPanel(title,
        platform::localized("Would you like to try again using a different converter? Some formatting may be lost. "
                            "Alternatively, you may wish to export to RTF. If the problem persists, please contact "
                            "our support team."),
        platform::localized("Use Alternative Converter"), platform::localized("Cancel"), QString(), QString());
    // Declining is reported as a cancellation, so that the caller can tell it from a failed save.
    if (answer != platform::AlertFirstButtonReturn) {
        platform::setError(error, platform::Error::userCancelled());
        return false;
    }
    // Works from the attributed text itself and not from the RTF made above.
    if (ownDocx)
        return JXDocxWriting::writeToDocxAtURL_attributes_error(text, path, documentAttributes, error);
    return rtf && platform::writeDataToFileAtomically(*rtf, path, error);
}
