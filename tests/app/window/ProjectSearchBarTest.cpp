/*
 * Drives the search bar of the project window's sidebar with commands and keys, then checks which
 * list shows, where the focus is and how the header bars look. Most tests open a real window
 * through the fixture and reach the field and the results table through its controller. A stub
 * data source gives the table a chosen number of rows, so key handling is tested without running a
 * search, and a stub search controller counts how often a search is ended. The last test needs no
 * window: it changes the application's palette, compares the colours of a lone bar and puts the
 * palette back.
 */
#include "WindowTestSupport.h"

#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/controls/PLMHeaderView.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"

#include <QMenu>

namespace {

// A results list of a fixed number of rows.
class FixedRows : public platform::TableViewDataSource {
public:
    explicit FixedRows(int rows)
        : m_rows(rows)
    {
    }
    int numberOfRows(platform::TableView&) override { return m_rows; }
    QVariant objectValue(platform::TableView&, const platform::TableColumn*, int row) override
    {
        // Rows count from zero, so the first reads "Result 0"; the column makes no difference.
        return QStringLiteral("Result %1").arg(row);
    }

private:
    int m_rows;
};

// Counts the searches ended.
class EndCounter : public PLMCollectionSearchPort {
public:
    explicit EndCounter(int& ends)
        : m_ends(ends)
    {
    }
    void endSearch() override { ++m_ends; }

private:
    // A reference to the test's own variable, because the counter itself is handed over to the
    // collections controller and the test keeps no pointer to it.
    int& m_ends;
};

// Starts from the application's present palette and changes the Window colour alone, which is
// enough to stand for a light or a dark look.
QPalette paletteWithWindow(const QColor& color)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, color);
    return palette;
}

} // namespace

// The accessors dereference the controller, so openWindow() must have run before any of them is
// called.
class ProjectSearchBarTest : public ProjectWindowTest {
protected:
    PLMSearchField& field() const { return *controller->sidebars().searchViewField(); }
    platform::TableView& results() const { return *controller->searchResultsTable(); }
    // Results shown with the given number of rows.
    void showResults(int rows)
    {
        // The table outlives a call, so the column is added the first time and found there
        // afterwards.
        if (results().tableColumns().empty())
            results().addTableColumn(platform::TableColumn {QStringLiteral("title")});
        // The table receives a bare pointer; the fixture owns the source. The rows are loaded
        // before the sidebar is switched to the results.
        m_rows = std::make_unique<FixedRows>(rows);
        results().setDataSource(m_rows.get());
        results().reloadData();
        controller->prepareInterfaceForSearchWithString(QStringLiteral("scene"));
    }
    // Answers a row just when exactly one is selected: {2} gives 2, while an empty selection and
    // {1, 2} both give -1.
    int selectedResult() const
    {
        const platform::IndexSet rows = results().selectedRowIndexes();
        return rows.count() == 1 ? int(*rows.begin()) : -1;
    }
    // A member and not a local of showResults(), as the table goes on asking for rows after that
    // call has returned.
    std::unique_ptr<FixedRows> m_rows;
};

TEST_F(ProjectSearchBarTest, SearchInProjectShowsAHiddenBinderWithTheBarOnTop)
{
    openWindow();
    PLMMainSplitController& splits = *controller->mainSplitController();
    splits.setBinderVisible_allowWindowResize(false, false);
    // Measured while the bar is hidden. With the bar shown the binder must be shorter by exactly
    // the bar's height, and back at this value once the bar has gone.
    const int listsHeight = controller->sidebars().binderSearchHolderView()->height();

    controller->runCommand(platform::CommandId {u"showProjectSearch"}, nullptr);
    // Lets the event loop run for a moment, so that the geometry read below is that of the
    // finished layout.
    QTest::qWait(20);
    EXPECT_TRUE(splits.isBinderVisible());
    EXPECT_TRUE(controller->isSearchFieldViewVisible());
    EXPECT_TRUE(controller->isSearchFieldViewActive());
    EXPECT_TRUE(field().hasFocus());
    EXPECT_EQ(controller->sidebars().searchView()->geometry().top(), 0) << "at the top of the sidebar";
    EXPECT_EQ(controller->binderView()->height(), listsHeight - controller->sidebars().searchView()->height());

    // The toggle with the focus in the field takes the bar away and ends the search.
    int ends = 0;
    // Put in place after the bar was opened, so the count of one comes from the toggle and from
    // nothing earlier.
    controller->collectionsController()->setSearchResultsController(std::make_unique<EndCounter>(ends));
    controller->runCommand(plmcommand::toggleProjectSearch, nullptr);
    QTest::qWait(20);
    EXPECT_FALSE(controller->isSearchFieldViewVisible());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(controller->binderView()->height(), listsHeight);

    // Escape in the empty field hides the bar and gives the focus to the editor.
    controller->showProjectSearch();
    QTest::keyClick(&field(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !controller->isSearchFieldViewVisible(); }));
    // Asks the window for its own focus widget, an answer that holds even while the window is not
    // the active one.
    EXPECT_EQ(controller->window()->focusWidget(), controller->currentEditor()->currentView());
}

// The steps run in order in one window. A row count of zero or more fills the results list, and -1
// goes back to the binder.
TEST_F(ProjectSearchBarTest, KeysInTheWindowedFieldMoveThroughTheResultsOnlyWhenThereAreSome)
{
    openWindow();
    controller->showProjectSearch();
    struct Step {
        const char* name;
        Qt::Key key;
        int rows; // -1: the binder shows, no results
        // With -1 the step selects nothing beforehand. In the expected value -1 means that no
        // single row is selected.
        int selectedBefore;
        int selectedAfter;
        bool fieldKeepsFocus;
    };
    // In the first step, for example, row 1 of four is selected, Down is typed in the field, and
    // row 2 must be selected with the focus still in the field. Return is the one key here that
    // moves the focus, and it does so when there are rows to go to.
    const Step steps[] = {
        {"down moves the results' selection", Qt::Key_Down, 4, 1, 2, true},
        {"up likewise", Qt::Key_Up, 4, 1, 0, true},
        {"home selects the first result", Qt::Key_Home, 4, 2, 0, true},
        {"end selects the last result", Qt::Key_End, 4, 1, 3, true},
        {"return goes into the results", Qt::Key_Return, 4, 1, 1, false},
        {"home without results is the field's", Qt::Key_Home, 0, -1, -1, true},
        {"return without results is the field's", Qt::Key_Return, 0, -1, -1, true},
        {"down with the binder shown is the field's", Qt::Key_Down, -1, -1, -1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.rows >= 0) {
            showResults(step.rows);
        } else {
            controller->prepareInterfaceForSearchWithString(QString());
        }
        if (step.selectedBefore >= 0)
            results().selectRowIndexes(platform::IndexSet {step.selectedBefore});
        field().setText(QStringLiteral("scene"));
        // Puts the caret inside the word: Home then has somewhere to move it, from 2 to 0, which
        // shows that the field handled the key itself.
        field().setCursorPosition(2);
        field().setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return field().hasFocus(); }));
        QTest::keyClick(&field(), step.key);
        EXPECT_EQ(selectedResult(), step.selectedAfter);
        EXPECT_EQ(field().hasFocus(), step.fieldKeepsFocus);
        if (step.key == Qt::Key_Home && step.fieldKeepsFocus && step.rows == 0)
            EXPECT_EQ(field().cursorPosition(), 0) << "the field moved its caret";
    }

    // Tab goes to the list the sidebar shows.
    controller->prepareInterfaceForSearchWithString(QString());
    // The focus is set anew because the steps above may have left it in the results.
    field().setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return field().hasFocus(); }));
    QTest::keyClick(&field(), Qt::Key_Tab);
    EXPECT_TRUE(binder().hasFocus());
}

TEST_F(ProjectSearchBarTest, TheFieldsMenuOffersTheDateSearchesAfterPaste)
{
    openWindow();
    controller->showProjectSearch();
    field().setText(QStringLiteral("typed"));
    bool ownMenu = false;
    std::unique_ptr<QMenu> menu(field().contextMenuAt(QPoint(2, 2), &ownMenu));
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->actions();
    // Paste is found by the shortcut at the end of its text, in the platform's own notation, so
    // the wording of the item does not matter. It stays -1 when no item matches.
    qsizetype paste = -1;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions.at(i)->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            paste = i;
    }
    ASSERT_GE(paste, 0);
    // Checked before the reads below, since at() needs a valid index: with Paste at 5, the menu
    // must have at least nine actions.
    ASSERT_LT(paste + 3, actions.size());
    EXPECT_TRUE(actions.at(paste + 1)->isSeparator());
    EXPECT_EQ(actions.at(paste + 2)->text(), QStringLiteral("Search Modified Dates"));
    EXPECT_EQ(actions.at(paste + 3)->text(), QStringLiteral("Search Created Dates"));

    // The typed text is replaced, not extended, and the caret stands after the six characters of
    // "cdate:", ready for a date. Triggering the other item next shows that one prefix replaces
    // the other.
    actions.at(paste + 3)->trigger();
    EXPECT_EQ(field().text(), QStringLiteral("cdate:"));
    EXPECT_EQ(field().cursorPosition(), 6);
    actions.at(paste + 2)->trigger();
    EXPECT_EQ(field().text(), QStringLiteral("mdate:"));
}

TEST_F(ProjectSearchBarTest, ASearchShowsTheResultsAndAnEmptyOneTheBinder)
{
    openWindow();
    PLMMainSplitController& splits = *controller->mainSplitController();
    splits.setBinderVisible_allowWindowResize(false, false);
    PLMCollectionsController& collections = *controller->collectionsController();

    // The windowed field runs the search (its stand-in prepares the sidebar).
    controller->showProjectSearch();
    // Hidden a second time, after the bar was opened: if the binder is visible at the end, the
    // search brought it back and not the opening of the bar.
    splits.setBinderVisible_allowWindowResize(false, false);
    field().setText(QStringLiteral("scene"));
    QTest::keyClick(&field(), Qt::Key_Return);
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMSearchResultsTabIdentifier);
    EXPECT_EQ(collections.currentCollection(), collections.searchResultsCollection());
    EXPECT_TRUE(splits.isBinderVisible()) << "a search shows the hidden binder";

    // An empty search string is the way back: the binder's tab and the binder's collection are
    // chosen again together.
    controller->prepareInterfaceForSearchWithString(QString());
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
    EXPECT_EQ(collections.currentCollection(), collections.binderCollection());
}

TEST_F(ProjectSearchBarTest, HeaderBarsTakeTheEditorHeaderLookWhileNoFormatBarShows)
{
    // The collection tabs show.
    openWindow([](PLMMainDocument& project) {
        PLMProjectDisplayPort::of(project).crossPlatformUIStates().collectionsListVisible = true;
    });
    PLMAccessoryHeaderView& searchBar = *controller->sidebars().searchView();
    PLMAccessoryHeaderView& collectionsBar = *controller->sidebars().collectionsHeaderView();
    // Two inputs and three expected results. The search bar is regular while no format bar shows;
    // the collections bar is regular then too, and also when the search bar is shown above it; the
    // divider is drawn with the format bar.
    struct Case {
        bool formatBar;
        bool searchBarShown;
        bool searchRegular;
        bool collectionsRegular;
        bool divider;
    };
    for (const Case& c : {Case {false, false, true, true, false}, Case {false, true, true, true, false},
             Case {true, false, false, false, true}, Case {true, true, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.formatBar << c.searchBarShown);
        if (c.searchBarShown)
            controller->showProjectSearch();
        else
            controller->hideSearchViewIfNecessary();
        // Set after the search bar is shown or hidden, so the looks checked below must answer to
        // both states whichever changed last.
        controller->sidebars().setContentViewShowsTextFormatBar(c.formatBar);
        EXPECT_EQ(searchBar.isRegularHeaderBar(), c.searchRegular);
        EXPECT_EQ(collectionsBar.isRegularHeaderBar(), c.collectionsRegular);
        EXPECT_EQ(controller->mainSplitController()->binderSplitViewDrawsFormatBarDivider(), c.divider);
    }
}

TEST(AccessoryHeaderViewTest, TheRegularLookFollowsTheLightAndTheDarkEditorHeader)
{
    // The palette belongs to the whole application and would otherwise carry over into later
    // tests. The checks are all EXPECTs, which do not leave the test, so the last line that
    // restores it is reached even after a failure.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(paletteWithWindow(QColor(236, 236, 236)));
    PLMAccessoryHeaderView bar;
    // The plain colour under the light palette, read before the regular look is turned on and
    // compared again at the end.
    const QColor ownLight = bar.fillColor();
    bar.setRegularHeaderBar(true);
    EXPECT_EQ(bar.barStyle(), 2);
    EXPECT_EQ(bar.fillColor(), PLMHeaderView::headerViewBackgroundColor());
    EXPECT_EQ(bar.dividerColor(), PLMHeaderView::headerViewDividerColor());
    const QColor lightHeader = bar.fillColor();

    QApplication::setPalette(paletteWithWindow(QColor(40, 40, 40)));
    // Lets the bar receive the palette change before its colours are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.fillColor(), PLMHeaderView::headerViewBackgroundColor());
    EXPECT_EQ(bar.dividerColor(), PLMHeaderView::headerViewDividerColor());
    // Comparing with the header alone would not show a change; this proves that the colour moved
    // with the palette.
    EXPECT_NE(bar.fillColor(), lightHeader);

    // Back to the plain look: the bar's own colours.
    QApplication::setPalette(paletteWithWindow(QColor(236, 236, 236)));
    QCoreApplication::processEvents();
    // The light palette is back by now, as ownLight was taken under it and could not be compared
    // under the dark one.
    bar.setRegularHeaderBar(false);
    EXPECT_EQ(bar.barStyle(), 0);
    EXPECT_EQ(bar.fillColor(), ownLight);
    QApplication::setPalette(original);
}
