#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QDate>
#include <QVariantList>
#include <optional>

// Keys of a day record of the writing history.
inline const QString PLMWritingHistoryDateKey = QStringLiteral("date"); // QDateTime: the start of the day
inline const QString PLMWritingHistoryDraftWordCountKey = QStringLiteral("draftWordCount");
inline const QString PLMWritingHistoryDraftCharCountKey = QStringLiteral("draftCharCount");
inline const QString PLMWritingHistoryOtherWordCountKey = QStringLiteral("otherWordCount");
inline const QString PLMWritingHistoryOtherCharCountKey = QStringLiteral("otherCharCount");
inline const QString PLMWritingHistoryDraftTotalWordsKey = QStringLiteral("draftTotalWords");
inline const QString PLMWritingHistoryDraftTotalCharactersKey = QStringLiteral("draftTotalCharacters");
inline const QString PLMWritingHistorySessionTargetKey = QStringLiteral("sessionTarget");
inline const QString PLMWritingHistorySessionTargetTypeKey = QStringLiteral("sessionTargetType"); // 0 w, 1 c, 2 p

// The project's day-by-day writing record, "Files/writing.history" in the package: a "WritingHistory"
// root with one "Day" per record, the day as its text and the counts as attributes.
//
// Days are written and read as "yyyy-MM-dd" in the Gregorian calendar with ASCII digits, whatever the
// user's locale and calendar, so a project moved between machines keeps its history. A record's date is
// the start of that day in local time.
namespace PLMWritingHistory {

PLM_EXPORT QString writingHistoryPath(const QString& projectPath);

PLM_EXPORT QByteArray writingHistoryXMLData(const QVariantList& history);
// Atomic. False (with the error) when the file cannot be written.
PLM_EXPORT bool saveWritingHistory(const QVariantList& history, const QString& path, platform::Error* error = nullptr);
// The records of a file; nothing when it does not exist or does not parse.
PLM_EXPORT std::optional<QVariantList> wrtingHistoryFromFile(const QString& path);
PLM_EXPORT std::optional<QVariantList> writingHistoryFromData(const QByteArray& data);

// The day forms: "2024-05-01" and back (the start of that day in local time; null for other text).
PLM_EXPORT QString dayStringFromDate(const QDateTime& date);
PLM_EXPORT QDateTime dateFromDayString(const QString& text);

} // namespace PLMWritingHistory
