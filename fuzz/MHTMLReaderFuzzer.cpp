// Mutated MHTML ("multipart/related" messages with MIME headers, base64 and quoted-printable parts), as a
// received project's web items are read: the archive, the text of its main resource and its pictures read
// from its own parts may not crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/projectfiles/PLMWebArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<PLMWebArchive> archive = PLMWebArchive::fromMHTMLData(bytes)) {
        for (const PLMWebArchiveResource& resource : archive->subresources())
            (void)archive->resourceForURL(resource.url);
        if (const std::optional<platform::AttributedString> text = archive->mainResourceAttributedText())
            (void)text->length();
    }
    return 0;
}
