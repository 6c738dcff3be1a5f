#pragma once
// Display runs whose tests are read by a screen reader: the run gets an accessibility bus of its own on a private
// session bus, so that no test touches the user's.
#include "DisplayRun.h"
#include "ExternalTool.h"
#include "PrivateBus.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testtools {

// The Python with the system's accessibility bindings (pyatspi is a Debian package, not a pip one).
inline QString screenReaderPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

inline QString accessibilityBusLauncher()
{
    return QStringLiteral("/usr/libexec/at-spi-bus-launcher");
}

// Whether at-spi2-core and python3-pyatspi are there to read the run's widgets.
inline bool screenReaderToolsInstalled()
{
    return QFile::exists(accessibilityBusLauncher())
        && runTool(screenReaderPython(), {QStringLiteral("-c"), QStringLiteral("import pyatspi")}).exitCode == 0;
}

// The display run of the tests matching `filter` with the accessibility bus on: whether they pass. The
// environment is put back afterwards.
inline ::testing::AssertionResult displayRunPassesOnAnAccessibilityBus(const QString& filter)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return ::testing::AssertionFailure() << "no temporary folder for the private bus";
    PrivateBus bus(folder.path());
    if (bus.address.isEmpty())
        return ::testing::AssertionFailure() << "the private session bus did not start";
    QProcess spi;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    environment.remove(QStringLiteral("DISPLAY"));
    spi.setProcessEnvironment(environment);
    spi.start(accessibilityBusLauncher(), {QStringLiteral("--launch-immediately")});
    if (!spi.waitForStarted())
        return ::testing::AssertionFailure() << "the accessibility bus launcher did not start";
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    qputenv("PLM_ACCESSIBILITY_BUS_TEST", "1");
    ::testing::AssertionResult passed = displayRunPasses(filter, {});
    qunsetenv("PLM_ACCESSIBILITY_BUS_TEST");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (oldBus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    spi.terminate();
    if (!spi.waitForFinished(5000))
        spi.kill();
    return passed;
}

} // namespace testtools
