#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectLegacyCopyPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "platform/appkit/CommandId.h"

class PLMProjectPort;

// What the engines, widgets and panes read of an open project: its items and their texts, synopses,
// titles, metadata and placeholders, the keywords, the collections, the targets and the display options.
// It also is the project's answer to the binder's and the metadata models' questions (the interfaces it
// extends). The project document implements it (app/document/PLMMainDocument.h); callers hold a
// PLMProjectPort, never the document itself.
class PLM_EXPORT PLMProjectModelPort : public PLMProjectNotificationsPort,
                                       public PLMBinderProjectPort,
                                       public PLMBinderMetadataPort,
                                       public PLMMetadataProjectPort {
public:
    virtual ~PLMProjectModelPort();

    // This part of a project (null for null).
    static PLMProjectModelPort& of(PLMProjectPort& project);
    static const PLMProjectModelPort& of(const PLMProjectPort& project);
    static PLMProjectModelPort* of(PLMProjectPort* project);
    static const PLMProjectModelPort* of(const PLMProjectPort* project);

    // Asked by more than one of the interfaces above; one answer for all.
    const void* notificationObject() const override = 0;
    void setHasChanges(bool hasChanges) override = 0;
    platform::UndoManager* undoManager() override = 0;

    // Whether the project answers the command (its registered commands, the platform document's among them).
    virtual bool registersCommand(const platform::CommandId& action) const = 0;
};
