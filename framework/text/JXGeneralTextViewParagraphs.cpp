// Sorting paragraphs and selecting sentences.

#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXGeneralTextViewSupport.h"

#include "platform/appkit/Beep.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

using platform::AttributedString;
using platform::Range;
using platform::TextView;

namespace JXGeneralBaseTextViewMethods {

namespace textviewparagraphs {

// One switch shared by all views. tripleClickSentenceRange does not look at it, so whoever handles
// the click has to ask isTripleClickTextSelectionSwizzled first.
bool tripleClickSentences = false;

bool endsWithParagraphTerminator(const QString& text)
{
    return !text.isEmpty() && platform::isParagraphSeparator(text.back());
}

// The range without white space and line ends at both ends; NotFound when nothing else is in it.
Range trimmed(const QString& text, Range range)
{
    qsizetype start = range.location;
    qsizetype end = range.max();
    while (start < end && platform::isWhitespaceOrNewline(text.at(start).unicode()))
        ++start;
    while (end > start && platform::isWhitespaceOrNewline(text.at(end - 1).unicode()))
        --end;
    return start == end ? Range::notFound() : Range(start, end - start);
}

// Line ends are left out on purpose: widening a sentence by these characters cannot carry it into
// the next paragraph.
bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Ranges that merely touch do not meet: (0, 3) and (3, 2) fail on 3 < 3. An empty range at the
// very start of another fails too, which is why callers add a containsLocation test for insertion
// points.
bool meets(Range a, Range b)
{
    return a.location < b.max() && b.location < a.max();
}

} // namespace textviewparagraphs

using namespace textviewparagraphs;

void sortParagraphs(TextView& textView, qint64 senderTag)
{
    platform::TextStorage* storage = textView.textStorage();
    const Range selection = textView.selectedRange();
    const QString text = storage ? storage->string() : QString();
    // If the paragraph at the selection's start reaches the selection's end, there is just one to
    // sort. In "a\nb\n" the selection (0, 2) beeps, while (0, 3) goes on.
    if (!storage || selection.length == 0 || !textView.isEditable()
        || platform::paragraphRange(text, Range(selection.location, 0)).max() >= selection.max()) {
        platform::beep();
        return;
    }
    const Range paragraphs = platform::paragraphRange(text, selection);
    QList<AttributedString> pieces;
    // The enclosing range includes the line end, so each piece carries its own terminator, with
    // its attributes, to its new place.
    platform::enumerateSubstrings(text, paragraphs, platform::TextUnit::Paragraphs,
        [&](Range, Range enclosing, bool&) { pieces.append(storage->attributedSubstring(enclosing)); });

    QLocale locale;
    // The C locale offers no language-aware ordering, so US English takes its place to make the
    // case-insensitive comparison work.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const bool descending = senderTag == 1;
    // A stable sort leaves paragraphs that compare equal, such as "Apple" and "apple", in their
    // text order. Descending swaps the test instead of reversing the list, so that holds in both
    // directions; the strict comparisons are required by the algorithm.
    std::stable_sort(pieces.begin(), pieces.end(), [&](const AttributedString& a, const AttributedString& b) {
        const int order = collator.compare(a.string(), b.string());
        return descending ? order > 0 : order < 0;
    });

    platform::MutableAttributedString joined;
    for (const AttributedString& piece : std::as_const(pieces)) {
        // For "b\na" the sorted pieces are "a" and "b\n"; without the added line end they would
        // run together as "ab\n". The result here is "a\nb\n", and the step below takes the last
        // line end off again.
        if (joined.length() > 0 && !endsWithParagraphTerminator(joined.string())) {
            // The text's last paragraph, without a terminator, sorted into the middle.
            joined.append(AttributedString(QStringLiteral("\n"), joined.attributesAtIndex(joined.length() - 1)));
        }
        joined.append(piece);
    }
    const QString& joinedString = joined.string();
    if (endsWithParagraphTerminator(joinedString)) {
        const qsizetype terminator = joinedString.endsWith(QStringLiteral("\r\n")) ? 2 : 1;
        joined.deleteCharacters(Range(joined.length() - terminator, terminator));
    }
    // The final terminator of the old paragraphs stays in the storage, matching the one removed
    // from the new text. Dropping just one of the two would add or lose a line end; "\r\n" counts
    // as two characters on both sides.
    Range replaced = paragraphs;
    if (endsWithParagraphTerminator(text.mid(paragraphs.location, paragraphs.length))) {
        const qsizetype terminator
            = text.mid(paragraphs.location, paragraphs.length).endsWith(QStringLiteral("\r\n")) ? 2 : 1;
        replaced.length -= terminator;
    }
    if (!textView.shouldChangeTextInRange(replaced, joined.string()))
        return;
    storage->replaceCharacters(replaced, joined);
    textView.didChangeText();
    textviewsupport::nameUndoAction(textView, "Sort Paragraphs");
}

// Collects untrimmed sentence ranges first and trims them at the end. Joining relies on neighbours
// touching, which trimmed ranges would no longer do because of the space between them.
QList<Range> sentenceRangesForSelection(const QString& text, const QList<Range>& ranges)
{
    QList<Range> taken;
    if (text.isEmpty())
        return taken;
    const bool insertionPoint = ranges.size() == 1 && ranges.first().length == 0;
    for (const Range& selected : ranges) {
        const Range paragraph = platform::paragraphRange(text, selected);
        platform::enumerateSubstrings(
            text, paragraph, platform::TextUnit::Sentences, [&](Range sentence, Range enclosing, bool& stop) {
                if (insertionPoint) {
                    const qsizetype p = selected.location;
                    // An insertion point at the end of the text lies inside no range: in "Hi.
                    // Yes." location 8 is past the last character, and the tests on the end
                    // positions let "Yes." be found.
                    if (enclosing.containsLocation(p) || sentence.max() == p
                        || (enclosing.max() == p && p == paragraph.max())) {
                        taken.append(enclosing);
                        stop = true;
                    }
                    return;
                }
                if (!meets(enclosing, selected)
                    && !(selected.length == 0 && enclosing.containsLocation(selected.location)))
                    return;
                // Neighbouring sentences become one range, and two selections inside the same
                // sentence do not list it twice. Comparing with the last entry is enough while the
                // ranges come in text order.
                if (!taken.isEmpty() && (meets(taken.last(), enclosing) || taken.last().max() == enclosing.location))
                    taken.last() = platform::unionRange(taken.last(), enclosing);
                else
                    taken.append(enclosing);
            });
        if (insertionPoint)
            break;
    }
    QList<Range> result;
    for (const Range& range : std::as_const(taken)) {
        const Range trimmedRange = trimmed(text, range);
        if (!trimmedRange.isNotFound())
            result.append(trimmedRange);
    }
    return result;
}

// Expects trimmed ranges, as sentenceRangesForSelection returns them. A sentence that makes up its
// paragraph's whole text has no neighbour and gets no spaces.
QList<Range> sentenceRangesWithSpacesFromRanges(const QString& text, const QList<Range>& ranges)
{
    QList<Range> result;
    for (const Range& range : ranges) {
        const Range paragraph = platform::paragraphRange(text, range);
        const Range paragraphText = trimmed(text, paragraph);
        if (range == paragraphText) {
            result.append(range);
            continue;
        }
        bool textBefore = false;
        // Looks for anything besides spaces and tabs ahead of the sentence, so the first sentence
        // of an indented paragraph still counts as the first.
        for (qsizetype i = paragraph.location; i < range.location && !textBefore; ++i)
            textBefore = !isSpaceOrTab(text.at(i));
        if (range.location > 0 && range.location > paragraph.location && textBefore) {
            // In "One. Two." the range (5, 4) grows to (4, 5), taking the space before "Two."; the
            // first sentence (0, 4) goes to the other branch and grows to (0, 5). Cutting either
            // leaves no stray space.
            qsizetype start = range.location;
            while (start > paragraph.location && isSpaceOrTab(text.at(start - 1)))
                --start;
            result.append(Range(start, range.max() - start));
        } else {
            qsizetype end = range.max();
            while (end < paragraph.max() && isSpaceOrTab(text.at(end)))
                ++end;
            result.append(Range(range.location, end - range.location));
        }
    }
    return result;
}

void selectSentenceIncludingSurroundingSpace(TextView& textView, bool withSpaces)
{
    const QString text = textView.string();
    if (text.isEmpty())
        return;
    QList<Range> ranges = sentenceRangesForSelection(text, textView.selectedRanges());
    if (ranges.isEmpty())
        return;
    if (withSpaces)
        ranges = sentenceRangesWithSpacesFromRanges(text, ranges);
    textView.setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
}

void selectSentence(TextView& textView)
{
    selectSentenceIncludingSurroundingSpace(textView, false);
}

void selectSentenceWithSpaces(TextView& textView)
{
    selectSentenceIncludingSurroundingSpace(textView, true);
}

void swizzleTripleClickSentences()
{
    tripleClickSentences = true;
}

bool isTripleClickTextSelectionSwizzled()
{
    return tripleClickSentences;
}

Range tripleClickSentenceRange(const QString& text, Range proposedRange, Range currentSelection)
{
    // The proposed range is clamped because it may reach beyond the text, and the paragraph lookup
    // needs offsets inside it.
    const Range paragraph = platform::paragraphRange(text, platform::clampRange(proposedRange, text.size()));
    if (paragraph.length == 0)
        return Range::notFound();
    Range found = Range::notFound();
    platform::enumerateSubstrings(
        text, paragraph, platform::TextUnit::Sentences, [&](Range, Range enclosing, bool& stop) {
            // The second test is for an insertion point at a sentence's start, which meets does
            // not count. The search stops at the first match even if trimming leaves nothing, and
            // the caller then gets NotFound.
            if (meets(enclosing, currentSelection)
                || (currentSelection.length == 0 && enclosing.containsLocation(currentSelection.location))) {
                found = trimmed(text, enclosing);
                stop = true;
            }
        });
    return found;
}

} // namespace JXGeneralBaseTextViewMethods
