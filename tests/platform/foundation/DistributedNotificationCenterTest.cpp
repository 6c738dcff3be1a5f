// Notifications between processes: two connections to a private session bus stand for two programs.

#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QTest>
#include <gtest/gtest.h>

using platform::DistributedNotificationCenter;

// The fixture supplies the folder that the private bus is given.
class DistributedNotifications : public TemporaryFolderTest { };

TEST_F(DistributedNotifications, AProcessHearsTheNamesItObservesFromAnyOther)
{
    REQUIRE_TOOL("dbus-daemon");
    // Declared before both centers, so it is destroyed after them and they never outlive their
    // bus.
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    // The two connection names differ, which gives each center a connection of its own on the same
    // bus.
    DistributedNotificationCenter program(bus.connect(QStringLiteral("program")));
    DistributedNotificationCenter other(bus.connect(QStringLiteral("other")));
    ASSERT_TRUE(program.isConnected());

    QStringList heardByProgram;
    QStringList heardByOther;
    program.addObserver(QStringLiteral("Load"), [&](const QString& path) { heardByProgram << path; });
    other.addObserver(QStringLiteral("Answer"), [&](const QString& answer) { heardByOther << answer; });

    EXPECT_TRUE(other.post(QStringLiteral("Load"), QStringLiteral("/home/ann/Novel.plum")));
    // Posting succeeds although nobody observes the name: the result tells that the message was
    // sent, not that it was heard.
    EXPECT_TRUE(other.post(QStringLiteral("Unobserved"), QStringLiteral("/x")));
    EXPECT_TRUE(program.post(QStringLiteral("Answer"), QStringLiteral("YES")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !heardByProgram.isEmpty() && !heardByOther.isEmpty(); }, 5000));
    // The wait above ends with the first delivery to each side. This pause gives a duplicate or
    // the unobserved message time to arrive, so that the exact lists below would show it.
    QTest::qWait(50);
    EXPECT_EQ(heardByProgram, QStringList {QStringLiteral("/home/ann/Novel.plum")});
    EXPECT_EQ(heardByOther, QStringList {QStringLiteral("YES")});
}

TEST(DistributedNotificationCenter, WithoutABusNothingIsPostedOrHeard)
{
    // No socket exists at this path, so the connection fails; the center must still be usable and
    // answer false.
    DistributedNotificationCenter center(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/plumener-bus"), QStringLiteral("no bus")));
    EXPECT_FALSE(center.isConnected());
    EXPECT_FALSE(center.post(QStringLiteral("Load"), QStringLiteral("/x")));
}
