#pragma once

#include "platform/PlatformExport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Font traits with the platform's mask values (menu items carry them as tags).
enum FontTrait : unsigned {
    ItalicFontMask = 0x00000001,
    BoldFontMask = 0x00000002,
    UnboldFontMask = 0x00000004,
    NonStandardCharacterSetFontMask = 0x00000008,
    NarrowFontMask = 0x00000010,
    ExpandedFontMask = 0x00000020,
    CondensedFontMask = 0x00000040,
    SmallCapsFontMask = 0x00000080,
    PosterFontMask = 0x00000100,
    CompressedFontMask = 0x00000200,
    FixedPitchFontMask = 0x00000400,
    UnitalicFontMask = 0x01000000,
};
using FontTraitMask = unsigned;

// One face of a family: its PostScript name, face name ("Bold Italic"), weight on the platform's scale
// 0..15 (5 regular, 9 bold) and traits.
struct FontFace {
    QString postScriptName;
    QString faceName;
    int weight = 5;
    FontTraitMask traits = 0;
    bool operator==(const FontFace&) const = default;
};

// Fonts as the system uses them, on QFont and fontconfig. A font is a QFont: family, point size, weight,
// italic, stretch and small capitals. A family is available when it is installed or when fontconfig maps it
// to an installed face that is not merely its general fallback (Helvetica -> Nimbus Sans, Times -> Nimbus
// Roman, Courier -> Nimbus Mono PS, Arial -> Liberation Sans); the font keeps the family asked for, so
// stored names survive a round trip.
namespace FontManager {

// The installed families (no fontconfig aliases), sorted, without Qt's "[foundry]" suffixes.
PLM_PLATFORM_EXPORT QStringList availableFontFamilies();
// Exactly an installed family (case-insensitive), not a substitute.
PLM_PLATFORM_EXPORT bool isFamilyInstalled(const QString& family);
// Installed, or an alias fontconfig resolves to another installed face.
PLM_PLATFORM_EXPORT bool isFamilyAvailable(const QString& family);
// The faces of an available family, in the order of their weight then italic.
PLM_PLATFORM_EXPORT QList<FontFace> availableMembersOfFontFamily(const QString& family);

// The font of that name at the size (0 or less: the default size, 12): the name is a PostScript name, a
// full name, a family (its regular face) or "Family-Face" ("Helvetica-Bold"). Nothing when no installed
// or aliased family answers to it.
PLM_PLATFORM_EXPORT std::optional<QFont> fontWithName(const QString& name, double size);
// The face of the family nearest to the traits and weight (0..15; ignored when the traits ask for bold
// or unbold); nothing when the family is not available or has no face with the asked bold and italic.
PLM_PLATFORM_EXPORT std::optional<QFont> fontWithFamily(
    const QString& family, FontTraitMask traits, int weight, double size);

// The family as the font names it (without a "[foundry]" suffix).
PLM_PLATFORM_EXPORT QString familyName(const QFont& font);
// The installed family that draws the font (Nimbus Sans for Helvetica).
PLM_PLATFORM_EXPORT QString drawingFamilyName(const QFont& font);
// Names of the face: for an installed family those of the face file; for an alias family the platform's
// pattern, built from the family ("Helvetica-BoldItalic", "Helvetica Bold Italic").
PLM_PLATFORM_EXPORT QString postScriptName(const QFont& font);
PLM_PLATFORM_EXPORT QString fullName(const QFont& font);
PLM_PLATFORM_EXPORT QString faceName(const QFont& font);
// The outline format of the installed face that draws the font as fontconfig names it: "TrueType" (also
// OpenType with TrueType outlines), "CFF" (OpenType with PostScript outlines), "Type 1" ...; empty for an
// alias family or when fontconfig does not say.
PLM_PLATFORM_EXPORT QString fontFormat(const QFont& font);

PLM_PLATFORM_EXPORT FontTraitMask traits(const QFont& font);
// Weight on the platform's 0..15 scale, and the conversions from and to Qt's 100..900.
PLM_PLATFORM_EXPORT int weight(const QFont& font);
PLM_PLATFORM_EXPORT int platformWeight(int qtWeight);
PLM_PLATFORM_EXPORT int qtWeight(int platformWeight);
// Whether the face that draws the font gives every character the same advance ("i" as wide as "M").
PLM_PLATFORM_EXPORT bool isFixedPitch(const QFont& font);

// Conversions answer the font unchanged when the family has no face for the result (no bold face of a
// script font, for example).
PLM_PLATFORM_EXPORT QFont convertFontToHaveTrait(const QFont& font, FontTraitMask traits);
PLM_PLATFORM_EXPORT QFont convertFontToNotHaveTrait(const QFont& font, FontTraitMask traits);
// Another available family with the nearest face to the font's bold and italic; unchanged when the
// family is not available.
PLM_PLATFORM_EXPORT QFont convertFontToFamily(const QFont& font, const QString& family);
PLM_PLATFORM_EXPORT QFont convertFontToSize(const QFont& font, double size);

// The user's fonts (a size of 0 or less means the default size) and the system font.
PLM_PLATFORM_EXPORT QFont userFont(double size = 0);
PLM_PLATFORM_EXPORT void setUserFont(const QFont& font);
// Unless the user chose one, the fixed-pitch font is the first of the default candidates that is available
// and fixed pitch (the desktop's monospace family, then DejaVu Sans Mono, Liberation Mono, Noto Sans Mono,
// Nimbus Mono PS, Courier), at 11 points.
PLM_PLATFORM_EXPORT QFont userFixedPitchFont(double size = 0);
PLM_PLATFORM_EXPORT QStringList defaultFixedPitchFamilyCandidates();
// The first of the families that is available and fixed pitch; empty when none is.
PLM_PLATFORM_EXPORT QString firstFixedPitchFamily(const QStringList& candidates);
PLM_PLATFORM_EXPORT void setUserFixedPitchFont(const QFont& font);
PLM_PLATFORM_EXPORT QFont systemFont(double size = 0);
PLM_PLATFORM_EXPORT QFont boldSystemFont(double size = 0);

} // namespace FontManager

} // namespace platform
