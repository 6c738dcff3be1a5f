#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"

#include <QColor>
#include <QRectF>
#include <QStyledItemDelegate>

class QPainter;

// The pop-up of a table or outline row (the outliner's pop-up and list columns): an item delegate that
// draws the row's value as a borderless pop-up, arrows and title in a chosen colour, keeping to the top
// rowHeight of a taller row. A press there opens a combo box of the column's choices.
//
// The choices are the model's ChoicesRole (a string list) of the index; the edit role holds the value.
class JX_EXPORT JXPopUpButtonCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int ChoicesRole = Qt::UserRole + 0x4a50;

    explicit JXPopUpButtonCell(double rowHeight, QObject* parent = nullptr);

    bool alignsTextToTop() const { return m_alignsTextToTop; }
    void setAlignsTextToTop(bool aligns) { m_alignsTextToTop = aligns; }
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    // The space above the row's first line that the row's other cells leave too (half a table's intercell
    // spacing): with the title aligned to the top, the pop-up starts below it, on the other cells' line.
    double topInset() const { return m_topInset; }
    void setTopInset(double inset) { m_topInset = inset; }
    // The colour of arrows and title while borderless; invalid: the platform's look and the label colour.
    QColor borderlessContentColor() const { return m_borderlessContentColor; }
    void setBorderlessContentColor(const QColor& color) { m_borderlessContentColor = color; }
    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered) { m_bordered = bordered; }
    bool pullsDown() const { return m_pullsDown; }
    void setPullsDown(bool pullsDown) { m_pullsDown = pullsDown; }
    JXControlSize controlSize() const { return m_controlSize; }
    void setControlSize(JXControlSize size) { m_controlSize = size; }

    // The part of a row's rectangle the pop-up draws and tracks in: its top rowHeight when aligned to the top.
    QRectF cellFrameForRowRect(const QRectF& rowRect) const;
    // Where the indicator goes: its right edge 3 points inside the frame, centred vertically.
    QRectF jxIndicatorFrameForCellFrame_isFlipped(const QRectF& frame, bool flipped) const;
    // The coloured arrows: one pull-down arrow, or the up-and-down pair.
    void drawColoredIndicatorWithFrame(QPainter& painter, const QRectF& frame) const;
    // The rectangle the last paint drew in (for checks and hit tests).
    QRectF lastDrawnFrame() const { return m_lastDrawnFrame; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    bool m_alignsTextToTop = true;
    double m_rowHeight;
    double m_topInset = 0;
    QColor m_borderlessContentColor;
    bool m_bordered = false;
    bool m_pullsDown = false;
    JXControlSize m_controlSize = JXControlSize::Small;
    mutable QRectF m_lastDrawnFrame;
};
