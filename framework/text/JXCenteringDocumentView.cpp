/*
 * Keeps a document view centred in the visible part of a scroll view, and hands mouse events
 * beside the text to the text. Frame-change notifications enter through frameDidChange, which
 * picks out the relevant views and leads to recenterWithSender, where one pass sizes this
 * container first and then places the document view in it. Setting those frames causes new
 * notifications, so a program-wide flag marks the stretches of a pass that change frames, and
 * requests made meanwhile are dropped or queued.
 */
#include "JXCenteringDocumentView.h"

#include "framework/text/JXForwardedEvents.h"

#include "platform/appkit/RulerView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace jxcentering {

// One flag for the whole program: a pass in one editor also holds back passes asked for in another.
bool recentering = false;

// Holds the flag for one scope, so it is cleared on every way out. The destructor writes false
// rather than the earlier value, so guards must not be nested: an inner one would clear the flag
// while the outer scope is still changing frames.
class RecenteringGuard {
public:
    RecenteringGuard() { recentering = true; }
    ~RecenteringGuard() { recentering = false; }
};

// False also for null and for views that are not text views, since the cast then gives null.
bool growsWithText(const QWidget* view)
{
    const auto* text = qobject_cast<const platform::TextView*>(view);
    return text && text->isVerticallyResizable();
}

} // namespace jxcentering

using namespace jxcentering;

JXCenteringDocumentView::JXCenteringDocumentView(QRectF frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame.toAlignedRect());
    setAutoFillBackground(false);
    // Registered with no particular object, so frameDidChange does the filtering; the document
    // view, superview and rulers can then be replaced without registering again.
    m_frameObservation = platform::observe(platform::ViewFrameDidChangeNotification, nullptr,
        [this](const platform::Notification& notification) { frameDidChange(notification); });
}

JXCenteringDocumentView::~JXCenteringDocumentView()
{
    // A queued pass captures this object, so it must not run after the object is gone.
    platform::cancelPreviousPerformRequests(this);
}

bool JXCenteringDocumentView::isRecentering()
{
    return recentering;
}

void JXCenteringDocumentView::setDocumentView(QWidget* view)
{
    // The guarded pointer turns null by itself when the document view is deleted. A later call
    // with null then arrives here as "no change", yet still has to fit the container to its
    // parent.
    if (view == m_documentView) {
        if (!view && parentWidget())
            setOwnFrame(QRectF(QPointF(0, 0), QSizeF(parentWidget()->size())));
        return;
    }
    if (m_documentView) {
        platform::setPostsFrameChangedNotifications(m_documentView, false);
        setFocusProxy(nullptr);
        // The old view is hidden and left without a parent, not deleted, so this container no
        // longer owns it.
        m_documentView->hide();
        m_documentView->setParent(nullptr);
    }
    m_documentView = view;
    if (!view) {
        if (parentWidget())
            setOwnFrame(QRectF(QPointF(0, 0), QSizeF(parentWidget()->size())));
        return;
    }
    view->setParent(this);
    view->move(0, 0);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    view->show();
    setFocusProxy(view);
    platform::setPostsFrameChangedNotifications(view, true);
    recenter();
}

void JXCenteringDocumentView::recenter()
{
    // Naming the document view as sender skips sizeToFit, and keeps a growing text's top and
    // height unless the visible area is taller.
    recenterWithSender(m_documentView.data());
}

void JXCenteringDocumentView::setOwnFrame(QRectF frame)
{
    // When a clip view shows this container, the frame is set through the clip view, which keeps
    // its own document frame; the pass compares against that same frame.
    if (auto* clip = qobject_cast<platform::ClipView*>(parentWidget()); clip && clip->documentView() == this)
        clip->setDocumentFrame(frame);
    else
        setGeometry(frame.toAlignedRect());
}

void JXCenteringDocumentView::recenterWithSender(const void* sender)
{
    // The request is dropped here, not remembered; frameDidChange is what queues those that must
    // be repeated.
    if (recentering)
        return;
    QWidget* document = m_documentView;
    QWidget* superview = parentWidget();
    if (!document) {
        if (superview) {
            RecenteringGuard guard;
            setOwnFrame(QRectF(QPointF(0, 0), QSizeF(superview->size())));
        }
        return;
    }
    auto* text = qobject_cast<platform::TextView*>(document);
    const bool growing = growsWithText(document);
    // A growing text is sized from the layout's estimate of its height: it is never laid out in full here.
    // Its frame changes as layout goes on (and when it reaches the end of the text), and each change comes
    // back here.

    // The visible size. The rulers are the scroll view's margins, so the clip view already leaves them out.
    double visibleWidth = superview ? superview->width() : 0;
    double visibleHeight = superview ? superview->height() : 0;

    if (growing) {
        RecenteringGuard guard;
        // The minimum height is given in the text's own unscaled units: 600 visible at a scale of
        // 1.5 makes 400.
        const double scale = text->scaleFactor();
        if (text->minSize().height() != visibleHeight / scale)
            text->setMinSize(QSizeF(text->minSize().width(), visibleHeight / scale));
        // When the text's own frame change asked for the pass, its size is already the news, and
        // fitting it again could start another round of changes.
        if (document != sender)
            text->sizeToFit();
    }

    // At least the visible size, and larger where the document is: 800 by 600 visible with a 500
    // by 2000 document gives 800 by 2000.
    QSizeF target(
        std::max(visibleWidth, double(document->width())), std::max(visibleHeight, double(document->height())));
    // A vertical bar about to show takes its width off the area now rather than after a second pass.
    const platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (scrollView && scrollView->autohidesScrollers() && scrollView->hasVerticalScroller()
        && target.height() > visibleHeight && !scrollView->isVerticalScrollerShown()) {
        // With a bar 15 wide, 800 becomes 785 for both the container and the centring, so a
        // document 500 wide is placed at 143 (142.5 rounded).
        target.setWidth(target.width() - scrollView->scrollerWidth());
        visibleWidth -= scrollView->scrollerWidth();
    }
    const QRectF ownTarget(QPointF(0, 0), target);
    auto* clip = qobject_cast<platform::ClipView*>(superview);
    const QRectF ownFrame = clip && clip->documentView() == this ? clip->documentFrame() : QRectF(geometry());
    if (ownFrame != ownTarget) {
        RecenteringGuard guard;
        setOwnFrame(ownTarget);
    }

    QRectF frame = document->geometry();
    // A document wider than the visible area would get a negative offset: 900 in 800 gives -50,
    // which becomes 0 so that its left edge stays reachable.
    frame.moveLeft(std::max(0.0, std::round((visibleWidth - frame.width()) / 2)));
    if (growing) {
        // Growth reported by the text itself keeps its top and height, unless the visible area is
        // taller and has to be filled.
        if (document != sender || visibleHeight > frame.height()) {
            frame.moveTop(0);
            frame.setHeight(std::max(double(document->height()), visibleHeight));
        }
    } else {
        // A view of fixed height is centred downwards too: 400 in 600 starts at 100, and one
        // taller than 600 starts at 0.
        frame.moveTop(
            visibleHeight > frame.height() ? std::max(0.0, std::round((visibleHeight - frame.height()) / 2)) : 0);
    }
    if (frame != QRectF(document->geometry())) {
        RecenteringGuard guard;
        document->move(frame.topLeft().toPoint());
        if (text)
            text->setFrameSize(frame.size().toSize());
        else
            document->resize(frame.size().toSize());
    }

    if (growing) {
        const double least = std::max(visibleHeight, double(document->height()));
        // The container was sized from the document's height before the document was resized. If
        // the document has become shorter since, the spare height is removed: a container of 2000
        // with a document of 1500 and 600 visible shrinks to 1500.
        if (height() > document->height() && height() > visibleHeight && height() != least) {
            RecenteringGuard guard;
            setOwnFrame(QRectF(0, 0, width(), least));
        }
    }
}

void JXCenteringDocumentView::frameDidChange(const platform::Notification& notification)
{
    const void* object = notification.object;
    if (!object || object == this)
        return;
    // A change made during a pass (a bar that shows or hides as the container changes) is looked at once
    // the pass is over.
    auto recenterAfterPass = [this, object] {
        // The document view's own change during a pass is not queued: it goes to
        // recenterWithSender, which returns at once because the flag is set. Passes cause such
        // changes themselves, so queuing them could start pass after pass.
        if (recentering && object != m_documentView.data())
            platform::performCoalesced(this, QStringLiteral("recenter"), [this] { recenter(); });
        else
            recenterWithSender(object);
    };
    if (object == m_documentView.data() || object == parentWidget()) {
        recenterAfterPass();
        return;
    }
    // The scroll view's own parts: rulers, bars, the clip view.
    const platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (!scrollView)
        return;
    for (const QWidget* part : {static_cast<const QWidget*>(scrollView->contentView()),
             static_cast<const QWidget*>(scrollView->shownRuler(Qt::Horizontal)),
             static_cast<const QWidget*>(scrollView->shownRuler(Qt::Vertical)),
             static_cast<const QWidget*>(scrollView->verticalScrollBar()),
             static_cast<const QWidget*>(scrollView->horizontalScrollBar())}) {
        // Parts are compared by address and can be null, for instance a ruler that is not shown.
        if (part && part == object) {
            recenterAfterPass();
            return;
        }
    }
}

void JXCenteringDocumentView::drawBackgroundOverhangInRect(QPainter& painter, QRectF rect)
{
    if (!m_documentView)
        return;
    const QRectF document = m_documentView->geometry();
    // The rectangle is in this view's coordinates, like the document's geometry. With a document
    // from 143 to 643, a rectangle starting at 0 is painted from 143, one starting at 200 from
    // 200, and one starting past 643 gives no positive width and paints nothing.
    const double left = std::max(document.left(), rect.left());
    const double width = document.right() - left;
    const platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (width > 0 && scrollView && scrollView->drawsBackground() && scrollView->backgroundColor().isValid())
        painter.fillRect(QRectF(left, rect.top(), width, rect.height()), scrollView->backgroundColor());
}

bool JXCenteringDocumentView::forwardMouseEventToTextView(QWidget& from, QMouseEvent& event, QWidget* view)
{
    auto* text = qobject_cast<platform::TextView*>(view);
    // A press the text ignored (the right button) comes back here: it is not sent to the text again.
    if (!text || JXForwardedEvents::cameBack(from, event))
        return false;
    if (event.type() == QEvent::MouseButtonPress && !text->hasFocus())
        text->setFocus(Qt::MouseFocusReason);
    // The position is relative to the widget that received the event, so it is converted to the
    // text's coordinates first.
    JXForwardedEvents::forwardMouseEvent(from, event, *text, text->mapFrom(&from, event.position()));
    event.accept();
    return true;
}

bool JXCenteringDocumentView::forwardContextMenuEventToTextView(QWidget& from, QContextMenuEvent& event, QWidget* view)
{
    auto* text = qobject_cast<platform::TextView*>(view);
    if (!text || !JXForwardedEvents::forwardContextMenuEvent(from, event, *text, text->mapFrom(&from, event.pos())))
        return false;
    event.accept();
    return true;
}

void JXCenteringDocumentView::forwardMouseEvent(QMouseEvent* event)
{
    // Ignoring the event lets Qt offer it to the parent widget.
    if (!forwardMouseEventToTextView(*this, *event, m_documentView))
        event->ignore();
}

void JXCenteringDocumentView::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void JXCenteringDocumentView::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void JXCenteringDocumentView::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void JXCenteringDocumentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void JXCenteringDocumentView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click beside the text opens the text's own menu.
    if (!forwardContextMenuEventToTextView(*this, *event, m_documentView))
        event->ignore();
}
