/*
 * Edits the text of a multi-line table cell in place, handing Return and Tab to the helpers shared
 * with the one-line cell field and keeping the insertion point visible by moving the table's
 * scroll bars. Key presses come through event, which sends Tab and Back-Tab straight to
 * keyPressEvent; other keys take the text edit's usual route there. Both typing, through
 * textChanged, and the movement keys end in scrollSelectionToVisibleInTableView, which does
 * nothing while the field has no enclosing table.
 */
#include "framework/controls/JXWrappingTableCellTextField.h"

#include "framework/controls/JXTableCellTextField.h"
#include "platform/appkit/ItemTableView.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

// The keys that move the insertion point (the "move" commands and centring the selection).
bool movesInsertionPoint(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

JXWrappingTableCellTextField::JXWrappingTableCellTextField(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setProperty("handlesEditingKeys", true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(false);
    // Typing keeps the insertion point in view, after the text has been laid out again.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { scrollSelectionToVisibleInTableView(); });
}

platform::ItemTableView* JXWrappingTableCellTextField::enclosingTableView() const
{
    return JXTableCellTextField::enclosingTableViewOf(*this);
}

void JXWrappingTableCellTextField::scrollSelectionToVisibleInTableView()
{
    platform::ItemTableView* table = enclosingTableView();
    if (!table)
        return;
    const QRect caret = cursorRect();
    // A caret without height gives no rectangle to bring into view, so the table stays where it
    // is.
    if (caret.height() <= 0)
        return;
    // A table that scrolls by rows cannot show part of a row taller than itself: it scrolls by points.
    if (table->verticalScrollMode() != QAbstractItemView::ScrollPerPixel)
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The caret is in the field's viewport coordinates and has to be mapped to the table's
    // viewport before it is compared with the visible area. With the caret's bottom at 215 and the
    // viewport's at 199, the bar moves on by 16. A caret reaching past both edges is aligned to
    // the bottom one.
    QWidget* tableViewport = table->viewport();
    const QRect inTable(viewport()->mapTo(tableViewport, caret.topLeft()), caret.size());
    const QRect visible = tableViewport->rect();
    QScrollBar* vertical = table->verticalScrollBar();
    if (inTable.bottom() > visible.bottom())
        vertical->setValue(vertical->value() + inTable.bottom() - visible.bottom());
    else if (inTable.top() < visible.top())
        vertical->setValue(vertical->value() + inTable.top() - visible.top());
    QScrollBar* horizontal = table->horizontalScrollBar();
    if (inTable.right() > visible.right())
        horizontal->setValue(horizontal->value() + inTable.right() - visible.right());
    else if (inTable.left() < visible.left())
        horizontal->setValue(horizontal->value() + inTable.left() - visible.left());
}

bool JXWrappingTableCellTextField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both keys go to keyPressEvent before the base class's event can use them for moving the
        // focus; returning true marks them as handled.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void JXWrappingTableCellTextField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A line break is typed with a modifier; Return alone ends the editing as in a one-line cell.
        if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
            insertPlainText(QStringLiteral("\n"));
            return;
        }
        JXTableCellTextField::endEditingAndFocusTable(*this);
        return;
    case Qt::Key_Tab:
        // Shift with a plain Tab key goes backwards, just as Back-Tab does below.
        JXTableCellTextField::moveEditing(
            *this, event->modifiers() & Qt::ShiftModifier ? false : true, m_allowsTabbing);
        return;
    case Qt::Key_Backtab:
        JXTableCellTextField::moveEditing(*this, false, m_allowsTabbing);
        return;
    default:
        break;
    }
    // The base class moves the insertion point first, so that the scrolling afterwards measures
    // the new caret position. Text changes need no call here, since textChanged makes it.
    QPlainTextEdit::keyPressEvent(event);
    if (movesInsertionPoint(*event))
        scrollSelectionToVisibleInTableView();
}
