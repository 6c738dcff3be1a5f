// The margin as a focusable view: its keys, scrolling, tool tips and the redisplay when the focus moves.
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextViewCommandIds.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/TextView.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>
#include <iterator>

namespace jxtextcommentsviewkeyboard {

// The margin's own key table: keys that stand for its commands.
enum class Command {
    None,
    OpenCard,
    NextKeyView,
    PreviousKeyView,
    MoveUp,
    MoveDown,
    ExtendUp,
    ExtendDown,
    Collapse,
    Expand,
    FirstCard,
    LastCard,
    ScrollToTop,
    ScrollToBottom,
    PageUp,
    PageDown,
    Delete,
    Cancel
};

// Only the arrows up and down look at Shift, and only Home and End look at Control. The other keys
// give the same command whatever modifier is held, so Ctrl+Down is still MoveDown. None tells
// keyPressEvent that the margin has no use for the key.
Command commandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return Command::OpenCard;
    case Qt::Key_Tab:
        return Command::NextKeyView;
    case Qt::Key_Backtab:
        return Command::PreviousKeyView;
    case Qt::Key_Up:
        return shift ? Command::ExtendUp : Command::MoveUp;
    case Qt::Key_Down:
        return shift ? Command::ExtendDown : Command::MoveDown;
    case Qt::Key_Left:
        return Command::Collapse;
    case Qt::Key_Right:
        return Command::Expand;
    case Qt::Key_Home:
        return control ? Command::FirstCard : Command::ScrollToTop;
    case Qt::Key_End:
        return control ? Command::LastCard : Command::ScrollToBottom;
    case Qt::Key_PageUp:
        return Command::PageUp;
    case Qt::Key_PageDown:
        return Command::PageDown;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return Command::Delete;
    case Qt::Key_Escape:
        return Command::Cancel;
    default:
        return Command::None;
    }
}

} // namespace jxtextcommentsviewkeyboard

void JXTextCommentsView::keyPressEvent(QKeyEvent* event)
{
    using jxtextcommentsviewkeyboard::Command;
    switch (jxtextcommentsviewkeyboard::commandForKey(event->key(), event->modifiers())) {
    case Command::OpenCard:
        insertNewline();
        break;
    // QWidget::event tries the focus chain itself for a plain Tab or Backtab, so the two cases
    // here are reached when that found no widget to go to, or when Ctrl or Alt is held.
    case Command::NextKeyView:
        focusNextPrevChild(true);
        break;
    case Command::PreviousKeyView:
        focusNextPrevChild(false);
        break;
    case Command::MoveUp:
        moveUpModifyingSelection(false);
        break;
    case Command::MoveDown:
        moveDownModifyingSelection(false);
        break;
    case Command::ExtendUp:
        moveUpModifyingSelection(true);
        break;
    case Command::ExtendDown:
        moveDownModifyingSelection(true);
        break;
    case Command::Collapse:
        moveLeft();
        break;
    case Command::Expand:
        moveRight();
        break;
    case Command::FirstCard:
        moveToBeginningOfDocument();
        break;
    case Command::LastCard:
        moveToEndOfDocument();
        break;
    case Command::ScrollToTop:
        scrollToBeginningOfDocument();
        break;
    case Command::ScrollToBottom:
        scrollToEndOfDocument();
        break;
    case Command::PageUp:
        scrollPageUp();
        break;
    case Command::PageDown:
        scrollPageDown();
        break;
    case Command::Delete:
        runCommand(jxcommand::removeSelectedComments, nullptr);
        break;
    case Command::Cancel:
        cancelOperation();
        break;
    // Returns before the accept() below, so the base class can ignore the key and it travels on to
    // the parent widget.
    case Command::None:
        QWidget::keyPressEvent(event);
        return;
    }
    // A key from the table counts as used even if its command had nothing to do, such as Return
    // with no card selected. It does not reach the parent.
    event->accept();
}

void JXTextCommentsView::insertNewline()
{
    // Without this test the begin() of an empty set would be dereferenced below. With several
    // cards selected the first one opens.
    if (m_selectedCommentIndexes.isEmpty())
        return;
    editCommentAtIndex_select_cursorPoint(*m_selectedCommentIndexes.begin(), true, QPointF());
}

void JXTextCommentsView::cancelOperation()
{
    makeTextViewFirstResponderAndKey(true);
}

// --- Moving the selection

void JXTextCommentsView::moveUpModifyingSelection(bool extend)
{
    const qsizetype count = numberOfComments();
    if (count == 0) {
        platform::beep();
        return;
    }
    // With nothing selected, Up starts from the last card: of 5 cards it takes index 4. Otherwise
    // it goes one above the first selected card, so {2, 3} leads to 1. At the top the result is
    // held at 0. Without a selection there is nothing to extend, so Shift is dropped.
    qsizetype target = count - 1;
    if (!m_selectedCommentIndexes.isEmpty())
        target = std::max<qsizetype>(0, *m_selectedCommentIndexes.begin() - 1);
    else
        extend = false;
    // At the top with just card 0 selected the target is that same card, and the text selection
    // and scroll position stay untouched. A selection of {0, 1} differs from {0}, so it goes on.
    if (m_selectedCommentIndexes == platform::IndexSet {target})
        return;
    selectCommentIndexes_byExtendingSelection(platform::IndexSet {target}, extend);
    // Reads the member after the selection call above, so the text follows the selection as it now
    // stands, while the indicator goes to the card just reached.
    selectTextWithCommentsAtIndexes_findIndicatorIndex(m_selectedCommentIndexes, target);
    scrollCommentAtIndexToVisible(target);
}

void JXTextCommentsView::moveDownModifyingSelection(bool extend)
{
    const qsizetype count = numberOfComments();
    if (count == 0) {
        platform::beep();
        return;
    }
    // Down mirrors Up: it starts at the first card when nothing is selected, else goes one below
    // the last selected card. With 5 cards {1, 3} leads to 4, and {4} gives min(4, 5), again 4,
    // which ends at the test below.
    qsizetype target = 0;
    if (!m_selectedCommentIndexes.isEmpty())
        target = std::min(count - 1, *std::prev(m_selectedCommentIndexes.end()) + 1);
    if (m_selectedCommentIndexes == platform::IndexSet {target})
        return;
    selectCommentIndexes_byExtendingSelection(platform::IndexSet {target}, extend);
    selectTextWithCommentsAtIndexes_findIndicatorIndex(m_selectedCommentIndexes, target);
    scrollCommentAtIndexToVisible(target);
}

void JXTextCommentsView::collapseOrExpandSelection(bool collapse)
{
    bool changed = false;
    // Walks a copy of the set, because the delegate called inside the loop may change the
    // selection.
    for (qsizetype index : platform::IndexSet(m_selectedCommentIndexes)) {
        const JXCommentRef comment = commentAtIndex(index);
        // Cards already in the wanted state are passed over, so the delegate hears of real changes
        // only.
        if (!comment || comment->isCollapsed() == collapse)
            continue;
        comment->setCollapsed(collapse);
        changed = true;
        if (m_delegate) {
            if (collapse)
                m_delegate->textCommentsView_didCollapseCommentAtIndex(*this, index);
            else
                m_delegate->textCommentsView_didExpandCommentAtIndex(*this, index);
        }
    }
    // One reload serves all changed cards. It runs after the delegate calls, so the delegate is
    // told while the margin still has its earlier layout.
    if (changed)
        reloadData();
}

void JXTextCommentsView::moveLeft()
{
    collapseOrExpandSelection(true);
}

void JXTextCommentsView::moveRight()
{
    collapseOrExpandSelection(false);
}

// Unlike scrollToBeginningOfDocument, this moves the selection, and the text selection with it,
// instead of just the view. moveToEndOfDocument does the same for the last card.
void JXTextCommentsView::moveToBeginningOfDocument()
{
    if (numberOfComments() == 0) {
        platform::beep();
        return;
    }
    selectCommentIndexes_byExtendingSelection(platform::IndexSet {0}, false);
    selectTextWithCommentAtIndex(0);
    scrollCommentAtIndexToVisible(0);
}

void JXTextCommentsView::moveToEndOfDocument()
{
    const qsizetype count = numberOfComments();
    if (count == 0) {
        platform::beep();
        return;
    }
    selectCommentIndexes_byExtendingSelection(platform::IndexSet {count - 1}, false);
    selectTextWithCommentAtIndex(count - 1);
    scrollCommentAtIndexToVisible(count - 1);
}

// --- Scrolling

QRectF JXTextCommentsView::visibleRectInView() const
{
    // Inside a scroll view the visible part comes from the scroll view, else from Qt's visible
    // region. The scrolling commands and the tool tips both build on this rectangle.
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(this))
        return scrollView->documentVisibleRect();
    return QRectF(visibleRegion().boundingRect());
}

// Keeps the size and horizontal position of the visible part and changes its top only. Without an
// enclosing scroll view nothing happens.
void JXTextCommentsView::scrollVisibleRectTo(double y)
{
    QRectF visible = visibleRectInView();
    visible.moveTop(y);
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(this))
        scrollView->scrollRectToVisible(this, visible);
}

void JXTextCommentsView::scrollToBeginningOfDocument()
{
    scrollVisibleRectTo(0);
}

void JXTextCommentsView::scrollToEndOfDocument()
{
    // The top that puts the last stretch in view: a margin 1000 high with 300 visible scrolls to
    // 700.
    scrollVisibleRectTo(height() - visibleRectInView().height());
}

void JXTextCommentsView::scrollPageUp()
{
    const QRectF visible = visibleRectInView();
    // Stops at the top edge: from 200 with 300 visible the difference is -100, so 0 is used.
    scrollVisibleRectTo(std::max(0.0, visible.y() - visible.height()));
}

void JXTextCommentsView::scrollPageDown()
{
    const QRectF visible = visibleRectInView();
    // A step of one visible height, cut back near the end. With a height of 1000 and 300 visible,
    // going down from 500 gives 800, whose lower edge of 1100 lies past the end, so 700 is used.
    double y = visible.y() + visible.height();
    if (y + visible.height() > height())
        y = height() - visible.height();
    scrollVisibleRectTo(y);
}

// --- Focus and tool tips

void JXTextCommentsView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // update() just queues painting, so calling it after the base class costs no second repaint.
    update();
}

void JXTextCommentsView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// Gives text for a collapsed card only. An empty string means no tip, which is also the answer
// when there is no comment at the index.
QString JXTextCommentsView::toolTipForCommentAtIndex(qsizetype index) const
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment || !comment->isCollapsed())
        return {};
    // The drawing form: line and paragraph separators as line feeds.
    QString text = comment->string();
    text.replace(QChar(QChar::LineSeparator), u'\n').replace(QChar(QChar::ParagraphSeparator), u'\n');
    return text;
}

bool JXTextCommentsView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // A point outside the visible part is turned into index -1, so a card that is scrolled out
        // of view shows no tip.
        const qsizetype index = visibleRectInView().contains(help->pos()) ? indexOfCommentAtPoint(help->pos()) : -1;
        const QString tip = toolTipForCommentAtIndex(index);
        // Hides a tip left from another card. The event is ignored but still reported as handled,
        // so the base class does not go on to show a tip of its own.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The rectangle makes Qt take the tip away once the pointer leaves the card.
            // toAlignedRect rounds outwards, so the whole card is covered.
            QToolTip::showText(help->globalPos(), tip, this, rectOfCommentAtIndex(index).toAlignedRect());
        }
        return true;
    }
    return QWidget::event(event);
}
