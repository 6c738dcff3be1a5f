// The custom icon sheets of a project window: the sheet that makes icons from text, with the project's list of
// character icons, and the sheet that manages the icon files.
#include "app/document/PLMMainDocument.h"

#include "app/projectsettings/PLMIconManagerSheet.h"
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"
#include "platform/appkit/Beep.h"

void PLMMainDocument::orderFrontUnicodeIconSheet()
{
    const PLMBinderDocumentList items = binderDocumentsForIconCommands();
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    unicodeIconManagerCreatingIfNecessary().orderFrontForWindow_binderDocuments(windowForSnapshotsSheet(), items);
}

PLMIconManagerSheet& PLMMainDocument::iconManagerSheet()
{
    if (!m_iconManagerSheet)
        m_iconManagerSheet = std::make_unique<PLMIconManagerSheet>(*this);
    return *m_iconManagerSheet;
}

void PLMMainDocument::orderFrontIconManagerSheet()
{
    PLMIconManagerSheet& sheet = iconManagerSheet();
    sheet.loadIconsFromDisk();
    sheet.orderFront(windowForSnapshotsSheet());
}

PLMUnicodeIconSheetManager& PLMMainDocument::unicodeIconManagerCreatingIfNecessary()
{
    if (!m_unicodeIconManager) {
        m_unicodeIconManager = std::make_unique<PLMUnicodeIconSheetManager>();
        m_unicodeIconManager->setMainDocument(this);
    }
    return *m_unicodeIconManager;
}

QList<QVariantMap> PLMMainDocument::allProjectUnicodeIconNames()
{
    return unicodeIconManagerCreatingIfNecessary().allProjectUnicodeIconNames();
}
