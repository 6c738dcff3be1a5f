#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QUrl>

// One run of the outside MultiMarkdown converter over a text, read back as rich text.
namespace PLMMultiMarkdownConverterRun {

// The text converted; without a converter, or when its output cannot be read as HTML, the text itself.
PLM_EXPORT platform::AttributedString convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(
    const platform::AttributedString& text, const QUrl& baseURL = {});
// The converter's HTML read as rich text through the platform's HTML reader (pictures found through the
// base URL); the fallback when it cannot be read.
PLM_EXPORT platform::AttributedString attributedStringFromHTML(
    const QString& html, const QUrl& baseURL, const platform::AttributedString& fallback);
// The file URL of the program's style sheet "mmd_conversion.css" that converted pages link.
PLM_EXPORT QUrl conversionStyleSheetURL();

} // namespace PLMMultiMarkdownConverterRun
