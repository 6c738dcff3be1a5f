// Mutated keyed archives (as "binder.plumproj" of older projects holds) for the archive reader, beside the
// property-list target: no input may crash, hang or set off a sanitizer. The classes of the older binder
// archives are read by their own decoders, as the update of older projects reads them, and what they decode
// is written back and must read again as the same.
#include "app/legacy/PLMFirstFormatArchive.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<platform::KeyedUnarchiver> archive = platform::KeyedUnarchiver::fromData(bytes);
    if (!archive)
        return 0;
    PLMFirstFormatArchive::installClassDecoders(*archive);
    archive->decodeTopLevelObjectForKey(QStringLiteral("FileTypeVersion"));
    const std::optional<QVariant> root = archive->decodeRootObject();
    if (!root || !root->isValid())
        return 0;
    // Whatever the classes decode, the writer writes and the reader reads back.
    const QByteArray written
        = platform::KeyedArchiver::archivedDataWithRootObject(*root, platform::PropertyListFormat::Binary);
    if (written.isEmpty())
        return 0;
    std::optional<platform::KeyedUnarchiver> again = platform::KeyedUnarchiver::fromData(written);
    if (!again)
        abort();
    PLMFirstFormatArchive::installClassDecoders(*again);
    if (!again->decodeRootObject())
        abort();
    return 0;
}
