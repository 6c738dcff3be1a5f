// The password check of received documents: a compound file's directory read whatever its tables claim, and an
// OpenDocument manifest's encryption data found.
#include "framework/conversion/JXPasswordProtection.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A compound file of 512-byte sectors: the header, the allocation table in sector 0, the directory in sector 1
// (chained to the sector given), with the root and one stream named.
QByteArray compoundFile(const QString& stream, quint32 directoryNext)
{
    // Sector n starts at byte (n + 1) * 512, so the header takes 0 to 511, the table 512 to 1023
    // and the directory 1024 to 1535. The zero fill leaves the directory's last two 128-byte
    // entries unused, and the tests expect no names from them.
    QByteArray file(512 * 3, '\0');
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, file.data() + at); };
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, file.data() + at); };
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    // The sector size is stored as a power of two: 2^9 = 512.
    put16(0x1E, 9);
    put32(0x30, 1);
    put32(0x44, 0xFFFFFFFE);
    // The header lists the allocation table's sectors in 109 slots, which end exactly at its edge:
    // 0x4C + 109 * 4 = 512. Only the first is used and names sector 0.
    for (int index = 0; index < 109; ++index)
        put32(0x4C + index * 4, index == 0 ? 0 : 0xFFFFFFFF);
    for (int index = 0; index < 128; ++index)
        put32(512 + index * 4, 0xFFFFFFFF);
    // Entry n of the table tells what follows sector n. Entry 0 marks the table's own sector, and
    // entry 1 carries the directory's chain, the one value the cases vary.
    put32(512, 0xFFFFFFFD);
    put32(512 + 4, directoryNext);
    const QStringList names {QStringLiteral("Root Entry"), stream};
    for (int index = 0; index < names.size(); ++index) {
        const int entry = 1024 + index * 128;
        for (int unit = 0; unit < names.at(index).size(); ++unit)
            put16(entry + unit * 2, names.at(index).at(unit).unicode());
        // The stored length is in bytes and counts the closing null: "Root Entry" has 10
        // characters, so 22.
        put16(entry + 0x40, quint16((names.at(index).size() + 1) * 2));
        file[entry + 0x42] = char(index == 0 ? 5 : 2);
    }
    return file;
}

} // namespace

TEST(PasswordProtection, CompoundFileDirectoriesReadWithinTheData)
{
    // The cuts fall at 300, inside the header; at 1024, where the directory would begin; and at
    // 1224, where the root entry is whole but its sector is not. All three expect an empty list.
    const struct {
        const char* name;
        QByteArray data;
        QStringList names;
    } cases[] = {
        {"one sector", compoundFile(QStringLiteral("EncryptedPackage"), 0xFFFFFFFE),
            {QStringLiteral("Root Entry"), QStringLiteral("EncryptedPackage")}},
        {"a directory chained to itself", compoundFile(QStringLiteral("WordDocument"), 1),
            {QStringLiteral("Root Entry"), QStringLiteral("WordDocument")}},
        {"a chain beyond the file", compoundFile(QStringLiteral("WordDocument"), 4000000),
            {QStringLiteral("Root Entry"), QStringLiteral("WordDocument")}},
        {"cut in its header", compoundFile(QStringLiteral("WordDocument"), 0xFFFFFFFE).left(300), {}},
        {"cut before its directory", compoundFile(QStringLiteral("WordDocument"), 0xFFFFFFFE).left(1024), {}},
        {"cut inside its directory", compoundFile(QStringLiteral("WordDocument"), 0xFFFFFFFE).left(1024 + 200), {}},
        {"no compound file", QByteArray("PK\x03\x04 not one"), {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(JXPasswordProtection::compoundFileEntryNames(test.data), test.names);
    }
    // Random tables after a sound header end, whatever they hold.
    QRandomGenerator random(11);
    // The fixed seed repeats the same 200 files on every run, so a failing round can be
    // reproduced.
    for (int round = 0; round < 200; ++round) {
        QByteArray data = compoundFile(QStringLiteral("EncryptionInfo"), 0xFFFFFFFE);
        for (int byte = 0; byte < 64; ++byte)
            data[int(random.bounded(quint32(data.size())))] = char(random.bounded(256));
        // The random writes may hit the signature, so it is put back; otherwise a round could be
        // turned away before its tables are read.
        data.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        EXPECT_LE(JXPasswordProtection::compoundFileEntryNames(data).size(), 1000);
    }
}

TEST(PasswordProtection, ManifestsNameTheirEncryption)
{
    const QByteArray plain = "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                             "<manifest:file-entry manifest:full-path=\"content.xml\"/></manifest:manifest>";
    const QByteArray locked
        = "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
          "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/></manifest:file-entry>"
          "</manifest:manifest>";
    EXPECT_FALSE(JXPasswordProtection::manifestNamesEncryption(plain));
    EXPECT_TRUE(JXPasswordProtection::manifestNamesEncryption(locked));
    // Markup that breaks off must give false.
    EXPECT_FALSE(JXPasswordProtection::manifestNamesEncryption("<broken"));
}
