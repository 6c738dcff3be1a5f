/*
 * Takes fill and border from the widget's palette and dark-mode state; the constructor applies
 * them once, and the base class calls updateForCurrentAppearance again on show, reparenting and
 * palette changes.
 */
#include "JXBrightGrayView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

JXBrightGrayView::JXBrightGrayView(QWidget* parent)
    : JXColorBox(parent)
{
    updateForCurrentAppearance();
}

JXBrightGrayView::~JXBrightGrayView() = default;

void JXBrightGrayView::updateForCurrentAppearance()
{
    setBorderWidth(1);
    const bool dark = JXViewAdditions::usesDarkMode(this);
    setFillColor(dark ? platform::controlBackgroundColor(palette()) : QColor::fromRgbF(0.98f, 0.98f, 0.98f));
    setBorderColor(dark ? platform::tertiaryLabelColor(palette()) : QColor::fromRgbF(0.82f, 0.82f, 0.82f));
}
