/*
 * Finds the next match before or after a selection in a plain string, an attributed text or a list
 * of texts. The searches start at the selection's edge in the direction of travel and, if allowed
 * to wrap, go on from the other end, reporting that through an optional didWrap. Word types are
 * handled by finding a literal candidate and comparing it with the word around it, moving on while
 * it is turned down. Regular expressions take a separate path that ignores empty matches. The list
 * search combines these, text by text, and answers an index as well as a range.
 */
#include "framework/find/JXStringTextFinding.h"

#include "framework/foundation/JXRegularExpressionOptions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextBoundaries.h"

namespace JXStringTextFinding {

namespace {

bool isBackwards(platform::StringCompareOptions options)
{
    return (options & platform::BackwardsSearch) != 0;
}

// An end before the start gives an empty range, never a negative length: spanning(5, 3) is {5, 0}.
Range spanning(qsizetype start, qsizetype end)
{
    return Range(start, std::max<qsizetype>(0, end - start));
}

// Searches for line anchors and word boundaries see past the range; its edges are no text edges.
constexpr platform::RegularExpression::MatchingOptions regionOptions
    = platform::RegularExpression::WithTransparentBounds | platform::RegularExpression::WithoutAnchoringBounds;

// Searching backwards means taking the last match of the full list, as the expression itself
// matches forwards. For a* in "baac" the empty matches are passed over and {1, 2} is the answer
// from either end.
std::optional<platform::RegularExpressionMatch> nonEmptyMatch(
    const QList<platform::RegularExpressionMatch>& matches, bool first)
{
    if (first) {
        for (const auto& match : matches)
            if (match.range().length > 0)
                return match;
    } else {
        for (auto it = matches.rbegin(); it != matches.rend(); ++it)
            if (it->range().length > 0)
                return *it;
    }
    return std::nullopt;
}

// A template so that attributed and mutable attributed texts share one search; the two public
// overloads just forward to it.
template <typename Text>
Range findInAttributedText(const Text& text, const QString& searchString, Range selectedRange,
    platform::StringCompareOptions options, bool includeComments, bool wrap, bool* didWrap)
{
    if (didWrap)
        *didWrap = false;
    const bool loose = JXStringAdditions::shouldUseLoosePunctuationForFind(searchString);
    const qsizetype length = text.length();
    const Range selection = platform::clampRange(selectedRange, length);
    // The selection itself is left out, or the current hit would be found again at once.
    const Range first = isBackwards(options) ? spanning(0, selection.location) : spanning(selection.max(), length);
    const Range found
        = JXAttributedStringCommentedTextAdditions::rangeOfString_options_range_loosePunctuation_includeComments(
            text, searchString, options, first, loose, includeComments);
    if (found.length > 0 || !wrap)
        return found;
    // Set before the second search, so it tells that the search went round, not that it found
    // something.
    if (didWrap)
        *didWrap = true;
    // The second part includes the selection, so a sole occurrence that is already selected is
    // found again. For a length of 20 and the selection {8, 3}, forwards searches {11, 9} and then
    // {0, 11}, backwards {0, 8} and then {8, 12}.
    const Range rest = isBackwards(options) ? spanning(selection.location, length) : spanning(0, selection.max());
    return JXAttributedStringCommentedTextAdditions::rangeOfString_options_range_loosePunctuation_includeComments(
        text, searchString, options, rest, loose, includeComments);
}

} // namespace

bool findTypeAcceptsCandidate(int findType, Range candidate, Range wordRange)
{
    // For "cat" in "concat" the candidate is {3, 3} and the word {0, 6}: both end at 6, so the
    // type for word ends accepts it, while those for word starts and whole words do not. A type
    // not listed is turned down.
    switch (findType) {
    case JXFindTypeContains:
        return true;
    case JXFindTypeStartsWord:
        return candidate.location == wordRange.location;
    case JXFindTypeWholeWord:
        return candidate == wordRange;
    case JXFindTypeEndsWord:
        return candidate.max() == wordRange.max();
    default:
        return false;
    }
}

Range wordRangeOfCandidate(const QString& text, Range candidate)
{
    return platform::wordSelectionRange(text, candidate);
}

Range findString_selectedRange_options_wrap_didWrap(const QString& text, const QString& searchString,
    Range selectedRange, platform::StringCompareOptions options, bool wrap, bool* didWrap)
{
    if (didWrap)
        *didWrap = false;
    const bool loose = JXStringAdditions::shouldUseLoosePunctuationForFind(searchString);
    const Range selection = platform::clampRange(selectedRange, text.size());
    const Range searched
        = isBackwards(options) ? spanning(0, selection.location) : spanning(selection.max(), text.size());
    const Range found
        = JXStringAdditions::rangeOfString_options_range_loosePunctuation(text, searchString, options, searched, loose);
    if (found.length > 0 || !wrap)
        return found;
    if (didWrap)
        *didWrap = true;
    // The whole text is searched again, not just the part left out, so an occurrence across the
    // selection's edge is found too: with the caret at 1 in "cat", the first search sees "at" and
    // this one finds {0, 3}.
    return JXStringAdditions::rangeOfString_options_range_loosePunctuation(
        text, searchString, options, Range(0, text.size()), loose);
}

std::optional<platform::RegularExpressionMatch> findRegularExpression_selectedRange_forwards_wrap_didWrap(
    const QString& text, const platform::RegularExpression* expression, Range selectedRange, bool forwards, bool wrap,
    bool* didWrap)
{
    if (didWrap)
        *didWrap = false;
    // A null or invalid expression counts as no match, with didWrap already set to false.
    if (!expression || !expression->isValid())
        return std::nullopt;
    const Range selection = platform::clampRange(selectedRange, text.size());
    const Range searched = forwards ? spanning(selection.max(), text.size()) : spanning(0, selection.location);
    if (auto match = nonEmptyMatch(expression->matchResultsInString(text, searched, regionOptions), forwards))
        return match;
    if (!wrap)
        return std::nullopt;
    if (didWrap)
        *didWrap = true;
    return nonEmptyMatch(expression->matchResultsInString(text, Range(0, text.size()), regionOptions), forwards);
}

Range rangeOfString_options_findType_range(
    const QString& text, const QString& searchString, platform::StringCompareOptions options, int findType, Range range)
{
    Range searched = platform::clampRange(range, text.size());
    Range candidate = platform::rangeOfString(text, searchString, options, searched);
    if (findType == JXFindTypeContains || candidate.length == 0)
        return candidate;
    // Each rejected candidate cuts the range behind it. For "cat" at a word start in "concat cat",
    // {3, 3} is turned down, {6, 4} is searched next and {7, 3} is accepted.
    while (candidate.length > 0) {
        if (findTypeAcceptsCandidate(findType, candidate, wordRangeOfCandidate(text, candidate)))
            return candidate;
        searched = isBackwards(options) ? spanning(searched.location, candidate.location)
                                        : spanning(candidate.max(), searched.max());
        if (searched.length == 0)
            break;
        candidate = platform::rangeOfString(text, searchString, options, searched);
    }
    return Range::notFound();
}

Range findAcceptedString_selectedRange_options_findType_wrap_didWrap(const QString& text, const QString& searchString,
    Range selectedRange, platform::StringCompareOptions options, int findType, bool wrap, bool* didWrap)
{
    bool wrapped = false;
    Range candidate
        = findString_selectedRange_options_wrap_didWrap(text, searchString, selectedRange, options, wrap, &wrapped);
    // Kept to notice that the search has come full circle: meeting this range again means that no
    // occurrence was accepted.
    const Range firstCandidate = candidate;
    // Each re-search moves on by one occurrence, so the first comes round within as many steps as the
    // text has characters.
    for (qsizetype steps = 0; candidate.length > 0 && steps <= text.size(); ++steps) {
        if (findTypeAcceptsCandidate(findType, candidate, wordRangeOfCandidate(text, candidate)))
            break;
        bool wrappedAgain = false;
        candidate = findString_selectedRange_options_wrap_didWrap(
            text, searchString, candidate, options, true, &wrappedAgain);
        // Wrapping in any of the searches counts, as the last one alone may not have wrapped.
        wrapped = wrapped || wrappedAgain;
        if (candidate == firstCandidate) {
            candidate = Range::notFound();
            break;
        }
    }
    // The loop can also end at its step limit with a candidate that was never accepted, so the
    // type is checked once more.
    if (candidate.length > 0 && !findTypeAcceptsCandidate(findType, candidate, wordRangeOfCandidate(text, candidate)))
        candidate = Range::notFound();
    if (didWrap)
        *didWrap = wrapped;
    return candidate;
}

Range findString_selectedRange_options_includeComments_wrap_didWrap(const platform::AttributedString& text,
    const QString& searchString, Range selectedRange, platform::StringCompareOptions options, bool includeComments,
    bool wrap, bool* didWrap)
{
    return findInAttributedText(text, searchString, selectedRange, options, includeComments, wrap, didWrap);
}

Range findString_selectedRange_options_includeComments_wrap_didWrap(const platform::MutableAttributedString& text,
    const QString& searchString, Range selectedRange, platform::StringCompareOptions options, bool includeComments,
    bool wrap, bool* didWrap)
{
    return findInAttributedText(text, searchString, selectedRange, options, includeComments, wrap, didWrap);
}

// The result is never null; a pattern that does not compile shows in isValid().
std::unique_ptr<platform::RegularExpression> findExpression(const QString& pattern, bool caseSensitive)
{
    return std::make_unique<platform::RegularExpression>(pattern,
        platform::RegularExpression::Options(JXStandardRegularExpressionOptionsWithCaseSensitive(caseSensitive)));
}

// Answers the index of the text with the hit, or -1, and puts the hit's range within that text
// into foundRange. startIndex and selectedRange say where the last hit was; an index outside the
// list starts at the first text in the search direction.
qsizetype findString_inTextList_startingIndex_selectedRange_options_findType_wrap(const JXFindTextList& list,
    const QString& searchString, qsizetype startIndex, Range selectedRange, platform::StringCompareOptions options,
    int findType, bool wrap, Range* foundRange, bool* didWrap)
{
    if (foundRange)
        *foundRange = Range::notFound();
    if (didWrap)
        *didWrap = false;
    const qsizetype count = list.count;
    if (count <= 0)
        return -1;
    const bool forwards = !isBackwards(options);
    // The text at which a pass in this direction begins. Reaching it from another start means that
    // the end of the list was passed.
    const qsizetype entry = forwards ? 0 : count - 1;
    qsizetype start = startIndex >= 0 && startIndex < count ? startIndex : entry;
    Range selection = selectedRange;
    bool partial = false;
    {
        const QString text = list.textAtIndex(start);
        bool nothingLeft = false;
        // Without a selection the search starts at the text's edge: before the first character
        // forwards, behind the last one backwards.
        if (selection.location == Range::NotFound) {
            selection = forwards ? Range(0, 0) : Range(text.size(), 0);
            nothingLeft = text.isEmpty();
        } else if (!forwards && selection.location <= 0) {
            nothingLeft = true;
        } else if (forwards && selection.max() >= text.size()) {
            nothingLeft = true;
        }
        // With nothing left on the far side of the selection, the start moves to the neighbouring
        // text, which is then searched whole.
        if (nothingLeft) {
            start += forwards ? 1 : -1;
            if (start >= count || start < 0) {
                if (!wrap)
                    return -1;
                start = forwards ? 0 : count - 1;
            }
        } else {
            partial = true;
        }
    }
    // The order in which the texts are visited. With four texts and start 2 it is 2, 3, 0, 1
    // forwards and 2, 1, 0, 3 backwards; adding count keeps the backwards remainder from being
    // negative.
    QList<qsizetype> order;
    for (qsizetype step = 0; step < count; ++step)
        order.append(forwards ? (start + step) % count : (start - step + count) % count);
    // A start text that was searched from the selection on comes up again at the end, for the part
    // left out the first time.
    if (partial)
        order.append(start);

    std::unique_ptr<platform::RegularExpression> expression;
    // Compiled once for all texts; the case rule is read back from the options.
    if (findType == JXFindTypeRegularExpression)
        expression = findExpression(searchString, (options & platform::CaseInsensitiveSearch) == 0);
    for (qsizetype position = 0; position < order.size(); ++position) {
        const qsizetype index = order.at(position);
        if (index == entry && index != start) {
            if (!wrap)
                return -1;
            if (didWrap)
                *didWrap = true;
        }
        // Asked for when its turn comes, so texts behind the first hit are not fetched by this
        // loop.
        const QString text = list.textAtIndex(index);
        const bool firstPart = partial && position == 0;
        const bool lastPart = partial && position == order.size() - 1;
        Range found;
        if (findType == JXFindTypeRegularExpression) {
            const Range from = firstPart ? selection : forwards ? Range(0, 0) : Range(text.size(), 0);
            const auto match = findRegularExpression_selectedRange_forwards_wrap_didWrap(
                text, expression.get(), from, forwards, false);
            found = match ? match->range() : Range::notFound();
        } else {
            // With the selection {5, 3} in 20 characters, forwards searches {8, 12} on the first
            // visit and {0, 5} on the last; the texts between are searched whole.
            Range searched(0, text.size());
            if (firstPart)
                searched = forwards ? spanning(selection.max(), text.size()) : spanning(0, selection.location);
            else if (lastPart)
                searched = forwards ? spanning(0, selection.location) : spanning(selection.max(), text.size());
            if (searched.location > text.size())
                searched = Range(0, text.size());
            searched = platform::clampRange(searched, text.size());
            found = rangeOfString_options_findType_range(text, searchString, options, findType, searched);
        }
        if (found.length > 0) {
            if (foundRange)
                *foundRange = found;
            return index;
        }
    }
    // foundRange still holds notFound here, while didWrap may be true, since the search can go
    // round without a hit.
    return -1;
}

} // namespace JXStringTextFinding
