#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// A piece of rich text as markup to paste into a web form, a blog editor or a forum: full HTML (a fragment
// without head or body), basic HTML with p elements or br line breaks, and BBCode. Text marked with
// JXPreserveFormattingAttributeName goes into the HTML forms verbatim. The text itself never changes.
namespace JXAttributedStringHTMLCopy {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// The HTML writer's document attributes for copying: UTF-8, two spaces a nesting level, no doctype, XML
// declaration, html, head, body or font elements.
JX_EXPORT QVariantMap HTMLAttributesForCopying();
// A copy without single empty lines: of each run of empty lines the first, third ... go, the second,
// fourth ... stay.
JX_EXPORT MutableAttributedString attributedStringWithoutEmptyLines(const AttributedString& text);
// Full HTML of the text without empty lines; nothing when the writer gives no data. Item and comment links
// lose their links.
JX_EXPORT std::optional<QString> HTMLStringForCopying(const AttributedString& text);
// One p element a paragraph (alignment as a style), spans for sizes (percent of the most common size) and
// colours, strong, em and links.
JX_EXPORT QString basicHTMLStringUsingPForCopying(const AttributedString& text);
// Paragraphs ended by "<br>", centred ones in center elements, colours as font elements.
JX_EXPORT QString basicHTMLStringUsingBrForCopying(const AttributedString& text);
// The inline HTML of one paragraph (without its terminator): spans with sizes and colours, or font colour
// elements without spans; elements open and close run by run and so may overlap.
JX_EXPORT QString basicHTMLParagraphStringIncludingSpanElements_baseFontSize(
    const AttributedString& paragraph, bool includeSpanElements, double baseFontSize);
// The plain text of the range escaped for HTML; preserve-formatting text verbatim.
JX_EXPORT QString cleanedHTMLSubstringFromRange(const AttributedString& text, Range range);
// BBCode: [b], [i], [u], [s], [color], [url] around the formatted words (spaces outside), [code] blocks for
// Menlo and Monaco paragraphs and [quote] blocks for evenly indented ones.
JX_EXPORT QString BBCodeStringForCopying(const AttributedString& text);

} // namespace JXAttributedStringHTMLCopy
