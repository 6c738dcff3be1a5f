#pragma once

#include "platform/PlatformExport.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace platform {

class RulerView;
class ScrollView;

// Posted on the default center (object: the widget) after a widget that posts frame changes moved or was
// resized. A document view moved by scrolling keeps its frame and posts nothing.
inline const QString ViewFrameDidChangeNotification = QStringLiteral("NSViewFrameDidChangeNotification");

// Posted on the default center (object: the scroll view) after the user scrolled it: the wheel, the scroll bars
// or their keys. Scrolls of the program's own making post nothing.
inline const QString ScrollViewDidLiveScrollNotification = QStringLiteral("NSScrollViewDidLiveScrollNotification");

// Makes the widget post ViewFrameDidChangeNotification after every move or resize (or stop doing so).
PLM_PLATFORM_EXPORT void setPostsFrameChangedNotifications(QWidget* widget, bool posts);
PLM_PLATFORM_EXPORT bool postsFrameChangedNotifications(const QWidget* widget);

// The scroll area (a QAbstractScrollArea, so also a ScrollView) whose viewport holds the widget, however
// deep; nullptr when none.
PLM_PLATFORM_EXPORT QAbstractScrollArea* enclosingScrollArea(const QWidget* widget);
// The same when it is a ScrollView.
PLM_PLATFORM_EXPORT ScrollView* enclosingScrollView(const QWidget* widget);

// A document view that paints what a clip view shows beyond the document's own frame (the overhang), in
// its own coordinates. Without it the clip view's background shows there.
class PLM_PLATFORM_EXPORT BackgroundOverhangDrawing {
public:
    virtual ~BackgroundOverhangDrawing() = default;
    virtual void drawBackgroundOverhangInRect(QPainter& painter, QRectF rect) = 0;
};

// The viewport of a ScrollView: it holds the document view and shows the part of it at its bounds origin,
// which is the scroll position. Coordinates of the clip view's bounds are document coordinates: the document
// view's frame stays put while scrolling moves the bounds.
class PLM_PLATFORM_EXPORT ClipView : public QWidget {
    Q_OBJECT
public:
    explicit ClipView(QWidget* parent = nullptr);
    ~ClipView() override;

    QWidget* documentView() const { return m_documentView; }
    // Takes the view as its only document child (the previous one is set free, not deleted); its position
    // is its frame origin in bounds coordinates.
    virtual void setDocumentView(QWidget* view);
    // The document view's frame in bounds coordinates; null when there is none.
    QRectF documentFrame() const;
    // Moves and sizes the document view within the bounds coordinates.
    void setDocumentFrame(QRectF frame);

    QPointF boundsOrigin() const { return m_boundsOrigin; }
    // Scrolls without asking anyone: the origin is constrained to the document and the view follows.
    void setBoundsOrigin(QPointF origin);
    QRectF bounds() const { return QRectF(m_boundsOrigin, QSizeF(size())); }
    // The scroll positions the document allows: from the document's origin to its far edge less the
    // visible size, never below the origin.
    QPointF constrainBoundsOrigin(QPointF proposed) const;
    // The visible part of the document in bounds coordinates (empty without a document view).
    QRectF documentVisibleRect() const;
    // Scrolls through the enclosing scroll view's hook (ScrollView::scrollClipViewToPoint) when there is
    // one.
    void scrollToPoint(QPointF point);
    // True while scrolling moves the document view (its frame stays).
    bool isMovingDocument() const { return m_movingDocument; }

    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    ScrollView* scrollView() const;

    // Draws the clip view's part in the rectangle (bounds coordinates): its background when it draws one,
    // then the document's overhang. Subclasses draw around the document here.
    virtual void drawRect(QPainter& painter, QRectF rect);
    // Asks the document view (when it draws its overhang) to paint what shows of the rectangle outside
    // its frame.
    void drawDocumentOverhangInRect(QPainter& painter, QRectF rect);

Q_SIGNALS:
    void boundsDidChange();
    void documentFrameDidChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the document view stands on screen: its frame origin less the bounds origin, to whole pixels.
    QPoint documentViewPosition() const;
    QPointF documentOrigin() const;

    QPointer<QWidget> m_documentView;
    QPointF m_boundsOrigin;
    // The document's frame origin is kept as set: the view's own position is rounded to whole pixels, and
    // taking the frame back from it would move the frame by the rounding on every scroll to a fractional
    // point.
    QPointF m_documentOrigin;
    QRectF m_lastDocumentFrame;
    bool m_movingDocument = false;
    bool m_drawsBackground = true;
    QColor m_backgroundColor = Qt::white;
};

// A scroll view in the platform's terms, on QAbstractScrollArea: a document view inside a ClipView (the
// viewport), horizontal and vertical rulers kept as viewport margins, scroll bars that may hide themselves
// when not needed, and a corner view between the bars. tile() lays it all out again; subclasses add to it.
// Frame changes of the clip view, the rulers and the scroll bars are posted (ViewFrameDidChangeNotification).
class PLM_PLATFORM_EXPORT ScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    ClipView* contentView() const { return m_clipView; }
    // Installs the clip view in place of the current one; the document view moves into the new one. The
    // old clip view is deleted.
    void setContentView(ClipView* clipView);

    virtual QWidget* documentView() const;
    virtual void setDocumentView(QWidget* view);
    // The clip view's size: the area left by the rulers and the scroll bars.
    QSizeF contentSize() const;
    QRectF documentVisibleRect() const;

    // Scroll bars: shown always or, with autohidesScrollers, only when the document needs them.
    bool hasVerticalScroller() const { return m_hasVerticalScroller; }
    void setHasVerticalScroller(bool has);
    bool hasHorizontalScroller() const { return m_hasHorizontalScroller; }
    void setHasHorizontalScroller(bool has);
    bool autohidesScrollers() const { return m_autohidesScrollers; }
    void setAutohidesScrollers(bool autohides);
    // Whether a bar shows now.
    bool isVerticalScrollerShown() const;
    bool isHorizontalScrollerShown() const;
    // The bars' frames in the scroll view's coordinates (null when hidden).
    QRectF verticalScrollerFrame() const;
    QRectF horizontalScrollerFrame() const;
    // The width a vertical bar takes when it shows.
    double scrollerWidth() const;

    // Rulers: made on demand by the ruler factory (a plain RulerView by default), shown while
    // rulersVisible is on.
    using RulerFactory = std::function<RulerView*(ScrollView& scrollView, Qt::Orientation orientation)>;
    void setRulerFactory(RulerFactory factory) { m_rulerFactory = std::move(factory); }
    bool hasHorizontalRuler() const { return m_hasHorizontalRuler; }
    virtual void setHasHorizontalRuler(bool has);
    bool hasVerticalRuler() const { return m_hasVerticalRuler; }
    virtual void setHasVerticalRuler(bool has);
    bool rulersVisible() const { return m_rulersVisible; }
    void setRulersVisible(bool visible);
    RulerView* horizontalRulerView();
    RulerView* verticalRulerView();
    void setHorizontalRulerView(RulerView* ruler);
    void setVerticalRulerView(RulerView* ruler);
    // A ruler that shows now (has, visible and made), else nullptr.
    RulerView* shownRuler(Qt::Orientation orientation) const;

    // The widget between the two bars (the scroll view owns it).
    QWidget* cornerView() const { return m_cornerView; }
    void setCornerView(QWidget* view);

    // The clip view's background.
    bool drawsBackground() const;
    void setDrawsBackground(bool draws);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);

    // Lays out rulers, bars and clip view and brings the bars in step with the document.
    virtual void tile();
    // Every scroll of the clip view comes here: moves the clip view's bounds to the point (constrained).
    virtual void scrollClipViewToPoint(ClipView& clipView, QPointF point);
    // Brings the bars in step with the clip view's bounds and document.
    void reflectScrolledClipView();
    // Whether an autohiding vertical scroller that has to come or go does so as the bars are brought in step
    // (else on a later turn of the event loop). A text view sized to its text wants it: it lays its text out
    // for the width it has, and a scroller coming later would have it laid out again. Off by default.
    bool settlesVerticalScrollerAtOnce() const { return m_settlesVerticalScrollerAtOnce; }
    void setSettlesVerticalScrollerAtOnce(bool settles) { m_settlesVerticalScrollerAtOnce = settles; }
    // Scrolls as little as possible so that the rectangle (in the view's coordinates) shows.
    void scrollRectToVisible(const QWidget* view, QRectF rect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    RulerView* makeRuler(Qt::Orientation orientation);
    void updateScrollBarPolicies();
    void watch(QWidget* widget);

    ClipView* m_clipView = nullptr;
    QPointer<RulerView> m_horizontalRuler;
    QPointer<RulerView> m_verticalRuler;
    QPointer<QWidget> m_cornerView;
    RulerFactory m_rulerFactory;
    bool m_hasVerticalScroller = true;
    bool m_hasHorizontalScroller = false;
    bool m_autohidesScrollers = true;
    bool m_hasHorizontalRuler = false;
    bool m_hasVerticalRuler = false;
    bool m_rulersVisible = false;
    bool m_reflecting = false;
    bool m_tiling = false;
    bool m_settlesVerticalScrollerAtOnce = false;
    bool m_settlingScroller = false;
};

} // namespace platform
