// The base text view's steps before and after every change: the paragraph-merge undo repair, the next
// style after Return, the plain-text paste, typing attributes while composing, and selections in progress.

#include "JXBaseTextView.h"

#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

using platform::Attributes;
using platform::Range;

namespace jxbasetextviewchanges {

// The formatting a composing input method must not take from the text it replaces.
const QStringList MarkedTextKeptAttributes {platform::ForegroundColorAttributeName,
    platform::BackgroundColorAttributeName, platform::UnderlineStyleAttributeName,
    platform::UnderlineColorAttributeName};

} // namespace jxbasetextviewchanges

using namespace jxbasetextviewchanges;

// Records what the coming edit is while the old text is still in place. didChangeText and
// applyNextStyleAfterReturn later act on these members, so they are set before the base class is
// asked.
bool JXBaseTextView::shouldChangeTextInRanges(
    const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    // Runs first because it reads the paragraphs the deletion is about to join. The pointer it
    // returns is only a key for withdrawing the undo action.
    const void* repair = prepareParagraphMergeUndoFixIfNecessaryForChangedRanges_replacementStrings(
        affectedRanges, replacementStrings);
    // The range is where the new text will lie after the change, not what it replaces: pasting
    // "hello" over three characters at 10 gives location 10, length 5.
    if (m_plainTextPasteAttributes && !affectedRanges.isEmpty() && replacementStrings && !replacementStrings->isEmpty())
        m_pastedRange = Range(affectedRanges.first().location, replacementStrings->first().size());
    // Recomputed on each call, so a flag left set by an earlier Return ends here. Only a lone
    // newline in a single range counts; inserting "a\n" or changing attributes without strings
    // does not.
    m_insertingNewline = affectedRanges.size() == 1 && replacementStrings && replacementStrings->size() == 1
        && replacementStrings->first() == QStringLiteral("\n");
    m_editedTextStartLocation = affectedRanges.isEmpty() ? -1 : affectedRanges.first().location;
    const bool allowed = platform::TextView::shouldChangeTextInRanges(affectedRanges, replacementStrings);
    // A refused deletion leaves no repair behind to be undone on its own.
    if (!allowed && repair)
        undoManager()->removeAllActions(repair);
    return allowed;
}

// Returns the key of the registered undo action, or null when the change is not a single plain
// deletion ending on a paragraph terminator.
const void* JXBaseTextView::prepareParagraphMergeUndoFixIfNecessaryForChangedRanges_replacementStrings(
    const QList<Range>& ranges, const std::optional<QStringList>& strings)
{
    platform::TextStorage* storage = textStorage();
    if (!storage || ranges.size() != 1 || !strings || strings->size() != 1 || !strings->first().isEmpty())
        return nullptr;
    const Range deleted = clampRange(ranges.first(), storage->length());
    const QString& text = storage->string();
    // Only a deletion that removes a paragraph's end joins paragraphs.
    if (deleted.length == 0 || !platform::isNewline(text.at(deleted.max() - 1).unicode()))
        return nullptr;
    // The span runs from the paragraph where the deletion starts to the end of the one that
    // follows it. With "ab\ncd\nef" and the newline at 2 deleted, start is 0 and end is 6, giving
    // records for 0–3 and 3–6.
    const qsizetype start = platform::paragraphBounds(text, Range(deleted.location, 0)).start;
    const qsizetype end = platform::paragraphBounds(text, Range(deleted.max(), 0)).end;
    auto paragraphs = std::make_shared<QList<ParagraphAttributes>>();
    for (qsizetype position = start; position < end;) {
        const platform::ParagraphBounds paragraph = platform::paragraphBounds(text, Range(position, 0));
        // Bounds that do not advance would otherwise keep the loop running forever.
        if (paragraph.end <= position)
            break;
        Attributes kept;
        const Attributes attributes = storage->attributesAtIndex(position);
        // Attributes a paragraph lacks are left out of its record, and fixParaAttribsInfo reads a
        // missing style ID as one to remove.
        for (const QString& name : {platform::ParagraphStyleAttributeName, JXParagraphStyleIDAttributeName}) {
            if (attributes.contains(name))
                kept.insert(name, attributes.value(name));
        }
        paragraphs->append({Range(position, paragraph.end - position), kept});
        position = paragraph.end;
    }
    // Registered before the deletion's own undo, so that undo gives the characters back first. A deletion
    // that continues earlier ones starts a record of its own after this.
    breakUndoCoalescing();
    // The undo action can outlive the view; the guarded pointer turns it into a no-op then.
    QPointer<JXBaseTextView> self(this);
    // The list's address identifies the action, and the closure's shared ownership keeps that
    // address valid for as long as the action is registered.
    undoManager()->registerUndo(paragraphs.get(), [self, paragraphs] {
        if (self)
            self->fixParaAttribsInfo(*paragraphs);
    });
    return paragraphs.get();
}

// The ranges were measured before the deletion, so they fit only once undo has put the characters
// back.
void JXBaseTextView::fixParaAttribsInfo(const QList<ParagraphAttributes>& paragraphs)
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    storage->beginEditing();
    for (const ParagraphAttributes& paragraph : paragraphs) {
        const Range range = clampRange(paragraph.range, storage->length());
        if (range.length == 0)
            continue;
        // A missing paragraph style leaves the present one alone, whereas a missing style ID below
        // is actively removed, so the paragraph does not keep the ID it took on in the merge.
        if (paragraph.attributes.contains(platform::ParagraphStyleAttributeName)) {
            storage->addAttribute(platform::ParagraphStyleAttributeName,
                paragraph.attributes.value(platform::ParagraphStyleAttributeName), range);
        }
        if (paragraph.attributes.contains(JXParagraphStyleIDAttributeName))
            storage->addAttribute(
                JXParagraphStyleIDAttributeName, paragraph.attributes.value(JXParagraphStyleIDAttributeName), range);
        else
            storage->removeAttribute(JXParagraphStyleIDAttributeName, range);
    }
    storage->endEditing();
}

void JXBaseTextView::didChangeText()
{
    platform::TextView::didChangeText();
    // The layout repair of older systems has nothing to do here: layout follows every edit.
    if (m_insertingNewline && stylesManager()) {
        if (!selectedRange().isEmpty())
            return;
        applyNextStyleAfterReturn();
        // A flag still set means applyNextStyleAfterReturn declined to act. It stays set, which
        // also keeps updateStyleAfterSelectionChange from restyling until the next edit resets it.
        if (m_insertingNewline)
            return;
    }
    m_insertingNewline = false;
    platform::TextStorage* storage = textStorage();
    if (storage && m_pastedRange.length > 0 && !m_pastedRange.isNotFound()) {
        if (m_plainTextPasteAttributes) {
            // A plain-text paste keeps only the attributes the typing attributes name.
            const Range pasted = clampRange(m_pastedRange, storage->length());
            // Removals are collected first and applied afterwards, so the attribute runs do not
            // change while they are being enumerated.
            QList<std::pair<QString, Range>> removals;
            storage->enumerateAttributes(pasted, platform::EnumerationOption::LongestEffectiveRangeNotRequired,
                [&](const Attributes& attributes, Range run, bool&) {
                    for (const QString& name : attributes.keys()) {
                        if (!m_plainTextPasteAttributes->contains(name))
                            removals.append({name, run});
                    }
                });
            storage->beginEditing();
            for (const auto& [name, run] : removals)
                storage->removeAttribute(name, run);
            storage->endEditing();
        }
        m_pastedRange = Range::notFound();
    }
}

// Picks what the next style applies to. In "abc\n\ndef" with the caret at 4, the empty paragraph's
// terminator, range 4 to 5, is restyled too. In "abc\n" with the caret at 4 there is no character
// to restyle, so only the typing attributes change.
void JXBaseTextView::applyNextStyleAfterReturn()
{
    // Leaves m_insertingNewline set when the insertion point stands at the start of a paragraph with text
    // (Return in the middle of a paragraph): nothing changes then.
    platform::TextStorage* storage = textStorage();
    JXStylesManager* styles = stylesManager();
    const qsizetype caret = selectedRange().location;
    const platform::ParagraphBounds paragraph = platform::paragraphBounds(storage->string(), Range(caret, 0));
    Range target(caret, 0);
    if (paragraph.contentsEnd > paragraph.start) {
        if (caret == paragraph.start)
            return;
    } else if (paragraph.end > paragraph.start && caret == paragraph.start) {
        target = Range(paragraph.start, paragraph.end - paragraph.start);
    }
    m_insertingNewline = false;
    bool differs = false;
    const Attributes next
        = styles->nextParagraphAttributesForAttributes_textView_didChange(typingAttributes(), this, &differs);
    if (!differs)
        return;
    // Calls the base class versions directly: this class's overrides would overwrite the recorded
    // edit state and enter didChangeText again. No strings are passed because only attributes
    // change.
    if (target.length > 0 && platform::TextView::shouldChangeTextInRanges({target}, std::nullopt)) {
        storage->setAttributes(next, target);
        platform::TextView::didChangeText();
    }
    setTypingAttributes(next);
}

void JXBaseTextView::setTypingAttributes(const Attributes& attributes)
{
    colorPanelWillFollowTypingAttributes();
    platform::TextView::setTypingAttributes(
        hasMarkedText() ? fixedMarkedTextTypingAttributesForNewTypingAttributes(attributes) : attributes);
    colorPanelDidFollowTypingAttributes();
}

// Must run before the base setter, since it takes the current typing attributes as the ones to
// preserve. Without a delegate, or without a yes from it, the new attributes pass through
// unchanged.
Attributes JXBaseTextView::fixedMarkedTextTypingAttributesForNewTypingAttributes(const Attributes& attributes)
{
    JXBaseTextViewDelegate* jxDelegate = baseDelegate();
    if (!jxDelegate || !jxDelegate->textViewShouldFixUpMarkedTextTypingAttributes(*this).value_or(false))
        return attributes;
    const Attributes current = typingAttributes();
    Attributes fixed = attributes;
    if (current.contains(platform::ParagraphStyleAttributeName))
        fixed.insert(platform::ParagraphStyleAttributeName, current.value(platform::ParagraphStyleAttributeName));
    // Absence is preserved as well: an underline in the new attributes is dropped if the current
    // ones have none.
    for (const QString& name : MarkedTextKeptAttributes) {
        if (current.contains(name))
            fixed.insert(name, current.value(name));
        else
            fixed.remove(name);
    }
    return fixed;
}

void JXBaseTextView::setSelectedRanges(
    const QList<Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting)
{
    colorPanelWillFollowSelection(stillSelecting);
    if (!stillSelecting) {
        platform::TextView::setSelectedRanges(ranges, affinity, stillSelecting);
        colorPanelDidFollowSelection(stillSelecting);
        return;
    }
    // During a mouse selection: announced while a selection (not only an insertion point) is being made.
    const bool hadSelection = !selectedRange().isEmpty() || selectedRanges().size() > 1;
    platform::TextView::setSelectedRanges(ranges, affinity, stillSelecting);
    if (hadSelection || (!ranges.isEmpty() && ranges.first().length > 0))
        platform::NotificationCenter::defaultCenter().post(JXBaseTextViewSelectionIsChangingNotification, this);
    colorPanelDidFollowSelection(stillSelecting);
}

void JXBaseTextView::updateStyleAfterSelectionChange(const platform::Notification& notification)
{
    // During a Return, didChangeText chooses the next style; acting here too would advance the
    // style twice.
    if (notification.object != this || m_insertingNewline)
        return;
    JXStylesManager* styles = stylesManager();
    platform::TextStorage* storage = textStorage();
    if (!styles || !storage || storage->length() == 0)
        return;
    const Range selection = selectedRange();
    // Only an insertion point in the empty last paragraph qualifies: in "abc\n" that is location
    // 4, not 3. No character there can carry a style, so it goes into the typing attributes.
    if (selection.length > 0 || selection.location != storage->length() || storage->string().back() != u'\n')
        return;
    setTypingAttributes(styles->nextParagraphAttributesForAttributes_textView_didChange(typingAttributes(), this));
}

void JXBaseTextView::pasteAsPlainText()
{
    // Serves both as the switch for plain-text handling and as the list of attribute names to
    // keep. It must be set before the base paste, whose change callbacks read it, and is cleared
    // afterwards so later edits keep their formatting.
    m_plainTextPasteAttributes = typingAttributes();
    platform::TextView::pasteAsPlainText();
    m_plainTextPasteAttributes.reset();
    m_pastedRange = Range::notFound();
}
