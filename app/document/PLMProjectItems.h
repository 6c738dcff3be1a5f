#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"

#include <memory>

class PLMBinderTree;
class PLMProjectPort;

// The project's binder tree and its items as flat lists and by UUID. The project document owns one and hands it
// out as the project's binder and items parts. The tree is made with it, empty until the opened binder is
// handed to it, also for a project without a window; the window uses the same tree.
//
// It reaches the item files through the project's port.
class PLM_EXPORT PLMProjectItems final : public PLMProjectBinderPort, public PLMProjectItemsPort {
public:
    explicit PLMProjectItems(const PLMProjectPort& project);
    ~PLMProjectItems() override;
    PLMProjectItems(const PLMProjectItems&) = delete;
    PLMProjectItems& operator=(const PLMProjectItems&) = delete;

    PLMBinderTree* binderController() const override { return m_binderController.get(); }
    // The tree itself, for the document that resets it first as it closes.
    std::unique_ptr<PLMBinderTree>& ownedBinderTree() { return m_binderController; }

    // Flat lists of the binder's items (see the binder controller's contents).
    PLMBinderDocumentList allBinderDocuments() const override;
    PLMBinderDocumentList allBinderDocumentsExcludingDraftAndTrashedItems() const override;
    PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const override;
    PLMBinderDocumentList allTextBinderDocuments() const override;
    PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const override;
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override;

    // The type of the content file (a MIME type name); null when it cannot be told.
    QString typeIdentifierForBinderDocument_resolvingAliases(
        const PLMBinderDocumentPointer& item, bool resolveAliases) const override;

private:
    const PLMProjectPort& m_project;
    std::unique_ptr<PLMBinderTree> m_binderController;
};
