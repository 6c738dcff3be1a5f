// Mutated Markdown and MultiMarkdown text for the conversion to rich text (emphasis, underlines, escapes,
// collapsed newlines) under every option set, and back: no input may crash, hang or set off a sanitizer. The
// first byte chooses the options.
#include "FuzzSupport.h"

#include "framework/conversion/JXAttributedStringMarkdown.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const JXMarkdownConversionOptions options = data[0] & 0x3E;
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    platform::MutableAttributedString text(markdown);
    JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(
        text, options, platform::Range(0, text.length()));
    (void)JXAttributedStringMarkdown::markdownStringWithOptions(text, options);
    return 0;
}
