/*
 * Exercises the controller behind the collection tabs, mostly through a real project window and
 * partly on a bare controller. The window tests follow one path: open a project, add collections
 * whose members are named by binder title, call the controller or its table, then compare the
 * collection's stored member list with the rows on show. Those two lists must agree while a
 * collection is selected, so several tests run once with it selected and once without. Tests about
 * persistence reopen the project and look collections up again by position or identifier. Alerts
 * are answered by a recorder that lives for the enclosing block, so its scope decides which
 * questions get which answer.
 */
#include "CollectionsTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/binderview/PLMCollectionTabList.h"
#include "app/editor/PLMDocumentViewController.h"

#include "app/ports/PLMCollectionSearchKeys.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/foundation/PropertyList.h"

#include <QAbstractItemModelTester>
#include <QMimeData>

namespace {

// Searches the controller's own table of default colours by name, so the expected values follow
// that table instead of repeating RGB numbers. An unknown name gives an invalid QColor, which
// doesn't equal a real colour, so a misspelt name shows up as a failed comparison.
QColor colorNamed(const QString& name)
{
    for (const QVariantMap& entry : PLMCollectionsController::defaultCollectionColors())
        if (entry.value(QStringLiteral("Name")).toString() == name)
            return entry.value(QStringLiteral("Color")).value<QColor>();
    return {};
}

} // namespace

// The next default colour goes round the ten colours, counted over the collections beyond the two built-in ones.
TEST(CollectionsControllerColors, TheNextDefaultColourCountsTheUsersCollections)
{
    // Two collections means none of the user's own, so the first colour is next. Twelve means ten
    // of the user's own: 10 modulo 10 is 0, which is the first colour again. Fourteen gives 12
    // modulo 10, or 2, the third colour.
    const struct {
        int collections;
        const char* color;
    } cases[] = {{2, "Coral"}, {3, "Orange"}, {12, "Coral"}, {14, "Yellow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collections);
        PLMCollectionsController controller;
        // The list is grown from the controller's own collections, not from an empty one.
        // setCollections puts missing built-in collections into the list it is given, and that
        // would shift the count the case is about.
        PLMCollectionsController::CollectionList list = controller.collections();
        while (list.size() < c.collections)
            list << PLMCollection::initRegularCollection();
        controller.setCollections(list);
        EXPECT_EQ(controller.nextArbitraryCollectionColor(), colorNamed(QString::fromLatin1(c.color)));
    }
}

// Covers both forms a loaded list can take: one with neither built-in collection, and one that
// brings its own binder collection but no search results collection.
TEST(CollectionsControllerColors, ALoadedListWithoutTheBuiltInCollectionsGetsThemFirst)
{
    PLMCollectionsController controller;
    auto mine = PLMCollection::initRegularCollection();
    auto stored = PLMCollection::initRegularCollection();
    stored->setCollectionType(PLMCollection::BinderType);
    stored->setTitle(QStringLiteral("My Binder"));
    // One collection goes in and three come out: the binder, the search results, then the given
    // one, which is kept as the same object and not copied.
    controller.setCollections({mine});
    ASSERT_EQ(controller.collections().size(), 3);
    EXPECT_EQ(controller.collections().at(0)->collectionType(), PLMCollection::BinderType);
    EXPECT_EQ(controller.collections().at(1)->collectionType(), PLMCollection::RecentSearchType);
    EXPECT_EQ(controller.collections().at(2), mine);
    // A stored binder collection keeps its place and takes the localised title.
    controller.setCollections({mine, stored});
    EXPECT_EQ(controller.binderCollection(), stored);
    EXPECT_EQ(controller.collections().indexOf(stored), 1);
    EXPECT_EQ(stored->title(), QStringLiteral("Binder"));
    // Only the search results collection is missing this time, and it goes directly behind the
    // stored binder, not to the front: {mine, stored} becomes mine at 0, stored at 1 and search
    // results at 2.
    EXPECT_EQ(controller.collections().indexOf(controller.searchResultsCollection()), 2);
}

// The target index refers to the list as it stands before the moved members are taken out. Moving
// s1 and s2 to 3 means "before s4", which leaves s3 s1 s2 s4. An index past the end, such as 9,
// acts like the end, and 0 puts the two back where they were.
TEST_F(CollectionsTest, MovingMembersPlacesThemBeforeTheTargetCountedBeforeTheMove)
{
    openWindow();
    const struct {
        qsizetype target;
        const char* expected;
    } cases[] = {{3, "s3 s1 s2 s4"}, {4, "s3 s4 s1 s2"}, {9, "s3 s4 s1 s2"}, {0, "s1 s2 s3 s4"}};
    // The same moves must give the same list whether or not the collection is on show. When it is,
    // the table's rows are compared as well.
    for (const bool selected : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.target) + (selected ? " selected" : " not selected"));
            // A fresh collection for each case keeps one move from changing the starting order of
            // the next.
            auto collection = addCollection(QStringLiteral("Moves"), {"s1", "s2", "s3", "s4"});
            if (selected)
                collections().goToCollection(collection);
            collections().moveBinderDocuments_inArbitraryCollection_toIndex(items({"s1", "s2"}), collection, c.target);
            EXPECT_EQ(memberTitles(collection).join(QLatin1Char(' ')), QString::fromLatin1(c.expected));
            if (selected)
                EXPECT_EQ(tableTitles(), memberTitles(collection)) << "the table shows the list";
            // Leaves the collection's page, so the next case doesn't begin with this case's
            // collection still on show.
            collections().selectBinderTab();
        }
    }
}

TEST_F(CollectionsTest, AddingSkipsMembersWhileInsertingAddsThemAgainInTheGivenOrder)
{
    openWindow();
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        auto collection = addCollection(QStringLiteral("Members"), {"s1", "s2"});
        if (selected)
            collections().goToCollection(collection);
        // s2 and s1 are members already and are passed over without changing place. Only a and b
        // are appended, in the order given.
        collections().addBinderDocuments_toArbitraryCollection(items({"s2", "a", "s1", "b"}), collection);
        EXPECT_EQ(memberTitles(collection), (QStringList {"s1", "s2", "a", "b"}));
        // Inserting doesn't look for existing members: s5 and s1 go in at index 1 although s1 is
        // already at 0, so s1 is now listed twice. The removal below relies on that duplicate.
        collections().insertBinderDocuments_inArbitraryCollection_atIndex(items({"s5", "s1"}), collection, 1);
        EXPECT_EQ(memberTitles(collection), (QStringList {"s1", "s5", "s1", "s2", "a", "b"}));
        collections().removeBinderDocuments_fromArbitraryCollection(items({"s1"}), collection);
        EXPECT_EQ(memberTitles(collection), (QStringList {"s5", "s2", "a", "b"})) << "every occurrence goes";
        if (selected)
            EXPECT_EQ(tableTitles(), memberTitles(collection));
        EXPECT_TRUE(document->hasChanges());
        collections().selectBinderTab();
    }
    // Saved searches have no members of their own.
    auto search = PLMCollection::initSavedSearchCollection();
    collections().addCollection(search);
    collections().addBinderDocuments_toArbitraryCollection(items({"s1"}), search);
    // value_or covers both acceptable outcomes, a saved search with no member list at all and one
    // whose list is empty.
    EXPECT_TRUE(search->binderDocumentUUIDs().value_or(QStringList()).isEmpty());
}

TEST_F(CollectionsTest, ANewCollectionGoesAfterTheSelectedTabWithoutTheRoots)
{
    openWindow();
    addCollection(QStringLiteral("One"), {"s1"});
    addCollection(QStringLiteral("Two"), {"s2"});
    // With a built-in tab selected the new collection goes to index 2, so it never comes between
    // the two built-in ones. The rounds build on each other: by the third there are six
    // collections and "Two" is last, so the new one lands at 6. In the fourth "One" is at 4 and
    // the new one lands at 5.
    const struct {
        const char* selected;
        int expectedIndex;
    } cases[] = {{"Binder", 2}, {"Search Results", 2}, {"Two", -1}, {"One", -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // Looked up by title in each round, because the collections made in earlier rounds have
        // shifted the user's tabs.
        const int selected = int(collectionTitles().indexOf(QString::fromLatin1(c.selected)));
        collections().tabListView()->setSelectedTabIndex(selected);
        // Taken before the new collection is added, so it equals the index of a collection
        // appended at the end.
        const int count = int(collections().collections().size());
        // The final false doesn't keep the new collection from becoming the selected one; the
        // checks below expect its tab and the collection page to be selected.
        collections().addBinderDocumentsToNewArbitraryCollection_revealNewCollection(
            items({"Draft", "s3", "Chapter"}), false);
        // -1: the end; -2: right after the selected tab.
        const int expected = c.expectedIndex == -1 ? count : c.expectedIndex == -2 ? selected + 1 : c.expectedIndex;
        // value() gives a null pointer for an index outside the list, so a wrong position stops
        // the test at the assertion instead of reading out of range.
        const auto made = collections().collections().value(expected);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->title(), QStringLiteral("New Collection"));
        EXPECT_EQ(memberTitles(made), (QStringList {"s3", "Chapter"})) << "the Draft folder is left out";
        EXPECT_EQ(collections().selectedCollectionIndex(), expected);
        EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMCollectionTabIdentifier);
    }
}

// Runs the reordering commands under three conditions: the question declined, confirmed, and
// suppressed by a preference. Each command works on the current collection, which is why the
// collection is selected first.
TEST_F(CollectionsTest, SortingShufflingAndBinderOrderAskFirst)
{
    openWindow();
    // This order is neither alphabetical in either direction nor the binder's order, so each sort
    // has something to change and a declined one can be told from one that ran.
    const QStringList start {"s4", "b", "s1", "a", "s3"};
    auto collection = addCollection(QStringLiteral("Order"), start);
    collections().goToCollection(collection);
    touchedDefaults << PLMSuppressSortChollectionWarning << PLMSuppressShuffleCollectionWarning;
    const auto reset = [&] {
        QStringList uuids;
        for (const QString& name : start)
            uuids << this->uuids.value(name);
        collections().setBinderDocuments_forArbitraryCollection_select(items(start), collection, false);
    };
    {
        SCOPED_TRACE("declined");
        // The recorder answers with the second button, which declines. Sorting into binder order
        // asks the same question as an alphabetical sort, so "Sort Collection?" is expected twice,
        // and after three refusals the list must be untouched.
        AlertRecorder alerts(platform::AlertSecondButtonReturn);
        collections().sortCurrentCollectionAscending(true);
        collections().sortCurrentCollectionIntoBinderOrder();
        collections().shuffleCurrentCollection();
        EXPECT_EQ(alerts.messages, (QStringList {"Sort Collection?", "Sort Collection?", "Shuffle Collection?"}));
        EXPECT_EQ(memberTitles(collection), start);
    }
    {
        SCOPED_TRACE("confirmed");
        // Without an argument the recorder confirms. The block scope has already ended the
        // declining recorder, so the two answers can't mix.
        AlertRecorder alerts;
        collections().sortCurrentCollectionAscending(true);
        EXPECT_EQ(memberTitles(collection), (QStringList {"a", "b", "s1", "s3", "s4"}));
        EXPECT_EQ(tableTitles(), memberTitles(collection));
        collections().sortCurrentCollectionAscending(false);
        EXPECT_EQ(memberTitles(collection), (QStringList {"s4", "s3", "s1", "b", "a"}));
        // Binder order differs from the alphabetical one: the scenes s1, s3 and s4 come before a
        // and b, because that is how the items follow each other in the binder.
        collections().sortCurrentCollectionIntoBinderOrder();
        EXPECT_EQ(memberTitles(collection), (QStringList {"s1", "s3", "s4", "a", "b"}));
        collections().shuffleCurrentCollection();
        // A shuffle has no predictable result and may even give the old order, so a sorted copy is
        // compared. That proves no member was lost, added or doubled, and claims nothing about the
        // order.
        QStringList shuffled = memberTitles(collection);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, (QStringList {"a", "b", "s1", "s3", "s4"})) << "the same members";
        // Two alphabetical sorts, one binder sort and one shuffle make four questions: confirming
        // once doesn't silence the next one.
        EXPECT_EQ(alerts.messages.size(), 4);
    }
    {
        SCOPED_TRACE("suppressed");
        // The confirmed block ends in a random order. Without going back to the starting order,
        // the sort below could begin with a list that is already sorted and prove nothing.
        reset();
        setDefault(PLMSuppressSortChollectionWarning, true);
        // This recorder would decline, so the sorted list below shows that the command went ahead
        // without consulting an alert, beyond there being no message.
        AlertRecorder alerts(platform::AlertSecondButtonReturn);
        collections().sortCurrentCollectionAscending(true);
        EXPECT_TRUE(alerts.messages.isEmpty());
        EXPECT_EQ(memberTitles(collection), (QStringList {"a", "b", "s1", "s3", "s4"}));
    }
}

// Converting takes the order the results are listed in, falls back on running the search when
// nothing is listed, and leaves a collection with fixed members that survives reopening.
TEST_F(CollectionsTest, AConvertedSavedSearchKeepsTheListedOrderAndIsSaved)
{
    openWindow();
    auto search = std::make_unique<FakeCollectionSearch>();
    // The two lists hold the same items in different orders, so the resulting member order tells
    // which one the conversion used.
    search->found = items({"s1", "s2", "s3"});
    search->listed = items({"s3", "s1", "s2"});
    // Ownership of the search goes to the controller on the next line. This plain pointer is kept
    // so the listed results can be cleared later, and it is last used before the project is
    // reopened.
    FakeCollectionSearch* fake = search.get();
    collections().setSearchResultsController(std::move(search));
    auto saved = PLMCollection::initSavedSearchCollection();
    saved->setTitle(QStringLiteral("Found"));
    collections().addCollection(saved);
    // Adding a saved search also brings up the search results page. The later conversion of the
    // second search depends on this, as it works on the current collection and nothing else
    // selects that one.
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMSearchResultsTabIdentifier);
    // Converting is only for saved searches.
    collections().selectSearchResultsTab();
    collections().convertSearchCollectionToStandardCollection();
    EXPECT_EQ(collections().searchResultsCollection()->collectionType(), PLMCollection::RecentSearchType);

    collections().goToCollection(saved);
    // Now the current collection is a saved search, so its type changes in place: the same object
    // becomes an arbitrary collection, its members come from the listed order, and the window
    // changes from the search page to the collection page.
    collections().convertSearchCollectionToStandardCollection();
    EXPECT_EQ(saved->collectionType(), PLMCollection::ArbitraryType);
    EXPECT_EQ(memberTitles(saved), (QStringList {"s3", "s1", "s2"}));
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMCollectionTabIdentifier);
    EXPECT_EQ(tableTitles(), (QStringList {"s3", "s1", "s2"}));
    // Without a listed result the search runs.
    auto other = PLMCollection::initSavedSearchCollection();
    collections().addCollection(other);
    // With the listed results empty the members must come from the found list, hence s1 s2 s3 and
    // not s3 s1 s2.
    fake->listed.clear();
    collections().convertSearchCollectionToStandardCollection();
    EXPECT_EQ(memberTitles(other), (QStringList {"s1", "s2", "s3"}));

    reopen();
    // The earlier pointer refers to the collection from before reopening, so the loaded one is
    // found through its identifier, which has to survive saving.
    const auto reopened = collections().collectionWithUniqueIdentifier(saved->uniqueIdentifier());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->collectionType(), PLMCollection::ArbitraryType);
    EXPECT_EQ(memberTitles(reopened), (QStringList {"s3", "s1", "s2"}));
}

TEST_F(CollectionsTest, NewItemsGoIntoOneUnsortedFolderAboveTheTrashAndTheAlertShowsOnce)
{
    touchedDefaults << PLMSuppressAddNewItemToCollectionWarning;
    // The alert appears only while this preference is unset, so a value left in the defaults would
    // make the first half of the test fail.
    platform::UserDefaults::standard().removeObject(PLMSuppressAddNewItemToCollectionWarning);
    openWindow();
    auto collection = addCollection(QStringLiteral("Ideas"), {"s1"});
    PLMBinderController& binder = *PLMBinderController::of(document->binderController());
    AlertRecorder alerts;
    const PLMBinderDocumentPointer first = binder.preparedNewTextDocumentWithTitle(QStringLiteral("n1"));
    // One call does three things checked below: it makes the collection's folder, puts the item
    // into that folder, and puts it into the collection at index 0, ahead of s1.
    collections().addNewItem_toArbitraryCollection_atIndex(first, collection, 0);
    const PLMBinderDocumentPointer folder = collections().defaultNewItemFolderForCollection(collection);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->title(), QStringLiteral("Ideas (Unsorted)"));
    // A null parent means the folder is at the top level of the binder, which is why its position
    // is compared within contents().
    EXPECT_EQ(folder->binderParent(), nullptr);
    const qsizetype trash = binder.contents().indexOf(binder.trashFolder());
    EXPECT_EQ(binder.contents().indexOf(folder), trash - 1) << "just above the Trash";
    EXPECT_EQ(first->binderParent(), folder);
    EXPECT_EQ(memberTitles(collection), (QStringList {"n1", "s1"}));
    EXPECT_EQ(alerts.messages,
        QStringList {"A folder to store new items added to this collection has been created in the binder."});

    const PLMBinderDocumentList more {binder.preparedNewTextDocumentWithTitle(QStringLiteral("n2")),
        binder.preparedNewTextDocumentWithTitle(QStringLiteral("n3"))};
    // An index of -1 appends, so n1 s1 becomes n1 s1 n2 n3. The folder keeps its own order, the
    // order the items arrived in: n1 n2 n3.
    collections().addNewItems_toArbitraryCollection_atIndex(more, collection, -1);
    EXPECT_EQ(collections().defaultNewItemFolderForCollection(collection), folder) << "the folder is reused";
    EXPECT_EQ(titlesOf(folder->binderChildren()), (QStringList {"n1", "n2", "n3"}));
    EXPECT_EQ(memberTitles(collection), (QStringList {"n1", "s1", "n2", "n3"}));
    // The same recorder has been listening since the first item, so a count of one shows that the
    // second call asked nothing.
    EXPECT_EQ(alerts.messages.size(), 1) << "once per user";
}

TEST_F(CollectionsTest, DeletingAskesAndSelectsTheBinderWhereverItIs)
{
    openWindow();
    auto collection = addCollection(QStringLiteral("Gone"), {"s1"});
    // The binder tab moved away from the first place.
    collections().tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(0, 2, 1);
    EXPECT_EQ(collectionTitles(), (QStringList {"Search Results", "Binder", "Gone"}));
    collections().goToCollection(collection);
    {
        // A refusal comes first and must leave all three collections. The recorder's block ends
        // before the confirming one is made.
        AlertRecorder alerts(platform::AlertSecondButtonReturn);
        collections().deleteCurrentCollection();
        EXPECT_EQ(alerts.messages, QStringList {"Delete \"Gone\" collection?"});
        EXPECT_EQ(collections().collections().size(), 3);
    }
    AlertRecorder alerts;
    collections().deleteCurrentCollection();
    EXPECT_EQ(collectionTitles(), (QStringList {"Search Results", "Binder"}));
    // The binder is now at index 1, so choosing the first tab after a deletion would select Search
    // Results and fail here.
    EXPECT_EQ(collections().currentCollection(), collections().binderCollection());
    EXPECT_TRUE(item(QStringLiteral("s1"))) << "the items stay";
    // The built-in collections can be neither deleted nor retitled.
    collections().deleteCurrentCollection();
    collections().setTitle_forCollection(QStringLiteral("Mine"), collections().searchResultsCollection());
    EXPECT_EQ(collectionTitles(), (QStringList {"Search Results", "Binder"}));
    EXPECT_EQ(alerts.messages.size(), 1);
}

// Builds a state with colours, a changed tab order, a selection in each of two collections, a
// collection in the editor and a different tab selected, then reopens the project and checks each
// part.
TEST_F(CollectionsTest, CollectionsTheirSelectionsAndTheEditorsCollectionSurviveReopening)
{
    openWindow();
    auto first = addCollection(QStringLiteral("First"), {"s1", "s2", "s3"});
    auto second = addCollection(QStringLiteral("Second"), {"b", "child"});
    auto third = addCollection(QStringLiteral("Third"), {"a", "s5", "Part"});
    auto saved = PLMCollection::initSavedSearchCollection();
    saved->setTitle(QStringLiteral("Saved"));
    saved->mutableSearchInformation()->insert(PLMCollectionSearchString, QStringLiteral("scene"));
    collections().addCollection(saved);
    // Index 3 is "Second" at this moment. The drag on the next line moves "Third" from 4 to 2 and
    // pushes "Second" to 4, where its colour is looked for after reopening.
    collections().setCollectionColor_forCollectionAtIndex(QColor(10, 200, 30), 3);
    collections().tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(4, 2, 2);
    EXPECT_EQ(collectionTitles(), (QStringList {"Binder", "Search Results", "Third", "First", "Second", "Saved"}));
    // Selections in two collections; the editor shows the first collection; the third's tab is selected.
    collections().goToCollection(second);
    // Row 1 of b, child is child. Each selection has to be made while its collection is on show,
    // since both collections share one table.
    controller->arbitraryCollectionTable()->selectRowIndexes({1});
    collections().goToCollection(first);
    controller->arbitraryCollectionTable()->selectRowIndexes({0, 2});
    // The editor takes the collection that is current now, "First". "Third" is selected
    // afterwards, so the editor's collection and the selected tab differ and must be restored
    // independently.
    collections().showCollectionContents();
    EXPECT_EQ(controller->mainDocumentViewController()->firstBinderDocument()->uniqueID(),
        QStringLiteral("MAIN_EDITOR_UUID"));
    collections().goToCollection(third);
    // A member deleted for good drops out when its collection shows next.
    const QString deletedUUID = QStringLiteral("0B5F3C1E-1D2A-4C3B-9E8F-7A6B5C4D3E2F");
    // Written straight into the member list as an identifier no binder item has. The stored list
    // is then a, the unknown one, s5, Part, and after reopening both the table and the list must
    // be without it.
    third->mutableBinderDocumentUUIDs()->insert(1, deletedUUID);
    const QColor thirdColor = third->color();
    reopen();

    EXPECT_EQ(collectionTitles(), (QStringList {"Binder", "Search Results", "Third", "First", "Second", "Saved"}));
    const auto reopenedThird = collections().collections().at(2);
    // rgb() compares the 8-bit channels. QColor's own equality also looks at the colour model and
    // finer precision, which may differ between a set colour and a loaded one.
    EXPECT_EQ(reopenedThird->color().rgb(), thirdColor.rgb());
    EXPECT_EQ(collections().collections().at(4)->color().rgb(), QColor(10, 200, 30).rgb());
    EXPECT_EQ(collections().currentCollection(), reopenedThird) << "the selected tab";
    EXPECT_EQ(tableTitles(), (QStringList {"a", "s5", "Part"}));
    EXPECT_FALSE(reopenedThird->binderDocumentUUIDs()->contains(deletedUUID));
    const auto reopenedSaved = collections().collections().at(5);
    EXPECT_EQ(reopenedSaved->collectionType(), PLMCollection::SavedSearchType);
    EXPECT_EQ(reopenedSaved->searchInformation()->value(PLMCollectionSearchString), QStringLiteral("scene"));

    // Index 3 is "First" after the drag. Its rows 0 and 2 come back as s1 and s3 when its page is
    // shown, not at load.
    collections().goToCollection(collections().collections().at(3));
    EXPECT_EQ(titlesOf(table().selectedObjects()), (QStringList {"s1", "s3"}));
    collections().goToCollection(collections().collections().at(4));
    EXPECT_EQ(titlesOf(table().selectedObjects()), QStringList {"child"});

    // The main editor's collection item is back, for the editor's restored identifiers to find.
    const PLMBinderDocumentPointer shown
        = document->binderController()->binderDocumentForUniqueID(QStringLiteral("MAIN_EDITOR_UUID"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, collections().mainEditorBinderDocumentRepresentation());
    // The supporting editor never showed a collection, so no item may be made for it.
    EXPECT_FALSE(collections().supportingEditorBinderDocumentRepresentation());
    EXPECT_EQ(shown->type(), PLMBinderDocument::EditorRepresentationType);
    EXPECT_EQ(shown->representedCollection(), collections().collections().at(3));
    EXPECT_EQ(titlesOf(shown->binderChildren()), (QStringList {"s1", "s2", "s3"}));
}

TEST_F(CollectionsTest, TheCollectionTablesModelStaysConsistentThroughEdits)
{
    openWindow();
    auto collection = addCollection(QStringLiteral("Model"), {"s1", "s2", "s3", "s4"});
    collections().goToCollection(collection);
    platform::TableView& view = *controller->arbitraryCollectionTable();
    // Checks the model's signals and indexes as they happen and aborts on the first violation, so
    // a fault is reported at the edit that caused it, not at a later comparison.
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The counters are connected after the collection is on show, so filling the table isn't
    // counted, only the edits below.
    int rowsInserted = 0;
    int rowsRemoved = 0;
    int rowsMoved = 0;
    QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, [&] { ++rowsInserted; });
    QObject::connect(view.model(), &QAbstractItemModel::rowsRemoved, [&] { ++rowsRemoved; });
    QObject::connect(view.model(), &QAbstractItemModel::rowsMoved, [&] { ++rowsMoved; });
    // Row 2 is s3. Two items inserted at row 1 push it down to row 4, and the selection has to
    // follow the item, not stay at row 2.
    view.selectRowIndexes({2});

    table().insertBinderDocuments_atIndex(items({"a", "b"}), 1);
    EXPECT_EQ(tableTitles(), (QStringList {"s1", "a", "b", "s2", "s3", "s4"}));
    EXPECT_EQ(titlesOf(table().selectedObjects()), QStringList {"s3"}) << "the selection stays on its item";
    // Rows 0 and 5 are s1 and s4, and index 2 is the place before b in the list before the move.
    // Taking both out leaves a b s2 s3, and the pair goes in before b: a s1 s4 b s2 s3.
    table().moveObjectsInArrangedObjectsFromIndexes_toIndex({0, 5}, 2);
    EXPECT_EQ(tableTitles(), (QStringList {"a", "s1", "s4", "b", "s2", "s3"}));
    table().removeBinderDocuments(items({"b", "s4"}));
    EXPECT_EQ(tableTitles(), (QStringList {"a", "s1", "s2", "s3"}));
    EXPECT_EQ(memberTitles(collection), tableTitles()) << "every edit is written back";
    EXPECT_EQ(view.numberOfRows(), 4);
    EXPECT_GT(rowsInserted, 0);
    EXPECT_GT(rowsRemoved, 0);
    EXPECT_EQ(rowsMoved, 0) << "moves are removals and insertions";
}

TEST_F(CollectionsTest, DroppedItemsArePlacedAsABlockAndThroughTheTabOnlyNewOnesAppend)
{
    openWindow();
    auto collection = addCollection(QStringLiteral("Drops"), {"s1", "s2", "s3", "s4"});
    collections().goToCollection(collection);
    platform::TableView& view = *controller->arbitraryCollectionTable();
    // The drag info holds only a pointer to the mime data, so the caller supplies data that
    // outlives it. Creating it inside this lambda would leave the info pointing at a destroyed
    // object.
    const auto dragOf = [&](const QStringList& names, QMimeData& data) {
        collections().setUpPasteboardForDrag_withBinderItems_source(data, items(names), &view);
        platform::DraggingInfo info;
        info.data = &data;
        info.source = &view;
        info.sourceOperationMask = platform::DragOperation::Every;
        return info;
    };
    {
        QMimeData data;
        // Mixes one member, s1, with two newcomers. Dropped at 2, before s3, the three stay
        // together in drag order, and s1 leaves its old place: s2, then a s1 b, then s3 s4.
        const platform::DraggingInfo info = dragOf({"a", "s1", "b"}, data);
        // A drop proposed on row 2 is accepted but changed to one between rows, so the acceptance
        // below passes Above, as the table would after validation.
        EXPECT_EQ(table().validateDrop(view, info, 2, platform::TableViewDropOperation::On),
            platform::DragOperation::Generic);
        EXPECT_EQ(view.dropTarget().operation, platform::TableViewDropOperation::Above) << "retargeted between rows";
        ASSERT_TRUE(table().acceptDrop(view, info, 2, platform::TableViewDropOperation::Above));
        EXPECT_EQ(tableTitles(), (QStringList {"s2", "a", "s1", "b", "s3", "s4"}));
        EXPECT_EQ(titlesOf(table().selectedObjects()), (QStringList {"a", "s1", "b"}));
        EXPECT_EQ(memberTitles(collection), tableTitles());
    }
    {
        // Through the selected collection's tab: new members at the end, the others and the selection stay.
        QMimeData data;
        // s4 is a member already and keeps its place, unlike a drop into the table, which would
        // move it. Only child is appended.
        const platform::DraggingInfo info = dragOf({"s4", "child"}, data);
        const int tab = int(collections().collections().indexOf(collection));
        EXPECT_EQ(collections().tabListView_validateDrop_onTabAtIndex(info, tab), platform::DragOperation::Copy);
        ASSERT_TRUE(collections().tabListView_acceptDrop_onTabAtIndex(info, tab));
        EXPECT_EQ(tableTitles(), (QStringList {"s2", "a", "s1", "b", "s3", "s4", "child"}));
        EXPECT_EQ(titlesOf(table().selectedObjects()), (QStringList {"a", "s1", "b"}));
    }
    {
        // Onto another collection's tab; the roots and the search tabs refuse.
        auto other = addCollection(QStringLiteral("Other"), {"s5"});
        QMimeData data;
        // s5 is in the other collection already, so just s2 is added. This collection is found by
        // its index, as a drop on a tab knows nothing but the tab's position.
        const platform::DraggingInfo info = dragOf({"s5", "s2"}, data);
        ASSERT_TRUE(
            collections().tabListView_acceptDrop_onTabAtIndex(info, int(collections().collections().indexOf(other))));
        EXPECT_EQ(memberTitles(other), (QStringList {"s5", "s2"}));
        EXPECT_EQ(collections().tabListView_validateDrop_onTabAtIndex(info, 1), platform::DragOperation::None);
        // The draft folder gets mime data of its own, because the info above still points at the
        // first one.
        QMimeData rootData;
        EXPECT_EQ(collections().tabListView_validateDrop_onTabAtIndex(
                      dragOf({"Draft"}, rootData), int(collections().collections().indexOf(other))),
            platform::DragOperation::None);
    }
}

TEST_F(CollectionsTest, KeywordsDropOntoTheRowOrTheSelectionAndRowsLeaveOnlyTheCollection)
{
    openWindow();
    auto collection = addCollection(QStringLiteral("Keys"), {"s1", "s2", "s3"});
    collections().goToCollection(collection);
    platform::TableView& view = *controller->arbitraryCollectionTable();
    const PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setKeywordID(7);
    QMimeData data;
    // The payload is a binary property list holding an array of encoded keywords, even for a
    // single keyword.
    data.setData(
        PLMPasteboardTypeKeyword, platform::writeBinaryPropertyList(QVariantList {keyword->encodeWithCoder()}));
    platform::DraggingInfo info;
    info.data = &data;
    // A date a day in the past makes a touched modification date easy to see; with the current
    // time a change could go unnoticed.
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);
    for (const auto& entry : items({"s1", "s2", "s3"}))
        entry->setModifiedDate(before);
    // s3 starts with keyword 7, so the drop on the selection includes an item that must neither
    // get the keyword twice nor count as modified.
    item(QStringLiteral("s3"))->mutableKeywords().append(QVariantMap {{PLMKeywordIDKey, 7}});

    view.selectRowIndexes({1, 2});
    ASSERT_TRUE(table().acceptDrop(view, info, 0, platform::TableViewDropOperation::On));
    EXPECT_TRUE(item(QStringLiteral("s1"))->containsKeywordWithID(7)) << "an unselected row: its item only";
    EXPECT_FALSE(item(QStringLiteral("s2"))->containsKeywordWithID(7));
    // Row 1 belongs to the selection of rows 1 and 2, so the drop reaches s2 and s3. The drop on
    // row 0 before it was outside the selection and left both alone.
    ASSERT_TRUE(table().acceptDrop(view, info, 1, platform::TableViewDropOperation::On));
    EXPECT_TRUE(item(QStringLiteral("s2"))->containsKeywordWithID(7)) << "a selected row: the selection";
    EXPECT_EQ(item(QStringLiteral("s3"))->keywords().size(), 1);
    EXPECT_EQ(item(QStringLiteral("s3"))->modifiedDate(), before) << "an item that had it keeps its date";

    // Delete takes the rows out of the collection only.
    view.selectRowIndexes({0});
    EXPECT_TRUE(table().tableViewDidReceiveDeleteKeyEvent_modifierFlags(0));
    EXPECT_EQ(tableTitles(), (QStringList {"s2", "s3"}));
    EXPECT_EQ(memberTitles(collection), tableTitles());
    EXPECT_TRUE(item(QStringLiteral("s1")));
    EXPECT_EQ(item(QStringLiteral("s1"))->binderParent(), item(QStringLiteral("Chapter")));
    // With s1 out of the list, s2 has moved up to row 0 and is the selected item.
    EXPECT_EQ(titlesOf(table().selectedObjects()), QStringList {"s2"}) << "the row selected before";
}

TEST_F(CollectionsTest, AnEditorGoesToACollectionThroughItsRepresentativeItemAndBackThroughHistory)
{
    openWindow();
    auto first = addCollection(QStringLiteral("First"), {"s1", "s2"});
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setLockedInPlace(false);
    // Gives the history an entry to go back to before the collection is shown.
    pane->setBinderDocuments({item("a")});
    // An unknown identifier is reported by returning false.
    EXPECT_FALSE(pane->goToCollectionWithIdentifier(QStringLiteral("NO-SUCH-COLLECTION")));

    // The editor shows no collection directly. It shows a representative binder item whose
    // children are the collection's members, so the editor can treat it like any other group.
    pane->goToCollection(first->uniqueIdentifier());
    const PLMBinderDocumentPointer shown = pane->firstBinderDocument();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, collections().mainEditorBinderDocumentRepresentation());
    EXPECT_EQ(shown->representedCollection(), first);
    EXPECT_EQ(titlesOf(shown->binderChildren()), (QStringList {"s1", "s2"}));
    // The history entry carries the collection's identifier, since the representative item belongs
    // to the editor and not to one collection.
    EXPECT_EQ(pane->navigationHistory().last().toMap().value(QStringLiteral("CollectionUUID")).toString(),
        first->uniqueIdentifier());

    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"a"});
    pane->navigateForward();
    EXPECT_EQ(pane->firstBinderDocument(), collections().mainEditorBinderDocumentRepresentation());
}
