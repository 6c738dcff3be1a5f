/*
 * Turns day records or month rows into comma-separated text and writes finished text to disk. Both
 * builders lay out a header from the chosen options, then one list of fields per row, and pass
 * each list through the same quoting before the lines are joined. Header and fields must follow
 * the same column order, or figures land under the wrong heading. Nothing is kept between calls,
 * and the text is complete before the file is touched.
 */
#include "app/statistics/PLMWritingHistoryCSV.h"

#include "app/projectfiles/PLMWritingHistory.h"
#include "app/statistics/PLMWritingHistoryRows.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace PLMWritingHistoryCSV {

using platform::localized;

// Returns a field without special characters unchanged, an empty one included. For example, say
// "hi", Bob comes back as "say ""hi"", Bob".
QString quotedField(const QString& field)
{
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(field.begin(), field.end(), [](QChar c) { return special.contains(c); }))
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair is added; the other way round would double
    // the outer pair too.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// Quotes each field on its own before the separators go in, so a date or number holding a comma
// stays one field.
QString joined(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(quotedField(field));
    return quoted.join(QLatin1Char(','));
}

} // namespace

QString csvForDays(const QVariantList& records, const PLMWritingHistoryExportOptions& o)
{
    // Counts the kinds in use, with words and characters of one kind counting once. Draft words
    // with draft characters give 1 and the plain headings "Words" and "Characters"; draft words
    // with total characters give 2 and "Words (Draft)" and "Characters (Total)". The two running
    // draft totals have fixed headings and don't count.
    const int kinds = int(o.dayDraftWords || o.dayDraftChars) + int(o.dayOtherWords || o.dayOtherChars)
        + int(o.dayTotalWords || o.dayTotalChars);
    const bool qualified = kinds >= 2;
    const auto words = [&](const char* kind) {
        return qualified ? localized(QStringLiteral("Words (%1)").arg(QLatin1String(kind))) : localized("Words");
    };
    const auto characters = [&](const char* kind) {
        return qualified ? localized(QStringLiteral("Characters (%1)").arg(QLatin1String(kind)))
                         : localized("Characters");
    };
    // The order of these tests is the column order, and the tests in the record loop below must
    // match it one for one.
    QStringList header {localized("Date")};
    if (o.dayDraftWords)
        header << words("Draft");
    if (o.dayOtherWords)
        header << words("Elsewhere");
    if (o.dayTotalWords)
        header << words("Total");
    if (o.draftTotalWords)
        header << localized("Draft Total Words");
    if (o.dayDraftChars)
        header << characters("Draft");
    if (o.dayOtherChars)
        header << characters("Elsewhere");
    if (o.dayTotalChars)
        header << characters("Total");
    if (o.draftTotalChars)
        header << localized("Draft Total Characters");
    if (o.dayTarget)
        header << localized("Session Target");

    QList<QVariantMap> sorted;
    for (const QVariant& record : records) {
        const QVariantMap map = record.toMap();
        if (map.value(PLMWritingHistoryDateKey).toDateTime().isValid())
            sorted.append(map);
    }
    // Stable, so records with the same moment keep their incoming order. Records of one day are
    // not merged; each gives its own line.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(PLMWritingHistoryDateKey).toDateTime() < b.value(PLMWritingHistoryDateKey).toDateTime();
    });
    QStringList lines {joined(header)};
    // Used for the date alone. The counts go through QString::number, which adds no group
    // separators, so they stay plain digits.
    const QLocale locale;
    for (const QVariantMap& r : sorted) {
        // A missing key reads as 0, so an incomplete record still fills its columns.
        const auto number = [&r](const QString& key) { return r.value(key).toLongLong(); };
        const qint64 draftWords = number(PLMWritingHistoryDraftWordCountKey);
        const qint64 otherWords = number(PLMWritingHistoryOtherWordCountKey);
        const qint64 draftChars = number(PLMWritingHistoryDraftCharCountKey);
        const qint64 otherChars = number(PLMWritingHistoryOtherCharCountKey);
        // The day is the local one, as in PLMWritingHistoryRows::fromRecords: 23:30 UTC on 4 March
        // is written as 5 March in a zone one hour ahead.
        QStringList fields {
            locale.toString(r.value(PLMWritingHistoryDateKey).toDateTime().toLocalTime().date(), QLocale::ShortFormat)};
        if (o.dayDraftWords)
            fields << QString::number(draftWords);
        if (o.dayOtherWords)
            fields << QString::number(otherWords);
        if (o.dayTotalWords)
            fields << QString::number(draftWords + otherWords);
        if (o.draftTotalWords)
            fields << QString::number(number(PLMWritingHistoryDraftTotalWordsKey));
        if (o.dayDraftChars)
            fields << QString::number(draftChars);
        if (o.dayOtherChars)
            fields << QString::number(otherChars);
        if (o.dayTotalChars)
            fields << QString::number(draftChars + otherChars);
        if (o.draftTotalChars)
            fields << QString::number(number(PLMWritingHistoryDraftTotalCharactersKey));
        if (o.dayTarget)
            fields << PLMWritingHistoryRows::targetText(
                number(PLMWritingHistorySessionTargetKey), number(PLMWritingHistorySessionTargetTypeKey));
        lines << joined(fields);
    }
    return lines.join(QLatin1Char('\n'));
}

// The word rows decide the number of lines, the month and the writing days; the character rows
// only supply figures at the same position.
QString csvForMonths(const QList<QVariantMap>& monthRowsInWords, const QList<QVariantMap>& monthRowsInCharacters,
    const PLMWritingHistoryExportOptions& o)
{
    const bool qualified = int(o.monthDraft) + int(o.monthOther) + int(o.monthTotal) >= 2;
    struct Column {
        bool characters;
        QString key;
    };
    QStringList header {localized("Date")};
    if (o.monthWritingDays)
        header << localized("Writing Days");
    QList<Column> columns;
    // The heading and the row key differ for one kind: "Elsewhere" is stored under "Other". The
    // keys must match those closeMonth writes in PLMWritingHistoryRows.cpp.
    const struct {
        bool chosen;
        const char* kind;
        const char* key;
    } kinds[]
        = {{o.monthDraft, "Draft", "Draft"}, {o.monthOther, "Elsewhere", "Other"}, {o.monthTotal, "Total", "Total"}};
    for (const bool characters : {false, true}) {
        if (characters ? !o.monthCharCounts : !o.monthWordCounts)
            continue;
        const QString unit = characters ? QStringLiteral("Characters") : QStringLiteral("Words");
        const QString average = characters ? QStringLiteral("Avg. Chars./Day") : QStringLiteral("Avg. Words/Day");
        for (const auto& kind : kinds) {
            if (!kind.chosen)
                continue;
            const QString suffix = qualified ? QStringLiteral(" (%1)").arg(QLatin1String(kind.kind)) : QString();
            const QString key = QString::fromLatin1(kind.key);
            header << localized(unit + suffix);
            // From "Draft" come the row keys "draft", "avgDraft", "minDraft" and "maxDraft". Each
            // heading is paired with one column here, so the row loop can't fall out of step with
            // the header.
            columns.append({characters, key.toLower()});
            if (o.monthAvgDay) {
                header << localized(average + suffix);
                columns.append({characters, QStringLiteral("avg") + key});
            }
            if (o.monthMin) {
                header << localized(QStringLiteral("Min ") + unit + suffix);
                columns.append({characters, QStringLiteral("min") + key});
            }
            if (o.monthMax) {
                header << localized(QStringLiteral("Max ") + unit + suffix);
                columns.append({characters, QStringLiteral("max") + key});
            }
        }
    }
    QStringList lines {joined(header)};
    for (qsizetype i = 0; i < monthRowsInWords.size(); ++i) {
        const QVariantMap& words = monthRowsInWords.at(i);
        // A shorter character list yields an empty map, whose figures read as 0, instead of an
        // index past the end.
        const QVariantMap characters = i < monthRowsInCharacters.size() ? monthRowsInCharacters.at(i) : QVariantMap();
        QStringList fields {
            words.value(QStringLiteral("startOfMonth")).toDateTime().toString(QStringLiteral("MM/yyyy"))};
        if (o.monthWritingDays)
            fields << QString::number(words.value(QStringLiteral("days")).toLongLong());
        for (const Column& column : columns)
            fields << QString::number((column.characters ? characters : words).value(column.key).toLongLong());
        lines << joined(fields);
    }
    return lines.join(QLatin1Char('\n'));
}

// The error pointer may be null, and its string is left alone on success.
bool writeCSVToPath(const QString& text, const QString& path, QString* error)
{
    platform::Error failure;
    if (platform::writeDataToFileAtomically(text.toUtf8(), path, &failure))
        return true;
    if (error)
        *error = failure.localizedFailureReason();
    return false;
}

} // namespace PLMWritingHistoryCSV
