#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class TextView;
}

// Text commands every text view has: case changes and small capitals (keeping each run's formatting),
// educating and straightening quotes (also in the linked comments anchored in the range), sorting
// paragraphs and selecting sentences. Every change goes through the view's change protocol, so undo and the
// delegate see it; replacements that change the text's length are made from the last to the first, so that
// each replaces its own characters. Main thread.
namespace JXGeneralBaseTextViewMethods {

// --- Case and small capitals

// Case modes of changeCaseOfSelectedText.
enum CaseMode : int { UppercaseMode = 0, LowercaseMode = 1, TitleCaseMode = 2 };

// The selection (at an insertion point the word there) in upper case, lower case or title case, as one undo
// step named "Uppercase", "Lowercase" or "Title Case". In rich text every attribute run keeps its
// attributes; a superscript ordinal suffix ("st", "nd", "rd", "th") after a digit is only upper-cased, and
// the digits before it are left out of the word before them. Title case decides each letter by its place in
// the whole word (the word's first character capital, the rest lower case), whatever runs it spans. An empty
// text beeps.
JX_EXPORT void uppercaseSelectedText(platform::TextView& textView);
JX_EXPORT void lowercaseSelectedText(platform::TextView& textView);
JX_EXPORT void titleCaseSelectedText(platform::TextView& textView);
JX_EXPORT void changeCaseOfSelectedText(platform::TextView& textView, int mode);

// The text of the range mapped to the mode (full case mapping of the root locale, so "ß" becomes "SS");
// title case takes the word boundaries of the whole text.
JX_EXPORT QString caseMappedString(const QString& text, platform::Range range, int mode);

// Small capitals (synthesised: lower-case letters become capitals at 0.75 of the run's size; with
// typographic ones allowed, runs take the font's small-capitals form instead), one undo step "Small Caps".
// At an insertion point the word there; the insertion point stays. A plain-text view upper-cases.
JX_EXPORT void smallCapsSelectedText(platform::TextView& textView);
JX_EXPORT void smallCapsSelectedTextAllowingTypographicalSmallCaps(platform::TextView& textView, bool allowTypographic);
// Typographic small capitals lose their feature; synthesised ones (capitals at 0.75 of the size of the run
// before them, within 0.1 point) become lower case at that size again. Undo step "Remove Small Caps".
JX_EXPORT void removeSmallCapsFromSelectedText(platform::TextView& textView);

// --- Quotes

// A smart-quote result: the replacement for the quote characters of the range (relative to the checked
// range's start, as the checking reports them).
struct TextCheckingResult {
    platform::Range range;
    QString replacementString;
    bool isQuote = true;
    bool operator==(const TextCheckingResult&) const = default;
};

// The quote-substitution checking type.
inline constexpr quint64 TextCheckingTypeQuote = 64;

// The user's quotes for the spell checker's language (opening double, closing double, opening single,
// closing single), as systemSmartQuotes gives them; tests may put a set in place (an empty list restores
// the user's).
JX_EXPORT QStringList userQuotes();
JX_EXPORT void setUserQuotesForTesting(const QStringList& quotes);

// The smart-quote results for the straight quotes (U+0022, U+0027) of the range: opening at the start of the
// text, after white space, a line end, opening punctuation or a dash, closing otherwise (so an apostrophe in
// a word is a closing single quote).
JX_EXPORT QList<TextCheckingResult> smartQuoteResultsInRange(
    const QString& text, platform::Range range, const QStringList& quotes);

// Smart quotes after dashes: with Alt (the platform's Option) down an opening quote becomes the closing one
// of its kind and back; without, an opening quote right after a dash closes the nearest earlier opening
// quote of its kind in the paragraph; a quote string of two or more characters gets a no-break space for a
// space at its start (else at its end). Results are answered unchanged when the types lack quote
// substitution or the quotes are not four strings; a rewritten list leaves out results beyond the text.
JX_EXPORT QList<TextCheckingResult> textCheckingResultsModifiedForQuotesAfterDashes(const QString& text,
    const QList<TextCheckingResult>& results, platform::Range checkedRange, quint64 types, bool optionDown,
    const QStringList& quotes);

// Straight quotes of the range made typographic (the text's own and those of the linked comments anchored in
// it, each comment replaced by a copy holding the new text), undo step "Educate Quotes"; the selection is
// kept.
JX_EXPORT void educateQuotesInRange(platform::TextView& textView, platform::Range range);
// Typographic quotes of the user's set made straight, comments too, undo step "Straighten Quotes". Nothing
// unless the set holds four strings.
JX_EXPORT void straightenQuotesInRange(platform::TextView& textView, platform::Range range);
// The same over the selected ranges (the whole text at an insertion point); the selection is kept.
JX_EXPORT void educateQuotesInSelectedRanges(platform::TextView& textView);
JX_EXPORT void straightenQuotesInSelectedRanges(platform::TextView& textView);

// --- Paragraphs and sentences

// Sorts the paragraphs of the selection by their text, ignoring case (descending with tag 1), each keeping
// its attributes; undo step "Sort Paragraphs". Beeps for an empty selection, one within a paragraph, or a
// view that is not editable.
JX_EXPORT void sortParagraphs(platform::TextView& textView, qint64 senderTag = 0);

// Selects the sentence(s) at the selection, trimmed of white space; with spaces, a sentence takes the spaces
// that part it from its neighbour (before it, unless it starts its paragraph).
JX_EXPORT void selectSentence(platform::TextView& textView);
JX_EXPORT void selectSentenceWithSpaces(platform::TextView& textView);
JX_EXPORT void selectSentenceIncludingSurroundingSpace(platform::TextView& textView, bool withSpaces);
// The sentence ranges for the selected ranges (empty when none holds more than white space).
JX_EXPORT QList<platform::Range> sentenceRangesForSelection(const QString& text, const QList<platform::Range>& ranges);
JX_EXPORT QList<platform::Range> sentenceRangesWithSpacesFromRanges(
    const QString& text, const QList<platform::Range>& ranges);

// Triple-click sentence selection, a switch for every base text view (off until turned on; never turned off).
JX_EXPORT void swizzleTripleClickSentences();
JX_EXPORT bool isTripleClickTextSelectionSwizzled();
// What a triple click selects with the switch on: the first sentence of the paragraph around the proposed
// range that meets the current selection, trimmed; NotFound when the platform's paragraph stays.
JX_EXPORT platform::Range tripleClickSentenceRange(
    const QString& text, platform::Range proposedRange, platform::Range currentSelection);

} // namespace JXGeneralBaseTextViewMethods
