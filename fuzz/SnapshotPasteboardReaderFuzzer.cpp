// Mutated snapshot drag data (the property list of a snapshot's description, which another window or program
// may have written) for the reader: no input may crash, hang or set off a sanitizer, and a description read
// comes back equal when written and read again.
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"

#include <QByteArray>
#include <QMimeData>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMimeData dragged;
    dragged.setData(PLMPasteboardTypeSnapshot, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const std::optional<QVariantMap> description = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&dragged);
    if (!description)
        return 0;
    QMimeData again;
    if (!PLMSnapshotPasteboard::writeSnapshotInfo_toPasteboard(*description, again))
        abort();
    if (PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&again) != description)
        abort();
    return 0;
}
