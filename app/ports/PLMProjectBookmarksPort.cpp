/*
 * Keeps one maker for the bookmarks panel and one for the pop-over's view, shared by the whole
 * process. Setting a maker replaces the previous one, and the getters return a reference to the
 * same slot.
 */
#include "app/ports/PLMProjectBookmarksPort.h"

namespace {

PLMBookmarksPanelMaker& bookmarksPanelMakerSlot()
{
    // Built on the first call and empty until set; calling an empty std::function throws, so test
    // it first.
    static PLMBookmarksPanelMaker maker;
    return maker;
}

PLMBookmarksPopoverMaker& bookmarksPopoverMakerSlot()
{
    static PLMBookmarksPopoverMaker maker;
    return maker;
}

} // namespace

PLMProjectBookmarksPort::~PLMProjectBookmarksPort() = default;
PLMBookmarksPanelPort::~PLMBookmarksPanelPort() = default;
PLMBookmarksPopoverPort::~PLMBookmarksPopoverPort() = default;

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
