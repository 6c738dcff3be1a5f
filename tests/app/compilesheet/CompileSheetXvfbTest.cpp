// Two projects' compile windows on an Xvfb display with real X input (xdotool through XTest): a project format
// dragged from one window's format list into the other's is imported there and selected, and Escape with the
// filter popover open closes only the popover. The test runs this program once more on the display to show
// the windows; the two talk through files. With PLM_SCREENSHOT_DIR set the screens are left there.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Popover.h"
#include "support/EventLoopWaiting.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QThread>

namespace compilesheetxvfbtest {

const char* const RoleVariable = "PLM_COMPILE_XVFB_ROLE";
const char* const FolderVariable = "PLM_COMPILE_XVFB_FOLDER";

QString exchangeFile(const QString& name)
{
    return QDir(qEnvironmentVariable(FolderVariable)).filePath(name);
}

using testtools::waitFor;

std::shared_ptr<PLMMainDocument> openWithWindow(const QString& path, const QRect& geometry)
{
    auto document = std::make_shared<PLMMainDocument>();
    if (!document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, nullptr))
        return nullptr;
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    QWidget* window = document->mainWindowController()->window();
    window->setGeometry(geometry);
    window->show();
    return document;
}

qsizetype rowOf(const PLMCompileDraftSheetController& sheet, const QString& identifier)
{
    for (qsizetype row = 0; row < sheet.formatsList().size(); ++row) {
        if (sheet.formatsList().at(row).toMap().value(PLMCompileFormatIdentifier).toString() == identifier)
            return row;
    }
    return -1;
}

void screenshot(const QString& name)
{
    if (qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR"))
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(name));
}

} // namespace compilesheetxvfbtest

using namespace compilesheetxvfbtest;
using compilesheettest::CompileSheetTest;

// The display side: both projects' compile windows side by side. It tells where the drag starts and ends,
// waits for the drop, then opens the target's filter popover and waits for Escape.
TEST(CompileSheetXvfbRole, Window)
{
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by CompileSheetXvfb.FormatDraggedBetweenWindowsAndEscapeOverThePopover";
    PLMCompileFormatLocations::setAppBundleCompileFormatsFolder(qEnvironmentVariable("PLM_COMPILE_XVFB_BUILTIN"));
    auto source = openWithWindow(qEnvironmentVariable("PLM_COMPILE_XVFB_SOURCE"), QRect(0, 0, 620, 700));
    auto target = openWithWindow(qEnvironmentVariable("PLM_COMPILE_XVFB_TARGET"), QRect(640, 0, 620, 700));
    ASSERT_TRUE(source && target);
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
    from.window()->setGeometry(10, 40, 610, 640);
    into.window()->setGeometry(650, 40, 610, 640);
    QListWidget& fromList = *from.formatsTableView();
    QListWidget& intoList = *into.formatsTableView();
    ASSERT_TRUE(waitFor([&] { return fromList.isVisible() && intoList.isVisible(); }, 20000));
    waitFor([] { return false; }, 500);

    const qsizetype row = rowOf(from, QStringLiteral("P-MINE"));
    ASSERT_GE(row, 0);
    const QPoint start = fromList.viewport()->mapToGlobal(fromList.visualItemRect(fromList.item(int(row))).center());
    const QPoint end = intoList.viewport()->mapToGlobal(intoList.viewport()->rect().center());
    documenttest::writeBytes(exchangeFile(QStringLiteral("points.txt")),
        QStringLiteral("%1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()).toUtf8());
    const bool dropped = waitFor([&] { return rowOf(into, QStringLiteral("P-MINE")) >= 0; }, 60000);
    waitFor([] { return false; }, 400);
    screenshot(QStringLiteral("compile-format-dragged.png"));

    // The filter popover over the target window; Escape comes from the driver.
    into.setSelectedOptionsTab(PLMCompileDraftSheetController::ContentsTab);
    into.window()->activateWindow();
    waitFor([] { return false; }, 300);
    into.contentsPane().showFilterPopover();
    platform::Popover* popover = into.contentsPane().filterPopover();
    waitFor([] { return false; }, 400);
    screenshot(QStringLiteral("compile-filter-popover.png"));
    documenttest::writeBytes(exchangeFile(QStringLiteral("popover.txt")), popover->isShown() ? "shown" : "not-shown");
    const bool closed = waitFor([&] { return !popover->isShown(); }, 30000);
    waitFor([] { return false; }, 400);
    screenshot(QStringLiteral("compile-after-escape.png"));
    documenttest::writeBytes(exchangeFile(QStringLiteral("result.txt")),
        QStringLiteral("%1|%2|%3|%4")
            .arg(dropped ? QStringLiteral("dropped") : QStringLiteral("not-dropped"))
            .arg(into.currentFormatIdentifier())
            .arg(closed ? QStringLiteral("closed") : QStringLiteral("open"))
            .arg(into.window()->isVisible() ? QStringLiteral("window-open") : QStringLiteral("window-closed"))
            .toUtf8());
}

class CompileSheetXvfb : public CompileSheetTest {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_window, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        CompileSheetTest::TearDown();
    }

    void runXdotool(const QProcessEnvironment& environment, const QStringList& steps)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(environment);
        xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
        ASSERT_TRUE(xdotool.waitForFinished(30000));
        EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    QProcess m_server;
    QProcess m_window;
};

TEST_F(CompileSheetXvfb, FormatDraggedBetweenWindowsAndEscapeOverThePopover)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    writeFormat(projectFormats() + QStringLiteral("/Mine.plmformat"), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    compiletest::NovelProject second(pathFor(QStringLiteral("Second.plum")));
    int display = 231;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_server.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    const QString exchange = pathFor(QStringLiteral("exchange"));
    QDir().mkpath(exchange);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    QProcessEnvironment windowEnvironment = environment;
    windowEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    windowEnvironment.insert(QString::fromLatin1(RoleVariable), QStringLiteral("window"));
    windowEnvironment.insert(QString::fromLatin1(FolderVariable), exchange);
    windowEnvironment.insert(QStringLiteral("PLM_COMPILE_XVFB_SOURCE"), project->builder.path);
    windowEnvironment.insert(QStringLiteral("PLM_COMPILE_XVFB_TARGET"), second.builder.path);
    windowEnvironment.insert(QStringLiteral("PLM_COMPILE_XVFB_BUILTIN"), builtIn);
    m_window.setProcessEnvironment(windowEnvironment);
    m_window.setProcessChannelMode(QProcess::MergedChannels);
    m_window.start(
        QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CompileSheetXvfbRole.Window")});
    ASSERT_TRUE(m_window.waitForStarted());
    const QString pointsFile = QDir(exchange).filePath(QStringLiteral("points.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(pointsFile); }, 60000))
        << m_window.readAllStandardOutput().toStdString();
    const QStringList points = QString::fromUtf8(TemporaryFolderTest::readFile(pointsFile)).split(u' ');
    ASSERT_EQ(points.size(), 4);
    const int x1 = points[0].toInt(), y1 = points[1].toInt(), x2 = points[2].toInt(), y2 = points[3].toInt();
    QStringList steps {QStringLiteral("mousemove"), QString::number(x1), QString::number(y1), QStringLiteral("sleep"),
        QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
        QStringLiteral("0.3")};
    for (int i = 1; i <= 12; ++i) {
        steps << QStringLiteral("mousemove") << QString::number(x1 + (x2 - x1) * i / 12 + (i % 2))
              << QString::number(y1 + (y2 - y1) * i / 12) << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    steps << QStringLiteral("mousemove") << QString::number(x2) << QString::number(y2) << QStringLiteral("sleep")
          << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    runXdotool(environment, steps);

    const QString popoverFile = QDir(exchange).filePath(QStringLiteral("popover.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(popoverFile); }, 90000))
        << m_window.readAllStandardOutput().toStdString();
    EXPECT_EQ(TemporaryFolderTest::readFile(popoverFile), QByteArray("shown"));
    runXdotool(environment, {QStringLiteral("key"), QStringLiteral("Escape")});

    const QString resultFile = QDir(exchange).filePath(QStringLiteral("result.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(resultFile); }, 60000))
        << m_window.readAllStandardOutput().toStdString();
    const QStringList result = QString::fromUtf8(TemporaryFolderTest::readFile(resultFile)).split(u'|');
    ASSERT_EQ(result.size(), 4);
    EXPECT_EQ(result[0], QStringLiteral("dropped"));
    EXPECT_EQ(result[1], QStringLiteral("P-MINE"));
    EXPECT_EQ(result[2], QStringLiteral("closed"));
    EXPECT_EQ(result[3], QStringLiteral("window-open"));
    // The window may have quit while the answer was awaited: waitForFinished then says false.
    if (m_window.state() != QProcess::NotRunning)
        EXPECT_TRUE(m_window.waitForFinished(20000));
    EXPECT_EQ(m_window.state(), QProcess::NotRunning);
    EXPECT_TRUE(QFileInfo::exists(projectFormats(second) + QStringLiteral("/Mine.plmformat")));
}
