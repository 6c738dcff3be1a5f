// A tab marker dragged off the ruler removes its tab stop; the paragraph's new layout must not scroll the
// text away meanwhile.

#include "app/textview/PLMTextView.h"

#include "framework/controls/JXScrollView.h"
#include "framework/text/JXCenteringDocumentView.h"
#include "platform/foundation/DelayedPerform.h"

#include <limits>

namespace plmtextviewruler {

const QString RestoreScrollingAction = QStringLiteral("restoreScrollViewScrolling");

// Where the visible area began when a removal started; one value for the whole process.
QPointF& rememberedScrollPoint()
{
    static QPointF point(std::numeric_limits<double>::max(), 0);
    return point;
}

bool isRemembered(QPointF point)
{
    return point.x() != std::numeric_limits<double>::max();
}

// Whether the scroll view holds its text in a centring document view.
bool centres(const platform::ScrollView* scrollView)
{
    const QWidget* document = scrollView ? scrollView->documentView() : nullptr;
    return document
        && (dynamic_cast<const JXCenteringDocumentView*>(document)
            || dynamic_cast<const JXCenteringDocumentView*>(document->parentWidget()));
}

} // namespace plmtextviewruler

bool PLMTextView::rulerViewShouldRemoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    auto* switchable = dynamic_cast<JXScrollView*>(scrollView);
    bool disabled = false;
    if (switchable && plmtextviewruler::centres(scrollView)) {
        switchable->setDisableScrolling(true);
        disabled = true;
        platform::performAfterDelay(
            this, plmtextviewruler::RestoreScrollingAction, QVariant(), 0, [this] { restoreScrollViewScrolling(); });
    } else {
        plmtextviewruler::rememberedScrollPoint() = visibleRectInViewCoordinates().topLeft();
    }
    const bool removes = ZRTTextView::rulerViewShouldRemoveMarker(ruler, marker);
    if (disabled && !removes)
        switchable->setDisableScrolling(false);
    return removes;
}

void PLMTextView::rulerViewDidRemoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker)
{
    ZRTTextView::rulerViewDidRemoveMarker(ruler, marker);
    QPointF& remembered = plmtextviewruler::rememberedScrollPoint();
    if (platform::enclosingScrollView(this) && plmtextviewruler::isRemembered(remembered))
        scrollToPointValAfterDelay(remembered);
    restoreScrollViewScrolling();
    remembered = QPointF(std::numeric_limits<double>::max(), 0);
}

void PLMTextView::restoreScrollViewScrolling()
{
    if (auto* scrollView = dynamic_cast<JXScrollView*>(platform::enclosingScrollView(this)))
        scrollView->setDisableScrolling(false);
}
