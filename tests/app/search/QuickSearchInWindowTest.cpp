// The quick search in its project window: typing in the toolbar's search field lists the text matches, and
// choosing one shows the item in the editor with the match selected.
#include "tests/app/window/WindowTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/search/PLMToolbarSearchResultsController.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/tables/JXMenuTableView.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/text/TextKeyCommandIds.h"
#include "support/DisplayRun.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTest>

// Each test runs against a real project window from the base fixture, with the quick search's list
// controller installed first so that the toolbar can make one. A test calls openSearchingAtOnce,
// fills the search field, runs the search and reads the rows from the controller.
class QuickSearchInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMToolbarSearchResultsController::install();
    }
    void TearDown() override
    {
        // The window is torn down while the results maker is still set; only then is the maker
        // emptied.
        ProjectWindowTest::TearDown();
        setToolbarSearchResultsMaker({});
    }

    // Opens the window; view is its toolbar's search field, which searches at once as it is typed into, and
    // results the list of its matches.
    void openSearchingAtOnce(JXNavigationToolbarView** view, PLMToolbarSearchResultsController** results)
    {
        // The controller and its toolbar are used from here on, so the window has to be open
        // first.
        openWindow();
        *view = controller->windowToolbar().toolbarNavigationView();
        // A failed ASSERT in a helper only returns from the helper, which is why callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(*view);
        *results = dynamic_cast<PLMToolbarSearchResultsController*>(
            controller->windowToolbar().toolbarSearchResultsController());
        // The cast gives null when the toolbar holds no results controller or one of another
        // class.
        ASSERT_TRUE(*results);
        (*view)->setSearchScheduler({[](double, std::function<void()> call) { call(); }, [] {}});
    }
};

TEST_F(QuickSearchInWindowTest, AChosenTextRowShowsTheItemWithTheMatchSelected)
{
    JXNavigationToolbarView* view = nullptr;
    PLMToolbarSearchResultsController* results = nullptr;
    // Typed into the field, searched at once.
    ASSERT_NO_FATAL_FAILURE(openSearchingAtOnce(&view, &results));
    view->searchField()->setText(QStringLiteral("ene 3"));
    view->performSearch();
    // Text header, one text match, separator and full search row; a title match would have put
    // another group in front.
    ASSERT_EQ(results->searchResults().size(), 4);
    const PLMQuickSearchRow row = results->searchResults().at(1);
    EXPECT_EQ(row.kind, PLMQuickSearchRow::Kind::Text);
    EXPECT_EQ(row.uuid, item(QStringLiteral("s3"))->uniqueID());
    EXPECT_EQ(row.string, QStringLiteral("Scene 3."));
    // The field's menu shows the controller's own table, so choosing row 1 there chooses
    // searchResults().at(1).
    ASSERT_EQ(view->searchResultsTableView(), results->tableView());

    view->searchResultsTableView()->setCurrentRow(1);
    view->doCommandBySelector(platform::keycommand::insertNewline);
    PLMDocumentViewController* editor = controller->currentEditor();
    // The editor may load the item later than the command returns, so both the item and its
    // selection are waited for.
    ASSERT_TRUE(waitUntil([&] { return editor->currentBinderDocument() == item(QStringLiteral("s3")); }));
    JXBaseTextView* text = editor->textView();
    ASSERT_TRUE(text);
    // In "Scene 3." the match "ene 3" starts after "Sc", at 2, and is 5 characters long.
    ASSERT_TRUE(waitUntil([&] { return text->selectedRange() == platform::Range(2, 5); }));
    EXPECT_EQ(text->string().mid(2, 5), QStringLiteral("ene 3"));
    if (testtools::isDisplayRun()) {
        QTest::qWait(100);
        EXPECT_TRUE(
            controller->window()->grab().save(testtools::screenshotPath(QStringLiteral("quick-search-opened.png"))));
    }
}

TEST_F(QuickSearchInWindowTest, ATitleRowDragsItsItemAsTheBinderDoes)
{
    JXNavigationToolbarView* view = nullptr;
    PLMToolbarSearchResultsController* results = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSearchingAtOnce(&view, &results));
    const PLMBinderDocumentPointer scene = item(QStringLiteral("s3"));
    ASSERT_TRUE(scene);
    view->searchField()->setText(scene->title());
    view->performSearch();
    int titleRow = -1;
    for (int row = 0; row < results->searchResults().size(); ++row) {
        const PLMQuickSearchRow& entry = results->searchResults().at(row);
        // Other items may match the same words, so the kind and the identifier together pick the
        // row; -1 stays if there is none.
        if (entry.kind == PLMQuickSearchRow::Kind::Title && entry.uuid == scene->uniqueID())
            titleRow = row;
    }
    ASSERT_GE(titleRow, 0);
    const std::unique_ptr<QMimeData> data = results->dragDataForRow(titleRow);
    ASSERT_TRUE(data);
    EXPECT_TRUE(QString::fromUtf8(data->data(PLMPasteboardTypeBinderUUID)).contains(scene->uniqueID()));
    // Making the drag data must also leave the search menu closed.
    EXPECT_FALSE(view->isSearchMenuShown());
}
