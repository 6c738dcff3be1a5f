/*
 * Converts between Markdown and rich text on copies, leaving the conversion itself to
 * JXMutableAttributedStringMarkdown, which works in place. Each conversion builds a mutable text,
 * runs the converter over its full length and returns the result. The plain Markdown string is the
 * characters of the rich-text conversion. A separate check scans font runs for bold or italic.
 */
#include "framework/conversion/JXAttributedStringMarkdown.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QFont>

using namespace platform;

namespace JXAttributedStringMarkdown {

MutableAttributedString initWithMarkdownString_attributes_options(
    const QString& string, const Attributes& attributes, JXMarkdownConversionOptions options)
{
    // The attributes go on before the conversion, so the converter starts from uniformly
    // attributed text.
    MutableAttributedString text(string, attributes);
    JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(
        text, options, Range(0, text.length()));
    return text;
}

MutableAttributedString attributedStringByConvertingMarkdownToRichTextWithOptions(
    const AttributedString& text, JXMarkdownConversionOptions options)
{
    MutableAttributedString copy(text);
    JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(
        copy, options, Range(0, copy.length()));
    return copy;
}

MutableAttributedString attributedStringByConvertingRichTextToMarkdownWithOptions(
    const AttributedString& text, JXMarkdownConversionOptions options)
{
    MutableAttributedString copy(text);
    JXMutableAttributedStringMarkdown::convertRichTextToMarkdownWithOptions_range(
        copy, options, Range(0, copy.length()));
    return copy;
}

QString markdownStringWithOptions(const AttributedString& text, JXMarkdownConversionOptions options)
{
    return attributedStringByConvertingRichTextToMarkdownWithOptions(text, options).string();
}

bool containsBoldOrItalicsInRange(const AttributedString& text, Range range)
{
    if (range.length == 0)
        return false;
    bool found = false;
    text.enumerateAttribute(
        FontAttributeName, range, EnumerationOption::None, [&](const QVariant& value, Range, bool& stop) {
            // Stretches without a font arrive with an invalid value and count as neither bold nor
            // italic.
            if (!value.isValid())
                return;
            const unsigned traits = FontManager::traits(value.value<QFont>());
            // Either trait is enough, and the first hit ends the enumeration.
            if (traits & (BoldFontMask | ItalicFontMask)) {
                found = true;
                stop = true;
            }
        });
    return found;
}

} // namespace JXAttributedStringMarkdown
