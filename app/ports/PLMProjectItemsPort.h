#pragma once

#include "app/PlumenerExport.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The project's items as flat lists and by UUID, and the time new items and the writing session go by; for
// every view and engine that walks or looks up items (the window and whether the project is new or closing:
// PLMProjectMainWindowPort; the session's counts and history: PLMProjectWritingSessionPort).
// The project's items (PLMProjectItems, which the project document owns) implement it; a caller holding a
// project takes this part with of().
class PLM_EXPORT PLMProjectItemsPort {
public:
    virtual ~PLMProjectItemsPort();

    // This part of a project (null for null).
    static PLMProjectItemsPort& of(PLMProjectPort& project);
    static const PLMProjectItemsPort& of(const PLMProjectPort& project);
    static PLMProjectItemsPort* of(PLMProjectPort* project);
    static const PLMProjectItemsPort* of(const PLMProjectPort* project);

    // Flat lists of the binder's items (see the binder controller's contents).
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentList allBinderDocumentsExcludingDraftAndTrashedItems() const = 0;
    virtual PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const = 0;
    virtual PLMBinderDocumentList allTextBinderDocuments() const = 0;
    virtual PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;

    // The type of the content file (a MIME type name); null when it cannot be told.
    virtual QString typeIdentifierForBinderDocument_resolvingAliases(
        const PLMBinderDocumentPointer& item, bool resolveAliases) const = 0;

    // The time the session, the history and new items go by; tests install their own clock (nullptr: the
    // system clock) and get the one before back.
    using Clock = std::function<QDateTime()>;
    static Clock setClock(Clock clock);
    static QDateTime now();
};
