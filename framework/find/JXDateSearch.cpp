/*
 * Recognises short date expressions with a table of patterns and tests item dates against them.
 * JXDateSearchTypeForString() turns the text into a type number, calendar fields and, for types 5
 * to 14, a boundary date; JXDateSearchMatch() takes these results back, and they must come from
 * the same call. The type number links the two: it is the pattern's place in the table plus one,
 * so the table, movedBack() and both switches have to change together.
 */
#include "framework/find/JXDateSearch.h"

#include "framework/foundation/JXDateAdditions.h"
#include "platform/foundation/RegularExpression.h"

#include <array>
#include <memory>

namespace {

constexpr int typeCount = 14;

// One pattern per type, type n at index n - 1; built once and kept.
const std::array<std::unique_ptr<platform::RegularExpression>, typeCount>& patternTable()
{
    static const std::array<std::unique_ptr<platform::RegularExpression>, typeCount> table = [] {
        // Types 1 to 4 are a day, a year, and a year after > or <; 5 and 6 are a day after > or <;
        // 7 to 10 count days, weeks, months or years with an optional >; 11 to 14 are the same
        // units after <. Thus "3d" and ">3d" are both type 7.
        const char* patterns[typeCount] = {"\\d{4}[/-]\\d{2}[-/]\\d{2}", "\\d{4}", ">\\s?\\d{4}", "<\\s?\\d{4}",
            ">\\s?\\d{4}[/-]\\d{2}[-/]\\d{2}", "<\\s?\\d{4}[/-]\\d{2}[-/]\\d{2}", ">?\\s?\\d+d", ">?\\s?\\d+w",
            ">?\\s?\\d+m", ">?\\s?\\d+y", "<\\s?\\d+d", "<\\s?\\d+w", "<\\s?\\d+m", "<\\s?\\d+y"};
        std::array<std::unique_ptr<platform::RegularExpression>, typeCount> built;
        for (int index = 0; index < typeCount; ++index)
            built[index] = std::make_unique<platform::RegularExpression>(
                QString::fromLatin1(patterns[index]), platform::RegularExpression::CaseInsensitive);
        return built;
    }();
    return table;
}

// Leading white space skipped, an optional sign and the digits after it; no digits read as 0.
int integerValue(QStringView text)
{
    qsizetype index = 0;
    while (index < text.size() && text.at(index).isSpace())
        ++index;
    bool negative = false;
    if (index < text.size() && (text.at(index) == u'-' || text.at(index) == u'+'))
        negative = text.at(index++) == u'-';
    qint64 value = 0;
    while (index < text.size() && text.at(index) >= u'0' && text.at(index) <= u'9' && value < 1000000000)
        value = value * 10 + (text.at(index++).unicode() - u'0');
    return int(negative ? -value : value);
}

// Reads at the fixed places 0, 5 and 8, so the view must start at the year's first digit; the
// separators between are not looked at.
void readDay(QStringView date, QVariantMap& information)
{
    information.insert(JXDateSearchYearKey, integerValue(date.mid(0, 4)));
    information.insert(JXDateSearchMonthKey, integerValue(date.mid(5, 2)));
    information.insert(JXDateSearchDayKey, integerValue(date.mid(8, 2)));
}

// Expects types 7 to 10, whose remainder picks the unit: "<2w" is type 12, arrives as 8 and goes
// back 14 days. Where the month reached is too short, Qt takes its last day: one month before 31
// March 2024 is 29 February.
QDateTime movedBack(const QDateTime& todayStart, int type, int count)
{
    switch ((type - 7) % 4) {
    case 0:
        return todayStart.addDays(-count);
    case 1:
        return todayStart.addDays(-7 * qint64(count));
    case 2:
        return todayStart.addMonths(-count);
    default:
        return todayStart.addYears(-count);
    }
}

} // namespace

int JXDateSearchTypeForString(
    const QString& expression, QVariantMap* information, QDateTime* searchDate, const QDateTime& now)
{
    if (information)
        information->clear();
    if (searchDate)
        *searchDate = QDateTime();
    int type = 0;
    for (int index = 0; index < typeCount && type == 0; ++index) {
        const auto match = patternTable()[index]->firstMatchInString(expression);
        // The patterns carry no anchors, so the match has to span the expression: in "2024d" type
        // 2 finds only four of the five characters, and the loop goes on to type 7.
        if (match && match->range().location == 0 && match->range().length == expression.size())
            type = index + 1;
    }
    if (type == 0 || (!information && !searchDate))
        return type;
    QVariantMap info;
    QDateTime date;
    const QStringView text(expression);
    switch (type) {
    case 1:
        readDay(text, info);
        break;
    case 2:
        info.insert(JXDateSearchYearKey, integerValue(text));
        break;
    case 3:
    case 4:
        info.insert(JXDateSearchYearKey, integerValue(text.mid(1)));
        break;
    case 5:
    case 6: {
        QStringView day = text.mid(1);
        // The pattern lets in at most one white space after the sign; it has to go before
        // readDay() counts its places.
        if (!day.isEmpty() && day.at(0).isSpace())
            day = day.mid(1);
        readDay(day, info);
        // An impossible month or day gives no date, so that the expression matches nothing.
        const QDate calendarDay(info.value(JXDateSearchYearKey).toInt(), info.value(JXDateSearchMonthKey).toInt(),
            info.value(JXDateSearchDayKey).toInt());
        if (calendarDay.isValid())
            date = calendarDay.startOfDay();
        break;
    }
    default: {
        QStringView count = text.chopped(1);
        // The sign is certain for types 11 to 14 but optional for 7 to 10. White space behind it
        // is left to integerValue(), so "> 3d" gives 3.
        if (type >= 11 || count.startsWith(u'>'))
            count = count.mid(1);
        const int timeAgo = integerValue(count);
        info.insert(JXDateSearchTimeAgoKey, timeAgo);
        const QDateTime todayStart
            = JXDateAdditions::dateAtMidnight(now.isValid() ? now : QDateTime::currentDateTime());
        // With now on 15 March 2024, "3d" and "<3d" both give the start of 12 March; the type
        // decides later on which side an item must fall.
        date = movedBack(todayStart, type >= 11 ? type - 4 : type, timeAgo);
        break;
    }
    }
    if (information)
        *information = info;
    if (searchDate)
        *searchDate = date;
    return type;
}

bool JXDateSearchMatch(int type, const QVariantMap& searchInformation, const QDateTime& searchDate,
    const QVariantMap* itemInformation, const QDateTime& itemDate)
{
    const QDate itemDay = itemDate.date();
    const auto itemValue = [&](const QString& key, int fallback) {
        return itemInformation && itemInformation->contains(key) ? itemInformation->value(key).toInt() : fallback;
    };
    // The three fields are taken together or not at all, so that a day is not pieced together from
    // the item information and the item date.
    const bool hasWholeDay = itemInformation && itemInformation->contains(JXDateSearchYearKey)
        && itemInformation->contains(JXDateSearchMonthKey) && itemInformation->contains(JXDateSearchDayKey);
    const int searchYear = searchInformation.value(JXDateSearchYearKey).toInt();
    switch (type) {
    case 1: {
        const int year = hasWholeDay ? itemInformation->value(JXDateSearchYearKey).toInt() : itemDay.year();
        const int month = hasWholeDay ? itemInformation->value(JXDateSearchMonthKey).toInt() : itemDay.month();
        const int day = hasWholeDay ? itemInformation->value(JXDateSearchDayKey).toInt() : itemDay.day();
        return year == searchYear && month == searchInformation.value(JXDateSearchMonthKey).toInt()
            && day == searchInformation.value(JXDateSearchDayKey).toInt();
    }
    case 2:
        return itemValue(JXDateSearchYearKey, itemDay.year()) == searchYear;
    case 3:
        // The year itself counts: ">2024" takes in 2024, while "<2024" leaves it out.
        return itemValue(JXDateSearchYearKey, itemDay.year()) >= searchYear;
    case 4:
        return itemValue(JXDateSearchYearKey, itemDay.year()) < searchYear;
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
        // The boundary belongs to this side, so ">2024-03-07" takes in 7 March from its start. An
        // invalid date, as ">2024-02-31" yields, matches no item.
        return searchDate.isValid() && itemDate >= searchDate;
    case 6:
    case 11:
    case 12:
    case 13:
    case 14:
        return searchDate.isValid() && itemDate < searchDate;
    default:
        return false;
    }
}
