#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/MutableAttributedString.h"

// Text read from a received file keeps tabs, line, paragraph and page breaks; any other C0 control character
// (a stray byte of a broken list definition, a converter's stand-in for a byte it could not read) shows nothing a
// reader could use and is taken out on import.
namespace JXImportedControlCharacters {

JX_EXPORT bool isStrayControlCharacter(QChar character);
// Removes the stray control characters; answers how many there were.
JX_EXPORT qsizetype removeStrayControlCharacters(platform::MutableAttributedString& text);

} // namespace JXImportedControlCharacters
