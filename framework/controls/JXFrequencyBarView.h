#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"

#include <QStyledItemDelegate>
#include <QWidget>

// Thin horizontal bars showing a proportion from 0 to 1 in a table row (word frequencies: a word's count over
// the highest count). The bar hangs 3 points below the row's top (4 at the small size), at most 10 high.
namespace JXFrequencyBars {

// The bar's rectangle inside a view's bounds or a cell's frame.
JX_EXPORT QRectF barRect(const QRectF& frame, JXControlSize size);
// The filled width: at least 1 point, the value limited to 0 to 1, rounded down.
JX_EXPORT double filledWidth(double value, double barWidth);

} // namespace JXFrequencyBars

// The bar as a view: light blue (a darker blue in the dark appearance) in a thin outline, which turns white
// on a selected row.
class JX_EXPORT JXFrequencyBarView : public QWidget {
public:
    explicit JXFrequencyBarView(QWidget* parent = nullptr);

    double doubleValue() const { return m_value; }
    // Drawn with the next redraw: the owner marks the view for display.
    void setDoubleValue(double value) { m_value = value; }
    JXControlSize controlSize() const { return m_controlSize; }
    void setControlSize(JXControlSize size) { m_controlSize = size; }
    JXBackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(JXBackgroundStyle style);
    // Kept for the cell view; the bar's drawing does not depend on it.
    int theme() const { return m_theme; }
    void setTheme(int theme) { m_theme = theme; }

    QColor fillColor() const;
    QColor outlineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    JXControlSize m_controlSize = JXControlSize::Regular;
    JXBackgroundStyle m_backgroundStyle = JXBackgroundStyle::Normal;
    int m_theme = 0;
};

// A table cell view holding a frequency bar and passing its settings on.
class JX_EXPORT JXFrequencyCellView : public QWidget {
public:
    explicit JXFrequencyCellView(QWidget* parent = nullptr);

    JXFrequencyBarView* frequencyBarView() const { return m_bar; }
    int theme() const;
    void setTheme(int theme);
    JXControlSize controlSize() const;
    void setControlSize(JXControlSize size);
    JXBackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(JXBackgroundStyle style);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    JXFrequencyBarView* m_bar = nullptr;
    JXBackgroundStyle m_backgroundStyle = JXBackgroundStyle::Normal;
};

// The bar drawn by a cell of a cell-based table: theme 1 blue, any other orange, inside a 2-point margin. The
// model's value of the index is the proportion.
class JX_EXPORT JXFrequencyCell : public QStyledItemDelegate {
public:
    explicit JXFrequencyCell(QObject* parent = nullptr);

    int theme() const { return m_theme; }
    void setTheme(int theme) { m_theme = theme; }
    JXControlSize controlSize() const { return m_controlSize; }
    void setControlSize(JXControlSize size) { m_controlSize = size; }
    // The cell's own value, limited to 0 to 1 when set.
    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);
    // Blue for theme 1, else orange.
    QColor fillColor() const;

    void drawInteriorWithFrame_inView(QPainter& painter, const QRectF& cellFrame, const QWidget* controlView) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void drawBar(QPainter& painter, const QRectF& cellFrame, double value, const QPalette& palette) const;

    int m_theme = 0;
    JXControlSize m_controlSize = JXControlSize::Regular;
    double m_value = 0;
};
