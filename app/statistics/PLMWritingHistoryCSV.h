#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The columns chosen in the export's accessory view.
struct PLM_EXPORT PLMWritingHistoryExportOptions {
    bool months = false;
    // Days
    bool dayDraftWords = true;
    bool dayOtherWords = false;
    bool dayTotalWords = false;
    bool draftTotalWords = false;
    bool dayDraftChars = false;
    bool dayOtherChars = false;
    bool dayTotalChars = false;
    bool draftTotalChars = false;
    bool dayTarget = false;
    // Months
    bool monthWritingDays = true;
    bool monthWordCounts = true;
    bool monthCharCounts = false;
    bool monthDraft = true;
    bool monthOther = false;
    bool monthTotal = false;
    bool monthAvgDay = false;
    bool monthMin = false;
    bool monthMax = false;
};

// The writing history as comma-separated text: UTF-8, a header line, lines joined by a line feed. A field
// holding a comma, a quote or a line break is quoted, its quotes doubled, so every line has as many
// fields as the header.
namespace PLMWritingHistoryCSV {

PLM_EXPORT QString quotedField(const QString& field);
// One line per day record (sorted by date, records without a date left out).
PLM_EXPORT QString csvForDays(const QVariantList& records, const PLMWritingHistoryExportOptions& options);
// One line per month row of the sheet (word rows and character rows at the same positions).
PLM_EXPORT QString csvForMonths(const QList<QVariantMap>& monthRowsInWords,
    const QList<QVariantMap>& monthRowsInCharacters, const PLMWritingHistoryExportOptions& options);
// Replaces the file atomically; false with the reason when it cannot be written.
PLM_EXPORT bool writeCSVToPath(const QString& text, const QString& path, QString* error);

} // namespace PLMWritingHistoryCSV
