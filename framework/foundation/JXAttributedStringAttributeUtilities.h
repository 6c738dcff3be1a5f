#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

// Questions about the attributes of text over ranges, and two small edits. A run of an attribute is the
// longest stretch of one value (or of its absence) within the range asked about.
namespace JXAttributedStringAttributeUtilities {

using platform::AttributedString;
using platform::Range;

// Pseudo-attributes of the multiple-attribute enumeration: the run's font size (0 without a font) and whether
// its font is fixed-pitch.
inline const QString JXFontSizeAttribute = QStringLiteral("JXFontSizeAttribute");
inline const QString JXMonospaceFontAttribute = QStringLiteral("JXMonospaceFontAttribute");

// True when some run of the attribute in range (inside the text) has a value.
JX_EXPORT bool attribute_existsInRange(const AttributedString& text, const QString& name, Range range);
// The first value in range (clipped to the text) and its run; an invalid value and not found when none.
JX_EXPORT QVariant firstAttribute_inRange_effectiveRange(
    const AttributedString& text, const QString& name, Range range, Range* effectiveRange);
// The first value found in the ranges, searched in their order.
JX_EXPORT QVariant firstAttribute_inRanges(
    const AttributedString& text, const QString& name, const QList<Range>& ranges);
// The last value in range and its run; without a value the run examined last (the one at the range's start),
// or not found for an empty range.
JX_EXPORT QVariant lastAttribute_inRange_effectiveRange(
    const AttributedString& text, const QString& name, Range range, Range* effectiveRange);
// The value of every run in range that has one, in text order.
JX_EXPORT QVariantList valuesForAttribute_inRange(const AttributedString& text, const QString& name, Range range);
// The values over several ranges, each with its whole run in the text.
JX_EXPORT QVariantList valuesForAttributes_inRanges_effectiveRanges(
    const AttributedString& text, const QString& name, const QList<Range>& ranges, QList<Range>* effectiveRanges);
// The values whose runs lie inside the ranges (a value with a run outside them, after one inside, is dropped).
JX_EXPORT QVariantList valuesForAttribute_existingOnlyInRanges(
    const AttributedString& text, const QString& name, const QList<Range>& ranges);

// Calls the block for each stretch of range over which all the named attributes (and pseudo-attributes)
// stay the same, with those attributes only. The block may edit the text within the stretch it was given
// (through the mutable text it holds): the walk keeps step. Reverse in options walks from the end.
using MultipleAttributesBlock = std::function<void(const platform::Attributes& attributes, Range range, bool& stop)>;
JX_EXPORT void jxEnumerateMultipleAttributes_inRange_options_usingBlock(const AttributedString& text,
    const QStringList& names, Range range, platform::EnumerationOptions options, const MultipleAttributesBlock& block);

// True when a paragraph style of the text has a header level above 0.
JX_EXPORT bool containsHeaderLevels(const AttributedString& text);
// The alignment code (0 left ... 4 natural) covering most characters; a run without a paragraph style counts
// as left; on a tie the first to reach the count wins; natural for an empty text.
JX_EXPORT int mostCommonTextAlignment(const AttributedString& text);
// The point size covering most characters (a run without a font counts as 12); 12 for an empty text.
JX_EXPORT double mostCommonFontSize(const AttributedString& text);
// Whether the most common size in range equals size; the characters at that size, those at the most common
// size and whether the range mixes sizes through the out-parameters (each may be nullptr).
JX_EXPORT bool mostCommonFontSizeInRange_matchesSize_matchFrequency_mostCommonFrequency_rangeContainsMultipleFontSizes(
    const AttributedString& text, Range range, double size, qsizetype* matchFrequency, qsizetype* mostCommonFrequency,
    bool* rangeContainsMultipleFontSizes);

} // namespace JXAttributedStringAttributeUtilities

namespace JXMutableAttributedStringAttributeUtilities {

// Replaces range with the string carrying exactly the attributes.
JX_EXPORT void replaceCharactersInRange_withAttributedStringWithString_attributes(
    platform::MutableAttributedString& text, platform::Range range, const QString& string,
    const platform::Attributes& attributes);
// Makes every web address the link detector finds a link to it, in one edit.
JX_EXPORT void detectLinks(platform::MutableAttributedString& text);

} // namespace JXMutableAttributedStringAttributeUtilities
