// The menus behind the toolbar's pop-up items: fixed entries made once, the variable part and the titles
// that follow the state refreshed each time one opens.

#include "app/window/PLMMainWindowController.h"

#include "app/document/PLMMainDocument.h"
#include "app/window/PLMToolbarItemIdentifiers.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

namespace {

// Fills the toolbar's pop-up menus and keeps them current. The setup step attaches an update
// handler to each menu and adds the fixed entries to those still empty; the handler later calls
// back into the window, which recognises the menu by identity and refreshes it. In the add menu
// the templates sit between fixed entries, and the two counts here tell the refresh where that
// variable part begins and ends.
constexpr int AddMenuFixedLeading = 2;
// Counts the separator and Import Files... after the templates. Both counts must follow the
// entries made in setUpToolbarMenus(), or a refresh would remove a fixed entry or keep an old
// template.
constexpr int AddMenuFixedTrailing = 2;

platform::MenuItem* addEntry(platform::Menu& menu, const char* title, const char* action, platform::Responder* target)
{
    platform::MenuItem* item = menu.addItem(platform::localized(title), QString::fromLatin1(action));
    item->setTarget(target);
    return item;
}

} // namespace

platform::Menu* PLMMainWindowController::toolbarPlatformMenu(const QString& identifier) const
{
    // Null when there is no menu for the identifier or it is of another class; callers check for
    // it.
    return qobject_cast<platform::Menu*>(toolbarMenu(identifier));
}

void PLMMainWindowController::setUpToolbarMenus()
{
    auto hook = [this](platform::Menu* menu) {
        // The handler captures the window, so the menu must not ask for an update after the window
        // is gone.
        if (menu)
            menu->setNeedsUpdateHandler([this](platform::Menu& opened) { toolbarMenuNeedsUpdate(opened); });
        return menu;
    };
    // The hook runs before the isEmpty() test, so a menu that is already filled still gets its
    // handler, while a second call does not double its entries.
    if (platform::Menu* add = hook(toolbarPlatformMenu(PLMToolbarAddItemIdentifier)); add && add->isEmpty()) {
        addEntry(*add, "New Text", "addNewTextItem", this);
        addEntry(*add, "New Folder", "addNewGroupItem", this);
        add->addSeparatorItem();
        addEntry(*add, "Import Files...", "importFiles", nullptr);
    }
    if (platform::Menu* search = hook(toolbarPlatformMenu(PLMToolbarSearchItemIdentifier)); search && search->isEmpty())
        addEntry(*search, "Search in Project", "toggleProjectSearch", this);
    if (platform::Menu* options = hook(toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier));
        options && options->isEmpty()) {
        addEntry(*options, "Show Binder", "toggleBinder", this);
        addEntry(*options, "Show Collections", "toggleCollections", this);
        addEntry(*options, "Show Format Bar", "toggleFormatBar", this);
    }
}

void PLMMainWindowController::toolbarMenuNeedsUpdate(platform::Menu& menu)
{
    // With three templates the menu holds eight items: four fixed, one separator and the three.
    // Four removals at index 2 bring it back to the fixed four.
    if (&menu == toolbarPlatformMenu(PLMToolbarAddItemIdentifier)) {
        // Back to the two leading and two trailing fixed entries, then the project's templates between them.
        while (menu.numberOfItems() > AddMenuFixedLeading + AddMenuFixedTrailing)
            menu.removeItemAtIndex(AddMenuFixedLeading);
        PLMMainDocument* document = mainDocument();
        const std::unique_ptr<platform::Menu> templates
            = document ? document->templateBinderDocumentsMenuWithoutPlaceholderWithTarget(this) : nullptr;
        // Without templates no separator is added, which would otherwise stand directly beside the
        // fixed one.
        if (templates && templates->numberOfItems() > 0) {
            // The separator takes index 2 and the templates start at 3, pushing the fixed
            // separator and the import entry to the end.
            menu.insertItem(platform::MenuItem::separatorItem(), AddMenuFixedLeading);
            JXMenuAdditions::insertNewItems_atIndex(menu, templates->items(), AddMenuFixedLeading + 1);
        }
    } else if (&menu == toolbarPlatformMenu(PLMToolbarSearchItemIdentifier)) {
        if (platform::MenuItem* first = menu.itemAtIndex(0))
            first->setTitle(
                platform::localized(isSearchFieldViewActive() ? "Hide Project Search" : "Search in Project"));
    } else if (&menu == toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier)) {
        // Entries are matched by action name because their titles change with state and language.
        for (platform::MenuItem* entry : menu.items()) {
            const QString action = entry->actionName();
            if (action == QStringLiteral("toggleBinder"))
                entry->setTitle(platform::localized(isBinderVisible() ? "Hide Binder" : "Show Binder"));
            else if (action == QStringLiteral("toggleFormatBar"))
                entry->setTitle(platform::localized(m_formatBar && m_formatBar->contentViewShowsTextFormatBar()
                        ? "Hide Format Bar"
                        : "Show Format Bar"));
        }
    }
}
