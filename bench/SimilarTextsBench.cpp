// The similar-texts list of the inspector: copying the candidates' texts on the main thread before a run
// (target: under 50 ms for a project of 5,000 items and 1M words), in a project of 5,000 items and in a
// small one, and the whole comparison that then runs on the thread pool (reported, no target).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMMainDocument.h"
#include "app/inspector/PLMSimilarTextsArrayController.h"
#include "framework/foundation/JXStringSimilarity.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

PLMMainDocument& openedProject(bool large)
{
    auto open = [](const benchprojects::Layout& layout) {
        const benchprojects::Project made = benchprojects::writeProject(layout);
        auto opened = benchkept::openDocument(made.path);
        return opened;
    };
    // 50 chapters of 99 scenes of 200 words: 5,000 items, about 1M words.
    static const std::shared_ptr<PLMMainDocument> big = open({QStringLiteral("Similar"), 50, 99, 200, false});
    static const std::shared_ptr<PLMMainDocument> small = open({QStringLiteral("SimilarSmall"), 2, 5, 200, false});
    return large ? *big : *small;
}

PLMBinderDocumentPointer firstText(PLMMainDocument& document)
{
    const PLMBinderDocumentList texts
        = PLMProjectObjectsPort::of(document).bookmarksServices().allTextBinderDocumentsExcludingTrashedItems();
    for (const PLMBinderDocumentPointer& item : texts)
        if (!document.textStringForBinderDocument(item).isEmpty())
            return item;
    qFatal("The benchmark project has no text.");
}

void BM_FreezingTheCandidates(benchmark::State& state)
{
    PLMMainDocument& document = openedProject(state.range(0) != 0);
    const PLMBinderDocumentPointer item = firstText(document);
    // The first freeze also reads the texts from the package; reported apart from the steady one.
    QElapsedTimer cold;
    cold.start();
    QMap<QString, QString> frozen = PLMSimilarTextsArrayController::frozenCandidates(
        PLMProjectObjectsPort::of(document).bookmarksServices(), item);
    state.counters["first_ms"] = double(cold.nsecsElapsed()) / 1e6;
    qsizetype words = 0;
    for (const QString& text : frozen)
        words += text.count(u' ') + 1;
    state.counters["candidates"] = double(frozen.size());
    state.counters["words"] = double(words);
    for (auto _ : state) {
        frozen = PLMSimilarTextsArrayController::frozenCandidates(
            PLMProjectObjectsPort::of(document).bookmarksServices(), item);
        benchmark::DoNotOptimize(frozen);
    }
}
BENCHMARK(BM_FreezingTheCandidates)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComparingTheProject(benchmark::State& state)
{
    PLMMainDocument& document = openedProject(state.range(0) != 0);
    const PLMBinderDocumentPointer item = firstText(document);
    const QString text = document.textStringForBinderDocument(item);
    const QMap<QString, QString> frozen = PLMSimilarTextsArrayController::frozenCandidates(
        PLMProjectObjectsPort::of(document).bookmarksServices(), item);
    for (auto _ : state) {
        const auto results = JXStringSimilarity::similarityResultsForStringsAndIdentifiers_block(text, frozen);
        benchmark::DoNotOptimize(results);
        state.counters["results"] = double(results.size());
    }
}
BENCHMARK(BM_ComparingTheProject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
