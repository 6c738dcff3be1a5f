#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QWidget>

class QContextMenuEvent;
class QMouseEvent;

// The container that a centring scroll view puts between its clip view and the real document view: it always
// fills the visible area, keeps the document view centred across it (and, for a view that does not grow with
// its text, down it too), and makes a text view at least as tall as what shows. It re-centres after every
// frame change of the document view, the clip view, the rulers and the scroll bars. Clicks and the keyboard
// focus go to the document view.
class JX_EXPORT JXCenteringDocumentView : public QWidget, public platform::BackgroundOverhangDrawing {
    Q_OBJECT
public:
    explicit JXCenteringDocumentView(QRectF frame = QRectF(), QWidget* parent = nullptr);
    ~JXCenteringDocumentView() override;

    QWidget* documentView() const { return m_documentView; }
    // The view becomes the only subview, at the origin, and is centred; none: the centering view takes the
    // size of its superview.
    void setDocumentView(QWidget* view);
    void recenter();
    // One pass of centring; the sender is the view whose frame change asked for it (the document view's own
    // growth keeps its place). Passes do not nest, across all centering views.
    void recenterWithSender(const void* sender);
    static bool isRecentering();
    // A frame-change notification: only the document view, the superview and the scroll view's own parts
    // (clip view, rulers, bars) count.
    void frameDidChange(const platform::Notification& notification);

    // Sends a mouse event (a press also gives the focus) to the view when it is a text view, once: an event the
    // text ignored and handed back to its parents is not sent again. False when nothing was sent.
    static bool forwardMouseEventToTextView(QWidget& from, QMouseEvent& event, QWidget* view);
    // The same for a request for the contextual menu.
    static bool forwardContextMenuEventToTextView(QWidget& from, QContextMenuEvent& event, QWidget* view);

    // Paints the editor background beyond the content, only within the span of the text column.
    void drawBackgroundOverhangInRect(QPainter& painter, QRectF rect) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void forwardMouseEvent(QMouseEvent* event);
    void setOwnFrame(QRectF frame);

    QPointer<QWidget> m_documentView;
    platform::ObserverToken m_frameObservation;
};
