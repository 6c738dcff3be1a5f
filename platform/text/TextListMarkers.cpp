/*
 * Works out the numbers of list items and writes their markers into the text as "\t<marker>\t". A
 * paragraph's lists come from its paragraph style. An item's number follows from the paragraphs
 * before it, so both users of the counter walk paragraph by paragraph in text order. Looking up
 * one marker first finds the whole block of items around it and counts from its top. Renewing
 * markers takes two passes, stripping old markers and then inserting new ones, with the paragraph
 * starts of the first pass carried into the second.
 */
#include "platform/text/TextListMarkers.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"

#include <unordered_map>

namespace platform::TextListMarkers {

namespace listmarkers {

QList<std::shared_ptr<TextList>> listsAt(const AttributedString& text, qsizetype index)
{
    // Gives no lists at the end of the text, so a caller may ask about the position just after the
    // last paragraph.
    if (index >= text.length())
        return {};
    return text.attribute(ParagraphStyleAttributeName, index).value<ParagraphStyle>().textLists();
}

// Counts the items of every list while the paragraphs are walked in order, as the platform numbers them:
// a list's items are numbered within one stretch of paragraphs that belong to it.
class ItemCounter {
public:
    // The marker of the next paragraph, which has these lists (empty for a paragraph in no list).
    QString markerForParagraph(const QList<std::shared_ptr<TextList>>& lists)
    {
        // Forgets every list this paragraph is not in, which ends that list's stretch. With a list
        // starting at 1, two items, a plain paragraph and another item give 1, 2, no marker, 1. An
        // item nested deeper still names the outer list, so the outer count survives it. Lists are
        // compared by pointer, so two equal but separate objects count apart.
        for (auto count = m_counts.begin(); count != m_counts.end();) {
            if (!lists.contains(count->second.list))
                count = m_counts.erase(count);
            else
                ++count;
        }
        if (lists.isEmpty() || !lists.last())
            return {};
        const std::shared_ptr<TextList>& innermost = lists.last();
        auto found = m_counts.find(innermost.get());
        // A new count starts one below the first number because the increment below runs for the
        // first item too: a start of 5 is stored as 4 and shows as 5.
        if (found == m_counts.end())
            found = m_counts.emplace(innermost.get(), Count {innermost, innermost->startingItemNumber() - 1, {}}).first;
        Count& count = found->second;
        ++count.number;
        QString marker = innermost->markerForItemNumber(count.number);
        // The enclosing marker is the one last given to the next list outwards: an outer "1." and
        // an inner "2." give "1.2.". If no item of that outer list came earlier in this stretch,
        // there is no count for it and nothing is prepended.
        if ((innermost->listOptions() & TextList::PrependEnclosingMarker) && lists.size() > 1) {
            const auto enclosing = m_counts.find(lists.at(lists.size() - 2).get());
            if (enclosing != m_counts.end())
                marker.prepend(enclosing->second.marker);
        }
        // Kept together with its prefix, so that deeper items prepend the whole chain.
        count.marker = marker;
        return marker;
    }

private:
    struct Count {
        // Holding the list keeps its address from being reused by another list while that address
        // is a key in the map.
        std::shared_ptr<TextList> list;
        qsizetype number = 0;
        QString marker;
    };
    std::unordered_map<const TextList*, Count> m_counts;
};

} // namespace listmarkers

using namespace listmarkers;

qsizetype markerEnd(const QString& string, qsizetype paragraphStart)
{
    if (paragraphStart >= string.size() || string.at(paragraphStart) != u'\t')
        return -1;
    const ParagraphBounds paragraph = paragraphBounds(string, Range(paragraphStart, 0));
    // The search runs on past the paragraph, so the result counts only before the end of its
    // contents. For "\t1.\tText" at 0 the second tab is at 3 and the answer is 4. What stands
    // between the tabs is not examined.
    const qsizetype second = string.indexOf(u'\t', paragraphStart + 1);
    return second > 0 && second < paragraph.contentsEnd ? second + 1 : -1;
}

Range listBlockAroundRange(const AttributedString& text, Range range)
{
    const QString& string = text.string();
    range = clampRange(range, text.length());
    Range block = paragraphRange(string, range);
    // Grows upwards one paragraph at a time, moving the start while the end stays put. The
    // paragraphs of the range itself belong to the block even when they are in no list.
    while (block.location > 0) {
        const qsizetype previous = paragraphBounds(string, Range(block.location - 1, 0)).start;
        if (listsAt(text, previous).isEmpty())
            break;
        block = Range(previous, block.max() - previous);
    }
    while (block.max() < text.length() && !listsAt(text, block.max()).isEmpty())
        block.length = paragraphBounds(string, Range(block.max(), 0)).end - block.location;
    return block;
}

QString markerForItemAtIndex(const AttributedString& text, qsizetype index)
{
    if (listsAt(text, index).isEmpty())
        return {};
    const QString& string = text.string();
    const Range block = listBlockAroundRange(text, Range(index, 0));
    const qsizetype target = paragraphBounds(string, Range(index, 0)).start;
    ItemCounter counter;
    // Counting from the top of the block gives the same number as a walk over the whole text,
    // because the paragraph above the block is in no list and would have cleared the counts.
    for (qsizetype position = block.location; position < block.max();) {
        const QString marker = counter.markerForParagraph(listsAt(text, position));
        if (position == target)
            return marker;
        const qsizetype next = paragraphBounds(string, Range(position, 0)).end;
        if (next <= position)
            break;
        position = next;
    }
    return {};
}

void setListItemIndents(ParagraphStyle& style, qsizetype depth)
{
    style.setFirstLineHeadIndent(0);
    if (depth <= 0) {
        style.setHeadIndent(0);
        style.setTabStops(ParagraphStyle::defaultTabStops());
        return;
    }
    // Depth 2 gives a head indent of 72 with tab stops at 47 for the marker and 72 for the text.
    const double level = ListLevelIndent * double(depth);
    style.setHeadIndent(level);
    style.setTabStops(
        {TextTab(TextAlignment::Left, level - ListLevelIndent + 11.0), TextTab(TextAlignment::Left, level)});
}

AttributedString textWithRenewedMarkers(
    const AttributedString& paragraphs, const QList<bool>& hadMarkers, QList<qsizetype>* contentStarts)
{
    MutableAttributedString text(paragraphs);
    // First every old marker goes, so that each item gets exactly one.
    QList<qsizetype> starts;
    // The index counts paragraphs, in step with hadMarkers; a paragraph past the end of a list
    // that is not empty counts as having had no marker.
    for (qsizetype position = 0, index = 0; position < text.length(); ++index) {
        const bool hadMarker = hadMarkers.isEmpty() ? !listsAt(text, position).isEmpty()
                                                    : (index < hadMarkers.size() && hadMarkers.at(index));
        const qsizetype end = hadMarker ? markerEnd(text.string(), position) : -1;
        if (end > position)
            text.deleteCharacters(Range(position, end - position));
        // Taken after the deletion, so the starts are positions in the stripped text; deletions
        // further down do not move them.
        starts.append(position);
        const qsizetype next = paragraphBounds(text.string(), Range(position, 0)).end;
        if (next <= position)
            break;
        position = next;
    }
    // Then each item gets its marker, from the first paragraph on, in the attributes its text starts with.
    ItemCounter counter;
    // The length of all markers inserted so far. For "A\nB" with markers "1." and "2.", the
    // stripped starts are 0 and 2; the first marker adds 4 characters, so the second goes in at 6,
    // and the contents start at 4 and 10.
    qsizetype shift = 0;
    QList<qsizetype> newStarts;
    for (const qsizetype oldStart : starts) {
        const qsizetype start = oldStart + shift;
        const QList<std::shared_ptr<TextList>> lists = listsAt(text, start);
        const QString marker = counter.markerForParagraph(lists);
        if (!lists.isEmpty()) {
            const QString markerText = u'\t' + marker + u'\t';
            // The marker takes the attributes of the item's first character, including the
            // paragraph style, so the new start of the paragraph still names its lists.
            text.replaceCharacters(Range(start, 0), AttributedString(markerText, text.attributesAtIndex(start)));
            shift += markerText.size();
            newStarts.append(start + markerText.size());
        } else {
            newStarts.append(start);
        }
    }
    if (contentStarts)
        *contentStarts = newStarts;
    return AttributedString(text);
}

} // namespace platform::TextListMarkers
