/*
 * Adds three things to the base scroll view: scroll requests can be dropped while
 * m_disableScrolling is set, the document view is told of each scroll that goes through, and shown
 * line-numbering rulers are redrawn afterwards. The ruler redraws and the end of the dropping are
 * requested through platform calls that take an action name.
 */
#include "JXScrollView.h"

#include "framework/text/JXLineNumberingRulerView.h"
#include "platform/appkit/RulerView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/TextView.h"

namespace jxscrollview {
// Each action has its own name, which keeps the vertical and horizontal redraw requests apart.
const QString RestoreScrollingAction = QStringLiteral("restoreScrolling");
const QString RedisplayVerticalAction = QStringLiteral("redisplayVerticalLineNumberingRulerAfterScroll");
const QString RedisplayHorizontalAction = QStringLiteral("redisplayHorizontalLineNumberingRulerAfterScroll");

JXLineNumberingRulerView* shownLineNumberingRuler(const platform::ScrollView& view, Qt::Orientation orientation)
{
    // Null both when no ruler is shown and when the shown one is of another class; the caller then
    // requests no redraw.
    return dynamic_cast<JXLineNumberingRulerView*>(view.shownRuler(orientation));
}
} // namespace jxscrollview

JXScrollView::JXScrollView(QWidget* parent)
    : platform::ScrollView(parent)
{
}

JXScrollView::~JXScrollView()
{
    // The scheduled functions capture this, so none may run once the view is gone.
    platform::cancelPreviousPerformRequests(this);
}

void JXScrollView::scrollClipViewToPoint(platform::ClipView& clipView, QPointF point)
{
    using namespace jxscrollview;
    if (m_disableScrolling) {
        // Each dropped request schedules its own restore; the first clears the flag.
        platform::performAfterDelay(this, RestoreScrollingAction, QVariant(), 0, [this] { restoreScrolling(); });
        return;
    }
    // The base class moves the clip view first, so the document view is told after the scroll, not
    // before it.
    platform::ScrollView::scrollClipViewToPoint(clipView, point);
    if (auto* listener = dynamic_cast<JXScrollingDocumentView*>(documentView()))
        listener->enclosingScrollViewDidScroll();
    if (!rulersVisible())
        return;
    if (shownLineNumberingRuler(*this, Qt::Vertical))
        platform::performCoalesced(
            this, RedisplayVerticalAction, [this] { redisplayVerticalLineNumberingRulerAfterScroll(); });
    if (shownLineNumberingRuler(*this, Qt::Horizontal))
        platform::performCoalesced(
            this, RedisplayHorizontalAction, [this] { redisplayHorizontalLineNumberingRulerAfterScroll(); });
}

void JXScrollView::restoreScrolling()
{
    // Cleared before the call below, because a scroll request arising from it would otherwise be
    // dropped too.
    m_disableScrolling = false;
    reflectScrolledClipView();
}

void JXScrollView::redisplayVerticalLineNumberingRulerAfterScroll()
{
    // The ruler is looked up again because it may have been hidden or replaced since the redraw
    // was requested.
    if (platform::RulerView* ruler = shownRuler(Qt::Vertical))
        ruler->update();
}

void JXScrollView::redisplayHorizontalLineNumberingRulerAfterScroll()
{
    if (platform::RulerView* ruler = shownRuler(Qt::Horizontal))
        ruler->update();
}
