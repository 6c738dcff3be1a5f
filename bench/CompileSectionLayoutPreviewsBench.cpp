// The compile window's section layout boxes for a format of 12 layouts, for RTF, on a project of 500 items:
// cold, every preview text made with an engine of its own; cached, the boxes rebuilt from the cache and the
// view reloaded (what a change of an item's section type costs). Targets: under 100 ms and under 5 ms.
#include "BenchProjects.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/compilesheet/PLMOptionsRecord.h"
#include "app/document/PLMMainDocument.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// Times how the preview texts of a format's section layouts are made, once by calling the static
// builder directly and once through the pane that holds the boxes. Both benchmarks share one
// project, opened on first use with the compile window already showing a format written into its
// settings folder. The identifier below ties the steps together: it is stored in the format, used
// to select it, and compared again before either benchmark measures. The window therefore has to
// be open on this format before a loop starts.
const QString FormatID = QStringLiteral("Bench-12");

// Starts from the default options, so the format carries the other settings too, and replaces its
// layouts with twelve made from the default ones. If there are no default layouts the loop does
// not run and the list stays empty.
QVariantMap twelveLayoutFormat()
{
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    const QVariantList defaults = options.value(PLMCompileFormatSectionLayouts).toList();
    QVariantList layouts;
    for (int i = 0; i < 12 && !defaults.isEmpty(); ++i) {
        // The defaults are reused in turn: with 5 of them, i = 7 copies number 2. The new
        // identifier and name keep such copies apart, since previews could not be counted per
        // layout if two shared an identifier.
        QVariantMap layout = defaults.at(i % defaults.size()).toMap();
        layout.insert(PLMSectionLayoutIdentifier, QStringLiteral("L-%1").arg(i));
        layout.insert(PLMSectionLayoutName, QStringLiteral("Layout %1").arg(i));
        layouts << layout;
    }
    options.insert(PLMCompileFormatIdentifier, FormatID);
    options.insert(PLMCompileFormatName, QStringLiteral("Twelve Layouts"));
    options.insert(PLMCompileFormatSupportedFileTypes, QVariantList {qint64(1), qint64(2)});
    options.insert(PLMCompileFormatSectionLayouts, layouts);
    return options;
}

// Made once per process and shared by both benchmarks. A failed opening leaves a null pointer that
// is not tried again, so callers test it first.
std::shared_ptr<PLMMainDocument>& benchProject()
{
    static std::shared_ptr<PLMMainDocument> document = [] {
        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("SectionLayoutPreviews500"), 10, 49, 20, false});
        // The format file has to be in place before the project is opened and the window looks for
        // formats.
        const QString folder = written.path + QStringLiteral("/Settings/Compile Formats");
        QDir().mkpath(folder);
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(twelveLayoutFormat());
        platform::writeDataToFileAtomically(
            manager.xmlData(), QDir(folder).filePath(QStringLiteral("Twelve.plmformat")));
        auto opened = std::make_shared<PLMMainDocument>();
        if (!opened->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return std::shared_ptr<PLMMainDocument>();
        opened->makeWindowControllers();
        opened->orderFrontCompileDraftSheet();
        PLMCompileDraftSheetController& sheet = *opened->compileDraftSheetController();
        // The file type comes first, and it is one of the two that the format lists as supported.
        sheet.chooseFileType(2);
        sheet.selectFormatWithIdentifierIfPossible(FormatID);
        return opened;
    }();
    return document;
}

void BM_SectionLayoutPreviewsCold(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = benchProject();
    PLMCompileDraftSheetController* sheet = document ? document->compileDraftSheetController().get() : nullptr;
    // Selecting the format may have had no effect, so the identifier is compared here rather than
    // timing some other format.
    if (!sheet || sheet->currentFormatIdentifier() != FormatID) {
        state.SkipWithError("the window did not open on the format");
        return;
    }
    // Taken once before the loop, which keeps the copying of the settings out of the measured
    // time.
    const QVariantMap settings = sheet->currentFormatSettings()->values();
    for (auto _ : state) {
        const QVariantMap previews = PLMCompileSectionLayoutsPane::buildPreviewInfo(*sheet->compileDraftHelper(),
            sheet->projectCompileOptions()->values(), sheet->formatCompileOptions(), sheet->formatSettingsValues(),
            settings, 2);
        // Twelve layouts and one further entry make 13; a smaller map would mean that less work
        // was timed.
        if (previews.size() != 13)
            state.SkipWithError("not every layout has a preview");
        benchmark::DoNotOptimize(previews);
    }
}
BENCHMARK(BM_SectionLayoutPreviewsCold)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SectionLayoutPreviewsCached(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = benchProject();
    PLMCompileDraftSheetController* sheet = document ? document->compileDraftSheetController().get() : nullptr;
    if (!sheet || sheet->currentFormatIdentifier() != FormatID) {
        state.SkipWithError("the window did not open on the format");
        return;
    }
    PLMCompileSectionLayoutsPane& pane = sheet->sectionLayoutsPane();
    // This first call fills the cache untimed, so the loop measures rebuilding alone.
    pane.updateUsedSectionLayoutPreviews();
    for (auto _ : state) {
        pane.updateUsedSectionLayoutPreviews();
        if (pane.usedSectionLayoutPreviews().isEmpty())
            state.SkipWithError("no boxes");
    }
}
BENCHMARK(BM_SectionLayoutPreviewsCached)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
