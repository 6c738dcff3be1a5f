/*
 * Builds the menu of an item's snapshots and later completes the description of a chosen one. Menu
 * entries carry descriptions made without loading the texts, so opening the menu stays cheap;
 * descriptionWithText() then finds the item by its UUID and the snapshot by its date and adds the
 * text.
 */
#include "app/editor/PLMSnapshotsMenu.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QLocale>

namespace PLMSnapshotsMenu {

std::unique_ptr<platform::Menu> snapshotsMenuForMainDocument_binderDocument_action_target(
    const PLMProjectPort& document, const std::shared_ptr<PLMBinderDocument>& item, const platform::CommandId& action,
    platform::Responder* target)
{
    auto menu = std::make_unique<platform::Menu>();
    // A null item gives an empty list, so the loop that dereferences it never runs and the
    // disabled entry is shown.
    const PLMSnapshotList snapshots = item
        ? PLMProjectSnapshotsPort::of(document).snapshotsForBinderDocument_loadTextLazily(item, true)
        : PLMSnapshotList();
    for (const PLMSnapshot& snapshot : snapshots) {
        platform::MenuItem* entry = menu->addItem(titleForSnapshot(&snapshot), action);
        entry->setTarget(target);
        entry->setRepresentedObject(snapshotInfoForBinderDocument_mainDocument_snapshot(*item, document, snapshot));
    }
    if (snapshots.isEmpty())
        menu->addItem(platform::localized("No Snapshots"))->setEnabled(false);
    return menu;
}

QVariantMap descriptionWithText(const PLMProjectPort& document, const QVariantMap& description)
{
    QVariantMap info = description.value(QStringLiteral("SnapshotInfo")).toMap();
    // A description that already has its text is returned unchanged, without asking the project.
    if (info.contains(QStringLiteral("Text")))
        return description;
    const auto item = PLMProjectItemsPort::of(document).binderDocumentForUniqueID(
        description.value(QStringLiteral("SnapshotBinderUUID")).toString());
    const QDateTime date = info.value(QStringLiteral("Date")).toDateTime();
    // A description without "SnapshotInfo" ends here too, as its date is invalid.
    if (!item || !date.isValid())
        return {};
    for (const PLMSnapshot& snapshot :
        PLMProjectSnapshotsPort::of(document).snapshotsForBinderDocument_loadTextLazily(item, false)) {
        // The date is the key: the first snapshot with an equal date and a text is taken.
        if (snapshot.date == date && snapshot.text) {
            // Wrapped as an AttributedString, the type a reader must ask the variant for.
            info.insert(QStringLiteral("Text"), QVariant::fromValue(platform::AttributedString(*snapshot.text)));
            QVariantMap completed = description;
            completed.insert(QStringLiteral("SnapshotInfo"), info);
            return completed;
        }
    }
    return {};
}

} // namespace PLMSnapshotsMenu
