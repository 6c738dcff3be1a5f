#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The user's project for the current event of the NaNoWriMo writing challenge, as its web service last
// reported it.
struct PLM_EXPORT NaNoWriMoProject {
    enum class Status : qint64 {
        upcoming = 0, // the count may not be updated yet
        active = 1,
        complete = 2, // the count may no longer be updated
    };

    QString title;
    QString user;
    qint64 wordCount = 0;
    // The count before the latest update; 0 when the service sends none.
    qint64 previousWordCount = 0;
    QString event;
    Status eventStatus = Status::upcoming;

    // 0, 1 and 2 make a status, other numbers none.
    static std::optional<Status> statusFromRawValue(qint64 value);
    // "upcoming", "active" and "complete" in any case; any other text counts as active, so that a state the
    // program does not know never blocks an update.
    static Status statusFromEventStatus(const QString& status);
};
