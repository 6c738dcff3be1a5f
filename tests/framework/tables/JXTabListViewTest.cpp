// The coloured tab list: selection and layout rules, reordering targets, real mouse and key events, the
// title editor, the drawn tabs probed in images, and what assistive software reads.

#include "framework/tables/JXTabListView.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// What the fake answers for one tab: prefix is the accessibility description, and editable is the
// reply to whether its title may be edited.
struct FakeTab {
    QString title;
    QColor color;
    QString prefix;
    bool editable = true;
    platform::Image icon;
};

// Plays data source and delegate at once. Answers come straight from the tabs list, which tests
// change directly, and calls from the view are recorded for comparison.
class FakeTabs : public JXTabListViewDataSource, public JXTabListViewDelegate {
public:
    std::vector<FakeTab> tabs;
    bool canMove = true;
    // Dragged index, proposed index and adjusted index, in that order.
    std::vector<std::tuple<int, int, int>> moves;
    std::vector<std::pair<int, QString>> storedTitles;
    std::vector<std::pair<int, QColor>> storedColors;
    std::vector<int> notifiedOldSelections;
    QMenu* menu = nullptr;

    int numberOfTabsForTabListView(JXTabListView&) override { return int(tabs.size()); }
    std::optional<QString> tabListView_titleOfTabAtIndex(JXTabListView&, int index) override
    {
        return tabs.at(std::size_t(index)).title;
    }
    void tabListView_setTitle_ofTabAtIndex(JXTabListView&, const QString& title, int index) override
    {
        // A title is both recorded and stored, so later reads show it. A colour, by contrast, is
        // recorded only, and the tab keeps the one it had.
        storedTitles.emplace_back(index, title);
        tabs.at(std::size_t(index)).title = title;
    }
    std::optional<QColor> tabListView_colorOfTabAtIndex(JXTabListView&, int index) override
    {
        return tabs.at(std::size_t(index)).color;
    }
    bool tabListViewCanSetColors(JXTabListView&) override { return true; }
    void tabListView_setColor_ofTabAtIndex(JXTabListView&, const QColor& color, int index) override
    {
        storedColors.emplace_back(index, color);
    }
    platform::Image tabListView_iconForTabAtIndex(JXTabListView&, int index) override
    {
        return tabs.at(std::size_t(index)).icon;
    }
    QString tabListView_accessibilityDescriptionForTabAtIndex(JXTabListView&, int index) override
    {
        return tabs.at(std::size_t(index)).prefix;
    }
    bool tabListViewCanMoveTabs(JXTabListView&) override { return canMove; }
    bool tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(
        JXTabListView&, int index, int proposed, int adjusted) override
    {
        // The move is accepted and recorded but not carried out, so the tabs keep their order for
        // later checks.
        moves.emplace_back(index, proposed, adjusted);
        return true;
    }

    bool tabListViewValidatesDrops(JXTabListView&) override { return true; }
    quint64 tabListView_validateDrop_onTabAtIndex(JXTabListView&, const platform::DraggingInfo&, int index) override
    {
        // Tab 1 is the one tab that takes foreign drops, so tests can compare it with refused
        // ones.
        return index == 1 ? platform::DragOperation::Copy : platform::DragOperation::None;
    }
    bool tabListView_acceptDrop_onTabAtIndex(JXTabListView&, const platform::DraggingInfo&, int index) override
    {
        acceptedDrops.push_back(index);
        return true;
    }
    void draggingDidLeaveTabListView(JXTabListView&) override { ++leftCount; }
    std::vector<int> acceptedDrops;
    int leftCount = 0;

    // Opts in to the selection notifications, which the next method records by the index that was
    // selected before.
    bool observesTabListViewSelection() override { return true; }
    void tabListViewSelectionDidChange(const platform::Notification& notification) override
    {
        notifiedOldSelections.push_back(notification.userInfo.value(JXTabListViewOldSelectionKey).toInt());
    }
    std::optional<bool> tabListView_shouldEditTabAtIndex(JXTabListView&, int index) override
    {
        return tabs.at(std::size_t(index)).editable;
    }
    std::optional<QMenu*> tabListView_menuForTabAtIndex_menu(JXTabListView&, int, QMenu* standard) override
    {
        // A test's own menu replaces the standard one; with none set, the standard menu is passed
        // back.
        return menu ? menu : standard;
    }
};

// Makes tabs named "Tab 0" upwards, uncoloured, editable and without icon or description.
std::vector<FakeTab> namedTabs(int count)
{
    std::vector<FakeTab> tabs;
    for (int i = 0; i < count; ++i)
        tabs.push_back({QStringLiteral("Tab %1").arg(i), QColor(), QString(), true, {}});
    return tabs;
}

class TabListViewTest : public ::testing::Test {
protected:
    // No frame and no scroll bars, so the viewport is exactly width by clipHeight and tests can
    // use plain numbers. A second call replaces the scroll area, which deletes the earlier view
    // with it. The tabs are made anew, but the lists of recorded moves, titles and colours are
    // kept.
    void makeView(int tabs, int clipHeight = 300, int width = 200)
    {
        fake.tabs = namedTabs(tabs);
        scroll = std::make_unique<QScrollArea>();
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view = new JXTabListView();
        scroll->setWidget(view);
        scroll->resize(width, clipHeight);
        scroll->show();
        QApplication::processEvents();
        view->setDataSource(&fake);
        view->setDelegate(&fake);
        // Connecting the data source and delegate may already report a selection; tests should see
        // just their own changes.
        fake.notifiedOldSelections.clear();
    }
    // The centre of a tab in Qt's coordinates, moved by dx from the centre.
    QPoint tabPoint(int index, int dx = 0) const
    {
        // Mouse events and images count from the top, tab frames from the bottom, so the frame is
        // converted first.
        const QRectF rect = view->qtRectFromView(view->frameOfTabAtIndex(index));
        return QPoint(int(rect.center().x()) + dx, int(rect.center().y()));
    }
    // Describes a reordering drag at height y, counted from the bottom of the view. The private
    // type carries no bytes: its presence, with the view as source, marks the drag. The data lives
    // in the fixture because the info holds a pointer to it, which must stay valid after the
    // return.
    platform::DraggingInfo reorderAt(double y)
    {
        mime.setData(JXTabListView::privateDragType(), QByteArray());
        platform::DraggingInfo info;
        info.data = &mime;
        info.source = view;
        info.location = QPointF(100, y);
        return info;
    }
    // A real double-click: a click, the second press, its release.
    void doubleClick(QPoint point)
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, point);
        QTest::mouseDClick(view, Qt::LeftButton, {}, point);
        QTest::mouseRelease(view, Qt::LeftButton, {}, point);
    }
    // RGB32 has no transparency, so a pixel can be compared directly with an opaque colour.
    QImage shot() { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Declared before the scroll area and so destroyed after it: the view never outlives its data
    // source and delegate.
    FakeTabs fake;
    std::unique_ptr<QScrollArea> scroll;
    // Owned by the scroll area, and replaced by each makeView.
    JXTabListView* view = nullptr;
    QMimeData mime;
};

TEST_F(TabListViewTest, SelectionFollowsTheRulesAndPostsOnlyRealChanges)
{
    makeView(3);
    view->setSelectedTabIndex(1);
    fake.notifiedOldSelections.clear();
    // Empty selection forbidden: -1 is ignored silently, 7 selects tab 0, the current tab posts nothing.
    view->setSelectedTabIndex(-1);
    EXPECT_EQ(view->selectedTabIndex(), 1);
    EXPECT_TRUE(fake.notifiedOldSelections.empty());
    // 7 is past the three tabs. The change from 1 to 0 is real, so one notification arrives,
    // carrying the old index 1.
    view->setSelectedTabIndex(7);
    EXPECT_EQ(view->selectedTabIndex(), 0);
    EXPECT_EQ(fake.notifiedOldSelections, std::vector<int>({1}));
    view->setSelectedTabIndex(0);
    EXPECT_EQ(fake.notifiedOldSelections.size(), 1u);

    view->setAllowsEmptySelection(true);
    view->setSelectedTabIndex(-1);
    EXPECT_EQ(view->selectedTabIndex(), -1);
    view->setSelectedTabIndex(2);
    // The same index that fell back to tab 0 before now clears the selection, as empty selection
    // is allowed.
    view->setSelectedTabIndex(7);
    EXPECT_EQ(view->selectedTabIndex(), -1);
    // Turning empty selection off with nothing selected selects tab 0.
    view->setAllowsEmptySelection(false);
    EXPECT_EQ(view->selectedTabIndex(), 0);
}

TEST_F(TabListViewTest, ReloadAfterTabsWentAwayCorrectsTheSelection)
{
    for (const bool allowsEmpty : {false, true}) {
        makeView(5);
        view->setAllowsEmptySelection(allowsEmpty);
        view->setSelectedTabIndex(4);
        // The view is not told of the shorter list; it finds out in reloadData that 4 is no longer
        // one of the two tabs. The fallback is tab 0, or no selection where that is allowed.
        fake.tabs.resize(2);
        view->reloadData();
        EXPECT_EQ(view->selectedTabIndex(), allowsEmpty ? -1 : 0) << allowsEmpty;
    }
}

TEST_F(TabListViewTest, LayoutFillsTheClipViewAndCountsFromTheBottom)
{
    makeView(4, 300);
    // Four tabs of 25 points need 100, less than the clip height, so the view is stretched to 300
    // and the space above the tabs stays empty.
    EXPECT_EQ(view->height(), 300);
    EXPECT_EQ(view->frameOfTabAtIndex(0), QRectF(0, 0, 200, 25));
    EXPECT_EQ(view->frameOfTabAtIndex(3), QRectF(0, 75, 200, 25));
    EXPECT_TRUE(view->frameOfTabAtIndex(-1).isNull());
    EXPECT_TRUE(view->frameOfTabAtIndex(4).isNull());
    // 150 lies above the tabs, which end at 100; 80 falls in tab 3, from 75 to 100.
    EXPECT_EQ(view->indexOfTabAtPoint(QPointF(10, 150)), -1);
    EXPECT_EQ(view->indexOfTabAtPoint(QPointF(10, 80)), 3);
    // Tab 0 is drawn at the bottom of the widget.
    EXPECT_EQ(view->qtRectFromView(view->frameOfTabAtIndex(0)), QRectF(0, 275, 200, 25));

    makeView(4, 50);
    // The tabs no longer fit in 50, so the view takes its own height: 100 for the tabs and 5 more.
    EXPECT_EQ(view->height(), 105);
}

TEST_F(TabListViewTest, ReorderingTargetsBarsAndAdjustedIndexes)
{
    // y counts from the bottom, and target is the gap the tab would go into, so the bar lies at
    // target times 25. For the adjusted index, one is taken off when the target is above the
    // dragged tab, because the tab leaves its old place first.
    struct Case {
        int dragged;
        double y;
        int target;
        double barCentre;
        int adjusted;
    };
    // Tab 2 spans 50 to 75 with its middle at 62.5: 60 gives gap 2 and 70 gives gap 3. With tab 1
    // dragged, these become the adjusted indexes 1 and 2. In the last two cases gaps 2 and 3 both
    // lead back to place 2, and the data source is still asked.
    const Case cases[] = {
        {1, 60, 2, 50, 1}, // lower half of tab 2
        {1, 70, 3, 75, 2}, // upper half of tab 2
        {3, 200, 4, 100, 3}, // above the top tab: the top tab stays
        {0, 200, 4, 100, 3}, // tab 0 to the top
        {2, 55, 2, 50, 2}, // its own place still moves
        {2, 80, 3, 75, 2},
    };
    for (const Case& c : cases) {
        makeView(4);
        // Puts the view into the dragging state without mouse input, so the drop methods can be
        // called directly.
        view->beginDraggingTabForTesting(c.dragged, view->frameOfTabAtIndex(c.dragged).center());
        const platform::DraggingInfo info = reorderAt(c.y);
        EXPECT_EQ(view->draggingEntered(info), platform::DragOperation::Generic) << c.y;
        EXPECT_EQ(view->dropTargetIndex(), c.target) << c.y;
        EXPECT_DOUBLE_EQ(view->dragBarRect().center().y(), c.barCentre) << c.y;
        EXPECT_DOUBLE_EQ(view->dragBarRect().height(), 4.0);
        EXPECT_TRUE(view->performDragOperation(info));
        ASSERT_EQ(fake.moves.size(), 1u);
        EXPECT_EQ(fake.moves.front(), std::make_tuple(c.dragged, c.target, c.adjusted)) << c.y;
        // The fake is shared by all rounds of the loop, and each round expects exactly one move.
        fake.moves.clear();
    }
    // Without the move message the drag shows no operation and drops nothing.
    makeView(4);
    fake.canMove = false;
    view->beginDraggingTabForTesting(1, QPointF(10, 30));
    EXPECT_EQ(view->draggingEntered(reorderAt(60)), platform::DragOperation::None);
    EXPECT_FALSE(view->performDragOperation(reorderAt(60)));
    EXPECT_TRUE(fake.moves.empty());
}

TEST_F(TabListViewTest, AClickSelectsOnReleaseWhenReorderingAndOnPressOtherwise)
{
    makeView(4);
    view->setSelectedTabIndex(0);
    // With reordering on, a press may be the start of a drag, so the selection waits for the
    // release.
    QTest::mousePress(view, Qt::LeftButton, {}, tabPoint(2));
    EXPECT_EQ(view->selectedTabIndex(), 0);
    QTest::mouseRelease(view, Qt::LeftButton, {}, tabPoint(2));
    EXPECT_EQ(view->selectedTabIndex(), 2);

    // Pressed on one tab, released over another: nothing changes.
    QTest::mousePress(view, Qt::LeftButton, {}, tabPoint(1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, tabPoint(3));
    EXPECT_EQ(view->selectedTabIndex(), 2);

    // The empty space above the tabs asks for no selection, which is refused.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(view->selectedTabIndex(), 2);

    // With no drag to wait for, the press selects at once.
    view->setAllowsDragReordering(false);
    QTest::mousePress(view, Qt::LeftButton, {}, tabPoint(1));
    EXPECT_EQ(view->selectedTabIndex(), 1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, tabPoint(1));
}

TEST_F(TabListViewTest, ADoubleClickEditsOnlyOnTheTitleArea)
{
    makeView(4);
    scroll->activateWindow();
    // The title editor needs the keyboard focus, which Qt gives to a widget in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(scroll.get()));
    // 30 points from the left edge lies within 42 points of it: the tab is selected, not edited.
    doubleClick(QPoint(30, tabPoint(2).y()));
    EXPECT_EQ(view->selectedTabIndex(), 2);
    EXPECT_EQ(view->editedTabIndex(), -1);
    // The same margin holds on the right: x 170 is 30 points from the edge of the 200-point view.
    doubleClick(QPoint(200 - 30, tabPoint(1).y()));
    EXPECT_EQ(view->editedTabIndex(), -1);

    // A tab the delegate refuses is only selected.
    fake.tabs[3].editable = false;
    // The place is right for editing, so only the delegate's answer stops the editor; the
    // selection has already happened.
    doubleClick(tabPoint(3));
    EXPECT_EQ(view->selectedTabIndex(), 3);
    EXPECT_EQ(view->editedTabIndex(), -1);

    doubleClick(tabPoint(1));
    EXPECT_EQ(view->selectedTabIndex(), 1);
    EXPECT_EQ(view->editedTabIndex(), 1);
    ASSERT_NE(view->titleEditor(), nullptr);
    EXPECT_EQ(view->titleEditor()->text(), QStringLiteral("Tab 1"));
    // The field lies over the tab's title.
    const QRect tab = view->qtRectFromView(view->frameOfTabAtIndex(1)).toAlignedRect();
    // Checks the centre alone, as the field's exact size is not part of the rule.
    EXPECT_TRUE(tab.contains(view->titleEditor()->geometry().center()));
}

TEST_F(TabListViewTest, TabInTheEditorStoresTheTitleAndMovesDownSkippingRefusedTabs)
{
    makeView(4);
    scroll->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scroll.get()));
    view->editTabTitleAtIndex_select(0, true);
    ASSERT_EQ(view->editedTabIndex(), 0);
    // One field serves the whole test: the same pointer receives the keys after the edit has moved
    // to another tab.
    QLineEdit* editor = view->titleEditor();
    editor->setText(QStringLiteral("Research"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(fake.storedTitles, (std::vector<std::pair<int, QString>> {{0, QStringLiteral("Research")}}));
    // Down the screen means a lower index. Tab 0 is the lowest, so the edit wraps round to the top
    // tab, 3.
    EXPECT_EQ(view->editedTabIndex(), 3);
    EXPECT_EQ(view->selectedTabIndex(), 3);

    // Tab 2 is refused: the next Tab skips to tab 1.
    fake.tabs[2].editable = false;
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(view->editedTabIndex(), 1);
    // Back-tab goes up, past the refused tab as well.
    QTest::keyClick(editor, Qt::Key_Backtab);
    // From tab 1 the way up leads over the refused tab 2 to tab 3.
    EXPECT_EQ(view->editedTabIndex(), 3);

    // Return ends the edit; an emptied field stores the empty string.
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view->editedTabIndex(), -1);
    // Only the last stored title is compared, since the earlier moves between tabs may have stored
    // titles as well.
    EXPECT_EQ(fake.storedTitles.back(), std::make_pair(3, QString()));
    // The field is hidden, not deleted, so the pointer can still be asked.
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(TabListViewTest, ArrowKeysMoveTheSelectionAndStopAtTheEnds)
{
    makeView(4);
    view->setSelectedTabIndex(3);
    fake.notifiedOldSelections.clear();
    // Up means a higher index, and tab 3 is the top one, so the key has no effect. Unlike Tab in
    // the editor, the arrows do not wrap round.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(view->selectedTabIndex(), 3);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->selectedTabIndex(), 2);
    view->setSelectedTabIndex(0);
    fake.notifiedOldSelections.clear();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->selectedTabIndex(), 0);
    // A key that cannot move the selection must not post a change either.
    EXPECT_TRUE(fake.notifiedOldSelections.empty());
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(view->selectedTabIndex(), 1);
}

TEST_F(TabListViewTest, ColoursDrawPillAndChipOnlyWhereTheyBelong)
{
    makeView(3);
    fake.tabs[0].color = QColor(255, 0, 0);
    fake.tabs[1].color = QColor(255, 0, 0);
    // Without titles no letter can cover the pixels that are probed.
    fake.tabs[0].title.clear();
    fake.tabs[1].title.clear();
    fake.tabs[2].title.clear();
    view->setSelectedTabIndex(1);
    const QImage image = shot();
    // Reads the pixel at x on a tab's middle line: 8 lies in the chip on the left, 150 in the pill
    // away from it.
    auto at = [&](int index, int x) { return QColor(image.pixel(x, tabPoint(index).y())); };
    // Selected, coloured: chip in the colour, pill half of it over white.
    EXPECT_EQ(at(1, 8), QColor(255, 0, 0));
    const QColor pill = at(1, 150);
    // Half red over white keeps red at 255 and brings green to the middle of 0 and 255, about 128.
    // The tolerance allows for rounding in the blending.
    EXPECT_EQ(pill.red(), 255);
    EXPECT_NEAR(pill.green(), 128, 3);
    // Unselected, coloured: only the chip.
    EXPECT_EQ(at(0, 8), QColor(255, 0, 0));
    EXPECT_EQ(at(0, 150), QColor(Qt::white));
    // Uncoloured and selected: neither.
    view->setSelectedTabIndex(2);
    const QImage plain = shot();
    EXPECT_EQ(QColor(plain.pixel(8, tabPoint(2).y())), QColor(Qt::white));
    EXPECT_EQ(QColor(plain.pixel(150, tabPoint(2).y())), QColor(Qt::white));
}

TEST_F(TabListViewTest, ATruncatedTitlePutsItsIconRightOfTheChip)
{
    makeView(2);
    QImage blue(10, 10, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255));
    fake.tabs[0].icon = platform::Image::fromQImage(blue);
    // 200 wide letters cannot fit in a 200-point tab, so the title is cut short and leaves no room
    // for centring.
    fake.tabs[0].title = QString(200, QLatin1Char('W'));
    view->setSelectedTabIndex(1);
    const QImage image = shot();
    const int y = tabPoint(0).y();
    // 21 is still the gap after the chip, and 23 is inside the icon. The limits on blue and red
    // accept an icon pixel mixed with the background, while plain white fails on red.
    EXPECT_EQ(QColor(image.pixel(21, y)), QColor(Qt::white));
    const QColor icon(image.pixel(23, y));
    EXPECT_GT(icon.blue(), 200);
    EXPECT_LT(icon.red(), 150);
    // A short title is centred with its icon beside it, far from the chip.
    fake.tabs[0].title = QStringLiteral("Ab");
    view->update();
    // The title is read from the data source when drawing, so a repaint is enough to show the new
    // one. The icon has moved with the centred title, and its old place is white.
    const QImage centred = shot();
    EXPECT_EQ(QColor(centred.pixel(23, y)), QColor(Qt::white));
}

TEST_F(TabListViewTest, TheRingShowsWhileATabsMenuIsOpen)
{
    makeView(4);
    QPalette colors = view->palette();
    // A highlight colour of the test's own makes the ring recognisable under any desktop theme.
    colors.setColor(QPalette::Highlight, QColor(0, 200, 0));
    view->setPalette(colors);
    QMenu menu;
    menu.addAction(QStringLiteral("Rename"));
    fake.menu = &menu;
    QContextMenuEvent open(QContextMenuEvent::Mouse, tabPoint(2), view->mapToGlobal(tabPoint(2)));
    QApplication::sendEvent(view, &open);
    // sendEvent has returned with the menu still open, so showing it does not block. The index
    // stays set until the menu hides, and the drawing uses it for the ring.
    EXPECT_EQ(view->rightClickedIndex(), 2);
    const QRect tab = view->qtRectFromView(view->frameOfTabAtIndex(2)).toAlignedRect();
    // 4 points in from the left edge, at half height, the pixel lies on the ring.
    const QColor ring(shot().pixel(tab.left() + 4, tab.center().y()));
    EXPECT_GT(ring.green(), 150);
    EXPECT_LT(ring.red(), 100);
    menu.hide();
    QApplication::processEvents();
    EXPECT_EQ(view->rightClickedIndex(), -1);
    EXPECT_EQ(QColor(shot().pixel(tab.left() + 4, tab.center().y())), QColor(Qt::white));

    // An empty menu gives no ring.
    QMenu empty;
    fake.menu = &empty;
    // Sends the same event for tab 2 again; with no actions in the menu, no tab is marked.
    QApplication::sendEvent(view, &open);
    EXPECT_EQ(view->rightClickedIndex(), -1);
}

TEST_F(TabListViewTest, ChangeColorStoresItForTheSelectedTab)
{
    makeView(5);
    view->setSelectedTabIndex(1);
    view->changeColor(QColor(0, 0, 255));
    // The colour goes to the data source with the selected index, and the view does not ask which
    // tab is meant.
    EXPECT_EQ(fake.storedColors, (std::vector<std::pair<int, QColor>> {{1, QColor(0, 0, 255)}}));
    view->setAllowsEmptySelection(true);
    view->setSelectedTabIndex(-1);
    view->showColorChooser();
    view->changeColor(QColor(0, 255, 0));
    // With nothing selected there is no tab to colour, so neither opening the chooser nor a new
    // colour adds an entry.
    EXPECT_EQ(fake.storedColors.size(), 1u);
}

TEST_F(TabListViewTest, AssistiveSoftwareReadsPageTabsAndFocusingOneSelectsIt)
{
    makeView(5);
    fake.tabs[0].title = QStringLiteral("Binder");
    fake.tabs[1].title = QStringLiteral("Research");
    fake.tabs[1].prefix = QStringLiteral("Collection");
    view->reloadData();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    // Five tabs and, as the last child, the list area itself. The area's index therefore equals
    // the number of tabs.
    ASSERT_EQ(list->childCount(), 6);
    // The description, if there is one, comes first with a colon, then the title, then the
    // position counted from 1: index 1 reads "2 of 5".
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Collection: Research (2 of 5)"));
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("Binder (1 of 5)"));
    EXPECT_EQ(list->child(1)->role(), QAccessible::PageTab);
    EXPECT_EQ(list->child(5)->text(QAccessible::Name), QStringLiteral("tab list area"));
    EXPECT_EQ(list->child(5)->role(), QAccessible::Grouping);

    // Hit tests: a tab finds its element, the space above the tabs the list area.
    EXPECT_EQ(list->childAt(view->mapToGlobal(tabPoint(3)).x(), view->mapToGlobal(tabPoint(3)).y()), list->child(3));
    // Hit tests take screen coordinates. 10 points from the top is in the free space, as five tabs
    // fill only the lowest 125 of 300 points.
    EXPECT_EQ(
        list->childAt(view->mapToGlobal(QPoint(50, 10)).x(), view->mapToGlobal(QPoint(50, 10)).y()), list->child(5));

    fake.notifiedOldSelections.clear();
    // Focus through accessibility goes through the normal selection, so the delegate hears of it
    // exactly once.
    list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(view->selectedTabIndex(), 3);
    EXPECT_EQ(fake.notifiedOldSelections.size(), 1u);
    // The list area stands for no tab, so it offers no actions and cannot be focused this way.
    EXPECT_EQ(list->child(5)->actionInterface(), nullptr);

    fake.tabs.clear();
    view->reloadData();
    // The interface for the list stays usable across the reload. Without tabs the area moves to
    // index 0 and changes its name.
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("empty tab list area"));
    EXPECT_EQ(list->child(0)->text(QAccessible::Description), QStringLiteral("empty tab list area"));
}

TEST_F(TabListViewTest, OtherDropsGoToTabsTheDataSourceAcceptsWithARing)
{
    makeView(3);
    QPalette colors = view->palette();
    colors.setColor(QPalette::Highlight, QColor(0, 200, 0));
    view->setPalette(colors);
    QMimeData items;
    // This is neither the private reordering type nor a drag from the view, so the view asks the
    // data source tab by tab.
    items.setData(QStringLiteral("application/x-items"), "1");
    // y counts from the bottom. With three tabs of 25 points, 200 is above them, 60 is on tab 2
    // and 30 on tab 1, the one that accepts.
    auto over = [&](double y) {
        platform::DraggingInfo info;
        info.data = &items;
        info.location = QPointF(100, y);
        return info;
    };
    // The gap above the tabs and a refused tab take nothing.
    EXPECT_EQ(view->draggingEntered(over(200)), platform::DragOperation::None);
    EXPECT_EQ(view->dropTargetIndex(), -1);
    EXPECT_EQ(view->draggingUpdated(over(60)), platform::DragOperation::None);
    EXPECT_EQ(view->dropTargetIndex(), -1);
    EXPECT_EQ(view->draggingUpdated(over(30)), platform::DragOperation::Copy);
    EXPECT_EQ(view->dropTargetIndex(), 1);
    const QRect tab = view->qtRectFromView(view->frameOfTabAtIndex(1)).toAlignedRect();
    EXPECT_GT(QColor(shot().pixel(tab.left() + 4, tab.center().y())).green(), 150);
    EXPECT_TRUE(view->performDragOperation(over(30)));
    EXPECT_EQ(fake.acceptedDrops, std::vector<int>({1}));
    // A finished drop clears the target, and the ring goes with it.
    EXPECT_EQ(view->dropTargetIndex(), -1);
    view->draggingEntered(over(30));
    view->draggingExited();
    // Only the drag that left is counted; the one that ended in a drop did not report leaving.
    EXPECT_EQ(fake.leftCount, 1);
    EXPECT_EQ(QColor(shot().pixel(tab.left() + 4, tab.center().y())), QColor(Qt::white));
}

TEST(TabListViewPath, TheTabShapeIsWiderAtItsBaseAndItsOutlineOpen)
{
    QPainterPath outline;
    const QPainterPath tab = JXTabListView::collectionTabPathForRect_linePath(QRectF(10, 0, 100, 20), &outline);
    // The base reaches one point past the rectangle on both sides: 10 to 110 becomes 9 to 111.
    EXPECT_EQ(tab.boundingRect(), QRectF(9, 0, 102, 20));
    // Near the top the sides have come in by about half the height.
    EXPECT_FALSE(tab.contains(QPointF(12, 1)));
    EXPECT_TRUE(tab.contains(QPointF(12, 19)));
    // The outline starts and ends half a point inside the base corners, 9.5 and 110.5, so a line
    // one point wide stays within the shape. Its end differs from its start, which leaves the base
    // undrawn.
    EXPECT_EQ(outline.elementAt(0).x, 9.5);
    EXPECT_EQ(outline.elementAt(0).y, 19.5);
    EXPECT_EQ(outline.currentPosition(), QPointF(110.5, 19.5));
}

TEST_F(TabListViewTest, TwoViewsKeepTheirOwnDragState)
{
    makeView(4);
    JXTabListView* first = view;
    first->beginDraggingTabForTesting(1, QPointF(10, 30));
    // With tab 1 dragged, 60 is in the lower half of tab 2, so the first view holds target 2 while
    // the second one is made.
    first->draggingEntered(reorderAt(60));
    // A second view made while the first is in a drag leaves that drag alone.
    JXTabListView second;
    // Both views share one data source, and setting it makes the second view take up its tabs.
    // Drag state shared between views would be overwritten here, and the first view would lose its
    // target.
    second.setDataSource(&fake);
    EXPECT_EQ(first->dropTargetIndex(), 2);
    EXPECT_TRUE(first->performDragOperation(reorderAt(60)));
    EXPECT_EQ(fake.moves.size(), 1u);
}

} // namespace
