// Menus of binder items built by an opened project: their structure as text (titles, ticks, submenus,
// headings, separators), represented objects, lazily drawn icons and the bookmark section with its clean-up.

#include "DocumentTestSupport.h"

#include <QTimeZone>

#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/document/PLMBinderIconBuildingMenuDelegate.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace bindermenustest {

// One line per item: indentation by depth, "---" for separators, "*" for a ticked item, "(i)" for an item
// with an image, ">" before a submenu's lines.
void appendMenuText(const platform::Menu& menu, int depth, bool images, QStringList& lines)
{
    // Asking for the items also fills a submenu that is still pending, so writing out a menu opens
    // up its whole tree. Checks on what has not been filled yet must come before it.
    for (const platform::MenuItem* item : menu.items()) {
        QString line = QString(depth * 2, u' ');
        if (item->isSeparator()) {
            lines.append(line + QStringLiteral("---"));
            continue;
        }
        // An item's own indentation level becomes dots, while nesting in submenus becomes blanks:
        // a bookmark of level 1 in the top menu reads ".Mark 0", an entry one submenu down reads "
        // Mark 5".
        line += QString(item->indentationLevel(), u'.') + item->title();
        if (item->state() == platform::ControlState::On)
            line += QStringLiteral(" *");
        if (images && !item->image().isNull())
            line += QStringLiteral(" (i)");
        if (item->submenu())
            line += QStringLiteral(" >");
        lines.append(line);
        if (item->submenu())
            appendMenuText(*item->submenu(), depth + 1, images, lines);
    }
}

// Icons are left out unless asked for, so most expected texts do not depend on when they are
// drawn.
QString menuText(const platform::Menu& menu, bool images = false)
{
    QStringList lines;
    appendMenuText(menu, 0, images, lines);
    return lines.join(u'\n');
}

QString itemsText(const std::vector<std::unique_ptr<platform::MenuItem>>& items)
{
    QStringList titles;
    for (const auto& item : items)
        titles.append(item->title());
    return titles.join(QStringLiteral(", "));
}

// Title and address stay blank, so a title seen in a menu must come from the binder item with this
// identifier.
QVariantMap bookmarkTo(const PLMBinderDocumentPointer& item)
{
    return {{QStringLiteral("DocumentUUID"), item->uniqueID()}, {QStringLiteral("Title"), QString()},
        {QStringLiteral("URLString"), QString()}};
}

// Draft: Part One (Tom, Tomato Soup, Chapter (Scene)), Empty, Tom's Notes; Research: images; Trash empty.
struct MenusProject {
    // Builds the tree in memory and writes it at the end, because the tests open the project from
    // disk. The pointers kept here belong to the builder's tree, not to the document opened later.
    explicit MenusProject(const QString& path)
        : builder(path)
    {
        using B = PLMBinderDocument;
        partOne = builder.add(builder.draft, B::FolderType, QStringLiteral("Part One"));
        tom = builder.add(partOne, B::TextType, QStringLiteral("Tom"), QStringLiteral("Text."));
        soup = builder.add(partOne, B::TextType, QStringLiteral("Tomato Soup"));
        chapter = builder.add(partOne, B::FolderType, QStringLiteral("Chapter"));
        scene = builder.add(chapter, B::TextType, QStringLiteral("Scene"));
        empty = builder.add(builder.draft, B::FolderType, QStringLiteral("Empty"));
        // Lower case and a curly apostrophe, both needed by the test of suggestions: the title
        // must be found for "Tom" and for a typed straight apostrophe.
        notes = builder.add(builder.draft, B::TextType, QStringLiteral("tom\u2019s notes"));
        // Deliberately not in alphabetical order, so that a sorted menu can be told from one in
        // binder order.
        for (const char* title : {"beta", "Alpha", "gamma"}) {
            PLMBinderDocumentPointer image = builder.add(builder.research, B::ImageType, QString::fromLatin1(title));
            image->setPathExtension(QStringLiteral("png"));
        }
        // Not an image type, yet it is expected in the images menu too, sorted among the others.
        builder.add(builder.research, B::PDFType, QStringLiteral("Manual"))->setPathExtension(QStringLiteral("pdf"));
        builder.write();
    }

    documenttest::ProjectBuilder builder;
    PLMBinderDocumentPointer partOne, tom, soup, chapter, scene, empty, notes;
};

} // namespace bindermenustest

using namespace bindermenustest;

// Holds two trees of the same project: the builder's in project and the loaded one in document.
// Identifiers are what links them.
class BinderMenus : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        // User defaults outlive a single test, and a count left behind would change how many
        // bookmarks stand before the More submenu.
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMMenuBookmarksCount"));
        project = std::make_unique<MenusProject>(pathFor(QStringLiteral("Menus.plum")));
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }

    // Translates an item of the builder's tree into the opened document's own object. Comparing
    // pointers or changing a title has an effect on the document only through the latter.
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixtureItem) const
    {
        return document->binderDocumentForUniqueID(fixtureItem->uniqueID());
    }

    std::unique_ptr<MenusProject> project;
    std::shared_ptr<PLMMainDocument> document;
};

TEST_F(BinderMenus, WholeBinderWithAndWithoutTrashTicksAndCarriesTheInfo)
{
    // An extra entry that the menu has to carry along in each represented object checked below,
    // next to the item's identifier.
    const QVariantMap info {{QStringLiteral("Pane"), 2}};
    std::unique_ptr<platform::Menu> menu
        = document->menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
            platform::CommandId {u"goToBinderDocument"}, nullptr, info, project->scene->uniqueID(), true);
    // The ticked item lies three submenus down, so this also shows that the tick reaches nested
    // levels, while icons are present on the top level alone.
    EXPECT_EQ(menuText(*menu, true).toStdString(),
        "Draft (i) >\n"
        "  Part One >\n"
        "    Tom\n"
        "    Tomato Soup\n"
        "    Chapter >\n"
        "      Scene *\n"
        "  Empty\n"
        "  tom\u2019s notes\n"
        "Research (i) >\n"
        "  beta\n"
        "  Alpha\n"
        "  gamma\n"
        "  Manual\n"
        "Trash (i)");

    // Deeper levels get their icons only when they open.
    platform::Menu* draft = menu->itemAtIndex(0)->submenu();
    ASSERT_TRUE(draft);
    EXPECT_TRUE(draft->itemAtIndex(0)->image().isNull());
    // Stands for the opening of the submenu. The same first item had no image a moment ago, so the
    // icons seen next were made by this call.
    draft->update();
    for (const platform::MenuItem* entry : draft->items())
        EXPECT_FALSE(entry->image().isNull()) << entry->title().toStdString();

    const QVariantMap represented = draft->itemAtIndex(0)->representedObject().toMap();
    EXPECT_EQ(represented.value(QStringLiteral("BinderUUID")).toString(), project->partOne->uniqueID());
    EXPECT_EQ(represented.value(QStringLiteral("Pane")).toInt(), 2);
    // The sender is resolved through its represented object and yields the document's own item,
    // hence the translation of the fixture's pointer.
    EXPECT_EQ(document->binderDocumentForSender(draft->itemAtIndex(0)), item(project->partOne));

    std::unique_ptr<platform::Menu> withoutTrash
        = document->menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
            platform::CommandId {u"goToBinderDocument"}, nullptr, {}, QString(), false);
    // Draft and Research remain; the menu with the trash had three entries.
    EXPECT_EQ(withoutTrash->numberOfItems(), 2);
    EXPECT_EQ(withoutTrash->itemAtIndex(1)->title(), QStringLiteral("Research"));
}

TEST_F(BinderMenus, SubmenusAreFilledWhenTheyOpenWithTheBinderAsItIsThen)
{
    std::unique_ptr<platform::Menu> menu = document->goToAndBookmarksMenuWithTickedDocumentUUID(QString());
    platform::MenuItem* draftItem = menu->itemWithTitle(QStringLiteral("Draft"));
    ASSERT_TRUE(draftItem && draftItem->submenu());
    auto* draft = static_cast<platform::Menu*>(draftItem->submenu());
    // Only the top level is made with the menu.
    EXPECT_TRUE(draft->hasPendingItems());
    // Looks at the actions rather than the items, since asking for the items would fill the
    // submenu and spoil the check.
    EXPECT_TRUE(draft->actions().isEmpty());

    // An item renamed after the menu was made shows its new title when the submenu opens.
    item(project->scene)->setTitle(QStringLiteral("Renamed Scene"));
    draft->update();
    EXPECT_FALSE(draft->hasPendingItems());
    platform::Menu* partOne = draft->itemWithTitle(QStringLiteral("Part One"))->submenu();
    ASSERT_TRUE(partOne);
    EXPECT_TRUE(partOne->hasPendingItems());
    // Writing out the pending submenu fills it and Chapter below it, which is how the new title
    // shows up without another update.
    EXPECT_EQ(menuText(*partOne).toStdString(),
        "Tom\n"
        "Tomato Soup\n"
        "Chapter >\n"
        "  Renamed Scene");

    // A submenu opened after its project went away stays empty.
    std::unique_ptr<platform::Menu> kept = document->goToAndBookmarksMenuWithTickedDocumentUUID(QString());
    // Taken while still unfilled and used after the project is gone. Research has four items in
    // the fixture, so a count of zero means that filling found no project to read from, and that
    // it did not reach into the closed one.
    platform::Menu* research = kept->itemWithTitle(QStringLiteral("Research"))->submenu();
    ASSERT_TRUE(research);
    document->close();
    document.reset();
    EXPECT_EQ(research->numberOfItems(), 0);
}

TEST_F(BinderMenus, GroupsOnlyKeepsEmptyRootsAndDropsLeaves)
{
    const PLMBinderTree* binder = document->binderController();
    // The two true arguments ask for submenus and for groups only. Chapter is listed without a
    // submenu because its one child is a text, and the empty identifier ticks nothing.
    std::unique_ptr<platform::Menu> menu
        = document
              ->menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
                  binder->contents(), platform::CommandId {u"moveBinderDocumentsTo"}, nullptr, {}, true, true,
                  QString(), false);
    // The trash is empty and stays; the empty folder and every text are left out; Research keeps no submenu.
    // Only the first level below the given items has its icons at once.
    EXPECT_EQ(menuText(*menu, true).toStdString(),
        "Draft (i) >\n"
        "  Part One (i) >\n"
        "    Chapter\n"
        "Research (i)\n"
        "Trash (i)");
}

TEST_F(BinderMenus, RepresentedObjectsOfEveryKindResolve)
{
    const QString uuid = project->scene->uniqueID();
    // Three forms that lead to the item and three that do not. In the map with a number the key is
    // right but the value is no identifier.
    const struct {
        const char* name;
        QVariant represented;
        bool resolves;
    } cases[] = {
        {"map", QVariantMap {{QStringLiteral("BinderUUID"), uuid}, {QStringLiteral("Other"), 1}}, true},
        {"plain string", uuid, true},
        {"binder item", QVariant::fromValue(item(project->scene)), true},
        {"number", QVariant(42), false},
        {"map with a number", QVariantMap {{QStringLiteral("BinderUUID"), 7}}, false},
        {"unknown string", QStringLiteral("no-such-item"), false},
    };
    for (const auto& entry : cases) {
        platform::MenuItem menuItem(QStringLiteral("x"));
        menuItem.setRepresentedObject(entry.represented);
        // Compares two truth values: for the number 42 the lookup does not give the scene, so
        // false meets the expected false and the case passes.
        EXPECT_EQ(document->binderDocumentForSender(&menuItem) == item(project->scene), entry.resolves) << entry.name;
    }
    EXPECT_FALSE(document->binderDocumentForSender(nullptr));
}

TEST_F(BinderMenus, SuggestionsForACapitalisedWordMatchInsideTitlesAndPutTheExactTitleFirst)
{
    // Reduces the suggested items to their titles in order, so each expectation below checks both
    // the selection and the ranking.
    auto titles = [this](const QString& typed) {
        return itemsText(document->suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(
            typed, platform::CommandId {u"createPlumenerLink"}, nullptr));
    };
    // "Tom" matches inside titles without regard to case, with the equal title first.
    EXPECT_EQ(titles(QStringLiteral("Tom")).toStdString(), "Tom, Tomato Soup, tom\u2019s notes");
    // Without the leading capital, the word has to equal the whole title apart from case, so
    // "Tomato Soup" drops out. "TOM" in capitals throughout behaves the same way.
    EXPECT_EQ(titles(QStringLiteral("tom")).toStdString(), "Tom");
    EXPECT_EQ(titles(QStringLiteral("TOM")).toStdString(), "Tom");
    // A single capital gives nothing, although several titles contain the letter: it neither
    // starts partial matching nor equals a title.
    EXPECT_EQ(titles(QStringLiteral("T")).toStdString(), "");
    // Curly and straight apostrophes compare alike; a blank allows partial matching.
    EXPECT_EQ(titles(QStringLiteral("tom's n")).toStdString(), "tom\u2019s notes");

    std::vector<std::unique_ptr<platform::MenuItem>> links
        = document->plumenerLinkMenuItemsForTitle_withTarget(QStringLiteral("Scene"), nullptr);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front()->actionName(), plmcommand::createPlumenerLink);
    EXPECT_EQ(links.front()->indentationLevel(), 1);
    EXPECT_FALSE(links.front()->image().isNull());
}

TEST_F(BinderMenus, PathMenuListsTheItemAndItsAncestors)
{
    std::unique_ptr<platform::Menu> path = document->pathMenuForBinderDocument(item(project->scene));
    // Runs from the item up to its root, so index 1 is the parent, Chapter.
    EXPECT_EQ(menuText(*path).toStdString(), "Scene\nChapter\nPart One\nDraft");
    EXPECT_EQ(path->itemAtIndex(1)->actionName(), plmcommand::goToBinderDocumentInCurrentPath);
    // Without an item there is still one entry, titled with a dash. It is not a separator, which
    // would be written as three dashes.
    EXPECT_EQ(menuText(*document->pathMenuForBinderDocument(nullptr)).toStdString(), "-");
}

TEST_F(BinderMenus, ImagesAreSortedWithoutCaseAndNameTheirFiles)
{
    std::unique_ptr<platform::Menu> images
        = document->imagesMenuWithAction_target(platform::CommandId {u"insertImage"}, nullptr);
    EXPECT_EQ(menuText(*images).toStdString(), "Alpha\nbeta\ngamma\nManual");
    const QVariantMap represented = images->itemAtIndex(0)->representedObject().toMap();
    // The preferred name is the item's title plus its path extension, while the path leads to the
    // stored file, whose name does not contain the title.
    EXPECT_EQ(represented.value(QStringLiteral("PreferredFilename")).toString(), QStringLiteral("Alpha.png"));
    EXPECT_TRUE(represented.value(QStringLiteral("Filepath")).toString().endsWith(QStringLiteral("/content.png")));
}

TEST_F(BinderMenus, RecentDocumentsAreCutAt25)
{
    QDateTime date(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
    for (int i = 0; i < 40; ++i) {
        PLMBinderDocumentPointer added = PLMBinderDocument::initLeaf();
        added->setTitle(QStringLiteral("Item %1").arg(i));
        draft->addChild(added);
    }
    for (const PLMBinderDocumentPointer& entry : document->allBinderDocuments()) {
        // "Item 12" gives 12, and everything else gives -1. That puts the fixture's own items one
        // second before Item 0, so the order depends on neither the clock nor the time of loading.
        const int number = entry->title().startsWith(QStringLiteral("Item ")) ? entry->title().mid(5).toInt() : -1;
        entry->setModifiedDate(date.addSecs(number));
    }
    // The last child added is Item 39, the newest, so the ticked entry is expected at the top.
    std::unique_ptr<platform::Menu> recent
        = document->recentDocumentsMenuWithTickedDocumentUUID(draft->binderChildren().constLast()->uniqueID());
    ASSERT_EQ(recent->numberOfItems(), 25);
    EXPECT_EQ(recent->itemAtIndex(0)->title(), QStringLiteral("Item 39"));
    EXPECT_EQ(recent->itemAtIndex(0)->state(), platform::ControlState::On);
    // Counting down from 39 at index 0, index 24 is 39 - 24 = 15, the last one before the cut.
    EXPECT_EQ(recent->itemAtIndex(24)->title(), QStringLiteral("Item 15"));
}

// Uses the plain base fixture, because the project of BinderMenus already contains texts and
// images that would fill both menus.
TEST_F(ProjectDocumentTest, ARecentDocumentsMenuOfOnlyTheRootsSaysNoItems)
{
    documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Bare.plum")));
    builder.write();
    std::shared_ptr<PLMMainDocument> document = open(builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    std::unique_ptr<platform::Menu> recent = document->recentDocumentsMenuWithTickedDocumentUUID(QString());
    EXPECT_EQ(menuText(*recent).toStdString(), "No Items");
    // The enabled state is checked after an update, as when the menu opens; the placeholder must
    // not be something one can choose.
    recent->update();
    EXPECT_FALSE(recent->itemAtIndex(0)->isEnabled());
    EXPECT_EQ(menuText(*document->imagesMenuWithAction_target(platform::CommandId {u"x"}, nullptr)).toStdString(),
        "No Image Documents");
}

TEST_F(BinderMenus, SevenBookmarksShowFiveAndMore)
{
    PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
    // The first bookmark has a web address and no item identifier. It is absent from the expected
    // menu, so eight are stored and seven count.
    QVariantList bookmarks {QVariantMap {{QStringLiteral("URLString"), QStringLiteral("https://example.org")}}};
    for (int i = 0; i < 7; ++i) {
        PLMBinderDocumentPointer added = PLMBinderDocument::initLeaf();
        added->setTitle(QStringLiteral("Mark %1").arg(i));
        draft->addChild(added);
        bookmarks.append(bookmarkTo(added));
    }
    // Set directly in the loaded project's contents, so nothing needs saving or reopening before
    // the menu is made.
    PLMProjectModelsPort::of(*document).projectContents().projectBookmarks = bookmarks;
    std::unique_ptr<platform::Menu> menu = document->goToAndBookmarksMenuWithTickedDocumentUUID(QString());
    const QString text = menuText(*menu);
    // Five marks stand in the menu itself, and the remaining two go into the submenu. With the
    // heading at index 0 and the marks at 1 to 5, More is at index 6.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bookmarks\n.Mark 0\n.Mark 1\n.Mark 2\n.Mark 3\n.Mark 4\n.More >\n"
                                               "  Mark 5\n  Mark 6\n---\nDraft >")))
        << text.toStdString();
    EXPECT_EQ(menu->itemAtIndex(6)->submenu()->title(), QStringLiteral("More Bookmarks"));
    EXPECT_EQ(menu->itemAtIndex(1)->actionName(), plmcommand::goToBinderDocument);

    // A count of seven holds all the marks, so no submenu is needed.
    platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMenuBookmarksCount"), 7);
    EXPECT_FALSE(menuText(*document->goToAndBookmarksMenuWithTickedDocumentUUID(QString())).contains(u"More"));
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMMenuBookmarksCount"));
}

TEST_F(ProjectDocumentTest, ADeletedBookmarkIsSkippedAndPurgedOnlyOnceTheBinderIsLoaded)
{
    MenusProject fixture(pathFor(QStringLiteral("Marks.plum")));
    const QVariantMap gone {{QStringLiteral("DocumentUUID"), QStringLiteral("0000-deleted")}};
    fixture.builder.contents.projectBookmarks = {bookmarkTo(fixture.tom), gone, bookmarkTo(fixture.scene)};
    // The constructor of the fixture has already written the project once. The bookmarks were
    // added after that and need this second write to reach the disk.
    fixture.builder.write();
    std::shared_ptr<PLMMainDocument> document = open(fixture.builder.path);
    ASSERT_TRUE(document);
    int updates = 0;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(PLMProjectBookmarksWereUpdatedNotification,
            document.get(), [&updates](const platform::Notification&) { ++updates; }));

    // Before the binder is handed over every bookmark looks stale: the list stays whole.
    document->goToAndBookmarksMenuWithTickedDocumentUUID(QString());
    EXPECT_EQ(PLMProjectModelsPort::of(*document).projectContents().projectBookmarks.size(), 3);
    EXPECT_EQ(updates, 0);

    document->makeWindowControllers();
    // Clears the flag, so that the last check shows that the purge itself marks the project as
    // changed.
    document->setHasChanges(false);
    std::unique_ptr<platform::Menu> menu = document->goToAndBookmarksMenuWithTickedDocumentUUID(QString());
    // Making the menu both skips the stale entry and removes it from the stored list: three
    // bookmarks become two, with one notification.
    EXPECT_TRUE(menuText(*menu).startsWith(QStringLiteral("Bookmarks\n.Tom\n.Scene\n---\nDraft")));
    EXPECT_EQ(PLMProjectModelsPort::of(*document).projectContents().projectBookmarks.size(), 2);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(document->hasChanges());
}

TEST_F(BinderMenus, TextOnlyBookmarksLeaveOutOtherTypes)
{
    // The first item in Research is the image "beta", which stands for the types to be left out.
    PLMBinderDocumentPointer image = document->binderController()->researchFolder()->binderChildren().first();
    PLMProjectModelsPort::of(*document).projectContents().projectBookmarks
        = {bookmarkTo(image), bookmarkTo(item(project->chapter))};
    std::unique_ptr<platform::Menu> menu
        = document
              ->binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
                  platform::CommandId {u"x"}, nullptr, {}, true, QString());
    // The folder stays although it is not a text, and brings its submenu with it. Just the start
    // is compared, because the binder part that follows is not what this test is about.
    EXPECT_TRUE(menuText(*menu).startsWith(QStringLiteral("Bookmarks\n.Chapter >\n  Scene\n---\n")))
        << menuText(*menu).toStdString();
}
