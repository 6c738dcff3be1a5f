// Moving the selected paragraphs past their neighbours (and past whole tables), never from one document of a
// joined text into another, and the selected-items commands that move table rows and columns instead.
//
// A move is worked out on a copy of the text first and then made as one replacement of the stretch it
// touches, asked for once: a refusal leaves the text as it was, so a block is never lost or doubled.

#include "JXBaseTextView.h"

#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextViewTables.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextStorage.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace jxbasetextviewparagraphmoves {

// The mover is a function-local static, so one mover serves every view in the process, and the
// returned reference lets setTableItemMover overwrite it. Until one is set it is empty, and
// moveSelectedItems falls back to the built-in table commands.
JXBaseTextView::TableItemMover& tableItemMover()
{
    static JXBaseTextView::TableItemMover mover;
    return mover;
}

// Gives nothing for an index outside the text, including -1 and the text's length, so callers may
// probe next to a range without checking first.
std::optional<ParagraphStyle> paragraphStyleAt(const platform::AttributedString& text, qsizetype index)
{
    if (index < 0 || index >= text.length())
        return std::nullopt;
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, index);
    if (!value.canConvert<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// Any text block counts here, not only a table cell; tableRangeAt tells the two apart.
bool isInTable(const platform::AttributedString& text, qsizetype index)
{
    const std::optional<ParagraphStyle> style = paragraphStyleAt(text, index);
    return style && !style->textBlocks().isEmpty();
}

// The whole table around the character (its block's range for a block that is no table cell).
Range tableRangeAt(const platform::AttributedString& text, qsizetype index)
{
    const std::optional<ParagraphStyle> style = paragraphStyleAt(text, index);
    if (!style || style->textBlocks().isEmpty())
        return Range::notFound();
    // Only the first block of the list is looked at, so further blocks on the same paragraph do
    // not narrow the range that is returned.
    const std::shared_ptr<platform::TextBlock>& block = style->textBlocks().first();
    if (const auto cell = std::dynamic_pointer_cast<platform::TextTableBlock>(block); cell && cell->table())
        return text.rangeOfTextTable(cell->table(), index);
    return text.rangeOfTextBlock(block, index);
}

// Out-of-range positions answer false, which lets the moves ask about the character before a range
// that ends at 0.
bool newlineAt(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() && platform::isNewline(text.at(index).unicode());
}

// Two non-empty ranges that merely touch do not overlap. An empty range overlaps when it starts
// where the other starts or lies strictly inside it: (5,0) overlaps (3,4), while (7,0), at that
// range's end, does not.
bool rangesOverlap(Range a, Range b)
{
    if (a.length == 0 || b.length == 0)
        return a.location == b.location || (a.location > b.location && a.location < b.max())
            || (b.location > a.location && b.location < a.max());
    return a.location < b.max() && b.location < a.max();
}

const JXAggregateTextStorage* joinedText(const platform::TextStorage* storage)
{
    return dynamic_cast<const JXAggregateTextStorage*>(storage);
}

// The component whose own text ends one character before the position (the position lies just behind its
// first separator character); NotFound when there is none, or it is the last component.
qsizetype componentEndingBefore(const JXAggregateTextStorage& joined, qsizetype position)
{
    // The bound leaves out the last component, as no separator follows it. With an own range of
    // (0,10) the separator sits at 10, so position 11 finds that component.
    for (qsizetype index = 0; index + 1 < joined.numberOfComponents(); ++index) {
        const Range own = joined.rangeOfTextStorageForComponentAtIndex(index);
        if (!own.isNotFound() && own.max() + 1 == position)
            return index;
    }
    return Range::NotFound;
}

// What a move makes: the stretch of the text it replaces, the replacement, and the block's place after it.
struct PlannedMove {
    Range replaced;
    AttributedString replacement;
    Range block;
};

// Joins the ranges in order with nothing between them, so each range before the last has to bring
// its own paragraph newline or its text would run into the next.
AttributedString blockOf(const platform::TextStorage& storage, const QList<Range>& ranges)
{
    MutableAttributedString block;
    for (const Range& range : ranges)
        block.append(storage.attributedSubstring(range));
    return AttributedString(block);
}

void removeLastCharacter(MutableAttributedString& text)
{
    if (text.length() > 0)
        text.deleteCharacters(Range(text.length() - 1, 1));
}

} // namespace jxbasetextviewparagraphmoves

using namespace jxbasetextviewparagraphmoves;

// The mover is shared by all views; passing an empty one brings the built-in table commands back.
void JXBaseTextView::setTableItemMover(TableItemMover mover)
{
    tableItemMover() = std::move(mover);
}

// --- Selection tests

bool JXBaseTextView::jxSelectedRangeContainsList() const
{
    const platform::TextStorage* storage = textStorage();
    const Range range = selectedRange();
    if (!storage || range.length == 0)
        return false;
    // The selection is cut to the text first, so no attribute is read past its end.
    const Range clipped = platform::intersectionRange(range, Range(0, storage->length()));
    for (qsizetype index = clipped.location; index < clipped.max();) {
        Range effective;
        const QVariant value = storage->attribute(platform::ParagraphStyleAttributeName, index, &effective);
        if (value.canConvert<ParagraphStyle>() && !value.value<ParagraphStyle>().textLists().isEmpty())
            return true;
        // Jumps from one attribute run to the next; the index + 1 keeps the loop moving even if a
        // run comes back empty.
        index = std::max(index + 1, effective.max());
    }
    return false;
}

bool JXBaseTextView::jxSelectedRangesContainTextBlocks() const
{
    const platform::TextStorage* storage = textStorage();
    if (!storage)
        return false;
    for (const Range& range : selectedRanges()) {
        if (JXAttributedStringAdditions::rangeContainsTextBlocks(*storage, range))
            return true;
    }
    return false;
}

// Sorting needs exactly one non-empty selection without text blocks, and it must reach past the
// end of the paragraph it starts in, since a single paragraph has nothing to be sorted against.
bool JXBaseTextView::canSortParagraphs() const
{
    const platform::TextStorage* storage = textStorage();
    const Range range = selectedRange();
    if (!storage || disablesTextChanges() || range.length == 0 || !isEditable() || selectedRanges().size() != 1
        || JXAttributedStringAdditions::rangeContainsTextBlocks(*storage, range))
        return false;
    return platform::paragraphBounds(storage->string(), Range(range.location, 0)).end < range.max();
}

// Answers for both directions and is asked again by the moves themselves before they compute
// anything. Documents of a joined text are tested first, then the neighbour on the side of the
// move, then the selected paragraphs.
bool JXBaseTextView::canMoveParagraphsUp(bool up) const
{
    const platform::TextStorage* storage = textStorage();
    if (!storage || disablesTextChanges() || storage->length() == 0 || jxSelectedRangesContainTextBlocks())
        return false;
    const QString& text = storage->string();
    const qsizetype length = text.size();
    const QList<Range> ranges = selectedRanges();
    if (ranges.isEmpty())
        return false;
    if (const JXAggregateTextStorage* joined = joinedText(storage)) {
        const qsizetype component = joined->indexOfComponentContainingRange_effectiveElement(ranges.first());
        if (component == Range::NotFound)
            return false;
        const Range own = joined->rangeOfTextStorageForComponentAtIndex(component);
        if (own.isNotFound() || own.length == 0)
            return false;
        const bool isLast = component == joined->numberOfComponents() - 1;
        // Every document but the last owns one separator character behind its text: an own range
        // of (0,10) gives an extent of (0,11). All selected ranges must fit in that extent, so a
        // selection across two documents is refused.
        const Range extent = isLast ? own : Range(own.location, own.length + 1);
        for (const Range& range : ranges) {
            if (!extent.containsRange(range))
                return false;
        }
        // A lone caret at the extent's end already stands at the start of the next document, so it
        // does not belong to this one.
        if (!isLast && ranges.size() == 1 && ranges.first().length == 0 && ranges.first().location >= extent.max())
            return false;
        // Moving down is refused when the last selected paragraph is also the document's last. For
        // a document with a separator, extent.max() - 1 is the separator itself, which belongs to
        // that last paragraph.
        if (!up
            && rangesOverlap(platform::paragraphRange(text, ranges.last()),
                platform::paragraphRange(text, Range(extent.max() - 1, 0))))
            return false;
        // The mirror case: the document's first paragraph cannot go up, or it would land in the
        // document before it.
        if (up
            && rangesOverlap(
                platform::paragraphRange(text, ranges.first()), platform::paragraphRange(text, Range(own.location, 0))))
            return false;
    }
    if (up) {
        const Range paragraph = platform::paragraphRange(text, selectedRange());
        if (paragraph.location == 0)
            return false;
        // A table that opens the text cannot be passed upwards; moveParagraphsUp repeats this test
        // on its own ranges. The check above for location 0 keeps the index from going below zero.
        if (isInTable(*storage, paragraph.location - 1) && tableRangeAt(*storage, paragraph.location - 1).location == 0)
            return false;
    } else {
        const qsizetype lastEnd = platform::paragraphRange(text, ranges.last()).max();
        // A text ending in a newline has an empty last paragraph that the block can still pass. In
        // "a\nb\n" the paragraph "b\n" ends at 4, the text's length, so the move is allowed and
        // gives "a\n\nb".
        if (newlineAt(text, lastEnd - 1) && lastEnd == length)
            return true;
        if (lastEnd >= length)
            return false;
        // The mirror of the upward test: a table that runs to the end of the text cannot be
        // passed.
        if (isInTable(*storage, lastEnd) && tableRangeAt(*storage, lastEnd).max() >= length)
            return false;
    }
    // The earlier test looked at the selected ranges; this one looks at the start of each whole
    // paragraph. The sum refuses a caret in an empty last paragraph, which has no characters to
    // move.
    qsizetype total = 0;
    for (const Range& range : ranges) {
        const Range paragraph = platform::paragraphRange(text, range);
        if (paragraph.length > 0 && isInTable(*storage, paragraph.location))
            return false;
        total += paragraph.length;
    }
    return total > 0;
}

// --- Moves

void JXBaseTextView::moveParagraphsUp()
{
    platform::TextStorage* storage = textStorage();
    QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (!storage || ranges.isEmpty() || !canMoveParagraphsUp(true) || ranges.first().location == 0) {
        platform::beep();
        return;
    }
    const QString text = storage->string();
    const qsizetype length = text.size();
    // The location was checked not to be 0, so this is a valid index: the last character of the
    // paragraph above. In "one\ntwo\n" with "two" selected it is 3, and the destination becomes 0.
    const qsizetype before = ranges.first().location - 1;
    qsizetype destination = platform::paragraphBounds(text, Range(before, 0)).start;
    if (isInTable(*storage, before)) {
        // Landing at the start of the table's last paragraph would put the block inside a cell, so
        // the destination goes to the start of the whole table.
        destination = tableRangeAt(*storage, before).location;
        if (destination == 0) {
            platform::beep();
            return;
        }
    }
    MutableAttributedString block(blockOf(*storage, ranges));
    if (block.length() == 0) {
        platform::beep();
        return;
    }
    const bool lastEndsText = ranges.last().max() == length;
    bool appendedNewline = false;
    // A last paragraph without a newline would merge with the one it lands in front of. Moving "b"
    // up in "a\nb" makes the block "b\n", the copy "b\na\n", and then "b\na" once the spare
    // newline at the end is dropped.
    if (lastEndsText && !newlineAt(block.string(), block.length() - 1)) {
        block.append(AttributedString(QStringLiteral("\n"), block.attributesAtIndex(block.length() - 1)));
        appendedNewline = true;
    }
    // The separator after a document stays where it is: the newline before the block goes instead of it.
    if (const JXAggregateTextStorage* joined = joinedText(storage)) {
        Range& last = ranges.last();
        const qsizetype component = joined->indexOfComponentContainingRange_effectiveElement(last);
        // Applies only when the last range takes in the separator, that is, when it ends one
        // character behind its document's own text and another document follows.
        if (component != Range::NotFound && component + 1 < joined->numberOfComponents()
            && joined->rangeOfEntireComponentAtIndex(component).containsRange(last)
            && last.max() == joined->rangeOfTextStorageForComponentAtIndex(component).max() + 1) {
            // Shifts the range back by one character. With "a\nb" plus a separator at 3, the range
            // (2,2) becomes (1,2): "\nb" is deleted, the separator stays, and inserting "b\n" at 0
            // gives "b\na" in front of it.
            if (last.location > 0 && newlineAt(text, last.location - 1))
                last.location -= 1;
            else
                last.length -= 1;
            // The block's newline was the separator's: it takes the paragraph's own attributes instead.
            if (block.length() >= 2)
                block.setAttributes(block.attributesAtIndex(block.length() - 2), Range(block.length() - 1, 1));
        }
    }

    // All edits below happen on this copy; the storage itself is still untouched.
    MutableAttributedString moved(*storage);
    // Deleting from the last range to the first keeps the offsets of the ranges still to be
    // deleted valid.
    for (qsizetype index = ranges.size() - 1; index >= 0; --index)
        moved.deleteCharacters(ranges.at(index));
    // The destination lies at or before the first deleted range, so the deletions have not moved
    // it.
    moved.insert(block, destination);
    // Only the newline this move added may go again: a text that ended with one keeps it.
    if (appendedNewline && newlineAt(moved.string(), moved.length() - 1))
        removeLastCharacter(moved);
    const qsizetype originalEnd = ranges.last().max();
    // The text behind the block is the same in both versions, so its start shifts by exactly the
    // change in length.
    const qsizetype movedEnd = originalEnd + (moved.length() - length);
    // Covers just the passed paragraph and the block. Moving "two\n" up in "one\ntwo\nthree\n"
    // replaces (0,8) with "two\none\n".
    const Range replaced(destination, originalEnd - destination);
    const AttributedString replacement = moved.attributedSubstring(Range(destination, movedEnd - destination));

    replaceWithMovedParagraphs(replaced, replacement, destination, block.length(),
        ranges.size() > 1 ? QStringLiteral("Move Paragraphs Up") : QStringLiteral("Move Paragraph Up"));
}

void JXBaseTextView::moveParagraphsDown()
{
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (!storage || ranges.isEmpty() || !canMoveParagraphsUp(false)) {
        platform::beep();
        return;
    }
    const QString text = storage->string();
    const qsizetype length = text.size();
    const qsizetype lastEnd = ranges.last().max();
    const bool endsWithNewline = newlineAt(text, lastEnd - 1);
    // The block is followed only by the empty last paragraph; the move then goes to the very end
    // of the text.
    const bool atEnd = endsWithNewline && lastEnd == length;
    if (lastEnd >= length && !atEnd) {
        platform::beep();
        return;
    }
    // Here lastEnd is the first character of the paragraph below, and the destination is that
    // paragraph's end, still counted in the unchanged text.
    qsizetype destination = atEnd ? lastEnd : platform::paragraphRange(text, Range(lastEnd, 1)).max();
    if (destination < length && isInTable(*storage, lastEnd)) {
        // The block has to clear the whole table, or it would land between its cells.
        destination = tableRangeAt(*storage, lastEnd).max();
        if (destination >= length) {
            platform::beep();
            return;
        }
    }
    MutableAttributedString block(blockOf(*storage, ranges));
    if (block.length() == 0) {
        platform::beep();
        return;
    }
    // At the end of the text the block takes its newline from the one inserted before it.
    if (destination == length && endsWithNewline)
        removeLastCharacter(block);
    bool insertNewline = destination == length;
    // In a joined text the block stays the last paragraph of its document, in front of the separator.
    if (const JXAggregateTextStorage* joined = joinedText(storage);
        joined && componentEndingBefore(*joined, destination) != Range::NotFound) {
        // At the text's end the block's own newline has already gone above; cutting again would
        // take a character of the paragraph.
        if (destination != length)
            removeLastCharacter(block);
        // Steps back in front of the separator, so the new newline and the block stay in this
        // document. With "a\nb", a separator at 3 and the next document at 4, the destination goes
        // from 4 to 3.
        destination -= 1;
        insertNewline = true;
    }

    MutableAttributedString moved(*storage);
    qsizetype position = destination;
    if (insertNewline) {
        // The new newline takes the attributes of the character before it, the end of the
        // paragraph being passed, and the index is held at 0 or above.
        const qsizetype styleIndex = std::max<qsizetype>(0, std::min(destination, length) - 1);
        moved.insert(AttributedString(QStringLiteral("\n"), storage->attributesAtIndex(styleIndex)), destination);
        position += 1;
    }
    // Inserting comes before deleting here: the block's old ranges lie in front of the
    // destination, so their offsets are still right afterwards.
    moved.insert(block, position);
    for (qsizetype index = ranges.size() - 1; index >= 0; --index) {
        moved.deleteCharacters(ranges.at(index));
        // Each deletion in front of the block pulls it back by that length. In "a\nb" the position
        // goes from 4 to 2, where "a" stands in "b\na".
        position -= ranges.at(index).length;
    }
    const qsizetype start = ranges.first().location;
    const qsizetype movedEnd = destination + (moved.length() - length);
    // Runs from the block's old start to the destination, the downward counterpart of the stretch
    // used in moveParagraphsUp.
    const Range replaced(start, destination - start);
    const AttributedString replacement = moved.attributedSubstring(Range(start, movedEnd - start));

    replaceWithMovedParagraphs(replaced, replacement, position, block.length(),
        ranges.size() > 1 ? QStringLiteral("Move Paragraphs Down") : QStringLiteral("Move Paragraph Down"));
}

// The last step of both moves. The position and block length are counted in the text after the
// replacement and serve to select the moved block again.
void JXBaseTextView::replaceWithMovedParagraphs(Range replaced, const AttributedString& replacement, qsizetype position,
    qsizetype blockLength, const QString& actionName)
{
    platform::TextStorage* storage = textStorage();
    platform::UndoManager* undo = undoManager();
    // The group spans the replacement and the list renumbering, so both belong to one undo step;
    // without undo the scope gets no manager.
    platform::UndoGroupScope group(allowsUndo() ? undo : nullptr);
    if (shouldChangeTextInRange(replaced, replacement.string())) {
        storage->replaceCharacters(replaced, replacement);
        didChangeText();
        // The selection has to be set before the list test and the renumbering, as both work on
        // the selected range.
        setSelectedRange(Range(position, std::min(blockLength, storage->length() - position)));
        if (jxSelectedRangeContainsList()) {
            renumberSelectedList(nullptr);
            // Renumbering can change the text's length, so the length is read again and the
            // selection widened to whole paragraphs, or set to a caret when nothing is left.
            const qsizetype kept = std::min(blockLength, storage->length() - position);
            setSelectedRange(
                kept > 0 ? platform::paragraphRange(storage->string(), Range(position, kept)) : Range(position, 0));
        }
        scrollRangeToVisible(selectedRange());
    }
    if (allowsUndo() && !undo->isUndoing())
        undo->setActionName(platform::localized(actionName));
}

// --- The selected-items commands

namespace jxbasetextviewparagraphmoves {

// Inside a table the table command of the move runs (a beep when it cannot); elsewhere the text command.
void moveSelectedItems(
    JXBaseTextView& view, JXBaseTextView::TableItemMove move, QObject* sender, const std::function<void()>& textCommand)
{
    const platform::TextStorage* storage = view.textStorage();
    const qsizetype location = view.selectedRange().location;
    // A caret at the end of the text is judged by the last character. In an empty text the index
    // becomes -1, which isInTable answers with false, so the text command runs.
    if (storage && isInTable(*storage, std::min(location, storage->length() - 1))) {
        const JXBaseTextView::TableItemMover& mover = tableItemMover();
        if (mover) {
            // The mover is called with false first and called again with true only if that
            // succeeds. Either way the method returns, so inside a table the text command is not
            // tried.
            if (mover(view, move, false, sender))
                mover(view, move, true, sender);
            else
                platform::beep();
            return;
        }
        // The table commands beep themselves when the move cannot be made.
        switch (move) {
        case JXBaseTextView::TableItemMove::RowsUp:
            JXBaseTextViewTables::moveTableRowsUp(view, sender);
            break;
        case JXBaseTextView::TableItemMove::RowsDown:
            JXBaseTextViewTables::moveTableRowsDown(view, sender);
            break;
        case JXBaseTextView::TableItemMove::ColumnsLeft:
            JXBaseTextViewTables::moveTableColumnsLeft(view, sender);
            break;
        case JXBaseTextView::TableItemMove::ColumnsRight:
            JXBaseTextViewTables::moveTableColumnsRight(view, sender);
            break;
        }
        return;
    }
    textCommand();
}

} // namespace jxbasetextviewparagraphmoves

void JXBaseTextView::moveSelectedItemsUp(QObject* sender)
{
    moveSelectedItems(*this, TableItemMove::RowsUp, sender, [this] { moveParagraphsUp(); });
}

void JXBaseTextView::moveSelectedItemsDown(QObject* sender)
{
    moveSelectedItems(*this, TableItemMove::RowsDown, sender, [this] { moveParagraphsDown(); });
}

void JXBaseTextView::moveSelectedItemsLeft(QObject* sender)
{
    // Text outside a table has no columns, so left and right change the paragraph indents instead.
    moveSelectedItems(*this, TableItemMove::ColumnsLeft, sender, [this] { decreaseIndents(); });
}

void JXBaseTextView::moveSelectedItemsRight(QObject* sender)
{
    moveSelectedItems(*this, TableItemMove::ColumnsRight, sender, [this] { increaseIndents(); });
}

void JXBaseTextView::sortSelectedItems(QObject* sender)
{
    // Only the sender's tag reaches the sort method; the sender itself is not passed on.
    JXGeneralBaseTextViewMethods::sortParagraphs(*this, platform::senderTag(sender));
}
