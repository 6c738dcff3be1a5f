// The objects that keep the project's commands and the sheets they open.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "platform/appkit/Beep.h"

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

PLMProjectSheetsPort* PLMMainDocument::projectSheets()
{
    if (!m_projectSheets) {
        if (const PLMProjectSheetsPort::Maker& maker = PLMProjectSheetsPort::maker())
            m_projectSheets = maker(*this);
    }
    return m_projectSheets.get();
}

// The sheets the window layer makes: a process without it has none to open.
PLMProjectSheetsPort& PLMMainDocument::projectSheetsOfWindow()
{
    PLMProjectSheetsPort* sheets = projectSheets();
    if (!sheets)
        qFatal("The project's sheets are made by the window layer: PLMWindowMakers::install() was not called");
    return *sheets;
}

void PLMMainDocument::orderFrontCompileDraftSheet()
{
    if (PLMProjectSheetsPort* sheets = projectSheets())
        sheets->orderFrontCompileDraftSheet();
    else
        platform::beep();
}

const std::shared_ptr<PLMCompileDraftSheetController>& PLMMainDocument::compileDraftSheetController() const
{
    static const std::shared_ptr<PLMCompileDraftSheetController> none;
    return m_projectSheets ? m_projectSheets->compileDraftSheetController() : none;
}

PLMNewPlumenerLinkSheetController& PLMMainDocument::newPlumenerLinkSheetController()
{
    return projectSheetsOfWindow().newPlumenerLinkSheetController();
}

PLMNewClippingSheetController& PLMMainDocument::newClippingSheetController()
{
    return projectSheetsOfWindow().newClippingSheetController();
}

void PLMMainDocument::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
{
    if (PLMProjectSheetsPort* sheets = projectSheets())
        sheets->orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(textView, item, linkedItem);
    else
        platform::beep();
}
