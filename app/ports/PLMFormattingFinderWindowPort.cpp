/*
 * Keeps two replaceable callbacks, one that shows the panel and one that makes the frontmost
 * project's services. Both start empty. The shower is handed out by reference, so its caller must
 * test it before calling, while the services maker is tested and called here.
 */
#include "app/ports/PLMFormattingFinderWindowPort.h"

PLMFormattingFinderWindowPort::~PLMFormattingFinderWindowPort() = default;

namespace {
PLMFormattingFinderPanelShower& storedFormattingFinderPanelShower()
{
    static PLMFormattingFinderPanelShower stored;
    return stored;
}
} // namespace

void setFormattingFinderPanelShower(PLMFormattingFinderPanelShower shower)
{
    storedFormattingFinderPanelShower() = std::move(shower);
}

const PLMFormattingFinderPanelShower& formattingFinderPanelShower()
{
    return storedFormattingFinderPanelShower();
}

namespace {
PLMFormattingFinderServicesMaker& storedFormattingFinderServicesMaker()
{
    static PLMFormattingFinderServicesMaker stored;
    return stored;
}
} // namespace

void setFormattingFinderServicesMaker(PLMFormattingFinderServicesMaker maker)
{
    storedFormattingFinderServicesMaker() = std::move(maker);
}

std::unique_ptr<PLMFormattingFinderWindowPort> makeFormattingFinderServicesForFrontmostProject()
{
    const PLMFormattingFinderServicesMaker& maker = storedFormattingFinderServicesMaker();
    // Null means either that no maker is installed or that the maker itself returned null.
    return maker ? maker() : nullptr;
}
