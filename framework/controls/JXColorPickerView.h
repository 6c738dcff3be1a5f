#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXColorChipPickerView.h"

#include <QPointer>

class JXColorPickerView;

class JX_EXPORT JXColorPickerViewDelegate {
public:
    virtual ~JXColorPickerViewDelegate();
    // A colour picked (invalid: the no-colour chip); true when taken. Not overridden: picks are not taken.
    virtual std::optional<bool> colorPickerView_didPickColor(JXColorPickerView& view, const QColor& color);
};

// The palette's grid of 120 colour chips: a grey ramp and nine rows of twelve hues from dark to light. The
// first chip stands for no colour. Laid out once when made; the chip under the mouse is drawn enlarged and
// a release hands its colour to the delegate.
class JX_EXPORT JXColorPickerView : public JXColorChipPickerView {
    Q_OBJECT
public:
    explicit JXColorPickerView(QWidget* parent = nullptr);
    explicit JXColorPickerView(const QRectF& frame, QWidget* parent = nullptr);

    // One array for the whole process, the same for every view.
    static const QList<QColor>& paletteColors();
    static QRectF defaultFrame() { return QRectF(0, 0, 163, 137); }
    QRectF gridFrame() const { return QRectF(3, 3, 157, 131); }

    void setUpColorPickerView();
    qsizetype indexOfColorChipAtPoint(QPointF point) const override;
    void updateSelectedColor() override;
    void addTrackingRects() override;

    JXColorPickerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXColorPickerViewDelegate* delegate) { m_delegate = delegate; }

protected:
    QColor colorForPickAtIndex(qsizetype index) const override;
    std::optional<bool> tellDelegateOfPick(const QColor& color) override;
    void paintEvent(QPaintEvent* event) override;

private:
    JXColorPickerViewDelegate* m_delegate = nullptr;
};

// The palette's backdrop: black at the top edge to device grey 0.5 at the bottom.
JX_EXPORT void JXFillColorPickerBackdrop(QPainter& painter, const QRectF& rect);
// The no-colour slash from the bottom-left to the top-right corner of the rectangle.
JX_EXPORT void JXDrawNoColorSlash(QPainter& painter, const QRectF& rect);
