// Typewriter scrolling and text focus of the writing view.
#include "app/textview/ZRTTextView.h"

#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QScrollBar>
#include <cmath>

using platform::Range;

namespace zrttypewriter {

// Rounds halves away from zero, as every measure of the typewriter does.
double rounded(double value)
{
    return std::round(value);
}

// The mode the focus toggle turns on; 0 until it is first needed.
qint64& rememberedMode()
{
    // The value is shared by all the writing views of the program. Zero cannot be a remembered
    // mode, as it means that focus is off, so it can mark a value not yet loaded.
    static qint64 mode = 0;
    return mode;
}

// The pending scroll is scheduled and cancelled under this one name; the two calls must use the
// same string to find each other.
const QString ScrollToPointAction = QStringLiteral("scrollToPointValAfterDelay");

} // namespace zrttypewriter

using namespace zrttypewriter;

// The fraction is measured from the top of the visible area. Position 2 and any value outside 0 to
// 4 give the middle, so a stored position needs no range check.
double ZRTTextView::typewriterLineFraction(quint64 position)
{
    switch (position) {
    case 0:
        return 1.0 / 4;
    case 1:
        return 1.0 / 3;
    case 3:
        return 2.0 / 3;
    case 4:
        return 3.0 / 4;
    default:
        return 1.0 / 2;
    }
}

// --- Settings

void ZRTTextView::setAllowsTypewriterScrolling(bool allows)
{
    // When forwardsToFirst() holds, the setting goes to the first view and this one keeps its own
    // fields unchanged. The other setters here begin the same way.
    if (forwardsToFirst()) {
        first().setAllowsTypewriterScrolling(allows);
        return;
    }
    m_allowsTypewriterScrolling = allows;
    // Use cannot outlast permission. The setter is called instead of clearing the field, so that
    // the frame is measured again without the extra space.
    if (!allows && m_usesTypewriterScrolling)
        setUsesTypewriterScrolling(false);
}

void ZRTTextView::setUsesTypewriterScrolling(bool uses)
{
    if (forwardsToFirst()) {
        first().setUsesTypewriterScrolling(uses);
        return;
    }
    if ((uses && !m_allowsTypewriterScrolling) || uses == m_usesTypewriterScrolling)
        return;
    // Pages get no typewriter space in applyFrameSize(), so there is nothing to measure again and
    // the flag alone changes.
    if (isPage()) {
        m_usesTypewriterScrolling = uses;
        return;
    }
    // The view is measured with a vertical scroller in place, so that the width does not change under it.
    platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    const bool hadScroller = scrollView && scrollView->hasVerticalScroller();
    if (scrollView)
        scrollView->setHasVerticalScroller(true);
    // The flag must change before the resize, because applyFrameSize() reads it to decide whether
    // to add space below the text.
    m_usesTypewriterScrolling = uses;
    sizeToFit();
    setFrameSize(size());
    if (scrollView)
        scrollView->setHasVerticalScroller(hadScroller);
}

void ZRTTextView::setTypewriterScrollingPosition(quint64 position)
{
    if (forwardsToFirst()) {
        first().setTypewriterScrollingPosition(position);
        return;
    }
    if (position == m_typewriterScrollingPosition)
        return;
    m_typewriterScrollingPosition = position;
    // The position affects the frame only through the space below the text, which pages and views
    // without typewriter scrolling do not have.
    if (isPage() || !m_usesTypewriterScrolling)
        return;
    sizeToFit();
    setFrameSize(size());
}

void ZRTTextView::setAllowsTextFocus(bool allows)
{
    if (forwardsToFirst()) {
        first().setAllowsTextFocus(allows);
        return;
    }
    m_allowsTextFocus = allows;
    // The mode is cleared directly, and the update below then removes the focus from the layout.
    // The remembered mode is untouched, so the toggle can bring it back once focus is allowed
    // again.
    if (!allows)
        m_textFocusMode = 0;
    updateTextFocusIfNecessary();
}

void ZRTTextView::setTextFocusMode(qint64 mode)
{
    if (forwardsToFirst()) {
        first().setTextFocusMode(mode);
        return;
    }
    if (mode == m_textFocusMode)
        return;
    m_textFocusMode = mode;
    updateTextFocusIfNecessary();
}

// --- Commands

void ZRTTextView::toggleTypewriterScrolling()
{
    if (!allowsTypewriterScrolling())
        return;
    setUsesTypewriterScrolling(!usesTypewriterScrolling());
    if (usesTypewriterScrolling())
        jumpToSelectionForTypewriterScrollingWhileEditing(false);
    // Posted after the switch and the jump, so observers find the view in its new state.
    platform::NotificationCenter::defaultCenter().post(JXTextViewDidToggleTypewriterScrollingNotification, this);
}

qint64 ZRTTextView::rememberedTextFocusMode()
{
    if (rememberedMode() == 0) {
        // A missing setting reads as 0 and becomes mode 3, the paragraph focus.
        const qint64 stored = platform::UserDefaults::standard().integerForKey(ZRTDefaultTextFocusModeKey);
        rememberedMode() = stored == 0 ? 3 : stored;
    }
    return rememberedMode();
}

void ZRTTextView::changeTextFocusMode(qint64 tag)
{
    if (!allowsTextFocus())
        return;
    // Choosing the mode that is already on turns focus off. With mode 2 active, tag 2 gives 0 and
    // tag 1 gives 1. The 0 is not remembered, so the toggle returns to the last real mode.
    const qint64 mode = tag == textFocusMode() ? 0 : tag;
    if (mode != 0) {
        rememberedMode() = mode;
        platform::UserDefaults::standard().setInteger(ZRTDefaultTextFocusModeKey, mode);
    }
    setTextFocusMode(mode);
    platform::NotificationCenter::defaultCenter().post(JXTextViewDidChangeTextFocusModeNotification, &first());
}

void ZRTTextView::toggleCurrentTextFocusMode()
{
    if (!allowsTextFocus())
        return;
    const qint64 remembered = rememberedTextFocusMode();
    if (textFocusMode() != 0) {
        // The mode now on may have come straight from setTextFocusMode(), which remembers nothing,
        // so it is stored before it is switched off.
        rememberedMode() = textFocusMode();
        platform::UserDefaults::standard().setInteger(ZRTDefaultTextFocusModeKey, textFocusMode());
        setTextFocusMode(0);
    } else {
        setTextFocusMode(remembered);
    }
    platform::NotificationCenter::defaultCenter().post(JXTextViewDidChangeTextFocusModeNotification, &first());
}

void ZRTTextView::centerSelectionInVisibleArea()
{
    if (allowsTypewriterScrolling() && usesTypewriterScrolling()) {
        jumpToSelectionForTypewriterScrollingWhileEditing(false);
    } else if (const QRectF line = selectedLineRect(); line.height() > 0) {
        const QRectF visible = visibleRectInViewCoordinates();
        // The line's middle goes to the middle of the visible area, but not above the top. With a
        // visible height of 300, a line centred at 500 scrolls to 350, and one centred at 100
        // scrolls to 0 instead of -50.
        scrollToPointValAfterDelay(QPointF(visible.x(), std::max(0.0, line.center().y() - visible.height() / 2)));
    } else {
        scrollRangeToVisible(selectedRange());
    }
    // A live scroll may have cleared the focus, so it is set again around the selection.
    updateTextFocusRangeForCurrentSelection();
}

// --- Geometry

QRectF ZRTTextView::visibleRectInViewCoordinates() const
{
    // The widget's pixels are divided by the scale, which gives the unscaled coordinates the
    // layout uses. At scale 2, a clip 800 pixels high shows 400 units. Without a scroll view the
    // whole widget counts as visible.
    const double scale = scaleFactor();
    QRectF visible(rect());
    if (const platform::ScrollView* scrollView = platform::enclosingScrollView(this);
        scrollView && scrollView->contentView()) {
        const QWidget* clip = scrollView->contentView();
        visible = QRectF(QRect(mapFrom(clip, QPoint(0, 0)), clip->size()));
    }
    return QRectF(visible.topLeft() / scale, visible.size() / scale);
}

// Gives the first rectangle of a selection, or the insertion point's when there is no selection or
// it has no rectangle. A height of 0 tells the callers that there is no line to scroll to.
QRectF ZRTTextView::selectedLineRect()
{
    platform::LayoutManager* manager = layoutManager();
    if (!manager || !textContainer())
        return QRectF();
    const Range selection = selectedRange();
    QList<QRectF> rects;
    if (selection.length > 0)
        rects = manager->rectsForCharacterRange(selection, Range::notFound(), *textContainer());
    QRectF line = rects.isEmpty() ? QRectF() : rects.first();
    if (rects.isEmpty()) {
        platform::TextContainer* container = nullptr;
        line = manager->insertionPointRectForCharacterIndex(
            selection.location, selectionAffinity() == platform::SelectionAffinity::Upstream, &container);
        // The text may run through several containers. A caret laid out in another one has no
        // position in this view, so no line is returned.
        if (container != textContainer())
            return QRectF();
    }
    // Only y is moved from container to view coordinates. The callers here use y and height and
    // ignore x.
    if (line.height() > 0)
        line.translate(0, textContainerOrigin().y());
    return line;
}

// The band around the typewriter line in which an edited line counts as already in place. With the
// visible area starting at 100, 600 high, position 1 and editing, it starts at 100 + 200 - 15 =
// 285 and ends at 315.
QRectF ZRTTextView::typewriterLineRectForJumpCheck(bool editing)
{
    const QRectF visible = visibleRectInViewCoordinates();
    const double height = editing ? 30 : 10;
    const quint64 position = typewriterScrollingPosition();
    const double y = position == 2 ? visible.y() + (visible.height() - height) * 0.5
                                   : visible.y() + typewriterLineFraction(position) * visible.height() - height / 2;
    return QRectF(0, rounded(y), width() / scaleFactor(), height);
}

// Scrolls at once; a delay, where one is needed, is arranged by the caller. The point is in the
// unscaled coordinates of visibleRectInViewCoordinates(), so it is multiplied by the scale again
// and shifted by the view's place in the document.
void ZRTTextView::scrollToPointValAfterDelay(QPointF point)
{
    platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (!scrollView || !scrollView->contentView())
        return;
    platform::ClipView& clip = *scrollView->contentView();
    // The view's frame stands at its document frame's origin in the clip view's bounds coordinates.
    const QPointF origin = clip.documentView() == this
        ? clip.documentFrame().topLeft()
        : QPointF(mapTo(clip.documentView(), QPoint(0, 0))) + clip.documentFrame().topLeft();
    clip.scrollToPoint(origin + point * scaleFactor());
}

void ZRTTextView::setFrameSize(QSize size)
{
    applyFrameSize(size);
    // Lines rewrap at a new width: the focused line is another range.
    if (canUseTextFocus() && textFocusMode() == 1)
        updateTextFocusRangeForCurrentSelection();
}

void ZRTTextView::applyFrameSize(QSize size)
{
    // Adds space below the text, so that even the last line can rise to the typewriter line. The
    // cases without it pass the size on unchanged.
    if (!allowsTypewriterScrolling() || !usesTypewriterScrolling() || isPage()) {
        JXBaseTextView::setFrameSize(size);
        return;
    }
    platform::LayoutManager* manager = layoutManager();
    const platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (!manager || !textContainer() || !scrollView) {
        JXBaseTextView::setFrameSize(size);
        return;
    }
    double width = size.width();
    double height = size.height();
    const double scale = scaleFactor();
    // The text's bottom: what is laid out, with an estimate for the rest and the empty last line.
    const QRectF extra = manager->extraLineFragmentTextContainer() == textContainer()
        ? manager->extraLineFragmentUsedRect()
        : QRectF();
    const double usedHeight = std::max(
        manager->estimatedUsedHeightForTextContainer(*textContainer()), extra.isNull() ? 0.0 : extra.bottom());
    const double textBottom = rounded((textContainerOrigin().y() + usedHeight) * scale);
    const double visibleHeight = rounded(scrollView->contentSize().height());
    // This is the part of the visible area below the typewriter line. With 600 visible and
    // position 2 it is 300. Text ending at 1000 then needs a height of 1300, because its last line
    // is in place at scroll position 700 and 700 + 600 = 1300.
    const double padding = rounded((1 - typewriterLineFraction(typewriterScrollingPosition())) * visibleHeight);
    // Text that ends above the typewriter line needs no extra space. With 600 visible, position 2
    // and text ending at 200, the frame just fills the visible area unless the given height is
    // larger.
    if (visibleHeight - padding < textBottom) {
        height = rounded(std::max(textBottom + padding, height));
        width = rounded(width);
    }
    height = std::max(visibleHeight, height);
    JXBaseTextView::setFrameSize(QSize(int(width), int(height)));
}

// --- The jump

void ZRTTextView::jumpToSelectionForTypewriterScrollingWhileEditing(bool editing)
{
    // Brings the selected line to the typewriter line, or, for edits in place, keeps it at the
    // height on screen where it was. The result depends on the state left by the previous call:
    // its selection and whether it used the preferred point.
    if (!allowsTypewriterScrolling() || !usesTypewriterScrolling())
        return;
    const Range selection = selectedRange();
    const qsizetype length = textStorage() ? textStorage()->length() : 0;
    const bool atEnd = editing && selection.length == 0 && selection.location == length;
    // Each exit from here on records the selection, because the next edit is compared with it. A
    // new early return must do the same.
    const auto remember = [&] { m_previousTypewriterLineSelection = selection; };
    // The sum is 0 only for a caret at the very start, which simply shows the top of the text.
    if (selection.location + selection.length == 0) {
        scrollToPointValAfterDelay(QPointF(0, 0));
        m_typewriterModeWasUsingPreferredScrollPoint = true;
        remember();
        return;
    }
    QRectF line = selectedLineRect();
    if (line.height() <= 0) {
        remember();
        return;
    }
    line = QRectF(0, line.y(), width() / scaleFactor(), line.height());
    const bool inPlace = typewriterScrollingScrollsInPlaceUponEditRangeChanges();
    // Snapping to the typewriter line is the rule. The exception is an edit in place before the
    // end of the text, which snaps only if the line is already in the band, or if the last jump
    // snapped and the first edit's old range contains the previous selection.
    bool snap = true;
    if (editing && inPlace && !atEnd) {
        const QList<ZRTEditRecord>& records = editedTextRanges();
        if (line.intersects(typewriterLineRectForJumpCheck(true))) {
            snap = true;
        } else if (m_typewriterModeWasUsingPreferredScrollPoint && !records.isEmpty()
            && platform::unionRange(records.first().oldRange, m_previousTypewriterLineSelection)
                == records.first().oldRange) {
            snap = true;
        } else {
            snap = false;
        }
    }
    const double visibleHeight = visibleRectInViewCoordinates().height();
    QPointF target;
    bool preferred = false;
    if (snap) {
        // The bottom of the line lands on the typewriter line. A line at y 980 with height 20, 600
        // visible and position 2 gives 1000 - 300 = 700.
        target = QPointF(0,
            line.y() + line.height() - rounded(typewriterLineFraction(typewriterScrollingPosition()) * visibleHeight));
        preferred = true;
    }
    // Snap can be false only when scrolling in place is on, so a target that was not set is either
    // filled in here or left by the return below. A snap that would scroll above the top is also
    // treated as an edit in place.
    if (inPlace && (!preferred || target.y() < 0)) {
        const QRectF visible = visibleRectInViewCoordinates();
        const double bottom = line.y() + line.height();
        if (bottom >= rounded(visibleHeight / 6) + visible.y() || line.y() < m_typewriterLineOriginYBeforeEdit) {
            // The view scrolls by as much as the line has moved. If the line was at 400 before the
            // edit and is at 420 now, a visible top of 100 becomes 120 and the line stays still on
            // screen.
            target = QPointF(0, line.y() - m_typewriterLineOriginYBeforeEdit + visible.y());
            preferred = false;
        } else {
            // The line lies in the top sixth of the visible area and has not moved up, so the view
            // does not scroll.
            m_typewriterModeWasUsingPreferredScrollPoint = preferred;
            remember();
            return;
        }
    }
    if (hasMarkedText()) {
        // An input method is composing: the scroll waits for the next pass.
        platform::cancelPreviousPerformRequests(this, ScrollToPointAction);
        platform::performAfterDelay(
            this, ScrollToPointAction, target, 0, [this, target] { scrollToPointValAfterDelay(target); });
    } else {
        scrollToPointValAfterDelay(target);
    }
    m_typewriterModeWasUsingPreferredScrollPoint = preferred;
    remember();
}

// --- Text focus

Range ZRTTextView::textFocusRangeForSelection(qint64 mode)
{
    platform::LayoutManager* manager = layoutManager();
    const QString text = string();
    const QList<Range> ranges = selectedRanges();
    if (!manager || ranges.isEmpty())
        return Range::notFound();
    // Several selected ranges count as one span from the first to the last, including the text
    // between them.
    const Range selection = ranges.size() == 1 ? ranges.first() : platform::unionRange(ranges.first(), ranges.last());
    const bool caretOnly = ranges.size() == 1 && selection.length == 0;
    // A selection that reaches past the text cannot be looked up in it, so no focus is given.
    if (selection.location + selection.length > text.size())
        return Range::notFound();
    const Range paragraph = platform::paragraphRange(text, selection);
    Range focus = Range::notFound();
    const auto join
        = [&focus](Range piece) { focus = focus.isNotFound() ? piece : platform::unionRange(focus, piece); };
    // Lines and sentences: a caret takes the first piece it stands in or ends (a caret at a line's end
    // belongs to the line it ends); a selection takes every piece it touches.
    const auto consider = [&](Range piece, bool& stop) {
        if (caretOnly) {
            // With sentences at 0 to 10 and 10 to 25, a caret at 10 takes the first one and the
            // search stops. A selection from 8 to 12 takes both, as one range from 0 to 25.
            if (piece.containsLocation(selection.location) || piece.location + piece.length == selection.location) {
                focus = piece;
                stop = true;
            }
        } else if (platform::intersectionRange(piece, selection).length > 0) {
            join(piece);
        }
    };
    if (mode == 1) {
        // The layout counts in glyphs, so the paragraph is converted to glyphs for the search and
        // each line back to characters. Searching just the selection's paragraphs avoids going
        // through the whole text.
        manager->enumerateLineFragmentsForGlyphRange(manager->glyphRangeForCharacterRange(paragraph),
            [&](QRectF, QRectF, platform::TextContainer&, Range glyphs, bool& stop) {
                consider(manager->characterRangeForGlyphRange(glyphs), stop);
            });
    } else if (mode == 2) {
        platform::enumerateSubstrings(text, paragraph, platform::TextUnit::Sentences,
            [&](Range sentence, Range, bool& stop) { consider(sentence, stop); });
    } else if (mode == 3) {
        focus = paragraph;
        const bool emptyParagraph = paragraph.length == 0
            || (paragraph.length == 1 && platform::isParagraphSeparator(text.at(paragraph.location)));
        // A caret in an empty paragraph focuses the nearest earlier paragraph with visible text.
        // In "Abc", break, break, with the caret at 4, the index goes back from 3 to 2 and the
        // first paragraph is focused. If only blank text comes before, the index ends at -1 and
        // the focus stays put.
        if (selection.length == 0 && emptyParagraph) {
            qsizetype index = paragraph.location - 1;
            while (index >= 0 && (text.at(index).isSpace() || platform::isParagraphSeparator(text.at(index))))
                --index;
            if (index >= 0)
                focus = platform::paragraphRange(text, Range(index, 0));
        }
    }
    // A caret without a piece around it gets an empty range at its position, since the not-found
    // range is what clearTextFocus() uses to switch the focus off.
    if ((focus.isNotFound() || focus.length == 0) && caretOnly)
        focus = Range(selection.location, 0);
    return focus;
}

void ZRTTextView::updateTextFocusRangeForCurrentSelection()
{
    auto* manager = dynamic_cast<JXLayoutManager*>(layoutManager());
    if (!canUseTextFocus() || !manager)
        return;
    const QList<Range> ranges = selectedRanges();
    const QString text = string();
    if (ranges.isEmpty())
        return;
    const Range selection = ranges.size() == 1 ? ranges.first() : platform::unionRange(ranges.first(), ranges.last());
    // Returning here keeps the present focus. Going on would set the not-found range and clear it.
    if (selection.location + selection.length > text.size())
        return;
    manager->setFocusCharacterRange(textFocusRangeForSelection(textFocusMode()));
}

void ZRTTextView::clearTextFocus()
{
    if (auto* manager = dynamic_cast<JXLayoutManager*>(layoutManager()))
        manager->setFocusCharacterRange(Range::notFound());
}

// Brings the layout and the scroll observer in line with the current settings. The setters for
// permission and mode both end here.
void ZRTTextView::updateTextFocusIfNecessary()
{
    if (canUseTextFocus())
        updateTextFocusRangeForCurrentSelection();
    else
        clearTextFocus();
    updateMonitorLiveScrollingForTextFocusMode();
}

void ZRTTextView::updateMonitorLiveScrollingForTextFocusMode()
{
    // The old observation is dropped first, so repeated calls do not pile up observers and a view
    // without focus keeps none.
    m_liveScrollObservation = {};
    if (!canUseTextFocus())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // No sender is named, so live scrolls of other scroll views arrive too; the handler compares
    // the sender with this view's own scroll view.
    m_liveScrollObservation = platform::ObserverToken(center,
        center.addObserver(this, platform::ScrollViewDidLiveScrollNotification, nullptr,
            [this](const platform::Notification& notification) { scrollViewDidLiveScrollNotification(notification); }));
}

void ZRTTextView::scrollViewDidLiveScrollNotification(const platform::Notification& notification)
{
    // The dimming is lifted while the user scrolls, so that the rest of the text can be read. It
    // returns with the next updateTextFocusRangeForCurrentSelection().
    if (notification.object == platform::enclosingScrollView(this) && canUseTextFocus())
        clearTextFocus();
}
