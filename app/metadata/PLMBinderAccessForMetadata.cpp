// The metadata models' reads of the binder, through the project's binder tree: kept
// apart so that the models themselves need only the items.
#include "app/binder/PLMBinderTree.h"
#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/ports/PLMMetadataProjectPort.h"

namespace PLMMetadataModelSupport {

PLMBinderDocumentList allBinderDocuments(const PLMMetadataProjectPort& document)
{
    const PLMBinderTree* binder = document.binderController();
    if (!binder)
        return {};
    return PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder->contents());
}

PLMBinderDocumentList binderDocumentsForUniqueIDs(const PLMMetadataProjectPort& document, const QStringList& uuids)
{
    PLMBinderTree* binder = document.binderController();
    if (!binder)
        return {};
    return binder->binderDocumentsForUniqueIDs(uuids);
}

QStringList uniqueIDsOf(const PLMBinderDocumentList& items)
{
    return PLMBinderTree::uniqueIDsForBinderDocuments(items);
}

PLMBinderDocumentPointer trashFolder(const PLMMetadataProjectPort& document)
{
    const PLMBinderTree* binder = document.binderController();
    return binder ? binder->trashFolder() : nullptr;
}

} // namespace PLMMetadataModelSupport
