#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMSnapshotDescriptions.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class PLMBinderDocument;
class PLMProjectPort;
struct PLMSnapshot;
namespace platform {
class Menu;
class Responder;
} // namespace platform

// The menus of an item's snapshots that the panes, the copyholder and drags share (their descriptions:
// app/document/PLMSnapshotDescriptions.h).
namespace PLMSnapshotsMenu {

// One entry per stored snapshot of the item, oldest first, each with the action, the target and the
// snapshot's description (without its text, read when needed); "No Snapshots", disabled, when it has none.
PLM_EXPORT std::unique_ptr<platform::Menu> snapshotsMenuForMainDocument_binderDocument_action_target(
    const PLMProjectPort& document, const std::shared_ptr<PLMBinderDocument>& item, const platform::CommandId& action,
    platform::Responder* target);
// The description with the snapshot's text, read from the item's snapshots by date when it lacks it; empty
// when the snapshot is no longer there.
PLM_EXPORT QVariantMap descriptionWithText(const PLMProjectPort& document, const QVariantMap& description);

} // namespace PLMSnapshotsMenu
