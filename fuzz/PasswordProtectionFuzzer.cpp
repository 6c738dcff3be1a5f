// Mutated compound files and OpenDocument manifests for the password check of received documents: no input may
// crash, hang or set off a sanitizer, whatever sector numbers its tables give.
#include "FuzzSupport.h"

#include "framework/conversion/JXPasswordProtection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    JXPasswordProtection::compoundFileEntryNames(bytes);
    JXPasswordProtection::manifestNamesEncryption(bytes);
    return 0;
}
