#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>

// Operations on attributed text that answer new text or facts about it, keeping every untouched character's
// attributes. Positions count UTF-16 code units. Every function may run on any thread on text that thread
// owns.
namespace JXAttributedStringUtilities {

using platform::AttributedString;
using platform::Range;
using platform::StringCompareOptions;

// The pieces between occurrences of separator (exact search). A separator at the very end adds no empty
// last piece; one at the start or two in a row give empty pieces; an empty text gives no pieces.
JX_EXPORT QList<AttributedString> componentsSeparatedByString(const AttributedString& text, const QString& separator);
JX_EXPORT QList<Range> rangesSeparatedByString(const AttributedString& text, const QString& separator);

// A copy with the occurrences of target in range replaced; each replacement takes the attributes of the
// first character it replaces.
JX_EXPORT AttributedString attributedStringByReplacingOccurrencesOfString_withString_options_range(
    const AttributedString& text, const QString& target, const QString& replacement, StringCompareOptions options,
    Range range);
JX_EXPORT AttributedString attributedStringByReplacingOccurrencesOfString_withString(
    const AttributedString& text, const QString& target, const QString& replacement);

// The plain string with each attachment (each run of one attachment object) replaced by placeholder.
JX_EXPORT QString stringWithAttachmentsRepresentedByString(const AttributedString& text, const QString& placeholder);

} // namespace JXAttributedStringUtilities
