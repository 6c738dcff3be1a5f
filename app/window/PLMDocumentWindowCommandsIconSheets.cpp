// The custom icon sheets of a project window: the sheet that makes icons from text and the sheet that manages
// the icon files.
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectUnicodeIcons.h"
#include "app/projectsettings/PLMIconManagerSheet.h"
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"
#include "platform/appkit/Beep.h"

// Each sheet is made on the first call that needs it and then kept by this object, so later
// commands reach the same sheet again. Both show methods go through these getters and put the
// sheet on the window that the document's windowForSnapshotsSheet gives.
PLMUnicodeIconSheetManager& PLMDocumentWindowCommands::unicodeIconManagerCreatingIfNecessary()
{
    if (!m_unicodeIconManager)
        m_unicodeIconManager = std::make_unique<PLMUnicodeIconSheetManager>(
            m_document, PLMProjectCustomIcons::of(m_document).projectUnicodeIcons());
    return *m_unicodeIconManager;
}

void PLMDocumentWindowCommands::orderFrontUnicodeIconSheet()
{
    // The selection is read before the sheet is asked for, so an empty one ends in a beep and
    // creates nothing.
    const PLMBinderDocumentList items = PLMProjectCustomIcons::of(m_document).binderDocumentsForIconCommands();
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    unicodeIconManagerCreatingIfNecessary().orderFrontForWindow_binderDocuments(
        m_document.windowForSnapshotsSheet(), items);
}

PLMIconManagerSheet& PLMDocumentWindowCommands::iconManagerSheet()
{
    if (!m_iconManagerSheet)
        m_iconManagerSheet = std::make_unique<PLMIconManagerSheet>(m_document);
    return *m_iconManagerSheet;
}

void PLMDocumentWindowCommands::orderFrontIconManagerSheet()
{
    PLMIconManagerSheet& sheet = iconManagerSheet();
    // The sheet object outlives a showing, so its icons are loaded again each time, before it
    // comes to the front.
    sheet.loadIconsFromDisk();
    sheet.orderFront(m_document.windowForSnapshotsSheet());
}
