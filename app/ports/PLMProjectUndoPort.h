#pragma once

#include "app/PlumenerExport.h"

class PLMProjectPort;
namespace platform {
class UndoManager;
}

// The project's undo manager; for the editors and commands that register undoable steps or group them.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectUndoPort {
public:
    virtual ~PLMProjectUndoPort();

    // This part of a project (null for null).
    static PLMProjectUndoPort& of(PLMProjectPort& project);
    static const PLMProjectUndoPort& of(const PLMProjectPort& project);
    static PLMProjectUndoPort* of(PLMProjectPort* project);
    static const PLMProjectUndoPort* of(const PLMProjectPort* project);

    // The project's undo manager; nullptr when there is none.
    virtual platform::UndoManager* undoManager() = 0;
};
