/*
 * Holds one program-wide maker of chooser toolbar items, set through one function and read through
 * the other.
 */
#include "app/tools/PLMWindowChooserServices.h"

namespace {

PLMChooserToolbarItemMaker& installedMaker()
{
    // Constructed at first use, so a call during static initialisation already finds it.
    static PLMChooserToolbarItemMaker maker;
    return maker;
}

} // namespace

void setChooserToolbarItemMaker(PLMChooserToolbarItemMaker maker)
{
    installedMaker() = std::move(maker);
}

const PLMChooserToolbarItemMaker& chooserToolbarItemMaker()
{
    return installedMaker();
}
