/*
 * Works out which characters a new note's anchor should cover, and whether an edit would touch an
 * existing anchor. For a text view, the view is checked first, then a pure string routine turns
 * the selection into a range without looking at notes already there. For a conversion, the other
 * route starts from an index in an attributed text, moves to a neighbouring word when the first
 * one is taken, and trims the result clear of existing anchors. Both routes report failure as a
 * not-found range, so callers must test for it before adding an attribute. The footnote
 * punctuation setting decides how much punctuation an anchor takes in.
 */
#include "framework/notes/JXCommentAnchorRanges.h"

#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <optional>

using platform::AttributedString;
using platform::Range;

namespace JXCommentAnchorRangesLocal {

bool isWhitespace(QChar c)
{
    // The set is built on the first call and reused, because this test runs once per character in
    // the loops below.
    static const platform::CharacterSet set = platform::CharacterSet::whitespaceAndNewline();
    return set.contains(c.unicode());
}

bool isPunctuation(QChar c)
{
    static const platform::CharacterSet set = platform::CharacterSet::punctuation();
    return set.contains(c.unicode());
}

bool isWordCharacter(QChar c)
{
    // Defined by exclusion, so digits count as word characters just as letters do.
    return !isWhitespace(c) && !isPunctuation(c);
}

// One of the three attributes is enough to make a range count as taken. The conversion route uses
// this to reject its starting word, to test the character before it, and as the last check on its
// result.
bool carriesNote(const AttributedString& text, Range range)
{
    return JXAttributedStringAttributeUtilities::attribute_existsInRange(text, JXCommentAttributeName, range)
        || JXAttributedStringAttributeUtilities::attribute_existsInRange(text, JXAnnotationAttributeName, range)
        || JXAttributedStringAttributeUtilities::attribute_existsInRange(text, JXFootnoteAttributeName, range);
}

bool markersBeforePunctuationDefault()
{
    return platform::UserDefaults::standard().boolForKey(JXFootnoteMarkersBeforePunctuation);
}

// The last and first word around end, as the word enumeration finds them.
std::optional<Range> lastWordBefore(const QString& text, qsizetype end)
{
    std::optional<Range> found;
    // The closing true makes the enumeration run backwards from end, so the first word reported is
    // the last one in the range, and stop ends the walk there.
    platform::enumerateSubstrings(
        text, Range(0, end), platform::TextUnit::Words,
        [&](Range word, Range, bool& stop) {
            found = word;
            stop = true;
        },
        true);
    // Still empty when the range holds no word, which callers must handle as a case of its own.
    return found;
}

std::optional<Range> firstWordFrom(const QString& text, qsizetype start)
{
    std::optional<Range> found;
    platform::enumerateSubstrings(
        text, Range(start, text.size() - start), platform::TextUnit::Words, [&](Range word, Range, bool& stop) {
            found = word;
            stop = true;
        });
    return found;
}

// Both ends are inclusive: a word at 4 with length 3 accepts locations 4 to 7, so an insertion
// point right behind the last letter still belongs to the word.
bool insideOrAtEnd(Range word, qsizetype location)
{
    return location >= word.location && location <= word.max();
}

// Ranges that merely touch do not overlap: for {0, 3} and {3, 2} the second test is 3 < 3, which
// fails.
bool overlaps(Range a, Range b)
{
    return a.location < b.max() && b.location < a.max();
}

// Takes in punctuation attached to the word. In `say "hello," now` the word hello is {5, 5}; the
// walk left stops at the space at 3 and the walk right at the space at 12, giving {4, 8} with both
// quotes and the comma.
Range widenToWhitespace(const QString& text, Range word)
{
    qsizetype start = word.location;
    for (qsizetype i = word.location - 1; i >= 0; --i) {
        if (isWhitespace(text.at(i))) {
            start = i + 1;
            break;
        }
    }
    qsizetype end = word.max();
    while (end < text.size() && !isWhitespace(text.at(end)))
        ++end;
    return Range(start, end - start);
}

} // namespace JXCommentAnchorRangesLocal

namespace JXTextViewCommentMethods {

using namespace JXCommentAnchorRangesLocal;

bool canAddCommentOrFootnote(const platform::TextView& textView)
{
    platform::TextStorage* storage = textView.textStorage();
    // The null test has to come first, since the length is read through the same pointer.
    if (!storage || storage->length() == 0 || !textView.isRichText() || !textView.isEditable())
        return false;
    // Asks the storage object itself whether it implements the comment interface; a rich, editable
    // text in another kind of storage gets no notes.
    if (!dynamic_cast<JXCommentedTextStorageMethods*>(storage))
        return false;
    return JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(textView);
}

Range rangeForNewComment(const platform::TextView& textView)
{
    return rangeForNewCommentAsFootnote(textView, false);
}

Range rangeForNewFootnote(const platform::TextView& textView)
{
    return rangeForNewCommentAsFootnote(textView, true);
}

Range rangeForNewCommentAsFootnote(const platform::TextView& textView, bool asFootnote)
{
    if (!canAddCommentOrFootnote(textView))
        return Range::notFound();
    // The setting is read only for footnotes; for comments the flag is false and has no effect
    // further on.
    const bool markersBefore = asFootnote && markersBeforePunctuationDefault();
    // The storage needs no second null test, because canAddCommentOrFootnote has already refused a
    // view without one.
    return anchorForNewNoteInText(
        textView.textStorage()->string(), textView.selectedRange(), asFootnote, markersBefore);
}

Range anchorForNewNoteInText(const QString& text, Range selection, bool asFootnote, bool markersBeforePunctuation)
{
    if (text.isEmpty() || selection.isNotFound())
        return Range::notFound();
    // Selected text is kept exactly as it is, with no snapping to words and no widening for
    // footnotes.
    if (selection.length > 0)
        return selection;
    const qsizetype location = selection.location;
    // Nothing stands before the insertion point here, so only the double-click unit at the start
    // is considered. Returning early also lets the code below rely on location - 1 being at least
    // 0.
    if (location == 0) {
        const Range word = platform::doubleClickRange(text, 0);
        return word.isEmpty() ? Range::notFound() : word;
    }
    // Moving end to the close of the double-click unit makes a word around the insertion point
    // count whole as the previous one: in "one two" at 5 the unit is {4, 3}, end is 7 and "two" is
    // found. At the end of the text there is no character to ask about, so the location itself
    // serves.
    const qsizetype end = location < text.size() ? platform::doubleClickRange(text, location).max() : location;
    const std::optional<Range> previous = lastWordBefore(text, end);
    const std::optional<Range> next = firstWordFrom(text, end);
    // Without a word on either side the anchor falls back to the single character before the
    // insertion point.
    if (!previous && !next)
        return Range(location - 1, 1);

    // The order of the cases is the priority: a word touching the insertion point beats any
    // comparison of distance, and the previous word is tested first, so it wins when both touch.
    Range chosen;
    if (!previous)
        chosen = *next;
    else if (!next)
        chosen = *previous;
    else if (insideOrAtEnd(*previous, location))
        chosen = *previous;
    else if (insideOrAtEnd(*next, location))
        chosen = *next;
    else {
        // Neither word touches the insertion point, so one in the same paragraph is preferred even
        // if the other is nearer. In "End", a newline, four spaces and "Next", with the insertion
        // point at 4, "Next" is chosen although "End" is only one whitespace character away.
        const platform::ParagraphBounds bounds = platform::paragraphBounds(text, Range(location, 0));
        const Range paragraph(bounds.start, bounds.contentsEnd - bounds.start);
        const bool previousInParagraph = overlaps(*previous, paragraph);
        const bool nextInParagraph = overlaps(*next, paragraph);
        // Decides only when exactly one word lies in the paragraph; with both or neither, distance
        // has to settle it.
        if (previousInParagraph != nextInParagraph)
            chosen = previousInParagraph ? *previous : *next;
        else if (location < previous->max())
            chosen = *previous;
        else if (next->location < location)
            chosen = *next;
        else {
            // The two tests before this leave the insertion point between the words, so neither
            // length can be negative. Only whitespace counts as distance: in "one,", three spaces
            // and "two", location 5 has 1 before and 2 after, so "one" is taken. The comma adds
            // nothing, and a tie goes to the previous word.
            const qsizetype before = JXStringUtilities::numberOfWhitespaceCharactersInRange(
                text, Range(previous->max(), location - previous->max()));
            const qsizetype after = JXStringUtilities::numberOfWhitespaceCharactersInRange(
                text, Range(location, next->location - location));
            chosen = before <= after ? *previous : *next;
        }
    }
    // Widening comes last, so punctuation has no part in choosing the word; comments keep the bare
    // word.
    if (asFootnote && !markersBeforePunctuation)
        return widenToWhitespace(text, chosen);
    return chosen;
}

bool editingAtCurrentSelectionWillAffectComment(const platform::TextView& textView)
{
    // Checked before the storage, because newly typed characters would take on the comment from
    // the typing attributes whatever surrounds them.
    if (textView.typingAttributes().contains(JXCommentAttributeName))
        return true;
    platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return false;
    const Range selection = textView.selectedRange();
    // With several selected ranges, a comment in one of them is enough.
    if (selection.length > 0)
        return JXAttributedStringAttributeUtilities::firstAttribute_inRanges(
            *storage, JXCommentAttributeName, textView.selectedRanges())
            .isValid();
    const qsizetype location = selection.location;
    // At either end of the text the insertion point has one neighbour at most, so it cannot be
    // inside an anchor; this also keeps both indices below valid.
    if (location == 0 || location >= storage->length())
        return false;
    // Both neighbours must carry a comment, so typing at the outer edge of a lone anchor does not
    // count. The two values are not compared: the point between two adjoining anchors counts as
    // well.
    return storage->attribute(JXCommentAttributeName, location - 1).isValid()
        && storage->attribute(JXCommentAttributeName, location).isValid();
}

} // namespace JXTextViewCommentMethods

namespace JXMutableAttributedStringPlumener {

using namespace JXCommentAnchorRangesLocal;

Range jxWordRangeAtIndex(const AttributedString& text, qsizetype index)
{
    return platform::doubleClickRange(text.string(), index);
}

Range attributeRangeForCommentToBePlacedAtIndex(const AttributedString& text, qsizetype index)
{
    return attributeRangeForCommentToBePlacedAtIndex(text, index, markersBeforePunctuationDefault());
}

// Works in three stages: trim the word at the index and return it if it is free; otherwise take a
// candidate from before it, or failing that from after it; then adjust the candidate's punctuation
// and cut off existing anchors. One neighbour is tried on each side at most, so a free word
// further away is not found.
Range attributeRangeForCommentToBePlacedAtIndex(
    const AttributedString& text, qsizetype index, bool markersBeforePunctuation)
{
    const QString& string = text.string();
    const qsizetype length = string.size();
    if (length == 0)
        return Range::notFound();
    // An index outside the text is pulled to the nearest end. An index equal to the length has no
    // character, so the word below becomes an empty range there and the search goes to the
    // neighbours.
    index = std::clamp<qsizetype>(index, 0, length);

    // The word at the index.
    const Range word = index < length ? jxWordRangeAtIndex(text, index) : Range(index, 0);
    Range current(word.location, 0);
    if (!word.isEmpty()) {
        // Only the ends are trimmed, since the loop records just the first and last kept
        // character. For a unit "don't," markers before punctuation give "don't" with its inner
        // apostrophe, length 5; otherwise the comma stays and the length is 6.
        const auto keeps = [&](QChar c) { return markersBeforePunctuation ? isWordCharacter(c) : !isWhitespace(c); };
        qsizetype first = -1;
        qsizetype last = -1;
        bool holdsWordCharacter = false;
        for (qsizetype i = word.location; i < word.max(); ++i) {
            holdsWordCharacter = holdsWordCharacter || isWordCharacter(string.at(i));
            if (keeps(string.at(i))) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        // A word character passes both forms of keeps, so first and last are set whenever this
        // holds. A unit of only spaces or punctuation is no anchor itself, but its whole extent
        // becomes the starting point of the search.
        if (holdsWordCharacter) {
            current = Range(first, last - first + 1);
            if (!carriesNote(text, current))
                return current;
        } else {
            current = word;
        }
    }

    // A free word before it, else the word after it.
    std::optional<Range> candidate;
    // Skips whitespace and punctuation leftwards, ending at -1 when no word character comes
    // before.
    qsizetype previousCharacter = current.location - 1;
    while (previousCharacter >= 0 && !isWordCharacter(string.at(previousCharacter)))
        --previousCharacter;
    // If this character already carries a note, the word before is given up and the search turns
    // to the text after the starting word.
    if (previousCharacter >= 0 && !carriesNote(text, Range(previousCharacter, 1))) {
        Range previous = jxWordRangeAtIndex(text, previousCharacter);
        if (previous.isEmpty()) {
            qsizetype start = previousCharacter;
            while (start > 0 && isWordCharacter(string.at(start - 1)))
                --start;
            previous = Range(start, previousCharacter - start);
            if (previous.isEmpty())
                return Range::notFound();
        }
        candidate = previous;
    } else {
        qsizetype nextCharacter = current.max();
        while (nextCharacter < length && !isWordCharacter(string.at(nextCharacter)))
            ++nextCharacter;
        if (nextCharacter >= length)
            return Range::notFound();
        const qsizetype after = nextCharacter + 1;
        Range next = after < length ? jxWordRangeAtIndex(text, after) : Range(after, 0);
        if (after >= length || next.isEmpty()) {
            const qsizetype start = after >= length ? nextCharacter : next.location;
            qsizetype end = start;
            while (end < length && isWordCharacter(string.at(end)))
                ++end;
            next = Range(start, end - start);
            if (next.isEmpty())
                return Range::notFound();
        }
        candidate = next;
    }

    // Finish it: take in punctuation after it, and keep clear of comment anchors and other notes.
    Range result = *candidate;
    // Takes in only the punctuation directly behind the word: "word.)" grows from length 4 to 6,
    // while a space ends the run.
    if (!markersBeforePunctuation) {
        qsizetype end = result.max();
        while (end < length && isPunctuation(string.at(end)))
            ++end;
        result.length = end - result.location;
    }
    // Starts the result behind the last comment anchor inside it: with a result {10, 8} and an
    // anchor {10, 3}, what remains is {13, 5}. An anchor reaching the end of the result leaves
    // nothing, which is reported as not found.
    qsizetype lastAnchorEnd = -1;
    text.enumerateAttribute(JXCommentAttributeName, result, {}, [&](const QVariant& value, Range range, bool&) {
        if (value.isValid())
            lastAnchorEnd = range.max();
    });
    if (lastAnchorEnd >= 0) {
        lastAnchorEnd = std::min(lastAnchorEnd, result.max());
        result = Range(lastAnchorEnd, result.max() - lastAnchorEnd);
        if (result.isEmpty())
            return Range::notFound();
    }
    // Comment anchors have been cut off above, so this catches annotations and inline footnotes,
    // which are refused instead of trimmed around.
    if (carriesNote(text, result))
        return Range::notFound();
    return result;
}

} // namespace JXMutableAttributedStringPlumener
