#include "JXPasswordProtection.h"

#include "framework/foundation/JXZipArchiveReader.h"
#include "platform/foundation/FileReading.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QByteArray compoundFileSignature = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
// A manifest lists a package's files; a real one is a few kilobytes.
constexpr qint64 largestManifest = qint64(8) << 20;
constexpr quint32 endOfChain = 0xFFFFFFFE;

quint32 littleEndian32(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return endOfChain;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

quint16 littleEndian16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint16(bytes[0] | bytes[1] << 8);
}

} // namespace

bool JXPasswordProtection::manifestNamesEncryption(const QByteArray& manifest)
{
    QXmlStreamReader reader(manifest);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("encryption-data"))
            return true;
    }
    return false;
}

QStringList JXPasswordProtection::compoundFileEntryNames(const QByteArray& data)
{
    QStringList names;
    if (!data.startsWith(compoundFileSignature) || data.size() < 512)
        return names;
    const quint16 sectorShift = littleEndian16(data, 0x1E);
    if (sectorShift != 9 && sectorShift != 12)
        return names;
    const qsizetype sectorSize = qsizetype(1) << sectorShift;
    // The whole sectors after the header, which takes the first sector's room: one cut short is not read.
    const qsizetype sectorCount = data.size() / sectorSize - 1;
    const auto sectorOffset
        = [&](quint32 sector) { return sector < quint32(sectorCount) ? (qsizetype(sector) + 1) * sectorSize : -1; };

    // The sectors of the allocation table: the header lists the first 109, further ones come in a chain.
    QList<quint32> tableSectors;
    for (int index = 0; index < 109; ++index) {
        const quint32 sector = littleEndian32(data, 0x4C + index * 4);
        if (sector < quint32(sectorCount))
            tableSectors.append(sector);
    }
    quint32 more = littleEndian32(data, 0x44);
    for (qsizetype hops = 0; more < quint32(sectorCount) && hops < sectorCount; ++hops) {
        const qsizetype at = sectorOffset(more);
        for (qsizetype index = 0; index + 1 < sectorSize / 4; ++index) {
            const quint32 sector = littleEndian32(data, at + index * 4);
            if (sector < quint32(sectorCount))
                tableSectors.append(sector);
        }
        more = littleEndian32(data, at + sectorSize - 4);
    }
    const auto nextSector = [&](quint32 sector) -> quint32 {
        const qsizetype perSector = sectorSize / 4;
        const qsizetype table = qsizetype(sector) / perSector;
        if (table >= tableSectors.size())
            return endOfChain;
        return littleEndian32(data, sectorOffset(tableSectors.at(table)) + (qsizetype(sector) % perSector) * 4);
    };

    // The directory's chain, each of its sectors read once: a chain that loops ends where it meets itself.
    QSet<quint32> seen;
    for (quint32 sector = littleEndian32(data, 0x30); sector < quint32(sectorCount) && !seen.contains(sector);
         sector = nextSector(sector)) {
        seen.insert(sector);
        const qsizetype at = sectorOffset(sector);
        for (qsizetype entry = at; entry + 128 <= at + sectorSize; entry += 128) {
            const quint16 nameBytes = littleEndian16(data, entry + 0x40);
            const uchar type = uchar(littleEndian16(data, entry + 0x42) & 0xFF);
            if (type == 0 || nameBytes < 2 || nameBytes > 64)
                continue;
            QString name;
            for (qsizetype unit = 0; unit + 2 < nameBytes; unit += 2)
                name += QChar(littleEndian16(data, entry + unit));
            names.append(name);
        }
    }
    return names;
}

bool JXPasswordProtection::isPasswordProtectedDocumentAtPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(8);
    file.close();
    if (start.startsWith("PK\x03\x04")) {
        const std::unique_ptr<JXZipArchiveReader> reader
            = JXZipArchiveReader::readerForZipFileAtPath_error(path, nullptr);
        const QString manifestName = QStringLiteral("META-INF/manifest.xml");
        if (!reader || !reader->containsEntry(manifestName))
            return false;
        const std::optional<QByteArray> manifest
            = reader->dataForEntry_maximumSize_error(manifestName, largestManifest, nullptr);
        return manifest && manifestNamesEncryption(*manifest);
    }
    if (start != compoundFileSignature)
        return false;
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return false;
    const QStringList names = compoundFileEntryNames(*data);
    return names.contains(QStringLiteral("EncryptionInfo")) && names.contains(QStringLiteral("EncryptedPackage"));
}
