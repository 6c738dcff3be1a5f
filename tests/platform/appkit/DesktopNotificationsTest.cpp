// Desktop notifications reach the notification server of the session bus (a stand-in here, on a private bus);
// without a bus nothing is sent.

#include "NotificationServerStandIn.h"

#include "platform/appkit/DesktopNotifications.h"

#include "support/ExternalTool.h"
#include "support/PrivateBus.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <gtest/gtest.h>

// Supplies the temporary folder the private bus is set up in.
class DesktopNotificationsTest : public TemporaryFolderTest { };

TEST_F(DesktopNotificationsTest, ANotificationReachesTheServerWithItsSound)
{
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    // Server and program get separate connections, so the notification has to cross the bus.
    QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
    QDBusConnection programBus = bus.connect(QStringLiteral("program"));
    NotificationServerStandIn server;
    // Only slots marked scriptable are exported. The object is registered before the name, so
    // whoever finds the service finds the object too.
    ASSERT_TRUE(serverBus.registerObject(
        platform::DesktopNotifications::ObjectPath, &server, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(serverBus.registerService(platform::DesktopNotifications::ServiceName));

    const platform::DesktopNotifications notifications(programBus);
    // The last field asks for sound: true sends a sound-name hint, false sends suppress-sound
    // instead.
    EXPECT_TRUE(notifications.post({QStringLiteral("Snapshot taken."), QStringLiteral("A snapshot was taken."), true}));
    EXPECT_TRUE(notifications.post({QStringLiteral("Quiet"), QString(), false}));
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), 2, 5000);
    EXPECT_EQ(server.calls[0].summary, QStringLiteral("Snapshot taken."));
    EXPECT_EQ(server.calls[0].body, QStringLiteral("A snapshot was taken."));
    EXPECT_EQ(server.calls[0].application, QCoreApplication::applicationName());
    EXPECT_EQ(
        server.calls[0].hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    EXPECT_FALSE(server.calls[0].hints.contains(QStringLiteral("suppress-sound")));
    // In the notification protocol -1 leaves the display time to the server.
    EXPECT_EQ(server.calls[0].timeout, -1);
    EXPECT_TRUE(server.calls[1].hints.value(QStringLiteral("suppress-sound")).toBool());
    EXPECT_FALSE(server.calls[1].hints.contains(QStringLiteral("sound-name")));
    serverBus.unregisterObject(platform::DesktopNotifications::ObjectPath);
}

TEST(DesktopNotifications, WithoutASessionBusNothingIsSent)
{
    // The address names a socket that does not exist, which gives an unconnected bus whatever
    // session the test runs in.
    QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/plumener-bus"), QStringLiteral("no-notifications"));
    ASSERT_FALSE(nowhere.isConnected());
    EXPECT_FALSE(platform::DesktopNotifications(nowhere).post({QStringLiteral("Snapshot taken."), QString(), false}));
    // Qt keeps a named connection until it is dropped by name.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-notifications"));
}
