#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/ParagraphStyle.h"

#include <optional>

// Whether two paragraph styles describe the same script element: differences that an RTF round trip, a
// paste or a writing-direction setting bring (natural against left alignment, a line height multiple of 0
// against 1, the default tab interval, the writing direction) do not count. None stands for the default
// paragraph style.
namespace JXScriptParagraphStyleEquality {

PLM_EXPORT bool scriptParagraphStyle_isEqualToParagraphStyle(
    const std::optional<platform::ParagraphStyle>& a, const std::optional<platform::ParagraphStyle>& b);
// The same, natural alignment counting as right when naturalIsRightToLeft (the user's language's direction).
PLM_EXPORT bool scriptParagraphStyle_isEqualToParagraphStyle(const std::optional<platform::ParagraphStyle>& a,
    const std::optional<platform::ParagraphStyle>& b, bool naturalIsRightToLeft);

// The earlier, stricter comparison: equal in full, or equal in the adjusted copies (alignment, indents,
// line heights, spacing and tab stops only), or so once natural alignment meets left or right.
PLM_EXPORT bool oldParagraphStyle_isEqualToParagraphStyle(
    const platform::ParagraphStyle& a, const platform::ParagraphStyle& b);
// A style holding only what the earlier comparison looks at, a line height multiple of 1 stored as 0.
PLM_EXPORT platform::ParagraphStyle paragraphStyleAdjustedForEqualityChecks(const platform::ParagraphStyle& style);

} // namespace JXScriptParagraphStyleEquality
