#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>

class PLMProjectPort;
namespace platform {
class UndoManager;
}
class PLMBinderDocument;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// Marking the project and its items changed, their search strings and targets, the session's counts and
// writing history, and holding automatic work during a modal operation; for the editors and engines that
// change the project.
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
    // The project's undo manager; nullptr when there is none.
    virtual platform::UndoManager* undoManager() = 0;

    // Stores fresh strings for an item (null strings as empty) and marks the project changed.
    virtual void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments)
        = 0;

    virtual QString settingsFolderPath() const = 0;
    virtual void setClearUISettingsOnClose(bool clear) = 0;

    // An item's whole writing-target set as one undoable step ("Change Document Target"); a count of 0
    // removes the target. Nothing when every value is the item's already.
    virtual void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
        = 0;

    virtual void setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState) = 0;
    virtual void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const PLMBinderDocumentPointer& item, quint64 changes, bool forceSendChangeNotification)
        = 0;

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
