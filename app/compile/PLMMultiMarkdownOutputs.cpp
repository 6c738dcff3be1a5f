// MultiMarkdown text files with their pictures, and the MultiMarkdown converter through standard input or a
// text file in a private working folder.
#include "app/compile/PLMMultiMarkdownOutputs.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMMultiMarkdownOutputsSupport.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXProcessRunner.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

using namespace plmmultimarkdownoutputs;

namespace plmmultimarkdownoutputs {

// Setter and getter share this one object. It is built on the first call, so installing services
// does not depend on the order in which static objects of other files are built.
PLMMultiMarkdownOutputs::EBookServices& installedEBookServices()
{
    static PLMMultiMarkdownOutputs::EBookServices services;
    return services;
}

PLMMultiMarkdownOutputs::ReportPresenter& reportPresenter()
{
    static PLMMultiMarkdownOutputs::ReportPresenter presenter;
    return presenter;
}

// Empty in normal use. placeResult_atPath tests for that, both to choose std::rename and to decide
// whether a copy may stand in for a failed rename.
std::function<bool(const QString&, const QString&)>& renameFunction()
{
    static std::function<bool(const QString&, const QString&)> rename;
    return rename;
}

// Callers may pass a null error; the message is then dropped and their return value alone tells of
// the failure.
void fail(platform::Error* error, const QString& description, const QString& suggestion)
{
    if (error)
        *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion);
}

// Words the failure from the platform's record of the last write, so call it before
// clearLastWriteFailure runs again. For a full disk the size of the result is named: a folder
// holding files of 300 and 700 bytes, at any depth, counts as 1000.
QString placingFailure(const QString& result, const QString& path)
{
    if (platform::lastWriteFailureWasDiskFull()) {
        qint64 size = 0;
        if (QFileInfo(result).isDir()) {
            QDirIterator files(result, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext())
                size += QFileInfo(files.next()).size();
        } else {
            size = QFileInfo(result).size();
        }
        return platform::diskFullDescription(path, size);
    }
    return platform::localized("The file was made but could not be put at \"%1\". Check that its folder can be "
                               "written to, or choose another place.")
        .arg(QDir::toNativeSeparators(path));
}

// Also reads the record of the last write failure. writeReplacing passes the byte count of its
// data as bytesNeeded; replaceWithStaged passes -1, because it cannot know how much its maker
// would have written.
platform::Error writingFailure(const QString& path, qint64 bytesNeeded)
{
    if (platform::lastWriteFailureWasDiskFull())
        return platform::fullDiskErrorForFile(path, platform::lastDiskFullPath(), bytesNeeded);
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized("The data could not be written at the specified location."),
        platform::localized("There was a problem writing to the path '%1'. Check that its folder can be written to "
                            "(you may not have permission to save there), or choose another place.")
            .arg(QDir::toNativeSeparators(path)));
}

// These are the English system texts for ENOSPC and EDQUOT. An outside tool passes the reason on
// as text, so its standard error has to be searched for them.
bool reportsFullDisk(const QString& standardError)
{
    return standardError.contains(QLatin1String("No space left on device"))
        || standardError.contains(QLatin1String("Disk quota exceeded"));
}

QString lastComponent(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Works on the path text, so the item itself need not exist: "/a/b/Book.tex" gives "/a/b".
QString parentFolder(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Succeeds when nothing is there, so cleanup code can call it without checking first.
bool removeItem(const QString& path)
{
    const QFileInfo info(path);
    // isDir follows links. Without the second test, a link to a folder would have the contents of
    // its target deleted instead of the link itself.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    // exists is false for a link whose target is gone; isSymLink still finds it, so a dangling
    // link is removed too.
    if (info.exists() || info.isSymLink())
        return QFile::remove(path);
    return true;
}

bool writeAtomically(const QByteArray& data, const QString& path, platform::Error* error)
{
    return platform::writeDataToFileAtomically(data, path, error);
}

bool writeAtomically(const QByteArray& data, const QString& path)
{
    return platform::writeDataToFileAtomically(data, path, nullptr);
}

// Builds an output beside its final place and swaps it in only when whole. The maker gets a path
// derived from the final one, such as "Book.tex.plm-new" for "Book.tex", and must create the file
// or folder there itself. When it returns false, whatever it left is removed and the old output
// has not been touched. failure is written without a null check, so callers must pass a real
// object.
bool replaceWithStaged(
    const QString& path, const std::function<bool(const QString& staging)>& make, platform::Error* failure)
{
    // The maker may judge its own success by the last write failure, so a record left by earlier
    // work has to go first.
    platform::clearLastWriteFailure();
    const QString staging = JXFileManagerAdditions::uniquePathForPath(path + QStringLiteral(".plm-new"));
    // What is free is told once the half-made output has gone again.
    if (!make(staging)) {
        removeItem(staging);
        *failure = writingFailure(path, -1);
        return false;
    }
    if (!PLMMultiMarkdownOutputs::placeResult_atPath(staging, path)) {
        // placeResult_atPath clears the record when it starts, so what is read here belongs to the
        // placing and not to the making.
        if (platform::lastWriteFailureWasDiskFull()) {
            const QString fullPath = platform::lastDiskFullPath();
            removeItem(staging);
            *failure = platform::fullDiskErrorForFile(path, fullPath);
            return false;
        }
        *failure = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("The data could not be written at the specified location."),
            placingFailure(staging, path));
        removeItem(staging);
        return false;
    }
    return true;
}

// Chooses between two ways of replacing. A file, a link or an empty place takes the direct atomic
// write. A real folder cannot be replaced by renaming a file over it, so there the data is staged
// and the folder is moved aside. failure must not be null.
bool writeReplacing(const QByteArray& data, const QString& path, platform::Error* failure)
{
    platform::clearLastWriteFailure();
    const QFileInfo existing(path);
    if (!existing.isDir() || existing.isSymLink()) {
        if (writeAtomically(data, path, nullptr))
            return true;
        *failure = writingFailure(path, data.size());
        return false;
    }
    return replaceWithStaged(
        path, [&](const QString& staging) { return writeAtomically(data, staging, nullptr); }, failure);
}

// Copies a tree and stops at the first entry that fails, leaving what was copied so far;
// placeResult_atPath then removes the partial copy.
bool copyFolder(const QString& source, const QString& destination)
{
    // mkdir fails when the destination exists, so a copy is never merged into an older folder.
    if (!QDir().mkdir(destination))
        return false;
    const QDir from(source);
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        // Only real folders are descended into. A link back to a parent folder therefore cannot
        // make the recursion endless.
        const bool copied = entry.isDir() && !entry.isSymLink() ? copyFolder(entry.filePath(), target)
            : entry.isSymLink()                                 ? QFile::copy(entry.filePath(), target)
                                : platform::copyRegularFileToNewFile(entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

bool endsWithAny(const QString& name, const QStringList& suffixes)
{
    for (const QString& suffix : suffixes)
        if (name.endsWith(suffix))
            return true;
    return false;
}

// Endings by which a parent folder is recognised as made for this output. For "Book.tex" with the
// extension wanted, "_tex", ".tex" and "-tex" join the three mmd endings, so a file going into
// "Book_tex" gets no further folder around it.
QStringList folderSuffixes(const QString& path, bool withExtension)
{
    QStringList suffixes {QStringLiteral("_mmd"), QStringLiteral(".mmd"), QStringLiteral("-mmd")};
    const QString extension = QFileInfo(path).suffix().toLower();
    if (withExtension && !extension.isEmpty())
        suffixes << u'_' + extension << u'.' + extension << u'-' + extension;
    return suffixes;
}

// When set, an output whose path is already a folder is written into that folder instead of
// replacing it.
bool preservesExistingFiles()
{
    return platform::UserDefaults::standard().boolForKey(QStringLiteral("MMDOverwritePreservesExistingFiles"));
}

// Only a plain file name lands in the image folder.
bool isPlainFileName(const QString& name)
{
    // Both kinds of separator are refused, so "pics/a.png" and "..\a.png" fail, while dots inside
    // a name, as in "a..png", are fine.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

// Writes each picture into the folder and returns the paths that were written. A picture that
// fails is left out of the list and the loop goes on, so callers that care about a full disk must
// look at the last write failure afterwards.
QStringList writeImages(const QVariantList& images, const QString& folder)
{
    QStringList written;
    QList<std::pair<QString, QByteArray>> done;
    for (const QVariant& entry : images) {
        const QVariantMap map = entry.toMap();
        const QString name = map.value(QStringLiteral("ExportFileName")).toString();
        if (!isPlainFileName(name))
            continue;
        const QByteArray data = map.value(QStringLiteral("OriginalContent")).toByteArray();
        const QString target = QDir(folder).filePath(name);
        // Name and content must both match for an entry to be a repeat. With a.png holding X,
        // again X, then Y, the second is skipped and the third is written over the first.
        const bool again = std::any_of(
            done.cbegin(), done.cend(), [&](const auto& item) { return item.first == target && item.second == data; });
        // Failed writes are remembered in the list as well. The check that the file exists gives a
        // repeated picture a second try in that case.
        if (again && QFileInfo::exists(target))
            continue;
        if (writeAtomically(data, target))
            written.append(target);
        done.append({target, data});
    }
    return written;
}

// Puts a separator only between parts that have text: errors "E", no output and log "L" give E,
// the separator, L. Three empty parts give an empty string, which showReport takes as nothing to
// show.
QString joinedReport(const QString& standardError, const QString& standardOutput, const QString& log)
{
    const QString separator = QStringLiteral("\n\n-----------------\n\n");
    QString report = standardError;
    if (!standardError.isEmpty() && !standardOutput.isEmpty())
        report += separator;
    report += standardOutput;
    if ((!standardError.isEmpty() || !standardOutput.isEmpty()) && !log.isEmpty())
        report += separator;
    return report + log;
}

// A file that cannot be opened reads as empty, so a tool that wrote no log simply adds nothing to
// the report.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The caller owns the folder, and destroying the returned pointer deletes it with its contents.
// Keep the pointer for as long as a tool works in there. Null means failure, with the reason in
// error if one was passed.
std::unique_ptr<QTemporaryDir> makeWorkingFolder(const QString& name, platform::Error* error)
{
    // The folder names its process: what a killed compile left goes with the next one.
    const QString prefix = name + u'-';
    platform::removeTemporariesOfEndedOwners(QDir::tempPath(), platform::ownedTemporaryPattern(prefix));
    auto folder = std::make_unique<QTemporaryDir>(platform::ownedTemporaryTemplate(QDir::tempPath(), prefix));
    // errno still carries the reason from creating the folder. A call placed between the
    // construction and this test could overwrite it.
    if (!folder->isValid()) {
        // A full temporary folder is named as a full disk, as a full destination is.
        if (error && platform::isDiskFullErrorNumber(errno))
            *error = platform::diskFullError(QDir(QDir::tempPath()).filePath(name));
        else if (error)
            *error = platform::Error(
                platform::CocoaErrorDomain, 513, {{platform::LocalizedDescriptionKey, folder->errorString()}});
        return nullptr;
    }
    return folder;
}

void showPanel(PLMMultiMarkdownOutputs::Panel panel, const QString& text)
{
    // An installed presenter takes over completely, and no window is made.
    if (const auto& presenter = reportPresenter()) {
        presenter(panel, text);
        return;
    }
    // Widgets need a QApplication. In a process without one the text is not displayed here.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* dialog = new QDialog;
    // The dialog has no parent and no pointer to it is kept, so closing it is what frees it. show
    // returns at once, and the export goes on while the panel is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(panel == PLMMultiMarkdownOutputs::Panel::LaTeXPDFLog
            ? platform::localized("Log")
            : platform::localized("MultiMarkdown Errors"));
    auto* layout = new QVBoxLayout(dialog);
    auto* view = new QPlainTextEdit(text, dialog);
    view->setReadOnly(true);
    layout->addWidget(view);
    dialog->resize(640, 420);
    dialog->show();
    dialog->raise();
}

} // namespace plmmultimarkdownoutputs

void PLMMultiMarkdownOutputs::setEBookServices(EBookServices services)
{
    installedEBookServices() = std::move(services);
}

// Gives a reference to the live object, so a later setEBookServices changes what a holder of the
// reference sees.
const PLMMultiMarkdownOutputs::EBookServices& PLMMultiMarkdownOutputs::eBookServices()
{
    return installedEBookServices();
}

void PLMMultiMarkdownOutputs::setReportPresenter(ReportPresenter presenter)
{
    reportPresenter() = std::move(presenter);
}

// Passing an empty function brings std::rename back. The replacement stays in force for the whole
// process until then.
void PLMMultiMarkdownOutputs::setRenameForTesting(std::function<bool(const QString&, const QString&)> rename)
{
    renameFunction() = std::move(rename);
}

namespace {

// Whether the last write-out of the program's own converter found the temporary folder full.
bool bundledConverterFoundTheDiskFull = false;

} // namespace

// Gives the root of the unpacked converter, or an empty string on failure. path is set only after
// each file has been written, so a path that is set stands for a complete copy.
QString PLMMultiMarkdownOutputs::bundledMultiMarkdownFolder()
{
    // Written out of the program's resources once; the folder lives as long as the program. A write-out that
    // failed (a full temporary folder) leaves nothing behind and is tried again by the next compile.
    static std::unique_ptr<QTemporaryDir> folder;
    static QString path;
    // The folder is checked again on each call, because something outside may have cleared the
    // temporary folder while the program runs. The converter is then unpacked anew.
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return path;
    path.clear();
    bundledConverterFoundTheDiskFull = false;
    platform::clearLastWriteFailure();
    folder
        = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("plm-multimarkdown-XXXXXX")));
    if (!folder->isValid()) {
        // Read errno before reset, whose own file operations could change it.
        bundledConverterFoundTheDiskFull = platform::isDiskFullErrorNumber(errno);
        folder.reset();
        return {};
    }
    const QString root = QDir(folder->path()).filePath(QStringLiteral("MultiMarkdown"));
    QDirIterator it(QStringLiteral(":/MultiMarkdown"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString resource = it.next();
        // The resource prefix is exchanged for the folder on disk and the rest kept:
        // ":/MultiMarkdown/css/mmd_conversion.css" becomes "css/mmd_conversion.css" under root.
        const QString target = root + resource.mid(QStringLiteral(":/MultiMarkdown").size());
        QFile source(resource);
        const bool written = QDir().mkpath(QFileInfo(target).absolutePath()) && source.open(QIODevice::ReadOnly)
            && platform::writeDataToNewFile(source.readAll(), target);
        if (!written) {
            // The record is read before reset deletes the partial copy.
            // multiMarkdownLaunchPathForBinaryName_environment_error uses the flag later to tell a
            // full disk from a missing converter.
            bundledConverterFoundTheDiskFull = platform::lastWriteFailureWasDiskFull();
            folder.reset();
            return {};
        }
        // Only the file named multimarkdown gets the right to execute. Without it the isExecutable
        // test on the launch path would turn the unpacked converter down.
        QFile::setPermissions(target,
            QFileInfo(target).fileName() == QLatin1String("multimarkdown")
                ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                : QFile::ReadOwner | QFile::WriteOwner);
    }
    path = root;
    return path;
}

// Looks for MultiMarkdown at its fixed installed place, or for Pandoc wherever JXTaskAdditions
// finds it. The copy bundled with the program plays no part in the answer.
bool PLMMultiMarkdownOutputs::canUseMultiMarkdownConverter()
{
    return QFileInfo::exists(QStringLiteral("/usr/local/bin/multimarkdown"))
        || !JXTaskAdditions::fullPathToExecutable(QStringLiteral("pandoc")).isEmpty();
}

PLMMultiMarkdownOutputs::PLMMultiMarkdownOutputs(PLMCompileDraftHelper& engine)
    : m_engine(engine)
{
}

// Moves a finished file or folder to its final path in two steps: first to a staging name in the
// same folder, then by rename over the old item. The slow part, a copy between file systems, thus
// happens while the old output is still in place. If the first rename succeeds, result has left
// its old place, and a later failure deletes it with the staging item; after a copy, the original
// stays where it was.
bool PLMMultiMarkdownOutputs::placeResult_atPath(const QString& result, const QString& path)
{
    const auto rename = [](const QString& from, const QString& to) {
        if (const auto& replaced = renameFunction())
            return replaced(from, to);
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    platform::clearLastWriteFailure();
    // Beside the path first: a copy when the result lies on another file system (a full disk is told apart).
    const QString staging = JXFileManagerAdditions::uniquePathForPath(path + QStringLiteral(".plm-new"));
    if (!rename(result, staging)) {
        // With a replaced rename its failure is final. Falling back to a copy would hide the
        // failure that it was meant to produce.
        if (renameFunction()) {
            removeItem(staging);
            return false;
        }
        // std::rename cannot cross file systems, as from a temporary folder on one disk to a
        // document on another, so the item is copied instead.
        const bool copied = QFileInfo(result).isDir() ? copyFolder(result, staging)
                                                      : platform::copyRegularFileToNewFile(result, staging);
        if (!copied) {
            removeItem(staging);
            return false;
        }
    }
    const QFileInfo existing(path);
    // A dangling link does not count as existing, hence the second test; it goes on to the file
    // case below. The comma expression removes the staging item and then yields false.
    if (!existing.exists() && !existing.isSymLink())
        return rename(staging, path) || (removeItem(staging), false);
    // Between two files one rename is enough: it replaces the old file in a single step, and there
    // is no moment without a file at path.
    if (!existing.isDir() && !QFileInfo(staging).isDir()) {
        if (rename(staging, path))
            return true;
        removeItem(staging);
        return false;
    }
    // A folder on either side: the old item steps aside until the new one is in place.
    const QString aside = JXFileManagerAdditions::uniquePathForPath(path + QStringLiteral(".plm-old"));
    // A rename cannot put a file over a folder, a folder over a file, or anything over a folder
    // that has contents, so the name has to be freed first.
    if (!rename(path, aside)) {
        removeItem(staging);
        return false;
    }
    // When the new item cannot take the name, the old one is moved back before the staging item is
    // removed.
    if (!rename(staging, path)) {
        rename(aside, path);
        removeItem(staging);
        return false;
    }
    // The new output is already in place, so an old item that cannot be fully removed does not
    // turn the result into a failure.
    removeItem(aside);
    return true;
}

// Runs one outside tool to its end and gathers what it printed. input is used only when writeInput
// is true. Callers check cancellation first and then the tool's errors.
PLMMultiMarkdownOutputs::Run PLMMultiMarkdownOutputs::run(const QString& program, const QStringList& arguments,
    const QString& workingFolder, const QProcessEnvironment& environment, const QByteArray& input, bool writeInput)
{
    Run result;
    m_lastArguments = arguments;
    JXProcessRunner runner;
    runner.program = program;
    runner.arguments = arguments;
    runner.workingDirectory = workingFolder;
    runner.environment = environment;
    if (writeInput)
        runner.standardInput = input;
    runner.parentWindow = m_parentWindow ? m_parentWindow : QApplication::activeWindow();
    runner.waitingMessage = platform::localized("Compiling with %1…").arg(QFileInfo(program).fileName());
    // The runner drains both pipes while it waits, so a chatty tool never blocks on a full pipe.
    const JXProcessRunner::Result ran = runner.run();
    // These are set before the early return, because wasCancelled and reportedConverterFailure
    // read them for a tool that never started as well.
    result.started = ran.started;
    result.cancelled = ran.cancelled;
    result.program = program;
    // The runner's reason takes the place of the tool's own error text, so callers report both in
    // the same way.
    if (!ran.started) {
        result.standardError = ran.errorString;
        return result;
    }
    // A crashed process has no meaningful exit code; -1 keeps it from looking like a success with
    // 0.
    result.exitCode = ran.crashed ? -1 : ran.exitCode;
    result.standardOutput = ran.standardOutput;
    result.standardError = QString::fromUtf8(ran.standardError);
    return result;
}

// Returns true when the user stopped the run, with error filled in. Ask this before
// reportedConverterFailure, or text that a stopped tool left on standard error would open the
// error panel. For "/usr/local/bin/multimarkdown" the message names just "multimarkdown".
bool PLMMultiMarkdownOutputs::wasCancelled(const Run& run, platform::Error* error)
{
    if (!run.cancelled)
        return false;
    fail(error, platform::localized("The compile was cancelled."),
        platform::localized("%1 was stopped before it finished; nothing was written at the chosen location.")
            .arg(QFileInfo(run.program).fileName()));
    return true;
}

// An empty logPath means there is no log. m_lastReport is replaced even when the new report is
// empty, so it belongs to the latest call; only a report with text opens the panel.
void PLMMultiMarkdownOutputs::showReport(
    const QString& standardError, const QString& standardOutput, const QString& logPath)
{
    const QString log = logPath.isEmpty() ? QString() : readText(logPath);
    m_lastReport = joinedReport(standardError, standardOutput, log);
    if (!m_lastReport.isEmpty())
        showPanel(Panel::LaTeXPDFLog, m_lastReport);
}

// Returns true when the run failed, after showing the text and filling error. unwritten is the
// description used for failures other than a full disk.
bool PLMMultiMarkdownOutputs::reportedConverterFailure(
    const Run& result, const QString& path, const QString& unwritten, platform::Error* error)
{
    // Text on standard error is what marks a failure here, and the exit code is not consulted. A
    // tool that did not start fails even without text, and then gets a standard sentence.
    if (result.standardError.isEmpty() && result.started)
        return false;
    showConverterErrors(result.standardError.isEmpty() ? platform::localized("The converter could not be started.")
                                                       : result.standardError);
    // The converter works in the temporary folder and hands its output over on a pipe: a full disk it
    // reports is the temporary folder's.
    if (reportsFullDisk(result.standardError))
        platform::setError(error, platform::temporaryFolderFullError(path));
    else
        fail(error, unwritten, m_lastConverterErrors);
    return true;
}

// Stores the text as well as showing it: reportedConverterFailure uses the stored text as the
// suggestion of its error right after this call, and the exports clear it when they start.
void PLMMultiMarkdownOutputs::showConverterErrors(const QString& text)
{
    m_lastConverterErrors = text;
    showPanel(Panel::MultiMarkdownErrors, text);
}

bool PLMMultiMarkdownOutputs::exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(
    const QString& string, const QString& path, const QVariantList& images, QStringList* exportedImageFiles,
    platform::Error* error)
{
    return exportString_toMultiMarkdownFile_forceUseEnclosingFolder_withImages_exportedImageFiles_error(
        string, path, false, images, exportedImageFiles, error);
}

// Writes the plain MultiMarkdown text in one of two layouts. The text goes straight to the path,
// with pictures beside it, when force is set, when there are no pictures, or when the parent
// folder already has one of the known endings. Otherwise a folder takes the name of the file and
// holds both. force therefore means that the caller already has a folder for the output.
bool PLMMultiMarkdownOutputs::
    exportString_toMultiMarkdownFile_forceUseEnclosingFolder_withImages_exportedImageFiles_error(const QString& string,
        const QString& givenPath, bool force, const QVariantList& images, QStringList* exportedImageFiles,
        platform::Error* error)
{
    if (exportedImageFiles)
        exportedImageFiles->clear();
    if (error)
        *error = platform::Error();
    QString path = givenPath;
    // With "/out/Book.md" already a folder, the text goes to "/out/Book.md/Book.md". force is set
    // so that no second folder is made inside the first.
    if (!force && preservesExistingFiles() && QFileInfo(path).isDir()) {
        path = QDir(path).filePath(lastComponent(path));
        force = true;
    }
    const QByteArray data = string.toUtf8();
    const auto failWriting = [&](const platform::Error& reason) {
        platform::setError(error, reason);
        return false;
    };
    platform::Error failure;
    // The new text and its pictures are made beside the old output, which stays until they are whole.
    if (force || images.isEmpty()
        || endsWithAny(QFileInfo(parentFolder(path)).fileName(), folderSuffixes(path, false))) {
        // The text is written first, so no pictures are left lying about when it fails.
        if (!writeReplacing(data, path, &failure))
            return failWriting(failure);
        const QStringList written = images.isEmpty() ? QStringList() : writeImages(images, parentFolder(path));
        if (exportedImageFiles && !written.isEmpty())
            *exportedImageFiles = written;
        return true;
    }
    // The text and its pictures go into a folder of the text's name.
    QStringList written;
    const bool placed = replaceWithStaged(
        path,
        [&](const QString& staging) {
            if (!platform::makeFolderReplacingLink(staging)
                || !writeAtomically(data, QDir(staging).filePath(lastComponent(givenPath))))
                return false;
            written = writeImages(images, staging);
            // writeImages does not report its failures, so a full disk is read from the record.
            // Returning false drops the staged folder and keeps the old output.
            return !platform::lastWriteFailureWasDiskFull();
        },
        &failure);
    if (!placed)
        return failWriting(failure);
    // written holds paths in the staging folder, which is gone after the swap. Each file name is
    // put under the final folder: "Book.md.plm-new/a.png" becomes "Book.md/a.png".
    if (exportedImageFiles)
        for (const QString& image : std::as_const(written))
            exportedImageFiles->append(QDir(path).filePath(QFileInfo(image).fileName()));
    return true;
}

// Finds the converter, preferring an installed one to the bundled copy, and prepares the
// environment to run it in. An empty string means failure. environment and error may both be null,
// and environment is changed only on success.
QString PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
    const QString& name, QProcessEnvironment* environment, platform::Error* error)
{
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    QString searchPath = system.value(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    QString folder;
    if (QFileInfo::exists(QStringLiteral("/usr/local/bin/multimarkdown"))) {
        folder = QStringLiteral("/usr/local/bin");
        // The search path is split and compared entry by entry, so "/usr/local/bin/tools" does not
        // pass for "/usr/local/bin".
        if (!searchPath.split(u':').contains(folder))
            searchPath += QStringLiteral(":/usr/local/bin");
    } else {
        const QString bundled = bundledMultiMarkdownFolder();
        if (!bundled.isEmpty()) {
            folder = QDir(bundled).filePath(QStringLiteral("bin"));
            searchPath += u':' + folder;
        }
    }
    const QString launchPath = folder.isEmpty() ? QString() : QDir(folder).filePath(name);
    // The flag describes the last attempt to unpack and may be old. It counts only when no folder
    // was found, which means that the attempt has just been made in this call.
    if (launchPath.isEmpty() && bundledConverterFoundTheDiskFull) {
        // The converter is written out into the temporary folder before its first run.
        if (error)
            *error = platform::temporaryFolderFullError(QDir(QDir::tempPath()).filePath(name));
        return {};
    }
    // A file that exists but may not be executed is turned down here, before a run is tried.
    if (launchPath.isEmpty() || !QFileInfo(launchPath).isExecutable()) {
        fail(error, platform::localized("A valid MultiMarkdown installation could not be found."),
            platform::localized("Please ensure that MultiMarkdown is correctly installed on your machine and that "
                                "you have the necessary permissions to run it."));
        return {};
    }
    if (environment) {
        *environment = system;
        environment->insert(QStringLiteral("PATH"), searchPath);
    }
    return launchPath;
}

bool PLMMultiMarkdownOutputs::exportString_toProcessedFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    return exportString_toProcessedFile_requiresFolder_forceUseEnclosingFolder_withImages_error(
        string, path, false, false, images, error);
}

// Runs the converter over the text and places what it prints, choosing the format by the file's
// extension. Text goes in on standard input and the output is held in memory, so nothing at the
// path changes until the run has succeeded. Afterwards the output goes to the path itself or into
// a folder of the same name, together with its pictures.
bool PLMMultiMarkdownOutputs::exportString_toProcessedFile_requiresFolder_forceUseEnclosingFolder_withImages_error(
    const QString& string, const QString& givenPath, bool requiresFolder, bool force, const QVariantList& images,
    platform::Error* error)
{
    if (error)
        *error = platform::Error();
    m_lastConverterErrors.clear();
    QString path = givenPath;
    // held says that the output already has a folder to go to: the caller says so, or the existing
    // folder is being kept. It rules out a new one below.
    bool held = force;
    if (!force && preservesExistingFiles() && QFileInfo(path).isDir()) {
        path = QDir(path).filePath(lastComponent(path));
        held = true;
    }
    QStringList arguments;
    // Lower case makes "Book.TEX" work like "Book.tex". An extension not listed below adds no
    // arguments, which leaves the format to the converter.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("html")) {
        if (m_engine.formatCompileOptions().value(PLMCompileFormatMMDUsesHTMLMarkdownCompatibility).toBool())
            arguments << QStringLiteral("-c");
    } else if (extension == QLatin1String("tex")) {
        arguments << QStringLiteral("-t") << QStringLiteral("latex");
    } else if (extension == QLatin1String("odt")) {
        arguments << QStringLiteral("-t") << QStringLiteral("odt");
    } else if (extension == QLatin1String("fodt")) {
        arguments << QStringLiteral("-t") << QStringLiteral("fodt");
    }
    QProcessEnvironment environment;
    const QString launchPath
        = multiMarkdownLaunchPathForBinaryName_environment_error(QStringLiteral("multimarkdown"), &environment, error);
    if (launchPath.isEmpty())
        return false;
    // The OpenDocument writers embed the pictures the text names.
    const bool embedsPictures = extension == QLatin1String("odt") || extension == QLatin1String("fodt");
    const QString input = embedsPictures ? withOutsideImageLinksChecked(string, QDir::tempPath(), false) : string;
    const Run result = run(launchPath, arguments, QDir::tempPath(), environment, input.toUtf8(), true);
    if (wasCancelled(result, error))
        return false;
    if (reportedConverterFailure(
            result, path, platform::localized("The data could not be written at the specified location."), error))
        return false;
    const auto failWriting = [&](const platform::Error& reason) {
        platform::setError(error, reason);
        return false;
    };
    platform::Error failure;
    // A folder is made when it is required or when there are pictures, unless the parent already
    // serves. "Book.tex" with pictures goes straight into "Draft_tex", but into a folder
    // "Book.tex" when its parent is "Draft".
    const bool inFolderOfItsOwn = !held && (requiresFolder || !images.isEmpty())
        && !endsWithAny(QFileInfo(parentFolder(path)).fileName(), folderSuffixes(path, true));
    // The new output is made beside the old one, which stays until the new one is whole.
    if (!inFolderOfItsOwn) {
        if (!writeReplacing(result.standardOutput, path, &failure))
            return failWriting(failure);
        if (!images.isEmpty())
            writeImages(images, parentFolder(path));
        return true;
    }
    // The output, its pictures and what the caller adds (the support files of LaTeX) in a folder of its name.
    const bool placed = replaceWithStaged(
        path,
        [&](const QString& staging) {
            if (!platform::makeFolderReplacingLink(staging)
                || !writeAtomically(result.standardOutput, QDir(staging).filePath(lastComponent(givenPath))))
                return false;
            if (!images.isEmpty())
                writeImages(images, staging);
            // The hook is optional and gets the staging path, not the final one, so it must not
            // record where its files lie. When it returns false the whole folder is dropped and
            // the old output stays.
            if (m_completeOutputFolder && !m_completeOutputFolder(staging))
                return false;
            // As failed pictures are not reported one by one, a full disk is caught here before an
            // incomplete folder can replace the old output.
            return !platform::lastWriteFailureWasDiskFull();
        },
        &failure);
    return placed || failWriting(failure);
}

bool PLMMultiMarkdownOutputs::exportString_toMultiMarkdownOpenOfficeFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    return exportString_toMultiMarkdownProcessedFile_arguments_withImages_error(
        string, path, {QStringLiteral("-t"), QStringLiteral("odt")}, images, error);
}

// Runs the converter inside a private folder that holds the text and its pictures, so picture
// names in the text resolve against the folder the tool works in. Its standard output then becomes
// the single file at path.
bool PLMMultiMarkdownOutputs::exportString_toMultiMarkdownProcessedFile_arguments_withImages_error(
    const QString& string, const QString& path, const QStringList& givenArguments, const QVariantList& images,
    platform::Error* error)
{
    m_lastConverterErrors.clear();
    // The folder is deleted when this pointer goes out of scope, so it has to last beyond the run.
    const std::unique_ptr<QTemporaryDir> working = makeWorkingFolder(QStringLiteral("plm_temp_mmd_files"), error);
    if (!working)
        return false;
    // Only the last extension is exchanged: "My.Book.odt" gives "My.Book.txt".
    const QString textName = QFileInfo(path).completeBaseName() + QStringLiteral(".txt");
    const QString textPath = QDir(working->path()).filePath(textName);
    const QString checked = withOutsideImageLinksChecked(string, working->path());
    // force is true so that the text lands exactly at textPath. Without it, pictures would cause a
    // folder of that name to be made, and the file name handed to the converter would name a
    // folder.
    if (!exportString_toMultiMarkdownFile_forceUseEnclosingFolder_withImages_exportedImageFiles_error(
            checked, textPath, true, images, nullptr, error))
        return false;
    QProcessEnvironment environment;
    const QString launchPath
        = multiMarkdownLaunchPathForBinaryName_environment_error(QStringLiteral("multimarkdown"), &environment, error);
    if (launchPath.isEmpty())
        return false;
    // The bare file name is enough because the tool starts in the working folder. The same checked
    // text also goes to standard input.
    const Run result = run(
        launchPath, QStringList(givenArguments) << textName, working->path(), environment, checked.toUtf8(), true);
    if (wasCancelled(result, error))
        return false;
    if (reportedConverterFailure(
            result, path, platform::localized("The file could not be written at the specified location."), error))
        return false;
    // The atomic write keeps the old file until the new one is whole.
    platform::Error failure;
    if (writeReplacing(result.standardOutput, path, &failure))
        return true;
    platform::setError(error, failure);
    return false;
}

// Entry point that sends a compiled text to the writer for the engine's output type.
// exportedImageFiles is passed on only for plain MultiMarkdown; for the other types it is left as
// the caller had it.
bool PLMMultiMarkdownOutputs::writeCompiledText_toPath(const platform::AttributedString& compiled, const QString& path,
    QStringList* exportedImageFiles, platform::Error* error)
{
    QVariantList images;
    // This call also fills images, so it has to come before any writer runs.
    const QString string
        = m_engine.multiMarkdown().multiMarkdownDocumentStringFromCompiledText_images(compiled, &images);
    const auto write = [&] {
        switch (compileOutputTypeFromCode(m_engine.compileFileType())) {
        case PLMCompileOutputType::MultiMarkdown:
            return exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(
                string, path, images, exportedImageFiles, error);
        case PLMCompileOutputType::MultiMarkdownLaTeX:
            return exportString_toMultiMarkdownLaTeXFile_withImages_error(string, path, images, error);
        case PLMCompileOutputType::MultiMarkdownODT:
            return exportString_toMultiMarkdownOpenOfficeFile_withImages_error(string, path, images, error);
        // These two share a writer because it picks the converter's arguments from the extension
        // of path, not from the output type.
        case PLMCompileOutputType::MultiMarkdownHTML:
        case PLMCompileOutputType::MultiMarkdownFlatODT:
            return exportString_toProcessedFile_withImages_error(string, path, images, error);
        case PLMCompileOutputType::MultiMarkdownPDF:
            return exportString_toMultiMarkdownPDFFile_withImages_error(string, path, images, error);
        case PLMCompileOutputType::PandocDOCX:
            return exportString_toPandocDOCXFile_withImages_error(string, path, images, error);
        case PLMCompileOutputType::PandocDocBook:
            return exportString_toPandocDocBookFile_withImages_error(string, path, images, error);
        case PLMCompileOutputType::PandocEPub:
            return exportString_toPandocEPUBFile_withImages_error(string, path, images, error);
        // Reached by output types that have no writer here; the caller gets an error instead of a
        // silent success.
        default:
            fail(error, platform::localized("The file could not be created."),
                platform::localized("This output type has no writer."));
            return false;
        }
    };
    // Collecting the result in one place lets the full-disk check below cover all the writers.
    if (write())
        return true;
    // The converter and its work files live in the temporary folder: when that is what is full, it is named
    // for the file that was being made.
    if (error && platform::isDiskFullError(*error)) {
        const QString full = error->userInfo.value(platform::FilePathErrorKey).toString();
        // Reworded only when the full path lies in the temporary folder and the target does not.
        // For a target in the user's documents, the message then speaks of the temporary folder
        // while naming the document being made. A target that is itself in the temporary folder
        // keeps the error it has.
        if (!full.isEmpty() && platform::isInTemporaryFolder(full) && !platform::isInTemporaryFolder(path))
            *error = platform::temporaryFolderFullError(path);
    }
    return false;
}
