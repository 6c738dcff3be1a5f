// Educating and straightening quotes, and the smart-quote rewrite after dashes.

#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXGeneralTextViewSupport.h"

#include "framework/foundation/JXSpellCheckerAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

using platform::AttributedString;
using platform::Range;
using platform::TextView;

namespace JXGeneralBaseTextViewMethods {

namespace textviewquotes {

constexpr char16_t StraightDouble = u'"';
constexpr char16_t StraightSingle = u'\'';
constexpr char16_t NoBreakSpace = 0x00A0;

// One list for the whole process, handed out by reference so that setUserQuotesForTesting can
// assign to it. While it is empty, userQuotes answers the system's quotes.
QStringList& quotesForTesting()
{
    static QStringList quotes;
    return quotes;
}

// Hyphen, en dash and em dash count alike. opensAt lets a quote open after one of them, and
// textCheckingResultsModifiedForQuotesAfterDashes may then turn that guess round.
bool isDash(QChar c)
{
    return c == u'-' || c == QChar(0x2013) || c == QChar(0x2014);
}

// Where a typed quote opens: at the start, after white space or a line end, opening punctuation or a dash.
bool opensAt(const QString& text, qsizetype index)
{
    // Decided first, because there is no character at index - 1 to look at.
    if (index == 0)
        return true;
    // Only the character directly before decides. In ("a the bracket is opening punctuation, so
    // the quote opens; in don't the n is none of these, so the mark takes the closing form, which
    // serves as the apostrophe.
    const QChar before = text.at(index - 1);
    const QChar::Category category = before.category();
    return platform::isWhitespaceOrNewline(before.unicode()) || category == QChar::Punctuation_Open
        || category == QChar::Punctuation_InitialQuote || isDash(before);
}

// One character replaced by a string.
struct QuoteChange {
    // A place in the text as it was before any change of the list. The lists are built in
    // ascending order without overlaps, and withChanges and applyChanges rely on that when they
    // work from the back.
    Range range;
    QString replacement;
};

// The smart-quote changes of the range, each decided on the text with the changes before it made, so that
// a quote after a dash sees the quotes educated before it. Ranges are those of the unchanged text.
QList<QuoteChange> educateChanges(const QString& text, Range range, const QStringList& quotes)
{
    QList<QuoteChange> changes;
    // A straight double quote is not opening punctuation for opensAt, but a curly opening one is.
    // In "'Hi the single quote therefore opens only because the double quote before it has already
    // been replaced in this copy.
    QString working = text;
    qsizetype offset = 0;
    for (qsizetype i = range.location; i < range.max(); ++i) {
        const QChar c = text.at(i);
        if (c != StraightDouble && c != StraightSingle)
            continue;
        // The index in the working copy. With an opening quote of two characters, the text "a" has
        // its second quote at i = 2 but at = 3, since the first replacement added one character.
        const qsizetype at = i + offset;
        // Results are placed relative to the start of the checked range, here always 0. The same
        // Range(at, 1) goes to the rewriting call so that it can add the start back.
        const QList<TextCheckingResult> proposed = smartQuoteResultsInRange(working, Range(at, 1), quotes);
        if (proposed.isEmpty())
            continue;
        const QList<TextCheckingResult> rewritten = textCheckingResultsModifiedForQuotesAfterDashes(
            working, proposed, Range(at, 1), TextCheckingTypeQuote, false, quotes);
        // A rewritten list may have dropped results, and first() needs a non-empty list, so the
        // proposed quote stands in when nothing is left.
        const QString replacement
            = rewritten.isEmpty() ? proposed.first().replacementString : rewritten.first().replacementString;
        working.replace(at, 1, replacement);
        offset += replacement.size() - 1;
        // Recorded at i, not at, because the changes are later made from the last to the first in
        // the unchanged text.
        changes.append({Range(i, 1), replacement});
    }
    return changes;
}

// The typographic quotes of the set in the range, each to be made straight.
QList<QuoteChange> straightenChanges(const QString& text, Range range, const QStringList& quotes)
{
    QList<QuoteChange> changes;
    // The set has a fixed order: opening double, closing double, opening single, closing single. A
    // list of another size cannot be indexed that way and gives no changes.
    if (quotes.size() != 4)
        return changes;
    // Every character that occurs in one of the four strings. Most text characters fail this one
    // lookup and skip the comparisons below.
    QString quoteCharacters;
    for (const QString& quote : quotes)
        quoteCharacters += quote;
    // The step is made in the body, as a quote may be longer than one character and must be passed
    // over whole.
    for (qsizetype i = range.location; i < range.max();) {
        if (!quoteCharacters.contains(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype matched = 0;
        // Each quote of the set only supplies a length to try; the piece of that length is then
        // compared with all four. The first length that matches ends the loop. Single quotes are
        // compared first, so a string used for both kinds becomes a straight single quote.
        for (qsizetype q = 0; q < quotes.size() && matched == 0; ++q) {
            const qsizetype length = std::max<qsizetype>(1, quotes.at(q).size());
            // A quote that reaches past the range is left alone, so no change touches text outside
            // it.
            if (i + length > range.max())
                continue;
            const QStringView piece = QStringView(text).mid(i, length);
            if (piece == quotes.at(2) || piece == quotes.at(3))
                changes.append({Range(i, length), QString(QChar(StraightSingle))});
            else if (piece == quotes.at(0) || piece == quotes.at(1))
                changes.append({Range(i, length), QString(QChar(StraightDouble))});
            else
                continue;
            matched = length;
        }
        // At least one character forward even when nothing matched; otherwise a character that is
        // only part of a quote would hold the loop in place.
        i += std::max<qsizetype>(1, matched);
    }
    return changes;
}

// The text with the changes made (each replacement takes the attributes of the character it replaces).
AttributedString withChanges(const AttributedString& text, const QList<QuoteChange>& changes)
{
    platform::MutableAttributedString changed(text);
    // From the back, because a replacement of another length shifts everything behind it but
    // leaves the earlier ranges valid.
    for (auto it = changes.crbegin(); it != changes.crend(); ++it)
        changed.replaceCharacters(it->range, it->replacement);
    return changed;
}

// Makes the changes in the view as one change of several ranges, the last first; answers the ranges mapped.
QList<Range> applyChanges(TextView& textView, const QList<QuoteChange>& changes, const QList<Range>& ranges)
{
    if (changes.isEmpty())
        return ranges;
    // Two parallel lists, one entry per change, so the view is asked once for the whole
    // conversion. A refusal leaves the text as it was and the ranges unmapped.
    QList<Range> affected;
    QStringList strings;
    for (const QuoteChange& change : changes) {
        affected.append(change.range);
        strings.append(change.replacement);
    }
    if (!textView.shouldChangeTextInRanges(affected, strings))
        return ranges;
    platform::TextStorage& storage = *textView.textStorage();
    // The old range and new length of each change, which is what the mapping needs. It adds up
    // differences in length, so the order of the entries does not matter.
    QList<std::pair<Range, qsizetype>> applied;
    applied.reserve(changes.size());
    if (auto* counted = dynamic_cast<JXTextStorage*>(&storage)) {
        // One batch: a long text's words are not recounted once per quote.
        QList<std::pair<Range, QString>> replacements;
        replacements.reserve(changes.size());
        for (const QuoteChange& change : changes)
            replacements.append({change.range, change.replacement});
        counted->replaceCharactersInRanges(replacements);
        for (auto it = changes.crbegin(); it != changes.crend(); ++it)
            applied.append({it->range, it->replacement.size()});
    } else {
        storage.beginEditing();
        for (auto it = changes.crbegin(); it != changes.crend(); ++it) {
            storage.replaceCharacters(it->range, it->replacement);
            applied.append({it->range, it->replacement.size()});
        }
        storage.endEditing();
    }
    // Closes the change that shouldChangeTextInRanges opened, and comes after the editing batch
    // has ended.
    textView.didChangeText();
    return textviewsupport::mapRangesThroughReplacements(ranges, applied);
}

// Every comment anchored in the range whose text the conversion changes is replaced on its anchor by a copy
// (a new unique ID) holding the converted text.
void convertCommentsInRange(
    TextView& textView, Range range, const std::function<AttributedString(const AttributedString&)>& convert)
{
    platform::TextStorage& storage = *textView.textStorage();
    // Collected first and changed afterwards, so the attribute is not rewritten while it is being
    // enumerated.
    QList<std::pair<Range, JXCommentRef>> anchors;
    storage.enumerateAttribute(
        JXCommentAttributeName, range, platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (JXCommentRef comment = platform::identityObject<JXComment>(value))
                anchors.append({run, comment});
        });
    QList<std::pair<Range, JXCommentRef>> copies;
    QList<Range> runs;
    for (const auto& [run, comment] : anchors) {
        if (comment->text().isEmpty())
            continue;
        const AttributedString converted = convert(comment->text());
        // A comment that the conversion leaves equal keeps its identity; without this test each
        // run would give it a new ID and the view a change to record.
        if (converted == comment->text())
            continue;
        // The original is not written to, so whatever still refers to it keeps the old text.
        const JXCommentRef copy = comment->copy();
        copy->setText(converted);
        copies.append({run, copy});
        runs.append(run);
    }
    // All anchors in one change and one editing batch: each batch's end looks through the whole text for
    // the comments list.
    if (copies.isEmpty() || !textView.shouldChangeTextInRanges(runs, std::nullopt))
        return;
    storage.beginEditing();
    // Only attributes change here, not characters. All runs therefore stay valid whatever the
    // order, and the view was asked without replacement strings.
    for (const auto& [run, copy] : copies)
        storage.addAttribute(JXCommentAttributeName, platform::identityValue(copy), run);
    storage.endEditing();
    textView.didChangeText();
}

// Works on a plain attributed string without a view or undo, which is what the text inside a
// comment needs.
AttributedString educatedText(const AttributedString& text, const QStringList& quotes)
{
    return withChanges(text, educateChanges(text.string(), Range(0, text.length()), quotes));
}

AttributedString straightenedText(const AttributedString& text, const QStringList& quotes)
{
    return withChanges(text, straightenChanges(text.string(), Range(0, text.length()), quotes));
}

// Runs the operation over the selected ranges in order (the whole text at an insertion point), keeping each
// later range on its own text, and selects the ranges again.
void forSelectedRanges(TextView& textView, const std::function<Range(Range)>& operation)
{
    // A copy is needed, since the operations set the view's selection themselves.
    const QList<Range> selected = textView.selectedRanges();
    if (selected.size() == 1 && selected.first().length == 0) {
        operation(Range(0, textView.textStorage()->length()));
        return;
    }
    QList<Range> ranges = selected;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        // By now this range has been moved by the changes in the ranges before it. With (0,5) and
        // (10,5), a first operation answering (0,6) gives a delta of 1, and the second runs on
        // (11,5).
        const Range changed = operation(ranges.at(i));
        const qsizetype delta = changed.length - ranges.at(i).length;
        ranges[i] = changed;
        for (qsizetype later = i + 1; later < ranges.size(); ++later) {
            if (ranges.at(later).location >= changed.location)
                ranges[later].location += delta;
        }
    }
    textView.setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
}

// The range after an operation changed the text's length inside it.
Range educateInRange(TextView& textView, Range range)
{
    // Every replacement lies inside the range, so the growth of the whole text is also the growth
    // of the range.
    const qsizetype before = textView.textStorage()->length();
    educateQuotesInRange(textView, range);
    return Range(range.location, range.length + textView.textStorage()->length() - before);
}

Range straightenInRange(TextView& textView, Range range)
{
    const qsizetype before = textView.textStorage()->length();
    straightenQuotesInRange(textView, range);
    return Range(range.location, range.length + textView.textStorage()->length() - before);
}

} // namespace textviewquotes

using namespace textviewquotes;

QStringList userQuotes()
{
    return quotesForTesting().isEmpty() ? JXSpellCheckerAdditions::systemSmartQuotes() : quotesForTesting();
}

// An empty list brings back the system's quotes. The setting holds for the whole process until it
// is set again.
void setUserQuotesForTesting(const QStringList& quotes)
{
    quotesForTesting() = quotes;
}

// Looks only at the text as given: earlier quotes in the range still count as straight ones here.
// Callers that want each quote to see the one before it pass one character at a time, as
// educateChanges does.
QList<TextCheckingResult> smartQuoteResultsInRange(const QString& text, Range range, const QStringList& quotes)
{
    QList<TextCheckingResult> results;
    if (quotes.size() != 4)
        return results;
    for (qsizetype i = range.location; i < range.max() && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != StraightDouble && c != StraightSingle)
            continue;
        // Doubles start at 0 and singles at 2, with the closing form one further. In say "hi" the
        // quote at 4 follows a space and takes entry 0, the one at 7 follows a letter and takes
        // entry 1.
        const qsizetype first = c == StraightDouble ? 0 : 2;
        results.append({Range(i - range.location, 1), quotes.at(first + (opensAt(text, i) ? 0 : 1)), true});
    }
    return results;
}

QList<TextCheckingResult> textCheckingResultsModifiedForQuotesAfterDashes(const QString& text,
    const QList<TextCheckingResult>& results, Range checkedRange, quint64 types, bool optionDown,
    const QStringList& quotes)
{
    // Without the quote type in the mask, or without a full set of four, the results go back
    // untouched.
    if (!(types & TextCheckingTypeQuote) || quotes.size() != 4)
        return results;
    const QString& openDouble = quotes.at(0);
    const QString& closeDouble = quotes.at(1);
    const QString& openSingle = quotes.at(2);
    const QString& closeSingle = quotes.at(3);
    QList<TextCheckingResult> rewritten;
    bool replaced = false;
    for (const TextCheckingResult& result : results) {
        const qsizetype position = result.range.location + checkedRange.location;
        if (!result.isQuote) {
            rewritten.append(result);
            continue;
        }
        QString string = result.replacementString;
        // The Option key swaps opening and closing. The tests are one else-if chain so that a
        // string just swapped is not swapped back, and the dash rule is not applied as well.
        if (optionDown) {
            if (string == openSingle)
                string = closeSingle;
            else if (string == closeSingle)
                string = openSingle;
            else if (string == openDouble)
                string = closeDouble;
            else if (string == closeDouble)
                string = openDouble;
        } else if (position > 0 && position <= text.size() && (string == openDouble || string == openSingle)
            && isDash(text.at(position - 1))) {
            // Reached for a quote proposed as opening directly after a dash. In “Wait—" the quote
            // is at 6; the search runs from 5 down to 0, finds the opening quote there, and the
            // new one becomes closing. Had a closing quote come first, or none at all, it would
            // stay opening.
            const bool isDouble = string == openDouble;
            const QString& opening = isDouble ? openDouble : openSingle;
            const QString& closing = isDouble ? closeDouble : closeSingle;
            // The nearest quote of that kind before it within its paragraph: an open one is closed now.
            const qsizetype paragraphStart = platform::paragraphRange(text, Range(position - 1, 0)).location;
            for (qsizetype i = position - 1; i >= paragraphStart; --i) {
                // Compared as the start of the remaining text, since a quote may have more than
                // one character.
                const QStringView rest = QStringView(text).mid(i);
                if (rest.startsWith(opening)) {
                    string = closing;
                    break;
                }
                if (rest.startsWith(closing))
                    break;
            }
        }
        // For sets whose quotes carry a space on the inner side. A no-break space keeps a line
        // break from parting the quote from its words.
        if (string.size() >= 2) {
            if (string.front() == u' ')
                string[0] = QChar(NoBreakSpace);
            else if (string.back() == u' ')
                string[string.size() - 1] = QChar(NoBreakSpace);
        }
        if (position + result.range.length > text.size())
            continue; // beyond the text: left out of a rewritten list
        if (string != result.replacementString) {
            replaced = true;
            rewritten.append({result.range, string, true});
        } else {
            rewritten.append(result);
        }
    }
    // When no string was altered the caller gets its own list back, complete.
    return replaced ? rewritten : results;
}

void educateQuotesInRange(TextView& textView, Range range)
{
    platform::TextStorage* storage = textView.textStorage();
    if (!storage || range.max() > storage->length())
        return;
    const QStringList quotes = userQuotes();
    const QList<Range> selection = textView.selectedRanges();
    QList<Range> restored = selection;
    {
        platform::UndoGroupScope group(textView.allowsUndo() ? textView.undoManager() : nullptr);
        // Educating can lengthen the text, so the range is measured again before the comments are
        // looked up. With two-character quotes "a" grows from (0,3) to (0,5), and the old range
        // would miss anchors at its end.
        const qsizetype before = storage->length();
        restored = applyChanges(textView, educateChanges(storage->string(), range, quotes), selection);
        const Range changed(range.location, range.length + storage->length() - before);
        convertCommentsInRange(
            textView, changed, [&](const AttributedString& text) { return educatedText(text, quotes); });
    }
    // Set from the selection taken before the edits and mapped through them, so it does not depend
    // on where the edits left it.
    textView.setSelectedRanges(restored, platform::SelectionAffinity::Downstream, false);
    textviewsupport::nameUndoAction(textView, "Educate Quotes");
}

void straightenQuotesInRange(TextView& textView, Range range)
{
    platform::TextStorage* storage = textView.textStorage();
    const QStringList quotes = userQuotes();
    if (!storage || range.max() > storage->length() || quotes.size() != 4)
        return;
    {
        platform::UndoGroupScope group(textView.allowsUndo() ? textView.undoManager() : nullptr);
        // Comments come first here: changing them alters attributes only, so the range still fits
        // the text. After the straightening it might be too long.
        convertCommentsInRange(
            textView, range, [&](const AttributedString& text) { return straightenedText(text, quotes); });
        const QList<Range> selection = textView.selectedRanges();
        const QList<Range> mapped
            = applyChanges(textView, straightenChanges(storage->string(), range, quotes), selection);
        if (mapped != selection)
            textView.setSelectedRanges(mapped, platform::SelectionAffinity::Downstream, false);
    }
    textviewsupport::nameUndoAction(textView, "Straighten Quotes");
}

// Each selected range goes through educateQuotesInRange and has its own undo group there; the
// range it answers lets forSelectedRanges move the later ones.
void educateQuotesInSelectedRanges(TextView& textView)
{
    forSelectedRanges(textView, [&](Range range) { return educateInRange(textView, range); });
}

void straightenQuotesInSelectedRanges(TextView& textView)
{
    forSelectedRanges(textView, [&](Range range) { return straightenInRange(textView, range); });
}

} // namespace JXGeneralBaseTextViewMethods
