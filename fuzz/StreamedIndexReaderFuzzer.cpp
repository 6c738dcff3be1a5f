// Mutated project indexes for the streamed read the opening uses: no input may crash, hang or set off a
// sanitizer, and an index that streams whole reads to the same contents as the same bytes read as a whole
// document (both written out as an index, byte for byte).
#include "FuzzSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <cstdlib>

namespace {

std::optional<QByteArray> writtenContents(const platform::XMLElement& root, const PLMBinderDocumentList* streamedItems)
{
    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    options.newProjectFromTemplate = true; // nothing of the clock or the package's files
    try {
        PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
            root, fuzzsupport::scratchFolder(), contents, options, streamedItems);
    } catch (const platform::Exception&) {
        return std::nullopt;
    }
    return PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<PLMStreamedProjectIndex> streamed = PLMProjectIndexStreamReading::readProjectIndex(bytes);
    if (!streamed || !streamed->containsValidBinder())
        return 0;
    const platform::XMLElement whole = platform::XMLDocument::fromData(
        bytes, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA)
                                           .rootElement();
    // What streams whole is a document, and the same binder is valid in it.
    if (whole.isNull() || !PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(whole))
        abort();
    const std::optional<QByteArray> fromStream
        = writtenContents(streamed->root, streamed->binderItems ? &*streamed->binderItems : nullptr);
    const std::optional<QByteArray> fromTree = writtenContents(whole, nullptr);
    if (fromStream.has_value() != fromTree.has_value() || (fromStream && *fromStream != *fromTree))
        abort();
    return 0;
}
