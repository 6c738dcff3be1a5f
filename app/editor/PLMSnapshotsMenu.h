#pragma once

#include "app/PlumenerExport.h"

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

// The menus and descriptions of an item's snapshots that the panes, the copyholder and drags share.
namespace PLMSnapshotsMenu {

// "Title (date)", the date alone for an untitled record, "No Snapshot Selected" without one.
PLM_EXPORT QString titleForSnapshot(const PLMSnapshot* snapshot);
// The description a pane or the copyholder loads: "SnapshotTitle" ("item - snapshot"), "SnapshotInfo" (the
// record: "Title", "Date", "Filename", "StyleIDs" and, when read, "Text"), "SnapshotBinderUUID" and
// "SnapshotTextMode".
PLM_EXPORT QVariantMap snapshotInfoForBinderDocument_mainDocument_snapshot(
    const PLMBinderDocument& item, const PLMProjectPort& document, const PLMSnapshot& snapshot);
// One entry per stored snapshot of the item, oldest first, each with the action, the target and the
// snapshot's description (without its text, read when needed); "No Snapshots", disabled, when it has none.
PLM_EXPORT std::unique_ptr<platform::Menu> snapshotsMenuForMainDocument_binderDocument_action_target(
    const PLMProjectPort& document, const std::shared_ptr<PLMBinderDocument>& item, const QString& action,
    platform::Responder* target);
// The description with the snapshot's text, read from the item's snapshots by date when it lacks it; empty
// when the snapshot is no longer there.
PLM_EXPORT QVariantMap descriptionWithText(const PLMProjectPort& document, const QVariantMap& description);

} // namespace PLMSnapshotsMenu
