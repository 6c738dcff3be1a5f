// Sync with an external folder: the settings file, the names of the files and the quick tests.
#include "PLMFolderSyncSheetController.h"
#include "PLMMobileSyncingController.h"
#include "app/projectfiles/PLMFolderSyncFileTypes.h"
#include "app/sync/PLMFolderSyncChosenFolders.h"
#include "app/sync/PLMFolderSyncFileNames.h"
#include "app/sync/PLMFolderSyncJournal.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXXMLDictionaryDecoder.h"
#include "framework/foundation/JXXMLDictionaryEncoder.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace plmfoldersync {

const QString settingsFileName = QStringLiteral("folder-sync.settings");
// Looked at only when the current settings file is missing or cannot be decoded; its content is
// then carried over to the current name and format.
const QString olderSettingsFileName = QStringLiteral("folder-sync.plist");
const QString settingsRootName = QStringLiteral("FolderSyncSettings");

// The provider lives inside the function, so it exists from the first call on, whatever the order
// in which static objects are set up. It is returned by reference because the setter assigns
// through it; it is empty until then.
std::function<quint64()>& modifierFlagsProvider()
{
    static std::function<quint64()> provider;
    return provider;
}

// The fallback counts only when the key is absent. A key stored as false stays false even where
// the fallback is true.
bool boolValue(const QVariantMap& settings, const QString& key, bool missing)
{
    return settings.contains(key) ? settings.value(key).toBool() : missing;
}

// The relative folder path in the settings is measured from here, not from inside the package, so
// a project moved together with its sync folder still finds it.
QString folderHoldingPackage(const QString& projectPath)
{
    return QFileInfo(projectPath).absolutePath();
}

} // namespace plmfoldersync

using namespace plmfoldersync;

// Registers a factory and creates no controller yet. Each call of the factory wraps the document
// in a project port of its own and hands that port to the new controller.
void PLMFolderSyncSheetController::install()
{
    setFolderSyncMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMFolderSyncPort> {
        return std::make_unique<PLMFolderSyncSheetController>(makeFolderSyncProject(document));
    });
}

void PLMFolderSyncSheetController::setModifierFlagsProvider(std::function<quint64()> provider)
{
    modifierFlagsProvider() = std::move(provider);
}

bool PLMFolderSyncSheetController::optionKeyIsDown() const
{
    // A provider that has been set takes the place of the real keyboard state altogether; without
    // one the application is asked.
    const quint64 flags
        = modifierFlagsProvider() ? modifierFlagsProvider()() : platform::Application::currentModifierFlags();
    // Tests the one bit, so the answer is the same when other modifiers are held down with it.
    return flags & platform::ModifierFlag::Option;
}

// --- Settings --------------------------------------------------------------------------------------------

QString PLMFolderSyncSheetController::settingsFilePathForSettingsFolder(const QString& settingsFolder)
{
    return QDir(settingsFolder).filePath(settingsFileName);
}

// Looks for the current file first and for the older one second. Nothing in return means that the
// project has no usable settings, which loadSettings answers with the defaults and the quick tests
// with false.
std::optional<QVariantMap> PLMFolderSyncSheetController::syncSettingsForSettingsFolder(const QString& settingsFolder)
{
    const QString path = settingsFilePathForSettingsFolder(settingsFolder);
    if (QFileInfo(path).isFile()) {
        if (std::optional<QVariantMap> settings = JXXMLDictionaryDecoder::dictionaryFromFile(path))
            return settings;
    }
    const QString older = QDir(settingsFolder).filePath(olderSettingsFileName);
    if (!QFileInfo(older).isFile())
        return std::nullopt;
    // The property list reader takes both the XML and the binary form (and the plain dictionary files of old,
    // which are XML property lists).
    const std::optional<QVariant> read = platform::readPropertyListFile(older);
    QFile::remove(older);
    // A property list whose root is not a dictionary holds no settings.
    if (!read || read->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap settings = read->toMap();
    // Written in the current format, so that the next call finds the settings in the first branch.
    saveSettings_forSettingsFolder(settings, settingsFolder);
    return settings;
}

bool PLMFolderSyncSheetController::saveSettings_forSettingsFolder(
    const std::optional<QVariantMap>& settings, const QString& settingsFolder)
{
    // No settings is not a failure: nothing is written and no alert appears.
    if (!settings)
        return true;
    QDir().mkpath(settingsFolder);
    const QString path = settingsFilePathForSettingsFolder(settingsFolder);
    // The disk-full state outlives a single write. Without clearing it, a full disk met earlier
    // could be reported as the reason for this failure.
    platform::clearLastWriteFailure();
    if (JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(*settings, path, settingsRootName))
        return true;
    // The alert is raised here, so callers that ignore the result still let the writer know.
    JXRunAlertPanel(platform::localized("There was a problem saving the folder sync settings."),
        platform::lastWriteFailureWasDiskFull()
            ? platform::diskFullDescription(path)
            : platform::localized(
                "The settings could not be saved. Please ensure that you have the necessary permissions."),
        platform::localized("OK"), QString(), QString(), QString());
    return false;
}

bool PLMFolderSyncSheetController::isAutomaticCheckTurnedOnForSettingsDict(const QVariantMap& settings)
{
    // The newer key wins whenever it is present, even as false; the older one is read only when it
    // stands alone. With neither, the value is absent and the check is off. For example, a stored
    // false under the newer key and true under the older one gives false.
    if (settings.contains(PLMFolderSyncKeys::automaticallyCheckForChanges)
        || !settings.contains(PLMFolderSyncKeys::checkForChangesOnProjectOpen))
        return settings.value(PLMFolderSyncKeys::automaticallyCheckForChanges).toBool();
    return settings.value(PLMFolderSyncKeys::checkForChangesOnProjectOpen).toBool();
}

// Only the automatic flag changes. The folder path stays in the settings, so the sheet can still
// show it and the writer can still sync by hand. Without settings nothing is created.
void PLMFolderSyncSheetController::removeAutomaticUpdateAndFolderPathSettingsForSettingsFolder(
    const QString& settingsFolder)
{
    std::optional<QVariantMap> settings = syncSettingsForSettingsFolder(settingsFolder);
    if (!settings)
        return;
    settings->insert(PLMFolderSyncKeys::automaticallyCheckForChanges, false);
    saveSettings_forSettingsFolder(settings, settingsFolder);
}

QStringList PLMFolderSyncSheetController::acceptableFileTypesForExtensionSettings(const QVariantMap& settings)
{
    return PLMFolderSyncFileTypes::acceptableFileTypesForExtensionSettings(settings);
}

// Works on the settings file directly, as no controller need exist when items are deleted. The
// numbers noted here come back through loadSettings, keep updateSyncMapInfo from giving them out
// again, and tell externalFolderContainsUpdatesForProject which files to pass over. The map handed
// in must still contain the deleted items.
void PLMFolderSyncSheetController::recordDeletedDocumentUniqueIDs_folderSyncMap_settingsFolder(
    const QStringList& uuids, const QMap<QString, qint64>& folderSyncMap, const QString& settingsFolder)
{
    if (uuids.isEmpty() || folderSyncMap.isEmpty())
        return;
    std::optional<QVariantMap> settings = syncSettingsForSettingsFolder(settingsFolder);
    if (!settings)
        return;
    QVariantList numbers;
    qint64 highest = settings->value(PLMFolderSyncKeys::highestMappedID, -1).toLongLong();
    for (const QString& uuid : uuids) {
        const auto found = folderSyncMap.constFind(uuid);
        // An item that was never synced has no number, hence no file to look after.
        if (found == folderSyncMap.cend())
            continue;
        numbers.append(*found);
        highest = std::max(highest, *found);
    }
    // None of the items was synced, so the file is left as it is.
    if (numbers.isEmpty())
        return;
    // The whole map counts, not just the deleted items. With a stored highest of 5, numbers 3 and
    // 9 in the map and 3 deleted, the loop above leaves 5 and this one raises it to 9.
    for (const qint64 number : folderSyncMap)
        highest = std::max(highest, number);
    QVariantList stored = settings->value(PLMFolderSyncKeys::deletedDocMappedIDs).toList();
    // Added to the numbers already waiting from earlier deletions, one element each; replacing the
    // list would make the files of those items look like new texts.
    stored.append(numbers);
    settings->insert(PLMFolderSyncKeys::deletedDocMappedIDs, stored);
    settings->insert(PLMFolderSyncKeys::highestMappedID, highest);
    saveSettings_forSettingsFolder(settings, settingsFolder);
}

// --- Names -----------------------------------------------------------------------------------------------

QString PLMFolderSyncSheetController::filenameForTitle_number_index_total_numbering_extension(
    const QString& title, qint64 number, qsizetype index, qsizetype total, bool numbering, const QString& extension)
{
    return PLMFolderSyncFileNames::filenameForTitle_number_index_total_numbering_extension(
        title, number, index, total, numbering, extension);
}

QString PLMFolderSyncSheetController::titleForFile_usesFileNumbering(const QString& path, bool numbering)
{
    return PLMFolderSyncFileNames::titleForFile_usesFileNumbering(path, numbering);
}

QString PLMFolderSyncSheetController::binderUniqueIDForFile_syncIDMap_mappedID(
    const QString& path, const QMap<QString, qint64>& map, std::optional<qint64>* mappedID)
{
    return PLMFolderSyncFileNames::binderUniqueIDForFile_syncIDMap_mappedID(path, map, mappedID);
}

QString PLMFolderSyncSheetController::extensionForSyncFormat_plainTextExtension(
    quint64 format, const QString& plainTextExtension)
{
    return PLMFolderSyncFileNames::extensionForSyncFormat_plainTextExtension(format, plainTextExtension);
}

bool PLMFolderSyncSheetController::titlesAreEqual(const QString& first, const QString& second)
{
    return PLMFolderSyncFileNames::titlesAreEqual(first, second);
}

// More than a lookup: an item without a number is given one here, which changes the journal, the
// project's map and the counters. updateSyncMapInfo must have run before, so that m_nextSyncNumber
// lies above the numbers already taken.
QString PLMFolderSyncSheetController::filenameForBinderDocument_isDraftItem_index_totalFilesInFolder(
    const PLMBinderDocumentPointer& item, bool isDraft, qsizetype index, qsizetype total)
{
    QString title = item->title();
    // An untitled item would otherwise get a name of little more than its number.
    if (title.isEmpty())
        title = m_project->displayTitleForBinderDocument(item);
    const QMap<QString, qint64> map = m_project->externalFolderSyncIDMap();
    qint64 number = 0;
    // A known item keeps its number, so its file can be matched even after the title or the
    // position has changed.
    if (const auto found = map.constFind(item->uniqueID()); found != map.cend()) {
        number = *found;
    } else {
        // With 12 as the next number, the item gets 12 and the following new item 13.
        number = m_nextSyncNumber++;
        // In the journal before a file carries the number: the project holds it only once saved.
        if (!journal().recordNumber(number, item->uniqueID()))
            m_journalFailed = true;
        // A failed journal record is only flagged: the number still enters the project's map and
        // the name is still returned, so the caller has to look at m_journalFailed.
        m_project->setExternalFolderSyncID_forBinderUniqueID(number, item->uniqueID());
        // Kept apart from the map, so the number stays taken if the item later leaves the map.
        m_highestMappedID = std::max(m_highestMappedID, number);
    }
    return filenameForTitle_number_index_total_numbering_extension(title, number, index, total, m_usesFileNumbering,
        extensionForSyncFormat_isDraft(formatForSide(isDraft), isDraft));
}

QString PLMFolderSyncSheetController::titleForFile(const QString& path) const
{
    return titleForFile_usesFileNumbering(path, m_usesFileNumbering);
}

QString PLMFolderSyncSheetController::binderUniqueIDForFile_mappedID(
    const QString& path, std::optional<qint64>* mappedID) const
{
    // Reads the map afresh on each call, so a number given out earlier in the same run is
    // recognised at once.
    return binderUniqueIDForFile_syncIDMap_mappedID(path, m_project->externalFolderSyncIDMap(), mappedID);
}

QString PLMFolderSyncSheetController::extensionForSyncFormat_isDraft(quint64 format, bool isDraft) const
{
    return extensionForSyncFormat_plainTextExtension(
        format, isDraft ? m_draftPlainTextExtension : m_otherPlainTextExtension);
}

void PLMFolderSyncSheetController::updateSyncMapInfo()
{
    // Numbers of deleted items stay taken until a run has set their files aside, and no number is given out
    // twice: an old file of a deleted item must not meet a new item of the same number.
    qint64 highest = std::max<qint64>(-1, m_highestMappedID);
    // The stored highest number can lag behind the map, for instance when the project was saved
    // with new numbers but the settings were not.
    for (const qint64 number : m_project->externalFolderSyncIDMap())
        highest = std::max(highest, number);
    for (const qint64 number : std::as_const(m_deletedDocMappedIDs))
        highest = std::max(highest, number);
    // A stored highest of 5, numbers 2 and 9 in the map and 11 among the deleted ones give 12.
    // With no number anywhere, highest stays -1 and the first item gets 0.
    m_nextSyncNumber = highest + 1;
}

// --- The controller's settings ---------------------------------------------------------------------------

QString PLMFolderSyncSheetController::externalDraftFolderPath() const
{
    // The folder names are localized texts. The quick tests build the same paths from the same
    // keys without a controller, so a name changed here must change there too.
    return QDir(m_folderPath).filePath(platform::localized("Draft"));
}

QString PLMFolderSyncSheetController::externalOtherTextDocumentsFolderPath() const
{
    return QDir(m_folderPath).filePath(platform::localized("Notes"));
}

QString PLMFolderSyncSheetController::externalTrashFolderPath() const
{
    return QDir(m_folderPath).filePath(platform::localized("Trashed Files"));
}

QString PLMFolderSyncSheetController::targetFolderPath(bool isDraft) const
{
    return isDraft ? externalDraftFolderPath() : externalOtherTextDocumentsFolderPath();
}

// For a project without a settings file. These values differ from the fallbacks in loadSettings
// for a key missing from an existing file: numbering, snapshots and paragraph padding are on here
// but off there.
void PLMFolderSyncSheetController::setDefaultsForProjectWithoutSettings()
{
    m_syncsWithExternalFolder = true;
    m_folderPath.clear();
    m_syncsDraftFolder = true;
    m_syncsOtherTextFiles = false;
    m_syncsOnlyDocumentsInCollection = false;
    m_usesFileNumbering = true;
    m_takesSnapshots = true;
    m_automaticallyCheckForChanges = true;
    m_importShowsContainersOnly = true;
    m_plainTextAddsParagraphPadding = true;
    m_draftFileFormat = RTF;
    m_otherFileFormat = RTF;
    m_draftPlainTextExtension = QStringLiteral("txt");
    m_otherPlainTextExtension = QStringLiteral("txt");
    // Comes after m_importShowsContainersOnly is set, as the list is filtered by it, and before
    // the selection, which looks into the list.
    updateImportDestinationPopUp();
    const PLMBinderDocumentPointer research = m_project->researchFolder();
    selectDestinationGroupWithUUID(research ? research->uniqueID() : QString());
}

// Fills the controller from the settings file. Members are assigned directly instead of through
// the setters, which would refresh the controls at each step and, for the folder, record it as
// chosen on this machine.
void PLMFolderSyncSheetController::loadSettings()
{
    const std::optional<QVariantMap> read = syncSettingsForSettingsFolder(m_project->userSettingsFolderPath());
    // Reset before the early return, so that neither a pending disassociation nor the numbers of
    // an earlier load survive when there is no settings file.
    m_disassociate = false;
    m_deletedDocMappedIDs.clear();
    m_highestMappedID = -1;
    if (!read) {
        setDefaultsForProjectWithoutSettings();
        refreshControls();
        return;
    }
    const QVariantMap& settings = *read;
    QString path = settings.value(PLMFolderSyncKeys::folderPath).toString();
    // The stored absolute path wins as long as it is a folder. Otherwise the relative one is
    // tried: a project in /home/w/Books with "../Sync" leads to /home/w/Sync.
    if (!path.isEmpty() && !QFileInfo(path).isDir() && settings.contains(PLMFolderSyncKeys::folderRelPath)) {
        const QString relative
            = QDir::cleanPath(QDir(folderHoldingPackage(m_project->projectPath()))
                                  .filePath(settings.value(PLMFolderSyncKeys::folderRelPath).toString()));
        // When the second place does not exist either, the stored path is kept, so the sheet still
        // shows the folder that was chosen.
        if (QFileInfo(relative).isDir())
            path = relative;
    }
    m_folderPath = path;
    // The one switch that counts as on when its key is missing; the quick tests use the same
    // fallback.
    m_syncsWithExternalFolder = boolValue(settings, PLMFolderSyncKeys::enabled, true);
    m_syncsDraftFolder = boolValue(settings, PLMFolderSyncKeys::syncsDraftFolder, false);
    m_syncsOtherTextFiles = boolValue(settings, PLMFolderSyncKeys::syncsOtherTextFiles, false);
    m_syncsOnlyDocumentsInCollection = boolValue(settings, PLMFolderSyncKeys::syncsOnlyDocumentsInCollection, false);
    m_usesFileNumbering = boolValue(settings, PLMFolderSyncKeys::usesFileNumbering, false);
    m_takesSnapshots = boolValue(settings, PLMFolderSyncKeys::takesSnapshots, false);
    m_automaticallyCheckForChanges = isAutomaticCheckTurnedOnForSettingsDict(settings);
    m_plainTextAddsParagraphPadding = boolValue(settings, PLMFolderSyncKeys::plainTextAddsParagraphPadding, false);
    m_draftFileFormat = settings.value(PLMFolderSyncKeys::draftFileFormat, 0).toULongLong();
    m_otherFileFormat = settings.value(PLMFolderSyncKeys::otherFileFormat, 0).toULongLong();
    // Needs the format, so both formats have to be read first: an absent or empty extension
    // becomes "fountain" for that format and "txt" for the others.
    const auto extension = [&settings](const QString& key, quint64 format) {
        const QString value = settings.value(key).toString();
        if (!value.isEmpty())
            return value;
        return format == Fountain ? QStringLiteral("fountain") : QStringLiteral("txt");
    };
    m_draftPlainTextExtension = extension(PLMFolderSyncKeys::draftPlainTextExtension, m_draftFileFormat);
    m_otherPlainTextExtension = extension(PLMFolderSyncKeys::otherPlainTextExtension, m_otherFileFormat);
    // Builds the list and selects a valid default; the stored collection replaces that default
    // below only if it is still on the list.
    updateCollectionsPopUp();
    if (settings.contains(PLMFolderSyncKeys::collectionIdent)) {
        const QString identifier = settings.value(PLMFolderSyncKeys::collectionIdent).toString();
        for (const auto& collection : std::as_const(m_collections)) {
            if (collection.identifier == identifier)
                m_selectedCollection = identifier;
        }
    }
    // Has to be read before the destinations are listed, because the list is filtered by it.
    m_importShowsContainersOnly = boolValue(settings, PLMFolderSyncKeys::importShowsContainersOnly, false);
    updateImportDestinationPopUp();
    QString destination = settings.value(PLMFolderSyncKeys::importDestinationUUID).toString();
    // An empty destination falls back to the research folder, if the project has one.
    if (destination.isEmpty() && m_project->researchFolder())
        destination = m_project->researchFolder()->uniqueID();
    selectDestinationGroupWithUUID(destination);
    for (const QVariant& number : settings.value(PLMFolderSyncKeys::deletedDocMappedIDs).toList())
        m_deletedDocMappedIDs.append(number.toLongLong());
    // Read back together with the deleted numbers, as updateSyncMapInfo needs both to avoid a
    // number that is no longer in the map.
    m_highestMappedID = settings.value(PLMFolderSyncKeys::highestMappedID, -1).toLongLong();
    refreshControls();
}

// Builds the dictionary from scratch, so a key that is not inserted here disappears from the file.
// The values of the controls are taken over first; otherwise the last edits in the sheet would be
// missing.
bool PLMFolderSyncSheetController::saveSettings()
{
    takeControlValues();
    QVariantMap settings;
    if (!m_folderPath.isEmpty()) {
        settings.insert(PLMFolderSyncKeys::folderPath, m_folderPath);
        // Stored beside the absolute path as the second place to look, for a project that moves
        // together with its folder.
        settings.insert(PLMFolderSyncKeys::folderRelPath,
            QDir(folderHoldingPackage(m_project->projectPath())).relativeFilePath(m_folderPath));
    }
    // Cutting the tie to the folder forgets the numbers in all the places that hold them: map,
    // journal, deleted list and highest number. A journal left behind would bring old numbers back
    // at the next run. This has to happen before the deleted and highest numbers are written
    // below.
    if (m_disassociate && m_folderPath.isEmpty()) {
        m_project->clearExternalFolderSyncIDMap();
        journal().remove();
        m_deletedDocMappedIDs.clear();
        m_highestMappedID = -1;
    }
    settings.insert(PLMFolderSyncKeys::enabled, m_syncsWithExternalFolder);
    settings.insert(PLMFolderSyncKeys::syncsDraftFolder, m_syncsDraftFolder);
    settings.insert(PLMFolderSyncKeys::syncsOtherTextFiles, m_syncsOtherTextFiles);
    settings.insert(PLMFolderSyncKeys::syncsOnlyDocumentsInCollection, m_syncsOnlyDocumentsInCollection);
    // Left out when empty, so that loadSettings keeps the default selection instead of searching
    // for an empty identifier.
    if (!m_selectedCollection.isEmpty())
        settings.insert(PLMFolderSyncKeys::collectionIdent, m_selectedCollection);
    settings.insert(PLMFolderSyncKeys::usesFileNumbering, m_usesFileNumbering);
    settings.insert(PLMFolderSyncKeys::takesSnapshots, m_takesSnapshots);
    settings.insert(PLMFolderSyncKeys::automaticallyCheckForChanges, m_automaticallyCheckForChanges);
    if (!m_selectedDestination.isEmpty())
        settings.insert(PLMFolderSyncKeys::importDestinationUUID, m_selectedDestination);
    settings.insert(PLMFolderSyncKeys::importShowsContainersOnly, m_importShowsContainersOnly);
    settings.insert(PLMFolderSyncKeys::plainTextAddsParagraphPadding, m_plainTextAddsParagraphPadding);
    settings.insert(PLMFolderSyncKeys::draftFileFormat, m_draftFileFormat);
    settings.insert(PLMFolderSyncKeys::otherFileFormat, m_otherFileFormat);
    // The same fallback as in loadSettings, so the file always names an extension that can be
    // used.
    const auto extension = [](const QString& value, quint64 format) {
        if (!value.isEmpty())
            return value;
        return format == Fountain ? QStringLiteral("fountain") : QStringLiteral("txt");
    };
    settings.insert(
        PLMFolderSyncKeys::draftPlainTextExtension, extension(m_draftPlainTextExtension, m_draftFileFormat));
    settings.insert(
        PLMFolderSyncKeys::otherPlainTextExtension, extension(m_otherPlainTextExtension, m_otherFileFormat));
    // The numbers of deleted items stay until a run has set their files aside.
    if (!m_deletedDocMappedIDs.isEmpty()) {
        QVariantList numbers;
        for (const qint64 number : std::as_const(m_deletedDocMappedIDs))
            numbers.append(number);
        settings.insert(PLMFolderSyncKeys::deletedDocMappedIDs, numbers);
    }
    // The map may contain numbers above the member, so the larger one is stored.
    qint64 highest = m_highestMappedID;
    for (const qint64 number : m_project->externalFolderSyncIDMap())
        highest = std::max(highest, number);
    // -1 stands for no number given yet. The key is then left out, and loadSettings reads its
    // absence as -1 again.
    if (highest >= 0)
        settings.insert(PLMFolderSyncKeys::highestMappedID, highest);
    return saveSettings_forSettingsFolder(settings, m_project->userSettingsFolderPath());
}

void PLMFolderSyncSheetController::setSyncsWithExternalFolder(bool on)
{
    m_syncsWithExternalFolder = on;
    updateButtons();
}

// Remembering the path is what permits the automatic check to use the folder. For that reason this
// must be called only for a choice made by the writer and not for a path read from a project's
// settings. An empty path clears the folder and is not remembered.
void PLMFolderSyncSheetController::setFolderPath(const QString& path)
{
    m_folderPath = path;
    // Set by the writer's choice in the folder panel (or by code acting for the writer).
    if (!path.isEmpty())
        PLMFolderSyncChosenFolders::rememberFolderChosenOnThisMachine(path);
    updateButtons();
}

void PLMFolderSyncSheetController::setSyncsDraftFolder(bool on)
{
    m_syncsDraftFolder = on;
    refreshControls();
}

void PLMFolderSyncSheetController::setSyncsOtherTextFiles(bool on)
{
    m_syncsOtherTextFiles = on;
    refreshControls();
}

void PLMFolderSyncSheetController::setSyncsOnlyDocumentsInCollection(bool on)
{
    m_syncsOnlyDocumentsInCollection = on;
    refreshControls();
}

void PLMFolderSyncSheetController::setImportShowsContainersOnly(bool on)
{
    // Taken before the list is rebuilt and selected again afterwards. If the filter now hides the
    // item, the selection moves to its parent.
    const QString destination = m_selectedDestination;
    m_importShowsContainersOnly = on;
    updateImportDestinationPopUp();
    selectDestinationGroupWithUUID(destination);
}

void PLMFolderSyncSheetController::setDraftFileFormat(quint64 format)
{
    m_draftFileFormat = format;
    refreshControls();
}

void PLMFolderSyncSheetController::setOtherFileFormat(quint64 format)
{
    m_otherFileFormat = format;
    refreshControls();
}

void PLMFolderSyncSheetController::setDraftPlainTextExtension(const QString& extension)
{
    m_draftPlainTextExtension = extension;
}

void PLMFolderSyncSheetController::setOtherPlainTextExtension(const QString& extension)
{
    m_otherPlainTextExtension = extension;
}

// --- Pop-ups ---------------------------------------------------------------------------------------------

void PLMFolderSyncSheetController::updateImportDestinationPopUp()
{
    m_destinations.clear();
    for (const PLMBinderDocumentPointer& item : m_project->allBinderDocumentsExcludingTrashedItems()) {
        // Hidden only when both hold: a text with items below it stays in the list, and so does an
        // empty folder.
        if (m_importShowsContainersOnly && item->childCount() == 0 && item->isLeaf())
            continue;
        // The indent is one less than the level and never negative: level 3 gives 2, levels 1 and
        // 0 both give 0.
        m_destinations.append({item->uniqueID(), m_project->menuTitleForBinderDocument(item),
            std::max<qint64>(0, m_project->levelOfBinderDocument(item) - 1)});
    }
    refreshPopUps();
}

// Selects the item if it may be shown, its parent if the containers-only filter hides it, and the
// research folder if the identifier is empty or unknown. Without a research folder the selection
// ends up empty, and saveSettings then writes no destination.
void PLMFolderSyncSheetController::selectDestinationGroupWithUUID(const QString& uuid)
{
    const auto listed = [this](const QString& candidate) {
        return std::any_of(m_destinations.cbegin(), m_destinations.cend(),
            [&candidate](const DestinationEntry& entry) { return entry.uuid == candidate; });
    };
    QString chosen;
    if (const PLMBinderDocumentPointer item = uuid.isEmpty() ? nullptr : m_project->binderDocumentForUniqueID(uuid)) {
        if (!m_importShowsContainersOnly || listed(uuid))
            chosen = uuid;
        else if (const PLMBinderDocumentPointer parent = item->binderParent())
            chosen = parent->uniqueID();
    }
    if (chosen.isEmpty() && m_project->researchFolder())
        chosen = m_project->researchFolder()->uniqueID();
    m_selectedDestination = chosen;
    refreshPopUps();
}

void PLMFolderSyncSheetController::updateCollectionsPopUp()
{
    m_collections.clear();
    const QString updated = platform::localized("Updated Documents");
    for (const auto& collection : m_project->collections()) {
        // What is left out here cannot be selected either, since both selection paths test against
        // m_collections.
        if (collection.type == 0 || collection.type == 1 || collection.title == updated)
            continue;
        m_collections.append(collection);
    }
    // The selection survives a rebuild while its collection is still listed; otherwise the first
    // entry takes its place, or nothing when the list is empty.
    const bool stillListed = std::any_of(m_collections.cbegin(), m_collections.cend(),
        [this](const auto& collection) { return collection.identifier == m_selectedCollection; });
    if (!stillListed)
        m_selectedCollection = m_collections.isEmpty() ? QString() : m_collections.first().identifier;
    refreshPopUps();
}

void PLMFolderSyncSheetController::selectCollectionWithIdentifier(const QString& identifier)
{
    QString wanted = identifier;
    const auto listed = [this](const QString& candidate) {
        return std::any_of(m_collections.cbegin(), m_collections.cend(),
            [&candidate](const auto& collection) { return collection.identifier == candidate; });
    };
    if (!std::any_of(m_project->collections().cbegin(), m_project->collections().cend(),
            [&wanted](const auto& collection) { return collection.identifier == wanted; }))
        wanted = m_project->searchResultsCollectionIdentifier();
    // A collection that the pop-up leaves out changes nothing: the earlier selection stays.
    if (listed(wanted))
        m_selectedCollection = wanted;
    refreshPopUps();
}

// --- Quick tests -----------------------------------------------------------------------------------------

bool PLMFolderSyncSheetController::canSyncImmediatelyForProject(const PLMFolderSyncProjectPort& project)
{
    const std::optional<QVariantMap> settings = syncSettingsForSettingsFolder(project.userSettingsFolderPath());
    // A missing switch counts as on, as it does in loadSettings.
    if (!settings || !boolValue(*settings, PLMFolderSyncKeys::enabled, true))
        return false;
    const QString path = settings->value(PLMFolderSyncKeys::folderPath).toString();
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path) || !settings->contains(PLMFolderSyncKeys::folderRelPath))
        return true;
    // The same second place that loadSettings tries when the stored folder is gone.
    return QFileInfo::exists(QDir(folderHoldingPackage(project.projectPath()))
                                 .filePath(settings->value(PLMFolderSyncKeys::folderRelPath).toString()));
}

namespace plmfoldersync {

// The accepted entries of a folder, in the listing's order; a missing folder has none.
QStringList acceptedEntries(const QString& folder, const QStringList& accepted)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name :
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // The suffix is put in lower case before the test, so "Scene [7].RTF" passes for "rtf";
        // the accepted list itself has to be in lower case. Folders with an accepted suffix are
        // taken too.
        if (accepted.contains(QFileInfo(name).suffix().toLower()))
            paths.append(dir.filePath(name));
    }
    return paths;
}

// The settings of a project whose sync is on and whose folder exists, else nothing (a missing folder switches
// the automatic check off, so that the project is not examined again).
std::optional<QVariantMap> settingsOfActiveSync(const PLMFolderSyncProjectPort& project)
{
    const QString settingsFolder = project.userSettingsFolderPath();
    const std::optional<QVariantMap> settings
        = PLMFolderSyncSheetController::syncSettingsForSettingsFolder(settingsFolder);
    if (!settings || !boolValue(*settings, PLMFolderSyncKeys::enabled, true)
        || !PLMFolderSyncSheetController::isAutomaticCheckTurnedOnForSettingsDict(*settings))
        return std::nullopt;
    const QString folder = settings->value(PLMFolderSyncKeys::folderPath).toString();
    if (!QFileInfo::exists(folder)) {
        PLMFolderSyncSheetController::removeAutomaticUpdateAndFolderPathSettingsForSettingsFolder(settingsFolder);
        return std::nullopt;
    }
    // Unlike a missing folder, this leaves the settings untouched: the automatic check starts to
    // work once the writer chooses the folder here.
    if (!PLMFolderSyncChosenFolders::wasChosenOnThisMachine(folder))
        return std::nullopt;
    return settings;
}

// The folder counts as inside itself. A null item or folder gives false, so a project without that
// folder needs no special case.
bool isInside(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& folder)
{
    return folder && item && (item == folder || item->isDescendantOfNode(folder));
}

} // namespace plmfoldersync

// The incoming direction: answers true at the first file that is new to the project or newer than
// its item. Changes no text, although settingsOfActiveSync may switch the automatic check off.
bool PLMFolderSyncSheetController::externalFolderContainsUpdatesForProject(PLMFolderSyncProjectPort& project)
{
    const std::optional<QVariantMap> settings = settingsOfActiveSync(project);
    if (!settings)
        return false;
    const QDir folder(settings->value(PLMFolderSyncKeys::folderPath).toString());
    const QStringList accepted = acceptableFileTypesForExtensionSettings(*settings);
    QStringList files = acceptedEntries(folder.filePath(platform::localized("Draft")), accepted);
    files += acceptedEntries(folder.filePath(platform::localized("Notes")), accepted);
    QList<qint64> deleted;
    for (const QVariant& number : settings->value(PLMFolderSyncKeys::deletedDocMappedIDs).toList())
        deleted.append(number.toLongLong());
    const QMap<QString, qint64> map = project.externalFolderSyncIDMap();
    const PLMBinderDocumentPointer trash = project.trashFolder();
    for (const QString& path : std::as_const(files)) {
        std::optional<qint64> number;
        const QString uuid = binderUniqueIDForFile_syncIDMap_mappedID(path, map, &number);
        // Comes before the item lookup: the item is gone, so the file would otherwise be reported
        // as new each time until a run has set it aside.
        if (number && deleted.contains(*number))
            continue;
        const PLMBinderDocumentPointer item = uuid.isEmpty() ? nullptr : project.binderDocumentForUniqueID(uuid);
        // Covers both a file without a number and one whose number belongs to no item: either is
        // something to bring in.
        if (!item)
            return true;
        // A newer file does not count for an item that holds no text or lies in the trash.
        if (!item->isTextType() || isInside(item, trash))
            continue;
        const QDateTime mainDate = project.mainFileModifiedDateForBinderDocument(item);
        // The file must be more than half a second newer. With the item saved at 12:00:00.000, a
        // file of 12:00:00.400 is no update and one of 12:00:00.600 is. An item without a valid
        // date cannot be compared and is passed over.
        if (mainDate.isValid() && JXFileManagerAdditions::modificationDateForPath(path) > mainDate.addMSecs(500))
            return true;
    }
    return false;
}

// The outgoing direction: answers true at the first sign that the folder lags behind the project.
// The files are examined first, then the items, against the file dates gathered on the way.
bool PLMFolderSyncSheetController::mainDocumentNeedsToUpdateExternalFolder(PLMFolderSyncProjectPort& project)
{
    const std::optional<QVariantMap> settings = settingsOfActiveSync(project);
    if (!settings)
        return false;
    // Saved first, because the dates compared below are those of the files in the project, which
    // do not show edits still in memory. This makes the test more than a mere query.
    project.saveDocument();
    const QDir folder(settings->value(PLMFolderSyncKeys::folderPath).toString());
    const QStringList accepted = acceptableFileTypesForExtensionSettings(*settings);
    QStringList files = acceptedEntries(folder.filePath(platform::localized("Draft")), accepted);
    files += acceptedEntries(folder.filePath(platform::localized("Notes")), accepted);
    const QMap<QString, qint64> map = project.externalFolderSyncIDMap();
    const PLMBinderDocumentPointer trash = project.trashFolder();
    QHash<QString, QDateTime> fileDates;
    for (const QString& path : std::as_const(files)) {
        const QString uuid = binderUniqueIDForFile_syncIDMap_mappedID(path, map, nullptr);
        const PLMBinderDocumentPointer item = uuid.isEmpty() ? nullptr : project.binderDocumentForUniqueID(uuid);
        // A file without an item, or with one in the trash, shows that the folder no longer
        // mirrors the project. Deleted numbers get no exception here, as a run is needed to set
        // their files aside.
        if (!item || isInside(item, trash))
            return true;
        // Keyed by item: if two files carry the same number, the date of the one listed last
        // counts.
        fileDates.insert(uuid, JXFileManagerAdditions::modificationDateForPath(path));
    }
    // Unset means no restriction, which differs from an empty list: that one would shut out every
    // item.
    std::optional<PLMBinderDocumentList> filter;
    if (settings->value(PLMFolderSyncKeys::syncsOnlyDocumentsInCollection).toBool()) {
        const QString identifier = settings->value(PLMFolderSyncKeys::collectionIdent).toString();
        for (const auto& collection : project.collections()) {
            if (collection.identifier == identifier)
                filter = project.binderDocumentsInCollection(identifier);
        }
    }
    const bool draftSynced = settings->value(PLMFolderSyncKeys::syncsDraftFolder).toBool();
    const bool otherSynced = settings->value(PLMFolderSyncKeys::syncsOtherTextFiles).toBool();
    const PLMBinderDocumentPointer draft = project.draftFolder();
    for (const PLMBinderDocumentPointer& item : project.allBinderDocuments()) {
        if (!item->isTextType() || isInside(item, trash) || (filter && !filter->contains(item)))
            continue;
        const QDateTime mainDate = project.mainFileModifiedDateForBinderDocument(item);
        // Without a dated file in the project there is no text whose age could be compared.
        if (!mainDate.isValid())
            continue;
        const bool inDraft = isInside(item, draft);
        // Each side has its own switch: an item in the draft depends on the draft switch, any
        // other on the switch for other texts.
        if (inDraft ? !draftSynced : !otherSynced)
            continue;
        const auto found = fileDates.constFind(item->uniqueID());
        // An item without a file still has to be written out. For the others any later date is
        // enough, without the half-second margin of the incoming test.
        if (found == fileDates.cend() || mainDate > *found)
            return true;
    }
    return false;
}

bool PLMFolderSyncSheetController::canSyncImmediately() const
{
    // Judges by the settings file as last saved, so changes made in the sheet count only after
    // saveSettings.
    return canSyncImmediatelyForProject(*m_project);
}

// --- Items deleted completely ----------------------------------------------------------------------------

void PLMMobileSyncingController::recordDeletedDocumentUniqueIDsSinceLastSyncIfNecessary_folderSyncMap(
    PLMProjectPort& document, const QStringList& uuids, const QMap<QString, qint64>& folderSyncMap)
{
    // The path is put together from the project's own, as no folder sync port is at hand here. It
    // has to lead to the folder from which loadSettings reads, or the deleted numbers would not be
    // found again.
    const QString projectPath = PLMProjectSync::mobileSyncDocumentForMainDocument(document)->projectPath();
    PLMFolderSyncSheetController::recordDeletedDocumentUniqueIDs_folderSyncMap_settingsFolder(
        uuids, folderSyncMap, QDir(projectPath).filePath(QStringLiteral("Settings/User")));
}
