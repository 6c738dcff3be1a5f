#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <utility>
#include <vector>

// Many small edits of a long text made as one: the stretch from the first to the last edit is built anew and
// put in with a single replacement, so the text after each edit is not moved again and again.
namespace JXBatchedTextEdits {

using Replacement = std::pair<platform::Range, platform::AttributedString>;

// The replacements must be in text order and must not overlap (ranges refer to the text as it is).
JX_EXPORT void replaceRanges(platform::MutableAttributedString& text, const std::vector<Replacement>& replacements);
// The same for a caller that holds no reference to the text's string(): a plain text takes the rebuilt text as it
// is (MutableAttributedString::adoptAttributedString) rather than copying its runs one by one.
JX_EXPORT void replaceRangesAdoptingRebuiltText(
    platform::MutableAttributedString& text, const std::vector<Replacement>& replacements);
JX_EXPORT void deleteRanges(platform::MutableAttributedString& text, const std::vector<platform::Range>& ranges);
// Inserts the string at each position (ascending), with the attributes of the character before it.
JX_EXPORT void insertAtPositions(
    platform::MutableAttributedString& text, const std::vector<qsizetype>& positions, const QString& string);

} // namespace JXBatchedTextEdits
