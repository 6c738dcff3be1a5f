/*
 * Finds strings that are not escaped by a backslash and builds counting, bracket matching, number
 * reading and replacement on that one search. The shorter overloads fill in defaults and end in
 * the terminating-set form, which takes a candidate from platform::rangeOfString, tests what
 * stands around it and goes on past those it rejects. Backslashes are counted in the whole text,
 * so one just outside the range still escapes.
 */
#include "StringEscapeParsing.h"

#include "platform/text/MutableAttributedString.h"

#include "platform/foundation/CharacterClasses.h"

#include <limits>

namespace StringEscapeParsing {

namespace escapeparsing {

qsizetype backslashesBefore(const QString& text, qsizetype location)
{
    qsizetype count = 0;
    while (location - count > 0 && text.at(location - count - 1) == u'\\')
        ++count;
    return count;
}

} // namespace escapeparsing

Range rangeOfUnescapedString_options_range_terminatingSet(const QString& text, const QString& target,
    StringCompareOptions options, Range range, const std::optional<CharacterSet>& terminatingSet)
{
    const bool backwards = options & platform::BackwardsSearch;
    Range current = platform::clampRange(range, text.size());
    while (current.length > 0) {
        const Range found = platform::rangeOfString(text, target, options, current);
        if (found.isNotFound())
            return Range::notFound();
        // Backslashes pair off into literal ones: the bracket in \\{ is accepted, in \{ and \\\{
        // it is rejected.
        bool accept = true;
        // The character behind the occurrence is looked up in the text, not in the range, so one
        // just past the range's end decides too.
        if (terminatingSet && found.max() < text.size() && !terminatingSet->contains(text.at(found.max()).unicode()))
            accept = false;
        else if (found.location > 0 && text.at(found.location - 1) == u'\\')
            accept = escapeparsing::backslashesBefore(text, found.location) % 2 == 0;
        if (accept)
            return found;
        // Going on beyond the rejected occurrence shortens the range on each pass, which is what
        // ends the loop.
        if (backwards)
            current = {current.location, found.location - current.location};
        else
            current = {found.max(), current.max() - found.max()};
    }
    return Range::notFound();
}

Range rangeOfUnescapedString_options_range(
    const QString& text, const QString& target, StringCompareOptions options, Range range)
{
    return rangeOfUnescapedString_options_range_terminatingSet(text, target, options, range, std::nullopt);
}

Range rangeOfUnescapedString_options(const QString& text, const QString& target, StringCompareOptions options)
{
    return rangeOfUnescapedString_options_range(text, target, options, Range(0, text.size()));
}

Range rangeOfUnescapedString(const QString& text, const QString& target)
{
    return rangeOfUnescapedString_options(text, target, 0);
}

Range rangeOfUnescapedString_terminatingSet(
    const QString& text, const QString& target, const CharacterSet& terminatingSet)
{
    return rangeOfUnescapedString_options_range_terminatingSet(text, target, 0, Range(0, text.size()), terminatingSet);
}

qsizetype occurrencesOfUnescapedString_options_range(
    const QString& text, const QString& target, StringCompareOptions options, Range range)
{
    // Counting moves forward from each hit; a backwards search would find the last one first and
    // stop at 1.
    options &= ~unsigned(platform::BackwardsSearch);
    Range current = platform::clampRange(range, text.size());
    qsizetype count = 0;
    while (current.length > 0) {
        const Range found = rangeOfUnescapedString_options_range(text, target, options, current);
        if (found.isNotFound())
            break;
        ++count;
        current = {found.max(), current.max() - found.max()};
    }
    return count;
}

Range expandedRangeToIncludeCurlyBracketsAroundRange(const QString& text, Range range)
{
    const QString open = QStringLiteral("{");
    const QString close = QStringLiteral("}");
    const Range bounded = platform::clampRange(range, text.size());
    const Range opening
        = rangeOfUnescapedString_options_range(text, open, platform::BackwardsSearch, {0, bounded.location});
    if (opening.isNotFound())
        return Range::notFound();

    // The count starts at 1 for the bracket found before the range. In {a{b}c} with the range on
    // a, the closing bracket at 4 comes with a second opening one at 2, so the search goes on to
    // the one at 6 and answers location 0, length 7.
    qsizetype opens = 1 + occurrencesOfUnescapedString_options_range(text, open, 0, bounded);
    qsizetype closes = occurrencesOfUnescapedString_options_range(text, close, 0, bounded);
    qsizetype position = bounded.max();
    while (closes != opens) {
        const Range closing = rangeOfUnescapedString_options_range(text, close, 0, {position, text.size() - position});
        if (closing.isNotFound())
            break;
        // Brackets opened before this closing one must be counted before the totals are compared
        // again, or an inner group would end the search early.
        opens += occurrencesOfUnescapedString_options_range(text, open, 0, {position, closing.location - position});
        position = closing.max();
        ++closes;
    }
    return {opening.location, position - opening.location};
}

qint64 integerAtEndOfUnescapedString_options_range(
    const QString& text, const QString& marker, StringCompareOptions options, Range range)
{
    const Range bounded = platform::clampRange(range, text.size());
    const Range found = rangeOfUnescapedString_options_range(text, marker, options, bounded);
    if (found.isNotFound())
        return 0;
    // With the marker \fs, the text \fs24 followed by a blank gives 24; the same text cut after
    // the 4 gives 0.
    qsizetype end = found.max();
    while (end < bounded.max() && platform::isDecimalDigit(text.at(end).unicode()))
        ++end;
    // Digits that run to the end of the range may be cut off, so they do not count.
    if (end >= bounded.max() || end == found.max())
        return 0;
    qint64 value = 0;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    for (qsizetype i = found.max(); i < end; ++i) {
        const int digit = text.at(i).digitValue();
        // Tests before multiplying, since signed overflow is undefined: 922337203685477580
        // followed by 7 just fits, followed by 8 it answers the largest value.
        if (value > (largest - digit) / 10)
            return largest;
        value = value * 10 + digit;
    }
    return value;
}

qsizetype replaceUnescapedOccurrencesOfString_withString_options_range(platform::MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range)
{
    if (target.isEmpty())
        return 0;
    qsizetype location = std::max<qsizetype>(0, range.location);
    qsizetype end = std::min<qsizetype>(text.length(), range.location + range.length);
    qsizetype count = 0;
    while (location < end) {
        const Range found = rangeOfUnescapedString_options_range(
            text.string(), target, options, Range(location, end - location));
        if (found.isNotFound())
            break;
        text.replaceCharacters(found, replacement);
        ++count;
        // Moving past the inserted text keeps a replacement that contains the target from being
        // replaced again.
        location = found.location + replacement.length();
        // The end moves with the text: replacing 2 characters by 5 shifts it by 3.
        end += replacement.length() - found.length;
    }
    return count;
}

} // namespace StringEscapeParsing
