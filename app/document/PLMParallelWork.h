#pragma once

#include "app/PlumenerExport.h"

#include <cstddef>
#include <functional>

// Independent pieces of work (reading and converting item files) on a few threads while the calling thread
// stays free for its progress panel and events.
namespace PLMParallelWork {

// Calls work(index) for every index below count, on up to four threads (kept from call to call); the pieces
// must share nothing but what they only read. Meanwhile the calling thread calls waiting with the number of
// pieces finished and the index of the last one finished (-1 before any), after each piece and at least every
// interval milliseconds, until all are finished. A piece that throws does not stop the others: the first
// exception is thrown again here once all have finished.
PLM_EXPORT void forEachIndex(std::size_t count, const std::function<void(std::size_t index)>& work,
    const std::function<void(std::size_t finished, std::ptrdiff_t lastFinished)>& waiting, int interval = 100);

} // namespace PLMParallelWork
