// Received word processor documents that came in short: the text after a frame inside a frame, a document whose
// converted form is large, one too large to read, and documents locked by a password, which make no item and are
// named for it in the closing message (never as an unsupported type).
#include "ImportTestSupport.h"

#include "framework/foundation/JXZipManager.h"
#include "platform/text/AttributeNames.h"
#include "support/PictureBytes.h"
#include "support/ZipBombs.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

const QString textNamespaces = QStringLiteral("xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                              "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                                              "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                                              "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\"");

// An OpenDocument text as word processors write one: the stored mimetype first, the manifest (with the extra
// entries given), the content and the files.
QByteArray odtPackage(const QString& body, const QList<std::pair<QString, QByteArray>>& files = {},
    const QString& extraManifestEntries = {})
{
    const QString content = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content %1 "
                                           "office:version=\"1.3\"><office:body><office:text>%2</office:text>"
                                           "</office:body></office:document-content>")
                                .arg(textNamespaces, body);
    QString entries;
    for (const auto& [name, data] : files)
        entries += QStringLiteral("<manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"image/png\"/>")
                       .arg(name);
    const QString manifest = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">%1"
        "</manifest:file-entry>%2</manifest:manifest>")
                                 .arg(extraManifestEntries, entries);
    QList<JXZipArchiveEntry> zipEntries {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
        {QStringLiteral("META-INF/manifest.xml"), manifest.toUtf8()},
        {QStringLiteral("content.xml"), content.toUtf8()}};
    for (const auto& [name, data] : files)
        zipEntries.append({name, data, false});
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        zipEntries, QDateTime(QDate(2024, 5, 1), QTime(12, 0)), 6, nullptr)
        .value_or(QByteArray());
}

// A picture of noise, which no compression makes small: as hexadecimal RTF it takes twice its bytes again.
QByteArray noisePNG(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return testpictures::encoded(image);
}

// A compound file (the container of Word 97 files and of encrypted Office packages) of 512-byte sectors whose
// directory holds the root and the named streams, the streams themselves empty.
QByteArray compoundFile(const QStringList& streamNames)
{
    constexpr int sector = 512;
    QByteArray file(sector * 3, '\0');
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, file.data() + at); };
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, file.data() + at); };
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(0x18, 0x3E);
    put16(0x1A, 3);
    put16(0x1C, 0xFFFE);
    put16(0x1E, 9);
    put16(0x20, 6);
    put32(0x2C, 1); // one allocation table sector
    put32(0x30, 1); // the directory in sector 1
    put32(0x38, 4096);
    put32(0x3C, 0xFFFFFFFE);
    put32(0x44, 0xFFFFFFFE);
    put32(0x4C, 0); // the table in sector 0
    for (int index = 1; index < 109; ++index)
        put32(0x4C + index * 4, 0xFFFFFFFF);
    const int table = sector; // sector 0
    for (int index = 0; index < sector / 4; ++index)
        put32(table + index * 4, 0xFFFFFFFF);
    put32(table, 0xFFFFFFFD);
    put32(table + 4, 0xFFFFFFFE);
    const int directory = sector * 2; // sector 1
    const QStringList names = QStringList {QStringLiteral("Root Entry")} + streamNames;
    for (int index = 0; index < names.size() && index < 4; ++index) {
        const int entry = directory + index * 128;
        for (int unit = 0; unit < names.at(index).size(); ++unit)
            put16(entry + unit * 2, names.at(index).at(unit).unicode());
        put16(entry + 0x40, quint16((names.at(index).size() + 1) * 2));
        file[entry + 0x42] = char(index == 0 ? 5 : 2);
        put32(entry + 0x44, 0xFFFFFFFF);
        put32(entry + 0x48, 0xFFFFFFFF);
        put32(entry + 0x4C, index == 0 && names.size() > 1 ? 1 : 0xFFFFFFFF);
        put32(entry + 0x74, 0xFFFFFFFE);
    }
    return file;
}

} // namespace

class ReceivedDocumentsImport : public ImportTest {
protected:
    QString write(const QString& name, const QByteArray& data) const
    {
        const QString path = pathFor(QStringLiteral("received/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
        return path;
    }
    PLMBinderDocumentList import(const QString& path)
    {
        return importer().importFiles_intoParent_atIndex({path}, binder().researchFolder(), -1);
    }
};

// Frames inside frames (a captioned picture in a text frame) and large pictures: every paragraph comes in, the
// pictures with them.
TEST_F(ReceivedDocumentsImport, OpenDocumentTextsKeepEveryParagraph)
{
    REQUIRE_TOOL("soffice");
    const QString nestedFrames = QStringLiteral(
        "<text:p>Before</text:p><text:p><draw:frame draw:name=\"Outer\" text:anchor-type=\"paragraph\" "
        "svg:width=\"10cm\"><draw:text-box><text:p><draw:frame draw:name=\"Inner\" text:anchor-type=\"paragraph\" "
        "svg:width=\"6cm\"><draw:text-box><text:p>Inner caption</text:p></draw:text-box></draw:frame>Outer caption"
        "</text:p></draw:text-box></draw:frame></text:p><text:p>After the frames</text:p>");
    QString pictures;
    QList<std::pair<QString, QByteArray>> pictureFiles;
    for (int index = 0; index < 3; ++index) {
        const QString name = QStringLiteral("Pictures/noise%1.png").arg(index);
        pictureFiles.append({name, noisePNG(700, quint32(index + 1))});
        pictures += QStringLiteral("<text:p>Plate %1 <draw:frame draw:name=\"P%1\" text:anchor-type=\"as-char\" "
                                   "svg:width=\"4cm\" svg:height=\"4cm\"><draw:image xlink:href=\"%2\" "
                                   "xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
                                   "</draw:frame></text:p>")
                        .arg(index)
                        .arg(name);
    }
    struct Case {
        const char* name;
        QByteArray package;
        QStringList paragraphs;
        int pictures;
    };
    const Case cases[] = {
        {"nested frames", odtPackage(nestedFrames),
            {QStringLiteral("Before"), QStringLiteral("Inner caption"), QStringLiteral("Outer caption"),
                QStringLiteral("After the frames")},
            0},
        {"large pictures", odtPackage(pictures + QStringLiteral("<text:p>After the plates</text:p>"), pictureFiles),
            {QStringLiteral("Plate 0"), QStringLiteral("Plate 1"), QStringLiteral("Plate 2"),
                QStringLiteral("After the plates")},
            3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const PLMBinderDocumentList made = import(write(QString::fromLatin1(test.name) + u".odt", test.package));
        ASSERT_EQ(made.size(), 1);
        const QString text = mainText(made.first());
        // Each paragraph once; where a frame's text goes is the reader's choice, but the first and the last stay so.
        for (const QString& paragraph : test.paragraphs)
            EXPECT_EQ(text.count(paragraph), 1) << paragraph.toStdString() << " in " << text.toStdString();
        EXPECT_LT(text.indexOf(test.paragraphs.first()), text.indexOf(test.paragraphs.last())) << text.toStdString();
        EXPECT_EQ(text.count(QChar(0xFFFC)), test.pictures) << text.toStdString();
        EXPECT_TRUE(importer().lastImportResultsMessage().isEmpty())
            << importer().lastImportResultsMessage().toStdString();
    }
}

// A file no reader takes whole is named as too large, a document locked by a password as locked, and a zipped
// document that is damaged or would unpack beyond the limits as damaged or too large: none makes an item, and
// none is called unsupported or unreadable. (The encrypted parts are never decrypted, so
// random bytes stand in for them; the large file is sparse and takes no room.)
TEST_F(ReceivedDocumentsImport, LockedAndOversizedFilesAreNamedForWhatTheyAre)
{
    QByteArray encrypted(2048, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(encrypted.data()), encrypted.size() / 4);
    const QString encryptionData
        = QStringLiteral("<manifest:encryption-data "
                         "manifest:checksum-type=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#sha256-1k\" "
                         "manifest:checksum=\"AAAA\"><manifest:algorithm "
                         "manifest:algorithm-name=\"http://www.w3.org/2001/04/xmlenc#aes256-cbc\" "
                         "manifest:initialisation-vector=\"AAAA\"/>"
                         "<manifest:key-derivation manifest:key-derivation-name=\"PBKDF2\" manifest:key-size=\"32\" "
                         "manifest:iteration-count=\"100000\" manifest:salt=\"AAAA\"/></manifest:encryption-data>");
    QByteArray lockedODT = odtPackage(QStringLiteral("<text:p>Hidden</text:p>"), {}, encryptionData);
    const QString oversized = pathFor(QStringLiteral("received/Oversized.rtf"));
    QDir().mkpath(QFileInfo(oversized).path());
    {
        QFile file(oversized);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 Big}");
        ASSERT_TRUE(file.resize(qint64(513) << 20));
    }
    // Archives that unpack far beyond their size, or give more than they declare.
    const auto bomb = [this](const QString& name, std::optional<quint32> declaredSize) {
        const QString path = pathFor(QStringLiteral("received/") + name);
        testtools::writeZipBomb(path, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"}},
            name.endsWith(QStringLiteral(".odt")) ? QStringLiteral("content.xml") : QStringLiteral("word/document.xml"),
            qint64(32) << 20, declaredSize);
        return path;
    };
    struct Case {
        const char* name;
        QString path;
        const char* named;
    };
    const Case cases[] = {
        {"locked OpenDocument text", write(QStringLiteral("Locked.odt"), lockedODT), "protected by a password"},
        {"locked Word document",
            write(QStringLiteral("Locked.docx"),
                compoundFile({QStringLiteral("EncryptionInfo"), QStringLiteral("EncryptedPackage")})),
            "protected by a password"},
        {"oversized RTF", oversized, "too large"},
        {"zip bomb named as an OpenDocument text", bomb(QStringLiteral("Bomb.odt"), std::nullopt), "damaged"},
        {"Word document whose entry holds more than it declares", bomb(QStringLiteral("Lying.docx"), 1000), "damaged"},
        {"OpenDocument text cut short",
            write(QStringLiteral("Cut.odt"), odtPackage(QStringLiteral("<text:p>Cut</text:p>")).left(60)), "damaged"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(import(test.path).isEmpty());
        const QString message = importer().lastImportResultsMessage();
        EXPECT_TRUE(message.contains(QString::fromLatin1(test.named))) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(test.path).fileName())) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("unsupported"))) << message.toStdString();
    }
    // A compound file that is no encrypted package (a Word 97 document) is not taken for a locked one.
    const QString wordFile = write(QStringLiteral("Plain.docx"), compoundFile({QStringLiteral("WordDocument")}));
    import(wordFile);
    EXPECT_FALSE(importer().lastImportResultsMessage().contains(QStringLiteral("password")));
}

// A reader that stops before the end of its file says so: the item keeps what was read, and the closing message
// names the file.
TEST_F(ReceivedDocumentsImport, ReadingThatStopsShortIsNamed)
{
    const QString path = write(QStringLiteral("Trailing.rtf"), "{\\rtf1 Kept words\\par} left behind");
    const PLMBinderDocumentList made = import(path);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(mainText(made.first()).contains(QStringLiteral("Kept words")));
    const QString message = importer().lastImportResultsMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("stopped before the end"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Trailing.rtf"))) << message.toStdString();
}
