#include "JXWordCounting.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/TextBoundaries.h"

#include <QScopeGuard>
#include <QThread>
#include <unicode/uchar.h>

#include <algorithm>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

namespace JXWordCounting {

using platform::Range;

namespace {

constexpr QChar WordCountHyphen = QLatin1Char('-');
// Ranges at least this long are counted in pieces on several threads.
constexpr qsizetype MinimumLengthForPieces = 256 * 1024;

bool holdsAlphanumeric(const QString& text, Range range)
{
    for (qsizetype index = range.location; index < range.max();) {
        qsizetype units = 1;
        if (platform::isAlphanumeric(platform::codePointAt(text, index, &units)))
            return true;
        index += units;
    }
    return false;
}

// Characters that word segmentation joins to the character before them, whatever it is.
bool joinsPreviousCharacter(char32_t c)
{
    const int wordBreak = u_getIntPropertyValue(UChar32(c), UCHAR_WORD_BREAK);
    return wordBreak == U_WB_EXTEND || wordBreak == U_WB_FORMAT || wordBreak == U_WB_ZWJ;
}

bool isWordCountSpace(const QString& text, qsizetype index)
{
    return platform::isWhitespaceOrNewline(text.at(index).unicode());
}

// A position no word rule reaches across: the start of the text, or just after white space when the
// character there does not attach itself to that white space.
bool isSafeStart(const QString& text, qsizetype position)
{
    if (position == 0)
        return true;
    if (!isWordCountSpace(text, position - 1))
        return false;
    return position >= text.size() || !joinsPreviousCharacter(platform::codePointAt(text, position));
}

// The word segmentation rules as they apply to ASCII alone: letters, digits and "_" join; one "." or "'"
// joins two letters or two digits, one "," or ";" two digits; everything else stands apart and is no word.
// "@" joins by rules of its own: a text with one is left to the segmentation.
namespace asciiwords {

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool joinsLetters(char16_t c)
{
    return c == u'.' || c == u'\'';
}

bool joinsDigits(char16_t c)
{
    return c == u'.' || c == u'\'' || c == u',' || c == u';';
}

bool countsWithoutSegmentation(const QString& text, Range range)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype index = range.location; index < range.max(); ++index) {
        if (units[index] >= 0x80 || units[index] == u'@')
            return false;
    }
    return true;
}

// The same count as the segmentation gives, in one walk without building the words.
qint64 count(const QString& text, Range range)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype end = range.max();
    qint64 count = 0;
    qsizetype lastEnd = -1;
    for (qsizetype index = range.location; index < end;) {
        const char16_t first = units[index];
        if (!isLetter(first) && !isDigit(first) && first != u'_') {
            ++index;
            continue;
        }
        const qsizetype start = index;
        bool alphanumeric = false;
        while (index < end) {
            const char16_t c = units[index];
            if (isLetter(c) || isDigit(c)) {
                alphanumeric = true;
                ++index;
            } else if (c == u'_') {
                ++index;
            } else if (index + 1 < end && index > start
                && ((isLetter(units[index - 1]) && joinsLetters(c) && isLetter(units[index + 1]))
                    || (isDigit(units[index - 1]) && joinsDigits(c) && isDigit(units[index + 1])))) {
                index += 2;
            } else {
                break;
            }
        }
        if (!alphanumeric)
            continue;
        const bool joined = lastEnd >= 0 && start - lastEnd == 1 && units[lastEnd] == WordCountHyphen;
        if (!joined)
            ++count;
        lastEnd = index;
    }
    return count;
}

} // namespace asciiwords

qint64 countByDefaultRule(const QString& text, Range range)
{
    // Most texts are plain ASCII: they are counted without the segmentation's word list.
    if (asciiwords::countsWithoutSegmentation(text, range))
        return asciiwords::count(text, range);
    qint64 count = 0;
    qsizetype lastEnd = -1;
    for (const Range& word : platform::wordRanges(text, range)) {
        if (!holdsAlphanumeric(text, word))
            continue;
        const bool joined = lastEnd >= 0 && word.location - lastEnd == 1 && text.at(lastEnd) == WordCountHyphen;
        if (!joined)
            ++count;
        lastEnd = word.max();
    }
    return count;
}

qint64 countByWordStarts(const QString& text, Range range)
{
    if (range.length == 0)
        return 0;
    qint64 count = 0;
    for (qsizetype start = range.location; start < range.max();) {
        const qsizetype next = std::min(range.max(), platform::nextWordFromIndex(text, start, true));
        const qsizetype end = std::max(next, start + 1);
        if (holdsAlphanumeric(text, Range(start, end - start)))
            ++count;
        start = end;
    }
    return count;
}

// The words of a stretch of text taken as a text of its own, in order.
QList<Range> wordsOfStretch(const QString& text, qsizetype start, qsizetype end)
{
    return platform::wordRanges(text, Range(start, end - start));
}

// The nearest safe start before position (position itself when it is one).
qsizetype safeStartAtOrBefore(const QString& text, qsizetype position)
{
    while (!isSafeStart(text, position))
        --position;
    return position;
}

// The nearest white space at or after position, or the end of the text.
qsizetype safeEndAtOrAfter(const QString& text, qsizetype position)
{
    while (position < text.size() && !isWordCountSpace(text, position))
        ++position;
    return position;
}

} // namespace

qint64 wordCountForRange(const QString& text, Range range, bool countsHyphenatedWordsSeparately)
{
    if (range.location < 0 || range.length < 0 || range.max() > text.size())
        return 0;
    if (countsHyphenatedWordsSeparately)
        return countByWordStarts(text, range);
    if (range.length < MinimumLengthForPieces)
        return countByDefaultRule(text, range);
    return wordCountInPieces(text, range, std::clamp(QThread::idealThreadCount(), 1, 4));
}

qint64 wordCountInPieces(const QString& text, Range range, int pieces)
{
    if (range.location < 0 || range.length < 0 || range.max() > text.size())
        return 0;
    // Cuts at the first safe start at or after each equal share.
    std::vector<qsizetype> cuts {range.location};
    for (int i = 1; i < pieces; ++i) {
        qsizetype cut = std::max(cuts.back() + 1, range.location + range.length * i / std::max(1, pieces));
        while (cut < range.max() && !isSafeStart(text, cut))
            ++cut;
        if (cut >= range.max())
            break;
        cuts.push_back(cut);
    }
    cuts.push_back(range.max());
    const size_t count = cuts.size() - 1;
    std::vector<qint64> counts(count, 0);
    auto countPiece = [&](size_t i) { counts[i] = countByDefaultRule(text, Range(cuts[i], cuts[i + 1] - cuts[i])); };
    std::vector<std::thread> threads;
    threads.reserve(count);
    // Joined however this is left: a joinable thread destroyed would end the program.
    const auto joinThreads = qScopeGuard([&threads] {
        for (std::thread& thread : threads)
            thread.join();
    });
    size_t counted = 1; // the pieces before this one have a thread, or are the first
    for (; counted < count; ++counted) {
        try {
            threads.emplace_back(countPiece, counted);
        } catch (const std::system_error&) {
            break; // no thread to be had (a process or memory limit): the rest are counted here
        }
    }
    countPiece(0);
    for (size_t i = counted; i < count; ++i)
        countPiece(i);
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    return std::accumulate(counts.begin(), counts.end(), qint64(0));
}

Range wordRangeForCharRange(const QString& text, Range range, bool countsHyphenatedWordsSeparately)
{
    const qsizetype length = text.size();
    if (length == 0)
        return range;
    const qsizetype location = std::clamp(range.location, qsizetype(0), length);
    const qsizetype end = std::clamp(range.max(), location, length);
    if (countsHyphenatedWordsSeparately) {
        const qsizetype start = std::min(platform::nextWordFromIndex(text, location + 1, false), location);
        const qsizetype stop = std::max(platform::nextWordFromIndex(text, end, true), end);
        return Range(start, stop - start);
    }

    // Backwards: the last word of 0 .. location, looked for in stretches that end at white space, so that
    // each stretch segments as the whole prefix does; then the words hyphen-joined to it.
    qsizetype start = location;
    if (location > 0) {
        QList<Range> words;
        for (qsizetype windowStart = safeStartAtOrBefore(text, location); words.isEmpty();) {
            words = wordsOfStretch(text, windowStart, location);
            if (windowStart == 0)
                break;
            if (words.isEmpty())
                windowStart = safeStartAtOrBefore(text, windowStart - 1);
        }
        if (!words.isEmpty()) {
            qsizetype index = words.size() - 1;
            start = words[index].location;
            while (start > 0 && text.at(start - 1) == WordCountHyphen && index > 0
                && words[index - 1].max() == start - 1) {
                --index;
                start = words[index].location;
            }
        }
    }

    // Forwards: the first word of end .. length, then the words hyphen-joined to it.
    qsizetype stop = end;
    if (end < length) {
        QList<Range> words;
        for (qsizetype windowEnd = safeEndAtOrAfter(text, end); words.isEmpty();) {
            words = wordsOfStretch(text, end, windowEnd);
            if (windowEnd == length)
                break;
            if (words.isEmpty())
                windowEnd = safeEndAtOrAfter(text, windowEnd + 1);
        }
        if (!words.isEmpty()) {
            qsizetype index = 0;
            stop = words[index].max();
            while (stop < length && text.at(stop) == WordCountHyphen && index + 1 < words.size()
                && words[index + 1].location == stop + 1) {
                ++index;
                stop = words[index].max();
            }
        }
    }
    return Range(start, stop - start);
}

Range recountRangeForEdit(
    const QString& textBefore, Range range, const QString& replacement, bool countsHyphenatedWordsSeparately)
{
    const qsizetype location = range.location;
    const qsizetype end = range.max();
    // The start must be safe in the text before the edit and in the text after it, where the character at
    // the edit's location is the replacement's first one (or the one after the replaced range).
    qsizetype start = location;
    while (true) {
        start = safeStartAtOrBefore(textBefore, start);
        if (start < location || start == 0)
            break;
        const QString& after = replacement.isEmpty() ? textBefore : replacement;
        const qsizetype indexAfter = replacement.isEmpty() ? end : 0;
        if (indexAfter >= after.size() || !joinsPreviousCharacter(platform::codePointAt(after, indexAfter)))
            break;
        --start;
    }
    qsizetype stop = safeEndAtOrAfter(textBefore, end);
    if (countsHyphenatedWordsSeparately) {
        // The pieces of this rule run from word start to word start: widen to the word starts around,
        // which lie outside the stretch and so are word starts before and after the edit alike.
        start = start > 0 ? platform::nextWordFromIndex(textBefore, start, false) : 0;
        if (stop < textBefore.size())
            stop = platform::nextWordFromIndex(textBefore, stop, true);
    }
    return Range(start, stop - start);
}

} // namespace JXWordCounting
