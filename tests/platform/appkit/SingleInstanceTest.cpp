#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using platform::SingleInstance;

TEST(SingleInstance, ArgumentsAreMadeAbsoluteAgainstTheLaunchFolder)
{
    struct Case {
        const char* argument;
        const char* expected;
    };
    const Case cases[] = {
        {"Novel.plum", "/home/ann/Novel.plum"},
        {"../shared/Thesis.plum", "/home/shared/Thesis.plum"},
        {"/abs/path.plum", "/abs/path.plum"},
        {"file:///abs/Other%20Novel.plum", "/abs/Other Novel.plum"},
        {"x-plumener-item:///abs/Novel.plum?id=ABC", "x-plumener-item:///abs/Novel.plum?id=ABC"},
        {"-psn_0_1234", "-psn_0_1234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleInstance::absoluteArguments({QString::fromUtf8(c.argument)}, "/home/ann"),
            QStringList {QString::fromUtf8(c.expected)})
            << c.argument;
    }
    EXPECT_EQ(SingleInstance::absoluteArguments({QString()}, "/home/ann"), QStringList());
}

namespace {

class SingleInstanceBusTest : public TemporaryFolderTest { };

} // namespace

TEST_F(SingleInstanceBusTest, ASecondLaunchHandsItsFilesToTheRunningOne)
{
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection firstBus = bus.connect(QStringLiteral("first"));
    QDBusConnection secondBus = bus.connect(QStringLiteral("second"));
    ASSERT_TRUE(firstBus.isConnected());
    ASSERT_TRUE(secondBus.isConnected());

    auto running = std::make_unique<SingleInstance>(SingleInstance::DefaultServiceName, firstBus);
    QList<QStringList> received;
    running->setOpenHandler([&](const QStringList& arguments) { received << arguments; });
    EXPECT_EQ(running->start({}), SingleInstance::Role::Primary);
    EXPECT_TRUE(firstBus.interface()->isServiceRegistered(SingleInstance::DefaultServiceName));

    SingleInstance later(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(later.start({QStringLiteral("Novel.plum"), QStringLiteral("x-plumener-item:///p.plum?id=1")}, "/work"),
        SingleInstance::Role::Secondary);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], (QStringList {"/work/Novel.plum", "x-plumener-item:///p.plum?id=1"}));

    // A launch without files still reaches the running copy (to bring it forward).
    SingleInstance bare(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(bare.start({}), SingleInstance::Role::Secondary);
    EXPECT_EQ(received.size(), 2);
    EXPECT_TRUE(received[1].isEmpty());

    // Once the running copy has gone, the next launch runs the program.
    running.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!secondBus.interface()->isServiceRegistered(SingleInstance::DefaultServiceName), 5000);
    SingleInstance next(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(next.start({QStringLiteral("/a.plum")}), SingleInstance::Role::Primary);
}

TEST(SingleInstance, WithoutASessionBusEveryLaunchRunsAlone)
{
    QDBusConnection nowhere
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/plumener-bus"), QStringLiteral("none"));
    ASSERT_FALSE(nowhere.isConnected());
    SingleInstance instance(SingleInstance::DefaultServiceName, nowhere);
    EXPECT_EQ(instance.start({QStringLiteral("a.plum")}), SingleInstance::Role::NoBus);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}
