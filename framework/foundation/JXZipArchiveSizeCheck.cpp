/*
 * Decides whether an archive may be unpacked by looking first at what it declares and then, on
 * request, at what it really gives. The declared pass goes over every entry, tests each ratio and
 * builds saturating totals, which are then tested for the archive as a whole and against the free
 * space. The inflating pass comes last because it is the costly one, and it relies on the first
 * pass having found valid sizes for every index. Each refusal sets the error and ends the check at
 * once.
 */
#include "framework/foundation/JXZipArchiveSizeCheck.h"

#include "platform/foundation/Localized.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <memory>

#include <zip.h>

namespace ziparchivesizecheck {

platform::Error refusal(const QString& zipPath, const QString& detail)
{
    // Only the file name is shown, not its folder. Both values go into one arg() call, so a "%2"
    // inside the file name is not taken for a placeholder.
    return platform::Error(QString(), 0,
        {{platform::LocalizedDescriptionKey, platform::localized("Unzip error.")},
            {platform::LocalizedRecoverySuggestionErrorKey,
                platform::localized("The zip file \"%1\" cannot be unpacked: %2")
                    .arg(QFileInfo(zipPath).fileName(), detail)}});
}

// Answers false so that a check can set the error and leave in one return statement.
bool refuse(platform::Error* error, const QString& zipPath, const QString& detail)
{
    platform::setError(error, refusal(zipPath, detail));
    return false;
}

bool beyondRatio(quint64 size, quint64 compressedSize)
{
    // Dividing the size avoids the overflow that multiplying the compressed size could cause. For
    // 10,000,000 bytes the quotient is 50,000: a compressed size of 50,000 passes and 49,999 is
    // refused. A compressed size of zero is refused as soon as the size is above the grace size.
    return size > JXZipArchiveSizeCheck::RatioGraceSize
        && size / JXZipArchiveSizeCheck::MaximumCompressionRatio > compressedSize;
}

struct ArchiveCloser {
    void operator()(zip* archive) const { zip_discard(archive); }
};

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace ziparchivesizecheck

platform::Error JXZipArchiveSizeCheck::entryLargerThanDeclaredError(const QString& entryName, const QString& zipPath)
{
    // An empty name stands for a read of the whole archive, where no single entry can be blamed.
    if (entryName.isEmpty())
        return ziparchivesizecheck::refusal(zipPath, platform::localized("it holds more data than it declares."));
    return ziparchivesizecheck::refusal(
        zipPath, platform::localized("its entry \"%1\" holds more data than it declares.").arg(entryName));
}

bool JXZipArchiveSizeCheck::checkEntrySizes_name_zipPath_error(
    quint64 size, quint64 compressedSize, const QString& entryName, const QString& zipPath, platform::Error* error)
{
    using namespace ziparchivesizecheck;
    if (!beyondRatio(size, compressedSize))
        return true;
    return refuse(error, zipPath,
        platform::localized("its entry \"%1\" would unpack to %2 bytes from %3, compressed beyond any ordinary file.")
            .arg(entryName)
            .arg(size)
            .arg(compressedSize));
}

bool JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(
    const QString& zipPath, const QString& destinationFolder, platform::Error* error, bool inflateEntries)
{
    using namespace ziparchivesizecheck;
    int code = 0;
    const std::unique_ptr<zip, ArchiveCloser> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return refuse(error, zipPath, platform::localized("it is not a readable zip archive."));
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    quint64 total = 0;
    quint64 compressedTotal = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Both sizes must be known here, since the totals and the inflating pass below are built
        // on them.
        if (zip_stat_index(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS, &stat) != 0
            || !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
            return refuse(error, zipPath, platform::localized("it is damaged."));
        const QString name = QString::fromUtf8(stat.name ? stat.name : "");
        if (!checkEntrySizes_name_zipPath_error(stat.size, stat.comp_size, name, zipPath, error))
            return false;
        // The sum stops at the largest quint64 instead of wrapping round to a small number that
        // would pass the checks. If 5 are left before the maximum, an entry of 10 adds 5.
        total += std::min<quint64>(stat.size, std::numeric_limits<quint64>::max() - total);
        compressedTotal += stat.comp_size;
    }
    // Many small entries, each below the grace size, add up as one large one.
    if (beyondRatio(total, compressedTotal)) {
        return refuse(error, zipPath,
            platform::localized("it would unpack to %1 bytes from %2, compressed beyond any ordinary archive.")
                .arg(total)
                .arg(compressedTotal));
    }
    if (!destinationFolder.isEmpty()) {
        const QStorageInfo storage(destinationFolder);
        // A negative number of free bytes is ruled out before the cast, which would turn it into a
        // huge one. A total equal to the free space still fits.
        if (storage.isValid() && storage.bytesAvailable() >= 0 && total > quint64(storage.bytesAvailable())) {
            return refuse(error, zipPath,
                platform::localized("it would take %1 bytes, more than the %2 bytes free in \"%3\".")
                    .arg(total)
                    .arg(storage.bytesAvailable())
                    .arg(destinationFolder));
        }
    }
    // What each entry really gives: the declarations above may lie.
    for (zip_int64_t index = 0; inflateEntries && index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS, &stat);
        const QString name = QString::fromUtf8(stat.name ? stat.name : "");
        // A folder entry without data has nothing to inflate. One that declares a size is read
        // like a file.
        if (name.endsWith(u'/') && stat.size == 0)
            continue;
        const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
        if (!file)
            return refuse(error, zipPath, platform::localized("its entry \"%1\" cannot be read.").arg(name));
        // One byte more than declared is enough to know.
        static thread_local char buffer[1 << 16];
        quint64 given = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
            if (read < 0) {
                // libzip stops at the declared size and reports the rest as a damaged entry.
                return refuse(error, zipPath,
                    platform::localized("its entry \"%1\" is damaged or holds more data than it declares.").arg(name));
            }
            if (read == 0)
                break;
            given += quint64(read);
            // The count is tested after each chunk and the chunk is then overwritten, so memory
            // use stays at one buffer however large the entry is.
            if (given > stat.size) {
                platform::setError(error, entryLargerThanDeclaredError(name, zipPath));
                return false;
            }
        }
    }
    return true;
}
