#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

// The rows of the writing history sheet made from the project's day records: month headings and days
// interleaved in ascending date order, once counted in words and once in characters.
struct PLM_EXPORT PLMWritingHistoryRows {
    QList<QVariantMap> writingHistoryInWords;
    QList<QVariantMap> writingHistoryInCharacters;
    QList<QVariantMap> monthWritingHistoryInWords;
    QList<QVariantMap> monthWritingHistoryInCharacters;
    QList<QVariantMap> dayWritingHistoryInWords;
    QList<QVariantMap> dayWritingHistoryInCharacters;
    qint64 writingDays = 0;
    qint64 avgDraftWordCount = 0;
    qint64 avgOtherWordCount = 0;
    qint64 avgTotalWordCount = 0;
    qint64 avgDraftCharCount = 0;
    qint64 avgOtherCharCount = 0;
    qint64 avgTotalCharCount = 0;
    bool hasTargets = false;

    static PLMWritingHistoryRows fromRecords(const QVariantList& records);
    // "-" without a target; else the grouped number and its unit ("words", "characters", "pages").
    static QString targetText(qint64 target, qint64 type);
    // Month headings take their month's last second in a descending date sort and its first otherwise, so
    // that a heading sorts just before its days either way.
    static void updateMonthHeadings(QList<QVariantMap>& rows, bool descendingByDate);
    // Sorts by "date" (month headings first set for the direction).
    static void sortByDate(QList<QVariantMap>& rows, bool descending);
};
