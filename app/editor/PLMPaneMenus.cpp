// The pane's context menu of its corkboard and outliner, its metadata submenus and its open-with menu,
// filled as they open.

#include "app/editor/PLMPaneMenus.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"

#include "app/editor/PLMEditorCopyholder.h"
#include "app/editor/PLMEditorFilterBar.h"
#include "app/editor/PLMEditorHistory.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMPaneHeaderMenus.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMCopyToProjectAgain.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>

namespace plmpanemenus {

// Marks the reopen entry in the header's view menu, so that the next opening can find and remove
// it. It must differ from the other tags of that menu, 100 and 202.
constexpr qint64 ReopenCopyholderTag = 1351;

// Counts with group separators and no decimals, in the user's locale ("#,###;0;-#,###").
QString formattedCount(quint64 count)
{
    return QLocale().toString(count);
}

// The icon theme's icon named by the desktop entry's Icon key, at 16 by 16; null without one.
platform::Image iconOfApplication(const QString& desktopEntryPath)
{
    QFile file(desktopEntryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each group heading switches the flag, because other groups of a desktop entry, such as
        // its actions, can have an Icon key of their own that must not be taken for the
        // application's.
        if (line.startsWith(u'['))
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QStringLiteral("Icon="))) {
            // Skips the five characters of the key and its equals sign: "Icon=editor" gives
            // "editor". The first such line of the main group decides, and a name the theme lacks
            // gives a null image.
            const QIcon icon = QIcon::fromTheme(line.mid(5).trimmed());
            if (icon.isNull())
                return {};
            return platform::Image::fromQImage(icon.pixmap(16, 16).toImage(), QSizeF(16, 16));
        }
    }
    return {};
}

} // namespace plmpanemenus

using namespace plmpanemenus;

// Only stores its collaborators, by reference, so they must outlive this object. The menus do not
// exist until setUpPaneMenus runs.
PLMPaneMenus::PLMPaneMenus(PLMEditorSubviewOwner& pane, platform::Responder& target, PLMPaneHeaderMenus& headerMenus,
    PLMEditorHistory& history, PLMEditorFilterBar& filterBar, PLMEditorCopyholder& copyholder, Hooks hooks)
    : m_pane(pane)
    , m_target(target)
    , m_headerMenus(headerMenus)
    , m_history(history)
    , m_filterBar(filterBar)
    , m_copyholder(copyholder)
    , m_hooks(std::move(hooks))
{
}

PLMPaneMenus::~PLMPaneMenus() = default;

void PLMPaneMenus::discardMenus()
{
    // The observers go first, as their handlers use the context menu and the metadata menus
    // without checking that they still exist.
    m_observers.clear();
    // The context menu holds the custom metadata item that shows the metadata submenus.
    m_contextMenu.reset();
    m_metadataMenus.reset();
}

// Builds the fixed entries once; what depends on the selection, the project or the window is
// filled in when a menu opens. The tags given here are how the update methods find their entries
// again, so a tag and its lookups must change together.
void PLMPaneMenus::setUpPaneMenus()
{
    // Made before the context menu is filled, which shows its label, status and section type
    // submenus. The project and the selection are passed as functions, so they are asked for when
    // needed instead of being fixed at this moment.
    m_metadataMenus = std::make_unique<PLMMetadataMenus>(
        m_target, [this] { return m_pane.mainDocument(); }, [this] { return m_pane.selectedItems(); });
    m_contextMenu = std::make_unique<platform::Menu>();
    m_openWithMenu = std::make_unique<platform::Menu>(platform::localized("Open With"));
    m_headerViewMenu = std::make_unique<platform::Menu>();
    m_moveToMenu = std::make_unique<platform::Menu>(platform::localized("Move To"));
    m_copyToMenu = std::make_unique<platform::Menu>(platform::localized("Copy To"));
    m_changeIconMenu = std::make_unique<platform::Menu>(platform::localized("Change Icon"));
    m_newFromTemplateMenu = std::make_unique<platform::Menu>(platform::localized("New From Template"));
    m_revealInCollectionsMenu = std::make_unique<platform::Menu>(platform::localized("Reveal in Collection"));
    // Has to come before the next statement, which takes plain pointers to the submenus this call
    // sets up. The header menus object keeps owning them.
    m_headerMenus.setUpHeaderSubmenus();
    const HeaderSubmenus header {m_headerMenus.goToMenu(), m_headerMenus.pathMenu(), m_headerMenus.goToCollectionMenu(),
        m_headerMenus.openSnapshotHeaderMenu(), m_headerMenus.openSnapshotInAssistantHeaderMenu(),
        m_headerMenus.openInMenu()};
    // The header's submenus are filled here as they open, with the pane's own.
    for (platform::Menu* menu :
        {header.goTo, header.path, header.goToCollection, header.openSnapshot, header.openSnapshotInAssistant,
            header.openIn, m_contextMenu.get(), m_openWithMenu.get(), m_headerViewMenu.get(), m_moveToMenu.get(),
            m_copyToMenu.get(), m_changeIconMenu.get(), m_newFromTemplateMenu.get(), m_revealInCollectionsMenu.get()})
        menu->setNeedsUpdateHandler([this](platform::Menu& opened) { menuNeedsUpdate(opened); });

    platform::Menu& menu = *m_contextMenu;
    // Entries without a tag of their own get 0, so only tagged entries can be looked up singly
    // later.
    auto entry = [&](const char* title, const platform::CommandId& action, qint64 tag = 0) {
        platform::MenuItem* item = menu.addItem(platform::localized(title), action);
        item->setTarget(&m_target);
        item->setTag(tag);
        return item;
    };
    // The item only refers to the submenu, which stays a member of this class or of one of its
    // helpers. The submenu must therefore exist before the item is made, and its title is copied
    // to the item here.
    auto submenu = [&](platform::Menu& sub, qint64 tag = 0) {
        auto* item = new platform::MenuItem(sub.title());
        item->setSubmenu(&sub);
        item->setTag(tag);
        return menu.addItem(item);
    };
    entry("New Text", plmcommand::addNewTextItemFromMenu);
    entry("New Folder", plmcommand::addNewGroupItemFromMenu);
    submenu(*m_newFromTemplateMenu);
    menu.addSeparatorItem();
    entry("Convert to File", plmcommand::convertBetweenGroupAndText, 100);
    entry("Group", plmcommand::group);
    entry("Ungroup", plmcommand::ungroup);
    entry("Duplicate", plmcommand::duplicateSelectedItems);
    menu.addSeparatorItem();
    // Tags 400 and 300 let updateContextMenu put the project's own label and status titles on
    // these entries. The custom metadata menus are also updated with 300 as their reference.
    submenu(m_metadataMenus->labelMenu(), 400);
    submenu(m_metadataMenus->statusMenu(), 300);
    submenu(m_metadataMenus->sectionTypeMenu());
    menu.addSeparatorItem();
    // Tag 600 marks the place for the "again" entry, which updateContextMenu inserts directly
    // below. Tag 700 does the same for copying to another project.
    submenu(*m_moveToMenu, 600);
    submenu(*m_copyToMenu);
    entry("Copy to Project", platform::CommandId(), 700);
    submenu(*m_changeIconMenu);
    submenu(*header.openIn);
    submenu(*m_openWithMenu);
    submenu(*m_revealInCollectionsMenu);
    menu.addSeparatorItem();
    entry("Reveal in Binder", plmcommand::revealSelectionInBinder);
    entry("Move to Trash", plmcommand::deleteSelectedItems);
    menu.addSeparatorItem();
    // The word and character counts. updateContextMenu finds this entry by its position as the
    // last item, so nothing may be added to the context menu after it.
    platform::MenuItem* counts = menu.addItem(QString());
    counts->setTarget(nullptr);
    // A view made later takes the menu then.
    for (PLMGroupViewController* view : {m_hooks.corkboard(), m_hooks.outliner()}) {
        if (view)
            view->setContextMenu(m_contextMenu.get());
    }

    platform::MenuItem* lock
        = m_headerViewMenu->addItem(platform::localized("Lock in Place"), plmcommand::toggleLockedInPlace);
    // Tag 100 also marks the convert entry of the context menu. The two do not clash, because each
    // lookup searches one menu only.
    lock->setTag(100);
    platform::MenuItem* copyholder = m_headerViewMenu->addItem(
        platform::localized("Open Selection in Copyholder"), plmcommand::openSelectionInCopyholder);
    copyholder->setTarget(&m_target);
    // The reopen entry for the last copyholder item goes below this one, with a separator between
    // them.
    copyholder->setTag(202);
    m_headerViewMenu->addSeparatorItem();
    platform::MenuItem* reveal = m_headerViewMenu->addItem(
        platform::localized("Reveal in Binder"), plmcommand::revealInBinderFromContextualMenu);
    reveal->setTarget(&m_target);
    // Where to go from here, and the current item's snapshots.
    m_headerViewMenu->addSeparatorItem();
    // The pane keeps its submenus (addSubmenuItem would hand them to the menu).
    auto headerSubmenu = [this](platform::Menu* sub) {
        auto* item = new platform::MenuItem(sub->title());
        item->setSubmenu(sub);
        m_headerViewMenu->addItem(item);
    };
    for (platform::Menu* sub : {header.goTo, header.path, header.goToCollection})
        headerSubmenu(sub);
    m_headerViewMenu->addSeparatorItem();
    for (platform::Menu* sub : {header.openSnapshot, header.openSnapshotInAssistant})
        headerSubmenu(sub);
    if (PLMHeaderView* headerView = m_pane.headerView())
        headerView->setMenu(m_headerViewMenu.get());

    // This separator and the "Other..." entry are the fixed end of the menu. updateOpenWithMenu
    // keeps exactly the last two items and places the applications above them, so another fixed
    // entry here means changing its counts of two as well.
    m_openWithMenu->addSeparatorItem();
    platform::MenuItem* other
        = m_openWithMenu->addItem(platform::localized("Other..."), plmcommand::openInExternalEditor);
    other->setTarget(&m_target);

    // The first fill. Later ones come from the observers registered below, so these entries are
    // kept up to date by notifications and not built by the update methods here.
    m_metadataMenus->updateLabelsAndStatusMenus();
    updatePaneCustomMetaDataMenus();
    m_observers.push_back(platform::observe(PLMBinderDocumentsLabelOrStatusDidChangeNotification, m_pane.mainDocument(),
        [this](const platform::Notification&) { labelOrStatusDidChange(false); }));
    m_observers.push_back(platform::observe(PLMLabelAndStatusSettingsDidChangeNotification, m_pane.mainDocument(),
        [this](const platform::Notification&) { labelOrStatusDidChange(true); }));
    // The window's collections controller is made after its panes: any sender, checked as it arrives.
    m_observers.push_back(platform::observe(PLMCollectionsControllerWillDeleteCollectionNotification, nullptr,
        [this](const platform::Notification& note) { collectionsControllerWillDeleteCollection(note); }));
    m_observers.push_back(platform::observe(PLMCustomMetaDataSettingsDidChangeNotification, m_pane.mainDocument(),
        [this](const platform::Notification&) { updatePaneCustomMetaDataMenus(); }));
}

// Both notifications refresh the menu entries and the header. Only a change of the settings, which
// can rename labels and statuses, also renews the filter bar's titles.
void PLMPaneMenus::labelOrStatusDidChange(bool settingsChanged)
{
    // A change chosen in one of these menus arrives while its entry is still running: the entries are
    // rebuilt on the next pass of the event loop (dropped with the pane).
    QMetaObject::invokeMethod(
        m_contextMenu.get(), [this] { m_metadataMenus->updateLabelsAndStatusMenus(); }, Qt::QueuedConnection);
    if (settingsChanged)
        m_filterBar.updateFilterLabelAndStatusTitles();
    m_hooks.updateHeaderViewWithCurrentDocument();
}

// Clears the pane's traces of a collection about to go: its places in the navigation history and,
// if the pane shows just that collection, the pane's content.
void PLMPaneMenus::collectionsControllerWillDeleteCollection(const platform::Notification& note)
{
    // Looked up on each call, since the window may have no collections controller yet.
    PLMCollectionsPort* collections
        = m_pane.mainWindowController() ? m_pane.mainWindowController()->collectionsController() : nullptr;
    // The cast to void yields the address of the complete object, whichever base the port is, so
    // it can be compared with the sender. A deletion announced by another window's controller is
    // ignored here.
    if (!collections || note.object != dynamic_cast<const void*>(collections))
        return;
    const auto collection = note.userInfo.value(PLMCollectionKey).value<std::shared_ptr<PLMCollection>>();
    if (!collection)
        return;
    m_history.removeCollectionFromNavigationHistory(collection->uniqueIdentifier());
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    // Only a pane whose single item represents this very collection is emptied. One that shows
    // several items, or an ordinary item, keeps them.
    if (shown.size() == 1 && shown.first()->type() == PLMBinderDocument::EditorRepresentationType
        && shown.first()->representedCollection() == collection) {
        m_pane.setLockedInPlace(false);
        m_pane.setBinderDocuments({});
    }
}

void PLMPaneMenus::updatePaneCustomMetaDataMenus()
{
    // The metadata menus stand for both objects in this check: setUpPaneMenus makes them and the
    // context menu together, and discardMenus drops them together.
    if (m_metadataMenus)
        m_metadataMenus->updateCustomMetaDataMenus(*m_contextMenu, 300);
}

// The common handler of the menus wired up in setUpPaneMenus, which tells them apart by address.
// The metadata menus are asked first and end the search if they handle the menu; the header
// submenus are asked after the pane's own four.
void PLMPaneMenus::menuNeedsUpdate(platform::Menu& menu)
{
    // Menus that discardMenus leaves alive, such as the open-with menu, can still call this
    // handler. Without the metadata menus they are left unfilled.
    if (!m_metadataMenus || m_metadataMenus->tickMenu(menu))
        return;
    if (&menu == m_contextMenu.get())
        updateContextMenu(menu);
    else if (&menu == m_headerViewMenu.get())
        updateHeaderViewMenu(menu);
    else if (&menu == m_revealInCollectionsMenu.get())
        updateRevealInCollectionsMenu(menu);
    else if (&menu == m_openWithMenu.get())
        updateOpenWithMenu(menu);
    else if (m_headerMenus.updateHeaderSubmenu(menu))
        return;
    else if (m_pane.mainDocument())
        updateProjectSubmenu(menu);
}

// Adjusts the standing entries instead of building the menu anew, so each step must undo or
// overwrite what the previous opening left behind.
void PLMPaneMenus::updateContextMenu(platform::Menu& menu)
{
    const PLMBinderDocumentList selection = m_pane.selectedItems();
    if (m_pane.mainDocument()) {
        if (platform::MenuItem* label = menu.itemWithTag(400))
            label->setTitle(
                PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel().labelTitle());
        if (platform::MenuItem* status = menu.itemWithTag(300))
            status->setTitle(
                PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel().statusTitle());
    }
    // Removes the entry below the tagged one only if it carries the given action. An "again" entry
    // from the last opening goes, while the ordinary entry that stands there when none was
    // inserted stays.
    auto removeAfter = [&menu](qint64 tag, const platform::CommandId& action) {
        const int anchor = menu.indexOfItemWithTag(tag);
        if (anchor >= 0 && menu.indexOfItemWithAction(action, anchor + 1) == anchor + 1)
            menu.removeItem(menu.itemAtIndex(anchor + 1));
    };
    removeAfter(600, plmcommand::moveBinderDocumentsToFromMenu);
    if (m_pane.mainDocument() && menu.indexOfItemWithTag(600) >= 0) {
        // The port may return nothing, and then no entry is added. Otherwise the item is released
        // to the menu and stands right below the entry tagged 600; without the removal above, each
        // opening would add one more.
        if (std::unique_ptr<platform::MenuItem> again
            = PLMProjectMenusPort::of(m_pane.mainDocument())
                  ->moveToAgainMenuItemWithAction_target(plmcommand::moveBinderDocumentsToFromMenu, &m_target))
            menu.insertItem(again.release(), menu.indexOfItemWithTag(600) + 1);
    }
    removeAfter(700, plmcommand::copyBinderDocumentsToProjectFromMenu);
    // A destination is only offered if it is another project than this one. The entry carries the
    // destination's represented object, from which the command can tell where to copy.
    if (const auto destination = PLMCopyToProjectAgain::destinationOtherThan(m_pane.mainDocument());
        destination && menu.indexOfItemWithTag(700) >= 0) {
        auto* again = new platform::MenuItem(
            platform::localized("Copy to \"%@\" Again").replace(QStringLiteral("%@"), destination->title),
            plmcommand::copyBinderDocumentsToProjectFromMenu);
        again->setTarget(&m_target);
        again->setRepresentedObject(destination->representedObject);
        menu.insertItem(again, menu.indexOfItemWithTag(700) + 1);
    }
    // Only the first selected item decides the wording. A text gives "Convert to Folder"; any
    // other type, or an empty selection, gives "Convert to File".
    if (platform::MenuItem* convert = menu.itemWithTag(100))
        convert->setTitle(platform::localized(
            !selection.isEmpty() && selection.first()->type() == PLMBinderDocument::TextType ? "Convert to Folder"
                                                                                             : "Convert to File"));

    quint64 words = 0;
    quint64 characters = 0;
    if (m_pane.mainDocument()) {
        // Adds up the counts of the selected items themselves. An empty selection, or a pane
        // without a project, shows 0 for both.
        for (const PLMBinderDocumentPointer& item : selection) {
            words += PLMItemTextQueriesPort::of(m_pane.mainDocument())->wordCountForBinderDocument(item);
            characters += PLMItemTextQueriesPort::of(m_pane.mainDocument())->characterCountForBinderDocument(item);
        }
    }
    // All four values are filled in by one call, so a percent sign in a translated word is not
    // taken for a placeholder. With 1200 words and 6500 characters an English locale shows "Words:
    // 1,200   Chars: 6,500".
    if (platform::MenuItem* counts = menu.itemAtIndex(menu.numberOfItems() - 1))
        counts->setTitle(QStringLiteral("%1: %2   %3: %4")
                             .arg(platform::localized("Words"), formattedCount(words), platform::localized("Chars"),
                                 formattedCount(characters)));
}

// Has the project build a fresh menu and moves its entries to the one that is opening. The caller
// has already checked that there is a project, which the ports used here are looked up from.
void PLMPaneMenus::updateProjectSubmenu(platform::Menu& menu)
{
    // Holds the built menu until its entries have been handed over at the end; destroying it
    // earlier would put the list of items at risk.
    std::unique_ptr<platform::Menu> source;
    if (&menu == m_moveToMenu.get())
        source = PLMProjectMenusPort::of(m_pane.mainDocument())
                     ->binderMenuWithAction_target_favoritesName(
                         plmcommand::moveBinderDocumentsToFromMenu, &m_target, QStringLiteral("MoveTo"));
    else if (&menu == m_copyToMenu.get())
        source = PLMProjectMenusPort::of(m_pane.mainDocument())
                     ->binderMenuWithAction_target_favoritesName(
                         plmcommand::copyBinderDocumentsToFromMenu, &m_target, QString());
    else if (&menu == m_changeIconMenu.get())
        source = PLMProjectCustomIconsPort::of(m_pane.mainDocument())->customIconsMenu();
    else if (&menu == m_newFromTemplateMenu.get())
        source
            = PLMProjectMenusPort::of(m_pane.mainDocument())
                  ->templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
                      plmcommand::addNewItemFromTemplateFromMenu, plmcommand::addNewItemFromExternalTemplateFromMenu,
                      &m_target, false, true);
    else
        return;
    // Without a source the menu is filled from an empty list, so entries of an earlier opening do
    // not linger.
    JXMenuAdditions::clearMenuAndPopulateWithNewItems(menu, source ? source->items() : QList<platform::MenuItem*>());
}

void PLMPaneMenus::updateRevealInCollectionsMenu(platform::Menu& menu)
{
    menu.removeAllItems();
    PLMCollectionsPort* collections
        = m_pane.mainWindowController() ? m_pane.mainWindowController()->collectionsController() : nullptr;
    // Goes by the documents the pane shows, not by those selected in its corkboard or outliner,
    // unlike the other entries of the context menu.
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    if (collections) {
        for (const auto& collection : collections->collectionsContainingAnyOfBinderDocuments(shown)) {
            platform::MenuItem* entry
                = menu.addItem(collection->title(), plmcommand::revealInCollectionFromContextualMenu);
            entry->setTarget(&m_target);
            // The entry carries the collection's identifier, not the collection, so an open menu
            // does not keep a deleted collection alive.
            entry->setRepresentedObject(collection->uniqueIdentifier());
            entry->setImage(
                platform::Image::imageNamed((collection->collectionType() == PLMCollection::RecentSearchType
                                                || collection->collectionType() == PLMCollection::SavedSearchType)
                        ? QStringLiteral("CollectionsSearchIcon")
                        : QStringLiteral("CollectionsIcon")));
        }
    }
    // Reached when no collection holds any of the documents and also when there is no collections
    // controller. The wording is singular for one document or none, and plural from two on.
    if (menu.numberOfItems() == 0) {
        platform::MenuItem* none = menu.addItem(platform::localized(
            shown.size() < 2 ? "No collections contain current document" : "No collections contain current documents"));
        none->setEnabled(false);
    }
}

// Sets the tick of the lock entry and renews the reopen entry, which is offered only while no
// copyholder is docked and the last item it showed still exists.
void PLMPaneMenus::updateHeaderViewMenu(platform::Menu& menu)
{
    if (platform::MenuItem* lock = menu.itemWithTag(100))
        lock->setState(m_pane.lockedInPlace() ? platform::ControlState::On : platform::ControlState::Off);
    // The reopen entry of an earlier opening goes with the separator before it.
    const int earlier = menu.indexOfItemWithTag(ReopenCopyholderTag);
    // The entry is removed before its separator, because removing the separator first would shift
    // the entry's index. This happens before any of the returns below, so an outdated entry goes
    // even when no new one is added.
    if (earlier >= 0) {
        menu.removeItemAtIndex(earlier);
        if (earlier > 0 && menu.itemAtIndex(earlier - 1)->isSeparator())
            menu.removeItemAtIndex(earlier - 1);
    }
    if (m_copyholder.dockedCopyholder() || m_lastCopyholderUUID.isEmpty())
        return;
    const PLMBinderDocumentPointer item = m_pane.mainDocument()
        ? PLMProjectItemsPort::of(m_pane.mainDocument())->binderDocumentForUniqueID(m_lastCopyholderUUID)
        : nullptr;
    // The item is no longer in the project, or there is no project, so its identifier is forgotten
    // and not looked up again at the next opening.
    if (!item) {
        m_lastCopyholderUUID.clear();
        return;
    }
    const int anchor = menu.indexOfItemWithTag(202);
    if (anchor < 0)
        return;
    auto* reopen = new platform::MenuItem(
        platform::localized("Reopen \"%@\" on Copyholder").replace(QStringLiteral("%@"), item->title()),
        plmcommand::openLastCopyholderDoc);
    reopen->setTarget(&m_target);
    reopen->setTag(ReopenCopyholderTag);
    // The command gets the identifier in a map under "BinderUUID", so it can look the item up when
    // it runs.
    reopen->setRepresentedObject(QVariantMap {{QStringLiteral("BinderUUID"), item->uniqueID()}});
    reopen->setImage(PLMItemIconsPort::of(m_pane.mainDocument())->iconForBinderDocument(item));
    // With the anchor at index 1, the separator goes to 2 and the entry to 3. The cleanup above
    // relies on the separator standing directly before the entry.
    menu.insertItem(platform::MenuItem::separatorItem(), anchor + 1);
    menu.insertItem(reopen, anchor + 2);
}

// Rebuilds everything above the fixed end. The result is the preferred application, a separator,
// all applications the desktop offers for the file, another separator and "Other...".
void PLMPaneMenus::updateOpenWithMenu(platform::Menu& menu)
{
    // Removes from the top until only the separator and "Other..." are left. After an opening with
    // a preferred application and three others the menu has seven items, and five of them go.
    while (menu.numberOfItems() > 2)
        menu.removeItemAtIndex(0);
    const PLMBinderDocumentList selection = m_pane.selectedItems();
    // The first selected item counts; with nothing selected, the pane's first document does.
    const PLMBinderDocumentPointer item = selection.isEmpty() ? m_pane.firstBinderDocument() : selection.first();
    const QString path = m_pane.mainDocument() && item
        ? PLMItemFilesPort::of(m_pane.mainDocument())->filePathForBinderDocument(item)
        : QString();
    // A path can only be found with both a project and an item, so past this point both are known
    // to exist. On this return the menu offers just "Other...".
    if (path.isEmpty()) {
        qWarning().noquote()
            << "** PLMDocumentViewController -menuNeedsUpdate Error: Error getting file path for current document. **";
        return;
    }
    const QList<platform::DesktopApplication> applications
        = platform::Workspace::applicationsForURL(QUrl::fromLocalFile(path));
    // Names are counted over the whole list before any entry is made, so that the first of two
    // equal names gets its identifier too: two called "Editor" become "Editor (a)" and "Editor
    // (b)".
    QHash<QString, int> namesSeen;
    for (const platform::DesktopApplication& application : applications)
        ++namesSeen[application.name];
    for (const platform::DesktopApplication& application : applications) {
        if (application.name.isEmpty())
            continue;
        // Desktop entries carry no version: two of one name are told apart by their identifiers.
        const QString title = namesSeen.value(application.name) > 1
            ? QStringLiteral("%1 (%2)").arg(application.name, application.desktopId)
            : application.name;
        auto* entry = new platform::MenuItem(title, plmcommand::openInExternalEditor);
        entry->setTarget(&m_target);
        entry->setRepresentedObject(application.path);
        entry->setImage(iconOfApplication(application.path));
        // Two from the end is always just above the fixed separator. With two items the first
        // application goes to index 0 and the next to 1, which keeps the order of the list.
        menu.insertItem(entry, menu.numberOfItems() - 2);
    }
    // The preferred application first: the item's own, else the one the user chose for files of this
    // extension, else the desktop's default for the file's type.
    QString preferred = item->externalApplicationPath();
    // A stored path whose file is gone, say after the application was removed, counts as no
    // choice, and the next source is tried. The same test follows the lookup by extension.
    if (preferred.isEmpty() || !QFileInfo::exists(preferred)) {
        const QVariantMap chosen
            = platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMExternalApplications")).toMap();
        // The map is searched by the part after the last dot, in lower case: "Notes.PDF" looks up
        // "pdf", and "data.tar.gz" looks up "gz". An extension without an entry gives an empty
        // string.
        preferred = chosen.value(QFileInfo(path).suffix().toLower()).toString();
    }
    if (preferred.isEmpty() || !QFileInfo::exists(preferred)) {
        const auto fallback = platform::Workspace::defaultApplicationForMimeType(
            platform::Workspace::mimeTypeForURL(QUrl::fromLocalFile(path)));
        preferred = fallback ? fallback->path : QString();
    }
    // With no preferred application the menu starts directly with the list, without a separator on
    // top.
    if (preferred.isEmpty())
        return;
    // The file name without its last extension serves as the title, so "org.demo.edit.desktop"
    // gives "org.demo.edit". If the preferred path is among the listed applications, its readable
    // name replaces this.
    QString title = QFileInfo(preferred).completeBaseName();
    for (const platform::DesktopApplication& application : applications) {
        if (application.path == preferred)
            title = application.name;
    }
    // Both go in at index 0, so the separator comes first and is then pushed down by the entry.
    // The application also keeps its place in the list below.
    menu.insertItem(platform::MenuItem::separatorItem(), 0);
    auto* first = new platform::MenuItem(title, plmcommand::openInExternalEditor);
    first->setTarget(&m_target);
    first->setRepresentedObject(preferred);
    menu.insertItem(first, 0);
}
