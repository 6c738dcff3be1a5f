// The notification panel's places over a window and a screen, the shared message panel's size, and the fade
// that ends in closing. Under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it leaves a
// picture of a message over a window.
#include "framework/controls/JXNotificationPanel.h"

#include "platform/appkit/Beep.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace jxnotificationpaneltest {

class NotificationPanel : public testing::Test {
protected:
    void SetUp() override { JXNotificationPanel::setFadeDuration(60); }
    void TearDown() override
    {
        if (JXNotificationPanel* shared = JXNotificationPanel::sharedMessagePanel())
            shared->close();
        JXNotificationPanel::setFadeDuration(500);
    }
};

} // namespace jxnotificationpaneltest

using namespace jxnotificationpaneltest;

TEST_F(NotificationPanel, AlignmentCodesPlaceThePanelOverTheWindowsFreeHeight)
{
    // Window 600 x 400, panel 200 x 100: 300 points of free height, 400 of free width.
    const QSize window(600, 400);
    const QSize panel(200, 100);
    const struct {
        unsigned code;
        int top;
    } cases[] = {{0, 150}, {1, 100}, {2, 200}, {5, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(JXNotificationPanel::originOverWindow(window, panel, c.code), QPoint(200, c.top));
    }
    // The top right of the visible area (below a panel of the desktop) keeps 20 points to the right and above.
    EXPECT_EQ(JXNotificationPanel::originInTopRightOfArea(QRect(0, 30, 1280, 770), panel), QPoint(1060, 50));
}

TEST_F(NotificationPanel, AnOverlayLetsClicksThroughAndFadesAwayAfterItsInterval)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    JXNotificationPanel panel(QRect(0, 0, 200, 80));
    auto* label = new QLabel(QStringLiteral("Scriptwriting Mode"), panel.contentView());
    label->setGeometry(0, 25, 200, 30);
    panel.showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(&window, 1, 0.2);
    EXPECT_EQ(panel.parentWidget(), &window);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.pos(), QPoint(200, 107));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(window.childAt(300, 140), nullptr) << "clicks reach the window beneath";
    EXPECT_EQ(panel.opacity(), 1.0);

    // Shown again half way: the interval starts anew.
    QTest::qWait(120);
    panel.showCenteredRelativeToWindow_fadeAfterInterval(&window, 0.2);
    QTest::qWait(120);
    EXPECT_FALSE(panel.isFading());
    EXPECT_TRUE(panel.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(panel.isFading(), 1000);
    // Showing during the fade stops it: back at full opacity at once.
    panel.showCenteredRelativeToWindow_fadeAfterInterval(&window, 0.1);
    EXPECT_FALSE(panel.isFading());
    EXPECT_EQ(panel.opacity(), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isVisible(), 2000);
    // Closed, not gone: it shows again.
    panel.showInTopRightOfScreenContainingWindow_fadeAfterInterval(&window, 5);
    EXPECT_TRUE(panel.isWindow());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_EQ(
        panel.pos(), JXNotificationPanel::originInTopRightOfArea(window.screen()->availableGeometry(), panel.size()));
    panel.close();
}

TEST_F(NotificationPanel, TheSharedMessageFitsItsTextWithinAMinimumAndTwoThirdsOfTheScreen)
{
    QWidget window;
    window.resize(700, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
        QStringLiteral("Saved."), &window, 0, 5);
    JXNotificationPanel* panel = JXNotificationPanel::sharedMessagePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->size(), QSize(300, 80));
    EXPECT_EQ(JXNotificationPanel::sharedMessageField()->text(), QStringLiteral("Saved."));
    EXPECT_EQ(JXNotificationPanel::sharedMessageField()->geometry(), QRect(0, 25, 300, 30));
    // On a display with PLM_SCREENSHOT_DIR set, a picture of it over the window.
    if (!qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QTest::qWait(300);
        EXPECT_TRUE(window.grab().save(
            QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(QStringLiteral("notification-panel.png"))));
    }

    // A long one is capped at two thirds of the screen and cut at its end; the same panel shows it.
    const QString longMessage = QString(400, QLatin1Char('W'));
    JXNotificationPanel::showNotificationMessage_relativeToWindow_minWidth_verticalAlignment_fadeAfterInterval(
        longMessage, &window, 100, 1, 0.1);
    EXPECT_EQ(JXNotificationPanel::sharedMessagePanel(), panel);
    const int cap = int(2 * std::round(window.screen()->geometry().width() / 3.0));
    EXPECT_EQ(panel->width(), cap);
    EXPECT_TRUE(JXNotificationPanel::sharedMessageField()->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(panel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 2000);

    // Nothing to say: a beep and no panel.
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
        QString(), &window, 0, 1);
    platform::setBeepHandler(std::move(previous));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(panel->isVisible());
}
