#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>

class PLMProjectPort;

// Marking the project changed, the session's counts and writing history, and holding automatic work during
// a modal operation; for the editors and engines that change the project (an item's changes:
// PLMItemChangesPort; the undo manager: PLMProjectUndoPort).
// The project document implements it; a caller holding a project takes this part with of().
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

    // The Save command of the menus and keys is a save the user asked for.
    virtual void performAction(const QString& action, QObject* sender) = 0;
    virtual void setSessionWordCount(qint64 count) = 0;
    virtual void setSessionCharacterCount(qint64 count) = 0;
    virtual void updateWritingHistoryForcingTotalDraftCountUpdates(bool force) = 0;

    // Another edition's history: counts of the same day add up, today's also into today's record.
    virtual void mergeWritingHistoryWithWritingHistory(const QVariantList& history) = 0;
};
