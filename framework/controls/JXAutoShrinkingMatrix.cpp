/*
 * Collects the group's buttons and fits each title separately, so buttons of one group can end up
 * with different font sizes. The list is built afresh on each call and follows the current layout.
 */
#include "JXAutoShrinkingMatrix.h"

#include "framework/controls/JXAutoShrinking.h"

#include <QAbstractButton>
#include <QGridLayout>

JXAutoShrinkingMatrix::JXAutoShrinkingMatrix(QWidget* parent)
    : QWidget(parent)
{
}

QList<QAbstractButton*> JXAutoShrinkingMatrix::cells() const
{
    QList<QAbstractButton*> buttons;
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // Empty grid positions and items that are not buttons are passed over. With a grid layout
        // only its own items count: a grid without buttons gives an empty list, not the child
        // search below.
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(row, column);
                if (auto* button = item ? qobject_cast<QAbstractButton*>(item->widget()) : nullptr)
                    buttons.append(button);
            }
        }
        return buttons;
    }
    return findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void JXAutoShrinkingMatrix::awakeFromNib()
{
    // The button is both receiver and cell, while the group is the view whose bounds replace the
    // button's own.
    for (QAbstractButton* button : cells())
        JXButtonCellAutoShrinking::jxAutoShrinkTextForCell_inView(*button, button, this);
}
