// The base text view in the editors' scroll views: overhang, minimum and frame size under zoom, centring,
// redisplay after scrolling, page scrolling, ruler-marker snapping and Look Up at the pointer.

#include "JXBaseTextView.h"

#include "framework/text/JXDictionaryLookUp.h"
#include "framework/text/JXPagedDocumentView.h"
#include "framework/text/JXShadowedScrollView.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

using platform::Range;

namespace jxbasetextviewgeometry {

// Names the delayed redisplay. Cancelling and scheduling have to use the same name, or pending
// requests would pile up.
const QString RedisplayAfterScrollAction = QStringLiteral("redisplayAfterScroll");
// One flag shared by all text views, not a state of a single view.
bool previewPanelControlSuspended = false;

// An empty range gives false, and a range that runs past the text is read only up to its end.
bool holdsAlphanumeric(const QString& text, Range range)
{
    for (qsizetype i = range.location; i < range.max() && i < text.size(); ++i) {
        if (platform::isAlphanumeric(platform::codePointAt(text, i)))
            return true;
    }
    return false;
}

// The part of the view its scroll view shows, in the view's own (scaled, widget) coordinates.
QRectF visibleRectOfView(const QWidget& view)
{
    const platform::ScrollView* scrollView = platform::enclosingScrollView(&view);
    if (!scrollView || !scrollView->contentView())
        return QRectF(view.rect());
    const QWidget* clip = scrollView->contentView();
    // Maps the clip's corner into the view: scrolled down by 300, the result starts at 300. The
    // intersection removes the area where the clip is larger than the view.
    return QRectF(QRect(view.mapFrom(clip, QPoint(0, 0)), clip->size())).intersected(QRectF(view.rect()));
}

} // namespace jxbasetextviewgeometry

using namespace jxbasetextviewgeometry;

void JXBaseTextView::drawBackgroundOverhangInRect(QPainter& painter, QRectF rect)
{
    if (rect.right() > width()
        && JXScrollViewFixedWidthFixes::jxRestrictsBackgroundOverhangDrawingToDocumentWidth(
            platform::enclosingScrollArea(this))) {
        // In a view 600 wide, a rectangle at 550 of width 100 is cut to 50. One at 650 would get a
        // negative width, is held at 0 and is not drawn.
        rect.setWidth(std::max(0.0, width() - rect.x()));
        if (rect.width() == 0)
            return;
    }
    platform::TextView::drawBackgroundOverhangInRect(painter, rect);
}

void JXBaseTextView::setMinSize(QSizeF size)
{
    const double scale = JXTextViewAdditions::currentScaleFactor(*this);
    const platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (scale != 1.0 && isVerticallyResizable() && scrollView && scrollView->documentView() == this) {
        // The platform asks for the visible height scaled; the view's own coordinates want it unscaled.
        const double visibleHeight = scrollView->contentSize().height();
        // At scale 1.5 with 400 visible, a requested height of 600 is recognised and becomes 400.
        // Both sides are rounded because scaling leaves fractions; other heights pass through
        // unchanged.
        if (std::round(scale * visibleHeight) == std::round(size.height()))
            size.setHeight(visibleHeight);
    }
    platform::TextView::setMinSize(size);
}

// Under zoom in a centred fixed-width view, a change of height alone can shift the visible part.
// This keeps the caret's line where it was by measuring before the resize and scrolling back
// afterwards.
void JXBaseTextView::setFrameSize(QSize size)
{
    const QRectF visible = visibleRectOfView(*this);
    platform::LayoutManager* manager = layoutManager();
    const Range selection = selectedRange();
    const qsizetype length = textStorage() ? textStorage()->length() : 0;
    bool keepsCaretLine = manager && textContainer() && size.width() == width() && isFixedWidthAndCentered()
        && scaleFactor() != 1.0 && selection.length == 0 && length > 0;
    if (keepsCaretLine) {
        // A caret after the last character has no line fragment of its own to ask for, so the last
        // character's is used. The length is known to be above zero here.
        const QRectF line = viewRectFromContainerRect(
            manager->lineFragmentRectForGlyphAtIndex(std::min(selection.location, length - 1), nullptr, true));
        const QRectF newFrame(QPointF(0, 0), QSizeF(size));
        // Corrects only if the caret's line was fully visible and the old visible part still fits
        // in the new height. Otherwise the old position could not be kept.
        keepsCaretLine = !line.isNull() && visible.bottom() <= newFrame.bottom() && line.top() >= visible.top()
            && line.bottom() <= visible.bottom();
    }
    platform::TextView::setFrameSize(size);
    if (!keepsCaretLine)
        return;
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(this)) {
        // If the visible top was 300 and is now 320, the drift is 20 and the clip is scrolled back
        // by 20.
        const double drift = visibleRectOfView(*this).top() - visible.top();
        if (drift != 0 && scrollView->contentView()) {
            platform::ClipView& clip = *scrollView->contentView();
            clip.scrollToPoint(clip.boundsOrigin() - QPointF(0, drift));
        }
    }
}

void JXBaseTextView::enclosingScrollViewDidScroll()
{
    // Each scroll replaces the pending request, so a run of scrolls less than 0.1 seconds apart
    // leads to one redisplay, after the last of them.
    platform::cancelPreviousPerformRequests(this, RedisplayAfterScrollAction);
    platform::performAfterDelay(this, RedisplayAfterScrollAction, QVariant(), 0.1, [this] { redisplayAfterScroll(); });
}

void JXBaseTextView::redisplayAfterScroll()
{
    ++m_redisplaysAfterScroll;
    const QRectF visible = visibleRectOfView(*this);
    // The visible rectangle is in scaled coordinates and is divided back: at scale 2, an area of
    // 800 by 600 starting at 400 becomes 400 by 300 starting at 200.
    setNeedsDisplayInRect(QRectF(visible.topLeft() / scaleFactor(), visible.size() / scaleFactor()), true);
}

void JXBaseTextView::scrollNextPageToVisible()
{
    // Does nothing unless the direct parent is a paged document view.
    if (auto* pages = dynamic_cast<JXPagedDocumentView*>(parentWidget()))
        pages->scrollToNextPage();
}

void JXBaseTextView::scrollPreviousPageToVisible()
{
    if (auto* pages = dynamic_cast<JXPagedDocumentView*>(parentWidget()))
        pages->scrollToPreviousPage();
}

// Letter case is ignored, and units not listed here snap in steps of 1.
double JXBaseTextView::rulerSnappingStepForUnits(const QString& units)
{
    const QString lower = units.toLower();
    if (lower == u"inches")
        return 2.25;
    if (lower == u"centimeters")
        return 2.835;
    if (lower == u"picas")
        return 1.5;
    return 1.0;
}

double JXBaseTextView::snappedRulerLocation(double location, double offset, const QString& units)
{
    const double step = rulerSnappingStepForUnits(units);
    // The offset is taken off before rounding and put back after, so the steps count from the
    // offset and not from the ruler's zero. For inches with offset 5, location 20 gives 15 / 2.25,
    // rounded to 7 steps, and so 20.75.
    return std::round((location - offset) / step) * step + offset;
}

double JXBaseTextView::rulerViewWillMoveMarkerToLocation(
    platform::RulerView& ruler, const platform::RulerMarker& marker, double location)
{
    const double proposed = platform::TextView::rulerViewWillMoveMarkerToLocation(ruler, marker, location);
    // Holding Shift skips the snapping but keeps whatever the platform proposed.
    if (ruler.currentEventModifiers() & Qt::ShiftModifier)
        return proposed;
    // The text starts after the inset and the padding. Adding a marker uses the same sum, so new
    // and moved markers land on the same steps.
    const double offset = (textContainer() ? textContainer()->lineFragmentPadding() : 0) + textContainerInset().width();
    return snappedRulerLocation(proposed, offset, ruler.measurementUnits());
}

double JXBaseTextView::rulerViewWillAddMarkerAtLocation(
    platform::RulerView& ruler, const platform::RulerMarker& marker, double location)
{
    const double proposed = platform::TextView::rulerViewWillAddMarkerAtLocation(ruler, marker, location);
    if (ruler.currentEventModifiers() & Qt::ShiftModifier)
        return proposed;
    const double offset = (textContainer() ? textContainer()->lineFragmentPadding() : 0) + textContainerInset().width();
    return snappedRulerLocation(proposed, offset, ruler.measurementUnits());
}

Range JXBaseTextView::lookUpRangeAtCharacterIndex(qsizetype index) const
{
    const QString text = string();
    if (text.isEmpty())
        return Range::notFound();
    // An index after the last character falls back to that character. The empty text has to be
    // ruled out first, as the upper bound would otherwise be -1.
    index = std::clamp<qsizetype>(index, 0, text.size() - 1);
    Range word = platform::doubleClickRange(text, index);
    if (holdsAlphanumeric(text, word))
        return word;
    // Back a word at a time to the nearest word before.
    qsizetype from = word.location;
    while (from > 0) {
        const qsizetype previous = platform::nextWordFromIndex(text, from, false);
        // Ends the search when the step back makes no progress, which would otherwise loop
        // forever.
        if (previous == from || previous < 0)
            break;
        word = platform::doubleClickRange(text, previous);
        if (holdsAlphanumeric(text, word))
            return word;
        from = previous;
    }
    return Range::notFound();
}

// Returns true only when a definition was requested, so false tells the caller that no word was
// found or there was no layout to search.
bool JXBaseTextView::lookUpAtPoint(QPointF point)
{
    platform::LayoutManager* manager = layoutManager();
    if (!manager || !textContainer() || string().isEmpty())
        return false;
    const qsizetype index
        = manager->characterIndexForInsertionAtPoint(containerPointFromViewPoint(point), *textContainer());
    const Range word = lookUpRangeAtCharacterIndex(index);
    if (word.isNotFound())
        return false;
    JXDictionaryLookUp::showDefinitionPopoverForTextView_range(*this, word, string().mid(word.location, word.length));
    return true;
}

void JXBaseTextView::suspendPreviewPanelControl()
{
    // A plain flag, not a count: one restore ends the suspension however often it was requested.
    previewPanelControlSuspended = true;
}

void JXBaseTextView::restorePreviewPanelControl()
{
    previewPanelControlSuspended = false;
}

bool JXBaseTextView::acceptsPreviewPanelControl()
{
    return !previewPanelControlSuspended;
}
