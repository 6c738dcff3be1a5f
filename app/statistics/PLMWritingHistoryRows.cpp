/*
 * Builds the rows of the writing history in one pass over date-sorted records. A month heading is
 * appended before its days and gets its figures only when the month closes, while a second set of
 * sums runs on for the averages of the whole history. Word and character lists grow in step, so
 * one index means the same day or month in both. The separate month and day lists are copied out
 * at the end, and the sorting functions can later reorder any of these lists by their "date"
 * value.
 */
#include "app/statistics/PLMWritingHistoryRows.h"

#include "app/projectfiles/PLMWritingHistory.h"
#include "app/statistics/PLMTargetCalculations.h"
#include "platform/foundation/Localized.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Halves round away from zero: 7 over 2 days gives 4, and -7 gives -4. No days gives 0 instead of
// a division by zero.
qint64 roundedAverage(qint64 sum, qint64 days)
{
    return days > 0 ? qint64(std::llround(double(sum) / double(days))) : 0;
}

// The open sums of one month or of the whole history, for draft, other and total.
struct Sums {
    // In all three arrays index 0 is draft, 1 is other and 2 is total, the order closeMonth names
    // them in.
    std::array<qint64, 3> sum {};
    std::array<qint64, 3> minimum {};
    std::array<qint64, 3> maximum {};
    qint64 days = 0;

    void add(const std::array<qint64, 3>& values)
    {
        for (size_t i = 0; i < 3; ++i) {
            sum[i] += values[i];
            // The first day sets both bounds, since the initial zeros are no real values: a single
            // day of 500 has minimum 500, and a single day of -20 has maximum -20.
            minimum[i] = days == 0 ? values[i] : std::min(minimum[i], values[i]);
            maximum[i] = days == 0 ? values[i] : std::max(maximum[i], values[i]);
        }
        // Raised after the loop, because the test for the first day inside it must see 0 for all
        // three kinds.
        ++days;
    }
};

// Fills a heading with the keys csvForMonths reads. The extremes of the total are those of daily
// totals, not sums of the other extremes: days of 10 draft and 20 other give minDraft 0 and
// minOther 0, but minTotal 10.
void closeMonth(QVariantMap& row, const Sums& sums)
{
    static const char* const kinds[] = {"Draft", "Other", "Total"};
    for (size_t i = 0; i < 3; ++i) {
        const QString kind = QString::fromLatin1(kinds[i]);
        row.insert(kind.toLower(), sums.sum[i]);
        row.insert(QStringLiteral("avg") + kind, roundedAverage(sums.sum[i], sums.days));
        row.insert(QStringLiteral("min") + kind, sums.minimum[i]);
        row.insert(QStringLiteral("max") + kind, sums.maximum[i]);
    }
    row.insert(QStringLiteral("days"), sums.days);
}

QVariantMap monthRow(const QDate& firstOfMonth)
{
    const QDateTime start = firstOfMonth.startOfDay();
    // One second before the next month starts, whatever the month's length: 31 March 23:59:59 for
    // March.
    const QDateTime end = firstOfMonth.addMonths(1).startOfDay().addSecs(-1);
    return {{QStringLiteral("isMonth"), true}, {QStringLiteral("tab"), QStringLiteral("MONTH")},
        {QStringLiteral("startOfMonth"), start}, {QStringLiteral("endOfMonth"), end}, {QStringLiteral("date"), start},
        {QStringLiteral("target"), QStringLiteral("-")}};
}

} // namespace

QString PLMWritingHistoryRows::targetText(qint64 target, qint64 type)
{
    if (target < 1)
        return QStringLiteral("-");
    // Types other than 1 and 2 fall back to words. The pattern is localized before the number goes
    // in, so a translation can place the number where it likes.
    const char* format = type == 2 ? "%@ pages" : type == 1 ? "%@ characters" : "%@ words";
    return PLMTargetCalculations::filled(platform::localized(format), {PLMTargetCalculations::formattedCount(target)});
}

PLMWritingHistoryRows PLMWritingHistoryRows::fromRecords(const QVariantList& records)
{
    QList<QVariantMap> sorted;
    for (const QVariant& record : records) {
        const QVariantMap map = record.toMap();
        if (map.value(PLMWritingHistoryDateKey).toDateTime().isValid())
            sorted.append(map);
    }
    // The loop below opens a month whenever the month changes, so unsorted records would give one
    // month several headings.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(PLMWritingHistoryDateKey).toDateTime() < b.value(PLMWritingHistoryDateKey).toDateTime();
    });

    PLMWritingHistoryRows rows;
    Sums overallWords;
    Sums overallCharacters;
    Sums monthWords;
    Sums monthCharacters;
    // An index rather than a reference to the heading, as later appends can move the list's
    // storage. -1 means no month is open yet.
    qsizetype openMonth = -1;
    QDate monthStart;
    // Serves both lists with one index, which holds because headings and days are appended to them
    // in pairs.
    const auto close = [&] {
        if (openMonth < 0)
            return;
        closeMonth(rows.writingHistoryInWords[openMonth], monthWords);
        closeMonth(rows.writingHistoryInCharacters[openMonth], monthCharacters);
    };
    for (const QVariantMap& record : sorted) {
        const QDate day = record.value(PLMWritingHistoryDateKey).toDateTime().toLocalTime().date();
        const QDate first(day.year(), day.month(), 1);
        if (first != monthStart) {
            // Must run before the index and the sums are replaced, or the finished month would
            // lose its figures.
            close();
            monthStart = first;
            openMonth = rows.writingHistoryInWords.size();
            rows.writingHistoryInWords.append(monthRow(first));
            rows.writingHistoryInCharacters.append(monthRow(first));
            monthWords = Sums();
            monthCharacters = Sums();
        }
        const qint64 target = record.value(PLMWritingHistorySessionTargetKey).toLongLong();
        const QString targetString
            = targetText(target, record.value(PLMWritingHistorySessionTargetTypeKey).toLongLong());
        if (target >= 1)
            rows.hasTargets = true;
        const auto dayRow = [&](const QString& draftKey, const QString& otherKey, const QString& totalKey, Sums& month,
                                Sums& overall) {
            const qint64 draft = record.value(draftKey).toLongLong();
            const qint64 other = record.value(otherKey).toLongLong();
            // One second past midnight puts the day after its heading, which starts at midnight,
            // when sorting upwards, and before the heading's last second of the month when sorting
            // downwards.
            QVariantMap row {{QStringLiteral("date"), day.startOfDay().addSecs(1)},
                {QStringLiteral("tab"), QStringLiteral("DAY")}, {QStringLiteral("draft"), draft},
                {QStringLiteral("other"), other}, {QStringLiteral("total"), draft + other}, {QStringLiteral("days"), 0},
                {QStringLiteral("avgDraft"), 0}, {QStringLiteral("avgOther"), 0}, {QStringLiteral("avgTotal"), 0},
                {QStringLiteral("target"), targetString}};
            // Left out when the record has no such figure, so a missing total can be told from a
            // total of 0.
            if (record.contains(totalKey))
                row.insert(QStringLiteral("draftTotal"), record.value(totalKey).toLongLong());
            month.add({draft, other, draft + other});
            overall.add({draft, other, draft + other});
            return row;
        };
        rows.writingHistoryInWords.append(dayRow(PLMWritingHistoryDraftWordCountKey, PLMWritingHistoryOtherWordCountKey,
            PLMWritingHistoryDraftTotalWordsKey, monthWords, overallWords));
        rows.writingHistoryInCharacters.append(
            dayRow(PLMWritingHistoryDraftCharCountKey, PLMWritingHistoryOtherCharCountKey,
                PLMWritingHistoryDraftTotalCharactersKey, monthCharacters, overallCharacters));
    }
    // The last month has no successor to close it. Without records this does nothing.
    close();

    // Copies rows, so it has to wait until the last heading has its figures. Day rows have no
    // "isMonth" value, which reads as false.
    const auto split = [](const QList<QVariantMap>& all, QList<QVariantMap>& months, QList<QVariantMap>& days) {
        for (const QVariantMap& row : all)
            (row.value(QStringLiteral("isMonth")).toBool() ? months : days).append(row);
    };
    split(rows.writingHistoryInWords, rows.monthWritingHistoryInWords, rows.dayWritingHistoryInWords);
    split(rows.writingHistoryInCharacters, rows.monthWritingHistoryInCharacters, rows.dayWritingHistoryInCharacters);
    // The character sums hold the same number of days, since each record adds to both.
    rows.writingDays = overallWords.days;
    rows.avgDraftWordCount = roundedAverage(overallWords.sum[0], overallWords.days);
    rows.avgOtherWordCount = roundedAverage(overallWords.sum[1], overallWords.days);
    rows.avgTotalWordCount = roundedAverage(overallWords.sum[2], overallWords.days);
    rows.avgDraftCharCount = roundedAverage(overallCharacters.sum[0], overallCharacters.days);
    rows.avgOtherCharCount = roundedAverage(overallCharacters.sum[1], overallCharacters.days);
    rows.avgTotalCharCount = roundedAverage(overallCharacters.sum[2], overallCharacters.days);
    return rows;
}

void PLMWritingHistoryRows::updateMonthHeadings(QList<QVariantMap>& rows, bool descendingByDate)
{
    const QString key = descendingByDate ? QStringLiteral("endOfMonth") : QStringLiteral("startOfMonth");
    for (QVariantMap& row : rows)
        if (row.value(QStringLiteral("isMonth")).toBool())
            row.insert(QStringLiteral("date"), row.value(key));
}

void PLMWritingHistoryRows::sortByDate(QList<QVariantMap>& rows, bool descending)
{
    updateMonthHeadings(rows, descending);
    // The comparison is turned round instead of the result being reversed, so rows with equal
    // dates keep their order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [descending](const QVariantMap& a, const QVariantMap& b) {
        const QDateTime x = a.value(QStringLiteral("date")).toDateTime();
        const QDateTime y = b.value(QStringLiteral("date")).toDateTime();
        return descending ? y < x : x < y;
    });
}
