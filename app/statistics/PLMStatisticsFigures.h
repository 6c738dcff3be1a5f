#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QSet>
#include <QString>

// The figures of one text, as the statistics sheet counts them.
struct PLM_EXPORT PLMTextFigures {
    qint64 words = 0;
    qint64 characters = 0;
    qint64 charactersWithoutSpaces = 0;
    qint64 paragraphs = 0;
    qint64 sentences = 0;

    static PLMTextFigures forString(const QString& text);
};

// The totals over a list of items and what the sheet works out from them.
struct PLM_EXPORT PLMStatisticsTotals {
    PLMTextFigures figures;
    qint64 documents = 0;
    qint64 documentsWithWords = 0;
    qint64 longestDocument = 0;
    qint64 shortestDocument = 0; // the smallest count above 0

    void addDocument(const PLMTextFigures& document);
    // The per-document figures of one item's own words (the totals themselves come from elsewhere).
    void addDocumentLength(qint64 words);

    qint64 averageParagraphLength() const;
    qint64 averageSentenceLength() const;
    qint64 averageDocumentLength() const;
};

struct PLM_EXPORT PLMWordFrequencyRow {
    QString word;
    qint64 count = 0;
    double frequency = 0; // count / the highest count

    bool operator==(const PLMWordFrequencyRow&) const = default;
};

namespace PLMStatisticsFigures {

// 250 words a minute, "%02ld:%02ld:%02ld", never less than one second.
PLM_EXPORT QString readingTimeStringForWordCount(qint64 words);
// Characters taken as words at 6 a word (unit words) or as they are, by the page, rounded up, at least 1.
PLM_EXPORT qint64 paperbackPages(qint64 characters, qint64 perPage, bool perPageInCharacters);
PLM_EXPORT qint64 wordCountForString(const QString& text);
// The distinct words (lower case, holding a letter or digit, not ignored) with their counts; unordered.
PLM_EXPORT QList<PLMWordFrequencyRow> wordFrequencyArrayForText(const QString& text, const QSet<QString>& ignored);
// The lines of the ignore list, in lower case.
PLM_EXPORT QSet<QString> wordsToIgnoreFromText(const QString& text);

} // namespace PLMStatisticsFigures
