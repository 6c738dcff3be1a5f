// The progress panel of long operations: its values are kept at every step, but a running panel is drawn
// only a few times a second however many steps the work takes.
#include "framework/controls/PLMProgressPanel.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(ProgressPanel, ManyStepsDrawTheRunningPanelOnlyAFewTimesASecond)
{
    PLMProgressPanel panel;
    panel.setTitle(QStringLiteral("Book.plum"));
    panel.setDeterminate(true, 100);
    QElapsedTimer elapsed;
    elapsed.start();
    panel.begin();
    EXPECT_EQ(panel.timesDrawn(), 1); // shown at once
    constexpr int steps = 20000;
    for (int step = 0; step < steps; ++step) {
        panel.setValue(double(step) / steps * 100);
        panel.setMessage(QStringLiteral("Indexing \"Scene %1\"...").arg(step));
        panel.runOnce();
    }
    // Every step keeps its values; drawing follows the clock, not the steps.
    EXPECT_EQ(panel.message(), QStringLiteral("Indexing \"Scene %1\"...").arg(steps - 1));
    const qint64 allowedDraws = 2 + elapsed.elapsed() / PLMProgressPanel::drawInterval;
    EXPECT_LE(panel.timesDrawn(), allowedDraws);
    EXPECT_LT(panel.timesDrawn(), steps / 10);

    // A draw asked for shows the values of the last step.
    panel.setValue(100);
    panel.draw();
    ASSERT_TRUE(panel.window());
    EXPECT_EQ(panel.window()->findChild<QProgressBar*>()->value(), 100);
    EXPECT_EQ(panel.window()->findChild<QLabel*>()->text(), panel.message());
    panel.end();
    EXPECT_FALSE(panel.isRunning());
    EXPECT_FALSE(panel.window()->isVisible());
}

TEST(ProgressPanel, APanelThatIsNotRunningShowsItsValuesAtOnceAndIsNeverDrawn)
{
    PLMProgressPanel panel;
    panel.setMessage(QStringLiteral("Copying project..."));
    panel.setDeterminate(false);
    panel.runOnce();
    EXPECT_EQ(panel.timesDrawn(), 0);
    ASSERT_TRUE(panel.window());
    EXPECT_EQ(panel.window()->findChild<QLabel*>()->text(), QStringLiteral("Copying project..."));
    EXPECT_EQ(panel.window()->findChild<QProgressBar*>()->maximum(), 0); // the busy bar
}
