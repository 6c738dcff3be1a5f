#pragma once

// What the project ports name besides their own methods: the names of the project's notifications and their
// keys, the preferences it reads, an item's text storages, the text display options, the neighbours it
// calls, and the types the ports take and return.

#include "app/PlumenerExport.h"
#include "framework/conversion/JXPlainTextScreenplay.h"
#include "framework/foundation/JXTime.h"
#include "framework/styles/JXStyle.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXStylesManager;
class PLMApplicationProjectShell;
class JXTextStorage;
class PLMBinderIcons;
class PLMBinderPasteboardPort;
class PLMCollection;
class PLMCompileDraftHelper;
class PLMCompositionMode;
class PLMCompositionTextActions;
class PLMCrossPlatformUIStates;
class PLMDocumentBookmarks;
class PLMDocumentKeywords;
class PLMDocumentLinkTarget;
class PLMDocumentPrinter;
class PLMDocumentSnapshotStore;
class PLMExportProjectPort;
class PLMIconManagerSheet;
class PLMLabelAndStatusModel;
class PLMLegacyProjectFormats;
class PLMProgressPanel;
class PLMProjectCommands;
class PLMProjectItemsMapping;
class PLMProjectDisplayOptions;
class PLMProjectLists;
class PLMProjectSettingsFiles;
class PLMQuickReferencePanelList;
class PLMSectionTypesModel;
class PLMSnapshotStorePort;
class PLMStatisticsWindowsPort;
class PLMProjectSync;
class PLMTextContextualMenuItems;
class PLMUnicodeIconSheetManager;
class QWidget;
struct PLMOtherProjectSearchStrings;
struct PLMProjectIndexContents;
struct PLMProjectTargetSettings;
struct PLMScriptSettings;
namespace platform {
class Document;
class Image;
class IndexSet;
class MutableAttributedString;
class Menu;
class MenuItem;
class PDFDocument;
class Responder;
class TextStorage;
class TextView;
class UndoManager;
class WindowController;
class XMLElement;
struct DraggingInfo;
struct Error;
struct MenuItemState;
} // namespace platform

// The binder item and its list as the ports pass them (the class and its metatypes: app/binder/PLMBinderDocument.h).
class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
// The project files' records the ports pass by reference or return whole, declared with the files' readers
// (app/projectfiles/PLMXMLGenerator.h and PLMLegacyInfo.h): a caller that looks inside includes those.
struct PLMSnapshot;
using PLMSnapshotList = QList<PLMSnapshot>;
struct PLMSnapshotSearchStrings;
using PLMSnapshotSearchStringsTable = QMap<QDateTime, PLMSnapshotSearchStrings>;
struct PLMLegacyIDAndTitle;
using PLMBinderIDAndTitleMap = QHash<QString, PLMLegacyIDAndTitle>;

// The two document types of a project: the package itself, or the index file inside it.
inline const QString PLMProjectDocumentType = QStringLiteral("Plumener Project");
inline const QString PLMProjectXMLDocumentType = QStringLiteral("Plumener XML document");

// The bits of a reported change of an item.
inline constexpr quint64 PLMMainTextChange = 2;
inline constexpr quint64 PLMSynopsisChange = 4;

// Posted (object: the project document) when an item's text or synopsis changed. User info: "BinderDocument"
// (the item, a PLMBinderDocumentPointer), "MainTextChanged" and "SynopsisChanged" (booleans).
inline const QString PLMContentsOfBinderDocumentDidChangeNotification
    = QStringLiteral("PLMContentsOfBinderDocumentDidChangeNotification");
// Posted (object: the project document) when an item's index-card picture was set or removed ("BinderDocument"),
// and when its scaling or alignment changed ("BinderDocument", and "ImageView" when a view made the change).
inline const QString PLMBinderDocumentIndexCardPictureDidChangeNotification
    = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeNotification");
inline const QString PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification
    = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification");
inline constexpr quint64 PLMNotesChange = 8;
inline const QString PLMMainTextChangedKey = QStringLiteral("MainTextChanged");
inline const QString PLMSynopsisChangedKey = QStringLiteral("SynopsisChanged");
inline const QString PLMImageViewKey = QStringLiteral("ImageView");
// Posted (object: the project document) when bookmarks of deleted items were removed: from an item's list
// ("BinderDocument": the item) or from the project's.
inline const QString PLMBinderDocumentBookmarksWereUpdatedNotification
    = QStringLiteral("PLMBinderDocumentBookmarksWereUpdatedNotification");
inline const QString PLMProjectBookmarksWereUpdatedNotification
    = QStringLiteral("PLMProjectBookmarksWereUpdatedNotification");
// The two lists of a favourites entry and the key naming an entry's item.
inline const QString PLMFavoritesPopularKey = QStringLiteral("Popular");
inline const QString PLMFavoritesRecentKey = QStringLiteral("Recent");
inline const QString PLMFavoritesBinderUUIDKey = QStringLiteral("BinderUUID");

// Preferences read by the project document.
inline const QString PLMAutoSavePeriod = QStringLiteral("PLMAutoSavePeriod");
// Backups (defaults: on, off, on, off, on, the "Backups" folder of the application's support folder, on, 5,
// on, off).
inline const QString PLMEnableAutomaticBackup = QStringLiteral("PLMEnableAutomaticBackup");
inline const QString PLMBackUpOnProjectOpen = QStringLiteral("PLMBackUpOnProjectOpen");
inline const QString PLMBackUpOnProjectClose = QStringLiteral("PLMBackUpOnProjectClose");
inline const QString PLMBackUpOnManualSave = QStringLiteral("PLMBackUpOnManualSave");
inline const QString PLMBackUpBeforeMobileSync = QStringLiteral("PLMBackUpBeforeMobileSync");
inline const QString PLMAutomaticBackupPath = QStringLiteral("PLMAutomaticBackupPath");
inline const QString PLMEnableAutomaticBackupTrimming = QStringLiteral("PLMEnableAutomaticBackupTrimming");
inline const QString PLMNumberOfBackupsToKeep = QStringLiteral("PLMNumberOfBackupsToKeep");
inline const QString PLMCompressBackupsAsZipFiles = QStringLiteral("PLMCompressBackupsAsZipFiles");
inline const QString PLMUseDateInBackupFileNames = QStringLiteral("PLMUseDateInBackupFileNames");
inline const QString PLMBackupAsZip = QStringLiteral("PLMBackupAsZip");
inline const QString PLMTakeSnapshotsWhenSavingTextDocuments
    = QStringLiteral("PLMTakeSnapshotsWhenSavingTextDocuments");
// Snapshots: the shutter sound (on unless set off) and a desktop notification (off unless set on).
inline const QString PLMSnapshotsPlayShutterSound = QStringLiteral("PLMSnapshotsPlayShutterSound");
inline const QString PLMSnapshotsShowNotification = QStringLiteral("PLMSnapshotsShowNotification");
inline const QString PLMFullScreenShowUserNotificationsWhenSaving
    = QStringLiteral("PLMFullScreenShowUserNotificationsWhenSaving");

// Posted (object: the project document) after search strings were rebuilt from the item files.
inline const QString PLMSearchIndexesWereRebuiltNotification
    = QStringLiteral("PLMSearchIndexesWereRebuiltNotification");
// Posted (object: the project document) when the close sequence begins. Just before its last save it posts
// PLMMainDocumentWillPerformLastSaveBeforeCloseNotification: observers commit pending edits then, since a
// change after the last save is an error.
inline const QString PLMMainDocumentWillCleanUpBeforeCloseNotification
    = QStringLiteral("PLMMainDocumentWillCleanUpBeforeCloseNotification");
inline const QString PLMNewProjectCommentsUseTextScale = QStringLiteral("PLMNewProjectCommentsUseTextScale");
// Posted (object: the project document, no user info) when a setting of the draft or session target changed.
inline const QString PLMProjectTargetsSettingsDidChangeNotification
    = QStringLiteral("PLMProjectTargetsSettingsDidChangeNotification");
// Posted (object: the project document) when a text display option changed; "Key" names it
// ("editPlumeningsShowsTitles", "onlyShowsPlumeningsTitlesGroups", "showsInvisibles", "hidesMarkup",
// "currentAnnotationColor").
inline const QString PLMDocumentTextDisplayOptionsDidChangeNotification
    = QStringLiteral("PLMDocumentTextDisplayOptionsDidChangeNotification");
inline const QString PLMDocumentTextDisplayOptionKey = QStringLiteral("Key");
// How often (seconds, default 60; 0 or less: never) an open project looks for changes of the mobile edition.
inline const QString PLMSyncCheckForChangesInterval = QStringLiteral("PLMSyncCheckForChangesInterval");
// Totals over an item's descendants take only the items included in compile.
inline const QString PLMOutlinerTotalColumnsCountOnlyIncludedItems
    = QStringLiteral("PLMOutlinerTotalColumnsCountOnlyIncludedItems");

// One item's entry of the text-storage cache. The main text and its undo manager exist for text items
// (texts and folders) only. Notes and synopsis read empty have no storage until they are first asked for
// (notesTextStorageForBinderDocument, synopsisTextStorageForBinderDocument): until then they are empty.
struct PLM_EXPORT PLMTextStorages {
    std::shared_ptr<JXTextStorage> mainTextStorage;
    std::shared_ptr<JXTextStorage> notesTextStorage;
    // The synopsis as plain text without attributes.
    std::shared_ptr<platform::TextStorage> synopsisTextStorage;
    std::shared_ptr<platform::UndoManager> undoManager;
    std::shared_ptr<platform::UndoManager> notesUndoManager;
    QDateTime lastUsedDate;
};

// The project's text display options besides the flags of the metadata model's display options.
struct PLMDocumentTextDisplayOptions {
    bool editPlumeningsShowsTitles = false;
    bool onlyShowsPlumeningsTitlesGroups = false;
    bool showsInvisibles = false;
    bool hidesMarkup = false;
    bool commentsUseTextScale = true;
    double commentsScaleFactor = 1;
    quint64 quickReferenceFloatBehavior = 2;
    quint64 revisionMode = 0;
    QColor currentAnnotationColor;
};

// The services of other areas the project document calls while it opens a project and makes its window.
// A document takes the shared set (which the application installs) unless it is given its own.
struct PLM_EXPORT PLMMainDocumentNeighbours {
    std::shared_ptr<PLMApplicationProjectShell> applicationShell;
    std::shared_ptr<PLMProjectSync> sync;
    std::shared_ptr<PLMLegacyProjectFormats> legacyProjectFormats;
    std::shared_ptr<PLMProjectSettingsFiles> settingsFiles;
    std::shared_ptr<PLMProjectLists> projectLists;

    // The shared set; at first the neighbours' own default answers.
    static PLMMainDocumentNeighbours& shared();
};
