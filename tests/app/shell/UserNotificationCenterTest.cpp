// Desktop notifications through a private bus, seen by a notification server stand-in and by dbus-monitor;
// the transient message panel offscreen.

#include "framework/controls/JXNotificationPanel.h"
#include "framework/controls/PLMUserNotificationCenter.h"
#include "platform/appkit/DesktopNotifications.h"

#include "support/ExternalTool.h"
#include "support/PrivateBus.h"
#include "support/TemporaryFolder.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The desktop's notification server as far as the program calls it: "Notify", recorded.
class NotifyRecorder : public QDBusVirtualObject {
public:
    // The parts of one Notify call that the tests look at; the other arguments are dropped.
    struct Call {
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Call> calls;

    QString introspect(const QString&) const override { return QString(); }
    // Returning false leaves a message unhandled, so QtDBus does not take it as answered.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QVariantList arguments = message.arguments();
        // Notify has eight arguments in the desktop notification specification: summary at 3, body
        // at 4 and hints at 6. Checking the count first keeps those indexes in range.
        if (message.member() != QLatin1String("Notify") || arguments.size() != 8)
            return false;
        // The hints arrive as a still marshalled D-Bus dictionary, hence qdbus_cast rather than a
        // plain map conversion.
        calls.append(
            {arguments.at(3).toString(), arguments.at(4).toString(), qdbus_cast<QVariantMap>(arguments.at(6))});
        // The reply carries the notification's id. As the call is already appended, the first id
        // is 1, and ids are never zero.
        connection.send(message.createReply(QVariant::fromValue(uint(calls.size()))));
        return true;
    }
};

} // namespace

class UserNotificationCenterTest : public TemporaryFolderTest { };

TEST_F(UserNotificationCenterTest, NotificationsReachTheDesktopWithTheirTextSoundAndActiveRule)
{
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("dbus-monitor");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection serverBus = bus.connect(QStringLiteral("notification-server"));
    NotifyRecorder server;
    // The object is registered before the service name, so whoever sees the name on the bus also
    // finds the object behind it.
    ASSERT_TRUE(serverBus.registerVirtualObject(platform::DesktopNotifications::ObjectPath, &server));
    ASSERT_TRUE(serverBus.registerService(platform::DesktopNotifications::ServiceName));

    QProcess monitor;
    monitor.start(testtools::findTool("dbus-monitor"),
        {QStringLiteral("--address"), bus.address, QStringLiteral("interface='org.freedesktop.Notifications'")});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    // What the monitor printed until it shows the text (or prints nothing more for a while).
    QByteArray monitored;
    // Collects output in monitored, which keeps growing across calls. It returns when the text is
    // there or after five seconds without new output, so the caller has to check which of the two
    // happened.
    const auto readMonitorUntil = [&](const QByteArray& text) {
        for (;;) {
            monitored += monitor.readAllStandardOutput();
            if (monitored.contains(text) || !monitor.waitForReadyRead(5000))
                return;
        }
    };
    // The monitor announces itself once it listens.
    readMonitorUntil("NameLost");
    // Posting before the monitor listens could lose the first calls and spoil the count of four at
    // the end.
    ASSERT_TRUE(monitored.contains("NameLost")) << monitored.toStdString();

    PLMUserNotificationCenter center;
    center.setNotificationBus(bus.connect(QStringLiteral("program")));
    // Sixty characters is the longest description sent as it is; with sixty-one the short
    // description takes its place.
    const QString sixty(60, QLatin1Char('d'));
    const QString sixtyOne(61, QLatin1Char('e'));
    const auto post = [&](const QString& title, const QString& description, bool sound, bool showWhenActive) {
        center.postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
            title, description, QStringLiteral("Short description"), QStringLiteral("Document Target Achieved"), sound,
            showWhenActive);
    };

    // The program is not active (no window of an earlier test is): everything is sent.
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::applicationState() != Qt::ApplicationActive, 2000);
    // None of these three may show while the program is active, so their arrival depends on its
    // being inactive.
    post(QStringLiteral("Target reached"), sixty, true, false);
    post(QStringLiteral("Session target"), sixtyOne, false, false);
    post(QStringLiteral("No text"), QString(), false, false);
    // The recorder lives in this same process, so the wait has to keep the event loop turning for
    // the calls to reach it.
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), 3, 5000);
    EXPECT_EQ(server.calls[0].summary, QStringLiteral("Target reached"));
    EXPECT_EQ(server.calls[0].body, sixty);
    EXPECT_EQ(
        server.calls[0].hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    EXPECT_EQ(server.calls[1].body, QStringLiteral("Short description"));
    EXPECT_TRUE(server.calls[1].hints.value(QStringLiteral("suppress-sound")).toBool());
    // An empty description stays empty and does not fall back to the short one.
    EXPECT_TRUE(server.calls[2].body.isEmpty());

    // Active: only what may show while active is sent.
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    // The notification to be held back is posted first; if it were sent, it would take the fourth
    // place that is checked below.
    post(QStringLiteral("Hidden while active"), sixty, true, false);
    post(QStringLiteral("Shown while active"), sixty, true, true);
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), 4, 5000);
    // Leaves time for an unwanted fifth call to arrive before the count is checked again.
    QTest::qWait(100);
    ASSERT_EQ(server.calls.size(), 4);
    EXPECT_EQ(server.calls[3].summary, QStringLiteral("Shown while active"));

    // The monitor saw the calls on the bus as the desktop's server gets them.
    readMonitorUntil("Shown while active");
    // The monitor is stopped only after the last summary was read. Its member=Notify line is
    // printed ahead of the arguments, so by then all four are in the output: three sent while
    // inactive and one while active.
    monitor.kill();
    monitor.waitForFinished(5000);
    EXPECT_EQ(monitored.count("member=Notify"), 4) << monitored.toStdString();
    EXPECT_TRUE(monitored.contains("string \"Target reached\""));
    // The quotes on both sides make sure that exactly sixty characters went over the bus, neither
    // cut nor extended.
    EXPECT_TRUE(monitored.contains(QByteArray(QByteArray("string \"") + sixty.toUtf8() + "\"")));
    EXPECT_TRUE(monitored.contains("string \"Short description\""));
    EXPECT_TRUE(monitored.contains("string \"sound-name\""));
    EXPECT_FALSE(monitored.contains("Hidden while active"));
    // The recorder is a local object, so it is taken off the bus while it still exists.
    serverBus.unregisterObject(platform::DesktopNotifications::ObjectPath);
}

TEST(UserNotificationCenter, PresentationAndTextRules)
{
    const QVariantMap showWhenActive {{PLMUserNotificationCenter::ShowWhenActiveKey, true}};
    // Presenting needs both the first argument and the ShowWhenActiveKey entry; a missing entry
    // counts as false.
    EXPECT_TRUE(PLMUserNotificationCenter::userNotificationCenter_shouldPresentNotification(true, showWhenActive));
    EXPECT_FALSE(PLMUserNotificationCenter::userNotificationCenter_shouldPresentNotification(true, {}));
    EXPECT_FALSE(PLMUserNotificationCenter::userNotificationCenter_shouldPresentNotification(false, showWhenActive));
    // No description gives a null string even though a short one is at hand. Sixty-one characters
    // with an empty short description give null too, rather than a shortened text.
    EXPECT_TRUE(
        PLMUserNotificationCenter::informativeTextForDescription_shortDescription(QString(), QStringLiteral("short"))
            .isNull());
    EXPECT_TRUE(PLMUserNotificationCenter::informativeTextForDescription_shortDescription(
        QString(61, QLatin1Char('x')), QString())
                    .isNull());
}

TEST(UserNotificationCenter, TheMessagePanelFitsItsMessageAndFadesAway)
{
    QWidget window;
    window.setGeometry(100, 120, 700, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PLMUserNotificationCenter& center = PLMUserNotificationCenter::defaultUserNotificationCenter();

    // A QPointer turns null when its panel is deleted, which lets the end of the test watch both
    // panels disappear without touching freed memory.
    QPointer<JXNotificationPanel> shortPanel
        = center.showNotificationPanelWithMessage_fontSize_relativeToWindow_placeInCorner(
            QStringLiteral("Saved."), 14, &window, false);
    ASSERT_TRUE(shortPanel);
    EXPECT_EQ(shortPanel->width(), 300);
    EXPECT_TRUE(shortPanel->isVisible());
    // Over the window, centred across it and in its upper third.
    EXPECT_EQ(shortPanel->parentWidget(), &window);
    // The position is relative to the parent window, so the expected centre is 350 for a width of
    // 700, wherever the window stands on the screen.
    EXPECT_NEAR(shortPanel->geometry().center().x(), window.width() / 2.0, 1);
    // A panel 60 high, for example, would sit at about (400 - 60) / 3 = 113; the tolerance takes
    // up the rounding.
    EXPECT_NEAR(shortPanel->y(), (window.height() - shortPanel->height()) / 3.0, 1);
    const auto* shortField = shortPanel->findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_TRUE(shortField);
    EXPECT_EQ(shortField->text(), QStringLiteral("Saved."));
    EXPECT_EQ(shortField->width(), 300);
    EXPECT_NEAR(shortPanel->height(), 3 * shortField->height(), 3);

    // Forty wide letters do not fit even the 500 wide panel, so the text has to end in an ellipsis
    // (U+2026) while its beginning is kept.
    const QString longMessage = QStringLiteral("\"%1\" was saved.").arg(QString(40, QLatin1Char('W')));
    QPointer<JXNotificationPanel> longPanel
        = center.showNotificationPanelWithMessage_fontSize_relativeToWindow_placeInCorner(
            longMessage, 14, &window, true);
    ASSERT_TRUE(longPanel);
    EXPECT_EQ(longPanel->width(), 500);
    const auto* longField = longPanel->findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_TRUE(longField);
    EXPECT_TRUE(longField->text().endsWith(QChar(0x2026))) << longField->text().toStdString();
    EXPECT_TRUE(longField->text().startsWith(QStringLiteral("\"WWW")));
    // In the top right corner of the window's screen, 20 points in.
    const QRect area = window.screen()->availableGeometry();
    // QRect::right() is the last column inside the rectangle, on both sides of the comparison: an
    // area ending at column 799 puts the panel's last column at 779.
    EXPECT_EQ(longPanel->geometry().right(), area.right() - 20);
    EXPECT_EQ(longPanel->geometry().top(), area.top() + 20);

    // One second, then the fade; afterwards both are gone.
    QTest::qWait(500);
    // Half a second in, both panels still have to exist; the longer wait below then covers the
    // rest of the second and the fade.
    EXPECT_TRUE(shortPanel && longPanel);
    QTRY_VERIFY_WITH_TIMEOUT(!shortPanel && !longPanel, 5000);
}
