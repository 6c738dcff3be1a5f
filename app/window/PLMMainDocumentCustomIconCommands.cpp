// The custom icon commands of a project window: setting or clearing the icon of the selected items, and the
// sheets that make icons from text and manage the icon files.
#include "app/document/PLMMainDocument.h"

#include "app/projectsettings/PLMIconManagerSheet.h"
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"

namespace customiconcommands {

const QString addIconAction = QStringLiteral("addCustomIconForSelectedBinderDocument");
const QString clearIconAction = QStringLiteral("clearCustomIconForSelectedBinderDocument");
const QString unicodeSheetAction = QStringLiteral("orderFrontUnicodeIconSheet");
const QString iconManagerAction = QStringLiteral("orderFrontIconManagerSheet");

PLMBinderDocumentList selectionForIcons(
    const std::function<PLMBinderDocumentList()>& provider, const std::shared_ptr<platform::WindowController>& window)
{
    if (provider)
        return provider();
    if (auto* controller = dynamic_cast<PLMMainWindowController*>(window.get()))
        return controller->currentSelection();
    return {};
}

} // namespace customiconcommands

void PLMMainDocument::addCustomIconForSelectedBinderDocument(const QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const QString name = item ? item->representedObject().toString() : QString();
    if (name.isEmpty())
        return;
    setCustomIconFilename_forBinderDocuments(
        name, customiconcommands::selectionForIcons(m_iconSelectionProvider, m_mainWindowController));
}

void PLMMainDocument::clearCustomIconForSelectedBinderDocument()
{
    setCustomIconFilename_forBinderDocuments(
        QString(), customiconcommands::selectionForIcons(m_iconSelectionProvider, m_mainWindowController));
}

void PLMMainDocument::orderFrontUnicodeIconSheet()
{
    const PLMBinderDocumentList items
        = customiconcommands::selectionForIcons(m_iconSelectionProvider, m_mainWindowController);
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

bool PLMMainDocument::handlesCustomIconAction(const QString& action)
{
    return action == customiconcommands::addIconAction || action == customiconcommands::clearIconAction
        || action == customiconcommands::unicodeSheetAction || action == customiconcommands::iconManagerAction;
}

bool PLMMainDocument::validateCustomIconAction(const QString& action) const
{
    if (!handlesCustomIconAction(action))
        return false;
    if (action == customiconcommands::iconManagerAction)
        return true;
    return !customiconcommands::selectionForIcons(m_iconSelectionProvider, m_mainWindowController).isEmpty();
}

bool PLMMainDocument::performCustomIconAction(const QString& action, const QObject* sender)
{
    if (action == customiconcommands::addIconAction)
        addCustomIconForSelectedBinderDocument(sender);
    else if (action == customiconcommands::clearIconAction)
        clearCustomIconForSelectedBinderDocument();
    else if (action == customiconcommands::unicodeSheetAction)
        orderFrontUnicodeIconSheet();
    else if (action == customiconcommands::iconManagerAction)
        orderFrontIconManagerSheet();
    else
        return false;
    return true;
}

// The sheet keeps the project's list of character icons, so it is made the first time the list is asked for.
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
