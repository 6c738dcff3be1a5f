// Finding the format version of a project and copying it for the update: packages of 500 and 5,000 binder
// items (200 words in each text) without a version file, so that detection reads the project index. Only its
// root element is read, so the time should not grow with the project (target under 5 ms for 5,000 items).
// The backup copy of the whole package is reported for both sizes.
#include "BenchProjects.h"
#include "app/legacy/PLMOldFileFormatConverter.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// The project of chapters * 100 items, without its version file.
QString projectWithoutVersionFile(int chapters)
{
    benchprojects::Layout layout;
    layout.name = QStringLiteral("Versions%1").arg(chapters);
    layout.chapters = chapters;
    const QString path = benchprojects::writeProject(layout).path;
    QFile::remove(QDir(path).filePath(QStringLiteral("Files/version.txt")));
    return path;
}

void BM_VersionOfProjectWithoutVersionFile(benchmark::State& state)
{
    const QString path = projectWithoutVersionFile(int(state.range(0)));
    const QString versionFile = QDir(path).filePath(QStringLiteral("Files/version.txt"));
    PLMOldFileFormatConverter converter;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(versionFile);
        state.ResumeTiming();
        if (converter.versionNumberForProjectAtPath(path) != 23)
            state.SkipWithError("not a current project");
    }
    state.counters["items"] = double(state.range(0) * 100);
}
BENCHMARK(BM_VersionOfProjectWithoutVersionFile)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_BackupCopy(benchmark::State& state)
{
    const QString path = projectWithoutVersionFile(int(state.range(0)));
    PLMOldFileFormatConverter converter;
    for (auto _ : state) {
        if (!converter.backUpProjectAtPath(path))
            state.SkipWithError("backup failed");
        state.PauseTiming();
        QDir(benchprojects::home().filePath(QStringLiteral("Versions%1 Backup.plum").arg(state.range(0))))
            .removeRecursively();
        state.ResumeTiming();
    }
    state.counters["items"] = double(state.range(0) * 100);
}
BENCHMARK(BM_BackupCopy)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
