// A project document, its window with its editor panes, its compile engine and its compile window, made and
// closed in either order. This program carries its own copies of the sources that make and end those objects,
// compiled with UndefinedBehaviorSanitizer's check of dynamic types (tests/CMakeLists.txt): a member reached
// before it is made, or a call into one of them once it has begun to go, stops the program with a report.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/window/PLMMainWindowController.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using compilesheettest::CompileSheetTest;

class ProjectWindowsLifetime : public CompileSheetTest {
protected:
    // The project with its window, and its compile window active with the keyboard on its Cancel button.
    PLMCompileDraftSheetController& openProjectAndCompileWindow()
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        EXPECT_FALSE(document->windowControllers().empty());
        QWidget* window = sheet.window();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        auto* cancel = sheet.basicCompileView()->findChild<QPushButton*>(QStringLiteral("cancelButton"));
        EXPECT_TRUE(cancel);
        if (cancel) {
            cancel->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(QApplication::focusWidget(), cancel);
        }
        return sheet;
    }

    // The project let go of (closed first unless told not to); the windows of its controllers wait to be
    // deleted.
    void releaseProject(bool closeFirst = true)
    {
        if (closeFirst)
            document->close();
        documents.clear();
        document.reset();
    }

    // Another window takes the keyboard (the compile window's Return keeper hears of it), then the windows
    // left to be deleted go.
    static void activateAnotherWindow()
    {
        QWidget other;
        other.setFocusPolicy(Qt::StrongFocus);
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        other.setFocus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ProjectWindowsLifetime, TheCompileWindowClosesBeforeItsProject)
{
    PLMCompileDraftSheetController& sheet = openProjectAndCompileWindow();
    const QPointer<QWidget> compileWindow = sheet.window();
    sheet.close();
    activateAnotherWindow();
    releaseProject();
    activateAnotherWindow();
    EXPECT_FALSE(compileWindow);
}

TEST_F(ProjectWindowsLifetime, TheProjectClosesWhileItsCompileWindowShows)
{
    const QPointer<QWidget> compileWindow = openProjectAndCompileWindow().window();
    // The compile window's controller goes with the project, before its window: the keyboard moves on
    // before the window is deleted.
    releaseProject();
    activateAnotherWindow();
    EXPECT_FALSE(compileWindow);
}

TEST_F(ProjectWindowsLifetime, TheProjectGoesUnclosedWhileItsCompileWindowHasTheKeyboard)
{
    const QPointer<QWidget> compileWindow = openProjectAndCompileWindow().window();
    // The controller hides its window as it goes, which takes the keyboard from it.
    releaseProject(false);
    activateAnotherWindow();
    EXPECT_FALSE(compileWindow);
}

TEST_F(ProjectWindowsLifetime, TheProjectWindowClosesBeforeItsDocument)
{
    openProjectAndCompileWindow();
    ASSERT_FALSE(document->windowControllers().empty());
    platform::WindowController& projectWindowController = *document->windowControllers().front();
    const QPointer<QWidget> projectWindow = projectWindowController.window();
    projectWindowController.close();
    activateAnotherWindow();
    releaseProject();
    activateAnotherWindow();
    EXPECT_FALSE(projectWindow);
}
