// On a real display: the pointer at the bottom edge of the composition screen slides the strip in, and once it
// is above the bottom 100 points the next poll slides it out.

#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/DisplayRun.h"

#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionServices.h"
#include "app/preferences/PLMPreferencesPanelController.h"
#include "framework/fullscreen/JXFullScreenControlPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"

#include <QCursor>
#include <QScreen>

class CompositionStripDisplayTest : public ProjectWindowTest { };

TEST_F(CompositionStripDisplayTest, TheStripFollowsThePointerAtTheBottomEdgeOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
    setDefault(PLMFullScreenFadeBetweenModes, false);
    setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), true);
    setCompositionModeMaker([](PLMMainDocument& project) -> std::unique_ptr<PLMCompositionModeServices> {
        return std::make_unique<PLMFullScreenWindowController>(makeCompositionDocumentServices(project));
    });
    openWindow();
    auto* mode = dynamic_cast<PLMFullScreenWindowController*>(document->compositionMode());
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
    setCompositionModeMaker(nullptr);
}
