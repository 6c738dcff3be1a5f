// The binder context menu of a real project window as it opens: its metadata submenus built from the
// project and applied to the sidebar selection, and the entries that follow the selection and the other
// open projects.

#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"

namespace {

// Separators come back from menuEntryTitles as "-", so the expected lists below pin where a
// separator stands as well as the order of the entries.
QStringList entryTitles(const platform::Menu& menu)
{
    return menuEntryTitles(menu);
}

// Gathers titles in menu order. An entry in any state other than On is left out, so comparing with
// a one-element list proves both that the right entry is ticked and that no second one is.
QStringList tickedIn(const platform::Menu& menu)
{
    QStringList ticked;
    for (const platform::MenuItem* item : menu.items()) {
        if (item->state() == platform::ControlState::On)
            ticked << item->title();
    }
    return ticked;
}

// Builds the metadata description of one list field. Option ids count up from 10 by position, so
// {"Calm", ""} yields ids 10 and 11. An empty title or option name is passed on unchanged, which
// lets a test see the fallback name the menu puts in its place.
QVariantMap listField(const QString& identifier, const QString& title, const QStringList& options)
{
    QVariantList entries;
    for (qsizetype i = 0; i < options.size(); ++i)
        entries << QVariantMap {
            {PLMCustomMetaDataListItemIDKey, qint64(10 + i)}, {PLMCustomMetaDataListItemNameKey, options.at(i)}};
    return {{PLMCustomMetaDataIdentifierKey, identifier}, {PLMCustomMetaDataTitleKey, title},
        {PLMCustomMetaDataTypeKey, 2}, {PLMCustomMetaDataListNoneItemNameKey, QStringLiteral("None")},
        {PLMCustomMetaDataListOptionsKey, entries}};
}

} // namespace

// The accessors dereference what the window controller hands out, so a test has to call
// openWindow() before it uses any of them.
class BinderContextMenuTest : public ProjectWindowTest {
protected:
    platform::Menu& binderMenu() const { return *controller->binderMenu(); }
    PLMMetadataMenus& metadata() const { return *controller->metadataMenus(); }
    // The focus moves before the selection is made, and the queued events are then run, so
    // whatever reacts to either change has settled before a menu is read. The menus do not refresh
    // here; a test calls update() itself, as an opening menu would.
    void focusBinder(const QStringList& names)
    {
        binder().setFocus();
        selectInBinder(names);
        QApplication::processEvents();
    }
};

// Walks one menu through three selections, a leaf, two leaves and a folder, and then applies a
// type. The default type set on the chapter at the start is what the first and third parts look
// for.
TEST_F(BinderContextMenuTest, SectionTypeMenuTakesItsShapeFromTheSelectionAndNamesTheDecidingAncestor)
{
    openWindow();
    const QVariantList types = document->sectionTypes();
    ASSERT_FALSE(types.isEmpty());
    const QString firstType = types.first().toMap().value(PLMSectionTypeIdentifierKey).toString();
    // Takes parallel lists: one type for one unique ID. It makes "Chapter" the ancestor that
    // decides the type of the scenes below it, without giving the scenes a type of their own.
    document->setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
        {firstType}, {uuids[QStringLiteral("Chapter")]});
    platform::Menu& menu = metadata().sectionTypeMenu();

    // A scene is a leaf: no default subdocument part; its structure-based type comes from the chapter.
    focusBinder({QStringLiteral("s1")});
    menu.update();
    QStringList titles = entryTitles(menu);
    EXPECT_EQ(titles.first(), QStringLiteral("Structure-Based (from \"Chapter\")"));
    EXPECT_FALSE(titles.contains(QStringLiteral("Default Subdocument Type")));
    // With three section types this is 2 + 3 + 2 = 7 entries. A leftover subdocument part from an
    // earlier fill would raise the count.
    EXPECT_EQ(titles.size(), 2 + types.size() + 2); // structure, separator, the types, the fixed two
    // s1 has no type of its own, so the structure-based entry carries the tick even though the
    // chapter's default resolves to a concrete type.
    EXPECT_EQ(tickedIn(menu), QStringList {titles.first()});

    // Two items: the plain title.
    focusBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    menu.update();
    EXPECT_EQ(entryTitles(menu).first(), QStringLiteral("Structure-Based"));

    // A folder: the heading and indented copies that carry tag -2; the chapter's own default is ticked.
    focusBinder({QStringLiteral("Chapter")});
    menu.update();
    titles = entryTitles(menu);
    // indexOf gives -1 when the title is not found. Asserting a value above zero rules that out
    // and also keeps heading - 1 a valid index for the separator check.
    const int heading = int(titles.indexOf(QStringLiteral("Default Subdocument Type")));
    ASSERT_GT(heading, 0);
    EXPECT_EQ(titles.at(heading - 1), QStringLiteral("-"));
    const QList<platform::MenuItem*> items = menu.items();
    // Counts everything up to and including the heading, then the structure-based copy, the types
    // and the two fixed entries. With three types the upper part fills 0 to 6, the separator is 7
    // and the heading 8, so the total is 8 + 1 + 1 + 3 + 2 = 15.
    EXPECT_EQ(items.size(), heading + 1 + 1 + types.size() + 2);
    // The structure-based copy sits at heading + 1, so heading + 2 is the copy of the first type,
    // the one set as the chapter's default above.
    const platform::MenuItem* defaultCopy = items.at(heading + 2);
    EXPECT_EQ(defaultCopy->tag(), -2);
    EXPECT_EQ(defaultCopy->indentationLevel(), 1);
    EXPECT_EQ(defaultCopy->representedObject().toString(), firstType);
    EXPECT_EQ(defaultCopy->state(), platform::ControlState::On);
    EXPECT_EQ(items.at(heading + 1)->state(), platform::ControlState::Off);

    // Choosing a type for the two scenes is one undo step.
    focusBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    menu.update();
    // Index 0 is the structure-based entry and index 1 the separator, so index 2 is the first
    // section type.
    platform::MenuItem* type = menu.items().at(2);
    ASSERT_TRUE(type->performAction());
    EXPECT_EQ(item(QStringLiteral("s1"))->sectionType(), firstType);
    EXPECT_EQ(item(QStringLiteral("s2"))->sectionType(), firstType);
    // A single undo has to clear both scenes. If each item had registered its own step, one of
    // them would still hold firstType here.
    document->undoManager()->undo();
    EXPECT_TRUE(item(QStringLiteral("s1"))->sectionType().isEmpty());
    EXPECT_TRUE(item(QStringLiteral("s2"))->sectionType().isEmpty());
}

// Checks the label menu against the project's label list, first for its shape, then for the root
// folders, then for ordinary items, and last for changes to the label title and the list itself.
TEST_F(BinderContextMenuTest, LabelAndStatusEntriesFollowTheProjectAndOnlyTheirSettingsEntryServesTheRoots)
{
    openWindow();
    platform::Menu& labels = metadata().labelMenu();
    const QVariantList labelList = document->labelList();
    // Two entries come on top of the labels; the settings entry, found by tag -2 further down, is
    // one of them.
    ASSERT_EQ(labels.numberOfItems(), labelList.size() + 2);
    EXPECT_EQ(labels.itemAtIndex(1)->title(), labelList.at(1).toMap().value(QStringLiteral("PLMLabelName")).toString());
    EXPECT_FALSE(labels.itemAtIndex(1)->image().isNull());
    // The context menu holds this very menu object as its submenu, so updating labels directly
    // exercises what the user sees under the entry with tag 300.
    EXPECT_EQ(binderMenu().itemWithTag(300)->submenu(), &labels);

    // The roots alone: the labels are off, their settings entry stays on.
    focusBinder({QStringLiteral("Draft"), QStringLiteral("Research")});
    labels.update();
    EXPECT_FALSE(labels.itemAtIndex(1)->isEnabled());
    EXPECT_TRUE(labels.itemWithTag(-2)->isEnabled());
    // Here the entry is validated directly instead of through a menu update; with just the roots
    // selected it has to refuse.
    EXPECT_FALSE(metadata().sectionTypeMenu().itemAtIndex(0)->validate());

    focusBinder({QStringLiteral("s3"), QStringLiteral("a")});
    labels.update();
    // Neither item has a label yet, so the first entry is the one ticked for both.
    EXPECT_EQ(tickedIn(labels), QStringList {labels.itemAtIndex(0)->title()});
    platform::MenuItem* second = labels.itemAtIndex(2);
    ASSERT_TRUE(second->performAction());
    // A label entry carries the label's identifier as its tag, and choosing it writes that value
    // to each selected item. Comparing with the tag keeps the test independent of the identifiers
    // in the project.
    EXPECT_EQ(item(QStringLiteral("s3"))->label(), second->tag());
    EXPECT_EQ(item(QStringLiteral("a"))->label(), second->tag());
    labels.update();
    EXPECT_EQ(tickedIn(labels), QStringList {second->title()});

    // The project's new label field name titles the context menu entry as it opens; a new list rebuilds.
    document->setLabelTitle(QStringLiteral("Point of View"));
    binderMenu().update();
    EXPECT_EQ(binderMenu().itemWithTag(300)->title(), QStringLiteral("Point of View"));
    // Three labels plus the two extra entries make the 5 awaited next. The rebuild is waited for
    // through the event loop, because it need not have happened when setLabelList returns.
    document->setLabelList(labelList.mid(0, 3));
    ASSERT_TRUE(waitUntil([&] { return labels.numberOfItems() == 5; }));
}

TEST_F(BinderContextMenuTest, CustomListFieldsComeAndGoAfterTheStatusEntry)
{
    openWindow();
    platform::Menu& menu = binderMenu();
    EXPECT_EQ(metadata().customMetaDataMenuItem(), nullptr);
    // Remembered before any field exists. The custom entry is inserted after the status entry, so
    // this index stays valid and status + 1 is the place to look throughout the test.
    const int status = menu.indexOfItemWithTag(400);

    // The second option has an empty name on purpose: the menu has to show it as "Option 2",
    // numbered by its position counted from one.
    QVariantMap mood = listField(QStringLiteral("mood"), QStringLiteral("Mood"), {QStringLiteral("Calm"), QString()});
    document->setCustomMetaDataList({mood});
    ASSERT_TRUE(waitUntil([&] { return metadata().customMetaDataMenuItem() != nullptr; }));
    platform::MenuItem* field = metadata().customMetaDataMenuItem();
    EXPECT_EQ(menu.itemAtIndex(status + 1), field);
    EXPECT_EQ(field->title(), QStringLiteral("Mood"));
    platform::Menu& options = *field->submenu();
    EXPECT_EQ(entryTitles(options),
        QStringList({QStringLiteral("None"), QStringLiteral("Calm"), QStringLiteral("Option 2"), QStringLiteral("-"),
            QStringLiteral("Edit...")}));

    // A choice goes to the selection and is ticked at the next opening; an item without a value ticks None.
    focusBinder({QStringLiteral("s4")});
    ASSERT_TRUE(options.itemAtIndex(1)->performAction());
    // Index 1 in the menu is "Calm", since "None" comes first, and listField gave the first option
    // the id 10. The stored value is that id, not the title or the menu position.
    EXPECT_EQ(item(QStringLiteral("s4"))->tagForCustomMetaDataKey_metaDataInfo(QStringLiteral("mood"), mood), 10);
    options.update();
    EXPECT_EQ(tickedIn(options), QStringList {QStringLiteral("Calm")});
    focusBinder({QStringLiteral("s5")});
    options.update();
    EXPECT_EQ(tickedIn(options), QStringList {QStringLiteral("None")});

    // Two fields: one "Other Metadata" entry with a submenu each; none: the entry goes.
    document->setCustomMetaDataList({mood, listField(QStringLiteral("place"), QString(), {QStringLiteral("Home")}),
        QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("notes")}, {PLMCustomMetaDataTypeKey, 0}}});
    ASSERT_TRUE(
        waitUntil([&] { return metadata().customMetaDataMenuItem()->title() == QStringLiteral("Other Metadata"); }));
    // Fetched again because the list of fields has changed and the entry with it; the pointer
    // taken for the single field is not relied on any longer.
    field = metadata().customMetaDataMenuItem();
    // The field "notes" has type 0 and is no list, so it gets no submenu and does not appear. The
    // field "place" has an empty title and is shown as "Custom Metadata".
    EXPECT_EQ(entryTitles(*field->submenu()), QStringList({QStringLiteral("Mood"), QStringLiteral("Custom Metadata")}));
    EXPECT_EQ(menu.indexOfItem(field), status + 1);
    document->setCustomMetaDataList({});
    ASSERT_TRUE(waitUntil([&] { return metadata().customMetaDataMenuItem() == nullptr; }));
    // With the entry gone, its neighbour moves up to status + 1. Finding the section type menu
    // there shows that no empty entry or stray separator was left behind.
    EXPECT_EQ(menu.itemAtIndex(status + 1)->submenu(), &metadata().sectionTypeMenu());
}

// Checks entries that are retitled, shown, added or removed on each update, depending on the
// selected item, the modifier keys held and the project's collections.
TEST_F(BinderContextMenuTest, EntriesFollowTheSelectionCollectionsAndModifierKeys)
{
    openWindow();
    platform::Menu& menu = binderMenu();
    focusBinder({QStringLiteral("s1")});
    menu.update();
    EXPECT_EQ(menu.itemWithTag(100)->title(), QStringLiteral("Convert to Folder"));
    EXPECT_TRUE(menu.itemWithTag(750)->isVisible());
    EXPECT_FALSE(menu.itemWithTag(751)->isVisible());
    EXPECT_EQ(menu.itemWithTag(321), nullptr);
    focusBinder({QStringLiteral("Chapter")});
    menu.update();
    EXPECT_EQ(menu.itemWithTag(100)->title(), QStringLiteral("Convert to File"));

    // Ctrl+Shift offers the file manager entry right after its anchor, once however often the menu opens;
    // it shows the item's text file in its folder of the package (the recording opener gets the folder).
    controller->setModifierFlagsSource([] { return platform::ModifierFlag::Command | platform::ModifierFlag::Shift; });
    menu.update();
    menu.update();
    ASSERT_NE(menu.itemWithTag(321), nullptr);
    EXPECT_EQ(menu.indexOfItemWithTag(321), menu.indexOfItemWithTag(320) + 1);
    EXPECT_EQ(menu.itemWithTag(321)->title(), QStringLiteral("Show in File Manager"));
    int reveals = 0;
    // The comparison counts as 0 or 1, so the sum is the number of entries with tag 321 after two
    // updates in a row.
    for (const platform::MenuItem* entry : menu.items())
        reveals += entry->tag() == 321;
    EXPECT_EQ(reveals, 1);
    QList<QUrl> opened;
    // The comma expression records the URL and then reports success, so no real file manager
    // starts. The lambda holds a reference to the local list, which is why the opener is cleared
    // as soon as the action has run.
    platform::Workspace::setURLOpener([&](const QUrl& url) { return opened.append(url), true; });
    // The selection changes without another menu update, so the action has to read the selection
    // when it is performed and not when the menu was filled.
    focusBinder({QStringLiteral("s2")});
    EXPECT_TRUE(menu.itemWithTag(321)->performAction());
    platform::Workspace::setURLOpener({});
    ASSERT_EQ(opened.size(), 1);
    // Both paths are made canonical, because a temporary folder may be reached through a symbolic
    // link and plain strings could then differ for the same folder.
    EXPECT_EQ(QDir(opened.first().toLocalFile()).canonicalPath(),
        QDir(QDir(document->dataFolderPath()).filePath(uuids[QStringLiteral("s2")])).canonicalPath());
    controller->setModifierFlagsSource([] { return quint64(0); });
    menu.update();
    EXPECT_EQ(menu.itemWithTag(321), nullptr);

    // No arbitrary collection: the fixed entry alone; with one, a separator after it.
    platform::Menu* collections = nullptr;
    for (platform::MenuItem* entry : menu.items()) {
        if (entry->title() == QStringLiteral("Add to Collection"))
            collections = entry->submenu();
    }
    ASSERT_NE(collections, nullptr);
    collections->update();
    collections->update();
    EXPECT_EQ(entryTitles(*collections), QStringList {QStringLiteral("New Collection")});
    // The saved search collection is added first but is expected in no list below: items can be
    // added by hand just to the regular one, "Kept".
    auto saved = PLMCollection::initSavedSearchCollection();
    controller->collectionsController()->addCollection(saved);
    auto regular = PLMCollection::initRegularCollection();
    regular->setTitle(QStringLiteral("Kept"));
    controller->collectionsController()->addCollection(regular);
    collections->update();
    collections->update();
    EXPECT_EQ(entryTitles(*collections),
        QStringList({QStringLiteral("New Collection"), QStringLiteral("-"), QStringLiteral("Kept")}));
    // The entry refers to its collection by unique identifier, so two collections with the same
    // title would still be told apart.
    EXPECT_EQ(collections->itemAtIndex(2)->representedObject().toString(), regular->uniqueIdentifier());
}

// Uses two real projects registered with the shared document controller. That controller and the
// remembered destination URL outlive the test, so both documents are removed and the URL is
// cleared at the end.
TEST_F(BinderContextMenuTest, CopyAgainNamesOnlyAnotherOpenProjectWithARecentFolder)
{
    openWindow();
    platform::DocumentController& documents = platform::DocumentController::shared();
    documents.addDocument(document);
    // Each call updates the menu before counting. Two calls in a row therefore also check that a
    // second opening does not add a second entry.
    auto countAgain = [&] {
        int count = 0;
        binderMenu().update();
        for (const platform::MenuItem* entry : binderMenu().items())
            count += entry->actionName() == platform::CommandId {u"copyBinderDocumentsToProjectBinderAction"};
        return count;
    };
    // This project as the last destination: no entry.
    controller->addRecentCopyToProjectFolder(item(QStringLiteral("Part")));
    PLMRecentCopyToProject::setRecentCopyToProjectURL(document->fileURL());
    EXPECT_EQ(countAgain(), 0);

    // Another open project with a recent folder: one entry after the copy-to-project entry, however often
    // the menu opens; once that project is closed, none.
    QTemporaryDir otherFolder;
    documenttest::ProjectBuilder builder(otherFolder.filePath(QStringLiteral("Other.plum")));
    builder.write();
    auto other = std::make_shared<PLMMainDocument>();
    platform::Error error;
    ASSERT_TRUE(other->readFromURL(QUrl::fromLocalFile(builder.path), PLMProjectDocumentType, &error));
    // The maker is a global hook that is needed just while other creates its window controller, so
    // it is reset right after.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    other->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    auto* otherWindow = dynamic_cast<PLMMainWindowController*>(other->mainWindowController().get());
    ASSERT_TRUE(otherWindow);
    otherWindow->window();
    documents.addDocument(other);
    PLMRecentCopyToProject::setRecentCopyToProjectURL(other->fileURL());
    // The destination URL alone is not enough: the other window must also remember a folder, which
    // the next line adds.
    EXPECT_EQ(countAgain(), 0); // no folder remembered there yet
    otherWindow->addRecentCopyToProjectFolder(other->binderController()->draftFolder());
    EXPECT_EQ(countAgain(), 1);
    EXPECT_EQ(countAgain(), 1);
    const int anchor = binderMenu().indexOfItemWithTag(710);
    EXPECT_EQ(binderMenu().itemAtIndex(anchor + 1)->title(), QStringLiteral("Copy to \"Other.plum\" Again"));
    // The entry carries the target folder's unique ID in its represented object; that is the draft
    // folder just remembered in the other window.
    EXPECT_EQ(binderMenu().itemAtIndex(anchor + 1)->representedObject().toMap().value(QStringLiteral("BinderUUID")),
        other->binderController()->draftFolder()->uniqueID());

    // The copy-to-project submenu lists the other project, by name.
    platform::Menu* projects = binderMenu().itemWithTag(710)->submenu();
    projects->update();
    EXPECT_EQ(entryTitles(*projects), QStringList {QStringLiteral("Other")});
    // The submenu's title encodes the project as a fixed prefix plus its path. The modifier-key
    // check below recognises the copy-to menu by this same title.
    EXPECT_EQ(projects->itemAtIndex(0)->submenu()->title(), QStringLiteral("[COPY_TO_PROJECT]:") + builder.path);

    // Option and Command over the binder give the copy-to menu of the project last copied to; Option alone
    // the icons.
    focusBinder({QStringLiteral("Part")});
    PLMBinderController& binderController = *PLMBinderController::of(document->binderController());
    const platform::IndexSet rows = binder().selectedRowIndexes();
    QMenu* copyTo
        = binderController.menuForRows(rows, platform::ModifierFlag::Option | platform::ModifierFlag::Command);
    ASSERT_TRUE(copyTo);
    EXPECT_EQ(copyTo->title(), QStringLiteral("[COPY_TO_PROJECT]:") + builder.path);
    EXPECT_NE(binderController.menuForRows(rows, platform::ModifierFlag::Option), copyTo);

    // Closing the document and taking it off the shared controller's list are separate steps;
    // after both, the "Again" entry and the project list must have dropped it.
    other->close();
    documents.removeDocument(other.get());
    EXPECT_EQ(countAgain(), 0);
    projects->update();
    EXPECT_EQ(entryTitles(*projects), QStringList {QStringLiteral("No Other Projects Open")});
    documents.removeDocument(document.get());
    PLMRecentCopyToProject::setRecentCopyToProjectURL({});
}

TEST_F(BinderContextMenuTest, TheToolbarAddMenuKeepsItsFixedEntriesAroundTheTemplatesHoweverOftenItOpens)
{
    openWindow();
    platform::Menu* add
        = controller->windowToolbar().toolbarPlatformMenu(QStringLiteral("PLMToolbarAddItemIdentifier"));
    ASSERT_NE(add, nullptr);
    // Taken before any update, as the reference for the four entries that have to survive every
    // refill.
    const QStringList fixed = entryTitles(*add);
    ASSERT_EQ(fixed.size(), 4);
    add->update();
    EXPECT_EQ(entryTitles(*add), fixed); // no templates folder: nothing between them
    // Turns the ordinary folder "Part" into the templates folder. Its children "a" and "b" then
    // appear as templates, after a separator and between the second and third fixed entries.
    PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID = uuids[QStringLiteral("Part")];
    for (int opening = 0; opening < 5; ++opening)
        add->update();
    EXPECT_EQ(entryTitles(*add),
        QStringList({fixed.at(0), fixed.at(1), QStringLiteral("-"), QStringLiteral("a"), QStringLiteral("b"),
            fixed.at(2), fixed.at(3)}));

    platform::Menu* search
        = controller->windowToolbar().toolbarPlatformMenu(QStringLiteral("PLMToolbarSearchItemIdentifier"));
    ASSERT_NE(search, nullptr);
    search->update();
    EXPECT_EQ(search->itemAtIndex(0)->title(), QStringLiteral("Search in Project"));
}

// Needs no window, since fillLayoutsMenu is static and receives everything it uses. The table
// covers the combinations of shown or hidden built-in layouts with and without saved ones.
TEST(ToolbarLayoutsMenu, ListsBuiltInThenSavedLayoutsOrOffersToManageThem)
{
    // Makes fresh items on every call, because the unique pointers hand ownership over to the menu
    // being filled. The title "Off" marks an item as disabled, so the test can see whether that
    // state survives.
    auto layouts = [](const QStringList& titles) {
        std::vector<std::unique_ptr<platform::MenuItem>> items;
        for (const QString& title : titles) {
            items.push_back(std::make_unique<platform::MenuItem>(title, platform::CommandId {u"loadSelectedLayout"}));
            items.back()->setEnabled(title != u"Off");
        }
        return items;
    };
    // The built-in layouts are passed even when showsBuiltIn is false; the expected titles then
    // show that they are ignored. The separator is expected just when both groups have entries.
    struct Case {
        bool showsBuiltIn;
        QStringList builtIn;
        QStringList saved;
        QStringList expected;
    };
    const Case cases[] = {
        {false, {QStringLiteral("Plain")}, {}, {QStringLiteral("Manage Layouts...")}},
        {true, {QStringLiteral("Plain"), QStringLiteral("Wide")}, {},
            {QStringLiteral("Plain"), QStringLiteral("Wide")}},
        {true, {QStringLiteral("Plain")}, {QStringLiteral("Mine")},
            {QStringLiteral("Plain"), QStringLiteral("-"), QStringLiteral("Mine")}},
        {false, {QStringLiteral("Plain")}, {QStringLiteral("Mine"), QStringLiteral("Off")},
            {QStringLiteral("Mine"), QStringLiteral("Off")}},
    };
    platform::Menu menu;
    platform::Responder target;
    for (const Case& c : cases) {
        // Filled twice: nothing stays from before.
        PLMWindowToolbar::fillLayoutsMenu(menu, c.showsBuiltIn, layouts(c.builtIn), layouts(c.saved), &target);
        PLMWindowToolbar::fillLayoutsMenu(menu, c.showsBuiltIn, layouts(c.builtIn), layouts(c.saved), &target);
        EXPECT_EQ(entryTitles(menu), c.expected) << c.expected.join(u',').toStdString();
        for (const platform::MenuItem* entry : menu.items()) {
            // Separators and "Manage Layouts..." have other actions and are skipped; the target
            // and the enabled state are checked on the layout entries alone.
            if (entry->actionName() == platform::CommandId {u"loadSelectedLayout"}) {
                EXPECT_EQ(entry->target(), &target);
                EXPECT_EQ(entry->isEnabled(), entry->title() != u"Off");
            }
        }
    }
}

// Goes through three toolbar menus in turn. Each is updated after a change in the focused editor,
// its text or the settings, since the entries are compared with the state at that moment.
TEST_F(BinderContextMenuTest, ToolbarMenusFollowTheFocusedEditorItsTextAndTheLayoutsOnOffer)
{
    openWindow();
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    platform::Menu* modes
        = controller->windowToolbar().toolbarPlatformMenu(QStringLiteral("PLMToolbarViewModeItemIdentifier"));
    ASSERT_NE(modes, nullptr);
    auto ticked = [&] {
        QList<qint64> tags;
        for (const platform::MenuItem* entry : modes->items()) {
            if (entry->state() == platform::ControlState::On)
                tags << entry->tag();
        }
        return tags;
    };
    pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
    // Mode 3 corresponds to the entry tagged 103, which is the one expected to be ticked for the
    // folder.
    pane.setEditorViewMode(3);
    pane.makeCurrentViewFirstResponder();
    QApplication::processEvents();
    modes->update();
    EXPECT_EQ(modes->itemWithTag(101)->title(), QStringLiteral("Plumenings"));
    EXPECT_EQ(ticked(), QList<qint64> {103});
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    modes->update();
    EXPECT_EQ(modes->itemWithTag(101)->title(), QStringLiteral("Document"));
    // The mode was not set again after switching to the single text, yet the tick moves to 101, so
    // the menu follows what the editor now shows.
    EXPECT_EQ(ticked(), QList<qint64> {101});

    // The insert menu reads the text that would take the command.
    pane.firstTextView()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    platform::Menu* insert
        = controller->windowToolbar().toolbarPlatformMenu(QStringLiteral("PLMToolbarInsertItemIdentifier"));
    ASSERT_NE(insert, nullptr);
    // Finds an entry by its action, because its title is what changes. Without a match it returns
    // an empty string, which fails the title comparisons.
    auto titleOf = [](const platform::Menu& menu, const QString& action) {
        for (const platform::MenuItem* entry : menu.items()) {
            if (entry->actionName().name() == action)
                return entry->title();
        }
        return QString();
    };
    insert->update();
    EXPECT_EQ(titleOf(*insert, QStringLiteral("orderFrontLinkPanel")), QStringLiteral("Add Link"));
    // The link goes into the typing attributes and no text is inserted, so the changed title shows
    // that the menu reads the attributes at the insertion point.
    platform::Attributes typing = pane.firstTextView()->typingAttributes();
    typing.insert(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org")));
    pane.firstTextView()->setTypingAttributes(typing);
    insert->update();
    EXPECT_EQ(titleOf(*insert, QStringLiteral("orderFrontLinkPanel")), QStringLiteral("Edit Link"));
    EXPECT_EQ(insert->indexOfItemWithTag(10), -1); // no equation editor here

    // View options: the ruler's title, and the layouts entry only while layouts are offered.
    platform::Menu* options
        = controller->windowToolbar().toolbarPlatformMenu(QStringLiteral("PLMToolbarViewOptionsItemIdentifier"));
    ASSERT_NE(options, nullptr);
    pane.firstTextView()->setRulerVisible(true);
    options->update();
    EXPECT_EQ(titleOf(*options, QStringLiteral("toggleRuler")), QStringLiteral("Hide Ruler"));
    pane.firstTextView()->setRulerVisible(false);
    options->update();
    EXPECT_EQ(titleOf(*options, QStringLiteral("toggleRuler")), QStringLiteral("Show Ruler"));
    // Counted before built-in layouts are offered. The separator then lands at index fixed and the
    // layouts submenu at fixed + 1; updating twice shows that the pair is not added again.
    const int fixed = options->numberOfItems();
    setDefault(QStringLiteral("PLMShowsBuiltInLayouts"), true);
    options->update();
    options->update();
    ASSERT_EQ(options->numberOfItems(), fixed + 2);
    EXPECT_TRUE(options->itemAtIndex(fixed)->isSeparator());
    EXPECT_NE(options->itemAtIndex(fixed + 1)->submenu(), nullptr);
    // Saved layouts are a reason of their own to offer the submenu, so its removal can be expected
    // just when the application has none.
    if (!PLMAppDelegate::hasLayouts()) {
        setDefault(QStringLiteral("PLMShowsBuiltInLayouts"), false);
        options->update();
        EXPECT_EQ(options->numberOfItems(), fixed);
    }
}

// Compares the menu given for the Trash alone with the one for other rows, and checks that its
// single entry depends on the Trash having contents.
TEST_F(BinderContextMenuTest, TheTrashAloneHasItsOwnMenuWithoutRenameDuplicateOrLabel)
{
    openWindow();
    PLMBinderController& binderItems = *controller->binderController();
    const PLMBinderDocumentPointer trash = binderItems.trashFolder();
    binder().setFocus();
    binder().selectRowIndexes(platform::IndexSet {qsizetype(binder().rowForItem(trash))});
    // menuForRows returns a plain QMenu pointer, so the cast is needed to reach the titles and
    // update(). The second argument is the modifier flags, with 0 for no keys held.
    auto* menu = dynamic_cast<platform::Menu*>(binderItems.menuForRows(binder().selectedRowIndexes(), 0));
    ASSERT_TRUE(menu);
    EXPECT_NE(menu, &binderMenu());
    menu->update();
    EXPECT_EQ(entryTitles(*menu), QStringList {QStringLiteral("Empty Trash")});
    // Offered once the Trash holds something.
    EXPECT_FALSE(menu->itemAtIndex(0)->isEnabled());
    focusBinder({QStringLiteral("s1")});
    controller->deleteSelectedItems();
    ASSERT_EQ(trash->childCount(), 1);
    // focusBinder moved the selection to s1 for the deletion, so the Trash is selected again
    // before its menu is updated. The row is looked up anew because removing s1 may have shifted
    // it.
    binder().selectRowIndexes(platform::IndexSet {qsizetype(binder().rowForItem(trash))});
    menu->update();
    EXPECT_TRUE(menu->itemAtIndex(0)->isEnabled());

    // Any other selection, the Trash among others included, gets the binder menu with its item commands.
    for (const QStringList& names : {QStringList {QStringLiteral("s2")}, QStringList {QStringLiteral("Draft")}}) {
        focusBinder(names);
        EXPECT_EQ(binderItems.menuForRows(binder().selectedRowIndexes(), 0), &binderMenu());
    }
    EXPECT_TRUE(entryTitles(binderMenu()).contains(QStringLiteral("Rename")));
}
