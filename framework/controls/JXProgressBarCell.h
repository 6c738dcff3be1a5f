#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"
#include "framework/controls/JXProgressBarDrawing.h"

#include <QStyledItemDelegate>
#include <memory>

// The target progress bar drawn in a table or outline row: always rounded, no label, no background colour and
// no click. The value is the cell's (the row's value on the 0 to 100 scale); owners set the row's allowance,
// overflow and minimum target while the row is drawn. As a delegate it draws the model's value of the index.
class JX_EXPORT JXProgressBarCell : public QStyledItemDelegate {
public:
    using ControlSize = JXControlSize;

    explicit JXProgressBarCell(QObject* parent = nullptr);
    ~JXProgressBarCell() override;

    // A cell of its own with the same values and its own colours.
    std::unique_ptr<JXProgressBarCell> copy() const;

    double doubleValue() const { return m_values.value; }
    void setDoubleValue(double value) { m_values.value = value; }
    double minValue() const { return m_values.minValue; }
    void setMinValue(double value) { m_values.minValue = value; }
    double maxValue() const { return m_values.maxValue; }
    void setMaxValue(double value) { m_values.maxValue = value; }
    QColor startColor() const { return m_values.startColor; }
    void setStartColor(const QColor& color) { m_values.startColor = color; }
    QColor midwayColor() const { return m_values.midwayColor; }
    void setMidwayColor(const QColor& color) { m_values.midwayColor = color; }
    QColor endColor() const { return m_values.endColor; }
    void setEndColor(const QColor& color) { m_values.endColor = color; }
    QColor overflowColor() const { return m_values.overflowColor; }
    void setOverflowColor(const QColor& color) { m_values.overflowColor = color; }
    bool isContinuous() const { return m_values.continuous; }
    void setContinuous(bool continuous) { m_values.continuous = continuous; }
    double overflowAllowance() const { return m_values.overflowAllowance; }
    void setOverflowAllowance(double allowance) { m_values.overflowAllowance = allowance; }
    bool showsOverflow() const { return m_values.showsOverflow; }
    void setShowsOverflow(bool shows) { m_values.showsOverflow = shows; }
    bool addsOverflowAllowanceToProgress() const { return m_values.addsOverflowAllowanceToProgress; }
    void setAddsOverflowAllowanceToProgress(bool adds) { m_values.addsOverflowAllowanceToProgress = adds; }
    double minimumTarget() const { return m_values.minimumTarget; }
    void setMinimumTarget(double target) { m_values.minimumTarget = target; }
    // The height of the row the cell is drawn in; 0: the cell frame's.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size) { m_controlSize = size; }

    // The bar inside a cell frame: made integral, inset 3 points (4 vertically when small), at most 8 high and
    // then centred in the row.
    QRectF barRectForCellFrame(const QRectF& cellFrame) const;
    JXProgressBarGeometry geometryForCellFrame(const QRectF& cellFrame) const;
    // Draws the bar for the cell's value; the control view decides the appearance.
    void drawInteriorWithFrame_inView(QPainter& painter, const QRectF& cellFrame, const QWidget* controlView) const;

    // The index's value (edit role, else display role) is the cell's value while it is drawn.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void drawBar(QPainter& painter, const QRectF& cellFrame, const JXProgressBarValues& values,
        const QWidget* controlView) const;

    JXProgressBarValues m_values;
    double m_rowHeight = 0;
    ControlSize m_controlSize = ControlSize::Regular;
};
