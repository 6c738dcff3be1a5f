// Working with the cards: selection, the mouse, dragging a card out, expanding, collapsing, removing and
// the in-place editor.
#include "framework/notes/JXTextCommentsView.h"

#include "framework/notes/JXCommentsEditor.h"
#include "framework/text/JXForwardedEvents.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace jxtextcommentsviewcards {

// A click that moves no further than this is still a click; beyond it the card is dragged.
constexpr double dragThreshold = 2.0;

// The largest drag payload read back (a card's text with pictures stays far below).
constexpr qsizetype maximumPayloadSize = 16 * 1024 * 1024;

// Returns -1 for an empty set. That value would pass a test against numberOfComments(), so the
// callers check for emptiness separately.
qsizetype lastIndex(const platform::IndexSet& indexes)
{
    return indexes.isEmpty() ? -1 : *std::prev(indexes.end());
}

qsizetype firstIndex(const platform::IndexSet& indexes)
{
    return indexes.isEmpty() ? -1 : *indexes.begin();
}

// Each axis is judged on its own, not the distance: a move of (2, 2) is still a click, a move of
// (2.5, 0) is a drag.
bool movedBeyondThreshold(QPointF from, QPointF to)
{
    return std::abs(to.x() - from.x()) > dragThreshold || std::abs(to.y() - from.y()) > dragThreshold;
}

// Typing in a card has its own undo stack while the card is open; completions are the host's to offer.
class EditorDelegate : public platform::TextViewDelegate {
public:
    // Both arguments are kept as references. The view passes itself and its own
    // m_commentUndoManager, so the delegate must not be used after the view is gone.
    EditorDelegate(JXTextCommentsView& view, platform::UndoManager& undoManager)
        : m_view(view)
        , m_undoManager(undoManager)
    {
    }
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override
    {
        // The comparison keeps the card's undo stack from being handed to another text view.
        // endEditingCommitting() empties that stack when the card closes.
        return &textView == m_view.commentEditor() ? &m_undoManager : nullptr;
    }
    std::optional<QStringList> textViewCompletionsForPartialWordRange(platform::TextView& textView,
        const QStringList& words, platform::Range partialWordRange, qsizetype* indexOfSelectedItem) override
    {
        JXCommentsEditor* editor = m_view.commentEditor();
        // Without a host delegate, or for another text view, nullopt means that this class has no
        // completions of its own to give.
        if (&textView != editor || !m_view.delegate())
            return std::nullopt;
        return m_view.delegate()->textCommentsView_completions_forPartialWordRange_editor_indexOfSelectedItem(
            m_view, words, partialWordRange, *editor, indexOfSelectedItem);
    }

private:
    JXTextCommentsView& m_view;
    platform::UndoManager& m_undoManager;
};

// Whether the focus went to a view in a popover of another window (a completion or a link panel's
// popover): the card stays open then.
bool focusWentToPopoverOf(const QWidget* view)
{
    const QWidget* focus = QApplication::focusWidget();
    // While no widget has the focus, the active window is looked at instead, since a popover can
    // be active without a focused child.
    const QWidget* target = focus ? focus->window() : QApplication::activeWindow();
    return target && target != view->window() && platform::Popover::isPopoverWindow(target);
}

void runQDrag(JXTextCommentsView& view, std::unique_ptr<QMimeData> data, const platform::Image& image, QPointF hotSpot)
{
    // QDrag must live on the heap, and Qt disposes of it after the drag. It also takes over the
    // mime data, hence the release() below.
    auto* drag = new QDrag(&view);
    drag->setMimeData(data.release());
    const QImage pixels = image.rasterised(image.size().toSize());
    if (!pixels.isNull())
        drag->setPixmap(QPixmap::fromImage(pixels));
    drag->setHotSpot(hotSpot.toPoint());
    // Copy and move are both offered, with copy as the default. The call returns when the drag has
    // ended.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

} // namespace jxtextcommentsviewcards

using jxtextcommentsviewcards::firstIndex;
using jxtextcommentsviewcards::lastIndex;

// --- Selection

void JXTextCommentsView::redisplayComments(const platform::IndexSet& indexes)
{
    for (qsizetype index : indexes) {
        // The bounds check is needed: setCurrentTrackedCommentIndex() passes -1 for "no card", and
        // an older selection can name cards that have no rectangle now.
        if (index >= 0 && index < m_commentRects.size())
            update(m_commentRects.at(index).toAlignedRect());
    }
}

void JXTextCommentsView::selectCommentIndexes_byExtendingSelection(
    const std::optional<platform::IndexSet>& indexes, bool extend)
{
    platform::IndexSet selection;
    // No set, or one holding -1 or NotFound, leaves the selection empty even when extend is true.
    // Otherwise extending {1} by {3} gives {1, 3}, and replacing gives {3}.
    if (indexes && !indexes->contains(-1) && !indexes->contains(platform::Range::NotFound)) {
        selection = extend ? m_selectedCommentIndexes : platform::IndexSet();
        for (qsizetype index : *indexes)
            selection.add(index);
    }
    if (selection == m_selectedCommentIndexes)
        return;
    // The old set is kept until the new one is stored, so that cards leaving the selection are
    // repainted as well as those joining it.
    const platform::IndexSet previous = m_selectedCommentIndexes;
    m_selectedCommentIndexes = selection;
    redisplayComments(previous);
    redisplayComments(selection);
}

void JXTextCommentsView::selectAll()
{
    selectCommentIndexes_byExtendingSelection(platform::IndexSet::range(0, m_commentRects.size()), false);
}

void JXTextCommentsView::deselectAll()
{
    selectCommentIndexes_byExtendingSelection(std::nullopt, false);
}

void JXTextCommentsView::selectTextWithCommentAtIndex(qsizetype index)
{
    platform::TextView* view = textView();
    // The cast is how the margin learns whether the storage can hold comments at all. With a plain
    // text storage, or no text view, the method does nothing.
    const auto* commented = view ? dynamic_cast<const JXCommentedTextStorageMethods*>(view->textStorage()) : nullptr;
    const JXCommentRef comment = commentAtIndex(index);
    if (!commented || !comment)
        return;
    const platform::Range anchor = commented->rangeOfComment(comment);
    if (anchor.isNotFound() || anchor.length == 0)
        return;
    view->setSelectedRange(anchor);
    view->scrollRangeToVisible(anchor);
    view->showFindIndicatorForRange(anchor);
}

void JXTextCommentsView::selectTextWithCommentsAtIndexes_findIndicatorIndex(
    const platform::IndexSet& indexes, qsizetype findIndex)
{
    platform::TextView* view = textView();
    const auto* commented = view ? dynamic_cast<const JXCommentedTextStorageMethods*>(view->textStorage()) : nullptr;
    // The highest index is enough to check the upper bound for the whole set. One index beyond the
    // cards cancels the call for all of them.
    if (!commented || indexes.isEmpty() || lastIndex(indexes) >= numberOfComments())
        return;
    QList<platform::Range> ranges;
    // The indicator starts as the text's present selection, read before it is replaced. It stays
    // so when findIndex is not in the set or its comment has no range in the text.
    platform::Range indicator = view->selectedRange();
    for (qsizetype index : indexes) {
        const platform::Range anchor = commented->rangeOfComment(commentAtIndex(index));
        if (anchor.isNotFound() || anchor.length == 0)
            continue;
        ranges.append(anchor);
        if (index == findIndex)
            indicator = anchor;
    }
    // An empty list is not passed on: if no card has a range, the text selection stays as it was.
    if (!ranges.isEmpty())
        view->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    view->scrollRangeToVisible(indicator);
    view->showFindIndicatorForRange(indicator);
}

void JXTextCommentsView::selectTextWithCommentsAtIndexes(const platform::IndexSet& indexes)
{
    // The find indicator goes to the lowest index of the set.
    selectTextWithCommentsAtIndexes_findIndicatorIndex(indexes, firstIndex(indexes));
}

// --- Navigation

void JXTextCommentsView::goToComment(const JXCommentRef& comment)
{
    const qsizetype index = indexOfComment(comment);
    if (index < 0 || index >= numberOfComments()) {
        platform::beep();
        return;
    }
    // The selection is replaced, not extended, so the card gone to ends up as the single selected
    // one.
    selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
    scrollCommentAtIndexToVisible(index);
}

void JXTextCommentsView::goToComment_expandingIfNecessary(const JXCommentRef& comment, bool expand)
{
    goToComment(comment);
    // goToComment() has already beeped for an unknown comment; the index is looked up again here
    // just to decide about expanding.
    const qsizetype index = indexOfComment(comment);
    if (expand && comment && comment->isCollapsed() && index >= 0)
        expandCommentAtIndex(index);
}

void JXTextCommentsView::goToAndEditComment(const JXCommentRef& comment)
{
    const qsizetype index = indexOfComment(comment);
    if (index < 0 || index >= numberOfComments()) {
        platform::beep();
        return;
    }
    if (window())
        window()->activateWindow();
    // Taking the focus makes an editor still open on another card lose it, and eventFilter() then
    // commits that card. This has to come before the editor is filled with the new one.
    setFocus(Qt::OtherFocusReason);
    selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
    scrollCommentAtIndexToVisible(index);
    // The null point stands for "no click": the card is scrolled into view and its whole text is
    // selected.
    editCommentAtIndex_select_cursorPoint(index, true, QPointF());
}

// --- Expanding and collapsing

bool JXTextCommentsView::isCommentAtIndexExpanded(qsizetype index) const
{
    const JXCommentRef comment = commentAtIndex(index);
    // A missing card counts as not expanded. toggleCollapsed() then passes its index to
    // expandCommentAtIndex(), which finds no comment and returns.
    return comment && !comment->isCollapsed();
}

void JXTextCommentsView::expandCommentAtIndex(qsizetype index)
{
    const JXCommentRef comment = commentAtIndex(index);
    // A card that is already open ends here, so the delegate hears of real changes and not of
    // repeated calls.
    if (!comment || !comment->isCollapsed())
        return;
    comment->setCollapsed(false);
    // The reload comes before the delegate call, with the index as it was passed in. expandAll()
    // and collapseAll() do it the other way round: they notify for each changed card and reload
    // once at the end.
    reloadData();
    if (m_delegate)
        m_delegate->textCommentsView_didExpandCommentAtIndex(*this, index);
}

void JXTextCommentsView::collapseCommentAtIndex(qsizetype index)
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment || comment->isCollapsed())
        return;
    comment->setCollapsed(true);
    reloadData();
    if (m_delegate)
        m_delegate->textCommentsView_didCollapseCommentAtIndex(*this, index);
}

void JXTextCommentsView::toggleCollapsed()
{
    // The loop runs over a copy, because each step reloads the margin and calls the delegate while
    // the loop is still going.
    const platform::IndexSet selection = m_selectedCommentIndexes;
    for (qsizetype index : selection) {
        if (isCommentAtIndexExpanded(index))
            collapseCommentAtIndex(index);
        else
            expandCommentAtIndex(index);
    }
}

void JXTextCommentsView::expandAll()
{
    // An open card is committed before the list is fetched, so the states are changed on the list
    // as it stands after the edit.
    endEditing();
    const QList<JXCommentRef> list = comments();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.at(i)->isCollapsed())
            continue;
        list.at(i)->setCollapsed(false);
        if (m_delegate)
            m_delegate->textCommentsView_didExpandCommentAtIndex(*this, i);
    }
    reloadData();
}

void JXTextCommentsView::collapseAll()
{
    // As in expandAll(), the open card is committed first; an editor must not stay over a card
    // that is about to be folded.
    endEditing();
    const QList<JXCommentRef> list = comments();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i)->isCollapsed())
            continue;
        list.at(i)->setCollapsed(true);
        if (m_delegate)
            m_delegate->textCommentsView_didCollapseCommentAtIndex(*this, i);
    }
    reloadData();
}

// --- Removing

void JXTextCommentsView::removeCommentAtIndex(qsizetype index)
{
    platform::TextView* view = textView();
    auto* commented = view ? dynamic_cast<JXCommentedTextStorageMethods*>(view->textStorage()) : nullptr;
    // The comment is held by reference from here on, so the later steps do not depend on the index
    // still pointing at it after endEditing() has reloaded the margin.
    const JXCommentRef comment = commentAtIndex(index);
    if (!commented || !comment)
        return;
    endEditing();
    if (m_selectedCommentIndexes.contains(index)) {
        platform::IndexSet reduced = m_selectedCommentIndexes;
        reduced.remove(index);
        selectCommentIndexes_byExtendingSelection(reduced, false);
    }
    platform::TextStorage& storage = *view->textStorage();
    // The range is looked up after endEditing(), since committing the card goes through
    // setText_forCommentAtIndex() first. The length check below keeps a range past the end of the
    // text from being edited.
    const platform::Range anchor = commented->rangeOfComment(comment);
    if (anchor.isNotFound() || anchor.length == 0 || anchor.max() > storage.length())
        return;
    // The text itself goes only if it is a footnote's marker and nothing else. With "*" as the
    // marker, a footnote on "*" loses that character, while one on "word" loses the comment and
    // keeps the word.
    const bool deletesAnchor = !m_footnoteMarker.isEmpty() && comment->isFootnote()
        && QStringView(storage.string()).mid(anchor.location, anchor.length) == m_footnoteMarker;
    // The text view can refuse the change. An empty string announces a deletion, nullopt a change
    // that leaves the characters alone.
    if (!view->shouldChangeTextInRange(anchor, deletesAnchor ? std::optional<QString>(QString()) : std::nullopt))
        return;
    // The bracket joins both edits into one change for the layout. The comment is removed first,
    // while the range still covers its characters; deleting the marker makes the range stale.
    storage.beginEditing();
    commented->removeCommentsAtRange(anchor);
    if (deletesAnchor)
        storage.replaceCharacters(anchor, QString());
    storage.endEditing();
    view->didChangeText();
    platform::Attributes typing = view->typingAttributes();
    // Without this, text typed next would carry the removed comment on. Link and tooltip are
    // dropped along with it, but a link without a comment attribute is left alone.
    if (typing.contains(JXCommentAttributeName)) {
        typing.remove(JXCommentAttributeName);
        typing.remove(platform::LinkAttributeName);
        typing.remove(platform::ToolTipAttributeName);
        view->setTypingAttributes(typing);
    }
    // While undoing, the name is left alone, so that the undo manager keeps the one it has for the
    // action.
    if (!view->undoManager()->isUndoing())
        view->undoManager()->setActionName(platform::localized("Remove Comment"));
}

void JXTextCommentsView::removeCommentsAtIndexes(const platform::IndexSet& indexes)
{
    platform::TextView* view = textView();
    auto* commented = view ? dynamic_cast<JXCommentedTextStorageMethods*>(view->textStorage()) : nullptr;
    if (!commented || indexes.isEmpty() || lastIndex(indexes) >= numberOfComments())
        return;
    endEditing();
    // The selection shrinks when every card to be removed is part of it: from {1, 2}, removing {2}
    // leaves {1}. If one of them is not selected, the selection is left as it is.
    bool selectionHoldsAll = true;
    for (qsizetype index : indexes)
        selectionHoldsAll = selectionHoldsAll && m_selectedCommentIndexes.contains(index);
    if (selectionHoldsAll) {
        platform::IndexSet reduced = m_selectedCommentIndexes;
        for (qsizetype index : indexes)
            reduced.remove(index);
        selectCommentIndexes_byExtendingSelection(reduced, false);
    }

    platform::TextStorage& storage = *view->textStorage();
    const bool hasMarker = !m_footnoteMarker.isEmpty();
    // One comment to remove: its range, the text that will stand there afterwards, and whether the
    // characters go. All of these are gathered before the text changes.
    struct Removal {
        platform::Range range;
        QString replacement;
        bool deletesAnchor = false;
    };
    std::vector<Removal> removals;
    for (qsizetype index : indexes) {
        const JXCommentRef comment = commentAtIndex(index);
        const platform::Range anchor = comment ? commented->rangeOfComment(comment) : platform::Range::notFound();
        if (anchor.isNotFound() || anchor.length == 0 || anchor.max() > storage.length())
            continue;
        const QString text = storage.string().mid(anchor.location, anchor.length);
        const bool deletesAnchor = hasMarker && comment->isFootnote() && text == m_footnoteMarker;
        // An anchor that stays is announced with its own text as the replacement, so there is one
        // replacement per range even when markers and commented words are mixed.
        removals.push_back({anchor, deletesAnchor ? QString() : text, deletesAnchor});
    }
    if (removals.empty())
        return;
    // The list need not follow the text: working from the highest location down keeps the ranges still to
    // come where they were when a marker before them is deleted.
    std::sort(removals.begin(), removals.end(),
        [](const Removal& a, const Removal& b) { return a.range.location < b.range.location; });
    // Both lists are filled from the sorted removals, so entry n of one belongs to entry n of the
    // other.
    QList<platform::Range> ranges;
    QStringList replacements;
    for (const Removal& removal : removals) {
        ranges.append(removal.range);
        replacements.append(removal.replacement);
    }
    // With no footnote marker set, nothing can be deleted, and the whole change is announced as
    // one that leaves the characters alone.
    if (!view->shouldChangeTextInRanges(ranges, hasMarker ? std::optional<QStringList>(replacements) : std::nullopt))
        return;
    storage.beginEditing();
    // With one-character markers at 5 and 20, the one at 20 goes first and 5 is still right. In
    // the other order, the second marker would have moved to 19.
    for (auto removal = removals.rbegin(); removal != removals.rend(); ++removal) {
        commented->removeCommentsAtRange(removal->range);
        if (removal->deletesAnchor)
            storage.replaceCharacters(removal->range, QString());
    }
    storage.endEditing();
    view->didChangeText();
    if (!view->undoManager()->isUndoing())
        view->undoManager()->setActionName(
            platform::localized(indexes.count() == 1 ? "Remove Comment" : "Remove Comments"));
}

// --- In-place editing

void JXTextCommentsView::editCommentAtIndex_select_cursorPoint(qsizetype index, bool select, QPointF point)
{
    const JXCommentRef comment = commentAtIndex(index);
    // This is the gate for all ways into the editor: a missing card or a margin that is not
    // editable opens nothing.
    if (!comment || !isEditable())
        return;
    if (select && !m_selectedCommentIndexes.contains(index))
        selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
    // Expanding reloads the margin, so it has to happen before the text rectangle is read below.
    if (comment->isCollapsed())
        expandCommentAtIndex(index);
    m_editedCommentIndex = index;
    // After a click the card is not scrolled, since the click point was measured at the present
    // position. A point of exactly (0, 0) counts as no point.
    if (point.isNull())
        scrollCommentAtIndexToVisible(index);
    const QRectF textRect = textRectForCommentAtIndex(index);
    // The editor is built at the first edit and then kept: endEditingCommitting() hides and
    // empties it but does not destroy it. What differs from card to card is therefore set below
    // this block, on each opening.
    if (!m_commentEditor) {
        // The editor's own text system, with the framework's layout manager for the dark text override.
        m_editorStorage = std::make_shared<platform::TextStorage>();
        m_editorLayoutManager = std::make_shared<JXLayoutManager>();
        m_editorLayoutManager->setTextColorOverrideType(m_darkTextOverrideType);
        // The height is unlimited so that text can grow downwards, and the width has a floor of 10
        // for a very narrow margin. The width then follows the editor.
        auto container = std::make_shared<platform::TextContainer>(
            QSizeF(std::max(10.0, textRect.width()), std::numeric_limits<double>::max()));
        container->setWidthTracksTextView(true);
        container->setLineFragmentPadding(0);
        m_editorLayoutManager->addTextContainer(container);
        m_editorStorage->addLayoutManager(m_editorLayoutManager);
        m_commentEditor = std::make_unique<JXCommentsEditor>(container);
        m_editorDelegate = std::make_unique<jxtextcommentsviewcards::EditorDelegate>(*this, m_commentUndoManager);
        m_commentEditor->setDelegate(m_editorDelegate.get());
        m_commentEditor->setRichText(true);
        m_commentEditor->setUsesRuler(false);
        m_commentEditor->setAllowsUndo(true);
        m_commentEditor->setImportsGraphics(false);
        m_commentEditor->setDrawsBackground(false);
        m_commentEditor->setAutoFillBackground(false);
        m_commentEditor->setVerticallyResizable(true);
        m_commentEditor->setHorizontallyResizable(false);
        m_commentEditor->setContinuousSpellCheckingEnabled(m_continuousSpellChecking);
        m_commentEditor->setAutomaticQuoteSubstitutionEnabled(m_automaticQuoteSubstitution);
        m_commentEditor->setAutomaticDashSubstitutionEnabled(m_automaticDashSubstitution);
        // eventFilter() relies on this to see the editor lose the focus and to catch the keypad's
        // Enter.
        m_commentEditor->installEventFilter(this);
        platform::setPostsFrameChangedNotifications(m_commentEditor.get(), true);
    }
    m_commentEditor->setAccessibleName(platform::localized(comment->isFootnote() ? "Footnote" : "Comment"));
    // Comments and footnotes have different default heights, and the same editor serves both, so
    // its least height is worked out anew each time.
    const double minimumHeight = (comment->isFootnote() ? defaultFootnoteHeight() : defaultCommentHeight()) - 34;
    m_commentEditor->setMinSize(QSizeF(10, minimumHeight));
    m_commentEditor->setAttributedString(comment->text());
    m_commentEditor->setScaleFactor(m_scaleFactor);
    m_commentEditor->setGeometry(textRect.toAlignedRect());
    // The whole text is selected, for example (0, 12) for twelve characters. A click point
    // replaces this with an insertion point further down.
    m_commentEditor->setSelectedRange(platform::Range(0, m_commentEditor->textStorage()->length()));
    // These apply to what is typed, so an empty card starts out in the default style of its kind.
    m_commentEditor->setTypingAttributes(
        comment->isFootnote() ? m_defaultFootnoteAttributes : m_defaultCommentAttributes);
    updateCommentsEditorForCurrentAppearance();
    // Being a child of the margin is also the sign of an open editor, tested by endEditing() and
    // the mouse handlers. Qt hides a widget when its parent changes, so show() must follow, and
    // the focus after that.
    m_commentEditor->setParent(this);
    m_commentEditor->show();
    m_commentEditor->setFocus(Qt::MouseFocusReason);
    m_commentEditor->sizeToFit();
    if (!point.isNull()) {
        // The click is carried from the margin to the editor, then to its text container, and
        // there to a character. This needs the text, scale and geometry set above.
        const QPointF inEditor = m_commentEditor->mapFrom(this, point.toPoint());
        const QPointF inContainer = m_commentEditor->containerPointFromViewPoint(inEditor);
        const qsizetype character = m_commentEditor->layoutManager()->characterIndexForInsertionAtPoint(
            inContainer, *m_commentEditor->textContainer());
        m_commentEditor->setSelectedRange(platform::Range(character, 0));
    }
    // The cards are laid out again last, when the editor has its text and its fitted size.
    tile();
    update();
}

void JXTextCommentsView::endEditing()
{
    if (m_editedCommentIndex < 0 || !m_commentEditor || m_commentEditor->parentWidget() != this)
        return;
    // Moving the focus usually commits the card already, through eventFilter(). The call below
    // then finds no edited index and returns; it does the work if the editor did not have the
    // focus. Since the margin now holds the focus, it is not sent on to the text.
    setFocus(Qt::OtherFocusReason);
    endEditingCommitting();
}

void JXTextCommentsView::endEditingCommitting()
{
    if (m_editedCommentIndex < 0 || !m_commentEditor || m_endingEditing)
        return;
    // Hiding the editor can make it lose the focus, which leads back here through eventFilter().
    // The flag stops that second pass before it stores the text again.
    m_endingEditing = true;
    const qsizetype index = m_editedCommentIndex;
    // The card may have gone while it was open; its text is then dropped instead of being written
    // to an index that no longer exists.
    if (index < numberOfComments())
        setText_forCommentAtIndex(platform::AttributedString(*m_commentEditor->textStorage()), index);
    // This must be read before hide(), which moves the focus away from the editor and would spoil
    // the answer.
    const bool focusLost = !QApplication::focusWidget() || QApplication::focusWidget() == m_commentEditor.get();
    m_commentEditor->hide();
    // Without a parent the editor belongs to m_commentEditor alone and no longer counts as open.
    m_commentEditor->setParent(nullptr);
    m_commentEditor->setAttributedString(platform::AttributedString());
    // The stack is emptied after the text is cleared, so that undo in the next card cannot bring
    // back this card's text.
    m_commentUndoManager.removeAllActions();
    m_editedCommentIndex = -1;
    m_endingEditing = false;
    // The focus goes back to the text unless it is on its way elsewhere (a click, the margin itself).
    if (focusLost)
        makeTextViewFirstResponderAndKey(false);
    // The reload comes after the edited index is reset, so the margin is laid out with no card
    // open.
    reloadData();
}

void JXTextCommentsView::updateCommentsEditorForCurrentAppearance()
{
    if (!m_commentEditor)
        return;
    if (m_editorLayoutManager) {
        m_editorLayoutManager->setTextColorOverrideType(m_darkTextOverrideType);
        // In the light appearance an invalid colour is passed, which stands for no override.
        m_editorLayoutManager->setOverrideTextColor(m_usesDarkAppearance ? m_darkTextOverrideColor : QColor());
    }
    m_commentEditor->setInsertionPointColor(m_usesDarkAppearance ? Qt::white : Qt::black);
}

void JXTextCommentsView::setContinuousSpellCheckingEnabled(bool enabled)
{
    // The value is stored even without an editor, because the editor is created at the first edit
    // and takes its settings from these members.
    m_continuousSpellChecking = enabled;
    if (m_commentEditor)
        m_commentEditor->setContinuousSpellCheckingEnabled(enabled);
}

void JXTextCommentsView::setAutomaticQuoteSubstitutionEnabled(bool enabled)
{
    // Stored for an editor still to be created, and passed on at once to an existing one.
    m_automaticQuoteSubstitution = enabled;
    if (m_commentEditor)
        m_commentEditor->setAutomaticQuoteSubstitutionEnabled(enabled);
}

void JXTextCommentsView::setAutomaticDashSubstitutionEnabled(bool enabled)
{
    m_automaticDashSubstitution = enabled;
    if (m_commentEditor)
        m_commentEditor->setAutomaticDashSubstitutionEnabled(enabled);
}

bool JXTextCommentsView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter stays installed between edits; the index check lets events of a closed editor
    // pass untouched.
    if (m_commentEditor && watched == m_commentEditor.get() && m_editedCommentIndex >= 0) {
        if (event->type() == QEvent::FocusOut) {
            const auto* focus = static_cast<QFocusEvent*>(event);
            // A completion list or menu of the editor, or a popover it opened, keeps the edit going; so does
            // another window becoming active (the editor stays its window's focus, as the card stays open).
            if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason
                && !jxtextcommentsviewcards::focusWentToPopoverOf(this))
                endEditingCommitting();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The keypad's Enter closes the card; Return stays a new line in the comment.
            if (key->key() == Qt::Key_Enter && (key->modifiers() & Qt::KeypadModifier)
                && !m_commentEditor->isShowingCompletionList()) {
                // The margin takes the focus first, so the commit leaves it here instead of
                // sending it to the text. The following call does nothing if the loss of focus has
                // already closed the card.
                setFocus(Qt::OtherFocusReason);
                endEditingCommitting();
                // The key is consumed; otherwise the editor would handle it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Mouse

void JXTextCommentsView::setCurrentTrackedCommentIndex(qsizetype index)
{
    if (index == m_currentTrackedCommentIndex)
        return;
    // Both the card left and the card entered are repainted; -1 is skipped in redisplayComments().
    // Qt paints later, so the new index is in place by then.
    redisplayComments(platform::IndexSet {m_currentTrackedCommentIndex, index});
    m_currentTrackedCommentIndex = index;
}

void JXTextCommentsView::hideEvent(QHideEvent* event)
{
    // A closing window (or a hidden host) commits an open card.
    if (m_editedCommentIndex >= 0)
        endEditingCommitting();
    QWidget::hideEvent(event);
}

void JXTextCommentsView::leaveEvent(QEvent* event)
{
    // -1 means that no card is under the mouse.
    setCurrentTrackedCommentIndex(-1);
    QWidget::leaveEvent(event);
}

void JXTextCommentsView::mousePressEvent(QMouseEvent* event)
{
    m_tracking.reset();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF point = event->position();
    const qsizetype index = indexOfCommentAtPoint(point);
    // A press in the card being edited is the editor's own (it lies over the card's text only).
    if (m_editedCommentIndex >= 0 && index == m_editedCommentIndex && m_commentEditor
        && m_commentEditor->parentWidget() == this) {
        // Once: a press the editor ignored comes back here.
        if (!JXForwardedEvents::forwardMouseEvent(
                *this, *event, *m_commentEditor, m_commentEditor->mapFrom(this, point.toPoint())))
            event->ignore();
        return;
    }
    // Any press outside the open editor's card closes it. The explicit commit covers an editor
    // that stayed open through the change of focus.
    setFocus(Qt::MouseFocusReason);
    endEditingCommitting();
    if (numberOfComments() == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press on the triangle or the delete button leaves m_tracking empty, which is how
    // mouseReleaseEvent() knows to look at these two instead of treating it as a click on the
    // card.
    if (index >= 0
        && (disclosureTriangleRectForCommentAtIndex(index).contains(point)
            || deleteButtonRectForCommentAtIndex(index).contains(point)))
        return;
    const quint64 flags = platform::Event::modifierFlagsFromQt(event->modifiers());
    if (index < 0) {
        // A press between the cards clears the selection, unless Shift or Command shows that it is
        // being built up.
        if (!(flags & (platform::ModifierFlag::Shift | platform::ModifierFlag::Command)))
            deselectAll();
        return;
    }
    // Nothing is selected yet: that waits for the release, so a drag leaves the selection alone.
    // Modifiers and the unselected state are those of the press, for clickCommentAtIndex() to use.
    m_tracking = Tracking {index, point, flags, !isCommentAtIndexSelected(index), false};
}

void JXTextCommentsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends press, release, double click, release. The first release selects the card, this
    // event opens the editor, and the last release finds no tracking and does not click the card
    // again.
    m_tracking.reset();
    if (event->button() != Qt::LeftButton || numberOfComments() == 0) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPointF point = event->position();
    const qsizetype index = indexOfCommentAtPoint(point);
    if (m_editedCommentIndex >= 0 && index == m_editedCommentIndex && m_commentEditor
        && m_commentEditor->parentWidget() == this) {
        // Once: a press the editor ignored comes back here.
        if (!JXForwardedEvents::forwardMouseEvent(
                *this, *event, *m_commentEditor, m_commentEditor->mapFrom(this, point.toPoint())))
            event->ignore();
        return;
    }
    if (index >= 0
        && (disclosureTriangleRectForCommentAtIndex(index).contains(point)
            || deleteButtonRectForCommentAtIndex(index).contains(point)))
        return;
    // Unlike a single press, a double click beside the cards deselects whatever modifiers are
    // held.
    if (index < 0) {
        deselectAll();
        return;
    }
    if (!isCommentAtIndexSelected(index))
        selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
    if (isCommentAtIndexSelected(index))
        editCommentAtIndex_select_cursorPoint(index, true, point);
}

void JXTextCommentsView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    // Without a tracked press, or with the left button up, the move is plain hovering and just
    // updates the card under the mouse.
    if (!m_tracking || !(event->buttons() & Qt::LeftButton)) {
        setCurrentTrackedCommentIndex(indexOfCommentAtPoint(point));
        QWidget::mouseMoveEvent(event);
        return;
    }
    Tracking& tracking = *m_tracking;
    if (m_allowsDrags) {
        if (jxtextcommentsviewcards::movedBeyondThreshold(tracking.start, point)) {
            // Index and start are copied because reset() destroys what the reference points to.
            // The reset comes before the drag, which can run its own event loop and must not find
            // an old press.
            const qsizetype index = tracking.index;
            const QPointF start = tracking.start;
            m_tracking.reset();
            startDraggingCommentAtIndex(index, start);
        } else {
            // The press stays a possible click; mouseReleaseEvent() measures the distance once
            // more.
            tracking.moved = true;
        }
        return;
    }
    // Without card drags, dragging extends the selection over the cards passed.
    const qsizetype index = indexOfCommentAtPoint(point);
    // The tracked card follows the mouse, so the release acts on the card last reached, or on none
    // if the index is -1.
    tracking.index = index;
    tracking.wasUnselected = index >= 0 && !isCommentAtIndexSelected(index);
    tracking.moved = true;
    if (index < 0 || m_selectedCommentIndexes.isEmpty())
        return;
    // The range runs from the lowest selected card to the one under the mouse: 2 and 5 give start
    // 2 and length 4, so 2 to 5; 2 and 0 give start 0 and length 3, so 0 to 2.
    const qsizetype first = firstIndex(m_selectedCommentIndexes);
    selectCommentIndexes_byExtendingSelection(
        platform::IndexSet::range(std::min(first, index), std::abs(index - first) + 1), true);
    // The text's selection is set again when a new card has been reached, not for each small move
    // within the same one.
    if (tracking.wasUnselected)
        selectTextWithCommentsAtIndexes_findIndicatorIndex(m_selectedCommentIndexes, index);
    scrollCommentAtIndexToVisible(index);
}

void JXTextCommentsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPointF point = event->position();
    if (m_tracking) {
        // A copy is taken so the press can be cleared before a drag or an editor starts.
        const Tracking tracking = *m_tracking;
        m_tracking.reset();
        // The mouse can pass the threshold between the last move event and the release; the drag
        // then starts here.
        if (m_allowsDrags && tracking.moved && jxtextcommentsviewcards::movedBeyondThreshold(tracking.start, point)) {
            startDraggingCommentAtIndex(tracking.index, tracking.start);
            return;
        }
        if (tracking.index >= 0)
            clickCommentAtIndex(tracking, point);
        return;
    }
    // From here on the press was not tracked, so what is left is a release on the triangle or the
    // delete button.
    if (numberOfComments() == 0)
        return;
    const qsizetype index = indexOfCommentAtPoint(point);
    if (index < 0)
        return;
    if (disclosureTriangleRectForCommentAtIndex(index).contains(point)) {
        if (index == m_editedCommentIndex)
            return;
        const bool option = event->modifiers() & Qt::AltModifier;
        const bool expanded = isCommentAtIndexExpanded(index);
        // With Alt, all cards follow the clicked one: if it is expanded, all collapse; if it is
        // collapsed, all expand.
        if (option)
            expanded ? collapseAll() : expandAll();
        else
            expanded ? collapseCommentAtIndex(index) : expandCommentAtIndex(index);
    } else if (deleteButtonRectForCommentAtIndex(index).contains(point) && isEditable()) {
        // The text is selected before the removal, because afterwards the comment has no range to
        // be found by.
        selectTextWithCommentAtIndex(index);
        removeCommentAtIndex(index);
    }
}

void JXTextCommentsView::clickCommentAtIndex(const Tracking& tracking, QPointF releasePoint)
{
    const qsizetype index = tracking.index;
    // Cards may have gone between press and release.
    if (index >= numberOfComments())
        return;
    const quint64 flags = tracking.modifierFlags;
    if (flags & platform::ModifierFlag::Shift) {
        // With nothing selected there is no card to extend from, so Shift acts like a plain click.
        // Otherwise the range is worked out as in mouseMoveEvent().
        if (m_selectedCommentIndexes.isEmpty()) {
            selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
        } else {
            const qsizetype first = firstIndex(m_selectedCommentIndexes);
            selectCommentIndexes_byExtendingSelection(
                platform::IndexSet::range(std::min(first, index), std::abs(index - first) + 1), true);
        }
        if (tracking.wasUnselected)
            selectTextWithCommentsAtIndexes_findIndicatorIndex(m_selectedCommentIndexes, index);
    } else if (flags & platform::ModifierFlag::Command) {
        // Command toggles one card: with {1, 3} selected, a click on 3 leaves {1} and a click on 4
        // gives {1, 3, 4}. The text selection follows when a card is added, not when one is taken
        // out.
        platform::IndexSet selection = m_selectedCommentIndexes;
        if (tracking.wasUnselected)
            selection.add(index);
        else
            selection.remove(index);
        selectCommentIndexes_byExtendingSelection(selection, false);
        if (tracking.wasUnselected)
            selectTextWithCommentsAtIndexes_findIndicatorIndex(m_selectedCommentIndexes, index);
    } else if (m_selectedCommentIndexes == platform::IndexSet {index}) {
        editCommentAtIndex_select_cursorPoint(index, true, releasePoint);
    } else {
        selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
        // A card that was already part of a larger selection leaves the text's selection as it is.
        if (tracking.wasUnselected)
            selectTextWithCommentsAtIndexes(platform::IndexSet {index});
    }
}

// --- Dragging a card out

std::unique_ptr<QMimeData> JXTextCommentsView::pasteboardDataForCommentAtIndex(qsizetype index) const
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment)
        return nullptr;
    // The three keys and their types are what draggedCommentFromPasteboardData() looks for; a
    // change here has to be made there too.
    QVariantMap plist;
    plist.insert(QStringLiteral("Data"), comment->encodeWithCoder());
    plist.insert(QStringLiteral("Range"), rangeForCommentAtIndex(index).toString());
    plist.insert(QStringLiteral("ID"), comment->uniqueID());
    const QByteArray bytes = platform::writeBinaryPropertyList(plist);
    // No data is returned if the list cannot be written, and startDraggingCommentAtIndex() then
    // starts no drag.
    if (bytes.isEmpty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(JXPasteboardTypeComment, bytes);
    return data;
}

std::optional<JXTextCommentsView::DraggedComment> JXTextCommentsView::draggedCommentFromPasteboardData(
    const QByteArray& data)
{
    // Size comes first, so an oversized payload is turned down before any of it is parsed.
    if (data.isEmpty() || data.size() > jxtextcommentsviewcards::maximumPayloadSize)
        return std::nullopt;
    const std::optional<QVariant> plist = platform::readPropertyList(data);
    if (!plist || plist->metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = plist->toMap();
    const QVariant archive = map.value(QStringLiteral("Data"));
    const QVariant range = map.value(QStringLiteral("Range"));
    const QVariant uniqueID = map.value(QStringLiteral("ID"));
    // The types are compared exactly, because toMap() and toString() would quietly turn a wrong
    // type into an empty or converted value.
    if (archive.metaType() != QMetaType::fromType<QVariantMap>() || range.metaType() != QMetaType::fromType<QString>()
        || uniqueID.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString rangeText = range.toString();
    // The whole text must have the form "{12, 5}". Eighteen digits at most keep each number within
    // a signed 64-bit integer, and a minus sign does not match.
    static const QRegularExpression rangeForm(QStringLiteral("^\\{\\s*\\d{1,18}\\s*,\\s*\\d{1,18}\\s*\\}$"));
    if (!rangeForm.match(rangeText).hasMatch())
        return std::nullopt;
    JXCommentRef comment = JXComment::initWithCoder(archive.toMap());
    if (!comment)
        return std::nullopt;
    // The archive gives a new object; the dragged card's identity travels in "ID".
    comment->setUniqueID(uniqueID.toString());
    return DraggedComment {comment, platform::Range::fromString(rangeText), uniqueID.toString()};
}

void JXTextCommentsView::startDraggingCommentAtIndex(qsizetype index, QPointF pressPoint)
{
    std::unique_ptr<QMimeData> data = pasteboardDataForCommentAtIndex(index);
    if (!data)
        return;
    const platform::Image image = dragImageForCommentAtIndex(index);
    // The press point is taken relative to the card, so the picture hangs under the mouse as the
    // card did: a press at (30, 45) on a card at (10, 40) gives (20, 5).
    const QPointF hotSpot = pressPoint - rectOfCommentAtIndex(index).topLeft();
    // A host that has set m_dragStarter runs the drag itself and receives the data; otherwise Qt's
    // drag is used.
    if (m_dragStarter)
        m_dragStarter(*this, std::move(data), image, hotSpot);
    else
        jxtextcommentsviewcards::runQDrag(*this, std::move(data), image, hotSpot);
}
