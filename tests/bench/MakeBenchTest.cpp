// `make bench-run` over a folder holding one benchmark program: a case that reports an error fails the run
// and the program is named; without it the run passes.
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct BenchRunCase {
    const char* filter;
    bool fails;
};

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

    QProcess make;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Not a part of an outer make's job server (ctest may run under `make test`).
    environment.remove(QStringLiteral("MAKEFLAGS"));
    environment.remove(QStringLiteral("MAKELEVEL"));
    environment.remove(QStringLiteral("MFLAGS"));
    make.setProcessEnvironment(environment);
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("make"),
        {QStringLiteral("-C"), source, QStringLiteral("--no-print-directory"), QStringLiteral("bench-run"),
            QStringLiteral("BENCH_DIR=") + benchDir.path(),
            QStringLiteral("BENCH_ARGS=--benchmark_filter=") + QLatin1String(GetParam().filter)});
    ASSERT_TRUE(make.waitForFinished(120000));
    const QString output = QString::fromUtf8(make.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("BM_Measures"))) << output.toStdString();
    if (GetParam().fails) {
        EXPECT_NE(make.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Benchmarks that failed: bench_Probe"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("BM_ReportsAnError/iterations:3: no first picture")))
            << output.toStdString();
    } else {
        EXPECT_EQ(make.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("Benchmarks that failed"))) << output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeBenchRun,
    ::testing::Values(BenchRunCase {"BM_", true}, BenchRunCase {"BM_Measures", false}),
    [](const ::testing::TestParamInfo<BenchRunCase>& info) {
        return std::string(info.param.fails ? "WithAFailingCase" : "WithoutOne");
    });

} // namespace
