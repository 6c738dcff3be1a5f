/*
 * Makes a finished ePub or Kindle book out of compiled text. The create functions lead to one
 * runner, which sets the options, type, text and helper on the generator, generates and cleans up.
 * Generation fills a fresh work folder in order: content folder, cover, pages, package document,
 * table of contents. It then hands the folder to the ePub packager or to calibre's converter, and
 * the book at the output path is replaced only in that last step. Used work folders are deleted on
 * the thread pool, and a shared counter lets a caller wait until they are gone.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookWorkFiles.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/JXProcessRunner.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>
#include <condition_variable>
#include <mutex>

namespace plmebookgeneratorgeneration {

QString trGen(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Callers may pass a null error; the failure is then told by their return value alone.
void failGen(platform::Error* error, const QString& description, const QString& suggestion)
{
    if (error)
        *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion);
}

// Files of the work folder are thrown away on failure, so they need no syncing to disk.
bool writeWorkFileGen(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFile(path, data);
}

// For files that outlast the run, such as the converter's log beside the book, in contrast to the
// work files above.
bool writeAtomicallyGen(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFinishedFile(path, data);
}

// The file name without its last extension ("My.Book.mobi" gives "My.Book").
QString baseNameGen(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at the very start does not count as an extension: ".mobi" stays whole, as does a name
    // without a dot.
    return dot > 0 ? name.left(dot) : name;
}

// Keeps the folder, so that endings can be added for files beside the book: "/books/My.Book.mobi"
// gives "/books/My.Book", and from that come "My.Book.log" and "My.Book_source".
QString pathWithoutExtensionGen(const QString& path)
{
    return QFileInfo(path).absoluteDir().filePath(baseNameGen(path));
}

// Copies a folder with its subfolders and hidden files, and leaves symbolic links out. The first
// failure ends it and what was copied so far stays. QFile::copy does not overwrite, so the
// destination should be cleared beforehand.
bool copyFolderGen(const QString& source, const QString& destination)
{
    if (!QDir().mkpath(destination))
        return false;
    for (const QFileInfo& entry : QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        if (entry.isSymLink())
            continue;
        if (entry.isDir() ? !copyFolderGen(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

void removeItemGen(const QString& path)
{
    // A link is removed itself and its target left alone. The second test asks for links
    // separately, because exists() follows a link and says no when the target is gone. A path with
    // nothing there is simply passed over.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

QString lastLinesGen(const QString& text, int count)
{
    // Trimmed first, so blank lines at the end do not use up the count: of ten lines with a count
    // of 8, the first two are dropped.
    QStringList lines = text.trimmed().split(u'\n');
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join(u'\n');
}

} // namespace plmebookgeneratorgeneration

using namespace plmebookgeneratorgeneration;

// --- Kindle books --------------------------------------------------------------------------------------------

std::optional<QString> PLMEBookGenerator::kindleGenPathWithError(platform::Error* error)
{
    // A converter on the search path wins; the saved setting is asked only when there is none.
    QString path = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (path.isEmpty())
        path = platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMEBookKindleGenPath"));
    const QFileInfo info(path);
    // Made absolute because the converter is started with the book folder as its working
    // directory, where a relative path could lead elsewhere.
    if (!path.isEmpty() && info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    failGen(error,
        trGen("No valid Kindle converter could be found at the path \"%1\".")
            .arg(path.isEmpty() ? trGen("(no path chosen)") : path),
        trGen("Kindle files are made with calibre's \"ebook-convert\" tool. Install calibre (the Debian package "
              "\"calibre\"), or choose the converter's location in the compile window."));
    return std::nullopt;
}

bool PLMEBookGenerator::checkKindlegenAccessWithError(platform::Error*) const
{
    // The converter runs with this user's rights; there is no folder it must be granted first.
    return true;
}

// Packs the book folder as an ePub, lets calibre convert that, saves the log and the sources if
// the project asks for them, and only then judges the result and puts the book in place. The
// folder must already hold the package document under the output file's base name.
bool PLMEBookGenerator::createKindleFileAtPath_fromTemporaryFolder_log_error(
    const QString& outputPath, const QString& bookFolder, QString* log, platform::Error* error)
{
    if (log)
        log->clear();
    const std::optional<QString> converter = kindleGenPathWithError(error);
    if (!converter)
        return false;
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    // Derived in the same way as the package document's name in generateEBookAtPath_log_error; the
    // two must stay in step, or the container would point to a file that is not there.
    const QString name = baseNameGen(outputPath);
    const QString opfName = name + QStringLiteral(".opf");
    const QString mobiName = name + QStringLiteral(".mobi");

    // The converter reads the book as an ePub whose package document is the OPF written for it.
    const QString input = QFileInfo(bookFolder).absoluteDir().filePath(name + QStringLiteral(".epub"));
    {
        const quint64 type = m_eBookType;
        m_eBookType = EPub3; // the mimetype file is an ePub's
        const bool mimetype = createEPUBmimetypeFileInFolder_error(bookFolder, error);
        // Put back before any result is tested, so that an early return cannot leave the generator
        // set to ePub 3. The converter's file type below depends on the real value too.
        m_eBookType = type;
        if (!mimetype || !createEPUBMetaInfFolderAtPath_error(bookFolder, error, opfName))
            return false;
        const std::optional<QByteArray> archive = ePubArchiveDataFromFolder_error(bookFolder, error);
        if (!archive)
            return false;
        // The archive lies beside the book folder, not in it, so it does not land in the saved
        // sources, and it goes away with the work folder.
        if (!writeWorkFileGen(input, *archive)) {
            failGen(error, trGen("Kindle document creation failed."),
                trGen("The book could not be prepared for calibre's converter in \"%1\".").arg(bookFolder));
            return false;
        }
    }

    JXProcessRunner runner;
    runner.program = *converter;
    // The output name is relative and so lands in the book folder. For "Novel.mobi" a legacy book
    // gives the arguments "…/Novel.epub Novel.mobi --mobi-file-type old"; a KF8 book ends with
    // "both".
    runner.arguments = {input, mobiName, QStringLiteral("--mobi-file-type"),
        m_eBookType == KindleLegacy ? QStringLiteral("old") : QStringLiteral("both")};
    runner.workingDirectory = bookFolder;
    runner.waitingMessage = trGen("Making the Kindle book with calibre\u2026");
    const JXProcessRunner::Result result = runner.run();
    const QString output = QString::fromUtf8(result.standardOutput);
    const QString errors = QString::fromUtf8(result.standardError);
    QString fullLog = output;
    // A line break goes between the two streams only where the first lacks one: "done" and
    // "warning" give two lines, while an empty first stream adds no blank line.
    if (!errors.isEmpty())
        fullLog += (fullLog.isEmpty() || fullLog.endsWith(u'\n') ? QString() : QStringLiteral("\n")) + errors;
    if (log)
        *log = fullLog;

    const QString mobi = QDir(bookFolder).filePath(mobiName);
    // Saved before the result is judged, so a failed conversion leaves its log as well. A log that
    // cannot be written does not stop the book.
    if (project.value(PLMCompileProjectEBookSaveKindleGenLog).toBool())
        writeAtomicallyGen(pathWithoutExtensionGen(outputPath) + QStringLiteral(".log"), fullLog.toUtf8());
    // The older source folder is removed first, because the copy does not overwrite files. The
    // converted book is then taken out of the copy, which is meant to hold only what went into the
    // converter.
    if (project.value(PLMCompileProjectEBookSaveKindleSourceFiles).toBool()) {
        const QString source = pathWithoutExtensionGen(outputPath) + QStringLiteral("_source");
        removeItemGen(source);
        if (copyFolderGen(bookFolder, source))
            QFile::remove(QDir(source).filePath(mobiName));
    }

    if (!result.started) {
        failGen(error, trGen("Kindle document creation failed."),
            trGen("calibre's converter \"%1\" could not be started: %2").arg(*converter, result.errorString));
        return false;
    }
    // Asked before the crash and the exit status, so a cancelled run is reported as cancelled
    // whatever status it ended with.
    if (result.cancelled) {
        failGen(error, trGen("Kindle document creation failed."), trGen("The conversion was cancelled."));
        return false;
    }
    if (result.crashed || result.exitCode != 0) {
        // The converter writes in the book folder and the temporary folder.
        if (PLMEBookWorkFiles::toolReportsFullDisk(fullLog))
            PLMEBookWorkFiles::Run::noteFullDiskBelow(bookFolder);
        failGen(error, trGen("Kindle document creation failed."),
            trGen("calibre's converter ended with an error (exit status %1). Its log tells why:\n%2")
                .arg(result.exitCode)
                .arg(lastLinesGen(fullLog, 8)));
        return false;
    }
    QFile converted(mobi);
    // An exit status of 0 is not taken as proof: the book must be a real file, hold something and
    // open for reading.
    if (!QFileInfo(mobi).isFile() || converted.size() == 0 || !converted.open(QIODevice::ReadOnly)) {
        if (PLMEBookWorkFiles::toolReportsFullDisk(fullLog))
            PLMEBookWorkFiles::Run::noteFullDiskBelow(bookFolder);
        failGen(error, trGen("Kindle document creation failed."),
            trGen("calibre's converter did not make a .mobi file at the expected location."));
        return false;
    }
    // Written whole beside the old book before it takes its place: the old book stays when anything fails.
    const QByteArray book = converted.readAll();
    // readAll gives short data on a read error without saying so. Comparing the sizes catches that
    // before the old book is replaced.
    if (book.size() != converted.size() || !PLMEBookWorkFiles::putFinishedFile(outputPath, book)) {
        const QString full = PLMEBookWorkFiles::fullDiskDescription(outputPath, book.size());
        failGen(error, trGen("The Kindle book could not be saved."),
            !full.isEmpty() ? full
                            : trGen("The converted book could not be moved to \"%1\". Check that the folder can be "
                                    "written to and that there is enough space.")
                                  .arg(outputPath));
        return false;
    }
    return true;
}

// --- Generation ------------------------------------------------------------------------------------------------

namespace plmebookgeneratorgeneration {

// The work folders still being removed.
struct PendingRemovals {
    // Guards the count, which is changed by the threads that ask for removals and by those that
    // carry them out.
    std::mutex mutex;
    std::condition_variable finished;
    // Removals still waiting in the pool count as well as those running.
    int count = 0;
};

// Made on first use and kept until the program ends, since the pool's tasks hold a reference to
// it.
PendingRemovals& pendingRemovalsGen()
{
    static PendingRemovals removals;
    return removals;
}

} // namespace plmebookgeneratorgeneration

// Returns at once and leaves the deletion to the thread pool, so that a large book folder does not
// hold up the caller.
void PLMEBookGenerator::removeWorkFolderLater(const QString& path)
{
    PendingRemovals& removals = pendingRemovalsGen();
    QThreadPool* const pool = QThreadPool::globalInstance(); // made after the list, so it goes first at exit
    {
        const std::lock_guard lock(removals.mutex);
        // Raised before the task is queued. Otherwise a waiting caller could read 0 while a folder
        // is still to be deleted.
        ++removals.count;
    }
    pool->start([path, &removals] {
        // Runs without the lock, so several folders can be deleted at the same time; only the
        // count needs guarding.
        QDir(path).removeRecursively();
        const std::lock_guard lock(removals.mutex);
        --removals.count;
        removals.finished.notify_all();
    });
}

// Blocks until no removal is left and returns at once when there are none. Removals queued by
// other threads in the meantime lengthen the wait.
void PLMEBookGenerator::waitForWorkFolderRemovals()
{
    PendingRemovals& removals = pendingRemovalsGen();
    std::unique_lock lock(removals.mutex);
    // The condition is tested again after each wake-up, since one finished removal need not be the
    // last and a thread can also wake without a signal.
    removals.finished.wait(lock, [&] { return removals.count == 0; });
}

namespace plmebookgeneratorgeneration {

// Every entry reads both ePub 3 options, so a book never depends on the runs before it.
void readEPub3OptionsGen(PLMEBookGenerator& generator, PLMCompileDraftHelper* helper)
{
    // Without a helper the map is empty, so both options are set to false instead of keeping the
    // values of the last book.
    const QVariantMap options = helper ? helper->projectCompileOptions() : QVariantMap();
    generator.setOptimizeEpub3ForKindleConversion(
        options.value(PLMCompileProjectOptimizeEpub3ForKindleConversion).toBool());
    generator.setOmitEpub3Landmarks(options.value(PLMCompileProjectOmitEpub3Landmarks).toBool());
}

} // namespace plmebookgeneratorgeneration

namespace {

// Sets all the inputs anew before generating, so one generator can make several books in turn. The
// run object lives until the function returns and so still stands when the full disk is asked
// about after a failure.
bool runEntry(PLMEBookGenerator& generator, quint64 type, const QString& path, const platform::AttributedString& text,
    PLMCompileDraftHelper* helper, QString* log, platform::Error* error)
{
    readEPub3OptionsGen(generator, helper);
    generator.setEBookType(type);
    generator.setTextContent(text);
    generator.setCompileDraftHelper(helper);
    const PLMEBookWorkFiles::Run run;
    const bool result = generator.generateEBookAtPath_log_error(path, log, error);
    generator.cleanUp();
    // Whichever step met the full disk, the author hears what is full: the temporary folder or the book's disk.
    if (!result && error) {
        const QString full = PLMEBookWorkFiles::fullDiskDescription(path);
        // A step that named it already (with the size it needed) keeps its own words.
        const QString said = error->localizedRecoverySuggestion();
        const bool named = said.contains(QLatin1String("because the disk is full"))
            || said.contains(QLatin1String("because the temporary folder is full"));
        if (!full.isEmpty() && !named) {
            // The failed step's description is kept and only the suggestion replaced: the author
            // still reads what went wrong, now with the disk as the cause.
            const QString description = error->localizedDescription();
            *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                description.isEmpty() ? trGen("The e-book could not be made.") : description, full);
        }
    }
    return result;
}

} // namespace

// The general entry that the four functions below call with a fixed type. A Kindle type must pass
// the access check before any state of the generator is changed.
bool PLMEBookGenerator::createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(
    const QString& path, Type type, const platform::AttributedString& text, PLMCompileDraftHelper* helper, QString* log,
    platform::Error* error)
{
    if (isKindleType(type) && !checkKindlegenAccessWithError(error))
        return false;
    return runEntry(*this, type, path, text, helper, log, error);
}

bool PLMEBookGenerator::createEPUB2AtPath_fromAttributedString_compileDraftHelper_error(
    const QString& path, const platform::AttributedString& text, PLMCompileDraftHelper* helper, platform::Error* error)
{
    // An ePub is packed without an outside converter, so there is no log to hand back.
    return createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(
        path, EPub2, text, helper, nullptr, error);
}

bool PLMEBookGenerator::createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(
    const QString& path, const platform::AttributedString& text, PLMCompileDraftHelper* helper, platform::Error* error)
{
    return createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(
        path, EPub3, text, helper, nullptr, error);
}

bool PLMEBookGenerator::createKindleLegacyFileAtPath_fromAttributedString_compileDraftHelper_log_error(
    const QString& path, const platform::AttributedString& text, PLMCompileDraftHelper* helper, QString* log,
    platform::Error* error)
{
    // The legacy type makes the converter write the old Mobipocket format alone.
    return createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(
        path, KindleLegacy, text, helper, log, error);
}

bool PLMEBookGenerator::createKindleFileAtPath_fromAttributedString_compileDraftHelper_log_error(const QString& path,
    const platform::AttributedString& text, PLMCompileDraftHelper* helper, QString* log, platform::Error* error)
{
    // This type makes the converter write both formats into one file.
    return createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(
        path, KindleKF8, text, helper, log, error);
}

// Builds the whole book in a work folder and then packages it. Each step that can fail fills the
// error and ends the run, so the packaging sees only a complete folder. The inputs must have been
// set before, as runEntry does.
bool PLMEBookGenerator::generateEBookAtPath_log_error(const QString& outputPath, QString* log, platform::Error* error)
{
    if (log)
        log->clear();
    if (!m_compileDraftHelper) {
        // A missing helper is a mistake in the calling code and not the author's, so it goes to
        // the log and the error stays blank.
        qWarning() << "*** PLMEBookGenerator requires compileDraftHelper to be set.";
        if (error)
            *error = platform::Error();
        return false;
    }
    //  Nothing is touched while the converter is missing.
    if (isKindleType(m_eBookType) && !kindleGenPathWithError(error))
        return false;
    //  The book is made in the work folder; what stands at the output path is replaced only at the end.
    const QString work = createWorkFolder();
    if (work.isEmpty()) {
        failGen(error, trGen("Could not create temporary folder for e-book creation."),
            trGen(
                "To create an e-book, Plumener needs to create a temporary folder on your machine to hold intermediary "
                "files, but could not do so. Please check your permissions."));
        return false;
    }
    // Hands the folder to removal on every way out from here. The packaging in the return
    // statements at the end is done before this object is destroyed, so the folder lasts long
    // enough.
    struct WorkFolder {
        QString path;
        ~WorkFolder() { removeWorkFolderLater(path); }
    } workFolder {work};
    const QString bookName = baseNameGen(outputPath);
    const QString bookFolder = QDir(work).filePath(bookName);
    // Named after the book, since the Kindle packaging takes its file names from the same base
    // name: "My.Book.mobi" gives the folder "My.Book".
    if (bookName.isEmpty() || !QDir(work).mkdir(bookName)) {
        failGen(error, trGen("Could not create temporary e-book folder"),
            trGen(
                "There was a problem creating the necessary temporary folder for bundling the e-book data, so the file "
                "could not be created. Please check your permissions."));
        return false;
    }
    // For a Kindle book these two are made later, when the folder is packed as the converter's
    // input.
    if (!isKindleType(m_eBookType)
        && (!createEPUBmimetypeFileInFolder_error(bookFolder, error)
            || !createEPUBMetaInfFolderAtPath_error(bookFolder, error)))
        return false;
    // This step reports its failure as two texts, which are put together into an error here.
    QString description, suggestion;
    const std::optional<QString> content
        = mainContentPathCreatingIfNecessaryForPath_error(bookFolder, &description, &suggestion);
    if (!content) {
        failGen(error, description, suggestion);
        return false;
    }
    // A missing cover is no failure; the book is then made without one.
    const std::optional<QString> cover = writeCoverImageToFolderIfNecessary_iTunesArtworkPath(*content);
    QVariantList manifest, contents;
    QStringList cssFiles, imageFiles;
    QString startFile;
    // Either writer fills the manifest, the contents list and the start file that the package
    // document and the table of contents are built from. The HTML5 one reports no style sheets, so
    // that list stays empty.
    const bool written = isHTML5Type(m_eBookType)
        ? writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
            *content, cover, &manifest, &contents, &imageFiles, &startFile, error)
        : writeHTML4ContentToPath_coverImageSubpath_manifestInfo_tocInfo_cssFiles_imageFiles_startHTMLFilename_error(
            *content, cover, &manifest, &contents, &cssFiles, &imageFiles, &startFile, error);
    if (!written)
        return false;
    // Comes after the pages are written, because the landmarks need the start file's name.
    if (isHTML5Type(m_eBookType) && !omitEpub3Landmarks())
        updateContentsHTMLWithLandmarksAtMainContentPath_startHTMLFilename(*content, startFile);
    const QVariantMap project = m_compileDraftHelper->projectCompileOptions();
    QString identifier;
    // The author's own identifier comes first, then the one generated for the project, and a new
    // unique one last. Trimming makes an entry of mere spaces count as empty, so it falls through
    // to the next. One identifier goes into both the package document and toc.ncx, which have to
    // agree.
    if (project.value(PLMCompileProjectEBookUseCustomIdentifier).toBool())
        identifier = project
                         .value(isKindleType(m_eBookType) ? PLMCompileProjectEBookKindleUniqueIdentifier
                                                          : PLMCompileProjectEBookEPUBUniqueIdentifier)
                         .toString()
                         .trimmed();
    if (identifier.isEmpty())
        identifier = project.value(PLMCompileProjectEBookGeneratedIdentifier).toString();
    if (identifier.isEmpty())
        identifier = JXStringUtilities::uniqueString();
    // The Kindle packaging looks for the package document under the book's name.
    const QString opfName
        = isKindleType(m_eBookType) ? bookName + QStringLiteral(".opf") : QStringLiteral("content.opf");
    if (!writeWorkFileGen(QDir(*content).filePath(opfName),
            OPFDataForManifest_uniqueIdentifier_coverSubPath_cssFiles_imageFiles_startHTMLFilename(
                manifest, identifier, cover, cssFiles, imageFiles, startFile))) {
        failGen(error, trGen("Could not create OPF file."),
            trGen(
                "There was a problem creating the main OPF file, which is an essential component of the e-book format. "
                "The file could not be created."));
        return false;
    }
    // Only KF8 books go without toc.ncx. EPub 3 books get it too, which older readers use for
    // their contents list.
    if (m_eBookType != KindleKF8
        && !writeWorkFileGen(
            QDir(*content).filePath(QStringLiteral("toc.ncx")), NCXDataForTOC_uniqueIdentifier(contents, identifier))) {
        failGen(error, trGen("Could not create NCX file."),
            trGen(
                "There was a problem creating the toc.ncx file, which is an essential component of the e-book format. "
                "The file could not be created."));
        return false;
    }
    if (m_eBookType == EPub2 && project.value(PLMCompileProjectEBookIncludeXPGT).toBool()) {
        // A template in the user's data folder is preferred; the built-in one steps in when it is
        // missing or cannot be copied.
        const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                .filePath(QStringLiteral("ePub/page-template.xpgt"));
        const QString target = QDir(*content).filePath(QStringLiteral("page-template.xpgt"));
        if (!(QFileInfo(own).isFile() && PLMEBookWorkFiles::copyFile(own, target)))
            PLMEBookWorkFiles::copyFile(QStringLiteral(":/ePub/page-template.xpgt"), target);
        // Files in Qt's resources are read-only and a copy can take that over, so the owner's
        // right to write is set explicitly.
        QFile::setPermissions(
            target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    // A work file the full disk kept out (a cover, the landmarks, a rewritten page) would leave the book short
    // without a word: no book is made of such a folder.
    if (const QString full = PLMEBookWorkFiles::fullDiskDescription(outputPath); !full.isEmpty()) {
        failGen(error, trGen("The e-book could not be made."), full);
        return false;
    }
    // The work folder goes with workFolder whatever the packaging answers.
    if (isKindleType(m_eBookType))
        return createKindleFileAtPath_fromTemporaryFolder_log_error(outputPath, bookFolder, log, error);
    return createEPUBFileAtPath_fromTemporaryFolder_error(outputPath, bookFolder, error);
}
