// Mutated plain files of the folder sync for the bracket markup of inline notes: converting and updating may
// not crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/script/JXInlineNoteBrackets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString plain = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::AttributedString converted
        = JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(plain, {}, true);
    const QString written = JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(converted);
    JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(written, {}, true);
    JXInlineNoteBrackets::attributedStringByUpdatingWithString_convertBracketsToInlineNotes(converted, plain, true);
    return 0;
}
