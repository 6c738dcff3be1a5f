// The tables tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/PrivateBus.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

TEST(DisplayRun, TabListOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    REQUIRE_TOOL("xdotool");
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("TabListOnDisplayTest.ATabDragged*"),
        {QStringLiteral("tablist-before-drag.png"), QStringLiteral("tablist-after-drag.png"),
            QStringLiteral("tablist-recoloured.png")}));
}

// A screen reader on the display run's own accessibility bus reads the tabs and focuses one.
TEST(DisplayRun, TabListReadByAScreenReader)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "started by the offscreen run, which sets up the accessibility bus";
    REQUIRE_TOOL("dbus-daemon");
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    const testtools::ToolResult pyatspi
        = testtools::runTool(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")});
    if (!QFile::exists(launcher) || pyatspi.exitCode != 0)
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are needed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrivateBus bus(folder.path());
    ASSERT_FALSE(bus.address.isEmpty());
    QProcess spi;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    environment.remove(QStringLiteral("DISPLAY"));
    spi.setProcessEnvironment(environment);
    spi.start(launcher, {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(spi.waitForStarted());
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    qputenv("PLM_ACCESSIBILITY_BUS_TEST", "1");
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("TabListOnDisplayTest.AScreenReader*"), {}));
    qunsetenv("PLM_ACCESSIBILITY_BUS_TEST");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (oldBus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    spi.terminate();
    if (!spi.waitForFinished(5000))
        spi.kill();
}
