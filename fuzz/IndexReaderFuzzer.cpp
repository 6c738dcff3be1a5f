// Mutated project indexes for the index reader as a project's opening uses it, and what it reads for the
// index writer and a strict read again: no input may crash, hang or set off a sanitizer, and what was read
// always writes an index that reads.
#include "FuzzSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::XMLElement root = fuzzsupport::rootNamed(data, size, QLatin1String("PlumenerProject"));
    if (root.isNull() || !PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(root))
        return 0;
    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    try {
        // A package of its own, so that files the index names are copied nowhere else.
        PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, fuzzsupport::scratchFolder(), contents, options);
    } catch (const platform::Exception&) {
        return 0; // corrupt data: the opening refuses the project
    }
    if (const std::optional<QByteArray> written = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents)) {
        const platform::XMLElement reread = fuzzsupport::strictRoot(*written);
        if (!PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(reread))
            abort();
    }
    return 0;
}
