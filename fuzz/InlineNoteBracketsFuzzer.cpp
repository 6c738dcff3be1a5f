// Mutated plain files of the folder sync for the bracket markup of inline notes: converting and updating may
// not crash, hang or set off a sanitizer, and converted notes written again read back to the same text.
#include "FuzzSupport.h"

#include "app/script/JXInlineNoteBrackets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString plain = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::AttributedString converted
        = JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(plain, {}, true);
    const QString written = JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(converted);
    const platform::AttributedString reread
        = JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(written, {}, true);
    if (reread.string() != converted.string())
        abort();
    JXInlineNoteBrackets::attributedStringByUpdatingWithString_convertBracketsToInlineNotes(converted, plain, true);
    return 0;
}
