#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QUrl>

// One run of the outside MultiMarkdown converter over a text, read back as rich text.
namespace PLMMultiMarkdownConverterRun {

// The text converted; without a converter, or when its output cannot be read as HTML, the text itself.
PLM_EXPORT platform::AttributedString convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(
    const platform::AttributedString& text, const QUrl& baseURL = {});
// The converter's HTML read as rich text: paragraphs, bold, italic, underline, links and heading levels.
PLM_EXPORT platform::AttributedString attributedStringFromHTML(const QString& html, const QUrl& baseURL = {});

} // namespace PLMMultiMarkdownConverterRun
