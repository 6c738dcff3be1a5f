// The process runner: argument lists reach the program word for word, both pipes are drained while the child
// writes, the private folder is the user's alone, and Cancel ends a child that runs on.

#include "framework/foundation/JXProcessRunner.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs a child that would sleep half a minute, Cancel offered after 100 ms, then takes the Cancel hook away;
// elapsed is how long the run took.
JXProcessRunner::Result runLongSleep(JXProcessRunner& runner, qint64* elapsed)
{
    runner.program = QStringLiteral("/bin/sleep");
    runner.arguments = {QStringLiteral("30")};
    runner.cancelDelayMilliseconds = 100;
    QElapsedTimer timer;
    timer.start();
    const JXProcessRunner::Result result = runner.run();
    *elapsed = timer.elapsed();
    JXProcessRunner::setCancelButtonShownHook({});
    return result;
}

} // namespace

TEST(JXProcessRunner, DrainsBothPipesAndPassesArgumentsAsTheyAre)
{
    JXProcessRunner runner;
    runner.program = QStringLiteral("/bin/sh");
    // More than a pipe holds on both streams at once, and an argument with shell syntax in it.
    runner.arguments = {QStringLiteral("-c"),
        QStringLiteral("head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2; printf '%s' \"$1\" >&2"),
        QStringLiteral("sh"), QStringLiteral("x'; touch pwned; '")};
    const QString folder = runner.privateTemporaryFolder();
    runner.workingDirectory = folder;
    const JXProcessRunner::Result result = runner.run();
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput.size(), 300000);
    EXPECT_TRUE(result.standardError.endsWith("x'; touch pwned; '"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/pwned")));
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "only the owner may enter";

    runner.program = QStringLiteral("/nonexistent/tool");
    const JXProcessRunner::Result missing = runner.run();
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.errorString.isEmpty());
}

TEST(JXProcessRunner, StandardInputReachesTheChildAndIsClosed)
{
    JXProcessRunner runner;
    runner.program = QStringLiteral("/bin/cat");
    // More than a pipe holds: written while the output is drained.
    runner.standardInput = QByteArray(300000, 'x') + "end";
    const JXProcessRunner::Result echoed = runner.run();
    EXPECT_TRUE(echoed.succeeded());
    EXPECT_EQ(echoed.standardOutput, runner.standardInput);

    // No input: the child reads an end of file at once rather than waiting.
    runner.standardInput.clear();
    runner.cancelDelayMilliseconds = 60000;
    const JXProcessRunner::Result empty = runner.run();
    EXPECT_TRUE(empty.succeeded());
    EXPECT_TRUE(empty.standardOutput.isEmpty());
}

TEST(JXProcessRunner, CancelEndsTheChildThatRunsOn)
{
    int shown = 0;
    JXProcessRunner::setCancelButtonShownHook([&](QAbstractButton& cancel) {
        ++shown;
        cancel.click();
    });
    JXProcessRunner runner;
    qint64 elapsed = 0;
    const JXProcessRunner::Result result = runLongSleep(runner, &elapsed);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.succeeded());
    EXPECT_LT(elapsed, 20000);

    // A quick child never offers Cancel.
    runner.program = QStringLiteral("/bin/true");
    runner.arguments.clear();
    runner.cancelDelayMilliseconds = 2000;
    EXPECT_TRUE(runner.run().succeeded());
    EXPECT_EQ(shown, 1);
}

TEST(JXProcessRunner, EscapeOnTheWaitingPanelCancelsToo)
{
    // Escape hides the panel: the child must not run on behind windows that take clicks again.
    JXProcessRunner::setCancelButtonShownHook(
        [](QAbstractButton& cancel) { QTest::keyClick(cancel.window(), Qt::Key_Escape); });
    JXProcessRunner runner;
    qint64 elapsed = 0;
    const JXProcessRunner::Result result = runLongSleep(runner, &elapsed);
    EXPECT_TRUE(result.cancelled);
    EXPECT_LT(elapsed, 20000);
}
