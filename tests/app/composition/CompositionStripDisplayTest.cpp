// On a real display: the pointer at the bottom edge of the composition screen slides the strip in, and once it
// is above the bottom 100 points the next poll slides it out; the menu's shortcut enters and leaves composition
// mode each time it is pressed, and Escape in the text leaves it; the strip shows the width sliders unless Alt
// is held, whatever keys entered.

#include "app/composition/PLMCompositionTextCommandIds.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/DisplayRun.h"

#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/fullscreen/JXFullScreenControlPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "tests/support/ExternalTool.h"

#include <QAbstractButton>
#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <cstdlib>

class CompositionStripDisplayTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
        setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), true);
        // As the program starts it: the maker and the report of modifier keys.
        PLMFullScreenWindowController::install();
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        setCompositionModeMaker(nullptr);
        JXFullScreenWindow::setFlagsChangedHandler(nullptr);
    }
    PLMFullScreenWindowController* mode() const
    {
        return dynamic_cast<PLMFullScreenWindowController*>(PLMProjectObjectsPort::of(*document).compositionMode());
    }
    bool showing() const { return mode() && mode()->isShowing(); }
    // Keys through the X server, to the window that has the keyboard.
    static void press(const QString& keys, const QString& how = QStringLiteral("key"))
    {
        QProcess::execute(QStringLiteral("xdotool"), {how, keys});
    }
};

TEST_F(CompositionStripDisplayTest, TheStripFollowsThePointerAtTheBottomEdgeOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    setDefault(PLMFullScreenFadeBetweenModes, false);
    openWindow();
    auto* mode = dynamic_cast<PLMFullScreenWindowController*>(PLMProjectObjectsPort::of(*document).compositionMode());
    ASSERT_TRUE(mode);
    QCursor::setPos(QPoint(400, 300));
    mode->enterCompositionMode(PLMCompositionModeEntry {{item(QStringLiteral("s1")), item(QStringLiteral("s2"))}, false,
        PLMCompositionModeEntry::Selection::StartOfText, false, {}});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mode->window()));
    const QRect frame = mode->window()->geometry();
    QScreen* screen = mode->window()->screen();
    // Shown for two seconds after entering, then gone while the pointer is away from the bottom.
    EXPECT_TRUE(mode->isControlPanelShown());
    ASSERT_TRUE(waitUntil([&] { return !mode->controlPanel()->isVisible(); }));
    EXPECT_FALSE(mode->isControlPanelShown());
    QTest::qWait(100);
    screen->grabWindow(0).save(testtools::screenshotPath(QStringLiteral("composition-strip-hidden.png")));

    // The bottom edge: the strip slides in along the screen's width.
    QCursor::setPos(QPoint(frame.center().x(), frame.bottom() - 5));
    QTest::qWait(50);
    QCursor::setPos(QPoint(frame.center().x(), frame.bottom()));
    ASSERT_TRUE(waitUntil([&] { return mode->isControlPanelShown(); }));
    QTest::qWait(400);
    EXPECT_EQ(mode->controlPanel()->geometry(),
        QRect(0, frame.height() - PLMFullScreenWindowController::controlPanelHeight, frame.width(),
            PLMFullScreenWindowController::controlPanelHeight));
    EXPECT_FALSE(mode->controlPanelButtons().isEmpty());
    screen->grabWindow(0).save(testtools::screenshotPath(QStringLiteral("composition-strip-shown.png")));

    // Within the bottom 100 points it stays; above them it goes at the next poll.
    QCursor::setPos(QPoint(frame.center().x(), frame.bottom() - 60));
    QTest::qWait(700);
    EXPECT_TRUE(mode->isControlPanelShown());
    QCursor::setPos(QPoint(frame.center().x(), frame.center().y()));
    ASSERT_TRUE(waitUntil([&] { return !mode->controlPanel()->isVisible(); }));
    mode->closeWithoutFade();
    EXPECT_FALSE(mode->isShowing());
}

TEST_F(CompositionStripDisplayTest, TheShortcutEntersAndLeavesEachTimeAndEscapeLeaves)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    openWindow();
    static PLMMainMenu menu;
    menu.installInWindow(*qobject_cast<QMainWindow*>(controller->window()));
    binder().setFocus();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil(
        [&] { return titlesOf(controller->mainDocumentViewController()->binderDocuments()) == QStringList {"s1"}; }));
    for (int round = 1; round <= 3; ++round) {
        press(QStringLiteral("ctrl+alt+f"));
        ASSERT_TRUE(waitUntil([&] { return showing() && QApplication::activeWindow() == mode()->window(); }))
            << "entering, round " << round;
        // Alt of the shortcut is up again: the strip holds the width and position sliders.
        QTest::qWait(300);
        EXPECT_FALSE(mode()->showsAlternativeSliders()) << "round " << round;
        press(QStringLiteral("ctrl+alt+f"));
        ASSERT_TRUE(waitUntil([&] { return !showing(); })) << "leaving, round " << round;
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == controller->window(); }));
    }
    press(QStringLiteral("ctrl+alt+f"));
    ASSERT_TRUE(waitUntil([&] { return showing() && QApplication::activeWindow() == mode()->window(); }));
    press(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return !showing(); }));
}

TEST_F(CompositionStripDisplayTest, TheStripIsABarOverTheScreenWithTheWidthSlidersUnlessAltIsHeld)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    setDefault(PLMFullScreenFadeBetweenModes, false);
    openWindow();
    binder().setFocus();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return !controller->mainDocumentViewController()->binderDocuments().isEmpty(); }));
    document->runCommand(plmcommand::toggleFullScreenCompositionMode, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showing() && QApplication::activeWindow() == mode()->window(); }));
    ASSERT_TRUE(mode()->isControlPanelShown());
    EXPECT_FALSE(mode()->showsAlternativeSliders());
    // Its buttons sit in it beside the sliders, in their order, as many as the width takes.
    const QRect strip = mode()->controlPanel()->geometry();
    const auto placedButtons = [&] {
        int placed = 0;
        for (const QAbstractButton* button : mode()->controlPanelButtons()) {
            if (button->parentWidget() != mode()->controlPanelButtonsHolderView() || !button->isVisible()
                || !strip.contains(QRect(button->mapTo(mode()->window(), QPoint(0, 0)), button->size())))
                break;
            ++placed;
        }
        return placed;
    };
    EXPECT_TRUE(waitUntil([&] { return placedButtons() >= 4; })) << placedButtons() << " buttons placed";
    QTest::qWait(500);
    QScreen* screen = mode()->window()->screen();
    const QImage shot = screen->grabWindow(0).toImage();
    shot.save(testtools::screenshotPath(QStringLiteral("composition-strip-sliders.png")));
    // The strip is a bar of its own, set off from the backdrop above it (the sliders do not float on it).
    const int bar = qGray(shot.pixel(strip.left() + 3, strip.center().y()));
    const int backdrop = qGray(shot.pixel(strip.left() + 3, strip.top() - 20));
    EXPECT_GE(std::abs(bar - backdrop), 20) << "bar " << bar << ", backdrop " << backdrop;

    // Alt held shows the height and vertical place; letting it go brings the width and position back.
    press(QStringLiteral("alt"), QStringLiteral("keydown"));
    EXPECT_TRUE(waitUntil([&] { return mode()->showsAlternativeSliders(); }));
    press(QStringLiteral("alt"), QStringLiteral("keyup"));
    EXPECT_TRUE(waitUntil([&] { return !mode()->showsAlternativeSliders(); }));
    mode()->closeWithoutFade();
}
