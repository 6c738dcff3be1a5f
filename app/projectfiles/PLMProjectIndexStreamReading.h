#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <optional>

// The project index read as a stream: the binder items, most of the file, are made as their elements go
// by, so no tree of the whole index is built (and freed again) on the way to them. The other sections are
// small and read as elements, so that their readers see what they would see in the whole tree.
struct PLM_EXPORT PLMStreamedProjectIndex {
    // The root element with all its attributes and children, as read from the file, except that its first
    // "Binder" holds no items (they are in binderItems).
    platform::XMLElement root;
    // The items of the first "Binder", in order; nothing when the root has no "Binder".
    std::optional<PLMBinderDocumentList> binderItems;
    // The child elements of the first "Binder", and how many of them are the draft, research and trash roots.
    qsizetype binderChildCount = 0;
    int rootItemCount = 0;

    // As PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement answers for the whole tree.
    bool containsValidBinder() const;
};

namespace PLMProjectIndexStreamReading {

// Nothing when the data does not stream to its end: damaged markup, a bound passed, an entity, or an item
// that raises. Such data is rare, and reading it as a whole document tells the caller what is wrong in the
// words it has always used (the error here is the stream reader's).
PLM_EXPORT std::optional<PLMStreamedProjectIndex> readProjectIndex(
    const QByteArray& data, platform::Error* error = nullptr);

} // namespace PLMProjectIndexStreamReading

namespace PLMProjectIndexContentsIO {

// readPlumenerProjectXMLElement for a root read by readProjectIndex: the items given (non-null) are the
// binder's, since the root's "Binder" holds none.
PLM_EXPORT bool readPlumenerProjectXMLElement_streamedBinderItems(const platform::XMLElement& root,
    const QString& projectPath, PLMProjectIndexContents& contents, const PLMProjectIndexReadOptions& options,
    const PLMBinderDocumentList* streamedBinderItems);

} // namespace PLMProjectIndexContentsIO
