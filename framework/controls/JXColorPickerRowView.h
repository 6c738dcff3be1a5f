#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXColorChipPickerView.h"

#include <QHash>

class JXColorPickerRowView;

class JX_EXPORT JXColorPickerRowDelegate {
public:
    virtual ~JXColorPickerRowDelegate();
    // A colour picked; true when taken. Not overridden: picks are not taken.
    virtual std::optional<bool> colorPickerRowView_didPickColor(JXColorPickerRowView& view, const QColor& color);
};

// One row of chips for a short list of colours, stretched to the view's width when the colours are set
// (later size changes leave the chips where they are), each framed in black and named in its tool tip.
class JX_EXPORT JXColorPickerRowView : public JXColorChipPickerView {
    Q_OBJECT
public:
    explicit JXColorPickerRowView(QWidget* parent = nullptr);
    explicit JXColorPickerRowView(const QRectF& frame, QWidget* parent = nullptr);

    void setUpColorPickerView();
    const QList<QColor>& colors() const { return m_colors; }
    // Lays the chips out for the current bounds; the list the view already keeps changes nothing.
    void setColors(const QList<QColor>& colors);

    qsizetype indexOfColorChipAtPoint(QPointF point) const override;
    void updateSelectedColor() override;
    void addTrackingRects() override;
    void resetCursorRects() override;
    void resetToolTips();
    // The tool tip of a rectangle's tag; empty when it has none.
    QString stringForToolTip(qint64 toolTipTag) const;
    // The tool tip shown at a point: the tag of the rectangle under it.
    QString toolTipAtPoint(QPointF point) const;

    JXColorPickerRowDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXColorPickerRowDelegate* delegate) { m_delegate = delegate; }

protected:
    QColor colorForPickAtIndex(qsizetype index) const override;
    std::optional<bool> tellDelegateOfPick(const QColor& color) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<QColor> m_colors;
    // Tool-tip text by the tag written with "%ld", and the rectangles the tags stand for.
    QHash<QString, QString> m_toolTipInfo;
    QList<std::pair<qint64, QRectF>> m_toolTipRects;
    qint64 m_nextToolTipTag = 1;
    JXColorPickerRowDelegate* m_delegate = nullptr;
};
