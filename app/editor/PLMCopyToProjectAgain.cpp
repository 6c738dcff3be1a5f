/*
 * Keeps one finder for the program, replaced by each setDestinationFinder; destinationOtherThan
 * hands its question to it, or answers nothing while it is empty.
 */
#include "app/editor/PLMCopyToProjectAgain.h"

namespace PLMCopyToProjectAgain {

namespace {
Finder& storedFinder()
{
    static Finder finder;
    return finder;
}
} // namespace

void setDestinationFinder(Finder finder)
{
    storedFinder() = std::move(finder);
}

std::optional<Destination> destinationOtherThan(const PLMProjectPort* project)
{
    const Finder& finder = storedFinder();
    return finder ? finder(project) : std::nullopt;
}

} // namespace PLMCopyToProjectAgain
