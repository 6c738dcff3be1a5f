#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/ports/PLMProjectUndoPort.h"

class PLMProjectPort;

// What the engines, widgets, panes and the window ask an open project to do: make, move, change and delete
// items and their texts (each change undoable through the project's undo manager), and the project's
// commands (its sheets, icon, script-format, snapshot, import and export commands) that the window's menus
// route to it (the targets' setters and the changed marks, included here for its callers, are their own parts:
// PLMProjectTargetsPort, PLMProjectChangesPort, PLMItemChangesPort).
// The project document implements it (app/document/PLMMainDocument.h).
class PLM_EXPORT PLMProjectCommandsPort : public PLMProjectUndoPort {
public:
    virtual ~PLMProjectCommandsPort();

    // This part of a project (null for null).
    static PLMProjectCommandsPort& of(PLMProjectPort& project);
    static const PLMProjectCommandsPort& of(const PLMProjectPort& project);
    static PLMProjectCommandsPort* of(PLMProjectPort* project);
    static const PLMProjectCommandsPort* of(const PLMProjectPort* project);
};
