#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

// The desktop's interface colours that the system derives its own from, read from the application's
// palette (QPalette) of the active colour group, so they follow the desktop's theme.
namespace platform {

// The accent of controls: the palette's highlight.
PLM_PLATFORM_EXPORT QColor controlAccentColor();
// The fill of selected rows and items with the keyboard focus: the palette's highlight.
PLM_PLATFORM_EXPORT QColor alternateSelectedControlColor();
// The colour of text on the desktop's text backgrounds: the palette's text.
PLM_PLATFORM_EXPORT QColor textColor();

// The semantic label colours: the palette's window text at full opacity (label) and at 55 %, 26 % and 10 %
// (secondary, tertiary, quaternary), resolved against the given palette (a view's) or the application's.
PLM_PLATFORM_EXPORT QColor labelColor(const QPalette& palette);
PLM_PLATFORM_EXPORT QColor labelColor();
PLM_PLATFORM_EXPORT QColor secondaryLabelColor(const QPalette& palette);
PLM_PLATFORM_EXPORT QColor tertiaryLabelColor(const QPalette& palette);
PLM_PLATFORM_EXPORT QColor tertiaryLabelColor();
PLM_PLATFORM_EXPORT QColor quaternaryLabelColor(const QPalette& palette);
// The window's background (the palette's window) and the background of controls such as text fields (its
// base).
PLM_PLATFORM_EXPORT QColor windowBackgroundColor(const QPalette& palette);
PLM_PLATFORM_EXPORT QColor controlBackgroundColor(const QPalette& palette);

// Dynamic colours that preferences store by role ("system:textBackground") and that are read from the
// application's palette each time, so they follow the appearance: "text" (text), "textBackground" (base),
// "windowBackground" (window), "selectedTextBackground" (highlight), "link" (link), "controlAccent"
// (highlight), "textInsertionPoint" (text) and "invisibleCharacters" (the accent blended 20 % towards
// white). Invalid for any other role.
PLM_PLATFORM_EXPORT QColor systemColorForRole(const QString& role);
PLM_PLATFORM_EXPORT const QStringList& systemColorRoles();
// The stored form of a role, "system:" followed by it, and back (empty when the text names no role).
PLM_PLATFORM_EXPORT QString systemColorReference(const QString& role);
PLM_PLATFORM_EXPORT QString systemColorRoleFromReference(const QString& reference);

} // namespace platform
