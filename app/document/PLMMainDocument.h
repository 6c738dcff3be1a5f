#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMAutosavePeriod.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMDocumentTextCommands.h"
#include "app/document/PLMFileDigest.h"
#include "app/document/PLMItemEdits.h"
#include "app/document/PLMItemPlaceholders.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMLockFile.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMOpenPackage.h"
#include "app/document/PLMOutsideAliasReading.h"
#include "app/document/PLMProjectBackups.h"
#include "app/document/PLMProjectBookmarks.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectCustomIcons.h"
#include "app/document/PLMProjectData.h"
#include "app/document/PLMProjectImportServices.h"
#include "app/document/PLMProjectItemIcons.h"
#include "app/document/PLMProjectItems.h"
#include "app/document/PLMProjectLegacyCopy.h"
#include "app/document/PLMProjectMainWindowState.h"
#include "app/document/PLMProjectMenuCommands.h"
#include "app/document/PLMProjectMenus.h"
#include "app/document/PLMProjectMetadataModels.h"
#include "app/document/PLMProjectObjects.h"
#include "app/document/PLMProjectOpening.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/document/PLMProjectRecentDocuments.h"
#include "app/document/PLMProjectSaver.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMProjectSnapshots.h"
#include "app/document/PLMProjectTargets.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/document/PLMTextDisplayToggles.h"
#include "app/document/PLMWebOrPDFConversion.h"
#include "app/document/PLMWritingSession.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/ports/PLMTextStorages.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Document.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXTextStorage;
class PLMProjectScriptFormats;
class PLMProjectImportExport;
class PLMProjectTextMenus;
class PLMProjectStyles;
class PLMCompileDraftHelper;
class PLMCompileDraftSheetController;
class PLMProjectSettingsSheetController;
class PLMProjectSettingsSheetPort;
class PLMCustomMetaDataModel;
class PLMBinderTree;
class PLMDocumentBinderPasteboard;
class PLMDocumentExport;
class PLMFolderSyncPort;
class PLMCompositionTextActions;
class PLMProgressPanel;
namespace platform {
struct DraggingInfo;
class PDFDocument;
} // namespace platform
class QWidget;
namespace platform {
class AttributedString;
class Image;
class Menu;
class MenuItem;
class Responder;
class TextStorage;
class TextView;
class UndoManager;
class WindowController;
} // namespace platform

// The project document: one open project, its package on disk, its data in memory (binder, lists,
// settings, UI state), the cache of loaded item texts, the lock file and checksums, and the changed state.
// It is fully usable without any window: tests open, edit and save projects headless. The parts of the
// project's metadata model (section types, labels and statuses, display options) are its own.
//
// Held by std::shared_ptr like every platform document. Main thread only.
class PLM_EXPORT PLMMainDocument : public PLMProjectPort, public JXStylesManagerDelegate {
public:
    using Pointer = PLMBinderDocumentPointer;
    PLMMainDocument();
    ~PLMMainDocument() override;

    // --- The project port's views: the objects that answer its parts, and itself as platform document
    const PLMProjectPartOwners& partOwners() const override { return m_partOwners; }
    platform::Document& platformDocument() override { return *this; }
    const platform::Document& platformDocument() const override { return *this; }

    // --- The metadata models' operations under the document's own names
    // The models the document owns hold the state and say what each operation does; these forward to them.

    // Section types.
    static QVariantList defaultSectionTypesWithDefaultGroupType_defaultTextType(
        QString* groupIdentifier, QString* textIdentifier);
    static QVariantList defaultSectionTypes();
    void setSectionTypes(const QVariantList& sectionTypes);
    const QVariantList& sectionTypes() const;
    const QHash<QString, QVariantMap>& sectionTypeLookUp() const;
    void setSectionTypeLookUp(const QHash<QString, QVariantMap>& lookUp);
    const QStringList& folderLevelTypes() const;
    void setFolderLevelTypes(const QStringList& types);
    const QStringList& textContainerLevelTypes() const;
    void setTextContainerLevelTypes(const QStringList& types);
    const QStringList& textLevelTypes() const;
    void setTextLevelTypes(const QStringList& types);
    bool fixSectionTypesIfNecessary();
    QString sectionTypeIdentifierForBinderDocument(const PLMBinderDocument& item) const;
    QVariantMap sectionTypeInfoForBinderDocument(const PLMBinderDocument& item) const;
    QString sectionTypeNameForBinderDocument(const PLMBinderDocument& item) const;
    QString sectionTypeNameForIdentifier(const QString& identifier) const;
    PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(
        const PLMBinderDocument& item) const;
    qsizetype sectionTypePullDownIndexForIdentifier(const QString& identifier) const;
    QString sectionTypeForPullDownIndex(qsizetype index) const;
    QString subdocumentSectionTypeForPullDownIndex(qsizetype index) const;
    void setSectionTypes_forBinderDocumentsWithUniqueIDs(const QStringList& types, const QStringList& uuids);
    void setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
        const QStringList& types, const QStringList& uuids);
    void postSectionTypesDidChangeNotificationAtEndOfRunLoop();
    void postSectionTypesDidChangeNotification();

    // Labels and statuses.
    QString labelTitle() const;
    void setLabelTitle(const QString& title);
    QString statusTitle() const;
    void setStatusTitle(const QString& title);
    const QVariantList& labelList() const;
    const QVariantList& statusList() const;
    void setLabelList(const QVariantList& labels);
    void setStatusList(const QVariantList& statuses);
    void addLabelsToLabelList(const QVariantList& labels);
    void addStatusNamesToStatusList(const QStringList& names);
    qint64 nextUsableLabelTag() const;
    qint64 nextUsableStatusTag() const;
    void setDefaultLabelTag(qint64 tag);
    void setDefaultStatusTag(qint64 tag);
    qsizetype labelIndexForTag(qint64 tag) const;
    static qsizetype labelIndexForTag_inLabelList(qint64 tag, const QVariantList& labels);
    qsizetype statusIndexForTag(qint64 tag) const;
    static qsizetype statusIndexForTag_inStatusList(qint64 tag, const QVariantList& statuses);
    qint64 labelTagForIndex(qsizetype index) const;
    qint64 statusTagForIndex(qsizetype index) const;
    bool labelTagIsValid(qint64 tag) const;
    bool statusTagIsValid(qint64 tag) const;
    QString labelNameForTag(qint64 tag) const;
    QString statusNameForTag(qint64 tag) const;
    qint64 tagForLabelName(const QString& name) const;
    qint64 tagForStatusName(const QString& name) const;
    qint64 labelTagMatchingExternalProjectLabelTag_externalLabelList(qint64 tag, const QVariantList& labels) const;
    qint64 statusTagMatchingExternalProjectStatusTag_externalStatusList(qint64 tag, const QVariantList& statuses) const;
    QVariantMap labelForTag(qint64 tag) const;
    QColor labelColorForTag(qint64 tag) const;
    QColor labelColorForBinderDocument(const PLMBinderDocument& item) const;
    QColor colorForLabelWithTitle_caseSensitive(const QString& title, bool caseSensitive) const;
    void setLabelColor_forTag(const QColor& color, qint64 tag);
    static platform::Image iconForLabel_imageSize_borderSize_stroke_view(
        const QVariantMap& label, QSizeF imageSize, QSizeF borderSize, bool stroke, const QWidget* view);
    static platform::Image iconForLabel(const QVariantMap& label);
    platform::Image iconForLabelAtIndex(qsizetype index) const;
    platform::Image iconForLabelAtIndex_inView(qsizetype index, const QWidget* view) const;
    static platform::Image blankLabelImage();
    QColor tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
        const PLMBinderDocument* item, const QColor& backgroundColor, const QWidget* view, bool allowNil) const;
    QColor tintedLabelColorForBinderDocument_backgroundColorType_view(
        const PLMBinderDocument* item, PLMLabelAndStatusModel::BackgroundColorType type, const QWidget* view) const;
    QColor tintedLabelColorForBinderDocument_backgroundColorType(
        const PLMBinderDocument* item, PLMLabelAndStatusModel::BackgroundColorType type) const;
    void setLabels_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids);
    void setStatusItems_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids);
    void setCreatedDates_forBinderDocumentsWithUniqueIDs(const QList<QDateTime>& dates, const QStringList& uuids);
    void fixDuplicateLabels();
    void fixDuplicateStatusItems();
    void trimDeletedLabelsFromAllBinderDocuments();
    void trimDeletedStatusItemsFromAllBinderDocuments();

    // Display options.
    bool isContinuousSpellCheckingEnabled() const;
    void toggleContinuousSpellCheckingForDocument();
    bool isGrammarCheckingEnabled() const;
    void toggleGrammarCheckingForDocument();
    bool isAutomaticQuoteSubstitutionEnabled() const;
    void toggleSmartQuotesForDocument();
    bool isAutomaticDashSubstitutionEnabled() const;
    void toggleSmartDashesForDocument();
    bool usesVerticalTextLayout() const;
    void setUsesVerticalTextLayout(bool v);
    void toggleUsesVerticalTextLayout();
    void setShowsBinderSubdocumentsCount(bool v);
    void toggleShowsBinderSubdocumentsCount();
    bool showsInspectorFootnoteNumbering() const;
    void setShowsInspectorFootnoteNumbering(bool v);
    void toggleShowsInspectorFootnoteNumbering();
    bool showsPromptBeforeUpdatingInspectorFootnoteNumbering() const;
    void setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(bool v);
    void toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering();
    void setShowLabelsInIcons(bool v);
    void toggleShowLabelsInIcons();
    bool showLabelsInBinder() const;
    void toggleShowLabelsInBinder();
    bool usesFullWidthBinderLabels() const;
    void toggleFullWidthBinderLabels();
    bool showLabelColorsInPlumenings() const;
    void setShowLabelColorsInPlumenings(bool v);
    void toggleShowLabelColorsInPlumenings();
    bool tintOutlinerRowsWithLabelColor() const;
    void toggleTintOutlinerRowsWithLabelColor();
    bool tintIndexCardsWithLabelColor() const;
    void toggleTintIndexCardsWithLabelColor();
    bool showLabelsInCorkboards() const;
    void toggleShowLabelsInCorkboards();
    bool showStatusStampsInCorkboards() const;
    void toggleShowStatusStampsInCorkboards();
    bool showKeywordColorsInCorkboards() const;
    void toggleShowKeywordColorsInCorkboards();
    bool showCardNumbersInCorkboards() const;
    void setShowCardNumbersInCorkboards(bool v);
    void toggleShowCardNumbersInCorkboards();
    bool corkboardCardNumbersRestartAtSections() const;
    void toggleCorkboardCardNumbersRestartAtSections();
    bool corkboardSnapsToGrid() const;
    void setCorkboardSnapsToGrid(bool v);
    void toggleCorkboardSnapsToGrid();
    bool corkboardDrawsBlankCardsAsGhosts() const;
    void toggleCorkboardDrawsBlankCardsAsGhosts();
    double hyphenationFactor() const;
    void setHyphenationFactor(double factor);
    QVariantMap metaDataAppearanceOptions() const;
    void loadMetaDataAppearanceOptions(const QVariantMap& options);

    // --- Identity and dates
    // Names this document object while it exists.
    QString uniqueIdentifier() const;
    QString projectIdentifier() const;
    QDateTime modifiedDate() const;
    QString modifiedUUID() const;

    // --- The project's data (its engines and sheets, made on first use: PLMProjectObjectsPort, PLMProjectSheetsPort)
    // The binder tree of the project. The document owns it, also headless (empty until the opened binder was
    // handed to it); the project window uses it.
    PLMBinderTree* binderController() const override;
    JXStylesManager& stylesManager() { return *m_stylesManager; }
    PLMCompileDraftHelper& compileDraftHelper();
    void orderFrontCompileDraftSheet();
    // "orderFrontSnapshotsSheet": the project's Snapshots Manager, made once by the installed maker.
    void orderFrontSnapshotsManager();
    const std::shared_ptr<platform::WindowController>& snapshotsManager() const { return m_snapshotsManager; }
    // --- Page setup, printing and the Quick Look files (each made on first use and kept)
    QString pageLayoutAttributesFilePath() const;
    QVariantMap pageLayoutAttributes() const;
    PLMProjectPrinting& projectPrinting() { return m_printing; }
    void saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL);
    const std::shared_ptr<PLMCompileDraftSheetController>& compileDraftSheetController() const;
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab);
    void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier);
    void orderFrontProjectSettingsSheet();
    // Null until first opened (or without a sheet maker); callers that know the sheet's class name it.
    template <class Sheet = PLMProjectSettingsSheetController>
    std::shared_ptr<Sheet> projectSettingsSheetController() const
    {
        return std::dynamic_pointer_cast<Sheet>(m_projectSettingsSheetController);
    }
    PLMCrossPlatformUIStatesPort* uiStatesCrossPlatformManager() override { return m_uiStates.get(); }
    // The favourite lists of "Settings/favorites.xml": under each command's key, the lists "Popular" and
    // "Recent" of entries naming an item by "BinderUUID".
    QVariantMap& favoritesLists();
    // Takes the items out of every favourites list (nothing is written here).
    void removeBinderDocumentsFromFavorites(const PLMBinderDocumentList& items);
    void removeBinderDocumentsWithUniqueIDsFromFavorites(const QSet<QString>& uuids);
    void saveFavoritesListsToProjectURL(const QUrl& projectURL);
    // --- The previous project format ("1.5"), for the export to the older program (PLMProjectLegacyCopyPort)
    // New integer identifiers for the whole binder (draft 0, research 1, trash 2, the rest from 3).
    PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const;
    // The identifiers the items already carry (those below 3 are left out, the roots get 0 to 2).
    static PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
        const PLMBinderDocumentList& items);
    // The project's title and author names, the older UI state keys, the compile options and the expanded
    // keywords: PLMProjectLegacyCopy.
    platform::XMLElement legacyProjectPropertiesXMLElement();
    platform::XMLElement legacyUserProjectDataElementPreservingModernSettings();
    static std::optional<QList<qint64>> legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
        const platform::XMLElement& root);
    std::optional<QByteArray> legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
        const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error = nullptr);

    // --- What imports of files and other projects ask of the project (defined beside the window)
    // The revision colours that Final Draft files are written and read with, and the auto-complete list's
    // additions; the import services answer both.
    std::optional<QList<QColor>> FDXRevisionColors() const;
    void addWordToAutoCompleteList_scope(const QString& word, qint64 scope);
    double autosavePeriod() const;
    // The preferences the document follows while it is open (the autosave period follows its own in
    // m_autosavePeriod).
    static QStringList preferencesToObserve();

    // Flat lists of the binder's items and the search strings by item UUID (PLMProjectItemsPort,
    // PLMProjectSearchStringsPort).
    PLMBinderDocumentList allBinderDocuments() const;
    PLMBinderDocumentList allBinderDocumentsExcludingDraftAndTrashedItems() const;
    PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const;
    PLMBinderDocumentList allTextBinderDocuments() const;
    PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const;
    // Inline: the document's own loops look up each listed item by its UUID.
    Pointer binderDocumentForUniqueID(const QString& uuid) const { return m_items.binderDocumentForUniqueID(uuid); }
    const PLMSearchIndexStringsTable& searchIndexStrings() const;
    QString searchIndexTitleForUniqueID(const QString& uuid) const override;
    QStringList uniqueIDsOfItemsOfAnUnsavedSyncRun() const override;
    void setSearchIndexStrings(const PLMSearchIndexStringsTable& strings);

    // Text-like items, PDF and web archive items: their content is searchable.
    bool binderDocumentIsSearchableType(const Pointer& item) const;
    void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const Pointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments);
    void updateSearchIndexStringsWithNewTitle_forBinderDocument(const QString& title, const Pointer& item);
    // The item's strings read again from its files where needed (the held strings are not changed). A text
    // file is read when no strings are held or its digest differs from the checksum table's (each file read
    // loses its entry in the table); PDF files only when forced or never indexed.
    PLMSearchIndexStrings
    updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
        const Pointer& item, QHash<QString, QString>* checksumInfo, bool forceRebuildAllMediaFiles,
        bool updateTextField);
    PLMSearchIndexStrings updatedSearchIndexStringsForBinderDocument_checksumInfo(
        const Pointer& item, QHash<QString, QString>* checksumInfo);
    void rebuildSearchIndexStringsOfBinderDocument_force(const Pointer& item, bool force);
    void rebuildSearchIndexStringsOfBinderDocument(const Pointer& item);
    // Rebuilds the items' strings (all items: nothing) with the progress panel unless suppressed, then
    // writes the search strings file. A rebuild of all replaces the held strings; of a list, merges.
    void rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        const std::optional<PLMBinderDocumentList>& items, bool forceRebuildAllMediaFiles, bool suppressProgressPanel);
    void rebuildSearchIndexStringsOfBinderDocuments(const PLMBinderDocumentList& items) override;
    void rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles(
        const PLMBinderDocumentList& items, bool force);
    void rebuildAllSearchIndexStrings();
    void rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings();
    void rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids);

    // --- Window
    // Hands the opened binder to the binder controller (or makes a new binder for a new project), then
    // makes the project window when a maker is installed. Headless, everything but the window happens.
    void makeWindowControllers() override;
    // The main window, its menus and commands (PLMProjectMainWindowState).
    std::shared_ptr<platform::WindowController> mainWindowController() const;
    // The main window's controller leaves on the next turn of the event loop (it may be closing its window
    // now); the project then announces that it closes. Other controllers leave at once.
    void removeWindowController(platform::WindowController* controller) override;
    // The checks that wait until the project window first became the main window: the backup on opening.
    void runChecksAfterWindowDidBecomeMain();
    bool hasFinishedLoading() const;
    bool isLoadingInterface() const;
    bool isClosing() const;

    // --- Package layout and paths (each item's files: PLMItemFilesPort)
    // The package path: the file URL's path; null for a project without a package.
    QString projectPath() const override;
    QString binderFilePath() const;
    QString searchIndexStringsFilePath() const;
    static QString dataFolderPathForProjectPath(const QString& projectPath);
    QString dataFolderPath() const override;
    QString dataFolderPathCreatingIfNecessary(bool create);
    bool createFilesAndDataFoldersIfNecessary();
    QString settingsFolderPath() const override;
    QString userSettingsFolderPath() const override;
    QString documentContainerPathForBinderDocument(const Pointer& item) const override;
    QString draftFolderName() const override;
    QString researchFolderName() const override;
    QString trashFolderName() const override;
    QString filePathForBinderDocument(const Pointer& item) const override;
    QString filePathForBinderDocument_resolvingAliases(const Pointer& item, bool resolveAliases) const override;
    QString filePathForBinderDocument_resolvingAliases(
        const PLMBinderDocument& item, bool resolveAliases) const override;
    // The item's snapshot folder ("Snapshots/<UUID>.snapshots").
    QString pathOfSnapshotsArchiveForBinderDocument(const PLMBinderDocument& item) const override;
    QString typeIdentifierForBinderDocument_resolvingAliases(const Pointer& item, bool resolveAliases) const;
    QString notesFilePathForBinderDocument(const Pointer& item) const;
    QString synopsisFilePathForBinderDocument(const Pointer& item) const override;
    QString stylesFilePathForBinderDocument(const Pointer& item) const;
    QString notesStylesFilePathForBinderDocument(const Pointer& item) const;
    QString commentsFilePathForBinderDocument(const Pointer& item) const override;
    QUrl commentsURLForBinderDocument(const Pointer& item) const;
    static QString commentsFilePathForMainTextFilePath(const QString& path);

    // Per-project UI state ("Settings/ui.plist"). Keys that are empty or begin with "." are refused.
    QVariant UIStateForKey(const QString& key) const override;
    void setUIElementState_forKey(const QVariant& value, const QString& key) override;
    const QVariantMap& platformSpecificUIStates() const { return m_UISettings; }
    bool saveUISettingsFileToProjectURL(const QUrl& projectURL);
    void forceUISettingsSave();
    void setClearUISettingsOnClose(bool clear);
    void removeAllUISettings();

    // --- Lock file and checksum table (the held lock: PLMOpenPackage)
    // The value of "platform" in the lock files this program writes.
    static const QString lockFilePlatform;
    static QString UUIDForCurrentUser();
    static QString lockFileStringForProjectURL(const QUrl& projectURL);
    // The document holds the lock of the package it has open: the lock file keeps an exclusive file lock
    // of this process while the project is open, so that a running copy's lock is told from one left behind.
    // Writing it for another package moves the held lock there.
    void generateLockFileInProjectAtURL(const QUrl& projectURL);
    void destroyLockFileInProjectAtURL(const QUrl& projectURL);
    PLMOpenPackage& openPackage() { return m_openPackage; }
    // Compares the package's lock file with the lock this program would write for that package; a lock that
    // a running copy of this user on this machine holds is OpenInARunningCopy.
    static PLMLockFileResult lockFileResultForProjectAtURL_conflictingUserInfo(
        const QUrl& projectURL, QVariantMap* conflictingUserInfo);
    // Takes the package's lock, with the dialogue about a lock that is already there: true when opening goes
    // on (with newProjectURL when the user chose to work on a copy); false when the project is open in a
    // running copy of this user or the user cancelled (with the error, or none when the user cancelled the
    // copy's save panel).
    bool handleLockFileResultForProjectAtURL_newProjectURL_error(
        const QUrl& projectURL, QUrl* newProjectURL, platform::Error* error);
    void generateDocumentChecksums();
    void clearDocumentChecksumsForBinderDocument(const Pointer& item);

    // --- Opening
    bool readFromURL(const QUrl& url, const QString& type, platform::Error* error) override;
    static bool folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(const QUrl& url, platform::Error* error);
    void updateLoadingProgressWithIncrement(double amount);
    PLMProjectOpening& projectOpening() { return m_opening; }
    // The project's own menu commands (tests give their validation snapshot through it).
    PLMProjectMenuCommands& menuCommands() { return m_menuCommands; }
    // The full-screen composition's text actions while it is made (the window's menus and commands ask it).
    PLMCompositionTextActions* compositionTextActions() const { return m_compositionTextActions.get(); }

    // --- Change tracking (PLMProjectChangeTracker; the target set: PLMProjectTargets; autosave: PLMProjectSavingPort)
    void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify);
    bool hasChanges() const;
    void setHasChanges(bool hasChanges) override;
    void setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState);
    void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const Pointer& item, quint64 changes, bool forceSendChangeNotification);
    void postAllDelayedOutstandingSynopsisChanges();
    bool binderDocumentIsUnsaved(const Pointer& item) const;
    bool needsBackupOnClose() const;
    void setNeedsBackupOnClose(bool needs);
    PLMProjectChangeTracker& changeTracker() { return m_changeTracker; }
    void rescheduleAutosaveIfNeeded();

    // --- Saving (the parts the cache and the change tracking call; the saver's own: PLMProjectSavingPort)
    bool saveDocument(QObject* sender);
    void saveDocument() override;
    bool saveProjectIfNecessary();
    // Writes the changed parts in place (the platform's safe-write step is bypassed for packages).
    bool writeSafelyToURL(
        const QUrl& url, const QString& type, platform::SaveOperation operation, platform::Error* error) override;
    bool saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
        const QUrl& projectURL, bool includeQuickLook, bool takeSnapshots);
    bool saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL);
    void createDocumentContainerForUUIDIfNecessary(const QString& uuid) override;
    void saveSynopsisAsTextFileIfNecessaryForBinderDocument(const Pointer& item);
    // After a save that failed in place: the open texts are written to a "Recovered" folder on the
    // Desktop, the error is shown and the project closes without writing anything more.
    void recoverFilesForLostPackageAndCloseWithError(const platform::Error& error);
    // Keeps the index named after the package when the package is renamed, and the package confined.
    void setFileURL(const QUrl& url) override;
    // The platform keeps no backup file of a package, nor a package in memory.
    QUrl backupFileURL() const { return {}; }
    bool isEntireFileLoaded() const { return false; }
    QHash<QString, std::shared_ptr<platform::PDFDocument>>& unsavedPDFDocuments();
    using EditedSynopsis = PLMProjectSaver::EditedSynopsis;
    PLMProjectSaver& saver() { return m_saver; }

    // --- Writing session and history
    // Kept by m_writingSession (PLMWritingSession describes each); its clock: PLMProjectItemsPort::setClock.
    using Clock = PLMProjectItemsPort::Clock;
    PLMWritingSession& writingSession() { return m_writingSession; }
    qint64 sessionWordCount() const;
    qint64 sessionCharacterCount() const;
    void setIgnoresChangesToSessionStatistics(bool ignores);
    QDateTime sessionStartDate() const;
    PLMDailyStatistics dailyStatistics() const;
    const QVariantList& writingHistory() const;
    void sessionWordOrCharacterCountDidChange(const platform::Notification& notification);
    void updateWritingHistory();
    void updateWritingHistoryForcingTotalDraftCountUpdates(bool force);
    void mergeWritingHistoryWithWritingHistory(const QVariantList& history);
    void updateSessionStartDate();
    void resetSessionCounts();
    void resetEndOfDayTimerIfNecessary();
    void applicationDidResignActive();
    void applicationDidBecomeActive();

    // --- Project targets
    // Kept by m_projectTargets (PLMProjectTargetsPort, PLMProjectTargetValuesPort).
    qint64 draftTarget() const;
    qint64 draftTargetType() const;
    qint64 sessionTarget() const;
    qint64 sessionTargetType() const;
    bool hasDraftTargetDeadline() const;
    QDateTime draftTargetDeadlineDate() const;
    bool draftTargetShowsOverrun() const;
    qint64 draftTargetOverrunAllowance() const;
    bool isNaNoWriMoProject() const;
    void setNaNoWriMoProject(bool project);
    void updateNaNoWriMoProjectStatus();
    void orderFrontProjectTargetsPanel();
    bool projectTargetsPanelIsVisible() const;

    // --- Undoable item edits (PLMItemEditsPort describes each edit) and display toggles
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title);
    void setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis);
    void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier);
    // Another project's item values in this project's fields (PLMProjectMetadataModelsPort).
    QVariantMap
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems);
    void setIncludeInExport_forBinderDocumentsWithUniqueIDs(const QList<bool>& flags, const QStringList& uuids);
    // A synopsis being typed (PLMProjectSavingPort).
    void cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item);
    void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength);

    // Project-wide display options, kept with their setters and commands by PLMTextDisplayToggles: the setters
    // keep them in the project's UI state and post PLMDocumentTextDisplayOptionsDidChangeNotification.
    bool editPlumeningsShowsTitles() const;
    bool onlyShowsPlumeningsTitlesGroups() const;
    bool plumeningsShouldShowTitleForBinderDocument(const Pointer& item) const;
    bool showsInvisibles() const;
    // The project's commands on selected text (merging items).
    PLMDocumentTextCommands& textCommands() { return m_textCommands; }
    bool hidesMarkup() const;
    static QString annotationColorAutosaveName();
    static QString hideMarkupAutosaveName();
    QColor currentAnnotationColor() const;
    void setCurrentAnnotationColor(const QColor& color);
    // Item links: where they open (PLMProjectTextMenusPort) and their sheets (PLMItemEdits).
    void openBinderDocumentsFromURLQueryPairs(const QVariantMap& query);
    void orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(
        platform::TextView& textView, const Pointer& item);
    void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const Pointer& item, const Pointer& linkedItem);

    // --- Commands on selected text: appending (PLMItemEdits); merging and the others: PLMDocumentTextCommands
    void appendAttributedString_toBinderDocument(const platform::AttributedString& text, const Pointer& item);

    // --- Text views' contextual menus (PLMProjectTextMenusPort)
    std::unique_ptr<platform::MenuItem> customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType);
    std::vector<std::unique_ptr<platform::MenuItem>>
    customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable);
    std::vector<std::unique_ptr<platform::MenuItem>>
    customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType);
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const;
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView);
    // The key window's selected text (several ranges joined by newlines), or none.
    std::optional<platform::AttributedString> currentAttributedStringSelection() const;
    // The controller of the key window when that window is one of this project's: the main window's also
    // for the binder and inspector when they sit in panels of their own; none otherwise.
    platform::WindowController* windowControllerForFirstResponder() const;
    // The item the focused view shows: a quick reference panel's, composition mode's current one, the
    // docked copyholder's, else the current editor's current item, or its inspected one (the item of the
    // caret in joined texts, a single card or row selected on the corkboard or outliner) when the focus is
    // in the inspector or includingSelection is set. None without a project window in front.
    Pointer binderDocumentForFirstResponderIncludingSelection(bool includingSelection) const;
    // The main window, the composition windows and the quick reference panels of this project.
    bool windowContainsProjectBinderDocuments(const QWidget* window) const;
    void showQuickReferencePanelForBinderDocument(const Pointer& item);
    // The mobile sync looks for changes every PLMSyncCheckForChangesInterval seconds while it is in front.
    void resetMobileFolderPollingTimer();
    bool containsSourceOfDrag(const platform::DraggingInfo& info) const;
    void mobileFolderPollingTimerFired();

    // --- Closing (the close sequence's steps: PLMProjectSavingPort)
    // The project can always close: the close sequence saves it first, without asking.
    void canCloseDocument(std::function<void(bool shouldClose)> completion) override;
    void cleanUpProjectBeforeClose();
    void cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload);
    // Quitting was cancelled after the close sequence: the project can be changed and saved again.
    void applicationTerminationWasCancelled();
    void saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        bool removeLock, bool forceProjectSave, bool showSaveProgress);
    // Closes without the close sequence after a failed save: nothing more is written, the lock file stays.
    void closeProjectFollowingError();
    // A closed project is open nowhere: its file lock ends (a lock file it did not remove stays behind).
    void close() override;

    // --- Item text storage cache (kept by m_itemTextStore; PLMItemTextStore describes each)
    PLMTextStorages* textStoragesForDocument(const Pointer& item);
    bool areTextStoragesLoadedForBinderDocument(const Pointer& item) const;
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const Pointer& item);
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const Pointer& item);
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(const Pointer& item);
    platform::UndoManager* undoManagerForBinderDocument(const Pointer& item);
    platform::UndoManager* notesUndoManagerForBinderDocument(const Pointer& item);
    Pointer binderDocumentForMainTextStorage(const platform::TextStorage* storage) const;
    Pointer binderDocumentForNotesTextStorage(const platform::TextStorage* storage) const;
    platform::Attributes typingAttributesForBinderDocument(const Pointer& item) const;
    QDateTime mainFileModifiedDateForBinderDocument(const Pointer& item) const;
    void closeAllTextStorages();
    // The Close All Documents command: saves, then closes every open text (the editors and panels that show
    // them are cleared by the window). Texts whose edits could not be saved stay open; false then.
    bool closeAllBinderDocuments();
    bool closeTextStoragesWithUniqueIDs(const QStringList& uuids);
    void closeUnusedTextStorages();
    void beginTemporaryTextStoragesAccess();
    void endTemporaryTextStoragesAccess();
    quint64 wordCountForBinderDocument(const Pointer& item);

    // --- Counts and targets (PLMItemTextQueriesPort; word and character targets meet at 6 characters a word)
    quint64 characterCountForBinderDocument(const Pointer& item) const;
    quint64 lineCountForBinderDocument(const Pointer& item) const;
    quint64 cumulativeWordCountOfBinderDocumentIncludingChildren(const Pointer& item);
    quint64 cumulativeCharacterCountOfBinderDocumentIncludingChildren(const Pointer& item);
    quint64 cumulativeTargetForBinderDocumentIncludingChildren_targetType(const Pointer& item, qint64* type) const;
    double targetProgressForBinderDocument(const Pointer& item);
    double cumulativeTargetProgressForBinderDocumentIncludingChildren(const Pointer& item);
    double cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(const Pointer& item) const;
    double cumulativeTargetMinimumForBinderDocumentIncludingChildren(const Pointer& item) const;

    bool mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;
    bool notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;
    bool
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;

    // --- Item strings, synopses and placeholders
    QString textStringForBinderDocument(const Pointer& item) const;
    QString synopsisStringForBinderDocument(const Pointer& item) const;
    QString notesStringForBinderDocument(const Pointer& item) const;

    // --- Web pages and PDFs turned into text items (cannot be undone)
    // Every item of the main window's selection a web page or a PDF.
    bool canConvertSelectedDocumentsFromWebOrPDFToText() const;
    // The menu command: asks once, converts each item and tells when one could not be converted.
    void convertWebOrPDFDocumentToText();
    // An item whose content file is a link to a file outside the package is converted only once the writer
    // agreed to reading that file (asked here unless answered before).
    bool convertWebBinderDocumentToTextBinderDocument(const Pointer& item);
    bool convertPDFBinderDocumentToTextBinderDocument(const Pointer& item);
    QString outsideTargetOfContentOfBinderDocument(const Pointer& item) const override;
    bool mayReadOutsideContentOfBinderDocument(const Pointer& item) override;
    QString allCommentsStringForBinderDocument(const Pointer& item) const;
    bool binderDocumentHasComments(const Pointer& item) const;
    bool binderDocumentHasText(const Pointer& item) const;
    bool binderDocumentHasText(const PLMBinderDocument& item) const override;
    bool binderDocumentHasSynopsis(const Pointer& item) const;
    bool binderDocumentHasSynopsis(const PLMBinderDocument& item) const override;
    QString synopsisFromTextOfBinderDocument(const Pointer& item);
    bool titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        const Pointer& item, bool checkMainText, bool checkSynopsis) const;
    QString titleOrPlaceholderTitleForBinderDocument(const Pointer& item) const;
    QString titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const override;
    QString placeholderSynopsisStringForBinderDocument(const Pointer& item) const;
    // The title, or for an untitled item the placeholder made from its text or synopsis; empty when both are.
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override;
    // Index card pictures (PLMItemFilesPort).
    bool binderDocumentHasCustomIndexCardPicture(const Pointer& item) const override;
    QString pathOfIndexCardPictureForBinderDocument(const Pointer& item) const override;
    bool saveIndexCardPictureFile_forBinderDocument(const QString& imagePath, const Pointer& item) override;
    bool saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
        const std::optional<QByteArray>& data, const QString& originalFilename, const Pointer& item) override;
    void setIndexCardImageScaling_forBinderDocument_editedImageView(
        quint64 scaling, const Pointer& item, const QWidget* imageView);
    void setIndexCardImageAlignment_forBinderDocument_editedImageView(
        quint64 alignment, const Pointer& item, const QWidget* imageView);

    // Titles of copies and of older item files.
    QString uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(
        const Pointer& item, const Pointer& newParent, const QString& divider) const;
    // Replaces the template placeholders of a project made from a template with the user's details.
    void substituteTemplatePlaceholdersWithInformationFromAddressBook();

    // --- Backups (the settings and the automatic backup: PLMProjectBackupsPort)
    bool isExcludedFromAutomaticBackups() const;
    void setExcludedFromAutomaticBackups(bool excluded);
    bool usesCustomBackupFolder() const;
    void setUsesCustomBackupFolder(bool uses);
    QString customBackupFolderPath() const;
    void setCustomBackupFolderPath(const QString& path);
    QByteArray customBackupFolderBookmarkData() const;
    void setCustomBackupFolderBookmarkData(const QByteArray& data);
    bool performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles);
    bool performAutomaticBackupIfNecessary(bool automatic);
    PLMProjectBackups& projectBackups() { return m_backups; }
    // "Back Up Now" and "Back Up To...".
    void backUpProjectNow();
    void backupProjectTo();
    bool backupProjectToPath_zipped_excludeMobileFiles_error(
        const QString& path, bool zipped, bool excludeMobileFiles, platform::Error* error);
    bool backupProjectToPath_zipped_error(const QString& path, bool zipped, platform::Error* error);
    bool isFileURLInsideBackupFolder(const QUrl& url) const;
    bool checkProjectIsInBackupFolder();

    // --- Deleting items completely (PLMItemEditsPort)
    void deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync);
    void deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items);
    void updateProjectAndDocumentBookmarksForDeletedDocumentUniqueIDs(const QStringList& uuids);
    // Every given item and all its descendants, each once.
    static PLMBinderDocumentList flatListOfBinderDocumentsFromList(const PLMBinderDocumentList& items);

    // --- Snapshots (PLMProjectSnapshots describes each; their search strings: PLMProjectSearchIndex)
    bool canTakeSnapshotOfBinderDocumentNow(const Pointer& item) const;
    bool canTakeSnapshotsOfBinderDocumentsNow(const PLMBinderDocumentList& items) const;
    bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound,
        bool suppressNotification);
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const Pointer& item, const QString& title, bool playShutterSound);
    bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound);
    bool takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
        const PLMBinderDocumentList& items, const QString& title, bool playShutterSound);
    void createSnapshotsDirectoryIfNecessary();
    QString defaultSnapshotTitleForBinderDocument(const Pointer& item) const;
    void removeBusySnapshotDocUUID(const QString& uuid);
    PLMProgressPanel* snapshotsProgressPanel() const;

    // The commands (PLMProjectSnapshots): on the sidebar list's selection while it has the focus, else on the
    // item the focused editor shows.
    QWidget* windowForSnapshotsSheet() const;
    bool snapshotWillAffectSelection() const;
    // Menu validation: one of those items can be snapshotted now.
    bool canTakeSnapshots() const;
    void takeSnapshotsOfSelection();
    void takeTitledSnapshotsOfSelection();

    PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const;
    PLMSnapshotList snapshotsAtPath(const QString& folder) const;
    PLMSnapshotList snapshotsForBinderDocument_loadTextLazily(const Pointer& item, bool lazily) const;
    PLMSnapshotList snapshotsForBinderDocument(const Pointer& item) const;
    std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(PLMSnapshot* snapshot, const Pointer& item);
    bool snapshotsOfBinderDocument_containTextMatching(const Pointer& item, const platform::AttributedString& text);
    void rollBackTextStorageOfTextDocument_toText(const Pointer& item, const platform::AttributedString* text);

    PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocumentWithUniqueID(const QString& uuid);
    PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocument(const Pointer& item);
    void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(const Pointer& item,
        const QDateTime& date, const QString& title, const QString& textString, const QString& commentsString);
    void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        const Pointer& item, const PLMSnapshotList& snapshots);
    void updateAllSnapshotSearchIndexStringsForBinderDocument(const Pointer& item);
    void rebuildAllSnapshotSearchIndexes();

    // --- Binder menus (PLMProjectMenusPort describes what their items carry, and the path, recent and images menus)
    // The items' icons (and the binder's icons they come from): PLMProjectItemIcons.
    platform::Image iconForBinderDocument(const Pointer& item);
    platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        const Pointer& item, bool isOpenFolder, bool showTemplatesOverlays);
    Pointer binderDocumentForSender(const QObject* sender) const;

    void
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        platform::MenuItem& menuItem, const Pointer& container, const platform::CommandId& action,
        platform::Responder* target, const QVariantMap& info, bool groupsOnly, const QString& tickUUID,
        bool showTemplatesOverlays);
    void setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
        platform::MenuItem& menuItem, const Pointer& container, const platform::CommandId& action,
        platform::Responder* target, const QVariantMap& info, bool groupsOnly, const QString& tickUUID);
    std::unique_ptr<platform::Menu>
    menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
        const QString& tickUUID, bool includeTrash);
    std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID,
        bool showTemplatesOverlays);
    std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID);
    // Document-link completion: whole-title matches only for short words not written as a capitalised word.
    std::vector<std::unique_ptr<platform::MenuItem>> suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(
        const QString& partialTitle, const platform::CommandId& action, platform::Responder* target);
    std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target);
    // The whole binder with the trash, under the bookmarks ("Bookmarks", then "More" past
    // PLMMenuBookmarksCount) and the favourites of the key. Stale bookmarks are left out of the menu, and
    // taken out of the project's list only while the binder is loaded (the project is then changed).
    std::unique_ptr<platform::Menu>
    binderMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID_favoritesName_includeBookmarks_textOnlyBookmarks(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
        const QString& tickUUID, const QString& favoritesKey, bool includeBookmarks, bool textOnlyBookmarks);
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const platform::CommandId& action, platform::Responder* target, const QString& favoritesKey);
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info);
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
        const QString& tickUUID);
    std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID);
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QString& tickUUID);
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID);
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info);
    std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const Pointer& item);
    // The 25 most recently modified items (no roots), or a disabled "No Items".
    std::unique_ptr<platform::Menu> recentDocumentsMenuWithTickedDocumentUUID(const QString& tickUUID);
    std::unique_ptr<platform::Menu> imagesMenuWithAction_target(
        const platform::CommandId& action, platform::Responder* target);
    // The project's binder has been handed over (stale entries of lists can be told only then).
    bool binderIsLoaded() const;

    // --- Project bookmarks, recent documents, the New From Template menu and backdrops (their owners' ports)
    const QVariantList& projectBookmarks() const;
    void setProjectBookmarks(const QVariantList& bookmarks);
    void addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items);
    void removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items);
    bool projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const;
    bool projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const;
    QString bookmarksDefaultFolderUUID() const;
    void setBookmarksDefaultFolderUUID(const QString& uuid);
    Pointer bookmarksDefaultFolder() const;
    bool suppressBookmarksFolderCheck() const;
    void setSuppressBookmarksFolderCheck(bool suppress);
    // The Show/Hide Project Bookmarks command: toggles the bookmarks pane of the quick reference panel that
    // is the key window, else closes the bookmarks panel when it is the key window, else shows it.
    void showProjectBookmarks();
    bool willShowBookmarksCommandHideBookmarks() const;
    // Shows again the first quick reference panel whose bookmarks pane is visible and whose item is
    // bookmarked, else the first bookmark in a quick reference panel.
    void showProjectBookmarksAsQuickReference();
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index);

    // Recently viewed items (PLMProjectRecentDocuments).
    static constexpr qsizetype maximumRecentDocuments = PLMProjectRecentDocuments::maximumRecentDocuments;
    const QStringList& recentDocumentUUIDs() const;
    bool recentsNeedSaving() const;
    void setRecentsNeedSaving(bool needs);
    void updateRecentDocumentsWithBinderDocument(const Pointer& item);
    Pointer mostRecentBinderDocument() const;
    void loadRecentDocumentsFromProjectURL(const QUrl& projectURL);
    bool saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL);

    const QVariantMap& fullScreenBackgroundImageInfo() const;
    void setFullScreenBackgroundImageInfo(const QVariantMap& info);
    platform::Image fullScreenBackgroundImage() const;
    QString freeformCorkboardBackgroundImagePath() const override;
    platform::Image freeformCorkboardBackgroundImage() const;

    std::unique_ptr<platform::Menu>
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const platform::CommandId& templateAction, const platform::CommandId& externalTemplateAction,
        platform::Responder* target, bool addKeyEquivalent, bool usePlaceholder);
    std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target);
    std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(
        platform::Responder* target);

    // --- Favourite targets and the Again commands (PLMProjectMenus)
    void updateFavoritesListWithKey_withBinderDocument(const QString& key, const Pointer& item);
    QString moveToAgainUUID() const;
    void setMoveToAgainUUID(const QString& uuid);
    QString appendToAgainUUID() const;
    void setAppendToAgainUUID(const QString& uuid);
    void updateMoveToAgainUUID(const QString& uuid);
    // Up to ten targets: the most popular, then the recent ones not among them. Nothing when the key has no
    // lists. Targets that no longer exist are dropped from the lists once the binder is loaded.
    std::vector<std::unique_ptr<platform::MenuItem>> favoriteMenuItemsForKey_action_target(
        const QString& key, const platform::CommandId& action, platform::Responder* target);
    std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const platform::CommandId& action, platform::Responder* target);
    std::unique_ptr<platform::MenuItem> appendToAgainMenuItemWithAction_target(
        const platform::CommandId& action, platform::Responder* target);

    // --- Custom icons and the icon menu (PLMProjectCustomIconsPort)
    void setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items);
    // The sender's represented icon name on the project window's current selection; nil to clear.
    void addCustomIconForSelectedBinderDocument(const QObject* sender);
    void clearCustomIconForSelectedBinderDocument();
    void removeCustomIconFilenameFromCache(const QString& name);
    void customIconNameWasChangedFromOldFilename_toNewFilename(const QString& oldName, const QString& newName);
    QVariantList allCustomIconFilenamesSortedAlphabetically(bool sort) const;
    static bool iconNameNeedsSubmenu_submenuName_itemName(
        const QString& title, QString* submenuName, QString* itemName);
    std::unique_ptr<platform::Menu> unicodeIconsMenu();
    QList<QVariantMap> allProjectUnicodeIconNames();
    std::unique_ptr<platform::Menu> customIconsMenu();

    // --- Services of the binder (the custom metadata fields: PLMProjectFoldersPort)
    const void* notificationObject() const override { return this; }
    platform::UndoManager* undoManager() override;
    QStringList binderExpandedDocumentIdentifiers() const override;
    qint64 defaultLabelTag() const override;
    qint64 defaultStatusTag() const override;
    std::shared_ptr<PLMBinderDocument> templateBinderDocumentsFolder() const override;
    QString templateBinderDocumentsFolderUUID() const override;
    void setTemplateBinderDocumentsFolderUUID(const QString& uuid);
    QVariantList customMetaDataList() const override;
    void setCustomMetaDataList(const QVariantList& fields) override;
    QString stringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const override;
    const PLMKeywordLookup& keywordLookup() const override { return m_projectData; }
    std::optional<PLMKeywordInfo> keywordWithID(qint64 keywordID) const;

    // --- Commands
    // "toggleProjectKeywords": shows or hides the project keywords panel (the panels and services are objects of
    // their own, PLMProjectObjects; the menu commands the document runs: PLMProjectMenuCommands).
    void toggleKeywordsPanelVisible();

    // --- Styles manager delegate
    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override;
    // The notes default attributes for a notes text view, else the project's default text attributes.
    std::optional<platform::Attributes> defaultAttributesForStylesManager_textView(
        JXStylesManager&, JXBaseTextView* textView) override;
    // The project-wide confirmations (suppressible): true exactly for "OK".
    std::optional<bool> stylesManager_shouldAllowRedefinitionOfStyleWithName(
        JXStylesManager&, const QString& name) override;
    std::optional<bool> stylesManager_shouldDeleteStyleWithName(JXStylesManager&, const QString& name) override;
    // Every text and notes text of the project carrying a redefined style follows the new definition, closed
    // ones loaded for it and closed again (saved); the text shown in textView changes through the view and
    // keeps its undo history, every other one loses it.
    bool stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager& manager,
        const QStringList& styleIDs, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles) override;
    // The deleted style's ID leaves every text of the project (the same loading and closing).
    bool stylesManager_didDeleteStyleWithID_name_type(
        JXStylesManager& manager, const QString& uuid, const QString& name, qint64 type) override;

    // The style matches of one item: main-text and notes UUIDs found (an item without any gets no entry).
    struct StyleMatches {
        QStringList mainText;
        QStringList notesText;
    };
    // For every item: loaded texts are searched with the kind (1 paragraph, 2 character, 0 either), closed
    // ones by the UUID's occurrence in their "content.styles" and "notes.styles"; closed items matched are
    // appended to closedUniqueIDs.
    QHash<QString, StyleMatches> documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(
        const QStringList& styleIDs, int kind, QStringList* closedUniqueIDs);
    // The items that carry any style (PLMProjectStylesPort).
    QStringList uniqueIDsOfAllBinderDocumentsWithStyles();
    // Imports styles from a package or document chosen in an open panel (the project itself: nothing).
    void importStyles();

    // --- Script formats (PLMProjectFormatsPort, PLMProjectScriptFormatsPort)
    QString customScriptSettingsPath() const;
    // Switches the project's format to the chosen file name or "SCREENPLAY_DEFAULT" (the menu item's
    // represented object): the questions and failures as alerts, then the change posted and the conversion
    // sheet offered with the old format.
    PLMProjectScriptFormat::Result changeScriptSettings(const QString& choice);
    PLMScriptSettings currentScriptSettings() const;
    qint64 currentScriptwritingElementTag() const;
    QMap<qint64, platform::Attributes> FCFScriptElementFormats() const;
    QList<QVariantMap> FDXScriptElements() const;
    QList<QVariantMap> FDXScriptElementsIncludingColors(bool includeColors) const;
    QVariantMap fountainScriptElementInfo() const;
    QVariantMap fountainDocumentAttributes() const;
    JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const;
    // Every item of the main window's selection is a text (and there is one).
    bool canConvertScriptFormats() const;
    void orderFrontScriptSettingsPanel();
    void orderFrontConvertScriptFormatSheet();
    void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat);

    // --- Import (what the importers ask of the project: PLMImportProjectPort)
    // The file types of import (MIME type names; see PLMAcceptableTextTypes).
    static QStringList acceptableTextTypes();
    static QStringList acceptableCustomPlainTextTypes();
    static QStringList acceptableMediaTypes();
    static QStringList acceptableImportTypes();
    static QStringList unacceptableAliasTypes();
    // The readers' options, made anew on each call: the footnote marker and (with "PLMRTFImportMatchingStyles",
    // or for folder sync unless "PLMRTFDoNotSyncStyles") the project's styles; DOCX also the inline choices
    // and the project's style names and identifiers.
    QVariantMap RTFImportAttributes() const;
    QVariantMap RTFFolderSyncingAttributes() const;
    QVariantMap docxImportOptions() const;
    // The folder export last wrote to; a folder that has gone is forgotten. The key names the package.
    QString defaultExportFolderAutosaveName() const;
    QString defaultExportFolder() const;
    // --- Sync with an external folder (the sync numbers of items: PLMProjectModelsPort)
    const QMap<QString, qint64>& externalFolderSyncIDMap() const;
    std::optional<qint64> externalFolderSyncIDForBinderUniqueID(const QString& uuid) const;
    void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid);
    void clearExternalFolderSyncIDMap();
    PLMFolderSyncPort* folderSyncingController() const;
    void orderFrontReplaceSheet();
    // Once the window first became main: offers a sync when the folder holds newer files.
    void checkForExternalSyncFolderChanges();
    // During the last save before closing: brings the folder up to date when the project is newer.
    bool checkExternalSyncFolderNeedsUpdating();
    std::optional<platform::MutableAttributedString> attributedStringFromTextFileAtPath(const QString& path);
    Pointer binderDocumentFromFile_error(const QString& path, platform::Error* error);
    Pointer binderDocumentFromFile_resolveAliases_error(
        const QString& path, bool resolveAliases, platform::Error* error);
    std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const Pointer& parent, qsizetype index);
    std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const Pointer& parent, qsizetype index);
    void getImportParent_andIndex(Pointer* parent, qsizetype* index) const;
    // The Import commands' panels (see PLMProjectImportExport).
    void importResearchFilesAsAliases();
    void importPlainTextScreenplay();
    // Asks for another project package and imports, merges or recovers it.
    void importPlumenerProject();
    void orderFrontImportWebPageSheet();
    // The research alias panel's filter: while it shows, project packages and text files cannot be chosen.
    bool panel_shouldEnableURL(const QUrl& url) const;

    // --- Export: the Import and Export commands, the folder sync and the replace sheet are PLMProjectImportExport's.

    // Whether the item of the command is enabled now; it may set the item's check mark and title. The answer of
    // the command's entry in commands() (each owner's rules, as it registered them); a command not registered there
    // answers as the platform document does.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);

private:
    // Each owner registers the commands it answers into the document's commands, once the parts exist; the
    // document registers its own (PLMMainDocumentSaving.cpp).
    void registerCommands();

    // Made, and their hooks filled, by the constructor (PLMMainDocument.cpp) in this order; they go in reverse.
    // First, so that the project's parts stay reachable while the rest of the document goes.
    PLMProjectPartOwners m_partOwners;
    // Early, so that they outlive whatever may ask them; the item edits work on parts bound here and used once
    // the document is made (the index contents they ask of the project at use: they are made later).
    PLMItemEdits m_itemEdits;
    PLMProjectImportServices m_importServices;
    // Before the rest of the document, which may ask the models until it goes.
    PLMProjectMetadataModels m_metadataModels;
    // The project's data: its identity, the index contents, the collections, the neighbours.
    PLMProjectData m_projectData;
    PLMProjectTargets m_projectTargets;
    // The binder tree and its items.
    PLMProjectItems m_items;
    std::unique_ptr<PLMDocumentBinderPasteboard> m_binderPasteboard;
    std::unique_ptr<PLMDocumentExport> m_exportServices;
    // After the export services, which its export commands use.
    std::unique_ptr<PLMProjectImportExport> m_importExport;
    bool m_showingResearchAliasPanel = false;
    std::unique_ptr<PLMProjectTextMenus> m_textMenus;
    std::shared_ptr<PLMCompositionTextActions> m_compositionTextActions;
    std::unique_ptr<JXStylesManager> m_stylesManager;
    std::shared_ptr<PLMCompileDraftHelper> m_compileDraftHelper;
    std::shared_ptr<platform::WindowController> m_snapshotsManager;
    PLMProjectPrinting m_printing;
    std::shared_ptr<PLMProjectSettingsSheetPort> m_projectSettingsSheetController;
    std::unique_ptr<PLMCustomMetaDataModel> m_customMetaData;
    std::unique_ptr<PLMCrossPlatformUIStates> m_uiStates;
    std::shared_ptr<platform::UndoManager> m_undoManager;
    PLMProjectMainWindowState m_mainWindow;
    PLMProjectLegacyCopy m_legacyCopy;
    PLMTextDisplayToggles m_textDisplayToggles;
    QVariantMap m_UISettings;
    // The menus' hooks build menus: the constructor fills them where menus are complete types.
    PLMProjectMenus m_menus;
    PLMProjectItemIcons m_itemIcons;
    PLMProjectCustomIcons m_customIcons;
    PLMDocumentTextCommands m_textCommands;
    PLMProjectMenuCommands m_menuCommands;
    PLMProjectRecentDocuments m_recentDocuments;
    PLMProjectBookmarks m_bookmarks;
    PLMAutosavePeriod m_autosavePeriod;
    PLMProjectChangeTracker m_changeTracker;
    PLMProjectSaver m_saver;
    PLMWebOrPDFConversion m_webOrPDFConversion;
    PLMItemTextStore m_itemTextStore;
    PLMWritingSession m_writingSession;
    PLMProjectSearchIndex m_searchIndex;
    PLMOpenPackage m_openPackage;
    PLMItemPlaceholders m_placeholders;
    PLMProjectBackups m_backups;
    PLMProjectSnapshots m_snapshots;
    PLMProjectOpening m_opening;
    std::unique_ptr<PLMProjectStyles> m_styles;
    std::unique_ptr<PLMProjectScriptFormats> m_scriptFormats;
    std::vector<platform::ObserverToken> m_observers;
    platform::ObserverToken m_mainWindowObserver;

    void mainWindowDidBecomeMain(const platform::Notification& notification);

    // Last, so that they go first: the commands, services, composition mode and statistics windows refer to
    // the rest of the document (the statistics windows count the project while it still stands).
    PLMProjectObjects m_projectObjects;
};
