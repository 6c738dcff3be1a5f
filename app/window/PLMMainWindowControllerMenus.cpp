// The binder context menu and its submenus: built once with the window, refilled each time one opens.

#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/window/PLMMainWindowController.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/window/PLMWindowToolbar.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/window/PLMBinderMenus.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "platform/appkit/StandardCommandIds.h"
#include <QDir>
#include <QFileInfo>

namespace {

// Each per-project submenu is titled with this prefix plus the project's full local path. The
// entry that opens it shows only the base name, so the path survives in the submenu's title alone.
const QString CopyToProjectPrefix = QStringLiteral("[COPY_TO_PROJECT]:");

// The title is a key for localized(), not final text. The target is set explicitly, so the command
// goes to that responder. Entries that an update must find again get a tag of their own; the
// others keep 0.
platform::MenuItem* addEntry(platform::Menu& menu, const char* title, const platform::CommandId& action,
    platform::Responder* target, qint64 tag = 0)
{
    platform::MenuItem* item = menu.addItem(platform::localized(title), action);
    item->setTarget(target);
    item->setTag(tag);
    return item;
}

// The entry copies the submenu's title when it is made, so a later change of the visible text has
// to go through the entry, found by its tag. The submenu is passed by address only and must
// outlive its use in the menu; the binder's own submenus are held by PLMBinderMenus.
platform::MenuItem* addSubmenu(platform::Menu& menu, platform::Menu& submenu, qint64 tag = 0)
{
    auto* item = new platform::MenuItem(submenu.title());
    item->setSubmenu(&submenu);
    item->setTag(tag);
    return menu.addItem(item);
}

// A null source is passed on as an empty list instead of being dereferenced. Callers hand in a
// temporary, so the source menu is destroyed when their statement ends and no pointer to it may be
// kept.
void replaceItems(platform::Menu& menu, const std::unique_ptr<platform::Menu>& source)
{
    JXMenuAdditions::clearMenuAndPopulateWithNewItems(menu, source ? source->items() : QList<platform::MenuItem*>());
}

// The "again" entries an update puts after their anchors carry this mark, so that the next update takes them out.
const char* const AgainEntryMark = "binderMenuAgainEntry";

// The mark is a property on the item because neither title nor tag would identify it: the title
// varies with the destination. Returning the same pointer lets the call sit inside insertItem.
platform::MenuItem* markedAsAgainEntry(platform::MenuItem* entry)
{
    entry->setProperty(AgainEntryMark, true);
    return entry;
}

// Removes the "again" entry just after the anchor, when there is one.
void removeAgainEntryAfter(platform::Menu& menu, qint64 anchorTag)
{
    // A missing anchor gives a negative index. Without the return below, -1 + 1 would point at the
    // first item of the menu and that one would be examined instead.
    const int anchor = menu.indexOfItemWithTag(anchorTag);
    if (anchor < 0)
        return;
    // There may be no item after the anchor, hence the null test. An unmarked neighbour, such as a
    // regular entry or a separator, stays. One removal is enough because an update inserts at most
    // one entry per anchor.
    platform::MenuItem* next = menu.itemAtIndex(anchor + 1);
    if (next && next->property(AgainEntryMark).toBool())
        menu.removeItem(next);
}

// The other open projects, each with the submenu of its folders (kept in submenus while the menu shows them).
void updateCopyToProjectMenu(
    platform::Menu& menu, std::vector<std::unique_ptr<platform::Menu>>& submenus, PLMProjectPort* document)
{
    // The entries go before the submenus are cleared, because clearing destroys the menus to which
    // the old entries still point.
    menu.removeAllItems();
    submenus.clear();
    // Without a document controller the loop is skipped and the menu falls through to the
    // placeholder entry below.
    if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
        for (const std::shared_ptr<platform::Document>& open : controller->documents()) {
            // Open documents that are not projects yield null here and are skipped, as is the
            // project this window belongs to.
            auto* project = PLMProjectDocumentPort::projectOf(open.get());
            if (!project || project == document)
                continue;
            // The path serves three ends: the entry's title, its icon and the key in the submenu's
            // title. completeBaseName drops only the last suffix, so a file named "Novel.v2.ext"
            // is listed as "Novel.v2".
            const QString path = PLMProjectDocumentPort::of(project)->platformDocument().fileURL().toLocalFile();
            auto* entry = new platform::MenuItem(QFileInfo(path).completeBaseName());
            entry->setImage(JXImageQuickLookAdditions::iconWithQuickLookPreviewOfFileAtPath_size_isIcon(
                path, QSizeF(16, 16), true));
            // The menu lives on the heap behind a unique_ptr, so the address given to the delegate
            // and the entry stays valid when the vector grows and moves its pointers.
            auto submenu = std::make_unique<platform::Menu>(CopyToProjectPrefix + path);
            // The shared menu delegate lists the project's folders as the submenu opens.
            if (PLMApplicationPort* delegate = PLMApplicationPort::current())
                delegate->becomeDynamicMenuDelegateOf(*submenu);
            entry->setSubmenu(submenu.get());
            menu.addItem(entry);
            // This comes last because the move leaves the local pointer null; the delegate and the
            // entry must have received the address before. From here the caller's vector keeps the
            // submenu alive until the next refill.
            submenus.push_back(std::move(submenu));
        }
    }
    // The count is still zero only if the loop added nothing. The placeholder has no action or
    // target, and the next refill removes it with everything else.
    if (menu.numberOfItems() == 0)
        menu.addItem(platform::localized("No Other Projects Open"));
}

} // namespace

PLMBinderMenus::PLMBinderMenus() = default;
// The destructor is defined here, where platform::Menu is a complete type, which destroying the
// unique_ptr members requires.
PLMBinderMenus::~PLMBinderMenus() = default;

// The order matters: the empty menus are made first, then filled, then linked into the binder
// menu, and only then handed to the binder controller. m_menus comes before all of it, since
// menuNeedsUpdate and updateCustomMetaDataMenus do nothing while it is null.
void PLMMainWindowController::setUpBinderMenus()
{
    m_menus = std::make_unique<PLMBinderMenus>();
    windowToolbar().setUpToolbarMenus();
    PLMBinderMenus& menus = *m_menus;
    // The document and the selection are passed as callbacks rather than values, so the metadata
    // menus ask for the current ones each time instead of keeping those of set-up time.
    m_metadataMenus = std::make_unique<PLMMetadataMenus>(
        *this, [this] { return mainDocument(); }, [this] { return binderOrSearchSelection(); });

    // All menus made here share one update handler, which tells them apart by address. A menu
    // without a branch in menuNeedsUpdate, such as the Trash one, simply keeps its entries.
    auto makeMenu = [this](std::unique_ptr<platform::Menu>& menu, const char* title) {
        menu = std::make_unique<platform::Menu>(platform::localized(title));
        menu->setNeedsUpdateHandler([this](platform::Menu& opened) { menuNeedsUpdate(opened); });
    };
    makeMenu(menus.binderMenu, "Binder");
    makeMenu(menus.binderDocTemplatesMenu, "New From Template");
    makeMenu(menus.binderOpenInMenu, "Open");
    makeMenu(menus.binderAffectsMenu, "Binder Selection Affects");
    makeMenu(menus.binderMoveToMenu, "Move To");
    makeMenu(menus.binderCopyToMenu, "Copy To");
    makeMenu(menus.binderCopyToProjectMenu, "Copy to Project");
    makeMenu(menus.binderAddToCollectionMenu, "Add to Collection");
    makeMenu(menus.binderChangeIconMenu, "Change Icon");

    // Only the entries tagged 550 and 600 change their titles when the submenu opens; the two
    // between them are fixed and need no tag.
    platform::Menu& open = *menus.binderOpenInMenu;
    addEntry(open, "in Other Editor", plmcommand::openInUnaffectedEditor, this, 550);
    addEntry(open, "as Quick Reference", plmcommand::openAsQuickReferenceInBinder, this);
    addEntry(open, "in Copyholder", plmcommand::openInCopyholderInBinder, this);
    addEntry(open, "Compilable Subdocuments", plmcommand::loadExportableDescendantsOfGroup, this, 600);

    // The position in this array is the selection mode itself: it becomes the tag, which is later
    // compared with binderSelectionMode(). Reordering the titles would therefore change what each
    // entry selects and which one is ticked.
    static const char* const modes[] = {
        "Current Editor", "Left Editor Only", "Right Editor Only", "Other Editor", "Both Editors", "Editors Stay Put"};
    for (qint64 mode = 0; mode < 6; ++mode)
        addEntry(*menus.binderAffectsMenu, modes[mode], plmcommand::changeBinderSelectionMode, this, mode);

    // This entry has to stay at index 0: the refill on opening removes everything from index 1
    // onwards and adds the collections behind it.
    addEntry(*menus.binderAddToCollectionMenu, "New Collection", plmcommand::addToNewCollection, this);

    // The tags below are the handles of updateBinderMenu: 100 for converting, 300 and 400 for the
    // metadata titles, 320 as the anchor of the reveal entry, 700 and 710 as anchors of the
    // "again" entries, and 750 to 752 for the trash commands. They must be unique within this
    // menu, and 321 must stay free for the reveal entry.
    platform::Menu& binder = *menus.binderMenu;
    addEntry(binder, "New Text", plmcommand::addNewTextItemInBinder, this);
    addEntry(binder, "New Folder", plmcommand::addNewGroupItemInBinder, this);
    addSubmenu(binder, *menus.binderDocTemplatesMenu);
    addEntry(binder, "Import Web Page...", plmcommand::importWebFilesInBinder, this);
    binder.addSeparatorItem();
    addSubmenu(binder, open);
    addSubmenu(binder, *menus.binderAffectsMenu);
    binder.addSeparatorItem();
    addEntry(binder, "Convert to File", plmcommand::convertBetweenGroupAndTextInBinder, this, 100);
    addEntry(binder, "Group", plmcommand::groupInBinder, this);
    addEntry(binder, "Ungroup", plmcommand::ungroupInBinder, this);
    addEntry(binder, "Duplicate", plmcommand::duplicateSelectedItemsInBinder, this);
    binder.addSeparatorItem();
    addSubmenu(binder, m_metadataMenus->labelMenu(), 300);
    addSubmenu(binder, m_metadataMenus->statusMenu(), 400);
    addSubmenu(binder, m_metadataMenus->sectionTypeMenu());
    binder.addSeparatorItem();
    addSubmenu(binder, *menus.binderMoveToMenu, 700);
    addSubmenu(binder, *menus.binderCopyToMenu);
    addSubmenu(binder, *menus.binderCopyToProjectMenu, 710);
    addSubmenu(binder, *menus.binderAddToCollectionMenu);
    addSubmenu(binder, *menus.binderChangeIconMenu);
    binder.addSeparatorItem();
    addEntry(binder, "Rename", plmcommand::renameSelectedItem, this);
    addEntry(binder, "Open in External Editor", plmcommand::openInExternalEditor, this, 320);
    binder.addSeparatorItem();
    addEntry(binder, "Move to Trash", plmcommand::deleteSelectedItemsInBinder, this, 750);
    addEntry(binder, "Delete", platform::command::deleteSelection, this, 751);
    addEntry(binder, "Empty Trash", plmcommand::emptyTrash, this, 752);

    // Tag 752 is used again without a clash, because updateBinderMenu looks up tags only in the
    // binder menu, and this entry is never hidden.
    makeMenu(menus.trashMenu, "Trash");
    addEntry(*menus.trashMenu, "Empty Trash", plmcommand::emptyTrash, this, 752);

    m_metadataMenus->updateLabelsAndStatusMenus();
    updateCustomMetaDataMenus();
    // The controller is given plain pointers while m_menus keeps ownership. Without a binder
    // controller the menus still exist, but are not attached to it.
    if (PLMBinderController* controller = binderController()) {
        controller->setContextMenu(&binder);
        controller->setTrashContextMenu(menus.trashMenu.get());
    }

    PLMProjectPort* document = mainDocument();
    // The registrations are kept in m_observers. Their handlers capture this, so they must not
    // outlive the controller.
    m_observers.push_back(platform::observe(PLMLabelAndStatusSettingsDidChangeNotification, document,
        [this](const platform::Notification&) { m_metadataMenus->updateLabelsAndStatusMenus(); }));
    m_observers.push_back(platform::observe(PLMCustomMetaDataSettingsDidChangeNotification, document,
        [this](const platform::Notification&) { updateCustomMetaDataMenus(); }));
}

// The number 400 is the tag of the status entry in the binder menu, so the two have to change
// together. The call does nothing until the menus have been made.
void PLMMainWindowController::updateCustomMetaDataMenus()
{
    if (m_menus)
        m_metadataMenus->updateCustomMetaDataMenus(*m_menus->binderMenu, 400);
}

// Null until setUpBinderMenus has run. The controller keeps ownership of the menu.
platform::Menu* PLMMainWindowController::binderMenu() const
{
    return m_menus ? m_menus->binderMenu.get() : nullptr;
}

PLMMetadataMenus* PLMMainWindowController::metadataMenus() const
{
    return m_metadataMenus.get();
}

void PLMMainWindowController::addRecentCopyToProjectFolder(const PLMBinderDocumentPointer& folder)
{
    if (!folder)
        return;
    // Removing before prepending moves a known folder to the front instead of listing it twice:
    // with A, B, C in the list, adding C gives C, A, B. A sixth folder pushes out the one used
    // longest ago.
    m_recentCopyToProjectFolders.removeAll(folder);
    m_recentCopyToProjectFolders.prepend(folder);
    // The same five the copy-to-project command keeps.
    while (m_recentCopyToProjectFolders.size() > 5)
        m_recentCopyToProjectFolders.removeLast();
}

// The answer is either false, which refuses the command, or no value, which leaves the decision to
// further checks. It is never true.
std::optional<bool> PLMMainWindowController::validateByFocusGate(FocusGate gate) const
{
    const QWidget* focus = firstResponder();
    // The focus counts when it is in the binder, in the arbitrary collection's table or in a group
    // view of the current editor, asked for with both values of the flag. Without any focus widget
    // the result is false.
    const bool listFocus = focus
        && (focus == m_sidebars->binder() || focus == m_sidebars->arbitraryCollectionTable()
            || PLMWindowItemCommands::isGroupViewOf(currentEditor(), focus, true)
            || PLMWindowItemCommands::isGroupViewOf(currentEditor(), focus, false));
    if (listFocus)
        return std::nullopt;
    // This test precedes the one for the search results on purpose: focus there is good enough for
    // other gates, but not for duplicating.
    if (gate == FocusGate::Duplicating)
        return false;
    if (focus && focus == m_sidebars->searchResultsTable())
        return std::nullopt;
    return false;
}

// The modes are the tags of the Binder Selection Affects menu. Modes 0 and 4 reach the current
// editor, so the other one is named; 3 and 5 leave the current one alone, so that is named.
QString PLMMainWindowController::nameOfUnaffectedEditor() const
{
    switch (binderSelectionMode()) {
    case 0:
    case 4:
        return nameOfOtherEditor();
    case 3:
    case 5:
        return nameOfCurrentEditor();
    default: {
        // The remaining modes, 1 and 2, name a fixed side, which may hold either the current or
        // the supporting editor. If the binder affects just the supporting one, the current editor
        // is the unaffected one; in every other case, including an empty list, the other editor is
        // named.
        const QList<PLMDocumentViewController*> affected = documentViewControllersAffectedByBinder();
        return affected.size() == 1 && affected.first() == supportingDocumentViewController() ? nameOfCurrentEditor()
                                                                                              : nameOfOtherEditor();
    }
    }
}

void PLMMainWindowController::menuNeedsUpdate(platform::Menu& menu)
{
    // The metadata menus get the first chance: when tickMenu returns true the menu has been dealt
    // with and none of the branches below runs.
    if (!m_menus || m_metadataMenus->tickMenu(menu))
        return;
    PLMBinderMenus& menus = *m_menus;
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    if (&menu == menus.binderMenu.get()) {
        updateBinderMenu(menu, selection);
    } else if (&menu == menus.binderDocTemplatesMenu.get()) {
        if (document)
            replaceItems(menu,
                PLMProjectMenusPort::of(document)
                    ->templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
                        plmcommand::addNewItemFromTemplateInBinder, plmcommand::addNewItemFromExternalTemplateInBinder,
                        this, false, true));
    } else if (&menu == menus.binderOpenInMenu.get()) {
        if (platform::MenuItem* unaffected = menu.itemWithTag(550))
            unaffected->setTitle(platform::localized("in %@").replace(QStringLiteral("%@"), nameOfUnaffectedEditor()));
        if (platform::MenuItem* compilable = menu.itemWithTag(600))
            compilable->setTitle(platform::UserDefaults::standard().boolForKey(
                                     QStringLiteral("PLMIncludeEnclosingGroupInCombinedPlumenings"))
                    ? platform::localized("With Compilable Subdocuments")
                    : platform::localized("Compilable Subdocuments"));
    } else if (&menu == menus.binderMoveToMenu.get() || &menu == menus.binderCopyToMenu.get()) {
        if (document) {
            // Moving and copying share one builder and differ only in the action and the
            // favourites name passed to it.
            const bool move = &menu == menus.binderMoveToMenu.get();
            replaceItems(menu,
                PLMProjectMenusPort::of(document)->binderMenuWithAction_target_favoritesName(move
                        ? plmcommand::moveBinderDocumentsToBinderAction
                        : plmcommand::copyBinderDocumentsToBinderAction,
                    this, move ? QStringLiteral("MoveTo") : QString()));
        }
    } else if (&menu == menus.binderCopyToProjectMenu.get()) {
        updateCopyToProjectMenu(menu, menus.copyToProjectSubmenus, document);
    } else if (&menu == menus.binderAddToCollectionMenu.get()) {
        // Index 1 is removed again and again because the later items move up: with four items the
        // loop runs three times and leaves "New Collection". The old separator goes the same way.
        while (menu.numberOfItems() > 1)
            menu.removeItemAtIndex(1);
        for (const auto& collection : m_sidebars->collectionsController()->collections()) {
            if (collection->collectionType() != PLMCollection::ArbitraryType)
                continue;
            platform::MenuItem* entry = menu.addItem(collection->title(), plmcommand::addToCollection);
            entry->setTarget(this);
            // The entry carries the collection's identifier rather than a pointer, so it does not
            // depend on how long the collection object lives.
            entry->setRepresentedObject(collection->uniqueIdentifier());
            entry->setImage(platform::Image::imageNamed(QStringLiteral("CollectionsIcon")));
        }
        // The separator goes in after the loop, and only if at least one collection was listed;
        // otherwise it would dangle below "New Collection".
        if (menu.numberOfItems() >= 2)
            menu.insertItem(platform::MenuItem::separatorItem(), 1);
    } else if (&menu == menus.binderAffectsMenu.get()) {
        for (platform::MenuItem* entry : menu.items()) {
            // Each entry is set on or off, not just the matching one switched on, because the menu
            // is reused and would otherwise keep the tick of an earlier mode.
            entry->setState(quint64(entry->tag()) == binderSelectionMode() ? platform::ControlState::On
                                                                           : platform::ControlState::Off);
            // The two side entries are renamed on each opening, since the split direction may have
            // changed since the last one: mode 1 reads "Top" in a horizontal split and "Left"
            // otherwise.
            if (entry->tag() == 1)
                entry->setTitle(platform::localized(
                    docSplitButtonPerformsHorizontalSplit() ? "Top Editor Only" : "Left Editor Only"));
            else if (entry->tag() == 2)
                entry->setTitle(platform::localized(
                    docSplitButtonPerformsHorizontalSplit() ? "Bottom Editor Only" : "Right Editor Only"));
        }
    } else if (&menu == menus.binderChangeIconMenu.get()) {
        if (document)
            replaceItems(menu, PLMProjectCustomIconsPort::of(document)->customIconsMenu());
    }
}

// The same menu object is used for every opening, so each step must also undo the previous one:
// visibility is set both ways, and inserted entries are taken out before new ones go in.
void PLMMainWindowController::updateBinderMenu(platform::Menu& menu, const PLMBinderDocumentList& selection)
{
    PLMProjectPort* document = mainDocument();
    // Entries 750 and 751 exclude each other: an ordinary selection shows "Move to Trash", a
    // permanently deletable one shows "Delete". With the Trash itself selected both are hidden and
    // 752 appears instead.
    const bool permanent = canPermanentlyDeleteSelection();
    // The Trash itself can only be emptied: it can be neither trashed nor converted.
    const PLMBinderController* binderTree = binderController();
    // This holds only when the Trash is the sole selected item; together with others it is treated
    // like any mixed selection. The size test also protects the call to first().
    const bool trashItself = selection.size() == 1 && binderTree && selection.first() == binderTree->trashFolder();
    if (platform::MenuItem* trash = menu.itemWithTag(750))
        trash->setVisible(!permanent && !trashItself);
    if (platform::MenuItem* erase = menu.itemWithTag(751))
        erase->setVisible(permanent && !trashItself);
    if (platform::MenuItem* empty = menu.itemWithTag(752))
        empty->setVisible(trashItself);
    if (platform::MenuItem* convert = menu.itemWithTag(100))
        convert->setVisible(!trashItself);

    // The reveal entry, with Ctrl and Shift held or for an aliased media file.
    if (platform::MenuItem* reveal = menu.itemWithTag(321))
        menu.removeItem(reveal);
    // A source set on the controller takes the place of the live keyboard state. The keys are read
    // once, during the update, so pressing them while the menu is already open adds nothing.
    const quint64 modifiers
        = m_modifierFlagsSource ? m_modifierFlagsSource() : platform::Application::currentModifierFlags();
    const bool commandShift
        = (modifiers & platform::ModifierFlag::Command) && (modifiers & platform::ModifierFlag::Shift);
    const int anchor = menu.indexOfItemWithTag(320);
    // The alias test applies to a single selected item only, while the keys bring up the entry for
    // any selection, even an empty one. Without the anchor test a missing entry 320 would put the
    // new one at the top of the menu.
    if (anchor >= 0 && (commandShift || (selection.size() == 1 && selection.first()->mediaFileIsAlias()))) {
        // This entry is made by hand because addEntry can only append, and it belongs directly
        // below its anchor. Tag 321 lets the next update find and remove it.
        auto* reveal = new platform::MenuItem(
            platform::localized("Show in File Manager"), plmcommand::hiddenRevealInFinderAction);
        reveal->setTarget(this);
        reveal->setTag(321);
        menu.insertItem(reveal, anchor + 1);
    }

    if (document) {
        if (platform::MenuItem* label = menu.itemWithTag(300))
            label->setTitle(PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelTitle());
        if (platform::MenuItem* status = menu.itemWithTag(400))
            status->setTitle(PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusTitle());
    }

    // Removal does not depend on there being a document or a new entry, so a stale "again" entry
    // disappears even when nothing replaces it.
    removeAgainEntryAfter(menu, 700);
    if (document) {
        // A null result means there is nothing to repeat. Otherwise release() gives the item up to
        // the menu, and it is inserted directly after anchor 700, the only place where
        // removeAgainEntryAfter looks for it.
        if (std::unique_ptr<platform::MenuItem> again
            = PLMProjectMenusPort::of(document)->moveToAgainMenuItemWithAction_target(
                plmcommand::moveBinderDocumentsToBinderAction, this))
            menu.insertItem(markedAsAgainEntry(again.release()), menu.indexOfItemWithTag(700) + 1);
    }

    removeAgainEntryAfter(menu, 710);
    if (std::optional<PLMRecentCopyToProject::Destination> destination
        = PLMRecentCopyToProject::destinationOtherThan(document)) {
        auto* again = new platform::MenuItem(
            platform::localized("Copy to \"%@\" Again").replace(QStringLiteral("%@"), destination->title),
            plmcommand::copyBinderDocumentsToProjectBinderAction);
        // The represented object carries the destination to the command; the title merely names it
        // for the user.
        again->setTarget(this);
        again->setRepresentedObject(destination->representedObject);
        menu.insertItem(markedAsAgainEntry(again), menu.indexOfItemWithTag(710) + 1);
    }

    // The first selected item decides for the whole selection: a text followed by folders gives
    // "Convert to Folder". An empty selection gives "Convert to File".
    if (platform::MenuItem* convert = menu.itemWithTag(100))
        convert->setTitle(platform::localized(
            !selection.isEmpty() && selection.first()->type() == PLMBinderDocument::TextType ? "Convert to Folder"
                                                                                             : "Convert to File"));
}

// Only the first selected item is revealed. With no selection or no document the command beeps and
// stops, which also guards first() below.
void PLMMainWindowController::hiddenRevealInFinderAction()
{
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.isEmpty() || !document)
        return platform::beep();
    QString path = PLMItemFilesPort::of(document)->filePathForBinderDocument(selection.first());
    // An item without a file on disk falls back to an entry named after its identifier in the data
    // folder: with "/p/Data" and the identifier "42" that is "/p/Data/42". This second path is not
    // checked for existence.
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = QDir(PLMBinderProjectPort::of(document)->dataFolderPath()).filePath(selection.first()->uniqueID());
    platform::Workspace::selectFile(path);
}
