/*
 * Builds the menu item with which a paragraph gets its heading level, and decides by output type
 * whether to offer it. The type is checked before anything is built, so other outputs get an empty
 * list and no menu is allocated for them.
 */
#include "app/compileformateditor/PLMHeaderLevelMenuItems.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"

namespace plmheaderlevelmenuitems {

bool fileTypeTakesHeaderLevels(quint64 fileType)
{
    return fileType == PLMCompileOutputType::HTML || fileType == PLMCompileOutputType::EPub2
        || fileType == PLMCompileOutputType::KindleMobi || fileType == PLMCompileOutputType::LRF
        || fileType == PLMCompileOutputType::WebArchive;
}

platform::MenuItem* headerLevelMenuItem(platform::Responder* target)
{
    auto* submenu = new platform::Menu(platform::localized("Header Level"));
    // The entries share one command, so the tag alone tells the receiver the level: 0 for body
    // text, 3 for "Heading 3".
    const auto add = [&](const QString& title, qint64 tag) {
        platform::MenuItem* item = submenu->addItem(title, jxcommand::changeHTMLHeaderLevel);
        item->setTag(tag);
        item->setTarget(target);
    };
    add(platform::localized("Body Text"), 0);
    for (qint64 level = 1; level <= 6; ++level)
        add(platform::localized("Heading %1").arg(level), level);
    auto* item = new platform::MenuItem(platform::localized("Header Level"));
    item->setSubmenu(submenu);
    // An action does not own its menu: the submenu goes with the item.
    QObject::connect(item, &QObject::destroyed, submenu, &QObject::deleteLater);
    return item;
}

// Each call makes a new item that the caller must delete; its submenu follows once the event loop
// runs.
QList<platform::MenuItem*> itemsForFileType(quint64 fileType, platform::Responder* target)
{
    if (!fileTypeTakesHeaderLevels(fileType))
        return {};
    return {headerLevelMenuItem(target)};
}

} // namespace plmheaderlevelmenuitems
