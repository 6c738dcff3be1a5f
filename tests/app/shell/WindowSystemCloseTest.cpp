// A project window closed by the window system (the close button of its title bar) takes File > Close's road:
// the project saves what was unsaved, closes and goes, and the program and the other projects live on. The
// close arrives as a close event on the top-level window, and on a display with a window manager (openbox) as
// the window manager's own close request (wmctrl -c).
#include "ShellTestSupport.h"

#include "app/document/PLMMainDocument.h"
#include "app/shell/PLMStartupPanelController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/WindowController.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/WindowChangeMarks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace windowsystemclosetest {

enum class Road { CloseEvent, WindowManager };

bool waitFor(const std::function<bool()>& condition, int milliseconds = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

using ChangeMarks = testtools::WindowChangeMarks;

} // namespace windowsystemclosetest

class WindowSystemClose : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Nobody answers the first-run panel here.
        PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
    }
    void TearDown() override
    {
        shell.reset();
        PLMStartupPanelController::setModalRunner({});
        ShellTest::TearDown();
    }

    std::shared_ptr<PLMMainDocument> open(const QString& path)
    {
        std::shared_ptr<PLMMainDocument> project;
        shell->documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
            [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
                project = std::dynamic_pointer_cast<PLMMainDocument>(document);
            });
        return project;
    }

    // The project's window, shown (and with a window manager, framed by it).
    static QWidget* shownWindowOf(const std::shared_ptr<PLMMainDocument>& project)
    {
        QWidget* window
            = project && project->mainWindowController() ? project->mainWindowController()->window() : nullptr;
        if (!window)
            return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        if (!testtools::displayRunWindowManager().isEmpty()
            && !windowsystemclosetest::waitFor([window] { return window->frameGeometry() != window->geometry(); }))
            return nullptr;
        return window;
    }

    // The close as the window system delivers it.
    static ::testing::AssertionResult closeThroughTheWindowSystem(QWidget* window, windowsystemclosetest::Road road)
    {
        if (road == windowsystemclosetest::Road::CloseEvent) {
            QCloseEvent event;
            QApplication::sendEvent(window, &event);
            return ::testing::AssertionSuccess();
        }
        const QString id = QStringLiteral("0x%1").arg(quintptr(window->winId()), 0, 16);
        QProcess wmctrl;
        wmctrl.start(testtools::findTool(QStringLiteral("wmctrl")), {QStringLiteral("-i"), QStringLiteral("-c"), id});
        if (!wmctrl.waitForFinished(10000) || wmctrl.exitCode() != 0)
            return ::testing::AssertionFailure()
                << "wmctrl -c " << id.toStdString() << ": " << wmctrl.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }

    // Replaces the text of the item with that title, as typing does, unsaved.
    static void editText(PLMMainDocument& project, const QString& title, const QString& text)
    {
        const PLMBinderDocumentPointer item = project.binderController()->firstBinderDocumentWithTitle(title);
        ASSERT_TRUE(item);
        const std::shared_ptr<JXTextStorage> storage = project.mainTextStorageForBinderDocument(item);
        storage->replaceCharacters(platform::Range(0, storage->length()), text);
        project.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 2, false);
    }

    static QString savedText(const QString& path, const QString& title)
    {
        PLMMainDocument reread;
        platform::Error error;
        if (!reread.readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, &error))
            return QStringLiteral("unreadable: ") + error.localizedDescription();
        reread.makeWindowControllers();
        const PLMBinderDocumentPointer item = reread.binderController()->firstBinderDocumentWithTitle(title);
        const QString text = item ? reread.textStringForBinderDocument(item) : QStringLiteral("no item");
        reread.close();
        return text;
    }

    void closesOneAndThenOneOfTwo(windowsystemclosetest::Road road)
    {
        shell = makeShell(true);
        shell->launch();

        // One project, unchanged.
        const QString lone = makeProject(QStringLiteral("Lone"));
        std::weak_ptr<PLMMainDocument> loneProject;
        QWidget* window = nullptr;
        {
            const std::shared_ptr<PLMMainDocument> project = open(lone);
            ASSERT_TRUE(project);
            loneProject = project;
            window = shownWindowOf(project);
            ASSERT_TRUE(window);
            // Opened, it shows no unsaved changes ("*" in the title), not even until the next automatic save.
            windowsystemclosetest::ChangeMarks marks(window);
            QTest::qWait(2500);
            EXPECT_EQ(marks.marks, 0);
            EXPECT_FALSE(window->isWindowModified());
            EXPECT_FALSE(project->isDocumentEdited());
        }
        ASSERT_TRUE(closeThroughTheWindowSystem(window, road));
        EXPECT_TRUE(windowsystemclosetest::waitFor([&] { return loneProject.expired(); })) << "the project stays open";
        EXPECT_TRUE(shell->documentController().documents().empty());

        // Two projects, the one closed with unsaved edits: it saves them; the other stays open with its window.
        const QString edited = makeProject(QStringLiteral("Edited"));
        const QString other = makeProject(QStringLiteral("Other"));
        std::weak_ptr<PLMMainDocument> editedProject;
        std::weak_ptr<PLMMainDocument> otherProject;
        QWidget* otherWindow = nullptr;
        {
            const std::shared_ptr<PLMMainDocument> first = open(edited);
            const std::shared_ptr<PLMMainDocument> second = open(other);
            ASSERT_TRUE(first && second);
            editedProject = first;
            otherProject = second;
            window = shownWindowOf(first);
            otherWindow = shownWindowOf(second);
            ASSERT_TRUE(window && otherWindow);
            editText(*first, QStringLiteral("Scene"), QStringLiteral("Typed just before the close."));
            ASSERT_TRUE(first->isDocumentEdited());
        }
        ASSERT_TRUE(closeThroughTheWindowSystem(window, road));
        EXPECT_TRUE(windowsystemclosetest::waitFor([&] { return editedProject.expired(); }))
            << "the edited project stays open";
        ASSERT_FALSE(otherProject.expired());
        EXPECT_EQ(shell->documentController().documents().size(), 1u);
        EXPECT_TRUE(otherWindow->isVisible());
        EXPECT_EQ(savedText(edited, QStringLiteral("Scene")), QStringLiteral("Typed just before the close."));

        // And the last one.
        ASSERT_TRUE(closeThroughTheWindowSystem(otherWindow, road));
        EXPECT_TRUE(windowsystemclosetest::waitFor([&] { return otherProject.expired(); }))
            << "the other project stays open";
        EXPECT_TRUE(shell->documentController().documents().empty());
        EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString();
        // The program lives on: its event loop turns and a new project opens.
        QTest::qWait(100);
        const std::shared_ptr<PLMMainDocument> again = open(lone);
        ASSERT_TRUE(again);
        again->close();
    }

    std::unique_ptr<PLMApplicationShell> shell;
};

TEST_F(WindowSystemClose, ACloseEventOnTheWindowClosesOneProjectAndOneOfTwo)
{
    closesOneAndThenOneOfTwo(windowsystemclosetest::Road::CloseEvent);
}

TEST_F(WindowSystemClose, TheWindowManagersCloseClosesOneProjectAndOneOfTwoOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    if (testtools::displayRunWindowManager().isEmpty())
        GTEST_SKIP() << "needs a window manager";
    REQUIRE_TOOL("wmctrl");
    closesOneAndThenOneOfTwo(windowsystemclosetest::Road::WindowManager);
}

TEST(WindowSystemCloseDisplayRun, UnderOpenbox)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("WindowSystemClose.*"), {}, testtools::DisplayScreen {QSize(1600, 1000), true}));
}
