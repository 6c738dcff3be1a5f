/*
 * Checks whether a launch runs the program itself or hands its arguments to a copy that is already
 * running. Two connections to a private D-Bus daemon stand in for two processes: the first
 * instance to start owns the service name, and a start on the other connection returns Secondary
 * while its arguments go to the owner's open handler. That handler runs from the event loop, so
 * the tests wait before reading what it received. A last test starts an instance on a connection
 * that never opened.
 */
#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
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
        // A relative name is joined to the launch folder and cleaned, so "../shared/Thesis.plum"
        // from /home/ann becomes /home/shared/Thesis.plum. A file URL turns into a plain path with
        // %20 decoded to a space, while other schemes and arguments with a leading dash pass
        // through unchanged.
        EXPECT_EQ(SingleInstance::absoluteArguments({QString::fromUtf8(c.argument)}, "/home/ann"),
            QStringList {QString::fromUtf8(c.expected)})
            << c.argument;
    }
    // An empty argument is dropped; joined to the folder it would have named the folder itself.
    EXPECT_EQ(SingleInstance::absoluteArguments({QString()}, "/home/ann"), QStringList());
}

namespace {

// GoogleTest doesn't allow TEST and TEST_F in one suite, so the tests that need a folder for their
// bus get a suite name of their own.
class SingleInstanceBusTest : public TemporaryFolderTest { };

} // namespace

TEST_F(SingleInstanceBusTest, ASecondLaunchHandsItsFilesToTheRunningOne)
{
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    // Qt looks connections up by name, so two different names are needed to get two separate
    // clients of the bus. With a single client there would be no second launch to tell from the
    // first.
    QDBusConnection firstBus = bus.connect(QStringLiteral("first"));
    QDBusConnection secondBus = bus.connect(QStringLiteral("second"));
    ASSERT_TRUE(firstBus.isConnected());
    ASSERT_TRUE(secondBus.isConnected());

    // Held by pointer so that the running copy can be ended in the middle of the test while the
    // bus and the later instances live on.
    auto running = std::make_unique<SingleInstance>(SingleInstance::DefaultServiceName, firstBus);
    QList<QStringList> received;
    running->setOpenHandler([&](const QStringList& arguments) { received << arguments; });
    EXPECT_EQ(running->start({}), SingleInstance::Role::Primary);
    EXPECT_TRUE(firstBus.interface()->isServiceRegistered(SingleInstance::DefaultServiceName));

    SingleInstance later(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(later.start({QStringLiteral("Novel.plum"), QStringLiteral("x-plumener-item:///p.plum?id=1")}, "/work"),
        SingleInstance::Role::Secondary);
    // The files are handled on a later turn of the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    EXPECT_EQ(received[0], (QStringList {"/work/Novel.plum", "x-plumener-item:///p.plum?id=1"}));

    // A launch without files still reaches the running copy (to bring it forward).
    SingleInstance bare(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(bare.start({}), SingleInstance::Role::Secondary);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 5000);
    EXPECT_TRUE(received[1].isEmpty());

    // Once the running copy has gone, the next launch runs the program.
    running.reset();
    // The second connection asks the bus itself, since the release of the name may take a moment
    // to be seen there. `later` and `bare` are still alive on this connection, so the wait also
    // shows that a Secondary doesn't inherit the name when its owner goes.
    QTRY_VERIFY_WITH_TIMEOUT(!secondBus.interface()->isServiceRegistered(SingleInstance::DefaultServiceName), 5000);
    SingleInstance next(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(next.start({QStringLiteral("/a.plum")}), SingleInstance::Role::Primary);
}

TEST_F(SingleInstanceBusTest, TheRunningCopyAnswersAtOnceAndOpensTheFilesAfterItsAlert)
{
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection firstBus = bus.connect(QStringLiteral("first"));
    QDBusConnection secondBus = bus.connect(QStringLiteral("second"));

    SingleInstance running(SingleInstance::DefaultServiceName, firstBus);
    QList<QStringList> received;
    bool laterAnswered = false;
    // Opening the files shows an alert that stays up for 15 s, or until the later launch has its answer.
    running.setOpenHandler([&](const QStringList& arguments) {
        received << arguments;
        // The nested loop keeps the handler from returning, as a modal alert would. The flag is
        // set by plain code that sends no signal, so a timer looks at it every 10 ms; the
        // single-shot timer ends the loop if the flag is never set.
        QEventLoop alert;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &alert, &QEventLoop::quit);
        timeout.start(15000);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &alert, [&] {
            if (laterAnswered)
                alert.quit();
        });
        poll.start(10);
        alert.exec();
    });
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);

    // The later launch is answered before the files are opened, so it never gives up and runs them itself.
    SingleInstance later(SingleInstance::DefaultServiceName, secondBus);
    EXPECT_EQ(later.start({QStringLiteral("/work/Novel.plum")}), SingleInstance::Role::Secondary);
    // Set only after start has returned, which lets the nested loop quit at its next poll. The
    // handler notes the arguments before it enters that loop, so they are there even while the
    // alert is up.
    laterAnswered = true;
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    EXPECT_EQ(received[0], QStringList {QStringLiteral("/work/Novel.plum")});
    // Further turns of the event loop give a second delivery of the same files time to show
    // itself.
    QTest::qWait(50);
    EXPECT_EQ(received.size(), 1);
}

TEST(SingleInstance, WithoutASessionBusEveryLaunchRunsAlone)
{
    // No socket exists at this path, so the connection object is made but stays disconnected.
    // start then answers NoBus, which a caller can tell apart from Primary.
    QDBusConnection nowhere
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/plumener-bus"), QStringLiteral("none"));
    ASSERT_FALSE(nowhere.isConnected());
    SingleInstance instance(SingleInstance::DefaultServiceName, nowhere);
    EXPECT_EQ(instance.start({QStringLiteral("a.plum")}), SingleInstance::Role::NoBus);
    // Qt keeps a named connection until it is told to drop it, even one that failed to open.
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}
