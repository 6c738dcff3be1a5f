#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMFolderSyncJournal;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// Keys of the folder sync settings file "folder-sync.settings" (root "FolderSyncSettings").
namespace PLMFolderSyncKeys {
inline const QString folderPath = QStringLiteral("folderPath");
inline const QString folderRelPath = QStringLiteral("folderRelPath");
inline const QString enabled = QStringLiteral("enabled");
inline const QString syncsDraftFolder = QStringLiteral("syncsDraftFolder");
inline const QString syncsOtherTextFiles = QStringLiteral("syncsOtherTextFiles");
inline const QString syncsOnlyDocumentsInCollection = QStringLiteral("syncsOnlyDocumentsInCollection");
inline const QString collectionIdent = QStringLiteral("collectionIdent");
inline const QString usesFileNumbering = QStringLiteral("usesFileNumbering");
inline const QString takesSnapshots = QStringLiteral("takesSnapshots");
inline const QString automaticallyCheckForChanges = QStringLiteral("automaticallyCheckForChanges");
inline const QString checkForChangesOnProjectOpen = QStringLiteral("checkForChangesOnProjectOpen");
inline const QString importDestinationUUID = QStringLiteral("importDestinationUUID");
inline const QString importShowsContainersOnly = QStringLiteral("importShowsContainersOnly");
inline const QString plainTextAddsParagraphPadding = QStringLiteral("plainTextAddsParagraphPadding");
inline const QString draftFileFormat = QStringLiteral("draftFileFormat");
inline const QString otherFileFormat = QStringLiteral("otherFileFormat");
inline const QString draftPlainTextExtension = QStringLiteral("draftPlainTextExtension");
inline const QString otherPlainTextExtension = QStringLiteral("otherPlainTextExtension");
inline const QString deletedDocMappedIDs = QStringLiteral("deletedDocMappedIDs");
// The highest sync number ever given out, so that a number stays unused after its item is deleted (readers
// that do not know the key ignore it).
inline const QString highestMappedID = QStringLiteral("highestMappedID");
} // namespace PLMFolderSyncKeys

// Sync of a project with an external folder of plain files: the settings, the names of the files, the sync
// run and the sheet on the project window that sets it up and shows a run. One per project, made on first use
// and owned by the project document.
//
// The folder holds "Draft" (one file per item below the Draft folder), "Notes" (the other text items) and
// "Trashed Files" (what a run sets aside instead of deleting). A file belongs to its item through the number
// in square brackets at the end of its name; the project keeps the item-to-number map.
class PLM_EXPORT PLMFolderSyncSheetController : public PLMFolderSyncPort {
public:
    // File formats of "Draft" and "Notes".
    enum Format : quint64 { PlainText = 0, RTF = 1, FDX = 2, Fountain = 3 };
    // Which way an entry's text goes.
    enum Direction : int { NoChange = 0, ProjectToFile = 1, FileToProject = 2 };
    // One document that takes part, or one new file.
    struct SyncEntry {
        QString binderUUID;
        int syncDirection = ProjectToFile;
        QString filepath;
        QString externalTitle;
        QDateTime externalCreatedDate;
        QDateTime externalModifiedDate;
    };
    // The panes of the sheet.
    enum class Pane { Sync, Progress, ExternalChanges, Complete, Error };
    // An entry of the import destination pop-up.
    struct DestinationEntry {
        QString uuid;
        QString title;
        qint64 indentation = 0;
    };

    explicit PLMFolderSyncSheetController(std::unique_ptr<PLMFolderSyncProjectPort> project);
    ~PLMFolderSyncSheetController() override;
    PLMFolderSyncSheetController(const PLMFolderSyncSheetController&) = delete;
    PLMFolderSyncSheetController& operator=(const PLMFolderSyncSheetController&) = delete;

    // Makes the projects' folder sync controllers from now on (the application does at launch).
    static void install();
    // The modifier keys the sheet reads (tests hold the Option key through it); null restores the keyboard's.
    static void setModifierFlagsProvider(std::function<quint64()> provider);

    PLMFolderSyncProjectPort& project() const { return *m_project; }

    // --- Settings (class operations, on the project's "Settings/User" folder) ----------------------------------

    static QString settingsFilePathForSettingsFolder(const QString& settingsFolder);
    // The settings; nothing when the project was never set up. An older "folder-sync.plist" is converted once.
    static std::optional<QVariantMap> syncSettingsForSettingsFolder(const QString& settingsFolder);
    // Writes the settings (atomically); true also for no settings. A failure is shown in an alert.
    static bool saveSettings_forSettingsFolder(
        const std::optional<QVariantMap>& settings, const QString& settingsFolder);
    static bool isAutomaticCheckTurnedOnForSettingsDict(const QVariantMap& settings);
    static void removeAutomaticUpdateAndFolderPathSettingsForSettingsFolder(const QString& settingsFolder);
    static QStringList acceptableFileTypesForExtensionSettings(const QVariantMap& settings);
    // Notes the numbers of items deleted completely, so that the next run sets their files aside.
    static void recordDeletedDocumentUniqueIDs_folderSyncMap_settingsFolder(
        const QStringList& uuids, const QMap<QString, qint64>& folderSyncMap, const QString& settingsFolder);

    // --- Names ------------------------------------------------------------------------------------------------

    // The name part made from a title (before the number): no line breaks or characters file systems refuse,
    // at most 235 UTF-16 units, and short enough that the whole name stays within 255 bytes of UTF-8.
    static QString filenameForTitle_number_index_total_numbering_extension(const QString& title, qint64 number,
        qsizetype index, qsizetype total, bool numbering, const QString& extension);
    static QString titleForFile_usesFileNumbering(const QString& path, bool numbering);
    // The number in brackets at the end of the name (out, also when no item has it) and its item; empty for
    // none.
    static QString binderUniqueIDForFile_syncIDMap_mappedID(
        const QString& path, const QMap<QString, qint64>& map, std::optional<qint64>* mappedID);
    static QString extensionForSyncFormat_plainTextExtension(quint64 format, const QString& plainTextExtension);
    // Titles compare in NFC, as other systems write names in NFD.
    static bool titlesAreEqual(const QString& first, const QString& second);

    QString filenameForBinderDocument_isDraftItem_index_totalFilesInFolder(
        const PLMBinderDocumentPointer& item, bool isDraft, qsizetype index, qsizetype total);
    QString titleForFile(const QString& path) const;
    QString binderUniqueIDForFile_mappedID(const QString& path, std::optional<qint64>* mappedID) const;
    QString extensionForSyncFormat_isDraft(quint64 format, bool isDraft) const;
    void updateSyncMapInfo();
    qint64 nextSyncNumber() const { return m_nextSyncNumber; }

    // --- The controller's settings --------------------------------------------------------------------------

    QString externalDraftFolderPath() const;
    QString externalOtherTextDocumentsFolderPath() const;
    QString externalTrashFolderPath() const;
    void loadSettings();
    bool saveSettings();

    bool syncsWithExternalFolder() const { return m_syncsWithExternalFolder; }
    void setSyncsWithExternalFolder(bool on);
    QString folderPath() const { return m_folderPath; }
    void setFolderPath(const QString& path);
    bool syncsDraftFolder() const { return m_syncsDraftFolder; }
    void setSyncsDraftFolder(bool on);
    bool syncsOtherTextFiles() const { return m_syncsOtherTextFiles; }
    void setSyncsOtherTextFiles(bool on);
    bool syncsOnlyDocumentsInCollection() const { return m_syncsOnlyDocumentsInCollection; }
    void setSyncsOnlyDocumentsInCollection(bool on);
    bool usesFileNumbering() const { return m_usesFileNumbering; }
    void setUsesFileNumbering(bool on) { m_usesFileNumbering = on; }
    bool takesSnapshots() const { return m_takesSnapshots; }
    void setTakesSnapshots(bool on) { m_takesSnapshots = on; }
    bool automaticallyCheckForChanges() const { return m_automaticallyCheckForChanges; }
    void setAutomaticallyCheckForChanges(bool on) { m_automaticallyCheckForChanges = on; }
    bool importShowsContainersOnly() const { return m_importShowsContainersOnly; }
    void setImportShowsContainersOnly(bool on);
    bool plainTextAddsParagraphPadding() const { return m_plainTextAddsParagraphPadding; }
    void setPlainTextAddsParagraphPadding(bool on) { m_plainTextAddsParagraphPadding = on; }
    quint64 draftFileFormat() const { return m_draftFileFormat; }
    void setDraftFileFormat(quint64 format);
    quint64 otherFileFormat() const { return m_otherFileFormat; }
    void setOtherFileFormat(quint64 format);
    QString draftPlainTextExtension() const { return m_draftPlainTextExtension; }
    void setDraftPlainTextExtension(const QString& extension);
    QString otherPlainTextExtension() const { return m_otherPlainTextExtension; }
    void setOtherPlainTextExtension(const QString& extension);
    bool canChooseDraftPlainTextExtension() const { return isPlainTextFormat(m_draftFileFormat); }
    bool canChooseOtherPlainTextExtension() const { return isPlainTextFormat(m_otherFileFormat); }
    bool canFilterByCollection() const { return m_syncsDraftFolder || m_syncsOtherTextFiles; }
    bool canChooseCollection() const { return canFilterByCollection() && m_syncsOnlyDocumentsInCollection; }
    bool disassociateRequested() const { return m_disassociate; }
    const QList<qint64>& deletedDocMappedIDs() const { return m_deletedDocMappedIDs; }
    const QStringList& linksLeadingOutsideFolder() const { return m_linksLeadingOutside; }

    // The pop-ups' lists and choices (kept also while the sheet is not loaded).
    void updateImportDestinationPopUp();
    void updateCollectionsPopUp();
    const QList<DestinationEntry>& importDestinations() const { return m_destinations; }
    const QList<PLMFolderSyncProjectPort::Collection>& collectionEntries() const { return m_collections; }
    void selectDestinationGroupWithUUID(const QString& uuid);
    void selectCollectionWithIdentifier(const QString& identifier);
    QString selectedDestinationUUID() const { return m_selectedDestination; }
    QString selectedCollectionIdentifier() const { return m_selectedCollection; }

    // --- Quick tests ----------------------------------------------------------------------------------------

    // Whether a sync may start now; reads only (the command's validation asks it).
    static bool canSyncImmediatelyForProject(const PLMFolderSyncProjectPort& project);
    // Whether the folder holds changes the project lacks (a missing folder switches the automatic check off).
    static bool externalFolderContainsUpdatesForProject(PLMFolderSyncProjectPort& project);
    // Whether the project holds changes the folder lacks; saves the project first.
    static bool mainDocumentNeedsToUpdateExternalFolder(PLMFolderSyncProjectPort& project);

    // --- The run ----------------------------------------------------------------------------------------------

    // A whole run; saveSettings: save the settings afterwards when deleted numbers were used. False when it
    // did not run through (invalid folder, cancelled, errors).
    bool syncProjectWithFolderAndSaveSettingsIfNecessary(bool saveSettings);
    void loadDraftDocuments();
    void loadOtherTextDocuments();
    void checkExternalFolder_isDraft_foundDuplicates_containsSubdirectories(
        const QString& folder, bool isDraft, bool* foundDuplicates, bool* containsSubdirectories);
    bool syncDocInfo_index_isDraftItem_onlyIfInContainedInCollectionBinderDocuments_changedBinderDocument(
        SyncEntry& entry, qsizetype index, bool isDraft, const std::optional<PLMBinderDocumentList>& filter,
        PLMBinderDocumentPointer* changed);
    std::optional<platform::MutableAttributedString>
    attributedStringFromFile_originalText_isDraft_treatAsScriptFileIfAmbiguous(const QString& path,
        const std::optional<platform::AttributedString>& originalText, bool isDraft, bool treatAsScript);
    bool writeAttributedString_toFile_createdDate_modifiedDate_isDraftItem(const platform::AttributedString& text,
        const QString& path, const QDateTime& created, const QDateTime& modified, bool isDraft);
    void moveFileToExternalTrashFolder(const QString& path);
    bool createExternalTrashFolderIfNecessary();
    bool rootFolderContainsUnsupportedFilesOrSubirectories() const;
    const QList<SyncEntry>& draftEntries() const { return m_draftEntries; }
    const QList<SyncEntry>& otherEntries() const { return m_otherEntries; }

    // --- The sheet --------------------------------------------------------------------------------------------

    QDialog* window();
    bool isWindowLoaded() const { return m_window != nullptr; }
    Pane currentPane() const { return m_pane; }
    void selectPane(Pane pane);
    void prepareForBecomingSheet();
    void prepareForImmediateSync();
    void showChangesDetectedInExternalFolderPane();
    void syncProjectWithFolderImmediatelyAndClose();
    void beginSheet();
    void endSheet();
    bool isSheetShown() const;
    void chooseFolder();
    void clearFolder();
    void syncOrClose();
    void cancel();
    void showHelp();
    void updateButtons();
    void updateSyncButtonTitle();
    QString syncButtonTitle() const;
    bool cancelButtonIsEnabled() const;
    bool cancelButtonIsHidden() const { return m_cancelHidden; }
    QString progressText() const { return m_progressText; }
    // The bar (0 of 0: indeterminate).
    qsizetype progressValue() const { return m_progressValue; }
    qsizetype progressMaximum() const { return m_progressMaximum; }
    QString errorTitle() const { return m_errorTitle; }
    QString errorDescription() const { return m_errorDescription; }
    QString changesDetectedText() const { return m_changesDetectedText; }

    // --- What the project asks -----------------------------------------------------------------------------

    void orderFrontFolderSyncingSheet() override;
    void orderFrontFolderSyncingSheetAndSyncImmediately() override;
    bool canSyncImmediately() const override;
    void checkForExternalSyncFolderChanges() override;
    bool checkExternalSyncFolderNeedsUpdating() override;

private:
    static bool isPlainTextFormat(quint64 format) { return format == PlainText || format == Fountain; }
    bool optionKeyIsDown() const;
    void setDefaultsForProjectWithoutSettings();
    QString targetFolderPath(bool isDraft) const;
    quint64 formatForSide(bool isDraft) const { return isDraft ? m_draftFileFormat : m_otherFileFormat; }
    bool syncsSide(bool isDraft) const { return isDraft ? m_syncsDraftFolder : m_syncsOtherTextFiles; }
    bool isInTrash(const PLMBinderDocumentPointer& item) const;
    void showProgress(const QString& text);
    void showError(const QString& title, const QString& description, bool hideCancel);
    // One pass of the event loop, without the user's input (the run is modal).
    void pumpEvents();
    bool moveFile(const QString& from, const QString& to);
    bool deleteFile(const QString& path);
    // The journal of what runs did to the folder before the project was saved ("Settings/User").
    PLMFolderSyncJournal journal() const;
    // Removes the item folders of items the saved project lacks whose texts files of the folder bring in again.
    void removeItemFoldersOfTextsThatComeInAgain(const QList<QPair<qint64, QString>>& numbersAndItems);
    // What a run ended before its end left behind: numbers the saved project lacks go back to their items,
    // half-made replacements are finished. Then, once the project is saved, the journal goes.
    void resumeFromJournal();
    QString uniqueSyncedText(const platform::AttributedString& text) const;
    bool contentsAreEqual(const platform::AttributedString& first, const platform::AttributedString& second) const;
    void buildWindow();
    void refreshControls();
    void refreshPopUps();
    void takeControlValues();

    std::unique_ptr<PLMFolderSyncProjectPort> m_project;

    // Settings shown in the sheet.
    bool m_syncsWithExternalFolder = true;
    QString m_folderPath;
    bool m_syncsDraftFolder = true;
    bool m_syncsOtherTextFiles = false;
    bool m_syncsOnlyDocumentsInCollection = false;
    bool m_usesFileNumbering = true;
    bool m_takesSnapshots = true;
    bool m_automaticallyCheckForChanges = true;
    bool m_importShowsContainersOnly = true;
    bool m_plainTextAddsParagraphPadding = true;
    quint64 m_draftFileFormat = RTF;
    quint64 m_otherFileFormat = RTF;
    QString m_draftPlainTextExtension = QStringLiteral("txt");
    QString m_otherPlainTextExtension = QStringLiteral("txt");
    bool m_disassociate = false;
    QList<qint64> m_deletedDocMappedIDs;
    // Files of the sync folder that lead outside it (links), skipped by the last scan.
    QStringList m_linksLeadingOutside;
    qint64 m_highestMappedID = -1;
    // A number could not be written into the journal: the run writes no file that would carry it.
    bool m_journalFailed = false;
    qint64 m_nextSyncNumber = 0;

    QList<DestinationEntry> m_destinations;
    QList<PLMFolderSyncProjectPort::Collection> m_collections;
    QString m_selectedDestination;
    QString m_selectedCollection;

    QList<SyncEntry> m_draftEntries;
    QList<SyncEntry> m_otherEntries;

    // The sheet.
    // Made without a parent; as a sheet the project window becomes its parent (and deletes it with itself).
    QPointer<QDialog> m_window;
    Pane m_pane = Pane::Sync;
    bool m_cancelHidden = false;
    bool m_refreshing = false;
    QString m_progressText;
    qsizetype m_progressMaximum = 0;
    qsizetype m_progressValue = 0;
    QString m_errorTitle;
    QString m_errorDescription;
    QString m_changesDetectedText;
    platform::ObserverToken m_flagsObserver;
    struct Controls;
    std::unique_ptr<Controls> m_controls;
};
