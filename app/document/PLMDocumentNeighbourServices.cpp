// The neighbours' own answers: what the project document gets from areas that are not built yet.
#include "PLMApplicationShellServices.h"
#include "PLMCrossPlatformUIStates.h"
#include "PLMLegacyProjectFormatsServices.h"
#include "PLMMainDocument.h"
#include "PLMProjectSettingsFilesServices.h"
#include "PLMSyncServices.h"
#include "PLMProjectTargetsServices.h"

#include "app/binder/PLMBinderController.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/shell/PLMUserNotificationCenter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/appkit/SystemSound.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PLMApplicationShellServices::~PLMApplicationShellServices() = default;

void PLMApplicationShellServices::postUserNotification(
    const QString& title, const QString& description, const QString& name, bool useSound)
{
    PLMUserNotificationCenter::defaultUserNotificationCenter()
        .postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
            title, description, description, name, useSound, true);
}

void PLMApplicationShellServices::playSystemSound(const QString& name)
{
    platform::SystemSound::playAndWait(name);
}

// --- Side files ----------------------------------------------------------------------------------------------

PLMProjectSettingsFilesServices::~PLMProjectSettingsFilesServices() = default;

std::unique_ptr<PLMCrossPlatformUIStates> PLMProjectSettingsFilesServices::makeCrossPlatformUIStates()
{
    return std::make_unique<PLMCrossPlatformUIStates>();
}

std::optional<PLMSearchIndexStringsTable> PLMProjectSettingsFilesServices::searchIndexesAtPath(
    const QString& path, std::optional<platform::Error>* unreadable)
{
    return PLMXMLGenerator::sharedInstance().readSearchIndexesAtPath(path, unreadable);
}

std::optional<QVariantMap> PLMProjectSettingsFilesServices::favoritesInfoAtPath(const QString& path)
{
    return PLMXMLGenerator::sharedInstance().favoritesInfoAtPath(path);
}

bool PLMProjectSettingsFilesServices::saveFavoritesInfo_toPath(const QVariantMap& favorites, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        platform::makeFolderReplacingLink(folder);
    return PLMXMLGenerator::sharedInstance().saveFavoritesInfo_toPath(favorites, path);
}

void PLMProjectSettingsFilesServices::removeBinderDocumentFromRecents(PLMMainDocument&, const QString&) { }

void PLMProjectSettingsFilesServices::saveRecentsFileIfNeededToProjectURL(PLMMainDocument&, const QUrl&) { }

// --- Project targets -------------------------------------------------------------------------------------

PLMProjectTargetsServices::~PLMProjectTargetsServices() = default;

void PLMProjectTargetsServices::getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
    qint64* words, qint64* characters, PLMMainDocument& document)
{
    qint64 wordSum = 0;
    qint64 characterSum = 0;
    if (const PLMBinderDocumentPointer draft = document.binderController()->draftFolder()) {
        const bool onlyIncluded = document.draftTargetOnlyCountsExportable();
        for (const PLMBinderDocumentPointer& item : draft->binderDescendants()) {
            if (onlyIncluded && !item->includeInExport())
                continue;
            wordSum += qint64(document.wordCountForBinderDocument(item));
            characterSum += qint64(document.characterCountForBinderDocument(item));
        }
    }
    if (words)
        *words = wordSum;
    if (characters)
        *characters = characterSum;
}

// --- Sync ----------------------------------------------------------------------------------------------------

PLMSyncServices::~PLMSyncServices() = default;

bool PLMSyncServices::isMobileProjectAtPath(const QString& projectPath) const
{
    if (!projectAtPathHasMobileBinder(projectPath))
        return false;
    const QString index = PLMMainDocument::firstExistingPlumXMLFileForProjectPath(projectPath);
    if (index.isEmpty())
        return true;
    // The mobile edition leaves a stub index without a binder.
    const platform::XMLDocument document = platform::XMLDocument::fromFile(index);
    const platform::XMLElement root = document.rootElement();
    return root.isNull() || root.elementsForName(QStringLiteral("Binder")).isEmpty();
}

bool PLMSyncServices::createProjectFilesFromMobileFolderAtProjectPath_error(const QString&, platform::Error*)
{
    return false;
}

bool PLMSyncServices::projectAtPathHasMobileBinder(const QString& projectPath) const
{
    return QFileInfo(QDir(projectPath).filePath(QStringLiteral("Mobile/binder.mob"))).isFile();
}

bool PLMSyncServices::syncMainDocumentWithMobileFiles_isOpeningProject(PLMMainDocument&, bool)
{
    return true;
}

bool PLMSyncServices::checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
    const QString& projectPath, bool, qint64* plumxFilesCount, platform::Error*)
{
    const auto indexFiles = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
        QStringLiteral("plumx"), projectPath, false);
    const qint64 count = indexFiles ? indexFiles->size() : 0;
    if (plumxFilesCount)
        *plumxFilesCount = count;
    const QString expected = PLMMainDocument::plumXMLPathForProjectPath(projectPath);
    if (QFileInfo(expected).isFile())
        return true;
    return count > 0 && platform::copyRegularFile(indexFiles->first(), expected);
}

// --- Project formats -----------------------------------------------------------------------------------------

PLMLegacyProjectFormatsServices::~PLMLegacyProjectFormatsServices() = default;

qint64 PLMLegacyProjectFormatsServices::versionNumberForProjectAtPath(const QString& projectPath)
{
    const QString versionPath = QDir(projectPath).filePath(QStringLiteral("Files/version.txt"));
    if (const std::optional<QByteArray> versionText = platform::readFileContents(versionPath)) {
        const qint64 version = platform::longLongValue(QString::fromUtf8(*versionText));
        if (version == 17) {
            platform::writeDataToFileAtomically("20", versionPath);
            return 20;
        }
        return version;
    }
    if (PLMMainDocument::
            plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
                projectPath, true, nullptr)) {
        const platform::XMLDocument document = platform::XMLDocument::fromFile(
            PLMMainDocument::plumXMLPathForProjectPath(projectPath), platform::XMLNodeOption::PreserveWhitespace);
        const platform::XMLElement root = document.rootElement();
        if (!root.isNull() && root.name() == QLatin1String("PlumenerProject")) {
            const QString version = root.attributeForName(QStringLiteral("Version")).stringValue();
            if (version == QLatin1String("2.0")) {
                platform::writeDataToFileAtomically(QByteArray::number(currentProjectVersion), versionPath);
                return currentProjectVersion;
            }
            if (version == QLatin1String("1.0"))
                return 16;
            if (version == QLatin1String("1.5"))
                return 18;
        }
    }
    return -1;
}

bool PLMLegacyProjectFormatsServices::canOpenOrUpdateProjectAtPath_error_projectVersion(
    const QString& projectPath, platform::Error* error, qint64* projectVersion)
{
    const qint64 version = versionNumberForProjectAtPath(projectPath);
    if (projectVersion)
        *projectVersion = version;
    if (version == currentProjectVersion)
        return true;
    const QString name = QFileInfo(projectPath).fileName();
    if (version < 0) {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("Could not open project."),
                platform::localized("The file was not recognised as a valid Plumener project as no valid version "
                                    "number could be found.")));
    } else if (version > currentProjectVersion) {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("Plumener requires updating to open this project."),
                platform::localized(
                    "The project you are trying to open was created or saved using a newer version of Plumener than "
                    "the one you are currently using. You will need to update Plumener to open this file.\n\nTry "
                    "selecting \"Check for Updates...\" from the Plumener menu to look for updates.")));
    } else {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("Could not open project."),
                platform::localized("The project \"%1\" uses an older file format that this version of Plumener "
                                    "cannot update.")
                    .arg(name)));
    }
    return false;
}

bool PLMLegacyProjectFormatsServices::checkProjectVersionAndUpdateIfNecessary_options_withError(
    const QString& projectPath, const QVariantMap&, platform::Error* error)
{
    return canOpenOrUpdateProjectAtPath_error_projectVersion(projectPath, error, nullptr);
}
