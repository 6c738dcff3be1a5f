/*
 * Keeps the installed maker of the finder's panel in a function-local static that the setter
 * replaces and the getter exposes by reference, and defines both interfaces' destructors.
 */
#include "app/ports/PLMSynopsisFinderWindowPort.h"

PLMSynopsisFinderWindowPort::~PLMSynopsisFinderWindowPort() = default;
PLMSynopsisFinderPanel::~PLMSynopsisFinderPanel() = default;

namespace {
PLMSynopsisFinderMaker& storedSynopsisFinderMaker()
{
    static PLMSynopsisFinderMaker stored;
    return stored;
}
} // namespace

void setSynopsisFinderMaker(PLMSynopsisFinderMaker maker)
{
    storedSynopsisFinderMaker() = std::move(maker);
}

const PLMSynopsisFinderMaker& synopsisFinderMaker()
{
    return storedSynopsisFinderMaker();
}
