/*
 * Switches the editors' scroll view between two chains of views: clip view to document, or, while
 * centring, clip view to centering view to document. The weak pointer to the centering view
 * decides which chain documentView() and setDocumentView() work on, so a switch has to detach,
 * change that pointer and attach in a fixed order. The width, shadow and centring settings live in
 * the clip view; the accessors fall back to a default when the content view is of another class.
 * The fixed width is worked out again after tiling and after a change of centring.
 */
#include "JXShadowedScrollView.h"

#include "framework/text/JXCenteringDocumentView.h"
#include "framework/text/JXShadowedClipView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QPainter>
#include <QScrollBar>

namespace jxshadowedscroll {

// The square between the two bars, in the corner colour when both show.
class CornerView : public QWidget {
public:
    explicit CornerView(JXShadowedScrollView* scrollView)
        : QWidget(scrollView)
        , m_scrollView(scrollView)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The fill rectangle serves here as a yes or no: the whole widget is painted, in its own
        // coordinates.
        if (m_scrollView && !m_scrollView->scrollersCornerFillRect().isNull()) {
            QPainter painter(this);
            painter.fillRect(rect(), m_scrollView->scrollersCornerColor());
        }
    }

private:
    QPointer<JXShadowedScrollView> m_scrollView;
};

} // namespace jxshadowedscroll

JXShadowedScrollView::JXShadowedScrollView(QWidget* parent)
    : JXScrollView(parent)
{
    replaceClipView();
}

JXShadowedScrollView::~JXShadowedScrollView() = default;

JXShadowedClipView* JXShadowedScrollView::shadowedClipView() const
{
    return qobject_cast<JXShadowedClipView*>(contentView());
}

void JXShadowedScrollView::replaceClipView()
{
    // Read before the exchange, because the answer comes from the clip view that is about to be
    // replaced.
    const bool centers = centersContent();
    platform::ClipView* old = contentView();
    auto* clip = new JXShadowedClipView();
    clip->setCentersContent(centers);
    if (old) {
        clip->setPalette(old->palette());
        clip->setBackgroundColor(old->backgroundColor());
        clip->setDrawsBackground(old->drawsBackground());
    }
    setContentView(clip);
    if (auto* centering = qobject_cast<JXCenteringDocumentView*>(clip->documentView()); centering && centers)
        centering->recenter();
}

JXCenteringDocumentView* JXShadowedScrollView::centeringView() const
{
    return m_centeringView;
}

bool JXShadowedScrollView::centersContent() const
{
    const JXShadowedClipView* clip = shadowedClipView();
    return clip && clip->centersContent();
}

void JXShadowedScrollView::setCentersContent(bool centers)
{
    JXShadowedClipView* clip = shadowedClipView();
    if (centers != centersContent()) {
        // Taken before anything moves: documentView() answers through m_centeringView, which both
        // branches change.
        QPointer<QWidget> document = documentView();
        if (centers) {
            // The document leaves the clip view first, so that it has one holder at a time when
            // the centering view takes it over below.
            contentView()->setDocumentView(nullptr);
            auto* centering = new JXCenteringDocumentView(QRectF(QPointF(0, 0), contentSize()));
            m_centeringView = centering;
            if (clip)
                clip->setCentersContent(true);
            // The base class must be called here: m_centeringView is already set, so this class's
            // own setDocumentView() would hand the centering view to itself as its document.
            platform::ScrollView::setDocumentView(centering);
            centering->setDocumentView(document);
        } else {
            // The centering view lets go of the document before it is deleted, and the left offset
            // that centring gave the document is reset while its vertical position stays.
            if (m_centeringView)
                m_centeringView->setDocumentView(nullptr);
            if (document)
                document->move(0, document->y());
            // Again the base class, since m_centeringView is still set and the override would put
            // the document back into it.
            platform::ScrollView::setDocumentView(document);
            if (m_centeringView)
                m_centeringView->deleteLater();
            m_centeringView = nullptr;
        }
        // The view's drop targets are its own again (the platform re-registers drag types here; Qt keeps a
        // widget's drop acceptance wherever it sits).
    }
    // When centring ends, the clip view's flag is still on until here; the width is worked out
    // after it, from the final state.
    if (clip)
        clip->setCentersContent(centers);
    if (clip)
        clip->updateFixedWidthIfNecessary();
}

bool JXShadowedScrollView::drawsShadow() const
{
    const JXShadowedClipView* clip = shadowedClipView();
    return clip && clip->drawsShadow();
}

void JXShadowedScrollView::setDrawsShadow(bool draws)
{
    if (JXShadowedClipView* clip = shadowedClipView())
        clip->setDrawsShadow(draws);
}

bool JXShadowedScrollView::usesFixedDocumentWidth() const
{
    const JXShadowedClipView* clip = shadowedClipView();
    return clip && clip->usesFixedDocumentWidth();
}

void JXShadowedScrollView::setUsesFixedDocumentWidth(bool uses)
{
    if (JXShadowedClipView* clip = shadowedClipView())
        clip->setUsesFixedDocumentWidth(uses);
}

double JXShadowedScrollView::fixedDocumentWidth() const
{
    const JXShadowedClipView* clip = shadowedClipView();
    return clip ? clip->fixedDocumentWidth() : 600.0;
}

void JXShadowedScrollView::setFixedDocumentWidth(double width)
{
    if (JXShadowedClipView* clip = shadowedClipView())
        clip->setFixedDocumentWidth(width);
}

QWidget* JXShadowedScrollView::documentView() const
{
    if (m_centeringView)
        return m_centeringView->documentView();
    return platform::ScrollView::documentView();
}

void JXShadowedScrollView::setDocumentView(QWidget* view)
{
    // While centring, the clip view keeps the centering view as its document and only the inner
    // view is exchanged.
    if (m_centeringView) {
        m_centeringView->setDocumentView(view);
        return;
    }
    platform::ScrollView::setDocumentView(view);
    if (JXShadowedClipView* clip = shadowedClipView())
        clip->updateFixedWidthIfNecessary();
}

void JXShadowedScrollView::setHasVerticalRuler(bool has)
{
    JXScrollView::setHasVerticalRuler(has);
    // Posted without comparing frames, so observers of the document view also run when the ruler
    // left its frame as it was.
    if (usesFixedDocumentWidth())
        platform::NotificationCenter::defaultCenter().post(platform::ViewFrameDidChangeNotification, documentView());
}

void JXShadowedScrollView::tile()
{
    // The bars and the clip view get their places first; the column width depends on the room that
    // leaves.
    JXScrollView::tile();
    if (usesFixedDocumentWidth()) {
        if (JXShadowedClipView* clip = shadowedClipView())
            clip->updateFixedWidthIfNecessary();
    }
}

bool JXShadowedScrollView::jxRestrictsBackgroundOverhangDrawingToDocumentWidth() const
{
    return usesFixedDocumentWidth() && !centersContent();
}

void JXShadowedScrollView::setScrollersCornerColor(const QColor& color)
{
    m_scrollersCornerColor = color;
    // The corner view is made at the first valid colour and stays afterwards. With an invalid
    // colour it paints nothing, because the fill rectangle is then null.
    if (color.isValid() && !cornerView())
        setCornerView(new jxshadowedscroll::CornerView(this));
    if (cornerView())
        cornerView()->update();
}

QRectF JXShadowedScrollView::scrollersCornerFillRect() const
{
    if (!m_scrollersCornerColor.isValid() || !isVerticalScrollerShown() || !isHorizontalScrollerShown())
        return QRectF();
    // QRectF::right() is x plus width, so a horizontal bar at (0, 300) of 400 x 15 beside a
    // vertical bar 15 wide gives the square (400, 300, 15, 15).
    const QRectF horizontal = horizontalScrollerFrame();
    const QRectF vertical = verticalScrollerFrame();
    return QRectF(horizontal.right(), horizontal.y(), vertical.width(), horizontal.height());
}

bool JXScrollViewFixedWidthFixes::jxRestrictsBackgroundOverhangDrawingToDocumentWidth(
    const QAbstractScrollArea* scrollArea)
{
    // Null and scroll areas of other classes fail the cast and answer false.
    const auto* shadowed = qobject_cast<const JXShadowedScrollView*>(scrollArea);
    return shadowed && shadowed->jxRestrictsBackgroundOverhangDrawingToDocumentWidth();
}
