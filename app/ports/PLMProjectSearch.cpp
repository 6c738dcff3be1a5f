/*
 * Keeps a single search maker for the whole program; setting another replaces it.
 */
#include "app/ports/PLMProjectSearch.h"

PLMProjectSearch::~PLMProjectSearch() = default;

namespace {
PLMProjectSearchMaker& storedProjectSearchMaker()
{
    // Built on the first call, so it exists however early a maker is set.
    static PLMProjectSearchMaker stored;
    return stored;
}
} // namespace

void setProjectSearchMaker(PLMProjectSearchMaker maker)
{
    storedProjectSearchMaker() = std::move(maker);
}

const PLMProjectSearchMaker& projectSearchMaker()
{
    return storedProjectSearchMaker();
}
