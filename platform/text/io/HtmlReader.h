#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/AttributedString.h"

#include <QFont>
#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// Reads an HTML page or fragment into attributed text, through libxml2's forgiving HTML parser (no network).
// - Paragraphs end with "\n" (the last one with none); "<br>" is a line separator (U+2028). White space
//   collapses as in a browser, except inside "<pre>".
// - b/strong bold, i/em/cite italic, u/ins underline, s/strike/del strikethrough, sup/sub superscript,
//   code/kbd/tt/samp a fixed-pitch font, "<a href>" a link (item and comment links stay strings, other
//   links are URLs resolved against the base URL).
// - h1..h6 are bold, larger and carry their header level in the paragraph style; blockquote indents.
// - ul/ol become text lists (nested lists nest), each item starting with "\t" marker "\t"; ol keeps its
//   "start". Tables become text tables whose cells (colspan and rowspan kept) end with their own "\n".
// - "<img src>" resolved against the base URL and read from a local file becomes an attachment holding the
//   picture's file; a picture that cannot be read is left out.
// The base font is the user font unless given. Answers nothing when the text holds no HTML document.
class PLM_PLATFORM_EXPORT HtmlReader {
public:
    static std::optional<AttributedString> read(
        const QString& html, const QUrl& baseURL = {}, const std::optional<QFont>& baseFont = std::nullopt);
};

} // namespace platform
