/*
 * Keeps a document view, its scroll position, the scroll bars and the rulers in step. The position
 * lives as a fractional bounds origin in the clip view, which moves its document child to match;
 * the bars hold whole numbers derived from it. A bar moved by the user goes through
 * scrollContentsBy and scrollClipViewToPoint to setBoundsOrigin, whose signal returns to
 * reflectScrolledClipView; a program's scroll joins the same path at the clip view. That path is a
 * circle, so the flags for reflecting, tiling, settling and moving the document stop one step from
 * answering its own effects.
 */
#include "ScrollView.h"

#include "platform/appkit/RulerView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace scrollview {

// A scroll bar that repaints only when what it shows changes. A long text's height changes by a few points
// as its lines are laid out, often with every keystroke, and a bar over thousands of pages shows that by no
// pixel; repainting it each time costs more than the keystroke's own paint.
class SteadyScrollBar : public QScrollBar {
public:
    explicit SteadyScrollBar(Qt::Orientation orientation)
        : QScrollBar(orientation)
    {
    }

protected:
    // Qt calls this once the new range, step or value is stored, so shown() already describes the
    // coming look. Returning early drops only the repaint: QAbstractSlider emits valueChanged and
    // rangeChanged separately.
    void sliderChange(SliderChange change) override
    {
        if (m_shown && *m_shown == shown())
            return;
        // Stays empty until the next paint, so further changes before it also go to the base
        // class; Qt merges their update requests.
        m_shown.reset();
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        // Recorded after painting, so that later changes are compared with what is on screen, not
        // with a state that was never drawn.
        m_shown = shown();
    }

    void changeEvent(QEvent* event) override
    {
        // A new style, palette or enabled state can change the look while the knob stays in place,
        // so the comparison must not hold back the next repaint.
        m_shown.reset();
        QScrollBar::changeEvent(event);
    }

private:
    // The knob's place and what the style draws differently at either end or without a range.
    struct Shown {
        QRect knob;
        bool atMinimum = false;
        bool atMaximum = false;
        bool empty = false;
        bool operator==(const Shown&) const = default;
    };

    // The knob's rectangle comes from the style in whole pixels, which is what makes small range
    // changes compare equal. With an empty range all three flags are true.
    Shown shown() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum(), minimum() == maximum()};
    }

    std::optional<Shown> m_shown;
};

// This dynamic property is the only record of whether a widget posts; on a widget where it was
// never set it reads as false.
const char* const PostsFrameChangesProperty = "plmPostsFrameChangedNotifications";

// One filter for every widget that posts its frame changes.
class FrameChangePoster : public QObject {
public:
    // Returns false on each path, so the widget still handles the event itself. The filter runs
    // before the widget's own handler, but its geometry is already the new one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->property(PostsFrameChangesProperty).toBool())
            return false;
        // Scrolling moves the document view without changing its frame.
        if (auto* clip = qobject_cast<ClipView*>(widget->parentWidget());
            clip && clip->documentView() == widget && clip->isMovingDocument())
            return false;
        NotificationCenter::defaultCenter().post(ViewFrameDidChangeNotification, widget);
        return false;
    }
};

// Has no parent and is not deleted, so the end of one widget cannot take the shared filter away
// from the others.
FrameChangePoster* frameChangePoster()
{
    static FrameChangePoster* poster = nullptr;
    if (!poster)
        poster = new FrameChangePoster();
    return poster;
}

// A high below low counts as low, where std::clamp would be undefined. A document 300 high in a
// view of 500 gives low 0 and high -200, so the result is 0 whatever the value.
double clampedBetween(double value, double low, double high)
{
    return std::max(low, std::min(value, std::max(low, high)));
}

} // namespace scrollview

using namespace scrollview;

// Asking for the state a widget already has does nothing, so watch() may be called again for the
// same ruler.
void setPostsFrameChangedNotifications(QWidget* widget, bool posts)
{
    if (!widget || postsFrameChangedNotifications(widget) == posts)
        return;
    widget->setProperty(PostsFrameChangesProperty, posts);
    if (posts)
        widget->installEventFilter(frameChangePoster());
    else
        widget->removeEventFilter(frameChangePoster());
}

bool postsFrameChangedNotifications(const QWidget* widget)
{
    return widget && widget->property(PostsFrameChangesProperty).toBool();
}

// The viewport test matters because scroll bars, rulers and the corner view are children of the
// area too, yet do not scroll with it. For one of those the walk goes on to an outer area.
QAbstractScrollArea* enclosingScrollArea(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(ancestor);
        if (area && area->viewport() && area->viewport()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

// Looks at the nearest scroll area only: a widget in a plain QAbstractScrollArea inside a
// ScrollView's document gives nullptr.
ScrollView* enclosingScrollView(const QWidget* widget)
{
    return qobject_cast<ScrollView*>(enclosingScrollArea(widget));
}

// --- ClipView

ClipView::ClipView(QWidget* parent)
    : QWidget(parent)
{
    // drawRect paints the background and may be told not to; a palette fill would then show in its
    // place.
    setAutoFillBackground(false);
}

// The document view is still a child and is deleted later by the QWidget base. Taking the filter
// off first keeps its last events from reaching a half-destroyed clip view.
ClipView::~ClipView()
{
    if (m_documentView)
        m_documentView->removeEventFilter(this);
}

void ClipView::setDocumentView(QWidget* view)
{
    if (view == m_documentView)
        return;
    if (m_documentView) {
        m_documentView->removeEventFilter(this);
        m_documentView->hide();
        // Without a parent the old view counts as a window, hence the hide before. From here on
        // its lifetime is the caller's concern.
        m_documentView->setParent(nullptr);
    }
    m_documentView = view;
    m_lastDocumentFrame = QRectF();
    if (view) {
        // The view's position is its frame origin in bounds coordinates.
        m_documentOrigin = QPointF(view->pos());
        // setParent puts a widget at (0, 0) of its new parent, so the position has to be read
        // before. With a bounds origin of (0, 120), a view whose frame starts at (0, 0) is then
        // moved to (0, -120).
        view->setParent(this);
        view->move(documentViewPosition());
        view->installEventFilter(this);
        view->show();
        m_lastDocumentFrame = documentFrame();
    }
    // Fits the old scroll position to the new document: an origin of 900 becomes 100 for a
    // document 400 high in a view of 300. Without a document it returns to (0, 0).
    setBoundsOrigin(m_boundsOrigin);
    update();
    Q_EMIT documentFrameDidChange();
}

QRectF ClipView::documentFrame() const
{
    if (!m_documentView)
        return QRectF();
    return QRectF(documentOrigin(), QSizeF(m_documentView->size()));
}

// With a kept origin of 10.4 and bounds at 3 the view belongs at 7. Found at 7, the answer stays
// 10.4; found at 20, someone moved it and the answer is 23.
QPointF ClipView::documentOrigin() const
{
    // Moved by someone else (perhaps while hidden, with its move event still to come): its frame origin is
    // where it now stands.
    if (!m_documentView || m_documentView->pos() == documentViewPosition())
        return m_documentOrigin;
    return QPointF(m_documentView->pos()) + m_boundsOrigin;
}

void ClipView::setDocumentFrame(QRectF frame)
{
    if (!m_documentView)
        return;
    // Set before the geometry, so that the move event finds the view where documentViewPosition()
    // expects it and the fraction of the origin survives.
    m_documentOrigin = frame.topLeft();
    m_documentView->setGeometry(QRect(documentViewPosition(), frame.size().toSize()));
}

// Both placing the view and recognizing that placement in documentOrigin() use this rounding. Were
// they to differ, a plain scroll would look like a move by someone else.
QPoint ClipView::documentViewPosition() const
{
    return (m_documentOrigin - m_boundsOrigin).toPoint();
}

// For a document 1000 high in a view of 200, y may run from 0 to 800, so a proposed 950 gives 800.
// A document view with neither width nor height has a null frame and counts as no document.
QPointF ClipView::constrainBoundsOrigin(QPointF proposed) const
{
    const QRectF document = documentFrame();
    if (document.isNull())
        return QPointF(0, 0);
    return QPointF(clampedBetween(proposed.x(), document.left(), document.right() - width()),
        clampedBetween(proposed.y(), document.top(), document.bottom() - height()));
}

void ClipView::setBoundsOrigin(QPointF origin)
{
    const QPointF constrained = constrainBoundsOrigin(origin);
    if (constrained == m_boundsOrigin)
        return;
    // Must come before the bounds change, because documentOrigin() measures the view's position
    // against the current bounds. With view and bounds at 0 and a scroll to 50, the other order
    // would expect the view at -50, find it at 0 and wrongly take 50 as the document's origin.
    m_documentOrigin = documentOrigin();
    m_boundsOrigin = constrained;
    if (m_documentView) {
        // A visible view gets its move event inside move(), and this flag tells the filters that
        // it is a scroll. A hidden view gets it later with the flag off; eventFilter then finds
        // the frame unchanged.
        m_movingDocument = true;
        m_documentView->move(documentViewPosition());
        m_movingDocument = false;
    }
    update();
    Q_EMIT boundsDidChange();
}

QRectF ClipView::documentVisibleRect() const
{
    const QRectF document = documentFrame();
    return document.isNull() ? QRectF() : bounds().intersected(document);
}

void ClipView::scrollToPoint(QPointF point)
{
    if (ScrollView* scroll = scrollView())
        scroll->scrollClipViewToPoint(*this, point);
    else
        setBoundsOrigin(point);
}

void ClipView::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

void ClipView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

// Only the nearest ScrollView counts, and only if this is its content view. A clip view placed
// elsewhere, such as inside a document, gets nullptr and scrolls by itself in scrollToPoint.
ScrollView* ClipView::scrollView() const
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* scroll = qobject_cast<ScrollView*>(ancestor))
            return scroll->contentView() == this ? scroll : nullptr;
    }
    return nullptr;
}

void ClipView::drawRect(QPainter& painter, QRectF rect)
{
    // An invalid color paints nothing, even with the background switched on.
    if (m_drawsBackground && m_backgroundColor.isValid())
        painter.fillRect(rect, m_backgroundColor);
    drawDocumentOverhangInRect(painter, rect);
}

void ClipView::drawDocumentOverhangInRect(QPainter& painter, QRectF rect)
{
    // The interface is unrelated to QWidget, so this is a cast across the view's dynamic type; it
    // gives null for a view without the interface and for no view.
    auto* overhang = dynamic_cast<BackgroundOverhangDrawing*>(m_documentView.data());
    if (!overhang)
        return;
    const QRectF document = documentFrame();
    // Splits what lies outside the document into rectangles. A document of 400 by 300 at the
    // origin of a 500 by 500 area leaves a strip 100 wide beside it and one 200 high below it.
    const QRegion outside = QRegion(rect.toAlignedRect()) - QRegion(document.toAlignedRect());
    for (const QRect& part : outside) {
        // Saved and restored for each part, so that the translations do not add up and painter
        // settings made by the view do not leak into the next part.
        painter.save();
        painter.translate(document.topLeft());
        overhang->drawBackgroundOverhangInRect(painter, QRectF(part).translated(-document.topLeft()));
        painter.restore();
    }
}

void ClipView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // From here on the painter works in bounds coordinates: at a bounds origin of (0, 120) the
    // widget's top row is y = 120.
    painter.translate(-m_boundsOrigin);
    drawRect(painter, QRectF(event->rect()).translated(m_boundsOrigin));
}

void ClipView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPointF origin = m_boundsOrigin;
    // A larger view allows less scrolling. With a document 1000 high and an origin of 800, growing
    // from 200 to 400 pulls the origin back to 600.
    setBoundsOrigin(origin);
    // Sent even when the origin stays, as the size is part of the bounds. If the origin was pulled
    // back, listeners hear twice.
    Q_EMIT boundsDidChange();
}

bool ClipView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_documentView && !m_movingDocument
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // Takes over a position given by someone else before the frame is compared and the bounds
        // are constrained.
        m_documentOrigin = documentOrigin();
        const QRectF frame = documentFrame();
        if (frame != m_lastDocumentFrame) {
            // Stored before anyone is told, so that a further change of the document made by a
            // listener is compared with this frame and not with the older one.
            m_lastDocumentFrame = frame;
            // A document that shrank or moved may have left the scroll position outside its range.
            setBoundsOrigin(m_boundsOrigin);
            Q_EMIT documentFrameDidChange();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- ScrollView

ScrollView::ScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Qt deletes the bars these replace, so they go in before the watching below, which has to
    // reach the final ones.
    setVerticalScrollBar(new scrollview::SteadyScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new scrollview::SteadyScrollBar(Qt::Horizontal));
    // This runs tile(), and during construction a virtual call stays in this class: a subclass's
    // own tile() is not reached yet.
    setContentView(new ClipView());
    updateScrollBarPolicies();
    watch(verticalScrollBar());
    watch(horizontalScrollBar());
}

ScrollView::~ScrollView() = default;

void ScrollView::watch(QWidget* widget)
{
    setPostsFrameChangedNotifications(widget, true);
}

void ScrollView::setContentView(ClipView* clipView)
{
    // Null is ignored, so a scroll view is not left without a clip view this way.
    if (!clipView || clipView == m_clipView)
        return;
    QPointer<QWidget> document = m_clipView ? m_clipView->documentView() : nullptr;
    const QRectF frame = m_clipView ? m_clipView->documentFrame() : QRectF();
    if (m_clipView) {
        // Disconnected first, since emptying the old clip view emits signals that would set the
        // bars to an empty range for a moment. The document must then leave it, or it would be
        // deleted along with its parent.
        m_clipView->disconnect(this);
        m_clipView->setDocumentView(nullptr);
    }
    // QAbstractScrollArea deletes the viewport it replaces.
    m_clipView = clipView;
    setViewport(clipView);
    watch(clipView);
    connect(clipView, &ClipView::boundsDidChange, this, &ScrollView::reflectScrolledClipView);
    connect(clipView, &ClipView::documentFrameDidChange, this, &ScrollView::reflectScrolledClipView);
    if (document) {
        // setDocumentView reads the view's position as its frame origin, so the frame is restored
        // here, to whole pixels. The scroll position is not carried over.
        document->move(frame.topLeft().toPoint());
        clipView->setDocumentView(document);
    }
    tile();
}

QWidget* ScrollView::documentView() const
{
    return m_clipView ? m_clipView->documentView() : nullptr;
}

void ScrollView::setDocumentView(QWidget* view)
{
    if (m_clipView)
        m_clipView->setDocumentView(view);
    reflectScrolledClipView();
}

QSizeF ScrollView::contentSize() const
{
    return m_clipView ? QSizeF(m_clipView->size()) : QSizeF();
}

QRectF ScrollView::documentVisibleRect() const
{
    return m_clipView ? m_clipView->documentVisibleRect() : QRectF();
}

void ScrollView::setHasVerticalScroller(bool has)
{
    m_hasVerticalScroller = has;
    updateScrollBarPolicies();
}

void ScrollView::setHasHorizontalScroller(bool has)
{
    m_hasHorizontalScroller = has;
    updateScrollBarPolicies();
}

void ScrollView::setAutohidesScrollers(bool autohides)
{
    m_autohidesScrollers = autohides;
    updateScrollBarPolicies();
}

void ScrollView::updateScrollBarPolicies()
{
    // Under ScrollBarAsNeeded Qt shows a bar when its range is not empty, so the ranges set in
    // reflectScrolledClipView decide whether it appears.
    auto policy = [this](bool has) {
        if (!has)
            return Qt::ScrollBarAlwaysOff;
        return m_autohidesScrollers ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    };
    setVerticalScrollBarPolicy(policy(m_hasVerticalScroller));
    setHorizontalScrollBarPolicy(policy(m_hasHorizontalScroller));
}

bool ScrollView::isVerticalScrollerShown() const
{
    // Answers for the layout even while the scroll view itself is hidden, when isVisible() would
    // be false.
    return verticalScrollBar()->isVisibleTo(this);
}

bool ScrollView::isHorizontalScrollerShown() const
{
    return horizontalScrollBar()->isVisibleTo(this);
}

QRectF ScrollView::verticalScrollerFrame() const
{
    // The bar sits in a container widget inside the scroll area, so its own geometry is not in the
    // scroll view's coordinates and has to be mapped.
    const QScrollBar* bar = verticalScrollBar();
    return isVerticalScrollerShown() ? QRectF(QRect(bar->mapTo(this, QPoint(0, 0)), bar->size())) : QRectF();
}

QRectF ScrollView::horizontalScrollerFrame() const
{
    const QScrollBar* bar = horizontalScrollBar();
    return isHorizontalScrollerShown() ? QRectF(QRect(bar->mapTo(this, QPoint(0, 0)), bar->size())) : QRectF();
}

double ScrollView::scrollerWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

RulerView* ScrollView::makeRuler(Qt::Orientation orientation)
{
    // The factory may return null to leave the choice to the plain ruler. Whatever parent it gave
    // its ruler, the scroll view becomes the owner.
    RulerView* ruler = m_rulerFactory ? m_rulerFactory(*this, orientation) : nullptr;
    if (!ruler)
        ruler = new RulerView(this, orientation);
    ruler->setParent(this);
    watch(ruler);
    return ruler;
}

// The pointer clears itself when the ruler is deleted elsewhere; the next call then makes a new
// one.
RulerView* ScrollView::horizontalRulerView()
{
    if (!m_horizontalRuler)
        m_horizontalRuler = makeRuler(Qt::Horizontal);
    return m_horizontalRuler;
}

RulerView* ScrollView::verticalRulerView()
{
    if (!m_verticalRuler)
        m_verticalRuler = makeRuler(Qt::Vertical);
    return m_verticalRuler;
}

void ScrollView::setHorizontalRulerView(RulerView* ruler)
{
    // Deleted on a later turn of the event loop, so a ruler may be replaced from within its own
    // event handler.
    if (m_horizontalRuler && m_horizontalRuler != ruler)
        m_horizontalRuler->deleteLater();
    m_horizontalRuler = ruler;
    if (ruler) {
        ruler->setParent(this);
        watch(ruler);
    }
    tile();
}

void ScrollView::setVerticalRulerView(RulerView* ruler)
{
    if (m_verticalRuler && m_verticalRuler != ruler)
        m_verticalRuler->deleteLater();
    // Null takes the ruler away but leaves the has flag on; shownRuler() gives nullptr until
    // another ruler is set or made.
    m_verticalRuler = ruler;
    if (ruler) {
        ruler->setParent(this);
        watch(ruler);
    }
    tile();
}

void ScrollView::setHasHorizontalRuler(bool has)
{
    // Switching off hides the ruler in tile() but keeps it for later. Switching on makes it before
    // tiling, because shownRuler() does not create one.
    m_hasHorizontalRuler = has;
    if (has)
        horizontalRulerView();
    tile();
}

void ScrollView::setHasVerticalRuler(bool has)
{
    m_hasVerticalRuler = has;
    if (has)
        verticalRulerView();
    tile();
}

void ScrollView::setRulersVisible(bool visible)
{
    m_rulersVisible = visible;
    tile();
}

RulerView* ScrollView::shownRuler(Qt::Orientation orientation) const
{
    if (!m_rulersVisible)
        return nullptr;
    if (orientation == Qt::Horizontal)
        return m_hasHorizontalRuler ? m_horizontalRuler.data() : nullptr;
    return m_hasVerticalRuler ? m_verticalRuler.data() : nullptr;
}

void ScrollView::setCornerView(QWidget* view)
{
    m_cornerView = view;
    // Qt hides a previous corner widget without deleting it; it stays a child of the scroll area.
    setCornerWidget(view);
}

bool ScrollView::drawsBackground() const
{
    return m_clipView && m_clipView->drawsBackground();
}

void ScrollView::setDrawsBackground(bool draws)
{
    if (m_clipView)
        m_clipView->setDrawsBackground(draws);
}

QColor ScrollView::backgroundColor() const
{
    return m_clipView ? m_clipView->backgroundColor() : QColor();
}

void ScrollView::setBackgroundColor(const QColor& color)
{
    if (m_clipView)
        m_clipView->setBackgroundColor(color);
}

void ScrollView::tile()
{
    // Changing margins and geometry resizes the clip view and the rulers, and whoever hears of
    // that may ask for tiling again. Such nested requests are dropped.
    if (m_tiling)
        return;
    m_tiling = true;
    RulerView* horizontal = shownRuler(Qt::Horizontal);
    RulerView* vertical = shownRuler(Qt::Vertical);
    // Rounded up, so that a thickness of 22.5 gets 23 pixels and the ruler is not cut off.
    const int top = horizontal ? int(std::ceil(horizontal->requiredThickness())) : 0;
    const int left = vertical ? int(std::ceil(vertical->requiredThickness())) : 0;
    // Qt lays out the viewport within this call, so the port has to be read after it.
    setViewportMargins(left, top, 0, 0);
    const QRect port(viewport()->mapTo(this, QPoint(0, 0)), viewport()->size());
    if (horizontal) {
        // The horizontal ruler also covers the corner above the vertical one. With left 30, top 20
        // and a port of 500 by 300 at (30, 20), it gets (0, 0, 530, 20) and the vertical one (0,
        // 20, 30, 300).
        horizontal->setGeometry(port.left() - left, port.top() - top, port.width() + left, top);
        horizontal->show();
        horizontal->raise();
    }
    if (vertical) {
        vertical->setGeometry(port.left() - left, port.top(), left, port.height());
        vertical->show();
        vertical->raise();
    }
    for (RulerView* ruler : {m_horizontalRuler.data(), m_verticalRuler.data()}) {
        if (ruler && ruler != horizontal && ruler != vertical)
            ruler->hide();
    }
    // Cleared before the last step, because reflectScrolledClipView does not settle the vertical
    // scroller while tiling.
    m_tiling = false;
    reflectScrolledClipView();
}

void ScrollView::scrollClipViewToPoint(ClipView& clipView, QPointF point)
{
    clipView.setBoundsOrigin(point);
}

void ScrollView::reflectScrolledClipView()
{
    if (!m_clipView)
        return;
    const QRectF document = m_clipView->documentFrame();
    const QSizeF visible = m_clipView->size();
    const QPointF origin = m_clipView->boundsOrigin();
    // Remembered rather than simply cleared at the end, since calls nest: a new range can resize
    // the clip view, which leads back here. An inner call that cleared the flag would let the
    // outer one's setValue pass for a scroll by the user.
    const bool wasReflecting = m_reflecting;
    m_reflecting = true;
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    if (document.isNull()) {
        vertical->setRange(0, 0);
        horizontal->setRange(0, 0);
    } else {
        // A document 1000 high with 200 visible gives 0 to 800; one of 150 gives 0 to 0, the empty
        // range that lets the bar hide.
        vertical->setRange(int(document.top()), int(std::max(document.top(), document.bottom() - visible.height())));
        vertical->setPageStep(std::max(1, int(visible.height())));
        // A twentieth of the visible height, 30 for 600. Below 20 the division would give 0 and
        // the arrows would do nothing, hence the minimum of 1.
        vertical->setSingleStep(std::max(1, int(visible.height() / 20)));
        horizontal->setRange(int(document.left()), int(std::max(document.left(), document.right() - visible.width())));
        horizontal->setPageStep(std::max(1, int(visible.width())));
        horizontal->setSingleStep(std::max(1, int(visible.width() / 20)));
        // Values come after the ranges because setValue clamps to the range in force. The bar
        // rounds 120.5 to 121 while the clip view keeps 120.5; m_reflecting stops the rounded
        // value from coming back as a scroll.
        vertical->setValue(int(std::lround(origin.y())));
        horizontal->setValue(int(std::lround(origin.x())));
    }
    m_reflecting = wasReflecting;
    for (RulerView* ruler : {shownRuler(Qt::Horizontal), shownRuler(Qt::Vertical)}) {
        if (ruler)
            ruler->update();
    }
    // A vertical scroller that now has to come or go does so at once (Qt would on a later turn of the event
    // loop): a document view fitted to the clip view then lays out for its final width, not for the one
    // before the scroller changed. Once: the document view refitted for the new width may ask for the
    // scroller the other way, and the next turn of the event loop settles that.
    if (m_settlesVerticalScrollerAtOnce && !wasReflecting && !m_tiling && !m_settlingScroller
        && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && vertical->isVisibleTo(this) != (vertical->maximum() > vertical->minimum())) {
        // tile() ends in this method again, so the flag limits settling to one round; the guard
        // clears it however the block is left.
        m_settlingScroller = true;
        const auto settled = qScopeGuard([this] { m_settlingScroller = false; });
        tile();
    }
}

void ScrollView::scrollRectToVisible(const QWidget* view, QRectF rect)
{
    // The view has to lie inside the clip view, at whatever depth, for its coordinates to be
    // mapped.
    if (!m_clipView || !view || !m_clipView->isAncestorOf(view))
        return;
    const QPointF topLeft = view->mapTo(m_clipView, rect.topLeft().toPoint()) + m_clipView->boundsOrigin();
    const QRectF wanted(topLeft, rect.size());
    const QRectF bounds = m_clipView->bounds();
    QPointF origin = bounds.topLeft();
    // Works on one axis. With 100 to 300 visible, a rectangle from 250 to 350 gives 150, one from
    // 40 to 60 gives 40, and one from 120 to 180 leaves 100. One longer than the visible length is
    // aligned at its start.
    auto least = [](double start, double length, double wantStart, double wantLength) {
        if (wantStart < start || wantLength > length)
            return wantStart;
        if (wantStart + wantLength > start + length)
            return wantStart + wantLength - length;
        return start;
    };
    origin.setX(least(bounds.left(), bounds.width(), wanted.left(), wanted.width()));
    origin.setY(least(bounds.top(), bounds.height(), wanted.top(), wanted.height()));
    if (origin != bounds.topLeft())
        scrollClipViewToPoint(*m_clipView, origin);
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    tile();
}

// The deltas are not needed, since the bars hold the absolute position. Both bars are read, so
// reflectScrolledClipView keeps even a bar that is switched off up to date.
void ScrollView::scrollContentsBy(int, int)
{
    if (m_reflecting || !m_clipView)
        return;
    // The bars move on their own only when the user moves them (the wheel reaches them too); the program's
    // scrolls reflect into them with m_reflecting set.
    scrollClipViewToPoint(*m_clipView, QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    // Posted after the scroll, so that observers find the clip view at its new position.
    NotificationCenter::defaultCenter().post(ScrollViewDidLiveScrollNotification, this);
}

bool ScrollView::viewportEvent(QEvent* event)
{
    // False lets the event go on to the clip view, while the base class would give it to the
    // scroll area's own handlers. The wheel is left to the base class, which passes it to the
    // bars.
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        // The clip view handles these itself.
        return false;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

} // namespace platform
