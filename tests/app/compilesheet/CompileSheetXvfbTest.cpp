// Two projects' compile windows on an Xvfb display with real X input (xdotool through XTest): a project format
// dragged from one window's format list into the other's is imported there and selected, and Escape with the
// filter popover open closes only the popover. The test runs this program once more on the display to show
// the windows; the two talk through files. With PLM_SCREENSHOT_DIR set the screens are left there.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Popover.h"
#include "support/EventLoopWaiting.h"
#include "support/XvfbDrive.h"
#include "support/app/ProjectWindowOpening.h"

#include <QListWidget>

namespace compilesheetxvfbtest {

// The driver passes both names to startWindow. The role test runs only when the first holds
// "window", and the second leads both processes to the folder of exchanged files.
const char* const RoleVariable = "PLM_COMPILE_XVFB_ROLE";
const char* const FolderVariable = "PLM_COMPILE_XVFB_FOLDER";

using testtools::openProjectWithWindow;
using testtools::screenshotIfAsked;
using testtools::waitFor;

// The display side is a plain TEST without the fixture, so the fixture's protected rowOf is out of
// its reach.
qsizetype rowOf(const PLMCompileDraftSheetController& sheet, const QString& identifier)
{
    for (qsizetype row = 0; row < sheet.formatsList().size(); ++row) {
        if (sheet.formatsList().at(row).toMap().value(PLMCompileFormatIdentifier).toString() == identifier)
            return row;
    }
    return -1;
}

} // namespace compilesheetxvfbtest

using namespace compilesheetxvfbtest;
using compilesheettest::CompileSheetTest;

// The display side: both projects' compile windows side by side. It tells where the drag starts and ends,
// waits for the drop, then opens the target's filter popover and waits for Escape.
TEST(CompileSheetXvfbRole, Window)
{
    // In an ordinary run of the tests the variable is unset and this one is skipped; it does its
    // work only in the process the driver starts.
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by CompileSheetXvfb.FormatDraggedBetweenWindowsAndEscapeOverThePopover";
    // The driver's fixture set this folder in its own process only, so it has to be set again here
    // before a compile window opens.
    PLMCompileFormatLocations::setAppBundleCompileFormatsFolder(qEnvironmentVariable("PLM_COMPILE_XVFB_BUILTIN"));
    auto source = openProjectWithWindow(qEnvironmentVariable("PLM_COMPILE_XVFB_SOURCE"), QRect(0, 0, 620, 700));
    auto target = openProjectWithWindow(qEnvironmentVariable("PLM_COMPILE_XVFB_TARGET"), QRect(640, 0, 620, 700));
    ASSERT_TRUE(source && target);
    // A shared_ptr built from a null pointer and a deleter still calls the deleter. Sheets and
    // projects are therefore closed on every way out below, including a failed ASSERT, and the
    // captured copies keep the documents alive until then.
    const std::shared_ptr<void> closing(nullptr, [source, target](void*) {
        for (const auto& project : {source, target}) {
            if (const auto& sheet = project->compileDraftSheetController())
                sheet->close();
            project->close();
        }
    });
    source->orderFrontCompileDraftSheet();
    target->orderFrontCompileDraftSheet();
    PLMCompileDraftSheetController& from = *source->compileDraftSheetController();
    PLMCompileDraftSheetController& into = *target->compileDraftSheetController();
    // The windows span x 10 to 620 and 650 to 1260, so neither covers the other's list and both
    // fit the 1280 wide screen.
    from.window()->setGeometry(10, 40, 610, 640);
    into.window()->setGeometry(650, 40, 610, 640);
    QListWidget& fromList = *from.formatsTableView();
    QListWidget& intoList = *into.formatsTableView();
    ASSERT_TRUE(waitFor([&] { return fromList.isVisible() && intoList.isVisible(); }, 20000));
    // A condition that never holds turns waitFor into a fixed pause, here letting the windows
    // settle before positions are measured.
    waitFor([] { return false; }, 500);

    const qsizetype row = rowOf(from, QStringLiteral("P-MINE"));
    ASSERT_GE(row, 0);
    // Item rectangles are relative to the viewport, while xdotool moves the pointer in screen
    // coordinates, so both points are mapped to global ones.
    const QPoint start = fromList.viewport()->mapToGlobal(fromList.visualItemRect(fromList.item(int(row))).center());
    const QPoint end = intoList.viewport()->mapToGlobal(intoList.viewport()->rect().center());
    // Writing this file is also the signal to start dragging, so it comes after the windows are
    // visible and measured.
    documenttest::writeBytes(testtools::exchangeFile(FolderVariable, QStringLiteral("points.txt")),
        QStringLiteral("%1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()).toUtf8());
    // A missing drop is recorded, not asserted, so the popover part still runs and the driver gets
    // a full result.
    const bool dropped = waitFor([&] { return rowOf(into, QStringLiteral("P-MINE")) >= 0; }, 60000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("compile-format-dragged.png"));

    // The filter popover over the target window; Escape comes from the driver.
    into.setSelectedOptionsTab(PLMCompileDraftSheetController::ContentsTab);
    // The driver's key press names no window and goes to whichever has the focus, so the target is
    // activated before its popover opens.
    into.window()->activateWindow();
    waitFor([] { return false; }, 300);
    into.contentsPane().showFilterPopover();
    platform::Popover* popover = into.contentsPane().filterPopover();
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("compile-filter-popover.png"));
    // Written in either case, so the driver learns of a popover that failed to show without
    // waiting out its time.
    documenttest::writeBytes(testtools::exchangeFile(FolderVariable, QStringLiteral("popover.txt")),
        popover->isShown() ? "shown" : "not-shown");
    const bool closed = waitFor([&] { return !popover->isShown(); }, 30000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("compile-after-escape.png"));
    // A good run writes "dropped|P-MINE|closed|window-open". The last field tells whether Escape
    // stopped at the popover or also closed the compile window.
    documenttest::writeBytes(testtools::exchangeFile(FolderVariable, QStringLiteral("result.txt")),
        QStringLiteral("%1|%2|%3|%4")
            .arg(dropped ? QStringLiteral("dropped") : QStringLiteral("not-dropped"))
            .arg(into.currentFormatIdentifier())
            .arg(closed ? QStringLiteral("closed") : QStringLiteral("open"))
            .arg(into.window()->isVisible() ? QStringLiteral("window-open") : QStringLiteral("window-closed"))
            .toUtf8());
}

// Keeps the fixture's projects and folders in the driving process; the display process receives
// only their paths.
class CompileSheetXvfb : public testtools::XvfbDriven<CompileSheetTest> { };

TEST_F(CompileSheetXvfb, FormatDraggedBetweenWindowsAndEscapeOverThePopover)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    // Only the first project gets this format, and it must be on disk before the other process
    // opens the project. P-MINE in the second window's list can then only come from the drop.
    writeFormat(projectFormats() + QStringLiteral("/Mine.plmformat"), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    compiletest::NovelProject second(pathFor(QStringLiteral("Second.plum")));
    ASSERT_TRUE(drive.startDisplay(231, QStringLiteral("1280x1024x24")));

    // The test name must match the role test above, and the three variable names must match those
    // it reads.
    ASSERT_TRUE(drive.startWindow(QStringLiteral("CompileSheetXvfbRole.Window"), RoleVariable, FolderVariable,
        pathFor(QStringLiteral("exchange")),
        {{QStringLiteral("PLM_COMPILE_XVFB_SOURCE"), project->builder.path},
            {QStringLiteral("PLM_COMPILE_XVFB_TARGET"), second.builder.path},
            {QStringLiteral("PLM_COMPILE_XVFB_BUILTIN"), builtIn}}));
    const QString pointsFile = QStringLiteral("points.txt");
    ASSERT_TRUE(drive.waitForAnswer(pointsFile, 60000));
    const QStringList points = drive.answer(pointsFile).split(u' ');
    // The answer holds start x, start y, end x and end y. The count is asserted because the next
    // step indexes all four.
    ASSERT_EQ(points.size(), 4);
    ASSERT_TRUE(drive.xdotool(testtools::xdotoolDragSteps(
        {points[0].toInt(), points[1].toInt()}, {points[2].toInt(), points[3].toInt()}, 12)));

    const QString popoverFile = QStringLiteral("popover.txt");
    // Has to outlast the other side's wait for the drop: 60000 plus pauses of 400, 300 and 400
    // makes 61100, below 90000. The last answer likewise allows 60000 for a wait of 30000 and a
    // pause of 400.
    ASSERT_TRUE(drive.waitForAnswer(popoverFile, 90000));
    EXPECT_EQ(drive.answer(popoverFile), QStringLiteral("shown"));
    // Sent only once the popover has been reported, since Escape without it would close the
    // compile window itself.
    ASSERT_TRUE(drive.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));

    const QString resultFile = QStringLiteral("result.txt");
    ASSERT_TRUE(drive.waitForAnswer(resultFile, 60000));
    const QStringList result = drive.answer(resultFile).split(u'|');
    ASSERT_EQ(result.size(), 4);
    EXPECT_EQ(result[0], QStringLiteral("dropped"));
    EXPECT_EQ(result[1], QStringLiteral("P-MINE"));
    EXPECT_EQ(result[2], QStringLiteral("closed"));
    EXPECT_EQ(result[3], QStringLiteral("window-open"));
    // The window may have quit while the answer was awaited: waitForFinished then says false.
    QProcess& window = drive.window();
    if (window.state() != QProcess::NotRunning)
        EXPECT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.state(), QProcess::NotRunning);
    // Checks the import on disk, beyond what the window's list showed. projectFormats creates the
    // folder if needed, so only the file itself proves anything.
    EXPECT_TRUE(QFileInfo::exists(projectFormats(second) + QStringLiteral("/Mine.plmformat")));
}
