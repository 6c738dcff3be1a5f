// The tab list on a real display: a tab dragged with real X input (xdotool) lands where the bar showed, a
// tab recoloured from the colour panel's colour, pictures of both left for a look; and a screen reader on an
// accessibility bus of its own reads the tabs and focuses one, which selects it. Run by DisplayRunTest.cpp.
#include "framework/tables/JXTabListView.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/ScreenReaderRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Five collections-like tabs that the drags and the colour panel change.
class DisplayTabs : public JXTabListViewDataSource {
public:
    // Titles and colours are parallel lists: entry i of both belongs to tab i, so a move has to
    // change both.
    QStringList titles {QStringLiteral("Binder"), QStringLiteral("Research"), QStringLiteral("Search Results"),
        QStringLiteral("Characters"), QStringLiteral("Places")};
    // A default QColor is invalid and stands for a tab without a colour.
    std::vector<QColor> colors {QColor(), QColor(230, 120, 100), QColor(), QColor(120, 180, 230), QColor()};

    int numberOfTabsForTabListView(JXTabListView&) override { return int(titles.size()); }
    std::optional<QString> tabListView_titleOfTabAtIndex(JXTabListView&, int index) override
    {
        return titles.at(index);
    }
    std::optional<QColor> tabListView_colorOfTabAtIndex(JXTabListView&, int index) override
    {
        return colors.at(std::size_t(index));
    }
    bool tabListViewCanSetColors(JXTabListView&) override { return true; }
    void tabListView_setColor_ofTabAtIndex(JXTabListView&, const QColor& color, int index) override
    {
        colors.at(std::size_t(index)) = color;
    }
    QString tabListView_accessibilityDescriptionForTabAtIndex(JXTabListView&, int index) override
    {
        // The description goes by position, not by title. At the start, Binder (0) and Search
        // Results (2) have none, and Research (1) is read with "Collection" before its name.
        return index == 0 || index == 2 ? QString() : QStringLiteral("Collection");
    }
    bool tabListViewCanMoveTabs(JXTabListView&) override { return true; }
    bool tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(
        JXTabListView& view, int index, int, int adjusted) override
    {
        // The tab is taken out before it is put back, so the adjusted index counts positions
        // without it. Moving tab 0 of five to the top uses 4, which appends to the four that
        // remain. The proposed index would be one too far.
        const QString title = titles.takeAt(index);
        const QColor color = colors.at(std::size_t(index));
        colors.erase(colors.begin() + index);
        titles.insert(adjusted, title);
        colors.insert(colors.begin() + adjusted, color);
        // The view has to learn the new order before the selection is set, so that the selection
        // follows the moved tab.
        view.reloadData();
        view.setSelectedTabIndex(adjusted);
        return true;
    }
};

void screenshot(QWidget& window, const QString& name)
{
    // grab() has the widget paint itself into a picture; it does not copy the screen.
    window.grab().save(testtools::screenshotPath(name));
}

// Runs one xdotool call with all steps as arguments. Gives false if it still runs after 30
// seconds, if it crashed or if it returned a nonzero code.
bool runXdotool(const QStringList& steps)
{
    QProcess xdotool;
    xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
    // The drag's own event loop must keep running while the pointer moves.
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000))
        return false;
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

class TabListOnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY_RUN();
        scroll.setFrameShape(QFrame::NoFrame);
        view = new JXTabListView();
        // The scroll area takes ownership of the view, so the fixture's pointer must not be
        // deleted.
        scroll.setWidget(view);
        view->setTabHeight(27);
        view->setBackgroundColor(Qt::white);
        view->setDataSource(&tabs);
        scroll.resize(220, 220);
        scroll.move(40, 40);
        scroll.show();
        // Without an exposed window there is nothing for the pointer to hit, so this one is
        // required. Becoming active is only waited for, and its result is dropped.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
        scroll.activateWindow();
        (void)QTest::qWaitForWindowActive(&scroll);
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp ended early, and then the view may not have been
        // made.
        if (view)
            view->setDataSource(nullptr);
    }
    QPoint globalCentreOfTab(int index) const
    {
        // Tab frames count upwards from the bottom; they are turned into Qt's downward coordinates
        // before being mapped to the screen.
        const QRectF rect = view->qtRectFromView(view->frameOfTabAtIndex(index));
        return view->mapToGlobal(rect.center().toPoint());
    }

    DisplayTabs tabs;
    QScrollArea scroll;
    JXTabListView* view = nullptr;
};

} // namespace

TEST_F(TabListOnDisplayTest, ATabDraggedWithTheMouseLandsWhereTheBarShows)
{
    REQUIRE_TOOL("xdotool");
    screenshot(scroll, QStringLiteral("tablist-before-drag.png"));
    // Binder (tab 0, at the bottom) dragged into the space above the top tab goes to the top.
    const QPoint start = globalCentreOfTab(0);
    // Five tabs of 27 points fill 135 of the 220, leaving 85 free above them. 40 points up from
    // the top tab's centre is about 26 points into that space.
    const QPoint end = globalCentreOfTab(4) - QPoint(0, 40);
    // The button goes down, a short move of 10 points gives the drag a start, and the pointer then
    // stops 20 points short of the goal before reaching it. The pauses give the view's event loop
    // time to handle each step before the release.
    const QStringList steps {QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y() - 10),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"), QString::number(end.x()),
        QString::number(end.y() + 20), QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
        QString::number(end.x()), QString::number(end.y()), QStringLiteral("sleep"), QStringLiteral("0.3"),
        QStringLiteral("mouseup"), QStringLiteral("1")};
    ASSERT_TRUE(runXdotool(steps));
    // The drop may be handled after xdotool has ended, so the new order is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.titles.last() == QStringLiteral("Binder"); }, 10000))
        << tabs.titles.join(u',').toStdString();
    EXPECT_EQ(tabs.titles.first(), QStringLiteral("Research"));
    // The data source selected the moved tab at its adjusted index, 4.
    EXPECT_EQ(view->selectedTabIndex(), 4);
    EXPECT_TRUE(view->dragBarRect().isNull());
    QTest::qWait(100);
    screenshot(scroll, QStringLiteral("tablist-after-drag.png"));

    // A recolouring through the colour panel's command lands on the selected tab.
    view->setSelectedTabIndex(2);
    // The command reads the new colour from its sender's "color" property. Tab 2 is now
    // Characters, since each tab after Binder moved down one, so its blue is replaced.
    QObject sender;
    sender.setProperty("color", QColor(120, 200, 120));
    view->runCommand(platform::command::changeColor, &sender);
    EXPECT_EQ(tabs.colors.at(2), QColor(120, 200, 120));
    QTest::qWait(100);
    screenshot(scroll, QStringLiteral("tablist-recoloured.png"));
}

namespace {

// Walks the accessibility tree from the desktop, at most 16 levels deep, and collects page tabs.
// The search starts with a new list each time until five tabs are found or 30 seconds are over. An
// error in one node ends that node's branch only. The script prints what it read, exits with 1 if
// the target name is missing, and otherwise asks that tab to take the focus.
const char* const tabReaderScript = R"py(
import sys, time
import pyatspi

target = sys.argv[1]

def walk(node, depth, found):
    if node is None or depth > 16:
        return
    try:
        if node.getRoleName() == "page tab":
            found.append(node)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1, found)
    except Exception:
        return

deadline = time.time() + 30
tabs = []
while len(tabs) < 5 and time.time() < deadline:
    tabs = []
    walk(pyatspi.Registry.getDesktop(0), 0, tabs)
    if len(tabs) < 5:
        time.sleep(0.3)
names = [tab.name for tab in tabs]
print("tabs", len(tabs))
for name in names:
    print("name", name)
matches = [tab for tab in tabs if tab.name == target]
if not matches:
    sys.exit(1)
print("focused" if matches[0].queryComponent().grabFocus() else "focus refused")
)py";

} // namespace

TEST_F(TabListOnDisplayTest, AScreenReaderReadsTheTabsAndFocusingOneSelectsIt)
{
    if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
        GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.TabListReadByAScreenReader sets up";
    // Starting from tab 0 makes the later selection of tab 1 the work of the reader's focus
    // request.
    view->setSelectedTabIndex(0);
    QTemporaryDir folder;
    QProcess reader;
    // The script compares whole names, so the argument must include the description and the
    // position.
    ASSERT_TRUE(testtools::screenReaderStarted(
        reader, folder, tabReaderScript, {QStringLiteral("Collection: Research (2 of 5)")}));
    // The view answers the reader from this thread's event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    const QString output = QString::fromUtf8(reader.readAll());
    // The line break in the pattern keeps a count such as 50 from matching.
    EXPECT_TRUE(output.contains(QStringLiteral("tabs 5\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("name Binder (1 of 5)"))) << output.toStdString();
    // The script's other answer, "focus refused", does not contain this word, so a refusal fails
    // here.
    EXPECT_TRUE(output.contains(QStringLiteral("focused"))) << output.toStdString();
    EXPECT_EQ(view->selectedTabIndex(), 1);
}
