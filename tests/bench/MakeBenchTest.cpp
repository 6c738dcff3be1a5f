// `make bench-run` over a folder holding one benchmark program: a case that reports an error fails the run
// and the program is named; without it the run passes. A case whose input is not on the machine is skipped by
// name and leaves the status as it was, the shared folder's benchmark among them.
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace {

struct BenchRunCase {
    const char* filter;
    bool fails;
    bool skips;
};

// Runs `make bench-run` over the benchmark folder with the arguments; its status and all it printed.
std::pair<int, QString> makeBenchRun(
    const QString& benchDir, const QString& arguments, const QProcessEnvironment& extra = {})
{
    QProcess make;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Not a part of an outer make's job server (ctest may run under `make test`).
    environment.remove(QStringLiteral("MAKEFLAGS"));
    environment.remove(QStringLiteral("MAKELEVEL"));
    environment.remove(QStringLiteral("MFLAGS"));
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    make.setProcessEnvironment(environment);
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("make"),
        {QStringLiteral("-C"), qEnvironmentVariable("PLM_SOURCE_DIR"), QStringLiteral("--no-print-directory"),
            QStringLiteral("bench-run"), QStringLiteral("BENCH_DIR=") + benchDir,
            QStringLiteral("BENCH_ARGS=") + arguments});
    if (!make.waitForFinished(300000)) {
        make.kill();
        make.waitForFinished();
        return {-1, QStringLiteral("make bench-run did not end within 300 s\n") + QString::fromUtf8(make.readAll())};
    }
    return {make.exitStatus() == QProcess::NormalExit ? make.exitCode() : -1, QString::fromUtf8(make.readAll())};
}

class MakeBenchRun : public ::testing::TestWithParam<BenchRunCase> { };

TEST_P(MakeBenchRun, FailsAndNamesTheProgramWhenACaseReportsAnError)
{
    REQUIRE_TOOL("make");
    const QString source = qEnvironmentVariable("PLM_SOURCE_DIR");
    const QString probe
        = QDir(qEnvironmentVariable("PLM_BINARY_DIR")).filePath(QStringLiteral("bin/plm_failing_benchmark"));
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(QFile::exists(probe)) << probe.toStdString();
    QTemporaryDir benchDir;
    ASSERT_TRUE(benchDir.isValid());
    ASSERT_TRUE(QDir(benchDir.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(probe, benchDir.filePath(QStringLiteral("bin/bench_Probe"))));

    const auto [status, output]
        = makeBenchRun(benchDir.path(), QStringLiteral("--benchmark_filter=") + QLatin1String(GetParam().filter));
    EXPECT_TRUE(output.contains(QStringLiteral("BM_Measures"))) << output.toStdString();
    if (GetParam().fails) {
        EXPECT_NE(status, 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Benchmarks that failed: bench_Probe"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("BM_ReportsAnError/iterations:3: no first picture")))
            << output.toStdString();
    } else {
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("Benchmarks that failed"))) << output.toStdString();
    }
    // A skipped case is named with its reason, never as an error.
    EXPECT_EQ(output.contains(QStringLiteral("  BM_NeedsAbsentFiles/iterations:3: no sample pictures here\n")),
        GetParam().skips)
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("BM_NeedsAbsentFiles/iterations:3: skipped")));
    EXPECT_FALSE(output.contains(QStringLiteral("Benchmark cases that reported an error:\n  BM_NeedsAbsentFiles")))
        << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeBenchRun,
    ::testing::Values(BenchRunCase {"BM_", true, true}, BenchRunCase {"BM_Measures", false, false},
        BenchRunCase {"BM_[MN]e", false, true}),
    [](const ::testing::TestParamInfo<BenchRunCase>& info) {
        if (info.param.fails)
            return std::string("WithAFailingCase");
        return std::string(info.param.skips ? "WithASkippedCase" : "WithoutOne");
    });

// The benchmark of the shared folder's peer files, on a clone without that folder: each of its cases says by
// name that it is skipped, and the run passes.
TEST(MakeBenchRunWithoutTheSharedFolder, SkipsThePeerFilesBenchmarkByNameAndPasses)
{
    REQUIRE_TOOL("make");
    const QString program = QDir(qEnvironmentVariable("PLM_BINARY_DIR"))
                                .filePath(QStringLiteral("bin/bench_FrameworkOpenDocumentImportBench"));
    if (!QFile::exists(program))
        SKIP_OR_FAIL_IN_CI() << "the benchmarks are not built: " << program.toStdString();
    QTemporaryDir benchDir;
    ASSERT_TRUE(benchDir.isValid());
    ASSERT_TRUE(QDir(benchDir.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(benchDir.path()).mkpath(QStringLiteral("no-shared")));
    // Linked rather than copied: the program finds its libraries from where it was built.
    ASSERT_TRUE(QFile::link(program, benchDir.filePath(QStringLiteral("bin/bench_FrameworkOpenDocumentImportBench"))));
    QProcessEnvironment unreachable;
    unreachable.insert(QStringLiteral("PLM_SHARED_DIR"), benchDir.filePath(QStringLiteral("no-shared")));
    const auto [status, output] = makeBenchRun(benchDir.path(), {}, unreachable);
    EXPECT_EQ(status, 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Benchmarks that failed"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("reported an error"))) << output.toStdString();
    for (const char* skipped : {"  BM_OpenDocumentTextOneThroughTheConvertersDocx/iterations:1/real_time: the "
                                "shared folder's peer9/odftoolkit/",
             "  BM_PeerNineFilesLargestPeak/iterations:1/real_time: the shared folder's peer9 is not beside the "
             "clone\n"})
        EXPECT_TRUE(output.contains(QLatin1String(skipped))) << skipped << "\n" << output.toStdString();
}

} // namespace
