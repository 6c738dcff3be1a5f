// Editing a card's title and text on the board: the editors laid over the card, the keys that walk the fields,
// and handing the edited strings to the data source.
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/corkboard/JXCorkboardViewEditorDelegate.h"

#include "framework/corkboard/JXCardTitleEditor.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextKeyCommandIds.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {

// Picks the label colour by the plain average of red, green and blue, not by perceived brightness.
// Yellow (1, 1, 0) averages 0.67 and gets black; pure green (0, 1, 0) averages 0.33 and gets
// white.
QColor contrastingLabelColor(const QColor& background)
{
    const QColor rgb = background.toRgb();
    return (rgb.redF() + rgb.greenF() + rgb.blueF()) / 3.0 < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// The container counts as being within itself, and a null widget is within nothing, so callers can
// pass the current focus widget without checking it first.
bool isWithin(const QWidget* widget, const QWidget* container)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

} // namespace

// An empty string stands for "no identifier", whether the data source is missing, the index is
// negative or the data source gives none. The index is not checked against the number of cards
// here.
QString JXCorkboardView::identifierForCardAtIndex(qsizetype index) const
{
    if (!m_dataSource || index < 0)
        return {};
    return m_dataSource->corkboardView_identifierForCardAtIndex(const_cast<JXCorkboardView&>(*this), index)
        .value_or(QString());
}

// Finds where the edited card is now, without changing m_editedCardIndex. If card 3 is being
// edited and one card is inserted before it, index 3 yields another identifier and the search
// returns 4. The result is -1 when nothing is being edited or the card is gone. Without an
// identifier the stored index comes back unverified, so callers still check it against
// numberOfCards().
qsizetype JXCorkboardView::currentEditedCardIndex() const
{
    if (m_editedCardIndex < 0 || m_editedCardIdentifier.isEmpty())
        return m_editedCardIndex;
    // Cards inserted or removed before the edited one move it; its identifier finds it again.
    if (identifierForCardAtIndex(m_editedCardIndex) == m_editedCardIdentifier)
        return m_editedCardIndex;
    // The whole board is searched from the start, so if two cards shared an identifier the lower
    // index would win.
    for (qsizetype i = 0, count = numberOfCards(); i < count; ++i)
        if (identifierForCardAtIndex(i) == m_editedCardIdentifier)
            return i;
    return -1;
}

void JXCorkboardView::followEditedCardAfterReload()
{
    if (m_editedCardIndex < 0)
        return;
    // The upper bound matters for a card without an identifier: its old index is returned as it
    // was and may now lie past the end. When the card can't be found, removeEditors() drops the
    // typed string instead of writing it to some other card.
    const qsizetype index = currentEditedCardIndex();
    if (index < 0 || index >= numberOfCards()) {
        removeEditors();
        return;
    }
    m_editedCardIndex = index;
}

// The answer is an optional inside an optional: the outer one is empty when the data source gives
// no answer, the inner one when the card has no title. An empty string still counts as a title, so
// a blank title can be edited.
bool JXCorkboardView::cardHasTitle(qsizetype index) const
{
    if (!m_dataSource || index < 0 || index >= numberOfCards())
        return false;
    const auto title = m_dataSource->corkboardView_titleForCardAtIndex(const_cast<JXCorkboardView&>(*this), index);
    return title && title->has_value();
}

bool JXCorkboardView::cardHasText(qsizetype index) const
{
    if (!m_dataSource || index < 0 || index >= numberOfCards())
        return false;
    const auto text = m_dataSource->corkboardView_textForCardAtIndex(const_cast<JXCorkboardView&>(*this), index);
    return text && text->has_value();
}

// Common start of a title or text edit. The identifier is recorded together with the index,
// because currentEditedCardIndex() needs both to follow the card when others are inserted or
// removed.
void JXCorkboardView::beginEditingCard(qsizetype index)
{
    m_editedCardIndex = index;
    m_editedCardIdentifier = identifierForCardAtIndex(index);
    scrollCardAtIndexToVisible(index);
    createEditorsIfNecessary();
    // The delegate's existence doubles as the mark that the event filters are installed, so this
    // runs once per view. Without the filters eventFilter() would see neither the loss of focus
    // that commits an edit nor the keys that walk the fields.
    if (!m_editorDelegate) {
        m_editorDelegate = std::make_unique<EditorDelegate>(*this);
        indexCardTextEditor()->setDelegate(m_editorDelegate.get());
        indexCardTextEditor()->installEventFilter(this);
        m_indexCardTitleEditor->installEventFilter(this);
    }
}

// Lays the title field over the card and gives it the focus. From then on the edit ends through
// commitTitleEdit(), or through removeEditors() if the card disappears.
void JXCorkboardView::editCardTitleAtIndex_select(qsizetype index, bool select)
{
    if (index < 0 || index >= numberOfCards())
        return;
    if (select && !isCardAtIndexSelected(index))
        selectCardIndexes_byExtendingSelection_bringToFront({index}, false, true);
    // The selection has already changed at this point, so a card without a title is still selected
    // although no editor opens. The check also allows the nested optional below to be unwrapped
    // directly.
    if (!cardHasTitle(index))
        return;
    const QString title = m_dataSource->corkboardView_titleForCardAtIndex(*this, index)->value();
    beginEditingCard(index);
    m_editingTitle = true;
    const platform::Attributes& attributes = isImageCardAtIndex(index) ? m_imageTitleAttributes : m_textTitleAttributes;
    QRectF frame = titleEditorFrameForCardAtIndex(index);
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    QFont font = fontValue.isValid() ? fontValue.value<QFont>() : m_indexCardTitleEditor->font();
    // The frame goes in as the original rectangle and is overwritten with the adjusted one, so the
    // geometry and the wrapping test below both use the adjusted frame.
    if (m_titlesShrinkToFit)
        font = editedTitleFontForTitle_fromFont_originalEditorRect_adjustedRect(title, font, frame, &frame);
    JXCardTitleEditor& editor = *m_indexCardTitleEditor;
    editor.setGeometry(frame.toAlignedRect());
    // The board draws a point as a pixel; the field shows the title at the size the card draws it.
    if (font.pointSizeF() > 0)
        font.setPixelSize(std::max(1, qRound(font.pointSizeF())));
    // A font sized in pixels reports a point size of -1 and is used as it is. A 12.4-point font
    // becomes 12 pixels, and the lower limit of 1 keeps a tiny size from rounding to 0, which Qt
    // does not accept.
    editor.setFont(font);
    const QColor background = colorForCardAtIndex(index);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, contrastingLabelColor(background));
    editor.setPalette(palette);
    editor.setText(title);
    // A two-line title wider than the field wraps to its second line; any other stays on one line and
    // scrolls sideways.
    const double titleWidth = QFontMetricsF(editor.font()).horizontalAdvance(title);
    editor.setWraps(m_usesTwoLineTitles && titleWidth > frame.width());
    // Qt hides a widget when it gets a new parent, so show() has to come after setParent(), and
    // the focus is requested once the field is visible.
    editor.setParent(this);
    editor.show();
    editor.selectAll();
    editor.setFocus(Qt::OtherFocusReason);
}

// Lays the text editor over the card. The point is in window coordinates and places the caret; a
// null point, as when the fields are walked by key, leaves the whole text selected.
void JXCorkboardView::editCardTextAtIndex_select_cursorPoint(qsizetype index, bool select, QPointF windowPoint)
{
    if (index < 0 || index >= numberOfCards())
        return;
    if (select && !isCardAtIndexSelected(index))
        selectCardIndexes_byExtendingSelection_bringToFront({index}, false, true);
    if (!cardHasText(index))
        return;
    const QString text = m_dataSource->corkboardView_textForCardAtIndex(*this, index)->value();
    beginEditingCard(index);
    m_editingTitle = false;
    const QRectF frame = textEditorRectForCardAtIndex(index);
    JXLinedTextView& editor = *indexCardTextEditor();
    // The scroll view is what gets placed on the board; the text editor sits inside it and may
    // grow taller than the card.
    m_indexCardTextScrollView->setGeometry(frame.toAlignedRect());
    editor.setMinSize(QSizeF(frame.width(), minimumTextHeight()));
    const QColor background = colorForCardAtIndex(index);
    editor.setBackgroundColor(background);
    editor.setDrawsLines(m_drawsLines);
    editor.setDrawsTextOnLine(m_drawsTextOnLine);
    editor.setLineColor(m_lineColor);
    editor.setString(text);
    editor.setTypingAttributes(m_textAttributes);
    const QVariant fontValue = m_textAttributes.value(platform::FontAttributeName);
    if (fontValue.isValid())
        editor.setFont(fontValue.value<QFont>());
    editor.setTextColor(contrastingLabelColor(background));
    // The size is fitted after the string and font are set, since both decide how tall the text
    // is.
    editor.sizeToFit();
    editor.selectAll();
    // One undo stack serves the text of every card. Emptying it after the new string is loaded
    // keeps undo from bringing back text that belongs to the card edited before.
    m_indexCardUndoManager->removeAllActions();
    m_indexCardTextScrollView->setParent(this);
    m_indexCardTextScrollView->show();
    editor.setFocus(Qt::OtherFocusReason);
    if (!windowPoint.isNull()) {
        // The caret goes to the nearer side of the clicked glyph.
        QPointF point = editor.mapFrom(window(), windowPoint.toPoint());
        if (window() == nullptr || !editor.window())
            point = windowPoint;
        // The layout manager looks up glyphs in the text container's coordinates, so the
        // container's origin inside the editor is taken off first.
        point -= editor.textContainerOrigin();
        double fraction = 0;
        platform::LayoutManager* layout = editor.layoutManager();
        if (layout && editor.textContainer()) {
            const qsizetype glyph = layout->glyphIndexForPoint(point, *editor.textContainer(), &fraction);
            qsizetype caret = layout->characterIndexForGlyphAtIndex(glyph);
            if (fraction > 0.5)
                ++caret;
            // A click on the right half of the last glyph of a 10-character text gives 10, the
            // position after the end, which is allowed. In an empty text the caret stays at 0.
            caret = std::clamp<qsizetype>(caret, 0, editor.string().size());
            editor.setSelectedRange(platform::Range {caret, 0});
        }
    }
}

// Chooses the field to edit. Without an event the title is preferred to the text. With one, a card
// that has both opens the text only for a click inside the text rectangle, and the title for a
// click elsewhere; a card with a single field opens that field wherever it was clicked.
void JXCorkboardView::editCardAtIndex_withEvent_select(qsizetype index, const QMouseEvent* event, bool select)
{
    if (index < 0 || index >= numberOfCards())
        return;
    const bool title = cardHasTitle(index);
    // Image cards are treated as having no text to edit, even if the data source supplies one.
    const bool text = !isImageCardAtIndex(index) && cardHasText(index);
    if (!event) {
        if (title)
            editCardTitleAtIndex_select(index, select);
        else if (text)
            editCardTextAtIndex_select_cursorPoint(index, select);
        return;
    }
    const QPointF location = event->position();
    // The event's position is relative to the board, which suits the test against the text
    // rectangle, but the text edit expects window coordinates.
    const QPointF cursor = text ? QPointF(mapTo(window(), location.toPoint())) : QPointF();
    const QRectF textRect = textRectForCardAtIndex(index);
    const auto inText = [&] {
        return location.x() >= textRect.left() && location.x() < textRect.right() && location.y() >= textRect.top()
            && location.y() < textRect.bottom();
    };
    if (title && text) {
        if (inText())
            editCardTextAtIndex_select_cursorPoint(index, select, cursor);
        else
            editCardTitleAtIndex_select(index, select);
    } else if (title) {
        editCardTitleAtIndex_select(index, select);
    } else if (text) {
        editCardTextAtIndex_select_cursorPoint(index, select, cursor);
    }
}

// The title field must hold the focus itself, whereas for the text the focus may be on any widget
// inside the scroll view.
bool JXCorkboardView::editorHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus
        && ((m_indexCardTitleEditor && focus == m_indexCardTitleEditor.get())
            || (m_indexCardTextScrollView && isWithin(focus, m_indexCardTextScrollView.get())));
}

// Moving the focus to the board sends the editor a FocusOut, which eventFilter() turns into a
// commit that resets m_editedCardIndex to -1. Callers that still need the card's index must copy
// it before calling this.
void JXCorkboardView::endEditingFromKeyboard()
{
    if (m_editedCardIndex < 0)
        return;
    // The focus leaving the editor commits; an editor without the focus (a hidden window) commits here.
    setFocus(Qt::OtherFocusReason);
    if (m_editedCardIndex >= 0) {
        if (m_editingTitle)
            commitTitleEdit();
        else
            commitTextEdit();
    }
}

// Writes the title to the data source and takes the field off the board. m_committing blocks a
// second run: hiding a focused field causes another FocusOut, which would otherwise commit again
// halfway through.
void JXCorkboardView::commitTitleEdit()
{
    if (m_committing || m_editedCardIndex < 0)
        return;
    m_committing = true;
    // The index is looked up again because cards may have moved since the edit began. If the card
    // no longer exists this is -1, and the typed title is dropped.
    const qsizetype index = currentEditedCardIndex();
    JXCardTitleEditor& editor = *m_indexCardTitleEditor;
    if (index >= 0 && index < numberOfCards() && m_dataSource)
        m_dataSource->corkboardView_setTitle_forCardAtIndex(*this, editor.text(), index);
    // Whatever became of the card, the editor leaves the board.
    if (editor.parentWidget() == this) {
        editor.hide();
        editor.setParent(nullptr);
    }
    editor.clear();
    m_editedCardIndex = -1;
    m_editedCardIdentifier.clear();
    // The board takes the focus only if nothing has it or the field still does. If the user has
    // clicked into another widget, that widget keeps it.
    if (!hasFocus() && (!QApplication::focusWidget() || QApplication::focusWidget() == &editor))
        setFocus(Qt::OtherFocusReason);
    update();
    m_committing = false;
}

// Text counterpart of commitTitleEdit(), with the same guard and the same handling of a vanished
// card. The string is handed over before the editor is emptied.
void JXCorkboardView::commitTextEdit()
{
    if (m_committing || m_editedCardIndex < 0)
        return;
    m_committing = true;
    const qsizetype index = currentEditedCardIndex();
    JXLinedTextView& editor = *indexCardTextEditor();
    if (index >= 0 && index < numberOfCards() && m_dataSource)
        m_dataSource->corkboardView_setText_forCardAtIndex(*this, editor.string(), index);
    if (m_indexCardTextScrollView->parentWidget() == this) {
        m_indexCardTextScrollView->hide();
        m_indexCardTextScrollView->setParent(nullptr);
    }
    editor.setString(QString());
    // With the stack emptied, undo can't reach back into an edit that has already been written.
    m_indexCardUndoManager->removeAllActions();
    m_editedCardIndex = -1;
    m_editedCardIdentifier.clear();
    if (!hasFocus() && (!QApplication::focusWidget() || isWithin(QApplication::focusWidget(), &editor)))
        setFocus(Qt::OtherFocusReason);
    update();
    m_committing = false;
}

// Ends an edit without writing anything to the data source. Setting m_committing first keeps the
// FocusOut caused by hiding an editor from being taken for a commit. The null checks allow a call
// before the editors have been created.
void JXCorkboardView::removeEditors()
{
    m_committing = true;
    if (m_indexCardTitleEditor) {
        if (m_indexCardTitleEditor->parentWidget() == this) {
            m_indexCardTitleEditor->hide();
            m_indexCardTitleEditor->setParent(nullptr);
        }
        m_indexCardTitleEditor->clear();
    }
    if (m_indexCardTextScrollView && m_indexCardTextScrollView->parentWidget() == this) {
        m_indexCardTextScrollView->hide();
        m_indexCardTextScrollView->setParent(nullptr);
    }
    if (JXLinedTextView* editor = indexCardTextEditor())
        editor->setString(QString());
    if (m_indexCardUndoManager)
        m_indexCardUndoManager->removeAllActions();
    m_editedCardIndex = -1;
    m_editedCardIdentifier.clear();
    m_committing = false;
}

// Return and keypad Enter, Tab and Shift-Tab in the text: the fields are walked title, text, next title ...
bool JXCorkboardView::textEditorCommand(const platform::CommandId& command, bool keypadEnter)
{
    // Copied because endEditingFromKeyboard() resets m_editedCardIndex, while the walks below
    // still need their starting card.
    const qsizetype s = m_editedCardIndex;
    const qsizetype n = numberOfCards();
    if (s < 0 || n <= 0)
        return false;
    if (command == platform::keycommand::insertNewline) {
        if (m_returnEndsEditing || keypadEnter) {
            endEditingFromKeyboard();
            return true;
        }
        // False leaves the key to the text view, which then inserts a line break.
        return false;
    }
    if (command == platform::keycommand::insertTab) {
        // The walk starts at the next card, wraps from the last to the first, and tries a card's
        // title before its text. With three cards and the text of card 1 being edited, it looks at
        // card 2, then card 0, and stops on coming back to 1.
        qsizetype c = s + 1 < n ? s + 1 : 0;
        endEditingFromKeyboard();
        for (;;) {
            if (cardHasTitle(c)) {
                editCardTitleAtIndex_select(c, true);
                return true;
            }
            if (cardHasText(c) && !isImageCardAtIndex(c)) {
                editCardTextAtIndex_select_cursorPoint(c, true);
                return true;
            }
            c = c + 1 < n ? c + 1 : 0;
            if (c == s)
                return false;
        }
    }
    if (command == platform::keycommand::insertBacktab) {
        // Going backwards, the card's own title comes first, then the text and title of the cards
        // before it. From the text of card 0 of three the order is title 0, text 2, title 2, text
        // 1, title 1, text 0.
        qsizetype c = s;
        endEditingFromKeyboard();
        for (;;) {
            if (cardHasTitle(c)) {
                editCardTitleAtIndex_select(c, true);
                return true;
            }
            c = c > 0 ? c - 1 : n - 1;
            if (cardHasText(c) && !isImageCardAtIndex(c)) {
                editCardTextAtIndex_select_cursorPoint(c, true);
                return true;
            }
            if (c == s)
                return false;
        }
    }
    return false;
}

bool JXCorkboardView::titleEditorCommand(const platform::CommandId& command, bool keypadEnter)
{
    const qsizetype s = m_editedCardIndex;
    const qsizetype n = numberOfCards();
    if (s < 0 || n <= 0)
        return false;
    auto textOf = [&](qsizetype c) { return cardHasText(c) && !isImageCardAtIndex(c); };
    if (command == platform::keycommand::insertNewline) {
        // The commit comes first, since the text edit that may follow overwrites the stored index
        // and identifier. On a card without text the second call returns early and the edit has
        // simply ended.
        endEditingFromKeyboard();
        // Return goes on to the card's text; keypad Enter only ends the edit.
        if (!keypadEnter)
            editCardTextAtIndex_select_cursorPoint(s, true);
        return true;
    }
    if (command == platform::keycommand::insertTab) {
        // From a title the card's own text is next, then the following card's title and text. A
        // lone card with a title and no text wraps round to itself and opens its title again.
        qsizetype c = s;
        endEditingFromKeyboard();
        for (;;) {
            if (textOf(c)) {
                editCardTextAtIndex_select_cursorPoint(c, true);
                return true;
            }
            c = c + 1 < n ? c + 1 : 0;
            if (cardHasTitle(c)) {
                editCardTitleAtIndex_select(c, true);
                return true;
            }
            if (c == s)
                return false;
        }
    }
    if (command == platform::keycommand::insertBacktab) {
        // The field before a title is the text of the previous card, then that card's title. From
        // card 0 of three the walk begins at card 2.
        qsizetype c = s > 0 ? s - 1 : n - 1;
        endEditingFromKeyboard();
        for (;;) {
            if (textOf(c)) {
                editCardTextAtIndex_select_cursorPoint(c, true);
                return true;
            }
            if (cardHasTitle(c)) {
                editCardTitleAtIndex_select(c, true);
                return true;
            }
            c = c > 0 ? c - 1 : n - 1;
            if (c == s)
                return false;
        }
    }
    return false;
}

// Watches both editors for loss of focus and for the keys that end or walk an edit. FocusOut is
// passed on after the commit so the editor can still react to it; the handled keys are swallowed.
bool JXCorkboardView::eventFilter(QObject* watched, QEvent* event)
{
    const bool title = m_indexCardTitleEditor && watched == m_indexCardTitleEditor.get();
    const bool text = m_indexCardTextEditor && watched == m_indexCardTextEditor.data();
    if ((title || text) && m_editedCardIndex >= 0) {
        if (event->type() == QEvent::FocusOut && !m_committing) {
            const auto* focus = static_cast<QFocusEvent*>(event);
            // Another window becoming active (a popover, a panel) or a popup of the editor keeps the edit
            // open: each window keeps its own focus widget. A move inside the window commits.
            if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason) {
                // The flag has to match the editor that lost the focus, so that a FocusOut from
                // one editor never writes the contents of the other.
                if (title && m_editingTitle)
                    commitTitleEdit();
                else if (text && !m_editingTitle)
                    commitTextEdit();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool keypadEnter = key->key() == Qt::Key_Enter;
            // Stays null for a key that is of no interest here. Shift-Tab may arrive as
            // Key_Backtab or as Key_Tab with the Shift modifier, and both mean the same step back;
            // Tab with Control or Alt is left alone.
            platform::CommandId command;
            if (key->key() == Qt::Key_Return || keypadEnter)
                command = platform::keycommand::insertNewline;
            else if (key->key() == Qt::Key_Backtab
                || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
                command = platform::keycommand::insertBacktab;
            else if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                command = platform::keycommand::insertTab;
            if (!command.isNull()) {
                if (title) {
                    if (titleEditorCommand(command, keypadEnter))
                        return true;
                    // A walk that found no field has still ended the edit; the key goes no further.
                    return true;
                }
                // In the text, Return without the setting is a line break (the text view's own command);
                // keypad Enter always ends the edit.
                if (command != platform::keycommand::insertNewline || keypadEnter || m_returnEndsEditing) {
                    // The result is ignored on purpose: even if the walk found no field, the key
                    // is consumed, so no tab character ends up in the text.
                    textEditorCommand(command, keypadEnter);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The commit writes through m_dataSource, so the data source must still be set when the board is
// hidden; without one the typed string is dropped.
void JXCorkboardView::hideEvent(QHideEvent* event)
{
    // A board leaving the screen (its window closing, its pane switched) commits an open edit first.
    if (m_editedCardIndex >= 0)
        endEditingFromKeyboard();
    QWidget::hideEvent(event);
}
