#pragma once

#include "app/PlumenerExport.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One user notification of the targets panel.
struct PLM_EXPORT PLMTargetNotice {
    QString title;
    QString description;
    QString shortDescription;
    QString notificationName;

    bool operator==(const PLMTargetNotice&) const = default;
};

// The arithmetic of the targets panel: days left, the session target worked out from the deadline, and the
// notices of targets reached or lost. Pure functions of their inputs, so that the panel's clock, settings
// and counts stay its own.
namespace PLMTargetCalculations {

// The format with each "%@" (or "%ld") replaced by the next argument, in order.
PLM_EXPORT QString filled(const QString& format, const QStringList& arguments);
// Counts in the user's locale with grouping ("#,###;0;-#,###").
PLM_EXPORT QString formattedCount(qint64 count);
// "pages", "characters" or "words" for the target types 2, 1 and anything else.
PLM_EXPORT QString unitName(qint64 type);

// Writing days from today to the deadline by the calendar (today always counts); weekdays are numbered
// 1 (Sunday) to 7 (Saturday), an empty set or all seven meaning every day.
PLM_EXPORT qint64 daysRemainingUntilDeadline(
    const QDate& today, const QDate& deadline, bool countsDeadlineDay, const QSet<qint64>& writingDays);
// What is left to write since the session began, shared out over the days left (all of it without a day).
PLM_EXPORT qint64 automaticSessionTarget(
    qint64 sessionCount, qint64 draftTarget, qint64 draftCount, qint64 daysRemaining);

// The notice a draft recount from oldCount to newCount gives, if any. A recount from below the target past
// the maximum tells that the target was overrun.
PLM_EXPORT std::optional<PLMTargetNotice> draftTargetNotice(
    qint64 oldCount, qint64 newCount, qint64 target, qint64 targetType, bool showsOverrun, qint64 overrunAllowance);
PLM_EXPORT std::optional<PLMTargetNotice> sessionTargetNotice(
    qint64 oldCount, qint64 newCount, qint64 target, qint64 targetType);
PLM_EXPORT PLMTargetNotice sessionResetNotice();

} // namespace PLMTargetCalculations
