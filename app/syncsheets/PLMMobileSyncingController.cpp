/*
 * Locates, checks and replaces the files through which a desktop project and a mobile device
 * exchange data inside one project folder. The desktop keeps item files under Files/Data, the
 * mobile side under Mobile/Data next to its index binder.mob, and both sides name an item's folder
 * by its UUID, so a pair of paths differs in the data folder alone. Project info travels as a map
 * with PLMMobile...Key entries, read from an index file or built from the open document.
 * m_projectPath has to be set before the mobile folder is used, and m_mobileProjectInfo before
 * checksums are compared or the index is saved. Progress goes to an optional delegate.
 */
#include "PLMMobileSyncingController.h"

#include "PLMMobileSyncingDelegate.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "framework/foundation/JXDictionaryAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// mobileDataFolderPath() spells this folder name again inside "Mobile/Data", so the two have to
// change together.
const QString MobileFolderName = QStringLiteral("Mobile");
const QString MobileIndexName = QStringLiteral("binder.mob");
// Not ending in ".mob", so that a write cut short is never taken for a second index.
const QString MobileIndexSavingName = QStringLiteral(".binder.mob.saving");
const QString StructureCacheName = QStringLiteral("structure.cache");

// Returns the folder that holds an item's files, or an empty string if its identifier is no UUID.
// The test comes before the path is built because the identifier becomes a path component: text
// such as "../x" would otherwise lead out of the data folder.
QString itemFolderPath(const PLMBinderDocument& item, const QString& dataFolder)
{
    if (!JXStringAdditions::isUUID(item.uniqueID())) {
        qWarning().noquote() << "PLMMobileSyncingController: ignored an item whose identifier is no UUID:"
                             << item.uniqueID();
        return {};
    }
    return QDir(dataFolder).filePath(item.uniqueID());
}

// Passes the empty result of itemFolderPath() on. Without that test QDir would take the empty
// folder as the current directory and yield a path such as "./notes.rtf", which looks usable but
// belongs to no item.
QString fileInItemFolder(const PLMBinderDocument& item, const QString& dataFolder, const QString& name)
{
    const QString folder = itemFolderPath(item, dataFolder);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// Builds the file name with a dot only when there is an extension: "png" gives "content.png", an
// empty extension gives "content".
QString contentName(const QString& extension)
{
    return extension.isEmpty() ? QStringLiteral("content") : QStringLiteral("content.") + extension;
}

} // namespace

// The sync date is taken once, at construction, and not when a sync begins.
PLMMobileSyncingController::PLMMobileSyncingController()
    : m_syncDate(QDateTime::currentDateTime())
{
}

PLMMobileSyncingController::~PLMMobileSyncingController() = default;

// Registers a new controller as the shared PLMProjectSync object. It starts without a project
// path, so the methods guarded by requireProjectPath() fail until one is set.
void PLMMobileSyncingController::install()
{
    PLMProjectSync::setShared(std::make_shared<PLMMobileSyncingController>());
}

// Guard for methods that would otherwise work on paths relative to the current directory. The
// operation text appears in the log and in the assertion. Where assertions are enabled a missing
// path stops the program; elsewhere this returns false and the caller leaves with its own failure
// value.
bool PLMMobileSyncingController::requireProjectPath(const char* operation) const
{
    if (!m_projectPath.isEmpty())
        return true;
    qCritical().noquote() << "PLMMobileSyncingController: no project path set." << QLatin1String(operation)
                          << "was called but no projectPath has been set.";
    Q_ASSERT_X(false, operation, "no project path set");
    return false;
}

// --- Project info --------------------------------------------------------------------------------------------

std::optional<QVariantMap> PLMMobileSyncingController::projectInfoFromXMLAtPath(const QString& path)
{
    platform::Error error;
    const platform::XMLElement root = PLMProjectIndex::plumenerProjectXMLElementFromFile(path, &error);
    if (root.isNull()) {
        qWarning().noquote() << "PLMMobileSyncingController: could not read" << path << error.localizedDescription();
        return std::nullopt;
    }
    std::optional<PLMBinderDocumentList> binder;
    try {
        binder = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    } catch (const platform::Exception& exception) {
        // A received index without a usable binder is no reason to stop the program.
        qWarning().noquote() << "PLMMobileSyncingController: no binder in" << path << exception.reason();
        return std::nullopt;
    }
    // An index without items is treated like an unreadable one. Callers therefore don't receive a
    // map that looks valid but describes an empty project.
    if (!binder || binder->isEmpty())
        return std::nullopt;

    QVariantMap info;
    info.insert(PLMMobileBinderKey, QVariant::fromValue(*binder));
    const auto insertUnlessEmpty = [&info](const QString& key, const QString& value) {
        if (!value.isEmpty())
            info.insert(key, value);
    };
    insertUnlessEmpty(PLMMobileSyncUUIDKey, PLMProjectIndex::modifiedUUIDOfPlumenerProjectXMLElement(root));
    // The device name is the one text that gets a substitute instead of being left out, so this
    // key is present in each returned map.
    const QString device = PLMProjectIndex::deviceNameForPlumenerProjectXMLElement(root);
    info.insert(PLMMobileDeviceNameKey, device.isEmpty() ? platform::localized("Unknown Device") : device);
    insertUnlessEmpty(PLMMobileChecksumsUUIDKey, PLMProjectIndex::checksumsUUIDForPlumenerProjectXMLElement(root));
    info.insert(PLMMobileModifiedDateKey, PLMProjectIndex::modifiedDateOfPlumenerProjectXMLElement_path(root, path));

    // The title is handled apart from the list, so a title survives even if no list is returned.
    // The default tag is inserted in either case and stays -1 unless the call sets it. The
    // statuses below follow the same pattern.
    std::optional<QString> labelTitle;
    qint64 labelDefault = -1;
    if (const auto labels = PLMProjectListsXML::labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
            root, &labelTitle, &labelDefault))
        info.insert(PLMMobileLabelListKey, *labels);
    if (labelTitle)
        insertUnlessEmpty(PLMMobileLabelTitleKey, *labelTitle);
    info.insert(PLMMobileLabelDefaultTagKey, labelDefault);
    std::optional<QString> statusTitle;
    qint64 statusDefault = -1;
    if (const auto statuses = PLMProjectListsXML::statusListFromPlumenerProjectXMLElement_statusTitle_defaultTag(
            root, &statusTitle, &statusDefault))
        info.insert(PLMMobileStatusListKey, *statuses);
    if (statusTitle)
        insertUnlessEmpty(PLMMobileStatusTitleKey, *statusTitle);
    info.insert(PLMMobileStatusDefaultTagKey, statusDefault);

    if (const auto bookmarks = PLMProjectElementsXML::projectBookmarksFromPlumenerProjectXMLElement(root))
        info.insert(PLMMobileProjectBookmarksKey, *bookmarks);
    if (const auto completions = PLMProjectElementsXML::autoCompleteListFromPlumenerProjectXMLElement(root))
        info.insert(PLMMobileAutoCompleteListKey, *completions);
    insertUnlessEmpty(
        PLMMobileTemplateFolderUUIDKey, PLMProjectElementsXML::templateFolderUUIDFromPlumenerProjectXMLElement(root));

    // Target values are inserted as they come, zeros included. The reset date is the exception: an
    // invalid date is left out, so the presence of its key means a usable date.
    const PLMProjectTargetValues targets = PLMProjectElementsXML::targetValuesFromPlumenerProjectXMLElement(root);
    info.insert(PLMMobileDraftTargetKey, targets.draftTarget);
    info.insert(PLMMobileDraftTargetTypeKey, targets.draftTargetType);
    info.insert(PLMMobileSessionTargetKey, targets.sessionTarget);
    info.insert(PLMMobileSessionTargetTypeKey, targets.sessionTargetType);
    info.insert(PLMMobileSessionTargetCountsDraftOnlyKey, targets.sessionTargetCountsDraftOnly);
    info.insert(PLMMobileSessionTargetAllowsNegativesKey, targets.sessionTargetAllowsNegatives);
    info.insert(PLMMobilePrevSessionWordCountKey, targets.previousSessionWordCount);
    info.insert(PLMMobilePrevSessionCharCountKey, targets.previousSessionCharacterCount);
    if (targets.sessionResetDate.isValid())
        info.insert(PLMMobileSessionResetDateKey, targets.sessionResetDate);
    return info;
}

// Name under which this computer signs the info map, with a localized substitute when the host
// reports no name.
QString PLMMobileSyncingController::desktopDeviceName()
{
    const QString name = platform::localHostName();
    return name.isEmpty() ? platform::localized("Desktop Device") : name;
}

// Builds the same kind of map as projectInfoFromXMLAtPath(), but from the open document. It sets
// no checksums key, and label and status titles go in even when empty. One flag changes its sense
// on the way: sessionTargetsIncludeAll is true when everything counts, while the stored key says
// that the draft alone counts, so true becomes 0 and false becomes 1.
QVariantMap PLMMobileSyncingController::projectInfoForMainDocument(const PLMMobileSyncDocument& document)
{
    const PLMProjectIndexContents& project = document.projectContents();
    const PLMLabelAndStatusModel& lists = document.labelsAndStatuses();
    const PLMProjectTargetSettings& targets = project.targets;

    QVariantMap info;
    info.insert(PLMMobileSyncUUIDKey, project.modifiedUUID);
    info.insert(PLMMobileDeviceNameKey, desktopDeviceName());
    info.insert(PLMMobileModifiedDateKey, project.modifiedDate);
    info.insert(PLMMobileBinderKey, QVariant::fromValue(document.binderContents()));
    info.insert(PLMMobileLabelListKey, lists.labelList());
    info.insert(PLMMobileLabelTitleKey, lists.storedLabelTitle());
    info.insert(PLMMobileLabelDefaultTagKey, lists.defaultLabelTag());
    info.insert(PLMMobileStatusListKey, lists.statusList());
    info.insert(PLMMobileStatusTitleKey, lists.storedStatusTitle());
    info.insert(PLMMobileStatusDefaultTagKey, lists.defaultStatusTag());
    if (!project.projectBookmarks.isEmpty())
        info.insert(PLMMobileProjectBookmarksKey, project.projectBookmarks);
    if (!project.autoCompleteList.isEmpty())
        info.insert(PLMMobileAutoCompleteListKey, project.autoCompleteList);
    if (!project.templateFolderUUID.isEmpty())
        info.insert(PLMMobileTemplateFolderUUIDKey, project.templateFolderUUID);
    info.insert(PLMMobileDraftTargetKey, targets.draftTarget);
    info.insert(PLMMobileDraftTargetTypeKey, targets.draftTargetType);
    info.insert(PLMMobileSessionTargetKey, targets.sessionTarget);
    info.insert(PLMMobileSessionTargetTypeKey, targets.sessionTargetType);
    // The mobile edition stores the flag as a number.
    info.insert(PLMMobileSessionTargetCountsDraftOnlyKey, qint64(targets.sessionTargetsIncludeAll ? 0 : 1));
    info.insert(PLMMobileSessionTargetAllowsNegativesKey, targets.allowsNegativesInSessionTargets);
    info.insert(PLMMobilePrevSessionWordCountKey, targets.sessionWordCount);
    info.insert(PLMMobilePrevSessionCharCountKey, targets.sessionCharacterCount);
    if (targets.nextSessionCountResetDate.isValid())
        info.insert(PLMMobileSessionResetDateKey, targets.nextSessionCountResetDate);
    return info;
}

// --- The mobile folder ---------------------------------------------------------------------------------------

bool PLMMobileSyncingController::projectAtPathContainsMobileData(const QString& projectPath)
{
    return QFileInfo(QDir(projectPath).filePath(MobileFolderName)).isDir();
}

// Like the two data folder getters below, this doesn't check m_projectPath. With an empty path
// QDir would fall back to the current directory, so callers have to make sure that a path is set.
QString PLMMobileSyncingController::mobileFolderPath() const
{
    return QDir(m_projectPath).filePath(MobileFolderName);
}

QString PLMMobileSyncingController::mobileDataFolderPath() const
{
    return QDir(m_projectPath).filePath(QStringLiteral("Mobile/Data"));
}

// The same "Files/Data" is written out in the card image method that takes a project path; both
// have to agree.
QString PLMMobileSyncingController::desktopDataFolderPath() const
{
    return QDir(m_projectPath).filePath(QStringLiteral("Files/Data"));
}

// Returns the index path only if the file exists, so an empty result means either no project path
// or no index. Code that wants to create the index builds the path itself, as
// saveMobileBinderFileIfNecessary() does.
QString PLMMobileSyncingController::mobileBinderFilepath() const
{
    if (!requireProjectPath("-mobileBinderFilepath"))
        return {};
    const QString path = QDir(mobileFolderPath()).filePath(MobileIndexName);
    return QFileInfo(path).isFile() ? path : QString();
}

QString PLMMobileSyncingController::mostCurrentDesktopBinderFilepath() const
{
    if (!requireProjectPath("-mostCurrentDesktopBinderFilepath"))
        return {};
    const QString named = PLMProjectIndex::plumXMLPathForProjectPath(m_projectPath);
    if (QFileInfo(named).isFile())
        return named;
    const auto newest = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
        QStringLiteral("plumx"), m_projectPath, false);
    return newest && !newest->isEmpty() ? newest->first() : QString();
}

// Reduces several .mob files to the newest one and gives it the expected name. The list is sorted
// in descending order, so entry 0 is the newest.
void PLMMobileSyncingController::removeDuplicateMobileBinderFiles()
{
    if (!requireProjectPath("-removeDuplicateMobileBinderFiles"))
        return;
    const auto indexes = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
        QStringLiteral("mob"), mobileFolderPath(), false);
    if (!indexes || indexes->isEmpty())
        return;
    // Starts at 1 to spare the newest file: of three indexes, entries 1 and 2 are deleted and
    // entry 0 stays. With a single index the loop does nothing.
    for (qsizetype i = 1; i < indexes->size(); ++i)
        QFile::remove(indexes->at(i));
    // Renaming has to follow the deletions, because QFile::rename refuses to overwrite an existing
    // file. If an older index held the name binder.mob, the loop has just freed it.
    const QString target = QDir(mobileFolderPath()).filePath(MobileIndexName);
    if (indexes->first() != target)
        QFile::rename(indexes->first(), target);
}

// Accepts a UUID alone, which names an item folder, or a UUID, one slash and a plain file name.
// With U standing for a UUID, "U" and "U/notes.rtf" pass; "U/", "U/a/b" and "U/.." are refused.
// Since the key is appended to the data folder, this keeps lookups inside it.
bool PLMMobileSyncingController::isAcceptableMobileDataKey(const QString& key)
{
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0)
        return JXStringAdditions::isUUID(key);
    const QString name = key.mid(slash + 1);
    return JXStringAdditions::isUUID(key.left(slash)) && !name.isEmpty() && !name.contains(u'/')
        && name != QLatin1String(".") && name != QLatin1String("..");
}

// Gives an empty path both when the index names no checksums file and when the name is no UUID. A
// caller that treats these cases differently has to look at the stored name itself.
QString PLMMobileSyncingController::checksumsFilePath() const
{
    const QString uuid = m_mobileProjectInfo.value(PLMMobileChecksumsUUIDKey).toString();
    if (uuid.isEmpty() || !JXStringAdditions::isUUID(uuid))
        return {};
    return QDir(mobileDataFolderPath()).filePath(uuid + QStringLiteral(".checksums"));
}

// Returns nullopt only when the file can't be read. A file that is readable but lists nothing is
// still a result, and the two mean different things to mobileContentMatchesChecksums().
std::optional<QVariantMap> PLMMobileSyncingController::checksumInfoForChecksumsFile(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    return JXDictionaryAdditions::dictionaryFromStringDividedByEqualSignsAndNewlines(QString::fromUtf8(*data));
}

// Tells whether the mobile data agrees with the checksums file named by its index. It relies on
// m_mobileProjectInfo having been filled from that index. The check stops at the first mismatch.
// Files that are present but not listed go unnoticed, and a list without entries passes.
bool PLMMobileSyncingController::mobileContentMatchesChecksums() const
{
    if (!requireProjectPath("-mobileContentMatchesChecksums"))
        return false;
    const QString checksumsUUID = m_mobileProjectInfo.value(PLMMobileChecksumsUUIDKey).toString();
    // No checksums name has two meanings. With an empty info map there is no index at all, so the
    // data can't be accepted; with a filled map the index merely omits checksums, and the data is
    // accepted.
    if (checksumsUUID.isEmpty()) {
        if (m_mobileProjectInfo.isEmpty()) {
            qWarning("-mobileContentMatchesChecksums failed: /Mobile folder present but no binder.mob file found.");
            return false;
        }
        qInfo("-mobileContentMatchesChecksums: the mobile index names no checksums file; its data is taken unchecked.");
        return true;
    }
    const QString path = checksumsFilePath();
    // The name is known to be non-empty here, so an empty path can only mean that it is no UUID.
    if (path.isEmpty()) {
        qWarning().noquote() << "-mobileContentMatchesChecksums failed: the checksums name is no UUID:"
                             << checksumsUUID;
        return false;
    }
    if (!QFileInfo::exists(path)) {
        qWarning("-mobileContentMatchesChecksums failed: No .checksums file found.");
        return false;
    }
    // A checksums file that cannot be read says nothing about the data: it may still be downloading.
    const std::optional<QVariantMap> checksums = checksumInfoForChecksumsFile(path);
    if (!checksums) {
        qWarning().noquote() << "-mobileContentMatchesChecksums failed: the checksums file cannot be read:" << path;
        return false;
    }
    const QDir data(mobileDataFolderPath());
    for (auto it = checksums->cbegin(); it != checksums->cend(); ++it) {
        // A key that is refused is skipped and doesn't fail the comparison; the remaining entries
        // still decide the result.
        if (!isAcceptableMobileDataKey(it.key())) {
            qWarning().noquote() << "-mobileContentMatchesChecksums: ignored the key" << it.key();
            continue;
        }
        const QString filePath = data.filePath(it.key());
        const QFileInfo file(filePath);
        if (!file.exists()) {
            qWarning().noquote() << QStringLiteral(
                "-mobileContentMatchesChecksums failed - expected file does not exist: \"%1\"")
                                        .arg(filePath);
            return false;
        }
        const QString digest = it.value().toString();
        // An entry with an empty digest asks only that the path exists, which is how a folder can
        // pass. A folder with a digest fails before any hashing is tried. The comparison is
        // case-sensitive, so the listed digest must use the same letter case as
        // SHA1ValueForFileAtPath().
        if (!digest.isEmpty() && (file.isDir() || digest != JXFileManagerAdditions::SHA1ValueForFileAtPath(filePath))) {
            qWarning().noquote() << QStringLiteral(
                "-mobileContentMatchesChecksums failed - unexpected SHA1 value for \"%1\".")
                                        .arg(filePath);
            return false;
        }
    }
    return true;
}

// Reads the cached dates, one "key[date]" entry per line. No cache file gives nullopt, while a
// file that exists but can't be read gives an empty map, so callers can tell the two apart. Lines
// that don't parse are dropped one by one, and when a key occurs twice the later line wins.
std::optional<QHash<QString, QDateTime>>
PLMMobileSyncingController::modificationDateMapForCachedDesktopStructure() const
{
    const QString path = QDir(mobileFolderPath()).filePath(StructureCacheName);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QHash<QString, QDateTime> dates;
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return dates;
    // The fixed POSIX locale keeps parsing independent of the user's regional settings, which
    // could otherwise change how the numeric fields are read.
    platform::DateFormatter reader;
    reader.setLocale(QLocale(QStringLiteral("en_US_POSIX")));
    reader.setDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss Z"));
    const QString text = QString::fromUtf8(*data);
    for (const QStringView line : QStringView(text).split(u'\n')) {
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        if (start == line.size())
            continue;
        // For a line "  K[D]" start is 2, open is 3 and close is 5, so the key is the one
        // character at 2 and the date text the one at 4. The closing bracket is searched after the
        // opening one, so a stray "]" inside the key doesn't end the entry. A line lacking either
        // bracket is skipped.
        const qsizetype open = line.indexOf(u'[', start);
        const qsizetype close = open < 0 ? -1 : line.indexOf(u']', open + 1);
        if (close < 0)
            continue;
        const QString key = line.mid(start, open - start).toString();
        const std::optional<QDateTime> date = reader.dateFromString(line.mid(open + 1, close - open - 1).toString());
        if (!key.isEmpty() && date && date->isValid())
            dates.insert(key, *date);
    }
    return dates;
}

// Writes m_mobileProjectInfo to the mobile index through the delegate, which does the actual
// formatting. Returns true when the index matches the info, including the case where there is
// nothing to store. The delegate is required even then, as it is checked first.
bool PLMMobileSyncingController::saveMobileBinderFileIfNecessary()
{
    if (!requireProjectPath("-saveMobileBinderFileIfNecessary"))
        return false;
    if (!m_delegate) {
        qCritical("PLMMobileSyncingController: no saving delegate. -saveMobileBinderFileIfNecessary was called but "
                  "there is no delegate to perform the save.");
        Q_ASSERT_X(false, "-saveMobileBinderFileIfNecessary", "no saving delegate");
        return false;
    }
    const QString target = QDir(mobileFolderPath()).filePath(MobileIndexName);
    // An empty map means that there should be no index, so an existing one is deleted. That it may
    // already be gone is no failure.
    if (m_mobileProjectInfo.isEmpty()) {
        QFile::remove(target);
        return true;
    }
    // The delegate writes to a temporary name, so a failed save leaves the old index as it was.
    // The temporary file sits in the same folder because a rename can't cross file systems.
    const QString saving = QDir(mobileFolderPath()).filePath(MobileIndexSavingName);
    // Clears what an interrupted save may have left. Otherwise the isFile() test below could be
    // satisfied by that old file although the delegate wrote nothing.
    QFile::remove(saving);
    if (!m_delegate->mobileSyncController_saveMobileProjectInfo_toPath(*this, m_mobileProjectInfo, saving)
        || !QFileInfo(saving).isFile()) {
        QFile::remove(saving);
        return false;
    }
    // rename(2) replaces the old index in one step.
    if (std::rename(QFile::encodeName(saving).constData(), QFile::encodeName(target).constData()) != 0) {
        qWarning().noquote() << "PLMMobileSyncingController: could not replace" << target;
        QFile::remove(saving);
        return false;
    }
    return true;
}

// --- Item files ----------------------------------------------------------------------------------------------

QString PLMMobileSyncingController::uuidFilepathForMainTextOfBinderDocument_dataFolderPath_commentsPath_stylesPath(
    const PLMBinderDocument& item, const QString& dataFolder, QString* commentsPath, QString* stylesPath)
{
    if (commentsPath)
        *commentsPath = fileInItemFolder(item, dataFolder, QStringLiteral("content.comments"));
    if (stylesPath)
        *stylesPath = fileInItemFolder(item, dataFolder, QStringLiteral("content.styles"));
    return fileInItemFolder(item, dataFolder, QStringLiteral("content.rtf"));
}

// The file name depends on the item's current extension, so a change of extension points to a
// different file: "pdf" leads to "content.pdf".
QString PLMMobileSyncingController::uuidFilepathForMediaBinderDocument_dataFolderPath(
    const PLMBinderDocument& item, const QString& dataFolder)
{
    return fileInItemFolder(item, dataFolder, contentName(item.pathExtension()));
}

QString PLMMobileSyncingController::uuidFilepathForNotesOfBinderDocument_dataFolderPath_stylesPath(
    const PLMBinderDocument& item, const QString& dataFolder, QString* stylesPath)
{
    if (stylesPath)
        *stylesPath = fileInItemFolder(item, dataFolder, QStringLiteral("notes.styles"));
    return fileInItemFolder(item, dataFolder, QStringLiteral("notes.rtf"));
}

QString PLMMobileSyncingController::uuidFilepathForSynopsisOfBinderDocument_dataFolderPath(
    const PLMBinderDocument& item, const QString& dataFolder)
{
    return fileInItemFolder(item, dataFolder, QStringLiteral("synopsis.txt"));
}

// Takes the extension as an argument because the card image's type is independent of the item's
// own pathExtension(). The controller's own callers pass indexCardImagePathExtension().
QString PLMMobileSyncingController::uuidFilepathForCardImageOfBinderDocument_dataFolderPath_extension(
    const PLMBinderDocument& item, const QString& dataFolder, const QString& extension)
{
    const QString name = extension.isEmpty() ? QStringLiteral("card-image") : QStringLiteral("card-image.") + extension;
    return fileInItemFolder(item, dataFolder, name);
}

// Works from the given project path instead of m_projectPath, so it can serve a project other than
// the one being synced.
QString
PLMMobileSyncingController::cardImageRootProjectFilepathForBinderDocument_extension_projectPath_legacyFileSystem(
    const PLMBinderDocument& item, const QString& extension, const QString& projectPath, bool)
{
    return uuidFilepathForCardImageOfBinderDocument_dataFolderPath_extension(
        item, QDir(projectPath).filePath(QStringLiteral("Files/Data")), extension);
}

// From here on, methods come in pairs that share one path builder and differ in the data folder:
// RootProject means Files/Data, Mobile means Mobile/Data. A new file kind should go through a
// shared builder too, so that its name can't differ between the sides.
QString PLMMobileSyncingController::mainTextRootProjectFilepathForBinderDocument_commentsPath_stylesPath(
    const PLMBinderDocument& item, QString* commentsPath, QString* stylesPath) const
{
    return uuidFilepathForMainTextOfBinderDocument_dataFolderPath_commentsPath_stylesPath(
        item, desktopDataFolderPath(), commentsPath, stylesPath);
}

QString PLMMobileSyncingController::mainTextMobileFilepathForBinderDocument_commentsPath_stylesPath(
    const PLMBinderDocument& item, QString* commentsPath, QString* stylesPath) const
{
    return uuidFilepathForMainTextOfBinderDocument_dataFolderPath_commentsPath_stylesPath(
        item, mobileDataFolderPath(), commentsPath, stylesPath);
}

QString PLMMobileSyncingController::mediaRootProjectFilepathForBinderDocument(const PLMBinderDocument& item) const
{
    return uuidFilepathForMediaBinderDocument_dataFolderPath(item, desktopDataFolderPath());
}

QString PLMMobileSyncingController::mediaMobileFilepathForBinderDocument(const PLMBinderDocument& item) const
{
    return uuidFilepathForMediaBinderDocument_dataFolderPath(item, mobileDataFolderPath());
}

QString PLMMobileSyncingController::notesTextRootProjectFilepathForBinderDocument_stylesPath(
    const PLMBinderDocument& item, QString* stylesPath) const
{
    return uuidFilepathForNotesOfBinderDocument_dataFolderPath_stylesPath(item, desktopDataFolderPath(), stylesPath);
}

QString PLMMobileSyncingController::notesTextMobileFilepathForBinderDocument_stylesPath(
    const PLMBinderDocument& item, QString* stylesPath) const
{
    return uuidFilepathForNotesOfBinderDocument_dataFolderPath_stylesPath(item, mobileDataFolderPath(), stylesPath);
}

QString PLMMobileSyncingController::synopsisRootProjectFilepathForBinderDocument(const PLMBinderDocument& item) const
{
    return uuidFilepathForSynopsisOfBinderDocument_dataFolderPath(item, desktopDataFolderPath());
}

QString PLMMobileSyncingController::synopsisMobileFilepathForBinderDocument(const PLMBinderDocument& item) const
{
    return uuidFilepathForSynopsisOfBinderDocument_dataFolderPath(item, mobileDataFolderPath());
}

QString PLMMobileSyncingController::cardImageRootProjectFilepathForBinderDocument(const PLMBinderDocument& item) const
{
    return uuidFilepathForCardImageOfBinderDocument_dataFolderPath_extension(
        item, desktopDataFolderPath(), item.indexCardImagePathExtension());
}

QString PLMMobileSyncingController::cardImageMobileFilepathForBinderDocument(const PLMBinderDocument& item) const
{
    return uuidFilepathForCardImageOfBinderDocument_dataFolderPath_extension(
        item, mobileDataFolderPath(), item.indexCardImagePathExtension());
}

// --- Progress ------------------------------------------------------------------------------------------------

void PLMMobileSyncingController::startStage(const QString& description, qint64 steps)
{
    if (m_progressDelegate)
        m_progressDelegate->mobileSyncController_willStartSyncStageWithDescription_numberOfSteps(
            *this, description, steps);
}

// The step number is passed on unchanged; neither its range nor its order is checked against the
// count given to startStage().
void PLMMobileSyncingController::processStep(qint64 step, const QString& description)
{
    if (m_progressDelegate)
        m_progressDelegate->mobileSyncController_willProcessSyncStep_description(*this, step, description);
}

void PLMMobileSyncingController::endStage()
{
    if (m_progressDelegate)
        m_progressDelegate->mobileSyncControllerDidEndSyncStage(*this);
}

PLMMobileSyncingDelegate::~PLMMobileSyncingDelegate() = default;
PLMMobileSyncingProgressDelegate::~PLMMobileSyncingProgressDelegate() = default;
