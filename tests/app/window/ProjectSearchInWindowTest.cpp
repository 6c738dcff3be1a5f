// The project search in its window: the search bar's field, the results list in the sidebar, renaming a result
// in place and a saved search listing the same items.
#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/search/PLMSearchResultsController.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "framework/tables/JXTableHeaderCell.h"
#include "support/DisplayRun.h"

#include <QLabel>

// Runs the real search controller in a project window, where the results come from the project's
// own items. The tests call openWindow() and then assert search() before using it, since the
// helpers below go through both.
class ProjectSearchInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // Installed before a test opens its window, so that the window's collections controller
        // gets this search.
        PLMSearchResultsController::install();
        // Records the operator and the type of the current search among the settings that these
        // tests may change.
        for (const QString& key : {PLMCurrentSearchOperator, PLMCurrentSearchType})
            touchedDefaults << key;
    }
    void TearDown() override
    {
        // The window goes first and the maker after it, so the next fixture starts without this
        // search installed.
        ProjectWindowTest::TearDown();
        setProjectSearchMaker(nullptr);
    }
    // Null when the collections controller holds some other kind of search controller, which is
    // why the tests assert it once after opening the window.
    PLMSearchResultsController* search() const
    {
        return dynamic_cast<PLMSearchResultsController*>(
            &controller->collectionsController()->searchResultsController());
    }
    // Takes the number of rows from the table and the titles from the search controller, in the
    // controller's current order. A table that was not reloaded after a search therefore shows up
    // as a list of the wrong length.
    QStringList shownTitles() const
    {
        QStringList titles;
        platform::TableView& table = *controller->searchResultsTable();
        for (int row = 0; row < table.numberOfRows(); ++row)
            titles << search()->arrangedObjects().value(row)->title();
        return titles;
    }
    void saveScreenshot(const QString& name) const
    {
        // In an ordinary run nothing is written. grab() renders the window's widgets directly, so
        // the picture holds no other windows that happen to be on the screen.
        if (testtools::isDisplayRun() || qEnvironmentVariableIsSet("PLM_SCREENSHOT_DIR"))
            EXPECT_TRUE(controller->window()->grab().save(testtools::screenshotPath(name)));
    }

    // Search in Project, the word typed, Return; then a rename in place and a saved search.
    void findRenameAndSave()
    {
        // One walk shared by the plain test and the display test; later steps build on earlier
        // ones, such as the rename that the saved search must still list.
        openWindow();
        ASSERT_TRUE(search());
        // The cast to the port type makes both sides the same pointer type, so the comparison
        // holds even if the port is not the first base of the class.
        EXPECT_EQ(controller->searchResultsController(), static_cast<PLMSearchResultsPort*>(search()));
        controller->runCommand(platform::CommandId {u"showProjectSearch"}, nullptr);
        PLMSearchField* field = controller->sidebars().searchViewField();
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        EXPECT_EQ(field->placeholderText(), QStringLiteral("All (Any Word)"));
        QTest::keyClicks(field, QStringLiteral("scene"));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return controller->selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier; }));
        // None of these titles contains "scene", so the items are found by their other content.
        // That is also why a rename later on does not have to change the result.
        const QStringList scenes {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"),
            QStringLiteral("s4"), QStringLiteral("s5")};
        EXPECT_EQ(shownTitles(), scenes);
        EXPECT_EQ(controller->collectionsController()->searchResultsCountLabel()->text(), QStringLiteral("5 results"));
        EXPECT_TRUE(search()->searchIncludesText());
        saveScreenshot(QStringLiteral("project-search-results.png"));

        // Renaming the second result in place.
        search()->doubleClickAction(1);
        // The action was given row 1, which is s2 as rows count from zero. The cast gives access
        // to isEditing(), and the edit must have begun before the focus widget can be taken for
        // the title's editor.
        JXColoredRowsTableView* table = qobject_cast<JXColoredRowsTableView*>(controller->searchResultsTable());
        ASSERT_TRUE(table);
        ASSERT_TRUE(waitUntil([&] { return table->isEditing(); }));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor);
        // Selects the whole old title, so the typed one replaces it whatever the editor had
        // selected.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Scene Two"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits for the project's item itself to change, and then checks that the list shows the
        // same title at the same place.
        ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("s2"))->title() == QLatin1String("Scene Two"); }));
        EXPECT_EQ(shownTitles().value(1), QStringLiteral("Scene Two"));
        saveScreenshot(QStringLiteral("project-search-renamed.png"));

        // Saved as a collection, the search lists the same items when its tab is chosen.
        ASSERT_TRUE(search()->saveSearchWithName(QStringLiteral("Scenes")));
        // Saving makes the new collection the current one, and this is how the test gets hold of
        // it.
        const std::shared_ptr<PLMCollection> saved = controller->collectionsController()->currentCollection();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->title(), QStringLiteral("Scenes"));
        // Asks for the saved search's items directly, without showing them: the renamed item is
        // still among them and keeps its second place.
        EXPECT_EQ(titlesOf(search()->binderDocumentsFromCollectionSearch(saved)),
            (QStringList {QStringLiteral("s1"), QStringLiteral("Scene Two"), QStringLiteral("s3"), QStringLiteral("s4"),
                QStringLiteral("s5")}));
        // Goes to the binder first. Otherwise the results tab would still be showing and the wait
        // below would pass without the saved search having been opened.
        controller->collectionsController()->goToCollection(controller->collectionsController()->binderCollection());
        EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
        controller->collectionsController()->goToCollection(saved);
        ASSERT_TRUE(
            waitUntil([&] { return controller->selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier; }));
        EXPECT_EQ(shownTitles().size(), 5);
        // Tells a list that comes from a saved collection from one that was just typed.
        EXPECT_TRUE(search()->isRecreatingSearch());
        saveScreenshot(QStringLiteral("project-search-saved.png"));
    }
};

TEST_F(ProjectSearchInWindowTest, FindRenameAndRunASavedSearch)
{
    findRenameAndSave();
}

TEST_F(ProjectSearchInWindowTest, HeaderClicksSortAscendingThenDescendingThenNot)
{
    openWindow();
    ASSERT_TRUE(search());
    // These titles tell number order from plain text order: ascending, "Scene 2" must come before
    // "Scene 10", while a comparison by characters would put "Scene 10" first.
    item(QStringLiteral("s2"))->setTitle(QStringLiteral("Scene 10"));
    item(QStringLiteral("s3"))->setTitle(QStringLiteral("Scene 2"));
    search()->search(QStringLiteral("scene"));
    auto* header = qobject_cast<JXTableHeaderView*>(controller->searchResultsTable()->header());
    ASSERT_TRUE(header);
    // Clicks go to the viewport, the part of a Qt header view that receives the mouse, and the
    // position is in its coordinates.
    const QPoint title = header->viewport()->rect().center();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(shownTitles(),
        (QStringList {QStringLiteral("s1"), QStringLiteral("s4"), QStringLiteral("s5"), QStringLiteral("Scene 2"),
            QStringLiteral("Scene 10")}));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The same point each time, so the second click turns the order round: the last title of the
    // ascending list is now first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(shownTitles().first(), QStringLiteral("Scene 10"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The third click drops the sort. The renamed items return to the places of s2 and s3, so
    // "Scene 10" stands before "Scene 2" again, which neither sorted order would give.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_FALSE(header->isSortIndicatorShown());
    EXPECT_EQ(shownTitles(),
        (QStringList {QStringLiteral("s1"), QStringLiteral("Scene 10"), QStringLiteral("Scene 2"), QStringLiteral("s4"),
            QStringLiteral("s5")}))
        << "back in search order";
}

TEST_F(ProjectSearchInWindowTest, TheResultsListIsTheSidebarsSelectionWhileItShows)
{
    openWindow();
    ASSERT_TRUE(search());
    // Calls the search directly and leaves the field aside, as the subject here is the selection.
    search()->search(QStringLiteral("scene"));
    ASSERT_EQ(controller->selectedBinderTabIdentifier(), PLMSearchResultsTabIdentifier);
    // Revealing in the list the sidebar shows selects the results; the commands on the sidebar's selection
    // then take them.
    controller->revealBinderDocumentsInCurrentSourceListIfPossible(
        {item(QStringLiteral("s2")), item(QStringLiteral("s4"))});
    // Read in two ways: from the search controller, and from the window's method that answers for
    // whichever list the sidebar shows.
    EXPECT_EQ(titlesOf(search()->selectedObjects()), (QStringList {QStringLiteral("s2"), QStringLiteral("s4")}));
    EXPECT_EQ(
        titlesOf(controller->binderOrSearchSelection()), (QStringList {QStringLiteral("s2"), QStringLiteral("s4")}));

    // Empty text ends the results list. The same reveal call must then select in the binder, and
    // binderOrSearchSelection() must follow it there.
    search()->search(QString());
    ASSERT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
    controller->revealBinderDocumentsInCurrentSourceListIfPossible({item(QStringLiteral("s3"))});
    EXPECT_EQ(titlesOf(controller->binderOrSearchSelection()), QStringList {QStringLiteral("s3")});
}

TEST_F(ProjectSearchInWindowTest, FindRenameAndSaveOnADisplay)
{
    // Stands before the walk so that the window is opened for a display run.
    REQUIRE_DISPLAY_RUN();
    findRenameAndSave();
}

TEST_F(ProjectSearchInWindowTest, ResetLeavesASavedSearchForTheResultsCollectionAndKeywordsGiveTheirColour)
{
    openWindow();
    ASSERT_TRUE(search());
    PLMCollectionsController& collections = *controller->collectionsController();
    search()->searchFromField(QStringLiteral("scene"));
    ASSERT_TRUE(search()->saveSearchWithName(QStringLiteral("Scenes")));
    const std::shared_ptr<PLMCollection> saved = collections.currentCollection();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->title(), QStringLiteral("Scenes"));
    // Leaving for the binder and coming back opens the collection as a saved search, the state
    // that the reset has to leave.
    collections.goToCollection(collections.binderCollection());
    collections.goToCollection(saved);
    ASSERT_TRUE(search()->isRecreatingSearch());

    // Reset Search Settings: the built-in results collection is chosen, the saved search keeps its settings.
    const std::optional<QVariantMap> before
        = PLMProjectSearchWindowAdapter(*document, projectSearchWindowPartsOf(*controller))
              .searchInformationOfCollection(saved);
    search()->resetSearchSettingsToDefault();
    EXPECT_EQ(collections.currentCollection(), collections.searchResultsCollection());
    EXPECT_FALSE(search()->isRecreatingSearch());
    EXPECT_EQ(PLMProjectSearchWindowAdapter(*document, projectSearchWindowPartsOf(*controller))
                  .searchInformationOfCollection(saved),
        before);
    // The reset changes the settings and the chosen collection, yet the list still has its five
    // items.
    EXPECT_EQ(shownTitles().size(), 5);

    // A keyword's colour, by its title in any case; none for an unknown title.
    const PLMKeywordPointer keyword = PLMProjectObjectsPort::of(*document)
                                          .keywordsServices()
                                          .keywordsModel()
                                          .keywordWithTitle_creatingIfNecessary_preferredColor(
                                              QStringLiteral("Harbour"), true, QColor(20, 40, 160));
    // The title and the colour were given together with the request to create the keyword; the
    // lookups below find it by title alone.
    ASSERT_TRUE(keyword);
    const PLMProjectSearchWindowAdapter services(*document, projectSearchWindowPartsOf(*controller));
    EXPECT_EQ(services.colorForKeywordWithTitle(QStringLiteral("harbour")), QColor(20, 40, 160));
    // An invalid QColor is the answer for "no such keyword", which keeps it apart from black, a
    // valid colour.
    EXPECT_FALSE(services.colorForKeywordWithTitle(QStringLiteral("Lighthouse")).isValid());
    // A keywords-panel search saved takes that colour, blended toward white as it is dark.
    search()->keywordSearchWithString_type_includesMultipleKeywords(QStringLiteral("Harbour"), 0, false);
    // Saved straight after the keyword search, so the new collection takes its colour from the
    // keyword searched for.
    ASSERT_TRUE(search()->saveSearchWithName(QStringLiteral("Harbour scenes")));
    const std::shared_ptr<PLMCollection> byKeyword = collections.currentCollection();
    ASSERT_TRUE(byKeyword);
    EXPECT_EQ(byKeyword->title(), QStringLiteral("Harbour scenes"));
    const QColor colour = byKeyword->color();
    // Blending toward white raises all three channels and keeps their order. Halfway from (20, 40,
    // 160), for instance, lies about (137, 147, 207): still more blue than red, and red above its
    // 20. The share of white is left open, so the checks ask for the direction and not for exact
    // values.
    EXPECT_GT(colour.blue(), colour.red());
    EXPECT_GT(colour.red(), 20);
}
