// Reading and writing files that may come from anyone: a package's links, pipes and devices never make a
// reader block or leave the package, nor a writer write through them.
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/FileWritingInParts.h"

#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using platform::ConfinedFolder;

class FileAccessTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ASSERT_TRUE(QDir(folder()).mkpath(u"package/Files/Data/ITEM"_qs));
        ASSERT_TRUE(QDir(folder()).mkpath(u"outside/folder"_qs));
        outsideFile = writeFile(u"outside/secret.txt"_qs, "SECRET");
    }

    QString inPackage(const QString& path) const { return pathFor(u"package/"_qs + path); }

    static void link(const QString& target, const QString& at)
    {
        ASSERT_TRUE(QFile::link(target, at)) << at.toStdString();
    }

    static void makeFifo(const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); }

    QString outsideFile;
};

TEST_F(FileAccessTest, WritesReplaceWhatStandsAtThePathNeverWritingThroughIt)
{
    const ConfinedFolder package(inPackage(QString()));
    link(outsideFile, inPackage(u"Files/user.lock"_qs));
    makeFifo(inPackage(u"Files/search.indexes"_qs));
    link(inPackage(u"Files/Data/ITEM"_qs), inPackage(u"Files/inside.link"_qs));
    const QString kept = writeFile(u"package/Files/styles.xml"_qs, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);

    for (const QString& name : {u"Files/user.lock"_qs, u"Files/search.indexes"_qs, u"Files/inside.link"_qs,
             u"Files/styles.xml"_qs, u"Files/new.txt"_qs}) {
        platform::Error error;
        EXPECT_TRUE(platform::writeDataToFileAtomically("new", inPackage(name), &error))
            << name.toStdString() << error.localizedFailureReason().toStdString();
        const QFileInfo written(inPackage(name));
        EXPECT_TRUE(written.isFile() && !written.isSymLink()) << name.toStdString();
        EXPECT_EQ(readFile(inPackage(name)), "new") << name.toStdString();
    }
    EXPECT_EQ(readFile(outsideFile), "SECRET");
    EXPECT_TRUE(QFileInfo(inPackage(u"Files/Data/ITEM"_qs)).isDir());
    EXPECT_EQ(
        QFileInfo(kept).permissions() & (QFile::ReadOther | QFile::WriteGroup | QFile::ReadGroup), QFile::ReadGroup);
    EXPECT_EQ(QDir(inPackage(u"Files"_qs)).entryList(QDir::Hidden | QDir::Files).filter(u".new"_qs).size(), 0);

    platform::Error error;
    EXPECT_FALSE(platform::writeDataToFileAtomically("x", inPackage(u"Files/Data"_qs), &error));
    EXPECT_EQ(error.code, platform::FileWriteUnknownError);
}

// A file written in parts: the parts make the file, and a producer that gives up halfway (or a part that
// cannot be written) leaves the old file whole and no temporary file behind.
TEST_F(FileAccessTest, FilesWrittenInPartsReplaceTheOldOneOnlyWhenWhole)
{
    const QString path = writeFile(u"package/Files/search.indexes"_qs, "old");
    EXPECT_TRUE(platform::writeFileAtomically(path,
        [](const platform::AtomicFileSink& write) { return write("one ") && write(QByteArray()) && write("two"); }));
    EXPECT_EQ(readFile(path), "one two");

    platform::Error error;
    EXPECT_FALSE(platform::writeFileAtomically(
        path, [](const platform::AtomicFileSink& write) { return write("half") && false; }, &error));
    EXPECT_EQ(readFile(path), "one two");
    EXPECT_EQ(error.code, platform::FileWriteUnknownError);
    EXPECT_EQ(
        QDir(inPackage(u"Files"_qs)).entryList(QDir::Hidden | QDir::Files).filter(u".search.indexes."_qs).size(), 0);
}

TEST_F(FileAccessTest, ConfinedFoldersKeepWritesAndReadsInside)
{
    link(pathFor(u"outside/folder"_qs), inPackage(u"Files/Data/LINKED"_qs));
    link(outsideFile, inPackage(u"Files/Data/ITEM/content.rtf"_qs));
    const QString insideFile = writeFile(u"package/Files/Data/ITEM/notes.rtf"_qs, "NOTES");
    link(insideFile, inPackage(u"Files/Data/ITEM/synopsis.txt"_qs));
    const QString throughFolderLink = inPackage(u"Files/Data/LINKED/content.rtf"_qs);

    {
        const ConfinedFolder package(inPackage(QString()));
        platform::Error error;
        EXPECT_FALSE(platform::writeDataToFileAtomically("x", throughFolderLink, &error));
        EXPECT_EQ(error.code, platform::FileWriteNoPermissionError);
        EXPECT_FALSE(platform::readFileContents(inPackage(u"Files/Data/ITEM/content.rtf"_qs), &error));
        EXPECT_EQ(error.code, platform::FileReadNoPermissionError);
        EXPECT_FALSE(platform::isReadableRegularFile(inPackage(u"Files/Data/ITEM/content.rtf"_qs)));
        // A link that stays inside is followed; a path without links is read, or found missing, as it is.
        EXPECT_EQ(platform::readFileContents(inPackage(u"Files/Data/ITEM/synopsis.txt"_qs)), "NOTES");
        EXPECT_EQ(platform::readFileContents(insideFile), "NOTES");
        EXPECT_FALSE(platform::readFileContents(inPackage(u"Files/Data/ITEM/content.comments"_qs)));
        EXPECT_FALSE(platform::readFileContents(inPackage(u"Files/Data/ITEM/notes.rtf/below"_qs)));
        // The package reached through a link to it: the link stands above the confined folder as written.
        link(inPackage(QString()), pathFor(u"alias"_qs));
        {
            const ConfinedFolder throughAlias(pathFor(u"alias"_qs));
            EXPECT_EQ(platform::readFileContents(pathFor(u"alias/Files/Data/ITEM/notes.rtf"_qs)), "NOTES");
            EXPECT_FALSE(platform::readFileContents(pathFor(u"alias/Files/Data/ITEM/content.rtf"_qs)));
        }
        EXPECT_TRUE(QDir(pathFor(u"outside/folder"_qs)).isEmpty());

        // The folder link gives way to a real folder; what it pointed to stays as it was.
        EXPECT_TRUE(platform::makeFolderReplacingLink(inPackage(u"Files/Data/LINKED"_qs), &error));
        EXPECT_FALSE(QFileInfo(inPackage(u"Files/Data/LINKED"_qs)).isSymLink());
        EXPECT_TRUE(platform::writeDataToFileAtomically("x", throughFolderLink));
        EXPECT_TRUE(platform::makeFolderReplacingLink(inPackage(u"Files/Data/NEW"_qs)));
        EXPECT_FALSE(platform::makeFolderReplacingLink(inPackage(u"Files/Data/MISSING/Deeper"_qs)));
        EXPECT_TRUE(QDir(pathFor(u"outside/folder"_qs)).isEmpty());
    }
    // Outside any confinement a link is an ordinary path.
    EXPECT_EQ(platform::readFileContents(inPackage(u"Files/Data/ITEM/content.rtf"_qs)), "SECRET");
}

TEST_F(FileAccessTest, ReadsTakeOnlyRegularFilesOfBoundedSize)
{
    makeFifo(pathFor(u"pipe"_qs));
    link(u"/dev/zero"_qs, pathFor(u"device"_qs));
    const QString large = writeFile(u"large"_qs, QByteArray(5000, 'x'));
    const struct {
        QString path;
        qint64 code;
    } refused[] = {
        {pathFor(u"pipe"_qs), platform::FileReadUnknownError},
        {pathFor(u"device"_qs), platform::FileReadUnknownError},
        {pathFor(u"package"_qs), platform::FileReadUnknownError},
        {pathFor(u"missing"_qs), platform::FileReadNoSuchFileError},
        {large, platform::FileReadTooLargeError},
    };
    for (const auto& file : refused) {
        platform::Error error;
        EXPECT_FALSE(platform::readFileContents(file.path, &error, 4096)) << file.path.toStdString();
        EXPECT_EQ(error.code, file.code) << file.path.toStdString();
        EXPECT_EQ(error.userInfo.value(platform::FilePathErrorKey).toString(), file.path);
        EXPECT_FALSE(platform::isReadableRegularFile(file.path, nullptr, 4096)) << file.path.toStdString();
    }
    EXPECT_EQ(platform::readFileContents(large)->size(), 5000);
    EXPECT_EQ(platform::readFileContents(writeFile(u"empty"_qs, QByteArray())), QByteArray());
}

TEST_F(FileAccessTest, NewFilesAreWrittenOnlyWhereNothingStands)
{
    const QString path = pathFor(QStringLiteral("new.txt"));
    ASSERT_TRUE(platform::writeDataToNewFile("first", path));
    EXPECT_EQ(readFile(path), QByteArray("first"));
    // Neither a file nor a link at the path is written over or through.
    platform::Error error;
    EXPECT_FALSE(platform::writeDataToNewFile("second", path, &error));
    EXPECT_FALSE(error.domain.isEmpty());
    EXPECT_EQ(readFile(path), QByteArray("first"));
    const QString link = pathFor(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_FALSE(platform::writeDataToNewFile("through", link));
    EXPECT_EQ(readFile(path), QByteArray("first"));

    const QString copy = pathFor(QStringLiteral("copy.txt"));
    ASSERT_TRUE(platform::copyRegularFileToNewFile(path, copy));
    EXPECT_EQ(readFile(copy), QByteArray("first"));
    // Several chunks' worth, byte for byte.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    ASSERT_TRUE(platform::writeDataToNewFile(large, pathFor(QStringLiteral("large.bin"))));
    ASSERT_TRUE(platform::copyRegularFileToNewFile(
        pathFor(QStringLiteral("large.bin")), pathFor(QStringLiteral("large-copy.bin"))));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("large-copy.bin"))), large);
    EXPECT_FALSE(
        platform::copyRegularFileToNewFile(pathFor(QStringLiteral("missing.txt")), pathFor(QStringLiteral("c2"))));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("c2"))));
    EXPECT_TRUE(platform::synchronizeFileSystemOfPath(folder()));
    EXPECT_FALSE(platform::synchronizeFileSystemOfPath(pathFor(QStringLiteral("missing"))));
    // One file flushed: never through a link.
    EXPECT_TRUE(platform::synchronizeFileAtPath(copy));
    EXPECT_FALSE(platform::synchronizeFileAtPath(pathFor(QStringLiteral("missing"))));
    const QString copyLink = pathFor(QStringLiteral("copy-link"));
    ASSERT_TRUE(QFile::link(copy, copyLink));
    EXPECT_FALSE(platform::synchronizeFileAtPath(copyLink));
}

// Bytes made while they are written (a large index joined from its pieces) reach the file whole and in
// order across the parts whose write-back starts early; a producer or write that fails leaves the old file
// as it was and no temporary file behind.
TEST_F(FileAccessTest, StreamedWritesReplaceTheFileOnlyWhenWhole)
{
    const QString path = inPackage(u"Files/index.xml"_qs);
    ASSERT_TRUE(platform::writeDataToFileAtomically("old index", path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    // Pieces of uneven sizes, some larger than a write-back part, so that parts end inside pieces.
    QByteArray expected;
    QList<QByteArray> pieces;
    for (int i = 0; i < 40; ++i) {
        pieces.append(QByteArray(1 + (i * 97'331) % 400'000, char('a' + i % 26)));
        expected += pieces.last();
    }
    pieces.append(QByteArray(3 << 20, 'z'));
    expected += pieces.last();
    const auto producer = [&pieces](const platform::AtomicFileSink& sink) {
        for (const QByteArray& piece : pieces) {
            if (!sink(piece))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(platform::writeFileAtomically(path, producer));
    EXPECT_EQ(platform::readFileContents(path).value_or(QByteArray()), expected);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther),
        QFile::ReadOwner | QFile::WriteOwner);

    const auto failingProducer = [](const platform::AtomicFileSink& sink) {
        return sink(QByteArray(5 << 20, 'x')) && false;
    };
    platform::Error error;
    EXPECT_FALSE(platform::writeFileAtomically(path, failingProducer, &error));
    EXPECT_FALSE(error.localizedDescription().isEmpty());
    EXPECT_EQ(platform::readFileContents(path).value_or(QByteArray()), expected);
    const QStringList left = QDir(inPackage(u"Files"_qs)).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList {u"index.xml"_qs});
}
