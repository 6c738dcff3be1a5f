/*
 * Decides how a compiled text of a given output type becomes a file, and does the writing. A fixed
 * table of rows ties each type to its checks and built-in writer, while writers installed at run
 * time sit in process-wide maps keyed by type. A write looks up the row, runs the checks, then
 * takes an installed writer if the row allows one, or else the built-in one. Writers must
 * therefore be installed before the write that needs them. Failures come back as false with the
 * words in the job's message, so that pointer must be set.
 */
#include "app/compilesheet/PLMCompileWriterTable.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScreenplayOutputs.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCompileFolderDestination.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXWebArchiveWriter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/io/HtmlWriter.h"
#include "platform/text/io/RtfWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

using Type = PLMCompileOutputType;
using Check = PLMCompileWriterTable::Check;
using Job = PLMCompileWriterTable::Job;

// The writers installed for the types whose writer lives elsewhere, by type; the Kindle types' writers also log.
QMap<Type, PLMCompileWriterTable::EngineOutputWriter>& outputWriters()
{
    // Built at the first call, so a writer can be installed whatever the order in which static
    // objects are initialised.
    static QMap<Type, PLMCompileWriterTable::EngineOutputWriter> writers;
    return writers;
}

QMap<Type, PLMCompileWriterTable::EngineLoggingOutputWriter>& kindleWriters()
{
    static QMap<Type, PLMCompileWriterTable::EngineLoggingOutputWriter> writers;
    return writers;
}

// Holds one list per type, shared by the plain and the Kindle writer of that type; installing or
// removing either one clears it.
QMap<Type, QList<Check>>& installedWriterChecks()
{
    static QMap<Type, QList<Check>> checks;
    return checks;
}

// The message is written only on failure, so an earlier text in it survives a success.
bool writeAtomically(const QByteArray& data, const QString& path, QString* message)
{
    platform::Error error;
    if (platform::writeDataToFileAtomically(data, path, &error))
        return true;
    *message = error.localizedDescription();
    return false;
}

// Puts a text or folder made beside the destination in the place of what stood there, or says why it could not.
bool placeStaged(const QString& staging, const QString& path, QString* message)
{
    if (PLMMultiMarkdownOutputs::placeResult_atPath(staging, path))
        return true;
    // Clears the staged item away, whether folder or file, so a failed swap leaves nothing behind
    // beside the destination.
    QFileInfo(staging).isDir() ? void(QDir(staging).removeRecursively()) : void(QFile::remove(staging));
    *message = platform::lastWriteFailureWasDiskFull()
        ? platform::fullDiskErrorForFile(path, platform::lastDiskFullPath()).localizedDescription()
        : platform::localized("The compiled file could not be put in the place of “%1”.")
              .arg(QDir::toNativeSeparators(path));
    return false;
}

// A plain text, with its pictures in a folder of its name beside it when there are pictures to export. Either is
// made beside the earlier output and takes its place once whole, so a failure (a full disk) keeps the earlier
// output as it was. Gives the text's path and the pictures written.
bool writePlainTextOutput(const QByteArray& data, const QVariantList& images, const QString& path, QString* message,
    QString* textPath, QStringList* imageFiles)
{
    // The staging name extends the destination's own path, so the new output is built in the same
    // folder and only has to be swapped in at the end.
    const QString staging = JXFileManagerAdditions::uniquePathForPath(path + QStringLiteral(".plm-new"));
    QStringList staged;
    if (!images.isEmpty()
        && PLMCompileDraftHelper::exportImages_toPath_recreate_imageFiles(images, staging, true, &staged)
        && !staged.isEmpty()) {
        // With pictures the destination itself becomes a folder and the text goes inside under the
        // same name: /out/Novel.txt turns into /out/Novel.txt/Novel.txt, with the pictures in the
        // folder too.
        const QString name = QFileInfo(path).fileName();
        if (!writeAtomically(data, staging + u'/' + name, message)) {
            QDir(staging).removeRecursively();
            return false;
        }
        if (!placeStaged(staging, path, message))
            return false;
        // The exported files were listed under the staging folder, which is gone by now. Swapping
        // the prefix turns /out/Novel.txt.plm-new/a.png into /out/Novel.txt/a.png, so that
        // post-processing gets paths that exist.
        for (QString& file : staged)
            file.replace(0, staging.size(), path);
        *imageFiles = staged;
        *textPath = path + u'/' + name;
        return true;
    }
    // Reached with no pictures to export, and also when the export failed or gave no files;
    // whatever it left is removed and the text is written alone.
    QDir(staging).removeRecursively();
    *textPath = path;
    const QFileInfo existing(path);
    if (!existing.isDir() || existing.isSymLink())
        return writeAtomically(data, path, message);
    // The folder of an earlier text with its pictures: the lone text takes its place.
    return writeAtomically(data, staging, message) && placeStaged(staging, path, message);
}

QString libreOfficeMissing(const QString& path)
{
    return platform::localized("Writing %1 files needs LibreOffice (\"soffice\"), which was not found on this "
                               "computer. Install LibreOffice Writer and compile again.")
        .arg(QFileInfo(path).suffix().toUpper());
}

// A failure of the MultiMarkdown and Pandoc writers: what failed, and what to do.
QString multiMarkdownFailure(const platform::Error& error)
{
    QString message = error.localizedDescription();
    if (const QString suggestion = error.localizedRecoverySuggestion(); !suggestion.isEmpty())
        message += QStringLiteral("\n\n") + suggestion;
    return message;
}

// Joins description and suggestion with a space, or gives the one that is there. The fixed
// sentence keeps the result from being empty, which matters because refusalOf passes it on and an
// empty refusal means the check succeeded.
QString eBookFailure(const platform::Error& error)
{
    const QString suggestion = error.localizedRecoverySuggestion();
    QString message = error.localizedDescription();
    if (!suggestion.isEmpty())
        message += (message.isEmpty() ? QString() : QStringLiteral(" ")) + suggestion;
    return message.isEmpty() ? platform::localized("The e-book could not be made.") : message;
}

// An empty result means the check passed; any other text is shown as the reason for refusing. The
// switch has no default, so a compiler that warns about unhandled enumerators can point out a new
// check added without a case.
QString refusalOf(Check check, quint64 type, const QString& path, const QVariantMap& formatOptions)
{
    namespace converters = JXAttributedStringAsposeConverters;
    switch (check) {
    case Check::Destination:
        return PLMCompileFolderDestination(type, path).refusal();
    case Check::LibreOffice:
        return converters::canUseAsposeConverters() ? QString() : libreOfficeMissing(path);
    case Check::LibreOfficeUnlessOwnDocxWriter:
        if (outputWriters().contains(Type::DOCX) && !converters::shouldUseAsposeConvertersForDocx())
            return {}; // the own writer writes; LibreOffice is asked only if it fails
        return converters::canUseAsposeConverters() ? QString() : libreOfficeMissing(path);
    case Check::Pandoc: {
        platform::Error error;
        return PLMMultiMarkdownOutputs::pandocPathOrError(type == Type::PandocEPub, &error).isEmpty()
            ? multiMarkdownFailure(error)
            : QString();
    }
    // The format options go into the search for the engine, so this check needs the real options
    // of the compile; the other cases ignore them.
    case Check::LaTeX: {
        platform::Error error;
        return PLMMultiMarkdownOutputs::latexEnginePathOrError(formatOptions, &error).isEmpty()
            ? multiMarkdownFailure(error)
            : QString();
    }
    case Check::KindleConverter: {
        platform::Error error;
        return PLMEBookGenerator::kindleGenPathWithError(&error) ? QString() : eBookFailure(error);
    }
    }
    return {};
}

// Runs the checks in list order and stops at the first refusal, so the order decides which message
// the author sees.
QString firstRefusal(const QList<Check>& checks, quint64 type, const QString& path, bool beforeCompiling,
    const QVariantMap& formatOptions = {})
{
    for (const Check check : checks) {
        // Splits one list into two phases. For Destination and Pandoc, beforeCompiling true runs
        // Destination alone and false runs Pandoc alone, so no check runs in both.
        if ((check == Check::Destination) != beforeCompiling)
            continue;
        if (QString refusal = refusalOf(check, type, path, formatOptions); !refusal.isEmpty())
            return refusal;
    }
    return {};
}

// --- The writers ---------------------------------------------------------------------------------------------

bool printCompiledText(Job& job)
{
    // This writer and writePDF belong to rows whose text is OwnCompile, so the job has no compiled
    // text and neither may read job.text.
    return job.run.printOrWritePDF(QString(), job.tagNames, job.message);
}

bool writePDF(Job& job)
{
    const bool written = job.run.printOrWritePDF(job.path, job.tagNames, job.message);
    if (written)
        job.run.openCompiledDocument(job.path);
    return written;
}

// Tries the formats from the least to the most dependent on LibreOffice: RTF and RTFD are written
// directly and return, DOCX may use the installed writer, and what remains (ODT, a true DOC, DOCX
// otherwise) goes through the converter at the end.
bool writeRichText(Job& job)
{
    const platform::AttributedString& text = *job.text;
    const QString& path = job.path;
    QString* message = job.message;
    PLMCompileDraftHelper& engine = job.engine;
    const QVariantMap documentAttributes
        = engine.documentAttributesForCompileFileType_text(job.type, text).value_or(QVariantMap());
    const QVariantMap rtfAttributes = engine.RTFAttributesForCompileFileType_text(job.type, text);
    // Kept as a lambda so that the conversion runs only for RTF and disguised DOC, not for the
    // types that never use the result.
    const auto extendedRTF = [&]() -> std::optional<QByteArray> {
        return JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, platform::Range(0, text.length()), documentAttributes, rtfAttributes);
    };
    namespace converters = JXAttributedStringAsposeConverters;
    const Type type = compileOutputTypeFromCode(job.type);
    // A DOC becomes RTF data under the .doc name when the user's default asks for it or when
    // LibreOffice is absent. That is why a DOC never reaches the missing-LibreOffice message
    // below.
    const bool disguisedDOC = type == Type::DOC
        && (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF"))
            || !converters::canUseAsposeConverters());
    if (type == Type::RTF || disguisedDOC) {
        const std::optional<QByteArray> rtf = extendedRTF();
        if (!rtf) {
            *message = platform::localized("The compiled text could not be written as RTF.");
            return false;
        }
        return writeAtomically(*rtf, path, message);
    }
    if (type == Type::RTFD) {
        const std::shared_ptr<platform::FileWrapper> package
            = platform::RtfWriter::writeRTFD(text, platform::Range(0, text.length()), documentAttributes);
        platform::Error error;
        if (package && package->writeToPath(path, false, &error))
            return true;
        *message = package ? error.localizedDescription()
                           : platform::localized("The compiled text could not be written as RTFD.");
        return false;
    }
    if (type == Type::DOCX && !converters::shouldUseAsposeConvertersForDocx()) {
        // Forgets earlier write failures, so the disk-full test after the writer speaks of this
        // attempt and not of some older file.
        platform::clearLastWriteFailure();
        if (const PLMCompileWriterTable::EngineOutputWriter writer = outputWriters().value(Type::DOCX);
            writer && writer(engine, text, path, documentAttributes, message))
            return true;
        // A full disk has no room for another converter's file either: the writer's message names the disk.
        if (platform::lastWriteFailureWasDiskFull())
            return false;
    }
    // Asked again although the row's checks ran: the DOCX check passes without LibreOffice when an
    // own writer is installed, and that writer may just have failed. The message then names
    // LibreOffice in place of the writer's own words.
    if (!converters::canUseAsposeConverters()) {
        *message = libreOfficeMissing(path);
        return false;
    }
    platform::Error error;
    if (converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
            text, path, documentAttributes, rtfAttributes, &error))
        return true;
    *message = error.localizedDescription();
    return false;
}

bool writePlainText(Job& job)
{
    const QVariantMap& format = job.sheet.formatCompileOptions();
    QString textPath;
    QStringList imageFiles;
    QString plain = job.text->string();
    // U+FFFC is the object replacement character, which marks the place of an attachment such as a
    // picture; in plain text it would show as a stray symbol.
    plain.remove(QChar(0xFFFC));
    QString moved;
    // Post-processing runs only after a successful write, and on textPath rather than job.path,
    // because with pictures the text lies inside the folder.
    const bool written = writePlainTextOutput(plain.toUtf8(),
                             format.value(PLMCompileFormatPlainTextExportImages).toBool() ? job.images : QVariantList(),
                             job.path, job.message, &textPath, &imageFiles)
        && job.run.postProcessTextFile(textPath, format, job.message, imageFiles, &moved);
    // Post-processing may have moved the text, in which case the new place is the one to open.
    job.opened = moved.isEmpty() ? textPath : moved;
    return written;
}

bool writeWebArchiveJob(Job& job)
{
    return PLMCompileWriterTable::writeWebArchive(job.engine, *job.text, job.path, job.message);
}

// Serves the MultiMarkdown and the Pandoc types alike; the outputs object does the conversion, and
// only plain MultiMarkdown goes on to post-processing.
bool writeMultiMarkdown(Job& job)
{
    platform::Error error;
    QStringList images;
    PLMMultiMarkdownOutputs outputs(job.engine);
    // The window is asked for only once it is loaded; otherwise the outputs work without a parent.
    outputs.setParentWindow(job.sheet.isWindowLoaded() ? job.sheet.window() : nullptr);
    if (!outputs.writeCompiledText_toPath(*job.text, job.path, &images, &error)) {
        *job.message = multiMarkdownFailure(error);
        return false;
    }
    // MultiMarkdown text files may be post-processed like plain text.
    if (job.type != Type::MultiMarkdown)
        return true;
    QString moved;
    const bool processed
        = job.run.postProcessTextFile(job.path, job.sheet.formatCompileOptions(), job.message, images, &moved);
    // When nothing was moved, job.opened keeps the value it came with.
    if (!moved.isEmpty())
        job.opened = moved;
    return processed;
}

bool writeScreenplay(Job& job)
{
    return PLMCompileScreenplayOutputs::writeCompiledText_ofType_toPath(
        job.engine, *job.text, job.type, job.path, job.message);
}

bool writeWithInstalledWriter(const PLMCompileWriterTable::EngineOutputWriter& writer, Job& job)
{
    const bool written = writer(job.engine, *job.text, job.path,
        job.engine.documentAttributesForCompileFileType_text(job.type, *job.text).value_or(QVariantMap()), job.message);
    // A writer may make a folder at the path instead of a file. The item to open is then the one
    // inside with the folder's name, as /out/Page.html/Page.html for /out/Page.html.
    if (written && QFileInfo(job.path).isDir())
        job.opened = job.path + u'/' + QFileInfo(job.path).fileName();
    return written;
}

bool writeWithKindleWriter(const PLMCompileWriterTable::EngineLoggingOutputWriter& writer, Job& job)
{
    QString log;
    const bool written = writer(job.engine, *job.text, job.path, job.message, &log);
    // The log is shown only when the write failed and there is something in it; after a success it
    // is dropped.
    if (!written && !log.isEmpty())
        job.run.showLogPanel(log);
    return written;
}

// Every type the compile knows, in stored order. The destination is every writer's first check.
const QList<PLMCompileWriterTable::Row>& tableRows()
{
    using Row = PLMCompileWriterTable::Row;
    using Text = PLMCompileWriterTable::Text;
    using Installed = PLMCompileWriterTable::Installed;
    using EBook = PLMEBookGenerator::Type;
    static const QList<Check> destination {Check::Destination};
    static const QList<Check> pandoc {Check::Destination, Check::Pandoc};
    // Each line fills the fields of Row by position: type, text, built-in writer, installed rule,
    // checks, e-book type, name for the missing-writer message. A field inserted in the middle
    // shifts them all, so new ones belong at the end. A row with a null writer depends on an
    // installed one and must not say Installed::Never, or nothing could write the type.
    static const QList<Row> rows {
        {Type::Print, Text::OwnCompile, printCompiledText, Installed::Never, destination, {}, nullptr},
        {Type::PDF, Text::OwnCompile, writePDF, Installed::Never, destination, {}, nullptr},
        {Type::RTF, Text::Compiled, writeRichText, Installed::Never, destination, {}, nullptr},
        {Type::RTFD, Text::Compiled, writeRichText, Installed::Never, destination, {}, nullptr},
        {Type::DOCX, Text::Compiled, writeRichText, Installed::Never,
            {Check::Destination, Check::LibreOfficeUnlessOwnDocxWriter}, {}, nullptr},
        // Without LibreOffice a DOC file is the RTF under the DOC name.
        {Type::DOC, Text::Compiled, writeRichText, Installed::Never, destination, {}, nullptr},
        {Type::ODT, Text::Compiled, writeRichText, Installed::Never, {Check::Destination, Check::LibreOffice}, {},
            nullptr},
        {Type::PlainText, Text::CompiledWithImages, writePlainText, Installed::Never, destination, {}, nullptr},
        {Type::HTML, Text::Compiled, nullptr, Installed::InPlaceOfBuiltIn, destination, {}, "web page (.html)"},
        {Type::FinalDraftFDX, Text::Compiled, writeScreenplay, Installed::InPlaceOfBuiltIn, destination, {}, nullptr},
        {Type::Fountain, Text::Compiled, writeScreenplay, Installed::InPlaceOfBuiltIn, destination, {}, nullptr},
        {Type::EPub3, Text::Compiled, nullptr, Installed::InPlaceOfBuiltIn, destination, EBook::EPub3, "ePub"},
        {Type::EPub2, Text::Compiled, nullptr, Installed::InPlaceOfBuiltIn, destination, EBook::EPub2, "ePub"},
        {Type::KindleKF8, Text::Compiled, nullptr, Installed::KindleThenPlain, destination, EBook::KindleKF8, "Kindle"},
        {Type::KindleMobi, Text::Compiled, nullptr, Installed::KindleThenPlain, destination, EBook::KindleLegacy,
            "Kindle"},
        {Type::LRF, Text::Compiled, nullptr, Installed::InPlaceOfBuiltIn, destination, {}, nullptr},
        {Type::WebArchive, Text::Compiled, writeWebArchiveJob, Installed::InPlaceOfBuiltIn, destination, {}, nullptr},
        {Type::FinalDraftFCF, Text::Compiled, writeScreenplay, Installed::InPlaceOfBuiltIn, destination, {}, nullptr},
        {Type::MultiMarkdown, Text::Compiled, writeMultiMarkdown, Installed::Never, destination, {}, nullptr},
        {Type::MultiMarkdownLaTeX, Text::Compiled, writeMultiMarkdown, Installed::Never, destination, {}, nullptr},
        {Type::MultiMarkdownODT, Text::Compiled, writeMultiMarkdown, Installed::Never, destination, {}, nullptr},
        {Type::MultiMarkdownHTML, Text::Compiled, writeMultiMarkdown, Installed::Never, destination, {}, nullptr},
        {Type::MultiMarkdownFlatODT, Text::Compiled, writeMultiMarkdown, Installed::Never, destination, {}, nullptr},
        {Type::MultiMarkdownPDF, Text::Compiled, writeMultiMarkdown, Installed::Never,
            {Check::Destination, Check::LaTeX}, {}, nullptr},
        {Type::PandocDOCX, Text::Compiled, writeMultiMarkdown, Installed::Never, pandoc, {}, nullptr},
        {Type::PandocDocBook, Text::Compiled, writeMultiMarkdown, Installed::Never, pandoc, {}, nullptr},
        {Type::PandocEPub, Text::Compiled, writeMultiMarkdown, Installed::Never, pandoc, {}, nullptr},
    };
    return rows;
}

} // namespace

const QList<PLMCompileWriterTable::Row>& PLMCompileWriterTable::rows()
{
    return tableRows();
}

// Returns a copy, because the row for an unknown number is made on the spot and has no place in
// the table.
PLMCompileWriterTable::Row PLMCompileWriterTable::rowFor(quint64 type)
{
    for (const Row& row : tableRows()) {
        if (type == row.type)
            return row;
    }
    // An unknown number still gets the destination check, and can be written once a writer is
    // installed under the type its code converts to.
    return Row {compileOutputTypeFromCode(type), Text::Compiled, nullptr, Installed::InPlaceOfBuiltIn,
        {Check::Destination}, {}, nullptr};
}

std::optional<PLMEBookGenerator::Type> PLMCompileWriterTable::eBookTypeForOutputType(quint64 type)
{
    return rowFor(type).eBookType;
}

QString PLMCompileWriterTable::refusalBeforeCompiling(const Row& row, const QString& path)
{
    // No format options are passed, since only the destination is checked in this phase and it
    // does not read them.
    return firstRefusal(row.checks, compileOutputTypeCode(row.type), path, true);
}

QString PLMCompileWriterTable::refusalBeforeWriting(const Row& row, const Job& job)
{
    return firstRefusal(row.checks, job.type, job.path, false, job.engine.formatCompileOptions());
}

// The first writer found settles the matter: if it fails or its checks refuse, the write ends with
// false and no other writer is tried. The destination is not checked here, so
// refusalBeforeCompiling has to be called earlier.
bool PLMCompileWriterTable::write(const Row& row, Job& job)
{
    if (const QString refusal = refusalBeforeWriting(row, job); !refusal.isEmpty()) {
        *job.message = refusal;
        return false;
    }
    // The installed writer's own needs are tested only once that writer has been picked, so a
    // missing converter cannot block a type that ends up with another writer. True means refused,
    // with the reason already in the message.
    const auto installedRefusal = [&] {
        const QString refusal = firstRefusal(
            installedWriterChecks().value(row.type), job.type, job.path, false, job.engine.formatCompileOptions());
        if (!refusal.isEmpty())
            *job.message = refusal;
        return !refusal.isEmpty();
    };
    // Without a Kindle writer the control drops to the next block, which also admits
    // KindleThenPlain and looks for a plain installed writer.
    if (row.installed == Installed::KindleThenPlain) {
        if (const PLMCompileWriterTable::EngineLoggingOutputWriter kindle = kindleWriters().value(row.type))
            return !installedRefusal() && writeWithKindleWriter(kindle, job);
    }
    if (row.installed != Installed::Never) {
        if (const PLMCompileWriterTable::EngineOutputWriter writer = outputWriters().value(row.type))
            return !installedRefusal() && writeWithInstalledWriter(writer, job);
    }
    if (row.builtIn)
        return row.builtIn(job);
    // No writer: the reason, never a guess at the folder's permissions.
    *job.message = unavailableReason(job.type);
    // The reason is empty for types whose row has no name for the message, such as LRF or an
    // unknown number, so a general sentence fills in.
    if (job.message->isEmpty())
        *job.message = platform::localized("Plumener cannot write this kind of file.");
    return false;
}

// Follows the same choice as write and has to change along with it. It tells only whether a writer
// exists; the checks are not run, so a write may still be refused.
bool PLMCompileWriterTable::hasWriter(quint64 type)
{
    const Row row = rowFor(type);
    return row.builtIn || (row.installed == Installed::KindleThenPlain && kindleWriters().contains(row.type))
        || (row.installed != Installed::Never && outputWriters().contains(row.type));
}

QString PLMCompileWriterTable::unavailableReason(quint64 type)
{
    // The program installs a writer for each of these types at launch; a program without one (a test's or a
    // tool's) names the type it cannot write instead of writing nothing.
    const Row row = rowFor(type);
    // Empty here does not prove that a writer exists, only that the row has no wording for its
    // absence; hasWriter answers that question.
    if (!row.unavailableKind)
        return {};
    const bool installed = row.installed == Installed::KindleThenPlain ? kindleWriters().contains(row.type)
                                                                       : outputWriters().contains(row.type);
    if (installed)
        return {};
    // The kind stands untranslated in the table and is localized here, at the time of use, before
    // it goes into the sentence.
    return platform::localized("This copy of Plumener has no writer for %1 files. Choose another type to compile to.")
        .arg(platform::localized(row.unavailableKind));
}

void PLMCompileWriterTable::setOutputWriter(PLMCompileOutputType type, EngineOutputWriter writer)
{
    installedWriterChecks().remove(type);
    // An empty function removes the entry instead of being stored, so that contains() in hasWriter
    // and the DOCX check means a writer that can be called.
    if (writer)
        outputWriters().insert(type, std::move(writer));
    else
        outputWriters().remove(type);
}

void PLMCompileWriterTable::setKindleWriter(PLMCompileOutputType type, EngineLoggingOutputWriter writer)
{
    // The check list is common to both maps, so this also drops checks set for a plain writer of
    // the same type.
    installedWriterChecks().remove(type);
    if (writer)
        kindleWriters().insert(type, std::move(writer));
    else
        kindleWriters().remove(type);
}

void PLMCompileWriterTable::setInstalledWriterChecks(PLMCompileOutputType type, const QList<Check>& checks)
{
    // Replaces the earlier list rather than adding to it. Call it after the writer is set, because
    // both setters clear the list.
    installedWriterChecks().insert(type, checks);
}

// Goes by the table's e-book types, so a new e-book row gets its writer without a change here.
// Calling it again replaces the writers with equal ones.
void PLMCompileWriterTable::installEBookWriters()
{
    for (const Row& row : tableRows()) {
        if (!row.eBookType)
            continue;
        const PLMEBookGenerator::Type book = *row.eBookType;
        // Captures the book type by value, since the stored writer is called long after this loop
        // has ended.
        const auto write = [book](PLMCompileDraftHelper& engine, const platform::AttributedString& text,
                               const QString& path, QString* message, QString* log) {
            platform::Error error;
            const bool written = PLMEBookGenerator::sharedInstance()
                                     .createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(
                                         path, book, text, &engine, log, &error);
            if (!written)
                *message = eBookFailure(error);
            return written;
        };
        if (row.installed == Installed::KindleThenPlain) {
            setKindleWriter(row.type, write);
            // Must follow setKindleWriter, which has just emptied the type's checks. For KindleKF8
            // the result is a logging writer that is refused, before it starts, when the converter
            // is not found.
            setInstalledWriterChecks(row.type, {Check::KindleConverter});
        } else {
            // Adapts the shared lambda to the plain form: the document attributes go unused and
            // the log pointer is null, so EPub3 and EPub2 keep no log.
            setOutputWriter(row.type,
                [write](PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& path,
                    const QVariantMap&, QString* message) { return write(engine, text, path, message, nullptr); });
        }
    }
}

PLMCompileWriterTable::EngineOutputWriter PLMCompileWriterTable::outputWriter(quint64 type)
{
    // Looks in the plain map alone, so a type with just a Kindle writer gives an empty function;
    // test the result before calling it.
    return outputWriters().value(compileOutputTypeFromCode(type));
}

bool PLMCompileWriterTable::writeWebArchive(
    PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& path, QString* message)
{
    // The page as the platform's HTML writer makes it, in the archive's property list.
    QVariantMap attributes
        = engine.documentAttributesForCompileFileType_text(compileOutputTypeCode(Type::WebArchive), text)
              .value_or(QVariantMap());
    // Insert replaces a value already under this key, so the encoding is the same whatever
    // attributes the engine returned.
    attributes.insert(QStringLiteral("CharacterEncoding"), 4);
    return writeAtomically(JXWebArchiveWriter::webArchiveWithHTML(
                               platform::HtmlWriter::write(text, attributes), QUrl::fromLocalFile(path).toString()),
        path, message);
}
