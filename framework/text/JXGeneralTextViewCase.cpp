// Case changes and small capitals of every text view.

#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXGeneralTextViewSupport.h"

#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QFont>
#include <QSet>
#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

using platform::AttributedString;
using platform::Range;
using platform::TextView;

namespace JXGeneralBaseTextViewMethods {

namespace textviewcase {

// A 12-point run gets 9-point capitals. Removal looks for the same ratio, so changing this value
// leaves text made with the old one unrecognised.
constexpr double SmallCapsScale = 0.75;
constexpr double SmallCapsTolerance = 0.1;
constexpr double FallbackSmallCapsSize = 9.0;

QString fromUnicodeString(const icu::UnicodeString& string)
{
    return QString(reinterpret_cast<const QChar*>(string.getBuffer()), string.length());
}

// The length is passed because a QStringView need not end in a null character. Both libraries hold
// UTF-16, so lengths and offsets mean the same on either side.
icu::UnicodeString toUnicodeString(QStringView string)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(string.utf16()), int32_t(string.size()));
}

// The result can be longer than the input: "straße" has 6 units and gives "STRASSE" with 7. Code
// that replaces text with it must not reuse old offsets behind the change.
QString upper(QStringView string)
{
    return fromUnicodeString(toUnicodeString(string).toUpper(icu::Locale::getRoot()));
}

QString lower(QStringView string)
{
    return fromUnicodeString(toUnicodeString(string).toLower(icu::Locale::getRoot()));
}

// Title case is not upper case for some characters: "ǆ" becomes "ǅ", not "Ǆ". The two options stop
// ICU from lower-casing what follows the first letter and from moving ahead to find a letter, so
// the code point given is the one mapped.
QString title(char32_t codePoint)
{
    icu::UnicodeString string(static_cast<UChar32>(codePoint));
    string.toTitle(nullptr, icu::Locale::getRoot(), U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    return fromUnicodeString(string);
}

// Compares lower-case forms, so a suffix already made "TH" is treated as ordinary text and a later
// lower-case command turns it back into "th".
bool isOrdinalSuffix(QStringView text)
{
    return text == u"st" || text == u"nd" || text == u"rd" || text == u"th";
}

bool containsLetter(const QString& text, Range range)
{
    for (qsizetype i = range.location; i < range.max(); ++i) {
        if (platform::isLetter(text.at(i).unicode()))
            return true;
    }
    return false;
}

bool isSuperscript(const platform::Attributes& attributes)
{
    return attributes.value(platform::SuperscriptAttributeName).isValid();
}

// The run's text mapped to the mode, run by run over the range, keeping each run's attributes.
AttributedString mappedRuns(const AttributedString& text, Range range, int mode)
{
    platform::MutableAttributedString result;
    // The mapping gets the full text along with the run, not a cut-out piece, so title case still
    // knows where words begin. With "he" bold and "llo" plain, "hello" becomes a bold "He" and a
    // plain "llo".
    text.enumerateAttributes(range, platform::EnumerationOption::LongestEffectiveRangeNotRequired,
        [&](const platform::Attributes& attributes, Range run, bool&) {
            result.append(AttributedString(caseMappedString(text.string(), run, mode), attributes));
        });
    return result;
}

// The font of a run: its own, else the user's font.
QFont runFont(const platform::Attributes& attributes)
{
    const QVariant font = attributes.value(platform::FontAttributeName);
    return font.isValid() ? font.value<QFont>() : platform::FontManager::userFont();
}

// A conversion whose result has no positive point size (Qt reports -1 for a font sized in pixels)
// is replaced by the user's font at the fallback size.
QFont fontAtSize(const QFont& font, double size)
{
    const QFont converted = platform::FontManager::convertFontToSize(font, size);
    return converted.pointSizeF() > 0 ? converted : platform::FontManager::userFont(FallbackSmallCapsSize);
}

// The word a command on an insertion point works on: the double-click range at it (before it at the end).
Range wordAtInsertionPoint(const QString& text, qsizetype location)
{
    // At the end there is no character to look at, so "cat" with location 3 uses index 2. An empty
    // text gives -1 and thus an empty range, which callers take as nothing to do.
    const qsizetype index = location >= text.size() ? text.size() - 1 : location;
    return index < 0 ? Range(location, 0) : platform::doubleClickRange(text, index);
}

} // namespace textviewcase

using namespace textviewcase;

// A mode other than the upper-case and lower-case values is handled as title case. The result can
// differ in length from the range.
QString caseMappedString(const QString& text, Range range, int mode)
{
    const QStringView piece = QStringView(text).mid(range.location, range.length);
    if (mode == UppercaseMode)
        return upper(piece);
    if (mode == LowercaseMode)
        return lower(piece);
    // Title case: each character by its place in its whole word, also where the range cuts the word.
    QSet<qsizetype> wordStarts;
    // Word starts come from the paragraphs around the range, so a range that begins inside a word
    // does not capitalise there. For "hello world" and the range (2, 6) the starts are 0 and 6,
    // and the result is "llo Wo".
    for (const Range& word : platform::wordRanges(text, platform::paragraphRange(text, range)))
        wordStarts.insert(word.location);
    QString result;
    result.reserve(piece.size());
    // Start of the text not yet written to the result. It is flushed in lower case when a word
    // start is met and once more after the loop; lower-casing whole stretches lets ICU see
    // neighbouring letters, which some mappings depend on.
    qsizetype lowerStart = range.location;
    for (qsizetype i = range.location; i < range.max();) {
        qsizetype units = 1;
        // Steps by code point, not by UTF-16 unit, so a letter stored as a surrogate pair is
        // mapped whole.
        const char32_t c = platform::codePointAt(text, i, &units);
        if (wordStarts.contains(i)) {
            result += lower(QStringView(text).mid(lowerStart, i - lowerStart));
            result += title(c);
            lowerStart = i + units;
        }
        i += units;
    }
    result += lower(QStringView(text).mid(lowerStart, range.max() - lowerStart));
    return result;
}

// Works in two phases for a selection: replacements are collected against the unchanged text, then
// applied together at the end. Collecting and editing in one loop would make the offsets of later
// runs wrong as soon as a mapping changed a length.
void changeCaseOfSelectedText(TextView& textView, int mode)
{
    platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return;
    const QString text = storage->string();
    if (text.isEmpty()) {
        platform::beep();
        return;
    }
    const QList<Range> selected = textView.selectedRanges();
    if (selected.size() == 1 && selected.first().length == 0) {
        const qsizetype location = selected.first().location;
        const Range word = wordAtInsertionPoint(text, location);
        if (word.length == 0)
            return;
        textviewsupport::replaceRangesLastToFirst(textView, {{word, mappedRuns(*storage, word, mode)}});
        // The insertion point goes back to its old offset, not to the end of the replaced word;
        // the minimum keeps it inside the text should that have become shorter.
        textView.setSelectedRange(Range(std::min(location, storage->length()), 0));
        return;
    }

    // Several runs mean several edits; the scope spans them until the function returns so that one
    // undo takes them back. The insertion-point case above makes a single replacement and returns
    // before this.
    platform::UndoGroupScope group(textView.allowsUndo() ? textView.undoManager() : nullptr);
    QList<textviewsupport::Replacement> replacements;
    for (const Range& range : selected) {
        if (range.length == 0)
            continue;
        // Plain text skips the ordinal rules below, and the range becomes one replacement.
        if (!textView.isRichText()) {
            replacements.append({range, mappedRuns(*storage, range, mode)});
            continue;
        }
        // The suffix test compares a complete run with "st", "nd", "rd" and "th", so it relies on
        // the suffix arriving in one piece. That is why the option differs from the one in
        // mappedRuns, where splitting does no harm.
        storage->enumerateAttributes(
            range, platform::EnumerationOption::None, [&](const platform::Attributes& attributes, Range run, bool&) {
                // A run without letters has nothing to map, so it causes no edit.
                if (!containsLetter(text, run))
                    return;
                // A raised ordinal suffix after a digit: only upper case changes it.
                if (run.location > 0 && isSuperscript(attributes)
                    && isOrdinalSuffix(QStringView(text).mid(run.location, run.length))
                    && platform::isDecimalDigit(text.at(run.location - 1).unicode())) {
                    // With a raised "th", "4th" becomes "4TH" in upper case; the other modes
                    // return without a replacement and leave the suffix as it is.
                    if (mode == UppercaseMode)
                        replacements.append({run,
                            AttributedString(upper(QStringView(text).mid(run.location, run.length)), attributes)});
                    return;
                }
                // Digits right before a raised suffix are a number, not the end of the word before them.
                Range change = run;
                // In "May4" followed by a raised "th" the run is (0, 4); the loop steps back from
                // the 4 to the "y" at index 2, and the change becomes (0, 3), "May". The run is
                // known to hold a letter, so the shortened range cannot be empty. The size test
                // comes first because it guards the attribute lookup at the run's end.
                if (run.max() + 2 <= text.size() && isOrdinalSuffix(QStringView(text).mid(run.max(), 2))
                    && storage->attribute(platform::SuperscriptAttributeName, run.max()).isValid()) {
                    qsizetype lastNonDigit = run.max() - 1;
                    while (lastNonDigit >= run.location && platform::isDecimalDigit(text.at(lastNonDigit).unicode()))
                        --lastNonDigit;
                    if (lastNonDigit < run.max() - 1)
                        change = Range(run.location, lastNonDigit + 1 - run.location);
                }
                replacements.append({change, mappedRuns(*storage, change, mode)});
            });
    }
    // The selection is set from the returned ranges rather than the old ones: upper-casing an "ß"
    // ahead of a selected range moves that range by one.
    const QList<Range> restored = textviewsupport::replaceRangesLastToFirst(textView, replacements, selected);
    textView.setSelectedRanges(restored, platform::SelectionAffinity::Downstream, false);
}

void uppercaseSelectedText(TextView& textView)
{
    changeCaseOfSelectedText(textView, UppercaseMode);
    textviewsupport::nameUndoAction(textView, "Uppercase");
}

void lowercaseSelectedText(TextView& textView)
{
    changeCaseOfSelectedText(textView, LowercaseMode);
    textviewsupport::nameUndoAction(textView, "Lowercase");
}

void titleCaseSelectedText(TextView& textView)
{
    changeCaseOfSelectedText(textView, TitleCaseMode);
    textviewsupport::nameUndoAction(textView, "Title Case");
}

void smallCapsSelectedText(TextView& textView)
{
    // The function called below does not test for rich text itself, so code that calls it directly
    // has to decide this beforehand.
    if (!textView.isRichText()) {
        uppercaseSelectedText(textView);
        return;
    }
    smallCapsSelectedTextAllowingTypographicalSmallCaps(textView, false);
}

namespace textviewcase {

// The ranges a small-capitals command works on, with the insertion point it started from (NotFound for a
// selection); empty when there is nothing to do.
QList<Range> smallCapsRanges(TextView& textView, qsizetype* insertionPoint)
{
    *insertionPoint = Range::NotFound;
    const QString text = textView.string();
    if (text.isEmpty()) {
        platform::beep();
        return {};
    }
    const QList<Range> selected = textView.selectedRanges();
    if (selected.size() == 1 && selected.first().length == 0) {
        *insertionPoint = selected.first().location;
        // An insertion point with no word beside it gives an empty list, on which both commands
        // stop before touching the storage.
        const Range word = wordAtInsertionPoint(text, *insertionPoint);
        return word.length > 0 ? QList<Range> {word} : QList<Range>();
    }
    // With several ranges some may be empty; forEachRun passes over those.
    return selected;
}

// Makes the replacements as one change named by the action and restores the selection.
void applySmallCapsReplacements(TextView& textView, const QList<textviewsupport::Replacement>& replacements,
    const QList<Range>& selected, qsizetype insertionPoint, const char* actionName)
{
    // The old selection stays correct when there are no replacements or the view refuses the
    // change, because the text is then untouched.
    QList<Range> restored = selected;
    if (!replacements.isEmpty()) {
        // Two parallel lists, matched by index, so that the view is asked once about the complete
        // change and accepts or refuses it as a whole.
        QList<Range> ranges;
        QStringList strings;
        for (const textviewsupport::Replacement& replacement : replacements) {
            ranges.append(replacement.range);
            strings.append(replacement.text.string());
        }
        // The order matters: ask, edit the storage, report the change, then name the undo action.
        // A refusal skips the other three steps, so no action name appears for a change that did
        // not happen.
        if (textView.shouldChangeTextInRanges(ranges, strings)) {
            restored = textviewsupport::applyReplacementsInOneEdit(*textView.textStorage(), replacements, selected);
            textView.didChangeText();
            textviewsupport::nameUndoAction(textView, actionName);
        }
    }
    if (insertionPoint != Range::NotFound)
        textView.setSelectedRange(Range(std::min(insertionPoint, textView.textStorage()->length()), 0));
    else
        textView.setSelectedRanges(restored, platform::SelectionAffinity::Downstream, false);
}

// Calls the block for each attribute run of the ranges, in order.
void forEachRun(const platform::TextStorage& storage, const QList<Range>& ranges,
    const std::function<void(const platform::Attributes& attributes, Range run)>& block)
{
    for (const Range& range : ranges) {
        if (range.length > 0)
            storage.enumerateAttributes(range, platform::EnumerationOption::None,
                [&](const platform::Attributes& attributes, Range run, bool&) { block(attributes, run); });
    }
}

} // namespace textviewcase

// Chooses for each run between a font change and synthesised capitals. A font that lacks small
// capitals falls through to the synthesised kind even when typographic ones are allowed, so one
// command can produce both.
void smallCapsSelectedTextAllowingTypographicalSmallCaps(TextView& textView, bool allowTypographic)
{
    qsizetype insertionPoint = Range::NotFound;
    const QList<Range> ranges = smallCapsRanges(textView, &insertionPoint);
    if (ranges.isEmpty())
        return;
    platform::TextStorage& storage = *textView.textStorage();
    const QString text = storage.string();
    QList<textviewsupport::Replacement> replacements;
    forEachRun(storage, ranges, [&](const platform::Attributes& attributes, Range run) {
        QFont font = runFont(attributes);
        if (allowTypographic) {
            if (JXFontAdditions::isSmallCaps(font))
                return;
            const QFont smallCaps = JXFontAdditions::smallCapsFont(font);
            // The returned font is tested again because asking for small capitals does not
            // guarantee them. When they are there, the characters stay lower case and just the
            // font attribute changes, so the spelling is not lost.
            if (JXFontAdditions::isSmallCaps(smallCaps)) {
                platform::Attributes changed = attributes;
                changed.insert(platform::FontAttributeName, smallCaps);
                replacements.append({run, AttributedString(text.mid(run.location, run.length), changed)});
                return;
            }
            font = smallCaps;
        }
        platform::Attributes small = attributes;
        small.insert(platform::FontAttributeName, fontAtSize(font, font.pointSizeF() * SmallCapsScale));
        // Each stretch of lower-case letters becomes capitals in the small font.
        for (qsizetype i = run.location; i < run.max();) {
            qsizetype end = i;
            while (end < run.max()) {
                qsizetype units = 1;
                if (QChar::category(platform::codePointAt(text, end, &units)) != QChar::Letter_Lowercase)
                    break;
                end += units;
            }
            if (end > i) {
                replacements.append(
                    {Range(i, end - i), AttributedString(upper(QStringView(text).mid(i, end - i)), small)});
                i = end;
            } else {
                // Nothing lower-case starts here, so the loop moves on by one code point; without
                // this step it would stay at the same place for good.
                qsizetype units = 1;
                platform::codePointAt(text, i, &units);
                i += units;
            }
        }
    });
    applySmallCapsReplacements(textView, replacements, textView.selectedRanges(), insertionPoint, "Small Caps");
}

// Synthesised small capitals carry no mark of their own, so they are recognised by comparing each
// run's size with that of the run before it. Typographic ones are known by their font and keep
// their characters.
void removeSmallCapsFromSelectedText(TextView& textView)
{
    if (!textView.isRichText())
        return;
    qsizetype insertionPoint = Range::NotFound;
    const QList<Range> ranges = smallCapsRanges(textView, &insertionPoint);
    if (ranges.isEmpty())
        return;
    platform::TextStorage& storage = *textView.textStorage();
    const QString text = storage.string();
    QList<textviewsupport::Replacement> replacements;
    // Size of the preceding run, or 0 when there is none to measure against. A selection that
    // begins at the "ELLO" of "HELLO" therefore leaves it alone, since the 12-point "H" was not
    // visited.
    double reference = 0;
    forEachRun(storage, ranges, [&](const platform::Attributes& attributes, Range run) {
        const QVariant fontValue = attributes.value(platform::FontAttributeName);
        if (!fontValue.isValid())
            return;
        const QFont font = fontValue.value<QFont>();
        const QString string = text.mid(run.location, run.length);
        if (JXFontAdditions::isSmallCaps(font)) {
            platform::Attributes changed = attributes;
            changed.insert(platform::FontAttributeName, JXFontAdditions::fontByRemovingSmallCaps(font));
            replacements.append({run, AttributedString(string, changed)});
            reference = 0;
            return;
        }
        const double size = font.pointSizeF();
        const bool uppercase = JXStringUtilities::isUppercase(string);
        // After a 12-point "H", a 9-point "ELLO" lies between 8.9 and 9.1 and becomes "ello" at 12
        // points. The new size is the reference itself, not the small size divided by the scale,
        // so no rounding creeps in.
        if (uppercase && reference > size && size > SmallCapsScale * reference - SmallCapsTolerance
            && size < SmallCapsScale * reference + SmallCapsTolerance) {
            platform::Attributes changed = attributes;
            changed.insert(platform::FontAttributeName, fontAtSize(font, reference));
            replacements.append({run, AttributedString(lower(string), changed)});
            // The run's own size before the change, here 9, is the next reference, so a following
            // run at 9 points is not smaller than it and stays as it is.
            reference = size;
            return;
        }
        const QChar last = string.isEmpty() ? QChar() : string.back();
        // Making small capitals leaves no lower-case letters at the full size, so after a run such
        // as "Hello" smaller capitals are taken as real ones and the reference is cleared. A run
        // ending in a capital, such as "say H", or one without letters still serves as reference.
        if (!uppercase && !(last.isLetter() && last.isUpper()) && containsLetter(text, run))
            reference = 0;
        else
            reference = size;
    });
    applySmallCapsReplacements(textView, replacements, textView.selectedRanges(), insertionPoint, "Remove Small Caps");
}

} // namespace JXGeneralBaseTextViewMethods
