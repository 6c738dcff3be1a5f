#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// An item's changes as the project records them: the item marked changed, its fresh search strings, its
// writing target; for the editors and engines that change one item (the project's own changed mark:
// PLMProjectChangesPort). The project document implements it; a caller holding a project takes this part
// with of().
class PLM_EXPORT PLMItemChangesPort {
public:
    virtual ~PLMItemChangesPort();

    // This part of a project (null for null).
    static PLMItemChangesPort& of(PLMProjectPort& project);
    static const PLMItemChangesPort& of(const PLMProjectPort& project);
    static PLMItemChangesPort* of(PLMProjectPort* project);
    static const PLMItemChangesPort* of(const PLMProjectPort* project);

    // Stores fresh strings for an item (null strings as empty) and marks the project changed.
    virtual void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments)
        = 0;
    // An item's whole writing-target set as one undoable step ("Change Document Target"); a count of 0
    // removes the target. Nothing when every value is the item's already.
    virtual void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
        = 0;
    virtual void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const PLMBinderDocumentPointer& item, quint64 changes, bool forceSendChangeNotification)
        = 0;
};
