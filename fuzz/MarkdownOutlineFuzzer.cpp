// Mutated Markdown and tagged rich text for the outline cuts of import and split: no input may crash, hang or
// set off a sanitizer; every entry has a level of at least 1, and escaped heading lines come back without
// their escapes.
#include "FuzzSupport.h"

#include "app/import/PLMOutlineEntries.h"
#include "platform/foundation/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = platform::TextDecoding::stringFromUTF8Data(bytes);
    if (!text)
        return 0;
    bool footnotes = false;
    const QString marked = PLMOutlineEntries::stringWithFootnotesConverted(
        PLMOutlineEntries::stringWithHeadingLinesEscaped(*text), &footnotes);
    platform::MutableAttributedString converted(marked);
    PLMOutlineEntries::restoreEscapedHeadingLines(converted);
    if (converted.string().contains(PLMOutlineEntries::headingEscape())
        && !text->contains(PLMOutlineEntries::headingEscape()))
        abort();
    for (const platform::AttributedString& source :
        {platform::AttributedString(*text), platform::AttributedString(converted)}) {
        for (const PLMOutlineEntry& entry :
            PLMOutlineEntries::entriesFromMarkdownText(source, QStringLiteral("File"), QStringLiteral("Metadata"))) {
            if (entry.level < 1)
                abort();
        }
    }
    for (const bool deletesTitles : {false, true}) {
        for (const PLMOutlineEntry& entry : PLMOutlineEntries::entriesFromOutlineTags(
                 platform::AttributedString(*text), QStringLiteral("File"), deletesTitles)) {
            if (entry.level < 1)
                abort();
        }
    }
    return 0;
}
