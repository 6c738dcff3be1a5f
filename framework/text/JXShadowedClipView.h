#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/ScrollView.h"

#include <QPointer>

class JXPagedDocumentView;

// The clip view of the editors' scroll view: it keeps the real document view at a fixed width when there is
// room, and paints what lies around the document: the editor background, the text column's background, the
// page backgrounds and the page shadows. A click beside a fixed-width text goes to the text.
class JX_EXPORT JXShadowedClipView : public platform::ClipView {
    Q_OBJECT
public:
    explicit JXShadowedClipView(QWidget* parent = nullptr);
    ~JXShadowedClipView() override;

    bool drawsShadow() const { return m_drawsShadow; }
    void setDrawsShadow(bool draws);
    bool centersContent() const { return m_centersContent; }
    void setCentersContent(bool centers);
    bool usesFixedDocumentWidth() const { return m_usesFixedDocumentWidth; }
    void setUsesFixedDocumentWidth(bool uses);
    double fixedDocumentWidth() const { return m_fixedDocumentWidth; }
    // Below 10 points the width becomes 490.
    void setFixedDocumentWidth(double width);

    // The view the editor shows: the document view, or the centering view's own document view.
    QWidget* realDocumentView() const;
    // The real document view's frame in the coordinates it is placed in (the centering view's or this view's
    // bounds, which agree).
    QRectF realDocumentFrame() const;
    void updateFixedWidthIfNecessary();

    void setDocumentView(QWidget* view) override;
    void drawRect(QPainter& painter, QRectF rect) override;

    // The colour of a document view's pages (or background): the page view's page colour, a text view's
    // background colour, else the palette's base colour.
    static QColor pageColorForDocumentView(const QWidget* view);
    // A blurred shadow of a rectangle of the size (black at the alpha), as painted around a page, with the
    // margin it spreads beyond the rectangle; made once per size and kept.
    static QImage shadowImage(QSizeF size, double blurRadius, double alpha, int* margin);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool forwardMouseEvent(QMouseEvent* event);
    void drawShadowRing(QPainter& painter, QRectF page, QPointF offset, double blurRadius, double alpha,
        const QColor& pageColor, bool centred);

    bool m_drawsShadow = false;
    bool m_centersContent = false;
    bool m_usesFixedDocumentWidth = false;
    double m_fixedDocumentWidth = 600.0;
};
