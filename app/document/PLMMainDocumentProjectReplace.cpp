// Project replace: the command that opens the sheet, which reads and changes the project through its port.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectImportExport.h"

#include "app/ports/PLMProjectReplaceSheet.h"
#include "platform/appkit/Beep.h"

void PLMMainDocument::orderFrontReplaceSheet()
{
    if (PLMProjectReplaceSheet* sheet = m_importExport->projectReplaceSheet())
        sheet->orderFrontReplaceSheet();
    else
        platform::beep();
}
