#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// Footnote and endnote numbers as the text of their markers and labels.
namespace JXStringAttributedStringAdditions {

// The number in one of six formats: 0 arabic ("%ld", so 0 and negative numbers are written as they are),
// 1 lower-case letters (a ... z, aa ...), 2 upper-case letters, 3 lower-case roman numerals, 4 upper-case
// roman numerals, 5 Chicago symbols (*, dagger, double dagger, section sign, then doubled ...). Every other
// style is arabic. The letter, roman and symbol formats are empty below 1. Never fails.
JX_EXPORT QString stringFromInteger_footnoteStyle(qint64 number, quint64 style);

} // namespace JXStringAttributedStringAdditions
