// Mutated non-keyed archives (as older links files hold comment texts and colours, and older compile
// settings fonts and text attributes) for the archive
// decoder: no input may crash, hang or set off a sanitizer.
#include "platform/foundation/NonKeyedArchive.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::NonKeyedArchive::decode(bytes);
    platform::NonKeyedArchive::stringFromArchivedAttributedString(bytes);
    platform::NonKeyedArchive::colorFromArchivedColor(bytes);
    platform::NonKeyedArchive::fontFromArchivedFont(bytes);
    platform::NonKeyedArchive::attributesFromArchivedAttributes(bytes);
    return 0;
}
