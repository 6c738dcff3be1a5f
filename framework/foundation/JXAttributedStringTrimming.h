#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/text/AttributedString.h"

// Trimmed copies of attributed text.
namespace JXAttributedStringTrimming {

// From the first to the last character not in the set; empty when every character is in it.
JX_EXPORT platform::AttributedString attributedStringByTrimmingCharactersInSet(
    const platform::AttributedString& text, const platform::CharacterSet& set);
JX_EXPORT platform::AttributedString attributedStringByTrimmingWhitespace(const platform::AttributedString& text);
// Without white space and line breaks at the end; a text of nothing but white space comes back whole.
JX_EXPORT platform::AttributedString attributedStringByTrimmingTrailingWhitespace(
    const platform::AttributedString& text);

} // namespace JXAttributedStringTrimming
