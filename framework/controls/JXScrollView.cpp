#include "JXScrollView.h"

#include "platform/foundation/DelayedPerform.h"

namespace jxscrollview {
const QString RestoreScrollingAction = QStringLiteral("restoreScrolling");
} // namespace jxscrollview

JXScrollView::JXScrollView(QWidget* parent)
    : platform::ScrollView(parent)
{
}

JXScrollView::~JXScrollView()
{
    platform::cancelPreviousPerformRequests(this);
}

void JXScrollView::scrollClipViewToPoint(platform::ClipView& clipView, QPointF point)
{
    if (!m_scrollingEnabled) {
        platform::performAfterDelay(
            this, jxscrollview::RestoreScrollingAction, QVariant(), 0, [this] { restoreScrolling(); });
        return;
    }
    platform::ScrollView::scrollClipViewToPoint(clipView, point);
    if (auto* listener = dynamic_cast<JXScrollingDocumentView*>(documentView()))
        listener->enclosingScrollViewDidScroll();
}

void JXScrollView::restoreScrolling()
{
    reflectScrolledClipView();
}
