#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// The text Qt is to show for a title of a menu, menu item or button: Qt reads "&" as the mark of a keyboard
// mnemonic (it would show "Comments & Footnotes" as "Comments _Footnotes"), so every "&" is doubled. The
// system's titles carry no mnemonics.
PLM_PLATFORM_EXPORT QString controlText(const QString& title);
// The title a control text stands for (the doubled "&" made single again).
PLM_PLATFORM_EXPORT QString titleFromControlText(const QString& text);

} // namespace platform
