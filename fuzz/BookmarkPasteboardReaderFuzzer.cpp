// Mutated bookmark pasteboard data (the property list of records a drag or copy carries, which another program
// or project may have written, and the page title of a dropped link): no input may crash, hang or set off a
// sanitizer, and the records read come back the same when written and read again.
#include "app/itemviews/PLMBookmarkRecords.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PLMBookmarkRecords::pageTitleFromMozURL(bytes);
    const std::optional<QVariantList> records = PLMBookmarkRecords::recordsFromData(bytes);
    if (!records)
        return 0;
    for (const QVariant& record : *records) {
        // Every record resolves without trouble, whatever its strings hold.
        PLMBookmarkRecords::resolvedURL(record.toMap(), QStringLiteral("/tmp/Books/Novel.plum"));
        PLMBookmarkRecords::path(record.toMap(), QStringLiteral("/tmp/Books/Novel.plum"));
        PLMBookmarkRecords::arrivingRecord(record.toMap(), false);
    }
    const std::optional<QVariantList> again
        = PLMBookmarkRecords::recordsFromData(PLMBookmarkRecords::recordsData(*records));
    if (!again || *again != *records)
        abort();
    return 0;
}
