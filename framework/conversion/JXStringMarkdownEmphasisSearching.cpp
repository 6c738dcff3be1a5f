/*
 * Finds Markdown emphasis markers in plain text and tidies the ranges that emphasis is put around.
 * The functions keep nothing between calls: text and range come in as arguments, and a new range
 * or a yes or no goes out. The small helpers at the top classify whole code points, while
 * positions stay in UTF-16 units. Several tests look at characters just outside the range, so a
 * caller has to pass the full text and not a piece cut out of it.
 */
#include "framework/conversion/JXStringMarkdownEmphasisSearching.h"

#include "platform/foundation/CharacterClasses.h"

#include <QStringView>

using platform::Range;

namespace markdownsearching {

bool whitespaceAt(const QString& text, qsizetype index)
{
    return platform::isWhitespace(platform::codePointAt(text, index));
}

bool whitespaceOrNewlineAt(const QString& text, qsizetype index)
{
    return platform::isWhitespaceOrNewline(platform::codePointAt(text, index));
}

// Steps back two units when a surrogate pair stands before index, so a letter outside the basic
// plane is classified as a whole. Index 0 has nothing before it and gives false.
bool alphanumericBefore(const QString& text, qsizetype index)
{
    if (index <= 0)
        return false;
    const qsizetype start = index >= 2 && text.at(index - 1).isLowSurrogate() && text.at(index - 2).isHighSurrogate()
        ? index - 2
        : index - 1;
    return platform::isAlphanumeric(platform::codePointAt(text, start));
}

bool alphanumericAt(const QString& text, qsizetype index)
{
    return index < text.size() && platform::isAlphanumeric(platform::codePointAt(text, index));
}

} // namespace markdownsearching

namespace JXStringMarkdownEmphasisSearching {

using namespace markdownsearching;

Range rangeOfMarkdownEmphasisString_range_isClosingMarker(
    const QString& text, const QString& marker, Range range, bool isClosingMarker)
{
    // The empty test has to come before marker.at(0) below, which needs a character to read.
    if (marker.isEmpty() || range.length < marker.size())
        return Range::notFound();
    const bool underscores = marker.at(0) == u'_';
    const qsizetype end = range.max();
    const QStringView area = QStringView(text).mid(range.location, range.length);
    qsizetype from = 0;
    while (true) {
        const qsizetype found = area.indexOf(marker, from);
        if (found < 0)
            return Range::notFound();
        // Matches are relative to the range; from here on positions are in the full text, because
        // the neighbours may lie outside the range. In "my_page" the "_" at 2 follows "y", so it
        // is refused as an opening marker.
        const qsizetype at = range.location + found;
        const qsizetype after = at + marker.size();
        bool usable = !(at > 0 && text.at(at - 1) == u'\\');
        if (usable && !isClosingMarker)
            usable = after < end && !whitespaceAt(text, after) && !(underscores && alphanumericBefore(text, at));
        // The first test also keeps at - 1 inside the range. No test against end is needed, since
        // the match was found inside area.
        if (usable && isClosingMarker)
            usable
                = at > range.location && !whitespaceAt(text, at - 1) && !(underscores && alphanumericAt(text, after));
        if (usable)
            return Range(at, marker.size());
        from = found + marker.size();
    }
}

bool markdownAtRangeIsEscaped(const QString& text, Range range)
{
    // Backslashes pair up: two before a marker are one escaped backslash and leave the marker
    // active, three leave one over that escapes it.
    qsizetype backslashes = 0;
    for (qsizetype i = range.location - 1; i >= 0 && text.at(i) == u'\\'; --i)
        ++backslashes;
    return backslashes % 2 == 1;
}

bool markdownAtRangeHasWhitespacePrefix(const QString& text, Range range)
{
    return range.location == 0 || whitespaceOrNewlineAt(text, range.location - 1);
}

bool markdownAtRangeHasWhitespaceSuffix(const QString& text, Range range)
{
    return range.max() >= text.size() || whitespaceOrNewlineAt(text, range.max());
}

Range markdownRangeByTrimmingWhitespaceFromRange(const QString& text, Range range)
{
    qsizetype start = range.location;
    qsizetype end = range.max();
    while (start < end && whitespaceOrNewlineAt(text, start))
        ++start;
    while (end > start && whitespaceOrNewlineAt(text, end - 1))
        --end;
    return start < end ? Range(start, end - start) : Range::notFound();
}

Range markdownRangeByTrimmingToWordsFromRange(const QString& text, Range range)
{
    const Range trimmed = markdownRangeByTrimmingWhitespaceFromRange(text, range);
    if (trimmed.isNotFound())
        return trimmed;
    // When whitespace came off both ends, neither end can lie inside a word, so there is no
    // fragment to drop.
    if (trimmed.location != range.location && trimmed.max() != range.max())
        return trimmed;
    auto isSpace = [&](qsizetype i) { return whitespaceOrNewlineAt(text, i); };
    qsizetype firstSpace = -1;
    for (qsizetype i = trimmed.location; i < trimmed.max(); ++i) {
        if (isSpace(i)) {
            firstSpace = i;
            break;
        }
    }
    if (firstSpace < 0)
        return trimmed;
    qsizetype start = trimmed.location;
    qsizetype end = trimmed.max();
    auto hasAlphanumeric = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (alphanumericAt(text, i))
                return true;
        }
        return false;
    };
    // Drops a leading fragment: for ") bar" at 3 in "foo) bar", the "o" before the range and the
    // lone ")" move start from 3 to 5, leaving "bar".
    if (start == range.location && start > 0 && alphanumericBefore(text, start)
        && !hasAlphanumeric(start, firstSpace)) {
        qsizetype next = firstSpace;
        while (next < end && isSpace(next))
            ++next;
        if (next < end)
            start = next;
    }
    // The same at the end: the first five characters of "say (word" end inside "(word", so end
    // moves from 5 back to 3, leaving "say". An end is moved only while something remains, so the
    // result is not empty.
    if (alphanumericAt(text, end) && end == range.max()) {
        qsizetype lastSpace = -1;
        for (qsizetype i = end - 1; i >= start; --i) {
            if (isSpace(i)) {
                lastSpace = i;
                break;
            }
        }
        if (lastSpace >= 0 && !hasAlphanumeric(lastSpace + 1, end)) {
            qsizetype previous = lastSpace;
            while (previous > start && isSpace(previous - 1))
                --previous;
            if (previous > start)
                end = previous;
        }
    }
    return Range(start, end - start);
}

} // namespace JXStringMarkdownEmphasisSearching
