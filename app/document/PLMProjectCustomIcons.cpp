// The project's custom icons: setting them on items, the recently used icons, the list of every available
// icon, the icon menu with its families of built-in icons, the character icons, and the icon commands on the
// window's selection; the icon sheets belong to the project window.
#include "app/document/PLMProjectCustomIcons.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectImportServices.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectItemIcons.h"
#include "app/document/PLMProjectMenuCommands.h"
#include "app/document/PLMProjectUnicodeIcons.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "app/metadata/PLMUnicodeIconEntryKeys.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/foundation/drawing/JXStringGlyphDrawing.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace projectcustomicons {

// The user defaults hold this list of icon keys, newest first. It is shared by all projects, so a
// name in it may have no icon in the current one.
const QString recentIconsKey = QStringLiteral("PLMRecentIcons");
// Keys of an icon description. A file icon has Path and Title, a built-in icon has Name and Title;
// the presence of Path tells the two apart.
const QString titleKey = QStringLiteral("Title");
const QString pathKey = QStringLiteral("Path");
const QString nameKey = QStringLiteral("Name");
// Counts the icon just set as well, so at most four older names are kept beside it.
constexpr qsizetype recentIconsLimit = 5;

// The image files directly in the folder that load, as icon descriptions; skipped: names in skip.
QVariantList iconFilesInFolder(const QString& folder, const QSet<QString>& skip)
{
    // An empty folder path gives an empty list; without the early return QDir would take the empty
    // path as the current directory and list unrelated files.
    QVariantList icons;
    if (folder.isEmpty())
        return icons;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (skip.contains(name))
            continue;
        // The same rule as the icon loader: only plain files inside the folder.
        const QString path = PLMIconManagerSheetController::iconFilePathInFolder(folder, name);
        // The file is actually decoded here, so a text file or a damaged image in the folder never
        // reaches a menu.
        if (path.isEmpty() || platform::Image::fromFile(path).isNull())
            continue;
        // Only the last extension is cut from the title: "Flag (Red).png" becomes "Flag (Red)",
        // which can later be split into a family and an item.
        icons.append(QVariantMap {{pathKey, path}, {titleKey, QFileInfo(name).completeBaseName()}});
    }
    return icons;
}

// A file icon's key is its file name with extension, a built-in icon's its name.
QString keyOfIcon(const QVariantMap& icon)
{
    // This key is what items store as their icon filename and what the recent list holds, so
    // changing its form would orphan names already saved.
    return icon.contains(pathKey) ? QFileInfo(icon.value(pathKey).toString()).fileName()
                                  : icon.value(nameKey).toString();
}

// File icons go through the project's cache; built-in icons are looked up by name without it. The
// result can be null, and callers have to test for it.
platform::Image imageOfIcon(const QVariantMap& icon, PLMCustomIconCache& cache)
{
    if (icon.contains(pathKey))
        return PLMIconManagerSheetController::sizedIconFromFilepath_cachedProjectCustomIcons(
            icon.value(pathKey).toString(), &cache);
    return PLMIconManagerSheetController::builtInIconNamed(icon.value(nameKey).toString());
}

// The represented object carries the icon's key, which addCustomIconForSelectedBinderDocument
// reads back when the item is chosen. The title is for display only and may be shortened or empty.
std::unique_ptr<platform::MenuItem> iconItem(const QString& title, const QVariant& name, const platform::Image& image)
{
    auto item = std::make_unique<platform::MenuItem>(title, plmcommand::addCustomIconForSelectedBinderDocument);
    item->setRepresentedObject(name);
    item->setImage(image);
    return item;
}

// Looks at single UTF-16 units, so a character stored as a surrogate pair does not count as a
// letter or digit. Empty text gives false.
bool hasLetterOrDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.isLetterOrNumber(); });
}

} // namespace projectcustomicons

// Splits a "Family (Item)" title. With both pointers given, the outputs are cleared first, so they
// are empty whenever the answer is false; with a null pointer nothing is written.
bool PLMProjectCustomIcons::iconNameNeedsSubmenu_submenuName_itemName(
    const QString& title, QString* submenuName, QString* itemName)
{
    using namespace projectcustomicons;
    if (!submenuName || !itemName)
        return false;
    *submenuName = QString();
    *itemName = QString();
    // The first opening parenthesis splits the title, so "Notes (Old) (Blue)" gives the family
    // "Notes" and the item "Old) (Blue".
    const qsizetype open = title.indexOf(u'(');
    if (!title.endsWith(u')') || open < 0)
        return false;
    const QString before = title.left(open);
    // The length leaves out both parentheses. For "Flag (Red)" the size is 10 and open is 5, so 3
    // characters are taken from position 6: "Red".
    const QString inside = title.mid(open + 1, title.size() - open - 2);
    // Both parts need a letter or digit, so titles such as "(Red)" or "Flag ()" stay whole.
    if (!hasLetterOrDigit(before) || !hasLetterOrDigit(inside))
        return false;
    const QString family = before.trimmed();
    const QString item = inside.trimmed();
    if (family.isEmpty() || item.isEmpty())
        return false;
    *submenuName = family;
    *itemName = item;
    return true;
}

// Returns null instead of an empty menu when the project has no character icons, which lets
// customIconsMenu leave out the submenu and its separators.
std::unique_ptr<platform::Menu> PLMProjectCustomIcons::unicodeIconsMenu()
{
    using namespace projectcustomicons;
    const QList<QVariantMap> entries = allProjectUnicodeIconNames();
    if (entries.isEmpty())
        return nullptr;
    auto menu = std::make_unique<platform::Menu>();
    PLMCustomIconCache& cache = m_itemIcons.binderIcons().cachedCustomIcons();
    for (const QVariantMap& entry : entries) {
        const QString name = entry.value(PLMUnicodeIconCharacterName).toString();
        menu->addItem(iconItem(entry.value(PLMUnicodeIconDisplayName).toString(), name,
            PLMIconManagerSheetController::customIconFromUnicodeIconName_cachedProjectCustomIcons(name, &cache))
                          .release());
    }
    return menu;
}

void PLMProjectCustomIcons::addCustomIconForSelectedBinderDocument(const QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    // A sender that is not a menu item, or one without a name, ends here. Passing the empty name
    // on would clear the icons of the selection instead of setting them.
    const QString name = item ? item->representedObject().toString() : QString();
    if (name.isEmpty())
        return;
    setCustomIconFilename_forBinderDocuments(name, binderDocumentsForIconCommands());
}

void PLMProjectCustomIcons::clearCustomIconForSelectedBinderDocument()
{
    // An empty name means the default icon. It takes the same path as setting one, so the change
    // flag and the notification are shared.
    setCustomIconFilename_forBinderDocuments(QString(), binderDocumentsForIconCommands());
}

// The custom icon commands of a project window (PLMProjectCustomIcons): setting or clearing the icon of the
// selected items, and the project's list of character icons; the sheets that make icons from text and manage
// the icon files are the window's to show.

PLMProjectCustomIcons::PLMProjectCustomIcons(PLMProjectPort& project, PLMProjectItemIcons& itemIcons,
    PLMProjectMenuCommands& menuCommands, const PLMProjectImportServices& importServices)
    : m_project(project)
    , m_itemIcons(itemIcons)
    , m_menuCommands(menuCommands)
    , m_importServices(importServices)
{
}

// Defined where PLMProjectUnicodeIcons is a complete type, which the owning pointer needs in order
// to delete it.
PLMProjectCustomIcons::~PLMProjectCustomIcons() = default;

PLMProjectCustomIcons& PLMProjectCustomIcons::of(PLMProjectPort& project)
{
    // The cast is unchecked: the project's slot must already be filled, and with an object of this
    // class, before anyone calls this.
    return static_cast<PLMProjectCustomIcons&>(*project.partOwners().projectCustomIcons);
}

const PLMProjectCustomIcons& PLMProjectCustomIcons::of(const PLMProjectPort& project)
{
    return static_cast<const PLMProjectCustomIcons&>(*project.partOwners().projectCustomIcons);
}

PLMBinderDocumentList PLMProjectCustomIcons::binderDocumentsForIconCommands() const
{
    // A provider, when set, replaces the import services' selection entirely, even if it returns
    // an empty list. The commands and their enabled test both come through here, so they agree on
    // the items.
    return m_iconSelectionProvider ? m_iconSelectionProvider() : m_importServices.currentSelection();
}

// The registered functions capture this object, so it has to live for as long as the registrar may
// call them.
void PLMProjectCustomIcons::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    // The icon commands act on the selected items; the icon manager is there without a selection.
    const auto selectionIsNotEmpty
        = [this](platform::MenuItemState&) { return !binderDocumentsForIconCommands().isEmpty(); };
    registrar.add(
        plmcommand::addCustomIconForSelectedBinderDocument,
        [this](QObject* sender) { addCustomIconForSelectedBinderDocument(sender); }, {}, selectionIsNotEmpty);
    registrar.add(
        plmcommand::clearCustomIconForSelectedBinderDocument, [this] { clearCustomIconForSelectedBinderDocument(); },
        {}, selectionIsNotEmpty);
    // The sheets that make icons from text and manage the icon files are the window's.
    registrar.add(
        plmcommand::orderFrontUnicodeIconSheet,
        [this] {
            // The window port can be null, in which case the user has already been given the beep
            // and nothing more happens.
            if (PLMDocumentWindowCommandsPort* window = m_menuCommands.windowCommandsOrBeep())
                window->orderFrontUnicodeIconSheet();
        },
        {}, selectionIsNotEmpty);
    registrar.add(plmcommand::orderFrontIconManagerSheet, [this] {
        if (PLMDocumentWindowCommandsPort* window = m_menuCommands.windowCommandsOrBeep())
            window->orderFrontIconManagerSheet();
    });
}

PLMProjectUnicodeIcons& PLMProjectCustomIcons::projectUnicodeIcons()
{
    // Created on first use and kept afterwards. The project is set before the object is handed
    // out, so no caller meets it without one.
    if (!m_projectUnicodeIcons) {
        m_projectUnicodeIcons = std::make_unique<PLMProjectUnicodeIcons>();
        m_projectUnicodeIcons->setMainDocument(&m_project);
    }
    return *m_projectUnicodeIcons;
}

void PLMProjectCustomIcons::setCustomIconFilename_forBinderDocuments(
    const QString& name, const PLMBinderDocumentList& items)
{
    using namespace projectcustomicons;
    // Null entries are skipped, so a list with gaps is allowed.
    for (const PLMBinderDocumentPointer& item : items) {
        if (item)
            item->setIconFilename(name);
    }
    m_project.setHasChanges(true);
    // One notification covers the whole list and is sent after every item has its new name. The
    // name travels with it and is empty when icons were cleared.
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderIconSettingsDidChangeNotification, m_project.notificationObject(), {{PLMBinderIconNameKey, name}});
    // Clearing an icon must not put an empty name into the recent list.
    if (name.isEmpty())
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The new name goes first and the old ones follow without duplicates. With A, B, C, D, E
    // stored, setting C gives C, A, B, D, E, and setting F gives F, A, B, C, D, where E drops out
    // at the limit.
    QStringList recent {name};
    for (const QString& used : defaults.stringArrayForKey(recentIconsKey)) {
        if (recent.size() >= recentIconsLimit)
            break;
        if (!recent.contains(used))
            recent.append(used);
    }
    defaults.setObject(recentIconsKey, recent);
}

void PLMProjectCustomIcons::removeCustomIconFilenameFromCache(const QString& name)
{
    // This is the same cache the icon menus draw from, so an image left in it could still be shown
    // for this name.
    m_itemIcons.binderIcons().cachedCustomIcons().remove(name);
}

void PLMProjectCustomIcons::customIconNameWasChangedFromOldFilename_toNewFilename(
    const QString& oldName, const QString& newName)
{
    if (oldName.compare(newName, Qt::CaseInsensitive) == 0)
        return;
    // Goes through all the project's items, not just the selection, because any of them may carry
    // the old name. The match is exact, including case.
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_project).allBinderDocuments()) {
        if (item->iconFilename() == oldName)
            item->setIconFilename(newName);
    }
    m_project.setHasChanges(true);
    // Carries no icon name, unlike the notification sent when icons are set, so observers must
    // cope with the key being absent.
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderIconSettingsDidChangeNotification, m_project.notificationObject());
}

// Collects project files first, then application files, then built-in icons. Without sorting the
// list stays in that order.
QVariantList PLMProjectCustomIcons::allCustomIconFilenamesSortedAlphabetically(bool sort) const
{
    using namespace projectcustomicons;
    QVariantList icons
        = iconFilesInFolder(PLMIconManagerSheetController::projectIconsFolder(m_project.projectPath()), {});
    QSet<QString> projectFiles;
    // A project file hides an application file of the same name. Items store only the file name,
    // so two entries with one key could not be told apart.
    for (const QVariant& icon : std::as_const(icons))
        projectFiles.insert(keyOfIcon(icon.toMap()));
    icons.append(iconFilesInFolder(PLMIconManagerSheetController::applicationIconsFolder(), projectFiles));
    for (const QString& name : PLMIconManagerSheetController::customIconNames()) {
        // The stored name stays untranslated while the title is localized, so a saved icon does
        // not depend on the user's language. Names whose image cannot be found are left out.
        if (!PLMIconManagerSheetController::builtInIconNamed(name).isNull())
            icons.append(QVariantMap {{nameKey, name}, {titleKey, platform::localized(name)}});
    }
    if (sort) {
        // The stable sort keeps icons with equal titles in collection order, project before
        // application before built-in.
        std::stable_sort(icons.begin(), icons.end(), [](const QVariant& a, const QVariant& b) {
            return a.toMap().value(titleKey).toString().compare(
                       b.toMap().value(titleKey).toString(), Qt::CaseInsensitive)
                < 0;
        });
    }
    return icons;
}

// Builds the icon section first and then inserts the other parts above it. From top to bottom the
// result is the three commands, the recent icons, the text-based submenu, the families and the
// remaining icons. The caller owns the menu.
std::unique_ptr<platform::Menu> PLMProjectCustomIcons::customIconsMenu()
{
    using namespace projectcustomicons;
    auto menu = std::make_unique<platform::Menu>();
    PLMCustomIconCache& cache = m_itemIcons.binderIcons().cachedCustomIcons();

    // Every icon, families of "Family (Item)" titles as submenus at the top.
    const QVariantList icons = allCustomIconFilenamesSortedAlphabetically(true);
    QHash<QString, QVariantMap> iconsByKey;
    platform::Menu* family = nullptr;
    QString familyName;
    int familyCount = 0;
    int topLevelCount = 0;
    // With "Flag (Blue)", "Flag (Green)" and "Star (Gold)", the first opens a Flag submenu, the
    // second joins it, and the third has no following relative and stays at the top level under
    // its full title.
    for (qsizetype index = 0; index < icons.size(); ++index) {
        const QVariantMap icon = icons.at(index).toMap();
        const platform::Image image = imageOfIcon(icon, cache);
        if (image.isNull())
            continue;
        const QString key = keyOfIcon(icon);
        // Recorded before the icon is placed, so a recent icon is found even when its menu item
        // sits inside a family submenu.
        iconsByKey.insert(key, icon);
        const QString title = icon.value(titleKey).toString();
        QString submenuName;
        QString itemName;
        if (iconNameNeedsSubmenu_submenuName_itemName(title, &submenuName, &itemName)) {
            if (family && familyName.compare(submenuName, Qt::CaseInsensitive) == 0) {
                family->addItem(iconItem(itemName, key, image).release());
                continue;
            }
            // A different family begins here, so the previous submenu must take no more items.
            family = nullptr;
            // Looks one title ahead so that a family title followed by nothing similar does not
            // get a submenu of its own.
            const bool nextJoins = index + 1 < icons.size()
                && icons.at(index + 1).toMap().value(titleKey).toString().startsWith(submenuName);
            if (nextJoins) {
                auto submenu = std::make_unique<platform::Menu>(submenuName);
                // This plain pointer stays usable after the release below, because the submenu
                // lives on under its parent menu.
                family = submenu.get();
                familyName = submenuName;
                auto familyItem = std::make_unique<platform::MenuItem>(submenuName);
                // The family's entry shows the image of its first member.
                familyItem->setImage(image);
                // The window flags are passed along because reparenting a widget without them
                // would reset them, and the submenu would no longer be a popup window.
                submenu->setParent(menu.get(), submenu->windowFlags());
                familyItem->setSubmenu(submenu.release());
                // Inserting at the family count keeps families in sorted order and above any
                // single icons already added.
                menu->insertItem(familyItem.release(), familyCount++);
                family->addItem(iconItem(itemName, key, image).release());
                continue;
            }
        } else {
            // A title without the family form ends the current family, so later members would have
            // to open a new submenu.
            family = nullptr;
        }
        menu->addItem(iconItem(title, key, image).release());
        ++topLevelCount;
    }
    // familyCount is also the index just past the last family, which is where the separator
    // belongs; it is needed only if both groups have entries.
    if (familyCount > 0 && topLevelCount > 0)
        menu->insertItem(platform::MenuItem::separatorItem(), familyCount);
    // Read now, because the recent icons inserted next would make the item count positive even
    // without any icon section.
    const bool hasCustomSection = menu->numberOfItems() > 0;

    // The recent icons first, in their order.
    int recentCount = 0;
    for (const QString& name : platform::UserDefaults::standard().stringArrayForKey(recentIconsKey)) {
        std::unique_ptr<platform::MenuItem> item;
        QString characters;
        if (const auto found = iconsByKey.constFind(name); found != iconsByKey.cend()) {
            const QVariantMap& icon = *found;
            // The image is fetched again by key, since the earlier loop kept only the icon's
            // description.
            const platform::Image image = imageOfIcon(icon, cache);
            if (image.isNull())
                continue;
            // The title falls back to the built-in name and then to the file name without its
            // extension, so the entry keeps some text.
            QString title = icon.value(titleKey).toString();
            if (title.isEmpty())
                title = icon.value(nameKey).toString();
            if (title.isEmpty())
                title = QFileInfo(name).completeBaseName();
            item = iconItem(title, icon.contains(nameKey) ? icon.value(nameKey).toString() : name, image);
        } else if (PLMIconManagerSheetController::isUnicodeIconName_unicodeString(name, &characters)) {
            const QString readable = JXStringGlyphDrawing::tidiedUnicodeName(characters);
            // When no readable name exists the title stays empty and the image alone identifies
            // the entry.
            item = iconItem(readable == characters ? QString() : readable, name,
                PLMIconManagerSheetController::customIconFromUnicodeIconName_cachedProjectCustomIcons(name, &cache));
        } else {
            continue;
        }
        item->setIndentationLevel(1);
        // The running count is both the insert position and the number shown, so skipped names
        // leave no gap and the newest stays on top.
        menu->insertItem(item.release(), recentCount++);
    }
    if (recentCount > 0 && hasCustomSection) {
        menu->insertItem(platform::MenuItem::separatorItem(), recentCount);
        menu->insertItem(new platform::MenuItem(platform::localized("Recent")), 0);
        // Accounts for the heading and the separator, making recentCount the index of the first
        // item after the recent block. With 3 recent icons it becomes 5.
        recentCount += 2;
    }

    if (std::unique_ptr<platform::Menu> textIcons = unicodeIconsMenu()) {
        if (recentCount >= 1)
            menu->insertItem(platform::MenuItem::separatorItem(), recentCount++);
        auto textItem = std::make_unique<platform::MenuItem>(platform::localized("Text-Based Icons"));
        textIcons->setTitle(textItem->title());
        // Parented with its own window flags for the same reason as the family submenus.
        textIcons->setParent(menu.get(), textIcons->windowFlags());
        textItem->setSubmenu(textIcons.release());
        menu->insertItem(textItem.release(), recentCount);
        if (hasCustomSection)
            menu->insertItem(platform::MenuItem::separatorItem(), recentCount + 1);
    }

    // From here on everything goes in at the top: first a separator, if there is anything to
    // separate, then the three commands at positions 0, 1 and 2. Changing the order of these
    // inserts changes the menu.
    if (menu->numberOfItems() > 0)
        menu->insertItem(platform::MenuItem::separatorItem(), 0);
    menu->insertItem(new platform::MenuItem(platform::localized("Reset Icon to Default"),
                         plmcommand::clearCustomIconForSelectedBinderDocument),
        0);
    menu->insertItem(
        new platform::MenuItem(platform::localized("Icon from Text..."), plmcommand::orderFrontUnicodeIconSheet), 1);
    menu->insertItem(
        new platform::MenuItem(platform::localized("Manage Custom Icons..."), plmcommand::orderFrontIconManagerSheet),
        2);
    return menu;
}

QList<QVariantMap> PLMProjectCustomIcons::allProjectUnicodeIconNames()
{
    return projectUnicodeIcons().allProjectUnicodeIconNames();
}

PLMIconManagerSheet* PLMProjectCustomIcons::iconManagerSheetIfLoaded() const
{
    // Uses the silent lookup and not the beeping one, because this is a question and not a user
    // command. The result is null without window commands or when the sheet was never loaded.
    const PLMDocumentWindowCommandsPort* commands = m_menuCommands.windowCommands();
    return commands ? commands->iconManagerSheetIfLoaded() : nullptr;
}
