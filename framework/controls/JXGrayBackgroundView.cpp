/*
 * Sets the fill in the constructor and again on each updateForCurrentAppearance() call;
 * transparency and colour change together, so dark pairs transparency with an invalid colour.
 */
#include "JXGrayBackgroundView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

JXGrayBackgroundView::JXGrayBackgroundView(QWidget* parent)
    : JXColorBox(parent)
{
    updateForCurrentAppearance();
}

JXGrayBackgroundView::~JXGrayBackgroundView() = default;

void JXGrayBackgroundView::updateForCurrentAppearance()
{
    const bool dark = JXViewAdditions::usesDarkMode(this);
    setTransparent(dark);
    setFillColor(dark ? QColor() : QColor(Qt::white));
}
