/*
 * Runs a folder monitor on a real temporary folder: files written there must reach the handler
 * from another thread while monitoring, and no longer once it has stopped.
 */
#include "app/controls/JXFolderMonitor.h"

#include "support/TemporaryFolder.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

class FolderMonitorTest : public TemporaryFolderTest { };

TEST_F(FolderMonitorTest, TheHandlerRunsOffTheMainThreadAndNeverAfterStopping)
{
    // Atomic because the handler writes them on another thread while the test reads them here.
    std::atomic<int> calls = 0;
    std::atomic<bool> onMainThread = false;
    QThread* mainThread = QThread::currentThread();
    JXFolderMonitor monitor(folder(), [&] {
        if (QThread::currentThread() == mainThread)
            onMainThread = true;
        ++calls;
    });
    ASSERT_TRUE(monitor.startMonitoring());
    // Starting again while running also answers true.
    EXPECT_TRUE(monitor.startMonitoring());

    QFile file(folder() + QStringLiteral("/chapter.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("It was a dark night.");
    file.close();
    // One write may be reported several times, so the test asks for at least one call, not an
    // exact count.
    QTRY_VERIFY_WITH_TIMEOUT(calls > 0, 5000);
    EXPECT_FALSE(onMainThread);

    monitor.stopMonitoring();
    EXPECT_FALSE(monitor.isMonitoring());
    // Taken after the stop, so a late call within the wait below would show as a difference.
    const int callsWhenStopped = calls;
    QFile second(folder() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.write("More.");
    second.close();
    QTest::qWait(300);
    EXPECT_EQ(calls, callsWhenStopped);
}

TEST_F(FolderMonitorTest, AMissingFolderIsNotMonitored)
{
    JXFolderMonitor monitor(folder() + QStringLiteral("/missing"), [] {});
    EXPECT_FALSE(monitor.startMonitoring());
    EXPECT_FALSE(monitor.isMonitoring());
    monitor.stopMonitoring();
}
