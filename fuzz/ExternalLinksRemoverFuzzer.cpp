// Mutated documents for the copy the office converter reads: RTF, OpenDocument or OOXML parts and packages,
// Word 97 files. No input may crash, hang or set off a sanitizer; a Word 97 file keeps its size, so that
// every offset in it stays true.
#include "FuzzSupport.h"

#include "framework/conversion/JXExternalLinksRemover.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    JXExternalLinksRemover::documentDataWithoutExternalLinks(bytes);
    JXExternalLinksRemover::RTFWithoutExternalLinks(bytes);
    JXExternalLinksRemover::XMLPartWithoutExternalLinks(bytes);
    if (JXExternalLinksRemover::compoundDocumentWithoutExternalLinks(bytes).size() != bytes.size())
        abort();
    return 0;
}
