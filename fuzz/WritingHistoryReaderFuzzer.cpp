// Mutated writing histories ("Files/writing.history") for their reader, and what it reads for the writer and a
// read again: no input may crash, hang or set off a sanitizer, and what was read always writes a history
// that reads.
#include "FuzzSupport.h"

#include "app/projectfiles/PLMWritingHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariantList> history = PLMWritingHistory::writingHistoryFromData(bytes);
    if (!history)
        return 0;
    const QString path = fuzzsupport::scratchFolder() + QStringLiteral("/writing.history");
    if (PLMWritingHistory::saveWritingHistory(*history, path) && !PLMWritingHistory::wrtingHistoryFromFile(path))
        abort();
    return 0;
}
