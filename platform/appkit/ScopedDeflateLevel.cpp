#include "ScopedDeflateLevel.h"

#include <zlib.h>

namespace {

// zlib's default level where no scope is alive on the thread.
thread_local int t_levelForDefaultStreams = Z_DEFAULT_COMPRESSION;

} // namespace

namespace platform {

ScopedDeflateLevel::ScopedDeflateLevel(int level)
    : m_previous(t_levelForDefaultStreams)
{
    t_levelForDefaultStreams = level;
}

ScopedDeflateLevel::~ScopedDeflateLevel()
{
    t_levelForDefaultStreams = m_previous;
}

int ScopedDeflateLevel::levelForDefaultStreams()
{
    return t_levelForDefaultStreams;
}

} // namespace platform

// zlib's deflateInit() is this function; the program's definition comes first in the dynamic look-up, so Qt's
// calls reach it. It does what zlib's own does (the same window, memory level and strategy), only the default
// level may be another while a scope is alive.
extern "C" __attribute__((visibility("default"))) int deflateInit_(
    z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = t_levelForDefaultStreams;
    constexpr int defaultMemoryLevel = 8;
    return deflateInit2_(
        stream, level, Z_DEFLATED, MAX_WBITS, defaultMemoryLevel, Z_DEFAULT_STRATEGY, version, streamSize);
}
