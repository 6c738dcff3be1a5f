/*
 * Defines the destructors of both quick-search interfaces and keeps the process-wide list maker,
 * which setting overwrites and reading returns by reference, empty until first set.
 */
#include "app/ports/PLMQuickSearchWindowPort.h"

PLMQuickSearchWindowPort::~PLMQuickSearchWindowPort() = default;
PLMToolbarSearchResults::~PLMToolbarSearchResults() = default;

namespace {
PLMToolbarSearchResultsMaker& storedToolbarSearchResultsMaker()
{
    static PLMToolbarSearchResultsMaker stored;
    return stored;
}
} // namespace

void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker)
{
    storedToolbarSearchResultsMaker() = std::move(maker);
}

const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker()
{
    return storedToolbarSearchResultsMaker();
}
