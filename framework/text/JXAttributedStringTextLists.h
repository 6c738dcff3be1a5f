#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <memory>
#include <optional>

namespace platform {
class TextList;
}

// Nested text lists of attributed text: comparing list formats, the deepest nesting at a place, and a copy
// of a range whose list items take new list formats with rebuilt markers. A list item is a paragraph whose
// paragraph style has text lists (outermost first); its marker is the text "\t<marker>\t" at its start.
namespace JXAttributedStringTextLists {

using TextLists = QList<std::shared_ptr<platform::TextList>>;

// The same lists, or as many lists with equal marker formats and options level by level.
JX_EXPORT bool textLists_isEqualToTextLists(const TextLists& first, const TextLists& second);

// The lists of the most deeply nested item of the list around the range's location; none when the
// paragraph there is no list item.
JX_EXPORT TextLists deepestTextListsForRange(const platform::AttributedString& text, platform::Range range);

// A copy of the text over the range in which every list item of its whole paragraphs takes the lists (cut
// to the depth it had) with its marker rebuilt for the new format; paragraphs in no list stay out of lists.
// The range is widened back to its first paragraph's start and cut to end at the start of a paragraph it
// ends inside; a range that starts inside a paragraph gives the text from that paragraph's start. None
// when no paragraph of the range is a list item.
JX_EXPORT std::optional<platform::AttributedString> attributedStringByUpdatingTextListsInRange_withTextLists(
    const platform::AttributedString& text, platform::Range range, const TextLists& lists);

} // namespace JXAttributedStringTextLists
