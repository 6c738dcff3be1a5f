// The document's names for the icon commands and menus of its custom icons (PLMProjectCustomIcons).
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectCustomIcons.h"
#include "platform/appkit/Menu.h"

// Asked of the class and not of m_customIcons, so splitting a title depends on no particular
// document's icons. Both output pointers are handed on as they come.
bool PLMMainDocument::iconNameNeedsSubmenu_submenuName_itemName(
    const QString& title, QString* submenuName, QString* itemName)
{
    return PLMProjectCustomIcons::iconNameNeedsSubmenu_submenuName_itemName(title, submenuName, itemName);
}

// The caller owns the returned menu.
std::unique_ptr<platform::Menu> PLMMainDocument::unicodeIconsMenu()
{
    return m_customIcons.unicodeIconsMenu();
}

void PLMMainDocument::addCustomIconForSelectedBinderDocument(const QObject* sender)
{
    // The sender goes through untouched, because the choice of icon has to be read from it further
    // on.
    m_customIcons.addCustomIconForSelectedBinderDocument(sender);
}

void PLMMainDocument::clearCustomIconForSelectedBinderDocument()
{
    m_customIcons.clearCustomIconForSelectedBinderDocument();
}

std::unique_ptr<platform::Menu> PLMMainDocument::customIconsMenu()
{
    return m_customIcons.customIconsMenu();
}
