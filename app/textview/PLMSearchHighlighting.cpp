/*
 * Finds the ranges a search marks in a text and draws them as temporary attributes of a layout
 * manager. A caller gets the ranges from rangesToMark and the look from markAttributes, then hands
 * both to addMarks; removeMarks takes the look off again. The functions keep no state between
 * calls, so the caller must remove old marks before adding those of a new search or of a changed
 * text.
 */
#include "app/textview/PLMSearchHighlighting.h"

#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextIndentsAndTabsPanelController.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextView.h"

using platform::Range;

namespace PLMSearchHighlighting {

// The ranges come phrase by phrase, so they are not sorted by position, and those of different
// phrases may overlap.
QList<Range> rangesToMark(const platform::AttributedString& text, const PLMSearchParameters& parameters,
    const std::function<Range(Range)>& wordRange)
{
    QList<Range> ranges;
    const qsizetype length = text.length();
    if (length == 0 || parameters.searchPhrases.isEmpty())
        return ranges;
    // Stands before the operator is looked at, so a lone "*" marks nothing as a regular expression
    // either.
    if (parameters.searchPhrases.size() == 1 && parameters.searchPhrases.first() == QLatin1String("*"))
        return ranges;
    if (parameters.searchOperator == PLMSearchParameters::RegularExpression) {
        // Only the first phrase is a pattern; one that does not compile marks nothing.
        platform::RegularExpression::Options options
            = platform::RegularExpression::AnchorsMatchLines | platform::RegularExpression::UseUnicodeWordBoundaries;
        if (!parameters.caseSensitive)
            options |= platform::RegularExpression::CaseInsensitive;
        const platform::RegularExpression expression(parameters.searchPhrases.first(), options);
        // The pattern's matches are returned as they are: the diacritics setting and wordRange
        // play no part here.
        return expression.isValid() ? expression.matchesInString(text.string()) : ranges;
    }
    platform::StringCompareOptions options = 0;
    if (!parameters.caseSensitive)
        options |= platform::CaseInsensitiveSearch;
    if (parameters.ignoresDiacritics)
        options |= platform::DiacriticInsensitiveSearch;
    const bool wholeWord = parameters.searchOperator == PLMSearchParameters::WholeWord;
    for (const QString& phrase : parameters.searchPhrases) {
        if (phrase.isEmpty())
            continue;
        qsizetype location = 0;
        while (location < length) {
            const Range found = JXAttributedStringCommentedTextAdditions::
                rangeOfString_options_range_loosePunctuation_includeComments(
                    text, phrase, options, Range(location, length - location), true, true);
            // An empty match must end the loop, as it would leave location where it is and the
            // search would not finish.
            if (found.isNotFound() || found.length == 0)
                break;
            // A match counts as a whole word when the word selection around it is the match
            // itself: "cat" inside "cats" widens to four characters and is passed over.
            if (!wholeWord || !wordRange || wordRange(found) == found)
                ranges.append(found);
            // Moves past the match even when it was rejected. Matches of one phrase do not
            // overlap: "aa" in "aaaa" gives 0 to 2 and 2 to 4.
            location = found.max();
        }
    }
    return ranges;
}

// The thick underline goes in whatever the colours are, so a match stays visible with neither
// colour set.
platform::Attributes markAttributes(bool lightKeys)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString suffix = lightKeys ? QStringLiteral("Light") : QString();
    platform::Attributes attributes;
    if (const QColor color = defaults.colorForKey(PLMSearchHighlightColor + suffix); color.isValid())
        attributes.insert(platform::BackgroundColorAttributeName, color);
    attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Thick);
    if (const QColor color = defaults.colorForKey(PLMSearchUnderlineColor + suffix); color.isValid())
        attributes.insert(platform::UnderlineColorAttributeName, color);
    return attributes;
}

void addMarks(JXLayoutManager& layoutManager, const QList<Range>& ranges, const platform::Attributes& attributes)
{
    if (ranges.isEmpty())
        return;
    for (const auto& [name, value] : attributes)
        layoutManager.addTemporaryAttributeInRanges(name, value, ranges);
}

void removeMarks(JXLayoutManager& layoutManager, qsizetype length)
{
    if (length <= 0)
        return;
    const Range whole(0, length);
    // These names must stay the same as those markAttributes can insert; one added there and not
    // here would stay on screen.
    layoutManager.removeTemporaryAttribute(platform::BackgroundColorAttributeName, whole);
    layoutManager.removeTemporaryAttribute(platform::UnderlineStyleAttributeName, whole);
    layoutManager.removeTemporaryAttribute(platform::UnderlineColorAttributeName, whole);
}

} // namespace PLMSearchHighlighting
