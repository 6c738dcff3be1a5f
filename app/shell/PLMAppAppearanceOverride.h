#pragma once

#include "app/PlumenerExport.h"

#include <QPalette>
#include <QString>

// The application-wide light or dark appearance the user may force over the desktop's. The desktop's colour
// scheme cannot be set from here, so a forced appearance installs the program's own palette (on the Fusion
// style); following the system puts back the style and palette the desktop gave.
//
// "PLMAppearanceOverride" keeps the choice: 1 dark, 2 light, no key to follow the system.
namespace PLMAppAppearanceOverride {

enum class Appearance { System = 0, Dark = 1, Light = 2 };

PLM_EXPORT QPalette darkPalette();
PLM_EXPORT QPalette lightPalette();

// Installs the appearance (System restores the desktop's); the preference is left as it is.
PLM_EXPORT void apply(Appearance appearance);
// The appearance installed by apply (System until one is forced).
PLM_EXPORT Appearance forcedAppearance();
// Whether the application shows the dark appearance (its window colour is dark).
PLM_EXPORT bool applicationIsDark();

// The menu's choice by tag: 1 dark, 2 light, anything else (tag 0) follows the system and removes the key.
PLM_EXPORT void changeAppAppearance(qint64 tag);
// At launch: a stored value below 2 forces dark, any other light; no key leaves the desktop's appearance.
PLM_EXPORT void restoreOverriddenAppearanceIfNecessary();
// A theme asks for "light" or "dark" (an empty name follows the system). Nothing changes when the
// application already shows it; otherwise the system is followed and, when that does not show it either, it
// is forced and stored.
PLM_EXPORT void ensureAppAppearance(const QString& name);

} // namespace PLMAppAppearanceOverride
