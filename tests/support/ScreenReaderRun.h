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
#include <QStringList>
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

// What every reader script starts with: wait_for(accepts, most_depth) looks through the desktop's tree, no deeper
// than most_depth, for the first element the reader accepts, for up to 30 seconds while the program shows it;
// None when it never shows. listen_until(stop_file, listener, event types...) listens until the test says stop.
inline const char* const screenReaderPrelude = R"py(
import sys, time
import pyatspi

def find(node, accepts, most_depth, depth=0):
    if node is None or depth > most_depth:
        return None
    try:
        if accepts(node):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), accepts, most_depth, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None

def wait_for(accepts, most_depth):
    deadline = time.time() + 30
    found = None
    while found is None and time.time() < deadline:
        found = find(pyatspi.Registry.getDesktop(0), accepts, most_depth)
        if found is None:
            time.sleep(0.3)
    return found

# Hands the events of the given types to listener until the file stop_file appears (a minute at most); prints
# "listening" once the program has had time to hear of the listener, which is when the test may act.
def listen_until(stop_file, listener, *event_types):
    import os
    from gi.repository import GLib

    def stopped():
        if os.path.exists(stop_file):
            pyatspi.Registry.stop()
            return False
        return True

    def listening():
        print("listening", flush=True)
        return False

    pyatspi.Registry.registerEventListener(listener, *event_types)
    GLib.timeout_add(1500, listening)
    GLib.timeout_add(200, stopped)
    GLib.timeout_add(60000, pyatspi.Registry.stop)
    pyatspi.Registry.start()
)py";

// Starts the screen reader: the prelude and the Python script after it, written into folder, with its arguments;
// what it prints and its errors come through one channel.
inline ::testing::AssertionResult screenReaderStarted(
    QProcess& reader, const QTemporaryDir& folder, const char* script, const QStringList& arguments)
{
    QFile file(folder.filePath(QStringLiteral("reader.py")));
    if (!file.open(QIODevice::WriteOnly) || file.write(screenReaderPrelude) < 0 || file.write(script) < 0)
        return ::testing::AssertionFailure() << "the reader's script could not be written";
    file.close();
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(screenReaderPython(), QStringList {file.fileName()} + arguments);
    if (!reader.waitForStarted())
        return ::testing::AssertionFailure() << "the screen reader did not start";
    return ::testing::AssertionSuccess();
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
