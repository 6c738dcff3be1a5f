// Project replace: the maker its subsystem installs. What the sheet reads and changes, and the command that
// opens it, belong to the project window.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectReplaceServices.h"

namespace {

PLMProjectReplaceSheetMaker& storedProjectReplaceSheetMaker()
{
    static PLMProjectReplaceSheetMaker maker;
    return maker;
}

} // namespace

PLMProjectReplaceProjectServices::~PLMProjectReplaceProjectServices() = default;
PLMProjectReplaceSheet::~PLMProjectReplaceSheet() = default;

void setProjectReplaceSheetMaker(PLMProjectReplaceSheetMaker maker)
{
    storedProjectReplaceSheetMaker() = std::move(maker);
}

const PLMProjectReplaceSheetMaker& projectReplaceSheetMaker()
{
    return storedProjectReplaceSheetMaker();
}
