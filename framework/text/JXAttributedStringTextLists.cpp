/*
 * Compares nested text lists, finds a list's deepest nesting, and gives the list items of a range
 * other formats. The update works on a mutable copy of the range's whole paragraphs and leaves the
 * input untouched. It sets the new lists on the paragraph styles first, then rewrites the markers,
 * which are ordinary characters, and finally lays the copy over the requested text.
 */
#include "JXAttributedStringTextLists.h"

#include "framework/foundation/JXParagraphStyleRTFAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextListMarkers.h"

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace JXAttributedStringTextLists {

namespace textlistupdates {

ParagraphStyle paragraphStyleAt(const AttributedString& text, qsizetype index)
{
    // A variant that holds no ParagraphStyle converts to a default-constructed one, so callers
    // need no test for the attribute.
    return text.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

} // namespace textlistupdates

using namespace textlistupdates;

bool textLists_isEqualToTextLists(const TextLists& first, const TextLists& second)
{
    // List equality compares the shared pointers, so separately made lists of one format need the
    // second test.
    return first == second || JXParagraphStyleRTFAdditions::textListsLookAlike(first, second);
}

TextLists deepestTextListsForRange(const AttributedString& text, Range range)
{
    // The range's length plays no part; a location at the text's end has no character to read.
    if (range.location >= text.length())
        return {};
    const TextLists lists = paragraphStyleAt(text, range.location).textLists();
    if (lists.isEmpty())
        return {};
    const Range listRange = text.rangeOfTextList(lists.first(), range.location);
    if (listRange.isNotFound() || listRange.isEmpty())
        return {};
    TextLists deepest;
    text.enumerateAttribute(
        platform::ParagraphStyleAttributeName, listRange, {}, [&](const QVariant& value, Range, bool&) {
            const TextLists found = value.value<ParagraphStyle>().textLists();
            // The strict comparison keeps the first of equally deep items: depths 1, 3, 2, 3 give
            // the second item's lists.
            if (found.size() > deepest.size())
                deepest = found;
        });
    return deepest;
}

std::optional<AttributedString> attributedStringByUpdatingTextListsInRange_withTextLists(
    const AttributedString& text, Range range, const TextLists& lists)
{
    const QString& string = text.string();
    range = clampRange(range, text.length());
    Range working = range;
    const platform::ParagraphBounds first = platform::paragraphBounds(string, Range(range.location, 0));
    if (first.start < range.location) {
        if (range.max() <= first.start)
            return std::nullopt;
        // With paragraphs at 0, 3 and 6 in 8 characters, a range from 1 to 5 becomes 0 to 5 here
        // and 0 to 3 after the cut below.
        working = Range(first.start, range.max() - first.start);
    }
    if (working.max() < text.length()) {
        const platform::ParagraphBounds last = platform::paragraphBounds(string, Range(working.max(), 0));
        if (last.start < working.max()) {
            // The range ends inside the paragraph it starts in, so no whole paragraph is left.
            if (last.start <= working.location)
                return std::nullopt;
            working.length = last.start - working.location;
        }
    }

    platform::MutableAttributedString copy(text.attributedSubstring(working));
    bool holdsListItems = false;
    // The paragraphs whose lists changed, each with its innermost list; their markers are rebuilt once all
    // lists are in place, so that item numbers count the new lists.
    QList<qsizetype> changedParagraphStarts;
    copy.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, copy.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            ParagraphStyle style = value.value<ParagraphStyle>();
            const TextLists own = style.textLists();
            if (own.isEmpty())
                return;
            // Set before the test for a change, so items that already have the format still give a
            // result.
            holdsListItems = true;
            // Three lists on an item one level deep leave just the first; two lists on an item
            // three deep make it two deep.
            const TextLists target = lists.size() > own.size() ? lists.mid(0, own.size()) : lists;
            if (textLists_isEqualToTextLists(target, own) || target.isEmpty())
                return;
            style.setTextLists(target);
            copy.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
            // One run can span several paragraphs of the same style, and each needs its own
            // marker.
            for (qsizetype start = run.location; start < run.max();) {
                changedParagraphStarts.append(start);
                start = platform::paragraphBounds(copy.string(), Range(start, 0)).end;
            }
        });
    if (!holdsListItems)
        return std::nullopt;

    // From the last paragraph to the first, so that earlier positions stay valid.
    for (qsizetype i = changedParagraphStarts.size() - 1; i >= 0; --i) {
        const qsizetype start = changedParagraphStarts[i];
        const TextLists itemLists = paragraphStyleAt(copy, start).textLists();
        if (itemLists.isEmpty())
            continue;
        const QString marker = u'\t' + platform::TextListMarkers::markerForItemAtIndex(copy, start) + u'\t';
        const qsizetype end = platform::TextListMarkers::markerEnd(copy.string(), start);
        // A negative end means there is no marker to replace, so the empty range inserts one
        // without removing text.
        const Range replaced(start, end < 0 ? 0 : end - start);
        // Read before the replacement; these attributes already hold the new paragraph style,
        // which the marker takes over.
        const platform::Attributes attributes = copy.attributesAtIndex(start);
        copy.replaceCharacters(replaced, AttributedString(marker, attributes));
    }

    // A range that starts inside a paragraph gives the text from that paragraph's start.
    const Range covered = unionRange(range, working);
    // In the example above, 3 to 5 is kept unchanged after the new paragraphs.
    platform::MutableAttributedString result(text.attributedSubstring(covered));
    result.replaceCharacters(Range(working.location - covered.location, working.length), copy);
    return AttributedString(result);
}

} // namespace JXAttributedStringTextLists
