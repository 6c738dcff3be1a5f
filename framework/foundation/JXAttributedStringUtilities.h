#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// Copies with every run's text upper- or lower-cased (full case mapping, so a run may grow: "ß" gives "SS"),
// each run keeping its attributes.
JX_EXPORT AttributedString uppercaseAttributedString(const AttributedString& text);
JX_EXPORT AttributedString lowercaseAttributedString(const AttributedString& text);

// The scale of faked small capitals: their size as a fraction of the run's font size.
inline constexpr double JXDefaultSmallCapsLowercaseScale = 0.75;
// A copy in small capitals: with allowTypographical, each run's font turned to its small-capitals form;
// otherwise (or where a font has no such form) faked: lower-case letters become capitals in the run's font
// scaled by scale, everything else keeps the run's font. A run without a font uses the user's font.
JX_EXPORT AttributedString smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(
    const AttributedString& text, double scale, bool allowTypographical);
JX_EXPORT AttributedString smallCapsAttributedStringAllowingTypographicalSmallCaps(
    const AttributedString& text, bool allowTypographical);
// True when the text is exactly what faking small capitals with this scale makes of some text.
JX_EXPORT bool isFakedSmallCapsWithLowercaseScale(const AttributedString& text, double scale);

// Whether two runs' attributes look the same for a purpose: with or without the paragraph attributes
// (paragraph style, keep-with-next) and the character attributes, only the named attributes when names is
// given, and comparing fonts by family and/or size only. Paragraph styles compare in their RTF form with
// lists and tab stops compared apart; an underline or strikethrough colour equal to the text colour (black
// without one) counts as no colour.
JX_EXPORT bool
attributes_areEqualToAttributes_includeParagraphAttributes_includeCharacterAttributes_onlyCheckAttributeNames_checkFontFamily_checkFontSize(
    const platform::Attributes& first, const platform::Attributes& second, bool includeParagraphAttributes,
    bool includeCharacterAttributes, const QStringList* names, bool checkFontFamily, bool checkFontSize);
JX_EXPORT bool attributes_areEqualToAttributes(const platform::Attributes& first, const platform::Attributes& second);

} // namespace JXAttributedStringUtilities
