// The margin's commands: adding, removing, recolouring and converting notes, replacing a note's text,
// copying, zooming, and their validation on the responder chain.
#include "framework/notes/JXTextCommentsView.h"

#include "framework/find/JXFindPanel.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/io/RtfWriter.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace jxtextcommentsviewcommands {

// Stepping back from end() of an empty set would be undefined, so -1 stands for "no index".
// Callers rely on ascending iteration: when the last index is below the number of comments, the
// whole set is in range.
qsizetype lastIndexOf(const platform::IndexSet& indexes)
{
    return indexes.isEmpty() ? -1 : *std::prev(indexes.end());
}

qsizetype firstIndexOf(const platform::IndexSet& indexes)
{
    return indexes.isEmpty() ? -1 : *indexes.begin();
}

// Null covers three cases at once: no view, a view without a storage, and a storage that doesn't
// support comments. A caller that gets a non-null result may therefore use both the view and its
// text storage without testing them again.
JXCommentedTextStorageMethods* commentedStorage(platform::TextView* view)
{
    return view ? dynamic_cast<JXCommentedTextStorageMethods*>(view->textStorage()) : nullptr;
}

// The actions the margin answers on the responder chain.
} // namespace jxtextcommentsviewcommands

using jxtextcommentsviewcommands::commentedStorage;
using jxtextcommentsviewcommands::firstIndexOf;
using jxtextcommentsviewcommands::lastIndexOf;

// --- Helpers

void JXTextCommentsView::postChange(
    const QString& notification, const QList<platform::Range>& ranges, int changeType, const JXCommentRef& comment)
{
    // The "Comment" key is present only when one comment is concerned; a removal passes none.
    // Observers of the notification run before the delegate. The change types passed in this file
    // are 0 for an added note, 1 for removed notes, 2 for changed text, 3 for colour and 4 for a
    // change between comment and footnote. The setters for colour and footnote state don't come
    // through here; they notify the same two parties themselves, without user info.
    QVariantMap userInfo;
    if (comment)
        userInfo.insert(QStringLiteral("Comment"), QVariant::fromValue(comment));
    platform::NotificationCenter::defaultCenter().post(notification, this, userInfo);
    if (m_delegate)
        m_delegate->commentsDidChangeInTextCommentsView_commentRanges_changeType(*this, ranges, changeType);
}

// The name passed in is the key for the localized string, so callers hand over the plain English
// wording. A view that doesn't allow undo gets no name.
void JXTextCommentsView::setActionName(const QString& name)
{
    platform::TextView* view = textView();
    if (!view || !view->allowsUndo())
        return;
    platform::UndoManager* undo = view->undoManager();
    // While undoing, the redo keeps the name the command set.
    if (undo && !undo->isUndoing())
        undo->setActionName(platform::localized(name));
}

void JXTextCommentsView::invalidateTextDisplayForIndexes(const platform::IndexSet& indexes)
{
    platform::TextView* view = textView();
    auto* commented = commentedStorage(view);
    if (!commented || indexes.isEmpty())
        return;
    // Just the first and last cards are looked up, and everything between their anchors is redrawn
    // too. With anchors at location 10, length 5 and location 40, length 4, the span starts at 10,
    // ends at 44 and has length 34. If either anchor can't be found, nothing is invalidated.
    const platform::Range first = commented->rangeOfComment(commentAtIndex(firstIndexOf(indexes)));
    const platform::Range last = commented->rangeOfComment(commentAtIndex(lastIndexOf(indexes)));
    if (first.isNotFound() || last.isNotFound())
        return;
    const qsizetype start = std::min(first.location, last.location);
    const platform::Range both(start, std::max(first.max(), last.max()) - start);
    for (const std::shared_ptr<platform::LayoutManager>& manager : view->textStorage()->layoutManagers())
        manager->invalidateDisplayForCharacterRange(both);
}

// --- Finding and adding notes

JXCommentRef JXTextCommentsView::commentForRange_textView_commentRange(
    platform::Range range, const platform::TextView& textView, platform::Range* commentRange)
{
    // Set before any return, so that the caller can read the range even when no note is found.
    if (commentRange)
        *commentRange = platform::Range::notFound();
    const platform::TextStorage* storage = textView.textStorage();
    if (!storage || range.isNotFound())
        return {};
    // The end is clipped to the text, so a range reaching past it is allowed. An empty range makes
    // the loop below end at once and finds nothing.
    const qsizetype end = std::min(range.max(), storage->length());
    for (qsizetype position = std::max<qsizetype>(0, range.location); position < end;) {
        platform::Range run;
        // The run is measured against the whole storage, not against the range asked for. A search
        // from 5 to 15 that meets an anchor covering 2 to 8 thus reports the full anchor, location
        // 2 and length 6.
        const JXCommentRef comment = JXCommentAt(*storage, position, &run, platform::Range(0, storage->length()));
        if (comment) {
            if (commentRange)
                *commentRange = run;
            return comment;
        }
        // Jumps over the whole uncommented run instead of testing each character. The position + 1
        // guarantees progress, and so an end to the loop, even if the run reported doesn't reach
        // past the current position.
        position = std::max(run.max(), position + 1);
    }
    return {};
}

bool JXTextCommentsView::canAddCommentOrFootnote() const
{
    // While a card is being edited no further note can be started.
    if (m_editedCommentIndex >= 0)
        return false;
    platform::TextView* view = textView();
    if (!view)
        return false;
    // With the focus outside the text a bare caret isn't enough: there must be selected text to
    // show where the note belongs. With the focus in the text, the shared text view rules decide
    // alone.
    if (JXTextViewAdditions::textViewOrPageViewHasFirstResponder(*view) || view->selectedRange().length > 0)
        return JXTextViewCommentMethods::canAddCommentOrFootnote(*view);
    return false;
}

void JXTextCommentsView::addCommentAtSelection()
{
    addNoteAtSelection(false);
}

void JXTextCommentsView::addFootnoteAtSelection()
{
    addNoteAtSelection(true);
}

// Both add commands end here. An existing note in the range is opened instead of a second one
// being laid over it; otherwise the text is changed first, then the margin is reloaded, and last
// the new card's editor is opened.
void JXTextCommentsView::addNoteAtSelection(bool footnote)
{
    platform::TextView* view = textView();
    auto* commented = commentedStorage(view);
    if (!commented)
        return;
    // The range for a new note comes from the text view helpers and may differ from the plain
    // selection. Not found or empty means there is nothing to anchor to, which is answered with a
    // beep.
    platform::Range range = footnote ? JXTextViewCommentMethods::rangeForNewFootnote(*view)
                                     : JXTextViewCommentMethods::rangeForNewComment(*view);
    if (range.isNotFound() || range.length == 0) {
        platform::beep();
        return;
    }
    platform::Range whole;
    if (const JXCommentRef existing = commentForRange_textView_commentRange(range, *view, &whole)) {
        // The selection lies in an anchor: that card is opened, as the kind asked for.
        const qsizetype index = indexOfComment(existing);
        // The conversion goes through the undoable setter, so asking for a footnote on a commented
        // passage can be undone like a menu conversion. The index test keeps a note without a card
        // from being passed on.
        if (existing->isFootnote() != footnote && index >= 0)
            setFootnoteStates_forCommentsAtIndexes({footnote}, platform::IndexSet {index});
        view->setSelectedRange(whole);
        goToAndEditComment(existing);
        return;
    }
    platform::TextStorage& storage = *view->textStorage();
    // A marker is inserted only for a footnote at a bare caret and when the margin has a marker
    // text. With selected text the footnote is anchored to that text and no characters are added.
    const bool usesMarker = footnote && !m_footnoteMarker.isEmpty() && view->selectedRange().length == 0;
    if (usesMarker)
        range = platform::Range(view->selectedRange().location, 0);
    // The view is asked before anything is touched and may refuse. The marker is announced as
    // replacement text; no value is passed when the characters stay as they are and only the note
    // is attached.
    if (!view->shouldChangeTextInRange(range, usesMarker ? std::optional<QString>(m_footnoteMarker) : std::nullopt))
        return;
    JXCommentRef comment;
    // The marker and the note's attributes are set inside one editing group, so the storage
    // handles them as a single edit. This begin needs the endEditing below, and the permission
    // asked above needs the didChangeText after it.
    storage.beginEditing();
    if (usesMarker) {
        // The marker looks like the text being typed, but must not inherit a neighbouring note,
        // link or tooltip from the typing attributes.
        platform::Attributes attributes = view->typingAttributes();
        attributes.remove(JXCommentAttributeName);
        attributes.remove(platform::LinkAttributeName);
        attributes.remove(platform::ToolTipAttributeName);
        storage.replaceCharacters(range, platform::AttributedString(m_footnoteMarker, attributes));
        // The empty insertion range becomes the range of the marker just inserted, so that the
        // note has characters to hang on. A one-character marker at 20 turns location 20, length 0
        // into location 20, length 1.
        range = platform::Range(range.location, m_footnoteMarker.length());
    }
    if (footnote)
        comment = commented->addFootnoteComment_atRange(
            platform::AttributedString(JXComment::defaultFootnoteString(), m_defaultFootnoteAttributes), range);
    else
        comment = commented->addComment_atRange(
            platform::AttributedString(JXComment::defaultCommentString(), m_defaultCommentAttributes), range);
    storage.endEditing();
    view->didChangeText();
    setActionName(footnote ? QStringLiteral("Add Footnote") : QStringLiteral("Add Comment"));
    postChange(JXTextCommentsViewDidAddCommentNotification, {range}, 0, comment);
    // The reload comes before the index lookup so that the new comment has its card when its index
    // is asked for. The editor opens with the placeholder text selected, ready to be typed over.
    reloadData();
    editCommentAtIndex_select_cursorPoint(indexOfComment(comment), true, QPointF());
}

// --- Removing

bool JXTextCommentsView::canRemoveComment() const
{
    // Removing a note alters attributes of the text, so the text view must be rich, editable and
    // not empty, and its storage must support comments. The aggregate text check then has the last
    // word on the current selection.
    platform::TextView* view = textView();
    if (!view || !view->textStorage() || view->textStorage()->length() == 0 || !view->isRichText()
        || !view->isEditable() || !commentedStorage(view))
        return false;
    return JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(*view);
}

bool JXTextCommentsView::canRemoveSelectedComments() const
{
    // Used to enable the menu items. In addition to the text view's conditions, the margin itself
    // must be editable and have a selected card.
    return isEditable() && !m_selectedCommentIndexes.isEmpty() && canRemoveComment();
}

void JXTextCommentsView::removeSelectedComments()
{
    if (!canRemoveComment() || m_selectedCommentIndexes.isEmpty()) {
        platform::beep();
        return;
    }
    // The selection is copied because the removal may change the member while it is being worked
    // on. The anchor ranges are read first as well: once the notes are gone there is nothing left
    // to look them up by, and the notification needs them.
    const platform::IndexSet selection = m_selectedCommentIndexes;
    const QList<platform::Range> ranges = rangesForCommentsAtIndexes(selection).value_or(QList<platform::Range>());
    removeCommentsAtIndexes(selection);
    postChange(JXTextCommentsViewDidRemoveCommentsNotification, ranges, 1);
}

// --- The undoable setters

void JXTextCommentsView::setText_forCommentAtIndex(const platform::AttributedString& text, qsizetype index)
{
    const JXCommentRef comment = commentAtIndex(index);
    platform::TextView* view = textView();
    auto* commented = commentedStorage(view);
    // Unchanged text ends here, so closing an editor without a change leaves no undo step and
    // sends no notification.
    if (!comment || !commented || !view->isEditable() || text == comment->text())
        return;
    if (view->allowsUndo()) {
        // The former text is taken before the change. The undo step calls this same method, which
        // registers the opposite step in turn, and that is how redo comes about. It keeps the
        // index rather than the comment, so it counts on the card order being the same when it
        // runs.
        const platform::AttributedString former = comment->text();
        // The undo manager belongs to the text view's side and may outlive the margin; the guarded
        // pointer turns a late undo into a no-op.
        const QPointer<JXTextCommentsView> self(this);
        view->undoManager()->registerUndo(this, [self, former, index] {
            if (self)
                self->setText_forCommentAtIndex(former, index);
        });
    }
    comment->setText(text);
    // The anchor carries the note's text as its tooltip, so the attribute has to be renewed after
    // the text is set. An anchor that is missing or empty is left alone.
    const platform::Range anchor = commented->rangeOfComment(comment);
    if (!anchor.isNotFound() && anchor.length > 0)
        view->textStorage()->addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), anchor);
    setActionName(QStringLiteral("Edit Comment"));
    postChange(JXTextCommentsViewDidChangeCommentTextNotification, {anchor}, 2, comment);
}

void JXTextCommentsView::setColors_forCommentsAtIndexes(const QList<QColor>& colors, const platform::IndexSet& indexes)
{
    platform::TextView* view = textView();
    // Checking the last index against the number of comments bounds the whole set, which the loops
    // below then use without further range tests. A selection made up of footnotes alone is
    // refused before an undo step is registered.
    if (!view || !view->isEditable() || indexes.isEmpty() || colors.isEmpty()
        || lastIndexOf(indexes) >= numberOfComments() || commentsAtIndexesAreAllFootnotes(indexes))
        return;
    if (view->allowsUndo()) {
        // One colour is stored per index, footnotes included, so that the list lines up with the
        // indexes when undo passes it back in.
        QList<QColor> former;
        for (qsizetype index : indexes)
            former.append(commentAtIndex(index)->color());
        const QPointer<JXTextCommentsView> self(this);
        view->undoManager()->registerUndo(this, [self, former, indexes] {
            if (self)
                self->setColors_forCommentsAtIndexes(former, indexes);
        });
    }
    qsizetype k = 0;
    for (qsizetype index : indexes) {
        const JXCommentRef comment = commentAtIndex(index);
        // A list shorter than the set falls back to its first colour. That lets changeColor pass a
        // single colour for any number of cards, while undo passes one for each.
        const QColor& color = k < colors.size() ? colors.at(k) : colors.first();
        // Counted before footnotes are skipped, so they use up their slot. For cards 2, 4 and 5
        // with 4 a footnote, and colours A, B and C, card 2 gets A and card 5 gets C.
        ++k;
        // A footnote's card colour is the margin's footnote colour.
        if (comment->isFootnote())
            continue;
        comment->setColor(color);
        redisplayComments(platform::IndexSet {index});
    }
    setActionName(QStringLiteral("Change Comment Color"));
    platform::NotificationCenter::defaultCenter().post(JXTextCommentsViewDidChangeCommentColorNotification, this);
    invalidateTextDisplayForIndexes(indexes);
    if (m_delegate)
        m_delegate->commentsDidChangeInTextCommentsView_commentRanges_changeType(
            *this, rangesForCommentsAtIndexes(indexes).value_or(QList<platform::Range>()), 3);
}

void JXTextCommentsView::setFootnoteStates_forCommentsAtIndexes(
    const QList<bool>& states, const platform::IndexSet& indexes)
{
    platform::TextView* view = textView();
    auto* commented = commentedStorage(view);
    if (!commented || indexes.isEmpty() || states.isEmpty() || lastIndexOf(indexes) >= numberOfComments()
        || !view->isEditable())
        return;
    // The comments are held before any change: a change of state may reorder nothing, but reloads do.
    QList<JXCommentRef> targets;
    for (qsizetype index : indexes)
        targets.append(commentAtIndex(index));
    if (view->allowsUndo()) {
        QList<bool> former;
        for (const JXCommentRef& comment : targets)
            former.append(comment->isFootnote());
        const QPointer<JXTextCommentsView> self(this);
        view->undoManager()->registerUndo(this, [self, former, indexes] {
            if (self)
                self->setFootnoteStates_forCommentsAtIndexes(former, indexes);
        });
    }
    QList<platform::Range> ranges;
    qsizetype k = 0;
    for (const JXCommentRef& comment : targets) {
        const bool state = k < states.size() ? states.at(k) : states.first();
        // The targets were collected in the order of the set, so the k-th target belongs to the
        // k-th index. The index must be read before k is advanced.
        const qsizetype index = *std::next(indexes.begin(), k);
        ++k;
        const bool wasFootnote = comment->isFootnote();
        comment->setFootnote(state);
        const platform::Range anchor = commented->rangeOfComment(comment);
        if (!anchor.isNotFound() && anchor.length > 0) {
            // The tooltip is asked for again after the state has been set, so that it matches the
            // new kind. Only anchors that were found are reported to the delegate.
            view->textStorage()->addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), anchor);
            ranges.append(anchor);
        }
        // A footnote that carried the margin's footnote colour would still look like one after
        // becoming a comment, so it gets the default comment colour. Any other colour is kept.
        if (wasFootnote && !state && comment->color() == m_footnotesColor)
            comment->setColor(JXComment::defaultCommentColor());
        redisplayComments(platform::IndexSet {index});
    }
    setActionName(indexes.count() == 1 ? QStringLiteral("Convert Comment") : QStringLiteral("Convert Comments"));
    platform::NotificationCenter::defaultCenter().post(
        JXTextCommentsViewDidChangeCommentFootnoteStatusNotification, this);
    invalidateTextDisplayForIndexes(indexes);
    if (m_delegate)
        m_delegate->commentsDidChangeInTextCommentsView_commentRanges_changeType(*this, ranges, 4);
}

void JXTextCommentsView::changeColor(const QColor& color)
{
    // The flag lets the margin disregard colour messages for a time. An invalid colour arrives
    // when the command has no sender or the sender has no colour property.
    if (m_ignoreColorChange || !color.isValid())
        return;
    setColors_forCommentsAtIndexes({color}, m_selectedCommentIndexes);
    // The colour becomes the default for comments even if the setter above had nothing to
    // recolour, for instance with no card selected.
    JXComment::setDefaultCommentColor(color);
}

// --- Copy

platform::AttributedString JXTextCommentsView::copiedTextForSelectedComments() const
{
    // Labels are added only when the selection holds both kinds. A comment "a" and a footnote "b"
    // are copied as "Comment: a", a line break and "Footnote: b"; two comments are copied without
    // labels.
    const bool mixed = !commentsAtIndexesAreAllComments(m_selectedCommentIndexes)
        && !commentsAtIndexesAreAllFootnotes(m_selectedCommentIndexes);
    platform::MutableAttributedString result;
    for (qsizetype index : m_selectedCommentIndexes) {
        const JXCommentRef comment = commentAtIndex(index);
        // Empty notes are skipped, as reading the attributes at index 0 needs at least one
        // character. Those attributes also style the line break and the label, so that both match
        // the note they precede.
        if (!comment || comment->text().length() == 0)
            continue;
        const platform::Attributes first = comment->text().attributesAtIndex(0);
        if (result.length() > 0)
            result.append(platform::AttributedString(QStringLiteral("\n"), first));
        if (mixed)
            result.append(platform::AttributedString(
                platform::localized(comment->isFootnote() ? "Footnote: " : "Comment: "), first));
        result.append(comment->text());
    }
    return platform::AttributedString(result);
}

void JXTextCommentsView::copy()
{
    const platform::AttributedString text = copiedTextForSelectedComments();
    // With nothing to copy, the clipboard keeps what it had.
    if (text.length() == 0)
        return;
    auto data = std::make_unique<QMimeData>();
    data->setText(text.string());
    // The application's own rich text format is used when a writer and a type for it are
    // registered, else RTF. Plain text is offered in both cases for targets that can't read the
    // rich form.
    const platform::RichTextPasteboardCodec& codec = platform::TextView::richTextPasteboardCodec();
    if (codec.write && !codec.mimeType.isEmpty())
        data->setData(codec.mimeType, codec.write(text));
    else
        data->setData(QStringLiteral("text/rtf"), platform::RtfWriter::write(text));
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// --- Zoom

const QList<int>& JXTextCommentsView::zoomPercentages()
{
    // The steps must stay in ascending order: both zoom commands search them by bisection, and the
    // menu validation takes the first and last as the limits.
    static const QList<int> steps = {50, 75, 90, 100, 110, 125, 150, 175, 200, 300, 400, 600, 800};
    return steps;
}

void JXTextCommentsView::zoomIn()
{
    if (m_delegate) {
        // Only an explicit "no" from the delegate stops the zoom; no answer counts as consent.
        if (const std::optional<bool> should = m_delegate->textCommentsViewShouldZoomIn(*this); should && !*should)
            return;
    }
    // Rounded because a factor such as 1.1 times 100 isn't exactly 110 in floating point, and a
    // tiny deviation would make the search pick the wrong step.
    const long current = std::lround(m_scaleFactor * 100);
    const QList<int>& steps = zoomPercentages();
    // Finds the first step above the current scale, so a scale between steps moves to the next
    // one: 100 goes to 110, and 105 goes to 110 too. At 800 or more there is no such step and it
    // beeps.
    const auto next = std::upper_bound(steps.begin(), steps.end(), current);
    if (next == steps.end()) {
        platform::beep();
        return;
    }
    setScaleFactor(*next / 100.0);
}

void JXTextCommentsView::zoomOut()
{
    if (m_delegate) {
        if (const std::optional<bool> should = m_delegate->textCommentsViewShouldZoomOut(*this); should && !*should)
            return;
    }
    const long current = std::lround(m_scaleFactor * 100);
    const QList<int>& steps = zoomPercentages();
    // Finds the first step not below the current scale; the one before it is the next smaller. 100
    // gives 90, and 105 finds 110 and so gives 100. At 50 or less there is nothing before it.
    const auto below = std::lower_bound(steps.begin(), steps.end(), current);
    if (below == steps.begin()) {
        platform::beep();
        return;
    }
    setScaleFactor(*std::prev(below) / 100.0);
}

void JXTextCommentsView::changeScaleFromContextualMenu(qint64 tag)
{
    // The menu sends -1 for following the editor's scale and a percentage otherwise, so 150
    // becomes a factor of 1.5.
    if (tag == -1) {
        setUsesEditorScale(true);
        return;
    }
    setUsesEditorScale(false);
    // The flag is read again after the setter, and the scale is set only if the margin has really
    // stopped following the editor.
    if (!m_usesEditorScale && tag > 0)
        setScaleFactor(tag / 100.0);
}

// --- Focus

bool JXTextCommentsView::makeTextViewFirstResponderAndKey(bool makeKey)
{
    platform::TextView* view = textView();
    if (!view)
        return false;
    if (view->window() != window()) {
        // Ends an edit in a card first.
        setFocus(Qt::OtherFocusReason);
        if (makeKey) {
            view->window()->raise();
            view->window()->activateWindow();
        }
    }
    view->setFocus(Qt::OtherFocusReason);
    // The result is read back from the window, as a request for focus may be turned down.
    return view->window()->focusWidget() == view;
}

// --- Responder

void JXTextCommentsView::registerCommands()
{
    using Item = platform::MenuItemState;
    namespace command = platform::command;
    platform::CommandRegistry& registry = commands();
    // The direction is copied into the returned closure, which lives on after this call. The text
    // view and its undo manager are looked up on each use, so a later change of text view needs no
    // new registration.
    const auto undoFor = [this](bool undoing) {
        return [this, undoing] {
            platform::TextView* view = textView();
            if (view && view->undoManager())
                undoing ? view->undoManager()->undo() : view->undoManager()->redo();
        };
    };
    // Validation has two results: the menu title naming the step that would be undone or redone,
    // and whether the item is enabled.
    const auto undoStateFor = [this](bool undoing) {
        return [this, undoing](Item& item) {
            platform::TextView* view = textView();
            platform::UndoManager* undo = view ? view->undoManager() : nullptr;
            if (!undo)
                return false;
            item.title = undoing ? undo->undoMenuItemTitle() : undo->redoMenuItemTitle();
            return undoing ? undo->canUndo() : undo->canRedo();
        };
    };
    const auto selectedCards = [this](Item&) { return !m_selectedCommentIndexes.isEmpty(); };

    registry.add(
        jxcommand::performCustomFindPanelAction,
        [](QObject* sender) { JXFindPanel::sharedInstance().doFindAction(int(platform::senderTag(sender))); },
        [](Item& item) { return item.tag != 7 || JXFindPanel::canUseSelectionForFindString(); });
    const auto canAdd = [this](Item&) { return canAddCommentOrFootnote(); };
    registry.add(
        jxcommand::addCommentAtSelection, [this] { addCommentAtSelection(); }, canAdd);
    registry.add(
        jxcommand::addFootnoteAtSelection, [this] { addFootnoteAtSelection(); }, canAdd);
    // The general delete command shares the handler and the validation, so deleting with the focus
    // in the margin removes the selected cards.
    registry.add(
        {jxcommand::removeSelectedComments, command::deleteSelection}, [this](QObject*) { removeSelectedComments(); },
        [this](Item&) { return canRemoveSelectedComments(); });
    registry.add(
        command::changeColor,
        [this](QObject* sender) { changeColor(sender ? sender->property("color").value<QColor>() : QColor()); },
        [this](Item&) { return !commentsAtIndexesAreAllFootnotes(m_selectedCommentIndexes) && isEditable(); });
    registry.add(
        command::copy, [this] { copy(); }, selectedCards);
    registry.add(jxcommand::expandAll, [this] { expandAll(); });
    registry.add(jxcommand::collapseAll, [this] { collapseAll(); });
    registry.add(command::selectAll, [this] { selectAll(); });
    registry.add(
        jxcommand::zoomIn, [this] { zoomIn(); },
        [this](Item&) { return zoomPercentages().constLast() > int(m_scaleFactor * 100); });
    registry.add(
        jxcommand::zoomOut, [this] { zoomOut(); },
        [this](Item&) { return zoomPercentages().constFirst() < int(m_scaleFactor * 100); });
    registry.add(command::undo, undoFor(true), undoStateFor(true));
    registry.add(command::redo, undoFor(false), undoStateFor(false));
    registry.add(jxcommand::changeColorFromContextualMenu,
        [this](QObject* sender) { changeColorFromContextualMenu(platform::senderRepresentedObject(sender)); });
    registry.add(jxcommand::showChangeCommentColorPanel, [this] { showChangeCommentColorPanel(); });
    registry.add(jxcommand::convertToDefaultFormatting, [this] { convertToDefaultFormatting(); });
    registry.add(jxcommand::changeFootnoteStatusFromMenu,
        [this](QObject* sender) { changeFootnoteStatusFromMenu(platform::senderTag(sender)); });
    registry.add(jxcommand::moveCommentToSelection, [this] { moveCommentToSelection(); });
    registry.add(jxcommand::changeScaleFromContextualMenu,
        [this](QObject* sender) { changeScaleFromContextualMenu(platform::senderTag(sender)); });
}
