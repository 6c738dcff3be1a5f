// Zip archives made in memory with libzip: the archive is written into a buffer source and read back
// from it once closed.
#include "JXZipManager.h"

#include "platform/foundation/Localized.h"

#include <memory>
#include <zip.h>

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

} // namespace jxziparchivedata

std::optional<QByteArray> JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
    const QList<JXZipArchiveEntry>& entries, const QDateTime& modificationDate, int compressionLevel,
    platform::Error* error)
{
    using namespace jxziparchivedata;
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
    const int level = qBound(1, compressionLevel, 9);
    for (const JXZipArchiveEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        // The entry's data is only read when the archive is closed; the list keeps it alive until then.
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index
            = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            const QString detail = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return failed(detail);
        }
        const zip_uint64_t at = zip_uint64_t(index);
        if (zip_set_file_compression(archive, at, entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, zip_uint32_t(level))
                != 0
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

QByteArray JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
    const QByteArray& data, const QString& entryName, const QDateTime& modificationDate)
{
    // The fastest level: these archives are the index's safety copies, remade after every save, where time
    // counts more than a few bytes.
    return zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        {{entryName, data, true}}, modificationDate, 1, nullptr)
        .value_or(QByteArray());
}
