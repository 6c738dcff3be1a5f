#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// The ordering of program versions: parts compared one by one, runs of digits as numbers and runs of other
// characters as text, so that 3.10 is newer than 3.9, 3.1.2 newer than 3.1 and 3.1b1 older than 3.1.
namespace PLMVersionComparison {

// The class of a character: 0 a decimal digit, 1 anything else (letters and symbols), 2 a separator (the
// period, white space, line breaks and punctuation).
enum CharacterClass { NumberClass = 0, StringClass = 1, SeparatorClass = 2 };

PLM_EXPORT CharacterClass typeOfCharacter(QChar character);
// A version as its parts: runs of digits, runs of string characters and single separators.
PLM_EXPORT QStringList splitVersionString(const QString& version);
// -1 when a is older than b, 0 when they are equal, 1 when a is newer.
PLM_EXPORT int compareVersion_toVersion(const QString& a, const QString& b);

} // namespace PLMVersionComparison
