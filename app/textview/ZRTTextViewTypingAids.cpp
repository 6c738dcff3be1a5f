// The help the writing view gives while the author types: capitals at sentence starts and for a lone "i",
// raised ordinal suffixes, word completion after a pause, preserved formatting and the colour commands that
// recolour annotations.
#include "app/script/PLMTypingCompletion.h"
#include "app/textview/ZRTTextView.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>

using platform::Range;

namespace zrttypingaids {

// There is one of these for the whole process, so every writing view compares against the same
// last length and uses the same scheduler. The starting length of -1 matches no real text, so the
// first change always counts as a change of length.
struct CompletionState {
    // The text length after the last change that reached the completion step.
    qsizetype lengthAtLastChange = -1;
    ZRTTextView::AutoCompleteScheduler scheduler;
};

CompletionState& completionState()
{
    static CompletionState state;
    return state;
}

const QString TriggerAutoCompleteAction = QStringLiteral("triggerAutoComplete");
const QString UpdateSubstitutionsAction = QStringLiteral("updateSubstitutionsWithRange");

bool isWhiteSpace(QChar c)
{
    return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029);
}

bool isWhiteSpaceOrPunctuation(QChar c)
{
    return isWhiteSpace(c) || c.isPunct();
}

// Line breaks and the form feed end a sentence just as the marks do. The single ellipsis character
// is not among them, which is why the rules that care about it test for it separately.
bool isSentenceEnder(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\n' || c == u'\r' || c == QChar(0x000C);
}

bool isLetterOrDigit(QChar c)
{
    return c.isLetterOrNumber();
}

constexpr QChar Ellipsis(0x2026);

// The characters of a text storage read where the rules look, as from a string: the rules run after every
// keystroke, and a long text must not be put in one piece for them.
class CharactersOf {
public:
    // Keeps only a reference, so the storage must outlive this object, and an edit made in between
    // shows up in the next read.
    explicit CharactersOf(const platform::TextStorage& storage)
        : m_storage(storage)
    {
    }
    QChar at(qsizetype index) const { return m_storage.characterAt(index); }
    qsizetype size() const { return m_storage.length(); }
    // The range is cut to the text, so asking for six characters near the end gives a shorter
    // string instead of reading past it.
    QString mid(qsizetype position, qsizetype count) const
    {
        return m_storage.substring(platform::clampRange(Range(position, count), m_storage.length()));
    }

private:
    const platform::TextStorage& m_storage;
};

// Gives an empty string when fewer than count characters come before index, so a comparison with a
// fixed phrase simply fails near the start of the text.
QString lastCharactersBefore(const CharactersOf& text, qsizetype index, qsizetype count)
{
    return index >= count ? text.mid(index - count, count) : QString();
}

// What the sentence rules leave to the lone-i rules.
enum class SentenceOutcome { Capitalised, Stop, LoneI };

} // namespace zrttypingaids

using namespace zrttypingaids;

// These are compared as prefixes of the six lower-cased characters from the start of the word. A
// new entry must therefore be in lower case and at most six long, as "https:" is, or it can never
// match.
QStringList ZRTTextView::phrasesNotToCapitalize()
{
    static const QStringList phrases
        = {QStringLiteral("e."), QStringLiteral("http:"), QStringLiteral("https:"), QStringLiteral("ftp:")};
    return phrases;
}

// Quoting an empty string leaves just the two marks. The order is opening double, closing double,
// opening single, closing single, so indexes 0 and 2 open and 1 and 3 close. A locale whose marks
// are not one character each gives an empty list, so callers must check for four entries before
// indexing.
QStringList ZRTTextView::userQuotationMarks()
{
    const QString language = platform::SpellChecker::shared().language();
    const QLocale locale = language.isEmpty() ? QLocale(QLocale::English) : QLocale(language);
    const QString doubles = locale.quoteString(QString(), QLocale::StandardQuotation);
    const QString singles = locale.quoteString(QString(), QLocale::AlternateQuotation);
    if (doubles.size() != 2 || singles.size() != 2)
        return {};
    return {doubles.left(1), doubles.right(1), singles.left(1), singles.right(1)};
}

// --- After a change

void ZRTTextView::runTypingAidsAfterChange()
{
    // There is no system capitalisation on this platform: the view's own rules always run.
    const double lineOriginBeforeEdit = m_typewriterLineOriginYBeforeEdit;
    if (autoCapitalizesSentences() || autoCapitalizesI()) {
        // The rules edit the text themselves, so the record of the author's own change is copied
        // first and put back afterwards. The ordinal rules below need that record to find the
        // typed character.
        const QList<ZRTEditRecord> records = editedTextRanges();
        autoCapitalize();
        first().m_editedTextRanges = records;
    }
    if (superscriptsOrdinals()) {
        const QList<ZRTEditRecord> records = editedTextRanges();
        superscriptOrdinals();
        first().m_editedTextRanges = records;
    }
    // Restored before the jump, so that scrolling works from the line position before the author's
    // edit and not from one left by a correction.
    m_typewriterLineOriginYBeforeEdit = lineOriginBeforeEdit;
    if (allowsTypewriterScrolling() && usesTypewriterScrolling() && m_textChangeShouldTriggerTypewriterJump
        && !isPage())
        jumpToSelectionForTypewriterScrollingWhileEditing(true);
    // Cleared whether or not a jump took place, so one change can cause at most one jump.
    m_textChangeShouldTriggerTypewriterJump = false;
    scheduleAutoCompleteAfterChange();
}

// --- Capitals

void ZRTTextView::autoCapitalize()
{
    const bool sentences = autoCapitalizesSentences();
    const bool loneI = autoCapitalizesI();
    const QList<ZRTEditRecord>& records = editedTextRanges();
    platform::TextStorage* storage = textStorage();
    // Only a single change that put in exactly one character counts. Pasted text, larger
    // replacements and changes in several places are left as they are.
    if ((!sentences && !loneI) || records.size() != 1 || records.first().newRange.length != 1 || !storage)
        return;
    const CharactersOf text(*storage);
    // From here on p is the place of the typed space or punctuation mark. A word is judged when
    // the character that ends it arrives, not while it is being typed.
    const qsizetype p = records.first().newRange.location;
    if (p >= text.size() || !isWhiteSpaceOrPunctuation(text.at(p)))
        return;
    const QChar c = text.at(p);
    ZRTTextViewDelegate* delegate = writingDelegate();
    // An empty answer means there is no delegate or it has no opinion. The sentence rules refuse
    // only on a plain false, while the lone-i rule falls back to allowI.
    const auto delegateAllows = [&](Range range, bool capitalizingI) -> std::optional<bool> {
        if (!delegate)
            return std::nullopt;
        return delegate->textView_shouldAutoCapitalizeRange_isCapitalizingI(*this, range, capitalizingI);
    };
    // Turned off when the sentence rules find a reason to leave the word in lower case. It is only
    // the default for the lone-i rule: a definite answer from the delegate overrides it.
    bool allowI = true;
    const QStringList quotes = userQuotationMarks();

    const auto sentenceRules = [&]() -> SentenceOutcome {
        // Steps back over punctuation just before p, so w is the index after the last letter or
        // digit. The search for a sentence end then starts inside the word, and a full stop just
        // typed is not taken for the end of the previous sentence.
        qsizetype w = p;
        for (qsizetype j = p - 1; j >= 0; --j) {
            if (isLetterOrDigit(text.at(j))) {
                w = j + 1;
                break;
            }
        }
        qsizetype start = 0;
        qsizetype e = w - 1;
        while (e >= 0 && !isSentenceEnder(text.at(e)))
            --e;
        if (e >= 0) {
            const QChar ender = text.at(e);
            const bool last = e + 1 >= text.size();
            const QChar after = last ? QChar() : text.at(e + 1);
            // A closing quote may stand between the full stop and the space. Only the closing
            // marks of the user's language count here, besides the two straight ones.
            const bool closingQuote = !last
                && (after == u'"' || after == u'\''
                    || (quotes.size() == 4 && (after == quotes.at(1).at(0) || after == quotes.at(3).at(0))));
            // An ender opens a new sentence only if space follows or it is a line feed, so the
            // "com" of "example.com" is left alone. With a closing quote only the full stop
            // counts: after "Really?" in quotes, a following "he" stays in lower case.
            if (ender == u'\n' || last || isWhiteSpace(after))
                start = e;
            else if (closingQuote && ender == u'.' && e != 0)
                start = e;
            else
                return SentenceOutcome::LoneI;
        }
        // In "Hi. the " the full stop is at 2 and the typed space at 7, so k moves from 2 to the
        // "t" at 4 and wordEnd reaches 7, which equals p.
        qsizetype k = start;
        while (k < p && !isLetterOrDigit(text.at(k)))
            ++k;
        if (k >= p || !text.at(k).isLower())
            return SentenceOutcome::LoneI;
        qsizetype wordEnd = k;
        while (wordEnd < text.size() && !isWhiteSpaceOrPunctuation(text.at(wordEnd)))
            ++wordEnd;
        // Only the first word of the sentence, and only at the moment it is ended, gets a capital.
        // If the author puts it back to lower case, finishing later words does not raise it again.
        if (wordEnd != p)
            return SentenceOutcome::LoneI;
        // An "i." at a sentence start may be the beginning of "i.e.", so neither this rule nor the
        // lone-i rule may touch it.
        if (text.at(k) == u'i' && k + 1 < text.size() && text.at(k + 1) == u'.')
            return SentenceOutcome::Stop;
        const QString fromK = text.mid(k, 6).toLower();
        for (const QString& phrase : phrasesNotToCapitalize()) {
            if (fromK.startsWith(phrase)) {
                allowI = false;
                return SentenceOutcome::LoneI;
            }
        }
        bool capitalise = k == 0;
        if (k >= 1 && !capitalise) {
            // The full stop of these abbreviations is followed by a space and so looked like a
            // sentence end above. In "so, e.g. the " the five characters before the "t" show that
            // the sentence goes on.
            if (k >= 5) {
                const QString before = lastCharactersBefore(text, k, 5);
                if (before == QStringLiteral("i.e. ") || before == QStringLiteral("e.g. ")) {
                    allowI = false;
                    return SentenceOutcome::LoneI;
                }
            }
            if (k >= 2) {
                // Looks for speech that resumes with a dash after an opening quote. Here q is set
                // to the character before the dash, or before a hyphen and a space, and stays at
                // -1 when there is no dash.
                const QChar b = text.at(k - 1);
                qsizetype q = -1;
                if (b == u'-' || b == QChar(0x2014) || b == QChar(0x2013))
                    q = k - 2;
                else if (k >= 3 && lastCharactersBefore(text, k, 2) == QStringLiteral("- "))
                    q = k - 3;
                // A run of hyphens counts as one dash. For a straight quote followed by "--and ",
                // k is 3 and q starts on the hyphen at 1; the walk back ends at 0, on the quote,
                // and the word stays in lower case.
                if (q >= 0 && text.at(q) == u'-') {
                    qsizetype r = q - 1;
                    while (r >= 0 && text.at(r) == u'-')
                        --r;
                    if (r >= 0)
                        q = r;
                }
                if (q >= 0) {
                    const QChar quote = text.at(q);
                    if (quote == u'"' || quote == u'\''
                        || (quotes.size() == 4 && (quote == quotes.at(0).at(0) || quote == quotes.at(2).at(0)))) {
                        allowI = false;
                        return SentenceOutcome::LoneI;
                    }
                }
            }
            // An ellipsis touching the word marks a continuation, as in "…and" at the start of a
            // line.
            if (text.at(k - 1) == Ellipsis) {
                allowI = false;
                return SentenceOutcome::LoneI;
            }
            capitalise = true;
        }
        if (!capitalise)
            return SentenceOutcome::LoneI;
        // Asked last, once every other rule agrees, so the delegate hears only of capitals that
        // would really be made. The range passed is the typed character at p, while the lone-i
        // rule passes the letter itself.
        if (delegateAllows(Range(p, 1), false) == false) {
            allowI = false;
            return SentenceOutcome::LoneI;
        }
        toggleCapitalizationForCharacterAtIndex(k);
        // Covers the word and the character that ended it. The check runs later, when the view may
        // be gone, hence the guarded pointer; the text may also have changed, so
        // updateSubstitutionsWithRange tests the range again.
        const Range checked(k, p + 1 - k);
        platform::performAfterDelay(
            this, UpdateSubstitutionsAction, QVariant(), 0, [self = QPointer<ZRTTextView>(this), checked] {
                if (self)
                    self->updateSubstitutionsWithRange(checked);
            });
        return SentenceOutcome::Capitalised;
    };

    // Only LoneI goes on to the rules below. An "i" that opens a sentence has by then been raised
    // already or deliberately left alone.
    if (sentences) {
        const SentenceOutcome outcome = sentenceRules();
        if (outcome != SentenceOutcome::LoneI)
            return;
    }
    if (!loneI || p == 0 || text.at(p - 1) != u'i')
        return;
    const qsizetype i = p - 1;
    // The letter must stand alone: at the start of the text, after white space or after an opening
    // bracket. The "i" that ends "hi" fails here.
    if (i > 0) {
        const QChar before = text.at(i - 1);
        if (!isWhiteSpace(before) && before != u'(' && before != u'[' && before != u'{' && before != u'<')
            return;
    }
    // Matters above all when sentence capitals are off. In "Yes. i." only space lies between the
    // earlier full stop and the "i", so it stays; in "so do i." no earlier ender is found and the
    // letter is raised.
    if (c == u'.') {
        if (i == 0)
            return;
        // An "i." that opens a sentence stays as typed.
        qsizetype e = i - 2;
        while (e >= 0 && !isSentenceEnder(text.at(e)) && text.at(e) != Ellipsis)
            --e;
        if (e >= 0) {
            bool onlySpace = true;
            for (qsizetype j = e + 1; j < i - 1; ++j)
                onlySpace = onlySpace && isWhiteSpace(text.at(j));
            if (onlySpace)
                return;
        }
    }
    if (!delegateAllows(Range(i, 1), true).value_or(allowI))
        return;
    // Permission has to come before the storage is touched; a refusal leaves the text as typed.
    if (!shouldChangeTextInRanges({Range(i, 1)}, QStringList {QStringLiteral("I")}))
        return;
    storage->replaceCharacters(Range(i, 1), QStringLiteral("I"));
    // Naming the base class skips virtual dispatch, so no override lower down is entered from
    // within a typing aid. The break in undo coalescing that follows keeps later typing from
    // merging with this correction.
    JXBaseTextView::didChangeText();
    breakUndoCoalescing();
    if (platform::UndoManager* undo = undoManager(); undo && !undo->isUndoing())
        undo->setActionName(tr("AutoCapitalize"));
}

// Its own inverse: undo calls it again with the same index, and that call registers the step for
// redo. The index still fits because undo takes back later edits first. It does not go through
// shouldChangeTextInRanges, so it registers the undo and posts the change notification itself.
void ZRTTextView::toggleCapitalizationForCharacterAtIndex(qsizetype index)
{
    platform::TextStorage* storage = textStorage();
    if (!storage || index < 0 || index >= storage->length())
        return;
    const QString character = storage->substring(Range(index, 1));
    const QString upper = character.toUpper();
    const QString replacement = character == upper ? character.toLower() : upper;
    if (platform::UndoManager* undo = undoManager(); undo && allowsUndo()) {
        QPointer<ZRTTextView> self(this);
        undo->registerUndo(storage, [self, index] {
            if (self)
                self->toggleCapitalizationForCharacterAtIndex(index);
        });
        if (!undo->isUndoing())
            undo->setActionName(tr("AutoCapitalize"));
    }
    breakUndoCoalescing();
    storage->replaceCharacters(Range(index, 1), replacement);
    platform::NotificationCenter::defaultCenter().post(platform::TextDidChangeNotification, this);
}

void ZRTTextView::updateSubstitutionsWithRange(Range range)
{
    // The call comes delayed, so a range that now reaches past the end is dropped.
    platform::TextStorage* storage = textStorage();
    if (!storage || range.location + range.length > storage->length())
        return;
    // The text checking this platform runs on a range is the spell check of what shows, which follows the
    // text by itself; the selection is kept as it is.
    const QList<Range> remembered = selectedRanges();
    // One selected range beyond the end is enough to leave the whole selection alone.
    bool valid = true;
    for (const Range& selected : remembered)
        valid = valid && selected.location + selected.length <= storage->length();
    if (valid)
        setSelectedRanges(remembered, selectionAffinity(), false);
}

// --- Ordinals

void ZRTTextView::superscriptOrdinals()
{
    const QList<ZRTEditRecord>& records = editedTextRanges();
    platform::TextStorage* storage = textStorage();
    if (!isRichText() || records.size() != 1 || records.first().newRange.length != 1 || !storage)
        return;
    const CharactersOf text(*storage);
    const qsizetype p = records.first().newRange.location;
    // At least one digit and two suffix letters must come before the typed character, so p is 3 or
    // more and the reads at p - 2 and p - 3 stay inside the text.
    if (p < 3 || p >= text.size() || !isWhiteSpaceOrPunctuation(text.at(p)))
        return;
    const qsizetype s = p - 2;
    const QString suffix = text.mid(s, 2).toLower();
    if (suffix != QStringLiteral("st") && suffix != QStringLiteral("nd") && suffix != QStringLiteral("rd")
        && suffix != QStringLiteral("th"))
        return;
    qsizetype digitsStart = s;
    // Compares with 0 to 9 and not with all Unicode digits, because the values below are found by
    // subtracting the code of "0".
    while (digitsStart > 0 && text.at(digitsStart - 1) >= u'0' && text.at(digitsStart - 1) <= u'9')
        --digitsStart;
    if (digitsStart == s)
        return;
    // The last digit picks the suffix, except that 11, 12 and 13 take "th". "21st" gives last 1
    // and lastTwo 21, so "st" is right; "112th" gives 2 and 12, so "th" is. A wrong suffix such as
    // "11st" is not raised.
    const int last = text.at(s - 1).unicode() - u'0';
    const int lastTwo = s - digitsStart >= 2 ? (text.at(s - 2).unicode() - u'0') * 10 + last : last;
    QString wanted = QStringLiteral("th");
    if (s - digitsStart < 2 || (lastTwo != 11 && lastTwo != 12 && lastTwo != 13)) {
        if (last == 1)
            wanted = QStringLiteral("st");
        else if (last == 2)
            wanted = QStringLiteral("nd");
        else if (last == 3)
            wanted = QStringLiteral("rd");
    }
    if (suffix != wanted)
        return;
    // Without this test, typing another mark after a raised suffix would shrink its font once
    // more.
    if (storage->attribute(platform::SuperscriptAttributeName, s).toInt() > 0)
        return;
    const Range suffixRange(s, 2);
    // No replacement text is passed, since only attributes change and the characters stay the
    // same.
    if (!shouldChangeTextInRanges({suffixRange}, std::nullopt))
        return;
    const QFont fallback = layoutManager() ? layoutManager()->defaultFont() : QApplication::font();
    storage->beginEditing();
    // The two letters are handled one by one because they may have different fonts. Each shrinks
    // to two thirds, rounded to whole points: 12 becomes 8 and 11 becomes 7.
    for (qsizetype index = s; index < s + 2; ++index) {
        const QVariant value = storage->attribute(platform::FontAttributeName, index);
        QFont font = value.isValid() ? value.value<QFont>() : fallback;
        font.setPointSizeF(std::round(font.pointSizeF() / 3 * 2));
        storage->addAttribute(platform::FontAttributeName, font, Range(index, 1));
    }
    storage->addAttribute(platform::SuperscriptAttributeName, 1, suffixRange);
    storage->endEditing();
    JXBaseTextView::didChangeText();
    breakUndoCoalescing();
    if (platform::UndoManager* undo = undoManager(); undo && !undo->isUndoing())
        undo->setActionName(tr("Superscript"));
}

// --- Completion

ZRTTextView::AutoCompleteScheduler ZRTTextView::setAutoCompleteScheduler(AutoCompleteScheduler scheduler)
{
    // The earlier scheduler is handed back so that the caller can restore it. Setting an empty one
    // brings back the built-in delay.
    AutoCompleteScheduler previous = std::move(completionState().scheduler);
    completionState().scheduler = std::move(scheduler);
    return previous;
}

bool ZRTTextView::completionWasSuggestedWhileTyping()
{
    return PLMTypingCompletion::wasSuggestedWhileTyping();
}

void ZRTTextView::scheduleAutoCompleteAfterChange()
{
    if (!autoCompletionEnabled() || m_insertingCompletion)
        return;
    // Leaves before the length is recorded, so the next allowed change is compared with the last
    // length that got past this point.
    if (ZRTTextViewDelegate* delegate = writingDelegate();
        delegate && delegate->textView_shouldAllowAutoCompletionForRange(*this, selectedRange()) == false)
        return;
    CompletionState& state = completionState();
    const qsizetype length = textStorage() ? textStorage()->length() : 0;
    // A change that keeps the length, such as a new colour, opens no list, and neither does text
    // an input method is still composing.
    if (length != state.lengthAtLastChange && !hasMarkedText()) {
        if (state.scheduler) {
            // The negative delay stands where the built-in path cancels its pending request, and
            // 0.05 where it sets a new one. A replacement scheduler must handle both calls.
            state.scheduler(*this, -1);
            state.scheduler(*this, 0.05);
        } else {
            // Each change cancels the waiting request before making a new one, so completion
            // starts only after 0.05 seconds without a change.
            platform::cancelPreviousPerformRequests(this, TriggerAutoCompleteAction);
            platform::performAfterDelay(
                this, TriggerAutoCompleteAction, QVariant(), 0.05, [this] { triggerAutoComplete(); });
        }
    }
    state.lengthAtLastChange = length;
}

void ZRTTextView::triggerAutoComplete()
{
    // The shared flag holds only while complete() runs. The member flag lasts as long as the list
    // is open, so insertCompletion can still tell later where the list came from.
    PLMTypingCompletion::setSuggestedWhileTyping(true);
    m_completionListFromTyping = true;
    complete();
    PLMTypingCompletion::setSuggestedWhileTyping(false);
    // If no list opened, the mark is dropped, or a list the author asks for later would be treated
    // as one opened by typing.
    if (!isShowingCompletionList())
        m_completionListFromTyping = false;
}

Range ZRTTextView::rangeForUserCompletion() const
{
    const Range range = JXBaseTextView::rangeForUserCompletion();
    // The delegate sees the base class's range and may replace it; no answer keeps it. The cast is
    // needed because the delegate takes a view that is not const.
    if (ZRTTextViewDelegate* delegate = writingDelegate()) {
        if (const std::optional<Range> answer
            = delegate->textView_rangeForUserCompletion(const_cast<ZRTTextView&>(*this), range))
            return *answer;
    }
    return range;
}

void ZRTTextView::insertCompletion(const QString& completion, Range partialWordRange, qint64 movement, bool isFinal)
{
    // Read before the flag is cleared below, because the final call must still know that typing
    // opened the list.
    const bool fromTyping = completionWasSuggestedWhileTyping() || m_completionListFromTyping;
    if (isFinal)
        m_completionListFromTyping = false;
    if (autoCompletionEnabled() && fromTyping) {
        // A list the typing pause opened puts nothing in until Return or Tab accepts a word.
        if (!isFinal || (movement != platform::ReturnTextMovement && movement != platform::TabTextMovement))
            return;
    } else if (ZRTTextViewDelegate* delegate = writingDelegate(); delegate
               && delegate->textView_shouldInsertAutoCompletionString_forPartialWordRange_movement_isFinal(
                      *this, completion, partialWordRange, movement, isFinal)
                   == false) {
        return;
    }
    // While this is set, scheduleAutoCompleteAfterChange returns at once, so putting in a word
    // does not start the next completion.
    m_insertingCompletion = true;
    JXBaseTextView::insertCompletion(completion, partialWordRange, movement, isFinal);
    m_insertingCompletion = false;
}

// --- Preserve formatting

void ZRTTextView::preserveFormattingOfSelectedText()
{
    platform::TextStorage* storage = textStorage();
    if (!isRichText() || !storage) {
        platform::beep();
        return;
    }
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    // With just a caret there is no text to mark, so the attribute is switched for what is typed
    // next.
    if (ranges.size() == 1 && ranges.first().length == 0) {
        platform::Attributes typing = typingAttributes();
        if (typing.contains(JXPreserveFormattingAttributeName))
            typing.remove(JXPreserveFormattingAttributeName);
        else
            typing.insert(JXPreserveFormattingAttributeName, true);
        setTypingAttributes(typing);
        return;
    }
    for (const Range& range : ranges) {
        if (range.length == 0 || !shouldChangeTextInRange(range, std::nullopt))
            continue;
        // The first character decides for its whole range: if it is marked, the mark is removed
        // everywhere in the range, otherwise it is set everywhere. Each range is decided and
        // announced by itself.
        const bool preserved = storage->attribute(JXPreserveFormattingAttributeName, range.location).isValid();
        storage->beginEditing();
        if (preserved)
            storage->removeAttribute(JXPreserveFormattingAttributeName, range);
        else
            storage->addAttribute(JXPreserveFormattingAttributeName, true, range);
        storage->endEditing();
        didChangeText();
        if (platform::UndoManager* undo = undoManager(); undo && !undo->isUndoing())
            undo->setActionName(tr("Preserve Formatting"));
    }
}

// --- Colour commands

void ZRTTextView::changeColor(const QColor& color)
{
    // A colour that arrives while the selection is changing must not go to annotateWithColor,
    // which would recolour the annotation the selection lands on.
    if (isChangingSelection() || JXTextViewColorPanel::colorPanelMode() != 0) {
        JXBaseTextView::changeColor(color);
        return;
    }
    if (!annotateWithColor(color))
        JXBaseTextView::changeColor(color);
}

namespace zrttypingaids {

// The colour a colour menu item or control carries: its colour, its selected colour or its represented
// object, the first it has.
QColor senderColor(QObject* sender)
{
    if (!sender)
        return QColor();
    // A sender without such a property gives an empty value, so any object can be asked. An
    // invalid colour does not end the search, and the final result can still be invalid.
    for (const char* name : {"color", "selectedColor"}) {
        const QVariant value = sender->property(name);
        if (value.canConvert<QColor>() && value.value<QColor>().isValid())
            return value.value<QColor>();
    }
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->representedObject().value<QColor>();
    return QColor();
}

} // namespace zrttypingaids

void ZRTTextView::changeForegroundColorFromMenu(QObject* sender)
{
    const QColor color = senderColor(sender);
    // The tag is tested first because annotateWithColor changes the text when it succeeds. A tag
    // of -1 always colours the text itself, even inside an annotation. The call goes straight to
    // platform::TextView, past this class's changeColor, which would try the annotation again.
    if (platform::senderTag(sender) == -1 || !annotateWithColor(color))
        platform::TextView::changeColor(color);
}

void ZRTTextView::changeBackgroundColorFromMenu(QObject* sender)
{
    const QColor color = senderColor(sender);
    // An invalid or fully transparent colour is passed on as an empty value and not as a colour.
    setCharacterAttribute(platform::BackgroundColorAttributeName,
        color.isValid() && color.alpha() > 0 ? QVariant(color) : QVariant(), tr("Set Highlight Color"));
}

// Returns true when an annotation took the colour; on false the callers colour the text instead.
// It is also true when the text change is refused, since the annotation colour has been set by
// then.
bool ZRTTextView::annotateWithColor(const QColor& color)
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return false;
    const Range selection = selectedRange();
    const qsizetype length = storage->length();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // A caret at the very end has no character after it to look at, so only the typing attributes
    // below can decide.
    if (selection.location < length) {
        Range run = Range::notFound();
        // With a selection the new colour stays inside it; with a caret it covers the whole
        // annotation around it. Only the run that begins at the selection's start is recoloured.
        const Range limit = selection.length > 0 ? selection : Range(0, length);
        if (storage->attribute(JXAnnotationAttributeName, selection.location, &run, limit).isValid()) {
            setAnnotationColor(color);
            center.post(JXTextViewAnnotationColorDidChangeNotifcation, this);
            if (shouldChangeTextInRange(run, std::nullopt)) {
                storage->addAttribute(JXAnnotationAttributeName, annotationColor(), run);
                didChangeText();
                if (platform::UndoManager* undo = undoManager(); undo && !undo->isUndoing())
                    undo->setActionName(tr("Set Annotation Color"));
            }
            return true;
        }
    }
    // Reached when the character at the selection is no annotation but new typing would be, for
    // instance with the caret at the end of a text that closes with one.
    platform::Attributes typing = typingAttributes();
    if (typing.contains(JXAnnotationAttributeName)) {
        setAnnotationColor(color);
        typing.insert(JXAnnotationAttributeName, annotationColor());
        setTypingAttributes(typing);
        center.post(JXTextViewAnnotationColorDidChangeNotifcation, this);
        return true;
    }
    return false;
}

bool ZRTTextView::jxShouldAutoCapitalizeRange_isCapitalizingI(Range range, bool isCapitalizingI)
{
    ZRTTextViewDelegate* delegate = writingDelegate();
    if (!delegate)
        return true;
    // No answer counts as permission here, whereas the lone-i rule in autoCapitalize falls back to
    // its own finding.
    return delegate->textView_shouldAutoCapitalizeRange_isCapitalizingI(*this, range, isCapitalizingI).value_or(true);
}
