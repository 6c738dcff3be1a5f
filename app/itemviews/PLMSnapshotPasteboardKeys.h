#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class QMimeData;

// A dragged snapshot: a property list of its description ("SnapshotTitle", "SnapshotInfo" with the record's
// "Title", "Date", "Filename" and "StyleIDs", "SnapshotBinderUUID", "SnapshotTextMode", "UseAltText"). An
// attributed text stays behind (readers load it by date), so every drop reads one small form.
inline const QString PLMPasteboardTypeSnapshot = QStringLiteral("com.quorvane.plumener.pasteboard.snapshot");

namespace PLMSnapshotPasteboard {

// The description as it travels: only the keys above, each of its own type.
PLM_EXPORT QVariantMap pasteboardFormOfSnapshotInfo(const QVariantMap& description);
// Writes the description under the snapshot type; false when it cannot be written.
PLM_EXPORT bool writeSnapshotInfo_toPasteboard(const QVariantMap& description, QMimeData& data);
// The description of a snapshot drag; none for data that is too large, no property list, or lacks a title
// or a record. Keys of another type are dropped.
PLM_EXPORT std::optional<QVariantMap> snapshotInfoFromPasteboard(const QMimeData* data);

} // namespace PLMSnapshotPasteboard
