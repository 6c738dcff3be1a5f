#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>

class PLMBinderDocument;
class PLMProjectPort;
struct PLMSnapshot;

// The descriptions of an item's snapshots that the snapshot store, the panes' snapshot menus, the copyholder
// and drags share (the menus themselves: app/editor/PLMSnapshotsMenu.h).
namespace PLMSnapshotsMenu {

// "Title (date)", the date alone for an untitled record, "No Snapshot Selected" without one.
PLM_EXPORT QString titleForSnapshot(const PLMSnapshot* snapshot);
// The description a pane or the copyholder loads: "SnapshotTitle" ("item - snapshot"), "SnapshotInfo" (the
// record: "Title", "Date", "Filename", "StyleIDs" and, when read, "Text"), "SnapshotBinderUUID" and
// "SnapshotTextMode".
PLM_EXPORT QVariantMap snapshotInfoForBinderDocument_mainDocument_snapshot(
    const PLMBinderDocument& item, const PLMProjectPort& document, const PLMSnapshot& snapshot);
} // namespace PLMSnapshotsMenu
