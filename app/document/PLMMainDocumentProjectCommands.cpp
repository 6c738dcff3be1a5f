// The compile sheet the document opens through the sheets its objects (PLMProjectObjects) make on first use.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMProjectObjects.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "platform/appkit/Beep.h"

// Opens the compile sheet, or beeps when no sheets are available, and hands out its controller.
// Only the opening goes through projectSheets(); the getter uses projectSheetsIfMade(), so asking
// for the controller doesn't create the sheets.
void PLMMainDocument::orderFrontCompileDraftSheet()
{
    if (PLMProjectSheetsPort* sheets = m_projectObjects.projectSheets())
        sheets->orderFrontCompileDraftSheet();
    else
        platform::beep();
}

const std::shared_ptr<PLMCompileDraftSheetController>& PLMMainDocument::compileDraftSheetController() const
{
    // The method returns a reference, so the empty pointer must outlive the call.
    static const std::shared_ptr<PLMCompileDraftSheetController> none;
    const PLMProjectSheetsPort* sheets = m_projectObjects.projectSheetsIfMade();
    return sheets ? sheets->compileDraftSheetController() : none;
}

