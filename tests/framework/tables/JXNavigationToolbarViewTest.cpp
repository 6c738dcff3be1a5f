// The toolbar's title view: its target bars and titles as drawn, the quick search on a clock of the test's
// own, the menu-like results list, and the path menu revealing folders through a file manager on a private bus.

#include "FileManagerStandIn.h"

#include "framework/tables/JXMenuTableView.h"
#include "framework/tables/JXMenuWindow.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"

#include "support/ExternalTool.h"
#include "support/PrivateBus.h"
#include "support/TemporaryFolder.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Answers the view from public fields that a test sets beforehand, and records the searches,
// choices and Alt clicks the view reports. With its defaults it offers no path, no alternative
// texts and no next responder.
class FakeNavigationDelegate : public JXNavigationToolbarViewDelegate {
public:
    QString documentPathForNavigationToolbarView(JXNavigationToolbarView&) override { return path; }
    std::optional<platform::AttributedString> altPrimaryTextForNavigationToolbarView(JXNavigationToolbarView&) override
    {
        return altPrimary;
    }
    std::optional<platform::AttributedString> altSecondaryTextForNavigationToolbarView_hasPriority(
        JXNavigationToolbarView&, bool* hasPriority) override
    {
        *hasPriority = priority;
        return altSecondary;
    }
    std::optional<bool> handleAltClickInNavigationToolbarView(JXNavigationToolbarView&) override
    {
        // Returning true tells the view the click was handled; the count shows that it arrived.
        ++altClicks;
        return true;
    }
    bool updateSearchResultsForNavigationToolbarView_tableView_searchString(
        JXNavigationToolbarView&, JXMenuTableView* table, const QString& text) override
    {
        // The text is recorded before the table is filled, so a search is counted even when no
        // fill function is set.
        searches << text;
        if (fill)
            fill(*table, text);
        return true;
    }
    std::optional<QWidget*> nextResponderForNavigationToolbarView(JXNavigationToolbarView&) override { return next; }
    bool navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
        JXNavigationToolbarView&, qsizetype row, const QString& text, quint64 flags) override
    {
        chosen.push_back({row, text, flags});
        return true;
    }

    struct Choice {
        qsizetype row;
        QString text;
        quint64 flags;
    };
    QString path;
    std::optional<platform::AttributedString> altPrimary;
    std::optional<platform::AttributedString> altSecondary;
    bool priority = false;
    int altClicks = 0;
    QStringList searches;
    // Stands in for the real search: it puts rows into the table for the given text. Tests replace
    // it between searches to change the outcome.
    std::function<void(JXMenuTableView&, const QString&)> fill;
    // Two kinds of empty: without a value the delegate gives no answer, while a value of nullptr
    // is an answer that names no widget.
    std::optional<QWidget*> next;
    std::vector<Choice> chosen;
};

// The test's clock: one pending search, run when the clock passes its time.
struct FakeClock {
    double now = 0;
    // The due time on this clock and the call to make then. There is room for one search only.
    std::optional<std::pair<double, std::function<void()>>> pending;
    // Each delay the view asked for, in order, including those of searches that were cancelled
    // later.
    QList<double> delays;
    int cancelled = 0;

    // Both functions capture this clock's address, so the clock must stay where it is while the
    // view may still call them.
    JXNavigationToolbarView::SearchScheduler scheduler()
    {
        return {[this](double seconds, std::function<void()> call) {
                    delays << seconds;
                    // Replaces a search that is still pending without counting it as cancelled;
                    // only the cancel function below raises that count.
                    pending.emplace(now + seconds, std::move(call));
                },
            [this] {
                // A cancel with nothing pending is not counted, so the number tells how many
                // waiting searches were really dropped.
                if (pending)
                    ++cancelled;
                pending.reset();
            }};
    }
    void advance(double seconds)
    {
        now += seconds;
        // The small tolerance absorbs rounding: steps of 0.1, 0.05 and 0.05 may add up to slightly
        // less than a due time computed as 0.1 + 0.1. A step of 0 runs a search that was scheduled
        // without delay.
        if (pending && pending->first <= now + 1e-9) {
            // The call is moved out and the slot emptied before it runs. If the call schedules
            // another search, that one stays pending; resetting afterwards would throw it away.
            std::function<void()> call = std::move(pending->second);
            pending.reset();
            call();
        }
    }
};

// Starts from an empty table, so repeated searches replace the earlier results instead of adding
// to them.
void fillRows(JXMenuTableView& table, int rows)
{
    table.clear();
    for (int row = 0; row < rows; ++row)
        table.addItem(QStringLiteral("Result %1").arg(row));
}

} // namespace

// --- Drawing ------------------------------------------------------------------------------------------------------

TEST(NavigationProgressBars, OverflowMarkerAndRangeByTheTable)
{
    constexpr double width = 200;
    // One row of the table: the input values and each field of the geometry expected from them.
    // The offset is compared only where a marker is expected.
    struct Case {
        const char* name;
        // In the order maximum, minimum, value, target, whether overflow is shown, and the
        // allowance above the maximum that does not yet count as overflow.
        JXNavigationProgressBarValues values;
        bool drawn;
        double bar;
        bool overflows;
        double overflow;
        bool marker;
        double markerOffset;
    };
    // In the first case the limit is 100 + 5, the excess 110 - 105 = 5, and 200 * 5 / 105 = 9.5
    // rounds to 10. A value of 105 with an allowance of 10 stays below its limit of 110, so the
    // bar is full without overflow. A target of 1 would put the marker at 2 points, which is
    // raised to 4. An allowance of -100 brings the limit to 0, and the overflow then takes the
    // full width.
    const Case cases[] = {
        {"110 of 100, allowance 5", {100, 0, 110, 0, true, 5}, true, width, true, std::round(width * 5 / 105), false,
            0},
        {"150 without overflow", {100, 0, 150, 0, false, 0}, true, width, false, 0, false, 0},
        {"150, allowance 0", {100, 0, 150, 0, true, 0}, true, width, true, std::round(width * 50 / 100), false, 0},
        {"105 of 100, allowance 10", {100, 0, 105, 0, true, 10}, true, width, false, 0, false, 0},
        {"overflow hides the marker", {100, 0, 150, 50, true, 0}, true, width, true, 100, false, 0},
        {"marker at least 4 in", {100, 0, 0.5, 1, false, 0}, true, 1, false, 0, true, 4},
        {"marker at the target", {100, 0, 70, 50, false, 0}, true, 140, false, 0, true, 100},
        {"no marker for a target of 0", {100, 0, 70, 0, false, 0}, true, 140, false, 0, false, 0},
        {"no marker at the maximum", {100, 0, 70, 100, false, 0}, true, 140, false, 0, false, 0},
        {"a maximum of 0 draws nothing", {0, 0, 10, 0, true, 0}, false, 0, false, 0, false, 0},
        // A minimum other than 0 counts from the minimum.
        {"from a minimum of 50", {150, 50, 100, 0, false, 0}, true, 100, false, 0, false, 0},
        {"overflow above a minimum", {150, 50, 160, 0, true, 0}, true, width, true, 20, false, 0},
        {"an allowance that swallows the range", {100, 0, 10, 0, true, -100}, true, 20, true, width, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JXNavigationProgressBarGeometry geometry = JXNavigationToolbarView::progressBarGeometry(c.values, width);
        EXPECT_EQ(geometry.drawn, c.drawn);
        EXPECT_DOUBLE_EQ(geometry.barWidth, c.bar);
        EXPECT_EQ(geometry.overflows, c.overflows);
        EXPECT_DOUBLE_EQ(geometry.overflowWidth, c.overflow);
        EXPECT_EQ(geometry.showsMarker, c.marker);
        if (c.marker)
            EXPECT_DOUBLE_EQ(geometry.markerOffset, c.markerOffset);
    }
    // Below the target the grey track runs to the marker; at or above it the bar runs through.
    EXPECT_TRUE(JXNavigationToolbarView::progressBarGeometry({100, 0, 30, 50, false, 0}, width).belowTarget);
    // A value equal to the target counts as having reached it.
    EXPECT_FALSE(JXNavigationToolbarView::progressBarGeometry({100, 0, 50, 50, false, 0}, width).belowTarget);
}

TEST(NavigationProgressBars, DiscreteColoursAndTheGreyOfBackgroundWindows)
{
    JXNavigationToolbarView view;
    view.setAllowsCustomProgressBarColors(true);
    // The colours change in steps without blending: 49.9 of 100 still has the start colour,
    // exactly 50 has the midway one, and values past the maximum keep the end colour.
    const struct {
        double value;
        QColor expected;
    } cases[] = {{49.9, view.startProgressColor()}, {50, view.midwayProgressColor()}, {100, view.endProgressColor()},
        {150, view.endProgressColor()}};
    for (const auto& c : cases)
        EXPECT_EQ(view.progressBarColorForValues({100, 0, c.value, 0, false, 0}), c.expected) << c.value;
    // If these two were equal, the cases at 49.9 and 50 would pass without showing any step.
    EXPECT_NE(view.startProgressColor(), view.midwayProgressColor());
    // From a minimum of 20 the midway colour starts half-way along the range.
    EXPECT_EQ(view.progressBarColorForValues({120, 20, 69, 0, false, 0}), view.startProgressColor());
    // The share is (70 - 20) / (120 - 20) = 0.5, just enough for midway; 69 gives 0.49. Dividing
    // the value by the maximum would give 0.58 for both.
    EXPECT_EQ(view.progressBarColorForValues({120, 20, 70, 0, false, 0}), view.midwayProgressColor());

    const QColor grey = JXNavigationToolbarView::desaturatedColorForColor(QColor::fromRgbF(0.1f, 0.9f, 0.2f));
    EXPECT_EQ(grey.hsvSaturation(), 0);
    EXPECT_LE(grey.valueF(), 0.8f + 1e-6f);
    // An invalid colour has no brightness to keep, so a fixed light grey is returned for it.
    EXPECT_EQ(JXNavigationToolbarView::desaturatedColorForColor(QColor()), QColor::fromRgbF(0.75f, 0.75f, 0.75f));
}

TEST(NavigationTitles, SeparatorPilcrowsAndWhatFits)
{
    // Each newline character is replaced by itself, so "\r\n" becomes two pilcrows and the text
    // keeps its length.
    EXPECT_EQ(JXNavigationToolbarView::titleWithoutNewlinesFromTitle(QStringLiteral("One\nTwo\r\nThree")),
        QStringLiteral("One¶Two¶¶Three"));
    const platform::AttributedString bold(
        QStringLiteral("a\nb"), {{platform::ForegroundColorAttributeName, QColor(Qt::red)}});
    // Because the replacement is one for one, attribute positions stay valid: index 1, the former
    // newline, is still red.
    const platform::AttributedString replaced = JXNavigationToolbarView::attributedTitleWithoutNewlinesFromTitle(bold);
    EXPECT_EQ(replaced.string(), QStringLiteral("a¶b"));
    EXPECT_EQ(replaced.attribute(platform::ForegroundColorAttributeName, 1).value<QColor>(), QColor(Qt::red));

    JXNavigationToolbarView view;
    FakeNavigationDelegate delegate;
    view.setDelegate(&delegate);
    view.setPrimaryTitle(QStringLiteral("Novel\nDraft"));
    view.setSecondaryTitle(QStringLiteral("Chapter"));
    // A width of 10000 stands for "everything fits" and 5 for "nothing fits", which keeps the
    // checks independent of the font in use.
    EXPECT_EQ(view.titleForWidth(10000).string(), QStringLiteral("Novel¶Draft  |  Chapter"));
    // Too wide: the primary title alone; a secondary title alone shows however wide.
    EXPECT_EQ(view.titleForWidth(5).string(), QStringLiteral("Novel¶Draft"));
    view.setPrimaryTitle(QString());
    EXPECT_EQ(view.titleForWidth(5).string(), QStringLiteral("Chapter"));

    // Hovering shows the delegate's texts; when they do not fit, the one its priority flag names.
    view.setPrimaryTitle(QStringLiteral("Novel"));
    delegate.altPrimary = platform::AttributedString(QStringLiteral("1,000 / 5,000 words"));
    delegate.altSecondary = platform::AttributedString(QStringLiteral("200 / 500 words"));
    // Sets the hover state directly, without a mouse event, so that only the choice of texts is
    // under test here.
    view.setMouseOver(true);
    EXPECT_EQ(view.titleForWidth(10000).string(), QStringLiteral("1,000 / 5,000 words  |  200 / 500 words"));
    EXPECT_EQ(view.titleForWidth(5).string(), QStringLiteral("1,000 / 5,000 words"));
    // The flag matters only when the two texts don't fit together; at full width both are shown
    // whatever it says.
    delegate.priority = true;
    EXPECT_EQ(view.titleForWidth(5).string(), QStringLiteral("200 / 500 words"));
    view.setMouseOver(false);
    EXPECT_EQ(view.titleForWidth(10000).string(), QStringLiteral("Novel  |  Chapter"));

    // Nothing is drawn while the search field covers the view.
    view.resize(240, 25);
    view.beginSearch();
    EXPECT_TRUE(view.titleForWidth(10000).isEmpty());
}

TEST(NavigationTitles, HoverIsTrackedOnlyForADelegateWithAlternativeTexts)
{
    JXNavigationToolbarView view;
    FakeNavigationDelegate delegate;
    view.setDelegate(&delegate);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&view, &enter);
    EXPECT_FALSE(view.isMouseOver());
    // The same event now has the opposite result, which shows that the view asks the delegate on
    // each entry and not once when the delegate is set.
    delegate.altSecondary = platform::AttributedString(QStringLiteral("12 words"));
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(view.isMouseOver());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.isMouseOver());
}

// --- Quick search -------------------------------------------------------------------------------------------------

class NavigationQuickSearchTest : public ::testing::Test {
protected:
    // Builds a window with the view in a toolbar and a line edit as the place focus can return to.
    // The scheduler and results table are handed over before beginSearch(), so each test starts
    // with the search field open and no real timer involved.
    void SetUp() override
    {
        window.resize(500, 400);
        auto* bar = new QToolBar(&window);
        window.addToolBar(bar);
        view = new JXNavigationToolbarView();
        view->setFixedSize(300, 25);
        bar->addWidget(view);
        auto* content = new QWidget();
        auto* layout = new QVBoxLayout(content);
        editor = new QLineEdit(content);
        layout->addWidget(editor);
        window.setCentralWidget(content);
        view->setDelegate(&delegate);
        view->setSearchScheduler(clock.scheduler());
        view->setSearchResultsTableView(table);
        window.show();
        window.activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // window that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->beginSearch();
    }
    // The pointer clears itself if the table has already been deleted along with a parent, and
    // deleting null does nothing, so the table is never deleted twice.
    void TearDown() override { delete table.data(); }

    // The free room between the field's lower edge and the window's bottom.
    void setRoomBelowTheField(int room)
    {
        // Mapping the point just below the view gives the field's lower edge in window
        // coordinates, whatever height the toolbar and style add above it.
        const int fieldBottom = view->mapTo(&window, QPoint(0, view->height())).y();
        window.resize(window.width(), fieldBottom + room);
    }
    // Sends one key click per character, so every character restarts the wait: typing "cd" asks
    // for two delays.
    void type(const QString& text) { QTest::keyClicks(view->searchField(), text); }
    // Runs a whole search at once. Four characters bring the delay down to 0, so advance(0) is
    // enough to run it. The text is added to what the field already holds, so a second call
    // searches again.
    void showResults(int rows)
    {
        delegate.fill = [rows](JXMenuTableView& results, const QString&) { fillRows(results, rows); };
        type(QStringLiteral("abcd"));
        clock.advance(0);
    }

    QMainWindow window;
    QPointer<JXNavigationToolbarView> view;
    QPointer<QLineEdit> editor;
    QPointer<JXMenuTableView> table = new JXMenuTableView();
    FakeNavigationDelegate delegate;
    FakeClock clock;
};

TEST_F(NavigationQuickSearchTest, TheSearchWaitsLessAsTheTextGrowsAndRunsOnlyTheLast)
{
    type(QStringLiteral("a"));
    // The find string follows each key at once, although the search itself is still waiting.
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("a"));
    clock.advance(0.1);
    EXPECT_TRUE(delegate.searches.isEmpty());
    type(QStringLiteral("b"));
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("ab"));
    // The second key arrives at 0.1, drops the search due at 0.2 and schedules a new one 0.1
    // later.
    EXPECT_EQ(clock.cancelled, 1);
    // The clock stands at 0.15, still short of the new due time of 0.2.
    clock.advance(0.05);
    EXPECT_TRUE(delegate.searches.isEmpty());
    clock.advance(0.05);
    EXPECT_EQ(delegate.searches, QStringList {QStringLiteral("ab")});
    type(QStringLiteral("cd"));
    clock.advance(0);
    // The delays for texts of one, two, three and four characters. "abc" asked for one too but was
    // never searched, because "d" followed before the clock moved.
    EXPECT_EQ(clock.delays, (QList<double> {0.2, 0.1, 0.1, 0.0}));
    EXPECT_EQ(delegate.searches, (QStringList {QStringLiteral("ab"), QStringLiteral("abcd")}));
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("abcd"));
}

TEST_F(NavigationQuickSearchTest, TheMenuHangsUnderTheFieldAsHighAsItsRowsAndTheRoomAllow)
{
    setRoomBelowTheField(300);
    showResults(50);
    ASSERT_TRUE(view->isSearchMenuShown());
    const QRect field(view->mapTo(&window, QPoint(0, 0)), view->size());
    // The room of 300 is divided into a gap of 2 above the menu, 294 for the menu and 4 left free
    // below it. QRect::bottom() is the last line inside the field, hence the extra 1.
    EXPECT_EQ(view->menuWindow()->geometry(), QRect(field.x(), field.bottom() + 1 + 2, field.width(), 294));
    view->closeSearchMenu();
    showResults(3);
    EXPECT_EQ(view->menuWindow()->height(), 3 * table->rowHeight());
    // No rows: the menu closes.
    showResults(0);
    EXPECT_FALSE(view->isSearchMenuShown());
}

TEST_F(NavigationQuickSearchTest, TheFirstRowThatMayBeChosenIsSelected)
{
    // Taking away the selectable flag makes a row one that can't be chosen. Rows 0 and 1 lose it,
    // so the selection has to skip to row 2.
    delegate.fill = [](JXMenuTableView& results, const QString&) {
        fillRows(results, 4);
        // A header and a separator come first.
        for (int row : {0, 1})
            results.item(row)->setFlags(Qt::ItemIsEnabled);
        results.setSeparatorItem(1, true);
    };
    type(QStringLiteral("abcd"));
    clock.advance(0);
    EXPECT_EQ(table->currentRow(), 2);
    EXPECT_TRUE(table->item(2)->isSelected());
    delegate.fill = [](JXMenuTableView& results, const QString&) {
        fillRows(results, 2);
        for (int row : {0, 1})
            results.item(row)->setFlags(Qt::ItemIsEnabled);
    };
    type(QStringLiteral("e"));
    clock.advance(0);
    EXPECT_TRUE(table->selectedItems().isEmpty());
    // Rows that can't be chosen still count as results, so the menu stays open with nothing
    // selected.
    EXPECT_TRUE(view->isSearchMenuShown());
    // A separator row of 10 points draws its line from 4 to 6.
    EXPECT_EQ(JXMenuTableRowView::separatorLineRect(QRectF(0, 0, 80, 10)), QRectF(0, 4, 80, 2));
}

TEST_F(NavigationQuickSearchTest, ReturnChoosesWithItsModifiersAndEscapeClearsThenLeaves)
{
    delegate.next = editor.data();
    showResults(5);
    // Row 0 is selected when the results appear, so one step down makes Return choose row 1.
    QTest::keyClick(view->searchField(), Qt::Key_Down);
    QTest::keyClick(view->searchField(), Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(delegate.chosen.size(), 1u);
    EXPECT_EQ(delegate.chosen[0].row, 1);
    EXPECT_EQ(delegate.chosen[0].text, QStringLiteral("abcd"));
    EXPECT_EQ(delegate.chosen[0].flags, platform::ModifierFlag::Option);
    EXPECT_FALSE(view->isSearchMenuShown());
    EXPECT_FALSE(view->isSearchFieldShown());
    // The text stays for the next search.
    view->beginSearch();
    EXPECT_EQ(view->searchField()->text(), QStringLiteral("abcd"));
    clock.advance(0);
    // The kept text has not been edited, so no key starts a search. performSearch() asks for one,
    // which still goes through the test's clock.
    view->performSearch();
    clock.advance(0);
    ASSERT_TRUE(view->isSearchMenuShown());
    QTest::keyClick(view->searchField(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(delegate.chosen.size(), 2u);
    EXPECT_EQ(delegate.chosen[1].row, 0);
    EXPECT_EQ(delegate.chosen[1].flags, platform::ModifierFlag::Shift);

    // Escape clears the text (the find string too) and the search that follows closes the menu.
    view->beginSearch();
    view->performSearch();
    clock.advance(0);
    ASSERT_TRUE(view->isSearchMenuShown());
    QTest::keyClick(view->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(view->searchField()->text().isEmpty());
    EXPECT_TRUE(platform::FindPasteboard::generalPasteboard().string().isEmpty());
    // An empty text may wait longer than a long one, so the clock moves by 0.2, the longest delay
    // seen for typed text.
    clock.advance(0.2);
    EXPECT_FALSE(view->isSearchMenuShown());
    EXPECT_TRUE(view->isSearchFieldShown());
    // With the text empty it leaves the field for the delegate's responder.
    QTest::keyClick(view->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(view->isSearchFieldShown());
    // Focus changes with the event loop, so the test waits for it, two seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([this] { return editor->hasFocus(); }, 2000));
}

TEST_F(NavigationQuickSearchTest, AClickOnTheSelectedRowPostsOneNoticeWithThePressesModifiers)
{
    showResults(5);
    QList<quint64> clicks;
    // Counts the table's own notices separately from the delegate's choices, so that both ends of
    // the click are checked.
    const platform::ObserverToken observer = platform::observe(
        JXMenuTableViewDidClickRowNotification, table.data(), [&clicks](const platform::Notification& note) {
            clicks << note.userInfo.value(JXMenuTableModifierFlagsKey).toULongLong();
        });
    // Item views receive their mouse events on the viewport, and visualItemRect() gives its
    // coordinates.
    QWidget* surface = table->viewport();
    const QPoint row1 = table->visualItemRect(table->item(1)).center();
    const QPoint row3 = table->visualItemRect(table->item(3)).center();
    // Pressed on one row and released on another: nothing.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, row1);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, row3);
    EXPECT_TRUE(clicks.isEmpty());
    // A right click: nothing.
    QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, row1);
    EXPECT_TRUE(clicks.isEmpty());
    QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, row1);
    // Control is no longer held at the release, so the Command flag found below can only come from
    // the press.
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, row1);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0], platform::ModifierFlag::Command);
    ASSERT_EQ(delegate.chosen.size(), 1u);
    EXPECT_EQ(delegate.chosen[0].row, 1);
    EXPECT_EQ(delegate.chosen[0].flags, platform::ModifierFlag::Command);
    EXPECT_FALSE(view->isSearchMenuShown());
}

TEST_F(NavigationQuickSearchTest, TheMenuClosesWhenTheWindowOrTheViewChanges)
{
    showResults(3);
    ASSERT_TRUE(view->isSearchMenuShown());
    window.resize(window.width() + 20, window.height());
    EXPECT_FALSE(view->isSearchMenuShown());
    // Opens the menu again with the text unchanged, so that the second cause of closing is tested
    // on its own.
    view->performSearch();
    clock.advance(0);
    ASSERT_TRUE(view->isSearchMenuShown());
    // SetUp fixed the width at 300, and a plain resize() would be held to that; a new fixed size
    // really changes the view.
    view->setFixedSize(280, 25);
    EXPECT_FALSE(view->isSearchMenuShown());
}

TEST_F(NavigationQuickSearchTest, ClicksByModifier)
{
    // SetUp has opened the search field, so it must be closed before clicks can reach the view
    // itself.
    view->controlTextDidEndEditing();
    ASSERT_FALSE(view->isSearchFieldShown());
    // Ctrl without a path, and a plain click, begin the search; Alt goes to the delegate.
    QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, QPoint(10, 10));
    EXPECT_EQ(delegate.altClicks, 1);
    EXPECT_FALSE(view->isSearchFieldShown());
    // The delegate's path is empty here, so there is no path menu to show and the click begins a
    // search.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    EXPECT_TRUE(view->isSearchFieldShown());
}

// --- Path menu ----------------------------------------------------------------------------------------------------

class NavigationPathMenuTest : public TemporaryFolderTest { };

TEST_F(NavigationPathMenuTest, ListsTheFileFirstAndRevealsTheNextLevelOfAChosenFolder)
{
    REQUIRE_TOOL("dbus-daemon");
    const QString root = folder() + QStringLiteral("/Root");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/A/B")));
    const QString file = writeFile(QStringLiteral("Root/A/B/Novel.plum"), "x");
    JXNavigationToolbarView view;
    FakeNavigationDelegate delegate;
    view.setDelegate(&delegate);
    // Without a document path there is no menu at all, rather than an empty one.
    EXPECT_FALSE(view.pathMenu());
    delegate.path = file;
    const std::unique_ptr<QMenu> menu = view.pathMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("Path"));
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 5);
    QStringList titles;
    for (QAction* entry : entries)
        titles << entry->text();
    // The folders above Root depend on where the temporary folder lies, so only the first four
    // entries and the last are compared.
    EXPECT_EQ(titles.mid(0, 4),
        (QStringList {QStringLiteral("Novel.plum"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Root")}));
    EXPECT_EQ(titles.last(), QStringLiteral("/"));

    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection serverBus = bus.connect(QStringLiteral("fileManager"));
    bus.connect(QStringLiteral("program"));
    QThread thread;
    auto* fileManager = new FileManagerStandIn();
    // The object answers from a thread of its own, so a bus call that blocks the test's thread can
    // still get its reply.
    fileManager->moveToThread(&thread);
    // Once moved, the object belongs to that thread and is deleted there as the thread finishes,
    // not by the test.
    QObject::connect(&thread, &QThread::finished, fileManager, &QObject::deleteLater);
    thread.start();
    ASSERT_TRUE(serverBus.registerObject(
        QStringLiteral("/org/freedesktop/FileManager1"), fileManager, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    platform::Workspace::setDesktopBusConnectionName(QStringLiteral("program"));

    // Choosing A reveals A/B, the next step towards the file, so the file manager shows A with B
    // marked.
    entries.at(2)->trigger(); // A
    entries.at(0)->trigger(); // the file itself: nothing
    // Exactly one address: choosing the file's own entry added no second request.
    EXPECT_EQ(fileManager->shown(), QStringList {QUrl::fromLocalFile(root + QStringLiteral("/A/B")).toString()});

    // The connection name is shared by the whole program, so it is reset before the private bus
    // goes away.
    platform::Workspace::setDesktopBusConnectionName(QString());
    // Taken off the bus while it still exists, since stopping the thread deletes it.
    serverBus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    thread.quit();
    // A QThread must not be destroyed while it is running, so the test waits for its end before
    // leaving the scope.
    thread.wait();
}

// In the floating panel (no toolbar) the view always counts as in front, the panel grows to hold the results,
// and Escape on an empty field puts the panel away when the delegate gives no responder.
TEST(NavigationQuickSearchPanel, GrowsForTheResultsAndClosesOnEscape)
{
    QWidget panel(nullptr, Qt::Tool);
    panel.resize(340, 40);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* view = new JXNavigationToolbarView(&panel);
    layout->addWidget(view);
    layout->addStretch();
    FakeNavigationDelegate delegate;
    // An answer that names no widget, unlike the field's default of no answer; with it the second
    // Escape below hides the panel.
    delegate.next = static_cast<QWidget*>(nullptr);
    delegate.fill = [](JXMenuTableView& results, const QString&) { fillRows(results, 6); };
    FakeClock clock;
    QPointer<JXMenuTableView> table = new JXMenuTableView();
    view->setDelegate(&delegate);
    view->setSearchScheduler(clock.scheduler());
    view->setSearchResultsTableView(table);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_TRUE(view->isForeground());

    view->beginSearch();
    QTest::keyClicks(view->searchField(), QStringLiteral("abcd"));
    clock.advance(0);
    ASSERT_TRUE(view->isSearchMenuShown());
    EXPECT_EQ(view->menuWindow()->height(), 6 * table->rowHeight());
    // The panel starts 40 high and must now reach past the menu's last line with at least 4 points
    // to spare.
    EXPECT_GE(panel.height(), view->menuWindow()->geometry().bottom() + 1 + 4);

    QTest::keyClick(view->searchField(), Qt::Key_Escape);
    // The first Escape only clears the text. The search that follows gets its time to run, and the
    // panel must still be there afterwards.
    clock.advance(0.2);
    EXPECT_TRUE(panel.isVisible());
    QTest::keyClick(view->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    delete table.data();
}
