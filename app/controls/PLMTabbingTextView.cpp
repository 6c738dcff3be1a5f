#include "PLMTabbingTextView.h"

void PLMTabbingTextView::insertTab()
{
    // The base view keeps Tab for typing while it is editable: the window's focus chain itself moves on.
    QWidget::focusNextPrevChild(true);
}

void PLMTabbingTextView::insertBacktab()
{
    QWidget::focusNextPrevChild(false);
}
