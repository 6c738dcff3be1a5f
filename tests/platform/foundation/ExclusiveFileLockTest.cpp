// The exclusive file lock: held against every other open, in this process and in others, released when its
// holder ends, and never taking or removing a file that is not its own.

#include "platform/foundation/ExclusiveFileLock.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdio>

using platform::ExclusiveFileLock;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class ExclusiveFileLockTest : public TemporaryFolderTest { };

TEST_F(ExclusiveFileLockTest, OneHolderAtATimeWithinTheProcess)
{
    const QString path = pathFor(QStringLiteral("user.lock"));
    ExclusiveFileLock first;
    bool created = false;
    ASSERT_EQ(first.acquire(path, &created), ExclusiveFileLock::Result::Acquired);
    EXPECT_TRUE(created);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(first.path(), path);
    EXPECT_TRUE(first.holdsFileAtPath());
    ASSERT_TRUE(first.writeContents("first holder"));
    ASSERT_TRUE(first.writeContents("short"));
    EXPECT_EQ(contentsOf(path), QByteArray("short"));

    // Another open of the same file, even in this process, finds it held and takes nothing.
    ExclusiveFileLock second;
    EXPECT_EQ(second.acquire(path, &created), ExclusiveFileLock::Result::HeldElsewhere);
    EXPECT_FALSE(created);
    EXPECT_FALSE(second.isHeld());
    EXPECT_TRUE(ExclusiveFileLock::isHeldElsewhere(path));
    EXPECT_FALSE(second.removeFileAndRelease());
    EXPECT_EQ(contentsOf(path), QByteArray("short"));

    // Released, the file stays and is free for the next holder, which did not make it.
    first.release();
    EXPECT_FALSE(ExclusiveFileLock::isHeldElsewhere(path));
    ASSERT_EQ(second.acquire(path, &created), ExclusiveFileLock::Result::Acquired);
    EXPECT_FALSE(created);
    EXPECT_TRUE(second.removeFileAndRelease());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(ExclusiveFileLock::isHeldElsewhere(path));
}

TEST_F(ExclusiveFileLockTest, ALockOfAnotherProcessHoldsUntilThatProcessEnds)
{
    REQUIRE_TOOL("flock");
    const QString path = pathFor(QStringLiteral("user.lock"));
    QFile::remove(path);
    QProcess holder;
    holder.start(testtools::findTool(QStringLiteral("flock")),
        {QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), path, QStringLiteral("sleep"),
            QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(ExclusiveFileLock::isHeldElsewhere(path), 10000);

    ExclusiveFileLock lock;
    EXPECT_EQ(lock.acquire(path), ExclusiveFileLock::Result::HeldElsewhere);
    // However the holder ends, the system releases its lock.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(5000));
    EXPECT_EQ(lock.acquire(path), ExclusiveFileLock::Result::Acquired);
}

TEST_F(ExclusiveFileLockTest, AFileThatReplacedTheHeldOneIsNeitherWrittenNorRemoved)
{
    const QString path = pathFor(QStringLiteral("user.lock"));
    ExclusiveFileLock lock;
    ASSERT_EQ(lock.acquire(path), ExclusiveFileLock::Result::Acquired);
    // Another writer puts its own file in place (renamed over the held one).
    const QString theirs = pathFor(QStringLiteral("theirs"));
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("their lock");
    file.close();
    ASSERT_TRUE(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()) == 0);
    EXPECT_FALSE(lock.holdsFileAtPath());
    EXPECT_FALSE(lock.removeFileAndRelease());
    EXPECT_EQ(contentsOf(path), QByteArray("their lock"));
}

TEST_F(ExclusiveFileLockTest, OnlyRegularFilesAreLockedNeverThroughALink)
{
    const QString target = pathFor(QStringLiteral("target"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("outside");
    file.close();
    const QString link = pathFor(QStringLiteral("link.lock"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString folderPath = pathFor(QStringLiteral("folder.lock"));
    ASSERT_TRUE(QDir().mkpath(folderPath));

    ExclusiveFileLock lock;
    bool created = true;
    EXPECT_EQ(lock.acquire(link, &created), ExclusiveFileLock::Result::Unavailable);
    EXPECT_FALSE(created);
    EXPECT_EQ(lock.acquire(folderPath), ExclusiveFileLock::Result::Unavailable);
    EXPECT_FALSE(lock.isHeld());
    EXPECT_FALSE(lock.writeContents("nothing"));
    EXPECT_EQ(contentsOf(target), QByteArray("outside"));
    EXPECT_FALSE(ExclusiveFileLock::isHeldElsewhere(link));
}
