// The program itself: started offscreen it shows the start panel, or the window of the project it was given;
// asked to end by a signal it quits as Quit does, even while an alert waits for an answer.

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "../document/DocumentTestSupport.h"

#include "platform/foundation/ExclusiveFileLock.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

QString programPath()
{
    return qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener");
}

QByteArray runProgram(const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    const QString program = programPath();
    QProcess process;
    QProcessEnvironment settings = environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment;
    settings.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(settings);
    process.start(program, QStringList {QStringLiteral("--quit-after-launch")} + arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().trimmed();
}

class Startup : public TemporaryFolderTest { };

} // namespace

TEST_F(Startup, WithNothingToOpenTheProgramShowsItsStartPanel)
{
    EXPECT_EQ(runProgram({}), QByteArray("Shown: Plumener"));
}

TEST_F(Startup, AProjectGivenOnTheCommandLineOpensInItsWindow)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Novel.plum")));
    EXPECT_EQ(runProgram({project.builder.path}), QByteArray("Shown: Novel"));
}

TEST_F(Startup, TwoProcessesOnOneProjectWithoutASessionBusNeverBothOpenIt)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Novel.plum")));
    const QString lock = documenttest::lockPath(project.builder.path);
    // No session bus to hand the project over on, and settings of their own (the same user's identifier).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/plumener-bus"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(programPath(), {project.builder.path});
    ASSERT_TRUE(first.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(
        platform::ExclusiveFileLock::isHeldElsewhere(lock) && !documenttest::readBytes(lock).isEmpty(), 30000);
    const QByteArray firstLock = documenttest::readBytes(lock);

    // The second says so and, once that is answered, ends (it cannot hand the project over without a bus);
    // the first one's lock stays as it was.
    const QByteArray shown = runProgram({project.builder.path}, environment);
    EXPECT_EQ(shown, QByteArray("Alert: The project \"Novel.plum\" is already open."));
    EXPECT_EQ(documenttest::readBytes(lock), firstLock);
    EXPECT_TRUE(platform::ExclusiveFileLock::isHeldElsewhere(lock));

    // Until the first quits: asked to end, it closes its project, which gives up the lock.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lock));
}

TEST_F(Startup, ASignalToEndDuringAModalAlertQuitsAsQuitDoesAndReleasesTheLock)
{
    documenttest::SmallProject held(pathFor(QStringLiteral("Held.plum")));
    documenttest::SmallProject own(pathFor(QStringLiteral("Own.plum")));
    const QString heldLock = documenttest::lockPath(held.builder.path);
    const QString ownLock = documenttest::lockPath(own.builder.path);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/plumener-bus"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(programPath(), {held.builder.path});
    ASSERT_TRUE(first.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(
        platform::ExclusiveFileLock::isHeldElsewhere(heldLock) && !documenttest::readBytes(heldLock).isEmpty(), 30000);

    // The second opens its own project, then finds the other open in the first: its alert waits offscreen,
    // where nobody answers it.
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(programPath(), {own.builder.path, held.builder.path});
    ASSERT_TRUE(second.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(
        platform::ExclusiveFileLock::isHeldElsewhere(ownLock) && !documenttest::readBytes(ownLock).isEmpty(), 30000);
    // The alert follows the opening at once; the signal may come before it or while it waits.
    QTest::qWait(1500);
    ::kill(pid_t(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(30000)) << "the second copy ignored SIGTERM";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Its project was closed as Quit closes it: the lock is given up, the first copy's lock stays.
    EXPECT_FALSE(QFileInfo::exists(ownLock));
    EXPECT_FALSE(platform::ExclusiveFileLock::isHeldElsewhere(ownLock));
    EXPECT_TRUE(platform::ExclusiveFileLock::isHeldElsewhere(heldLock));

    // SIGINT ends the first the same way.
    ::kill(pid_t(first.processId()), SIGINT);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo::exists(heldLock));
}

// The options and the version are printed without a display, as a command-line program prints them.
TEST(ProgramOptions, HelpAndVersionArePrintedWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const struct {
        const char* argument;
        const char* expected; // a pattern of what standard output holds
    } cases[] = {
        {"--help", "Usage: .*Plumener \\[options\\] files.*--compile-to <file>.*--separate-instance"},
        {"-h", "--quit-after-launch"},
        {"--version", "^Plumener \\d+\\.\\d+\\.\\d+\\n$"},
        {"-v", "^Plumener \\d+\\.\\d+"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.argument);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(programPath(), {QString::fromLatin1(sample.argument)});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString said = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(
            QRegularExpression(QString::fromLatin1(sample.expected), QRegularExpression::DotMatchesEverythingOption)
                .match(said)
                .hasMatch())
            << said.toStdString();
    }
}
