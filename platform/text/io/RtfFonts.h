#pragma once

#include <QFont>
#include <QString>

// Fonts as RTF names them: a font table entry holds a family name (or, in files of other writers, a
// PostScript name such as "Helvetica-Bold") and a family class; bold and italic are words of their own.
namespace platform {

// The family RTF texts fall back on when they name no font, as the platform's reader does.
inline const QString RtfDefaultFontFamily = QStringLiteral("Helvetica");
inline constexpr double RtfDefaultFontSize = 12.0;

// The font of a font table name, built the one way every reader of this system builds fonts (family,
// point size, weight, italic, capitals), so that fonts read back compare equal to the fonts written.
QFont rtfFont(const QString& name, double pointSize, bool bold, bool italic, QFont::Capitalization capitals);

// The family class word of a font table entry for a family: "froman", "fswiss", "fmodern" or "fnil".
const char* rtfFontFamilyClass(const QString& family);

} // namespace platform
