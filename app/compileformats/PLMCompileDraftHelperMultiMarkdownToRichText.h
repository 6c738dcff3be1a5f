#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QStringList>

namespace platform {
class MutableAttributedString;
}

// MultiMarkdown emphasis typed in titles, headers and footers made into formatting, without mistaking the
// underscores of placeholder tags ("<$title_no_spaces>") for emphasis marks.
namespace PLMCompileDraftHelperMultiMarkdownToRichText {

// The placeholders (and placeholder endings) whose underscores are no emphasis.
PLM_EXPORT const QStringList& underscoredVariables();
// Asterisk and underscore emphasis in range become bold, italic (or underline, with the flag) in place;
// newline runs collapse to one.
PLM_EXPORT void convertMultiMarkdownToRichTextIgnoringVariablesInText_range_convertUnderscoresToUnderlines(
    platform::MutableAttributedString& text, platform::Range range, bool convertUnderscoresToUnderlines);
// A converted copy of the whole text; underline follows the user default JXMarkdownConversionSupportsUnderline.
PLM_EXPORT platform::AttributedString attributedStringByConvertingMultiMarkdownToRichTextIgnoringVariablesFromText(
    const platform::AttributedString& text);

} // namespace PLMCompileDraftHelperMultiMarkdownToRichText
