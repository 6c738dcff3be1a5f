#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

// Footnote numbers in printed and exported text.
namespace JXAttributedStringFootnoteProcessing {

// The attributes of a footnote marker inserted at range: the font of the character before the range (of
// the first character at the start; the user font for an empty text or a character without font), made
// neither bold nor italic; with useSmallerFont two thirds of its size rounded to a whole point (12 gives 8,
// 11 gives 7, 13 gives 9); with useSuperscript also superscript 1.
JX_EXPORT platform::Attributes footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
    const platform::AttributedString& text, platform::Range range, bool useSuperscript, bool useSmallerFont);

} // namespace JXAttributedStringFootnoteProcessing
