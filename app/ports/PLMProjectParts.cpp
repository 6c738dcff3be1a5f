/*
 * Turns a project into the parts its callers use, and a document or binder port back into its
 * project. The parts' of() functions are generated by two macros in four overloads each: by
 * reference and by pointer, const and not. The way back is a dynamic cast, so its result can be
 * null and has to be tested. Nothing is cached here: an owned part is read from partOwners() at
 * each call, so the project must have set its owners before the first one. The notification
 * functions at the end reuse the same lookup.
 */
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/ports/PLMProjectLoadingPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPrintingPort.h"
#include "app/ports/PLMProjectRecentsPort.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/ports/PLMProjectStylesPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/ports/PLMProjectWritingSessionPort.h"

// A part is either the project itself (of() is the upcast) or an object the project owns, which the project
// names in its part owners. Both are done here, where the whole project is known, so that a caller needs only
// the header of the part it uses.

PLMProjectDocumentPort::~PLMProjectDocumentPort() = default;
// The only virtual function of this class that is not pure, so under the Itanium C++ ABI its
// out-of-line definition decides where the vtable and type information go: here, once. Defined
// inline, they would be emitted in every translation unit that needs them. Since the destructor is
// virtual and this part is the project itself, deleting through the part's pointer would destroy
// the whole project; a pointer from of() is for use only, never for ownership.
PLMProjectPathPort::~PLMProjectPathPort() = default;
PLMProjectModelsPort::~PLMProjectModelsPort() = default;
PLMProjectMetadataModelsPort::~PLMProjectMetadataModelsPort() = default;
PLMProjectDisplayOptionsPort::~PLMProjectDisplayOptionsPort() = default;
PLMProjectBinderPort::~PLMProjectBinderPort() = default;
PLMProjectUIStatesPort::~PLMProjectUIStatesPort() = default;
PLMProjectNotificationsPort::~PLMProjectNotificationsPort() = default;
PLMProjectFoldersPort::~PLMProjectFoldersPort() = default;
PLMProjectBackupsPort::~PLMProjectBackupsPort() = default;
PLMProjectChangesPort::~PLMProjectChangesPort() = default;
// The PLMItem prefix does not tell how a part is reached: PLMItemChangesPort is an object the
// project owns, while PLMItemFilesPort is the project itself. The list of macro lines below
// decides it.
PLMItemChangesPort::~PLMItemChangesPort() = default;
PLMProjectUndoPort::~PLMProjectUndoPort() = default;
PLMImportProjectPort::~PLMImportProjectPort() = default;
PLMProjectLegacyCopyPort::~PLMProjectLegacyCopyPort() = default;
PLMProjectTargetValuesPort::~PLMProjectTargetValuesPort() = default;
PLMProjectDisplayPort::~PLMProjectDisplayPort() = default;
PLMProjectItemsPort::~PLMProjectItemsPort() = default;
PLMProjectMainWindowPort::~PLMProjectMainWindowPort() = default;
PLMProjectTextMenusPort::~PLMProjectTextMenusPort() = default;
PLMItemTextQueriesPort::~PLMItemTextQueriesPort() = default;
PLMProjectMenusPort::~PLMProjectMenusPort() = default;
PLMItemIconsPort::~PLMItemIconsPort() = default;
PLMProjectObjectsPort::~PLMProjectObjectsPort() = default;
PLMProjectFormatsPort::~PLMProjectFormatsPort() = default;
PLMProjectSearchStringsPort::~PLMProjectSearchStringsPort() = default;
PLMItemFilesPort::~PLMItemFilesPort() = default;
PLMProjectSavingPort::~PLMProjectSavingPort() = default;
PLMItemTextStoragesPort::~PLMItemTextStoragesPort() = default;
PLMProjectSnapshotsPort::~PLMProjectSnapshotsPort() = default;
PLMItemEditsPort::~PLMItemEditsPort() = default;
PLMProjectScriptFormatsPort::~PLMProjectScriptFormatsPort() = default;
PLMProjectImportExportPort::~PLMProjectImportExportPort() = default;
PLMProjectStylesPort::~PLMProjectStylesPort() = default;
PLMProjectIndexWritesPort::~PLMProjectIndexWritesPort() = default;
PLMProjectLoadingPort::~PLMProjectLoadingPort() = default;
PLMProjectWritingSessionPort::~PLMProjectWritingSessionPort() = default;
PLMProjectPrintingPort::~PLMProjectPrintingPort() = default;
PLMProjectBookmarkListPort::~PLMProjectBookmarkListPort() = default;
PLMProjectRecentsPort::~PLMProjectRecentsPort() = default;
PLMProjectCustomIconsPort::~PLMProjectCustomIconsPort() = default;

// For a part that PLMProjectPort inherits. The return is an implicit derived-to-base conversion,
// so it costs no lookup, and a Part that is not an accessible, unambiguous base fails to compile.
// The pointer overloads need no null test, because the language converts a null project to a null
// part. With several bases the part may lie at an offset inside the project, so its address can
// differ from the project's; compare typed pointers, not raw addresses.
#define PLM_PROJECT_PART_OF(Part)                                                                                      \
    Part& Part::of(PLMProjectPort& project)                                                                            \
    {                                                                                                                  \
        return project;                                                                                                \
    }                                                                                                                  \
    const Part& Part::of(const PLMProjectPort& project)                                                                \
    {                                                                                                                  \
        return project;                                                                                                \
    }                                                                                                                  \
    Part* Part::of(PLMProjectPort* project)                                                                            \
    {                                                                                                                  \
        return project;                                                                                                \
    }                                                                                                                  \
    const Part* Part::of(const PLMProjectPort* project)                                                                \
    {                                                                                                                  \
        return project;                                                                                                \
    }

// A part the project hands out: the object that owns its state.
#define PLM_PROJECT_PART_OWNED(Part, owner)                                                                            \
    Part& Part::of(PLMProjectPort& project)                                                                            \
    {                                                                                                                  \
        return *project.partOwners().owner;                                                                            \
    }                                                                                                                  \
    const Part& Part::of(const PLMProjectPort& project)                                                                \
    {                                                                                                                  \
        return *project.partOwners().owner;                                                                            \
    }                                                                                                                  \
    Part* Part::of(PLMProjectPort* project)                                                                            \
    {                                                                                                                  \
        return project ? project->partOwners().owner : nullptr;                                                        \
    }                                                                                                                  \
    const Part* Part::of(const PLMProjectPort* project)                                                                \
    {                                                                                                                  \
        return project ? project->partOwners().owner : nullptr;                                                        \
    }

// One line for each part, and the macro must match how the project provides it: PART_OF for a base
// class, PART_OWNED with the name of the pointer in PLMProjectPartOwners. For example,
// PLMProjectSavingPort::of(project) becomes *project.partOwners().projectSaving. The reference
// overloads dereference that pointer, so it must be set by then; the pointer overloads return null
// for a null project and pass on a null owner as it is. A part can move from one macro to the
// other without a change in its callers, as the four signatures are the same.
PLM_PROJECT_PART_OF(PLMProjectDocumentPort)
PLM_PROJECT_PART_OF(PLMProjectPathPort)
PLM_PROJECT_PART_OWNED(PLMProjectModelsPort, projectModels)
PLM_PROJECT_PART_OWNED(PLMProjectMetadataModelsPort, projectMetadataModels)
PLM_PROJECT_PART_OWNED(PLMProjectDisplayOptionsPort, projectDisplayOptions)
PLM_PROJECT_PART_OWNED(PLMProjectBinderPort, projectBinder)
PLM_PROJECT_PART_OF(PLMProjectUIStatesPort)
PLM_PROJECT_PART_OF(PLMProjectNotificationsPort)
PLM_PROJECT_PART_OF(PLMProjectFoldersPort)
PLM_PROJECT_PART_OWNED(PLMProjectBackupsPort, projectBackups)
PLM_PROJECT_PART_OWNED(PLMProjectChangesPort, projectChanges)
PLM_PROJECT_PART_OWNED(PLMItemChangesPort, itemChanges)
PLM_PROJECT_PART_OF(PLMProjectUndoPort)
PLM_PROJECT_PART_OWNED(PLMImportProjectPort, importProject)
PLM_PROJECT_PART_OWNED(PLMProjectLegacyCopyPort, projectLegacyCopy)
PLM_PROJECT_PART_OWNED(PLMProjectTargetValuesPort, projectTargetValues)
PLM_PROJECT_PART_OWNED(PLMProjectDisplayPort, projectDisplay)
PLM_PROJECT_PART_OWNED(PLMProjectItemsPort, projectItems)
PLM_PROJECT_PART_OWNED(PLMProjectMainWindowPort, projectMainWindow)
PLM_PROJECT_PART_OWNED(PLMProjectTextMenusPort, projectTextMenus)
PLM_PROJECT_PART_OWNED(PLMItemTextQueriesPort, itemTextQueries)
PLM_PROJECT_PART_OWNED(PLMProjectMenusPort, projectMenus)
PLM_PROJECT_PART_OWNED(PLMItemIconsPort, itemIcons)
PLM_PROJECT_PART_OWNED(PLMProjectObjectsPort, projectObjects)
PLM_PROJECT_PART_OWNED(PLMProjectFormatsPort, projectFormats)
PLM_PROJECT_PART_OWNED(PLMProjectSearchStringsPort, projectSearchStrings)
PLM_PROJECT_PART_OF(PLMItemFilesPort)
PLM_PROJECT_PART_OWNED(PLMProjectSavingPort, projectSaving)
PLM_PROJECT_PART_OWNED(PLMItemTextStoragesPort, itemTextStorages)
PLM_PROJECT_PART_OWNED(PLMProjectSnapshotsPort, projectSnapshots)
PLM_PROJECT_PART_OWNED(PLMItemEditsPort, itemEdits)
PLM_PROJECT_PART_OF(PLMBinderProjectPort)
PLM_PROJECT_PART_OF(PLMBinderMetadataPort)
PLM_PROJECT_PART_OF(PLMMetadataProjectPort)
PLM_PROJECT_PART_OWNED(PLMKeywordLookup, keywordLookup)
PLM_PROJECT_PART_OWNED(PLMProjectTargetsPort, projectTargets)
PLM_PROJECT_PART_OWNED(PLMProjectScriptFormatsPort, projectScriptFormats)
PLM_PROJECT_PART_OWNED(PLMProjectImportExportPort, projectImportExport)
PLM_PROJECT_PART_OWNED(PLMProjectStylesPort, projectStyles)
PLM_PROJECT_PART_OWNED(PLMProjectIndexWritesPort, projectIndexWrites)
PLM_PROJECT_PART_OWNED(PLMProjectLoadingPort, projectLoading)
PLM_PROJECT_PART_OWNED(PLMProjectWritingSessionPort, projectWritingSession)
PLM_PROJECT_PART_OWNED(PLMProjectPrintingPort, projectPrinting)
PLM_PROJECT_PART_OWNED(PLMProjectBookmarkListPort, projectBookmarkList)
PLM_PROJECT_PART_OWNED(PLMProjectRecentsPort, projectRecents)
PLM_PROJECT_PART_OWNED(PLMProjectCustomIconsPort, projectCustomIcons)
PLM_PROJECT_PART_OF(PLMProjectModelPort)
PLM_PROJECT_PART_OF(PLMProjectCommandsPort)
PLM_PROJECT_PART_OF(PLMProjectStorePort)

PLMProjectPort* PLMProjectDocumentPort::projectOf(platform::Document* document)
{
    // A checked downcast: null for a null document as well as for a document that is not a
    // project.
    return PLMProjectPort::of(document);
}

// The result shares ownership with the document passed in, so holding it keeps the document alive.
// Going through the raw pointer overload and wrapping its result in a new shared_ptr would create
// a second, independent owner and delete the document twice. For an empty pointer or another kind
// of document the result is empty.
std::shared_ptr<PLMProjectPort> PLMProjectDocumentPort::projectOf(const std::shared_ptr<platform::Document>& document)
{
    return std::dynamic_pointer_cast<PLMProjectPort>(document);
}

// The reverse of PLMBinderProjectPort::of(): a project passed through of() and then through here
// comes back as the same pointer. The cast is checked at run time because something other than a
// project may implement the port; the answer is then null, as it is for a null port.
PLMProjectPort* PLMBinderProjectPort::projectOf(PLMBinderProjectPort* port)
{
    return dynamic_cast<PLMProjectPort*>(port);
}

// Gives the pointer that identifies a project in notifications, or null without a project. It asks
// notificationObject() instead of using the address of the notifications part, which may differ
// from the project's own and would then match nothing. The pointer is an identity only: it does
// not keep the project alive.
const void* PLMProjectNotificationObject(const PLMProjectPort* project)
{
    return project ? PLMProjectNotificationsPort::of(project)->notificationObject() : nullptr;
}

const void* PLMProjectNotificationObject(const PLMProjectPort& project)
{
    // A reference cannot be null, so there is no test here; for the same project both overloads
    // give the same answer.
    return PLMProjectNotificationsPort::of(project).notificationObject();
}
