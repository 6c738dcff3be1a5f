// A one-file zip archive made in memory: a local header, the raw-deflated data, one central directory
// entry and the end record (no zip64: entries stay below 4 GB).
#include "JXZipManager.h"

#include <QtEndian>
#include <zlib.h>

namespace jxziparchivedata {

void appendLE16(QByteArray& out, quint32 value)
{
    const quint16 v = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char*>(&v), 2);
}

void appendLE32(QByteArray& out, quint32 value)
{
    const quint32 v = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// The data deflated without zlib's header and trailer; nothing when zlib fails. The fastest level: these
// archives are the index's safety copies, remade after every save, where time counts more than a few bytes.
std::optional<QByteArray> rawDeflated(const QByteArray& data)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray out;
    out.resize(qsizetype(deflateBound(&stream, uLong(data.size()))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.truncate(written);
    return out;
}

} // namespace jxziparchivedata

QByteArray JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
    const QByteArray& data, const QString& entryName, const QDateTime& modificationDate)
{
    using namespace jxziparchivedata;
    const QByteArray name = entryName.toUtf8();
    const quint32 crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
        uInt(data.size())));
    const std::optional<QByteArray> deflated = rawDeflated(data);
    // Data that does not shrink is stored as it is.
    const bool stored = !deflated || deflated->size() >= data.size();
    const QByteArray& body = stored ? data : *deflated;
    const quint16 method = stored ? 0 : 8;

    const QDateTime local = (modificationDate.isValid() ? modificationDate : QDateTime::currentDateTime()).toLocalTime();
    const QDate date = local.date().year() < 1980 ? QDate(1980, 1, 1) : local.date();
    const QTime time = local.date().year() < 1980 ? QTime(0, 0) : local.time();
    const quint16 dosTime = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    const quint16 dosDate = quint16(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
    const quint16 utf8Flag = 0x0800;

    QByteArray archive;
    archive.reserve(body.size() + 2 * name.size() + 128);
    appendLE32(archive, 0x04034b50);
    appendLE16(archive, 20); // version needed: deflate
    appendLE16(archive, utf8Flag);
    appendLE16(archive, method);
    appendLE16(archive, dosTime);
    appendLE16(archive, dosDate);
    appendLE32(archive, crc);
    appendLE32(archive, quint32(body.size()));
    appendLE32(archive, quint32(data.size()));
    appendLE16(archive, quint32(name.size()));
    appendLE16(archive, 0);
    archive.append(name);
    archive.append(body);

    const quint32 directoryOffset = quint32(archive.size());
    appendLE32(archive, 0x02014b50);
    appendLE16(archive, (3 << 8) | 20); // made on Unix
    appendLE16(archive, 20);
    appendLE16(archive, utf8Flag);
    appendLE16(archive, method);
    appendLE16(archive, dosTime);
    appendLE16(archive, dosDate);
    appendLE32(archive, crc);
    appendLE32(archive, quint32(body.size()));
    appendLE32(archive, quint32(data.size()));
    appendLE16(archive, quint32(name.size()));
    appendLE16(archive, 0); // extra field
    appendLE16(archive, 0); // comment
    appendLE16(archive, 0); // disk
    appendLE16(archive, 0); // internal attributes
    appendLE32(archive, quint32(0100644) << 16); // a regular file, rw-r--r--
    appendLE32(archive, 0); // local header offset
    archive.append(name);
    const quint32 directorySize = quint32(archive.size()) - directoryOffset;

    appendLE32(archive, 0x06054b50);
    appendLE16(archive, 0);
    appendLE16(archive, 0);
    appendLE16(archive, 1);
    appendLE16(archive, 1);
    appendLE32(archive, directorySize);
    appendLE32(archive, directoryOffset);
    appendLE16(archive, 0);
    return archive;
}
