/*
 * Answers questions about the styling of a text by walking its attribute runs. The style-ID
 * queries stop at the first match, while the share queries clamp the range, take half of its
 * non-whitespace length and compare it with the length of the runs that carry a trait or
 * attribute. Whitespace counts on neither side, so a bold space cannot tip a result. Nothing is
 * kept between calls and the text is not changed.
 */
#include "JXAttributedStringStyleMethods.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"

#include <QFont>

using platform::AttributedString;
using platform::Range;

namespace JXAttributedStringStyleMethods {

namespace stylesummaries {

qsizetype nonWhitespaceLength(const AttributedString& text, Range range)
{
    return JXStringUtilities::lengthWithoutWhitespaceForRange(text.string(), range);
}

// A value that counts as carrying the attribute: anything but a number equal to 0.
bool isSetValue(const QVariant& value)
{
    if (!value.isValid())
        return false;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // The string "0" also converts to a number, so strings are excluded here and count as set; an
    // integer 0 or a false boolean does not.
    const bool numeric = value.typeId() != QMetaType::QString && isNumber;
    return !(numeric && number == 0);
}

bool containsValue(const AttributedString& text, const QString& name, const QString& uuid)
{
    bool found = false;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
        // An invalid value turns into an empty string, so without the second test an empty UUID
        // would match it.
        if (value.toString() == uuid && !uuid.isEmpty())
            found = stop = true;
    });
    return found;
}

} // namespace stylesummaries

using namespace stylesummaries;

bool containsStyles(const AttributedString& text)
{
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Attributes& attributes = text.runAttributes(run);
        if (attributes.contains(JXParagraphStyleIDAttributeName)
            || attributes.contains(JXCharacterStyleIDAttributeName))
            return true;
    }
    return false;
}

bool containsStyleWithID_type(const AttributedString& text, const QString& uuid, int kind)
{
    if (kind != 2 && containsValue(text, JXParagraphStyleIDAttributeName, uuid))
        return true;
    return kind != 1 && containsValue(text, JXCharacterStyleIDAttributeName, uuid);
}

void getFontTraitInfoForRange_hasBold_hasItalic_isMajorityBold_isMajorityItalic(const AttributedString& text,
    Range range, bool* hasBold, bool* hasItalic, bool* isMajorityBold, bool* isMajorityItalic)
{
    range = clampRange(range, text.length());
    // Integer division: of 5 characters half is 2, so 3 bold ones are a majority; of 6, it takes
    // 4. An empty range leaves all four flags false.
    const qsizetype half = nonWhitespaceLength(text, range) / 2;
    qsizetype bold = 0;
    qsizetype italic = 0;
    text.enumerateAttribute(platform::FontAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
        if (!value.isValid())
            return;
        const platform::FontTraitMask traits = platform::FontManager::traits(value.value<QFont>());
        // Characters are counted only for runs that need it; a bold italic run adds to both sums.
        const qsizetype counted
            = (traits & (platform::BoldFontMask | platform::ItalicFontMask)) ? nonWhitespaceLength(text, run) : 0;
        if (traits & platform::BoldFontMask)
            bold += counted;
        if (traits & platform::ItalicFontMask)
            italic += counted;
    });
    if (hasBold)
        *hasBold = bold != 0;
    if (hasItalic)
        *hasItalic = italic != 0;
    if (isMajorityBold)
        *isMajorityBold = bold > half;
    if (isMajorityItalic)
        *isMajorityItalic = italic > half;
}

QStringList minorityAttributeNamesFromAttributeNames_inRange(
    const AttributedString& text, const QStringList& names, Range range)
{
    range = clampRange(range, text.length());
    const qsizetype half = nonWhitespaceLength(text, range) / 2;
    QStringList minority;
    for (const QString& name : names) {
        qsizetype count = 0;
        text.enumerateAttribute(name, range, {}, [&](const QVariant& value, Range run, bool&) {
            if (isSetValue(value))
                count += nonWhitespaceLength(text, run);
        });
        // With 10 characters half is 5, so 4 make a minority and 5 do not. Below 4 characters half
        // is at most 1 and no name qualifies.
        if (count > 0 && count < half)
            minority.append(name);
    }
    return minority;
}

} // namespace JXAttributedStringStyleMethods
