/*
 * Opens an archive in two steps and then serves its files from memory on request. JXZipManager's
 * parser supplies the entry list and libzip supplies the bytes, so an archive must be readable to
 * both. The factory filters the names once and records the libzip index of each; a later read
 * starts from that table, compares the declared sizes with the limits and then inflates in chunks,
 * counting what really comes out. The libzip handle is shared by the reads and stays open until
 * the destructor.
 */
#include "framework/foundation/JXZipArchiveReader.h"

#include "framework/foundation/JXZipArchiveSizeCheck.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/Localized.h"

#include <QFile>

#include <zip.h>

namespace ziparchivereader {

platform::Error readError(const QString& suggestion)
{
    return platform::Error(QString(), 0,
        {{platform::LocalizedDescriptionKey, platform::localized("Unzip error.")},
            {platform::LocalizedRecoverySuggestionErrorKey, suggestion}});
}

} // namespace ziparchivereader

std::unique_ptr<JXZipArchiveReader> JXZipArchiveReader::readerForZipFileAtPath_error(
    const QString& zipPath, platform::Error* error)
{
    using namespace ziparchivereader;
    // The entry list of the zip manager decides which entries are offered (links and unsafe names are not).
    const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(zipPath);
    if (!entries) {
        platform::setError(error, readError(platform::localized("The file is not a readable zip archive.")));
        return nullptr;
    }
    int code = 0;
    zip* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        platform::setError(error, readError(platform::localized("The file is not a readable zip archive.")));
        return nullptr;
    }
    // The reader owns the handle from here on, so its destructor closes the archive on any way out
    // of the loop below.
    std::unique_ptr<JXZipArchiveReader> reader(new JXZipArchiveReader);
    reader->m_archive = archive;
    reader->m_path = zipPath;
    for (const JXZipEntry& entry : *entries) {
        const QString name = QString::fromUtf8(entry.name);
        // When two entries decode to the same name, the first one in the archive is kept and later
        // ones are skipped, so m_names holds no duplicates and matches the keys of m_indexes.
        if (entry.isSymbolicLink || entry.isDirectory || !isSafeEntryName(name) || reader->m_indexes.contains(name))
            continue;
        // The lookup uses the stored bytes, not the decoded name: a name that is not valid UTF-8
        // changes in decoding and would not be found again.
        const zip_int64_t index = zip_name_locate(archive, entry.name.constData(), ZIP_FL_ENC_RAW);
        if (index < 0)
            continue;
        reader->m_names.append(name);
        reader->m_indexes.insert(name, quint64(index));
    }
    return reader;
}

JXZipArchiveReader::~JXZipArchiveReader()
{
    // zip_discard closes without writing anything back to the archive.
    if (m_archive)
        zip_discard(m_archive);
}

bool JXZipArchiveReader::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.endsWith(u'/') || name.contains(u'\\')
        || name.contains(QChar(0)) || (name.size() > 1 && name.at(1) == u':'))
        return false;
    // Whole components are compared, so "a..b/c" passes while "a/../c" is refused.
    const QStringList components = name.split(u'/');
    return !components.contains(QStringLiteral(".."));
}

std::optional<QByteArray> JXZipArchiveReader::dataForEntry_maximumSize_error(
    const QString& name, qint64 maximumSize, platform::Error* error) const
{
    using namespace ziparchivereader;
    const auto found = m_indexes.constFind(name);
    if (found == m_indexes.cend()) {
        platform::setError(error, readError(platform::localized("The zip file holds no file \"%1\".").arg(name)));
        return std::nullopt;
    }
    const QString tooLarge = platform::localized("The zip file holds more data than may be unpacked.");
    zip_stat_t stat;
    // Clears the valid mask, so that a size libzip does not fill in counts as unknown below.
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, *found, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size > quint64(maximumSize)) {
        platform::setError(error, readError(tooLarge));
        return std::nullopt;
    }
    // The ratio needs both sizes. If one is missing, maximumSize alone bounds the read.
    const bool sizeKnown = (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE);
    if (sizeKnown
        && !JXZipArchiveSizeCheck::checkEntrySizes_name_zipPath_error(stat.size, stat.comp_size, name, m_path, error))
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(m_archive, *found, 0);
    if (!file) {
        platform::setError(
            error, readError(platform::localized("The file \"%1\" in the zip file cannot be read.").arg(name)));
        return std::nullopt;
    }
    QByteArray data;
    char buffer[65536];
    bool failed = false;
    for (;;) {
        const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        if (read < 0) {
            failed = true;
            break;
        }
        if (read == 0)
            break;
        // An archive may declare less than it holds: the limit is checked on what comes out.
        if (sizeKnown && quint64(data.size() + read) > stat.size) {
            zip_fclose(file);
            platform::setError(error, JXZipArchiveSizeCheck::entryLargerThanDeclaredError(name, m_path));
            return std::nullopt;
        }
        // Tested before the append, so data does not grow past the limit. With a limit of 100 and
        // 60 bytes held, a read of 40 passes and one of 41 is refused.
        if (data.size() + read > maximumSize) {
            zip_fclose(file);
            platform::setError(error, readError(tooLarge));
            return std::nullopt;
        }
        data.append(buffer, qsizetype(read));
    }
    // An error that libzip reports at closing also discards the data, even if every read
    // succeeded.
    if (zip_fclose(file) != 0)
        failed = true;
    if (failed) {
        platform::setError(
            error, readError(platform::localized("The file \"%1\" in the zip file is damaged.").arg(name)));
        return std::nullopt;
    }
    return data;
}
