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
