#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMLegacyProjectFormatsServices.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMProgressPanel;

// The operations of the update ladder, in ladder order. Each is installed by the code that converts its part
// of an older package; a version whose ladder needs an operation that is not installed is refused before
// anything is asked or copied. The version file "16" written after the first-format steps is the
// converter's own, and so is the building of missing snapshot search indexes (installed from the start).
struct PLM_EXPORT PLMProjectUpdateSteps {
    using PathStep = std::function<void(const QString& projectPath)>;
    using CheckedPathStep = std::function<bool(const QString& projectPath)>;

    CheckedPathStep updatePlumenerGoldProjectAtPath; // 1
    // 2: the path of "binder.plumproj" -> the re-encoded archive, which the driver writes back.
    std::function<std::optional<QByteArray>(const QString& binderArchivePath)>
        plumener_1_1_ProjectDataFrom_1_0_DataAtPath;
    PathStep convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath; // 3
    PathStep removePlaceholderSynopsesFromProjectAtPath; // 4
    PathStep extractSynopsisBinderStringsForProjectAtPath; // 5
    PathStep updateProjectNotesForProjectAtPath; // 6
    CheckedPathStep updateProjectIntegerValuesToObjectsAtPathIfNecessary; // 7
    PathStep updateKeywordsForProjectAtPath; // 8
    PathStep convertSavedSearchesToCollectionsInProjectAtPath; // 9
    PathStep create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath; // 10
    PathStep moveScratchPadFileFromProjectAtPath; // 11
    PathStep updateTextLinksToXMLForProjectAtPath; // 12
    PathStep updateArchivedSnapshotsToXMLFormatForProjectAtPath; // 13
    PathStep updateArchivedProjectNotesToXMLFormatForProjectAtPath; // 14
    PathStep updateArchivedSearchIndexesToXMLFormatForProjectAtPath; // 15
    PathStep updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath; // 16
    CheckedPathStep updateBinderPlumProjFileToXMLForProjectAtPath; // 17
    PathStep updateScriptSettingsToXMLForProjectAtPath; // 18
    PathStep updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath; // 19
    CheckedPathStep renameBinderPlumProjFileInProjectAtPath; // 20
    // 22: the package, the version found before the update.
    std::function<bool(const QString& projectPath, qint64 oldVersion, platform::Error* error)>
        convert2xProjectTo3xFormatAtPath_oldVersion_error;
    // 23, called without binder contents (it then reads the package's own).
    PathStep updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath;
    PathStep convert3xAlpha1bTo3xFormatAtPath; // 23, 24
    // 25: the package, whether to rebuild indexes that exist.
    std::function<void(const QString& projectPath, bool forceRebuild)>
        createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild;

    // The steps that are installed from the start.
    static PLMProjectUpdateSteps builtIn();
};

// Finds the format version of a project package, refuses what cannot be opened, and brings older packages
// to the current format in place: after the user agreed and a backup copy was made beside the package, the
// ladder of update steps runs under the update panel. One shared object, holding no project state between
// updates.
class PLM_EXPORT PLMOldFileFormatConverter : public PLMLegacyProjectFormatsServices {
public:
    static PLMOldFileFormatConverter& sharedProjectConverter();
    PLMOldFileFormatConverter();
    ~PLMOldFileFormatConverter() override;

    // Version detection, in this order: "Files/version.txt" when it begins with a number (17 is rewritten as
    // 20); the root of the project index (restored from its zipped copies when missing): "2.0" gives 23 and
    // writes the version file, "1.0" 16, "1.5" 18; "PLMProjectVersion" of "info.plist"; "FileTypeVersion" of
    // "binder.plumproj" ("PLUM_1.0" 1, "PLUM_1.4" 2, none or no archive 0, anything else -1).
    qint64 versionNumberForProjectAtPath(const QString& projectPath) override;
    bool canOpenOrUpdateProjectAtPath_error_projectVersion(
        const QString& projectPath, platform::Error* error, qint64* projectVersion) override;
    // Whether an older package can be changed in place (its index or binder archive is there and writable)
    // and whether every step its update needs is installed.
    bool projectCanBeUpdatedAtPath_withVersion_error(
        const QString& projectPath, qint64 version, platform::Error* error);
    // Copies the package beside itself as "<name> Backup.plum" (numbered when taken), without its lock.
    bool backUpProjectAtPath(const QString& projectPath);
    static QString backupPathForProjectAtPath(const QString& projectPath);
    bool checkProjectVersionAndUpdateIfNecessary_options_withError(
        const QString& projectPath, const QVariantMap& options, platform::Error* error) override;

    PLMProjectUpdateSteps& updateSteps() { return m_steps; }
    void setUpdateSteps(PLMProjectUpdateSteps steps) { m_steps = std::move(steps); }
    // Whether the steps the version's update may run are all installed.
    bool updateStepsAreInstalledForVersion(qint64 version) const;

    // For the steps: the panel's progress line, drawn at once.
    void setProgressText(const QString& text);
    // The update panel while an update runs, else null.
    PLMProgressPanel* updatePanel() const { return m_updatePanel.get(); }

    // "Files/version.txt": the number in decimal, UTF-8, written atomically.
    static bool writeVersionFileForProjectAtPath(const QString& projectPath, qint64 version);
    // Step 21: "16", so that a package whose conversion failed is converted again at its next open.
    static void create2xVersionFileForProjectAtPath(const QString& projectPath);

    // The support address named in the question for projects of unknown origin (a build setting).
    static QString supportEmailAddress();

private:
    // The ladder for the version; false when it failed (with an error only for the failures that have one).
    bool runUpdateLadder(const QString& projectPath, qint64 version, platform::Error* error);
    void endUpdatePanel();

    PLMProjectUpdateSteps m_steps;
    std::unique_ptr<PLMProgressPanel> m_updatePanel;
};
