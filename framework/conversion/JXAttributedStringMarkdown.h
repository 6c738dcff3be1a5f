#pragma once

#include "framework/AppKitExport.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

// Converted copies of a text (Markdown emphasis and rich-text formatting); the text itself never changes.
namespace JXAttributedStringMarkdown {

using platform::AttributedString;
using platform::MutableAttributedString;

// The string with the attributes on every character, converted from Markdown to rich text.
JX_EXPORT MutableAttributedString initWithMarkdownString_attributes_options(
    const QString& string, const platform::Attributes& attributes, JXMarkdownConversionOptions options);
JX_EXPORT MutableAttributedString attributedStringByConvertingMarkdownToRichTextWithOptions(
    const AttributedString& text, JXMarkdownConversionOptions options);
JX_EXPORT MutableAttributedString attributedStringByConvertingRichTextToMarkdownWithOptions(
    const AttributedString& text, JXMarkdownConversionOptions options);
// The characters of a copy converted from rich text to Markdown.
JX_EXPORT QString markdownStringWithOptions(const AttributedString& text, JXMarkdownConversionOptions options);
// True when some font run inside range is bold or italic.
JX_EXPORT bool containsBoldOrItalicsInRange(const AttributedString& text, platform::Range range);

} // namespace JXAttributedStringMarkdown
