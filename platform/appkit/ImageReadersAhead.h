#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// Loads the image format plugins on a worker thread, so that the first picture a window reads from a file (a
// style's icon, a theme's) finds them loaded instead of loading them all while the window is being made. Once
// per process; harmless to call again.
PLM_PLATFORM_EXPORT void loadImageReadersAhead();

} // namespace platform
