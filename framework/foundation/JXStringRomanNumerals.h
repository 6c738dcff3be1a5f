#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// Numbers written as roman numerals, letters and footnote symbols, for page, list and note numbering.
// May run on any thread.
namespace JXStringRomanNumerals {

// Lower-case roman numerals without an upper limit (4000 gives "mmmm"); empty below 1.
JX_EXPORT QString romanNumeralsFromInteger(qint64 number);
// The value of the text read as roman numerals in either case; other characters are skipped.
JX_EXPORT qint64 romanNumeralIntegerValue(const QString& text);
// a ... z, then aa ... zz, aaa ...; empty below 1.
JX_EXPORT QString alphabeticNumberFromInteger(qint64 number);
// The Chicago sequence: *, dagger, double dagger, section sign, then each doubled, tripled ...; empty below 1.
JX_EXPORT QString chicagoFootnoteMarkerFromInteger(qint64 number);

} // namespace JXStringRomanNumerals
