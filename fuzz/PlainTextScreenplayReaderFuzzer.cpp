// Mutated plain-text screenplays (typed in any editor, indented with spaces and tabs) for the reader that
// imports them as scripts, whole and split at the scene headings: no input may crash, hang or set off a
// sanitizer, and every element found has its type.
#include "FuzzSupport.h"

#include "framework/conversion/JXPlainTextScreenplay.h"
#include "platform/foundation/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace JXAttributedStringPlainTextScreenplay;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // As the import decodes it.
    const QString text = platform::TextDecoding::stringFromUTF8Data(bytes).value_or(
        platform::TextDecoding::stringFromMacRomanData(bytes));
    static const ScriptElementAttributes attributes = defaultPlainTextScreenplayElementAttributes();
    qsizetype left = 0;
    qsizetype right = 0;
    (void)screenplayLinesInfoFromString_leftMostLevel_rightMostLevel(text, &left, &right);
    for (const ScreenplayElement& element : screenplayLinesAndElementTypesFromString(text)) {
        if (element.type.isEmpty())
            abort();
    }
    (void)initWithPlainTextScreenplayString_scriptElementAttributes(text, attributes);
    (void)scriptComponentTextsFromPlainTextScreenplayString_scriptElementAttributes_separatedByElement(
        text, attributes, JXPlainTextScreenplaySceneHeading);
    return 0;
}
