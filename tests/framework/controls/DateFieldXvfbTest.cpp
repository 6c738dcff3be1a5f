// A date field on an Xvfb display: its calendar button clicked, a day picked in the popover's calendar by a
// click, then "now" typed into the field. The test runs this program once more on the display; the two talk
// through a file. The screens land in PLM_SCREENSHOT_DIR, or in the test's temporary folder.

#include "framework/controls/JXDatePickingTextField.h"
#include "platform/appkit/Popover.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace datefieldxvfbtest {

// Set only in the child's environment: the first marks the process as the display side, the second
// names the folder where it leaves its result.
const char* const RoleVariable = "PLM_DATE_FIELD_XVFB_ROLE";
const char* const FolderVariable = "PLM_DATE_FIELD_XVFB_FOLDER";

// Grabs the whole screen (window id 0) rather than one widget, so the popover, a window of its
// own, is in the picture too. Without a screen nothing is written.
void screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        ? qEnvironmentVariable(FolderVariable)
        : qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(folder).filePath(name));
}

// The condition never holds, so the wait runs to its timeout.
void settle(int milliseconds)
{
    testtools::waitFor([] { return false; }, milliseconds);
}

} // namespace datefieldxvfbtest

using namespace datefieldxvfbtest;

// The display side.
TEST(DateFieldXvfbRole, PickAndType)
{
    // Both sides live in one executable, so an ordinary run reaches this test as well and must
    // skip it.
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by DateFieldXvfb.ADayIsPickedAndNowIsTyped";
    QWidget window;
    window.setGeometry(60, 60, 360, 120);
    JXDatePickingTextField field(&window);
    // A fixed locale keeps the field's text and parsing independent of the machine's settings.
    field.formatter().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    field.setGeometry(20, 20, 260, 24);
    field.setDate(QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
    int actions = 0;
    field.support().action = [&actions] { ++actions; };
    window.show();
    // The window handle is null until the native window exists, hence the check before
    // isExposed().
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
    // The inner break leaves only the column loop; the valid index then ends the row loop. Day
    // names convert to 0 and cannot match 15, and the row bounds leave out the first row and those
    // from the sixth on.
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
    // Item views take mouse input on their viewport, and visualRect() is in the viewport's
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fifteenth).center());
    settle(500);
    screenshot(QStringLiteral("date-picked.png"));
    // Taken before "now" is typed, which replaces the date. The text "none" does not parse as a
    // date, so the parent's comparison fails on it.
    const QString picked = field.date() ? field.date()->toString(Qt::ISODate) : QStringLiteral("none");
    field.support().popover()->close();
    settle(200);

    field.setFocus();
    // With the old text selected, the typed word replaces it instead of being added to it.
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("now"));
    QTest::keyClick(&field, Qt::Key_Return);
    settle(300);
    screenshot(QStringLiteral("date-typed-now.png"));
    // Seconds in either direction; -1 stands for a field left without a date, which the parent's
    // lower bound of 0 rejects.
    const qint64 fromNow = field.date() ? std::abs(field.date()->secsTo(QDateTime::currentDateTime())) : -1;
    QFile result(QDir(qEnvironmentVariable(FolderVariable)).filePath(QStringLiteral("result.txt")));
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    // Three fields parted by single spaces, such as "2024-06-15T10:00:00 1 2". The ISO form holds
    // no space itself, so the parent can split on it.
    result.write(QStringLiteral("%1 %2 %3").arg(picked).arg(fromNow).arg(actions).toUtf8());
}

// Owns the X server and the child run. A failed ASSERT leaves the test body early, but TearDown
// still runs, so neither process outlives the test.
class DateFieldXvfb : public TemporaryFolderTest {
protected:
    void TearDown() override
    {
        // The window's process goes first, as it is a client of the server.
        for (QProcess* process : {&m_window, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        TemporaryFolderTest::TearDown();
    }
    QProcess m_server;
    QProcess m_window;
};

TEST_F(DateFieldXvfb, ADayIsPickedAndNowIsTyped)
{
    REQUIRE_TOOL("Xvfb");
    int display = 271;
    // Takes the first number from 271 up with neither a socket nor a lock file: if X271 exists,
    // 272 is tried next.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_server.waitForStarted());
    // A started process is not yet a listening one; the socket's appearance shows that clients can
    // connect.
    ASSERT_TRUE(testtools::waitFor(
        [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));
    const QString exchange = pathFor(QStringLiteral("exchange"));
    // The child opens its result file but does not create the folder, so it must exist beforehand.
    QDir().mkpath(exchange);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    // The child must use the X display even when this process runs on another Qt platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(RoleVariable), QStringLiteral("window"));
    environment.insert(QString::fromLatin1(FolderVariable), exchange);
    m_window.setProcessEnvironment(environment);
    m_window.setProcessChannelMode(QProcess::MergedChannels);
    // The filter names the role test alone, so the child does not start a further child.
    m_window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DateFieldXvfbRole.*")});
    ASSERT_TRUE(m_window.waitForStarted());
    // Well above the child's own timed waits, which add up to at most 26.7 s: 20 and 5 for the two
    // conditions, 1.7 for the settling.
    ASSERT_TRUE(m_window.waitForFinished(120000));
    const QByteArray output = m_window.readAllStandardOutput();
    ASSERT_EQ(m_window.exitCode(), 0) << output.toStdString();
    QFile result(QDir(exchange).filePath(QStringLiteral("result.txt")));
    // A child that skipped its test would also exit with 0; the missing file is what gives that
    // away.
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << output.toStdString();
    const QStringList fields = QString::fromUtf8(result.readAll()).split(u' ');
    ASSERT_EQ(fields.size(), 3);
    // The day clicked, at the field's time of day; then "now".
    EXPECT_EQ(QDateTime::fromString(fields[0], Qt::ISODate), QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    EXPECT_GE(fields[1].toLongLong(), 0);
    EXPECT_LE(fields[1].toLongLong(), 120);
    EXPECT_GE(fields[2].toInt(), 1) << "the pick sent the field's action";
}
