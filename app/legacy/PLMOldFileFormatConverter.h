#pragma once

#include "app/PlumenerExport.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/legacy/PLMProjectUpdateHost.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class MutableAttributedString;
}

// A previous-format item number to the item's UUID.
using PLMLegacyIDMap = QHash<qint64, QString>;
// An item's UUID to its number in the outside sync folder.
using PLMExternalSyncMap = QMap<QString, qint64>;

// The points at which a conversion of a previous-format package can be made to fail, for the tests that
// show a failure leaves the package as it was.
enum class PLMPreviousFormatConversionStage { IndexWrite, DocsToData, VersionFile };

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
    // 23, 24: false when the package could not be converted (it is then left as it was).
    std::function<bool(const QString& projectPath, platform::Error* error)> convert3xAlpha1bTo3xFormatAtPath;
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
class PLM_EXPORT PLMOldFileFormatConverter : public PLMLegacyProjectFormats {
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
    PLMProjectUpdatePanel* updatePanel() const { return m_updatePanel.get(); }

    // "Files/version.txt": the number in decimal, UTF-8, written atomically.
    static bool writeVersionFileForProjectAtPath(const QString& projectPath, qint64 version);
    // Step 21: "16", so that a package whose conversion failed is converted again at its next open.
    static void create2xVersionFileForProjectAtPath(const QString& projectPath);

    // The support address named in the question for projects of unknown origin (a build setting).
    static QString supportEmailAddress();

    // --- Oldest-format and first-format packages (versions 0 to 15) ------------------------------------------
    //
    // The steps of the update ladder, in its order. They work in place on a package the driver has backed up;
    // a step that cannot read its input leaves the package as it is. Files a step converts are removed only
    // once their new form is written; inputs no step could convert are kept in "Settings" with the suffix
    // ".unconverted".

    // 1: rebuilds an oldest-edition package as a first-format package of version 1. The rebuild is made in a
    // private folder beside the package, which takes the package's place only when it is complete.
    bool updatePlumenerGoldProjectAtPath(const QString& projectPath);
    // 2: the binder archive at the path re-encoded with its keywords in the identifier form.
    std::optional<QByteArray> plumener_1_1_ProjectDataFrom_1_0_DataAtPath(const QString& binderArchivePath);
    void convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath(const QString& projectPath); // 3
    void removePlaceholderSynopsesFromProjectAtPath(const QString& projectPath); // 4
    void extractSynopsisBinderStringsForProjectAtPath(const QString& projectPath); // 5
    void updateProjectNotesForProjectAtPath(const QString& projectPath); // 6
    bool updateProjectIntegerValuesToObjectsAtPathIfNecessary(const QString& projectPath); // 7
    void updateKeywordsForProjectAtPath(const QString& projectPath); // 8
    void convertSavedSearchesToCollectionsInProjectAtPath(const QString& projectPath); // 9
    void create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath(const QString& projectPath); // 10
    void moveScratchPadFileFromProjectAtPath(const QString& projectPath); // 11
    void updateTextLinksToXMLForProjectAtPath(const QString& projectPath); // 12
    void updateArchivedSnapshotsToXMLFormatForProjectAtPath(const QString& projectPath); // 13
    void updateArchivedProjectNotesToXMLFormatForProjectAtPath(const QString& projectPath); // 14
    void updateArchivedSearchIndexesToXMLFormatForProjectAtPath(const QString& projectPath); // 15
    void updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath(const QString& projectPath); // 16
    bool updateBinderPlumProjFileToXMLForProjectAtPath(const QString& projectPath); // 17
    void updateScriptSettingsToXMLForProjectAtPath(const QString& projectPath); // 18
    void updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath(const QString& projectPath); // 19
    bool renameBinderPlumProjFileInProjectAtPath(const QString& projectPath); // 20

    // The sixteen keys of the binder archive that the steps keep when they rewrite it.
    static QStringList binderKeys();
    // Those of the keys the archive holds, with their values.
    static QVariantMap binderKeysOfArchive(const QVariantMap& archive);
    // Algorithm of the keyword steps: the keyword tree (plain nodes become keywords with new identifiers,
    // identifiers never taken twice) and every item's keyword entries ({"keyword": title} becomes
    // {"keywordID": n}, a new top-level keyword when no keyword has that title in any case); the top level
    // sorted by title, ignoring case.
    static void keywordsUpdatedToVersion2Format_updatingAllBinderDocuments(QVariantMap& binderContents);
    // Where the update's scratchpad files go (tests set it; by default the scratchpad notes folder).
    void setScratchPadNotesFolderForTesting(const QString& folder) { m_scratchPadFolder = folder; }
    // The file name suffix of inputs kept aside because no step could convert them.
    static QString unconvertedSuffix() { return QStringLiteral(".unconverted"); }

    // --- Previous-format packages (versions 16 and 18) and early current-format packages (20 and 21) ---------
    //
    // Both conversions work on a private copy made beside the package and put it in place only when every
    // step succeeded: a failure leaves the package exactly as it was, so the next opening converts it again.
    bool convert2xProjectTo3xFormatAtPath_oldVersion_error(
        const QString& projectPath, qint64 oldVersion, platform::Error* error);
    bool convert3xAlpha1bTo3xFormatAtPath(const QString& projectPath, platform::Error* error);
    // Makes the conversion fail at the stage (tests only); null clears it.
    void setFailingConversionStageForTesting(std::optional<PLMPreviousFormatConversionStage> stage)
    {
        m_failingStage = stage;
    }

    // --- Item numbers to UUIDs ------------------------------------------------------------------------------

    static PLMLegacyIDMap identifierMapForBinderContents(const PLMBinderDocumentList& items);
    QVariantList projectBookmarksByCombiningProjectReferences_withFavoriteIDs_projectNoteUUIDs_binderContents(
        const std::optional<QVariantList>& references, const std::optional<QList<qint64>>& favoriteIDs,
        const QStringList& projectNoteUUIDs, const PLMBinderDocumentList& items) const;
    QVariantList projectBookmarksConvertedToUseUUIDs_IDMap(
        const QVariantList& bookmarks, const PLMLegacyIDMap& map) const;
    void updateAllBinderDocumentReferencesToUUIDsForBinderContents_IDMap(
        const PLMBinderDocumentList& items, const std::optional<PLMLegacyIDMap>& map) const;
    void convertAllCollectionsToUseUUIDs_IDMap(
        const QList<std::shared_ptr<PLMCollection>>& collections, const PLMLegacyIDMap& map) const;
    // Previous-form links ("PlumenerLink" records) and numbered "plumlnk://" links become UUID links; a link
    // to a number no item has loses its link.
    void updateNumericalPlumenerLinksToUUIDsInText_linksMap(
        platform::MutableAttributedString& text, const PLMLegacyIDMap& map) const;
    // Version 20 texts: numbered "plumlnk://" links to known numbers become UUID links, the rest stay.
    void updateNumericalPlumenerLinksToUUIDsInRTFFile_linksMap(const QString& path, const PLMLegacyIDMap& map) const;
    void updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath_binderContents(
        const QString& projectPath, const std::optional<PLMBinderDocumentList>& items) const;
    void convertSnapshotsToUseUUIDsForProjectPath_IDMap(const QString& projectPath, const PLMLegacyIDMap& map) const;
    // True when every counted move succeeded. Entries whose name is already taken in "Files/Data" are kept
    // in "Files/Docs (not converted)".
    bool convertDocsFolderToDataFolderForProjectAtPath_binderContents(
        const QString& projectPath, const PLMBinderDocumentList& items) const;
    // The outside sync folder's renames (old path, new path), to be carried out once the converted package
    // is in place; with renameFiles false (the silent update of an imported copy) only the settings are
    // converted and no sync map is made.
    struct FolderSyncConversion {
        std::optional<PLMExternalSyncMap> syncMap;
        QList<std::pair<QString, QString>> renames;
    };
    FolderSyncConversion updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(
        const QString& projectPath, const PLMLegacyIDMap& map, bool renameFiles) const;

    // --- Settings and metadata --------------------------------------------------------------------------------

    void remove2xCompileSettingsFrom3xProjectAtPath(const QString& projectPath) const;
    void convertProjectPropertiesToCompileSettingsInProjectXML_forProjectAtPath_IDMap(
        const platform::XMLElement& root, const QString& projectPath, const PLMLegacyIDMap& map) const;
    void createOrUpdateSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
        platform::XMLElement& root, const QString& projectPath, const PLMBinderDocumentList& items) const;
    bool createSectionTypesFromExported2xProjectXML_forProjectAtPath_allBinderDocuments(
        platform::XMLElement& root, const QString& projectPath, const PLMBinderDocumentList& items) const;
    bool updateSectionTypesFromTemplateInProjectXML_forProjectAtPath(
        platform::XMLElement& root, const QString& projectPath) const;
    void updateBlankProjectSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
        platform::XMLElement& root, const QString& projectPath, const PLMBinderDocumentList& items) const;
    static void assignUpdatedSectionTypes_inBinderElement(
        const QHash<QString, QString>& assignments, const platform::XMLElement& binderElement);
    void updateBinderItemsWithDataFromExported2ProjectXML(const platform::XMLElement& root) const;
    void updateCustomMetaDataIfExported2xProjectXML_allBinderDocuments(
        platform::XMLElement& root, const PLMBinderDocumentList& items) const;
    static void assignUpdatedCustomMetaDataValues_inBinderElement(
        const QHash<QString, QHash<QString, QString>>& assignments, const platform::XMLElement& binderElement);
    void updateUISettingsTo3xForProjectAtPath_IDMap(const QString& projectPath, const PLMLegacyIDMap& map) const;
    static platform::XMLElement plumener3SettingsXMLElementInProjectXML(const platform::XMLElement& root);
    static void removePlumener3SettingsFromProjectXML(const platform::XMLElement& root);

private:
    // The conversions' work on the private copy; false with the error of the failure.
    bool convertPreviousFormatPackageInPlace(const QString& projectPath, qint64 oldVersion, platform::Error* error,
        QList<std::pair<QString, QString>>& syncRenames);
    bool convertEarlyCurrentFormatPackageInPlace(
        const QString& projectPath, platform::Error* error, QList<std::pair<QString, QString>>& syncRenames);
    bool failsAt(PLMPreviousFormatConversionStage stage) const { return m_failingStage == stage; }

    // The ladder for the version; false when it failed (with an error only for the failures that have one).
    bool runUpdateLadder(const QString& projectPath, qint64 version, platform::Error* error);
    void endUpdatePanel();

    PLMProjectUpdateSteps m_steps;
    std::unique_ptr<PLMProjectUpdatePanel> m_updatePanel;
    // The update runs without asking (a project just made from a template, an imported copy).
    bool m_updatingSilently = false;
    std::optional<PLMPreviousFormatConversionStage> m_failingStage;
    QString m_scratchPadFolder;
};
