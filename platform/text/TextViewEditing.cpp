// The change protocol, undo, typing, deletion, marked text and the commands of TextView.

#include "TextView.h"

#include "platform/appkit/KeyViewLoop.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextKeyCommandIds.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextViewAccessibility.h"
#include "platform/text/TextViewPrivate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QScrollBar>
#include <algorithm>
#include <numeric>
#include <vector>

namespace platform {

namespace textviewediting {

// Carries out edits of a text view and turns keys into commands. An edit asks
// shouldChangeTextInRanges, changes the storage only if allowed, sets the selection and ends with
// didChangeText. Undo is registered before the storage changes, while the old text can still be
// read: general edits store their inverse at once, while typing and deleting grow a shared record
// that one undo action reads when it runs. Composed text stays out of undo until it is committed.
// Commands are looked up in a table in TextViewCommands, whose movements go through moveSelection
// and share the anchor and the goal column in SharedState.
bool isWordCharacter(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return false;
    return isAlphanumeric(codePointAt(text, index));
}

// recordDeletion joins deleted pieces with this, in text order and with their attributes, so one
// undo restores the whole run.
AttributedString concatenated(const AttributedString& first, const AttributedString& second)
{
    MutableAttributedString result(first);
    result.append(second);
    return result;
}

// Kept unlocalized, because applyReplacementsRegisteringUndo localizes the action names it is
// given.
const QString TypingActionName = QStringLiteral("Typing");

} // namespace textviewediting

using namespace textviewediting;

// --- The change protocol

bool TextView::shouldChangeTextInRanges(
    const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    // The first step of a change. On false the caller must leave the storage alone; on true it
    // changes the storage and then calls didChangeText. The undo registered below already
    // describes that change.
    if (!m_editable || !textStorage())
        return false;
    SharedState& state = shared();
    if (state.delegate) {
        const auto answer = state.delegate->textViewShouldChangeTextInRanges(*this, affectedRanges, replacementStrings);
        // Only an explicit false refuses. An empty optional means that the delegate has no
        // opinion.
        if (answer && !*answer)
            return false;
    }
    // The flag is set before the notification goes out, so an observer that edits the text in turn
    // does not announce the beginning again.
    if (!state.beganEditing) {
        state.beganEditing = true;
        NotificationCenter::defaultCenter().post(TextDidBeginEditingNotification, this);
        if (state.delegate)
            state.delegate->textDidBeginEditing(*this);
    }
    // Both calls below read the text about to be replaced, so they must come before the storage
    // changes, and after the delegate has agreed.
    registerUndoForChange(affectedRanges, replacementStrings);
    // No replacement strings means that only attributes change, so there is no removed text to
    // announce.
    if (replacementStrings)
        sharedAccessibility().willChangeCharacters(affectedRanges);
    return true;
}

// An absent string stays absent and means an attribute change, whereas an empty string means a
// deletion. Mixing them up would register the wrong length for undo.
bool TextView::shouldChangeTextInRange(Range affectedRange, const std::optional<QString>& replacementString)
{
    return shouldChangeTextInRanges({affectedRange},
        replacementString ? std::optional<QStringList>(QStringList {*replacementString}) : std::nullopt);
}

void TextView::didChangeText()
{
    SharedState& state = shared();
    // The removals kept by willChangeCharacters end with this change, before observers and the
    // delegate run, as they may start a change of their own.
    sharedAccessibility().changeDidEnd();
    NotificationCenter::defaultCenter().post(TextDidChangeNotification, this);
    if (state.delegate)
        state.delegate->textDidChange(*this);
    sizeToFit();
    updateRuler();
    if (m_continuousSpellChecking)
        scheduleSpellCheck();
}

QList<Range> TextView::rangesForUserTextChange() const
{
    // An empty list means that the user may not change the text, and typeText gives up on it. An
    // insertion point is not empty in this sense: it is one range of length 0.
    if (!m_editable)
        return {};
    return selectedRanges();
}

QList<Range> TextView::rangesForUserCharacterAttributeChange() const
{
    if (!m_editable || !m_richText)
        return {};
    return selectedRanges();
}

QList<Range> TextView::rangesForUserParagraphAttributeChange() const
{
    if (!m_editable || !m_richText)
        return {};
    const QString text = string();
    QList<Range> ranges;
    for (const Range& range : selectedRanges()) {
        const Range paragraphs = paragraphRange(text, range);
        // Two selections in one paragraph give the same range, and neighbouring paragraphs touch,
        // so both cases are merged: (0, 10) and (10, 8) become (0, 18). This looks only at the
        // last range and so relies on the selection being in text order.
        if (!ranges.isEmpty() && ranges.last().max() >= paragraphs.location)
            ranges.last() = unionRange(ranges.last(), paragraphs);
        else
            ranges.append(paragraphs);
    }
    return ranges;
}

// The registered undo action still holds the record, so it is closed as well as dropped from the
// shared state. The next typed or deleted character then starts a record of its own.
void TextView::breakUndoCoalescing()
{
    SharedState& state = shared();
    if (state.typing)
        state.typing->open = false;
    state.typing.reset();
}

namespace textviewundo {

// The layout manager of the view as its storage holds it, so that an undo action can find the view that
// shows the text when it runs.
std::weak_ptr<LayoutManager> sharedLayoutManagerOf(const TextView& view)
{
    // The result is weak, so an action waiting in the undo history does not keep the layout
    // manager alive. Without a manager or a storage it is empty, and only the registering view
    // itself can then serve.
    const LayoutManager* manager = view.layoutManager();
    const TextStorage* storage = view.textStorage();
    if (!manager || !storage)
        return {};
    for (const std::shared_ptr<LayoutManager>& candidate : storage->layoutManagers()) {
        if (candidate.get() == manager)
            return candidate;
    }
    return {};
}

// The view an undo action runs in: the view that registered it while it still shows the text, else the first
// view of its layout manager now (the views of an editor are replaced when it switches to pages and back, and
// the text's undo history stays with the text).
TextView* viewForUndo(const QPointer<TextView>& self, const std::weak_ptr<LayoutManager>& manager)
{
    // The QPointer turns null when the view is destroyed, and a view taken off its text has no
    // layout manager. If the fallback finds no view either, the undo action does nothing.
    if (self && self->layoutManager())
        return self.data();
    if (const std::shared_ptr<LayoutManager> current = manager.lock())
        return current->firstTextView();
    return nullptr;
}

} // namespace textviewundo

using namespace textviewundo;

void TextView::registerUndoForChange(const QList<Range>& ranges, const std::optional<QStringList>& strings)
{
    SharedState& state = shared();
    // Typing and deleting are recorded by recordTyping and recordDeletion after this call, and
    // composing is not recorded at all. Registering here too would make undo apply the same change
    // twice.
    if (!m_allowsUndo || state.changeKind == TextChangeKind::Unrecorded || state.changeKind == TextChangeKind::Typing
        || state.changeKind == TextChangeKind::Deleting)
        return;
    UndoManager* undo = undoManager();
    if (!undo->isUndoRegistrationEnabled())
        return;
    // Typing after this change must not extend a record from before it, whose undo action lies
    // deeper in the history and whose location may no longer fit.
    breakUndoCoalescing();
    TextStorage* storage = textStorage();
    // The inverse: each range as it will stand after the change, given back what it holds now.
    // The ranges in text order by their indexes, so that each keeps its own replacement string (a search for
    // each range's index would make a change of many ranges quadratic).
    std::vector<qsizetype> order(size_t(ranges.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](qsizetype a, qsizetype b) { return ranges.at(a).location < ranges.at(b).location; });
    QList<std::pair<Range, AttributedString>> inverse;
    inverse.reserve(ranges.size());
    qsizetype delta = 0;
    // delta turns places in the old text into places in the new one. In abcdef, replacing (1, 2)
    // by X and (4, 1) by YZ gives aXdYZf; the inverse is (1, 1) back to bc and, with delta -1, (3,
    // 2) back to e.
    for (const qsizetype originalIndex : order) {
        const Range range = clampRange(ranges.at(originalIndex), storage->length());
        // Without strings only attributes change, so the range keeps its length and the inverse
        // restores the same characters with their old attributes.
        const qsizetype newLength
            = strings && originalIndex < strings->size() ? strings->at(originalIndex).size() : range.length;
        inverse.append({Range(range.location + delta, newLength), storage->attributedSubstring(range)});
        delta += newLength - range.length;
    }
    QPointer<TextView> self(this);
    std::weak_ptr<LayoutManager> manager = sharedLayoutManagerOf(*this);
    // The storage is the target, not the view, so the action is tied to the text and can run in
    // whichever view shows it then.
    undo->registerUndo(storage, [self, manager, inverse] {
        if (TextView* view = viewForUndo(self, manager))
            view->applyReplacementsRegisteringUndo(inverse, QString());
    });
}

// Undo and redo of general changes and of typing both end here. It registers its own inverse
// before editing, so each run prepares the way back. It does not go through
// shouldChangeTextInRange, which would register a second undo. The ranges must be in text order
// and refer to the text before this call.
void TextView::applyReplacementsRegisteringUndo(
    const QList<std::pair<Range, AttributedString>>& replacements, const QString& actionName)
{
    TextStorage* storage = textStorage();
    if (!storage || replacements.isEmpty())
        return;
    QList<std::pair<Range, AttributedString>> inverse;
    QList<Range> changed;
    qsizetype delta = 0;
    // This works out the inverse and the new selection without editing yet. Undoing the example
    // aXdYZf: (1, 1) takes bc, so its inverse is (1, 2) with X; delta is then 1, and (3, 2) gives
    // (4, 1) with YZ.
    for (const auto& [range, replacement] : replacements) {
        const Range clamped = clampRange(range, storage->length());
        inverse.append({Range(clamped.location + delta, replacement.length()), storage->attributedSubstring(clamped)});
        changed.append(Range(clamped.location + delta, replacement.length()));
        delta += replacement.length() - clamped.length;
    }
    UndoManager* undo = undoManager();
    // With undo switched off the replacements are still applied, but no way back is registered.
    if (m_allowsUndo) {
        QPointer<TextView> self(this);
        std::weak_ptr<LayoutManager> manager = sharedLayoutManagerOf(*this);
        undo->registerUndo(storage, [self, manager, inverse, actionName] {
            if (TextView* view = viewForUndo(self, manager))
                view->applyReplacementsRegisteringUndo(inverse, actionName);
        });
        if (!actionName.isEmpty())
            undo->setActionName(localized(actionName));
    }
    // The edits below move text under an open typing record, so it is closed first.
    breakUndoCoalescing();
    // beginEditing and endEditing join the replacements into one edit. They run from last to
    // first, so the ranges not yet replaced still hold.
    storage->beginEditing();
    for (qsizetype i = replacements.size() - 1; i >= 0; --i)
        storage->replaceCharacters(clampRange(replacements[i].first, storage->length()), replacements[i].second);
    storage->endEditing();
    bool anyText = false;
    for (const Range& range : changed)
        anyText = anyText || range.length > 0;
    // What came back is selected. If every replacement was empty, so that this step only removed
    // text, an insertion point is left where the first one was.
    setSelectedRanges(
        anyText ? changed : QList<Range> {Range(changed.first().location, 0)}, SelectionAffinity::Downstream, false);
    didChangeText();
    scrollRangeToVisible(selectedRange());
}

// The record is read now, not when the action was registered, so it covers all that was added
// since. Typing cat at 5 over x gives location 5, length 3 and replaced text x, so (5, 3) becomes
// x again. A deletion has an inserted length of 0, and its text is simply put back at the
// location.
void TextView::undoTypingRecord(const std::shared_ptr<TypingRecord>& record)
{
    record->open = false;
    SharedState& state = shared();
    if (state.typing == record)
        state.typing.reset();
    applyReplacementsRegisteringUndo(
        {{Range(record->location, record->insertedLength), record->replaced}}, TypingActionName);
}

// Must run before the storage is edited, as it reads the text that the typing replaces. It must
// also run after the change was allowed, or a refused key would be counted in the record.
void TextView::recordTyping(Range range, const QString& text)
{
    SharedState& state = shared();
    UndoManager* undo = undoManager();
    if (!m_allowsUndo || !undo->isUndoRegistrationEnabled() || text.isEmpty())
        return;
    std::shared_ptr<TypingRecord> record = state.typing;
    const bool wordCharacter = isWordCharacter(text, 0);
    // A new word starts a new undo step, so undo takes typing back word by word.
    const bool startsWord = record && record->insertedLength > 0 && wordCharacter && !record->lastWasWordCharacter;
    // Typing goes on in the same record only right at its end and without replacing anything.
    // After typing 3 units at 5 the next must come at 8; anywhere else the single range of the
    // record could not describe both pieces.
    if (!record || !record->open || record->kind != TypingRecord::Kind::Insert || range.length > 0
        || range.location != record->location + record->insertedLength || startsWord) {
        record
            = startTypingRecord(TypingRecord::Kind::Insert, range.location, textStorage()->attributedSubstring(range));
    }
    // The undo action shares this record, so making it longer is enough and nothing more is
    // registered.
    record->insertedLength += text.size();
    record->lastWasWordCharacter = isWordCharacter(text, text.size() - 1);
}

void TextView::recordDeletion(Range range, bool backward)
{
    SharedState& state = shared();
    UndoManager* undo = undoManager();
    if (!m_allowsUndo || !undo->isUndoRegistrationEnabled())
        return;
    const auto kind = backward ? TypingRecord::Kind::DeleteBackward : TypingRecord::Kind::DeleteForward;
    const AttributedString deleted = textStorage()->attributedSubstring(range);
    std::shared_ptr<TypingRecord> record = state.typing;
    // A backward deletion continues when it ends where the record starts, a forward one when it
    // starts at the same place, since the text moves up to it. A change of direction begins a new
    // undo step.
    const bool continues = record && record->open && record->kind == kind
        && (backward ? range.max() == record->location : range.location == record->location);
    if (continues) {
        // Deleting back from the end of abc first stores c at 2. The next range, (1, 1), ends at
        // 2, so the location becomes 1 and b goes in front, giving bc. Forward deletions keep the
        // location and add at the end.
        if (backward) {
            record->location = range.location;
            record->replaced = concatenated(deleted, record->replaced);
        } else {
            record->replaced = concatenated(record->replaced, deleted);
        }
        return;
    }
    startTypingRecord(kind, range.location, deleted);
}

// Registers one undo action for a whole run of keys. The action holds the record by shared
// pointer, so later growth reaches it, and the record outlives its removal from the shared state.
std::shared_ptr<TextView::TypingRecord> TextView::startTypingRecord(
    TypingKind kind, qsizetype location, const AttributedString& replaced)
{
    // The previous record is closed before the new one is stored below; done afterwards, this
    // would throw away the new record at once.
    breakUndoCoalescing();
    auto record = std::make_shared<TypingRecord>();
    record->kind = kind;
    record->location = location;
    record->replaced = replaced;
    QPointer<TextView> self(this);
    std::weak_ptr<LayoutManager> manager = sharedLayoutManagerOf(*this);
    UndoManager* undo = undoManager();
    undo->registerUndo(textStorage(), [self, manager, record] {
        if (TextView* view = viewForUndo(self, manager))
            view->undoTypingRecord(record);
    });
    undo->setActionName(localized(TypingActionName));
    shared().typing = record;
    return record;
}

// The whole change protocol in one call, for edits made by a named action. It registers undo as a
// general change, leaves the insertion point after the new text, and returns false with the
// storage untouched when the change is refused.
bool TextView::replaceCharactersWithUserAction(
    Range range, const AttributedString& replacement, const QString& actionName)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return false;
    range = clampRange(range, storage->length());
    if (!shouldChangeTextInRange(range, replacement.string()))
        return false;
    storage->replaceCharacters(range, replacement);
    // The name is set after shouldChangeTextInRange, because that call registers the undo step
    // being named.
    if (!actionName.isEmpty() && m_allowsUndo)
        undoManager()->setActionName(localized(actionName));
    setSelectedRanges({Range(range.location + replacement.length(), 0)}, SelectionAffinity::Downstream, false);
    didChangeText();
    scrollRangeToVisible(selectedRange());
    return true;
}

// --- Typing and deleting

bool TextView::typeText(const AttributedString& text, bool isTyping)
{
    // Shared by typed, pasted and committed text. isTyping decides whether the text may join the
    // open typing record or gets an undo step of its own.
    TextStorage* storage = textStorage();
    if (!storage || !m_editable)
        return false;
    SharedState& state = shared();
    if (hasMarkedText()) {
        // The composed text goes; what it replaced comes back, and the typing replaces that.
        storage->replaceCharacters(state.markedRange, state.markedOriginal);
        if (LayoutManager* manager = layoutManager())
            manager->removeTemporaryAttribute(
                UnderlineStyleAttributeName, Range(state.markedRange.location, state.markedOriginal.length()));
        const Range original(state.markedRange.location, state.markedOriginal.length());
        // The marked state is cleared before the selection is set, so code that runs on the
        // selection change no longer finds a composition.
        state.markedRange = Range::notFound();
        state.markedOriginal = AttributedString();
        setSelectedRanges({original}, SelectionAffinity::Downstream, false);
    }
    const QList<Range> ranges = rangesForUserTextChange();
    if (ranges.isEmpty())
        return false;
    // A typing record holds just one range, so typing into several selections is registered as a
    // general change.
    const bool typing = isTyping && ranges.size() == 1;
    // The kind tells registerUndoForChange what to leave out, and holds only for this one call. It
    // is reset before the answer is looked at, so a refusal cannot leave later changes unrecorded.
    state.changeKind = typing ? TextChangeKind::Typing : TextChangeKind::General;
    const bool allowed = shouldChangeTextInRanges(ranges, QStringList(ranges.size(), text.string()));
    state.changeKind = TextChangeKind::General;
    if (!allowed)
        return false;
    if (typing)
        recordTyping(ranges.first(), text.string());
    storage->beginEditing();
    // From last to first, so a text of another length does not displace the selections still to be
    // replaced.
    for (qsizetype i = ranges.size() - 1; i >= 0; --i)
        storage->replaceCharacters(ranges[i], text);
    storage->endEditing();
    m_keepAnchor = false;
    // With several selections the text goes into each, and the insertion point ends after the
    // first copy. No earlier edit moves that one, so its old location still holds.
    setSelectedRanges({Range(ranges.first().location + text.length(), 0)}, SelectionAffinity::Downstream, false);
    didChangeText();
    scrollRangeToVisible(selectedRange());
    return true;
}

// Only the undo record needs to know the direction: it decides whether this deletion extends the
// last one. An empty range does nothing and asks no delegate.
void TextView::deleteRange(Range range, bool backward)
{
    TextStorage* storage = textStorage();
    if (!storage || range.length == 0)
        return;
    SharedState& state = shared();
    state.changeKind = TextChangeKind::Deleting;
    const bool allowed = shouldChangeTextInRange(range, QString());
    state.changeKind = TextChangeKind::General;
    if (!allowed)
        return;
    // Reads the text to be deleted, so it must come before deleteCharacters.
    recordDeletion(range, backward);
    storage->deleteCharacters(range);
    setSelectedRanges({Range(range.location, 0)}, SelectionAffinity::Downstream, false);
    didChangeText();
    scrollRangeToVisible(selectedRange());
}

// The text takes the typing attributes and may join the open typing record, unlike
// insertAttributedText, which keeps the text's own attributes and registers a step of its own.
void TextView::insertText(const QString& text)
{
    typeText(AttributedString(text, typingAttributes()), true);
}

void TextView::insertAttributedText(const AttributedString& text)
{
    typeText(text, false);
}

void TextView::insertLineBreak()
{
    // The Unicode line separator breaks the line but not the paragraph, so paragraph attributes go
    // on across it.
    insertText(QString(QChar(QChar::LineSeparator)));
}

void TextView::deleteBackward()
{
    const QList<Range> ranges = selectedRanges();
    if (ranges.size() > 1 || ranges.first().length > 0) {
        if (ranges.size() == 1) {
            deleteRange(ranges.first(), true);
            return;
        }
        // Several selections are one general change with an empty string for each, so a single
        // undo restores them all.
        if (shouldChangeTextInRanges(ranges, QStringList(ranges.size(), QString()))) {
            TextStorage* storage = textStorage();
            storage->beginEditing();
            for (qsizetype i = ranges.size() - 1; i >= 0; --i)
                storage->deleteCharacters(ranges[i]);
            storage->endEditing();
            setSelectedRanges({Range(ranges.first().location, 0)}, SelectionAffinity::Downstream, false);
            didChangeText();
        }
        return;
    }
    const qsizetype caret = ranges.first().location;
    if (caret == 0)
        return;
    const Range character = composedCharacterRange(string(), caret - 1);
    // Deletes from the start of the composed character to the insertion point. If the character
    // before an insertion point at 2 is a surrogate pair, its range is (0, 2) and both halves go.
    deleteRange(Range(character.location, caret - character.location), true);
}

void TextView::deleteForward()
{
    const QList<Range> ranges = selectedRanges();
    if (ranges.size() > 1 || ranges.first().length > 0) {
        // With a selection the direction makes no difference to what is deleted, so the backward
        // path handles it.
        deleteBackward();
        return;
    }
    const qsizetype caret = ranges.first().location;
    const QString text = string();
    if (caret >= text.size())
        return;
    const Range character = composedCharacterRange(text, caret);
    // From inside a character only the rest of it goes: for (2, 2) and an insertion point at 3
    // that is 4 - 3 = 1 unit. The minimum of 1 makes the key delete something in any case.
    deleteRange(Range(caret, std::max<qsizetype>(1, character.max() - caret)), false);
}

void TextView::deleteWordBackward()
{
    if (selectedRange().length > 0 || selectedRanges().size() > 1) {
        deleteBackward();
        return;
    }
    const qsizetype caret = selectedRange().location;
    const qsizetype start = nextWordFromIndex(string(), caret, false);
    // When no text lies before the insertion point the range is empty, and deleteRange returns
    // without a change.
    deleteRange(Range(start, caret - start), true);
}

void TextView::deleteWordForward()
{
    if (selectedRange().length > 0 || selectedRanges().size() > 1) {
        deleteBackward();
        return;
    }
    const QString text = string();
    const qsizetype caret = selectedRange().location;
    // Blanks before the next word go with it: in foo  bar from 3 the word bar ends at 8, so (3, 5)
    // is deleted. With no word left, all the text to the end goes.
    qsizetype end = text.size();
    for (const Range& word : wordRanges(text, Range(caret, text.size() - caret))) {
        if (word.max() > caret) {
            end = word.max();
            break;
        }
    }
    deleteRange(Range(caret, end - caret), false);
}

// --- Marked text

bool TextView::hasMarkedText() const
{
    return !shared().markedRange.isNotFound();
}

Range TextView::markedRange() const
{
    return shared().markedRange;
}

// Called again for each step of a composition. The first call replaces the selection and remembers
// what it held; later calls replace the marked text of the call before. selectedRange counts from
// the start of the marked text, not of the storage.
void TextView::setMarkedText(const QString& text, Range selectedRange)
{
    TextStorage* storage = textStorage();
    LayoutManager* manager = layoutManager();
    if (!storage || !m_editable)
        return;
    SharedState& state = shared();
    const bool starting = !hasMarkedText();
    const Range target = starting ? this->selectedRange() : state.markedRange;
    // The remembered original is carried from step to step, because after the first one the
    // storage holds composed text only.
    const AttributedString original = starting ? storage->attributedSubstring(target) : state.markedOriginal;
    // Composing is no typing yet: only the committed text is registered for undo.
    state.changeKind = TextChangeKind::Unrecorded;
    const bool allowed = shouldChangeTextInRange(target, text);
    state.changeKind = TextChangeKind::General;
    if (!allowed)
        return;
    // Later steps take the attributes of the marked text itself, so its look does not change while
    // composing. The index is kept within the storage, and an empty storage has none to read,
    // hence the typing attributes.
    Attributes attributes = starting
        ? typingAttributes()
        : storage->attributesAtIndex(std::min(target.location, std::max<qsizetype>(0, storage->length() - 1)));
    if (starting || storage->length() == 0)
        attributes = typingAttributes();
    if (text.isEmpty()) {
        // A cancelled composition gives back what it replaced.
        storage->replaceCharacters(target, original);
        state.markedRange = Range::notFound();
        state.markedOriginal = AttributedString();
        setSelectedRanges({Range(target.location, original.length())}, SelectionAffinity::Downstream, false);
        didChangeText();
        return;
    }
    storage->replaceCharacters(target, AttributedString(text, attributes));
    state.markedRange = Range(target.location, text.size());
    state.markedOriginal = original;
    // The underline is a temporary attribute of the layout manager, so it shows on screen without
    // becoming part of the stored text.
    if (manager)
        manager->addTemporaryAttribute(UnderlineStyleAttributeName, UnderlineStyle::Single, state.markedRange);
    // For marked text of 4 units at 10, a selection of (2, 0) becomes (12, 0), and anything beyond
    // 14 is cut back to the end of the marked text.
    const Range caret = clampRange(
        Range(target.location + selectedRange.location, selectedRange.length), target.location + text.size());
    setSelectedRanges({caret}, SelectionAffinity::Downstream, false);
    didChangeText();
    scrollRangeToVisible(caret);
}

void TextView::unmarkText()
{
    if (!hasMarkedText())
        return;
    const Range marked = markedRange();
    // The text on show is committed as if typed, so that it gets its undo step; only clearing the
    // marked range would leave it out of the history.
    commitMarkedText(string().mid(marked.location, marked.length));
}

void TextView::commitMarkedText(const QString& text)
{
    // Input methods also commit text that was never marked, such as a single accented letter. It
    // is inserted as plain typing.
    if (!hasMarkedText()) {
        if (!text.isEmpty())
            insertText(text);
        return;
    }
    if (text.isEmpty()) {
        // Committing nothing cancels the composition: setMarkedText with an empty text brings back
        // what was replaced.
        setMarkedText(QString(), Range(0, 0));
        return;
    }
    // typeText gives back the original text first, so undo sees one typing change.
    insertText(text);
}

// --- Commands

CommandId TextView::commandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    namespace k = keycommand;
    // Maps a key to a command without touching the view. An empty CommandId means that the key is
    // no command here, which is the answer for any key with Alt or Meta and for letters without
    // Ctrl.
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    if (alt)
        return {};
    // Shift extends the selection as the insertion point moves.
    const auto moving
        = [shift](const CommandId& plain, const CommandId& extending) { return shift ? extending : plain; };
    switch (key) {
    case Qt::Key_Left:
        return control ? moving(k::moveWordLeft, k::moveWordLeftAndModifySelection)
                       : moving(k::moveLeft, k::moveLeftAndModifySelection);
    case Qt::Key_Right:
        return control ? moving(k::moveWordRight, k::moveWordRightAndModifySelection)
                       : moving(k::moveRight, k::moveRightAndModifySelection);
    case Qt::Key_Up:
        return control ? moving(k::moveParagraphBackward, k::moveParagraphBackwardAndModifySelection)
                       : moving(k::moveUp, k::moveUpAndModifySelection);
    case Qt::Key_Down:
        return control ? moving(k::moveParagraphForward, k::moveParagraphForwardAndModifySelection)
                       : moving(k::moveDown, k::moveDownAndModifySelection);
    case Qt::Key_Home:
        return control ? moving(k::moveToBeginningOfDocument, k::moveToBeginningOfDocumentAndModifySelection)
                       : moving(k::moveToBeginningOfLine, k::moveToBeginningOfLineAndModifySelection);
    case Qt::Key_End:
        return control ? moving(k::moveToEndOfDocument, k::moveToEndOfDocumentAndModifySelection)
                       : moving(k::moveToEndOfLine, k::moveToEndOfLineAndModifySelection);
    case Qt::Key_PageUp:
        return moving(k::pageUp, k::pageUpAndModifySelection);
    case Qt::Key_PageDown:
        return moving(k::pageDown, k::pageDownAndModifySelection);
    case Qt::Key_Backspace:
        return control ? k::deleteWordBackward : k::deleteBackward;
    case Qt::Key_Delete:
        // Shift+Delete, Ctrl+Insert and Shift+Insert are the older keys for cut, copy and paste.
        // With Ctrl held as well, Delete removes a word instead.
        if (shift && !control)
            return k::cut;
        return control ? k::deleteWordForward : k::deleteForward;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (control)
            return {};
        return shift ? k::insertLineBreak : k::insertNewline;
    // Ctrl+Tab leaves the text for the window's next view, where Tab itself is text.
    case Qt::Key_Tab:
        return control ? k::selectNextKeyView : k::insertTab;
    case Qt::Key_Backtab:
        return control ? k::selectPreviousKeyView : k::insertBacktab;
    case Qt::Key_Insert:
        if (control)
            return k::copy;
        return shift ? k::paste : CommandId();
    default:
        break;
    }
    // Keys up to here have a meaning without Ctrl; the letters below are commands only with it and
    // otherwise plain text.
    if (!control)
        return {};
    // Shift makes another key of these three: Ctrl+Shift+A is not Select All.
    switch (key) {
    case Qt::Key_A:
        return shift ? CommandId() : k::selectAll;
    case Qt::Key_C:
        return shift ? CommandId() : k::copy;
    case Qt::Key_X:
        return shift ? CommandId() : k::cut;
    case Qt::Key_V:
        return shift ? k::pasteAsPlainText : k::paste;
    case Qt::Key_Z:
        return shift ? k::redo : k::undo;
    case Qt::Key_Y:
        return k::redo;
    default:
        return {};
    }
}

// The end that moves when the selection is extended is the one opposite the anchor. For (3, 4)
// with the anchor at 3 it is 7, with the anchor at 7 it is 3. It looks at the first range only.
qsizetype TextView::movingEnd() const
{
    const SharedState& state = shared();
    const Range selected = state.selectedRanges.first();
    return selected.location == state.anchor ? selected.max() : selected.location;
}

// The end of every movement command. The index may lie outside the text and is clamped, so callers
// need not check it.
void TextView::moveSelection(qsizetype index, bool extend, SelectionAffinity affinity)
{
    SharedState& state = shared();
    const qsizetype length = textStorage() ? textStorage()->length() : 0;
    index = std::clamp<qsizetype>(index, 0, length);
    if (extend) {
        const qsizetype anchor = std::clamp<qsizetype>(state.anchor, 0, length);
        // Extending holds the anchor: from anchor 5 to index 2 the selection is (2, 3), and
        // movingEnd gives 2 next time. The flag marks the change as one that keeps the anchor, and
        // the anchor is written back afterwards.
        m_keepAnchor = true;
        setSelectedRanges({Range(std::min(anchor, index), std::abs(index - anchor))}, affinity, false);
        m_keepAnchor = false;
        state.anchor = anchor;
    } else {
        setSelectedRanges({Range(index, 0)}, affinity, false);
    }
    // Scrolls to the end that moved, not to the whole selection, so that a long selection being
    // extended stays in view where the user works.
    scrollRangeToVisible(Range(index, 0));
}

// The movement and editing commands, by the platform's names.
class TextViewCommands {
public:
    using Command = std::function<void(TextView&)>;

    // What a key command does, and whether it only moves the insertion point (or extends the selection),
    // by a unit or by a page, keeping the column the view goes up and down in.
    enum class Motion { None, Unit, Page };
    struct Entry {
        Command run;
        Motion motion = Motion::None;
    };

    // A command not in the table counts as no motion, so callers can ask about any command.
    static Motion motionOf(const CommandId& command)
    {
        const auto found = table().constFind(command);
        return found == table().constEnd() ? Motion::None : found->motion;
    }

    static const QHash<CommandId, Entry>& table()
    {
        // Built on first use and then shared by all views, so the entries must hold no view; each
        // gets its view when it runs.
        static const QHash<CommandId, Entry> commands = build();
        return commands;
    }

private:
    static qsizetype nextCharacter(const QString& text, qsizetype index)
    {
        if (index >= text.size())
            return text.size();
        const Range character = composedCharacterRange(text, index);
        // At least one unit forward, so the key cannot stick in place, and at the end of the text
        // it stays at the end.
        return std::max(index + 1, character.max());
    }
    static qsizetype previousCharacter(const QString& text, qsizetype index)
    {
        if (index <= 0)
            return 0;
        return composedCharacterRange(text, index - 1).location;
    }

    static void horizontal(TextView& view, bool right, bool extend)
    {
        TextView::SharedState& state = view.shared();
        // NaN means no goal column. A sideways step gives the old one up, so the next step up or
        // down starts from where the insertion point then is.
        state.goalX = std::numeric_limits<double>::quiet_NaN();
        LayoutManager* manager = view.layoutManager();
        const QString text = view.string();
        const Range selected = view.selectedRange();
        const bool rightToLeft = manager && manager->isParagraphRightToLeft(selected.location);
        if (!extend && (selected.length > 0 || view.selectedRanges().size() > 1)) {
            // A selection collapses to its end on that side.
            const Range all = unionRange(view.selectedRanges().first(), view.selectedRanges().last());
            // Right means the higher index in left-to-right text and the lower one in
            // right-to-left text. The selection (3, 4) collapses to 7 in the first case and to 3
            // in the second.
            view.moveSelection(right != rightToLeft ? all.max() : all.location, false);
            return;
        }
        const qsizetype from = extend ? view.movingEnd() : selected.location;
        // The layout moves by what is seen, which matters where directions mix in a line. A
        // negative answer, or no layout, falls back to stepping by index in the direction of the
        // paragraph.
        qsizetype to = manager ? manager->characterIndexMovedVisually(from, right) : -1;
        if (to < 0) {
            const bool forward = right != (manager && manager->isParagraphRightToLeft(from));
            to = forward ? nextCharacter(text, from) : previousCharacter(text, from);
        }
        view.moveSelection(to, extend);
    }

    static void word(TextView& view, bool right, bool extend)
    {
        TextView::SharedState& state = view.shared();
        state.goalX = std::numeric_limits<double>::quiet_NaN();
        const QString text = view.string();
        // Without extending, the move starts at the side of the selection that lies in the
        // direction of the key.
        const qsizetype from
            = extend ? view.movingEnd() : (right ? view.selectedRange().max() : view.selectedRange().location);
        LayoutManager* manager = view.layoutManager();
        const bool forward = right != (manager && manager->isParagraphRightToLeft(from));
        // Stays at the edge of the text unless a word is found. In foo bar from 3, foo ends at 3
        // and is not past it, so the first match is bar and the move goes to 7.
        qsizetype to = forward ? text.size() : 0;
        if (forward) {
            // The end of the word at or after the position.
            for (const Range& word : wordRanges(text, paragraphRange(text, Range(from, 0)))) {
                if (word.max() > from) {
                    to = word.max();
                    break;
                }
            }
            // Still at the end of the text means that this paragraph had no word end past the
            // position. If more paragraphs follow, the end of the first word in them is taken;
            // only then is the text after the paragraph scanned.
            if (to == text.size()) {
                const Range paragraph = paragraphRange(text, Range(from, 0));
                if (paragraph.max() < text.size()) {
                    const QList<Range> next = wordRanges(text, Range(paragraph.max(), text.size() - paragraph.max()));
                    to = next.isEmpty() ? text.size() : next.first().max();
                } else if (from < text.size()) {
                    to = text.size();
                }
            }
        } else {
            to = nextWordFromIndex(text, from, false);
        }
        view.moveSelection(to, extend);
    }

    // Moves by one line when distance is 0, else by that distance from the insertion point,
    // crossing into the neighbouring text container at an edge. The goal column is kept
    // throughout, so passing a short line does not lose it.
    static void vertical(TextView& view, int direction, bool extend, double distance = 0)
    {
        LayoutManager* manager = view.layoutManager();
        TextContainer* container = view.textContainer();
        if (!manager || !container)
            return;
        TextView::SharedState& state = view.shared();
        // Up starts from the beginning of a selection and down from its end, unless the selection
        // is being extended.
        const qsizetype from
            = extend ? view.movingEnd() : (direction < 0 ? view.selectedRange().location : view.selectedRange().max());
        TextContainer* caretContainer = nullptr;
        const QRectF caret = manager->insertionPointRectForCharacterIndex(
            from, state.affinity == SelectionAffinity::Upstream, &caretContainer);
        // With no place on screen to start from, the move goes to the start or end of the text.
        // Glyph counts serve as character indexes in this code.
        if (caret.isNull() || !caretContainer) {
            view.moveSelection(direction < 0 ? 0 : manager->numberOfGlyphs(), extend);
            return;
        }
        // Set by the first step of a run only. From x 120, a line ending at 40 puts the insertion
        // point at 40, but the next long line is entered at 120 again.
        if (std::isnan(state.goalX))
            state.goalX = caret.x();
        const double goalX = state.goalX;
        const int containerIndex = manager->indexOfTextContainer(caretContainer);
        const int containerCount = int(manager->textContainers().size());
        qsizetype to = from;
        bool upstream = false;
        if (distance <= 0) {
            // A line step goes from line to line, not by a distance: a point just past the caret may still lie
            // in its own line's spacing.
            to = manager->characterIndexForInsertionOnAdjacentLine(
                from, state.affinity == SelectionAffinity::Upstream, direction, goalX, &upstream);
            // A line the delegate would not leave the caret on (a divider between joined texts) is passed
            // over, as if it were not there.
            for (int passed = 0; to >= 0 && !extend && state.delegate && passed < 32; ++passed) {
                // Each candidate place is put to the delegate before the selection moves. An empty
                // optional or the same insertion point accepts it; any other answer makes the
                // search go one line further. The bound of 32 keeps a delegate that refuses
                // everything from holding the loop.
                const auto settled
                    = state.delegate->textViewWillChangeSelection(view, view.selectedRanges(), {Range(to, 0)});
                if (!settled || (settled->size() == 1 && settled->first() == Range(to, 0)))
                    break;
                bool beyondUpstream = false;
                const qsizetype beyond = manager->characterIndexForInsertionOnAdjacentLine(
                    to, upstream, direction, goalX, &beyondUpstream);
                // No line lies beyond, so the last candidate stands and the delegate settles it
                // when the selection is really set.
                if (beyond < 0)
                    break;
                to = beyond;
                upstream = beyondUpstream;
            }
            // No further line in this container. The goal column is then tried 1 below the top of
            // the next container, or 1 above the bottom of the text in the previous one, which
            // lands in its nearest line.
            if (to < 0) {
                const int beyondIndex = containerIndex + direction;
                TextContainer* beyond = beyondIndex >= 0 && beyondIndex < containerCount
                    ? manager->textContainers()[size_t(beyondIndex)].get()
                    : nullptr;
                if (beyond && manager->glyphRangeForTextContainer(*beyond).length > 0) {
                    const double edge = direction < 0 ? manager->usedRectForTextContainer(*beyond).bottom() - 1 : 1;
                    to = manager->characterIndexForInsertionAtPoint(QPointF(goalX, edge), *beyond, &upstream);
                } else {
                    // No neighbour, or one without text, so the move ends at the start or end of
                    // the whole text.
                    to = direction < 0 ? 0 : manager->numberOfGlyphs();
                }
            }
        } else {
            // A page move aims at a point: an insertion point ending at 100 with a distance of 480
            // aims at 580. If that lies outside the text of the container, the neighbouring
            // container is entered at its near edge, not by the distance left over.
            const double y = direction < 0 ? caret.top() - distance : caret.bottom() + distance;
            const QRectF used = manager->usedRectForTextContainer(*caretContainer);
            if (direction < 0 && y < 0) {
                if (containerIndex == 0) {
                    to = 0;
                } else {
                    TextContainer& previous = *manager->textContainers()[size_t(containerIndex - 1)];
                    const QRectF previousUsed = manager->usedRectForTextContainer(previous);
                    to = manager->characterIndexForInsertionAtPoint(
                        QPointF(goalX, previousUsed.bottom() - 1), previous, &upstream);
                }
            } else if (direction > 0 && y > std::max(used.bottom(), manager->extraLineFragmentRect().bottom())) {
                if (containerIndex + 1 < containerCount
                    && manager->glyphRangeForTextContainer(*manager->textContainers()[size_t(containerIndex + 1)])
                            .length
                        > 0) {
                    TextContainer& next = *manager->textContainers()[size_t(containerIndex + 1)];
                    to = manager->characterIndexForInsertionAtPoint(QPointF(goalX, 1), next, &upstream);
                } else {
                    to = manager->numberOfGlyphs();
                }
            } else {
                to = manager->characterIndexForInsertionAtPoint(QPointF(goalX, y), *caretContainer, &upstream);
            }
        }
        view.moveSelection(to, extend, upstream ? SelectionAffinity::Upstream : SelectionAffinity::Downstream);
        // Setting the selection can give up the goal column, so the copy taken before is put back
        // for the next step.
        state.goalX = goalX;
    }

    static void lineEdge(TextView& view, bool end, bool extend)
    {
        LayoutManager* manager = view.layoutManager();
        if (!manager)
            return;
        TextView::SharedState& state = view.shared();
        state.goalX = std::numeric_limits<double>::quiet_NaN();
        const QString text = view.string();
        const qsizetype from
            = extend ? view.movingEnd() : (end ? view.selectedRange().max() : view.selectedRange().location);
        qsizetype glyph = from;
        // An index at a wrap belongs to two lines. With upstream affinity the insertion point
        // shows at the end of the earlier one, so the glyph before it names the right line;
        // otherwise Home would work on the line below.
        if (state.affinity == SelectionAffinity::Upstream && from > 0)
            glyph = from - 1;
        if (glyph >= text.size()) {
            // After a final paragraph separator, or in an empty text, the insertion point stands
            // on an empty last line. Both of its edges are the end of the text, and it has no
            // glyph to ask the layout about.
            if (text.isEmpty() || isParagraphSeparator(text.at(text.size() - 1))) {
                view.moveSelection(text.size(), extend);
                return;
            }
            glyph = text.size() - 1;
        }
        Range line;
        manager->lineFragmentRectForGlyphAtIndex(glyph, &line);
        if (!end) {
            view.moveSelection(line.location, extend);
            return;
        }
        const ParagraphBounds paragraph = paragraphBounds(text, Range(line.location, 0));
        if (line.max() >= paragraph.end) {
            // In the last line of a paragraph End stops before the separator. In ab followed by a
            // newline contentsEnd is 2 and end is 3, and going to 3 would land in the next
            // paragraph.
            view.moveSelection(paragraph.contentsEnd, extend);
        } else {
            // The end of a wrapped line is the next line's start, shown on this line.
            view.moveSelection(line.max(), extend, SelectionAffinity::Upstream);
        }
    }

    // With stepOn, a key pressed at the edge goes on to the next paragraph; without it the move
    // stays. In ab, newline, cd a forward move goes from 0 to 2, then to 5.
    static void paragraphEdge(TextView& view, bool end, bool extend, bool stepOn)
    {
        TextView::SharedState& state = view.shared();
        state.goalX = std::numeric_limits<double>::quiet_NaN();
        const QString text = view.string();
        const qsizetype from
            = extend ? view.movingEnd() : (end ? view.selectedRange().max() : view.selectedRange().location);
        ParagraphBounds paragraph = paragraphBounds(text, Range(from, 0));
        if (!end) {
            qsizetype to = paragraph.start;
            // The index before a paragraph's start lies in the paragraph above, so its bounds give
            // the start to go to.
            if (stepOn && to == from && from > 0)
                to = paragraphBounds(text, Range(from - 1, 0)).start;
            view.moveSelection(to, extend);
        } else {
            qsizetype to = paragraph.contentsEnd;
            if (stepOn && to == from && paragraph.end < text.size())
                to = paragraphBounds(text, Range(paragraph.end, 0)).contentsEnd;
            view.moveSelection(to, extend);
        }
    }

    static double pageHeight(TextView& view)
    {
        const QAbstractScrollArea* area = enclosingScrollArea(&view);
        const double height = area ? area->viewport()->height() : view.height();
        // The height on screen is divided by the scale to get text units, and 20 are left off so
        // that a little of the old page stays in view. A viewport of 600 at scale 2 moves by 280;
        // the minimum of 20 keeps the distance positive, which vertical needs to see it as a page.
        return std::max(20.0, height / view.scaleFactor() - 20);
    }

    static void page(TextView& view, int direction, bool extend)
    {
        vertical(view, direction, extend, pageHeight(view));
    }

    static void add(QHash<CommandId, Entry>& commands, const CommandId& id, Command command)
    {
        // Editing commands carry Motion::None, at which doCommand gives up the goal column before
        // running them.
        commands.insert(id, Entry {std::move(command), Motion::None});
    }

    // A movement, and the same extending the selection.
    static void addMove(QHash<CommandId, Entry>& commands, const CommandId& plain, const CommandId& extending,
        const std::function<void(TextView&, bool extend)>& move, Motion motion = Motion::Unit)
    {
        // Both entries share one function and differ only in extend, so the plain and the
        // extending command cannot drift apart.
        commands.insert(plain, Entry {[move](TextView& v) { move(v, false); }, motion});
        commands.insert(extending, Entry {[move](TextView& v) { move(v, true); }, motion});
    }

    static QHash<CommandId, Entry> build()
    {
        namespace k = keycommand;
        QHash<CommandId, Entry> c;
        addMove(c, k::moveLeft, k::moveLeftAndModifySelection,
            [](TextView& v, bool extend) { horizontal(v, false, extend); });
        addMove(c, k::moveRight, k::moveRightAndModifySelection,
            [](TextView& v, bool extend) { horizontal(v, true, extend); });
        // Backward and forward go by index order whatever the direction of the text, unlike left
        // and right, which go by what is seen.
        addMove(c, k::moveBackward, k::moveBackwardAndModifySelection, [](TextView& v, bool extend) {
            v.moveSelection(previousCharacter(v.string(), extend ? v.movingEnd() : v.selectedRange().location), extend);
        });
        addMove(c, k::moveForward, k::moveForwardAndModifySelection, [](TextView& v, bool extend) {
            v.moveSelection(nextCharacter(v.string(), extend ? v.movingEnd() : v.selectedRange().max()), extend);
        });
        addMove(c, k::moveWordLeft, k::moveWordLeftAndModifySelection,
            [](TextView& v, bool extend) { word(v, false, extend); });
        addMove(c, k::moveWordRight, k::moveWordRightAndModifySelection,
            [](TextView& v, bool extend) { word(v, true, extend); });
        addMove(c, k::moveUp, k::moveUpAndModifySelection, [](TextView& v, bool extend) { vertical(v, -1, extend); });
        addMove(
            c, k::moveDown, k::moveDownAndModifySelection, [](TextView& v, bool extend) { vertical(v, 1, extend); });
        addMove(c, k::moveToBeginningOfLine, k::moveToBeginningOfLineAndModifySelection,
            [](TextView& v, bool extend) { lineEdge(v, false, extend); });
        addMove(c, k::moveToEndOfLine, k::moveToEndOfLineAndModifySelection,
            [](TextView& v, bool extend) { lineEdge(v, true, extend); });
        addMove(c, k::moveToBeginningOfParagraph, k::moveToBeginningOfParagraphAndModifySelection,
            [](TextView& v, bool extend) { paragraphEdge(v, false, extend, false); });
        addMove(c, k::moveToEndOfParagraph, k::moveToEndOfParagraphAndModifySelection,
            [](TextView& v, bool extend) { paragraphEdge(v, true, extend, false); });
        // These share paragraphEdge with the two pairs above but step on, so a repeated Ctrl+Up or
        // Ctrl+Down walks through the paragraphs.
        addMove(c, k::moveParagraphBackward, k::moveParagraphBackwardAndModifySelection,
            [](TextView& v, bool extend) { paragraphEdge(v, false, extend, true); });
        addMove(c, k::moveParagraphForward, k::moveParagraphForwardAndModifySelection,
            [](TextView& v, bool extend) { paragraphEdge(v, true, extend, true); });
        addMove(c, k::moveToBeginningOfDocument, k::moveToBeginningOfDocumentAndModifySelection,
            [](TextView& v, bool extend) { v.moveSelection(0, extend); });
        addMove(c, k::moveToEndOfDocument, k::moveToEndOfDocumentAndModifySelection,
            [](TextView& v, bool extend) { v.moveSelection(v.string().size(), extend); });
        addMove(
            c, k::pageUp, k::pageUpAndModifySelection, [](TextView& v, bool extend) { page(v, -1, extend); },
            Motion::Page);
        addMove(
            c, k::pageDown, k::pageDownAndModifySelection, [](TextView& v, bool extend) { page(v, 1, extend); },
            Motion::Page);
        add(c, k::deleteBackward, [](TextView& v) { v.deleteBackward(); });
        add(c, k::deleteForward, [](TextView& v) { v.deleteForward(); });
        add(c, k::deleteWordBackward, [](TextView& v) { v.deleteWordBackward(); });
        add(c, k::deleteWordForward, [](TextView& v) { v.deleteWordForward(); });
        add(c, k::insertNewline, [](TextView& v) { v.insertNewline(); });
        add(c, k::insertLineBreak, [](TextView& v) { v.insertLineBreak(); });
        add(c, k::insertTab, [](TextView& v) { v.insertTab(); });
        add(c, k::insertBacktab, [](TextView& v) { v.insertBacktab(); });
        add(c, k::selectNextKeyView, [](TextView& v) { KeyViewLoop::selectKeyViewOrNextInFocusChain(&v, true); });
        add(c, k::selectPreviousKeyView, [](TextView& v) { KeyViewLoop::selectKeyViewOrNextInFocusChain(&v, false); });
        add(c, k::selectAll, [](TextView& v) { v.selectAll(); });
        add(c, k::copy, [](TextView& v) { v.copy(); });
        add(c, k::cut, [](TextView& v) { v.cut(); });
        add(c, k::paste, [](TextView& v) { v.paste(); });
        add(c, k::pasteAsPlainText, [](TextView& v) { v.pasteAsPlainText(); });
        add(c, k::undo, [](TextView& v) { v.undo(); });
        add(c, k::redo, [](TextView& v) { v.redo(); });
        return c;
    }
};

// Paging is left out on purpose of the answer here; isPagingCommand reports it, so a caller
// interested in both must ask both.
bool TextView::isMovementCommand(const CommandId& command)
{
    return TextViewCommands::motionOf(command) == TextViewCommands::Motion::Unit;
}

bool TextView::isPagingCommand(const CommandId& command)
{
    return TextViewCommands::motionOf(command) == TextViewCommands::Motion::Page;
}

// The delegate comes first and ends the matter by answering true. False or no answer goes on to
// the table, and a command unknown there returns false, so the caller can pass it on.
bool TextView::doCommand(const CommandId& command)
{
    SharedState& state = shared();
    if (state.delegate) {
        const auto handled = state.delegate->textViewDoCommand(*this, command);
        if (handled && *handled)
            return true;
    }
    const auto& table = TextViewCommands::table();
    const auto found = table.constFind(command);
    if (found == table.constEnd())
        return false;
    // Movements look after the goal column themselves; clearing it here for them would make each
    // step up or down start a new column.
    if (found->motion == TextViewCommands::Motion::None)
        state.goalX = std::numeric_limits<double>::quiet_NaN();
    found->run(*this);
    return true;
}

void TextView::selectAll()
{
    setSelectedRanges({Range(0, string().size())}, SelectionAffinity::Downstream, false);
}

void TextView::undo()
{
    // Closes the typing record first, so typing after the undo does not add to a step that is
    // being taken back.
    breakUndoCoalescing();
    // Text being composed is committed, which registers it, and the undo that follows takes back
    // just that text.
    if (hasMarkedText())
        unmarkText();
    UndoManager* manager = undoManager();
    if (manager->canUndo())
        manager->undo();
}

void TextView::redo()
{
    breakUndoCoalescing();
    UndoManager* manager = undoManager();
    if (manager->canRedo())
        manager->redo();
}

} // namespace platform
