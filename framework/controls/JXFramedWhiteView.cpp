/*
 * Sets the border width and both colours of a colour box for the light or dark appearance, all
 * three at each call, so nothing remains from the previous appearance.
 */
#include "JXFramedWhiteView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

JXFramedWhiteView::JXFramedWhiteView(QWidget* parent)
    : JXColorBox(parent)
{
    // Called from a constructor, this runs this class's version, even for a subclass that
    // overrides it.
    updateForCurrentAppearance();
}

JXFramedWhiteView::~JXFramedWhiteView() = default;

void JXFramedWhiteView::updateForCurrentAppearance()
{
    setBorderWidth(1);
    const bool dark = JXViewAdditions::usesDarkMode(this);
    setFillColor(dark ? platform::controlBackgroundColor(palette()) : QColor(Qt::white));
    setBorderColor(dark ? platform::tertiaryLabelColor(palette()) : QColor::fromRgbF(0.85f, 0.85f, 0.85f));
}
