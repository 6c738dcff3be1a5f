// The project's part in every text view's contextual menu, and the items opened from an item link's query.

#include "app/document/PLMProjectTextMenus.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/ports/PLMProjectMainWindowPort.h"

#include "PLMDocumentLinkTarget.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMDocumentContextualMenuItems.h"
#include "app/document/PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectSync.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

// The project's part in every text view's contextual menu: opening the item behind a document link or a
// placeholder, splitting, appending, linking to items, and the two submenus filled as they open.

using platform::Menu;
using platform::MenuItem;
using platform::Range;

namespace plmprojecttextmenus {

// One for the whole program: the latest extra-items request and its two submenus.
struct Remembered {
    platform::Responder* controller = nullptr;
    // The guarded pointers turn null when the view or submenu is destroyed, so a submenu that
    // opens later finds no text view instead of a dead one.
    QPointer<platform::TextView> textView;
    QPointer<Menu> appendMenu;
    QPointer<Menu> linkMenu;
};

Remembered& remembered()
{
    // Made on the first call and shared by every open project, so each request for extra items
    // replaces what the one before it left, whichever project it came from.
    static Remembered memory;
    return memory;
}

std::unique_ptr<MenuItem> openItem(const QString& title, qint64 tag, const QString& uuid, platform::Responder* target)
{
    // The tag says where the item opens: 0 the current editor, 1 the other editor, 2 the
    // copyholder, 3 a quick reference panel. The represented object carries the UUID, not the
    // item, so openPlumenerLinkFromContextualMenu looks the item up again when the entry is
    // chosen. A change to the tags has to be made in both places.
    auto item = std::make_unique<MenuItem>(title, plmcommand::openPlumenerLinkFromContextualMenu);
    item->setTag(tag);
    item->setTarget(target);
    item->setRepresentedObject(uuid);
    return item;
}

// A submenu without a parent widget lives as long as its item.
void attachSubmenu(MenuItem& item, Menu* submenu)
{
    item.setSubmenu(submenu);
    // The submenu is also the connection's context object: if it is destroyed first, Qt drops the
    // connection and the lambda does not delete it a second time.
    QObject::connect(&item, &QObject::destroyed, submenu, [submenu] { delete submenu; });
}

// A document link's target UUID, or empty.
QString linkedUUID(const QVariant& value)
{
    // A web address or an invalid value gives an empty string, so callers need just one isEmpty()
    // test to tell item links from everything else.
    return JXURLAdditions::isPlumenerLink(value) ? JXURLAdditions::plumenerLinkUniqueID(value) : QString();
}

} // namespace plmprojecttextmenus

PLMProjectTextMenus::PLMProjectTextMenus(PLMProjectPort& project, Host host)
    : m_project(project)
    , m_host(std::move(host))
{
}

PLMDocumentWindowMenusPort* PLMProjectTextMenus::windowMenus() const
{
    // Asked of the main window port on every call instead of being kept, because the answer can be
    // null; callers test it before use.
    return PLMProjectMainWindowPort::of(m_project).documentWindowMenus();
}

PLMProjectTextMenus::~PLMProjectTextMenus() = default;

PLMTextContextualMenuItems& PLMProjectTextMenus::contextualMenuItems()
{
    // Made on first use and then kept, so the reference handed out stays good for as long as this
    // object lives.
    if (!m_contextualMenuItems)
        m_contextualMenuItems = std::make_unique<PLMDocumentContextualMenuItems>(m_project);
    return *m_contextualMenuItems;
}

void PLMProjectTextMenus::setDocumentLinkTarget(std::weak_ptr<PLMDocumentLinkTarget> target)
{
    // Held weakly, so this object does not keep the target alive; opening from a link's query does
    // nothing when there is no target.
    m_documentLinkTarget = std::move(target);
}

// --- The open-link item -------------------------------------------------------------------------------------

std::unique_ptr<MenuItem> PLMProjectTextMenus::openLinkMenuItemForReferencedBinderDocument_menuType_isLink(
    const PLMBinderDocumentPointer& item, int menuType, bool isLink)
{
    using namespace plmprojecttextmenus;
    // No item means no entry: callers get null and must not add it to a menu.
    if (!item)
        return nullptr;
    const QString uuid = item->uniqueID();
    const QString title = item->displayTitleForMainDocument(&m_project);
    // Menu types 1 and 3 get a single entry for the quick reference panel, and so does type 2 when
    // the item is not a text, such as an image. Type 2 with a text item goes on to a submenu with
    // the current editor and the panel; type 0 gets all four places.
    if (menuType == 1 || menuType == 3 || (menuType == 2 && !item->isTextType())) {
        return openItem(isLink ? platform::localized("Open Link in Quick Reference Panel")
                               : platform::localized("Open \"%1\" in Quick Reference Panel").arg(title),
            3, uuid, &m_project);
    }
    auto open = std::make_unique<MenuItem>(
        isLink ? platform::localized("Open Document Link in") : platform::localized("Open \"%1\" in").arg(title));
    // Has no parent widget, so attachSubmenu below ties its life to the entry; until then nothing
    // else would delete it.
    auto* submenu = new Menu(open->title());
    submenu->addItem(openItem(platform::localized("Current Editor"), 0, uuid, &m_project).release());
    // The other editor and the copyholder belong to the main window's editors, so they are offered
    // for menu type 0 and left out elsewhere.
    if (menuType == 0) {
        submenu->addItem(openItem(platform::localized("Other Editor"), 1, uuid, &m_project).release());
        submenu->addItem(openItem(platform::localized("Copyholder"), 2, uuid, &m_project).release());
    }
    submenu->addItem(openItem(platform::localized("Quick Reference Panel"), 3, uuid, &m_project).release());
    attachSubmenu(*open, submenu);
    return open;
}

std::unique_ptr<MenuItem>
PLMProjectTextMenus::customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
    platform::TextView&, const QVariant& link, platform::Responder*, int menuType)
{
    // Null comes back both for a value that is not an item link and for a link whose item the
    // project does not have.
    const QString uuid = plmprojecttextmenus::linkedUUID(link);
    const PLMBinderDocumentPointer item
        = uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
    return item ? openLinkMenuItemForReferencedBinderDocument_menuType_isLink(item, menuType, true) : nullptr;
}

// --- Extra items ----------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<MenuItem>>
PLMProjectTextMenus::customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
    platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
{
    using namespace plmprojecttextmenus;
    // Remembered before any entry is built, because the choice of an open entry and the filling of
    // the two submenus happen later, when the controller and text view are no longer passed in.
    Remembered& memory = remembered();
    memory.controller = controller;
    memory.textView = &textView;
    std::vector<std::unique_ptr<MenuItem>> items;
    // Starts a new group. The separator is skipped while the list is empty, so the extra items do
    // not begin with one.
    const auto separatorFirst = [&items] {
        if (!items.empty())
            items.push_back(std::unique_ptr<MenuItem>(MenuItem::separatorItem()));
    };
    // Entries get a null target unless one is named; those meant for the project pass it
    // explicitly.
    const auto command
        = [](const QString& title, const platform::CommandId& action, platform::Responder* target = nullptr) {
              auto item = std::make_unique<MenuItem>(title, action);
              item->setTarget(target);
              return item;
          };
    platform::TextStorage* storage = textView.textStorage();
    const Range selection = textView.selectedRange();
    // The selection is clamped to the storage's length, so a range that reaches past the end of
    // the text is shortened instead of read out of bounds. Without a storage the string is empty.
    const QString selected
        = storage ? storage->substring(platform::clampRange(selection, storage->length())) : QString();

    // 1. The item a selected placeholder names.
    if (storage && selection.length > 0
        && !storage->attribute(platform::LinkAttributeName, selection.location).isValid()) {
        // The lower-case copy serves to recognise the placeholder in any case; the name is cut
        // from the selection itself, so its own capitals are kept.
        const QString lower = selected.toLower();
        QString name;
        std::optional<QList<qint64>> types;
        if (lower.startsWith(QLatin1String("<$img:")) && lower.endsWith(u'>')) {
            // The prefix has 6 characters and the closing bracket 1, hence the 7.
            // "<$img:Map;w=200>" has 16 characters, so 9 are taken from position 6, giving
            // "Map;w=200"; the next line cuts at the first semicolon and leaves "Map".
            name = selected.mid(6, selected.size() - 7);
            name = name.left(name.indexOf(u';') >= 0 ? name.indexOf(u';') : name.size());
            types = QList<qint64> {PLMBinderDocument::ImageType};
        } else if (lower.startsWith(QLatin1String("<$include:")) && lower.endsWith(u'>')) {
            // Here the prefix has 10 characters: "<$include:Notes>" gives 5 characters from
            // position 10, "Notes". Nothing is cut at a semicolon, so one in the name stays part
            // of it.
            name = selected.mid(10, selected.size() - 11);
            types = QList<qint64> {PLMBinderDocument::TextType, PLMBinderDocument::FolderType};
        }
        // A placeholder without a name, such as "<$img:>", ends here. The types keep an image
        // placeholder from finding a text with the same title, and an include from finding an
        // image.
        if (!name.isEmpty() && PLMProjectBinderPort::of(m_project).binderController()) {
            if (const PLMBinderDocumentPointer target
                = PLMProjectBinderPort::of(m_project).binderController()->firstBinderDocumentWithTitle_types(
                    name, types))
                items.push_back(openLinkMenuItemForReferencedBinderDocument_menuType_isLink(target, menuType, false));
        }
    }

    // 2. Mark-up around the selection (the writing text views know it: asked of the window).
    if (windowMenus()) {
        // An empty title means the window has nothing to offer for this selection, so neither the
        // entry nor its separator is added.
        if (const QString title = windowMenus()->titleForExpandingSelectionToEncloseMarkUp(textView);
            !title.isEmpty()) {
            separatorFirst();
            items.push_back(command(title, plmcommand::expandSelectionToEncloseAllMarkUp));
        }
    }

    // 3. Splitting, in an editor's or composition mode's main text.
    if (!isTextTable && (menuType == 0 || menuType == 2)) {
        // Menu type 2 asks the composition mode's text actions and type 0 asks the window, since
        // each knows its own current item. If the one to be asked is missing, splitting is not
        // offered.
        const auto possible = [&](bool asTitle) {
            if (menuType == 2)
                return compositionTextActions()
                    && compositionTextActions()->canSplitCurrentBinderDocumentUsingSelectionAsTitle(asTitle);
            return windowMenus() && windowMenus()->canSplitCurrentBinderDocumentUsingSelectionAsTitle(asTitle);
        };
        // The two split entries form one group, so the second adds a separator just when the first
        // was not added.
        bool addedSplit = false;
        if (possible(false)) {
            separatorFirst();
            auto split = command(platform::localized("Split at Selection"), plmcommand::splitTextDocument, &m_project);
            // Both split entries send the same command; tag 0 asks for a plain split and tag 1 for
            // one that uses the selection as the title.
            split->setTag(0);
            items.push_back(std::move(split));
            addedSplit = true;
        }
        // A title needs at least one character and is held to 500: a selection of 500 is offered,
        // one of 501 is not.
        if (possible(true) && selection.length >= 1 && selection.length <= 500) {
            if (!addedSplit)
                separatorFirst();
            auto split = command(
                platform::localized("Split with Selection as Title"), plmcommand::splitTextDocument, &m_project);
            split->setTag(1);
            items.push_back(std::move(split));
        }
    }

    // 4. The selection to other items.
    if (selection.length > 0) {
        separatorFirst();
        // Has no command of its own, because choosing it merely opens the submenu.
        auto append = command(platform::localized("Append Selection to Document"), platform::CommandId());
        auto* submenu = new Menu(append->title());
        // The submenu starts empty and is filled when it is about to open, so the binder is not
        // walked for every contextual menu.
        submenu->setNeedsUpdateHandler([this](Menu& menu) { menuNeedsUpdate(menu); });
        attachSubmenu(*append, submenu);
        // menuNeedsUpdate serves both submenus and tells them apart by these remembered addresses,
        // so each has to be stored here.
        memory.appendMenu = submenu;
        items.push_back(std::move(append));
        // Null when the menus port has no entry to give for a repeated append, in which case the
        // group goes on without it.
        if (std::unique_ptr<MenuItem> again = PLMProjectMenusPort::of(m_project).appendToAgainMenuItemWithAction_target(
                plmcommand::appendSelectionToBinderDocument, &m_project))
            items.push_back(std::move(again));
        items.push_back(
            command(platform::localized("Set Selected Text as Title"), plmcommand::setSelectionAsTitle, &m_project));
        items.push_back(command(
            platform::localized("Add Selection to Auto-Complete List"), plmcommand::addSelectedTextToAutoCompleteList));
    }

    // 5. Links to items.
    separatorFirst();
    // Added whatever the selection is, so the list returned always has at least this entry.
    auto link = command(platform::localized("Link to Document"), platform::CommandId());
    auto* linkMenu = new Menu(link->title());
    linkMenu->setNeedsUpdateHandler([this](Menu& menu) { menuNeedsUpdate(menu); });
    attachSubmenu(*link, linkMenu);
    memory.linkMenu = linkMenu;
    items.push_back(std::move(link));

    // 6. Link texts.
    if (selection.length > 0 && textViewContainsPlumenerLinksInSelectedRanges(textView))
        items.push_back(command(platform::localized("Update Links to Use Target Titles"),
            plmcommand::updatePlumenerLinksToUseTargetTitles));
    return items;
}

// --- Look-up items ------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<MenuItem>>
PLMProjectTextMenus::customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
    platform::TextView&, const QString& lookUp, platform::Responder* controller, int menuType)
{
    // Menu types above 3 get no look-up entries, and the host is not asked for suggestions.
    if (menuType > 3)
        return {};
    // In menu types 2 and 3 the entry goes to the composition mode's controller, or to the
    // controller passed in when there are no composition actions. For the other types the window
    // names the target, which is null without a window.
    platform::Responder* target = nullptr;
    if (menuType == 2 || menuType == 3)
        target = compositionTextActions() ? compositionTextActions()->controller() : controller;
    else
        target = windowMenus() ? windowMenus()->lookUpItemsTarget() : nullptr;
    std::vector<std::unique_ptr<MenuItem>> suggestions
        = m_host.suggestedItems(lookUp, plmcommand::goToBinderDocument, target);
    std::vector<std::unique_ptr<MenuItem>> answer;
    if (suggestions.empty())
        return answer;
    // A single suggestion goes straight into the menu instead of a submenu of one. Its indentation
    // is reset and it is retitled to say what it does, with the item's display title, or with the
    // suggestion's own title when its represented object leads to no item.
    if (suggestions.size() == 1) {
        std::unique_ptr<MenuItem> only = std::move(suggestions.front());
        only->setIndentationLevel(0);
        const PLMBinderDocumentPointer item
            = PLMProjectMenusPort::of(m_project).binderDocumentForRepresentedObject(only->representedObject());
        only->setTitle(platform::localized("Open \"%1\"")
                           .arg(item ? item->displayTitleForMainDocument(&m_project) : only->title()));
        answer.push_back(std::move(only));
        return answer;
    }
    auto open = std::make_unique<MenuItem>(platform::localized("Open"));
    auto* submenu = new Menu(platform::localized("Open"));
    // release() hands each entry to the submenu, so the vector holds null pointers afterwards and
    // must not be read again.
    for (std::unique_ptr<MenuItem>& suggestion : suggestions)
        submenu->addItem(suggestion.release());
    plmprojecttextmenus::attachSubmenu(*open, submenu);
    answer.push_back(std::move(open));
    return answer;
}

// --- Document links in the selection ------------------------------------------------------------------------

bool PLMProjectTextMenus::textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
{
    const platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return false;
    bool found = false;
    for (const Range& range : textView.selectedRanges()) {
        // Bare insertion points and ranges that run past the text are skipped, not clamped. In a
        // text of 10 characters, a range ending at 10 is searched and one ending at 12 is not.
        if (range.length == 0 || range.max() > storage->length())
            continue;
        storage->enumerateAttribute(
            platform::LinkAttributeName, range, {}, [&found](const QVariant& value, Range, bool& stop) {
                // Links that lead somewhere other than an item have no UUID here and do not count.
                // The first item link settles the answer, so the enumeration stops, and the test
                // after it ends the loop over the ranges as well.
                if (!plmprojecttextmenus::linkedUUID(value).isEmpty()) {
                    found = true;
                    stop = true;
                }
            });
        if (found)
            break;
    }
    return found;
}

// --- Opening from the menu ----------------------------------------------------------------------------------

void PLMProjectTextMenus::openPlumenerLinkFromContextualMenu(const QObject* sender)
{
    using namespace plmprojecttextmenus;
    // A sender that is null or not a menu item gives null here and ends in the beep below, as does
    // a UUID whose item is no longer in the project.
    const auto* menuItem = qobject_cast<const MenuItem*>(sender);
    const PLMBinderDocumentPointer item = menuItem
        ? PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(menuItem->representedObject().toString())
        : nullptr;
    if (!item) {
        platform::beep();
        return;
    }
    // The controller of the latest contextual menu, which tells whether the entry came from the
    // window or from composition mode.
    platform::Responder* controller = remembered().controller;
    // The editors and the copyholder are the window's: it takes the item when the menu was its own.
    const auto openInWindow = [&] {
        // False when there is no window or when the window did not take the item, which leaves the
        // caller to try another place or beep.
        return windowMenus() && windowMenus()->openPlumenerLinkFromContextualMenu(item, menuItem->tag(), controller);
    };
    switch (menuItem->tag()) {
    case 0:
        if (openInWindow())
            return;
        // The current editor can also be composition mode's, but just when the remembered
        // controller is the composition one; otherwise a menu from elsewhere would change what
        // composition mode shows.
        if (compositionTextActions() && controller && controller == compositionTextActions()->controller()) {
            compositionTextActions()->setBinderDocuments({item});
            return;
        }
        platform::beep();
        return;
    // The other editor and the copyholder exist in the window alone, so composition mode is not
    // tried for them.
    case 1:
    case 2:
        if (openInWindow())
            return;
        platform::beep();
        return;
    case 3:
        // The panel does not depend on the window or on which controller opened the menu, so
        // neither is asked.
        PLMItemEditsPort::of(m_project).showQuickReferencePanelForBinderDocument(item);
        return;
    default:
        return;
    }
}

// --- The two submenus ---------------------------------------------------------------------------------------

void PLMProjectTextMenus::menuNeedsUpdate(Menu& menu)
{
    using namespace plmprojecttextmenus;
    Remembered& memory = remembered();
    // Gives plain pointers for the menu helpers while the vector keeps ownership, so the vector
    // has to outlive the list.
    const auto pointers = [](std::vector<std::unique_ptr<MenuItem>>& owned) {
        QList<MenuItem*> list;
        for (const std::unique_ptr<MenuItem>& item : owned)
            list.append(item.get());
        return list;
    };
    // Matched by address against the latest request, so a submenu left over from an earlier
    // contextual menu fits neither branch and is left as it is.
    if (&menu == memory.appendMenu.data()) {
        std::unique_ptr<Menu> binderMenu = PLMProjectMenusPort::of(m_project).binderMenuWithAction_target_favoritesName(
            plmcommand::appendSelectionToBinderDocument, &m_project, QStringLiteral("Append"));
        QList<MenuItem*> items = binderMenu ? binderMenu->items() : QList<MenuItem*>();
        // A local object: it and binderMenu both live until the end of this branch, which keeps
        // every pointer in the list good throughout the call that fills the menu.
        MenuItem newItem(platform::localized("New..."), plmcommand::orderFrontAppendSelectionToNewBinderDocumentSheet);
        newItem.setTarget(&m_project);
        items.prepend(&newItem);
        JXMenuAdditions::clearMenuAndPopulateWithNewItems(menu, items);
        return;
    }
    if (&menu == memory.linkMenu.data()) {
        // Emptied here because this branch fills the menu with addNewItems, whereas the append
        // branch clears and fills in one call.
        menu.removeAllItems();
        std::unique_ptr<Menu> binderMenu
            = PLMProjectMenusPort::of(m_project).binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
                plmcommand::createPlumenerLink, nullptr, QString());
        QList<MenuItem*> items = binderMenu ? binderMenu->items() : QList<MenuItem*>();
        std::vector<std::unique_ptr<MenuItem>> suggestions;
        std::vector<std::unique_ptr<MenuItem>> extras;
        // Suggestions need a text view that still exists, a storage and a selection; without them
        // the menu still gets the binder's items and the new-link entry. The selection is read
        // afresh, since the menu opens later than it was built.
        if (platform::TextView* textView = memory.textView.data();
            textView && textView->selectedRange().length > 0 && textView->textStorage()) {
            const Range selected = textView->selectedRange();
            suggestions = PLMProjectMenusPort::of(m_project).plumenerLinkMenuItemsForTitle_withTarget(
                textView->textStorage()->substring(platform::clampRange(selected, textView->textStorage()->length())),
                nullptr);
        }
        // The list is built from the bottom up. With suggestions it ends as the new-link entry,
        // the heading, the suggestions, a separator and the binder's items; without them the
        // heading and separator are left out too.
        if (!suggestions.empty()) {
            QList<MenuItem*> top;
            extras.push_back(std::make_unique<MenuItem>(platform::localized("Suggestions")));
            top.append(extras.back().get());
            top.append(pointers(suggestions));
            extras.push_back(std::unique_ptr<MenuItem>(MenuItem::separatorItem()));
            top.append(extras.back().get());
            items = top + items;
        }
        // Prepended last, so it stands above the suggestions as well. Its owner is extras, which
        // lives until after the menu has been filled.
        extras.push_back(
            std::make_unique<MenuItem>(platform::localized("New Link..."), plmcommand::createPlumenerLink));
        items.prepend(extras.back().get());
        JXMenuAdditions::addNewItems(menu, items);
    }
}

// --- Drags -------------------------------------------------------------------------------------------------

bool PLMProjectTextMenus::containsSourceOfDrag(const platform::DraggingInfo& info) const
{
    // A drag whose source is null or not a widget, as when it comes from another program, does not
    // belong to this project.
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    if (!source)
        return false;
    // The window's controller answers for everything in its window (binder, editors, inspector, panels).
    if (const platform::WindowController* controller
        = platform::WindowController::controllerForWindow(source->window()))
        return controller->document() == &m_project;
    // A window without a window controller cannot be traced to a project, so its drags count as
    // foreign.
    return false;
}

// --- Items opened from an item link's query

namespace plmdocumentlinks {

// Where an item link opens without a "view": 0 the current editor, 1 the other, 2 a quick reference panel,
// 3 the docked copyholder.
const QString clickedLinksOpenMode = QStringLiteral("PLMClickedPlumenerLinksOpenMode");

// "id2", "doc13": the key's name and its number (0 for any other key).
quint64 numberOfKey(const QString& key, const QString& name)
{
    // Static, so the expression is compiled once although the function runs up to twice for each
    // key of a query.
    static const QRegularExpression numbered(QStringLiteral("^(id|doc)([0-9]+)$"));
    const QRegularExpressionMatch match = numbered.match(key);
    // With the name "id", the key "id2" gives 2, while "doc13" and the bare "id" give 0. Bare keys
    // are left to the first item's own lookup.
    if (!match.hasMatch() || match.captured(1) != name)
        return 0;
    // A number too large for 64 bits converts to 0, as "id0" does, so callers treat such a key
    // like any other they do not know.
    return match.captured(2).toULongLong();
}

} // namespace plmdocumentlinks

void PLMProjectTextMenus::openBinderDocumentsFromURLQueryPairs(const QVariantMap& query)
{
    // Held as a shared pointer for the whole call, so the target cannot go away between two of the
    // items being opened.
    const std::shared_ptr<PLMDocumentLinkTarget> target = documentLinkTarget();
    if (query.isEmpty() || !target)
        return;
    // The UUID comes first; the title is tried when the UUID is missing and also when no item has
    // it, so a link still works by title after its item was replaced.
    const auto itemFor = [this, &query](const QString& idKey, const QString& titleKey) -> PLMBinderDocumentPointer {
        if (const QString uuid = query.value(idKey).toString(); !uuid.isEmpty()) {
            if (const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid))
                return item;
        }
        const QString title = query.value(titleKey).toString();
        return title.isEmpty()
            ? nullptr
            : m_project.binderController()->firstBinderDocumentWithTitle_withLoosePunctuation(title, true);
    };

    // Set once the second item is in the other editor, so that the loop over the numbered keys
    // does not open it again in a panel.
    bool splitOpened = false;
    if (const PLMBinderDocumentPointer item = itemFor(QStringLiteral("id"), QStringLiteral("doc"))) {
        const QString view = query.value(QStringLiteral("view")).toString().toLower();
        if (view == QLatin1String("qr")) {
            target->showQuickReferencePanelForBinderDocument(item);
        } else if (view == QLatin1String("current")) {
            target->showBinderDocumentInCurrentEditor(item);
        } else if (view == QLatin1String("copyholder") || view == QLatin1String("ch")) {
            target->openBinderDocumentInDockedCopyholder(item);
        } else if (view == QLatin1String("no-split") || view == QLatin1String("split-v")
            || view == QLatin1String("split-h") || view == QLatin1String("split")) {
            // All four split views first put the item in the current editor. If a split is asked
            // for but no second item is found, that is all that happens and the present split
            // stays as it is.
            target->showBinderDocumentInCurrentEditor(item);
            if (view == QLatin1String("no-split")) {
                target->setDocumentSplitType(0);
            } else if (const PLMBinderDocumentPointer second = itemFor(QStringLiteral("id1"), QStringLiteral("doc1"))) {
                // The split type is 2 for "split-v" and 1 for "split-h". Plain "split" starts at 1
                // too, but is replaced just below by the editor's present split, or by the split
                // button's type when the editor is not split.
                quint64 split = view == QLatin1String("split-v") ? 2 : 1;
                if (view == QLatin1String("split"))
                    split = target->documentSplitType() != 0 ? target->documentSplitType()
                                                             : target->splitTypeOfSplitButton();
                // The split is set before the second item is shown, so that the other editor is in
                // place to receive it.
                target->setDocumentSplitType(split);
                target->showBinderDocumentInOtherEditor(second);
                splitOpened = true;
            }
        } else {
            // Reached when the link has no view or one not known here, so the user's preference
            // decides. A value other than 1, 2 or 3 means the current editor.
            const qint64 mode
                = platform::UserDefaults::standard().integerForKey(plmdocumentlinks::clickedLinksOpenMode);
            if (mode == 1) {
                target->showBinderDocumentInOtherEditor(item);
                // Checks the result instead of trusting the call: if the other editor does not end
                // up showing exactly this item, the panel shows it. The second argument is true
                // for the other editor and false for the current one, as in the last branch.
                if (!target->editorShowsExactlyBinderDocument(item, true))
                    target->showQuickReferencePanelForBinderDocument(item);
            } else if (mode == 3) {
                target->openBinderDocumentInDockedCopyholder(item);
            } else if (mode == 2) {
                target->showQuickReferencePanelForBinderDocument(item);
            } else {
                target->showBinderDocumentInCurrentEditor(item);
                if (!target->editorShowsExactlyBinderDocument(item, false))
                    target->showQuickReferencePanelForBinderDocument(item);
            }
        }
    }

    // Further items open in quick reference panels, in the order of their numbers.
    QMap<std::pair<quint64, int>, PLMBinderDocumentPointer> further;
    // The query's own order is that of its key strings, which puts "id10" before "id2". Keying by
    // number sorts 2 before 10, and the second part, 0 for a UUID and 1 for a title, puts "id3"
    // before "doc3" when both are given.
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        const QString value = it.value().toString();
        // Key "id1" counts as a further item unless the split took it, whereas titles count from
        // "doc2" on. Unlike the first item, these have no fallback: an "id2" with an unknown UUID
        // is skipped, and "doc2" is looked up for itself.
        if (const quint64 number = plmdocumentlinks::numberOfKey(it.key(), QStringLiteral("id"));
            number != 0 && !(number == 1 && splitOpened)) {
            if (const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(value))
                further.insert({number, 0}, item);
        } else if (const quint64 titled = plmdocumentlinks::numberOfKey(it.key(), QStringLiteral("doc")); titled > 1) {
            if (const PLMBinderDocumentPointer item
                = m_project.binderController()->firstBinderDocumentWithTitle_withLoosePunctuation(value, true))
                further.insert({titled, 1}, item);
        }
    }
    // This runs even when the first item was not found. as_const keeps the loop from detaching the
    // shared Qt map.
    for (const PLMBinderDocumentPointer& item : std::as_const(further))
        target->showQuickReferencePanelForBinderDocument(item);
}
