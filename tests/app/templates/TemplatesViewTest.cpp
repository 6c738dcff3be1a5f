/*
 * Checks the template grid on its own, with a small in-memory class as both its data source and
 * its delegate. Grid places the view in a frameless scroll area of a given width, so that cell
 * positions can be stated as exact numbers. The tests then change titles, selection, size or input
 * and read back geometry, notifications, counters or accessible children. A test that shortens the
 * list calls reloadData before it looks at the view again.
 */
#include "app/templates/JXTemplatesView.h"
#include "framework/controls/JXProgressIndicator.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace templatesviewtest {

// An index past the end gives an empty title, and the image stays null unless a test sets one. The
// counters record which events the view passed on.
class Templates : public JXTemplatesViewDataSource, public JXTemplatesViewDelegate {
public:
    QStringList titles;
    QImage image;
    int doubleClicks = 0;
    int returns = 0;
    bool answersReturn = true;
    quint64 numberOfTemplatesInTemplatesView(JXTemplatesView&) override { return quint64(titles.size()); }
    QString templatesView_titleForTemplateAtIndex(JXTemplatesView&, qint64 index) override
    {
        return titles.value(index);
    }
    QImage templatesView_imageForTemplateAtIndex(JXTemplatesView&, qint64) override { return image; }
    void templatesViewDidReceiveDoubleClick(JXTemplatesView&) override { ++doubleClicks; }
    bool templatesViewDidReceiveReturnKeyEvent(JXTemplatesView&) override
    {
        ++returns;
        return answersReturn;
    }
};

// The view in a scroll area whose viewport is exactly `width` wide.
struct Grid {
    // Frame and scroll bars are switched off because either would take width from the viewport and
    // shift the computed columns.
    explicit Grid(int width, int count, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        for (int i = 0; i < count; ++i)
            templates.titles.append(QStringLiteral("T%1").arg(i));
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(width, 400);
        view = new JXTemplatesView;
        view->setLayoutDirection(direction);
        view->setDataSource(&templates);
        view->setDelegate(&templates);
        // The scroll area takes ownership of the view here, so nothing else may delete it.
        area.setWidget(view);
        view->reloadData();
        // The viewport takes its size when the area shows.
        area.show();
    }
    QList<double> xs() const
    {
        QList<double> list;
        for (const QRectF& rect : view->templateRects())
            list.append(rect.x());
        return list;
    }
    // Declared before the area, and so destroyed after it: the view, which goes with the area,
    // does not outlive its data source and delegate.
    Templates templates;
    QScrollArea area;
    JXTemplatesView* view = nullptr;
};

TEST(TemplatesView, LayoutSpreadsColumnsOverTheWidth)
{
    // Cells are 140 wide and the spare width is shared among the columns, half of a share on
    // either side. At 600, four columns leave 40, so 10 per column: x starts at 5 and steps by
    // 150. At 290 the half share of 2.5 shows as 3. One row is 20 + 164 + 20 = 204 high and a
    // second adds 180. An empty grid keeps the height of one row.
    const struct {
        int width;
        int count;
        Qt::LayoutDirection direction;
        quint64 columns;
        QList<double> xs;
        int height;
    } cases[] = {
        {600, 5, Qt::LeftToRight, 4, {5, 155, 305, 455, 5}, 384},
        {600, 4, Qt::RightToLeft, 4, {455, 305, 155, 5}, 204},
        {700, 5, Qt::LeftToRight, 5, {0, 140, 280, 420, 560}, 204},
        {290, 2, Qt::LeftToRight, 2, {3, 148}, 204},
        {250, 2, Qt::LeftToRight, 1, {55, 55}, 384},
        {100, 1, Qt::LeftToRight, 1, {0}, 204},
        {600, 0, Qt::LeftToRight, 4, {}, 204},
    };
    for (const auto& row : cases) {
        Grid grid(row.width, row.count, row.direction);
        EXPECT_EQ(grid.view->numberOfTemplatesAcross(), row.columns) << row.width;
        EXPECT_EQ(grid.xs(), row.xs) << row.width;
        EXPECT_EQ(grid.view->height(), row.height) << row.width;
        if (row.count > 0) {
            EXPECT_EQ(grid.view->templateRects().first().y(), 20);
            EXPECT_EQ(grid.view->templateRects().first().size(), QSizeF(140, 164));
        }
    }
    Grid grid(600, 5);
    // The fifth template opens the second row, at 20 + 180 = 200.
    EXPECT_EQ(grid.view->templateRects().at(4).y(), 200);
    EXPECT_EQ(grid.view->indexOfTemplateAtPoint({160, 30}), 1);
    // Cell 0 ends at 5 + 140 = 145 and cell 1 starts at 155, so 150 lies in the gap.
    EXPECT_EQ(grid.view->indexOfTemplateAtPoint({150, 30}), -1) << "between cells";
    EXPECT_EQ(grid.view->rectOfTemplateAtIndex(9), QRectF());
    // The viewport growing re-tiles the grid.
    grid.area.resize(700, 400);
    EXPECT_EQ(grid.view->numberOfTemplatesAcross(), 5u);
    grid.view->setUsesAutoLayout(true);
    EXPECT_EQ(grid.view->widthConstraint(), 700);
    EXPECT_EQ(grid.view->heightConstraint(), 204);
}

TEST(TemplatesView, SelectionIsClampedAndAnnouncedOnlyWhenStored)
{
    Grid grid(600, 5);
    int posts = 0;
    const platform::ObserverId observer = platform::NotificationCenter::defaultCenter().addObserver(
        JXTemplatesViewSelectionDidChangeNotification, grid.view, [&posts](const platform::Notification&) { ++posts; });
    // The steps build on each other. 99 is cut to the last index, 4, and -5 to 0, but -1 is
    // ignored and leaves 2 in place. Asking for 2 again stores nothing new, so it posts nothing.
    const struct {
        qint64 requested;
        qint64 selected;
        int posts;
    } steps[] = {{99, 4, 1}, {-5, 0, 1}, {2, 2, 1}, {-1, 2, 0}, {2, 2, 0}};
    for (const auto& step : steps) {
        posts = 0;
        grid.view->setSelectedTemplateIndex(step.requested);
        EXPECT_EQ(grid.view->selectedTemplateIndex(), step.selected) << step.requested;
        EXPECT_EQ(posts, step.posts) << step.requested;
    }
    // The list shrinking below the selection drops it silently.
    grid.templates.titles = {QStringLiteral("only")};
    posts = 0;
    // The selection was 2 and one title is left, so it becomes -1 and not the nearest valid index.
    grid.view->reloadData();
    EXPECT_EQ(grid.view->selectedTemplateIndex(), -1);
    EXPECT_EQ(posts, 0);
    // An empty view stores whatever it is asked.
    grid.templates.titles.clear();
    grid.view->reloadData();
    grid.view->setSelectedTemplateIndex(7);
    EXPECT_EQ(grid.view->selectedTemplateIndex(), 7);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST(TemplatesView, KeysAndClicksMoveTheSelectionAndReachTheDelegate)
{
    Grid grid(600, 6); // 4 across: rows 0-3 and 4-5
    grid.area.show();
    grid.view->setFocus();
    QTest::keyClick(grid.view, Qt::Key_Return);
    EXPECT_EQ(grid.templates.returns, 0) << "no selection, no report";
    grid.view->setSelectedTemplateIndex(3);
    // Right runs on from the end of the first row, 3 to 4, and stops at the last template. Up and
    // Down move by four and do nothing without a target: from 1 there is no row above, and from 4
    // there is no index 8.
    const struct {
        Qt::Key key;
        qint64 selected;
    } keys[] = {{Qt::Key_Right, 4}, {Qt::Key_Right, 5}, {Qt::Key_Right, 5}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1},
        {Qt::Key_Left, 0}, {Qt::Key_Left, 0}, {Qt::Key_Down, 4}, {Qt::Key_Down, 4}};
    for (const auto& step : keys) {
        QTest::keyClick(grid.view, step.key);
        EXPECT_EQ(grid.view->selectedTemplateIndex(), step.selected) << step.key;
    }
    // Keypad Enter and Return must both reach the delegate, which gives the count of 2.
    QTest::keyClick(grid.view, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(grid.view, Qt::Key_Return);
    EXPECT_EQ(grid.templates.returns, 2);

    QTest::mouseClick(grid.view, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(grid.view->selectedTemplateIndex(), 4) << "a click between cells keeps the selection";
    // The point lies in cell 1, which starts at 155, so the double click also moves the selection
    // from 4 to 1.
    QTest::mouseDClick(grid.view, Qt::LeftButton, {}, QPoint(170, 40));
    EXPECT_EQ(grid.view->selectedTemplateIndex(), 1);
    EXPECT_EQ(grid.templates.doubleClicks, 1);

    EXPECT_EQ(grid.view->menuForPoint({150, 30}), grid.view->defaultMenu());
    EXPECT_EQ(grid.view->selectedTemplateIndex(), 1) << "a context click between cells keeps the selection";
    // Cell 2 covers x from 305 to 445, so asking for a menu at 320 selects it first.
    grid.view->menuForPoint({320, 30});
    EXPECT_EQ(grid.view->selectedTemplateIndex(), 2);
}

TEST(TemplatesView, SpinnerCentresOnTheIconAreaAndGoesAway)
{
    Grid grid(600, 3);
    // Only three templates exist, so index 7 must create no spinner.
    grid.view->startProgressIndicatorForTemplateAtIndex(7);
    EXPECT_EQ(grid.view->progressIndicator(), nullptr);
    grid.view->startProgressIndicatorForTemplateAtIndex(1);
    ASSERT_NE(grid.view->progressIndicator(), nullptr);
    // The expected frame below follows from cell 1 at 155, 20: the 128 wide area is inset by (140
    // - 128) / 2 = 6, and the 32 wide spinner by (128 - 32) / 2 = 48.
    EXPECT_TRUE(grid.view->progressIndicator()->isAnimating());
    // No image: a 128 x 128 area whose top is the cell's top.
    EXPECT_EQ(grid.view->progressIndicator()->parentWidget()->geometry(), QRect(155 + 6 + 48, 20 + 48, 32, 32));
    grid.view->stopProgressIndicator();
    EXPECT_EQ(grid.view->progressIndicator(), nullptr);
    // No events are processed in between, so the spinner must already be gone when the stop call
    // returns.
    EXPECT_TRUE(grid.view->findChildren<JXProgressIndicator*>().isEmpty());
}

TEST(TemplatesView, EachTemplateIsAnAccessibleChildWithItsPosition)
{
    Grid grid(600, 3);
    // An empty title makes the first child read as "Untitled template".
    grid.templates.titles[0].clear();
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(grid.view);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->role(), QAccessible::Grouping);
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("templates area"));
    // Three templates plus one closing child, a group that bears the area's own name. With no
    // templates that group alone remains, hence the count of 1 at the end.
    ASSERT_EQ(area->childCount(), 4);
    EXPECT_EQ(area->child(0)->text(QAccessible::Name), QStringLiteral("Untitled template (1 of 3 templates)"));
    EXPECT_EQ(area->child(2)->text(QAccessible::Name), QStringLiteral("T2 (3 of 3 templates)"));
    EXPECT_EQ(area->child(2)->text(QAccessible::Description), QStringLiteral("template"));
    EXPECT_EQ(area->child(3)->role(), QAccessible::Grouping);
    EXPECT_EQ(area->child(3)->text(QAccessible::Name), QStringLiteral("templates area"));
    // Moving the accessibility focus also moves the selection, and the child's state must report
    // it.
    grid.view->focusAccessibilityElementAtIndex(2);
    EXPECT_EQ(grid.view->selectedTemplateIndex(), 2);
    EXPECT_TRUE(area->child(2)->state().selected);
    grid.templates.titles.clear();
    grid.view->reloadData();
    EXPECT_EQ(area->childCount(), 1);
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("empty templates area"));
}

} // namespace templatesviewtest
