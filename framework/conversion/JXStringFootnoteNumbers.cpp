/*
 * Picks the number converter for a footnote style code and settles the letter case of its result.
 */
#include "framework/conversion/JXStringFootnoteNumbers.h"

#include "framework/foundation/JXStringRomanNumerals.h"

namespace JXStringAttributedStringAdditions {

QString stringFromInteger_footnoteStyle(qint64 number, quint64 style)
{
    switch (style) {
    case 1:
        return JXStringRomanNumerals::alphabeticNumberFromInteger(number);
    case 2:
        return JXStringRomanNumerals::alphabeticNumberFromInteger(number).toUpper();
    case 3:
        // Both roman styles force the case, so they do not depend on the one the converter answers
        // in: 4 gives "iv" here and "IV" below.
        return JXStringRomanNumerals::romanNumeralsFromInteger(number).toLower();
    case 4:
        return JXStringRomanNumerals::romanNumeralsFromInteger(number).toUpper();
    case 5:
        return JXStringRomanNumerals::chicagoFootnoteMarkerFromInteger(number);
    default:
        return QString::number(number);
    }
}

} // namespace JXStringAttributedStringAdditions
