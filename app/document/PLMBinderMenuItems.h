#pragma once

// The items of the project's menus of binder items, as the document's and the menus part's builders make them.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QVariantMap>
#include <memory>

class PLMProjectPort;

namespace plmbindermenuitems {

inline const QString binderUUIDKey = QStringLiteral("BinderUUID");

inline QVariantMap representedObject(const QVariantMap& info, const QString& uuid)
{
    QVariantMap object = info;
    object.insert(binderUUIDKey, uuid);
    return object;
}

inline std::unique_ptr<platform::MenuItem> headingItem(const QString& title)
{
    return std::make_unique<platform::MenuItem>(platform::localized(title));
}

// The common form of an item of a binder menu (no image).
inline std::unique_ptr<platform::MenuItem> binderMenuItem(const PLMProjectPort& project,
    const PLMBinderDocumentPointer& item, const platform::CommandId& action, platform::Responder* target,
    const QVariantMap& info, const QString& tickUUID)
{
    auto menuItem = std::make_unique<platform::MenuItem>(item->menuTitleForMainDocument(&project), action);
    menuItem->setTarget(target);
    menuItem->setRepresentedObject(representedObject(info, item->uniqueID()));
    if (!tickUUID.isEmpty() && item->uniqueID() == tickUUID)
        menuItem->setState(platform::ControlState::On);
    return menuItem;
}

// The favourite target a favourites list's entry names.
inline QString favoriteUUIDOf(const QVariant& entry)
{
    return entry.toMap().value(PLMFavoritesBinderUUIDKey).toString();
}

// The Again items of the application's menus name the last Move To and Append targets: they are asked anew.
inline void askForAgainMenuItems()
{
    if (PLMApplicationPort* delegate = PLMApplicationPort::current())
        delegate->updateMoveToAndAppendAgainMenuItems();
}

} // namespace plmbindermenuitems
