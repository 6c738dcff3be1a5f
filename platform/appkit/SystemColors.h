#pragma once

#include "platform/PlatformExport.h"

#include <QColor>

// The desktop's interface colours that the system derives its own from, read from the application's
// palette (QPalette) of the active colour group, so they follow the desktop's theme.
namespace platform {

// The accent of controls: the palette's highlight.
PLM_PLATFORM_EXPORT QColor controlAccentColor();
// The fill of selected rows and items with the keyboard focus: the palette's highlight.
PLM_PLATFORM_EXPORT QColor alternateSelectedControlColor();
// The colour of text on the desktop's text backgrounds: the palette's text.
PLM_PLATFORM_EXPORT QColor textColor();

} // namespace platform
