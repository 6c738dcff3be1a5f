// Zip archives made in memory with libzip: the archive is written into a buffer source and read back
// from it once closed. Deflated entries are compressed beforehand on a few threads (each entry is its own
// deflate stream, so they are independent) and handed to libzip already compressed.
#include "JXDeflatePieces.h"
#include "JXParallelIndexes.h"
#include "JXZipManager.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/DeflateCompressors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <libdeflate.h>
#include <memory>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace jxziparchivedata {

platform::Error archiveError(const QString& detail)
{
    return platform::Error(QStringLiteral(""), 0,
        {{platform::LocalizedDescriptionKey, platform::localized("The zip file could not be created.")},
            {platform::LocalizedRecoverySuggestionErrorKey, detail}});
}

QString libzipMessage(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// One entry's data as a raw deflate stream, with what the archive's headers need of the original.
struct DeflatedData {
    QByteArray compressed;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    bool ok = false;
};

DeflatedPiece deflatedPiece(const QByteArray& data, qsizetype from, qsizetype length, bool last, int level)
{
    const qsizetype primed = std::min(from, DeflateWindow);
    return deflatedPiece(data.constData() + from - primed, primed, data.constData() + from, length, last, level);
}

DeflatedPiece deflatedPiece(
    const char* window, qsizetype windowLength, const char* input, qsizetype length, bool last, int level)
{
    DeflatedPiece piece;
    const auto* bytes = reinterpret_cast<const Bytef*>(input);
    piece.crc = libdeflate_crc32(0, bytes, size_t(length));
    // A whole stream in one piece (every entry but the largest) is made by libdeflate, in well under half
    // zlib's time; pieces that continue or are continued need zlib's dictionary and sync flush.
    if (windowLength == 0 && last) {
        if (libdeflate_compressor* compressor = platform::deflateCompressorFor(level)) {
            const size_t bound = libdeflate_deflate_compress_bound(compressor, size_t(length));
            piece.compressed.resize(qsizetype(bound));
            const size_t size
                = libdeflate_deflate_compress(compressor, bytes, size_t(length), piece.compressed.data(), bound);
            piece.compressed.resize(qsizetype(size));
            piece.ok = size > 0 || length == 0;
            if (piece.ok)
                return piece;
        }
    }
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits: a raw stream without the zlib header, as zip entries hold it.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    if (windowLength > 0
        && deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(window), uInt(windowLength)) != Z_OK) {
        deflateEnd(&stream);
        return piece;
    }
    // The bound leaves room for the whole piece and its flush marker, so one call ends it.
    piece.compressed.resize(qsizetype(deflateBound(&stream, uLong(length))) + 16);
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = uInt(length);
    stream.next_out = reinterpret_cast<Bytef*>(piece.compressed.data());
    stream.avail_out = uInt(piece.compressed.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    piece.ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    piece.compressed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return piece;
}

DeflatedData deflated(const QByteArray& data, int level)
{
    DeflatedData result;
    if (data.size() > LargestPredeflatedEntry)
        return result;
    result.size = zip_uint64_t(data.size());
    const qsizetype count = std::max<qsizetype>(1, data.size() / ParallelDeflatePiece);
    std::vector<DeflatedPiece> pieces(static_cast<size_t>(count));
    const auto deflateOne = [&](qsizetype index) {
        const qsizetype from = index * ParallelDeflatePiece;
        const bool last = index == count - 1;
        const qsizetype length = last ? data.size() - from : ParallelDeflatePiece;
        pieces[size_t(index)] = deflatedPiece(data, from, length, last, level);
    };
    if (count == 1)
        deflateOne(0);
    else
        JXForEachIndexInParallel(count, deflateOne);
    qsizetype total = 0;
    for (const DeflatedPiece& piece : pieces) {
        if (!piece.ok)
            return result;
        total += piece.compressed.size();
    }
    result.compressed.reserve(total);
    uLong crc = 0;
    for (qsizetype index = 0; index < count; ++index) {
        const DeflatedPiece& piece = pieces[size_t(index)];
        result.compressed.append(piece.compressed);
        const qsizetype length = index == count - 1 ? data.size() - index * ParallelDeflatePiece : ParallelDeflatePiece;
        crc = index == 0 ? piece.crc : crc32_combine(crc, piece.crc, z_off_t(length));
    }
    result.crc = zip_uint32_t(crc);
    result.ok = true;
    return result;
}

// A source giving libzip an entry's data already deflated: its stat names the method, so libzip copies the
// stream as it is instead of compressing it again.
struct DeflatedSource {
    const DeflatedData* data = nullptr;
    zip_uint64_t offset = 0;
    zip_error_t error;
};

zip_int64_t deflatedSourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<DeflatedSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t left = zip_uint64_t(source->data->compressed.size()) - source->offset;
        const zip_uint64_t count = std::min(left, length);
        std::memcpy(data, source->data->compressed.constData() + source->offset, size_t(count));
        source->offset += count;
        return zip_int64_t(count);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = source->data->size;
        stat->comp_size = zip_uint64_t(source->data->compressed.size());
        stat->crc = source->data->crc;
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->valid
            = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        return zip_int64_t(sizeof(zip_stat_t));
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_source_t* deflatedSource(zip_t* archive, const DeflatedData& data)
{
    auto* state = new DeflatedSource;
    state->data = &data;
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive, deflatedSourceCallback, state);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

} // namespace jxziparchivedata

namespace jxziparchivedata {

// The archive of the entries; compressed holds, for each entry, its data deflated already when ok.
std::optional<QByteArray> archiveData(const QList<JXZipArchiveEntry>& entries,
    const std::vector<DeflatedData>& compressed, const QDateTime& modificationDate, int level, platform::Error* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    const auto failed = [&](const QString& detail) -> std::optional<QByteArray> {
        platform::setError(error, archiveError(detail));
        zip_error_fini(&zipError);
        return std::nullopt;
    };
    std::unique_ptr<zip_source_t, SourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!buffer)
        return failed(libzipMessage(&zipError));
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError);
    if (!archive)
        return failed(libzipMessage(&zipError));
    // The archive frees the source when it is closed; the buffer must outlive that to be read.
    zip_source_keep(buffer.get());

    const QDateTime when = modificationDate.isValid() ? modificationDate : QDateTime::currentDateTime();
    const time_t mtime = time_t(qMax<qint64>(when.toSecsSinceEpoch(), 315532800 + 86400)); // DOS dates begin 1980
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const JXZipArchiveEntry& entry = entries.at(index);
        const QByteArray name = entry.name.toUtf8();
        // The entry's data is only read when the archive is closed; the list keeps it alive until then.
        const bool predeflated = entry.deflated && compressed[size_t(index)].ok;
        zip_source_t* source = predeflated
            ? deflatedSource(archive, compressed[size_t(index)])
            : zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t added
            = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (added < 0) {
            if (source)
                zip_source_free(source);
            const QString detail = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return failed(detail);
        }
        const zip_uint64_t at = zip_uint64_t(added);
        // A deflated entry keeps the method its source states; libzip compresses the others itself.
        if ((!predeflated
                && zip_set_file_compression(
                       archive, at, entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, zip_uint32_t(level))
                    != 0)
            || zip_file_set_mtime(archive, at, mtime, 0) != 0
            || zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100644) << 16) != 0) {
            const QString detail = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return failed(detail);
        }
    }
    if (zip_close(archive) != 0) {
        const QString detail = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return failed(detail);
    }

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0)
        return failed(libzipMessage(zip_source_error(buffer.get())));
    QByteArray bytes;
    bytes.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read != zip_int64_t(stat.size))
        return failed(libzipMessage(zip_source_error(buffer.get())));
    zip_error_fini(&zipError);
    return bytes;
}

} // namespace jxziparchivedata

std::optional<QByteArray> JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
    const QList<JXZipArchiveEntry>& entries, const QDateTime& modificationDate, int compressionLevel,
    platform::Error* error)
{
    using namespace jxziparchivedata;
    const int level = qBound(1, compressionLevel, 9);
    // The compressed streams are only read when the archive is closed; this list keeps them alive until then.
    std::vector<DeflatedData> compressed(size_t(entries.size()));
    qsizetype deflatedBytes = 0;
    for (const JXZipArchiveEntry& entry : entries)
        deflatedBytes += entry.deflated && !entry.deflatedData ? entry.data.size() : 0;
    const auto deflateEntry = [&](qsizetype index) {
        const JXZipArchiveEntry& entry = entries.at(index);
        if (entry.deflated && entry.deflatedData)
            compressed[size_t(index)] = {entry.deflatedData->compressed, zip_uint64_t(entry.deflatedData->size),
                zip_uint32_t(entry.deflatedData->crc), true};
        else if (entry.deflated)
            compressed[size_t(index)] = deflated(entry.data, level);
    };
    // Threads pay only for archives of some size.
    if (deflatedBytes >= 256 * 1024) {
        JXForEachIndexInParallel(entries.size(), deflateEntry);
    } else {
        for (qsizetype index = 0; index < entries.size(); ++index)
            deflateEntry(index);
    }
    return archiveData(entries, compressed, modificationDate, level, error);
}

QByteArray JXZipManager::zipArchiveDataForDeflatedFileData_entryName_modificationDate(
    const JXDeflatedData& data, const QString& entryName, const QDateTime& modificationDate)
{
    using namespace jxziparchivedata;
    std::vector<DeflatedData> compressed(1);
    compressed[0] = {data.compressed, zip_uint64_t(data.size), zip_uint32_t(data.crc), true};
    return archiveData({{entryName, QByteArray(), true}}, compressed, modificationDate, 1, nullptr)
        .value_or(QByteArray());
}

QByteArray JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
    const QByteArray& data, const QString& entryName, const QDateTime& modificationDate)
{
    // The fastest level: these archives are the index's safety copies, remade after every save, where time
    // counts more than a few bytes.
    return zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        {{entryName, data, true}}, modificationDate, 1, nullptr)
        .value_or(QByteArray());
}
