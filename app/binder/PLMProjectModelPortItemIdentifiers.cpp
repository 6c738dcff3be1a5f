// The UUID of the item a binder menu item or a sender stands for, read from the binder item itself.
#include "app/ports/PLMProjectMenusPort.h"

#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/MenuItem.h"

namespace plmprojectmodelport {

// The key of the item's UUID in a binder menu item's represented object.
const QString binderUUIDKey = QStringLiteral("BinderUUID");

} // namespace plmprojectmodelport

QString PLMProjectMenusPort::binderDocumentUniqueIDForRepresentedObject(const QVariant& representedObject)
{
    if (representedObject.typeId() == QMetaType::QVariantMap) {
        const QVariant uuid = representedObject.toMap().value(plmprojectmodelport::binderUUIDKey);
        return uuid.typeId() == QMetaType::QString ? uuid.toString() : QString();
    }
    if (representedObject.typeId() == QMetaType::QString)
        return representedObject.toString();
    if (representedObject.canConvert<PLMBinderDocumentPointer>()) {
        const auto item = representedObject.value<PLMBinderDocumentPointer>();
        return item ? item->uniqueID() : QString();
    }
    return QString();
}

QString PLMProjectMenusPort::binderDocumentUniqueIDForSender(const QObject* sender)
{
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return binderDocumentUniqueIDForRepresentedObject(item->representedObject());
    return sender ? binderDocumentUniqueIDForRepresentedObject(sender->property("representedObject")) : QString();
}
