/*
 * Turns a list of paths into binder items with their content in the project package. The two entry
 * points fill in the run's settings, and importFilesIntoProject then converts in one batch, walks
 * the paths and inserts the finished items once the walk is over. Each path goes through
 * binderDocumentFromFile_resolveAliases_error, which hands plain directories to
 * folderFromDirectory (which calls back into it for the entries) and the rest to leafFromFile,
 * where the file type picks the way of writing. Trouble with single files gathers in members while
 * the run lasts and is told in one closing alert.
 */
#include "app/importpanels/PLMImportPanelsController.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/import/PLMScriptTitlePage.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "app/script/JXFDXConverter.h"
#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXWebArchiveWriter.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Metafile.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/HtmlReader.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace {

// The scene summaries of an FDX file in their order, a blank line apart.
QString fdxSceneSummaries(const QString& path)
{
    // The file is read and converted here by itself, apart from the reading that gives the item
    // its text. A file that cannot be read or converted yields an empty string, which leafFromFile
    // takes as "no synopsis" and not as a failed import.
    const std::optional<QByteArray> data = platform::readFileContents(path);
    JXFDXConverter converter;
    if (!data || !converter.setAttributedStringFromFDXData(*data) || !converter.attributedString())
        return {};
    const platform::AttributedString& text = *converter.attributedString();
    QStringList summaries;
    // A summary may be held as attributed text or as a plain string, so both are reduced to their
    // characters. Blank ones are dropped before the join: summaries "A ", " " and "B" give "A",
    // one empty line and "B", not a wider gap.
    text.enumerateAttribute(FDXScenePropertiesAttributeName, platform::Range(0, text.length()), {},
        [&summaries](const QVariant& value, platform::Range, bool&) {
            const QVariant summary = value.toMap().value(QStringLiteral("Summary"));
            const QString string = summary.userType() == qMetaTypeId<platform::AttributedString>()
                ? summary.value<platform::AttributedString>().string()
                : summary.toString();
            if (!string.trimmed().isEmpty())
                summaries.append(string.trimmed());
        });
    return summaries.join(QStringLiteral("\n\n"));
}

} // namespace

namespace {

// stat follows links, so a link and the folder it leads to give the same pair, which is what lets
// a cycle be noticed. Comparing paths would not do, as each turn through the link makes a longer
// path. A path that cannot be examined, such as a dangling link, has no identity.
std::optional<QPair<quint64, quint64>> folderIdentity(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return QPair<quint64, quint64> {quint64(status.st_dev), quint64(status.st_ino)};
}

// Not every file system records a birth time; without one the modification time stands in as the
// creation date. An invalid modification time leaves the item's own modified date as it was.
void takeFileDates(const PLMBinderDocumentPointer& item, const QString& path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const QDateTime born = info.birthTime();
    item->setCreatedDate(born.isValid() ? born : modified);
    if (modified.isValid())
        item->setModifiedDate(modified);
}

platform::Error couldNotCreateDocument(const QString& recoverySuggestion = QString())
{
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized("Could not create document."), recoverySuggestion);
}

// The four listed extensions are enough by themselves. Any other file has to pass both tests: it
// is read as plain text, and its type, looked up as a MIME name, derives from text/plain.
bool hasTitleLineRule(const QString& path, const QString& type)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    static const QStringList plain {
        QStringLiteral("txt"), QStringLiteral("mmd"), QStringLiteral("md"), QStringLiteral("markdown")};
    if (plain.contains(extension))
        return true;
    return PLMImportPanelsController::isPlainTextFamilyFile(path)
        && QMimeDatabase().mimeTypeForName(type).inherits(QStringLiteral("text/plain"));
}

// "title: ..." as the very first line, followed somewhere by a blank line, names the item.
QString titleFromTitleLine(const QString& text)
{
    // The search for the blank line also makes sure that a line end exists, so lineEnd is not -1
    // below. The 6 is the length of "title:". For "Title: My Day", a blank line and more text,
    // lineEnd is 13, mid(6, 7) gives " My Day" and trimming leaves "My Day". The text itself is
    // not changed, so the line stays in the document, and an empty result makes the caller keep
    // the file's name.
    const qsizetype blank = text.indexOf(QLatin1String("\n\n"));
    if (blank < 0 || !text.startsWith(QLatin1String("title:"), Qt::CaseInsensitive))
        return QString();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    return text.mid(6, lineEnd - 6).trimmed();
}

// Texts and folders; everything else goes to Research when imported into the Draft.
bool staysInDraft(const PLMBinderDocument& item)
{
    return item.type() == PLMBinderDocument::TextType || item.type() == PLMBinderDocument::FolderType;
}

} // namespace

// Only asks; folderFromDirectory is what records a folder, on entering it. A folder reachable in
// two ways is therefore imported where the walk meets it first. Files and packages are never
// "walked", and neither is a folder whose identity cannot be read.
bool PLMImportPanelsController::isWalkedFolder(const QString& path) const
{
    // A link back into a folder walked already (a link cycle) is left out.
    if (!QFileInfo(path).isDir() || platform::isFilePackageAtPath(path))
        return false;
    const std::optional<QPair<quint64, quint64>> identity = folderIdentity(path);
    return identity && m_walkedFolders.contains(*identity);
}

QStringList PLMImportPanelsController::fileListForDirectory(const QString& path)
{
    QStringList entries
        = JXFileManagerExtensions::pathsForContentsOfType_atPath(QString(), path).value_or(QStringList {});
    // In the order a file manager shows them ("Chapter 2" before "Chapter 10"), not the file system's hash order.
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names the collator holds equal, such as two that differ only in case, keep the order in
    // which the directory listing gave them, because the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [&](const QString& a, const QString& b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    return entries;
}

PLMBinderDocumentList PLMImportPanelsController::importFiles_intoParent_atIndex(
    const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    m_importFilenames = JXFileManagerExtensions::topLevelFilesFromFilenames(paths);
    m_importParent = parent;
    m_importIndex = index;
    m_importResearchFilesAsAliases = false;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The settings are read once and kept in members, so all files of a run are treated alike.
    // Only the value 1 turns HTML pages into text; with any other value leafFromFile keeps a page
    // as a web archive.
    m_convertHTMLToText = defaults.integerForKey(QStringLiteral("PLMHTMLConversion")) == 1;
    m_convertWebArchivesToText = defaults.boolForKey(QStringLiteral("PLMConvertWebArchivesToText"));
    m_importSupportedFileTypesOnly = false;
    return importFilesIntoProject();
}

PLMBinderDocumentList PLMImportPanelsController::importResearchFilesAsAliases_intoParent_atIndex(
    const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    m_importFilenames = JXFileManagerExtensions::topLevelFilesFromFilenames(paths);
    m_importParent = parent;
    m_importIndex = index;
    // This flag makes leafFromFile pass over its HTML and web archive branches and makes
    // makeMediaItem create a link instead of a copy. Only files that reach makeMediaItem are
    // linked: those the text branch accepts are still read and written into the package as text.
    m_importResearchFilesAsAliases = true;
    m_convertHTMLToText = false;
    m_convertWebArchivesToText = false;
    m_importSupportedFileTypesOnly = true;
    // The program never runs in a sandbox, so linked files stay reachable without a warning.
    return importFilesIntoProject();
}

QString PLMImportPanelsController::doBatchImportForAsposeConversionsAndPrepareLocationsInfo()
{
    // What the last batch left is dropped before the first early return, so that a run with
    // nothing to convert cannot meet the locations of an earlier one. Resetting the QTemporaryDir
    // also deletes its folder from disk.
    m_convertedTextFileLocations.clear();
    m_textFilesUnsupportedByAspose.clear();
    m_conversionFolder.reset();
    if (!JXAttributedStringAsposeConverters::canUseAsposeConverters())
        return QString();
    QStringList extensions {QStringLiteral("doc"), QStringLiteral("odt")};
    if (JXAttributedStringAsposeConverters::shouldUseAsposeConvertersForDocx())
        extensions.append(QStringLiteral("docx"));
    QStringList sources;
    const auto consider = [&](const QString& file) {
        // A file can be reached more than once, by its own path and through a folder in the list.
        // The check by path keeps it from being handed to the converter twice.
        if (!extensions.contains(QFileInfo(file).suffix().toLower()) || sources.contains(file))
            return;
        // A locked or oversized file never reaches the converter (which would make an empty text of a locked one).
        if (const std::optional<PLMImportFileProblems::Kind> problem
            = PLMImportFileProblems::problemBeforeReading(file))
            m_fileProblems.note(*problem, file);
        else
            sources.append(file);
    };
    // A set of its own, not m_walkedFolders: this walk comes before the import, and if it recorded
    // its folders in the member, isWalkedFolder would then leave every one of them out of the
    // import.
    QSet<QPair<quint64, quint64>> walked;
    std::function<void(const QString&)> walk = [&](const QString& folder) {
        const std::optional<QPair<quint64, quint64>> identity = folderIdentity(folder);
        if (!identity || walked.contains(*identity))
            return;
        // Recorded before the entries are visited, so a link inside the folder that leads back to
        // it ends the recursion at once.
        walked.insert(*identity);
        for (const QString& entry : fileListForDirectory(folder)) {
            if (QFileInfo(entry).isDir())
                walk(entry);
            else
                consider(entry);
        }
    };
    for (const QString& path : std::as_const(m_importFilenames)) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        if (info.isDir())
            walk(path);
        else
            consider(path);
    }
    if (sources.isEmpty())
        return QString();

    // A range of 0 to 0 turns the bar into a busy indicator, since the batch is a single call that
    // reports no count on the way. The panel's widgets are guarded pointers that become null when
    // the window takes them along, hence the test.
    if (m_importProgress) {
        m_importProgress->setRange(0, 0);
        m_importCountTextField->setText(platform::localized("Converting files..."));
        m_importedFilesTextField->clear();
    }
    if (m_importSession.isRunning())
        m_importSession.draw();
    // A private folder of its own, never a guessable name in the shared temporary folder.
    auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("AsposeConversion-XXXXXX")));
    // When the temporary folder could not be made, nothing is converted and the function returns a
    // null string, with the map of locations still empty.
    if (folder->isValid()) {
        std::optional<QStringList> unconverted;
        const std::optional<QMap<QString, QString>> converted = JXAttributedStringAsposeConverters::
            convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
                sources, QStringLiteral("docx"), folder->path(), asposeDocOptions(), &unconverted);
        // The folder is kept only when at least one copy was made. Otherwise the local pointer
        // still owns it and removes it on return. Once moved into the member it has to outlive the
        // reading of the files, as the recorded locations point into it; importFilesIntoProject
        // releases it after its loop.
        if (converted && !converted->isEmpty()) {
            for (auto it = converted->cbegin(); it != converted->cend(); ++it)
                m_convertedTextFileLocations.insert(it.key(), it.value());
            m_conversionFolder = std::move(folder);
        }
        // Taken over whether or not any other file was converted, so a batch that failed for each
        // file still leaves its list.
        if (unconverted)
            m_textFilesUnsupportedByAspose = *unconverted;
    }
    stopImportProgressCancellingMessage();
    if (m_importCountTextField)
        m_importCountTextField->clear();
    return m_conversionFolder ? m_conversionFolder->path() : QString();
}

PLMBinderDocumentList PLMImportPanelsController::importFilesIntoProject()
{
    // Counting comes before the panel opens, so the total is known when the first file is shown.
    // The walked folders must be empty here: one left from an earlier run would be passed over
    // silently.
    m_currentImportProgress = 0;
    m_totalFilesToImportCount = countOfAllFilesInFileList(m_importFilenames);
    m_walkedFolders.clear();
    m_lastResultsMessage.clear();
    beginProgressPanel();
    m_runActive = true;
    m_titlePageItems.clear();

    PLMBinderDocumentList results;
    m_someFilesCouldNotBeImported = false;
    m_fileProblems.clear();
    m_undrawnPictures.clear();
    m_damagedPictures.clear();
    m_timedOutPictures.clear();
    // Whether this optional holds a list is itself the answer to "does the run go into the
    // draft?". With a list, items that are neither text nor folder are set aside in it; without
    // one, everything stays where it was found.
    m_mediaBinderDocuments.reset();
    if (m_importParent && PLMImportProjectPort::of(m_project).documentsContainDraftItems({m_importParent}))
        m_mediaBinderDocuments = PLMBinderDocumentList {};

    // Has to follow the clearing of m_fileProblems above, because the batch notes locked and
    // oversized files there and those notes must last until the closing alert.
    doBatchImportForAsposeConversionsAndPrepareLocationsInfo();

    // One time for drawing every metafile picture of the run, however many files hold them.
    std::optional<platform::Metafile::DrawingBudget> pictureBudget;
    // Held across the whole loop on purpose: one made per file would give each file the full
    // drawing time anew.
    pictureBudget.emplace([this](qsizetype drawn, qsizetype total) { updateImportProgressWithPictures(drawn, total); });
    for (const QString& path : std::as_const(m_importFilenames)) {
        // A stop only ends the loop. The items made up to then are still inserted below, and
        // nothing already written is taken back.
        if (!importSessionContinues())
            break;
        const QFileInfo info(path);
        // Hidden files are passed over without a word: they do not set the failure flag and so do
        // not appear in the closing alert.
        if (info.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString extension = info.suffix().toLower();
        // An outline imported alone puts its items straight into the parent, and an empty one
        // counts as a failure. With a second file the total is 2 and the test fails, so the same
        // outline goes through leafFromFile and becomes a folder that holds its items.
        if (extension == QLatin1String("opml") && m_totalFilesToImportCount == 1) {
            const std::optional<PLMBinderDocumentList> outline = binderDocumentsFromOPMLFile(path);
            if (!outline || outline->isEmpty())
                m_someFilesCouldNotBeImported = true;
            else
                results.append(*outline);
            continue;
        }
        // Another project package is not imported as a file; importPlumenerProject is the way for
        // those. One met deeper down, inside a folder, is turned away in leafFromFile.
        if (extension == QLatin1String("plum")) {
            m_someFilesCouldNotBeImported = true;
            continue;
        }
        // A folder in the list may already have been entered through a link in an earlier one. It
        // is then skipped, which is not a failure.
        if (isWalkedFolder(path))
            continue;
        // Links are not resolved here, so makeMediaItem sees the link itself and can keep it as
        // one. No error object is asked for, since a run reports through noteFileNotImported and
        // the alert.
        const PLMBinderDocumentPointer item = binderDocumentFromFile_resolveAliases_error(path, false, nullptr);
        if (!item) {
            noteFileNotImported(path);
            continue;
        }
        // Has to be taken right after the read, because the next call of
        // binderDocumentFromFile_resolveAliases_error clears it. Appending it first puts the title
        // page before its script. A folder leaves none behind, as its own loop has taken the page
        // of each entry.
        if (const PLMBinderDocumentPointer titlePage = titlePageItemOfLastFile(path))
            results.append(titlePage);
        if (!m_mediaBinderDocuments || staysInDraft(*item))
            results.append(item);
        else
            m_mediaBinderDocuments->append(item);
    }

    // The drawing budget ends with the loop and before the panel does, since its callback shows
    // the picture counts in that panel.
    pictureBudget.reset();
    m_conversionFolder.reset();
    m_convertedTextFileLocations.clear();
    m_textFilesUnsupportedByAspose.clear();
    m_runActive = false;
    endProgressPanel();

    // All items go in with one call after the walk, so the binder does not change while files are
    // still being read. The parent and index are cleared only further down, as they are needed
    // here.
    PLMImportProjectPort::of(m_project).insertBinderDocuments_inParent_atIndex(results, m_importParent, m_importIndex);
    const bool movedMedia = m_mediaBinderDocuments && !m_mediaBinderDocuments->isEmpty();
    // Set-aside media goes into a new dated folder in Research, titled like "Imported Media
    // [...]". The folder is made only when there is something to put in it.
    if (movedMedia) {
        const QString title = QStringLiteral("%1 [%2]").arg(platform::localized("Imported Media"),
            QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
        const PLMBinderDocumentPointer folder = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
            title, PLMBinderDocument::FolderType);
        JXBaseNodeList children;
        for (const PLMBinderDocumentPointer& media : std::as_const(*m_mediaBinderDocuments))
            children.append(media);
        folder->setChildren(children);
        PLMImportProjectPort::of(m_project).insertBinderDocuments_inParent_atIndex(
            {folder}, PLMImportProjectPort::of(m_project).researchFolder(), -1);
        // The caller gets every item of the run at the top level of its result, the moved media
        // included. The folder made to hold the media is not part of the list.
        results.append(*m_mediaBinderDocuments);
    }
    // The order matters twice: the undo actions are removed first so that the change of the
    // compile title page below stays undoable, and that change comes after the insertion because
    // it depends on where the title page stands in the binder.
    PLMImportProjectPort::of(m_project).removeAllUndoActions();
    // A script's title page that opens the draft is the title page of its compiles again (undoable).
    for (const auto& [titlePage, fields] : std::exchange(m_titlePageItems, {}))
        PLMScriptTitlePage::makeCompileTitlePage(m_project, titlePage, fields);

    // Back to the state outside a run. A file read later through
    // binderDocumentFromFile_resolveAliases_error alone must be copied and not linked, and a
    // folder must not take this run's parent for its own. The two conversion flags are left as
    // they are.
    m_importParent.reset();
    m_importIndex = -1;
    m_importFilenames.clear();
    m_importResearchFilesAsAliases = false;
    m_walkedFolders.clear();
    if (m_someFilesCouldNotBeImported || movedMedia || !m_undrawnPictures.isEmpty() || !m_damagedPictures.isEmpty()
        || !m_timedOutPictures.isEmpty() || !m_fileProblems.isEmpty())
        showImportResultsAlert(m_someFilesCouldNotBeImported, movedMedia);
    // Without a list again, so that a folder read outside a run keeps its media among its
    // children.
    m_mediaBinderDocuments.reset();
    return results;
}

void PLMImportPanelsController::showImportResultsAlert(bool failures, bool movedMedia)
{
    QString message;
    // The case of both must be asked first, or the single cases would hide it. Each later part
    // puts a blank line before itself only if some text is there already, so the message never
    // opens with empty lines, whichever parts are present.
    if (failures && movedMedia)
        message = platform::localized("The draft can only contain text. Media files have been imported into the "
                                      "Research folder.\n\nSome files could not be imported because they were of "
                                      "an unsupported file type.");
    else if (failures)
        message = platform::localized("Some files could not be imported because they were of an unsupported file "
                                      "type or contained data that could not be read.");
    else if (movedMedia)
        message = platform::localized(
            "The draft can only contain text. Media files have been imported into the Research folder.");
    if (!m_fileProblems.isEmpty()) {
        if (!message.isEmpty())
            message += QStringLiteral("\n\n");
        message += m_fileProblems.message();
    }
    if (!m_undrawnPictures.isEmpty()) {
        if (!message.isEmpty())
            message += QStringLiteral("\n\n");
        message += platform::localized("Some pictures could not be drawn and are marked in the text: %1.")
                       .arg(m_undrawnPictures.join(QStringLiteral(", ")));
        // Without the helper program that draws them none could be: the writer is told what to install.
        if (!platform::Metafile::canDraw())
            message += u' '
                + platform::localized("The metafile drawer is not installed (%1 is missing).")
                      .arg(platform::Metafile::drawerPath());
    }
    if (!m_damagedPictures.isEmpty()) {
        if (!message.isEmpty())
            message += QStringLiteral("\n\n");
        message += platform::localized("Some pictures are damaged and are marked in the text: %1.")
                       .arg(m_damagedPictures.join(QStringLiteral(", ")));
    }
    if (!m_timedOutPictures.isEmpty()) {
        if (!message.isEmpty())
            message += QStringLiteral("\n\n");
        message += platform::localized(
            "Some pictures were not drawn because the time for drawing ran out, and are marked in the text: %1.")
                       .arg(m_timedOutPictures.join(QStringLiteral(", ")));
    }
    // Kept before the sheet is shown, because the sheet's answer is ignored and the text can still
    // be asked for through lastImportResultsMessage.
    m_lastResultsMessage = message;
    platform::Alert alert;
    alert.messageText = platform::localized("Import Results");
    alert.informativeText = message;
    alert.beginSheetModalForWindow(
        PLMImportProjectPort::of(m_project).projectWindow(), [](const platform::Alert::Response&) {});
}

void PLMImportPanelsController::noteFileNotImported(const QString& path)
{
    using Kind = PLMImportFileProblems::Kind;
    // A file named under one of these four kinds already has its reason in the alert, and adding
    // the general "unsupported file type" text would contradict it. A note of some other kind does
    // not count here: if such a file made no item, the general flag is still set.
    if (!m_fileProblems.contains(Kind::PasswordProtected, path) && !m_fileProblems.contains(Kind::TooLarge, path)
        && !m_fileProblems.contains(Kind::TextTooLarge, path)
        && !m_fileProblems.contains(Kind::DamagedOrTooLargeUnpacked, path))
        m_someFilesCouldNotBeImported = true;
}

PLMBinderDocumentPointer PLMImportPanelsController::binderDocumentFromFile_resolveAliases_error(
    const QString& requestedPath, bool resolveAliases, platform::Error* error)
{
    if (error)
        *error = platform::Error();
    // Cleared before anything can fail, so a title page left from an earlier file is never
    // credited to this one.
    m_titlePageOfLastFile.reset();
    m_titlePageFieldsOfLastFile.clear();
    QString path = requestedPath;
    // A link is followed only to a target that exists. A dangling one keeps its own path, and as
    // QFileInfo::exists looks at the target, it ends in the "could not be found" error below.
    if (resolveAliases && JXFileManagerExtensions::isAliasAtPath(path)) {
        const QString target = QFileInfo(path).symLinkTarget();
        if (!target.isEmpty() && QFileInfo::exists(target))
            path = target;
    }
    // Shown before the file is looked at, so a path that turns out to be missing appears in the
    // panel too.
    updateImportProgressWithFile(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        platform::setError(error,
            couldNotCreateDocument(platform::localized("The \"%1\" could not be found or is not valid.").arg(path)));
        return nullptr;
    }
    PLMBinderDocumentPointer item;
    // A file package is a directory on disk but is treated as a single document, so it goes to
    // leafFromFile with the plain files.
    if (info.isDir() && !platform::isFilePackageAtPath(path)) {
        item = folderFromDirectory(path);
    } else {
        item = leafFromFile(path, PLMAcceptableTextTypes::typeForFileAtPath(path), info.suffix().toLower(), error);
    }
    // Comes last because leafFromFile may fill in the synopsis of a screenplay, and it has to be
    // there when it is saved.
    if (item)
        PLMProjectSavingPort::of(m_project).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
    return item;
}

PLMBinderDocumentPointer PLMImportPanelsController::folderFromDirectory(const QString& path)
{
    // The folder must be recorded before its entries are read. If folder A holds a link back to A,
    // the link has the same device and inode, isWalkedFolder finds it and the entry is skipped;
    // recorded only afterwards, the walk would go round without end.
    if (const std::optional<QPair<quint64, quint64>> identity = folderIdentity(path))
        m_walkedFolders.insert(*identity);
    const QString title = QFileInfo(path).fileName();
    const PLMBinderDocumentPointer folder
        = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(title, PLMBinderDocument::FolderType);
    PLMProjectSearchStringsPort::of(m_project).updateSearchIndexStringsWithNewTitle_forBinderDocument(title, folder);
    const bool intoDraft
        = m_importParent && PLMImportProjectPort::of(m_project).documentsContainDraftItems({m_importParent});
    JXBaseNodeList children;
    // Outside a run nothing can stop the walk, so it goes to the end.
    for (const QString& entry : fileListForDirectory(path)) {
        // After a stop, the folder is still returned with the children made so far, and the loops
        // above it end at their own checks.
        if (!importSessionContinues())
            break;
        const QFileInfo info(entry);
        if (info.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (isWalkedFolder(entry))
            continue;
        const PLMBinderDocumentPointer child = binderDocumentFromFile_resolveAliases_error(entry, false, nullptr);
        if (!child) {
            // One entry that cannot be imported does not fail the folder. Even a folder with no
            // usable entry becomes an item, only without children.
            noteFileNotImported(entry);
            continue;
        }
        if (const PLMBinderDocumentPointer titlePage = titlePageItemOfLastFile(entry))
            children.append(titlePage);
        // Media leaves its subfolder when the run goes into the draft. A folder with a.txt and
        // b.png keeps a as its child, while b joins the flat list for Research, where the folder
        // it came from is no longer visible.
        if (intoDraft && m_mediaBinderDocuments && !staysInDraft(*child))
            m_mediaBinderDocuments->append(child);
        else
            children.append(child);
    }
    folder->setChildren(children);
    return folder;
}

void PLMImportPanelsController::noteUndrawnPictures(const platform::AttributedString& text, const QString& sourcePath)
{
    // The first pass finds pictures that were replaced by a mark in the text; marks without the
    // undrawable key are left alone, as they stand for some other trouble.
    text.enumerateAttribute(JXBrokenImageLinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range run, bool&) {
            const QVariantMap mark = value.toMap();
            if (!mark.value(JXAttributedStringAdditions::JXBrokenImageUndrawableKey).toBool())
                return;
            const QString reason = mark.value(JXAttributedStringAdditions::JXBrokenImageUndrawableReasonKey).toString();
            // Damaged and timed-out pictures have lists of their own because the alert words them
            // differently. An absent or unknown reason falls to the general list.
            QStringList& list = reason == JXAttributedStringAdditions::JXBrokenImageDamagedReason ? m_damagedPictures
                : reason == JXAttributedStringAdditions::JXBrokenImageTimedOutReason              ? m_timedOutPictures
                                                                                                  : m_undrawnPictures;
            // Marks side by side share one run: each begins with the prefix, its name after it.
            const QString marks = text.string().mid(run.location, run.length);
            const QString prefix = QStringLiteral("MISSING_IMAGE:");
            // Splitting "MISSING_IMAGE:a.wmfMISSING_IMAGE:b.emf" gives "a.wmf" and "b.emf", as the
            // empty part before the first prefix is skipped. With "Map MISSING_IMAGE:a.wmf" the
            // first part is "Map ", which is no file name and is removed below. A run without the
            // prefix gives what follows its first colon, or all of it when it has none.
            QStringList names = marks.split(prefix, Qt::SkipEmptyParts);
            if (!marks.contains(prefix)) {
                const qsizetype colon = marks.indexOf(u':');
                names = {colon >= 0 ? marks.mid(colon + 1) : marks};
            } else if (!marks.startsWith(prefix) && !names.isEmpty()) {
                names.removeFirst(); // a picture's alternative text before its mark
            }
            for (const QString& name : std::as_const(names))
                list << platform::localized("\u201C%1\u201D (%2)").arg(name, platform::lastPathComponent(sourcePath));
        });
    // A metafile a document part holds that could not be drawn keeps its bytes (and so its place), undrawn.
    text.enumerateAttribute(platform::AttachmentAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range, bool&) {
            const auto attachment = platform::identityObject<platform::TextAttachment>(value);
            const auto& wrapper = attachment ? attachment->fileWrapper() : nullptr;
            // The order of the tests matters: a missing attachment makes wrapper null, so the
            // first test ends the check before attachment is used. An attachment with an image has
            // been drawn, and one whose bytes are no metafile is not the concern of this pass.
            if (!wrapper || !wrapper->isRegularFile() || !attachment->image().isNull()
                || platform::Metafile::kindOfData(wrapper->regularFileContents()) == platform::Metafile::Kind::None)
                return;
            const QString name
                = wrapper->preferredFilename().isEmpty() ? wrapper->filename() : wrapper->preferredFilename();
            m_undrawnPictures
                << platform::localized("\u201C%1\u201D (%2)").arg(name, platform::lastPathComponent(sourcePath));
        });
}

// Writes the text first and touches the item's type, dates and search strings only when that
// worked. On false the caller has to remove the item's container, as both callers' failure paths
// do.
bool PLMImportPanelsController::makeTextItem(const PLMBinderDocumentPointer& item,
    const platform::AttributedString& text, const QString& sourcePath, bool fromTextFile, bool showSteps)
{
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
    if (showSteps)
        updateImportProgressWithTextStep(1);
    if (!files.writeMainText_ofBinderDocument(text, item))
        return false;
    noteUndrawnPictures(text, sourcePath);
    if (showSteps)
        updateImportProgressWithTextStep(2);
    // The index gets the text without attachments, so their placeholder characters do not end up
    // among the words. Comments are collected only for text files; pages from HTML or web archives
    // come with fromTextFile false and leave that field empty.
    const QString plain = JXAttributedStringAdditions::attributedStringWithoutAttachments(text).string();
    const QString comments
        = fromTextFile ? JXAttributedStringCommentedTextAdditions::allCommentsAsString(text) : QString();
    files.setSearchIndexStrings(item, plain, QString(), QString(), comments);
    if (showSteps)
        updateImportProgressWithTextStep(PLMImportPanelsController::TextImportSteps);
    item->setType(PLMBinderDocument::TextType);
    item->setLeaf(true);
    takeFileDates(item, sourcePath);
    return true;
}

std::optional<platform::AttributedString> PLMImportPanelsController::titlePageOfScriptFile(
    const QString& path, const QString& extension) const
{
    const bool fountain = extension == QLatin1String("fountain") || extension == QLatin1String("spmd");
    if (!fountain && extension != QLatin1String("fdx"))
        return std::nullopt;
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    if (!fountain)
        return PLMScriptTitlePage::textOfFDXData(*data, PLMProjectFormatsPort::of(m_project).FDXScriptElements());
    // Fountain text is taken as UTF-8 only. If it cannot be decoded there is simply no title page;
    // the import of the script itself does not depend on this.
    const std::optional<QString> decoded = platform::TextDecoding::stringFromUTF8Data(*data);
    return decoded ? PLMScriptTitlePage::textOfFountainString(
               *decoded, PLMImportProjectPort::of(m_project).defaultTextAttributes())
                   : std::nullopt;
}

PLMBinderDocumentPointer PLMImportPanelsController::titlePageItemOfLastFile(const QString& sourcePath)
{
    if (!m_titlePageOfLastFile)
        return nullptr;
    // Emptied in the same step as it is read, so a second call for the same file returns null and
    // cannot make the page twice. If writing fails, the page is given up, its container is removed
    // and the script is still imported.
    const platform::AttributedString text = *std::exchange(m_titlePageOfLastFile, std::nullopt);
    const PLMBinderDocumentPointer item = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
        PLMScriptTitlePage::itemTitle(), PLMBinderDocument::TextType);
    if (!makeTextItem(item, text, sourcePath, true)) {
        PLMImportProjectPort::of(m_project).itemFiles().removeDocumentContainerOfBinderDocument(item);
        return nullptr;
    }
    // The item is remembered with its fields because the compile settings can only be changed
    // after the run has inserted it into the binder.
    m_titlePageItems.append({item, std::exchange(m_titlePageFieldsOfLastFile, {})});
    return item;
}

PLMBinderDocumentPointer PLMImportPanelsController::leafFromFile(
    const QString& path, const QString& type, const QString& extension, platform::Error* error)
{
    if (m_importSupportedFileTypesOnly && !m_importResearchFilesAsAliases
        && !PLMAcceptableTextTypes::type_conformsToOneOf(type, PLMAcceptableTextTypes::acceptableImportTypes())) {
        platform::setError(
            error, couldNotCreateDocument(platform::localized("The file is not of a valid import type.")));
        return nullptr;
    }
    const QString title = platform::deletingPathExtension(QFileInfo(path).fileName());
    // The item is prepared before its content is known. Text is a first guess that the branches
    // below replace where needed.
    const PLMBinderDocumentPointer item
        = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(title, PLMBinderDocument::TextType);
    // From here on each failure has to leave through this, or the prepared item's container would
    // stay in the package without an item in the binder.
    const auto fail = [&]() -> PLMBinderDocumentPointer {
        PLMImportProjectPort::of(m_project).itemFiles().removeDocumentContainerOfBinderDocument(item);
        platform::setError(error, couldNotCreateDocument());
        return nullptr;
    };

    // An outline becomes a folder of its items, wherever it is met (not its XML as text).
    if (extension == QLatin1String("opml")) {
        // Only an unreadable outline fails. One that is readable but empty becomes an empty folder
        // here.
        const std::optional<PLMBinderDocumentList> outline = binderDocumentsFromOPMLFile(path);
        if (!outline)
            return fail();
        item->setLeaf(false);
        item->setType(PLMBinderDocument::FolderType);
        JXBaseNodeList children;
        for (const PLMBinderDocumentPointer& child : *outline)
            children.append(child);
        item->setChildren(children);
        takeFileDates(item, path);
        return item;
    }
    if (PLMAcceptableTextTypes::type_conformsToOneOf(type, PLMAcceptableTextTypes::acceptableTextTypes())) {
        // A long plain text takes a while at each step: the panel shows which.
        const qint64 size = QFileInfo(path).size();
        // Steps are shown from 1,048,576 bytes on; a file one byte smaller is imported without
        // them. The sizes are compared first, so readsAsPlainText is asked only about files in
        // that range.
        const bool showSteps = size >= LongPlainTextFileSize && size <= PLMImportFileProblems::MaximumPlainTextFileSize
            && readsAsPlainText(path, extension);
        if (showSteps)
            updateImportProgressWithTextStep(0);
        std::optional<platform::MutableAttributedString> text = attributedStringFromTextFileAtPath(path);
        if (!text)
            return fail();
        if (hasTitleLineRule(path, type)) {
            if (const QString named = titleFromTitleLine(text->string()); !named.isEmpty())
                item->setTitle(named);
        }
        // The title page below is looked for only after the text was written, so a script that
        // failed leaves no title page for the caller to find.
        if (!makeTextItem(item, *text, path, true, showSteps))
            return fail();
        // The summaries of a screenplay's scenes become the item's synopsis, as a split import gives each scene
        // its own.
        if (extension == QLatin1String("fdx") && item->synopsisString().isEmpty()) {
            if (const QString synopsis = fdxSceneSummaries(path); !synopsis.isEmpty())
                item->setSynopsisString(synopsis);
        }
        // The title page goes to an item of its own, which the caller puts before the script.
        m_titlePageOfLastFile = titlePageOfScriptFile(path, extension);
        m_titlePageFieldsOfLastFile.clear();
        // The fields of an FDX page are worked out from the text of the page just made, those of a
        // Fountain page from the file's own source, which is read again. If that reading fails,
        // the fields stay empty and the title page is still used.
        if (m_titlePageOfLastFile && extension == QLatin1String("fdx")) {
            m_titlePageFieldsOfLastFile
                = PLMScriptTitlePage::fountainFieldsOfTitlePageText(m_titlePageOfLastFile->string());
        } else if (m_titlePageOfLastFile) {
            const std::optional<QByteArray> data = platform::readFileContents(path);
            if (const std::optional<QString> fountain
                = data ? platform::TextDecoding::stringFromUTF8Data(*data) : std::nullopt)
                m_titlePageFieldsOfLastFile = PLMScriptTitlePage::fountainFieldsOfFountainString(*fountain);
        }
        static const QStringList scripts {
            QStringLiteral("fdx"), QStringLiteral("fcf"), QStringLiteral("fountain"), QStringLiteral("spmd")};
        // The extension arrives in lower case, so a plain comparison is enough. The fcf extension
        // counts as a script here, although titlePageOfScriptFile gives no page for it.
        item->setTextMode(scripts.contains(extension) ? 1 : 0);
        return item;
    }
    if ((extension == QLatin1String("html") || extension == QLatin1String("htm")) && !m_importResearchFilesAsAliases) {
        const std::optional<QByteArray> data = platform::readFileContents(path);
        if (!data)
            return fail();
        const std::optional<platform::TextDecoding::TextFileReading> reading
            = platform::TextDecoding::readTextFileData(*data);
        if (reading)
            m_fileProblems.noteMendedReading(path, *reading);
        // A page that cannot be decoded goes on as an empty string instead of failing at once.
        // When the page is kept as an archive, the archiver below works from the path, not from
        // this string.
        const QString html = reading ? reading->text : QString();
        // As text, a picture the page cannot show leaves its alt text and the mark of a missing image.
        platform::HtmlReader::Pictures pictures {{}, platform::HtmlReader::folderOfBaseURL(QUrl::fromLocalFile(path))};
        if (m_convertHTMLToText)
            pictures.missing = JXAttributedStringAdditions::missingImageTextForHTMLPicture_attributes;
        // Read in both modes: as text it becomes the item's content, while for an archive it only
        // feeds the search index, which is why the marks of missing pictures are asked for in the
        // first case alone.
        const std::optional<platform::AttributedString> page
            = platform::HtmlReader::read(html, QUrl::fromLocalFile(path), std::nullopt, pictures);
        if (m_convertHTMLToText) {
            if (!page || !makeTextItem(item, *page, path, false))
                return fail();
            return item;
        }
        // The page with the style sheets and pictures of its own folder; the page alone when those fail.
        JXWebArchiver archiver(path, true);
        QByteArray archive = archiver.webArchive();
        if (archive.isEmpty())
            archive = JXWebArchiveWriter::webArchiveWithHTML(html.toUtf8(), QUrl::fromLocalFile(path).toString());
        if (archive.isEmpty()
            || !PLMImportProjectPort::of(m_project).itemFiles().writeFileData_extension_ofBinderDocument(
                archive, QStringLiteral("webarchive"), item))
            return fail();
        // Type and path extension must describe the file just written, not the html source, since
        // the item's content file is now a web archive.
        item->setType(PLMBinderDocument::WebArchiveType);
        item->setPathExtension(QStringLiteral("webarchive"));
        PLMImportProjectPort::of(m_project).itemFiles().setSearchIndexStrings(
            item, page ? page->string() : QString(), {}, {}, {});
        takeFileDates(item, path);
        return item;
    }
    // Reached only when web archives are to become text. Otherwise the archive goes on to
    // makeMediaItem, which stores the file unchanged and takes just the search text from it.
    if (extension == QLatin1String("webarchive") && m_convertWebArchivesToText && !m_importResearchFilesAsAliases) {
        const std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(path);
        const std::optional<platform::AttributedString> page
            = archive ? archive->mainResourceAttributedText() : std::nullopt;
        if (!page || !makeTextItem(item, *page, path, false))
            return fail();
        return item;
    }
    if (extension == QLatin1String("plum"))
        return fail();
    if (!makeMediaItem(item, path, extension))
        return fail();
    return item;
}

bool PLMImportPanelsController::makeMediaItem(
    const PLMBinderDocumentPointer& item, const QString& path, QString extension)
{
    const QString folder = PLMImportProjectPort::of(m_project).folderForBinderDocument(item);
    if (folder.isEmpty())
        return false;
    const bool isAlias = JXFileManagerExtensions::isAliasAtPath(path);
    QString aliasPath;
    // The extension comes from the target, as the link's own name may lack one or carry another: a
    // link "photo" to "/pics/photo.jpg" is stored as "content.jpg". It keeps the target's case,
    // hence the lower-case form used for the comparisons below.
    if (isAlias) {
        const QString target = QFileInfo(path).symLinkTarget();
        if (!target.isEmpty()) {
            extension = QFileInfo(target).suffix();
            aliasPath = target;
        }
    }
    const QString destination = QDir(folder).filePath(QStringLiteral("content.") + extension);
    // Neither QFile::copy nor QFile::link overwrites an existing file, so one left at this name
    // would make them fail. That there is usually nothing to remove is why the result is ignored.
    QFile::remove(destination);
    bool aliased = false;
    if (!m_importResearchFilesAsAliases || isAlias) {
        // A link is copied as the link it is.
        const bool copied
            = isAlias ? QFile::link(QFileInfo(path).symLinkTarget(), destination) : QFile::copy(path, destination);
        if (!copied)
            return false;
        aliased = isAlias;
    } else {
        // The target has to be absolute. A relative one would be resolved from the item's folder
        // in the package and lead nowhere.
        const QString target = QFileInfo(path).absoluteFilePath();
        if (!QFile::link(target, destination))
            return false;
        aliasPath = target;
        aliased = true;
    }
    item->setPathExtension(extension);
    if (aliased) {
        item->setMediaFileIsAlias(true);
        if (!aliasPath.isEmpty())
            item->setAliasPath(aliasPath);
    }
    takeFileDates(item, path);

    // The type by the content file, or by the file a link leads to.
    const QString typedPath = aliased ? (aliasPath.isEmpty() ? path : aliasPath) : destination;
    const QString lower = extension.toLower();
    // Asked only now, when the content file is in place, because for a copied file typedPath is
    // that new file.
    const QString type = PLMAcceptableTextTypes::typeForFileAtPath(typedPath);
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
    // PDF and web archives are told by extension and are the two kinds that bring search text;
    // images and audiovisual files are told by their type. Whatever matches nothing still becomes
    // an item, of the other type, so an unknown format is no failure here.
    if (lower == QLatin1String("pdf")) {
        item->setType(PLMBinderDocument::PDFType);
        files.setSearchIndexStrings(item, files.textOfPDFFile(typedPath), {}, {}, {});
    } else if (lower == QLatin1String("webarchive")) {
        item->setType(PLMBinderDocument::WebArchiveType);
        const std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(typedPath);
        const std::optional<platform::AttributedString> page
            = archive ? archive->mainResourceAttributedText() : std::nullopt;
        files.setSearchIndexStrings(item, page ? page->string() : QString(), {}, {}, {});
    } else if (PLMAcceptableTextTypes::imageTypes().contains(type)) {
        item->setType(PLMBinderDocument::ImageType);
    } else if (PLMAcceptableTextTypes::audiovisualTypes().contains(type)) {
        item->setType(PLMBinderDocument::MediaType);
    } else {
        item->setType(PLMBinderDocument::OtherType);
    }
    return true;
}
