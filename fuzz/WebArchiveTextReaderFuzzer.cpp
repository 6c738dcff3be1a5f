// Mutated web archives and pages for the text of web archive items, as project search reads stored archives:
// no input may crash, hang or set off a sanitizer, and nothing is fetched.
#include "FuzzSupport.h"

#include "framework/media/JXWebArchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)JXWebArchiver::plainTextStringForWebArchiveData(bytes).size();
    (void)JXWebArchiver::plainTextForHTML(bytes).size();
    (void)JXWebArchiver::stripTags(QString::fromUtf8(bytes)).size();
    return 0;
}
