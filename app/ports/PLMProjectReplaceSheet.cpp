/*
 * Keeps one process-wide maker of replace sheets, empty until setMaker() runs; maker() returns a
 * reference, so later installs show through it.
 */
#include "app/ports/PLMProjectReplaceSheet.h"

namespace {

PLMProjectReplaceSheet::Maker& storedMaker()
{
    static PLMProjectReplaceSheet::Maker maker;
    return maker;
}

} // namespace

PLMProjectReplaceSheet::~PLMProjectReplaceSheet() = default;

void PLMProjectReplaceSheet::setMaker(Maker maker)
{
    storedMaker() = std::move(maker);
}

const PLMProjectReplaceSheet::Maker& PLMProjectReplaceSheet::maker()
{
    return storedMaker();
}
