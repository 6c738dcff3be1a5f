/*
 * Counts the words, characters, paragraphs and sentences of a text and derives averages, reading
 * time, page numbers and word frequencies. The figures of one text are added to running totals,
 * which also track the longest and shortest document; the averages are worked out from those sums
 * when asked for. The free functions keep no results between calls and can be used without the
 * totals.
 */
#include "app/statistics/PLMStatisticsFigures.h"

#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXWordCounting.h"
#include "platform/text/TextBoundaries.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

PLMTextFigures PLMTextFigures::forString(const QString& text)
{
    PLMTextFigures figures;
    figures.words = PLMStatisticsFigures::wordCountForString(text);
    figures.characters = text.size();
    figures.charactersWithoutSpaces = JXStringUtilities::lengthWithoutWhitespace(text);
    figures.paragraphs = JXStringAdditions::paragraphCount(text);
    qint64 sentences = 0;
    platform::enumerateSubstrings(text, platform::Range(0, text.size()), platform::TextUnit::Sentences,
        [&sentences](platform::Range, platform::Range, bool&) { ++sentences; });
    figures.sentences = sentences;
    return figures;
}

// Also records the document's length, so calling addDocumentLength for the same item as well would
// count it twice.
void PLMStatisticsTotals::addDocument(const PLMTextFigures& document)
{
    figures.words += document.words;
    figures.characters += document.characters;
    figures.charactersWithoutSpaces += document.charactersWithoutSpaces;
    figures.paragraphs += document.paragraphs;
    figures.sentences += document.sentences;
    addDocumentLength(document.words);
}

// Leaves the summed figures alone and updates only the counts and extremes of documents.
void PLMStatisticsTotals::addDocumentLength(qint64 words)
{
    ++documents;
    longestDocument = std::max(longestDocument, words);
    if (words > 0) {
        ++documentsWithWords;
        // Zero stands for "none yet", so it must not enter the minimum. Lengths of 0, 500 and 120
        // give three documents, two with words, and a shortest of 120.
        shortestDocument = shortestDocument == 0 ? words : std::min(shortestDocument, words);
    }
}

qint64 PLMStatisticsTotals::averageParagraphLength() const
{
    // Whole division drops the fraction: 100 words in 3 paragraphs give 33. Without words or
    // paragraphs the result is 0.
    return figures.words && figures.paragraphs ? figures.words / figures.paragraphs : 0;
}

qint64 PLMStatisticsTotals::averageSentenceLength() const
{
    return figures.words && figures.sentences ? figures.words / figures.sentences : 0;
}

qint64 PLMStatisticsTotals::averageDocumentLength() const
{
    // Empty documents do not lower this average, and it is rounded to the nearest word: 1001 words
    // in two documents with words give 501.
    return documentsWithWords ? qint64(std::llround(double(figures.words) / double(documentsWithWords))) : 0;
}

namespace PLMStatisticsFigures {

QString readingTimeStringForWordCount(qint64 words)
{
    // Fractions of a second are cut off: 1000 words give 240 seconds, shown as 00:04:00, while a
    // single word gives 0 and is raised to 1 below.
    const qint64 seconds = qint64(double(words) / 250.0 * 60.0);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 % 60;
    qint64 rest = seconds % 60;
    if (hours == 0 && minutes == 0 && rest == 0)
        rest = 1;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

qint64 paperbackPages(qint64 characters, qint64 perPage, bool perPageInCharacters)
{
    // Also keeps the division below from meeting zero. The same 350 is used whether the page is
    // measured in words or in characters.
    if (perPage < 1)
        perPage = 350;
    const double units = perPageInCharacters ? double(characters) : double(characters) / 6.0;
    // With 350 words a page, 2100 characters fill exactly one page and 2101 start a second; an
    // empty text still gives 1.
    return std::max<qint64>(1, qint64(std::ceil(units / double(perPage))));
}

qint64 wordCountForString(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return JXWordCounting::wordCountForRange(text, platform::Range(0, text.size()), false);
}

QList<PLMWordFrequencyRow> wordFrequencyArrayForText(const QString& text, const QSet<QString>& ignored)
{
    QHash<QString, qint64> counts;
    qsizetype index = 0;
    while (index < text.size()) {
        const platform::Range clicked = platform::doubleClickRange(text, index);
        // The slice runs from index, not from the start of the range, and takes at least one
        // character, so the loop ends and no text is counted twice.
        const qsizetype end = std::max(clicked.location + clicked.length, index + 1);
        const QStringView word = QStringView(text).mid(index, end - index);
        const bool hasLetterOrDigit
            = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber() || c.isMark(); });
        if (hasLetterOrDigit) {
            const QString lower = word.toString().toLower();
            // The ignored words must already be in lower case, as wordsToIgnoreFromText returns
            // them.
            if (!ignored.contains(lower))
                ++counts[lower];
        }
        index = end;
    }
    qint64 highest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        highest = std::max(highest, it.value());
    QList<PLMWordFrequencyRow> rows;
    rows.reserve(counts.size());
    // Every stored count is at least 1, so highest is never zero when a row is made; without words
    // the loop does not run.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows.append({it.key(), it.value(), double(it.value()) / double(highest)});
    return rows;
}

QSet<QString> wordsToIgnoreFromText(const QString& text)
{
    QSet<QString> words;
    // A run of breaks, such as CR LF or blank lines, separates only once. Lines are not trimmed,
    // so spaces around a word stay part of the entry.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    for (const QString& line : text.split(lineBreaks, Qt::SkipEmptyParts))
        words.insert(line.toLower());
    return words;
}

} // namespace PLMStatisticsFigures
