#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// The short message that shares the day's progress from the targets panel.
namespace PLMTargetProgressPost {

struct PLM_EXPORT Counts {
    qint64 draftCount = 0; // in the draft target's unit
    qint64 sessionCount = 0; // in the session unit; negative when more was deleted than written
    qint64 draftTarget = 0;
    qint64 sessionTarget = 0;
    qint64 draftTargetType = 0; // 0 words, 1 characters, 2 pages
    qint64 sessionTargetType = 0; // 0 words, 1 characters
};

// The account the messages name.
inline const QString accountHandle = QStringLiteral("@PlumenerApp");

PLM_EXPORT QString message(const Counts& counts);

} // namespace PLMTargetProgressPost
