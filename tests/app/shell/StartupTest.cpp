// The program itself: started offscreen it shows the start panel, or the window of the project it was given.

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "../document/DocumentTestSupport.h"

#include "platform/foundation/ExclusiveFileLock.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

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

    // The second says so and shows its start panel; the first one's lock stays as it was.
    const QByteArray shown = runProgram({project.builder.path}, environment);
    EXPECT_EQ(shown, QByteArray("Alert: The project \"Novel.plum\" is already open.\nShown: Plumener"));
    EXPECT_EQ(documenttest::readBytes(lock), firstLock);
    EXPECT_TRUE(platform::ExclusiveFileLock::isHeldElsewhere(lock));

    // Until the first quits: asked to end, it closes its project, which gives up the lock.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lock));
}
