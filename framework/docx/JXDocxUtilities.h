#pragma once

#include "framework/AppKitExport.h"

#include <QFont>
#include <QString>
#include <optional>

// Small helpers of DOCX writing and reading.

// The Unicode text of a Symbol or Wingdings character code, given as four upper-case hexadecimal digits
// of the private-use range ("F041"); nothing for a code without an entry or written otherwise.
JX_EXPORT std::optional<QString> JXDocxUnicodeStringForSymbolCode(const QString& code);
JX_EXPORT std::optional<QString> JXDocxUnicodeStringForWingdingsCode(const QString& code);

// The height of a single line of the font as the text system lays it out (the user font at its default
// size when there is none).
JX_EXPORT double JXDocxDefaultLineHeightForFont(const std::optional<QFont>& font);

namespace JXFileManagerDocxUtilities {
// The path itself when nothing is there, else the first free variant with "-" and a number before the
// extension (test.docx, test-1.docx, test-2.docx ...).
JX_EXPORT QString docxUniquePathForPath(const QString& path);
// The same with another separator; an empty one also drops trailing digits and punctuation of the name.
JX_EXPORT QString docxUniquePathForPath_numberSeparator(const QString& path, const QString& separator);
} // namespace JXFileManagerDocxUtilities
