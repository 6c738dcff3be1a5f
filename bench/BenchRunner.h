#pragma once

// Runs the benchmarks a program registered and answers its exit status: 1 when any case reported an error
// (State::SkipWithError), which Google Benchmark prints and still ends with 0, so that `make bench` names
// the program instead of passing over a figure that was never measured. A case whose input files are not on
// this machine (skipForMissingInput) is skipped instead: it is named with the reason, and the status stays
// the other cases' own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchrunner {

// What starts the error message of a case skipped for its missing input.
inline constexpr const char* missingInputMark = "skipped, missing input: ";

// Skips the case: what it measures is not on this machine (the files of the shared folder beside the clone,
// say). The reason names what is missing.
inline void skipForMissingInput(benchmark::State& state, const std::string& reason)
{
    state.SkipWithError((missingInputMark + reason).c_str());
}

template <typename Reporter> class ErrorNotingReporter : public Reporter {
public:
    using Reporter::Reporter;
    std::vector<std::string> failedCases;
    std::vector<std::string> skippedCases;

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override
    {
        std::vector<benchmark::BenchmarkReporter::Run> measured;
        for (const benchmark::BenchmarkReporter::Run& run : runs) {
            const std::string mark = missingInputMark;
            if (run.error_occurred && run.error_message.rfind(mark, 0) == 0) {
                skippedCases.push_back(run.benchmark_name() + ": " + run.error_message.substr(mark.size()));
                continue;
            }
            if (run.error_occurred)
                failedCases.push_back(run.benchmark_name() + ": " + run.error_message);
            measured.push_back(run);
        }
        if (!measured.empty())
            Reporter::ReportRuns(measured);
    }
};

template <typename Reporter> int runWith(Reporter& reporter)
{
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.skippedCases.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "Benchmark cases skipped for input missing on this machine:\n");
        for (const std::string& skipped : reporter.skippedCases)
            std::fprintf(stderr, "  %s\n", skipped.c_str());
        std::fflush(stderr);
    }
    if (reporter.failedCases.empty())
        return 0;
    std::fflush(stdout);
    std::fprintf(stderr, "Benchmark cases that reported an error:\n");
    for (const std::string& failed : reporter.failedCases)
        std::fprintf(stderr, "  %s\n", failed.c_str());
    std::fflush(stderr);
    return 1;
}

inline std::string flagValue(int argc, char** argv, const std::string& name)
{
    const std::string prefix = "--" + name + "=";
    std::string value;
    for (int i = 1; i < argc; ++i)
        if (std::string argument = argv[i]; argument.rfind(prefix, 0) == 0)
            value = argument.substr(prefix.size());
    return value;
}

// In place of benchmark::Initialize and RunSpecifiedBenchmarks; the display the command line asked for is kept.
inline int runBenchmarks(int argc, char** argv)
{
    const std::string format = flagValue(argc, argv, "benchmark_format");
    const std::string color = flagValue(argc, argv, "benchmark_color");
    const std::string tabular = flagValue(argc, argv, "benchmark_counters_tabular");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (format == "json") {
        ErrorNotingReporter<benchmark::JSONReporter> reporter;
        return runWith(reporter);
    }
    if (format == "csv") {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        ErrorNotingReporter<benchmark::CSVReporter> reporter;
#pragma GCC diagnostic pop
        return runWith(reporter);
    }
    const bool colored = color == "true" || color == "yes" || color == "1"
        || ((color.empty() || color == "auto") && ::isatty(STDOUT_FILENO) != 0);
    const bool inTable = tabular == "true" || tabular == "yes" || tabular == "1";
    int options = benchmark::ConsoleReporter::OO_None;
    if (colored)
        options |= benchmark::ConsoleReporter::OO_Color;
    if (inTable)
        options |= benchmark::ConsoleReporter::OO_Tabular;
    ErrorNotingReporter<benchmark::ConsoleReporter> reporter(
        static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
    return runWith(reporter);
}

} // namespace benchrunner
