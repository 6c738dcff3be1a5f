/*
 * Assembles a project document from its part owners, brings up its window, and answers requests
 * that reach across several parts. The constructor wires the owners together by reference and
 * through callbacks into the document, then publishes them in a table by the part each answers
 * for. Making the window controllers installs the loaded binder, runs the steps that depend on it,
 * and leaves slower work to the event loop; further checks wait until the window becomes main. The
 * destructor closes windows and panels, finishes saves, then cancels callbacks and observers while
 * the members still exist.
 */
#include "PLMMainDocument.h"

#include "PLMIndexFileWriter.h"
#include "PLMMainTextEditObservations.h"
#include "PLMProjectCommands.h"
#include "PLMProjectTargets.h"
#include "PLMQuickLookWriter.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMCollection.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMDocumentBinderPasteboard.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentExport.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMProjectData.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectLists.h"
#include "app/document/PLMProjectMainWindowState.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectStyles.h"
#include "app/document/PLMProjectSync.h"
#include "app/document/PLMProjectTextMenus.h"
#include "app/document/PLMProjectUnicodeIcons.h"
#include "app/document/PLMQuickLookWriter.h"
#include "app/document/PLMTextContextualMenuItems.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectReplaceSheet.h"
#include "app/ports/PLMProjectSettingsSheetPort.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndexWriter.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLRTFCodec.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <typeinfo>
#include <utility>

// The owners are given references to the owners they reach, some declared (and made) after them: they use them
// only once the document is made.
PLMMainDocument::PLMMainDocument()
    : m_itemEdits {{.project = *this,
                       .texts = m_itemTextStore,
                       .searchIndex = m_searchIndex,
                       .changeTracker = m_changeTracker,
                       .saver = m_saver,
                       .objects = m_projectObjects,
                       .textMenus = m_textMenus,
                       .customMetaData = m_customMetaData},
        {.setCompositionTextActions =
                [this](std::shared_ptr<PLMCompositionTextActions> composition) {
                    // The document keeps this object although the item edits supply it: the text
                    // menus' callback and the focus queries at the end of the class read it from
                    // here. A new one takes the place of the one held before.
                    m_compositionTextActions = std::move(composition);
                },
            .deleteCompletely
            = [this](const PLMBinderDocumentList& items,
                  bool forMobileSync) { deleteBinderDocumentsCompletely_forMobileSync(items, forMobileSync); }}}
    , m_importServices(*this, m_mainWindow, m_importExport)
    , m_metadataModels(static_cast<PLMMetadataProjectPort&>(*this),
          [this](const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems) {
              // Matching custom values goes through the document because a missing list item may
              // have to be added to the project's own field list, and that change has to mark the
              // project changed.
              return documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
                  values, otherFields, addMissingListItems);
          })
    , m_projectData([this]() -> JXStylesManager& { return *m_stylesManager; }, m_changeTracker)
    , m_projectTargets(*this, m_projectData.projectContents().targets, m_projectObjects)
    , m_items(*this)
    , m_stylesManager(std::make_unique<JXStylesManager>())
    , m_printing(*this)
    , m_undoManager(std::make_shared<platform::UndoManager>())
    , m_mainWindow(*this)
    , m_legacyCopy {*this, *this, m_metadataModels.labelAndStatusModel(), m_projectData.loadedBinderArray(),
          {.uiStates = [this]() -> PLMCrossPlatformUIStates& { return *m_uiStates; },
              .compileDraftHelper = [this]() -> PLMCompileDraftHelper& { return compileDraftHelper(); },
              .notesFilePath = [this](const Pointer& item) { return notesFilePathForBinderDocument(item); },
              .stylesFilePath = [this](const Pointer& item) { return stylesFilePathForBinderDocument(item); },
              .notesStylesFilePath = [this](const Pointer& item) { return notesStylesFilePathForBinderDocument(item); },
              .platformSpecificUIStates = [this]() -> const QVariantMap& { return platformSpecificUIStates(); },
              .legacyIDsAndTitles = [this] { return mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(); },
              .legacyProjectXMLData =
                  [this](const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error) {
                      return legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(map, error);
                  }}}
    , m_textDisplayToggles {*this, *this, m_projectTargets, m_projectObjects,
          {.uiStates = [this]() -> PLMCrossPlatformUIStates& { return *m_uiStates; }}}
    , m_menus(*this, m_projectData.projectContents())
    , m_itemIcons(*this, m_metadataModels.labelAndStatusModel(), m_metadataModels.projectDisplayOptions())
    , m_customIcons(*this, m_itemIcons, m_menuCommands, m_importServices)
    , m_textCommands {{.project = *this,
          .texts = m_itemTextStore,
          .itemEdits = m_itemEdits,
          .changeTracker = m_changeTracker,
          .writingSession = m_writingSession,
          .searchIndex = m_searchIndex,
          .snapshots = m_snapshots,
          .menuCommands = m_menuCommands}}
    , m_menuCommands {*this,
          {.displayOptions = m_metadataModels.projectDisplayOptions(),
              .importExport = m_importExport,
              .mainWindow = m_mainWindow,
              .snapshots = m_snapshots,
              .backups = m_backups},
          {.orderFrontProjectSettingsSheet = [this] { orderFrontProjectSettingsSheet(); },
              .willShowBookmarksCommandHideBookmarks = [this] { return willShowBookmarksCommandHideBookmarks(); },
              .canConvertScriptFormats = [this] { return canConvertScriptFormats(); },
              .hasAttributedStringSelection = [this] { return currentAttributedStringSelection().has_value(); },
              .showProjectBookmarks = [this] { showProjectBookmarks(); },
              .showProjectBookmarksAsQuickReference = [this] { showProjectBookmarksAsQuickReference(); },
              .importStyles = [this] { importStyles(); },
              .orderFrontSnapshotsManager = [this] { orderFrontSnapshotsManager(); },
              .backupProjectTo = [this] { backupProjectTo(); }}}
    , m_recentDocuments(*this)
    , m_bookmarks {*this, m_projectData.projectContents().projectBookmarks,
          m_projectData.projectContents().bookmarksFolderUUID, m_mainWindow}
    , m_changeTracker(*this,
          {.autosavePeriod = m_autosavePeriod,
              .data = m_projectData,
              .placeholders = m_placeholders,
              .texts = m_itemTextStore})
    , m_saver(*this,
          {.changes = m_changeTracker,
              .texts = m_itemTextStore,
              .metadataModels = m_metadataModels,
              .data = m_projectData,
              .backups = m_backups,
              .openPackage = m_openPackage,
              .snapshots = m_snapshots,
              .searchIndex = m_searchIndex,
              .writingSession = m_writingSession,
              .printing = m_printing},
          {.dataFolderPathForProjectPath = [](const QString& path) { return dataFolderPathForProjectPath(path); },
              .lockFileData = [](const QUrl& url) { return lockFileStringForProjectURL(url).toUtf8(); },
              .recoverFilesForLostPackageAndCloseWithError
              = [this](const platform::Error& error) { recoverFilesForLostPackageAndCloseWithError(error); },
              .cancelDelayedSave
              = [this] { platform::cancelPreviousPerformRequests(this, platform::command::saveDocument.name()); },
              .checkExternalSyncFolderNeedsUpdating = [this] { return checkExternalSyncFolderNeedsUpdating(); },
              .removeAllUISettings = [this] { removeAllUISettings(); },
              .saveUISettingsFileToProjectURL = [this](const QUrl& url) { return saveUISettingsFileToProjectURL(url); },
              .searchIndexStringsFilePath = [this] { return searchIndexStringsFilePath(); },
              .generateDocumentChecksums = [this] { generateDocumentChecksums(); },
              .rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings
              = [this] { rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings(); }})
    , m_webOrPDFConversion(*this, m_itemTextStore)
    , m_itemTextStore {*this, m_placeholders, std::as_const(m_changeTracker).unsavedBinderDocumentUUIDs(), m_mainWindow,
          {.notesFilePath = [this](const Pointer& item) { return notesFilePathForBinderDocument(item); }}}
    , m_writingSession(*this, m_projectData.projectContents(), m_saver, m_itemTextStore)
    , m_searchIndex {*this, m_printing,
          {.rebuildAllSearchIndexStrings =
                  [this](bool suppressProgressPanel) {
                      // The nullopt stands in place of a list of items, so no selection narrows
                      // the rebuild, and the false leaves media strings unforced. The caller's one
                      // choice is whether the progress panel is suppressed.
                      rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
                          std::nullopt, false, suppressProgressPanel);
                  },
              .updatedSearchIndexStringsOfBinderDocument =
                  [this](const Pointer& item, bool force) {
                      // A single item is refreshed without a checksum record (the null) and
                      // without touching a text field (the last false); the caller decides whether
                      // media strings are rebuilt by force.
                      return updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
                          item, nullptr, force, false);
                  }}}
    , m_placeholders(*this)
    , m_backups {*this, m_projectData.projectContents().backupSettings, m_changeTracker,
          {.backupProjectToPath =
                  [this](const QString& path, bool zipped, bool excludeMobileFiles, platform::Error* error) {
                      return backupProjectToPath_zipped_excludeMobileFiles_error(
                          path, zipped, excludeMobileFiles, error);
                  },
              .checkProjectIsInBackupFolder = [this] { return checkProjectIsInBackupFolder(); },
              .presentError = [this](const platform::Error& error) { presentError(error); }}}
    , m_snapshots {*this, m_itemTextStore, m_searchIndex, m_changeTracker, m_mainWindow}
    , m_opening {*this,
          {.openPackage = m_openPackage,
              .originalModificationDate = m_projectData.originalModificationDateToRead(),
              .neighbours = m_projectData.neighbours(),
              .binderController = m_items.ownedBinderTree(),
              .searchIndex = m_searchIndex,
              .project = m_projectData.projectContents(),
              .UISettings = m_UISettings,
              .legacyCopy = m_legacyCopy,
              .uiStates = m_uiStates,
              .favoritesLists = m_menus.favoritesLists(),
              .loadedBinderArray = m_projectData.loadedBinderArray(),
              .loadedCollections = m_projectData.loadedCollections(),
              .changeTracker = m_changeTracker,
              .stylesManager = m_stylesManager,
              .metadataModels = m_metadataModels,
              .projectDisplayOptions = m_metadataModels.projectDisplayOptions(),
              .textDisplayToggles = m_textDisplayToggles},
          {.folderContainsPlumenerProjectFilesForPlumxFileAtURL_error =
                  [](const QUrl& url, platform::Error* error) {
                      return folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(url, error);
                  },
              .handleLockFileResultForProjectAtURL_newProjectURL_error =
                  [this](const QUrl& url, QUrl* newURL, platform::Error* error) {
                      return handleLockFileResultForProjectAtURL_newProjectURL_error(url, newURL, error);
                  },
              .lockFileData = [](const QUrl& url) { return lockFileStringForProjectURL(url).toUtf8(); },
              .dataFolderPathForProjectPath = [](const QString& path) { return dataFolderPathForProjectPath(path); }}}
    , m_projectObjects {*this,
          {.compileDraftHelper = [this]() -> PLMCompileDraftHelper& { return compileDraftHelper(); },
              .orderFrontProjectSettingsSheetWithSelectedTab
              = [this](qint64 tab) { orderFrontProjectSettingsSheetWithSelectedTab(tab); },
              .orderFrontProjectSettingsSheetForCustomMetaDataWithKey
              = [this](
                    const QString& identifier) { orderFrontProjectSettingsSheetForCustomMetaDataWithKey(identifier); }}}
{
    // The table holds plain pointers and owns nothing. Those to direct members stay valid as long
    // as the document; those to objects on the heap are set right after each object is made below.
    // One owner may stand in several places, as the items object does for the binder and the
    // project items, so replacing an owner means updating each of its entries.
    m_partOwners.projectBinder = &m_items;
    m_partOwners.keywordLookup = &m_projectData;
    m_partOwners.projectItems = &m_items;
    m_partOwners.projectTargetValues = &m_projectTargets;
    m_partOwners.projectTargets = &m_projectTargets;
    m_partOwners.projectMetadataModels = &m_metadataModels;
    m_partOwners.projectDisplayOptions = &m_metadataModels;
    m_partOwners.projectModels = &m_projectData;
    m_partOwners.projectBackups = &m_backups;
    m_partOwners.importProject = &m_importServices;
    m_partOwners.projectObjects = &m_projectObjects;
    m_partOwners.projectMainWindow = &m_mainWindow;
    m_partOwners.projectLegacyCopy = &m_legacyCopy;
    m_partOwners.itemIcons = &m_itemIcons;
    m_scriptFormats = std::make_unique<PLMProjectScriptFormats>(*this, m_mainWindow);
    m_partOwners.projectScriptFormats = m_scriptFormats.get();
    m_partOwners.projectFormats = m_scriptFormats.get();
    // The import services and the menu commands were handed this pointer in the initialiser list,
    // while it was still empty, so they may use it only after this line. The export services are
    // fetched through a callback for the same reason: they are made further down, and the callback
    // dereferences them without a test.
    m_importExport = std::make_unique<PLMProjectImportExport>(*this, m_mainWindow,
        PLMProjectImportExport::Host {.importResearchFilesAsAliases = [this] { importResearchFilesAsAliases(); },
            .importPlainTextScreenplay = [this] { importPlainTextScreenplay(); },
            .importPlumenerProject = [this] { importPlumenerProject(); },
            .orderFrontImportWebPageSheet = [this] { orderFrontImportWebPageSheet(); },
            .defaultExportFolderAutosaveName = [this] { return defaultExportFolderAutosaveName(); },
            .exportServices = [this]() -> PLMExportProjectPort& { return *m_exportServices; },
            .mobileFolderPollingTimerFired = [this] { mobileFolderPollingTimerFired(); }});
    m_partOwners.projectImportExport = m_importExport.get();
    // The composition actions are asked for through a callback at each use instead of being passed
    // as a pointer, since the item edits can put another object in their place, or none, at any
    // time after this. The answer may therefore be null.
    m_textMenus = std::make_unique<PLMProjectTextMenus>(*this,
        PLMProjectTextMenus::Host {.compositionTextActions = [this] { return m_compositionTextActions.get(); },
            .suggestedItems =
                [this](const QString& partialTitle, const platform::CommandId& action, platform::Responder* target) {
                    return suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(partialTitle, action, target);
                }});
    m_partOwners.projectTextMenus = m_textMenus.get();
    m_styles = std::make_unique<PLMProjectStyles>(*this);
    m_partOwners.projectStyles = m_styles.get();
    // The saver answers for two parts, the index writes and the saving itself, so both requests
    // reach the same object and its state.
    m_partOwners.projectIndexWrites = &m_saver;
    m_partOwners.projectSaving = &m_saver;
    m_partOwners.projectSearchStrings = &m_searchIndex;
    m_partOwners.itemTextStorages = &m_itemTextStore;
    m_partOwners.projectSnapshots = &m_snapshots;
    m_partOwners.itemTextQueries = &m_itemTextStore;
    m_partOwners.projectLoading = &m_opening;
    m_partOwners.projectChanges = &m_changeTracker;
    m_partOwners.itemChanges = &m_changeTracker;
    m_partOwners.projectWritingSession = &m_writingSession;
    m_partOwners.projectDisplay = &m_textDisplayToggles;
    m_partOwners.projectPrinting = &m_printing;
    m_partOwners.projectMenus = &m_menus;
    // The menus object already exists by now, made in the initialiser list with just the document
    // and the project contents. The calls that need the document's menu builders are given to it
    // here, and each forwards its arguments unchanged.
    m_menus.setHooks({.menuFromBinderDocuments
        =
            [this](const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
                const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID,
                bool showTemplatesOverlays) {
                return menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
                    items, action, target, info, createSubmenus, groupsOnly, tickUUID, showTemplatesOverlays);
            },
        .suggestedLinkItems =
            [this](const QString& partialTitle, const platform::CommandId& action, platform::Responder* target) {
                return suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(partialTitle, action, target);
            },
        .binderMenu =
            [this](const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
                const QString& tickUUID, const QString& favoritesKey, bool includeBookmarks, bool textOnlyBookmarks) {
                return binderMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID_favoritesName_includeBookmarks_textOnlyBookmarks(
                    action, target, info, tickUUID, favoritesKey, includeBookmarks, textOnlyBookmarks);
            },
        .saveFavoritesLists = [this] { saveFavoritesListsToProjectURL(fileURL()); }});
    m_partOwners.projectBookmarkList = &m_bookmarks;
    m_partOwners.projectRecents = &m_recentDocuments;
    m_partOwners.projectCustomIcons = &m_customIcons;
    m_partOwners.itemEdits = &m_itemEdits;
    // Comments and other formatted values of a project are written through the package codec; a program
    // that did not install it at start (a headless tool) would write them empty.
    const JXXMLRTFCodec& codec = JXXMLRTFCodec::current();
    // The test is for the exact base type, which means that no derived codec is current. A program
    // that installed a codec of its own beforehand keeps it, because its type differs from the
    // base.
    if (typeid(codec) == typeid(JXXMLRTFCodec))
        JXPackageRTFCodec::install();
    // The project's changed state is its own (setHasChanges), not the platform's count of undo steps: the
    // project's undo manager is not the platform document's.
    setHasUndoManager(false);
    // The manager asks its delegate for the path of the styles file (XMLFilepathForStylesManager
    // below). The destructor takes the delegate away again, so the manager holds no pointer to a
    // document that is going.
    m_stylesManager->setDelegate(this);

    m_projectData.projectContents().modifiedDate = QDateTime::currentDateTime();
    m_projectData.projectContents().modifiedUUID = JXStringUtilities::uniqueString();

    // The UI states are made before the next steps, which read display options out of them.
    // Several owners reach them through callbacks that dereference this pointer, so those
    // callbacks may run only from here on.
    m_uiStates = m_projectData.neighbours().settingsFiles->makeCrossPlatformUIStates();
    m_uiStates->setMainDocument(this);

    m_metadataModels.projectDisplayOptions().takeDisplayOptionsFromUIStates();
    m_uiStates->takeTextDisplayOptionsFromUIStates(m_textDisplayToggles.textDisplayOptions());
    // Set after the options were taken from the UI states, so a project starts with the red
    // annotation colour whatever those states held. Moving this line above the previous one could
    // let the taken value win.
    m_textDisplayToggles.textDisplayOptions().currentAnnotationColor = JXColorAdditions::redAnnotationColor();
    m_metadataModels.takeListsFromProjectContents(m_projectData.projectContents());

    // The controller gets its document before its pasteboard, and both before any contents are put
    // into it; contents arrive when the window controllers are made.
    m_items.binderController()->setMainDocument(this, this);
    m_binderPasteboard = std::make_unique<PLMDocumentBinderPasteboard>(*this);
    m_items.binderController()->setPasteboardDocument(m_binderPasteboard.get());
    // From here on the callback given to the import and export object above has something to
    // return.
    m_exportServices = PLMDocumentExport::make(*this);

    // The session's observations are collected in the document's own list, which the destructor
    // clears, so they end together with the document's others.
    m_writingSession.observeWritingSession(m_observers);
    PLMPreferences::registerObserver_forPreferenceKeys(this, preferencesToObserve(), [this](const QString& keyPath) {
        // Hyphenation follows through the display options; revision colours belong to areas that observe
        // them themselves.
        const QString key = platform::UserDefaultsController::keyForKeyPath(keyPath);
        // Each observed key is passed on to the autosave period, including those that have nothing
        // to do with it, so choosing the relevant one is left to that object.
        m_autosavePeriod.observePreferenceChange(key);
        // A changed interval restarts a polling timer that exists but does not start one. A
        // project without a timer therefore stays without it, however often the preference
        // changes.
        if (key == PLMSyncCheckForChangesInterval && m_importExport->hasMobileFolderPollingTimer())
            resetMobileFolderPollingTimer();
    });
    // Commands are registered last, when the owners their handlers reach have been made and wired.
    registerCommands();
}

QStringList PLMMainDocument::preferencesToObserve()
{
    // The constructor registers with this list and the destructor removes with it, so a key added
    // here is both observed and released. The list has to be the same at both times, which is why
    // it depends on no state.
    return {PLMAutoSavePeriod, QStringLiteral("PLMUseHyphenation"), QStringLiteral("PLMFirstRevisionColor"),
        QStringLiteral("PLMSecondRevisionColor"), QStringLiteral("PLMThirdRevisionColor"),
        QStringLiteral("PLMFourthRevisionColor"), QStringLiteral("PLMFifthRevisionColor"),
        QStringLiteral("PLMSyncCheckForChangesInterval")};
}

PLMMainDocument::~PLMMainDocument()
{
    // The window controller may outlive this object (its window's close event holds it): it lets go of the
    // project while the project is whole.
    if (m_mainWindow.mainWindowController() && m_mainWindow.mainWindowController()->document() == this)
        m_mainWindow.mainWindowController()->setDocument(nullptr);
    // The panels refer to the project's items and settings: they go first.
    m_projectObjects.closeStatisticsWindows();
    // The script settings sheets are closed through their owner while the document is still whole,
    // after the statistics windows and before the remaining panels.
    m_scriptFormats->closeScriptSettingsSheets();
    m_projectObjects.closePanels();
    // What was saved reaches the disk before the project's lock ends.
    m_saver.endPendingSaves();
    // Delayed calls made for this document capture it by plain pointer. Dropping those still
    // queued, such as the statistics set-up or the checks after opening, keeps them from running
    // on a destroyed object. It follows the end of the pending saves, so anything queued by that
    // step is dropped as well.
    platform::cancelPreviousPerformRequests(this);
    PLMPreferences::removeObserver_forPreferenceKeys(this, preferencesToObserve());
    // The observers are released by hand instead of with the members, so that no notification sent
    // while the binder is torn down on the next line reaches a half-destroyed document.
    m_observers.clear();
    // The binder controller's items point back at nothing of ours, but its observers name this object.
    m_items.ownedBinderTree().reset();
    // The manager is a member and is destroyed after this body has run; without a delegate it
    // cannot call back into the document in that time.
    m_stylesManager->setDelegate(nullptr);
    // The lock file stays where a close did not remove it (a project closed after an error); only the file
    // lock of this process ends.
}

// --- Window --------------------------------------------------------------------------------------------------

void PLMMainDocument::makeWindowControllers()
{
    // The flag covers the whole set-up and is cleared on both ways out: at the end, and in the
    // branch that gives up after a failed sync. A new early return has to clear it too.
    m_opening.setLoadingInterface(true);
    // A project is new when reading left no binder array. This is noted now because the array is
    // reset further down, after which the same test would take an opened project for a new one.
    m_mainWindow.setNewProject(!m_projectData.loadedBinderArray().has_value());

    // The maker is optional. Without one, or when it returns nothing, the document still loads its
    // binder and finishes loading, but has no window; the timers and the statistics windows are
    // then left out as well.
    if (const PLMProjectPort::WindowControllerMaker& maker = PLMProjectPort::windowControllerMaker()) {
        m_mainWindow.setMainWindowController(maker(*this));
        if (m_mainWindow.mainWindowController()) {
            addWindowController(m_mainWindow.mainWindowController());
            // The window's commands are reached through the main window state, so they can be
            // asked for only after the controller has been set there.
            if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
                commands->connectImportToWindow();
            // The null names no particular window, so the handler may be called for other windows
            // too and compares the sender itself. Keeping the returned observation in a member
            // lets the handler end it after its first use.
            m_mainWindowObserver = platform::observe(platform::WindowDidBecomeMainNotification, nullptr,
                [this](const platform::Notification& notification) { mainWindowDidBecomeMain(notification); });
        }
    }

    // The shell's two template questions are separate: one says that the project is made from a
    // template and gets new dates and a new identifier, the other that template tags are to be
    // replaced. Either can hold without the other, and both are asked again below.
    const PLMApplicationPort::ProjectShell& shell = *m_projectData.neighbours().applicationShell;
    if (!m_mainWindow.isNewProject()) {
        // The contents go in before everything else in this branch, since the recent documents,
        // collections, section types and template steps all refer to items of the tree.
        // Dereferencing the array is valid because a project that is not new has one.
        m_items.binderController()->setContents(*m_projectData.loadedBinderArray());
        loadRecentDocumentsFromProjectURL(fileURL());
        // With no collections read, the project data is left as it stands instead of being given
        // an empty list. Otherwise the list is handed over and the loaded copy emptied, so it is
        // not kept twice.
        if (!m_projectData.loadedCollections().isEmpty()) {
            m_projectData.setCollections(m_projectData.loadedCollections());
            m_projectData.loadedCollections().clear();
        }
        const QString path = projectPath();
        // Kept in a variable because two steps depend on it: dropping the folder listing, which
        // has to come first, and the sync, which may write files that the listing does not know.
        const bool mobileSync = m_projectData.neighbours().sync->projectAtPathHasMobileBinder(path);
        // The listing of the data folder made while reading no longer holds once the sync or a template
        // may have written files.
        if (mobileSync || shell.isOpeningNewProjectFromTemplate()
            || shell.shouldSubstituteTemplateTagsInProjectBeingOpened())
            m_items.binderController()->discardDataFolderListing();
        if (mobileSync
            && !m_projectData.neighbours().sync->syncMainDocumentWithMobileFiles_isOpeningProject(*this, true)) {
            // A failed sync abandons the opening. The window controller is taken off, the loading
            // flag cleared and the document closed; the return then skips the rest, so the project
            // is not reported as finished loading and no search index rebuild is scheduled.
            if (m_mainWindow.mainWindowController())
                removeWindowController(m_mainWindow.mainWindowController().get());
            m_mainWindow.setMainWindowController(nullptr);
            m_opening.setLoadingInterface(false);
            close();
            return;
        }
        // Section types are put right after the sync, so items that the sync brought in are
        // covered too.
        m_metadataModels.sectionTypesModel().fixSectionTypesIfNecessary();
        // The controller holds the tree from here on and the loaded array has done its work.
        // Whether the project is new was recorded at the start, so this reset does not change the
        // answer.
        m_projectData.loadedBinderArray().reset();
        if (shell.isOpeningNewProjectFromTemplate()) {
            // One time is taken for the whole loop, so the created and modified dates of all the
            // items agree exactly, instead of drifting apart by the time the loop takes.
            const QDateTime now = QDateTime::currentDateTime();
            for (const PLMBinderDocumentPointer& item : allBinderDocuments()) {
                item->setCreatedDate(now);
                item->setModifiedDate(now);
            }
            // The new identifier keeps the project apart from the template it was made from and
            // from other projects made from the same one.
            m_projectData.projectContents().projectIdentifier = JXStringUtilities::uniqueString();
        }
        // Runs after the dates and the identifier were renewed and before files are recovered,
        // when the tree is complete and its items can be changed.
        if (shell.shouldSubstituteTemplateTagsInProjectBeingOpened())
            substituteTemplatePlaceholdersWithInformationFromAddressBook();
        // Files can be compared with the binder only once the tree is in place and the sync has
        // finished; earlier, files of items not yet known could look like strays.
        m_items.binderController()->recoverAndCleanUpFilesFromProjectDirectoryIfNecessary();
        updateWritingHistory();
    } else {
        // A new project has nothing to read, so the controller builds its starting binder,
        // including the draft folder that the notification below names.
        m_items.binderController()->createNewBinder();
        // A project not saved to a package yet gets its settings file when the compile window first saves.
        if (fileURL().isLocalFile())
            m_metadataModels.writeDefaultCompileSettingsForNewProject(projectPath());
    }

    // Both branches arrive here with a draft folder in place. The notification makes whatever
    // shows the draft's title read it again, now that the binder exists.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
        notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(m_items.binderController()->draftFolder())}});

    // Set before the loading flag is cleared, so there is no moment at which the project counts as
    // neither loading nor loaded.
    m_opening.setHasFinishedLoading(true);
    // A document without a local file has no package to identify yet, so the step is left out for
    // it.
    if (fileURL().isLocalFile())
        m_openPackage.identifyPackageAtPath(projectPath());
    // The steps above change items, dates and files while the project opens. Clearing the flag
    // afterwards means that opening alone does not ask for a backup at closing; moved further up,
    // it could be set again by those steps.
    setNeedsBackupOnClose(false);
    m_opening.setLoadingInterface(false);
    // The timers and the statistics windows serve a project with a window; one loaded without a
    // window gets none of them.
    if (m_mainWindow.mainWindowController()) {
        resetEndOfDayTimerIfNecessary();
        resetMobileFolderPollingTimer();
        // The targets panel counts from now on (hidden, it still tells of targets reached). Its first count
        // of the whole draft waits for the window: the window shows no count of it.
        platform::performAfterDelay(this, QStringLiteral("attachStatisticsWindows"), QVariant(), 0,
            [this] { m_projectObjects.statisticsWindows(); });
    }

    // Scheduled at the very end, for new and opened projects alike, so that the rebuild meets the
    // final tree after sync, template changes and recovery.
    m_searchIndex.scheduleRebuildOfSearchIndexes();
}

// Acts once, on the first time the project's own window becomes main. Notifications from other
// windows, or from this one before it is loaded, return early and leave the observation in place
// for a later one.
void PLMMainDocument::mainWindowDidBecomeMain(const platform::Notification& notification)
{
    if (!m_mainWindow.mainWindowController() || !m_mainWindow.mainWindowController()->isWindowLoaded()
        || notification.object != m_mainWindow.mainWindowController()->window())
        return;
    // Ending the observation first makes the handler run once: reopening the panels below can
    // change which window is main, and switching between windows later must not reopen them.
    m_mainWindowObserver = {};
    m_projectObjects.projectCommands().reopenQuickReferencePanelsFromPreviousSession();
    // A delay of 0 puts the checks behind the current event, so the window finishes becoming main
    // before a backup or a sync check can take up time.
    platform::performAfterDelay(this, QStringLiteral("runChecksAfterWindowDidBecomeMain"), QVariant(), 0,
        [this] { runChecksAfterWindowDidBecomeMain(); });
}

void PLMMainDocument::runChecksAfterWindowDidBecomeMain()
{
    // Input that arrived while the window came up is handled before a backup can hold the program up. That
    // input may close the project (a quit, the window closed): it stays alive until the checks know.
    const std::shared_ptr<platform::Document> keptAlive = weak_from_this().lock();
    // Mouse, keyboard and timer events are handled here, while socket activity is held back until
    // the event loop runs normally again.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    // The events just handled may have closed the window or made the final save. The checks end
    // then, as a backup or sync must not start on a project that is closing.
    if (m_mainWindow.isClosing() || m_changeTracker.hasPerformedFinalSave() || !m_mainWindow.mainWindowController())
        return;
    m_backups.performBackupAfterOpeningIfNecessary();
    // Asked a second time because the backup may run long or show something to the user, and the
    // project can be closed meanwhile.
    if (m_mainWindow.isClosing() || !m_mainWindow.mainWindowController())
        return;
    checkForExternalSyncFolderChanges();
}

void PLMMainDocument::removeWindowController(platform::WindowController* controller)
{
    // The main window's controller takes a path of its own; a null controller or another of the
    // project's controllers, such as the settings sheet's, is left to the base class.
    if (!controller || controller != m_mainWindow.mainWindowController().get()) {
        platform::Document::removeWindowController(controller);
        return;
    }
    // Without its window the project has no use for the first activation, so the observation ends
    // here if it has not ended by itself.
    m_mainWindowObserver = {};
    // The follow-up waits for the event loop, so the controller's removal does not pull the window
    // state from under the code that is still closing the window. If the document is destroyed
    // first, its destructor cancels this call.
    platform::performAfterDelay(this, QStringLiteral("mainWindowControllerWasRemoved"), QVariant(), 0,
        [this, controller] { m_mainWindow.mainWindowControllerWasRemoved(controller); });
}

// --- Services of the binder ----------------------------------------------------------------------------------

platform::UndoManager* PLMMainDocument::undoManager()
{
    // The document keeps ownership, so a caller must not hold this pointer beyond the document's
    // life.
    return m_undoManager.get();
}

QStringList PLMMainDocument::binderExpandedDocumentIdentifiers() const
{
    return m_uiStates->binderExpandedDocumentIdentifiers;
}

std::shared_ptr<PLMBinderDocument> PLMMainDocument::templateBinderDocumentsFolder() const
{
    // An empty identifier means that no template folder is set, and the binder is not searched for
    // it. Callers have to expect null.
    if (m_projectData.projectContents().templateFolderUUID.isEmpty())
        return nullptr;
    return m_items.binderController()->binderDocumentForUniqueID(m_projectData.projectContents().templateFolderUUID);
}

QString PLMMainDocument::stringForCustomMetaDataIdentifier_binderDocument(
    const QString& identifier, const PLMBinderDocument& item) const
{
    return item.stringForCustomMetaDataKey(identifier);
}

std::optional<QString> PLMMainDocument::XMLFilepathForStylesManager(JXStylesManager&)
{
    // A project without a local file has no package to hold the styles, so the manager gets no
    // path instead of one relative to nowhere.
    if (!fileURL().isLocalFile())
        return std::nullopt;
    return QDir(projectPath()).filePath(QStringLiteral("Files/styles.xml"));
}

void PLMMainDocument::toggleKeywordsPanelVisible()
{
    m_projectObjects.keywordsServices().toggleKeywordsPanelVisible();
}

// The composition mode a project has made (made on first use by PLMProjectObjects).
PLMCompositionMode* compositionModeOfDocument(const PLMProjectPort& document)
{
    return PLMProjectObjectsPort::of(document).compositionModeIfMade();
}

// Project replace: the command that opens the sheet, which reads and changes the project through its port.
void PLMMainDocument::orderFrontReplaceSheet()
{
    // The sheet can be missing, so the pointer is tested and the command answers with a beep
    // instead of doing nothing unnoticed.
    if (PLMProjectReplaceSheet* sheet = m_importExport->projectReplaceSheet())
        sheet->orderFrontReplaceSheet();
    else
        platform::beep();
}

// The targets panel, which the project's command toggles (the targets themselves: PLMProjectTargets).
void PLMMainDocument::orderFrontProjectTargetsPanel()
{
    m_projectObjects.orderFrontProjectTargetsPanel();
}

// The project document's share of items copied in from another project.
QVariantMap PLMMainDocument::
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)
{
    // An item without custom values needs no matching, so neither the model is made nor the
    // project's field list touched.
    if (values.isEmpty())
        return {};
    if (!m_customMetaData)
        m_customMetaData = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataProjectPort&>(*this));
    // The model works on its own copy of the field list. Taking over the project's current list
    // first matters on later calls, when the model still holds the list from its last use and the
    // project's may have changed since.
    m_customMetaData->adoptCustomMetaDataList(m_projectData.projectContents().customMetaDataList);
    const QVariantMap result
        = m_customMetaData
              ->documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
                  values, otherFields, addMissingListItems);
    // Matching can extend the list, for instance by an item value that the project's field did not
    // offer before. The project takes the list back and is marked changed only when the two
    // differ, so copying items whose values already fit leaves the fields as they were.
    if (m_customMetaData->customMetaDataList() != m_projectData.projectContents().customMetaDataList) {
        m_projectData.projectContents().customMetaDataList = m_customMetaData->customMetaDataList();
        setHasChanges(true);
    }
    return result;
}

// The project's page layout options, its printer and the Quick Look files (kept by PLMProjectPrinting).
QString PLMMainDocument::pageLayoutAttributesFilePath() const
{
    return m_printing.pageLayoutAttributesFilePath();
}

QVariantMap PLMMainDocument::pageLayoutAttributes() const
{
    return m_printing.pageLayoutAttributes();
}

void PLMMainDocument::saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL)
{
    m_printing.quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(projectURL);
}

// The project's custom metadata fields as the project settings sheet changes them, and the command that shows
// the sheet: made on first use by the maker the settings panes install, and kept among the project's window
// controllers.
void PLMMainDocument::setCustomMetaDataList(const QVariantList& fields)
{
    if (!m_customMetaData)
        m_customMetaData = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataProjectPort&>(*this));
    // The model is first brought to the old list, so that it sees the step from the old fields to
    // the new ones when it is given the new list below.
    m_customMetaData->adoptCustomMetaDataList(m_projectData.projectContents().customMetaDataList);
    // The values are cleaned against the list the model holds, which must be the new one by then.
    m_projectData.projectContents().customMetaDataList = fields;
    m_customMetaData->setCustomMetaDataList(fields);
    // Read back because the model may hold the list in another form than it was given; the project
    // and the model then agree.
    m_projectData.projectContents().customMetaDataList = m_customMetaData->customMetaDataList();
}

void PLMMainDocument::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    // The controller is made once and kept for later calls. Without an installed maker, or when
    // the maker returns nothing, the command ends here and tries again at the next call.
    if (!m_projectSettingsSheetController) {
        if (const PLMProjectSettingsSheetPort::Maker& maker = PLMProjectSettingsSheetPort::maker())
            m_projectSettingsSheetController = maker();
        if (!m_projectSettingsSheetController)
            return;
    }
    // The port type says nothing about windows, so the cast finds out whether the sheet is also a
    // window controller. It is looked up in the list first, because this code runs each time the
    // sheet is shown and must not add it twice.
    const auto sheetWindow = std::dynamic_pointer_cast<platform::WindowController>(m_projectSettingsSheetController);
    const auto& controllers = windowControllers();
    if (sheetWindow && std::find(controllers.cbegin(), controllers.cend(), sheetWindow) == controllers.cend())
        addWindowController(sheetWindow);
    // Ends an edit still open in the binder window, so that its value has reached the project
    // before the sheet reads the project on the next line.
    if (auto* window = dynamic_cast<PLMBinderWindowPort*>(m_mainWindow.mainWindowController().get()))
        window->endEditing();
    // The sheet is filled from the project before its tab is chosen and before it appears, so an
    // instance kept from an earlier use does not show old values.
    m_projectSettingsSheetController->synchronizeWithMainDocument();
    m_projectSettingsSheetController->showTab(tab);
    // The sheet is attached to the project window when that is loaded; otherwise it gets a null
    // parent, and asking for the window does not force it to load.
    m_projectSettingsSheetController->beginSheetOnWindow(
        m_mainWindow.mainWindowController() && m_mainWindow.mainWindowController()->isWindowLoaded()
            ? m_mainWindow.mainWindowController()->window()
            : nullptr);
}

void PLMMainDocument::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    // The first call makes the controller and shows the sheet, so the test has to follow it: the
    // pointer is still null afterwards when no maker is installed, and then there is no editor to
    // open.
    orderFrontProjectSettingsSheetWithSelectedTab(-1);
    if (m_projectSettingsSheetController)
        m_projectSettingsSheetController->showCustomMetaDataEditorForKey(identifier);
}

// Which of the project's windows and items the keyboard focus is in: the main window answers (its panels,
// editors and inspector); without one only a composition window or another window of the project can have it.
namespace plmdocumentfocusqueries {

// The platform's own record of the key window comes first. When it names none, the top-level
// window around the focused widget stands in for it; without any focus the answer is null.
QWidget* keyWindow()
{
    if (QWidget* window = platform::Application::keyWindow())
        return window;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    return nullptr;
}

} // namespace plmdocumentfocusqueries

platform::WindowController* PLMMainDocument::windowControllerForFirstResponder() const
{
    // When the main window has its menus port, its answer is final, even if it is null; the search
    // below is for a project without one.
    if (m_mainWindow.documentWindowMenus())
        return m_mainWindow.documentWindowMenus()->windowControllerForFirstResponder();
    QWidget* window = plmdocumentfocusqueries::keyWindow();
    platform::WindowController* controller = window ? platform::WindowController::controllerForWindow(window) : nullptr;
    // The key window may belong to another open project, so its controller counts only when its
    // document is this one.
    return controller && controller->document() == this ? controller : nullptr;
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentForFirstResponderIncludingSelection(
    bool includingSelection) const
{
    if (m_mainWindow.documentWindowMenus())
        return m_mainWindow.documentWindowMenus()->binderDocumentForFirstResponderIncludingSelection(
            includingSelection);
    // Composition actions can exist while composition is not on the full screen, and their item is
    // then not the one in focus, so the mode is tested before the item is taken.
    if (m_compositionTextActions && m_compositionTextActions->isFullScreen())
        return m_compositionTextActions->currentBinderDocument();
    return nullptr;
}

bool PLMMainDocument::windowContainsProjectBinderDocuments(const QWidget* window) const
{
    if (m_mainWindow.documentWindowMenus())
        return m_mainWindow.documentWindowMenus()->windowContainsProjectBinderDocuments(window);
    if (!window)
        return false;
    // The loaded state is tested before the window is asked for, so a mere question does not bring
    // the main window into being.
    if (const auto& main = mainWindowController(); main && main->isWindowLoaded() && main->window() == window)
        return true;
    // Last comes the composition window, which belongs to the project without being the main
    // window. With no composition actions the answer is false.
    return m_compositionTextActions && m_compositionTextActions->containsWindow(window);
}
