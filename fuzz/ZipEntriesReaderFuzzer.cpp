// Mutated zip archives for the central directory reader that every unzip checks its entries with (names,
// sizes, links): no input may crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "framework/foundation/JXZipManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString archive = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("fuzz.zip"));
    if (const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(archive)) {
        for (const JXZipEntry& entry : *entries)
            (void)entry.name.size();
    }
    return 0;
}
