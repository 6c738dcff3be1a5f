// The project index written on a thread of its own: later writes replace one not yet started, the zipped
// copies hold the index each write replaced, and a failure reaches its handler once.

#include "app/document/PLMIndexFileWriter.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

// A data writer that holds its first write until released, and records every write.
class HeldDataWriter {
public:
    PLMIndexFileWriter::DataWriter writer()
    {
        return [this](const QByteArray& data, const QString& path, QString* reason) {
            std::unique_lock lock(m_mutex);
            m_written.append(data);
            m_started = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
            return PLMIndexFileWriter::writeDataAtomically(data, path, reason);
        };
    }
    void waitUntilStarted()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    QList<QByteArray> written()
    {
        const std::lock_guard lock(m_mutex);
        return m_written;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_released = false;
    QList<QByteArray> m_written;
};

QByteArray unzipped(const QString& zipPath)
{
    return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath}).standardOutput;
}

PLMProjectIndexPieces pieces(const QList<QByteArray>& parts)
{
    PLMProjectIndexPieces index;
    for (const QByteArray& part : parts)
        index.append(part);
    return index;
}

} // namespace

class IndexFileWriter : public TemporaryFolderTest { };

TEST_F(IndexFileWriter, WritesWaitingBehindOneAreReplacedByTheNewestKeepingTheirCopies)
{
    REQUIRE_TOOL("unzip");
    const QString index = writeFile(QStringLiteral("Book.plum/Book.plumx"), "<opened/>");
    const QString backup = pathFor(QStringLiteral("Book.plum/Files/binder.backup"));
    const QString autosave = pathFor(QStringLiteral("Book.plum/Files/binder.autosave"));
    writeFile(QStringLiteral("Book.plum/Files/binder.autosave"), "stale");

    HeldDataWriter held;
    int failures = 0;
    PLMIndexFileWriter writer(held.writer(), [&failures](const QString&) { ++failures; });
    writer.write({index, pieces({"<first", "/>"}), {autosave, backup}, {backup}});
    held.waitUntilStarted();
    EXPECT_TRUE(writer.isWriting());
    // The first save's copy is made before its index is written.
    EXPECT_EQ(unzipped(backup), QByteArray("<opened/>"));
    EXPECT_FALSE(QFileInfo::exists(autosave));

    writer.write({index, pieces({"<second/>"}), {autosave}, {autosave}});
    writer.write({index, pieces({"<third", "/>"}), {autosave}, {autosave}});
    held.release();
    EXPECT_TRUE(writer.finishWrites());
    EXPECT_FALSE(writer.isWriting());
    EXPECT_EQ(failures, 0);

    // The second write never started: the third one wrote in its place, copying the index it replaced.
    EXPECT_EQ(held.written(), (QList<QByteArray> {"<first/>", "<third/>"}));
    EXPECT_EQ(readFile(index), QByteArray("<third/>"));
    EXPECT_EQ(unzipped(autosave), QByteArray("<first/>"));
    EXPECT_EQ(unzipped(backup), QByteArray("<opened/>"));
}

TEST_F(IndexFileWriter, AFailureReachesItsHandlerOnceWhicheverAsksFirst)
{
    for (const bool eventLoopFirst : {true, false}) {
        SCOPED_TRACE(eventLoopFirst ? "event loop first" : "finish first");
        const QString index = writeFile(QStringLiteral("Book.plumx"), "<opened/>");
        QStringList reasons;
        PLMIndexFileWriter writer(
            [](const QByteArray&, const QString&, QString* reason) {
                *reason = QStringLiteral("The disk is full.");
                return false;
            },
            [&reasons](const QString& reason) { reasons.append(reason); });
        writer.write({index, pieces({"<new/>"}), {}, {}});
        if (eventLoopFirst) {
            writer.waitForWrites();
            QCoreApplication::processEvents();
            EXPECT_EQ(reasons, QStringList {QStringLiteral("The disk is full.")});
            EXPECT_TRUE(writer.finishWrites());
        } else {
            EXPECT_FALSE(writer.finishWrites());
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(reasons, QStringList {QStringLiteral("The disk is full.")});
        // The index before the failed write stays whole.
        EXPECT_EQ(readFile(index), QByteArray("<opened/>"));
    }
}

TEST_F(IndexFileWriter, ReadersOfTheIndexAndTheWritersEndWaitForWhatWasGiven)
{
    const QString index = writeFile(QStringLiteral("Book.plumx"), "<opened/>");
    auto held = std::make_unique<HeldDataWriter>();
    {
        PLMIndexFileWriter writer(held->writer(), {});
        writer.write({index, pieces({"<saved/>"}), {}, {}});
        held->waitUntilStarted();
        // Another project's index does not wait; this one's waits until written.
        PLMIndexFileWriter::finishWritesToPath(pathFor(QStringLiteral("Other.plumx")));
        std::thread releaser([&held] { held->release(); });
        PLMIndexFileWriter::finishWritesToPath(index);
        EXPECT_EQ(readFile(index), QByteArray("<saved/>"));
        releaser.join();

        // A writer going away finishes what it was given.
        writer.write({index, pieces({"<last/>"}), {}, {}});
    }
    EXPECT_EQ(readFile(index), QByteArray("<last/>"));
}

namespace {

// The file's inode and modification time to the nanosecond: a file written again differs in one of them.
std::pair<ino_t, long long> fileIdentity(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {0, 0};
    return {info.st_ino, (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

} // namespace

TEST_F(IndexFileWriter, ACopyHoldingTheReplacedIndexIsKeptAndALargeCopyUnzipsWhole)
{
    REQUIRE_TOOL("unzip");
    const QString index = writeFile(QStringLiteral("Book.plum/Book.plumx"), "<opened/>");
    const QString autosave = writeFile(QStringLiteral("Book.plum/Files/binder.autosave"), "older");
    // Some megabytes, so that the copy is deflated in pieces on several threads and joined.
    QByteArray large;
    for (int i = 0; i < 60000; ++i)
        large += QStringLiteral("<BinderItem UUID=\"%1\" Type=\"Text\"><Title>Scene %2</Title></BinderItem>\n")
                     .arg(i * 7919, 8, 16, QLatin1Char('0'))
                     .arg(i)
                     .toUtf8();
    ASSERT_GT(large.size(), 4 << 20);
    const QByteArray edited = large + "<edited/>";
    PLMIndexFileWriter writer({}, {});
    const auto save = [&](const QByteArray& contents) {
        writer.write({index, pieces({contents}), {autosave}, {autosave}});
        return writer.finishWrites();
    };
    writer.write({index, pieces({large}), {}, {}});
    ASSERT_TRUE(writer.finishWrites());
    ASSERT_TRUE(save(large));
    EXPECT_EQ(unzipped(autosave), large);
    const auto made = fileIdentity(autosave);
    ASSERT_NE(made.first, ino_t(0));

    // The same index saved again, then an edit: the copy already holds the index each save replaced.
    ASSERT_TRUE(save(large));
    ASSERT_TRUE(save(edited));
    EXPECT_EQ(fileIdentity(autosave), made);
    EXPECT_EQ(readFile(index), edited);

    // The next save replaces the edited index: a new copy of it.
    ASSERT_TRUE(save(edited));
    EXPECT_EQ(unzipped(autosave), edited);

    // A copy changed by someone else is made again, even for the same index.
    writeFile(QStringLiteral("Book.plum/Files/binder.autosave"), "stale");
    ASSERT_TRUE(save(edited));
    EXPECT_EQ(unzipped(autosave), edited);
}

// The program's own writer writes the new index beside the old one while the copy of the old one is made:
// the index keeps its permissions and nothing is left beside it.
TEST_F(IndexFileWriter, TheIndexWrittenBesideItsCopyReplacesTheOldOneWhole)
{
    REQUIRE_TOOL("unzip");
    const QString index = writeFile(QStringLiteral("Book.plum/Book.plumx"), "<opened/>");
    const QString autosave = writeFile(QStringLiteral("Book.plum/Files/binder.autosave"), "older");
    ASSERT_TRUE(QFile::setPermissions(index, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    PLMIndexFileWriter writer({}, {});
    writer.write({index, pieces({"<first/>"}), {autosave}, {autosave}});
    ASSERT_TRUE(writer.finishWrites());
    EXPECT_EQ(readFile(index), QByteArray("<first/>"));
    EXPECT_EQ(unzipped(autosave), QByteArray("<opened/>"));
    struct stat written { };
    ASSERT_EQ(::stat(QFile::encodeName(index).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, mode_t(0640));
    const QStringList left
        = QDir(pathFor(QStringLiteral("Book.plum"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList {QStringLiteral("Book.plumx")});
}

// A large index of many pieces and kept parts is joined as it is written: the file holds exactly the joined
// bytes (also the escaped ones of an index that needs "]]>" escaped), and the next save's copy holds them.
TEST_F(IndexFileWriter, AnIndexJoinedWhileWrittenIsWrittenWholeAndCopiedNextTime)
{
    REQUIRE_TOOL("unzip");
    const QString index = writeFile(QStringLiteral("Book.plum/Book.plumx"), "<opened/>");
    const QString autosave = pathFor(QStringLiteral("Book.plum/Files/binder.autosave"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(autosave).absolutePath()));
    const auto largeIndex = [](const QByteArray& mark) {
        PLMProjectIndexPieces index;
        index.append("<Binder>");
        for (int folder = 0; folder < 40; ++folder) {
            auto part = std::make_shared<PLMProjectIndexPieces>();
            for (int item = 0; item < 2000; ++item)
                part->append(QStringLiteral("\n  <BinderItem UUID=\"%1-%2\"><Title>%3</Title></BinderItem>")
                                 .arg(folder)
                                 .arg(item)
                                 .arg(QString::fromUtf8(mark))
                                 .toUtf8());
            index.append(std::shared_ptr<const PLMProjectIndexPieces>(std::move(part)));
            index.append("\n");
        }
        index.append("</Binder>");
        return index;
    };
    PLMIndexFileWriter writer({}, {});
    const PLMProjectIndexPieces first = largeIndex("Scene");
    ASSERT_GT(first.size(), 4 << 20);
    writer.write({index, first, {}, {}});
    ASSERT_TRUE(writer.finishWrites());
    EXPECT_EQ(readFile(index), first.joined());

    PLMProjectIndexPieces escaped = largeIndex("a]]>b");
    escaped.setEscapesSectionEnds(true);
    writer.write({index, escaped, {autosave}, {autosave}});
    ASSERT_TRUE(writer.finishWrites());
    const QByteArray escapedBytes = readFile(index);
    EXPECT_EQ(escapedBytes, escaped.joined());
    EXPECT_FALSE(escapedBytes.contains("a]]>b"));
    EXPECT_EQ(unzipped(autosave), first.joined());

    writer.write({index, pieces({"<small/>"}), {autosave}, {autosave}});
    ASSERT_TRUE(writer.finishWrites());
    EXPECT_EQ(unzipped(autosave), escapedBytes);
    const QStringList left
        = QDir(pathFor(QStringLiteral("Book.plum"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList {QStringLiteral("Book.plumx")});
}

// Each index is joined into the buffer of one written a few saves before: through indexes that grow and
// shrink, every file holds its index and every copy the index it replaced, whole.
TEST_F(IndexFileWriter, IndexesJoinedIntoTheBuffersOfEarlierOnesLeaveEveryFileAndCopyWhole)
{
    REQUIRE_TOOL("unzip");
    const QString index = writeFile(QStringLiteral("Book.plum/Book.plumx"), "<opened/>");
    const QString autosave = pathFor(QStringLiteral("Book.plum/Files/binder.autosave"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(autosave).absolutePath()));
    PLMIndexFileWriter writer({}, {});
    QByteArray replaced = "<opened/>";
    const int itemCounts[] = {30000, 32000, 5000, 25000, 40000, 40000, 300};
    for (int round = 0; round < int(std::size(itemCounts)); ++round) {
        SCOPED_TRACE(round);
        auto items = std::make_shared<PLMProjectIndexPieces>();
        for (int item = 0; item < itemCounts[round]; ++item)
            items->append(QStringLiteral("\n\t<BinderItem UUID=\"%1\"><Title>Round %2</Title></BinderItem>")
                              .arg(item)
                              .arg(round)
                              .toUtf8());
        PLMProjectIndexPieces next;
        next.append("<Binder>");
        next.append(std::shared_ptr<const PLMProjectIndexPieces>(std::move(items)));
        next.append("\n</Binder>");
        writer.write({index, next, {autosave}, {autosave}});
        ASSERT_TRUE(writer.finishWrites());
        EXPECT_TRUE(readFile(index) == next.joined());
        EXPECT_TRUE(unzipped(autosave) == replaced);
        replaced = next.joined();
    }
}
