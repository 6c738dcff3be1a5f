// Mutated OPML outlines for the outline reader as an import uses it: no input may crash, hang or set off a
// sanitizer.
#include "FuzzSupport.h"

#include "framework/conversion/JXOPMLStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::shared_ptr<JXOPMLStorage> storage = JXOPMLStorage::initWithData(bytes))
        (void)storage;
    return 0;
}
