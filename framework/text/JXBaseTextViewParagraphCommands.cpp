// Underline variants, HTML header levels, keep-with-next, ruler copy and paste with keep-with-next, Select
// Current in a joined text, and the ruler rebuilt after a palette change.

#include "JXBaseTextView.h"

#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXGeneralTextViewSupport.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>

using JXGeneralBaseTextViewMethods::textviewsupport::nameUndoAction;
using JXGeneralBaseTextViewMethods::textviewsupport::UndoGroupScope;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace jxbasetextviewparagraphcommands {

// Changes character and paragraph attributes for the underline, header level, keep-with-next and
// ruler commands, and also widens the selection to whole documents and rebuilds the ruler. The
// attribute commands share one sequence: get the ranges the user may change, ask
// shouldChangeTextInRanges, edit between beginEditing and endEditing, then call didChangeText.
// Most then name the undo step. Underline and keep-with-next treat a missing attribute as 0, and
// writing 0 removes the attribute. Some commands also update the typing attributes, so that text
// typed next follows the change.
constexpr qint64 UnderlineSingleLine = platform::UnderlineStyle::Single;
constexpr qint64 UnderlineDoubleLine = platform::UnderlineStyle::Double;
constexpr qint64 UnderlineDotted = platform::UnderlineStyle::PatternDot;
constexpr qint64 UnderlineDashed = platform::UnderlineStyle::PatternDash;
constexpr qint64 UnderlineByWord = platform::UnderlineStyle::ByWord;

// A missing or foreign value gives a default style, so callers can set the header level without
// testing first.
ParagraphStyle headerParagraphStyleIn(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
}

// A missing attribute reads as 0, the same value that applyKeepWithNext stores by removing the
// attribute.
qint64 keepWithNextValueIn(const Attributes& attributes)
{
    return attributes.value(JXKeepWithNextAttributeName).toLongLong();
}

void applyKeepWithNext(platform::TextStorage& storage, qint64 value, Range range)
{
    if (value == 0)
        storage.removeAttribute(JXKeepWithNextAttributeName, range);
    else
        storage.addAttribute(JXKeepWithNextAttributeName, int(value), range);
}

void applyKeepWithNext(Attributes& attributes, qint64 value)
{
    if (value == 0)
        attributes.remove(JXKeepWithNextAttributeName);
    else
        attributes.insert(JXKeepWithNextAttributeName, int(value));
}

// The storage is tested first because the length is read through it. An empty text has no
// paragraph to carry the value.
bool keepWithNextCommandsMayAct(const JXBaseTextView& view)
{
    const platform::TextStorage* storage = view.textStorage();
    return storage && storage->length() > 0 && view.allowsKeepWithNext();
}

} // namespace jxbasetextviewparagraphcommands

using namespace jxbasetextviewparagraphcommands;

// --- Underline

qint64 JXBaseTextView::underlineStyleForTag_currentValue(qint64 tag, qint64 current)
{
    // The whole double value is compared, since a test for any shared bit would also accept a
    // style that has only some of them.
    const bool isDouble = (current & UnderlineDoubleLine) == UnderlineDoubleLine;
    const bool dot = current & UnderlineDotted;
    const bool dash = current & UnderlineDashed;
    const bool word = current & UnderlineByWord;
    // A line that is not double counts as single here, so the pattern and by-word tags turn any
    // other line style into a single one.
    const qint64 line = isDouble ? UnderlineDoubleLine : UnderlineSingleLine;
    // Only one pattern survives, and dots win over dashes when both bits are set.
    const qint64 pattern = dot ? UnderlineDotted : dash ? UnderlineDashed : 0;
    const qint64 wordBit = word ? UnderlineByWord : 0;
    // The mask sets the pattern and by-word bits aside, so a dotted single line still counts as
    // single.
    const bool single = (current & platform::UnderlineStyle::StyleMask) == UnderlineSingleLine;
    switch (tag) {
    case 0:
        return 0;
    case 1:
        // Choosing the line style already in use removes the underline altogether, pattern
        // included. Choosing the other one keeps pattern and by-word: tag 1 on a dashed double
        // line gives a dashed single line.
        return current == 0 ? UnderlineSingleLine : single ? 0 : UnderlineSingleLine + pattern + wordBit;
    case 2:
        return current == 0 ? UnderlineDoubleLine : isDouble ? 0 : UnderlineDoubleLine + pattern + wordBit;
    case 10:
        // Tag 10 drops the pattern but keeps the line and the by-word bit.
        return current == 0 ? UnderlineSingleLine : line + wordBit;
    case 11:
        // Tags 11 and 12 toggle their own pattern and replace the other. On a dashed double line,
        // tag 11 gives a dotted double line and tag 12 a plain double line.
        return current == 0 ? UnderlineSingleLine + UnderlineDotted : line + wordBit + (dot ? 0 : UnderlineDotted);
    case 12:
        return current == 0 ? UnderlineSingleLine + UnderlineDashed : line + wordBit + (dash ? 0 : UnderlineDashed);
    case 20:
        return current == 0 ? UnderlineSingleLine + UnderlineByWord : line + pattern + (word ? 0 : UnderlineByWord);
    default:
        return current == 0 ? UnderlineSingleLine : 0;
    }
}

void JXBaseTextView::changeUnderlineStyle(QObject* sender)
{
    changeUnderlineStyleWithTag(platform::senderTag(sender));
}

void JXBaseTextView::changeUnderlineStyleWithTag(qint64 tag)
{
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    if (!storage || ranges.isEmpty()) {
        platform::beep();
        return;
    }
    const Range first = ranges.first();
    // The start of the first range decides for the whole selection. If it is plain and tag 1 is
    // chosen, later ranges become single too, even those already underlined. Without a selection
    // the typing attributes supply the current value.
    const qint64 current = first.length > 0 && first.location < storage->length()
        ? storage->attribute(platform::UnderlineStyleAttributeName, first.location).toLongLong()
        : typingAttributes().value(platform::UnderlineStyleAttributeName).toLongLong();
    const qint64 value = underlineStyleForTag_currentValue(tag, current);
    // With only a caret there is no text to change, so the new style goes into the typing
    // attributes and no text edit takes place.
    if (first.length == 0) {
        Attributes typing = typingAttributes();
        if (value == 0)
            typing.remove(platform::UnderlineStyleAttributeName);
        else
            typing.insert(platform::UnderlineStyleAttributeName, int(value));
        setTypingAttributes(typing);
        return;
    }
    // Permission is asked for all ranges before the first edit, so a refusal leaves the text
    // untouched. No replacement text is passed because only attributes change.
    if (!shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    storage->beginEditing();
    for (const Range& range : ranges) {
        if (value == 0)
            storage->removeAttribute(platform::UnderlineStyleAttributeName, range);
        else
            storage->addAttribute(platform::UnderlineStyleAttributeName, int(value), range);
    }
    storage->endEditing();
    didChangeText();
    nameUndoAction(*this, "Change Underline Style");
}

// --- HTML header level

void JXBaseTextView::changeHTMLHeaderLevel(QObject* sender)
{
    // A combo box gives the level through the data of its current entry, not through its position;
    // no current entry means level 0.
    if (const auto* popUp = qobject_cast<const QComboBox*>(sender))
        changeHTMLHeaderLevelTo(popUp->currentIndex() < 0 ? 0 : popUp->currentData().toLongLong());
    else
        changeHTMLHeaderLevelTo(platform::senderTag(sender));
}

void JXBaseTextView::changeHTMLHeaderLevelTo(qint64 level)
{
    platform::TextStorage* storage = textStorage();
    if (!storage || !isEditable() || !isRichText())
        return;
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (ranges.isEmpty() || ranges.first().length == 0 || !shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    storage->beginEditing();
    for (const Range& range : ranges) {
        // The level is part of the paragraph style, so the style at the start of the range is
        // copied, given the new level and written back over the range.
        ParagraphStyle style = headerParagraphStyleIn(storage->attributesAtIndex(range.location));
        style.setHeaderLevel(level);
        storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    }
    storage->endEditing();
    didChangeText();
    nameUndoAction(*this, "Change HTML Header Level");
    // Reached only after the text was changed; the typing attributes need the level as well, or
    // text typed next could lack it.
    Attributes typing = typingAttributes();
    ParagraphStyle style = headerParagraphStyleIn(typing);
    style.setHeaderLevel(level);
    typing.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    setTypingAttributes(typing);
}

// --- Keep with next

void JXBaseTextView::changeKeepWithNextTo(qint64 value)
{
    // A command that does not apply here beeps, while a change refused further down ends silently.
    if (!keepWithNextCommandsMayAct(*this)) {
        platform::beep();
        return;
    }
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (ranges.isEmpty() || !shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    platform::TextStorage& storage = *textStorage();
    storage.beginEditing();
    for (const Range& range : ranges) {
        if (range.length > 0)
            applyKeepWithNext(storage, value, range);
    }
    storage.endEditing();
    didChangeText();
    nameUndoAction(*this, "Keep with Next");
}

void JXBaseTextView::toggleKWNCanSplit()
{
    if (!keepWithNextCommandsMayAct(*this)) {
        platform::beep();
        return;
    }
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (ranges.isEmpty() || !shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    platform::TextStorage& storage = *textStorage();
    storage.beginEditing();
    for (const Range& range : ranges) {
        if (range.length == 0)
            continue;
        const qint64 current = keepWithNextValueIn(storage.attributesAtIndex(range.location));
        // Each range is switched by the value at its own start: 2 becomes 1, and everything else
        // becomes 2. Ranges starting with 0, 1 and 2 end up with 2, 2 and 1, so this command never
        // removes the attribute.
        applyKeepWithNext(storage, current == 2 ? 1 : 2, range);
    }
    storage.endEditing();
    didChangeText();
    nameUndoAction(*this, "Keep with Next Can Split");
}

// --- Ruler copy and paste

void JXBaseTextView::copyRuler()
{
    platform::TextView::copyRuler();
    if (!allowsKeepWithNext())
        return;
    // The value comes from the typing attributes, not from the text storage.
    const qint64 value = keepWithNextValueIn(typingAttributes());
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* current = clipboard->mimeData();
    // A value of 0 is written only over a number already on the clipboard; otherwise it can be
    // left out, because pasteRuler reads a missing number as 0.
    if (value == 0 && !(current && current->hasFormat(JXPasteboardTypeKeepWithNext)))
        return;
    auto* data = new QMimeData;
    data->setData(JXPasteboardTypeKeepWithNext, QByteArray::number(value));
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    clipboard->setMimeData(data);
}

void JXBaseTextView::pasteRuler()
{
    // The paragraph style and the keep-with-next value are one undo step.
    UndoGroupScope group(*this);
    platform::TextView::pasteRuler();
    if (!allowsKeepWithNext())
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Missing data and text that is not a number both give 0, so pasting such a ruler clears
    // keep-with-next from the paragraphs.
    const qint64 value = data && data->hasFormat(JXPasteboardTypeKeepWithNext)
        ? data->data(JXPasteboardTypeKeepWithNext).trimmed().toLongLong()
        : 0;
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (storage && !ranges.isEmpty() && shouldChangeTextInRanges(ranges, std::nullopt)) {
        storage->beginEditing();
        for (const Range& range : ranges)
            applyKeepWithNext(*storage, value, range);
        storage->endEditing();
        didChangeText();
    }
    Attributes typing = typingAttributes();
    // The typing attributes are set again only if the value differs, and this happens even when
    // the change to the text was refused.
    if (keepWithNextValueIn(typing) != value) {
        applyKeepWithNext(typing, value);
        setTypingAttributes(typing);
    }
}

// --- Select Current

void JXBaseTextView::selectCurrent()
{
    auto* aggregate = dynamic_cast<JXAggregateTextStorage*>(textStorage());
    if (!aggregate) {
        selectAll();
        return;
    }
    const QList<Range> selected = selectedRanges();
    if (selected.isEmpty() || aggregate->length() == 0) {
        platform::beep();
        return;
    }
    QList<Range> documents;
    for (const Range& range : selected) {
        JXAggregateTextElement element = JXAggregateTextElement::None;
        const qsizetype index = aggregate->indexOfComponentContainingRange_effectiveElement(range, &element);
        // One range outside a single document's text, such as one that spans two documents, stops
        // the command. The selection is set only after the loop, so it stays as it was.
        if (index == Range::NotFound || element != JXAggregateTextElement::Text) {
            platform::beep();
            return;
        }
        const Range text = aggregate->rangeOfTextStorageForComponentAtIndex(index);
        // Several ranges in one document give its range just once: carets in documents 0, 0 and 2
        // select two ranges.
        if (!documents.contains(text))
            documents.append(text);
    }
    setSelectedRanges(documents, platform::SelectionAffinity::Downstream, false);
}

// --- Palette changes

void JXBaseTextView::systemControlColorDidChange()
{
    // When several views share a layout manager, only the first one goes on, so the ruler is not
    // rebuilt once per view.
    if (layoutManager() && layoutManager()->firstTextView() != this)
        return;
    // Without this test, a view that uses no ruler would be given one by the calls below.
    if (!usesRuler())
        return;
    // Visibility is read before the ruler is switched off and put back at the end, so a hidden
    // ruler stays hidden after the rebuild.
    const bool visible = isRulerVisible();
    setUsesRuler(false);
    setUsesRuler(true);
    setRulerVisible(visible);
}
