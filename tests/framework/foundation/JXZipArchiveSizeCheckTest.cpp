/*
 * Builds archives that unpack to far more than they seem to hold and checks that the size rules
 * refuse them wherever they are opened. Three kinds of bomb go through the size check itself, the
 * zip manager's unpacking calls, the archive reader, the DOCX parser and the document converter,
 * and the errors are searched for the name of the refused file. One helper turns a bomb's
 * description and some ordinary entries into a file in the test's temporary folder. A further test
 * packs honest data and expects it back whole, so rules that simply refused everything would not
 * pass.
 */
#include "framework/foundation/JXZipArchiveSizeCheck.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "framework/foundation/JXZipManager.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "support/ZipBombs.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ziparchivesizechecktest {

const QByteArray documentXML = QByteArrayLiteral(
    "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>Hi</w:t></w:r></w:p></w:body></w:document>");

// One way of breaking the size rules. The main entry really unpacks to size bytes; declaredSize,
// when set, is the figure the archive claims for it instead.
struct Bomb {
    const char* label;
    qint64 size;
    std::optional<quint32> declaredSize;
    int smallEntries = 0; // zero runs of 8 KiB beside the bomb
};

// A deflated run of zeros past the ratio, an entry that gives far more than it declares, and a crowd of small
// runs, each below the ratio's grace size but not together.
const QList<Bomb> bombs {
    {"ratio", 32 << 20, std::nullopt},
    {"declared size lie", 4 << 20, 1000},
    {"many small entries", 8 << 10, std::nullopt, 640},
};

class ZipArchiveSizeCheckTest : public TemporaryFolderTest {
protected:
    // The entries come by value because the small runs are appended to them. For the crowd that
    // gives 640 runs beside an 8 KiB bomb, 641 times 8 KiB or about 5 MiB in all, though no single
    // entry is large.
    QString writeBomb(const Bomb& bomb, const QString& name, testtools::ZipEntries entries, const QString& bombName)
    {
        for (int i = 0; i < bomb.smallEntries; ++i)
            entries.append({QStringLiteral("small/%1.bin").arg(i), QByteArray(8 << 10, '\0')});
        const QString path = pathFor(name);
        testtools::writeZipBomb(path, entries, bombName, bomb.size, bomb.declaredSize);
        return path;
    }
};

TEST_F(ZipArchiveSizeCheckTest, BombsAreRefusedByNameBeforeAnythingIsUnpacked)
{
    JXZipManager& manager = JXZipManager::sharedZipManager();
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.label);
        const QString zipPath = writeBomb(bomb, QStringLiteral("Bomb.zip"),
            {{QStringLiteral("Book.plum/Book.plumx"), "<PlumenerProject/>"}}, QStringLiteral("Book.plum/zeros.bin"));
        platform::Error error;
        EXPECT_FALSE(JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(zipPath, folder(), &error));
        EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("\"Bomb.zip\"")))
            << error.localizedRecoverySuggestion().toStdString();

        // Every way of unpacking keeps the rules and leaves the destination empty.
        const QString out = pathFor(QStringLiteral("out"));
        // Each round uses the same folder name, so the folder is cleared first. Files left by one
        // bomb would otherwise spoil the emptiness check of the next.
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        error = {};
        EXPECT_FALSE(manager.unzipFileAtPathUsingDitto_toDirectory_error(zipPath, out, &error));
        EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("Bomb.zip")));
        EXPECT_FALSE(manager.unzipFileAtPath_toDirectory_error(zipPath, out, nullptr));
        EXPECT_TRUE(QDir(out).isEmpty());
        // A refused archive must leave this path empty, so that the caller is not handed a
        // temporary folder to clean up.
        QString created;
        EXPECT_FALSE(
            manager.unzipFilesToTempDirectory_fromZipFileAtPath_excludingFiles_options_createdTemporaryDirectory_error(
                std::nullopt, zipPath, std::nullopt, 0, &created, nullptr));
        EXPECT_TRUE(created.isEmpty());
        EXPECT_FALSE(manager.dataForContentsOfFile_inZipFile_error(QString(), zipPath, nullptr));
    }
}

TEST_F(ZipArchiveSizeCheckTest, HonestArchivesPassAndUnpackWhole)
{
    REQUIRE_TOOL("unzip");
    // Text compresses well, but nowhere near a run of zeros.
    QByteArray text;
    // The changing numbers keep the lines from being identical, so the 3 MiB do not deflate like
    // one line repeated.
    for (int i = 0; text.size() < (3 << 20); ++i)
        text += QByteArray::number(i * 7919) + " words of a chapter, line " + QByteArray::number(i) + '\n';
    const QString zipPath = pathFor(QStringLiteral("Honest.zip"));
    // Despite its name, empty.bin holds 64 KiB of zeros. It compresses as extremely as a bomb
    // does, but it is small and has to pass.
    testtools::writeZipBomb(
        zipPath, {{QStringLiteral("Book.plum/chapter.txt"), text}}, QStringLiteral("Book.plum/empty.bin"), 64 << 10);
    platform::Error error;
    EXPECT_TRUE(JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(zipPath, folder(), &error))
        << error.localizedRecoverySuggestion().toStdString();
    const QString out = pathFor(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(JXZipManager::sharedZipManager().unzipFileAtPathUsingDitto_toDirectory_error(zipPath, out, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(readFile(out + QStringLiteral("/Book.plum/chapter.txt")), text);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/Book.plum/empty.bin")).size(), 64 << 10);
}

// The documents read in memory (the program's DOCX reader) and those handed to the converter (ODT, DOCX) keep
// the same rules, and their error names the file.
TEST_F(ZipArchiveSizeCheckTest, DocumentBombsAreRefusedByName)
{
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.label);
        const QString docx = writeBomb(bomb, QStringLiteral("Bomb.docx"),
            {{QStringLiteral("word/document.xml"), documentXML}}, QStringLiteral("word/media/zeros.bin"));
        // Here the bomb is word/document.xml itself, the part the parser is after, while Bomb.docx
        // carries its zeros in a media file beside a sound document.
        const QString main = writeBomb(bomb, QStringLiteral("Main.docx"), {}, QStringLiteral("word/document.xml"));
        const QString odt = writeBomb(bomb, QStringLiteral("Bomb.odt"),
            {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"}}, QStringLiteral("content.xml"));
        const std::unique_ptr<JXZipArchiveReader> reader
            = JXZipArchiveReader::readerForZipFileAtPath_error(docx, nullptr);
        // Even a bomb has to open, because the refusal is expected only when the data of an entry
        // is asked for.
        ASSERT_TRUE(reader);
        platform::Error error;
        // The crowd is left out here and for the parser. The entry read is only 8 KiB there, and
        // what breaks the rules is the total of all 641.
        if (bomb.smallEntries == 0) {
            EXPECT_FALSE(reader->dataForEntry_maximumSize_error(
                QStringLiteral("word/media/zeros.bin"), JXZipManager::MaximumUnzippedDataSize, &error));
            EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("\"Bomb.docx\"")))
                << error.localizedRecoverySuggestion().toStdString();
        }

        JXDocxParser parser(QUrl::fromLocalFile(main));
        error = {};
        if (bomb.smallEntries == 0) {
            EXPECT_FALSE(parser.readWithError(&error));
            EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("\"Main.docx\"")))
                << error.localizedRecoverySuggestion().toStdString();
        }

        error = {};
        // The converter is given the whole archive, so all three kinds must be refused, the crowd
        // included.
        EXPECT_FALSE(
            JXAttributedStringAsposeConverters::initWithRichTextFile_options_documentAttributes_RTFAttributes_error(
                odt, {}, nullptr, {}, &error));
        EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("\"Bomb.odt\"")))
            << error.localizedRecoverySuggestion().toStdString();
    }
}

} // namespace ziparchivesizechecktest
