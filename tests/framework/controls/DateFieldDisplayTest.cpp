// A date field on a display: its calendar button clicked, a day picked in the popover's calendar by a click,
// then "now" typed into the field. Run by this executable's DisplayRun test on an Xvfb display of its own.

#include "framework/controls/JXDatePickingTextField.h"
#include "platform/appkit/Popover.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace datefielddisplaytest {

void screenshot(const QString& name)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(name));
}

void settle(int milliseconds)
{
    testtools::waitFor([] { return false; }, milliseconds);
}

} // namespace datefielddisplaytest

using namespace datefielddisplaytest;

TEST(DateFieldOnADisplay, ADayIsPickedAndNowIsTyped)
{
    REQUIRE_DISPLAY_RUN();
    QWidget window;
    window.setGeometry(60, 60, 360, 120);
    JXDatePickingTextField field(&window);
    field.formatter().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    field.setGeometry(20, 20, 260, 24);
    field.setDate(QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
    int actions = 0;
    field.support().action = [&actions] { ++actions; };
    window.show();
    ASSERT_TRUE(testtools::waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 20000));
    window.activateWindow();
    settle(300);
    QTest::mouseClick(static_cast<QWidget*>(field.calendarButton()), Qt::LeftButton);
    ASSERT_TRUE(
        testtools::waitFor([&] { return field.support().popover() && field.support().popover()->isShown(); }, 5000));
    settle(400);
    screenshot(QStringLiteral("date-popover.png"));

    // Click the 15th in the calendar's grid.
    QCalendarWidget* calendar = field.support().datePickerController()->graphicalDatePicker();
    auto* grid = calendar->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    QModelIndex fifteenth;
    for (int row = 0; row < grid->model()->rowCount() && !fifteenth.isValid(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex index = grid->model()->index(row, column);
            if (index.data().toInt() == 15 && row > 0 && row < 5) {
                fifteenth = index;
                break;
            }
        }
    }
    ASSERT_TRUE(fifteenth.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fifteenth).center());
    settle(500);
    screenshot(QStringLiteral("date-picked.png"));
    // The day clicked, at the field's time of day; the pick sent the field's action.
    EXPECT_EQ(field.date(), QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    EXPECT_GE(actions, 1);
    field.support().popover()->close();
    settle(200);

    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("now"));
    QTest::keyClick(&field, Qt::Key_Return);
    settle(300);
    screenshot(QStringLiteral("date-typed-now.png"));
    ASSERT_TRUE(field.date());
    EXPECT_LE(std::abs(field.date()->secsTo(QDateTime::currentDateTime())), 120);
}
