// The Go To menu of a binder of about 10,000 items (100 chapters of 99 scenes): the top level with its icons,
// the submenus made only when they open (target: under 50 ms; 0.06 ms, was 122 ms built whole), and the first
// opening of a chapter's submenu (its items made, then their icons drawn).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <benchmark/benchmark.h>

namespace {

PLMMainDocument& openedBinder()
{
    static const std::shared_ptr<PLMMainDocument> document = [] {
        const benchprojects::Project made = benchprojects::writeProject({QStringLiteral("Menus"), 100, 99, 0, false});
        auto opened = benchkept::openDocument(made.path);
        return opened;
    }();
    return *document;
}

void BM_GoToMenuOf10000Items(benchmark::State& state)
{
    PLMMainDocument& document = openedBinder();
    state.counters["items"] = double(document.allBinderDocuments().size());
    for (auto _ : state) {
        std::unique_ptr<platform::Menu> menu = document.goToAndBookmarksMenuWithTickedDocumentUUID(QString());
        benchmark::DoNotOptimize(menu.get());
    }
}
BENCHMARK(BM_GoToMenuOf10000Items)->Unit(benchmark::kMillisecond);

void BM_OpeningAChapterSubmenu(benchmark::State& state)
{
    PLMMainDocument& document = openedBinder();
    std::unique_ptr<platform::Menu> menu = document.goToAndBookmarksMenuWithTickedDocumentUUID(QString());
    platform::Menu* chapters = menu->itemAtIndex(0)->submenu();
    platform::Menu* scenes = chapters ? chapters->itemAtIndex(0)->submenu() : nullptr;
    if (!scenes)
        qFatal("The benchmark binder has no chapter submenu.");
    for (auto _ : state)
        scenes->update();
}
BENCHMARK(BM_OpeningAChapterSubmenu)->Unit(benchmark::kMillisecond);

} // namespace
