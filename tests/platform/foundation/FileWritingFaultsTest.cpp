// Writes that fail part-way: a full disk (the shim of support/fulldisk in a child process) says so, with the
// folder and the size, keeps the old file and leaves no temporary; temporaries a killed writer left are found
// and removed, and nothing else is.
#include "platform/foundation/AtomicWriteLeftovers.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/UserDefaults.h"

#include "support/FullDisk.h"
#include "support/TemporaryFolder.h"
#include "support/TemporaryFolderScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <atomic>
#include <thread>

namespace {

QByteArray writtenContentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class FileWritingFaults : public TemporaryFolderTest { };

TEST_F(FileWritingFaults, AFullDiskIsNamedWithTheRoomTheFileNeededAndTheOldFileStays)
{
    if (testtools::isFullDiskRun()) {
        const QString folder = testtools::fullDiskFolder();
        const QString path = folder + QStringLiteral("/Book.rtf");
        ASSERT_EQ(writtenContentsOf(path), QByteArray("the old text"));
        // Cut short after the free bytes, then ENOSPC: a file of 300,000 bytes, a new file of 200,000.
        for (const bool atomically : {true, false}) {
            SCOPED_TRACE(atomically ? "atomically" : "new file");
            platform::clearLastWriteFailure();
            platform::Error error;
            const QString target = atomically ? path : folder + QStringLiteral("/New.rtf");
            const QByteArray data(atomically ? 300000 : 200000, 'x');
            EXPECT_FALSE(atomically ? platform::writeDataToFileAtomically(data, target, &error)
                                    : platform::writeDataToNewFile(data, target, &error));
            EXPECT_TRUE(platform::isDiskFullError(error)) << error.localizedDescription().toStdString();
            EXPECT_TRUE(platform::lastWriteFailureWasDiskFull());
            EXPECT_EQ(platform::lastDiskFullPath(), target);
            const QString description = error.localizedDescription();
            EXPECT_TRUE(description.contains(QStringLiteral("because the disk is full"))) << description.toStdString();
            EXPECT_TRUE(description.contains(QFileInfo(target).fileName())) << description.toStdString();
            EXPECT_TRUE(description.contains(QDir::toNativeSeparators(folder))) << description.toStdString();
            EXPECT_TRUE(description.contains(QStringLiteral("the file needs"))) << description.toStdString();
        }
        EXPECT_EQ(writtenContentsOf(path), QByteArray("the old text"));
        EXPECT_EQ(entriesOf(folder), QStringList {QStringLiteral("Book.rtf")});
        // When the full disk holds the temporary folder, a file made elsewhere names that folder; one made in it
        // names its disk.
        qputenv("TMPDIR", QFile::encodeName(folder));
        const QString elsewhere = QFileInfo(folder).absolutePath() + QStringLiteral("/Elsewhere/Book.odt");
        const QString inside = folder + QStringLiteral("/Book.odt");
        const QString work = platform::lastDiskFullPath();
        const QString named = platform::fullDiskErrorForFile(elsewhere, work).localizedDescription();
        EXPECT_TRUE(platform::isDiskFullError(platform::fullDiskErrorForFile(elsewhere, work)));
        EXPECT_TRUE(named.contains(QStringLiteral("because the temporary folder is full"))) << named.toStdString();
        EXPECT_TRUE(named.contains(QDir::toNativeSeparators(folder))) << named.toStdString();
        EXPECT_TRUE(named.contains(QStringLiteral("Book.odt"))) << named.toStdString();
        const QString own = platform::fullDiskErrorForFile(inside, work).localizedDescription();
        EXPECT_TRUE(own.contains(QStringLiteral("because the disk is full"))) << own.toStdString();
        platform::clearLastWriteFailure();
        EXPECT_TRUE(platform::lastDiskFullPath().isEmpty());
        return;
    }
    const QString disk = pathFor(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_TRUE(platform::writeDataToFileAtomically("the old text", disk + QStringLiteral("/Book.rtf")));
    EXPECT_TRUE(testtools::fullDiskRunPasses(
        QStringLiteral("FileWritingFaults.AFullDiskIsNamedWithTheRoomTheFileNeededAndTheOldFileStays"), disk, 4096));
}

// The settings are saved by their static object's destructor when the program ends, after the main thread's
// own objects are gone; a full disk then must still be recorded soundly (under the sanitizers: no use after
// the end), the old file kept and the program end with its tests' status. With and without a failed write of
// the thread before the end (whose record the end has destroyed).
// A work folder in the temporary folder is removed on another thread while the message about the full disk met
// in it is made (as the e-books' work folders are, while a busy machine runs other programs beside): the
// temporary folder is what is named, each time, never the disk of the chosen file.
TEST_F(FileWritingFaults, AWorkFolderRemovedWhileTheMessageIsMadeStillNamesTheTemporaryFolder)
{
    const QString temporary = pathFor(QStringLiteral("tmp"));
    const TemporaryFolderScope scope(temporary);
    const QString work = temporary + QStringLiteral("/EBOOK_TEMP-1/Book/OEBPS/Text");
    const QString full = work + QStringLiteral("/contents.xhtml");
    const QString output = pathFor(QStringLiteral("out/Book.epub"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(output).path()));
    std::atomic<bool> done {false};
    std::thread remover([&] {
        while (!done) {
            QDir().mkpath(work);
            QDir(temporary + QStringLiteral("/EBOOK_TEMP-1")).removeRecursively();
        }
    });
    int wrong = 0;
    for (int attempt = 0; attempt < 4000; ++attempt) {
        if (!platform::isInTemporaryFolder(full)
            || !platform::fullDiskDescriptionForFile(output, full)
                    .contains(QStringLiteral("because the temporary folder is full")))
            ++wrong;
    }
    done = true;
    remover.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(platform::isInTemporaryFolder(output));
}

TEST_F(FileWritingFaults, ASettingsSaveThatFailsAsTheProgramEndsKeepsTheOldFileAndEndsCleanly)
{
    if (testtools::isFullDiskRun()) {
        const QString folder = testtools::fullDiskFolder();
        if (qEnvironmentVariable("PLM_TEST_FAIL_A_WRITE_FIRST") == QLatin1String("1")) {
            EXPECT_FALSE(platform::writeDataToFileAtomically(QByteArray(100000, 'x'), folder + "/Other.rtf"));
            EXPECT_EQ(platform::lastDiskFullPath(), folder + "/Other.rtf");
        }
        // Made here, so destroyed among the program's last static objects; the save it schedules never runs
        // (no event loop), so the destructor saves.
        static platform::UserDefaults settings(folder + QStringLiteral("/Settings.plist"));
        settings.setString(QStringLiteral("Long"), QString(100000, u'y'));
        return;
    }
    const QByteArray oldSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                                   "<dict><key>Kept</key><string>yes</string></dict>\n</plist>\n";
    for (const char* failFirst : {"0", "1"}) {
        SCOPED_TRACE(failFirst);
        const QString disk = pathFor(QStringLiteral("disk-") + failFirst);
        ASSERT_TRUE(QDir().mkpath(disk));
        ASSERT_TRUE(platform::writeDataToFileAtomically(oldSettings, disk + QStringLiteral("/Settings.plist")));
        EXPECT_TRUE(testtools::fullDiskRunPasses(
            QStringLiteral("FileWritingFaults.ASettingsSaveThatFailsAsTheProgramEndsKeepsTheOldFileAndEndsCleanly"),
            disk, 4096, {{QStringLiteral("PLM_TEST_FAIL_A_WRITE_FIRST"), QString::fromLatin1(failFirst)}}));
        EXPECT_EQ(writtenContentsOf(disk + QStringLiteral("/Settings.plist")), oldSettings);
        EXPECT_EQ(entriesOf(disk), QStringList {QStringLiteral("Settings.plist")});
    }
}

TEST_F(FileWritingFaults, TemporariesAKilledWriterLeftAreRemovedAndNothingElse)
{
    const QString folder = pathFor(QStringLiteral("Item.snapshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {".2026-12-31-04-36-23-+0000.rtf.k3j9a", ".index.xml.1z", "2026-12-31-04-36-23-+0000.rtf",
             ".hidden", ".config.toolong1", ".noextension.abc"})
        ASSERT_TRUE(platform::writeDataToNewFile("x", QDir(folder).filePath(QString::fromLatin1(name))));
    ASSERT_TRUE(QFile::link(QDir(folder).filePath(QStringLiteral("2026-12-31-04-36-23-+0000.rtf")),
        QDir(folder).filePath(QStringLiteral(".linked.rtf.abc"))));
    EXPECT_EQ(platform::removeLeftoverAtomicWriteTemporaries(folder),
        (QStringList {QStringLiteral(".2026-12-31-04-36-23-+0000.rtf.k3j9a"), QStringLiteral(".index.xml.1z")}));
    EXPECT_EQ(entriesOf(folder),
        (QStringList {QStringLiteral(".config.toolong1"), QStringLiteral(".hidden"), QStringLiteral(".linked.rtf.abc"),
            QStringLiteral(".noextension.abc"), QStringLiteral("2026-12-31-04-36-23-+0000.rtf")}));
}
