/*
 * Exercises helpers for views, windows, progress bars, defaults key paths and URL queries against
 * real Qt widgets. The window tests first show and activate a window, because what they check
 * depends on where the keyboard focus is. Slides and sheet resizes finish in a completion block,
 * so those tests compare the state right after the call with the state once the event loop has
 * run. The long editing test is one sequence: the responder, row and column reported in one step
 * are what the later restore steps pass back in.
 */
#include "framework/foundation/desktop/JXProgressIndicatorAdditions.h"
#include "framework/foundation/desktop/JXURLValidityChecking.h"
#include "framework/foundation/desktop/JXUserDefaultsControllerExtensions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace JXViewAdditions;
using namespace JXWindowAdditions;

namespace {

// A shown, active window, so that focus behaves as on a desktop.
void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Activation arrives through the event loop, so this waits for it; focus checks made earlier
    // could still see the old state. ASSERT_TRUE needs a function returning void, so the helper
    // hands nothing back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Cell editors are children of the table's viewport. A closed one can stay a child until its
// deferred deletion runs, so only a visible line edit counts as editing.
bool editing(const QTableWidget* table)
{
    for (const QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return true;
    }
    return false;
}

} // namespace

TEST(JXViewAdditions, FirstDescendantDepthFirst)
{
    QWidget root;
    auto* panel = new QWidget(&root);
    // The label sits two levels below panel, while later is a direct child of root. A
    // breadth-first search would return later, so finding deep proves the order.
    auto* deep = new QLabel(QStringLiteral("deep"), new QWidget(panel));
    auto* later = new QLabel(QStringLiteral("later"), &root);
    EXPECT_EQ(firstDescendantOfClass<QLabel>(&root), deep);
    // The search begins with the view it is given, so a view that already has the class is its own
    // answer.
    EXPECT_EQ(firstDescendantOfClass<QLabel>(later), later);
    EXPECT_EQ(firstDescendantOfClass<QWidget>(&root), &root);
    EXPECT_EQ(firstDescendantOfClass<QPushButton>(&root), nullptr);
    EXPECT_EQ(firstDescendantOfClass<QLabel>(nullptr), nullptr);
}

TEST(JXViewAdditions, SlidesTheNewViewInByDirection)
{
    struct Case {
        unsigned direction;
        bool flipped;
        QPoint newStart;
        QPoint oldEnd;
    };
    // The old view covers (10, 10) at 200 by 100. Sliding left, the new view starts one width to
    // the right, 10 + 200 = 210, and the old one ends at 10 - 200 = -190. Sliding up with y down
    // uses the height instead: 10 + 100 = 110 and 10 - 100 = -90. Unflipped, the two vertical
    // places swap. The unknown direction 7 behaves like left.
    const Case cases[] = {
        {JXSlideLeft, true, {210, 10}, {-190, 10}},
        {JXSlideRight, true, {-190, 10}, {210, 10}},
        {JXSlideUp, true, {10, 110}, {10, -90}},
        {JXSlideDown, true, {10, -90}, {10, 110}},
        {JXSlideUp, false, {10, -90}, {10, 110}},
        {7, true, {210, 10}, {-190, 10}},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(300, 200);
        auto* oldView = new QWidget(&parent);
        oldView->setGeometry(10, 10, 200, 100);
        // Created without a parent, because the slide itself has to put it beside the old view.
        // From then on the parent widget owns it and deletes it.
        QWidget* newView = new QWidget;
        QRect oldAtEnd;
        bool done = false;
        slideReplacementView_overView_direction_flipped(newView, oldView, c.direction, c.flipped, 20, [&] {
            // The end position is taken inside the completion block, since the old view has left
            // its parent by the time the checks below run.
            oldAtEnd = oldView->geometry();
            done = true;
        });
        EXPECT_EQ(newView->parentWidget(), &parent) << c.direction;
        // Read before the event loop runs again, so this is the starting place and not a step of
        // the animation.
        EXPECT_EQ(newView->pos(), c.newStart) << c.direction << " " << c.flipped;
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2000)) << c.direction;
        EXPECT_EQ(newView->geometry(), QRect(10, 10, 200, 100)) << c.direction;
        EXPECT_EQ(oldAtEnd.topLeft(), c.oldEnd) << c.direction << " " << c.flipped;
        // The replaced view ends up hidden and without a parent. Nothing else owns it then, so the
        // test deletes it.
        EXPECT_EQ(oldView->parentWidget(), nullptr);
        EXPECT_TRUE(oldView->isHidden());
        delete oldView;
    }
}

TEST(JXViewAdditions, DetachedViewsInScreenOrder)
{
    QWidget window;
    for (const bool vertical : {true, false}) {
        auto* container = new QWidget(&window);
        // The positions are chosen so that creation order a, b, c is wrong both ways. By y the
        // order is 5, 40, 80, giving c, a, b; by x it is 10, 30, 50, giving b, c, a.
        auto* a = new QWidget(container);
        a->move(50, 40);
        auto* b = new QWidget(container);
        b->move(10, 80);
        auto* c = new QWidget(container);
        c->move(30, 5);
        const QList<QWidget*> views = detachedViewArrayFromTemporarySuperview_vertical(container, vertical);
        EXPECT_EQ(views, vertical ? (QList<QWidget*> {c, a, b}) : (QList<QWidget*> {b, c, a}));
        // The container leaves the window as well as the views leaving the container, so each view
        // has to be deleted here.
        EXPECT_EQ(container->parentWidget(), nullptr);
        for (QWidget* view : views) {
            EXPECT_EQ(view->parentWidget(), nullptr);
            delete view;
        }
    }
}

TEST(JXViewAdditions, DarkModeFollowsThePalette)
{
    QWidget view;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    view.setPalette(dark);
    // Both flags start as the opposite of what is expected, so a call that leaves either one
    // unwritten fails.
    bool isDark = false;
    bool highContrast = true;
    getUsesDarkMode_highContrast(&view, &isDark, &highContrast);
    EXPECT_TRUE(isDark);
    EXPECT_FALSE(highContrast);
    QPalette light;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    // The same view is asked again after its palette changed, so the answer has to follow the
    // palette and not an earlier result.
    view.setPalette(light);
    EXPECT_FALSE(usesDarkMode(&view));
}

TEST(JXWindowAdditions, EndEditingCommitsAndGivesTheFocusBack)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    auto* table = new QTableWidget(3, 2, &window);
    layout->addWidget(field);
    layout->addWidget(button);
    layout->addWidget(table);
    activate(window);

    // A text field being edited: its edit ends, and it is not focused again.
    int finished = 0;
    // Counts how often the edit is finished. One call must give exactly one signal, so an edit
    // ended twice would show as 2.
    QObject::connect(field, &QLineEdit::editingFinished, [&] { ++finished; });
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("typed"));
    endEditingAndCommit(&window);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(window.focusWidget(), field);

    // A button keeps the focus.
    button->setFocus();
    endEditingAndCommit(&window);
    EXPECT_EQ(QApplication::focusWidget(), button);

    // A cell being edited is committed and its editor closes.
    table->setCurrentCell(1, 0);
    // A new table widget has no items, and editItem needs one. The comma expression creates the
    // item for the cell and then fetches it back from the table.
    table->editItem(
        table->item(1, 0) ? table->item(1, 0) : (table->setItem(1, 0, new QTableWidgetItem), table->item(1, 0)));
    // Opening the editor moves the focus into it, which is how the test gets hold of the line edit
    // inside the cell.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, QStringLiteral("cell value"));

    QWidget* responder = nullptr;
    bool cell = false;
    // -5 is neither a cell of this table nor the -1 reported when no cell is edited, so a value
    // left unwritten is noticed.
    int row = -5, column = -5;
    getFirstResponderIgnoringFieldEditor_tableViewTextFieldHasFocus_row_column(
        &window, &responder, &cell, &row, &column);
    // The table is reported in place of the line edit inside it. The editor goes away when editing
    // ends, while the table and the cell's position can still be used to restore the focus.
    EXPECT_EQ(responder, table);
    EXPECT_TRUE(cell);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);

    endEditingAndCommit(&window);
    EXPECT_EQ(table->item(1, 0)->text(), u"cell value");
    EXPECT_FALSE(editing(table));

    // Restoring edits the same cell again; a row that is gone focuses the table itself.
    restoreFirstResponder_focusTableViewTextField_row_column(&window, responder, cell, row, column);
    EXPECT_TRUE(editing(table));
    EXPECT_EQ(table->currentRow(), 1);
    endEditingAndCommit(&window);
    // The table has rows 0 to 2, so row 9 cannot be edited although the flag asks for a cell.
    restoreFirstResponder_focusTableViewTextField_row_column(&window, responder, true, 9, 0);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_FALSE(editing(table));

    // The table has the focus but no cell is open. The variables still hold true and row 1 from
    // the earlier call, so they have to be overwritten.
    getFirstResponderIgnoringFieldEditor_tableViewTextFieldHasFocus_row_column(
        &window, &responder, &cell, &row, &column);
    EXPECT_EQ(responder, table);
    EXPECT_FALSE(cell);
    EXPECT_EQ(row, -1);
}

TEST(JXWindowAdditions, TemporaryFocusOnlyForViewsOfTheWindow)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    activate(window);
    first->setFocus();

    QWidget* focusedInBlock = nullptr;
    // The focus is read inside the block, where second must have it; after the call it must be
    // back on first.
    temporarilyMakeFirstResponder_withActionBlock(&window, second, [&] { focusedInBlock = window.focusWidget(); });
    EXPECT_EQ(focusedInBlock, second);
    EXPECT_EQ(window.focusWidget(), first);

    QWidget other;
    auto* elsewhere = new QLineEdit(&other);
    bool ran = false;
    // The line edit belongs to another window, so the block is not run at all, rather than run
    // without the focus change.
    temporarilyMakeFirstResponder_withActionBlock(&window, elsewhere, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(isTabbed(&window));
}

TEST(JXWindowAdditions, PlacementPointsAndSheetResizing)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    placeTopCenter(&window);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.frameGeometry().top(), available.top());
    // Centres are whole pixels, so an odd difference between the widths can shift them by one.
    EXPECT_NEAR(window.frameGeometry().center().x(), available.center().x(), 1);
    const QPoint screen = convertWindowLocationToScreenLocation(&window, QPoint(5, 7));
    EXPECT_EQ(screen, window.mapToGlobal(QPoint(5, 7)));
    EXPECT_EQ(convertScreenLocationToWindowLocation(&window, screen), QPoint(5, 7));

    bool done = false;
    safelyResizeSheetToFrame_animate_completionBlock(&window, QRect(20, 30, 320, 220), true, [&] { done = true; });
    // This window is no sheet, so even with animation requested the block has run by the time the
    // call returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(window.geometry().size(), QSize(320, 220));

    QDialog sheet(&window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.resize(100, 80);
    sheet.show();
    done = false;
    // A window-modal dialog with a parent is resized over time: the block has not run when the
    // call returns, and the size is final once it has. The position stays the same, so only the
    // size changes.
    safelyResizeSheetToFrame_animate_completionBlock(
        &sheet, QRect(sheet.pos(), QSize(200, 150)), true, [&] { done = true; });
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    EXPECT_EQ(sheet.geometry().size(), QSize(200, 150));
}

TEST(JXSmallAdditions, ProgressKeyPathsAndQueries)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    JXProgressIndicatorAdditions::setDoubleValueAndDisplay(&bar, 41.6);
    EXPECT_EQ(bar.value(), 42);
    // QProgressBar ignores a value outside its range, so without limiting 250 to the maximum the
    // bar would stay at 42.
    JXProgressIndicatorAdditions::setDoubleValueAndDisplay(&bar, 250);
    EXPECT_EQ(bar.value(), 100);

    EXPECT_EQ(JXUserDefaultsControllerExtensions::keyPathForKey(QStringLiteral("PLMAutosaveDelay")),
        u"values.PLMAutosaveDelay");

    struct Case {
        const char* url;
        QVariantMap query;
    };
    // A pair counts only with exactly one equals sign, so a=1=2 and flag are dropped while b=2
    // stays. A repeated name keeps its last value. Names and values are both percent-decoded, and
    // a value such as %FF, which is not valid UTF-8, drops its pair but not the others.
    const Case cases[] = {
        {"x-plumener-item://open?a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
        {"http://h/?a=1=2&flag&b=2", {{"b", "2"}}},
        {"http://h/?a=1&a=2", {{"a", "2"}}},
        {"http://h/?n%C3%A4me=caf%C3%A9", {{QStringLiteral("n\u00E4me"), QStringLiteral("caf\u00E9")}}},
        {"http://h/?bad=%FF&good=1", {{"good", "1"}}},
        {"http://h/path", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXURLValidityChecking::queryAsDictionary(QUrl(QString::fromLatin1(c.url))), c.query) << c.url;
}
