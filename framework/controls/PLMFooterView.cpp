/*
 * Turns the inherited bar's top border on and bottom border off.
 */
#include "PLMFooterView.h"

PLMFooterView::PLMFooterView(QWidget* parent)
    : JXHeaderFooterView(parent)
{
    setHasTopBorder(true);
    setHasBottomBorder(false);
}

PLMFooterView::~PLMFooterView() = default;
