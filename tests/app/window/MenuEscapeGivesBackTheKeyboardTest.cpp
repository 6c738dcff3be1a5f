// A menu opened from the keyboard (Alt and a title's letter, F10) and closed with one Escape gives the
// keyboard back to the text that had it: the next letter typed goes into the text, not into the menu bar.
// Typed as real X keys (xdotool through XTest) under a window manager, where the focus is the desktop's.
#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

class MenuEscapeTest : public ProjectWindowTest {
protected:
    // Runs xdotool with the arguments while the window goes on taking events.
    static ::testing::AssertionResult xdotool(const QStringList& arguments)
    {
        // The process is polled instead of blocked on: the window under test lives in this same
        // thread and has to handle the X keys while xdotool runs.
        QProcess process;
        process.start(testtools::findTool(QStringLiteral("xdotool")), arguments);
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }))
            return ::testing::AssertionFailure() << "xdotool did not finish";
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return ::testing::AssertionFailure() << process.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MenuEscapeTest, OneEscapeClosesTheMenuAndTheNextLetterReachesTheTextOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    openWindow();
    // Static, so the menu outlives the test body and is still there when the fixture takes down
    // the window it was installed in.
    static PLMMainMenu menu;
    auto* window = qobject_cast<QMainWindow*>(controller->window());
    ASSERT_TRUE(window);
    menu.installInWindow(*window);
    ASSERT_TRUE(waitUntil([&] { return window->menuBar()->isVisible(); }));

    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    pane.setEditorViewMode(0);
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    JXBaseTextView* text = pane.firstTextView();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // QApplication::focusWidget() answers null while no window of the program is active, which is
    // why the activation comes first. The focus is asked for again at each poll, as a pending
    // focus change may take it away.
    ASSERT_TRUE(waitUntil([&] {
        if (QApplication::focusWidget() != text)
            text->setFocus(Qt::OtherFocusReason);
        return QApplication::focusWidget() == text;
    }));

    struct Case {
        const char* keys;
        const char* outlet;
        const char* letter;
    };
    // The text is kept from one round to the next, so every round types a different letter: the q
    // of the first round cannot satisfy the check for w in the second.
    const Case cases[] = {{"alt+f", "fileMenu", "q"}, {"alt+p", "projectMenu", "w"}, {"F10", "plumenerMenu", "z"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const QString before = text->string();
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(c.keys)}));
        // Escape may be sent only once the menu is up; sent earlier, it could reach the text and
        // leave the menu to open afterwards.
        ASSERT_TRUE(waitUntil([&] { return showsMenu(QApplication::activePopupWidget(), menu.menu(c.outlet)); }));

        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        EXPECT_TRUE(waitUntil([] { return !QApplication::activePopupWidget(); })) << "the menu closed";
        EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }))
            << "the keyboard is back in the text, not in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        // A menu bar can keep a title highlighted after its menu has closed, and would then take
        // the next letter as a title's key.
        EXPECT_FALSE(window->menuBar()->activeAction()) << "no title stays highlighted";

        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(c.letter)}));
        // Counted from the text as this round found it: 12 characters before the letter must
        // become 13.
        EXPECT_TRUE(waitUntil([&] { return text->string().size() == before.size() + 1; }));
        EXPECT_TRUE(text->string().contains(QString::fromLatin1(c.letter))) << "the letter went into the text";
        EXPECT_FALSE(QApplication::activePopupWidget()) << "and opened no menu";
    }
}

TEST(MenuEscapeDisplayRun, UnderAWindowManager)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the test runs in this run itself";
    testtools::DisplayScreen screen;
    screen.windowManager = true;
    // The filter matches the fixture's tests and not this one, which belongs to another suite, so
    // the child run does not start a further run.
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("MenuEscapeTest.*"), {}, screen));
}
