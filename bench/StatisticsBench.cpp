// The targets panel's recount of the draft (target: 20 ms for 5,000 items of 1,000,000 words, also measured at
// 500 items of 100,000) and the statistics sheet's fast counts with the draft's word frequencies (target: 2 s
// for 200,000 words, also measured at 50,000).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/document/PLMMainDocument.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/statisticssheets/PLMProjectStatisticsSheetController.h"
#include "app/statisticssheets/PLMProjectTargetsPanelController.h"
#include "app/statisticssheets/PLMStatisticsWindows.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Setup {
    Setup()
    {
        platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        PLMStatisticsWindows::install();
        // Closing asks nothing (the backup question answers itself).
        m_previousAlerts
            = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response(); });
    }
    ~Setup()
    {
        platform::Alert::setPresenter(m_previousAlerts);
        installStatisticsWindowsMaker({});
        PLMProjectPort::setWindowControllerMaker(nullptr);
    }
    platform::Alert::Presenter m_previousAlerts;
};

std::shared_ptr<PLMMainDocument> open(const benchprojects::Layout& layout)
{
    const benchprojects::Project made = benchprojects::writeProject(layout);
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(made.path), PLMProjectDocumentType, nullptr))
        return nullptr;
    document->makeWindowControllers();
    QApplication::processEvents();
    return document;
}

void close(const std::shared_ptr<PLMMainDocument>& document)
{
    document->cleanUpProjectBeforeClose();
    document->close();
    QApplication::processEvents();
}

// A project of the layout open in its window, with its statistics windows (none, the benchmark skipped, when it
// did not open); closed as it goes.
struct StatisticsProject {
    StatisticsProject(benchmark::State& state, const benchprojects::Layout& layout)
        : document(open(layout))
        , windows(document
                  ? dynamic_cast<PLMStatisticsWindows*>(PLMProjectObjectsPort::of(*document).statisticsWindows())
                  : nullptr)
    {
        if (!windows)
            state.SkipWithError("the project did not open");
    }
    ~StatisticsProject()
    {
        if (windows)
            close(document);
    }
    StatisticsProject(const StatisticsProject&) = delete;
    StatisticsProject& operator=(const StatisticsProject&) = delete;

    const Setup setup;
    const std::shared_ptr<PLMMainDocument> document;
    PLMStatisticsWindows* const windows;
};

// Range 0: 500 items of 200 words; 1: 5,000 items.
void BM_TargetsPanelRecount(benchmark::State& state)
{
    const int chapters = state.range(0) == 0 ? 5 : 50;
    const StatisticsProject project(
        state, {QStringLiteral("TargetsRecount%1").arg(chapters), chapters, 100, 200, false});
    if (!project.windows)
        return;
    PLMProjectTargetsPanelController& panel = project.windows->targetsPanel();
    // Each text's count is made once, as on any first use.
    panel.recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(false, false);
    for (auto _ : state)
        panel.recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(false, false);
    state.counters["words"] = double(panel.draftWordCount());
}
BENCHMARK(BM_TargetsPanelRecount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// Range 0: 250 texts of 200 words (50,000); 1: 1,000 texts (200,000).
void BM_FastStatisticsWithWordFrequencies(benchmark::State& state)
{
    const int chapters = state.range(0) == 0 ? 5 : 20;
    const StatisticsProject project(
        state, {QStringLiteral("FastStatistics%1").arg(chapters), chapters, 50, 200, false});
    if (!project.windows)
        return;
    PLMProjectStatisticsSheetController& sheet = project.windows->statisticsSheet();
    sheet.setCountsFast(true);
    // The texts are read from disk once, as on any first use.
    sheet.reloadStatistics();
    for (auto _ : state) {
        sheet.reloadStatistics();
        sheet.setDraftWordFrequencyVisible(true);
        benchmark::DoNotOptimize(sheet.draftWordFrequencyArray().size());
        state.PauseTiming();
        sheet.setDraftWordFrequencyVisible(false);
        state.ResumeTiming();
    }
    state.counters["words"] = double(sheet.draftTotals().figures.words);
}
BENCHMARK(BM_FastStatisticsWithWordFrequencies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
