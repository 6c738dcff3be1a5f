/*
 * Builds an archive with libzip and, when a false size is wanted, patches the finished file,
 * because libzip writes the true sizes itself. Only the declared uncompressed size changes; the
 * compressed data and all offsets stay as they were.
 */
#include "ZipBombs.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zip.h>

namespace testtools {

namespace {

void addEntry(zip_t* archive, const QString& name, const QByteArray& data)
{
    // libzip keeps the buffer until the archive closes; a copy it frees is simplest.
    void* copy = malloc(size_t(std::max<qsizetype>(data.size(), 1)));
    memcpy(copy, data.constData(), size_t(data.size()));
    // The last argument hands the copy to libzip, which frees it with free(), hence the malloc
    // above.
    zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
    ASSERT_TRUE(source);
    ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
}

// Rewrites the declared size of the named entry in its local header and its central directory record.
void understate(QByteArray& bytes, const QByteArray& name, quint32 declaredSize)
{
    int patched = 0;
    // A central record has 46 fixed bytes before its name, a local header 30, so this bound keeps
    // the fixed-offset reads inside the data. The end record after the directory keeps the last
    // entry within reach.
    for (qsizetype at = 0; at + 46 < bytes.size(); ++at) {
        const quint32 signature = qFromLittleEndian<quint32>(bytes.constData() + at);
        // Comparing the stored name length too keeps "a.txt" from matching "a.txt.bak".
        if (signature == 0x04034b50 && bytes.mid(at + 30, name.size()) == name
            && qFromLittleEndian<quint16>(bytes.constData() + at + 26) == name.size()) {
            qToLittleEndian<quint32>(declaredSize, bytes.data() + at + 22);
            ++patched;
        } else if (signature == 0x02014b50 && bytes.mid(at + 46, name.size()) == name
            && qFromLittleEndian<quint16>(bytes.constData() + at + 28) == name.size()) {
            qToLittleEndian<quint32>(declaredSize, bytes.data() + at + 24);
            ++patched;
        }
    }
    // One local header and one central record; any other count means a miss or a stray match.
    ASSERT_EQ(patched, 2) << "the bomb entry's headers";
}

} // namespace

void writeZipBomb(const QString& zipPath, const ZipEntries& entries, const QString& bombName, qint64 bombSize,
    std::optional<quint32> declaredSize)
{
    QFile::remove(zipPath);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(archive) << code;
    for (const auto& [name, data] : entries)
        addEntry(archive, name, data);
    addEntry(archive, bombName, QByteArray(bombSize, '\0'));
    // Compression and writing happen here, so the file can be patched only afterwards.
    ASSERT_EQ(zip_close(archive), 0);
    if (!declaredSize)
        return;
    QFile file(zipPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    understate(bytes, bombName.toUtf8(), *declaredSize);
    // The patch keeps the length, so writing from the start replaces the file exactly.
    file.seek(0);
    file.write(bytes);
}

} // namespace testtools
