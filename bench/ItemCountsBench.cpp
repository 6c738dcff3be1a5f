// Cumulative word count and target progress of a draft of 5,000 closed texts and 1,000,000 words: the first
// call counts every text's indexed string, later calls take the kept word counts.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"

#include <benchmark/benchmark.h>

namespace {

// The project is written and opened on the first call only, then shared by both benchmarks. Both
// call this ahead of their timed loop, so that work is not measured.
PLMMainDocument& openedDraft()
{
    static const std::shared_ptr<PLMMainDocument> document = [] {
        const benchprojects::Project made = benchprojects::writeProject({QStringLiteral("Counts"), 50, 100, 200});
        auto opened = benchkept::openDocument(made.path);
        const PLMBinderDocumentPointer draft = opened->binderController()->draftFolder();
        for (const PLMBinderDocumentPointer& item : draft->binderDescendants()) {
            // Texts get a target of 250 words against the 200 written in each, and folders get
            // none of their own.
            item->setTargetCount(item->isLeaf() ? 250 : 0);
        }
        return opened;
    }();
    return *document;
}

// The two calls measured together. Passing the results to DoNotOptimize keeps the compiler from
// dropping them as unused.
void countAndProgress(PLMMainDocument& document, benchmark::State& state)
{
    const PLMBinderDocumentPointer draft = document.binderController()->draftFolder();
    const quint64 words = document.cumulativeWordCountOfBinderDocumentIncludingChildren(draft);
    benchmark::DoNotOptimize(words);
    benchmark::DoNotOptimize(document.cumulativeTargetProgressForBinderDocumentIncludingChildren(draft));
    state.counters["words"] = double(words);
}

void BM_CumulativeCountFirstCall(benchmark::State& state)
{
    PLMMainDocument& document = openedDraft();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied with the timer stopped before each pass; otherwise only the first pass would
        // count the texts and the rest would find the kept counts.
        PLMItemTextStore::of(document).wordCounts().clear();
        state.ResumeTiming();
        countAndProgress(document, state);
    }
}
BENCHMARK(BM_CumulativeCountFirstCall)->Unit(benchmark::kMillisecond);

void BM_CumulativeCountRepeatedCall(benchmark::State& state)
{
    PLMMainDocument& document = openedDraft();
    // This untimed call fills the kept counts, so the loop measures repeated calls even when this
    // benchmark runs alone.
    countAndProgress(document, state);
    for (auto _ : state)
        countAndProgress(document, state);
}
BENCHMARK(BM_CumulativeCountRepeatedCall)->Unit(benchmark::kMillisecond);

} // namespace
