// Mutated keyword pasteboard data (the property list of keyword archives a drag or copy carries, which another
// program or project may have written): no input may crash, hang or set off a sanitizer, and the keywords read
// come back with the same titles, identifiers and shape when written and read again.
#include "framework/corkboard/PLMKeyword.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

QString shape(const PLMKeywordList& keywords)
{
    QString text;
    for (const PLMKeywordPointer& keyword : keywords)
        text += keyword->title() + u'|' + QString::number(keyword->keywordID()) + u'('
            + shape(keyword->keywordChildren()) + u')';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PLMKeywordList keywords = PLMKeyword::keywordsFromPasteboardData(bytes);
    if (keywords.isEmpty())
        return 0;
    const PLMKeywordList again
        = PLMKeyword::keywordsFromPasteboardData(PLMKeyword::pasteboardDataForKeywords(keywords));
    if (shape(again) != shape(keywords))
        abort();
    return 0;
}
