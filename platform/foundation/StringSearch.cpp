/*
 * Finds and compares strings under option flags, and orders names by locale. A plain search runs
 * directly on a slice of the text. A diacritic-insensitive one folds the target once, then folds
 * the text window by window, searches the folded units and maps the hit back through the recorded
 * origins. Both kinds end in the same matching helper, which knows nothing of ranges and answers
 * an index into what it was given, so its callers must translate that index to the original text.
 */
#include "StringSearch.h"

#include "platform/foundation/CharacterClasses.h"

#include <QCollator>
#include <QStringView>
#include <vector>

namespace platform {

namespace stringsearch {

// A text with its combining marks removed (after canonical decomposition), and for every unit left the
// index in the original text where the character it came from starts.
struct FoldedText {
    // Both members grow together: origins holds one entry per unit, so a surrogate pair has two
    // equal entries. Entries never decrease, as the text is folded from front to back.
    QString units;
    std::vector<qsizetype> origins;
};

// Spacing marks count too, such as the vowel signs of Devanagari, so a diacritic-insensitive
// search ignores them as well.
bool isCombiningMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || category == QChar::Mark_SpacingCombining;
}

void appendWithoutMarks(FoldedText& folded, char32_t c, qsizetype origin)
{
    if (c < 0x80) {
        folded.units.append(QChar(char16_t(c)));
        folded.origins.push_back(origin);
        return;
    }
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        // Canonical decompositions are a base followed by marks, or (Hangul) several letters.
        const QString parts = QChar::decomposition(c);
        for (qsizetype i = 0; i < parts.size();) {
            qsizetype unitLength = 1;
            // Recursion drops the marks among the parts and breaks up a part that decomposes
            // again. Each unit kept gets the origin of the whole character: U+00E9 at index 5
            // becomes "e" with origin 5, and its accent U+0301 leaves nothing.
            appendWithoutMarks(folded, codePointAt(parts, i, &unitLength), origin);
            i += unitLength;
        }
        return;
    }
    if (isCombiningMark(c))
        return;
    if (QChar::requiresSurrogates(c)) {
        folded.units.append(QChar(QChar::highSurrogate(c)));
        folded.units.append(QChar(QChar::lowSurrogate(c)));
        folded.origins.push_back(origin);
        folded.origins.push_back(origin);
        return;
    }
    folded.units.append(QChar(char16_t(c)));
    folded.origins.push_back(origin);
}

// The offset is where text starts within the larger string, so the origins are indexes into that
// string and not into the part. An unpaired surrogate is kept as a unit of its own.
FoldedText foldDiacritics(QStringView text, qsizetype offset)
{
    FoldedText folded;
    folded.units.reserve(text.size());
    folded.origins.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype unitLength = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            unitLength = 2;
        }
        appendWithoutMarks(folded, c, offset + i);
        i += unitLength;
    }
    return folded;
}

qsizetype findIn(QStringView haystack, QStringView needle, StringCompareOptions options)
{
    const Qt::CaseSensitivity cs = (options & CaseInsensitiveSearch) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool backwards = options & BackwardsSearch;
    if (options & AnchoredSearch) {
        if (needle.size() > haystack.size())
            return -1;
        if (backwards)
            return haystack.endsWith(needle, cs) ? haystack.size() - needle.size() : -1;
        return haystack.startsWith(needle, cs) ? 0 : -1;
    }
    // A needle that starts with a character no other folds to (ASCII other than a letter, as the tags of a
    // compiled text: "<$p>") is found by hopping from one such character to the next, which a long text
    // holds few of, rather than by folding every character of the text.
    const char16_t first = needle.isEmpty() ? 0 : needle.front().unicode();
    if (cs == Qt::CaseInsensitive && first > 0 && first < 0x80 && !QChar::isLetter(first)) {
        // The last index at which the needle still fits; a candidate beyond it cannot match.
        const qsizetype last = haystack.size() - needle.size();
        if (last < 0)
            return -1;
        if (backwards) {
            // Cutting the haystack at the failed candidate makes the next lookup find one strictly
            // before it, so the loop moves towards the start and ends.
            for (qsizetype at = haystack.left(last + 1).lastIndexOf(QChar(first)); at >= 0;
                 at = at == 0 ? -1 : haystack.left(at).lastIndexOf(QChar(first))) {
                if (haystack.sliced(at).startsWith(needle, cs))
                    return at;
            }
            return -1;
        }
        for (qsizetype at = haystack.indexOf(QChar(first)); at >= 0 && at <= last;
             at = haystack.indexOf(QChar(first), at + 1)) {
            if (haystack.sliced(at).startsWith(needle, cs))
                return at;
        }
        return -1;
    }
    return backwards ? haystack.lastIndexOf(needle, -1, cs) : haystack.indexOf(needle, 0, cs);
}

int compareUnitsNumerically(const QString& a, const QString& b, bool caseInsensitive)
{
    auto unit = [&](QChar c) { return caseInsensitive ? c.toCaseFolded().unicode() : c.unicode(); };
    auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            // Digit runs are compared without converting them, so their length cannot overflow
            // anything. Leading zeros are skipped, then the longer run is larger, and runs of
            // equal length are decided by their first differing digit: "file10" comes after
            // "file9" because 2 digits beat 1. "a007" and "a7" tie, and the comparison goes on
            // after the runs.
            qsizetype runA = i;
            qsizetype runB = j;
            while (runA < a.size() && a.at(runA) == u'0')
                ++runA;
            while (runB < b.size() && b.at(runB) == u'0')
                ++runB;
            qsizetype endA = runA;
            qsizetype endB = runB;
            while (endA < a.size() && isDigit(a.at(endA)))
                ++endA;
            while (endB < b.size() && isDigit(b.at(endB)))
                ++endB;
            if (endA - runA != endB - runB)
                return endA - runA < endB - runB ? -1 : 1;
            for (qsizetype k = 0; k < endA - runA; ++k) {
                if (a.at(runA + k) != b.at(runB + k))
                    return a.at(runA + k) < b.at(runB + k) ? -1 : 1;
            }
            i = endA;
            j = endB;
            continue;
        }
        const char16_t ca = unit(a.at(i));
        const char16_t cb = unit(b.at(j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One string is used up with no difference found, so the one with units left sorts after it.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// Whether a window may not start or end at index: inside a surrogate pair or before a combining mark.
bool splitsCharacter(const QString& text, qsizetype index)
{
    if (index <= 0 || index >= text.size())
        return false;
    if (text.at(index).isLowSurrogate() && text.at(index - 1).isHighSurrogate())
        return true;
    return isCombiningMark(codePointAt(text, index));
}

} // namespace stringsearch

Range searchInWindows(const QString& text, Range range, qsizetype targetLength, StringCompareOptions options,
    const std::function<Range(Range window)>& searchWindow)
{
    const Range bounded = clampRange(range, text.size());
    // A match cut off by one window's edge must lie whole in the next. For a target of 5 units the
    // overlap is 42 and the first window 168: forwards from 0 the windows are 0 to 168, then 126
    // to 462.
    const qsizetype overlap = 2 * targetLength + 32;
    // Windows start small and double, so a near match costs little and a far one at most twice the distance.
    qsizetype windowLength = 4 * overlap;
    // The cap is never below the first window's length, so a long target does not make the windows
    // shrink.
    const qsizetype largestWindow = std::max<qsizetype>(65536, 4 * overlap);
    const bool backwards = options & BackwardsSearch;
    const bool anchored = options & AnchoredSearch;
    if (!backwards) {
        qsizetype start = bounded.location;
        while (start < bounded.max()) {
            qsizetype end = std::min(bounded.max(), start + windowLength);
            // Moves the edge past marks that belong to the last character; cut there, a match at
            // the end of the window would be reported without them.
            while (end < bounded.max() && stringsearch::splitsCharacter(text, end))
                ++end;
            const Range found = searchWindow({start, end - start});
            if (!found.isNotFound() || end >= bounded.max() || anchored)
                return found;
            // At least one unit of progress is kept here and in the loop that steps back to a
            // character's start, so the search ends.
            qsizetype next = std::max(start + 1, end - overlap);
            while (next > start + 1 && stringsearch::splitsCharacter(text, next))
                --next;
            start = next;
            windowLength = std::min(largestWindow, 2 * windowLength);
        }
        return Range::notFound();
    }
    // The mirror image of the forward search: the window's start moves back to a whole character,
    // and the next window ends an overlap past that start. In 1000 units with a target of 5, the
    // windows are 832 to 1000, then 538 to 874.
    qsizetype end = bounded.max();
    while (end > bounded.location) {
        qsizetype start = std::max(bounded.location, end - windowLength);
        while (start > bounded.location && stringsearch::splitsCharacter(text, start))
            --start;
        const Range found = searchWindow({start, end - start});
        if (!found.isNotFound() || start <= bounded.location || anchored)
            return found;
        qsizetype next = std::min(end - 1, start + overlap);
        while (next < end - 1 && stringsearch::splitsCharacter(text, next))
            ++next;
        end = next;
        windowLength = std::min(largestWindow, 2 * windowLength);
    }
    return Range::notFound();
}

Range rangeOfString(const QString& text, const QString& target, StringCompareOptions options, Range range)
{
    const Range bounded = clampRange(range, text.size());
    if (target.isEmpty() || bounded.length == 0)
        return Range::notFound();
    const QStringView slice = QStringView(text).mid(bounded.location, bounded.length);

    if (!(options & DiacriticInsensitiveSearch)) {
        const qsizetype found = stringsearch::findIn(slice, target, options);
        if (found < 0)
            return Range::notFound();
        // The index found is relative to the slice, so the range's location is added back.
        return {bounded.location + found, target.size()};
    }

    const stringsearch::FoldedText foldedTarget = stringsearch::foldDiacritics(target, 0);
    // A target made of combining marks alone folds to nothing and would match anywhere, so it
    // counts as not found.
    if (foldedTarget.units.isEmpty())
        return Range::notFound();
    return searchInWindows(text, bounded, target.size(), options, [&](Range window) {
        const QStringView part = QStringView(text).mid(window.location, window.length);
        const stringsearch::FoldedText foldedText = stringsearch::foldDiacritics(part, window.location);
        const qsizetype found = stringsearch::findIn(foldedText.units, foldedTarget.units, options);
        if (found < 0)
            return Range::notFound();
        const qsizetype end = found + foldedTarget.units.size();
        const qsizetype start = foldedText.origins[size_t(found)];
        // Marks that follow the last matched character belong to it.
        const qsizetype originalEnd = end < foldedText.units.size() ? foldedText.origins[size_t(end)] : window.max();
        return Range(start, originalEnd - start);
    });
}

Range rangeOfString(const QString& text, const QString& target, StringCompareOptions options)
{
    return rangeOfString(text, target, options, Range(0, text.size()));
}

int compareStrings(const QString& a, const QString& b, StringCompareOptions options)
{
    const bool caseInsensitive = options & CaseInsensitiveSearch;
    if (options & NumericSearch)
        return stringsearch::compareUnitsNumerically(a, b, caseInsensitive);
    const int result = QString::compare(a, b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Only the sign of QString::compare's result has a meaning, so it is reduced to -1, 0 or 1 as
    // in the numeric branch.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int localizedStandardCompare(const QString& a, const QString& b)
{
    // QCollator is reentrant, not thread-safe: one per thread.
    thread_local const QCollator collator = [] {
        // Read once per thread, at its first comparison: a default locale set later does not reach
        // a thread that already has its collator.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator made(locale);
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    const int result = collator.compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

} // namespace platform
