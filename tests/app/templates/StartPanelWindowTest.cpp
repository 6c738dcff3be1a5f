// The start panel as the program's only window: the main menu's keys work in it (Ctrl+Q quits), and it opens
// in the middle of the screen, first and again later in the session, over a project window too. Offscreen and
// on an Xvfb display with a window manager (openbox), which would otherwise place it in a free corner.
#include "TemplatesTestSupport.h"

#include "app/document/PLMMainDocument.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/WindowPlacement.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"
#include "support/TemporaryFolder.h"
#include "tests/app/document/DocumentTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace startpanelwindowtest {

// Centred on the screen's available area, or against its left or top edge where the frame is larger.
::testing::AssertionResult centredOnTheScreen(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    // The window's own middle: the frame a window manager reports passes through odd sizes as it reparents.
    const QPoint offset = window.geometry().center() - area.center();
    const bool acrossCentred = frame.width() > area.width() ? frame.left() == area.left() : std::abs(offset.x()) <= 32;
    const bool downCentred = frame.height() > area.height() ? frame.top() == area.top() : std::abs(offset.y()) <= 32;
    if (acrossCentred && downCentred)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " in the area " << area.width() << "x" << area.height()
                                         << ", its middle " << offset.x() << "," << offset.y() << " away";
}

} // namespace startpanelwindowtest

class StartPanelWindow : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        templatestest::closeShownWindows();
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        for (const QString& key : {PLMLastOpenDocuments, PLMOpensRecentProjectOnLaunch})
            defaults.removeObject(key);
        // Nobody answers the first-run panel here.
        PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
    }
    void TearDown() override { PLMStartupPanelController::setModalRunner({}); }

    static QWidget* shownStartPanel(PLMApplicationShell& shell)
    {
        QWidget* window = shell.delegate().startPanel().window();
        // Under a window manager on a machine busy with the other test programs the panel was mapped after
        // Qt's default five seconds: it gets the ten the other waits here get.
        if (!window || !testtools::processEventsUntil([window] { return window->isVisible(); })
            || !QTest::qWaitForWindowExposed(window, 10000))
            return nullptr;
        if (!testtools::displayRunWindowManager().isEmpty())
            testtools::processEventsUntil([window] {
                return window->frameGeometry().contains(window->geometry())
                    && window->frameGeometry().size() != window->size();
            });
        QTest::qWait(testtools::isDisplayRun() ? 300 : 0);
        return window;
    }
};

TEST_F(StartPanelWindow, CtrlQInTheOnlyWindowQuits)
{
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    int terminations = 0;
    const platform::ObserverToken observer = platform::observe(platform::ApplicationWillTerminateNotification, nullptr,
        [&](const platform::Notification&) { ++terminations; });
    shell.launch();
    QWidget* panel = shownStartPanel(shell);
    ASSERT_TRUE(panel);
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    ASSERT_TRUE(shell.documentController().documents().empty());
    QTest::keyClick(panel->focusWidget() ? panel->focusWidget() : panel, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(testtools::processEventsUntil([&] { return terminations > 0; }, 3000)) << "Ctrl+Q did nothing";
}

TEST_F(StartPanelWindow, OpensInTheMiddleOfTheScreenFirstAndLater)
{
    const QString path = pathFor(QStringLiteral("Opened.plum"));
    documenttest::SmallProject project(path);
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    shell.launch();
    QWidget* panel = shownStartPanel(shell);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(startpanelwindowtest::centredOnTheScreen(*panel)) << "at launch";
    const QRect first = panel->frameGeometry();

    // A project opens (the panel goes) and its window stands at the screen's top left; New Project later.
    std::shared_ptr<platform::Document> opened;
    shell.documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
        [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            opened = std::move(document);
        });
    ASSERT_TRUE(opened && opened->windowControllers().size() == 1);
    QWidget* projectWindow = opened->windowControllers().front()->window();
    projectWindow->move(projectWindow->screen()->availableGeometry().topLeft());
    projectWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(projectWindow));
    EXPECT_TRUE(testtools::processEventsUntil([&] { return !panel->isVisible(); }));
    projectWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(projectWindow));
    shell.delegate().startPanel().show();
    ASSERT_TRUE(shownStartPanel(shell));
    EXPECT_TRUE(startpanelwindowtest::centredOnTheScreen(*panel)) << "later in the session";
    EXPECT_LE((panel->frameGeometry().topLeft() - first.topLeft()).manhattanLength(), 32);
    shell.delegate().startPanel().close();
    opened->close();
}

// The Create dialog, a file dialog of the start panel, opens over the panel, not in the screen's corner.
TEST_F(StartPanelWindow, TheCreateDialogOpensOverThePanel)
{
    const bool gettingStarted = PLMTemplatesPanelController::gettingStartedAvailable();
    PLMTemplatesPanelController::setGettingStartedAvailable(false);
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    shell.launch();
    PLMTemplatesPanelController::setGettingStartedAvailable(gettingStarted);
    QWidget* panel = shownStartPanel(shell);
    ASSERT_TRUE(panel);
    auto* templates = dynamic_cast<PLMTemplatesPanelController*>(&shell.delegate().startPanel());
    ASSERT_TRUE(templates);
    // Away from the middle of the screen, where a dialog of no place would open too.
    const QRect area = panel->screen()->availableGeometry();
    panel->move(area.topLeft() + QPoint(area.width() - panel->frameGeometry().width(), 0));
    QTest::qWait(testtools::isDisplayRun() ? 300 : 0);
    QRect dialogFrame;
    QString dialogTitle;
    QElapsedTimer shownFor;
    QTimer watcher;
    watcher.setInterval(50);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            return;
        if (!shownFor.isValid())
            shownFor.start();
        // Placed by the window manager and fitted at its first exposure: a moment to settle. A frame read while
        // the window manager still sizes it is a point at the window's corner: not decorated yet.
        const bool decorated = testtools::displayRunWindowManager().isEmpty()
            || (dialog->frameGeometry() != dialog->geometry() && dialog->frameGeometry().contains(dialog->geometry()))
            || shownFor.elapsed() > 5000;
        if (shownFor.elapsed() < 400 || !decorated)
            return;
        // The toolkit keeps a frame it read while the window manager still sized it (a point at the window's
        // corner): the window itself stands for it then.
        dialogFrame
            = dialog->frameGeometry().contains(dialog->geometry()) ? dialog->frameGeometry() : dialog->geometry();
        dialogTitle = dialog->windowTitle();
        dialog->reject();
    });
    watcher.start();
    templates->createProject(false);
    watcher.stop();
    ASSERT_FALSE(dialogFrame.isEmpty()) << "no Create dialog";
    EXPECT_EQ(dialogTitle, QStringLiteral("Create"));
    const QPoint expected
        = platform::WindowPlacement::centredFrame(dialogFrame.size(), panel->frameGeometry(), area).center();
    const QPoint offset = dialogFrame.center() - expected;
    EXPECT_TRUE(std::abs(offset.x()) <= 32 && std::abs(offset.y()) <= 32)
        << "frame " << dialogFrame.x() << "," << dialogFrame.y() << " " << dialogFrame.width() << "x"
        << dialogFrame.height() << ", its middle " << offset.x() << "," << offset.y() << " from the panel's";
    EXPECT_TRUE(area.contains(dialogFrame));
    shell.delegate().startPanel().close();
}

TEST(StartPanelWindowDisplayRun, UnderOpenbox)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("StartPanelWindow.*"), {}, testtools::DisplayScreen {QSize(1600, 1000), true}));
}
