// Mutated lists of recently viewed items ("Settings/recents.txt", which a synced or received project brings
// along) for their reading: no input may crash, hang or set off a sanitizer; the list read names each accepted
// item once, trimmed, and no more than the most asked for, and the file written of it reads back to the same
// list and is not written again.
#include "FuzzSupport.h"

#include "app/document/PLMRecentDocumentsFile.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace PLMRecentDocumentsFile;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Lines of even length stand for items of the project, the others for items it no longer has.
    const auto isItem = [](const QString& uuid) { return uuid.size() % 2 == 0; };
    for (const qsizetype maximum : {qsizetype(1), qsizetype(3), qsizetype(35)}) {
        const QStringList uuids = uuidsInData(bytes, isItem, maximum);
        if (uuids.size() > maximum || QSet<QString>(uuids.cbegin(), uuids.cend()).size() != uuids.size())
            abort();
        for (const QString& uuid : uuids) {
            if (uuid.isEmpty() || uuid != uuid.trimmed() || !isItem(uuid))
                abort();
        }
        if (uuids.isEmpty())
            continue;
        const QByteArray written = dataForUUIDs(uuids);
        if (uuidsInData(written, isItem, maximum) != uuids || needsRewriting(written, uuids))
            abort();
    }
    return 0;
}
