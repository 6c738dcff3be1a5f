#pragma once

#include "platform/PlatformExport.h"

struct libdeflate_compressor;

namespace platform {

// libdeflate's compressor for a level (0-12; below 0, zlib's default 6), one per thread and level, kept for the
// thread's life: making one costs more than compressing a page or a chapter. Null when libdeflate could not
// make one.
PLM_PLATFORM_EXPORT libdeflate_compressor* deflateCompressorFor(int level);

} // namespace platform
