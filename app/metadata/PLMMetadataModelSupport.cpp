/*
 * Recognises root items by their type code and routes the metadata model's notifications and undo
 * steps through the project document, whose notification object is the sender of each post.
 */
#include "app/metadata/PLMMetadataModelSupport.h"

#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

namespace PLMMetadataModelSupport {

bool isRootFolder(const PLMBinderDocument& item)
{
    return PLMBinderDocument::isRootTypeCode(item.type());
}

void post(const PLMMetadataProjectPort& document, const QString& name, const QVariantMap& userInfo)
{
    platform::NotificationCenter::defaultCenter().post(name, document.notificationObject(), userInfo);
}

void postChangedItems(const PLMMetadataProjectPort& document, const QString& name, const PLMBinderDocumentList& items)
{
    post(document, name, {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
}

void registerUndo(
    PLMMetadataProjectPort& document, const void* target, std::function<void()> inverse, const QString& actionName)
{
    // Without an undo manager the inverse is dropped and the change can't be undone. While undoing
    // or redoing, the inverse is still registered, which is what makes the opposite step
    // available; only the naming is left out.
    platform::UndoManager* undo = document.undoManager();
    if (!undo)
        return;
    undo->registerUndo(target, std::move(inverse));
    if (!undo->isUndoing() && !undo->isRedoing())
        undo->setActionName(actionName);
}

void removeAllUndoActions(PLMMetadataProjectPort& document)
{
    if (platform::UndoManager* undo = document.undoManager())
        undo->removeAllActions();
}

} // namespace PLMMetadataModelSupport
