// A drag of binder items: the pasteboard item written at drag start (target: under 20 ms for 2,000 items),
// and the outline data a receiver asks for afterwards (every item's text, notes and synopsis read and
// written as RTF), for 200 and 2,000 dragged scenes of 200 words.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"

#include <benchmark/benchmark.h>

namespace {

PLMMainDocument& openedProject()
{
    // Opened at the first call and shared by both benchmarks, so writing and opening the project
    // stays outside their loops.
    static const std::shared_ptr<PLMMainDocument> document = [] {
        // 20 chapters of 100 scenes make 2,000 scenes, just enough for the larger argument below;
        // a larger one needs a larger project.
        const benchprojects::Project made
            = benchprojects::writeProject({QStringLiteral("Pasteboard"), 20, 100, 200, true});
        auto opened = benchkept::openDocument(made.path);
        return opened;
    }();
    return *document;
}

PLMBinderDocumentList draggedScenes(qsizetype count)
{
    PLMBinderDocumentList scenes;
    for (const PLMBinderDocumentPointer& item : openedProject().allTextBinderDocuments()) {
        // Folders and other kinds of items are passed over. A project with fewer scenes than count
        // gives a shorter list without an error, which the "items" counter then shows.
        if (item->type() == PLMBinderDocument::TextType && scenes.size() < count)
            scenes.append(item);
    }
    return scenes;
}

void BM_PasteboardItemForDraggedItems(benchmark::State& state)
{
    PLMBinderController& binder = *PLMBinderController::of(openedProject().binderController());
    const PLMBinderDocumentList items = draggedScenes(state.range(0));
    state.counters["items"] = double(items.size());
    for (auto _ : state) {
        // The item is owned here and freed at the end of each pass, within the measured time.
        std::unique_ptr<PLMBinderPasteboardItem> data(
            binder.pasteboardItemForDraggedBinderItems_source_freeformInfo(items, nullptr));
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_PasteboardItemForDraggedItems)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_OutlineDataOnRequest(benchmark::State& state)
{
    PLMBinderController& binder = *PLMBinderController::of(openedProject().binderController());
    const PLMBinderDocumentList items = draggedScenes(state.range(0));
    state.counters["items"] = double(items.size());
    for (auto _ : state) {
        state.PauseTiming();
        // A new item for every pass, made untimed, so that no pass can be served from data an
        // earlier request left in the item.
        std::unique_ptr<PLMBinderPasteboardItem> data(
            binder.pasteboardItemForDraggedBinderItems_source_freeformInfo(items, nullptr));
        state.ResumeTiming();
        // The request a receiver makes; the work of building the records belongs to this call, not
        // to the drag's start.
        const QByteArray records = data->data(PLMPasteboardTypeOutlineData);
        benchmark::DoNotOptimize(records.size());
    }
}
BENCHMARK(BM_OutlineDataOnRequest)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
