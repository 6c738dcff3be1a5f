/*
 * Works out the writing days left before a deadline, the session target that follows from them,
 * and the messages shown when a target is crossed. The notice functions compare the count before
 * and after a recount, so a message comes only when the count passes a limit, not while it stays
 * on one side. The caller therefore has to hand in the previous count each time. Message texts are
 * localized first and then have their numbers and units filled in.
 */
#include "app/statistics/PLMTargetCalculations.h"

#include "platform/foundation/Localized.h"

#include <QLocale>

#include <algorithm>

namespace PLMTargetCalculations {

using platform::localized;

// Inserted arguments are not scanned again, so a "%@" inside one stays as it is. Placeholders left
// over when the arguments run out are copied unchanged, and surplus arguments are ignored.
QString filled(const QString& format, const QStringList& arguments)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QStringView rest = QStringView(format).mid(i);
        const qsizetype length = rest.startsWith(u"%@") ? 2 : rest.startsWith(u"%ld") ? 3 : 0;
        if (length == 0 || next >= arguments.size()) {
            result += format.at(i);
            continue;
        }
        result += arguments.at(next++);
        // The loop's own increment covers the last character of the placeholder.
        i += length - 1;
    }
    return result;
}

QString formattedCount(qint64 count)
{
    return QLocale().toString(count);
}

QString unitName(qint64 type)
{
    if (type == 2)
        return localized("pages");
    return localized(type == 1 ? "characters" : "words");
}

qint64 daysRemainingUntilDeadline(
    const QDate& today, const QDate& deadline, bool countsDeadlineDay, const QSet<qint64>& writingDays)
{
    // Calendar days: a day of 23 or 25 hours at a clock change is still one day.
    const qint64 days = std::max<qint64>(0, today.daysTo(deadline));
    // From Wednesday to Friday is 2 days, or 3 with the deadline day. A deadline already past
    // counts as 0 days before that addition.
    const qint64 n = countsDeadlineDay ? days + 1 : days;
    if (writingDays.isEmpty() || writingDays.size() >= 7)
        return n;
    qint64 skipped = 0;
    for (qint64 i = 0; i < n; ++i) {
        // Qt numbers Monday 1 to Sunday 7; this turns Sunday into 1, Monday into 2 and Saturday
        // into 7, the numbering of writingDays.
        const qint64 weekday = today.addDays(i).dayOfWeek() % 7 + 1;
        if (!writingDays.contains(weekday))
            ++skipped;
    }
    const bool todayIsWritingDay = writingDays.contains(today.dayOfWeek() % 7 + 1);
    // Today always counts as a writing day.
    const qint64 givenBack = !todayIsWritingDay && skipped > 0 ? 1 : 0;
    // Five days from a Wednesday with only Monday and Thursday as writing days: four are skipped,
    // today is given back, and 2 remain. With no days at all nothing was skipped, so nothing is
    // given back.
    return std::max<qint64>(0, n - skipped + givenBack);
}

qint64 automaticSessionTarget(qint64 sessionCount, qint64 draftTarget, qint64 draftCount, qint64 daysRemaining)
{
    // Adding the session's own count measures from where the session began, so the target does not
    // shrink while the user writes. A draft target of 50000 with 20500 written, 500 of them in
    // this session, leaves 30000, or 3000 a day over 10 days.
    const qint64 remainder = sessionCount + draftTarget - draftCount;
    if (remainder <= 0)
        return 0;
    return daysRemaining > 0 ? remainder / daysRemaining : remainder;
}

std::optional<PLMTargetNotice> draftTargetNotice(
    qint64 oldCount, qint64 newCount, qint64 target, qint64 targetType, bool showsOverrun, qint64 overrunAllowance)
{
    // A target of 0 means that none is set.
    if (target == 0)
        return std::nullopt;
    const QString name = QStringLiteral("Draft Target Achieved");
    const QString unit = unitName(targetType);
    const qint64 maximum = target + overrunAllowance;
    // Every description takes the number first and the unit second. All draft notices share one
    // notification name, including those for falling back under.
    const auto notice = [&](const char* title, const char* description, qint64 number, const char* shortText) {
        return PLMTargetNotice {localized(title), filled(localized(description), {formattedCount(number), unit}),
            localized(shortText), name};
    };
    // Checked first, so that one recount from below the target past the maximum still tells of the overrun.
    if (showsOverrun && newCount > maximum && oldCount <= maximum)
        return notice("Draft target exceeded.", "You are now over the maximum draft target of %@ %@.", maximum,
            "The draft target has been over-run.");
    // Reaching the target exactly is enough: 999 to 1000 tells of a target of 1000. Without
    // showsOverrun this is also the notice for a jump past the maximum.
    if (newCount >= target && oldCount < target)
        return notice("Draft target achieved.", "The draft target of %@ %@ has been achieved.", target,
            "The draft target has been achieved.");
    // Stands before the return below the maximum, so a drop from 1200 to 900 with a target of 1000
    // and a maximum of 1100 reports the lost target only.
    if (newCount < target && oldCount >= target)
        return notice("Under draft target.", "You are now back under the draft target of %@ %@.", target,
            "You are now back under the draft target.");
    if (showsOverrun && newCount <= maximum && oldCount > maximum)
        return notice("Draft target achieved.", "You are now back under the maximum draft target of %@ %@", maximum,
            "You are now back within the target draft range.");
    return std::nullopt;
}

// Follows the same crossing rule as draftTargetNotice but has no maximum, and a target type other
// than 1 is named as words.
std::optional<PLMTargetNotice> sessionTargetNotice(qint64 oldCount, qint64 newCount, qint64 target, qint64 targetType)
{
    if (target == 0)
        return std::nullopt;
    const QString name = QStringLiteral("Session Target Achieved");
    const QString unit = localized(targetType == 1 ? "characters" : "words");
    // The number is written without grouping, unlike in the draft notices, which use
    // formattedCount.
    if (newCount >= target && oldCount < target)
        return PLMTargetNotice {localized("Session Target Achieved"),
            filled(localized("The session target of %ld %@ has been achieved."), {QString::number(target), unit}),
            localized("The session target has been achieved."), name};
    if (newCount < target && oldCount >= target)
        return PLMTargetNotice {localized("Under Session Target"),
            filled(localized("You are now back under the session target of %ld %@."), {QString::number(target), unit}),
            localized("You are now back under the session target."), name};
    return std::nullopt;
}

// Compares nothing and returns a notice on every call; when the session is reset is for the caller
// to decide.
PLMTargetNotice sessionResetNotice()
{
    return {localized("Session target counter was reset."),
        localized("The session counter has been reset because the time set to mark the end of the day has passed."),
        localized("The session deadline has passed."), QStringLiteral("Session Counter Reset")};
}

} // namespace PLMTargetCalculations
