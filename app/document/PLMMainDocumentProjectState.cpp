// The document's answers that its parts give: identity and dates, the binder's flat lists, the main window's
// state, the lock and opening, the UI settings, backups, the binder's services and the import readers' options.
#include "PLMMainDocument.h"

// Answers questions about the project by passing each call to the member that keeps the state,
// such as m_projectData, m_items, m_searchIndex, m_backups or m_importServices, so no state is
// held here. Some getters read m_projectData.projectContents() directly while the matching setter
// goes through another member. Changes should therefore use the setters and not the contents.
QString PLMMainDocument::uniqueIdentifier() const
{
    return m_projectData.uniqueIdentifier();
}

// Comes from the stored project contents, whereas uniqueIdentifier() is answered by m_projectData
// itself, so the two should not be swapped for one another.
QString PLMMainDocument::projectIdentifier() const
{
    return m_projectData.projectContents().projectIdentifier;
}

QDateTime PLMMainDocument::modifiedDate() const
{
    return m_projectData.projectContents().modifiedDate;
}

QString PLMMainDocument::modifiedUUID() const
{
    return m_projectData.projectContents().modifiedUUID;
}

// The caller gets a plain pointer and does not own the tree, so it must not delete it.
PLMBinderTree* PLMMainDocument::binderController() const
{
    return m_items.binderController();
}

// Passes -1 in place of a tab number, as the custom metadata command does before it opens its own
// editor.
void PLMMainDocument::orderFrontProjectSettingsSheet()
{
    orderFrontProjectSettingsSheetWithSelectedTab(-1);
}

// Returns a modifiable reference, so edits bypass any setter, and nothing here marks the document
// as changed.
QVariantMap& PLMMainDocument::favoritesLists()
{
    return m_menus.favoritesLists();
}

double PLMMainDocument::autosavePeriod() const
{
    return m_autosavePeriod.autosavePeriod();
}

// This list and its filtered variants are returned by value, so a caller can loop over one while
// the binder changes, but must ask again to see items added since.
PLMBinderDocumentList PLMMainDocument::allBinderDocuments() const
{
    return m_items.allBinderDocuments();
}

PLMBinderDocumentList PLMMainDocument::allBinderDocumentsExcludingDraftAndTrashedItems() const
{
    return m_items.allBinderDocumentsExcludingDraftAndTrashedItems();
}

PLMBinderDocumentList PLMMainDocument::allBinderDocumentsExcludingTrashedItems() const
{
    return m_items.allBinderDocumentsExcludingTrashedItems();
}

PLMBinderDocumentList PLMMainDocument::allTextBinderDocuments() const
{
    return m_items.allTextBinderDocuments();
}

PLMBinderDocumentList PLMMainDocument::allTextBinderDocumentsExcludingTrashedItems() const
{
    return m_items.allTextBinderDocumentsExcludingTrashedItems();
}

// The table is returned by reference; copy it if its contents must stay the same across later
// index updates.
const PLMSearchIndexStringsTable& PLMMainDocument::searchIndexStrings() const
{
    return m_searchIndex.searchIndexStrings();
}

void PLMMainDocument::setSearchIndexStrings(const PLMSearchIndexStringsTable& strings)
{
    m_searchIndex.setSearchIndexStrings(strings);
}

// The title is not among these strings. A renamed item goes through
// updateSearchIndexStringsWithNewTitle_forBinderDocument instead.
void PLMMainDocument::setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
    const Pointer& item, const QString& text, const QString& synopsis, const QString& notes, const QString& comments)
{
    m_searchIndex.setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        item, text, synopsis, notes, comments);
}

void PLMMainDocument::updateSearchIndexStringsWithNewTitle_forBinderDocument(const QString& title, const Pointer& item)
{
    m_searchIndex.updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
}

// Whoever keeps the returned pointer shares ownership, and so keeps the controller alive after the
// document lets go of it.
std::shared_ptr<platform::WindowController> PLMMainDocument::mainWindowController() const
{
    return m_mainWindow.mainWindowController();
}

bool PLMMainDocument::hasFinishedLoading() const
{
    return m_opening.hasFinishedLoading();
}

bool PLMMainDocument::isLoadingInterface() const
{
    return m_opening.isLoadingInterface();
}

bool PLMMainDocument::isClosing() const
{
    return m_mainWindow.isClosing();
}

QString PLMMainDocument::typeIdentifierForBinderDocument_resolvingAliases(
    const Pointer& item, bool resolveAliases) const
{
    return m_items.typeIdentifierForBinderDocument_resolvingAliases(item, resolveAliases);
}

void PLMMainDocument::forceUISettingsSave()
{
    m_saver.forceUISettingsSave();
}

void PLMMainDocument::setClearUISettingsOnClose(bool clear)
{
    m_saver.setClearUISettingsOnClose(clear);
}

bool PLMMainDocument::isExcludedFromAutomaticBackups() const
{
    return m_backups.isExcludedFromAutomaticBackups();
}

void PLMMainDocument::setExcludedFromAutomaticBackups(bool excluded)
{
    m_backups.setExcludedFromAutomaticBackups(excluded);
}

bool PLMMainDocument::usesCustomBackupFolder() const
{
    return m_backups.usesCustomBackupFolder();
}

void PLMMainDocument::setUsesCustomBackupFolder(bool uses)
{
    m_backups.setUsesCustomBackupFolder(uses);
}

QString PLMMainDocument::customBackupFolderPath() const
{
    return m_backups.customBackupFolderPath();
}

void PLMMainDocument::setCustomBackupFolderPath(const QString& path)
{
    m_backups.setCustomBackupFolderPath(path);
}

// Read straight from the stored backup settings, while the folder path and the flags beside it are
// answered by m_backups.
QByteArray PLMMainDocument::customBackupFolderBookmarkData() const
{
    return m_projectData.projectContents().backupSettings.customBackupFolderBookmarkData;
}

bool PLMMainDocument::performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles)
{
    return m_backups.performAutomaticBackupIfNecessary_excludeMobileFiles(automatic, excludeMobileFiles);
}

// Leaves the choice about mobile files to m_backups; use the longer form to decide it in the call.
bool PLMMainDocument::performAutomaticBackupIfNecessary(bool automatic)
{
    return m_backups.performAutomaticBackupIfNecessary(automatic);
}

qint64 PLMMainDocument::defaultLabelTag() const
{
    return m_metadataModels.labelAndStatusModel().defaultLabelTag();
}

qint64 PLMMainDocument::defaultStatusTag() const
{
    return m_metadataModels.labelAndStatusModel().defaultStatusTag();
}

QString PLMMainDocument::templateBinderDocumentsFolderUUID() const
{
    return m_projectData.projectContents().templateFolderUUID;
}

// Goes through m_menus although the getter reads the project contents, so writing the contents
// directly would bypass the menus.
void PLMMainDocument::setTemplateBinderDocumentsFolderUUID(const QString& uuid)
{
    m_menus.setTemplateBinderDocumentsFolderUUID(uuid);
}

// The list is a copy, so editing it changes nothing in the project. Changes go through
// setCustomMetaDataList, which also cleans the values against the new fields.
QVariantList PLMMainDocument::customMetaDataList() const
{
    return m_projectData.projectContents().customMetaDataList;
}

// The result may be empty, so test it before reading the keyword.
std::optional<PLMKeywordInfo> PLMMainDocument::keywordWithID(qint64 keywordID) const
{
    return m_projectData.keywordWithID(keywordID);
}

// Asks for the elements with their colors; call FDXScriptElementsIncludingColors(false) to choose
// otherwise.
QList<QVariantMap> PLMMainDocument::FDXScriptElements() const
{
    return FDXScriptElementsIncludingColors(true);
}

// The null string tells the sheet's command that there is no old script file to start from.
void PLMMainDocument::orderFrontConvertScriptFormatSheet()
{
    orderFrontConvertScriptFormatSheetWithOldScriptFile(QString());
}

QVariantMap PLMMainDocument::RTFImportAttributes() const
{
    return m_importServices.RTFImportAttributes();
}

QVariantMap PLMMainDocument::RTFFolderSyncingAttributes() const
{
    return m_importServices.RTFFolderSyncingAttributes();
}

QVariantMap PLMMainDocument::docxImportOptions() const
{
    return m_importServices.docxImportOptions();
}

const QMap<QString, qint64>& PLMMainDocument::externalFolderSyncIDMap() const
{
    return m_projectData.externalFolderSyncIDMap();
}

// The number comes first here, although the map is keyed by the item's unique ID and holds the
// number as its value.
void PLMMainDocument::setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid)
{
    m_projectData.setExternalFolderSyncID_forBinderUniqueID(number, uuid);
}

void PLMMainDocument::clearExternalFolderSyncIDMap()
{
    m_projectData.clearExternalFolderSyncIDMap();
}
