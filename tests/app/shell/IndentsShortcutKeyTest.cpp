// The borrowed shortcut reaches the Indents menu's item while that menu is open on screen (the open menu holds
// the keyboard, so the key goes to it rather than to the window's shortcuts).

#include "app/shell/PLMIndentsMenuShortcuts.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

TEST(IndentsMenuShortcutKey, TheBorrowedKeyTriggersTheIndentsItemWhileTheMenuIsOpen)
{
    platform::Menu documents;
    platform::MenuItem* moveLeft = documents.addItem(QStringLiteral("Move Left"),
        platform::CommandId {u"moveBinderDocumentsLeft"}, QKeySequence(QStringLiteral("Ctrl+Meta+Left")));
    platform::MenuItem* moveRight = documents.addItem(QStringLiteral("Move Right"),
        platform::CommandId {u"moveBinderDocumentsRight"}, QKeySequence(QStringLiteral("Ctrl+Meta+Right")));
    platform::Menu indents;
    platform::MenuItem* increase
        = indents.addItem(QStringLiteral("Increase Indents"), platform::CommandId {u"increaseIndents"});
    indents.addItem(QStringLiteral("Decrease Indents"), platform::CommandId {u"decreaseIndents"});
    int increased = 0;
    increase->setHandler([&increased](platform::MenuItem&) { ++increased; });
    PLMIndentsMenuShortcuts shortcuts(indents, moveLeft, moveRight);

    indents.popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&indents));
    EXPECT_TRUE(shortcuts.areShortcutsLent());
    // Under an X server (QT_QPA_PLATFORM=xcb with xvfb-run) XDOTOOL_CHECK=1 sends the keys through the server.
    if (qEnvironmentVariableIsSet("XDOTOOL_CHECK")) {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+super+Right")});
        QTest::qWait(300);
    } else {
        QTest::keyClick(&indents, Qt::Key_Right, Qt::ControlModifier | Qt::MetaModifier);
    }
    QApplication::processEvents();
    EXPECT_EQ(increased, 1);
    indents.close();
    QApplication::processEvents();
    EXPECT_FALSE(shortcuts.areShortcutsLent());
    EXPECT_EQ(moveRight->shortcut(), QKeySequence(QStringLiteral("Ctrl+Meta+Right")));
}
