/*
 * Hands out libdeflate compressors from a per-thread table with one slot per level, filled on
 * first request.
 */
#include "platform/foundation/DeflateCompressors.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>

namespace platform {

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

} // namespace

libdeflate_compressor* deflateCompressorFor(int level)
{
    constexpr int DefaultLevel = 6; // zlib's
    // -1 gives 6 and 15 gives 12, which keeps the index within the 13 slots.
    const int effective = level < 0 ? DefaultLevel : std::clamp(level, 0, 12);
    thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorFree>, 13> compressors;
    auto& compressor = compressors[size_t(effective)];
    if (!compressor)
        compressor.reset(libdeflate_alloc_compressor(effective));
    // The table keeps ownership: callers must not free the pointer.
    return compressor.get();
}

} // namespace platform
