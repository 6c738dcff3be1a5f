#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXColorChipPickerView.h"

class JXSwatchColorPickerView;

class JX_EXPORT JXSwatchColorPickerViewDelegate {
public:
    virtual ~JXSwatchColorPickerViewDelegate();
    // A swatch picked; true when taken. Not overridden: picks are not taken.
    virtual std::optional<bool> swatchColorPickerView_didPickColor(JXSwatchColorPickerView& view, const QColor& color);
};

// The colours the user saved in the colour panel's swatches, twelve to a row at the palette's pitch; the
// empty tail of the last row is drawn white and crossed and neither highlights nor picks. The swatches are
// read when the view is set up.
class JX_EXPORT JXSwatchColorPickerView : public JXColorChipPickerView {
    Q_OBJECT
public:
    explicit JXSwatchColorPickerView(QWidget* parent = nullptr);
    explicit JXSwatchColorPickerView(const QRectF& frame, QWidget* parent = nullptr);

    // Read from the user's swatches at each call: 163 wide and one row of 13 points per twelve swatches, 7
    // more; the zero rectangle without swatches.
    static QRectF defaultFrame();
    QRectF gridFrame() const;

    void setUpColorPickerView();
    const QList<QColor>& swatchColors() const { return m_swatchColors; }
    // Later changes leave the slots and tracking rectangles as they are.
    void setSwatchColors(const QList<QColor>& colors) { m_swatchColors = colors; }

    qsizetype indexOfColorChipAtPoint(QPointF point) const override;
    void updateSelectedColor() override;
    void addTrackingRects() override;

    JXSwatchColorPickerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXSwatchColorPickerViewDelegate* delegate) { m_delegate = delegate; }

protected:
    QColor colorForPickAtIndex(qsizetype index) const override;
    std::optional<bool> tellDelegateOfPick(const QColor& color) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool holdsSlotsForEverySwatch() const;

    QList<QColor> m_swatchColors;
    JXSwatchColorPickerViewDelegate* m_delegate = nullptr;
};
