// Mutated folder-sync journals (".plumener-sync-journal" in the sync folder, which a crash, a kill or another
// program may leave in any state) for the reading the next run does first: no input may crash, hang or set off
// a sanitizer; what it reads is well formed, and recorded again it reads back the same.
#include "FuzzSupport.h"

#include "app/sync/PLMFolderSyncJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("sync-journal"));
    const PLMFolderSyncJournal::Contents contents = PLMFolderSyncJournal(path).read();
    PLMFolderSyncJournal again(fuzzsupport::scratchFolder() + QStringLiteral("/sync-journal-again"));
    again.remove();
    PLMFolderSyncJournal::Contents recorded;
    for (const auto& [number, uniqueID] : contents.numbers) {
        if (number < 0 || uniqueID.isEmpty())
            abort();
        if (again.recordNumber(number, uniqueID))
            recorded.numbers.append({number, uniqueID});
    }
    for (const auto& [oldPath, newPath] : contents.unsettledReplacements) {
        if (oldPath.isEmpty() || newPath.isEmpty())
            abort();
        if (again.recordReplacement(oldPath, newPath))
            recorded.unsettledReplacements.append({oldPath, newPath});
    }
    const PLMFolderSyncJournal::Contents reread = again.read();
    if (reread.numbers != recorded.numbers || reread.unsettledReplacements != recorded.unsettledReplacements)
        abort();
    again.remove();
    return 0;
}
