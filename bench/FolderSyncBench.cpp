// Sync with an external folder: the first run of a Draft of 1,000 items and about 500,000 words into an empty
// folder as RTF files (target 10 s), and a run in which nothing changed (target 0.5 s), which must not grow
// with the work the user did not do: measured at 200 and 1,000 items.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/document/PLMMainDocument.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"

#include <QDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct SyncedProject {
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<PLMFolderSyncSheetController> controller;
    QString folder;
};

// 10 chapters of 99 scenes (1,000 items with the chapters) or 2 of 99 (200), 505 words a scene.
SyncedProject& project(int items)
{
    static std::map<int, SyncedProject> opened;
    if (auto found = opened.find(items); found != opened.end())
        return found->second;
    benchprojects::Layout layout;
    layout.name = QStringLiteral("FolderSync%1").arg(items);
    layout.chapters = items / 100;
    layout.scenesPerChapter = 99;
    layout.wordsPerScene = 505;
    layout.synopses = false;
    const benchprojects::Project made = benchprojects::writeProject(layout);
    SyncedProject& synced = opened[items];
    synced.document = benchkept::openDocument(made.path);
    synced.folder = benchprojects::home().filePath(layout.name + QStringLiteral(" Sync"));
    synced.controller = std::make_unique<PLMFolderSyncSheetController>(makeFolderSyncProject(*synced.document));
    synced.controller->loadSettings();
    return synced;
}

void startOver(SyncedProject& synced)
{
    QDir(synced.folder).removeRecursively();
    QDir().mkpath(synced.folder);
    synced.document->clearExternalFolderSyncIDMap();
    synced.controller->setFolderPath(synced.folder);
}

void BM_FirstSyncToRTF(benchmark::State& state)
{
    SyncedProject& synced = project(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        startOver(synced);
        state.ResumeTiming();
        if (!synced.controller->syncProjectWithFolderAndSaveSettingsIfNecessary(false))
            state.SkipWithError("the run failed");
    }
    state.counters["files"] = double(QDir(synced.folder + QStringLiteral("/Draft")).entryList(QDir::Files).size());
}
BENCHMARK(BM_FirstSyncToRTF)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_SyncWithNothingChanged(benchmark::State& state)
{
    SyncedProject& synced = project(int(state.range(0)));
    startOver(synced);
    if (!synced.controller->syncProjectWithFolderAndSaveSettingsIfNecessary(false))
        state.SkipWithError("the first run failed");
    for (auto _ : state) {
        if (!synced.controller->syncProjectWithFolderAndSaveSettingsIfNecessary(false))
            state.SkipWithError("the run failed");
    }
}
BENCHMARK(BM_SyncWithNothingChanged)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
