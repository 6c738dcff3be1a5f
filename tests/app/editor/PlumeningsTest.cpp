// The items of a pane's joined text, its load one item per pass with the loading view for large sets, and
// the joined text kept in step with the project.

#include "EditorPaneTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"

using editorpanetest::ScopedDefault;

// Every row shows its items in a pane set to joined texts and checks both the list the pane works
// out and the components that are then loaded from it.
TEST_F(EditorPaneTest, JoinedItemsOfTheShownItems)
{
    struct Case {
        QStringList titles;
        bool includeEnclosingGroup;
        bool exportableOnly;
        QStringList excludedFromCompile;
        // The expected items in the order of the joined text, which need not be the order in which
        // they were shown.
        QStringList joined;
        // In these rows 0 goes with a single shown item, 1 with several whose groups are opened
        // up, and 2 with several joined just as they are.
        unsigned mode;
    };
    const QList<Case> cases {
        // One group: its text descendants; with the enclosing group first.
        {{"Chapter"}, false, false, {}, {"Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"}, 0},
        {{"Chapter"}, true, false, {}, {"Chapter", "Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"}, 0},
        // Leaves without children: exactly those items.
        {{"Loose 2", "Loose 1"}, false, false, {}, {"Loose 2", "Loose 1"}, 2},
        {{"Loose 1", "Loose 2"}, true, false, {}, {"Loose 1", "Loose 2"}, 2},
        // Groups and their descendants, a descendant that is shown too not repeated.
        {{"Chapter", "Scene 3"}, false, false, {}, {"Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"}, 1},
        {{"Scene 3", "Chapter"}, true, false, {},
            {"Chapter", "Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"}, 1},
        {{"Scene 3", "Empty"}, true, false, {}, {"Scene 3", "Subscene A", "Subscene B", "Empty"}, 1},
        // A group whose walk yields fewer than two items: the shown items themselves.
        {{"Scene 3", "Empty"}, false, false, {}, {"Scene 3", "Empty"}, 2},
        // Exportable only.
        {{"Chapter"}, false, true, {"Scene 2", "Subscene A"}, {"Scene 1", "Scene 3", "Subscene B"}, 0},
        {{"Loose 1", "Loose 2"}, false, true, {"Loose 1", "Loose 2"}, {}, 2},
        // No text items: none.
        {{"Pictures"}, false, false, {}, {}, 0},
    };
    pane->setEditorGroupsViewMode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 enclosing %2 exportable %3")
                         .arg(c.titles.join(u','))
                         .arg(c.includeEnclosingGroup)
                         .arg(c.exportableOnly)
                         .toStdString());
        // Set before the items are, because the pane works out its joined list from the preference
        // when it gets them.
        ScopedDefault enclosing(PLMIncludeEnclosingGroupInCombinedPlumenings, c.includeEnclosingGroup);
        // All rows share one project, so these exclusions are taken back at the end of the row;
        // otherwise the later rows would run with items missing.
        for (const QString& title : c.excludedFromCompile)
            item(title)->setIncludeInExport(false);
        pane->setBinderDocuments_fromSearchTable_includesExportableOnly(items(c.titles), false, c.exportableOnly);
        ASSERT_TRUE(finishLoading());
        EXPECT_EQ(titlesOf(pane->binderDocumentsForPlumeningsUUIDs()), c.joined);
        EXPECT_EQ(pane->editPlumeningsMode(), c.mode);
        // Modes 0 and 1 join what lies inside groups, mode 2 the shown items themselves.
        EXPECT_EQ(pane->editPlumeningsIsShowingContentsOfGroups(), c.mode < 2);
        // With nothing to join the pane shows its message instead of an empty text.
        if (c.joined.isEmpty()) {
            EXPECT_EQ(pane->mainTabView()->selectedIdentifier(), PLMDocumentViewController::MessageTab);
        } else {
            EXPECT_EQ(shownComponentTitles(), c.joined);
            // After the load the first component is the current one, without any click or
            // selection.
            EXPECT_EQ(pane->currentBinderDocUUID(), item(c.joined.first())->uniqueID());
            // Positions count from 0 among the joined items: with five of them the last is at 4.
            EXPECT_EQ(pane->indexOfBinderDocumentInEditPlumenings(item(c.joined.last())), c.joined.size() - 1);
        }
        for (const QString& title : c.excludedFromCompile)
            item(title)->setIncludeInExport(true);
        // Emptied between rows, as neighbouring rows may show the same items under another
        // preference and each has to start from nothing.
        pane->setBinderDocuments({});
    }
}

// Adds folders of a chosen size to the project, so that a load lasts long enough to be watched or
// interrupted.
class PlumeningsLoadTest : public EditorPaneTest {
protected:
    // A folder of texts in the draft.
    PLMBinderDocumentPointer addFolderOfTexts(const QString& title, int count, const QString& text)
    {
        PLMBinderController* binder = PLMBinderController::of(document->binderController());
        PLMBinderDocumentPointer folder = binder->preparedNewGroupDocumentWithTitle(title);
        // The folder has to be in the binder before its texts, which are inserted with it as their
        // parent.
        binder->insertBinderDocument_inParent_atIndex(folder, binder->draftFolder(), -1);
        for (int i = 0; i < count; ++i) {
            PLMBinderDocumentPointer child
                = binder->preparedNewTextDocumentWithTitle(QStringLiteral("%1 %2").arg(title).arg(i));
            binder->insertBinderDocument_inParent_atIndex(child, folder, -1);
            JXTextStorage* storage = document->mainTextStorageForBinderDocument(child).get();
            storage->replaceCharacters(platform::Range(0, 0), text);
        }
        return folder;
    }
};

// The loading view depends on the number of items and on the amount of their text, and it must be
// gone once the text is there.
TEST_F(PlumeningsLoadTest, LoadingViewForLargeSets)
{
    pane->setEditorGroupsViewMode(1);
    const QString fewWords = QStringLiteral("a few words");
    const QString manyWords = QString(QStringLiteral("word ")).repeated(400);
    struct Case {
        int count;
        QString text;
        bool progress;
    };
    // 31 short texts show progress and 30 do not, which is the border for the number. 30 texts of
    // 2000 characters each show it again, while two of the same length do not, so the length of a
    // single text does not decide.
    const QList<Case> cases {{31, fewWords, true}, {30, fewWords, false}, {30, manyWords, true}, {2, manyWords, false}};
    int folders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const PLMBinderDocumentPointer folder
            = addFolderOfTexts(QStringLiteral("Folder %1").arg(++folders), c.count, c.text);
        // The pane's answer is asked for before the load, then compared with what the loading view
        // and the tabs really do.
        EXPECT_EQ(pane->shouldShowTextLoadingProgressForBinderDocuments(folder->binderChildren()), c.progress);
        pane->setBinderDocuments({folder});
        // Setting the items only starts the load, for two items as well; the text is not complete
        // when the call returns.
        EXPECT_TRUE(pane->isLoadingAggregateText());
        EXPECT_EQ(pane->textLoadingView()->isShowingProgress(), c.progress);
        EXPECT_EQ(pane->mainTabView()->selectedIdentifier() == PLMDocumentViewController::LoadingTab, c.progress);
        // One item per pass.
        if (c.count > 2) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(pane->isLoadingAggregateText());
        }
        ASSERT_TRUE(finishLoading());
        EXPECT_FALSE(pane->textLoadingView()->isShowingProgress());
        EXPECT_EQ(pane->mainTabView()->selectedIdentifier(), PLMDocumentViewController::TextTab);
        // As many components as the folder has texts: the folder itself is not among them.
        EXPECT_EQ(pane->aggregateTextStorage()->numberOfComponents(), c.count);
        EXPECT_TRUE(pane->headerView()->navigationButton());
    }
}

// Interrupts a long load in four ways and checks that no component of it turns up in the joined
// text later on.
TEST_F(PlumeningsLoadTest, NewItemsWhileLoadingLeaveNoStaleComponent)
{
    pane->setEditorGroupsViewMode(1);
    // 60 items at one per pass are far from loaded after the ten passes below; the small folder
    // has only three.
    const PLMBinderDocumentPointer large = addFolderOfTexts(QStringLiteral("Large"), 60, QStringLiteral("text"));
    const PLMBinderDocumentPointer small = addFolderOfTexts(QStringLiteral("Small"), 3, QStringLiteral("text"));
    const QStringList smallUUIDs = PLMBinderController::uniqueIDsForBinderDocuments(small->binderChildren());

    // Each case holds what interrupts the load and the identifiers the joined text must have in
    // the end. The list is empty where the pane goes on to something that is not a joined text.
    struct Case {
        const char* name;
        std::function<void()> next;
        QStringList expected;
    };
    const QList<Case> cases {
        {"other joined text", [&] { pane->setBinderDocuments({small}); }, smallUUIDs},
        {"single text", [&] { pane->setBinderDocuments({small->binderChildren().first()}); }, {}},
        {"no items", [&] { pane->setBinderDocuments({}); }, {}},
        {"corkboard",
            [&] {
                // The reload takes place while the pane is in mode 2, which ends the load; mode 1
                // is put back for the case after it.
                pane->setEditorGroupsViewMode(2);
                pane->reloadEditor();
                pane->setEditorGroupsViewMode(1);
            },
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->setBinderDocuments({large});
        // Enough passes for some components of the large folder to have arrived, so there is
        // something stale that could stay behind.
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents();
        // Without a load still under way here, the case would interrupt nothing and prove nothing.
        ASSERT_TRUE(pane->isLoadingAggregateText());
        c.next();
        ASSERT_TRUE(finishLoading());
        // Passes of the abandoned load would have run by now.
        for (int pass = 0; pass < 80; ++pass)
            QCoreApplication::processEvents();
        // Identifiers are compared and not titles, in order, so that a single component left from
        // the large folder shows up as a difference.
        QStringList shown;
        for (const JXTextComponent& component : pane->aggregateTextStorage()->components())
            shown.append(component.identifier);
        EXPECT_EQ(shown, c.expected);
        EXPECT_FALSE(pane->textLoadingView()->isShowingProgress());
        pane->setBinderDocuments({});
    }
}

TEST_F(PlumeningsLoadTest, JoinedTextFollowsItsGroupAndItsTitles)
{
    PLMProjectDisplayPort::of(*document).textDisplayOptions().editPlumeningsShowsTitles = true;
    // The storage is told as well as the project's options. The titles are then part of the joined
    // string, which a check further down searches for one.
    pane->aggregateTextStorage()->setShowsTitles(true);
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    JXBaseTextView* text = pane->textView();
    JXAggregateTextStorage* joined = pane->aggregateTextStorage().get();
    EXPECT_EQ(joined->components().first().title, QStringLiteral("Scene 1"));

    // The insertion point two characters into "Scene 2" stays there when a child is added before it.
    pane->goToBinderDocumentWithUniqueID(item("Scene 2")->uniqueID());
    EXPECT_EQ(pane->currentBinderDocUUID(), item("Scene 2")->uniqueID());
    // Going to an item puts the insertion point at the start of its whole component, title
    // included, and not at the start of its text.
    EXPECT_EQ(text->selectedRange().location, joined->rangeOfEntireComponentAtIndex(1).location);
    text->setSelectedRange(platform::Range(joined->rangeOfEntireComponentAtIndex(1).location + 2, 0));
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    const PLMBinderDocumentPointer added = binder->preparedNewTextDocumentWithTitle(QStringLiteral("Prologue"));
    // Index 0 puts the new text before Scene 1, so every component moves up by one and Scene 2
    // goes from index 1 to 2.
    binder->insertBinderDocument_inParent_atIndex(added, item("Chapter"), 0);
    // Only the pane's own delayed call acts.
    pane->reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(nullptr);
    // Called with a null argument, the reload does nothing: there are still five components, and
    // the sixth comes only with the wait below.
    EXPECT_EQ(joined->numberOfComponents(), 5);
    ASSERT_TRUE(editorpanetest::waitFor([&] { return joined->numberOfComponents() == 6; }));
    ASSERT_EQ(shownComponentTitles().first(), QStringLiteral("Prologue"));
    // The two characters are counted from the start of Scene 2's component, now at index 2. The
    // absolute position has grown by the length of what was put before it.
    EXPECT_EQ(text->selectedRange(), platform::Range(joined->rangeOfEntireComponentAtIndex(2).location + 2, 0));

    // A title edited in the joined text renames the item; an item renamed elsewhere retitles its component.
    joined->setTitle_forComponentAtIndex(QStringLiteral("Second Scene"), 2);
    // The item must have its new name when this call returns, as the next line finds it by that
    // title without waiting.
    joined->postTitleDidChangeNotificationAfterDelayForComponentIndexNum(2);
    EXPECT_EQ(item("Second Scene")->uniqueID(), joined->components().at(2).identifier);
    item("Scene 1")->setTitle(QStringLiteral("First Scene"));
    // Posted by hand with the project's notification object as sender and the renamed item under
    // its key, so that the pane learns of a change made outside its text.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
        document->notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item("First Scene"))}});
    // Scene 1 stands at index 1 since the new text was put before it; the title must change both
    // in the component and in the joined string.
    EXPECT_EQ(joined->components().at(1).title, QStringLiteral("First Scene"));
    EXPECT_TRUE(joined->string().contains(QStringLiteral("First Scene")));

    // The joined text's own undo manager is emptied when the joined text says its steps no longer fit.
    pane->aggregateTextUndoManager()->setGroupsByEvent(false);
    pane->aggregateTextUndoManager()->beginUndoGrouping();
    pane->aggregateTextUndoManager()->registerUndo(joined, [] {});
    pane->aggregateTextUndoManager()->endUndoGrouping();
    platform::NotificationCenter::defaultCenter().post(
        JXAggregateTextStorageDidInvalidateUndoStackNotification, joined);
    // The notification is posted with the joined storage as sender, and the registered step is
    // gone at once.
    EXPECT_FALSE(pane->aggregateTextUndoManager()->canUndo());
}

TEST_F(PlumeningsLoadTest, WaitingForTheJoinedTextAndGoingToAnItemAfterTheLoad)
{
    pane->setEditorGroupsViewMode(1);
    // With the second argument true the whole load happens within the call, so all five components
    // are there without a wait.
    pane->setBinderDocuments_waitUntilEditPlumeningsLoaded(items({"Chapter"}), true);
    EXPECT_FALSE(pane->isLoadingAggregateText());
    EXPECT_EQ(pane->aggregateTextStorage()->numberOfComponents(), 5);
    EXPECT_EQ(pane->mainTabView()->selectedIdentifier(), PLMDocumentViewController::TextTab);

    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    ASSERT_TRUE(pane->isLoadingAggregateText());
    // Asked for while the load is running, when the item's component need not exist yet; the pane
    // keeps the wish and follows it after the load.
    pane->goToDocInPlumeningsAfterLoad(item("Loose 2")->uniqueID());
    ASSERT_TRUE(finishLoading());
    // The jump may come later than the end of the load, hence a wait of its own.
    ASSERT_TRUE(
        editorpanetest::waitFor([this] { return pane->currentBinderDocUUID() == item("Loose 2")->uniqueID(); }));
    // No titles are switched on in this test, and the insertion point is at the start of the
    // item's text, the second component.
    EXPECT_EQ(pane->textView()->selectedRange().location,
        pane->aggregateTextStorage()->rangeOfTextStorageForComponentAtIndex(1).location);
}

TEST_F(PlumeningsLoadTest, QuickSearchResultsSelectTheirRange)
{
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    // Inside the joined text: the item's own range, found in the joined text. "Two." is Scene 2's text.
    pane->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
        item("Scene 2"), platform::Range(0, 3), false);
    EXPECT_EQ(pane->currentBinderDocUUID(), item("Scene 2")->uniqueID());
    // The range given was 0 to 3 in Scene 2's own text. In the joined text it lies further on,
    // behind Scene 1, so the selected words are compared and not the position.
    const platform::Range selected = pane->textView()->selectedRange();
    EXPECT_EQ(pane->aggregateTextStorage()->string().mid(selected.location, selected.length), QStringLiteral("Two"));

    // Elsewhere: a locked pane is unlocked, the item shown alone and the range selected in its text.
    pane->setLockedInPlace(true);
    pane->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
        item("Loose 2"), platform::Range(6, 3), false);
    EXPECT_FALSE(pane->lockedInPlace());
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 2"});
    // Shown alone, the item has the same positions in the view as in its text: three characters
    // from 6 are "two" in "Loose two.".
    EXPECT_EQ(pane->textView()->selectedRange(), platform::Range(6, 3));
    // A range beyond the text shows the item all the same.
    pane->loadBinderDocumentFromQuickSearch_textSelectedRange_allowLoadInDockedQuickReference(
        item("Loose 1"), platform::Range(500, 3), false);
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 1"});
    // "Loose one." has ten characters, so a range at 500 cannot be selected; the insertion point
    // is at the start and nothing is selected.
    EXPECT_EQ(pane->textView()->selectedRange().max(), 0);
}

TEST_F(PlumeningsLoadTest, TitleSizesByLevel)
{
    // Each level further down takes two points off the title size.
    ScopedDefault reduction(PLMPlumeningsTitleSizeReductionPerLevel, 2.0);
    PLMProjectDisplayPort::of(*document).textDisplayOptions().editPlumeningsShowsTitles = true;
    pane->aggregateTextStorage()->setShowsTitles(true);
    // The size that the reductions are taken from, read from the storage's default title
    // attributes before anything is loaded.
    const double base = pane->aggregateTextStorage()
                            ->defaultTitleAttributes()
                            .value(platform::FontAttributeName)
                            .value<QFont>()
                            .pointSizeF();
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    const JXTextComponentList& components = pane->aggregateTextStorage()->components();
    ASSERT_EQ(components.size(), 5);
    // Scenes lie two levels down (draft, chapter), subscenes three.
    EXPECT_EQ(components.at(0).titleSize, base - 2);
    // The first level keeps the full size, so Scene 1 on the second loses 2 points and Subscene A
    // on the third 2 × 2 = 4.
    EXPECT_EQ(components.at(3).titleSize, base - 4);

    // The last subscene moved up a level keeps its place in the joined text and gets the bigger title.
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    // Chapter has three scenes at 0 to 2, so index 3 puts the subscene behind them, on the level
    // of the scenes.
    binder->moveBinderDocuments_toParent_atIndex(items({"Subscene B"}), item("Chapter"), 3);
    // Given the pane itself, the reload acts within the call, so the new sizes can be checked
    // without a wait.
    pane->reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(pane.get());
    // Subscene B was last in the walk through the chapter and still is. Only its level has
    // changed, so its size has to be worked out again although the order is the same.
    EXPECT_EQ(shownComponentTitles().at(4), QStringLiteral("Subscene B"));
    EXPECT_EQ(pane->aggregateTextStorage()->components().at(4).titleSize, base - 2);
    EXPECT_EQ(pane->aggregateTextStorage()->components().at(3).titleSize, base - 4);
}

// The dividers above the joined titles are drawn by the items as the binder has them now: the pane's answer,
// which resolves the items once, is the one a fresh look-up gives, also after an item moved to another level.
TEST_F(PlumeningsLoadTest, DividerOptionsFollowTheBinder)
{
    ScopedDefault noSeparators(PLMPlumeningsDoNotShowSeparatorsAboveTitles, true);
    ScopedDefault groups(PLMTreatDocumentsWithChildrenAsGroups, true);
    PLMProjectDisplayPort::of(*document).textDisplayOptions().editPlumeningsShowsTitles = true;
    // Only groups show their titles here. Scene 3 has children and can count as a group through
    // the preference above, so there is a title with a divider to compare.
    PLMProjectDisplayPort::of(*document).textDisplayOptions().onlyShowsPlumeningsTitlesGroups = true;
    pane->aggregateTextStorage()->setShowsTitles(true);
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    PLMTextEditorController* editor = pane->writingTextEditor();
    ASSERT_TRUE(editor);
    auto* manager = dynamic_cast<JXLayoutManager*>(pane->textView()->layoutManager());
    ASSERT_TRUE(manager);
    const auto compare = [&](const char* when) {
        const JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
        // Starts at the second component, because the first has no divider in front of it.
        for (qsizetype index = 1; index < joined.numberOfComponents(); ++index) {
            const platform::Range title = joined.rangeOfTitleForComponentAtIndex(index);
            // A component without a title reports NotFound as its location; taking 1 from that
            // would give a meaningless range.
            if (title.location == platform::Range::NotFound)
                continue;
            // The divider is the single character just before the title: for a title at 20 it is
            // the one at 19.
            const platform::Range divider(title.location - 1, 1);
            for (unsigned type : {0u, 1u, 3u}) {
                // On the left is the pane's answer as the layout manager gets it, on the right the
                // editor's for a list of items fetched at that moment. An outdated list in the
                // pane would make the two differ.
                EXPECT_EQ(
                    pane->layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(*manager, divider, type),
                    editor->drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
                        divider, type, pane->binderDocumentsAvailableForEditPlumenings()))
                    << when << " component " << index << " type " << type;
            }
        }
    };
    compare("after loading");
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    binder->moveBinderDocuments_toParent_atIndex(items({"Subscene B"}), item("Chapter"), 3);
    // The joined text takes over the new levels before the second comparison, which therefore
    // tests the pane's resolved items against the changed binder.
    pane->reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(pane.get());
    compare("after a move");
}
