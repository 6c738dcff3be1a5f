#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QVariantMap>

namespace platform {

// Writes attributed text as an HTML document (the document type "NSHTML"): HTML 4.01 Strict, or XHTML 1.0
// Strict when a list of excluded elements is given that does not name "XML".
// - A "<style>" of paragraph and span classes (p.p1, li.li1, span.s1, td.td1 ...) carries fonts, sizes,
//   colours, alignment, indents and spacing; bold and italic are b and i, underline and strikethrough
//   text-decoration, links "<a href>", lists ol/ul with each nested list inside its item, tables with
//   colspan, rowspan and cell colours. Attachments are left out; an empty paragraph is "<p><br></p>"; a
//   paragraph of nothing but attachments marked with HorizontalRuleAttributeName is "<hr>".
// - Text escapes only "&", "<" and ">", so braces, backslashes and double quotes that callers put into
//   the text as markers come out unchanged. Characters the character encoding cannot hold are numeric
//   character references.
// Document attributes read: "CharacterEncoding" (1 ASCII, 4 UTF-8 (default), 5 Latin-1, 12 Windows-1252),
// "NSTitleDocumentAttribute", "ExcludedElements" (names compared without case: "doctype", "xml", "html",
// "head", "body" leave those parts out; "style" puts the CSS into style attributes, as does leaving out the
// head; "span" leaves out spans, "font" font elements, "u" and "s" their elements; without
// "Apple-converted-space" in a given list, runs of spaces are kept with no-break spaces) and "PrefixSpaces"
// (the indent per nesting level of block elements).
class PLM_PLATFORM_EXPORT HtmlWriter {
public:
    // Marks a picture that only draws a horizontal rule (true), so that HTML gets its own rule in its place.
    static inline const QString HorizontalRuleAttributeName = QStringLiteral("PLMHorizontalRule");

    static QByteArray write(const AttributedString& text, Range range, const QVariantMap& documentAttributes = {});
    static QByteArray write(const AttributedString& text, const QVariantMap& documentAttributes = {})
    {
        return write(text, Range(0, text.length()), documentAttributes);
    }
};

} // namespace platform
