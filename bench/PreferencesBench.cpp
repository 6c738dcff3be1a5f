// Registration of every default at launch (target under 30 ms) and one read of the attributes of new text
// (target under 50 microseconds).
#include "BenchTemporaryDir.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The benchmark's defaults live in a folder of their own, not in the user's.
void useScratchConfiguration()
{
    static BenchTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}

void BM_InitializeDefaultPreferences(benchmark::State& state)
{
    useScratchConfiguration();
    for (auto _ : state)
        PLMPreferencesPanelController::initializeDefaultPreferences();
    state.SetLabel("target < 30 ms");
}
BENCHMARK(BM_InitializeDefaultPreferences)->Unit(benchmark::kMillisecond);

void BM_DefaultTextAttributes(benchmark::State& state)
{
    useScratchConfiguration();
    PLMPreferencesPanelController::initializeDefaultPreferences();
    for (auto _ : state)
        benchmark::DoNotOptimize(PLMPreferencesPanelController::defaultTextAttributes());
    state.SetLabel("target < 50 us");
}
BENCHMARK(BM_DefaultTextAttributes)->Unit(benchmark::kMicrosecond);

} // namespace
