#include "app/shell/PlumenerMain.h"
#include "support/ExternalTool.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

TEST(Startup, WindowIsTitledPlumenerAndShows)
{
    const auto window = makeStartupWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Plumener"));
}

TEST(Startup, ProgramStartsOffscreenAndQuitsCleanly)
{
    const QString program = qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--quit-after-launch")});
    ASSERT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput().trimmed(), QByteArray("Shown: Plumener"));
}
