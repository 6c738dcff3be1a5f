// The makers and hooks through which the panes and the project window reach each other, kept here so that
// either side may install or call them; the search panes install theirs at launch, the window its own.
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMWindowPort.h"

#include "framework/foundation/desktop/JXDocumentControllerAdditions.h"
#include "platform/appkit/DocumentController.h"

namespace {

PLMSynopsisFinderMaker& installedSynopsisFinderMaker()
{
    static PLMSynopsisFinderMaker maker;
    return maker;
}

// Each slot in this file lives in a function, so it is built on first use and can be filled from
// another file's static initializer, whatever order the files start in.
PLMProjectSearchMaker& installedProjectSearchMaker()
{
    static PLMProjectSearchMaker maker;
    return maker;
}

PLMFormattingFinderPanelShower& installedFormattingFinderPanelShower()
{
    static PLMFormattingFinderPanelShower shower;
    return shower;
}

PLMFormattingFinderServicesMaker& installedFormattingFinderServicesMaker()
{
    static PLMFormattingFinderServicesMaker maker;
    return maker;
}

} // namespace

void setSynopsisFinderMaker(PLMSynopsisFinderMaker maker)
{
    installedSynopsisFinderMaker() = std::move(maker);
}

const PLMSynopsisFinderMaker& synopsisFinderMaker()
{
    return installedSynopsisFinderMaker();
}

void setProjectSearchMaker(PLMProjectSearchMaker maker)
{
    installedProjectSearchMaker() = std::move(maker);
}

// Refers to the slot itself, so a maker installed later shows through a reference taken earlier.
const PLMProjectSearchMaker& projectSearchMaker()
{
    return installedProjectSearchMaker();
}

void setFormattingFinderPanelShower(PLMFormattingFinderPanelShower shower)
{
    installedFormattingFinderPanelShower() = std::move(shower);
}

const PLMFormattingFinderPanelShower& formattingFinderPanelShower()
{
    return installedFormattingFinderPanelShower();
}

void setFormattingFinderServicesMaker(PLMFormattingFinderServicesMaker maker)
{
    installedFormattingFinderServicesMaker() = std::move(maker);
}

// Gives null when no maker is installed, when there is no document controller, and when the
// frontmost document is missing or not a project.
std::unique_ptr<PLMFormattingFinderServices> makeFormattingFinderServicesForFrontmostProject()
{
    const PLMFormattingFinderServicesMaker& maker = installedFormattingFinderServicesMaker();
    // Asks for the controller only if there is one, so this call does not bring one into being.
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (!maker || !controller)
        return nullptr;
    // The cast gives null both for no document and for a document of another kind. The result
    // shares ownership, so the project stays alive until it is handed to the maker.
    auto document
        = std::dynamic_pointer_cast<PLMProjectPort>(JXDocumentControllerAdditions::frontmostDocument(*controller));
    if (!document)
        return nullptr;
    return maker(std::move(document));
}
