#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"

#include <QString>

struct zip;

// The size rules every unpacking of an outside archive keeps, so that a small archive cannot fill the disk or
// the memory: no entry may give more bytes than it declares, none (and not the archive as a whole) may be
// compressed beyond what ordinary files reach, and what it declares must fit the destination's free space.
// Refusals answer false with the error, whose detail names the archive.
class JX_EXPORT JXZipArchiveSizeCheck {
public:
    // Deflate reaches about 1000:1 on a run of one byte; ordinary files, text and XML among them, stay far
    // below this.
    static constexpr quint64 MaximumCompressionRatio = 200;
    // Entries (and archives) smaller than this are never refused for their ratio.
    static constexpr quint64 RatioGraceSize = quint64(4) << 20;

    // Checks what the central directory declares and then, with inflateEntries, what every entry really gives
    // (each is inflated once, to nowhere, and stopped at the first byte beyond its declared size; without it
    // the caller bounds what comes out by the declared size). With a destination folder the declared total
    // must fit its free space.
    static bool checkZipFileAtPath_destination_error(const QString& zipPath, const QString& destinationFolder,
        platform::Error* error, bool inflateEntries = true);

    // The declared sizes of one entry: false (and the error) when its ratio is beyond the limit.
    static bool checkEntrySizes_name_zipPath_error(
        quint64 size, quint64 compressedSize, const QString& entryName, const QString& zipPath, platform::Error* error);

    // The error of an entry that gives more than it declares (of the archive, when the name is empty).
    static platform::Error entryLargerThanDeclaredError(const QString& entryName, const QString& zipPath);
};
