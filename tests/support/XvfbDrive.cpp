/*
 * Runs three kinds of process for a test: an X server, a second run of the test's own executable,
 * and one short xdotool run per batch of input. startDisplay() comes first, since it fills the
 * environment that startWindow() and xdotool() use to reach the display. startWindow() then sets
 * the folder that exchangeFile() resolves names in, and the driver learns of the window's progress
 * by waiting for files there. Failures come back as assertion results carrying the process's error
 * or output.
 */
#include "XvfbDrive.h"

#include "EventLoopWaiting.h"
#include "ExternalTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace testtools {

QString exchangeFile(const char* folderVariable, const QString& name)
{
    return QDir(qEnvironmentVariable(folderVariable)).filePath(name);
}

void screenshotIfAsked(const QString& name)
{
    if (qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR"))
        return;
    // The whole screen is window 0, and the suffix of the name picks the image format.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(name));
}

// The sleeps add up to 1.1 s plus 0.15 s a step, and xdotool() waits 30 s at most: 192 steps
// already sleep 29.9 s.
QStringList xdotoolDragSteps(const QPoint& from, const QPoint& to, int steps)
{
    QStringList out {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("sleep"), QStringLiteral("0.3")};
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the integer steps even. From x 100 to 200 in 4 steps
        // the pointer visits 126, 150, 176 and 200, the odd steps one pixel aside.
        out << QStringLiteral("mousemove") << QString::number(from.x() + (to.x() - from.x()) * i / steps + (i % 2))
            << QString::number(from.y() + (to.y() - from.y()) * i / steps) << QStringLiteral("sleep")
            << QStringLiteral("0.15");
    }
    // With an odd number of steps the loop ends one pixel aside, so this move lands exactly on the
    // target before the release.
    out << QStringLiteral("mousemove") << QString::number(to.x()) << QString::number(to.y()) << QStringLiteral("sleep")
        << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    return out;
}

XvfbDrive::~XvfbDrive()
{
    // Without this the QProcess destructors would kill the server outright, leaving its socket and
    // lock file behind.
    stop();
}

::testing::AssertionResult XvfbDrive::startDisplay(int first, const QString& screen)
{
    int display = first;
    // Either file marks a number as taken. With a socket for 90 and a lock for 91, a search from
    // 90 ends at 92.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    QStringList arguments {QStringLiteral(":%1").arg(display)};
    if (!screen.isEmpty())
        arguments << QStringLiteral("-screen") << QStringLiteral("0") << screen;
    arguments << QStringLiteral("-nolisten") << QStringLiteral("tcp");
    m_server.start(findTool(QStringLiteral("Xvfb")), arguments);
    if (!m_server.waitForStarted())
        return ::testing::AssertionFailure() << "Xvfb did not start: " << m_server.errorString().toStdString();
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
    // A started process does not yet accept connections; the socket shows that clients can
    // connect.
    if (!waitFor([&] { return QFileInfo::exists(socket); }, 10000))
        return ::testing::AssertionFailure() << "Xvfb made no socket " << socket.toStdString();
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult XvfbDrive::startWindow(const QString& filter, const char* roleVariable,
    const char* folderVariable, const QString& exchange, const std::vector<std::pair<QString, QString>>& more)
{
    m_exchange = exchange;
    QDir().mkpath(exchange);
    // A copy, so that the role and folder variables do not reach xdotool runs.
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(roleVariable), QStringLiteral("window"));
    environment.insert(QString::fromLatin1(folderVariable), exchange);
    // Inserted last, these replace variables of the same name set above.
    for (const auto& [name, value] : more)
        environment.insert(name, value);
    m_window.setProcessEnvironment(environment);
    // Merged so that waitForFile() can report error output too, though it reads standard output
    // alone.
    m_window.setProcessChannelMode(QProcess::MergedChannels);
    m_window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!m_window.waitForStarted())
        return ::testing::AssertionFailure()
            << "the display side did not start: " << m_window.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

QString XvfbDrive::exchangeFile(const QString& name) const
{
    return QDir(m_exchange).filePath(name);
}

::testing::AssertionResult XvfbDrive::xdotool(const QStringList& steps)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_environment);
    xdotool.start(findTool(QStringLiteral("xdotool")), steps);
    // Also false when xdotool could not be started. On a timeout the local QProcess kills it on
    // leaving.
    if (!xdotool.waitForFinished(30000))
        return ::testing::AssertionFailure() << "xdotool did not end: " << steps.join(u' ').toStdString();
    if (xdotool.exitCode() != 0)
        return ::testing::AssertionFailure()
            << "xdotool exited " << xdotool.exitCode() << ": " << xdotool.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult XvfbDrive::waitForFile(const QString& path, int timeoutMs)
{
    if (waitFor([&] { return QFileInfo::exists(path); }, timeoutMs))
        return ::testing::AssertionSuccess();
    // Reading takes the output away, so a later failure shows just what was printed since.
    return ::testing::AssertionFailure() << "no " << QFileInfo(path).fileName().toStdString() << " from the display "
                                         << "side, which printed:\n"
                                         << m_window.readAllStandardOutput().toStdString();
}

QString XvfbDrive::readText(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void XvfbDrive::stop()
{
    // The window goes first, while its display still exists. The state checks let stop() run again
    // from the destructor, or before anything was started.
    if (m_window.state() != QProcess::NotRunning) {
        m_window.kill();
        m_window.waitForFinished(5000);
    }
    // Ended as asked, the server takes its socket and lock file with it.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            // A killed server cannot remove its files, and startDisplay() then passes over that
            // number.
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

} // namespace testtools
