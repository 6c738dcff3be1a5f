/*
 * Keeps one toolbar item maker for the whole process, empty until one is set; the getter hands out
 * a reference, so it shows later replacements too.
 */
#include "app/ports/PLMChooserWindowPort.h"

namespace {
PLMChooserToolbarItemMaker& installedChooserToolbarItemMaker()
{
    static PLMChooserToolbarItemMaker stored;
    return stored;
}
} // namespace

void setChooserToolbarItemMaker(PLMChooserToolbarItemMaker maker)
{
    installedChooserToolbarItemMaker() = std::move(maker);
}

const PLMChooserToolbarItemMaker& chooserToolbarItemMaker()
{
    return installedChooserToolbarItemMaker();
}
