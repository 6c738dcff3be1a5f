#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// An item's changes as the project records them: the item marked changed (unsaved, its change notified); for
// the editors and engines that change one item (the project's own changed mark: PLMProjectChangesPort; an
// item's fresh search strings: PLMProjectSearchStringsPort; its writing target: PLMProjectTargetsPort).
// The project's change tracker (PLMProjectChangeTracker, which the project document owns) implements it; a
// caller holding a project takes this part with of().
class PLM_EXPORT PLMItemChangesPort {
public:
    virtual ~PLMItemChangesPort();

    // This part of a project (null for null).
    static PLMItemChangesPort& of(PLMProjectPort& project);
    static const PLMItemChangesPort& of(const PLMProjectPort& project);
    static PLMItemChangesPort* of(PLMProjectPort* project);
    static const PLMItemChangesPort* of(const PLMProjectPort* project);

    virtual void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const PLMBinderDocumentPointer& item, quint64 changes, bool forceSendChangeNotification)
        = 0;
};
