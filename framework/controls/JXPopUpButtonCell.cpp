/*
 * Draws a row's value as a pop-up and edits it with a combo box laid over the same place.
 * Painting, press tracking and editor placement all take their rectangle from cellFrameForRowRect,
 * so they agree on where the pop-up lies in a taller row. A press inside it has the view open an
 * editor, which createEditor fills with the choices and setEditorData sets to the current value.
 * Picking an item writes it back through setModelData and closes the editor.
 */
#include "framework/controls/JXPopUpButtonCell.h"

#include "framework/controls/JXButtonImages.h"
#include "platform/appkit/SystemColors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>

JXPopUpButtonCell::JXPopUpButtonCell(double rowHeight, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_rowHeight(rowHeight)
{
}

QRectF JXPopUpButtonCell::cellFrameForRowRect(const QRectF& rowRect) const
{
    QRectF frame = rowRect;
    // A rowHeight of 0 or less turns the trimming off and gives the whole row.
    if (m_alignsTextToTop && m_rowHeight > 0) {
        // The top goes first: setTop keeps the bottom edge, and setHeight then moves it. With a
        // row from 0 to 60, an inset of 2 and a rowHeight of 20 the frame runs from 2 to 22; in a
        // row 15 high it stops at 15.
        frame.setTop(std::min(rowRect.bottom(), rowRect.top() + std::max(0.0, m_topInset)));
        frame.setHeight(std::min(rowRect.bottom() - frame.top(), m_rowHeight));
    }
    return frame;
}

QRectF JXPopUpButtonCell::jxIndicatorFrameForCellFrame_isFlipped(const QRectF& frame, bool) const
{
    double w = 7, h = 5;
    if (!m_pullsDown) {
        switch (m_controlSize) {
        case JXControlSize::Mini:
            w = 5, h = 9;
            break;
        case JXControlSize::Small:
            w = 7, h = 10;
            break;
        case JXControlSize::Regular:
        case JXControlSize::Large:
            w = 7, h = 11;
            break;
        }
    }
    // In a frame 100 wide and 20 high at the origin, the small pop-up's 7 by 10 indicator lands at
    // x 90, y 5.
    return QRectF(frame.right() - 3 - w, frame.y() + (frame.height() - h) / 2, w, h);
}

void JXPopUpButtonCell::drawColoredIndicatorWithFrame(QPainter& painter, const QRectF& frame) const
{
    // Rows are drawn y-down.
    QRectF indicator = jxIndicatorFrameForCellFrame_isFlipped(frame, true);
    if (m_pullsDown) {
        // Only the top edge moves, so the pull-down arrow's height goes from 5 to 4.
        indicator.adjust(0, 1, 0, 0);
        JXButtonImages::drawPullDownArrowInRect_color_flipped(painter, indicator, m_borderlessContentColor, true);
    } else {
        JXButtonImages::drawPopUpArrowsInRect_color(painter, indicator, m_borderlessContentColor);
    }
}

void JXPopUpButtonCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QRectF frame = cellFrameForRowRect(QRectF(option.rect));
    // Each painted row overwrites this, so after a full repaint it holds the frame of the row
    // drawn last.
    m_lastDrawnFrame = frame;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The row's own selection background, then the pop-up in its frame.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Left in, the text would be drawn by the style as well as by the title code below.
    row.text.clear();
    row.icon = QIcon();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
    const bool coloured = !m_bordered && m_borderlessContentColor.isValid();
    if (m_bordered) {
        QStyleOptionComboBox box;
        box.rect = frame.toRect();
        box.state = option.state;
        box.palette = option.palette;
        box.frame = true;
        style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, widget);
    }
    const QRectF indicator = jxIndicatorFrameForCellFrame_isFlipped(frame, true);
    if (coloured) {
        drawColoredIndicatorWithFrame(*painter, frame);
    } else if (!m_bordered) {
        QStyleOption arrow;
        arrow.rect = indicator.toRect();
        arrow.palette = option.palette;
        arrow.state = option.state;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    // The title: an item's own colour is kept; otherwise the borderless colour or the label colour.
    const QString title = index.data(Qt::DisplayRole).toString();
    const QVariant ownColour = index.data(Qt::ForegroundRole);
    QColor pen;
    // An item's own colour wins even in a disabled row, where the borderless colour gives way to
    // the palette's disabled text.
    if (ownColour.isValid())
        pen = ownColour.value<QBrush>().color();
    else if (coloured && (option.state & QStyle::State_Enabled))
        pen = m_borderlessContentColor;
    else
        pen = (option.state & QStyle::State_Enabled) ? platform::labelColor(option.palette)
                                                     : option.palette.color(QPalette::Disabled, QPalette::Text);
    // Starts 4 in from the frame and ends 2 short of the indicator: with the indicator at x 90 in
    // a frame at 0, the title runs from 4 to 88.
    const QRectF textRect(frame.x() + 4, frame.y(), indicator.x() - frame.x() - 6, frame.height());
    painter->setFont(row.font);
    painter->setPen(pen);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(row.font).elidedText(title, Qt::ElideRight, textRect.width()));
    painter->restore();
}

bool JXPopUpButtonCell::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!cellFrameForRowRect(QRectF(option.rect)).contains(mouse->position()))
            return false; // below the pop-up: the row takes the click
        // edit() isn't const but the option's widget is, hence the cast. Without an item view the
        // press goes on to the base class.
        if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget))) {
            view->edit(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* JXPopUpButtonCell::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    box->setFrame(m_bordered);
    box->addItems(index.data(ChoicesRole).toStringList());
    // activated comes from the user's picks only, even of the item already current, so the
    // setCurrentIndex in setEditorData doesn't commit anything.
    connect(box, &QComboBox::activated, this, [this, box] {
        auto* self = const_cast<JXPopUpButtonCell*>(this);
        // Committed before closing, while the editor still holds the choice.
        Q_EMIT self->commitData(box);
        Q_EMIT self->closeEditor(box);
    });
    return box;
}

void JXPopUpButtonCell::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A value that isn't among the choices gives -1, which leaves the box without a selection.
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        // Opened once the view has placed it.
        QTimer::singleShot(0, box, [box] {
            if (box->isVisible())
                box->showPopup();
        });
    }
}

void JXPopUpButtonCell::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // With no selection the model keeps its value, so closing the editor can't blank one that the
    // choices lack.
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->currentIndex() >= 0)
        model->setData(index, box->currentText(), Qt::EditRole);
}

void JXPopUpButtonCell::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(cellFrameForRowRect(QRectF(option.rect)).toRect());
}
