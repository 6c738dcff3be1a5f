/*
 * Holds one bookmarks panel maker and one popover maker for the whole process, each in a
 * function-local static. A slot is built on first use, so a setter may run during static
 * initialisation; until then the getter's reference names a default-constructed maker.
 */
#include "app/document/PLMProjectBookmarksServices.h"

namespace {

PLMBookmarksPanelMaker& bookmarksPanelMakerSlot()
{
    static PLMBookmarksPanelMaker maker;
    return maker;
}

PLMBookmarksPopoverMaker& bookmarksPopoverMakerSlot()
{
    static PLMBookmarksPopoverMaker maker;
    return maker;
}

} // namespace

PLMProjectBookmarksServices::~PLMProjectBookmarksServices() = default;
PLMBookmarksPanelServices::~PLMBookmarksPanelServices() = default;
PLMBookmarksPopoverServices::~PLMBookmarksPopoverServices() = default;

void setBookmarksPanelMaker(PLMBookmarksPanelMaker maker)
{
    bookmarksPanelMakerSlot() = std::move(maker);
}

const PLMBookmarksPanelMaker& bookmarksPanelMaker()
{
    return bookmarksPanelMakerSlot();
}

void setBookmarksPopoverMaker(PLMBookmarksPopoverMaker maker)
{
    bookmarksPopoverMakerSlot() = std::move(maker);
}

const PLMBookmarksPopoverMaker& bookmarksPopoverMaker()
{
    return bookmarksPopoverMakerSlot();
}
