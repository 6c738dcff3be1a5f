/*
 * Keeps the process-wide maker of toolbar search results in a function-local static, built on
 * first use. Until one is set, readers get a default-constructed maker.
 */
#include "app/window/PLMQuickSearchServices.h"

namespace {

PLMToolbarSearchResultsMaker& storedToolbarSearchResultsMaker()
{
    static PLMToolbarSearchResultsMaker maker;
    return maker;
}

} // namespace

PLMToolbarSearchResults::~PLMToolbarSearchResults() = default;
PLMQuickSearchServices::~PLMQuickSearchServices() = default;

void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker)
{
    storedToolbarSearchResultsMaker() = std::move(maker);
}

const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker()
{
    return storedToolbarSearchResultsMaker();
}
