// The program itself: started offscreen it shows the start panel, or the window of the project it was given.

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "../document/DocumentTestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

QByteArray runProgram(const QStringList& arguments)
{
    const QString program = qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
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
