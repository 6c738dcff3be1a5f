// Mutated HTML for the platform's HTML reader, as pages and converter output are read: no input may crash, hang
// or set off a sanitizer. No base address: pictures are never looked for on this machine.
#include "FuzzSupport.h"

#include "platform/text/io/HtmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<platform::AttributedString> text = platform::HtmlReader::read(html))
        (void)text->length();
    return 0;
}
