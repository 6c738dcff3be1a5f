// The time a project goes by: the system clock, or the one a test installed.
#include "PLMProjectItemsPort.h"

#include <utility>

namespace {

PLMProjectItemsPort::Clock& installedClock()
{
    static PLMProjectItemsPort::Clock current;
    return current;
}

} // namespace

PLMProjectItemsPort::Clock PLMProjectItemsPort::setClock(Clock clock)
{
    return std::exchange(installedClock(), std::move(clock));
}

QDateTime PLMProjectItemsPort::now()
{
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}
