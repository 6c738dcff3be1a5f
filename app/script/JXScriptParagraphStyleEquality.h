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

} // namespace JXScriptParagraphStyleEquality
