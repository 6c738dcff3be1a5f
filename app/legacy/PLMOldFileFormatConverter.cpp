/*
 * Works out which format version a project package has, refuses what it cannot handle and takes
 * older projects through an ordered ladder of steps to the current format.
 * checkProjectVersionAndUpdateIfNecessary_options_withError() drives this: detect the version,
 * check files and steps, ask, back up, run the ladder, record the new version. The steps are
 * callbacks in m_steps, filled in by the constructor, and the ladder table must agree with
 * runUpdateLadder() about which of them a version needs. Detection is not read-only: it can
 * rewrite Files/version.txt or restore a lost index. A silent update neither asks nor makes a
 * backup.
 */
#include "PLMOldFileFormatConverter.h"

#include "app/legacy/PLMProjectUpdateHost.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>
#include <QXmlStreamReader>
#include <algorithm>
#include <limits>

#ifndef PLUMENER_SUPPORT_EMAIL
// The build may define this itself, but it must be a string literal, because supportEmailAddress()
// wraps it in QStringLiteral.
#define PLUMENER_SUPPORT_EMAIL "support@plumener.example"
#endif

namespace plmoldfileformatconverter {

// A project with exactly this version opens without any update; a higher one is refused as coming
// from a newer program.
constexpr qint64 currentVersion = PLMLegacyProjectFormats::currentProjectVersion;

QString versionFilePath(const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("Files/version.txt"));
}

// The number a version file begins with (white space, an optional sign, digits); nothing when the file is
// missing, is not UTF-8 text or does not begin with a number.
std::optional<qint64> versionFromVersionFile(const QString& path)
{
    const std::optional<QByteArray> bytes = platform::readFileContents(path);
    if (!bytes)
        return std::nullopt;
    // The decoder does its work when the result is turned into a QString, so hasError() says
    // something only after the text has been built.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    // The sign is consumed here whichever it is, but only a minus sets the flag. A sign with no
    // digits after it is caught by the digitsStart test below and gives nothing.
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    const qsizetype digitsStart = i;
    qint64 value = 0;
    // Reading stops at the first character that is not an ASCII digit, so "16\n" and "16 beta"
    // both give 16.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // Saturates instead of overflowing. The test asks whether value * 10 + digit would pass
        // the maximum before computing it, and once value is at the maximum each further digit
        // keeps it there. An absurdly long number therefore ends up as "newer than this program"
        // and not as some small or negative version.
        value = value > (std::numeric_limits<qint64>::max() - digit) / 10 ? std::numeric_limits<qint64>::max()
                                                                          : value * 10 + digit;
    }
    if (i == digitsStart)
        return std::nullopt;
    // Negating cannot overflow, since value is at most the qint64 maximum. A negative result such
    // as -3 is returned as it is and later refused by
    // canOpenOrUpdateProjectAtPath_error_projectVersion().
    return negative ? -value : value;
}

// The index's root element only: its name and `Version`. Nothing when the file cannot be read up to it.
std::optional<std::pair<QString, QString>> indexRootNameAndVersion(const QString& indexPath)
{
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader reader(&file);
    // Parsing goes no further than the first start tag, so a large index costs little and damage
    // deeper in the file does not hide the version.
    if (!reader.readNextStartElement())
        return std::nullopt;
    // A root without the attribute gives an empty version string, which matches none of the
    // versions the caller compares with.
    return std::make_pair(reader.name().toString(), reader.attributes().value(QLatin1String("Version")).toString());
}

// The version kept under PLMProjectVersion in info.plist. Nothing is returned when the file, a
// dictionary at its top or the key is absent, which sends the caller on to the binder archive; a
// key with a value of an unexpected type gives 0 instead and ends the search.
std::optional<qint64> versionFromInfoPlist(const QString& projectPath)
{
    const QString path = QDir(projectPath).filePath(QStringLiteral("info.plist"));
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<QVariant> plist = platform::readPropertyListFile(path);
    if (!plist || plist->metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap info = plist->toMap();
    const auto it = info.constFind(QStringLiteral("PLMProjectVersion"));
    if (it == info.cend())
        return std::nullopt;
    // The value may have been stored as different property list types. A boolean gives 0 or 1, a
    // real number loses its fraction (2.9 becomes 2), and text is parsed as a number.
    switch (it->metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return it->toLongLong();
    case QMetaType::Double:
        return qint64(it->toDouble());
    case QMetaType::QString:
        return platform::longLongValue(it->toString());
    default:
        return 0;
    }
}

// "FileTypeVersion" of the binder archive: stored at its top level, or in its root dictionary. The root holds
// binder items of classes read only by the update steps; here they stand aside as nil.
qint64 versionFromBinderArchive(const QString& projectPath)
{
    std::optional<platform::KeyedUnarchiver> archive
        = platform::KeyedUnarchiver::fromFile(QDir(projectPath).filePath(QStringLiteral("binder.plumproj")));
    if (!archive)
        return 0;
    archive->setFallbackDecoder([](platform::KeyedUnarchiver&, const platform::KeyedUnarchiver::Object&) {
        return std::optional<QVariant>(QVariant());
    });
    std::optional<QVariant> version = archive->decodeTopLevelObjectForKey(QStringLiteral("FileTypeVersion"));
    if (!version || !version->isValid()) {
        // The root is decoded only when the top level has no usable value. Whichever way this
        // goes, version holds a QVariant afterwards, possibly an invalid one, so it can be
        // dereferenced below.
        const std::optional<QVariant> root = archive->decodeRootObject();
        version = root && root->metaType().id() == QMetaType::QVariantMap
            ? root->toMap().value(QStringLiteral("FileTypeVersion"))
            : QVariant();
    }
    // No version anywhere counts as 0, the oldest format, just like an archive that could not be
    // read. The user is then warned that the project may be corrupt before anything is changed.
    if (!version->isValid())
        return 0;
    if (version->metaType().id() == QMetaType::QString) {
        if (version->toString() == QLatin1String("PLUM_1.0"))
            return 1;
        if (version->toString() == QLatin1String("PLUM_1.4"))
            return 2;
    }
    // A value is there but is neither of the two known strings. Being negative, it makes the
    // project unrecognised, whereas 0 would send it through the update.
    return -1;
}

platform::Error plumenerError(const QString& description, const QString& suggestion)
{
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion);
}

QString readOnlySuggestion()
{
    return platform::localized(
        "Plumener does not support read-only projects. Check the permissions for this project in the Finder, and "
        "ensure that it is not stored on a read-only volume such as a disk image.");
}

// The failed rebuild of the oldest format and the failed re-encoding of a 1.0 binder: errors of their own.
platform::Error goldConversionError()
{
    // The domain is empty, so code that tells a set error by its domain, as
    // projectCanBeUpdatedAtPath_withVersion_error() does for the index recovery, would take this
    // one for no error.
    return platform::Error(QString(), 0,
        {{platform::LocalizedDescriptionKey, platform::localized("Could not open project")},
            {platform::LocalizedRecoverySuggestionErrorKey,
                platform::localized("Conversion of Plumener Gold project failed.")}});
}

// Asks the file system afresh, because QFileInfo may cache what it has read. Callers test both the
// main file and the package folder, as replacing a file atomically also needs write access to its
// folder.
bool isWritable(const QString& path)
{
    QFileInfo info(path);
    info.refresh();
    return info.isWritable();
}

// A hidden name beside the target for the copy while it is written; it is renamed into place when complete.
QString temporarySibling(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(
        QStringLiteral(".%1.%2.partial").arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

// The ladder: which versions each step runs for (ok-flag rules aside), in order. Versions 17 and 19 run none.
struct LadderStep {
    int number;
    qint64 first;
    qint64 last;
};
// Used only to decide whether an update could run to its end; runUpdateLadder() has the same
// ranges written out in its conditions, so a change to one must be made in the other. For version
// 12, for example, the entries that match are 17, 18, 19, 20 and 22.
constexpr LadderStep ladder[]
    = {{1, 0, 0}, {2, 0, 1}, {3, 1, 1}, {4, 1, 1}, {5, 0, 3}, {6, 1, 4}, {7, 0, 5}, {8, 0, 5}, {9, 0, 5}, {10, 0, 6},
        {11, 0, 6}, {12, 0, 7}, {13, 0, 8}, {14, 0, 9}, {15, 0, 10}, {16, 0, 11}, {17, 0, 12}, {18, 0, 13}, {19, 0, 14},
        {20, 0, 15}, {21, 0, 4}, {22, 0, 16}, {22, 18, 18}, {23, 20, 20}, {24, 21, 21}, {25, 22, 22}};

// Tells whether the callback behind a ladder number is set. An unknown number counts as not
// installed, so an entry added to the table without a case here makes its versions be refused.
bool stepIsInstalled(const PLMProjectUpdateSteps& steps, int number)
{
    switch (number) {
    case 1:
        return bool(steps.updatePlumenerGoldProjectAtPath);
    case 2:
        return bool(steps.plumener_1_1_ProjectDataFrom_1_0_DataAtPath);
    case 3:
        return bool(steps.convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath);
    case 4:
        return bool(steps.removePlaceholderSynopsesFromProjectAtPath);
    case 5:
        return bool(steps.extractSynopsisBinderStringsForProjectAtPath);
    case 6:
        return bool(steps.updateProjectNotesForProjectAtPath);
    case 7:
        return bool(steps.updateProjectIntegerValuesToObjectsAtPathIfNecessary);
    case 8:
        return bool(steps.updateKeywordsForProjectAtPath);
    case 9:
        return bool(steps.convertSavedSearchesToCollectionsInProjectAtPath);
    case 10:
        return bool(steps.create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath);
    case 11:
        return bool(steps.moveScratchPadFileFromProjectAtPath);
    case 12:
        return bool(steps.updateTextLinksToXMLForProjectAtPath);
    case 13:
        return bool(steps.updateArchivedSnapshotsToXMLFormatForProjectAtPath);
    case 14:
        return bool(steps.updateArchivedProjectNotesToXMLFormatForProjectAtPath);
    case 15:
        return bool(steps.updateArchivedSearchIndexesToXMLFormatForProjectAtPath);
    case 16:
        return bool(steps.updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath);
    case 17:
        return bool(steps.updateBinderPlumProjFileToXMLForProjectAtPath);
    case 18:
        return bool(steps.updateScriptSettingsToXMLForProjectAtPath);
    case 19:
        return bool(steps.updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath);
    case 20:
        return bool(steps.renameBinderPlumProjFileInProjectAtPath);
    case 21:
        // Writing the 2.x version file is done by create2xVersionFileForProjectAtPath() directly
        // and not through a callback, so it cannot be absent.
        return true;
    case 22:
        return bool(steps.convert2xProjectTo3xFormatAtPath_oldVersion_error);
    case 23:
        // Version 20 needs two callbacks, the link step and the conversion that follows it; one
        // alone would leave the ladder calling an empty one.
        return steps.updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath
            && steps.convert3xAlpha1bTo3xFormatAtPath;
    case 24:
        return bool(steps.convert3xAlpha1bTo3xFormatAtPath);
    case 25:
        return bool(steps.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild);
    default:
        return false;
    }
}

// The document's index recovery, as its opening does it; without the document core only an index that is there
// counts.
bool indexExistsRestoringFromBackup(const QString& projectPath, platform::Error* error)
{
    if (const auto& restore = PLMProjectUpdateHost::installed().indexExistsRestoringFromBackup)
        return restore(projectPath, error);
    return QFileInfo(PLMProjectIndex::plumXMLPathForProjectPath(projectPath)).isFile();
}

} // namespace plmoldfileformatconverter

// Supplies only the step for snapshot search indexes; the constructor adds the others. The host is
// looked up when the step runs, so one installed after this call is still used. If it offers no
// such callback the step does nothing, yet it counts as installed.
PLMProjectUpdateSteps PLMProjectUpdateSteps::builtIn()
{
    PLMProjectUpdateSteps steps;
    steps.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild
        = [](const QString& projectPath, bool forceRebuild) {
              if (const auto& create = PLMProjectUpdateHost::installed().createSnapshotSearchIndexesForProjectAtPath)
                  create(projectPath, forceRebuild);
          };
    return steps;
}

// sharedProjectConverter() is defined beside the document's update host (app/document).

PLMOldFileFormatConverter::PLMOldFileFormatConverter()
    : m_steps(PLMProjectUpdateSteps::builtIn())
{
    // The oldest-format rebuild and the first-format steps are this converter's own too.
    m_steps.updatePlumenerGoldProjectAtPath
        = [this](const QString& projectPath) { return updatePlumenerGoldProjectAtPath(projectPath); };
    m_steps.plumener_1_1_ProjectDataFrom_1_0_DataAtPath
        = [this](const QString& path) { return plumener_1_1_ProjectDataFrom_1_0_DataAtPath(path); };
    // Two adapters that bind a member function to this converter: step is for operations without a
    // result, checked for those that report success as a bool. The operation pointer is captured
    // by value because the returned lambda outlives this constructor's locals.
    const auto step = [this](void (PLMOldFileFormatConverter::*operation)(const QString&)) {
        return [this, operation](const QString& projectPath) { (this->*operation)(projectPath); };
    };
    const auto checked = [this](bool (PLMOldFileFormatConverter::*operation)(const QString&)) {
        return [this, operation](const QString& projectPath) { return (this->*operation)(projectPath); };
    };
    using C = PLMOldFileFormatConverter;
    m_steps.convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath
        = step(&C::convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath);
    m_steps.removePlaceholderSynopsesFromProjectAtPath = step(&C::removePlaceholderSynopsesFromProjectAtPath);
    m_steps.extractSynopsisBinderStringsForProjectAtPath = step(&C::extractSynopsisBinderStringsForProjectAtPath);
    m_steps.updateProjectNotesForProjectAtPath = step(&C::updateProjectNotesForProjectAtPath);
    m_steps.updateProjectIntegerValuesToObjectsAtPathIfNecessary
        = checked(&C::updateProjectIntegerValuesToObjectsAtPathIfNecessary);
    m_steps.updateKeywordsForProjectAtPath = step(&C::updateKeywordsForProjectAtPath);
    m_steps.convertSavedSearchesToCollectionsInProjectAtPath
        = step(&C::convertSavedSearchesToCollectionsInProjectAtPath);
    m_steps.create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath
        = step(&C::create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath);
    m_steps.moveScratchPadFileFromProjectAtPath = step(&C::moveScratchPadFileFromProjectAtPath);
    m_steps.updateTextLinksToXMLForProjectAtPath = step(&C::updateTextLinksToXMLForProjectAtPath);
    m_steps.updateArchivedSnapshotsToXMLFormatForProjectAtPath
        = step(&C::updateArchivedSnapshotsToXMLFormatForProjectAtPath);
    m_steps.updateArchivedProjectNotesToXMLFormatForProjectAtPath
        = step(&C::updateArchivedProjectNotesToXMLFormatForProjectAtPath);
    m_steps.updateArchivedSearchIndexesToXMLFormatForProjectAtPath
        = step(&C::updateArchivedSearchIndexesToXMLFormatForProjectAtPath);
    m_steps.updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath
        = step(&C::updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath);
    m_steps.updateBinderPlumProjFileToXMLForProjectAtPath = checked(&C::updateBinderPlumProjFileToXMLForProjectAtPath);
    m_steps.updateScriptSettingsToXMLForProjectAtPath = step(&C::updateScriptSettingsToXMLForProjectAtPath);
    m_steps.updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath
        = step(&C::updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath);
    m_steps.renameBinderPlumProjFileInProjectAtPath = checked(&C::renameBinderPlumProjFileInProjectAtPath);
    // The previous-format and early current-format conversions are this converter's own.
    m_steps.convert2xProjectTo3xFormatAtPath_oldVersion_error
        = [this](const QString& projectPath, qint64 oldVersion, platform::Error* error) {
              return convert2xProjectTo3xFormatAtPath_oldVersion_error(projectPath, oldVersion, error);
          };
    // Version 20 links are rewritten inside the conversion's private copy, so that a failed conversion leaves
    // the texts as they were; the ladder's own link step has nothing left to do.
    m_steps.updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath = [](const QString&) {};
    m_steps.convert3xAlpha1bTo3xFormatAtPath = [this](const QString& projectPath, platform::Error* error) {
        return convert3xAlpha1bTo3xFormatAtPath(projectPath, error);
    };
}

PLMOldFileFormatConverter::~PLMOldFileFormatConverter() = default;

QString PLMOldFileFormatConverter::supportEmailAddress()
{
    return QStringLiteral(PLUMENER_SUPPORT_EMAIL);
}

// Writes the bare decimal number, such as "16", which versionFromVersionFile() reads back. The
// folder is created first because an older package may not have one. False means the file could
// not be written.
bool PLMOldFileFormatConverter::writeVersionFileForProjectAtPath(const QString& projectPath, qint64 version)
{
    const QString path = plmoldfileformatconverter::versionFilePath(projectPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return platform::writeDataToFileAtomically(QByteArray::number(version), path);
}

void PLMOldFileFormatConverter::create2xVersionFileForProjectAtPath(const QString& projectPath)
{
    writeVersionFileForProjectAtPath(projectPath, 16);
}

// Asks the sources from newest to oldest and stops at the first that answers: version file, index
// root, info.plist, binder archive. The order matters because an updated project may still contain
// older files with outdated numbers. The result can be 0 (oldest or unknown) or negative (not
// recognised).
qint64 PLMOldFileFormatConverter::versionNumberForProjectAtPath(const QString& projectPath)
{
    // A version file that does not begin with a number is damaged, not a sign of the oldest format: the
    // index and the older files still tell the version.
    if (const std::optional<qint64> version
        = plmoldfileformatconverter::versionFromVersionFile(plmoldfileformatconverter::versionFilePath(projectPath))) {
        // 17 is replaced by 20 on disk as well as in the result. That sends the project through
        // the link rewriting and the conversion for version 20, where the ladder would do nothing
        // for 17.
        if (*version == 17) {
            writeVersionFileForProjectAtPath(projectPath, 20);
            return 20;
        }
        return *version;
    }
    // The error is dropped on purpose: failing to recover an index is no failure here, it only
    // means that the older files are asked next.
    if (plmoldfileformatconverter::indexExistsRestoringFromBackup(projectPath, nullptr)) {
        if (const auto root = plmoldfileformatconverter::indexRootNameAndVersion(
                PLMProjectIndex::plumXMLPathForProjectPath(projectPath));
            root && root->first == QLatin1String("PlumenerProject")) {
            // The index's own numbering differs from the project's: "2.0" stands for the current
            // version, "1.0" for 16 and "1.5" for 18. Only the first is written back, since the
            // other two still have to be updated. Any other value falls through to the older
            // files.
            if (root->second == QLatin1String("2.0")) {
                writeVersionFileForProjectAtPath(projectPath, plmoldfileformatconverter::currentVersion);
                return plmoldfileformatconverter::currentVersion;
            }
            if (root->second == QLatin1String("1.0"))
                return 16;
            if (root->second == QLatin1String("1.5"))
                return 18;
        }
    }
    if (const std::optional<qint64> version = plmoldfileformatconverter::versionFromInfoPlist(projectPath))
        return *version;
    return plmoldfileformatconverter::versionFromBinderArchive(projectPath);
}

// True means the project is current or can be updated by this program; nothing has been converted
// yet. The caller's projectVersion may be null, and it is filled in before the checks, so it is
// valid after a refusal too.
bool PLMOldFileFormatConverter::canOpenOrUpdateProjectAtPath_error_projectVersion(
    const QString& projectPath, platform::Error* error, qint64* projectVersion)
{
    const qint64 version = versionNumberForProjectAtPath(projectPath);
    if (projectVersion)
        *projectVersion = version;
    if (version == plmoldfileformatconverter::currentVersion)
        return true;
    // Negative numbers come from an unrecognised value in the binder archive or from a minus sign
    // in one of the number files.
    if (version < 0) {
        platform::setError(error,
            plmoldfileformatconverter::plumenerError(platform::localized("Could not open project."),
                platform::localized("The file was not recognised as a valid Plumener project as no valid version "
                                    "number could be found.")));
        return false;
    }
    if (version > plmoldfileformatconverter::currentVersion) {
        platform::setError(error,
            plmoldfileformatconverter::plumenerError(
                platform::localized("Plumener requires updating to open this project."),
                platform::localized(
                    "The project you are trying to open was created or saved using a newer version of Plumener than "
                    "the one you are currently using. You will need to update Plumener to open this file.\n\nTry "
                    "selecting \"Check for Updates...\" from the Plumener menu to look for updates.")));
        return false;
    }
    return projectCanBeUpdatedAtPath_withVersion_error(projectPath, version, error);
}

// Checks every table entry whose range contains the version. A version with no entry, such as 17
// or 19, needs nothing and passes.
bool PLMOldFileFormatConverter::updateStepsAreInstalledForVersion(qint64 version) const
{
    for (const plmoldfileformatconverter::LadderStep& step : plmoldfileformatconverter::ladder) {
        if (version >= step.first && version <= step.last
            && !plmoldfileformatconverter::stepIsInstalled(m_steps, step.number))
            return false;
    }
    return true;
}

bool PLMOldFileFormatConverter::projectCanBeUpdatedAtPath_withVersion_error(
    const QString& projectPath, qint64 version, platform::Error* error)
{
    const QString name = QFileInfo(projectPath).fileName();
    // The ladder renames binder.plumproj for versions up to 15, so those must still have it, while
    // later ones must have the index file instead.
    if (version > 15) {
        platform::Error restoreError;
        if (!plmoldfileformatconverter::indexExistsRestoringFromBackup(projectPath, &restoreError)) {
            // A non-empty domain shows that the recovery reported a reason, and its advice is
            // passed on. Otherwise the index is simply not there and the general explanation is
            // given.
            if (!restoreError.domain.isEmpty()) {
                platform::setError(error,
                    plmoldfileformatconverter::plumenerError(
                        platform::localized("The file \"%1\" could not be updated because there was a problem with "
                                            "its internal .plumx file.")
                            .arg(name),
                        restoreError.localizedRecoverySuggestion()));
            } else {
                platform::setError(error,
                    plmoldfileformatconverter::plumenerError(
                        platform::localized("The file \"%1\" could not be updated because it is not a "
                                            "valid Plumener project.")
                            .arg(name),
                        platform::localized(
                            "No .plumx file could be found inside \"%1\". It may be missing or corrupt, possibly "
                            "because of a problem with the device on which it is stored, or because of a "
                            "synchronisation problem.\n\nTry ctrl-clicking on the project in the Finder and selecting "
                            "\"Show Package Contents\", then look for a file with the file extension'.plumx'. Ensure "
                            "it has not been renamed by a backup routine. If it does not exist, try restoring from a "
                            "backup.")
                            .arg(name)));
            }
            return false;
        }
        // Tested only after the index has been found or restored, so a missing file is not
        // reported as a problem of permissions.
        if (!plmoldfileformatconverter::isWritable(PLMProjectIndex::plumXMLPathForProjectPath(projectPath))
            || !plmoldfileformatconverter::isWritable(projectPath)) {
            platform::setError(error,
                plmoldfileformatconverter::plumenerError(
                    platform::localized("Could not open project \"%1\" because it is not writable.").arg(name),
                    plmoldfileformatconverter::readOnlySuggestion()));
            return false;
        }
    } else {
        const QString binderPath = QDir(projectPath).filePath(QStringLiteral("binder.plumproj"));
        if (!QFileInfo::exists(binderPath)) {
            platform::setError(error,
                plmoldfileformatconverter::plumenerError(
                    platform::localized("The file \"%1\" could not be opened or updated because it is not "
                                        "a valid Plumener project.")
                        .arg(name),
                    platform::localized(
                        "The project at \"%1\" seems to be of an older format, but no binder.plumproj file could be "
                        "found inside it. It may be missing or corrupt, possibly because of a problem with the device "
                        "on which it is stored, or because of a synchronisation problem.\n\nTry ctrl-clicking on the "
                        "project in the Finder and selecting \"Show Package Contents\", then look for a file entitled "
                        "'binder.plumproj'. Ensure it has not been renamed by a backup routine. If it does not exist, "
                        "try restoring from a backup.")
                        .arg(name)));
            return false;
        }
        if (!plmoldfileformatconverter::isWritable(binderPath) || !plmoldfileformatconverter::isWritable(projectPath)) {
            platform::setError(error,
                plmoldfileformatconverter::plumenerError(
                    platform::localized("Could not update project \"%1\" because it is not writable.").arg(name),
                    plmoldfileformatconverter::readOnlySuggestion()));
            return false;
        }
    }
    // Refused before anything is asked or copied while this program cannot run the whole update.
    if (!updateStepsAreInstalledForVersion(version)) {
        platform::setError(error,
            plmoldfileformatconverter::plumenerError(platform::localized("Could not open project."),
                platform::localized("The project \"%1\" uses an older file format that this version of Plumener "
                                    "cannot update.")
                    .arg(name)));
        return false;
    }
    return true;
}

// Gives backups of one project a common name. "Novel.plum" becomes "Novel Backup.plum", and
// backing up "Novel Backup-2.plum" starts again from "Novel Backup" instead of giving "Novel
// Backup-2 Backup". "Draft-2.plum" keeps its number and becomes "Draft-2 Backup.plum".
QString PLMOldFileFormatConverter::backupPathForProjectAtPath(const QString& projectPath)
{
    // Cleaning the path removes a trailing slash, with which QFileInfo would report an empty file
    // name.
    const QFileInfo info(QDir::cleanPath(projectPath));
    const QString backupSuffix = platform::localized(" Backup");
    QString name = info.completeBaseName();
    // Only the .plum extension is cut off. With any other ending the whole name is kept, so
    // "Notes.v2" becomes "Notes.v2 Backup.plum".
    if (info.suffix().compare(QLatin1String("plum"), Qt::CaseInsensitive) != 0)
        name = info.fileName();
    if (!name.endsWith(backupSuffix)) {
        const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
        const QString number = dash >= 0 ? name.mid(dash + 1) : QString();
        const bool numbered = !number.isEmpty()
            && std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // A trailing number is dropped only when the backup suffix stands before it; otherwise it
        // belongs to the project's own name.
        if (numbered && name.left(dash).endsWith(backupSuffix))
            name = name.left(dash);
        else
            name += backupSuffix;
    }
    return JXFileManagerAdditions::uniquePathForPath_numberSeparator(
        info.dir().filePath(name + QStringLiteral(".plum")), QStringLiteral("-"));
}

bool PLMOldFileFormatConverter::backUpProjectAtPath(const QString& projectPath)
{
    const QString target = backupPathForProjectAtPath(projectPath);
    // Written under a hidden name and renamed when complete: a failed copy leaves nothing that looks like a
    // backup beside the project.
    const QString partial = plmoldfileformatconverter::temporarySibling(target);
    if (!JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(QDir::cleanPath(projectPath), partial)) {
        // A copy that failed may have left a folder or a single file, so both ways of removing it
        // are tried.
        QDir(partial).removeRecursively();
        QFile::remove(partial);
        return false;
    }
    // The lock file is removed from the copy only, so that the backup does not carry the lock of
    // the project it came from. A project without one is fine, as the result is not looked at.
    QFile::remove(QDir(partial).filePath(QStringLiteral("Files/user.lock")));
    // The target name was chosen before the copy, which may have taken long, so it is checked
    // again just before the rename. An item that has appeared there meanwhile is left alone and
    // the backup fails.
    if (QFileInfo::exists(target) || !QDir().rename(partial, target)) {
        QDir(partial).removeRecursively();
        return false;
    }
    return true;
}

// Does nothing without a panel, so callers need not know whether the host supplied one.
void PLMOldFileFormatConverter::setProgressText(const QString& text)
{
    if (!m_updatePanel)
        return;
    m_updatePanel->setDetail(text);
    m_updatePanel->runOnce();
}

// Dropping the pointer makes a second call harmless and turns later progress texts into no-ops.
void PLMOldFileFormatConverter::endUpdatePanel()
{
    if (!m_updatePanel)
        return;
    m_updatePanel->end();
    m_updatePanel.reset();
}

// True means the project is now at the current version, whether or not an update was needed. False
// covers refusal, cancelling, a failed backup and a failed step. Of the options only the silent
// one is read here, and it is off when absent.
bool PLMOldFileFormatConverter::checkProjectVersionAndUpdateIfNecessary_options_withError(
    const QString& projectPath, const QVariantMap& options, platform::Error* error)
{
    qint64 version = 0;
    if (!canOpenOrUpdateProjectAtPath_error_projectVersion(projectPath, error, &version))
        return false;
    if (version == plmoldfileformatconverter::currentVersion)
        return true;
    const bool silent = options.value(PLMProjectUpdateOptionUpdateSilently).toBool();
    const QString name = QFileInfo(projectPath).fileName();

    if (!silent) {
        QString title;
        QString message;
        // Negative versions were refused above, so the other branch is for 0 alone, where the
        // project is either very old or has lost the files that tell its version.
        if (version > 0) {
            title = platform::localized("Update Project?");
            message = platform::localized("The project \"%1\" uses an older file format and cannot be opened. Would "
                                          "you like to update it? A copy of the old project will be saved in the "
                                          "same directory.")
                          .arg(name);
        } else {
            title = platform::localized("Update Project? (Project Possibly Corrupt)");
            message = platform::localized(
                          "The version of Plumener in which this project was created could not be determined, "
                          "possibly because the project has become corrupt and certain crucial files have gone "
                          "missing from within the file package.\n\nIf this project was created in Plumener Gold (a "
                          "very early version of Plumener from 2006), please continue by clicking on \"Update "
                          "Project\". Otherwise, please contact ")
                + supportEmailAddress()
                + platform::localized(
                    " with as much information as possible, including:\n\n• Where this file is stored (on an "
                    "external drive, in the ~/Desktop folder etc).\n• Any synchronisation or backup software you "
                    "use.\n• Whether you have moved or copied this file prior to this problem occurring.\n• Whether "
                    "you have run any maintenance software recently.\n• Anything else you think may be "
                    "pertinent.\n\nYou may also try creating a new project and using File > Import > Plumener "
                    "Project... to try to import the files of the corrupted Plumener project into a clean project.");
        }
        const qint64 answer = JXRunAlertPanel(
            title, message, platform::localized("Update Project"), platform::localized("Cancel"), QString(), QString());
        // Anything but the first button counts as a refusal. Nothing has been copied or converted
        // by then.
        if (answer != platform::AlertFirstButtonReturn) {
            platform::setError(error,
                plmoldfileformatconverter::plumenerError(platform::localized("Could not open project."),
                    platform::localized("The project must be updated before it can be opened.")));
            return false;
        }
    }

    // The panel is optional twice over: the host may have no factory, and the factory may return
    // nothing. The update then runs without showing progress.
    if (const auto& makePanel = PLMProjectUpdateHost::installed().makeUpdatePanel)
        m_updatePanel = makePanel();
    if (m_updatePanel) {
        m_updatePanel->setTitle(platform::localized("Update Project"));
        m_updatePanel->setMessage(platform::localized("Updating") + QStringLiteral(" \"%1\"").arg(name));
        m_updatePanel->setIndeterminate();
        m_updatePanel->setDetail(platform::localized("Backing up original project..."));
        m_updatePanel->begin();
        m_updatePanel->draw();
    }

    // This must stay ahead of the ladder, whose steps change the project in place. If the backup
    // fails, the update is not started. A silent caller gets no backup here and has to see to one
    // itself if it wants it.
    if (!silent && !backUpProjectAtPath(projectPath)) {
        platform::setError(error,
            plmoldfileformatconverter::plumenerError(platform::localized("Backup could not be created."),
                platform::localized("The update has been cancelled because there was an error when trying to create a "
                                    "backup of the project. Please check that there is sufficient space on your hard "
                                    "drive%1.")
                    .arg(QString())));
        endUpdatePanel();
        return false;
    }

    setProgressText(platform::localized("Updating project..."));
    // The flag holds only while the ladder runs and is cleared after success and failure alike, so
    // it does not carry over to the next project.
    m_updatingSilently = silent;
    const bool updated = runUpdateLadder(projectPath, version, error);
    m_updatingSilently = false;
    // Comes last and only after success: once the file names the current version, the next open
    // returns at once and would not resume an unfinished update.
    if (updated)
        writeVersionFileForProjectAtPath(projectPath, plmoldfileformatconverter::currentVersion);
    endUpdatePanel();
    return updated;
}

// Expects updateStepsAreInstalledForVersion() to have passed for v, since the callbacks are called
// without testing them. v stays the version the project started with, even after a step has
// written a new version file. For 10, the first step to run is the one for archived search
// indexes; then come the version 1 properties, the binder, the script settings and so on down to
// the final conversion.
bool PLMOldFileFormatConverter::runUpdateLadder(const QString& projectPath, qint64 v, platform::Error* error)
{
    const PLMProjectUpdateSteps& s = m_steps;
    const auto failGold = [&] {
        platform::setError(error, plmoldfileformatconverter::goldConversionError());
        return false;
    };
    const auto runs = [&](qint64 first, qint64 last) { return v >= first && v <= last; };

    // There is nothing to convert for these two; returning true lets the caller record the current
    // version.
    if (v == 17 || v == 19)
        return true;
    if (v == 16 || v == 18)
        return s.convert2xProjectTo3xFormatAtPath_oldVersion_error(projectPath, v, error);
    if (v == 20) {
        s.updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath(projectPath);
        return s.convert3xAlpha1bTo3xFormatAtPath(projectPath, error);
    }
    if (v == 21)
        return s.convert3xAlpha1bTo3xFormatAtPath(projectPath, error);
    // The index step returns no result, so this path cannot fail. With false for forceRebuild it
    // is asked only for what is necessary.
    if (v == 22) {
        s.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(projectPath, false);
        return true;
    }

    // Tells whether the binder has come through so far. The rename and the final conversion depend
    // on it, while most steps in between run regardless.
    bool ok = true;
    if (v == 0 && !s.updatePlumenerGoldProjectAtPath(projectPath))
        return failGold();
    // Both versions need the binder data re-encoded but treat a failure differently. Version 1
    // stops at once with its own message. Version 0 clears ok and goes on; the binder steps and
    // the conversion are then skipped and the end of the method reports the Gold error.
    if (runs(0, 1)) {
        const QString binderPath = QDir(projectPath).filePath(QStringLiteral("binder.plumproj"));
        const std::optional<QByteArray> data = s.plumener_1_1_ProjectDataFrom_1_0_DataAtPath(binderPath);
        // When no data came back, the write is not attempted and the existing binder stays as it
        // is. The data is fully built before the file it was read from is replaced.
        const bool written = data && platform::writeDataToFileAtomically(*data, binderPath);
        if (v == 1 && !written) {
            platform::setError(error,
                plmoldfileformatconverter::plumenerError(platform::localized("Could not open project."),
                    platform::localized("Conversion of Plumener 1.0x project failed.")));
            return false;
        }
        if (v == 0)
            ok = written;
    }
    // These two are for version 1 alone. Projects of version 0 have been rebuilt by the Gold step
    // and do not pass through them.
    if (v == 1) {
        s.convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath(projectPath);
        s.removePlaceholderSynopsesFromProjectAtPath(projectPath);
    }
    if (runs(0, 3))
        s.extractSynopsisBinderStringsForProjectAtPath(projectPath);
    if (runs(1, 4))
        s.updateProjectNotesForProjectAtPath(projectPath);
    if (runs(0, 5)) {
        s.updateProjectIntegerValuesToObjectsAtPathIfNecessary(projectPath);
        s.updateKeywordsForProjectAtPath(projectPath);
        s.convertSavedSearchesToCollectionsInProjectAtPath(projectPath);
    }
    if (runs(0, 6)) {
        s.create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath(projectPath);
        s.moveScratchPadFileFromProjectAtPath(projectPath);
    }
    if (runs(0, 7))
        s.updateTextLinksToXMLForProjectAtPath(projectPath);
    if (runs(0, 8))
        s.updateArchivedSnapshotsToXMLFormatForProjectAtPath(projectPath);
    if (runs(0, 9))
        s.updateArchivedProjectNotesToXMLFormatForProjectAtPath(projectPath);
    if (runs(0, 10))
        s.updateArchivedSearchIndexesToXMLFormatForProjectAtPath(projectPath);
    if (runs(0, 11))
        s.updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath(projectPath);
    // ok can be false here only for version 0, after a failed re-encoding; that binder must not be
    // turned into XML. From here on ok carries the result of this step.
    if (runs(0, 12) && (v != 0 || ok))
        ok = s.updateBinderPlumProjFileToXMLForProjectAtPath(projectPath);
    if (runs(0, 13))
        s.updateScriptSettingsToXMLForProjectAtPath(projectPath);
    if (runs(0, 14))
        s.updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath(projectPath);
    // No range is tested because versions 16 to 22 have returned above, which leaves those up to
    // 15. The rename comes after the XML step, so a binder that failed to convert keeps its old
    // name.
    if (ok)
        ok = s.renameBinderPlumProjFileInProjectAtPath(projectPath);
    if (runs(0, 4))
        create2xVersionFileForProjectAtPath(projectPath);
    bool converted = false;
    // The version file is written after the rename and before the conversion. Recorded earlier, 16
    // would make the next open look for an index that does not exist yet; recorded later, a failed
    // conversion would leave the old number beside files already in the new layout.
    if (ok) {
        // Versions 5 to 15 too: a conversion that fails is then retried at the next open.
        if (runs(5, 15))
            create2xVersionFileForProjectAtPath(projectPath);
        // Gets the version the project started from, not the 16 just written. Only a retry at a
        // later open passes 16.
        converted = s.convert2xProjectTo3xFormatAtPath_oldVersion_error(projectPath, v, error);
    }
    // For the oldest format the general Gold message replaces whatever error the conversion has
    // set. Other versions keep the conversion's own error.
    if (!converted && v == 0)
        return failGold();
    return converted;
}
