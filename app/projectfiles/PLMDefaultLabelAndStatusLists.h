#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QVariantList>

// Keys of a label record and of a status record. Tag -1 is the entry for no label or no status.
inline const QString PLMLabelTag = QStringLiteral("PLMLabelTag"); // qint64
inline const QString PLMLabelName = QStringLiteral("PLMLabelName");
inline const QString PLMLabelColor = QStringLiteral("PLMLabelColor"); // QColor; absent for tag -1
inline const QString PLMStatusTag = QStringLiteral("PLMStatusTag"); // qint64
inline const QString PLMStatusName = QStringLiteral("PLMStatusName");

// The label list of a new project: "No Label" (-1, no colour), then Red, Orange, Yellow, Green, Blue and
// Purple (tags 0 to 5, light opaque colours), in tag order.
PLM_EXPORT QVariantList PLMDefaultLabelList();
// The status list of a new project: "No Status" (-1), "To Do", "In Progress", "First Draft",
// "Revised Draft", "Final Draft", "Done" (0 to 5).
PLM_EXPORT QVariantList PLMDefaultStatusList();
// The colour for a label added to a list of count entries ("No Label" included): the default colours in
// turn, Red for the eighth entry, Orange for the ninth and so on. Computed in unsigned arithmetic, so an
// empty list (count 0) gives Green.
PLM_EXPORT QColor PLMDefaultLabelColorForTag(quint64 count);
