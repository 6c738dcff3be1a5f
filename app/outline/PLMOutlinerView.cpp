/*
 * Edits outline cells in place, with a title and its synopsis sharing one field editor, split by a
 * line break that carries the divider attribute. Keys enter through fieldEditorDoCommand(), which
 * sends returns to handleReturn() and caret moves to handleCursorMovementForTextView_selector(),
 * so the caret can cross from row to row. A text change passes fieldEditorShouldChangeText(),
 * which guards the divider and notes the ranges, and then fieldEditorTextDidChange(), which styles
 * them. Tab and the arrows open the next cell through editNeighbour(). Two flags, for a command
 * being performed and for a divider being added, keep these methods from handling their own
 * actions again.
 */
#include "PLMOutlinerView.h"

#include "framework/foundation/PLMAppearance.h"
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/preferences/PLMPreferences.h"
#include "platform/appkit/Cell.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"

#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextKeyCommandIds.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include <QHeaderView>

#include <QScrollBar>
#include <cmath>

namespace plmoutlinerview {

// User default that shows titles without bold while they have no synopsis; the delegate can exempt
// single rows.
const QString removeBoldKey = QStringLiteral("PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis");

bool isReturnCommand(const platform::CommandId& command)
{
    return command == platform::keycommand::insertNewline || command == platform::keycommand::insertLineBreak;
}

// A paragraph style whose line spacing follows the font: a fifth of its size.
platform::ParagraphStyle paragraphStyleSpacedFor(const QFont& font)
{
    platform::ParagraphStyle style;
    // Rounded to a whole number: a 13-point font gives 2.6 and so 3.
    style.setLineSpacing(std::round(font.pointSizeF() * 0.2));
    return style;
}

// U+2029 is the Unicode paragraph separator. The line separator U+2028 is not counted, so it does
// not end a paragraph here.
bool isParagraphEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

} // namespace plmoutlinerview

// --- Delegate defaults -------------------------------------------------------------------------------------------

std::optional<bool> PLMOutlinerViewDelegate::outlineView_shouldUseCustomUndoStackForColumn(PLMOutlinerView&, int)
{
    // No answer counts as no: the column's edits do without the custom undo stack.
    return std::nullopt;
}

void PLMOutlinerViewDelegate::outlineViewEditedTextDidChange(PLMOutlinerView&) { }

std::optional<bool> PLMOutlinerViewDelegate::outlineViewShouldClearUndoStack(PLMOutlinerView&)
{
    // No answer counts as yes: the stack is cleared.
    return std::nullopt;
}

std::optional<QFont> PLMOutlinerViewDelegate::outlineView_titleFontForItem(
    PLMOutlinerView&, const platform::OutlineItem&)
{
    // No answer leaves the font to the preferences.
    return std::nullopt;
}

std::optional<QColor> PLMOutlinerViewDelegate::outlineView_titleColorForItem(
    PLMOutlinerView&, const platform::OutlineItem&)
{
    // No answer gives the standard text colour.
    return std::nullopt;
}

std::optional<bool> PLMOutlinerViewDelegate::outlineView_shouldUnboldTitleWithoutSynopsisForItem(
    PLMOutlinerView&, const platform::OutlineItem&)
{
    // No answer counts as yes, once the user default is on.
    return std::nullopt;
}

// --- The view ------------------------------------------------------------------------------------------------------

PLMOutlinerView::PLMOutlinerView(QWidget* parent)
    : JXRoundedSelectionOutlineView(parent)
    , m_customUndoManager(std::make_unique<platform::UndoManager>())
{
}

PLMOutlinerView::~PLMOutlinerView() = default;

// The same object is kept twice, here under its own type for the outliner's extra questions and in
// the base class for the rest, so both must be set together.
void PLMOutlinerView::setDelegate(PLMOutlinerViewDelegate* delegate)
{
    m_outlinerDelegate = delegate;
    JXRoundedSelectionOutlineView::setDelegate(delegate);
}

platform::Range PLMOutlinerView::rangeOfTitleDividerInAttributedTitleAndSynopsis(const platform::AttributedString& text)
{
    return PLMOutlinerTextStorage::rangeOfTitleDividerInAttributedTitleAndSynopsis(text);
}

// Without a divider the whole text is title. The divider itself is not part of the title.
platform::Range PLMOutlinerView::rangeOfTitleInAttributedTitleAndSynopsis(const platform::AttributedString& text)
{
    const platform::Range divider = rangeOfTitleDividerInAttributedTitleAndSynopsis(text);
    return platform::Range(0, divider.isNotFound() ? text.length() : divider.location);
}

// The edited column is looked up just while the field editor is in use, and is known by its
// identifier, not its place.
bool PLMOutlinerView::isEditingTitleColumn() const
{
    const platform::TableColumn* column = isEditingWithFieldEditor() ? tableColumnAt(editedColumn()) : nullptr;
    return column && column->identifier == titleColumnIdentifier;
}

// Without a delegate this is false, and the title column is taken to hold synopses too.
bool PLMOutlinerView::titlesOnly() const
{
    return m_outlinerDelegate && m_outlinerDelegate->titlesOnly();
}

// The user default is tested first; when it is off, the delegate is not asked.
bool PLMOutlinerView::unboldsTitleWithoutSynopsis(int row)
{
    if (!platform::UserDefaults::standard().boolForKey(plmoutlinerview::removeBoldKey))
        return false;
    return !m_outlinerDelegate
        || m_outlinerDelegate->outlineView_shouldUnboldTitleWithoutSynopsisForItem(*this, itemAtRow(row))
               .value_or(true);
}

QFont PLMOutlinerView::titleFontForRow(int row)
{
    if (m_outlinerDelegate) {
        if (const std::optional<QFont> font = m_outlinerDelegate->outlineView_titleFontForItem(*this, itemAtRow(row)))
            return *font;
    }
    return PLMPreferences::defaultOutlinerTitleFont();
}

platform::Attributes PLMOutlinerView::titleAttributesForRow(int row, bool unbold)
{
    QFont font = titleFontForRow(row);
    if (unbold)
        font = platform::FontManager::convertFontToHaveTrait(font, platform::UnboldFontMask);
    QColor colour;
    if (m_outlinerDelegate) {
        if (const std::optional<QColor> answer
            = m_outlinerDelegate->outlineView_titleColorForItem(*this, itemAtRow(row)))
            colour = *answer;
    }
    // Covers both a delegate that gives no colour and one that gives an invalid one.
    if (!colour.isValid())
        colour = platform::textColor();
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    attributes.insert(platform::ForegroundColorAttributeName, colour);
    // The spacing follows the synopsis font even for the title, so both parts of a row get the
    // same line spacing as in synopsisAttributes().
    attributes.insert(platform::ParagraphStyleAttributeName,
        QVariant::fromValue(plmoutlinerview::paragraphStyleSpacedFor(PLMPreferences::defaultOutlinerSynopsisFont())));
    return attributes;
}

platform::Attributes PLMOutlinerView::synopsisAttributes() const
{
    const QFont font = PLMPreferences::defaultOutlinerSynopsisFont();
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    const QColor colour = PLMAppearance::colorForKey(platform::UserDefaults::standard(),
        QStringLiteral("PLMOutlinerSynopsisTextColor"), PLMAppearance::isDarkAppearance(this));
    attributes.insert(platform::ForegroundColorAttributeName, colour.isValid() ? colour : platform::textColor());
    attributes.insert(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(plmoutlinerview::paragraphStyleSpacedFor(font)));
    return attributes;
}

// --- Starting and ending edits ---------------------------------------------------------------------------------------

void PLMOutlinerView::editColumn_row_withEvent_select(int column, int row, const platform::Event* event, bool select)
{
    // A running edit is ended first, so textDidEndEditing() closes it under its own undo setting
    // before the new column's is worked out.
    if (isEditingWithFieldEditor())
        endFieldEditing(platform::OtherTextMovement);
    // Settled before the base class opens the editor, so fieldEditorUndoManager() already answers
    // for the new column.
    m_usesCustomUndoStack = m_outlinerDelegate
        && m_outlinerDelegate->outlineView_shouldUseCustomUndoStackForColumn(*this, column).value_or(false);
    resetUndoStackIfNecessary();
    JXRoundedSelectionOutlineView::editColumn_row_withEvent_select(column, row, event, select);
}

void PLMOutlinerView::resetUndoStackIfNecessary()
{
    // Just a plain no from the delegate keeps the actions; no delegate and no answer both clear
    // them.
    if (m_outlinerDelegate && !m_outlinerDelegate->outlineViewShouldClearUndoStack(*this).value_or(true))
        return;
    m_customUndoManager->removeAllActions();
}

// Called when an edit is over. If the delegate has the actions kept, they stay in the manager, but
// fieldEditorUndoManager() stops handing it out until an edit asks for it again.
void PLMOutlinerView::closeUndoStack()
{
    resetUndoStackIfNecessary();
    m_usesCustomUndoStack = false;
}

platform::UndoManager* PLMOutlinerView::fieldEditorUndoManager(platform::TextView&)
{
    return m_usesCustomUndoStack ? m_customUndoManager.get() : nullptr;
}

// Ends the edit through the base class and, after Tab or Backtab, opens the next cell itself. The
// target is worked out before the edit ends and opened after it.
void PLMOutlinerView::textDidEndEditing(int movement)
{
    if (!isEditingWithFieldEditor()) {
        JXRoundedSelectionOutlineView::textDidEndEditing(movement);
        return;
    }
    // Read now, because they describe the running edit and the base class is about to end it.
    const int column = editedColumn();
    const int row = editedRow();
    platform::Cell* cell = dataCellForColumn(column);
    if (!cell || !cell->isTextFieldCell()) {
        JXRoundedSelectionOutlineView::textDidEndEditing(movement);
        closeUndoStack();
        return;
    }
    // Tab and Backtab go to the next text cell that can be edited, wrapping round the outline.
    const auto candidate = [this](int c) {
        const platform::TableColumn* tableColumn = tableColumnAt(c);
        return tableColumn && !isColumnHidden(c) && tableColumn->editable && tableColumn->dataCell
            && tableColumn->dataCell->isTextFieldCell();
    };
    const int columns = int(tableColumns().size());
    const int rows = numberOfRows();
    int targetRow = -1;
    int targetColumn = -1;
    if (movement == platform::TabTextMovement || movement == platform::BacktabTextMovement) {
        const bool forward = movement == platform::TabTextMovement;
        // Columns can stand on screen in another order than in the model, so the search steps
        // through visual places and turns each back into a logical index.
        const int visual = header()->visualIndex(column);
        for (int v = visual + (forward ? 1 : -1); v >= 0 && v < columns; v += forward ? 1 : -1) {
            if (candidate(header()->logicalIndex(v))) {
                targetRow = row;
                targetColumn = header()->logicalIndex(v);
                break;
            }
        }
        // Nothing was found in the rest of this row, so the search goes on in the next or previous
        // one. With 5 rows, Tab in row 4 leads to row 0 and Backtab in row 0 to row 4.
        if (targetColumn < 0 && rows > 0) {
            targetRow = forward ? (row + 1 >= rows ? 0 : row + 1) : (row <= 0 ? rows - 1 : row - 1);
            if (forward) {
                // The search stops at the column it started from, itself included, because those
                // beyond it have just been ruled out. With a single editable column Tab thus goes
                // down that column.
                for (int v = 0; v <= visual && targetColumn < 0; ++v)
                    targetColumn = candidate(header()->logicalIndex(v)) ? header()->logicalIndex(v) : -1;
            } else {
                for (int v = columns - 1; v >= visual && targetColumn < 0; --v)
                    targetColumn = candidate(header()->logicalIndex(v)) ? header()->logicalIndex(v) : -1;
            }
        }
    }
    const bool moves = targetColumn >= 0 && targetRow >= 0;
    // When this method opens the next cell, the base class gets a neutral movement, so that it
    // does not act on the Tab as well.
    JXRoundedSelectionOutlineView::textDidEndEditing(moves ? platform::OtherTextMovement : movement);
    closeUndoStack();
    // Ending the edit can change the outline, so the row is checked against the current count.
    if (!moves || targetRow >= numberOfRows())
        return;
    platform::TextView* editor = editNeighbour(targetColumn, targetRow);
    const platform::TableColumn* target = tableColumnAt(targetColumn);
    if (!editor || !target || target->identifier != titleColumnIdentifier || titlesOnly() || !editor->textStorage())
        return;
    // In a combined text one part is selected, not both: with the divider at 5 the title, 0 to 5.
    // A divider at 0 means an empty title, and the synopsis from 1 on is selected instead. Without
    // a divider the selection stays as the edit set it.
    const platform::Range divider = rangeOfTitleDividerInAttributedTitleAndSynopsis(*editor->textStorage());
    if (divider.isNotFound())
        return;
    if (divider.location > 0)
        editor->setSelectedRange(platform::Range(0, divider.location));
    else
        editor->setSelectedRange(platform::Range(divider.max(), editor->string().size() - divider.max()));
}

// Selects the row and edits its cell with the text selected. This ends the edit that was running,
// so callers must read what they need from the old editor beforehand. Null means that no edit
// started.
platform::TextView* PLMOutlinerView::editNeighbour(int column, int row)
{
    selectRowIndexes(platform::IndexSet {qsizetype(row)}, false);
    editColumn_row_withEvent_select(column, row, nullptr, true);
    return isEditingWithFieldEditor() ? fieldEditor(false) : nullptr;
}

// --- Commands --------------------------------------------------------------------------------------------------------

std::optional<bool> PLMOutlinerView::fieldEditorDoCommand(
    platform::TextView& editor, const platform::CommandId& command)
{
    // performCommand() sends a command through the editor, which asks here again. Giving no answer
    // lets the editor carry it out; without this the two would call each other endlessly.
    if (m_performingCommand)
        return std::nullopt;
    if (!isEditingWithFieldEditor())
        return JXRoundedSelectionOutlineView::fieldEditorDoCommand(editor, command);
    if (plmoutlinerview::isReturnCommand(command))
        return handleReturn(editor, command);
    if (command == platform::keycommand::centerSelectionInVisibleArea
        || platform::TextView::isMovementCommand(command)) {
        // When the caret stays in its cell, the command is performed here and not left to the
        // editor, so that the scrolling comes after the move. Either way the command is reported
        // as handled.
        if (!handleCursorMovementForTextView_selector(editor, command)) {
            performCommand(editor, command);
            scrollRangeToVisibleInTableView_textView(editor);
        }
        return true;
    }
    return JXRoundedSelectionOutlineView::fieldEditorDoCommand(editor, command);
}

void PLMOutlinerView::performCommand(platform::TextView& editor, const platform::CommandId& command)
{
    m_performingCommand = true;
    editor.doCommand(command);
    m_performingCommand = false;
}

// Return has three outcomes. At the end of a title with no divider it adds one and so opens the
// synopsis, past a divider or in a column with resizable rows it can insert a line break, and
// otherwise the base class decides.
bool PLMOutlinerView::handleReturn(platform::TextView& editor, const platform::CommandId& command)
{
    const platform::Event current = currentEvent();
    const bool keypadEnter
        = current.type == platform::EventType::KeyDown && current.keyCode == platform::KeyCode::KeypadEnter;
    const QString text = editor.string();
    const platform::Range selection = editor.selectedRange();
    if (isEditingTitleColumn() && !titlesOnly()) {
        platform::TextStorage* storage = editor.textStorage();
        const platform::Range divider
            = storage ? rangeOfTitleDividerInAttributedTitleAndSynopsis(*storage) : platform::Range::notFound();
        const QList<platform::Range> changes = editor.rangesForUserTextChange();
        const platform::Range insertion = changes.isEmpty() ? selection : changes.first();
        // The insertion point must be the end of the text: 5 in "Storm", or 0 in an empty title.
        // This comes before the test of m_returnEndsEditing, so Return opens a synopsis even when
        // that is set.
        if (divider.isNotFound() && storage && insertion.location == text.size()) {
            // Shift-Return at the end of a title ends the edit; Return opens the synopsis.
            if (current.modifierFlags & platform::ModifierFlag::Shift)
                return JXRoundedSelectionOutlineView::fieldEditorDoCommand(editor, command).value_or(false);
            // While this is set, fieldEditorShouldChangeText() skips its divider checks and notes
            // no ranges, and fieldEditorTextDidChange() leaves the new line break unstyled.
            m_isAddingTitleDivider = true;
            if (editor.shouldChangeTextInRange(insertion, QStringLiteral("\n"))) {
                const QFont font = titleFontForRow(editedRow());
                // A title shown without bold gets its own font back now that it has a synopsis.
                if (platform::UserDefaults::standard().boolForKey(plmoutlinerview::removeBoldKey) && !text.isEmpty())
                    storage->addAttribute(platform::FontAttributeName, font, platform::Range(0, text.size()));
                platform::Attributes attributes;
                attributes.insert(platform::FontAttributeName, font);
                storage->replaceCharacters(insertion, platform::AttributedString(QStringLiteral("\n"), attributes));
                editor.didChangeText();
                // The break must be marked before the caret moves. After "Storm" the divider is at
                // 5 and the caret goes to 6, and fieldEditorDidChangeSelection() then finds the
                // divider just before it and switches typing to the synopsis look.
                storage->addAttribute(PLMTitleDivider, true, platform::Range(insertion.location, 1));
                editor.setSelectedRange(platform::Range(insertion.location + 1, 0));
            }
            m_isAddingTitleDivider = false;
            return true;
        }
        // A line break goes in just past the divider. With the divider at 5, Return at 5 or before
        // goes to the base class, so the title gets no break, while at 6 it starts a new line in
        // the synopsis.
        if (m_returnEndsEditing || keypadEnter || divider.isNotFound() || selection.location <= divider.location)
            return JXRoundedSelectionOutlineView::fieldEditorDoCommand(editor, command).value_or(false);
        editor.insertNewline();
        return true;
    }
    // Reached for the other columns, and for the title column when it shows titles alone. Where
    // rows can be resized Return adds a line, while the keypad's Enter goes to the base class.
    const platform::TableColumn* column = tableColumnAt(editedColumn());
    if (!m_returnEndsEditing && column && m_outlinerDelegate
        && m_outlinerDelegate->identifiersForColumnsThatAllowRowResizing().contains(column->identifier)) {
        if (keypadEnter)
            return JXRoundedSelectionOutlineView::fieldEditorDoCommand(editor, command).value_or(false);
        editor.insertNewline();
        return true;
    }
    return JXRoundedSelectionOutlineView::fieldEditorDoCommand(editor, command).value_or(false);
}

// True means that the command is used up, usually by moving the edit to another row; false leaves
// the caret to move within its cell.
bool PLMOutlinerView::handleCursorMovementForTextView_selector(
    platform::TextView& editor, const platform::CommandId& command)
{
    if (!isEditingWithFieldEditor())
        return false;
    const int row = editedRow();
    const int column = editedColumn();
    const int rows = numberOfRows();
    const QString text = editor.string();
    const qsizetype s = editor.selectedRange().location;
    platform::LayoutManager* layout = editor.layoutManager();
    platform::TextContainer* container = editor.textContainer();
    if (!layout || !container)
        return false;
    namespace k = platform::keycommand;
    const bool up = command == k::moveUp;
    const bool down = command == k::moveDown;
    if (up || down) {
        if ((up && row == 0) || (down && row >= rows - 1))
            return false;
        // Up leaves the cell just from its first line. A long paragraph wraps, so both the
        // paragraph's end and the laid-out line's end are found and the nearer one is the limit.
        // In "Storm\nIt rains" the limit is at most 5, so from 7 the caret moves within the cell.
        if (up && s != 0 && !text.isEmpty()) {
            qsizetype firstParagraphEnd = 0;
            while (firstParagraphEnd < text.size() && !plmoutlinerview::isParagraphEnd(text.at(firstParagraphEnd)))
                ++firstParagraphEnd;
            platform::Range firstLine;
            layout->lineFragmentRectForGlyphAtIndex(0, &firstLine);
            const qsizetype firstLineEnd = firstLine.max() > firstParagraphEnd ? firstParagraphEnd : firstLine.max();
            if (s > firstParagraphEnd || s > firstLineEnd)
                return false;
        }
        // The mirror case: Down leaves just from the last line. In "Storm\nIt rains" the last
        // paragraph starts at 6, so from 3 the caret stays in the cell.
        if (down && s != text.size() && !text.isEmpty()) {
            qsizetype lastParagraphStart = text.size();
            while (lastParagraphStart > 0 && !plmoutlinerview::isParagraphEnd(text.at(lastParagraphStart - 1)))
                --lastParagraphStart;
            platform::Range lastLine;
            layout->lineFragmentRectForGlyphAtIndex(std::max<qsizetype>(0, text.size() - 1), &lastLine);
            // A text that ends in a break has an empty line after it, which belongs to no
            // character. That line counts as the last one, so Down from the line above it stays in
            // the cell.
            if (plmoutlinerview::isParagraphEnd(text.back()))
                lastLine = platform::Range(text.size(), 0);
            if (s < lastParagraphStart || s < lastLine.location)
                return false;
        }
        // Where the caret stands on screen, to stand there again in the row above or below.
        const QRectF caret = layout->insertionPointRectForCharacterIndex(s, false);
        // Kept in window coordinates and taken before editNeighbour() ends this edit, because the
        // next cell lies elsewhere and has its own origin.
        const QPointF caretInWindow
            = editor.mapTo(window(), (caret.topLeft() + editor.textContainerOrigin()).toPoint());
        platform::TextView* next = editNeighbour(column, up ? row - 1 : row + 1);
        // The old edit is over by now, so the command is reported as handled even though no new
        // editor opened.
        if (!next)
            return true;
        const QString nextText = next->string();
        if (nextText.isEmpty() || !next->layoutManager() || !next->textContainer())
            return true;
        platform::LayoutManager* nextLayout = next->layoutManager();
        // The used area is complete once the text is laid out, and going up needs its bottom edge.
        nextLayout->ensureLayoutForTextContainer(*next->textContainer());
        const QRectF used = nextLayout->usedRectForTextContainer(*next->textContainer());
        QPointF point = QPointF(next->mapFrom(window(), caretInWindow.toPoint())) - next->textContainerOrigin();
        // The horizontal place is kept. The height is set just inside the text, in its last line
        // when coming from below and in its first when coming from above.
        point.setY(up ? used.bottom() - 2.0 : used.top() + 2.0);
        double fraction = 0;
        qsizetype index = nextLayout->characterIndexForPoint(point, *next->textContainer(), &fraction);
        // A point in the right half of a character puts the caret after it. Going down, a
        // paragraph end is not passed, since the caret would land on the following line.
        if (fraction > 0.5 && index < nextText.size() && (up || !plmoutlinerview::isParagraphEnd(nextText.at(index))))
            ++index;
        next->setSelectedRange(platform::Range(std::clamp<qsizetype>(index, 0, nextText.size()), 0));
        scrollRangeToVisibleInTableView_textView(*next);
        return true;
    }
    // Into the row before or after, and there to its edge when the command goes to one.
    const bool toStart = command == k::moveToBeginningOfParagraph || command == k::moveToBeginningOfDocument;
    const bool toEnd = command == k::moveToEndOfParagraph || command == k::moveToEndOfDocument;
    const bool left = command == k::moveLeft || command == k::moveWordLeft || toStart;
    const bool right = command == k::moveRight || command == k::moveWordRight || toEnd;
    // From the start of row 3, Left puts the caret at the end of row 2. An empty row needs no
    // caret placed.
    if (left && row > 0 && s == 0) {
        platform::TextView* next = editNeighbour(column, row - 1);
        if (!next || next->string().isEmpty())
            return true;
        next->setSelectedRange(platform::Range(next->string().size(), 0));
        // The command is run again in the new cell, so from its end the caret goes on to the start
        // of the paragraph or the whole text.
        if (toStart)
            performCommand(*next, command);
        scrollRangeToVisibleInTableView_textView(*next);
        return true;
    }
    // The same in the other direction: from the end of the text to the start of the next row, and
    // on to an end if the command asks for one.
    if (right && row < rows - 1 && s == text.size()) {
        platform::TextView* next = editNeighbour(column, row + 1);
        if (!next || next->string().isEmpty())
            return true;
        next->setSelectedRange(platform::Range(0, 0));
        if (toEnd)
            performCommand(*next, command);
        scrollRangeToVisibleInTableView_textView(*next);
        return true;
    }
    return false;
}

// Brings the selection or caret into view by moving the vertical scroll bar; the horizontal one is
// left alone.
void PLMOutlinerView::scrollRangeToVisibleInTableView_textView(platform::TextView& editor)
{
    platform::LayoutManager* layout = editor.layoutManager();
    if (!layout || !editor.textContainer())
        return;
    const platform::Range selection = editor.selectedRange();
    // An empty selection covers no glyphs and would have no bounds, so the caret's own rectangle
    // is used.
    QRectF rect = selection.length > 0 ? layout->boundingRectForGlyphRange(selection, *editor.textContainer())
                                       : layout->insertionPointRectForCharacterIndex(selection.location, false);
    if (rect.height() <= 0)
        return;
    rect.translate(editor.textContainerOrigin());
    const QRect inViewport(editor.mapTo(viewport(), rect.topLeft().toPoint()), rect.size().toSize());
    // A top of -12 lowers the bar's value by 12. A bottom of 310 in a viewport 300 high raises it
    // by 10. A rectangle already inside moves nothing.
    QScrollBar* bar = verticalScrollBar();
    if (inViewport.top() < 0)
        bar->setValue(bar->value() + inViewport.top());
    else if (inViewport.bottom() > viewport()->height())
        bar->setValue(bar->value() + inViewport.bottom() - viewport()->height());
}

// --- Guarding the divider and the look of typed text -----------------------------------------------------------

std::optional<bool> PLMOutlinerView::fieldEditorShouldChangeText(
    platform::TextView& editor, const QList<platform::Range>& ranges, const std::optional<QStringList>& replacements)
{
    // Attribute changes (the font panel, pasted styles) would mix the two parts' looks.
    if (!replacements)
        return false;
    // Ranges from the change before are dropped; those noted below are read by
    // fieldEditorTextDidChange().
    m_editedTextRanges.clear();
    const auto base = [&] {
        return JXRoundedSelectionOutlineView::fieldEditorShouldChangeText(editor, ranges, replacements).value_or(true);
    };
    if (m_isAddingTitleDivider)
        return base();
    platform::TextStorage* storage = editor.textStorage();
    const qsizetype length = editor.string().size();
    // Emptying the whole text is allowed although it may hold the divider, as no part is left to
    // keep apart.
    if (ranges.size() == 1 && ranges.first() == platform::Range(0, length) && replacements->value(0).isEmpty()) {
        m_editedTextRanges.push_back({ranges.first(), platform::Range(0, 0)});
        return true;
    }
    const platform::Range divider
        = storage ? rangeOfTitleDividerInAttributedTitleAndSynopsis(*storage) : platform::Range::notFound();
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const platform::Range range = ranges[i];
        const QString replacement = replacements->value(i);
        // With the divider at 5, location 3 with length 4 holds it. Typing at 5 with length 0 does
        // not, as it goes in before the divider, and neither does a range from 6 on.
        const bool holdsDivider
            = !divider.isNotFound() && range.location <= divider.location && range.max() > divider.location;
        if (holdsDivider) {
            // Only deleting a divider that ends the text (an empty synopsis) may touch it.
            const bool endsText
                = ranges.size() == 1 && range.length == 1 && replacement.isEmpty() && range.location + 1 == length;
            if (!endsText)
                return false;
            // Without the divider the row is a title with no synopsis and may lose its bold. This
            // is done before the break is deleted, while the divider's location still gives the
            // title's length.
            if (unboldsTitleWithoutSynopsis(editedRow()) && divider.location > 0) {
                const QFont unbold = platform::FontManager::convertFontToHaveTrait(
                    titleFontForRow(editedRow()), platform::UnboldFontMask);
                storage->addAttribute(platform::FontAttributeName, unbold, platform::Range(0, divider.location));
            }
        }
        // Keeps the old range and the one its replacement will fill: "ab" typed over location 6,
        // length 3 is noted as location 6, length 2. A deletion leaves length 0, which is passed
        // over when styling.
        m_editedTextRanges.push_back({range, platform::Range(range.location, replacement.size())});
    }
    return base();
}

void PLMOutlinerView::fieldEditorTextDidChange(platform::TextView& editor)
{
    platform::TextStorage* storage = editor.textStorage();
    // Marked text is an input method's unfinished composition, so it is not styled and the
    // outliner's delegate is not told yet.
    if (editor.hasMarkedText() || !storage) {
        JXRoundedSelectionOutlineView::fieldEditorTextDidChange(editor);
        return;
    }
    const qsizetype length = storage->length();
    // Text outside a combined title gets just the paragraph style, and just in a cell that wraps.
    if (m_isAddingTitleDivider || !isEditingTitleColumn() || titlesOnly()) {
        const auto* cell = dynamic_cast<const platform::TextFieldCell*>(dataCellForColumn(editedColumn()));
        if (cell && cell->wraps()) {
            const QVariant style
                = QVariant::fromValue(plmoutlinerview::paragraphStyleSpacedFor(PLMPreferences::defaultOutlinerFont()));
            for (const EditedTextRange& edited : m_editedTextRanges) {
                const platform::Range range = platform::clampRange(edited.newRange, length);
                if (range.length > 0)
                    storage->addAttribute(platform::ParagraphStyleAttributeName, style, range);
            }
        }
    } else {
        // Looked up before the loop takes the attribute off the typed text; it tells whether the
        // title may be shown without bold.
        const platform::Range divider = rangeOfTitleDividerInAttributedTitleAndSynopsis(*storage);
        for (const EditedTextRange& edited : m_editedTextRanges) {
            const platform::Range range = platform::clampRange(edited.newRange, length);
            if (range.length == 0)
                continue;
            // Typed text never becomes a divider; it takes the look of the part it lands in.
            storage->removeAttribute(PLMTitleDivider, range);
            // Looked up again because text typed beside the divider can pick up its attribute and
            // change the run found above. With the divider at 5, text at 6 gets the synopsis look
            // and text at 2 the title's.
            const platform::Range dividerNow = rangeOfTitleDividerInAttributedTitleAndSynopsis(*storage);
            if (!dividerNow.isNotFound() && range.location >= dividerNow.location)
                storage->setAttributes(synopsisAttributes(), range);
            else
                storage->setAttributes(titleAttributesForRow(editedRow(),
                                           divider.isNotFound() && unboldsTitleWithoutSynopsis(editedRow())),
                    range);
        }
    }
    JXRoundedSelectionOutlineView::fieldEditorTextDidChange(editor);
    // The delegate is told last, when the text has its final look.
    if (m_outlinerDelegate)
        m_outlinerDelegate->outlineViewEditedTextDidChange(*this);
}

// Typed text takes its look from the character before the caret, which after the divider would be
// the title's look and the marker itself. The synopsis attributes are set there instead, so an
// empty synopsis is typed in its own font. The location is tested first, as at 0 there is no
// character before the caret.
void PLMOutlinerView::fieldEditorDidChangeSelection(platform::TextView& editor)
{
    const platform::Range selection = editor.selectedRange();
    const platform::TextStorage* storage = editor.textStorage();
    if (storage && selection.length == 0 && selection.location > 0 && selection.location <= storage->length()
        && storage->string().at(selection.location - 1) == u'\n'
        && storage->attribute(PLMTitleDivider, selection.location - 1).isValid())
        editor.setTypingAttributes(synopsisAttributes());
    JXRoundedSelectionOutlineView::fieldEditorDidChangeSelection(editor);
}
