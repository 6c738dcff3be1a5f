/*
 * Fills the project-dependent menus at the moment they open. The handler installed by
 * becomeDelegateOf brings the opening menu to menuNeedsUpdate, which finds its field by pointer
 * and hands it to rebuild with the current project; a menu held in no slot is recognised by its
 * title prefix instead. A rebuild drops what the previous opening added before it adds new items,
 * many of them moved over from a menu the project has just built. Projects, selected text and
 * highlight colour can come from replaceable providers, which are asked again at each opening.
 */
#include "app/window/PLMDynamicMenuDelegate.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"

#include "app/binder/PLMCollection.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QFileInfo>

namespace {

using Field = PLMDynamicMenuDelegate::Field;

// Moves the items of a menu built for this opening to the end of the menu (with their submenus): the built
// menu goes right after, so copying its items, submenus and all, would only cost time on large binders.
void appendItemsOf(platform::Menu& menu, const std::unique_ptr<platform::Menu>& built)
{
    // A null menu adds nothing, so callers pass a builder's result on without checking it.
    if (!built)
        return;
    for (platform::MenuItem* item : built->items()) {
        // The item leaves the built menu before it enters the other one, so it is not in both when
        // the caller's built menu is destroyed.
        built->removeAction(item);
        // A submenu that is a child of the built menu would be deleted along with it, so it is
        // given to the receiving menu. The flags are passed along because QWidget::setParent
        // without them resets the window flags, and the submenu would no longer be a popup.
        if (platform::Menu* submenu = item->submenu(); submenu && submenu->parent() == built.get())
            submenu->setParent(&menu, submenu->windowFlags());
        // The count is read anew for each item, which keeps the order: after 2 kept items the
        // first one goes to index 2, the next to index 3.
        menu.insertItem(item, menu.numberOfItems());
    }
}

// Gives null when the project has no window controller or one of another class, so callers test
// the result. The pointer is borrowed and must not be kept beyond the rebuild.
PLMMainWindowController* windowOf(PLMProjectPort& project)
{
    return dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(project).mainWindowController().get());
}

QString selectedTextOfKeyTextView()
{
    // The cast fails both when nothing has the focus and when the focused widget is not a text
    // view; either way the result is an empty string.
    const auto* textView = dynamic_cast<const JXBaseTextView*>(QApplication::focusWidget());
    if (!textView)
        return {};
    const platform::Range selection = textView->selectedRange();
    // A bare insertion point has length 0 and counts as no selection. With the text "The cat sat",
    // location 4 and length 3 give "cat".
    return selection.length > 0 ? textView->string().mid(selection.location, selection.length) : QString();
}

// The binder gets its own icon only when binderImage is set, which the Collections menu does; the
// two other collection menus leave the binder out and pass false.
platform::Image collectionImage(const PLMCollection& collection, bool binderImage)
{
    if (binderImage && collection.collectionType() == PLMCollection::BinderType)
        return platform::Image::imageNamed(QStringLiteral("BinderSmall"));
    return platform::Image::imageNamed(
        collection.isSearchType() ? QStringLiteral("CollectionsSearchIcon") : QStringLiteral("CollectionsIcon"));
}

// The project's column menu: its built-in columns (label and status as the project names them), then its
// custom metadata fields.
std::unique_ptr<platform::Menu> outlinerColumnsMenuOf(PLMProjectPort& project)
{
    // The model is filled from the binder's field list on each call, so fields added or renamed
    // since the last opening show up.
    PLMCustomMetaDataModel custom(PLMMetadataProjectPort::of(project));
    custom.adoptCustomMetaDataList(PLMBinderMetadataPort::of(project).customMetaDataList());
    return PLMOutlinerColumns(PLMProjectMetadataModelsPort::of(project).labelAndStatusModel(), custom)
        .outlinerColumnsMenuUsingSmallFont(false);
}

} // namespace

PLMDynamicMenuDelegate::PLMDynamicMenuDelegate()
    : m_projectProvider([]() -> std::shared_ptr<PLMProjectPort> {
        // Without a document controller there is no current project, and the rebuilds then run
        // with a null one.
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        return controller ? PLMProjectDocumentPort::projectOf(controller->currentDocument()) : nullptr;
    })
    , m_documentsProvider([] {
        QList<std::shared_ptr<PLMProjectPort>> projects;
        if (const platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
            for (const std::shared_ptr<platform::Document>& document : controller->documents()) {
                // Documents that yield no project are left out, so the list may be shorter than
                // the controller's.
                if (auto project = PLMProjectDocumentPort::projectOf(document))
                    projects.append(project);
            }
        }
        return projects;
    })
    , m_selectedTextProvider(&selectedTextOfKeyTextView)
{
}

PLMDynamicMenuDelegate::~PLMDynamicMenuDelegate()
{
    // The handlers set by setMenu capture this delegate, and the menus may live longer than it
    // does. They get an empty handler here; a menu already destroyed has turned its QPointer null
    // and is passed over.
    for (const QPointer<platform::Menu>& menu : m_menus) {
        if (menu)
            menu->setNeedsUpdateHandler({});
    }
}

// The field's value is the index into m_menus. Passing null empties the slot, and Help is stored
// without a handler, so its opening triggers nothing here.
void PLMDynamicMenuDelegate::setMenu(Field field, platform::Menu* menu)
{
    m_menus[size_t(field)] = menu;
    if (menu && field != Field::Help)
        becomeDelegateOf(*menu);
}

platform::Menu* PLMDynamicMenuDelegate::menu(Field field) const
{
    return m_menus[size_t(field)].data();
}

void PLMDynamicMenuDelegate::becomeDelegateOf(platform::Menu& menu)
{
    // The lambda holds a plain this pointer, so the delegate has to be alive whenever a menu with
    // this handler opens.
    menu.setNeedsUpdateHandler([this](platform::Menu& opening) { menuNeedsUpdate(opening); });
}

// These counts must match the fixed items at the top of each menu. With 8 for GoTo, the items at 0
// to 7 survive and everything from index 8 on is replaced; a count too low would delete fixed
// commands, one too high would leave old entries behind.
int PLMDynamicMenuDelegate::numberOfKeptLeadingItems(Field field)
{
    switch (field) {
    case Field::AppendSelectionToDocument:
    case Field::PlumenerLink:
        return 2;
    case Field::GoTo:
        return 8;
    case Field::Collections:
        return 4;
    case Field::AddToCollection:
    case Field::Highlight:
        return 1;
    default:
        return 0;
    }
}

void PLMDynamicMenuDelegate::menuNeedsUpdate(platform::Menu& menu)
{
    // The shared pointer is held until the rebuild ends, so the raw pointer passed down stays
    // valid throughout.
    const std::shared_ptr<PLMProjectPort> project = m_projectProvider ? m_projectProvider() : nullptr;
    for (int index = 0; index < numberOfFields; ++index) {
        if (m_menus[size_t(index)] != &menu)
            continue;
        // A registered menu ends the search here, even when it is Help and nothing is done, so its
        // title is not tested against the prefix below.
        if (Field(index) != Field::Help)
            rebuild(Field(index), menu, project.get());
        return;
    }
    // Destination submenus are created during a rebuild and have no slot; the prefix in their
    // title is what tells them from other menus.
    if (menu.title().startsWith(copyToProjectPrefix))
        rebuildDestinationSubmenu(menu);
}

void PLMDynamicMenuDelegate::rebuild(Field field, platform::Menu& menu, PLMProjectPort* project)
{
    // Copy to Project, Highlight and the outliner columns are handled before the common trimming
    // because they still have something to show or reset without a project, and they clear their
    // own items.
    if (field == Field::CopyToProject) {
        rebuildCopyToProjectMenu(menu, project);
        return;
    }
    if (field == Field::Highlight) {
        rebuildHighlightMenu(menu, project);
        return;
    }
    if (field == Field::OutlinerColumns) {
        rebuildOutlinerColumnsMenu(menu, project);
        return;
    }
    // Trimming comes before the project test, so with no project open the menu shrinks to its
    // fixed items and no entry of a closed project remains.
    JXMenuAdditions::removeAllItemsFromIndex(menu, numberOfKeptLeadingItems(field));
    if (!project)
        return;
    switch (field) {
    case Field::AppendSelectionToDocument:
        appendItemsOf(menu,
            PLMProjectMenusPort::of(project)->binderMenuWithAction_target_favoritesName(
                plmcommand::appendSelectionToBinderDocument, nullptr, QStringLiteral("Append")));
        break;
    case Field::PlumenerLink:
        rebuildLinkMenu(menu, *project);
        break;
    case Field::GoTo:
        rebuildGoToMenu(menu, *project);
        break;
    case Field::GoToCollection:
    case Field::Collections:
    case Field::AddToCollection:
        rebuildCollectionMenu(field, menu, *project);
        break;
    case Field::QuickReference:
        appendItemsOf(menu,
            PLMProjectMenusPort::of(project)->binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
                plmcommand::openBinderDocumentAsQuickReference, nullptr, QString()));
        break;
    case Field::MoveTo:
        appendItemsOf(menu,
            PLMProjectMenusPort::of(project)->binderMenuWithAction_target_favoritesName(
                plmcommand::moveBinderDocumentsTo, nullptr, QStringLiteral("MoveTo")));
        break;
    case Field::CopyTo:
        appendItemsOf(menu,
            PLMProjectMenusPort::of(project)->binderMenuWithAction_target_favoritesName(
                plmcommand::copyBinderDocumentsTo, nullptr, QString()));
        break;
    case Field::ChangeIcon:
        appendItemsOf(menu, PLMProjectCustomIconsPort::of(project)->customIconsMenu());
        break;
    // The fields handled at the top of the method do not get this far, and menuNeedsUpdate does
    // not pass Help on.
    default:
        break;
    }
}

// Puts matches for the selected text ahead of the full binder menu. After the 2 kept items, a
// selection with three matches gives the heading, three items, a separator and then the binder;
// with no selection or no match the binder follows directly.
void PLMDynamicMenuDelegate::rebuildLinkMenu(platform::Menu& menu, PLMProjectPort& project)
{
    std::unique_ptr<platform::Menu> built
        = PLMProjectMenusPort::of(project).binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
            plmcommand::createPlumenerLink, nullptr, QString());
    const QString selected = m_selectedTextProvider ? m_selectedTextProvider() : QString();
    if (!selected.isEmpty()) {
        std::vector<std::unique_ptr<platform::MenuItem>> suggestions
            = PLMProjectMenusPort::of(project).plumenerLinkMenuItemsForTitle_withTarget(selected, nullptr);
        if (!suggestions.empty()) {
            // A heading without a command, the suggestions, a separator, then the whole binder.
            menu.addItem(platform::localized("Suggestions"));
            // release gives up the unique_ptr's ownership, so the vector does not delete the items
            // that are now in the menu.
            for (std::unique_ptr<platform::MenuItem>& suggestion : suggestions)
                menu.addItem(suggestion.release());
            menu.addSeparatorItem();
        }
    }
    appendItemsOf(menu, built);
}

void PLMDynamicMenuDelegate::rebuildGoToMenu(platform::Menu& menu, PLMProjectPort& project)
{
    QString tick;
    if (PLMMainWindowController* window = windowOf(project)) {
        if (const PLMDocumentViewController* editor = window->currentDocumentViewController()) {
            // A docked quick reference pane that has the focus takes precedence, so the tick
            // follows the document being worked in rather than the editor's main one. The
            // identifier stays empty when there is no window, editor or document.
            const PLMBinderDocumentPointer shown = editor->dockedQuickRefPaneHasFirstResponder()
                ? editor->dockedQuickReferenceBinderDocument()
                : editor->currentBinderDocument();
            tick = shown ? shown->uniqueID() : QString();
        }
    }
    appendItemsOf(menu, PLMProjectMenusPort::of(project).goToAndBookmarksMenuWithTickedDocumentUUID(tick));
}

void PLMDynamicMenuDelegate::rebuildCollectionMenu(Field field, platform::Menu& menu, PLMProjectPort& project)
{
    PLMMainWindowController* window = windowOf(project);
    const PLMCollectionsController* collections = window ? window->collectionsController() : nullptr;
    // The leading items are already trimmed at this point, so a project without a collections
    // controller shows just those.
    if (!collections)
        return;
    const PLMCollectionsController::CollectionList& list = collections->collections();
    if (field == Field::GoToCollection) {
        QString shownCollection;
        const PLMDocumentViewController* editor = window->currentDocumentViewController();
        // A tick is possible only while the editor shows a document that stands for a collection.
        // The collection object's identifier is preferred, and the one stored in the document
        // serves when that object cannot be had.
        if (const PLMBinderDocumentPointer current = editor ? editor->currentBinderDocument() : nullptr;
            current && current->isRepresentedCollectionType())
            shownCollection = current->representedCollection() ? current->representedCollection()->uniqueIdentifier()
                                                               : current->representedCollectionIdentifier();
        for (const PLMCollectionsController::CollectionPointer& collection : list) {
            if (!collection || collection->collectionType() == PLMCollection::BinderType)
                continue;
            platform::MenuItem* item = menu.addItem(collection->title(), plmcommand::goToCollection);
            item->setRepresentedObject(collection->uniqueIdentifier());
            item->setState(collection->uniqueIdentifier() == shownCollection ? platform::ControlState::On
                                                                             : platform::ControlState::Off);
            item->setImage(collectionImage(*collection, false));
        }
    } else if (field == Field::Collections) {
        // Returning before the separator avoids a dangling line under the fixed items.
        if (list.isEmpty())
            return;
        menu.addSeparatorItem();
        for (qsizetype index = 0; index < list.size(); ++index) {
            const PLMCollectionsController::CollectionPointer& collection = list.at(index);
            if (!collection)
                continue;
            platform::MenuItem* item = menu.addItem(collection->title(), plmcommand::showCollection);
            // The tag is the index in the collections list, not the position in the menu. Null
            // entries are skipped but still counted: a list of binder, null, search gives the tags
            // 0 and 2, which agree with selectedCollectionIndex.
            item->setTag(index);
            item->setState(index == collections->selectedCollectionIndex() ? platform::ControlState::On
                                                                           : platform::ControlState::Off);
            item->setImage(collectionImage(*collection, true));
        }
    } else {
        for (const PLMCollectionsController::CollectionPointer& collection : list) {
            // Only collections of the arbitrary type are offered as targets; the binder and the
            // search collections are passed over.
            if (!collection || collection->collectionType() != PLMCollection::ArbitraryType)
                continue;
            platform::MenuItem* item = menu.addItem(collection->title(), plmcommand::addToCollection);
            item->setRepresentedObject(collection->uniqueIdentifier());
            item->setImage(collectionImage(*collection, false));
        }
        // The leading item, a separator, then the collections.
        if (menu.numberOfItems() >= 2)
            menu.insertItem(platform::MenuItem::separatorItem(), 1);
    }
}

// Lists the other open projects, each with a submenu that stays empty until it opens. The submenu
// keeps no pointer to its project, just the path in its title, from which
// rebuildDestinationSubmenu finds the project again.
void PLMDynamicMenuDelegate::rebuildCopyToProjectMenu(platform::Menu& menu, const PLMProjectPort* project)
{
    menu.removeAllItems();
    const QList<std::shared_ptr<PLMProjectPort>> projects
        = m_documentsProvider ? m_documentsProvider() : QList<std::shared_ptr<PLMProjectPort>>();
    for (const std::shared_ptr<PLMProjectPort>& other : projects) {
        // The current project is no target for itself. When there is no current project, every
        // non-null one is listed.
        if (!other || other.get() == project)
            continue;
        const QString path = PLMProjectDocumentPort::of(other.get())->platformDocument().fileURL().toLocalFile();
        auto* submenu = new platform::Menu(copyToProjectPrefix + path);
        becomeDelegateOf(*submenu);
        platform::MenuItem* item = menu.addSubmenuItem(submenu);
        // Only the last suffix is cut off, so a file named "Novel.v2.ext" appears as "Novel.v2".
        item->setTitle(QFileInfo(path).completeBaseName());
        item->setImage(
            JXImageQuickLookAdditions::iconWithQuickLookPreviewOfFileAtPath_size_isIcon(path, QSizeF(16, 16), true));
    }
    if (menu.numberOfItems() == 0)
        menu.addItem(platform::localized("No Other Projects Open"));
}

void PLMDynamicMenuDelegate::rebuildDestinationSubmenu(platform::Menu& menu)
{
    menu.removeAllItems();
    // Removing the prefix leaves the path put there by rebuildCopyToProjectMenu. It is turned back
    // into a URL so that it can be compared with the open projects' file URLs.
    const QUrl url = QUrl::fromLocalFile(menu.title().mid(copyToProjectPrefix.size()));
    std::shared_ptr<PLMProjectPort> target;
    const QList<std::shared_ptr<PLMProjectPort>> projects
        = m_documentsProvider ? m_documentsProvider() : QList<std::shared_ptr<PLMProjectPort>>();
    for (const std::shared_ptr<PLMProjectPort>& project : projects) {
        if (project && PLMProjectDocumentPort::of(project.get())->platformDocument().fileURL() == url)
            target = project;
    }
    // A project closed since the submenu was made leaves it empty.
    if (!target)
        return;
    const platform::CommandId& action = plmcommand::copyBinderDocumentsToProject;
    // The folders last copied to in that project come first.
    if (PLMMainWindowController* window = windowOf(*target);
        window && !window->recentCopyToProjectFolders().isEmpty()) {
        menu.addItem(platform::localized("Recent"));
        for (const PLMBinderDocumentPointer& folder : window->recentCopyToProjectFolders()) {
            if (!folder)
                continue;
            platform::MenuItem* item = menu.addItem(folder->menuTitleForMainDocument(target.get()), action);
            item->setImage(PLMItemIconsPort::of(target.get())->iconForBinderDocument(folder));
            item->setIndentationLevel(1);
            // The folder's identifier travels with the identifier of its project, because the
            // folder belongs to the target and not to the project the command is given in. The
            // binder items below carry the same "Document" entry.
            item->setRepresentedObject(QVariantMap {{QStringLiteral("BinderUUID"), folder->uniqueID()},
                {QStringLiteral("Document"), PLMProjectModelsPort::of(target.get())->uniqueIdentifier()}});
        }
        menu.addSeparatorItem();
    }
    appendItemsOf(menu,
        PLMProjectMenusPort::of(target.get())
            ->binderMenuWithAction_target_representedObjectInfo(action, nullptr,
                QVariantMap {
                    {QStringLiteral("Document"), PLMProjectModelsPort::of(target.get())->uniqueIdentifier()}}));
}

// The heading and the row height item are present even without a project; the columns between them
// need one. Ticks are read from the window and its editor, so they are all off when there is no
// window.
void PLMDynamicMenuDelegate::rebuildOutlinerColumnsMenu(platform::Menu& menu, PLMProjectPort* project)
{
    menu.removeAllItems();
    platform::MenuItem* heading = menu.addItem(platform::localized("Columns"));
    heading->setEnabled(false);
    PLMMainWindowController* window = project ? windowOf(*project) : nullptr;
    const PLMDocumentViewController* editor = window ? window->currentDocumentViewController() : nullptr;
    if (project) {
        const std::unique_ptr<platform::Menu> columns = outlinerColumnsMenuOf(*project);
        const QList<platform::MenuItem*> items = columns ? columns->items() : QList<platform::MenuItem*>();
        for (qsizetype position = 0; position < items.size(); ++position) {
            JXMenuAdditions::addNewItems(menu, {items.at(position)});
            // The item just added is the last one. It has to be fetched from this menu, since
            // changes to the source item would be lost with the temporary column menu.
            platform::MenuItem* copy = menu.itemAtIndex(menu.numberOfItems() - 1);
            // Separators take no state or indentation, but the loop still counts them in position.
            if (copy->isSeparator())
                continue;
            const QString identifier = copy->representedObject().toString();
            // Adding 1 to the level sets the columns under the heading and keeps their nesting:
            // level 0 becomes 1 and an option at level 1 becomes 2. The padding column keeps its
            // level.
            if (identifier != PLMOutlinerPaddingColumnIdentifier)
                copy->setIndentationLevel(copy->indentationLevel() + 1);
            // The positions of the title's and the keywords' options in the column menu the project builds.
            bool on = false;
            if (window) {
                // Positions refer to the source menu, not to this one, where the heading shifts
                // everything by one: source position 1 sits at index 2 here. Reordering the column
                // menu means changing these cases too.
                switch (position) {
                case 1:
                    on = window->currentOutlinerShowsSynopsesWithTitles();
                    break;
                case 2:
                    // The window reports hidden icons while the item stands for shown ones, hence
                    // the negation.
                    on = !window->currentOutlinerHidesIcons();
                    break;
                case 3:
                    on = window->currentOutlinerShowsNumbersWithTitles();
                    break;
                case 8:
                    on = window->currentOutlinerShowsKeywordsAsColorChips();
                    break;
                default:
                    on = editor && editor->isOutlinerColumnWithIdentifierVisible(identifier);
                    break;
                }
            }
            copy->setState(on ? platform::ControlState::On : platform::ControlState::Off);
        }
    }
    platform::MenuItem* fixed
        = menu.addItem(platform::localized("Use Fixed Row Height"), plmcommand::toggleOutlinerUsesFixedHeightRows);
    fixed->setState(
        editor && editor->outlinerUsesFixedHeightRows() ? platform::ControlState::On : platform::ControlState::Off);
}

// Refreshes the first item's colour on every opening, but lists the selectable colours only while
// a text view has the focus.
void PLMDynamicMenuDelegate::rebuildHighlightMenu(platform::Menu& menu, PLMProjectPort* project)
{
    // The colour the first item applies: the key window's (its format bar's) while a text view has the focus,
    // else the focused editor's view's, else yellow.
    auto* textView = dynamic_cast<JXBaseTextView*>(QApplication::focusWidget());
    PLMMainWindowController* window = project ? windowOf(*project) : nullptr;
    QColor color;
    if (m_highlightColorProvider)
        color = m_highlightColorProvider();
    else if (textView && window)
        color = window->currentHighlightColor();
    else if (const PLMDocumentViewController* editor = window ? window->currentDocumentViewController() : nullptr;
             editor && editor->currentView()) {
        const QVariant answer = editor->currentView()->property("currentHighlightColor");
        // A view without this property answers with an invalid QVariant, which leaves the colour
        // invalid and leads to the yellow below.
        if (answer.canConvert<QColor>())
            color = answer.value<QColor>();
    }
    if (!color.isValid())
        color = QColor(Qt::yellow);
    // The first item belongs to the menu and is updated in place; an empty menu has none, and the
    // colour is then not shown anywhere.
    if (platform::MenuItem* first = menu.itemAtIndex(0)) {
        first->setRepresentedObject(color);
        first->setImage(JXBaseTextView::colorIconForMenuItem_inView(*first, nullptr));
    }
    // Trimming precedes the focus test, so colours from an earlier opening do not linger once the
    // text view has lost the focus.
    JXMenuAdditions::removeAllItemsFromIndex(menu, 1);
    if (!textView)
        return;
    const std::unique_ptr<platform::Menu> colors(
        JXBaseTextView::submenuForChangingColorsWithTarget_isBackgroundColorMenu(nullptr, true));
    if (colors)
        JXMenuAdditions::addNewItems(menu, colors->items());
}
