// Save As of a project of 20,000 binder items (200 chapters of 99 scenes, 200 words each) headless, to a new
// place and over another project of the same size at the place chosen. Each iteration opens the project, puts
// the other project at the target when it replaces one (not timed), and times the Save As until it returns
// to the writer; the counter removed_s is the wall time until the project it replaced is removed as well,
// which is what the Save As itself waited for when it removed that project before returning.
//
// Target (Release, wall): a Save As over an existing project returns within 2x of a Save As to a new place.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMSaveAsLeftovers.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"

#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int scenesPerChapter = 99;

void removeFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
}

void saveAs(benchmark::State& state, bool overAProject)
{
    const int chapterCount = int(state.range(0));
    const QString package = benchprojects::packageOfChapters(QStringLiteral("SaveAsProject"), chapterCount);
    const QString target = benchprojects::home().filePath(QStringLiteral("SaveAsTarget%1.plum").arg(chapterCount));
    double removedSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeFolder(target);
        if (overAProject && !JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(package, target)) {
            state.SkipWithError("the project to replace was not copied");
            break;
        }
        auto document = benchkept::newDocument();
        if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr)) {
            state.SkipWithError("the project did not open");
            break;
        }
        document->makeWindowControllers();
        QElapsedTimer untilRemoved;
        state.ResumeTiming();
        untilRemoved.start();
        platform::Error error;
        const bool saved = document->saveToURL(
            QUrl::fromLocalFile(target), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error);
        state.PauseTiming();
        PLMSaveAsLeftovers::waitForRemovals();
        removedSeconds += double(untilRemoved.nsecsElapsed()) / 1e9;
        benchkept::closeDocument(*document);
        if (!saved) {
            state.SkipWithError("the Save As failed");
            break;
        }
        state.ResumeTiming();
    }
    removeFolder(target);
    state.counters["items"] = chapterCount * (scenesPerChapter + 1);
    state.counters["removed_s"] = benchmark::Counter(removedSeconds, benchmark::Counter::kAvgIterations);
}

void BM_SaveAsToANewPlace(benchmark::State& state)
{
    saveAs(state, false);
}
BENCHMARK(BM_SaveAsToANewPlace)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAsOverAProject(benchmark::State& state)
{
    saveAs(state, true);
}
BENCHMARK(BM_SaveAsOverAProject)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
