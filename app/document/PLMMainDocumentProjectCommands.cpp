// The objects that keep the project's commands and the sheets they open.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"
#include "PLMProjectSheets.h"

PLMProjectCommands& PLMMainDocument::projectCommands()
{
    if (!m_projectCommands)
        m_projectCommands = std::make_unique<PLMProjectCommands>(*this);
    return *m_projectCommands;
}

PLMQuickReferencePanelList& PLMMainDocument::quickReferencePanelList()
{
    return projectCommands().quickReferencePanelList();
}

bool PLMMainDocument::hasQuickReferencePanelList() const
{
    return m_projectCommands && m_projectCommands->hasQuickReferencePanelList();
}

PLMProjectSheets& PLMMainDocument::projectSheets()
{
    if (!m_projectSheets)
        m_projectSheets = std::make_unique<PLMProjectSheets>(*this);
    return *m_projectSheets;
}

void PLMMainDocument::orderFrontCompileDraftSheet()
{
    projectSheets().orderFrontCompileDraftSheet();
}

const std::shared_ptr<PLMCompileDraftSheetController>& PLMMainDocument::compileDraftSheetController() const
{
    static const std::shared_ptr<PLMCompileDraftSheetController> none;
    return m_projectSheets ? m_projectSheets->compileDraftSheetController() : none;
}

PLMNewPlumenerLinkSheetController& PLMMainDocument::newPlumenerLinkSheetController()
{
    return projectSheets().newPlumenerLinkSheetController();
}

PLMNewClippingSheetController& PLMMainDocument::newClippingSheetController()
{
    return projectSheets().newClippingSheetController();
}

void PLMMainDocument::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
{
    projectSheets().orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        textView, item, linkedItem);
}
