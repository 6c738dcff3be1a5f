#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

namespace platform {
class AttributedString;
class MutableAttributedString;
} // namespace platform

// Preparing compiled or joined text for plain output: notes taken out, or written into the text where a
// printed page can show them.
namespace PLMSimplePrintingText {

// Deletes inline annotations and unlinks margin comments (their text stays); linked footnotes stay.
PLM_EXPORT void removeCommentsAndAnnotations(platform::MutableAttributedString& text);
// The range without leading and trailing white space and line breaks; the range itself when it holds
// nothing else.
PLM_EXPORT platform::Range plmRangeWithoutSurroundingWhitespaceForRange(
    const platform::AttributedString& text, platform::Range range);
// Annotations in coloured brackets, comments in brackets after their passage on the comment's colour, and
// footnotes numbered ("[^n]" for plain text, superscript numbers otherwise) with their texts listed at the end.
PLM_EXPORT void convertForSimplePrintingForPlainText(platform::MutableAttributedString& text, bool forPlainText);

} // namespace PLMSimplePrintingText
