// Lists in the text view: making and removing lists, nesting items with Tab and Back-tab, continuing a list
// with Return, and keeping the marker text of every item in step with its list.

#include "platform/text/TextView.h"

#include "platform/appkit/KeyViewLoop.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextListMarkers.h"
#include "platform/text/TextStorage.h"

#include <map>

namespace platform {

namespace textviewlists {

using Lists = QList<std::shared_ptr<TextList>>;

ParagraphStyle styleAt(const AttributedString& text, qsizetype index)
{
    return text.attribute(ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

Lists listsAt(const AttributedString& text, qsizetype index)
{
    return index < text.length() ? styleAt(text, index).textLists() : Lists();
}

// The starts of the paragraphs of the range (whole paragraphs).
QList<qsizetype> paragraphStarts(const QString& string, Range range)
{
    QList<qsizetype> starts;
    for (qsizetype position = range.location; position < range.max();) {
        starts.append(position);
        const qsizetype next = paragraphBounds(string, Range(position, 0)).end;
        if (next <= position)
            break;
        position = next;
    }
    return starts;
}

void setParagraphStyle(MutableAttributedString& text, qsizetype paragraphStart, const ParagraphStyle& style)
{
    const ParagraphBounds bounds = paragraphBounds(text.string(), Range(paragraphStart, 0));
    text.addAttribute(
        ParagraphStyleAttributeName, QVariant::fromValue(style), Range(paragraphStart, bounds.end - paragraphStart));
}

// A change of the lists of some paragraphs, made on a copy of the list block around them and put back as
// one replacement, markers renewed.
struct ListEdit {
    Range block; // in the text
    QList<qsizetype> starts; // paragraph starts in the copy
    QList<bool> hadMarkers; // per paragraph
    QList<qsizetype> contentStarts; // per paragraph, after the marker
    MutableAttributedString copy;
};

ListEdit listEditAround(const AttributedString& text, Range range)
{
    ListEdit edit;
    edit.block = TextListMarkers::listBlockAroundRange(text, range);
    edit.copy = MutableAttributedString(text.attributedSubstring(edit.block));
    edit.starts = paragraphStarts(edit.copy.string(), Range(0, edit.copy.length()));
    for (const qsizetype start : edit.starts) {
        const qsizetype end
            = listsAt(edit.copy, start).isEmpty() ? -1 : TextListMarkers::markerEnd(edit.copy.string(), start);
        edit.hadMarkers.append(end > start);
        edit.contentStarts.append(end > start ? end : start);
    }
    return edit;
}

// Where a position of the block lies after the edit: at the same place of its paragraph's text, or at the
// paragraph's start when it stood before a marker there.
qsizetype mappedPosition(const ListEdit& edit, const QList<qsizetype>& newStarts,
    const QList<qsizetype>& newContentStarts, qsizetype newLength, qsizetype position)
{
    const qsizetype local = position - edit.block.location;
    if (local >= edit.block.length)
        return edit.block.location + newLength + (local - edit.block.length);
    qsizetype paragraph = 0;
    while (paragraph + 1 < edit.starts.size() && edit.starts.at(paragraph + 1) <= local)
        ++paragraph;
    if (paragraph >= newStarts.size())
        return edit.block.location + newLength;
    if (edit.hadMarkers.at(paragraph) && local == edit.starts.at(paragraph))
        return edit.block.location + newStarts.at(paragraph);
    const qsizetype offset = std::max<qsizetype>(0, local - edit.contentStarts.at(paragraph));
    return edit.block.location + newContentStarts.at(paragraph) + offset;
}

} // namespace textviewlists

using namespace textviewlists;

namespace textviewlists {

// Puts the edited copy back with its markers renewed, as one change; the selection keeps to its text.
bool applyListEdit(TextView& view, ListEdit& edit, const QString& actionName)
{
    TextStorage* storage = view.textStorage();
    QList<qsizetype> newContentStarts;
    const AttributedString renewed
        = TextListMarkers::textWithRenewedMarkers(edit.copy, edit.hadMarkers, &newContentStarts);
    const AttributedString old = storage->attributedSubstring(edit.block);
    if (renewed == old)
        return false;
    if (!view.shouldChangeTextInRanges({edit.block}, QStringList {renewed.string()}))
        return false;
    QList<qsizetype> newStarts = paragraphStarts(renewed.string(), Range(0, renewed.length()));
    const QList<Range> selection = view.selectedRanges();
    storage->replaceCharacters(edit.block, renewed);
    QList<Range> mapped;
    for (const Range& range : selection) {
        const qsizetype start = mappedPosition(edit, newStarts, newContentStarts, renewed.length(), range.location);
        const qsizetype end = range.length == 0
            ? start
            : mappedPosition(edit, newStarts, newContentStarts, renewed.length(), range.max());
        mapped.append(Range(start, std::max<qsizetype>(0, end - start)));
    }
    view.setSelectedRanges(mapped, SelectionAffinity::Downstream, false);
    view.didChangeText();
    if (!actionName.isEmpty() && view.allowsUndo())
        view.undoManager()->setActionName(localized(actionName));
    return true;
}

// The paragraphs of the selection in the edit's copy (indexes into edit.starts).
QList<qsizetype> selectedParagraphIndexes(const ListEdit& edit, Range selectionParagraphs)
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < edit.starts.size(); ++i) {
        const qsizetype start = edit.block.location + edit.starts.at(i);
        if (start >= selectionParagraphs.location && start < selectionParagraphs.max())
            indexes.append(i);
    }
    return indexes;
}

} // namespace textviewlists

bool TextView::setTextListForSelectedParagraphs(const std::shared_ptr<TextList>& list, const QString& actionName)
{
    TextStorage* storage = textStorage();
    if (!storage || !m_editable || !m_richText)
        return false;
    const Range selection = clampRange(selectedRange(), storage->length());
    const Range paragraphs = paragraphRange(storage->string(), selection);
    if (paragraphs.length == 0) {
        // The empty last line: a first item made of its marker alone.
        if (!list)
            return false;
        Attributes attributes = typingAttributes();
        ParagraphStyle style = attributes.value(ParagraphStyleAttributeName).value<ParagraphStyle>();
        style.setTextLists({list});
        TextListMarkers::setListItemIndents(style, 1);
        attributes.insert(ParagraphStyleAttributeName, QVariant::fromValue(style));
        const QString marker = u'\t' + list->markerForItemNumber(list->startingItemNumber()) + u'\t';
        if (!replaceCharactersWithUserAction(
                Range(paragraphs.location, 0), AttributedString(marker, attributes), actionName))
            return false;
        setTypingAttributes(attributes);
        return true;
    }
    ListEdit edit = listEditAround(*storage, paragraphs);
    const QList<qsizetype> chosen = selectedParagraphIndexes(edit, paragraphs);
    if (chosen.isEmpty())
        return false;
    const qsizetype depth = std::max<qsizetype>(1, listsAt(edit.copy, edit.starts.at(chosen.first())).size());
    for (const qsizetype index : chosen) {
        const qsizetype start = edit.starts.at(index);
        ParagraphStyle style = styleAt(edit.copy, start);
        Lists lists = style.textLists();
        if (!list) {
            lists.clear();
            TextListMarkers::setListItemIndents(style, 0);
        } else if (lists.isEmpty()) {
            lists = {list};
            TextListMarkers::setListItemIndents(style, 1);
        } else {
            lists[std::min(depth, lists.size()) - 1] = list;
        }
        style.setTextLists(lists);
        setParagraphStyle(edit.copy, start, style);
    }
    return applyListEdit(*this, edit, actionName);
}

void TextView::renumberTextListAtIndex(qsizetype index)
{
    TextStorage* storage = textStorage();
    if (!storage || index > storage->length())
        return;
    ListEdit edit = listEditAround(*storage, Range(index, 0));
    applyListEdit(*this, edit, QString());
}

bool TextView::changeListLevelOfSelectedParagraphs(bool deeper)
{
    TextStorage* storage = textStorage();
    if (!storage || !m_editable || !m_richText)
        return false;
    const Range paragraphs = paragraphRange(storage->string(), clampRange(selectedRange(), storage->length()));
    if (paragraphs.length == 0)
        return false;
    ListEdit edit = listEditAround(*storage, paragraphs);
    const QList<qsizetype> chosen = selectedParagraphIndexes(edit, paragraphs);
    for (const qsizetype index : chosen) {
        if (listsAt(edit.copy, edit.starts.at(index)).isEmpty())
            return false;
    }
    if (chosen.isEmpty())
        return false;
    // Items nested together join one list: the list a neighbouring item at that depth already has, else a
    // new list in the format of the one they leave.
    std::map<Lists, std::shared_ptr<TextList>> nestedLists;
    const auto neighbourNestedList = [&](const Lists& lists, qsizetype neighbour) -> std::shared_ptr<TextList> {
        if (neighbour < 0 || neighbour >= edit.starts.size())
            return nullptr;
        const Lists other = listsAt(edit.copy, edit.starts.at(neighbour));
        if (other.size() == lists.size() + 1 && other.mid(0, lists.size()) == lists)
            return other.last();
        return nullptr;
    };
    for (const qsizetype index : chosen) {
        const qsizetype start = edit.starts.at(index);
        ParagraphStyle style = styleAt(edit.copy, start);
        Lists lists = style.textLists();
        if (deeper) {
            std::shared_ptr<TextList>& nested = nestedLists[lists];
            if (!nested)
                nested = neighbourNestedList(lists, chosen.first() - 1);
            if (!nested)
                nested = neighbourNestedList(lists, chosen.last() + 1);
            if (!nested) {
                nested = std::make_shared<TextList>(lists.last()->markerFormat(), lists.last()->listOptions());
            }
            lists.append(nested);
        } else {
            lists.removeLast();
        }
        style.setTextLists(lists);
        TextListMarkers::setListItemIndents(style, lists.size());
        setParagraphStyle(edit.copy, start, style);
    }
    return applyListEdit(*this, edit, QString());
}

bool TextView::selectionNestsListItems() const
{
    const TextStorage* storage = textStorage();
    const QList<Range> ranges = selectedRanges();
    if (!storage || !m_richText || ranges.size() != 1)
        return false;
    const Range selection = clampRange(ranges.first(), storage->length());
    const QString& string = storage->string();
    const Range paragraphs = paragraphRange(string, selection);
    if (paragraphs.length == 0)
        return false;
    for (const qsizetype start : paragraphStarts(string, paragraphs)) {
        if (listsAt(*storage, start).isEmpty())
            return false;
    }
    if (selection.length > 0)
        return true;
    const qsizetype start = paragraphs.location;
    return selection.location == start || selection.location == TextListMarkers::markerEnd(string, start);
}

qsizetype TextView::listDepthAtInsertionPoint() const
{
    const TextStorage* storage = textStorage();
    const QList<Range> ranges = selectedRanges();
    if (!storage || !m_editable || !m_richText || ranges.size() != 1 || ranges.first().length > 0)
        return 0;
    const qsizetype location = std::min(ranges.first().location, storage->length());
    const qsizetype start = paragraphBounds(storage->string(), Range(location, 0)).start;
    return listsAt(*storage, start).size();
}

void TextView::insertNewline()
{
    TextStorage* storage = textStorage();
    const QList<Range> ranges = selectedRanges();
    if (!storage || !m_richText || !m_editable || ranges.size() != 1 || hasMarkedText()) {
        insertText(QStringLiteral("\n"));
        return;
    }
    const Range selection = ranges.first();
    const QString& string = storage->string();
    const ParagraphBounds paragraph = paragraphBounds(string, Range(selection.location, 0));
    const Lists lists = listsAt(*storage, paragraph.start);
    const qsizetype markerEnd = lists.isEmpty() ? -1 : TextListMarkers::markerEnd(string, paragraph.start);
    if (markerEnd < 0 || selection.location < markerEnd || selection.max() > paragraph.contentsEnd) {
        insertText(QStringLiteral("\n"));
        return;
    }
    if (selection.length == 0 && markerEnd == paragraph.contentsEnd) {
        // Return on an empty item ends it: one level out, or out of the list.
        if (lists.size() > 1)
            changeListLevelOfSelectedParagraphs(false);
        else
            setTextListForSelectedParagraphs(nullptr, QString());
        return;
    }
    // The break and the new item's marker are one undo step of their own: typed as typing, the break would
    // join the typing before it while the marker stayed in this step, and undo and redo would each show a
    // break without its marker.
    breakUndoCoalescing();
    {
        const UndoGroupScope group(m_allowsUndo ? undoManager() : nullptr);
        insertText(QStringLiteral("\n"));
        renumberTextListAtIndex(selectedRange().location);
    }
    breakUndoCoalescing();
}

namespace textviewlists {

std::shared_ptr<TextTableBlock> tableCellAt(const AttributedString& text, qsizetype index)
{
    if (index < 0 || index >= text.length())
        return nullptr;
    const QVariant value = text.attribute(ParagraphStyleAttributeName, index);
    if (!value.canConvert<ParagraphStyle>() || value.value<ParagraphStyle>().textBlocks().isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<TextTableBlock>(value.value<ParagraphStyle>().textBlocks().first());
}

// The contents of the cell after (or before) the one at the selection, without its last paragraph break;
// NotFound outside a table and past its first or last cell.
Range neighbouringTableCellContents(const AttributedString& text, qsizetype index, bool next)
{
    const std::shared_ptr<TextTableBlock> cell = tableCellAt(text, index);
    if (!cell)
        return Range::notFound();
    const Range range = text.rangeOfTextBlock(cell, index);
    const qsizetype neighbour = next ? range.max() : range.location - 1;
    const std::shared_ptr<TextTableBlock> other = tableCellAt(text, neighbour);
    if (!other || other->table() != cell->table())
        return Range::notFound();
    Range contents = text.rangeOfTextBlock(other, neighbour);
    if (contents.length > 0 && isNewline(text.string().at(contents.max() - 1).unicode()))
        --contents.length;
    return contents;
}

} // namespace textviewlists

void TextView::insertTab()
{
    if (selectionNestsListItems() && m_editable && changeListLevelOfSelectedParagraphs(true))
        return;
    // In a table Tab goes to the next cell, selecting what it holds.
    if (TextStorage* storage = textStorage()) {
        const Range next = neighbouringTableCellContents(*storage, selectedRange().location, true);
        if (!next.isNotFound()) {
            setSelectedRange(next);
            return;
        }
    }
    insertText(QStringLiteral("\t"));
}

void TextView::insertBacktab()
{
    if (selectionNestsListItems() && m_editable) {
        changeListLevelOfSelectedParagraphs(false);
        return;
    }
    // With the caret anywhere else in a list item Shift+Tab outdents a nested item; a first-level item stays
    // as it is. Either way the keyboard stays in the text, where the writer's next keys are meant to go.
    const qsizetype depth = listDepthAtInsertionPoint();
    if (depth > 1) {
        changeListLevelOfSelectedParagraphs(false);
        return;
    }
    if (TextStorage* storage = textStorage()) {
        const Range previous = neighbouringTableCellContents(*storage, selectedRange().location, false);
        if (!previous.isNotFound()) {
            setSelectedRange(previous);
            return;
        }
    }
    if (depth == 1)
        return;
    // Shift+Tab is not text: the focus goes back to the window's previous view.
    KeyViewLoop::selectKeyViewOrNextInFocusChain(this, false);
}

} // namespace platform
