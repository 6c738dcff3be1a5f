#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>

class PLMProjectPort;

// Marking the project changed and holding automatic work during a modal operation; for the editors and
// engines that change the project (an item's changes: PLMItemChangesPort; the session's counts and writing
// history: PLMProjectWritingSessionPort; the undo manager: PLMProjectUndoPort).
// The project's change tracker (PLMProjectChangeTracker, which the project document owns) implements it; a
// caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectChangesPort {
public:
    virtual ~PLMProjectChangesPort();

    // This part of a project (null for null).
    static PLMProjectChangesPort& of(PLMProjectPort& project);
    static const PLMProjectChangesPort& of(const PLMProjectPort& project);
    static PLMProjectChangesPort* of(PLMProjectPort* project);
    static const PLMProjectChangesPort* of(const PLMProjectPort* project);

    // Marks the project changed (autosave, window edited mark).
    virtual void setHasChanges(bool hasChanges) = 0;

    virtual void setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState) = 0;

    // While held (a modal operation on the project runs), no automatic save is armed and the mobile folder is
    // not checked; releasing re-arms the save.
    virtual void setAutomaticWorkHeld(bool held) = 0;
};
