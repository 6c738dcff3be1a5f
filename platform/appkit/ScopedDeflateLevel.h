#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// While one is alive on a thread, zlib streams begun on that thread at zlib's default level (6) are deflated at
// the given level instead; streams asking for a level of their own keep it, other threads are untouched.
//
// Qt's PDF engine deflates every page's content at the default level and offers no setting for it: on a long
// book that is about a third of the printing. Level 3 deflates those streams about twice as fast for files
// about a quarter larger (levels 1 and 2 make them some 70 % larger for little more speed).
class PLM_PLATFORM_EXPORT ScopedDeflateLevel {
public:
    static constexpr int PDFContentLevel = 3;

    explicit ScopedDeflateLevel(int level);
    ~ScopedDeflateLevel();
    ScopedDeflateLevel(const ScopedDeflateLevel&) = delete;
    ScopedDeflateLevel& operator=(const ScopedDeflateLevel&) = delete;

    // The level a stream begun here at the default level gets (zlib's default, -1, outside every scope).
    static int levelForDefaultStreams();

private:
    int m_previous;
};

} // namespace platform
