#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;
class QUrl;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// The project's recently viewed items; for the views that show an item (which becomes the most recent), the
// window that opens on the last one and the saving of the list. Answered by the project's
// PLMProjectRecentDocuments; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectRecentsPort {
public:
    virtual ~PLMProjectRecentsPort();

    // This part of a project (null for null).
    static PLMProjectRecentsPort& of(PLMProjectPort& project);
    static const PLMProjectRecentsPort& of(const PLMProjectPort& project);
    static PLMProjectRecentsPort* of(PLMProjectPort* project);
    static const PLMProjectRecentsPort* of(const PLMProjectPort* project);

    // The first listed item that exists, or null.
    virtual PLMBinderDocumentPointer mostRecentBinderDocument() const = 0;

    // Viewing an item puts it first (nothing when it is first already); the project is changed without a
    // change of its modification state.
    virtual void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void removeBinderDocumentUUIDFromRecents(const QString& uuid) = 0;

    // Writes the list when it changed. A failed write is logged and the list stays marked for the next save.
    virtual bool saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL) = 0;
};
