#pragma once

#include "platform/PlatformExport.h"

#include <functional>

namespace platform {

// The system's alert sound, played when a command cannot apply. Tests install their own handler to count
// beeps; nullptr restores the sound. Answers the previous handler.
PLM_PLATFORM_EXPORT void beep();
PLM_PLATFORM_EXPORT std::function<void()> setBeepHandler(std::function<void()> handler);

} // namespace platform
