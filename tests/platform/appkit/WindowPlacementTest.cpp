// Panels and dialogs the program does not place open centred over the window they belong to, inside the
// screen, and open again where they were; a document's own window and windows the program placed are left
// alone. Offscreen (no decorations) and on an Xvfb display whose window manager (openbox) would otherwise
// stack them in a free corner.
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/DisplayRun.h"

#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/WindowPlacement.h"
#include "support/EventLoopWaiting.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

using platform::WindowPlacement;

namespace windowplacementtest {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Shown and, with a window manager, given a moment to be decorated and placed.
::testing::AssertionResult shown(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return ::testing::AssertionFailure() << "not exposed";
    if (!testtools::displayRunWindowManager().isEmpty())
        testtools::processEventsUntil(
            [&] {
                return window.frameGeometry().contains(window.geometry())
                    && window.frameGeometry().size() != window.size();
            },
            3000);
    QTest::qWait(testtools::isDisplayRun() ? 300 : 0);
    return ::testing::AssertionSuccess();
}

// The frame's middle lies near the point: the decorations of a window not shown before are guessed, and
// window managers differ in where they lay them around a placed window (by up to a title bar's height).
::testing::AssertionResult centredOn(const QWidget& window, const QPoint& point)
{
    // The window's own middle: the frame a window manager reports passes through odd sizes as it reparents.
    const QPoint offset = window.geometry().center() - point;
    if (std::abs(offset.x()) <= 32 && std::abs(offset.y()) <= 32)
        return ::testing::AssertionSuccess();
    const QRect frame = window.frameGeometry();
    return ::testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " is centred " << offset.x() << "," << offset.y()
                                         << " away from " << point.x() << "," << point.y();
}

::testing::AssertionResult insideTheScreen(const QWidget& window)
{
    if (availableArea().contains(window.frameGeometry()))
        return ::testing::AssertionSuccess();
    const QRect frame = window.frameGeometry();
    return ::testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " outside the screen";
}

// With a window manager, waits until it decorates windows: one mapped while it is still starting stays bare.
::testing::AssertionResult windowManagerDecorates()
{
    if (testtools::displayRunWindowManager().isEmpty())
        return ::testing::AssertionSuccess();
    QWidget probe;
    probe.resize(200, 100);
    const bool decorated = testtools::processEventsUntil(
        [&] {
            probe.show();
            const bool framed
                = testtools::processEventsUntil([&] { return probe.frameGeometry() != probe.geometry(); }, 1000);
            probe.hide();
            return framed;
        },
        20000);
    return decorated ? ::testing::AssertionSuccess()
                     : ::testing::AssertionFailure() << "the window manager decorated no window";
}

// A project window in the right half of the screen, active.
std::unique_ptr<QMainWindow> projectWindow()
{
    auto window = std::make_unique<QMainWindow>();
    const QRect area = availableArea();
    window->setGeometry(area.x() + area.width() / 2, area.y() + 60, area.width() / 2 - 40, area.height() / 2);
    window->setWindowTitle(QStringLiteral("Project"));
    return window;
}

} // namespace windowplacementtest

TEST(WindowPlacement, AFrameIsCentredOverItsWindowAndKeptInsideTheArea)
{
    const QRect area(0, 30, 1600, 970);
    struct Case {
        const char* what;
        QSize size;
        QRect over;
        QRect expected;
    };
    const Case cases[] = {
        {"in the middle", {200, 100}, {400, 300, 800, 400}, {700, 450, 200, 100}},
        {"over a window at the right edge", {600, 300}, {1200, 100, 400, 300}, {1000, 100, 600, 300}},
        {"over a window above the area", {300, 200}, {0, 0, 300, 40}, {0, 30, 300, 200}},
        {"larger than the area: its top left inside", {1800, 1200}, {0, 30, 1600, 970}, {0, 30, 1800, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::centredFrame(c.size, c.over, area), c.expected);
    }
}

TEST(WindowPlacement, APanelOpensOverItsWindowAndAgainWhereItWas)
{
    ASSERT_TRUE(windowplacementtest::windowManagerDecorates());
    const std::unique_ptr<QMainWindow> project = windowplacementtest::projectWindow();
    ASSERT_TRUE(windowplacementtest::shown(*project));
    project->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(project.get()));

    // A panel of no parent, opened from the active project window.
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("Panel"));
    panel.resize(300, 200);
    ASSERT_TRUE(windowplacementtest::shown(panel));
    EXPECT_TRUE(windowplacementtest::centredOn(panel, project->geometry().center()));
    EXPECT_TRUE(windowplacementtest::insideTheScreen(panel));
    const QRect placed = panel.frameGeometry();

    // A tool window of a parent opens over the parent, whichever window is active.
    QMainWindow other;
    other.setGeometry(
        windowplacementtest::availableArea().x() + 40, windowplacementtest::availableArea().y() + 60, 400, 300);
    ASSERT_TRUE(windowplacementtest::shown(other));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QWidget tool(project.get(), Qt::Tool);
    tool.resize(240, 160);
    ASSERT_TRUE(windowplacementtest::shown(tool));
    EXPECT_TRUE(windowplacementtest::centredOn(tool, project->geometry().center()));

    // Closed and opened again over another active window: it stays where it was.
    panel.hide();
    QCoreApplication::processEvents();
    ASSERT_TRUE(windowplacementtest::shown(panel));
    EXPECT_LE((panel.frameGeometry().topLeft() - placed.topLeft()).manhattanLength(), 32);

    // A window the program placed keeps its place.
    QWidget placedByTheProgram;
    placedByTheProgram.resize(200, 120);
    const QPoint chosen = windowplacementtest::availableArea().topLeft() + QPoint(100, 200);
    placedByTheProgram.move(chosen);
    ASSERT_TRUE(windowplacementtest::shown(placedByTheProgram));
    EXPECT_LE((placedByTheProgram.frameGeometry().topLeft() - chosen).manhattanLength(), 32);
}

// A dialog of a window opens over that window, and again over it once the window has moved; a dialog run over a
// dialog opens over that one.
TEST(WindowPlacement, ASheetOpensOverItsWindowEachTime)
{
    ASSERT_TRUE(windowplacementtest::windowManagerDecorates());
    const std::unique_ptr<QMainWindow> project = windowplacementtest::projectWindow();
    ASSERT_TRUE(windowplacementtest::shown(*project));
    QDialog sheet(project.get());
    sheet.resize(360, 220);
    ASSERT_TRUE(platform::Sheets::beginSheet(project.get(), &sheet, {}));
    ASSERT_TRUE(windowplacementtest::shown(sheet));
    EXPECT_TRUE(windowplacementtest::centredOn(sheet, project->geometry().center()));
    EXPECT_TRUE(windowplacementtest::insideTheScreen(sheet));

    // Over a dialog of the sheet (a file dialog run over a panel, say).
    QDialog inner(&sheet);
    inner.resize(200, 120);
    ASSERT_TRUE(windowplacementtest::shown(inner));
    EXPECT_TRUE(windowplacementtest::centredOn(inner, sheet.geometry().center()));
    inner.hide();
    platform::Sheets::endSheet(&sheet, platform::ModalResponseCancel);
    QCoreApplication::processEvents();

    const QRect area = windowplacementtest::availableArea();
    project->move(area.x() + 20, area.y() + 40);
    QTest::qWait(testtools::isDisplayRun() ? 300 : 0);
    ASSERT_TRUE(platform::Sheets::beginSheet(project.get(), &sheet, {}));
    ASSERT_TRUE(windowplacementtest::shown(sheet));
    EXPECT_TRUE(windowplacementtest::centredOn(sheet, project->geometry().center()));
    EXPECT_TRUE(windowplacementtest::insideTheScreen(sheet));
    platform::Sheets::endSheet(&sheet, platform::ModalResponseCancel);
}

TEST(WindowPlacement, ADocumentsOtherWindowOpensOverItsFirstAndAWindowOfNoneInTheMiddle)
{
    ASSERT_TRUE(windowplacementtest::windowManagerDecorates());
    const auto document = std::make_shared<appkittest::TextDocument>();
    auto first = std::make_shared<platform::WindowController>(windowplacementtest::projectWindow());
    auto second = std::make_shared<platform::WindowController>();
    document->addWindowController(first);
    document->addWindowController(second);
    ASSERT_TRUE(windowplacementtest::shown(*first->window()));
    // Another window is active when the document's second one opens.
    QMainWindow other;
    other.setGeometry(
        windowplacementtest::availableArea().x() + 40, windowplacementtest::availableArea().y() + 60, 400, 300);
    ASSERT_TRUE(windowplacementtest::shown(other));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    second->window()->resize(320, 240);
    ASSERT_TRUE(windowplacementtest::shown(*second->window()));
    EXPECT_TRUE(windowplacementtest::centredOn(*second->window(), first->window()->geometry().center()));
    // The document's own window was not moved by the rule.
    EXPECT_FALSE(WindowPlacement::placesWindow(first->window()));
    document->close();
    other.close();

    // With no window to open over: the middle of the screen.
    QWidget alone;
    alone.resize(400, 300);
    EXPECT_EQ(WindowPlacement::windowToCentreOver(&alone), nullptr);
    WindowPlacement::centreOnScreen(&alone);
    ASSERT_TRUE(windowplacementtest::shown(alone));
    EXPECT_TRUE(windowplacementtest::centredOn(alone, windowplacementtest::availableArea().center()));
    EXPECT_TRUE(windowplacementtest::insideTheScreen(alone));
}

// A window centred over another before the desktop has told its decorations (the first of its kind: none are
// assumed) is centred again with its own once it shows, its whole frame over the other's.
TEST(WindowPlacement, AWindowCentredBeforeItsDecorationsAreKnownIsCentredWithThem)
{
    ASSERT_TRUE(windowplacementtest::windowManagerDecorates());
    const std::unique_ptr<QMainWindow> project = windowplacementtest::projectWindow();
    ASSERT_TRUE(windowplacementtest::shown(*project));
    QWidget drawer(nullptr, Qt::Drawer);
    drawer.resize(360, 220);
    WindowPlacement::centreOver(&drawer, project.get());
    ASSERT_TRUE(windowplacementtest::shown(drawer));
    // The window-system windows' frames: a widget's copy of its decorations may date from before it had them.
    const QRect frame = drawer.windowHandle()->frameGeometry();
    const QRect over = project->windowHandle()->frameGeometry();
    const QPoint offset = frame.center()
        - WindowPlacement::centredFrame(frame.size(), over, windowplacementtest::availableArea()).center();
    EXPECT_LE(std::abs(offset.x()), 2) << offset.x() << "," << offset.y();
    EXPECT_LE(std::abs(offset.y()), 2) << offset.x() << "," << offset.y();
}

// Stands in for a window manager that maps a window late (on a busy machine): just before the window's first
// exposure reaches the program, the window system reports the size the window was created with, before its
// layout sized it; afterwards it gives the window its own size back.
class SizeReportedAtTheFirstExposure : public QObject {
public:
    SizeReportedAtTheFirstExposure(QWindow& window, const QSize& passing)
        : m_window(window)
        , m_passing(passing)
    {
        // Installed after the fitting, it sees the exposure first.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~SizeReportedAtTheFirstExposure() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool reported() const { return m_reported; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Expose && m_window.isExposed() && !m_reported) {
            m_reported = true;
            m_window.resize(m_passing);
            QCoreApplication::processEvents();
        }
        return false;
    }

private:
    QWindow& m_window;
    QSize m_passing;
    bool m_reported = false;
};

// Placed again at its first exposure, a sheet sized by its layout stays centred over its window when the window
// system reported another size in passing just before.
TEST(WindowPlacementOffscreen, ASizeReportedInPassingAtTheFirstExposureLeavesASheetCentred)
{
    const std::unique_ptr<QMainWindow> project = windowplacementtest::projectWindow();
    ASSERT_TRUE(windowplacementtest::shown(*project));
    // Sized by its layout as it shows, as the program's sheets are.
    QDialog sheet(project.get());
    auto* layout = new QVBoxLayout(&sheet);
    auto* content = new QWidget(&sheet);
    content->setFixedSize(420, 180);
    layout->addWidget(content);
    sheet.winId();
    std::optional<SizeReportedAtTheFirstExposure> windowSystem;
    windowSystem.emplace(*sheet.windowHandle(), QSize(100, 30));
    sheet.show();
    const QSize own = sheet.size();
    ASSERT_GE(own.width(), 420);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    ASSERT_TRUE(windowSystem->reported());
    windowSystem.reset();
    sheet.windowHandle()->resize(own);
    ASSERT_TRUE(testtools::processEventsUntil([&] { return sheet.size() == own; }, 5000));
    EXPECT_TRUE(windowplacementtest::centredOn(sheet, project->geometry().center()));
}

TEST(WindowPlacementDisplayRun, UnderOpenbox)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("WindowPlacement.*"), {}, testtools::DisplayScreen {QSize(1600, 1000), true}));
}
