// The metadata models' reads of the binder, through the binder controller of the document's window: kept
// apart so that the models themselves need only the items.
#include "app/binder/PLMBinderController.h"
#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/ports/PLMMetadataProjectPort.h"

namespace PLMMetadataModelSupport {

PLMBinderDocumentList allBinderDocuments(const PLMMetadataProjectPort& document)
{
    const PLMBinderController* binder = document.binderController();
    if (!binder)
        return {};
    return PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder->contents());
}

PLMBinderDocumentList binderDocumentsForUniqueIDs(const PLMMetadataProjectPort& document, const QStringList& uuids)
{
    PLMBinderController* binder = document.binderController();
    if (!binder)
        return {};
    return binder->binderDocumentsForUniqueIDs(uuids);
}

QStringList uniqueIDsOf(const PLMBinderDocumentList& items)
{
    return PLMBinderController::uniqueIDsForBinderDocuments(items);
}

PLMBinderDocumentPointer trashFolder(const PLMMetadataProjectPort& document)
{
    const PLMBinderController* binder = document.binderController();
    return binder ? binder->trashFolder() : nullptr;
}

} // namespace PLMMetadataModelSupport
