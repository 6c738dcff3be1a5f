/*
 * Keeps one maker for the panel and one for the pop-over's view, shared by all projects, and
 * drives a project's panel through the port's own virtual calls. A getter returns a reference to
 * the live slot, so a later set shows through it; the slot is an empty function until then.
 */
#include "app/ports/PLMProjectKeywordsPort.h"

namespace {

PLMKeywordsPanelMaker& panelMakerSlot()
{
    // Constructed on the first call, so a maker can be set even during static initialisation.
    static PLMKeywordsPanelMaker maker;
    return maker;
}

PLMKeywordsPopoverMaker& popoverMakerSlot()
{
    static PLMKeywordsPopoverMaker maker;
    return maker;
}

} // namespace

PLMProjectKeywordsPort::~PLMProjectKeywordsPort() = default;
PLMKeywordsPanelPort::~PLMKeywordsPanelPort() = default;

void PLMProjectKeywordsPort::toggleKeywordsPanelVisible()
{
    PLMKeywordsPanelPort* panel = keywordsPanelCreatingIfNecessary();
    if (!panel)
        return;
    if (panel->isVisible())
        panel->hidePanel();
    else
        panel->showPanel();
}

void PLMProjectKeywordsPort::showKeywordsPanelAndRevealKeywordWithID(qint64 keywordID)
{
    // Unlike the toggle, this never hides a panel that is already visible.
    if (PLMKeywordsPanelPort* panel = keywordsPanelCreatingIfNecessary()) {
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
