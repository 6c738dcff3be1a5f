// Project replace: the command that opens the sheet, which reads and changes the project through its port.
#include "app/document/PLMMainDocument.h"

#include "app/ports/PLMProjectReplaceSheet.h"
#include "platform/appkit/Beep.h"

PLMProjectReplaceSheet* PLMMainDocument::projectReplaceSheet()
{
    if (!m_projectReplaceSheet && PLMProjectReplaceSheet::maker())
        m_projectReplaceSheet = PLMProjectReplaceSheet::maker()(*this);
    return m_projectReplaceSheet.get();
}

void PLMMainDocument::orderFrontReplaceSheet()
{
    if (PLMProjectReplaceSheet* sheet = projectReplaceSheet())
        sheet->orderFrontReplaceSheet();
    else
        platform::beep();
}
