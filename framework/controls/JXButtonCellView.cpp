/*
 * Keeps a QPointer to its button, null once the button is destroyed.
 */
#include "JXButtonCellView.h"

JXButtonCellView::JXButtonCellView(QWidget* parent)
    : QWidget(parent)
{
}

JXButtonCellView::~JXButtonCellView() = default;
