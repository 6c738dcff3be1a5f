#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

// Short date expressions typed into a search field ("2024-03-07", ">2024", "<2024-03-07", "3d", "<2w" ...)
// and the test of an item's date against one. Dates are the user's local time and calendar.
inline const QString JXDateSearchYearKey = QStringLiteral("Year");
inline const QString JXDateSearchMonthKey = QStringLiteral("Month");
inline const QString JXDateSearchDayKey = QStringLiteral("Day");
inline const QString JXDateSearchTimeAgoKey = QStringLiteral("TimeAgo");

// The expression's type (1-14; 0: no date expression). The outputs are cleared first and filled only for a
// recognised expression: the Year, Month, Day or TimeAgo it gives, and the date it is compared with (none
// for types 1-4). "now" is the present moment (tests pass their own).
JX_EXPORT int JXDateSearchTypeForString(const QString& expression, QVariantMap* information = nullptr,
    QDateTime* searchDate = nullptr, const QDateTime& now = QDateTime());

// Whether the item's date meets the prepared expression. The item information may hold the date's Year,
// Month and Day (else they are taken from the item date).
JX_EXPORT bool JXDateSearchMatch(int type, const QVariantMap& searchInformation, const QDateTime& searchDate,
    const QVariantMap* itemInformation, const QDateTime& itemDate);
