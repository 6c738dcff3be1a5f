#pragma once

#include "platform/foundation/BulkAllocationScope.h"

#include <benchmark/benchmark.h>

// Between two compiles a writer's program is idle a moment, and the free pages the bulk work kept go back to
// the system then. Untimed here, as that pause is: each run faults its memory in again as a compile after a
// pause does, and none takes over the pages the run before it left.
inline void givePagesBackAsAnIdleMomentWould(benchmark::State& state)
{
    if (!platform::BulkAllocationScope::hasPendingRelease())
        return;
    state.PauseTiming();
    platform::BulkAllocationScope::givePendingPagesBack();
    state.ResumeTiming();
}
