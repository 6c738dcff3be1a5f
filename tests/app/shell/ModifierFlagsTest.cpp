// A modifier key pressed in one of the program's windows reaches the observers of the modifier keys once.
#include "ShellTestSupport.h"

#include "app/shell/PLMApplication.h"
#include "framework/controls/JXResponderNotifyingWindow.h"
#include "platform/appkit/Application.h"
#include "platform/foundation/NotificationCenter.h"

#include <QTest>

TEST_F(ShellTest, AModifierPressInAWindowPostsTheFlagsNotificationOnce)
{
    auto shell = makeShell();
    ASSERT_EQ(platform::Application::instance(), &shell->application());
    JXResponderNotifyingWindow window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    int posted = 0;
    const platform::ObserverToken token = platform::observe(
        PLMFlagsDidChangeNotification, nullptr, [&posted](const platform::Notification&) { ++posted; });
    QTest::keyPress(window.windowHandle(), Qt::Key_Alt);
    EXPECT_EQ(posted, 1);
    // Typing is no modifier change.
    QTest::keyClick(window.windowHandle(), Qt::Key_X);

    EXPECT_EQ(posted, 1);
}
