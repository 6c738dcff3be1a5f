#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXScrollView.h"

#include <QColor>
#include <QPointer>

class JXCenteringDocumentView;
class JXShadowedClipView;

// The scroll view of the editors: it shows its document across its whole width, as a fixed-width column
// (centred or kept at the left) with the editor background around it, or as pages with shadows. Centring puts
// a JXCenteringDocumentView between the clip view and the real document view; the width and shadow settings
// are its clip view's. The corner between the two scroll bars can take a colour of its own.
class JX_EXPORT JXShadowedScrollView : public JXScrollView {
    Q_OBJECT
public:
    explicit JXShadowedScrollView(QWidget* parent = nullptr);
    ~JXShadowedScrollView() override;

    // Puts a new JXShadowedClipView in place of the content view, keeping the document and centring; the
    // shadow and width settings start at their defaults again.
    void replaceClipView();
    JXShadowedClipView* shadowedClipView() const;

    bool centersContent() const;
    void setCentersContent(bool centers);
    JXCenteringDocumentView* centeringView() const;
    bool drawsShadow() const;
    void setDrawsShadow(bool draws);
    bool usesFixedDocumentWidth() const;
    void setUsesFixedDocumentWidth(bool uses);
    double fixedDocumentWidth() const;
    void setFixedDocumentWidth(double width);

    // The real document view, also while centring.
    QWidget* documentView() const override;
    void setDocumentView(QWidget* view) override;

    void setHasVerticalRuler(bool has) override;
    void tile() override;

    // Whether a text view inside paints its overhang only within its own width: with a fixed width that is
    // not centred.
    bool jxRestrictsBackgroundOverhangDrawingToDocumentWidth() const;

    QColor scrollersCornerColor() const { return m_scrollersCornerColor; }
    void setScrollersCornerColor(const QColor& color);
    // The corner square filled with the corner colour, in the scroll view's coordinates: null unless a colour
    // is set and both bars show.
    QRectF scrollersCornerFillRect() const;

private:
    QPointer<JXCenteringDocumentView> m_centeringView;
    QColor m_scrollersCornerColor;
};

// What every scroll area answers about overhang drawing: only a fixed-width, not centred shadowed scroll view
// restricts it.
namespace JXScrollViewFixedWidthFixes {
JX_EXPORT bool jxRestrictsBackgroundOverhangDrawingToDocumentWidth(const QAbstractScrollArea* scrollArea);
}
