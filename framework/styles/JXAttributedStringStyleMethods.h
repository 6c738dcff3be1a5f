#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QString>
#include <QStringList>

namespace platform {
class AttributedString;
}

// Summaries of styled text that applying and making styles need: whether it carries styles, and which
// font traits and attributes a range holds and in what share of its non-whitespace characters.
namespace JXAttributedStringStyleMethods {

// Whether any run carries a paragraph or character style ID.
JX_EXPORT bool containsStyles(const platform::AttributedString& text);
// Whether a run carries the UUID: kind 1 looks at paragraph style IDs only, kind 2 at character style IDs
// only, any other kind at both.
JX_EXPORT bool containsStyleWithID_type(const platform::AttributedString& text, const QString& uuid, int kind);
// Whether some non-whitespace characters of the range are bold (italic), and whether more than half of
// them (rounded down) are. Each out-flag may be null.
JX_EXPORT void getFontTraitInfoForRange_hasBold_hasItalic_isMajorityBold_isMajorityItalic(
    const platform::AttributedString& text, platform::Range range, bool* hasBold, bool* hasItalic, bool* isMajorityBold,
    bool* isMajorityItalic);
// The names that some but fewer than half (rounded down) of the range's non-whitespace characters carry
// with a value other than the number 0.
JX_EXPORT QStringList minorityAttributeNamesFromAttributeNames_inRange(
    const platform::AttributedString& text, const QStringList& names, platform::Range range);

} // namespace JXAttributedStringStyleMethods
