// The submenus of the pane's header menu (go to, the current item's path, collections, snapshots) and the
// context menu's open-in menu, filled as they open.

#include "app/editor/PLMPaneHeaderMenus.h"

#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/editor/PLMEditorCopyholder.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/editor/PLMEditorSubviewOwner.h"

#include "app/binder/PLMCollection.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMSnapshotsMenu.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QApplication>

// Creates no menus; setUpHeaderSubmenus does. The pane, the target and the copyholder are only
// referred to and have to outlive this object.
PLMPaneHeaderMenus::PLMPaneHeaderMenus(
    PLMEditorSubviewOwner& pane, platform::Responder& target, PLMEditorCopyholder& copyholder, Hooks hooks)
    : m_pane(pane)
    , m_target(&target)
    , m_copyholder(copyholder)
    , m_hooks(std::move(hooks))
{
}

// Defined here, where Menu is a complete type, as a unique_ptr needs that to delete what it holds.
PLMPaneHeaderMenus::~PLMPaneHeaderMenus() = default;

// Has to run before the menus are used. Running it again would replace them and leave earlier
// pointers to them dangling. Only the open-in menu gets its items here; the others are filled by
// updateHeaderSubmenu.
void PLMPaneHeaderMenus::setUpHeaderSubmenus()
{
    m_goToMenu = std::make_unique<platform::Menu>(platform::localized("Go To"));
    m_pathMenu = std::make_unique<platform::Menu>(platform::localized("Document Path"));
    m_goToCollectionMenu = std::make_unique<platform::Menu>(platform::localized("Go To Collection"));
    m_openSnapshotHeaderMenu = std::make_unique<platform::Menu>(platform::localized("Open Snapshot in Other Editor"));
    m_openSnapshotInAssistantHeaderMenu
        = std::make_unique<platform::Menu>(platform::localized("Open Snapshot in Copyholder"));
    m_openInMenu = std::make_unique<platform::Menu>(platform::localized("Open"));
    // These two don't own their menus; the unique_ptr members do.
    m_goToHeaderMenu = m_goToMenu.get();
    m_documentPathMenu = m_pathMenu.get();

    // The tag identifies an entry later: updateHeaderSubmenu finds the entries to rename by tags 0
    // and 1, so these numbers have to agree with it.
    auto openIn = [this](const char* title, const platform::CommandId& action, qint64 tag) {
        platform::MenuItem* entry = m_openInMenu->addItem(platform::localized(title), action);
        entry->setTarget(m_target);
        entry->setTag(tag);
    };
    openIn("in Editor", plmcommand::openSelectionInEditor, 0);
    openIn("in Other Editor", plmcommand::openSelectionInOtherEditor, 1);
    openIn("in Copyholder", plmcommand::openSelectionInCopyholder, 2);
    openIn("as Quick Reference", plmcommand::openAsQuickReference, 3);
}

// Menus are told apart by address, not by title. False means the menu is none of these, which lets
// the caller deal with it. Before setUpHeaderSubmenus has run, no address matches and the answer
// is false too.
bool PLMPaneHeaderMenus::updateHeaderSubmenu(platform::Menu& menu)
{
    const PLMBinderDocumentPointer current = m_pane.currentBinderDocument();
    if (&menu == m_goToMenu.get()) {
        // The source menu is held to the end of this branch, so its items still exist while the
        // menu is being filled. Without a project the list is empty and the menu is just cleared.
        const std::unique_ptr<platform::Menu> source = m_pane.mainDocument()
            ? PLMProjectMenusPort::of(m_pane.mainDocument())
                  ->goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
                      current ? current->uniqueID() : QString(),
                      {{QStringLiteral("EditorAutosaveName"), m_pane.autosaveName()}})
            : nullptr;
        JXMenuAdditions::clearMenuAndPopulateWithNewItems(
            menu, source ? source->items() : QList<platform::MenuItem*>());
    } else if (&menu == m_pathMenu.get()) {
        // Built and held in the same way as the go-to menu's source.
        const std::unique_ptr<platform::Menu> source = m_pane.mainDocument()
            ? PLMProjectMenusPort::of(m_pane.mainDocument())->pathMenuForBinderDocument(current)
            : nullptr;
        JXMenuAdditions::clearMenuAndPopulateWithNewItems(
            menu, source ? source->items() : QList<platform::MenuItem*>());
    } else if (&menu == m_goToCollectionMenu.get()) {
        updateGoToCollectionMenu(menu);
    } else if (&menu == m_openSnapshotHeaderMenu.get()) {
        updateSnapshotHeaderMenu(menu, plmcommand::viewSnapshotInOtherEditor);
    } else if (&menu == m_openSnapshotInAssistantHeaderMenu.get()) {
        updateSnapshotHeaderMenu(menu, plmcommand::viewSnapshotInAssistantEditor);
    } else if (&menu == m_openInMenu.get()) {
        // The localized format keeps the word order open to translation: with an editor named
        // "Left", "in %@" becomes "in Left". It is copied before each replace, which changes the
        // string it is called on.
        const QString format = platform::localized("in %@");
        // Without a window there is no editor name to ask for, and the entry keeps the title it
        // had.
        if (platform::MenuItem* own = menu.itemWithTag(0); own && m_pane.mainWindowController())
            own->setTitle(
                QString(format).replace(QStringLiteral("%@"), m_pane.mainWindowController()->nameOfCurrentEditor()));
        if (platform::MenuItem* other = menu.itemWithTag(1); other && m_pane.mainWindowController())
            other->setTitle(
                QString(format).replace(QStringLiteral("%@"), m_pane.mainWindowController()->nameOfOtherEditor()));
    } else {
        return false;
    }
    return true;
}

void PLMPaneHeaderMenus::updateGoToCollectionMenu(platform::Menu& menu)
{
    // Emptied before the controller is looked for, so that without one the menu is left empty
    // rather than with entries from the last time.
    menu.removeAllItems();
    PLMCollectionsPort* collections
        = m_pane.mainWindowController() ? m_pane.mainWindowController()->collectionsController() : nullptr;
    if (!collections)
        return;
    // A collection counts as shown only when the pane holds exactly one item and that item
    // represents it. In any other case this is null and no entry gets ticked.
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    const auto shownCollection
        = shown.size() == 1 && shown.first()->type() == PLMBinderDocument::EditorRepresentationType
        ? shown.first()->representedCollection()
        : nullptr;
    for (const auto& collection : collections->collections()) {
        // The binder itself is among the collections, but gets no entry here.
        if (collection->collectionType() == PLMCollection::BinderType)
            continue;
        platform::MenuItem* entry = menu.addItem(collection->title(), plmcommand::goToCollection);
        entry->setTarget(m_target);
        // The entry carries the collection's identifier rather than the collection, so the action
        // has to look it up.
        entry->setRepresentedObject(collection->uniqueIdentifier());
        entry->setState(shownCollection == collection ? platform::ControlState::On : platform::ControlState::Off);
        // Recent and saved searches share the search icon; every other type gets the plain one.
        const bool search = collection->collectionType() == PLMCollection::RecentSearchType
            || collection->collectionType() == PLMCollection::SavedSearchType;
        entry->setImage(platform::Image::imageNamed(
            search ? QStringLiteral("CollectionsSearchIcon") : QStringLiteral("CollectionsIcon")));
    }
}

// Serves both snapshot menus, which differ only in the action their entries send. Cleared first,
// so a pane without a project shows an empty menu.
void PLMPaneHeaderMenus::updateSnapshotHeaderMenu(platform::Menu& menu, const platform::CommandId& action)
{
    menu.removeAllItems();
    if (!m_pane.mainDocument())
        return;
    const std::unique_ptr<platform::Menu> source
        = PLMSnapshotsMenu::snapshotsMenuForMainDocument_binderDocument_action_target(
            *m_pane.mainDocument(), m_pane.currentBinderDocument(), action, m_target);
    JXMenuAdditions::clearMenuAndPopulateWithNewItems(menu, source->items());
}

void PLMPaneHeaderMenus::viewSnapshotFromMenu(QObject* sender, bool inCopyholder)
{
    const auto* entry = qobject_cast<const platform::MenuItem*>(sender);
    // The entry carries a map describing its snapshot, to which the text is added here. The result
    // stays empty if the sender is not a menu item or there is no project, so the one test below
    // covers those cases as well.
    QVariantMap description = entry && m_pane.mainDocument()
        ? PLMSnapshotsMenu::descriptionWithText(*m_pane.mainDocument(), entry->representedObject().toMap())
        : QVariantMap();
    if (description.isEmpty()) {
        platform::beep();
        return;
    }
    // Alt is read when the command runs and matters only for the copyholder; the other editor gets
    // the description as it is.
    if (inCopyholder) {
        // Alt shows the snapshot's differences from the current text.
        if (QApplication::keyboardModifiers() & Qt::AltModifier)
            description.insert(QStringLiteral("UseAltText"), true);
        // A refused load leaves only the beep; it does not fall back to the other editor.
        if (!m_copyholder.loadSnapshotInfoInAssistantEditor(description))
            platform::beep();
        return;
    }
    // The hook is called unchecked, and an empty std::function throws, so it has to be set when
    // this object is made.
    m_hooks.viewSnapshotInOtherEditor(description);
}
