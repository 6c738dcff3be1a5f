// The project submenus rebuilt each time they open: leading items kept per menu, the link menu's
// suggestions, copy to another open project with one submenu per project, and add to collection.

#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMDynamicMenuDelegate.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

namespace {

using Field = PLMDynamicMenuDelegate::Field;

// Separators become "---", so a single list comparison checks order and grouping as well as
// titles.
QStringList menuTitles(const platform::Menu& menu)
{
    QStringList titles;
    for (const platform::MenuItem* item : menu.items())
        titles << (item->isSeparator() ? QStringLiteral("---") : item->title());
    return titles;
}

// Sends the signals of an opening and closing without showing anything. The items remain after the
// hide signal and are examined then; a submenu that fills itself when it opens needs a call of its
// own.
void open(platform::Menu& menu)
{
    Q_EMIT menu.aboutToShow();
    Q_EMIT menu.aboutToHide();
}

} // namespace

// Drives the menu delegate against a real project window and, where a test needs it, a second open
// project. A test takes a menu from menuFor(), opens it and compares the items it then holds.
class DynamicMenusTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The providers read the fixture's members at each call, so a test that resets a project
        // or opens another changes what the next opening sees without setting the providers again.
        delegate.setProjectProvider([this] { return document; });
        delegate.setDocumentsProvider([this] {
            QList<std::shared_ptr<PLMProjectPort>> open {document};
            if (other)
                open.append(other);
            return open;
        });
    }
    void TearDown() override
    {
        // The second project is closed and released before the base fixture takes down the first.
        // A test that has already done so leaves the pointer null, and the close is passed over.
        if (other)
            other->close();
        other.reset();
        ProjectWindowTest::TearDown();
    }

    // A menu holding the given number of fixed leading items and two left over from an earlier opening.
    std::unique_ptr<platform::Menu> menuFor(Field field)
    {
        // The number of leading items is asked of the delegate, so a field that keeps none starts
        // with the stale items alone. The caller owns the menu; the delegate is only handed a
        // pointer to it.
        auto menu = std::make_unique<platform::Menu>(QStringLiteral("menu"));
        for (int index = 0; index < PLMDynamicMenuDelegate::numberOfKeptLeadingItems(field); ++index)
            menu->addItem(QStringLiteral("lead %1").arg(index), platform::CommandId {u"fixedCommand"});
        menu->addItem(QStringLiteral("stale 1"));
        menu->addItem(QStringLiteral("stale 2"));
        delegate.setMenu(field, menu.get());
        return menu;
    }

    void openOtherProject()
    {
        // The folder is a member, so the project's file stays on disk for as long as the project
        // is open.
        otherFolder = std::make_unique<QTemporaryDir>();
        documenttest::SmallProject project(otherFolder->filePath(QStringLiteral("Sequel.plum")));
        other = std::make_shared<PLMMainDocument>();
        platform::Error error;
        ASSERT_TRUE(other->readFromURL(QUrl::fromLocalFile(project.builder.path), PLMProjectDocumentType, &error));
        // An open project has its window (and with it its binder).
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        other->makeWindowControllers();
        // The maker is set through a static function and would outlast this test, so it is cleared
        // once the window exists.
        PLMProjectPort::setWindowControllerMaker(nullptr);
    }

    PLMDynamicMenuDelegate delegate;
    std::unique_ptr<QTemporaryDir> otherFolder;
    std::shared_ptr<PLMMainDocument> other;
};

// Takes a list of fields through the same steps: the leading items stay, the stale ones go, and a
// second opening gives the same list again.
TEST_F(DynamicMenusTest, EachRebuildKeepsTheMenusLeadingItemsAndAddsTheProjectsOwn)
{
    openWindow();
    // The flag tells whether the menu offers the binder's items, for which the Draft folder serves
    // as the sign.
    const struct {
        Field field;
        bool listsBinder;
    } cases[] = {
        {Field::AppendSelectionToDocument, true},
        {Field::PlumenerLink, true},
        {Field::GoTo, true},
        {Field::QuickReference, true},
        {Field::MoveTo, true},
        {Field::CopyTo, true},
        {Field::Collections, false},
        {Field::AddToCollection, false},
    };
    for (const auto& [field, listsBinder] : cases) {
        const int kept = PLMDynamicMenuDelegate::numberOfKeptLeadingItems(field);
        std::unique_ptr<platform::Menu> menu = menuFor(field);
        open(*menu);
        const QStringList titles = menuTitles(*menu);
        for (int index = 0; index < kept; ++index)
            EXPECT_EQ(titles.value(index), QStringLiteral("lead %1").arg(index)) << int(field);
        EXPECT_FALSE(titles.contains(QStringLiteral("stale 1"))) << int(field);
        // Only what follows the leading items is searched. The titles are joined first, so "Draft"
        // is also found as part of a longer title.
        EXPECT_EQ(titles.mid(kept).join(u'|').contains(QStringLiteral("Draft")), listsBinder) << int(field);
        // Opened twice: the same items, not twice as many.
        open(*menu);
        EXPECT_EQ(menuTitles(*menu), titles) << int(field);
        // The folders' submenus outlive the menus they were built in.
        if (const platform::MenuItem* draft = menu->itemWithTitle(QStringLiteral("Draft")); draft && draft->submenu())
            EXPECT_FALSE(menuTitles(*draft->submenu()).isEmpty()) << int(field);
    }

    // Without a project only the leading items stay.
    document->close();
    // The project provider now returns null, which is the case being tested.
    document.reset();
    std::unique_ptr<platform::Menu> goTo = menuFor(Field::GoTo);
    open(*goTo);
    // The two stale items are gone here too, so an opening without a project still clears what the
    // last one left.
    EXPECT_EQ(goTo->numberOfItems(), 8);
}

TEST_F(DynamicMenusTest, TheLinkMenuSuggestsItemsNamedByTheSelectedText)
{
    openWindow();
    std::unique_ptr<platform::Menu> link = menuFor(Field::PlumenerLink);
    QString selected;
    // The provider refers to the local string, so assigning to it changes the selection for the
    // next opening.
    delegate.setSelectedTextProvider([&selected] { return selected; });
    // Empty text and text that names no item must both leave the heading out; value(2) gives an
    // empty string if the menu is shorter than that.
    for (const QString& text : {QString(), QStringLiteral("nothing by this name")}) {
        selected = text;
        open(*link);
        EXPECT_NE(menuTitles(*link).value(2), QStringLiteral("Suggestions")) << text.toStdString();
    }
    selected = QStringLiteral("Chapter");
    open(*link);
    const QStringList titles = menuTitles(*link);
    ASSERT_EQ(titles.value(2), QStringLiteral("Suggestions"));
    // The heading has no command, so choosing it could do nothing.
    EXPECT_EQ(link->itemAtIndex(2)->actionName(), platform::CommandId());
    // The search starts after the heading at index 2, so it finds the separator that ends the
    // suggestions. A position above 3 means that at least one suggestion stands between them.
    const qsizetype separator = titles.indexOf(QStringLiteral("---"), 3);
    ASSERT_GT(separator, 3);
    EXPECT_TRUE(titles.mid(3, separator - 3).contains(QStringLiteral("Chapter")));
}

// Follows one menu from no other project, through a second one with its folders and recent
// destinations, to that project's closing.
TEST_F(DynamicMenusTest, CopyToProjectListsTheOtherOpenProjectsWithTheirFolders)
{
    openWindow();
    std::unique_ptr<platform::Menu> copyToProject = menuFor(Field::CopyToProject);
    open(*copyToProject);
    // The project the window belongs to is not offered as its own destination; in place of an
    // empty menu there is one disabled line.
    EXPECT_EQ(menuTitles(*copyToProject), QStringList {QStringLiteral("No Other Projects Open")});
    EXPECT_FALSE(copyToProject->itemAtIndex(0)->validate());

    openOtherProject();
    open(*copyToProject);
    ASSERT_EQ(menuTitles(*copyToProject), QStringList {QStringLiteral("Sequel")});
    platform::Menu* destinations = copyToProject->itemAtIndex(0)->submenu();
    ASSERT_NE(destinations, nullptr);
    // The submenu's title carries the path of the project's file after a fixed prefix, which tells
    // apart two projects with the same name.
    EXPECT_EQ(destinations->title(), PLMDynamicMenuDelegate::copyToProjectPrefix + other->fileURL().toLocalFile());
    // Opened by itself, since the folders are listed when the submenu opens and not when its
    // parent does.
    open(*destinations);
    const QStringList folders = menuTitles(*destinations);
    EXPECT_EQ(folders.mid(0, 2), QStringList({QStringLiteral("Draft"), QStringLiteral("Research")}))
        << folders.join(u'|').toStdString();
    const platform::MenuItem* first = destinations->itemAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->actionName(), platform::CommandId {u"copyBinderDocumentsToProject"});
    // The item carries the identifier of the destination project, not of the one being copied
    // from.
    EXPECT_EQ(
        first->representedObject().toMap().value(QStringLiteral("Document")).toString(), other->uniqueIdentifier());

    // Folders last copied to in that project come first, under a heading.
    auto* otherWindow = dynamic_cast<PLMMainWindowController*>(other->mainWindowController().get());
    ASSERT_TRUE(otherWindow && otherWindow->binderController());
    const PLMBinderDocumentPointer draft = otherWindow->binderController()->draftFolder();
    // The recent folders are recorded with the window of the destination project, not with the
    // window copied from.
    otherWindow->addRecentCopyToProjectFolder(draft);
    // Only the submenu is opened again. Opening its parent would rebuild the items, and the
    // pointer to this submenu could not be relied on afterwards.
    open(*destinations);
    const QStringList withRecent = menuTitles(*destinations);
    ASSERT_EQ(
        withRecent.mid(0, 3), QStringList({QStringLiteral("Recent"), QStringLiteral("Draft"), QStringLiteral("---")}))
        << withRecent.join(u'|').toStdString();
    // The recent entries come on top of the full list, so Draft now appears twice.
    EXPECT_EQ(withRecent.mid(3), folders);
    const platform::MenuItem* recent = destinations->itemAtIndex(1);
    EXPECT_EQ(recent->indentationLevel(), 1);
    EXPECT_EQ(recent->representedObject().toMap().value(QStringLiteral("BinderUUID")).toString(), draft->uniqueID());
    // The "Recent" heading is disabled, while the folder under it is set one level in.
    EXPECT_FALSE(destinations->itemAtIndex(0)->validate());
    EXPECT_FALSE(copyToProject->itemAtIndex(0)->image().isNull());

    // The project closes while its submenu is still around: the submenu opens empty.
    other->close();
    other.reset();
    // The parent menu has not been opened since, so it still owns this submenu. The project can no
    // longer be found, and the folders listed before must not remain.
    open(*destinations);
    EXPECT_EQ(destinations->numberOfItems(), 0);
}

// Goes from no collections, through a saved search alone, to a search and a regular collection,
// and checks when the separator appears.
TEST_F(DynamicMenusTest, AddToCollectionSeparatesItsFirstItemFromArbitraryCollectionsOnly)
{
    openWindow();
    PLMCollectionsController* collections = controller->collectionsController();
    ASSERT_NE(collections, nullptr);
    std::unique_ptr<platform::Menu> add = menuFor(Field::AddToCollection);
    open(*add);
    EXPECT_EQ(menuTitles(*add), QStringList {QStringLiteral("lead 0")});

    PLMCollectionsController::CollectionList list = collections->collections();
    const std::shared_ptr<PLMCollection> search = PLMCollection::initSavedSearchCollection();
    // The list is a local copy, so a change takes effect only when it is handed back with
    // setCollections().
    list.append(search);
    collections->setCollections(list);
    open(*add);
    // A saved search is not a place to add items to, so neither it nor a separator is shown.
    EXPECT_EQ(menuTitles(*add), QStringList {QStringLiteral("lead 0")});

    const std::shared_ptr<PLMCollection> picks = PLMCollection::initRegularCollection();
    picks->setTitle(QStringLiteral("Picks"));
    // The list still holds the search, so the menu has to pick the regular collection out of the
    // two.
    list.append(picks);
    collections->setCollections(list);
    open(*add);
    EXPECT_EQ(
        menuTitles(*add), QStringList({QStringLiteral("lead 0"), QStringLiteral("---"), QStringLiteral("Picks")}));
    EXPECT_EQ(add->itemAtIndex(2)->representedObject().toString(), picks->uniqueIdentifier());
}

// Checks the frame of the columns menu, then that a column's mark follows the editor when the
// column is switched on or off.
TEST_F(DynamicMenusTest, OutlinerColumnsFollowTheFocusedEditorBetweenTheirHeadingAndFixedRowHeight)
{
    openWindow();
    std::unique_ptr<platform::Menu> columns = menuFor(Field::OutlinerColumns);
    PLMDocumentViewController* editor = controller->currentDocumentViewController();
    ASSERT_NE(editor, nullptr);
    open(*columns);
    const QStringList titles = menuTitles(*columns);
    ASSERT_GE(titles.size(), 12);
    // No leading or stale item is left in front: the menu is built anew from its disabled heading
    // down.
    EXPECT_EQ(titles.first(), QStringLiteral("Columns"));
    EXPECT_FALSE(columns->itemAtIndex(0)->validate());
    EXPECT_EQ(titles.last(), QStringLiteral("Use Fixed Row Height"));
    EXPECT_FALSE(titles.contains(QStringLiteral("stale 1")));
    // Position 0 of the project's menu (the title column) and its options under it, each one level in.
    const platform::MenuItem* titleColumn = columns->itemAtIndex(1);
    EXPECT_EQ(titleColumn->representedObject().toString(), QStringLiteral("title"));
    EXPECT_EQ(titleColumn->indentationLevel(), 1);
    // The mark is compared with the editor's own answer, so the test does not depend on which
    // columns are shown at first.
    EXPECT_EQ(titleColumn->state() == platform::ControlState::On,
        editor->isOutlinerColumnWithIdentifierVisible(QStringLiteral("title")));
    // The option is worded the other way round from the setting: it is on when the icons are not
    // hidden.
    EXPECT_EQ(columns->itemAtIndex(3)->state() == platform::ControlState::On, !controller->currentOutlinerHidesIcons());
    // The padding column stays at the left edge.
    const platform::MenuItem* padding = columns->itemAtIndex(columns->numberOfItems() - 2);
    EXPECT_EQ(padding->representedObject().toString(), QStringLiteral("padding"));
    EXPECT_EQ(padding->indentationLevel(), 0);

    const bool labelShown = editor->isOutlinerColumnWithIdentifierVisible(QStringLiteral("label"));
    editor->toggleOutlinerColumnVisible(QStringLiteral("label"));
    // Makes sure that the toggle took effect; otherwise the check after reopening would prove
    // nothing.
    ASSERT_NE(editor->isOutlinerColumnWithIdentifierVisible(QStringLiteral("label")), labelShown);
    open(*columns);
    // The column is looked up by its identifier, so its place in the menu does not matter.
    for (const platform::MenuItem* item : columns->items()) {
        if (item->representedObject().toString() == QStringLiteral("label"))
            EXPECT_EQ(item->state() == platform::ControlState::On, !labelShown);
    }
    // Hiding or showing a column changes marks only, never the list of items.
    EXPECT_EQ(menuTitles(*columns), titles);
}

// Opens the same menu with the focus in the binder and then in a text view, as the colours depend
// on where the focus is.
TEST_F(DynamicMenusTest, TheHighlightMenuListsColoursOnlyForATextViewAndShowsTheCurrentColour)
{
    openWindow();
    std::unique_ptr<platform::Menu> highlight = menuFor(Field::Highlight);
    binder().setFocus();
    QApplication::processEvents();
    open(*highlight);
    EXPECT_EQ(menuTitles(*highlight), QStringList {QStringLiteral("lead 0")});
    // No colour provider has been set yet, and the first item then stands for yellow.
    EXPECT_EQ(highlight->itemAtIndex(0)->representedObject().value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(highlight->itemAtIndex(0)->image().isNull());

    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    selectInBinder({QStringLiteral("s1")});
    // The editor follows the binder's selection with a delay, so its text view is asked for only
    // after the item has arrived.
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("s1")); }));
    JXBaseTextView* text = editor->textView();
    ASSERT_NE(text, nullptr);
    text->setFocus();
    // The focus must have reached the text view before the menu opens, or it would again hold just
    // its first item.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    delegate.setHighlightColorProvider([] { return QColor(Qt::green); });
    open(*highlight);
    // The kept first item takes its colour from the provider at each opening, here green in place
    // of yellow.
    EXPECT_EQ(highlight->itemAtIndex(0)->representedObject().value<QColor>(), QColor(Qt::green));
    EXPECT_GT(highlight->numberOfItems(), 3);
    const int colours = highlight->numberOfItems();
    open(*highlight);
    // The colours are replaced at the second opening and not added to those already there.
    EXPECT_EQ(highlight->numberOfItems(), colours);
}
