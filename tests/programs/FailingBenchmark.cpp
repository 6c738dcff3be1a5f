// A benchmark program with a case that measures, one that reports an error and one whose input is not on the
// machine, run by the test of `make bench` (tests/bench) through the same runner as the real benchmark programs.
#include "bench/BenchRunner.h"

namespace {

void BM_Measures(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(BM_Measures)->Iterations(3);

void BM_ReportsAnError(benchmark::State& state)
{
    for (auto _ : state) {
        state.SkipWithError("no first picture");
        break;
    }
}
BENCHMARK(BM_ReportsAnError)->Iterations(3);

void BM_NeedsAbsentFiles(benchmark::State& state)
{
    for (auto _ : state) {
        benchrunner::skipForMissingInput(state, "no sample pictures here");
        break;
    }
}
BENCHMARK(BM_NeedsAbsentFiles)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchrunner::runBenchmarks(argc, argv);
}
