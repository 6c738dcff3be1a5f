// Export of a copy in the previous format (target: under 10 s for 2,000 items and 500,000 words), and the
// same export of a tenth of the size: plain texts are copied as they are, so the time follows the files.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/document/PLMMainDocument.h"
#include "app/legacy/PLMLegacyProjectExporter.h"

#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<PLMMainDocument> openProject(const benchprojects::Layout& layout)
{
    const benchprojects::Project made = benchprojects::writeProject(layout);
    auto opened = benchkept::openDocument(made.path);
    return opened;
}

void exportProject(benchmark::State& state, PLMMainDocument& document, qint64 words)
{
    state.counters["items"] = double(document.allBinderDocuments().size());
    state.counters["words"] = double(words);
    for (auto _ : state) {
        const QString target = benchprojects::home().filePath(
            QStringLiteral("Exports/%1.plum").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        PLMLegacyProjectExporter exporter(document);
        platform::Error error;
        if (!exporter.export2_7ProjectToPath_error(target, &error))
            qFatal("The export failed: %s", qPrintable(error.localizedRecoverySuggestion()));
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
}

// 20 chapters of 99 scenes of 250 words: 2,003 items, 495,000 words.
void BM_LegacyExportLargeProject(benchmark::State& state)
{
    static const std::shared_ptr<PLMMainDocument> document
        = openProject({QStringLiteral("LegacyExportLarge"), 20, 99, 250, true});
    exportProject(state, *document, 20 * 99 * 250);
}
BENCHMARK(BM_LegacyExportLargeProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 2 chapters of 99 scenes of 250 words: 203 items, 49,500 words.
void BM_LegacyExportSmallProject(benchmark::State& state)
{
    static const std::shared_ptr<PLMMainDocument> document
        = openProject({QStringLiteral("LegacyExportSmall"), 2, 99, 250, true});
    exportProject(state, *document, 2 * 99 * 250);
}
BENCHMARK(BM_LegacyExportSmallProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
