/*
 * Holds a table of plain pointers, one per part of a project, that separates asking for a part
 * from knowing the object behind it. A new table is all null, and slots are filled one at a time,
 * so the answer for a part can change while the project is being set up. The pointers carry no
 * ownership and nothing here checks or clears them.
 */
#pragma once

// Which object answers each part of a project. The project fills it in as it makes the objects that own the
// parts' state; a part left null is answered by the project itself. Part::of() reads it, so a caller that
// takes one part reaches its owner without knowing which object that is.

class PLMProjectDocumentPort;
// Names are enough for pointer members, so including this header pulls in none of the port
// headers. Code that stores an owner in a slot needs the full definition of the owner's class,
// since converting to a base pointer depends on it.
class PLMProjectPathPort;
class PLMProjectModelsPort;
class PLMProjectMetadataModelsPort;
class PLMProjectDisplayOptionsPort;
class PLMProjectBinderPort;
class PLMProjectUIStatesPort;
class PLMProjectNotificationsPort;
class PLMProjectFoldersPort;
class PLMProjectBackupsPort;
class PLMProjectChangesPort;
class PLMItemChangesPort;
class PLMProjectUndoPort;
class PLMImportProjectPort;
class PLMProjectLegacyCopyPort;
class PLMProjectTargetValuesPort;
class PLMProjectDisplayPort;
class PLMProjectItemsPort;
class PLMProjectMainWindowPort;
class PLMProjectTextMenusPort;
class PLMItemTextQueriesPort;
class PLMProjectMenusPort;
class PLMItemIconsPort;
class PLMProjectObjectsPort;
class PLMProjectFormatsPort;
class PLMProjectSearchStringsPort;
class PLMItemFilesPort;
class PLMProjectSavingPort;
class PLMItemTextStoragesPort;
class PLMProjectSnapshotsPort;
class PLMItemEditsPort;
class PLMBinderProjectPort;
class PLMBinderMetadataPort;
class PLMMetadataProjectPort;
class PLMKeywordLookup;
class PLMProjectTargetsPort;
class PLMProjectScriptFormatsPort;
class PLMProjectImportExportPort;
class PLMProjectStylesPort;
class PLMProjectIndexWritesPort;

// Copying the table copies only addresses. An object named here must outlive its use through the
// slot, or the slot must be set back to null first. One object may fill several slots, and their
// addresses can then differ, because each points at a different base of that object.
struct PLMProjectPartOwners {
    PLMProjectDocumentPort* projectDocument = nullptr;
    PLMProjectPathPort* projectPath = nullptr;
    PLMProjectModelsPort* projectModels = nullptr;
    PLMProjectMetadataModelsPort* projectMetadataModels = nullptr;
    PLMProjectDisplayOptionsPort* projectDisplayOptions = nullptr;
    PLMProjectBinderPort* projectBinder = nullptr;
    PLMProjectUIStatesPort* projectUIStates = nullptr;
    // Observers match notifications by the object this part reports, so any owner set here must
    // report the same pointer that the posters use.
    PLMProjectNotificationsPort* projectNotifications = nullptr;
    PLMProjectFoldersPort* projectFolders = nullptr;
    PLMProjectBackupsPort* projectBackups = nullptr;
    PLMProjectChangesPort* projectChanges = nullptr;
    PLMItemChangesPort* itemChanges = nullptr;
    PLMProjectUndoPort* projectUndo = nullptr;
    PLMImportProjectPort* importProject = nullptr;
    PLMProjectLegacyCopyPort* projectLegacyCopy = nullptr;
    PLMProjectTargetValuesPort* projectTargetValues = nullptr;
    PLMProjectDisplayPort* projectDisplay = nullptr;
    PLMProjectItemsPort* projectItems = nullptr;
    PLMProjectMainWindowPort* projectMainWindow = nullptr;
    PLMProjectTextMenusPort* projectTextMenus = nullptr;
    PLMItemTextQueriesPort* itemTextQueries = nullptr;
    PLMProjectMenusPort* projectMenus = nullptr;
    PLMItemIconsPort* itemIcons = nullptr;
    PLMProjectObjectsPort* projectObjects = nullptr;
    PLMProjectFormatsPort* projectFormats = nullptr;
    PLMProjectSearchStringsPort* projectSearchStrings = nullptr;
    PLMItemFilesPort* itemFiles = nullptr;
    PLMProjectSavingPort* projectSaving = nullptr;
    PLMItemTextStoragesPort* itemTextStorages = nullptr;
    PLMProjectSnapshotsPort* projectSnapshots = nullptr;
    PLMItemEditsPort* itemEdits = nullptr;
    // PLMProjectModelPort extends this interface and the next two, yet each has its own slot:
    // filling one leaves the others unchanged.
    PLMBinderProjectPort* binderProject = nullptr;
    PLMBinderMetadataPort* binderMetadata = nullptr;
    PLMMetadataProjectPort* metadataProject = nullptr;
    PLMKeywordLookup* keywordLookup = nullptr;
    PLMProjectTargetsPort* projectTargets = nullptr;
    PLMProjectScriptFormatsPort* projectScriptFormats = nullptr;
    PLMProjectImportExportPort* projectImportExport = nullptr;
    PLMProjectStylesPort* projectStyles = nullptr;
    PLMProjectIndexWritesPort* projectIndexWrites = nullptr;
};
