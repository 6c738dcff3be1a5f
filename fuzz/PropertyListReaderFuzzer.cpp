// Mutated property lists (XML and binary, as "Settings/ui.plist" may hold) for the reader, and what it reads
// for both writers and the reader again: no input may crash, hang or set off a sanitizer; the binary form
// gives back the same value, the XML form (whole seconds, text XML can hold) a readable one.
#include "platform/foundation/PropertyList.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariant> value = platform::readPropertyList(bytes);
    if (!value)
        return 0;
    const QByteArray binary = platform::writeBinaryPropertyList(*value);
    if (binary.isEmpty())
        abort();
    const std::optional<QVariant> fromBinary = platform::readPropertyList(binary);
    if (!fromBinary || !platform::propertyListsEqual(*fromBinary, *value))
        abort();
    const QByteArray xml = platform::writeXMLPropertyList(*value);
    if (!xml.isEmpty() && !platform::readPropertyList(xml))
        abort();
    return 0;
}
