/*
 * Shows, hides and reveals keywords in a panel obtained on demand, and keeps two program-wide
 * makers, for the panel and the popover, that free functions set and read.
 */
#include "app/document/PLMProjectKeywordsServices.h"

namespace {

PLMKeywordsPanelMaker& panelMakerSlot()
{
    // Built at the first call, so a maker can be set even while another source file's statics are
    // being initialised.
    static PLMKeywordsPanelMaker maker;
    return maker;
}

PLMKeywordsPopoverMaker& popoverMakerSlot()
{
    static PLMKeywordsPopoverMaker maker;
    return maker;
}

} // namespace

PLMProjectKeywordsServices::~PLMProjectKeywordsServices() = default;
PLMKeywordsPanelServices::~PLMKeywordsPanelServices() = default;

void PLMProjectKeywordsServices::toggleKeywordsPanelVisible()
{
    // A panel made by this very call is not yet visible, so the toggle goes on to show it.
    PLMKeywordsPanelServices* panel = keywordsPanelCreatingIfNecessary();
    if (!panel)
        return;
    if (panel->isVisible())
        panel->hidePanel();
    else
        panel->showPanel();
}

void PLMProjectKeywordsServices::showKeywordsPanelAndRevealKeywordWithID(qint64 keywordID)
{
    if (PLMKeywordsPanelServices* panel = keywordsPanelCreatingIfNecessary()) {
        panel->showPanel();
        panel->revealKeywordWithID(keywordID);
    }
}

void setKeywordsPanelMaker(PLMKeywordsPanelMaker maker)
{
    panelMakerSlot() = std::move(maker);
}

const PLMKeywordsPanelMaker& keywordsPanelMaker()
{
    return panelMakerSlot();
}

void setKeywordsPopoverMaker(PLMKeywordsPopoverMaker maker)
{
    popoverMakerSlot() = std::move(maker);
}

const PLMKeywordsPopoverMaker& keywordsPopoverMaker()
{
    return popoverMakerSlot();
}
