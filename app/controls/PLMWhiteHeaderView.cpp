/*
 * Sets up panel header and footer bars through one shared routine, which the two constructors call
 * with opposite flags.
 */
#include "PLMWhiteHeaderView.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"

namespace plmwhiteheaderview {

void configureWhiteBar(JXHeaderFooterView& bar, bool header)
{
    bar.setHasTopBorder(!header);
    bar.setHasBottomBorder(header);
    bar.setLightModeBackgroundColor(PLMControlColors::white(1.0));
    bar.setLightModeBorderColor(PLMControlColors::white(0.85));
    // System colours depend on a palette, so the dark ones are looked up from the bar's own, while
    // the light ones are fixed shades.
    bar.setDarkModeBackgroundColor(platform::windowBackgroundColor(PLMControlColors::paletteOf(&bar)));
    bar.setDarkModeBorderColor(platform::tertiaryLabelColor(PLMControlColors::paletteOf(&bar)));
}

} // namespace plmwhiteheaderview

PLMWhiteHeaderView::PLMWhiteHeaderView(QWidget* parent)
    : JXHeaderFooterView(parent)
{
    plmwhiteheaderview::configureWhiteBar(*this, true);
}

PLMWhiteFooterView::PLMWhiteFooterView(QWidget* parent)
    : JXHeaderFooterView(parent)
{
    plmwhiteheaderview::configureWhiteBar(*this, false);
}
