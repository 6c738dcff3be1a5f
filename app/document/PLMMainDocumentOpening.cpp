// Opening a project: the package and its surroundings are checked in a fixed order, the lock is taken,
// older projects are brought up to date, a missing index is restored from its zipped copies, and the index
// and the side files are read into the document. Every failure after the lock was taken removes it again.
#include "PLMMainDocument.h"

#include "PLMIndexFileWriter.h"
#include "PLMLockFile.h"
#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMDataFolderListing.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMProjectOpening.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"
#include "app/document/PLMProjectsOpenElsewhere.h"
#include "app/document/PLMSnapshotLeftovers.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXDictionaryAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <future>
#include <optional>

namespace {

using PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion;

// A folder of the package (see PLMProjectOpening).
constexpr auto isProjectFolder = &PLMProjectOpening::isPackageFolder;

} // namespace

// The URL names the index file inside the package, so the folders are looked for beside it, in its
// parent folder. A project passes when it has a data folder and a Settings folder. On success the
// error is left untouched, and on failure it is filled only if the caller gave one.
bool PLMMainDocument::folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(const QUrl& url, platform::Error* error)
{
    const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
    const QDir dir(folder);
    // The presence of "Files" alone decides which layout is tested. With a "Files" folder that
    // holds neither "Data" nor "Docs", the answer is no even if "Mobile/Data" exists, because the
    // mobile layout is tried only when "Files" is absent.
    const bool dataPresent = isProjectFolder(dir.filePath(QStringLiteral("Files")))
        ? isProjectFolder(dir.filePath(QStringLiteral("Files/Data")))
            || isProjectFolder(dir.filePath(QStringLiteral("Files/Docs")))
        : isProjectFolder(dir.filePath(QStringLiteral("Mobile")))
            && isProjectFolder(dir.filePath(QStringLiteral("Mobile/Data")));
    const bool settingsPresent = isProjectFolder(dir.filePath(QStringLiteral("Settings")));
    if (dataPresent && settingsPresent)
        return true;
    if (error) {
        // The last case can only be reached with both folders missing, since having both has
        // already returned. Each text starts with a space because it is appended straight after
        // the colon of the sentence below. With Settings present and no data folder, the message
        // ends "could not be found: the /Files/Data folder is missing."
        const QString missing = dataPresent ? platform::localized(" the /Settings folder is missing.")
            : settingsPresent               ? platform::localized(" the /Files/Data folder is missing.")
                              : platform::localized(" the /Files/Data and /Settings folders are missing.");
        *error = plumenerErrorWithDescription_recoverySuggestion(platform::localized("Core project files missing."),
            platform::localized("\"%1\" is the main structure file for a project, but other required files for this "
                                "project could not be found:")
                    .arg(QFileInfo(url.toLocalFile()).fileName())
                + missing);
    }
    return false;
}

// The package is identified only after a successful read, so a failed opening leaves m_openPackage
// without a new identity from here. A document whose URL is not a local file skips that step and
// still counts as read.
bool PLMMainDocument::readFromURL(const QUrl& url, const QString& type, platform::Error* error)
{
    if (!m_opening.readProject(url, type, error))
        return false;
    // The package as read (an older project's converted package may have taken the place of the one named).
    if (fileURL().isLocalFile())
        m_openPackage.identifyPackageAtPath(projectPath());
    return true;
}

void PLMMainDocument::updateLoadingProgressWithIncrement(double amount)
{
    m_opening.updateLoadingProgressWithIncrement(amount);
}

namespace maindocumentlegacyformat {

// The binder as the document holds it now (the opened binder until the binder controller has it).
PLMBinderDocumentList currentBinderContents(const PLMMainDocument& document)
{
    // The controller is used without a null test, so it must exist before any of the legacy
    // exports run. Its list wins as soon as it has one item. The loaded array is only the
    // fallback, and if that is missing too the result is an empty list.
    PLMBinderDocumentList items = document.binderController()->contents();
    if (items.isEmpty() && PLMProjectData::of(document).loadedBinderArray())
        items = *PLMProjectData::of(document).loadedBinderArray();
    return items;
}

} // namespace maindocumentlegacyformat

// Starts from the binder as currentBinderContents() gives it, so it also works during opening,
// before the controller has been filled. The XML export below falls back on this map when its
// caller supplies none.
PLMBinderIDAndTitleMap PLMMainDocument::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const
{
    return PLMLegacyProjectIndex::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(
        maindocumentlegacyformat::currentBinderContents(*this), this);
}

// The answer rests on the items passed in. No state of this document goes along, unlike the
// generated map above, which takes the current binder and the document itself.
PLMBinderIDAndTitleMap PLMMainDocument::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
    const PLMBinderDocumentList& items)
{
    return PLMProjectIndex::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(items);
}

platform::XMLElement PLMMainDocument::legacyProjectPropertiesXMLElement()
{
    return PLMLegacyProjectIndex::legacyProjectPropertiesXMLElement(m_legacyCopy.legacyProjectProperties());
}

platform::XMLElement PLMMainDocument::legacyUserProjectDataElementPreservingModernSettings()
{
    // The metadata lists live in their own models while the project is open. They must be put back
    // into the project contents before the copy on the next line is taken, or the exported element
    // would carry the lists as they stood earlier.
    m_metadataModels.putListsIntoProjectContents(m_projectData.projectContents());
    // This is a copy on purpose: the binder is replaced in it for the export, and the contents
    // held by m_projectData keep their own binder list.
    PLMProjectIndexContents contents = m_projectData.projectContents();
    contents.binderContents = maindocumentlegacyformat::currentBinderContents(*this);
    return PLMLegacyProjectIndex::legacyUserProjectDataElementPreservingModernSettings(contents);
}

std::optional<QList<qint64>> PLMMainDocument::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root)
{
    return PLMLegacyProjectIndex::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(root);
}

std::optional<QByteArray> PLMMainDocument::legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
    const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error)
{
    // Same order as in the user data element above: lists first, then the copy, then the live
    // binder. The collections are added as well, because they are held by m_projectData beside the
    // contents.
    m_metadataModels.putListsIntoProjectContents(m_projectData.projectContents());
    PLMProjectIndexContents contents = m_projectData.projectContents();
    contents.binderContents = maindocumentlegacyformat::currentBinderContents(*this);
    contents.collections = m_projectData.collections();
    // Only an absent map leads to a generated one. A map that is present but empty is used as it
    // is, so a caller who wants generated ids must pass no value rather than an empty map.
    return PLMProjectIndexContentsIO::legacyPlumenerProjectXMLData(contents,
        map ? *map : mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(), m_legacyCopy.legacyProjectProperties(), this,
        error);
}

// The lock file "Files/user.lock" (who has the project open) with the dialogue about a lock that is already
// there, and the checksum table "Files/Data/docs.checksum".
// This edition runs on Linux; the editions for other systems write their own names, so a lock left there
// counts as another machine's.
const QString PLMMainDocument::lockFilePlatform = QStringLiteral("linux");

namespace {

QString lockFilePathForProjectURL(const QUrl& projectURL)
{
    // Reading and judging the lock must look at the same path that m_openPackage uses for writing
    // it, so the path comes from PLMOpenPackage and is not put together a second time here.
    return PLMOpenPackage::lockFilePathForProjectURL(projectURL);
}

std::optional<QString> readTextFile(const QString& path)
{
    // No value means that the file could not be read, while an empty string means that it was read
    // and holds nothing. lockFileResultForText() relies on being handed that difference.
    const std::optional<QByteArray> bytes = platform::readFileContents(path);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

// The names must stay in lower case, because generateDocumentChecksums() lowers a file's name
// before looking it up here. An entry with a capital letter would never match.
const QStringList checksummedFileNames {
    QStringLiteral("content.rtf"), QStringLiteral("notes.rtf"), QStringLiteral("synopsis.txt")};

} // namespace

// The identifier is made once and then read back from the user's support folder, so locks written
// in different runs of the program carry the same one. That is how a lock left behind can be
// recognised as this user's own.
QString PLMMainDocument::UUIDForCurrentUser()
{
    const QString folder = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    const QString path = QDir(folder).filePath(QStringLiteral("userlock.id"));
    if (const std::optional<QString> stored = readTextFile(path); stored && !stored->isEmpty())
        return *stored;
    const QString uuid = JXStringUtilities::uniqueString();
    // Without a support folder the path would be relative to the working directory, so nothing is
    // written. The new identifier is then still returned, but it is not kept for the next call.
    if (!folder.isEmpty())
        platform::writeDataToFileAtomically(uuid.toUtf8(), path);
    return uuid;
}

// The same text serves for writing a lock and as the "own" side when a found lock is judged, so a
// change to one field affects both. The path is cleaned first: "/work/Novel.plum/" and
// "/work/old/../Novel.plum" both become "/work/Novel.plum", and a different spelling of one place
// does not look like another project.
QString PLMMainDocument::lockFileStringForProjectURL(const QUrl& projectURL)
{
    return PLMLockFile::lockFileString(lockFilePlatform, platform::localHostName(),
        PLMUserInformation::sharedUserInformation().fullName(), UUIDForCurrentUser(), PLMLockFile::AppName,
        QDir::cleanPath(projectURL.toLocalFile()), JXBundle::mainBundle().path);
}

void PLMMainDocument::generateLockFileInProjectAtURL(const QUrl& projectURL)
{
    // The text is stored as UTF-8, which is what readTextFile() decodes. The two must change
    // together, or user names and paths with accents would no longer compare equal.
    m_openPackage.generateLockFileInProjectAtURL(projectURL, lockFileStringForProjectURL(projectURL).toUtf8());
}

void PLMMainDocument::destroyLockFileInProjectAtURL(const QUrl& projectURL)
{
    m_openPackage.destroyLockFileInProjectAtURL(projectURL);
}

namespace {

// Whether a lock names this user (by the per-user identifier) on this machine: a running copy of that lock
// is this user's own program.
bool lockNamesThisUserOnThisMachine(const QVariantMap& lines)
{
    // Both fields must match. The identifier alone would not do where one support folder is used
    // from several machines, and the host alone would not tell two users of one machine apart. A
    // lock without an identifier line yields an empty string and does not match a stored
    // identifier.
    return lines.value(PLMLockFile::UUIDKey).toString() == PLMMainDocument::UUIDForCurrentUser()
        && lines.value(PLMLockFile::HostKey).toString() == platform::localHostName();
}

// The result for the lock file's text, and whether a running copy holds it. A running lock that is empty (being
// written) or names this user on this machine is a project open in this user's own running program.
PLMLockFileResult lockFileResultForText(
    const std::optional<QString>& text, const QString& own, bool heldElsewhere, QVariantMap* info)
{
    // Being held is not enough for this answer. If the text names another user or another machine,
    // the case falls through to the text comparison, which also finds out who holds the project
    // for the message to the user.
    if (heldElsewhere
        && (!text || text->isEmpty() || lockNamesThisUserOnThisMachine(PLMLockFile::linesOfLockFileString(*text)))) {
        if (info)
            *info = text ? PLMLockFile::linesOfLockFileString(*text) : QVariantMap();
        return PLMLockFileResult::OpenInARunningCopy;
    }
    return PLMLockFile::compareLockFileString_withOwnString(text, own, info);
}

} // namespace

PLMLockFileResult PLMMainDocument::lockFileResultForProjectAtURL_conflictingUserInfo(
    const QUrl& projectURL, QVariantMap* conflictingUserInfo)
{
    // Cleared before the early return below, so a caller who reuses one map does not see the
    // details of an earlier conflict beside a Free result.
    if (conflictingUserInfo)
        conflictingUserInfo->clear();
    const QString path = lockFilePathForProjectURL(projectURL);
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone. The second test makes
    // such a link count as a lock file that is present, instead of reporting the project as free.
    if (!info.exists() && !info.isSymLink())
        return PLMLockFileResult::Free;
    // The lock this program would write for the package being opened: when the index file itself was
    // opened the document's own URL names that file, not the package.
    return lockFileResultForText(readTextFile(path), lockFileStringForProjectURL(projectURL),
        platform::ExclusiveFileLock::isHeldElsewhere(path), conflictingUserInfo);
}

// True means that the opening may go on, and then with *newProjectURL, which names the copy if the
// user asked for one. False means that it must stop, and the file lock has then been released
// again.
bool PLMMainDocument::handleLockFileResultForProjectAtURL_newProjectURL_error(
    const QUrl& projectURL, QUrl* newProjectURL, platform::Error* error)
{
    if (newProjectURL)
        *newProjectURL = projectURL;
    // The error starts out empty and is set only where there is something to report. Cancelling
    // the save panel further down therefore returns false with an empty error, while choosing
    // Cancel in the dialogue returns a "Project not opened." error.
    if (error)
        *error = platform::Error();

    // The lock is taken before its text is judged, so that two copies opening the project at once cannot
    // both find it free.
    const QString path = lockFilePathForProjectURL(projectURL);
    bool created = false;
    const platform::ExclusiveFileLock::Result taken = m_openPackage.fileLock().acquire(path, &created);
    // A file that was newly created has no earlier text to judge, so the project was free. If the
    // lock was acquired on a file that already existed, somebody left that file behind, and its
    // text decides below.
    if (taken == platform::ExclusiveFileLock::Result::Acquired && created)
        return true;
    // Free is also the outcome when the lock could not be taken and no lock file stands there at
    // all. The opening then goes on without a dialogue.
    PLMLockFileResult result = PLMLockFileResult::Free;
    QVariantMap info;
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink()) {
        result = lockFileResultForText(readTextFile(path), lockFileStringForProjectURL(projectURL),
            taken == platform::ExclusiveFileLock::Result::HeldElsewhere, &info);
    }
    // Ends an opening that does not go on: a lock file found here is someone else's and stays.
    const auto giveUp = [this] {
        m_openPackage.releaseFileLock();
        return false;
    };
    const QString name = QFileInfo(projectURL.toLocalFile()).fileName();

    if (result == PLMLockFileResult::Free)
        return true;
    // Unlike the conflicts below, this one offers no choice to continue or copy. The finding is
    // noted on the document first, and the error then tells the user where to look.
    if (result == PLMLockFileResult::OpenInARunningCopy) {
        noteProjectFoundOpenInARunningCopy();
        if (error) {
            *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("The project \"%1\" is already open.").arg(name),
                platform::localized("It is open in Plumener on this computer, in another window or another copy of "
                                    "the program. A project is open in one place at a time, so that no work is "
                                    "lost: work on it there, or close it there first."));
        }
        return giveUp();
    }
    if (result == PLMLockFileResult::LeftByThisUser) {
        // The project was not closed cleanly last time: its search strings are rebuilt once it is shown.
        m_searchIndex.markRebuildDue();
        return true;
    }

    const QString user = info.value(PLMLockFile::UserKey).toString();
    const QString host = info.value(PLMLockFile::HostKey).toString();
    const QString lockedPath = info.value(PLMLockFile::ProjectPathKey).toString();
    const QString app = info.value(PLMLockFile::AppKey).toString();
    // Turns an optional detail into a phrase with its own leading space, or into nothing. With the
    // host "desk", the form " on %1" gives " on desk"; with no host it gives an empty string, and
    // the sentence around it still reads properly.
    const auto withValue = [](const char* form, const QString& value) {
        return value.isEmpty() ? QString() : platform::localized(form).arg(value);
    };

    enum class Choice { Continue, MakeCopy, Cancel };
    Choice choice = Choice::Cancel;
    const QString makeCopy = platform::localized("Make a Copy");
    const QString cancel = platform::localized("Cancel");
    const QString continueTitle = platform::localized("Continue");
    const QString alreadyOpen = platform::localized("Project Already Open");
    if (result == PLMLockFileResult::CopiedWhileOpen) {
        // The values go into a single arg() call, which replaces the places in one pass. Chained
        // calls would search the text already inserted, so a project named "Draft %2" would have
        // part of its name replaced by the user's name.
        const QString text = platform::localized(
            "The project \"%1\" seems to have been copied from another project while it was open and in use%2%3%4. "
            "Plumener will rebuild its search indexes before opening the project.\n\nBefore continuing, please "
            "ensure that this project is not open anywhere else, otherwise data could be lost. If you are not sure, "
            "you can choose 'Make a Copy' to work from a copy.")
                                 .arg(name, withValue(" by %1", user), withValue(" on %1", host),
                                     withValue(" at path '%1'", lockedPath));
        const qint64 answer
            = JXRunAlertPanel(platform::localized("Copied Project"), text, continueTitle, makeCopy, cancel, QString());
        // The answer numbers follow the order of the button titles: 1000 is the first and 1001 the
        // second. Continue comes first in this dialogue but third in the other one, so the numbers
        // must be mapped again if titles are moved. Anything unexpected counts as Cancel.
        choice = answer == 1000 ? Choice::Continue : answer == 1001 ? Choice::MakeCopy : Choice::Cancel;
    } else {
        QString text;
        if (result == PLMLockFileResult::OpenInAnotherCopy) {
            // The sentence has its own spaces around these two parts. For the user Ana it reads
            // "in use by Ana in another copy of Plumener", and without a name "in use by another
            // copy of Plumener".
            const QString byWhom
                = user.isEmpty() ? platform::localized("by") : platform::localized("by %1 in").arg(user);
            const QString program
                = app.isEmpty() || app == PLMLockFile::AppName ? platform::localized("another copy of Plumener") : app;
            text = platform::localized(
                "The project \"%1\" either didn't close properly or is already in use %2 %3 on this machine%4. If the "
                "project is edited simultaneously, data could be lost. Choose \"Continue\" if you are certain that "
                "this project is not open anywhere else, otherwise choose \"Make a Copy\".")
                       .arg(name, byWhom, program, withValue(" (%1)", host));
        } else if (result == PLMLockFileResult::InUseElsewhere) {
            // Here the phrase brings its own leading space, because the sentence has none between
            // "in use" and the inserted parts.
            const QString byWhom
                = user.isEmpty() ? platform::localized(" by someone else") : platform::localized(" by %1").arg(user);
            text = platform::localized(
                "The project \"%1\" either didn't close properly or is in use%2%3. If the project is edited "
                "simultaneously, data could be lost. Choose \"Continue\" if you are certain that this project is not "
                "open anywhere else, otherwise choose \"Make a Copy\".")
                       .arg(name, byWhom, withValue(" on %1", host));
        } else {
            // A lock that names no program is described as "another program" here, whereas the
            // case of another copy above treats a missing name as Plumener itself.
            const QString program = app == PLMLockFile::AppName ? platform::localized("another copy of Plumener")
                : !app.isEmpty()                                ? app
                                                                : platform::localized("another program");
            text = platform::localized(
                "The project at \"%1\" seems already to be in use by %2. If the same project is opened more than once "
                "at the same time, data could be lost.\n\nIt is also possible that this project didn't finish closing "
                "properly the last time it was used.\n\nChoose 'Make a Copy' to make a copy of the project and work "
                "from that, or 'Continue' if you are sure that this project is not already open anywhere else.")
                       .arg(projectURL.toLocalFile(), program);
        }
        const qint64 answer = JXRunAlertPanel(alreadyOpen, text, makeCopy, cancel, continueTitle, QString());
        // Make a Copy is the first button here, so 1000 means copying, and Continue has moved to
        // 1002. The cautious choice is thus the leading one when the project may be in use.
        choice = answer == 1000 ? Choice::MakeCopy : answer == 1002 ? Choice::Continue : Choice::Cancel;
    }

    if (choice == Choice::Cancel) {
        if (error) {
            *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("Project not opened."),
                platform::localized("You have chosen not to copy or continue opening the project. The project will "
                                    "not be opened."));
        }
        return giveUp();
    }

    if (choice == Choice::MakeCopy) {
        const QString suggested = JXFileManagerAdditions::uniquePathForPath(QDir::cleanPath(projectURL.toLocalFile()));
        platform::SavePanel panel;
        panel.allowedFileTypes = {QStringLiteral("plum")};
        panel.directoryURL = QUrl::fromLocalFile(QFileInfo(suggested).absolutePath());
        panel.nameFieldStringValue = QFileInfo(suggested).fileName();
        // Cancelling the panel cancels the opening: going on would open the very project the user was warned
        // about, which is in use elsewhere.
        if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
            return giveUp();
        const QString chosen = QDir::cleanPath(panel.URL().toLocalFile());

        PLMProgressPanel progress;
        progress.setTitle(platform::localized("Project Copy"));
        progress.setMessage(platform::localized("Copying project..."));
        progress.setDetail(chosen);
        progress.setDeterminate(false);
        progress.begin();
        platform::Error copyError;
        // The copy takes the whole package folder. The panel is closed straight after it, before
        // the result is looked at, so that it does not stay on screen when the copy fails.
        const bool copied = JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(
            QDir::cleanPath(projectURL.toLocalFile()), chosen, &copyError);
        progress.end();
        // A failed copy must not go on to open whatever stands at the chosen place.
        if (!copied) {
            if (error) {
                *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                    platform::localized("The project \"%1\" could not be copied.").arg(name),
                    copyError.localizedFailureReason().isEmpty() ? copyError.localizedDescription()
                                                                 : copyError.localizedFailureReason());
            }
            return giveUp();
        }
        if (newProjectURL)
            *newProjectURL = QUrl::fromLocalFile(chosen);
    }

    // Reached by Continue and by a finished copy. In both cases the project may not have been
    // closed properly, so its stored search strings are not relied on.
    m_searchIndex.markRebuildDue();
    return true;
}

// --- Checksums -----------------------------------------------------------------------------------------------

void PLMMainDocument::generateDocumentChecksums()
{
    // Writes one line per checksummed file in the data folder, such as "A1/notes.rtf=" followed by
    // the digest. Digests already in the cache are reused, so only files that are new or were
    // forgotten since the last run are read again.
    const QString dataFolder = dataFolderPath();
    const QDir data(dataFolder);
    QStringList relativePaths;
    QDirIterator it(dataFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only the comparison ignores case. A file called "Content.RTF" is accepted, and its path
        // goes into the table in its own spelling.
        if (checksummedFileNames.contains(it.fileName().toLower()))
            relativePaths.append(data.relativeFilePath(path));
    }
    // A directory walk promises no particular order. Sorting keeps the table the same from run to
    // run as long as the files do not change.
    relativePaths.sort();

    QStringList lines;
    for (const QString& relativePath : relativePaths) {
        QString digest = m_openPackage.cachedChecksumInfo().value(relativePath);
        if (digest.isEmpty()) {
            digest = JXFileManagerAdditions::SHA1ValueForFileAtPath(data.filePath(relativePath));
            // A file that gives no digest is left out of the table and out of the cache, so the
            // next run tries it again.
            if (digest.isEmpty())
                continue;
            m_openPackage.cachedChecksumInfo().insert(relativePath, digest);
        }
        lines.append(relativePath + u'=' + digest);
    }
    // The table lies in the folder just walked but does not list itself, since its name is not
    // among the checksummed ones. With no matching files it is written empty, which also replaces
    // an older table.
    platform::writeDataToFileAtomically(lines.join(u'\n').toUtf8(), data.filePath(QStringLiteral("docs.checksum")));
}

// Must be called when an item's files change. The cache is keyed by path and does not notice new
// content, so generateDocumentChecksums() would otherwise write the old digest for the changed
// file.
void PLMMainDocument::clearDocumentChecksumsForBinderDocument(const Pointer& item)
{
    m_openPackage.forgetChecksumsOfItem(item);
}
