#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QString>

namespace platform {
class AttributedString;
}

// Widening a selection to whole words or to the whitespace around it.
namespace JXStringWordRange {

// The range widened to the words a double click at its start and at its end select (the end only when a
// letter or digit stands there).
JX_EXPORT platform::Range wordRangeForRange(const QString& text, platform::Range range);
// The range widened backwards to just after the whitespace before it and forwards to the whitespace after
// it (or the text's end).
JX_EXPORT platform::Range rangeUpToSurroundingWhitespaceForRange(const QString& text, platform::Range range);

} // namespace JXStringWordRange

namespace JXAttributedStringWordRange {

JX_EXPORT platform::Range wordRangeForRange(const platform::AttributedString& text, platform::Range range);

} // namespace JXAttributedStringWordRange
