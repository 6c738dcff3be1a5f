// Small files written on a full disk (the shim of support/fulldisk in a child process): a file smaller than a
// write buffer reaches the disk only when it is closed, so a writer that does not check the close would put an
// empty file over the old one and report success. Each writer here reports the failure and the old file stays
// byte for byte, with no temporary beside it.
#include "app/metadata/PLMIconFiles.h"
#include "app/statistics/PLMWritingHistoryCSV.h"
#include "platform/text/SpellChecker.h"

#include "support/FullDisk.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace smallfilesfulldisk {

struct Case {
    const char* name;
    // The file below the full folder, and the bytes it holds before the write.
    const char* file;
    QByteArray oldBytes;
    // Writes new bytes over the file; true when the writer reported the failure.
    std::function<bool(const QString& path, const QString& outsideFolder)> writeReportsFailure;
};

// Beside the full folder, on a disk with room: where writers that copy take their source from.
QString outsideFolderOf(const QString& fullFolder)
{
    return QFileInfo(fullFolder).absolutePath() + QStringLiteral("/outside");
}

const QList<Case>& cases()
{
    static const QList<Case> all {
        {"writing history export", "History.csv", "Date,Words\n01/12/2026,310",
            [](const QString& path, const QString&) {
                QString error;
                const bool written = PLMWritingHistoryCSV::writeCSVToPath(
                    QStringLiteral("Date,Words\n01/12/2026,310\n02/12/2026,1200"), path, &error);
                return !written && !error.isEmpty();
            }},
        {"icon copied between icon folders", "Icons/Star.png", "the old icon",
            [](const QString& path, const QString& outside) {
                return !PLMIconFiles::copyIcon(outside, QFileInfo(path).fileName(), QFileInfo(path).absolutePath());
            }},
        {"personal dictionary", "personal-dictionary.txt", "alpha\nomega\n",
            [](const QString& path, const QString&) {
                platform::SpellChecker checker(path);
                return !checker.learnWord(QStringLiteral("beta"));
            }},
    };
    return all;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesBelow(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& entry :
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir() && !entry.isSymLink())
            for (const QString& inner : filesBelow(entry.filePath()))
                names << entry.fileName() + u'/' + inner;
        else
            names << entry.fileName();
    }
    return names;
}

} // namespace smallfilesfulldisk

using namespace smallfilesfulldisk;

class SmallFilesOnAFullDisk : public TemporaryFolderTest { };

TEST_F(SmallFilesOnAFullDisk, EachWriterReportsTheFailureAndKeepsTheOldFile)
{
    if (testtools::isFullDiskRun()) {
        const QString disk = testtools::fullDiskFolder();
        for (const Case& sample : cases()) {
            SCOPED_TRACE(sample.name);
            const QString path = QDir(disk).filePath(QString::fromLatin1(sample.file));
            EXPECT_TRUE(sample.writeReportsFailure(path, outsideFolderOf(disk)));
            EXPECT_EQ(bytesOf(path), sample.oldBytes);
        }
        return;
    }
    const QString disk = pathFor(QStringLiteral("disk"));
    QStringList oldFiles;
    for (const Case& sample : cases()) {
        const QString name = QString::fromLatin1(sample.file);
        writeFile(QStringLiteral("disk/") + name, sample.oldBytes);
        // A source of the same name with other bytes, for the writers that copy.
        writeFile(QStringLiteral("outside/") + QFileInfo(name).fileName(), "the new " + sample.oldBytes);
        oldFiles << name;
    }
    oldFiles.sort();
    ASSERT_EQ(outsideFolderOf(disk), pathFor(QStringLiteral("outside")));
    EXPECT_TRUE(testtools::fullDiskRunPasses(
        QStringLiteral("SmallFilesOnAFullDisk.EachWriterReportsTheFailureAndKeepsTheOldFile"), disk, 0));
    for (const Case& sample : cases())
        EXPECT_EQ(bytesOf(QDir(disk).filePath(QString::fromLatin1(sample.file))), sample.oldBytes) << sample.name;
    EXPECT_EQ(filesBelow(disk), oldFiles);
}
