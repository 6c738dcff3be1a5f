#include "app/ports/PLMProjectModelPort.h"

#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/MenuItem.h"

#include <QObject>
#include <QVariant>

PLMProjectModelPort::~PLMProjectModelPort() = default;

// The binder menus name an item under "BinderUUID" in their items' represented objects.
QString PLMProjectModelPort::binderDocumentUniqueIDForRepresentedObject(const QVariant& representedObject)
{
    if (representedObject.typeId() == QMetaType::QVariantMap) {
        const QVariant uuid = representedObject.toMap().value(QStringLiteral("BinderUUID"));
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

QString PLMProjectModelPort::binderDocumentUniqueIDForSender(const QObject* sender)
{
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return binderDocumentUniqueIDForRepresentedObject(item->representedObject());
    return sender ? binderDocumentUniqueIDForRepresentedObject(sender->property("representedObject")) : QString();
}
