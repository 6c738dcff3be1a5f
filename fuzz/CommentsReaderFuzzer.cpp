// Mutated comments files ("content.comments") for the comments reader, and what it reads for the writer and
// a strict read again: no input may crash, hang or set off a sanitizer, and every comment read is written.
#include "FuzzSupport.h"

#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXXMLFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace JXTextStorageCommentedTextStorageAdditions;
    const platform::XMLElement root = fuzzsupport::rootNamed(data, size, QLatin1String("Comments"));
    if (root.isNull())
        return 0;
    const JXCommentsInfo comments = commentsInfoFromXMLRepresentation(root);
    const platform::XMLElement written = commentsXMLRepresentationFromCommentsInfo(comments);
    if (written.isNull())
        return comments.isEmpty() ? 0 : (abort(), 0);
    const JXCommentsInfo reread
        = commentsInfoFromXMLRepresentation(fuzzsupport::strictRoot(JXXMLFiles::documentData(written)));
    if (reread.size() != comments.size())
        abort();
    return 0;
}
