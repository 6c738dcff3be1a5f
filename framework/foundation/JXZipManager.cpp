/*
 * Packs and unpacks archives by running external zip and unzip tools, and reads the central
 * directory itself to judge an archive before a tool touches it. Packing checks its arguments,
 * removes an old archive and then runs the tool in the source's parent folder. Unpacking first
 * passes the entry names and sizes through the checks, and extraction to memory also stops the
 * tool at the declared size. Tool runs go through runTool(), whose ToolRun is turned into a result
 * and an error by outcome() or, for data in memory, by the caller. The many public variants mostly
 * fill in defaults for a few central methods.
 */
#include "JXZipManager.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXZipArchiveSizeCheck.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtDebug>
#include <QtEndian>
#include <filesystem>

namespace zipmanager {

using platform::Error;

// The defaults describe a tool that could not be started. When outputLimitReached is set the tool
// was told to stop, so exitCode says nothing about the archive and the flag must be looked at
// first.
struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QString errorOutput;
    bool outputLimitReached = false;
};

// Runs the tool and waits for it. QProcess reads both pipes while the tool runs, so a long output cannot
// stall it. With an output limit the output is kept as it comes, and the tool is stopped once it passes it.
ToolRun runTool(const QString& tool, const QStringList& arguments, const QString& workingFolder, bool keepOutput,
    qint64 outputLimit = -1)
{
    ToolRun run;
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // Output nobody asked for goes to the null device, so standardOutput stays empty. Error output
    // is still collected.
    if (!keepOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    // A tool that asks a question, for a password say, reads end of file instead of blocking the
    // waits below, which have no timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    // The tool ends with this program: a backup killed on the way leaves no tool writing on.
    const platform::ChildProcessTether tether(process);
    process.start();
    if (!process.waitForStarted(-1))
        return run;
    run.started = true;
    // Takes over what has arrived so far and answers whether to go on. Exactly outputLimit bytes
    // are allowed; the first byte beyond stops the tool. The chunk that passed the limit is kept,
    // so standardOutput can then be longer than the limit.
    const auto keepReading = [&] {
        run.standardOutput += process.readAllStandardOutput();
        if (outputLimit < 0 || run.standardOutput.size() <= outputLimit)
            return true;
        run.outputLimitReached = true;
        process.kill();
        return false;
    };
    if (keepOutput && outputLimit >= 0) {
        // The work is done in the condition: the loop ends when no more output comes or when
        // keepReading() has stopped the tool.
        while (process.waitForReadyRead(-1) && keepReading()) { }
    }
    process.waitForFinished(-1);
    // A tool that crashed or was killed counts as failed with -1, whatever code the system gives.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Collects what is still buffered after the end. Without a limit this is where the whole
    // output is taken over; with one, the last bytes can still pass the limit and set the flag.
    if (keepOutput && !run.outputLimitReached)
        keepReading();
    run.errorOutput = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Error makeError(const QString& title, const QString& detail)
{
    return Error(QStringLiteral(""), 0,
        {{platform::LocalizedDescriptionKey, title}, {platform::LocalizedRecoverySuggestionErrorKey, detail}});
}

// Translates both texts and answers false for use in a return statement. Callers that return an
// optional ignore the result and return nothing themselves.
bool fail(Error* error, const char* title, const char* detail)
{
    platform::setError(error, makeError(platform::localized(title), platform::localized(detail)));
    return false;
}

// The texts of one kind of operation ("zip" or "unzip").
struct OutcomeTexts {
    const char* errorTitle; // "Zip error."
    const char* warningTitle; // "Errors were encountered during the zip operation."
    const char* logFormat; // "Errors encountered during zip operation: %1"
    const char* failedTitle; // "Zip operation failed."
    const char* failedDetail; // "The zip operation failed."
    const char* exceptionDetail;
};

// The texts are kept untranslated and are localized when an error is built. logFormat goes to the
// log as it stands.
const OutcomeTexts kZipTexts = {
    "Zip error.",
    "Errors were encountered during the zip operation.",
    "Errors encountered during zip operation: %1",
    "Zip operation failed.",
    "The zip operation failed.",
    "The zip operation failed because an exception was thrown during the archiving process.",
};

const OutcomeTexts kUnzipTexts = {
    "Unzip error.",
    "Errors were encountered during the unzip operation.",
    "Errors encountered during unzip operation: %1",
    "Unzip operation failed.",
    "The unzip operation failed.",
    "The unzip operation failed because an exception was thrown during the unarchiving process.",
};

// archive: the archive a zip run writes, whose disk is named when it is full. The zip tool reports its errors on
// its standard output ("zip I/O error: No space left on device"), so a zip run keeps that output too.
bool outcome(const ToolRun& run, const OutcomeTexts& texts, Error* error, const QString& archive = {})
{
    if (!run.started)
        return fail(error, texts.errorTitle, texts.exceptionDetail);
    // Error output has precedence; standard output is the substitute when there is none. For a run
    // that did not keep its output, both can be empty.
    const QString reported
        = run.errorOutput.isEmpty() ? QString::fromUtf8(run.standardOutput).trimmed() : run.errorOutput;
    // This comes before the general failure cases, which would otherwise show the tool's raw
    // message instead of naming the full disk.
    if (run.exitCode != 0 && !archive.isEmpty()
        && (reported.contains(QLatin1String("No space left on device"))
            || reported.contains(QLatin1String("Disk quota exceeded")))) {
        platform::setError(error, platform::diskFullError(archive));
        return false;
    }
    if (run.exitCode != 0 && run.errorOutput.isEmpty() && !reported.isEmpty()) {
        platform::setError(error, makeError(platform::localized(texts.failedTitle), reported));
        return false;
    }
    // Exit code 0 with error output is a success with a warning: the answer is true and the error
    // is set all the same. Callers must therefore go by the returned value, not by whether an
    // error is present.
    if (run.exitCode == 0) {
        if (!run.errorOutput.isEmpty()) {
            platform::setError(error, makeError(platform::localized(texts.warningTitle), run.errorOutput));
            qWarning().noquote() << QString::fromLatin1(texts.logFormat).arg(run.errorOutput);
        }
        return true;
    }
    if (!run.errorOutput.isEmpty()) {
        platform::setError(error, makeError(platform::localized(texts.failedTitle), run.errorOutput));
        return false;
    }
    // The tool failed without a word on either channel, so a general text is all that can be
    // shown.
    return fail(error, texts.errorTitle, texts.failedDetail);
}

// A name or pattern for the unzip tool that cannot be read as an option: "[-]" matches a "-".
QString unzipOperand(const QString& name)
{
    // For example "-d.txt" becomes "[-]d.txt", a pattern that matches just the name "-d.txt".
    // Other names pass unchanged.
    return name.startsWith(u'-') ? QStringLiteral("[-]") + name.mid(1) : name;
}

bool somethingAt(const QString& path)
{
    // exists() follows links and answers false for a link whose target is gone, so links are asked
    // for separately.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool removeItem(const QString& path)
{
    std::error_code code;
    // The error code overload does not throw for file system errors. A link is removed itself, not
    // what it points to, and a path where nothing exists counts as success.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).constData()), code);
    return !code;
}

// Whether a path inside the source copy may be removed: relative, without "..".
bool isContainedRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    // Any ".." is refused, even one that would stay inside, such as "a/../b".
    for (const QString& component : path.split(u'/')) {
        if (component == QStringLiteral(".."))
            return false;
    }
    return true;
}

// ---- Reading the central directory ----

quint16 u16At(const QByteArray& data, qint64 at)
{
    // Does no bounds check: the caller must know that the bytes from this position on are there.
    // The same holds for the two wider readers below.
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32At(const QByteArray& data, qint64 at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint64 u64At(const QByteArray& data, qint64 at)
{
    return qFromLittleEndian<quint64>(data.constData() + at);
}

QByteArray readAt(QFile& file, qint64 offset, qint64 length)
{
    // A range outside the file gives an empty array. Large unsigned offsets from the archive turn
    // negative when cast to qint64 and end here too. Callers compare the size of the result before
    // they read fields from it.
    if (offset < 0 || length < 0 || offset + length > file.size() || !file.seek(offset))
        return {};
    return file.read(length);
}

// Finds the end record at the back of the file, follows it to the central directory and turns each
// header there into an entry. Anything inconsistent gives nothing at all rather than a partial
// list, so a caller does not judge an archive by half its entries. An archive without entries
// gives an empty list.
std::optional<QList<JXZipEntry>> parseCentralDirectory(const QString& zipPath)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 fileSize = file.size();
    // The end record has 22 bytes and may be followed by a comment of up to 65535, so it must
    // begin within the last 65557 bytes. In a file of 100,000 bytes the search covers everything
    // from 34,443 on.
    const qint64 tailStart = std::max<qint64>(0, fileSize - (65535 + 22));
    const QByteArray tail = readAt(file, tailStart, fileSize - tailStart);
    qint64 endRecord = -1;
    // Searches backwards, so the record nearest the end of the file wins. A tail shorter than 22
    // bytes skips the loop, and every start position leaves room for the fixed fields read below.
    for (qint64 i = tail.size() - 22; i >= 0; --i) {
        if (u32At(tail, i) == 0x06054b50) {
            endRecord = i;
            break;
        }
    }
    if (endRecord < 0)
        return std::nullopt;
    quint64 entryCount = u16At(tail, endRecord + 10);
    quint64 directorySize = u32At(tail, endRecord + 12);
    quint64 directoryOffset = u32At(tail, endRecord + 16);
    qint64 recordPosition = tailStart + endRecord;

    // A field filled with ones means that the real value is in the zip64 end record. Its locator
    // is the 20 bytes directly in front of the ordinary end record; without it the archive counts
    // as unreadable.
    if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        const QByteArray locator = readAt(file, recordPosition - 20, 20);
        if (locator.size() != 20 || u32At(locator, 0) != 0x07064b50)
            return std::nullopt;
        // The locator gives the position of the zip64 record, whose fixed part is 56 bytes long. A
        // position outside the file yields an empty array, which the size test refuses.
        const qint64 zip64Position = qint64(u64At(locator, 8));
        const QByteArray zip64Record = readAt(file, zip64Position, 56);
        if (zip64Record.size() != 56 || u32At(zip64Record, 0) != 0x06064b50)
            return std::nullopt;
        entryCount = u64At(zip64Record, 32);
        directorySize = u64At(zip64Record, 40);
        directoryOffset = u64At(zip64Record, 48);
        // The directory ends where this record begins, and the fallback below counts back from
        // here.
        recordPosition = zip64Position;
    }
    // Keeps made-up numbers from causing huge reads or loops. A header takes at least 46 bytes, so
    // a directory of 460 bytes can hold 10 entries, and the test lets through at most 11; the loop
    // below refuses a header that is not there.
    if (directorySize > quint64(fileSize) || entryCount > directorySize / 46 + 1)
        return std::nullopt;
    QByteArray directory = readAt(file, qint64(directoryOffset), qint64(directorySize));
    if (directory.size() < 4 || u32At(directory, 0) != 0x02014b50) {
        // Data in front of the archive (a self-extracting stub) shifts every offset.
        directory = readAt(file, recordPosition - qint64(directorySize), qint64(directorySize));
    }
    // Without entries there is no header to look for, so an empty archive passes.
    if (entryCount > 0 && (directory.size() < 4 || u32At(directory, 0) != 0x02014b50))
        return std::nullopt;

    QList<JXZipEntry> entries;
    qint64 at = 0;
    for (quint64 n = 0; n < entryCount; ++n) {
        // Each header must start exactly where the one before ended. This also catches a previous
        // comment length that leads past the directory.
        if (at + 46 > directory.size() || u32At(directory, at) != 0x02014b50)
            return std::nullopt;
        const quint16 nameLength = u16At(directory, at + 28);
        const quint16 extraLength = u16At(directory, at + 30);
        const quint16 commentLength = u16At(directory, at + 32);
        const quint32 externalAttributes = u32At(directory, at + 38);
        // Covers the name and the extra fields, which are read below. The comment is merely
        // stepped over.
        if (at + 46 + nameLength + extraLength > directory.size())
            return std::nullopt;
        JXZipEntry entry;
        entry.name = directory.mid(at + 46, nameLength);
        entry.uncompressedSize = u32At(directory, at + 24);
        entry.compressedSize = u32At(directory, at + 20);
        if (entry.uncompressedSize == 0xFFFFFFFF || entry.compressedSize == 0xFFFFFFFF) {
            // The real sizes are in the zip64 extra field, the uncompressed first, each only when its field is
            // full.
            for (qint64 field = at + 46 + nameLength; field + 4 <= at + 46 + nameLength + extraLength;) {
                const quint16 fieldID = u16At(directory, field);
                const quint16 fieldLength = u16At(directory, field + 2);
                if (fieldID == 0x0001 && field + 4 + fieldLength <= directory.size()) {
                    qint64 value = field + 4;
                    const qint64 end = field + 4 + fieldLength;
                    // With both sizes full, the uncompressed one is in the first 8 bytes and the
                    // compressed one in the next 8. If only the compressed one is full, it is in
                    // the first 8, because value has not moved. A field too short for a size
                    // leaves 0xFFFFFFFF in place.
                    if (entry.uncompressedSize == 0xFFFFFFFF && value + 8 <= end) {
                        entry.uncompressedSize = u64At(directory, value);
                        value += 8;
                    }
                    if (entry.compressedSize == 0xFFFFFFFF && value + 8 <= end)
                        entry.compressedSize = u64At(directory, value);
                    break;
                }
                // Steps over the 4 bytes of ID and length and the field's content to the next
                // field.
                field += 4 + fieldLength;
            }
        }
        // The upper half of the attributes holds the Unix file mode, whose top four bits give the
        // type. Attributes of 0xA1FF0000 give the mode 0xA1FF, and masked with 0xF000 that is
        // 0xA000, a symbolic link.
        const quint32 mode = externalAttributes >> 16;
        entry.isSymbolicLink = (mode & 0xF000) == 0xA000;
        // The trailing slash marks folders in archives that carry no Unix mode.
        entry.isDirectory = entry.name.endsWith('/') || (mode & 0xF000) == 0x4000;
        entries.append(entry);
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

// The first entry that must not be unpacked into folder, or nothing when all are safe.
std::optional<QString> unsafeEntry(const QList<JXZipEntry>& entries, const QString& folder)
{
    const QString destination = QFileInfo(folder).absoluteFilePath();
    for (const JXZipEntry& entry : entries) {
        QByteArray name = entry.name;
        // Backslashes count as separators for the test, so "..\x" is found like "../x". The
        // message still shows the name as stored.
        name.replace('\\', '/');
        const QString shown = QString::fromUtf8(entry.name);
        if (entry.isSymbolicLink || name.startsWith('/') || (name.size() >= 2 && name.at(1) == ':'))
            return shown;
        // Follows the entry's path down from the destination and looks at each step on disk. For
        // "a/b.txt" in "/d" these are "/d/a" and "/d/a/b.txt": a link already lying at either
        // would lead the tool's writing elsewhere.
        QString existing = destination;
        for (const QByteArray& component : name.split('/')) {
            if (component == "..")
                return shown;
            // Empty components, as from "a//b" or a trailing slash, and "." do not change the
            // path.
            if (component.isEmpty() || component == ".")
                continue;
            existing = platform::appendingPathComponent(existing, QString::fromUtf8(component));
            if (QFileInfo(existing).isSymLink())
                return shown;
        }
    }
    return std::nullopt;
}

bool checkEntries(const QString& zipPath, const QString& folder, Error* error)
{
    // The names are judged before the sizes, because the size check inflates the whole archive and
    // takes far longer.
    const std::optional<QList<JXZipEntry>> entries = parseCentralDirectory(zipPath);
    if (!entries)
        return fail(error, "Unzip error.", "The file is not a readable zip archive.");
    if (const std::optional<QString> entry = unsafeEntry(*entries, folder)) {
        platform::setError(error,
            makeError(platform::localized("Unzip error."),
                platform::localized("The zip file holds an entry that would be written outside "
                                    "the destination folder or as a symbolic link: %1")
                    .arg(*entry)));
        return false;
    }
    // The tool writes whatever an entry inflates to, whatever it declares.
    return JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(zipPath, folder, error);
}

// The checks every unpacking makes before running the tool.
bool checkUnzipArguments(const QString& zipPath, const QString& folder, Error* error)
{
    // The order matters: checkEntries() needs an existing archive and an existing folder, since it
    // compares entries with what already lies there and asks for the free space.
    if (zipPath.isEmpty())
        return fail(error, "Unzip error.", "No zip file specified.");
    if (!QFileInfo(zipPath).isFile())
        return fail(error, "Unzip error.", "Zip file does not exist.");
    if (folder.isEmpty())
        return fail(error, "Unzip error.", "No folder specified for the file list.");
    if (!QFileInfo(folder).isDir())
        return fail(error, "Unzip error.", "No folder at specified path.");
    return checkEntries(zipPath, folder, error);
}

bool removeExistingArchive(const QString& zipPath, Error* error)
{
    // The zip tool adds to an archive that already exists, so an old one must go first.
    // QFile::remove() handles files and links; removeItem() comes second and also removes a folder
    // at that path with all it holds.
    if (somethingAt(zipPath) && !QFile::remove(zipPath) && !removeItem(zipPath))
        return fail(error, "Zip error.", "A file already exists at the specified path that could not be removed.");
    return true;
}

// What the archive declares for the files that unpacking the name (all files when it is null) gives.
quint64 declaredSize(const QList<JXZipEntry>& entries, const QString& name)
{
    quint64 total = 0;
    for (const JXZipEntry& entry : entries) {
        // The name is compared with the stored bytes in UTF-8. Several entries of the same name
        // are all counted, and the sum stops at the maximum instead of wrapping.
        if (!entry.isDirectory && (name.isNull() || entry.name == name.toUtf8()))
            total += std::min<quint64>(entry.uncompressedSize, std::numeric_limits<quint64>::max() - total);
    }
    return total;
}

bool holdsSymbolicLink(const QString& folder)
{
    // Hidden and System make the iterator list dot files and links without a target too. Links to
    // folders are reported but not entered, so a link back to a parent cannot cause an endless
    // walk.
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // next() must run first, since fileInfo() describes the item it has just moved to. The
        // search ends at the first hit.
        if (JXFileManagerExtensions::isAliasAtPath(it.next()) || it.fileInfo().isSymLink())
            return true;
    }
    return false;
}

} // namespace zipmanager

JXZipManager& JXZipManager::sharedZipManager()
{
    // Created at the first call and kept until the program ends. The constructor takes other tool
    // paths.
    static JXZipManager shared(QStringLiteral("/usr/bin/zip"), QStringLiteral("/usr/bin/unzip"));
    return shared;
}

JXZipManager::JXZipManager(QString zipTool, QString unzipTool)
    : m_zipTool(std::move(zipTool))
    , m_unzipTool(std::move(unzipTool))
{
}

bool JXZipManager::createZipFileAtPath_fromFiles_inDirectory_excludingFiles_options_error(const QString& zipPath,
    const QStringList& names, const QString& folder, const std::optional<QStringList>& exclusions, unsigned options,
    platform::Error* error) const
{
    using namespace zipmanager;
    if (zipPath.isEmpty())
        return fail(error, "Zip error.", "No filepath specified for the zip file.");
    if (folder.isEmpty())
        return fail(error, "Zip error.", "No folder specified for the file list.");
    if (!QFileInfo(folder).isDir())
        return fail(error, "Zip error.", "No folder at specified path.");
    // One existing name is enough. Missing ones are still handed to the tool, whose exit code and
    // messages then decide.
    const bool anyExists = std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return !name.isEmpty() && somethingAt(platform::appendingPathComponent(folder, name));
    });
    if (!anyExists)
        return fail(error, "Zip error.", "Nothing to compress.");
    // Comes after all argument checks, so a refused call leaves the old archive alone. Once past
    // this point the old archive is gone, even if the tool fails.
    if (!removeExistingArchive(zipPath, error))
        return false;

    static const std::pair<unsigned, char> letters[] = {
        {JXZipRecursive, 'r'},
        {JXZipFaster, '1'},
        {JXZipBetter, '9'},
        {JXZipLatestEntryTime, 'o'},
        {JXZipNoExtraAttributes, 'X'},
        {JXZipNoFolderEntries, 'D'},
        {JXZipJunkPaths, 'j'},
    };
    // The option bits become letters of one flag word, in the order of the table: JXZipRecursive
    // with JXZipFaster gives "-qr1".
    QString flags = QStringLiteral("-q");
    for (const auto& [bit, letter] : letters) {
        if (options & bit)
            flags += QLatin1Char(letter);
    }
    // The archive path is made absolute because the tool runs inside folder, where a relative path
    // would lead to another place. The names stay relative, which is how they are stored.
    QStringList arguments {flags, QFileInfo(zipPath).absoluteFilePath()};
    if (exclusions && !exclusions->isEmpty())
        arguments << QStringLiteral("-x") << *exclusions;
    // Everything after "--" is a file name, even one that starts with "-".
    arguments << QStringLiteral("--") << names;
    return outcome(runTool(m_zipTool, arguments, folder, true), kZipTexts, error, zipPath);
}

bool JXZipManager::createZipFileAtPath_fromFile_error(
    const QString& zipPath, const QString& sourcePath, platform::Error* error) const
{
    return createZipFileAtPath_fromFile_excludingFiles_error(zipPath, sourcePath, std::nullopt, error);
}

bool JXZipManager::createZipFileAtPath_fromFile_excludingFiles_error(const QString& zipPath, const QString& sourcePath,
    const std::optional<QStringList>& exclusions, platform::Error* error) const
{
    const QString source = QFileInfo(sourcePath).absoluteFilePath();
    // The source is split into parent folder and name, so "/a/b" is packed as "b" from within "/a"
    // and the archive does not carry the folders above it.
    return createZipFileAtPath_fromFiles_inDirectory_excludingFiles_options_error(zipPath,
        {platform::lastPathComponent(source)}, platform::deletingLastPathComponent(source), exclusions, JXZipRecursive,
        error);
}

bool JXZipManager::createZipFileAtPath_fromFiles_inDirectory_error(
    const QString& zipPath, const QStringList& names, const QString& folder, platform::Error* error) const
{
    return createZipFileAtPath_fromFiles_inDirectory_excludingFiles_options_error(
        zipPath, names, folder, std::nullopt, JXZipRecursive, error);
}

bool JXZipManager::createZipFileAtPath_fromFiles_inDirectory_options_error(const QString& zipPath,
    const QStringList& names, const QString& folder, unsigned options, platform::Error* error) const
{
    // The options are passed as given: without JXZipRecursive the contents of named folders are
    // not packed.
    return createZipFileAtPath_fromFiles_inDirectory_excludingFiles_options_error(
        zipPath, names, folder, std::nullopt, options, error);
}

// Packs one file or folder with its symbolic links kept as links. Exclusions are not passed to the
// tool as patterns; they are paths starting with the source's own name, and they are deleted from
// a temporary copy that is packed in place of the source.
bool JXZipManager::createZipFileUsingDittoAtPath_fromFile_excludingFiles_error(const QString& zipPath,
    const QString& sourcePath, const std::optional<QStringList>& excludedEntries, platform::Error* error) const
{
    using namespace zipmanager;
    if (zipPath.isEmpty())
        return fail(error, "Zip error.", "No filepath specified for the zip file.");
    if (sourcePath.isEmpty() || !somethingAt(sourcePath))
        return fail(error, "Zip error.", "No file at specified path - there is nothing to compress.");
    if (!removeExistingArchive(zipPath, error))
        return false;

    const QString source = QFileInfo(sourcePath).absoluteFilePath();
    const QString name = platform::lastPathComponent(source);
    QString workingFolder = platform::deletingLastPathComponent(source);
    // The copy lives in a private folder under the source's own name, so the archive's top folder keeps it.
    std::optional<QTemporaryDir> copyFolder;
    // The copy is made only when there is something to leave out of a folder. Otherwise the source
    // is packed where it is, and exclusions given for a single file have no effect.
    if (excludedEntries && !excludedEntries->isEmpty() && QFileInfo(source).isDir()) {
        copyFolder.emplace(QDir::tempPath() + QStringLiteral("/plumener-zip-XXXXXX"));
        const QString copy = copyFolder->isValid() ? copyFolder->filePath(name) : QString();
        std::error_code code;
        if (!copy.isEmpty()) {
            // copy_symlinks copies a link as a link. Following it would put the target's content
            // into the archive.
            std::filesystem::copy(QFile::encodeName(source).constData(), QFile::encodeName(copy).constData(),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, code);
        }
        if (copy.isEmpty() || code)
            return fail(error, "Zip operation failed.", "There was a problem making a temporary copy of the source.");
        for (const QString& entry : *excludedEntries) {
            const bool emptiesFolder = entry.endsWith(QStringLiteral("/*"));
            const QString relative = emptiesFolder ? entry.chopped(2) : entry;
            if (!isContainedRelativePath(relative))
                continue;
            const QString path = copyFolder->filePath(relative);
            if (!emptiesFolder) {
                // The result is not used: an exclusion that matches nothing is no error.
                removeItem(path);
                continue;
            }
            // Listing the contents through a link would delete the items of the folder it points
            // to, so links are left as they are.
            if (QFileInfo(path).isSymLink() || !QFileInfo(path).isDir())
                continue;
            const QStringList inside
                = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& item : inside)
                removeItem(platform::appendingPathComponent(path, item));
        }
        // The tool now runs beside the copy, which has the same name as the source. The copy is
        // deleted with copyFolder when the method returns, after the tool has finished.
        workingFolder = copyFolder->path();
    }

    // Symbolic links are stored as links, as the platform's archiving tool keeps aliases.
    const QStringList arguments {
        QStringLiteral("-qry"), QFileInfo(zipPath).absoluteFilePath(), QStringLiteral("--"), name};
    return outcome(runTool(m_zipTool, arguments, workingFolder, true), kZipTexts, error, zipPath);
}

bool JXZipManager::createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(const QString& zipPath,
    const QString& sourcePath, const std::optional<QStringList>& exclusions, platform::Error* error) const
{
    // Only a real folder is searched for links; a source that is itself a link takes the ordinary
    // way. The two ways read exclusions differently, one as paths inside the copy and the other as
    // patterns for the zip tool, so a list meant for both must make sense either way.
    if (QFileInfo(sourcePath).isDir() && !QFileInfo(sourcePath).isSymLink()
        && zipmanager::holdsSymbolicLink(sourcePath))
        return createZipFileUsingDittoAtPath_fromFile_excludingFiles_error(zipPath, sourcePath, exclusions, error);
    return createZipFileAtPath_fromFile_excludingFiles_error(zipPath, sourcePath, exclusions, error);
}

bool JXZipManager::createZipFileUsingBestMethodAtPath_fromFile_error(
    const QString& zipPath, const QString& sourcePath, platform::Error* error) const
{
    return createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(zipPath, sourcePath, std::nullopt, error);
}

bool JXZipManager::unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
    const std::optional<QStringList>& names, const QString& zipPath, const QString& folder,
    const std::optional<QStringList>& exclusions, unsigned options, platform::Error* error) const
{
    using namespace zipmanager;
    // Must stay ahead of the tool run, since the tool is started with no further look at the entry
    // names or sizes.
    if (!checkUnzipArguments(zipPath, folder, error))
        return false;
    QString flags = QStringLiteral("-q");
    if (options & JXUnzipUpdate)
        flags += u'u';
    // One of the two letters is given in every case, so the tool has no reason to ask about
    // existing files. Options of 0 give "-qn", which keeps them; both options together give
    // "-quo".
    flags += (options & JXUnzipOverwrite) ? u'o' : u'n';
    const QString archive = QFileInfo(zipPath).absoluteFilePath();
    QStringList arguments {flags, archive};
    // Without a list of names the tool unpacks everything.
    if (names) {
        for (const QString& name : *names)
            arguments << unzipOperand(name);
    }
    if (exclusions && !exclusions->isEmpty()) {
        // The patterns follow the names, and the "-d" added afterwards ends their list.
        arguments << QStringLiteral("-x");
        for (const QString& pattern : *exclusions)
            arguments << unzipOperand(pattern);
    }
    arguments << QStringLiteral("-d") << QFileInfo(folder).absoluteFilePath();
    // The output is not kept, so a failure is explained by the error output alone. No archive is
    // passed to outcome(), which leaves out its test for a full disk.
    return outcome(
        runTool(m_unzipTool, arguments, platform::deletingLastPathComponent(archive), false), kUnzipTexts, error);
}

bool JXZipManager::unzipFileAtPath_toDirectory_error(
    const QString& zipPath, const QString& folder, platform::Error* error) const
{
    // Options of 0 mean that files already in the folder are not overwritten.
    return unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
        std::nullopt, zipPath, folder, std::nullopt, 0, error);
}

bool JXZipManager::unzipFileAtPath_toDirectory_excludingFiles_error(const QString& zipPath, const QString& folder,
    const std::optional<QStringList>& exclusions, platform::Error* error) const
{
    return unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
        std::nullopt, zipPath, folder, exclusions, 0, error);
}

bool JXZipManager::unzipFileAtPath_toDirectory_excludingFiles_options_error(const QString& zipPath,
    const QString& folder, const std::optional<QStringList>& exclusions, unsigned options, platform::Error* error) const
{
    return unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
        std::nullopt, zipPath, folder, exclusions, options, error);
}

std::optional<QStringList>
JXZipManager::unzipFilesToTempDirectory_fromZipFileAtPath_excludingFiles_options_createdTemporaryDirectory_error(
    const std::optional<QStringList>& names, const QString& zipPath, const std::optional<QStringList>& exclusions,
    unsigned options, QString* createdFolder, platform::Error* error) const
{
    const QString folderName = QCoreApplication::applicationName() + QStringLiteral("Unzip");
    // A private folder (mode 0700) with a free name: the temporary folder is shared between users.
    QTemporaryDir temporary(QDir::tempPath() + u'/' + folderName + QStringLiteral("-XXXXXX"));
    QString folder;
    if (temporary.isValid()) {
        // Otherwise the folder would be deleted on return, before the caller could read the files.
        temporary.setAutoRemove(false);
        folder = temporary.path();
    } else {
        const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
        if (support.isEmpty())
            return std::nullopt;
        folder = JXFileManagerAdditions::uniquePathForPath(platform::appendingPathComponent(support, folderName));
        // mkdir() fails if the name has been taken since it was chosen, so a folder made by
        // someone else is not used.
        if (!QDir().mkdir(folder))
            return std::nullopt;
    }
    if (!unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(
            names, zipPath, folder, exclusions, options, error)) {
        // A failed unzip leaves no folder behind: the caller never learns of it.
        QDir(folder).removeRecursively();
        return std::nullopt;
    }
    // The folder now belongs to the caller, who has to remove it and learns its path only through
    // createdFolder, which may be null.
    if (createdFolder)
        *createdFolder = folder;
    return JXFileManagerExtensions::pathsForContentsOfType_atPath(QString(), folder);
}

bool JXZipManager::unzipFileAtPathUsingDitto_toDirectory_error(
    const QString& zipPath, const QString& folder, platform::Error* error) const
{
    using namespace zipmanager;
    if (!checkUnzipArguments(zipPath, folder, error))
        return false;
    const QString archive = QFileInfo(zipPath).absoluteFilePath();
    // Unlike the plain unzip methods, which pass options of 0, this one overwrites existing files.
    const QStringList arguments {
        QStringLiteral("-qo"), archive, QStringLiteral("-d"), QFileInfo(folder).absoluteFilePath()};
    return outcome(
        runTool(m_unzipTool, arguments, platform::deletingLastPathComponent(archive), false), kUnzipTexts, error);
}

std::optional<QByteArray> JXZipManager::dataForContentsOfFile_inZipFile_error(
    const QString& name, const QString& zipPath, platform::Error* error, qint64 maximumSize) const
{
    using namespace zipmanager;
    if (zipPath.isEmpty() || !platform::isReadableRegularFile(zipPath)) {
        fail(error, "Unzip error.", "Zip file does not exist.");
        return std::nullopt;
    }
    const std::optional<QList<JXZipEntry>> entries = parseCentralDirectory(zipPath);
    if (!entries) {
        fail(error, "Unzip error.", "The file is not a readable zip archive.");
        return std::nullopt;
    }
    // Refuses by the declared size before any tool is started. With a null name the sizes of all
    // files are added up.
    if (declaredSize(*entries, name) > quint64(maximumSize)) {
        fail(error, "Unzip error.", "The zip file holds more data than may be unpacked.");
        return std::nullopt;
    }
    // Nothing is written to disk, so no destination is given and the free space is not tested. The
    // inflating pass is left out because the output limit of the run below does its work.
    if (!JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(zipPath, QString(), error, false))
        return std::nullopt;
    // With "-p" the tool writes the contents to its standard output. With no name given, all files
    // follow one another without a separator.
    QStringList arguments {QStringLiteral("-pq"), QFileInfo(zipPath).absoluteFilePath()};
    if (!name.isNull())
        arguments << unzipOperand(name);
    // The tool is stopped at the first byte beyond what the archive declares, as beyond the limit.
    const qint64 declared = qint64(std::min<quint64>(declaredSize(*entries, name), quint64(maximumSize)));
    const ToolRun run = runTool(m_unzipTool, arguments, QString(), true, declared);
    if (!run.started) {
        fail(error, "Unzip error.", kUnzipTexts.exceptionDetail);
        return std::nullopt;
    }
    // The limit comes before the error output, because a tool stopped halfway may also complain.
    // If 300 bytes are declared and 1000 allowed, passing 300 means the archive declared too
    // little; if both are 1000, the general limit message below is used.
    if (run.outputLimitReached && declared < maximumSize) {
        platform::setError(error, JXZipArchiveSizeCheck::entryLargerThanDeclaredError(name, zipPath));
        return std::nullopt;
    }
    if (run.outputLimitReached) {
        fail(error, "Unzip error.", "The zip file holds more data than may be unpacked.");
        return std::nullopt;
    }
    // Any error text discards the data here, while outcome() takes text with exit code 0 as a
    // warning.
    if (!run.errorOutput.isEmpty()) {
        platform::setError(error, makeError(platform::localized("Unzip error."), run.errorOutput));
        return std::nullopt;
    }
    return run.standardOutput;
}

bool JXZipManager::unzipDataInZipFile_toPath_error(
    const QString& zipPath, const QString& destinationPath, platform::Error* error) const
{
    // The null name asks for all files joined together, within the method's default size limit. If
    // reading fails, the destination is not touched and the error is already set.
    const std::optional<QByteArray> data = dataForContentsOfFile_inZipFile_error(QString(), zipPath, error);
    return data && platform::writeDataToFileAtomically(*data, destinationPath, error);
}

std::optional<QList<JXZipEntry>> JXZipManager::entriesOfZipFileAtPath(const QString& zipPath)
{
    // Gives the raw list with links, folders and unusual names included; the caller has to filter
    // it. Nothing means unreadable, an empty list means no entries.
    return zipmanager::parseCentralDirectory(zipPath);
}
