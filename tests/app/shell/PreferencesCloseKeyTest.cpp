// Ctrl+W, File › Close, closes the preferences window while a project window shows the menus (whose Close
// item has the same key), and closes it as well when no menus are on screen; the project stays open.
#include "ShellTestSupport.h"

#include "app/document/PLMMainDocument.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/MenuItem.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

class PreferencesCloseKey : public ShellTest {
protected:
    static void pressCloseKey(PLMPreferencesWindow& preferences)
    {
        QMainWindow* window = preferences.window();
        preferences.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    }
};

TEST_F(PreferencesCloseKey, CtrlWClosesThePreferencesWindowWithAndWithoutTheMenusOnScreen)
{
    // No project window: the key is the window's own.
    {
        PLMPreferencesWindow preferences;
        pressCloseKey(preferences);
        EXPECT_FALSE(preferences.window()->isVisible());
    }

    auto shell = makeShell(true);
    shell->launch();
    const std::shared_ptr<PLMMainDocument> project = openProject(*shell, makeProject(QStringLiteral("Prefs")));
    ASSERT_TRUE(project && project->mainWindowController());
    auto* projectWindow = qobject_cast<QMainWindow*>(project->mainWindowController()->window());
    ASSERT_TRUE(projectWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(projectWindow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return projectWindow->menuBar()->isVisible(); }));
    ASSERT_TRUE(platform::MenuItem::isKeyEquivalentOfShownMenuItem(QKeySequence(QStringLiteral("Ctrl+W"))));

    PLMPreferencesWindow preferences;
    pressCloseKey(preferences);
    EXPECT_FALSE(preferences.window()->isVisible());
    // From a field of the window too.
    preferences.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preferences.window()));
    QLineEdit* field = nullptr;
    for (QLineEdit* candidate : preferences.window()->findChildren<QLineEdit*>()) {
        if (candidate->isVisible() && candidate->isEnabled())
            field = candidate;
    }
    ASSERT_TRUE(field);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(preferences.window()->isVisible());
    // The project was not the one closed.
    EXPECT_TRUE(projectWindow->isVisible());
    EXPECT_EQ(shell->documentController().documents().size(), 1u);
}
