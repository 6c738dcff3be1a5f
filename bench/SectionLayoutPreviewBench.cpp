// The section layout previews of the compile window for a format of 12 layouts. The cache alone: made cold (a
// new cache, its own engine and every preview text) and answered from the cache, for RTF and ePub 3. The
// window on a project of 500 items, for RTF: the boxes rebuilt and the view reloaded, with the cache emptied
// first (cold) or kept (what a change of an item's section type costs). Targets: under 100 ms cold, under
// 5 ms cached.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/compilesheet/PLMCompileSectionLayoutPreviewCache.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/document/PLMMainDocument.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// The previews are timed at two levels: from a cache used alone with inputs built here, and
// through the pane of an open compile window. Each level has its own project, opened on first use
// and held in a function static, so its benchmarks share it and opening it is not timed. Cold runs
// begin each iteration with an empty cache, while cached runs fill it once before the loop. A
// project that fails to open is kept as a null pointer, which the benchmarks check before they use
// it.
std::shared_ptr<PLMMainDocument>& previewProject()
{
    static std::shared_ptr<PLMMainDocument> document = [] {
        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("SectionLayoutPreviews"), 10, 20, 50, true});
        auto opened = benchkept::newDocument();
        if (!opened->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return std::shared_ptr<PLMMainDocument>();
        opened->makeWindowControllers();
        return opened;
    }();
    return document;
}

// Twelve layouts: the Default format's own, the rest with prefixes, numbering, notes and synopses.
PLMSectionLayoutPreviewInputs previewInputs(PLMMainDocument& document, quint64 type)
{
    PLMSectionLayoutPreviewInputs inputs;
    // A borrowed pointer: the document has to outlive the inputs, which holds here because
    // previewProject keeps it in a static.
    inputs.document = &document;
    inputs.formatIdentifier = QStringLiteral("BENCH-12");
    inputs.fileType = type;
    inputs.projectCompileOptions = document.compileDraftHelper().projectCompileOptions();
    inputs.formatCompileOptions = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // Replaces the default format's identifier, so that the options and the inputs name the same
    // format.
    inputs.formatCompileOptions.insert(PLMCompileFormatIdentifier, inputs.formatIdentifier);
    QVariantList layouts = inputs.formatCompileOptions.value(PLMCompileFormatSectionLayouts).toList();
    // The list's size ends the loop, not i, so the total is 12 however many layouts the defaults
    // bring. With 4 of them, i would run from 0 to 7; with 12 or more, nothing is added.
    for (int i = 0; layouts.size() < 12; ++i) {
        QVariantMap layout = PLMCompileDraftHelper::blankSectionLayout();
        layout.insert(PLMSectionLayoutIdentifier, QStringLiteral("BENCH-LAYOUT-%1").arg(i));
        layout.insert(PLMSectionLayoutName, QStringLiteral("Layout %1").arg(i));
        layout.insert(PLMIncludeTitles, true);
        layout.insert(PLMIncludeText, true);
        // The different divisors mix the settings: layout 0 has synopses and notes, layout 1 only
        // the formatting override, layout 3 notes and the override.
        layout.insert(PLMIncludeSynopses, i % 2 == 0);
        layout.insert(PLMIncludeNotes, i % 3 == 0);
        layout.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, i % 2 == 1);
        layout.insert(PLMTitlePrefixString, QStringLiteral("Chapter <$n#chapter> (<$W#ch>) <$hn>\n"));
        layout.insert(PLMTitleCase, qint64(i % 4));
        layout.insert(PLMBlankLineSeparatorString, QStringLiteral("#"));
        layout.insert(PLMSectionLayoutHeadIndentsOverrideType, qint64(i % 4));
        layouts << layout;
    }
    inputs.formatCompileOptions.insert(PLMCompileFormatSectionLayouts, layouts);
    inputs.currentFormatSettings = {{PLMFormatSettingsSectionLayoutsMap, QVariantList()}};
    // Keyed by the same identifier as the inputs, so a lookup by the current format finds the
    // current settings.
    inputs.formatSettings = {{inputs.formatIdentifier, inputs.currentFormatSettings}};
    return inputs;
}

void BM_SectionLayoutPreviewsCold(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = previewProject();
    if (!document) {
        // SkipWithError only records the failure and does not leave the function, so the return is
        // what keeps the null document from being dereferenced below.
        state.SkipWithError("the project could not be opened");
        return;
    }
    const PLMSectionLayoutPreviewInputs inputs = previewInputs(*document, quint64(state.range(0)));
    for (auto _ : state) {
        // Made inside the loop so that no preview survives from one iteration to the next;
        // creating and destroying the cache is therefore part of the time.
        PLMCompileSectionLayoutPreviewCache cache;
        const std::optional<QVariantMap> previews = cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs);
        // A complete answer has 13 entries, one more than the twelve layouts. The check keeps a
        // partial result from passing as a fast one.
        if (!previews || previews->size() != 13)
            state.SkipWithError("not every layout has a preview");
        benchmark::DoNotOptimize(previews);
    }
}
BENCHMARK(BM_SectionLayoutPreviewsCold)->Arg(2)->Arg(11)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SectionLayoutPreviewsCached(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = previewProject();
    if (!document) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    const PLMSectionLayoutPreviewInputs inputs = previewInputs(*document, quint64(state.range(0)));
    PLMCompileSectionLayoutPreviewCache cache;
    // Fills the cache before timing starts. The loop passes the same unchanged inputs, so its
    // calls can be answered from what this one made.
    cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs);
    for (auto _ : state) {
        const std::optional<QVariantMap> previews = cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs);
        benchmark::DoNotOptimize(previews);
    }
}
BENCHMARK(BM_SectionLayoutPreviewsCached)->Arg(2)->Arg(11)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// --- The window ---------------------------------------------------------------------------------------------

const QString FormatID = QStringLiteral("Bench-12");

// Reaches twelve layouts by going round the default ones: with 5 defaults, layouts 0, 5 and 10
// would be copies of the first.
QVariantMap twelveLayoutFormat()
{
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    const QVariantList defaults = options.value(PLMCompileFormatSectionLayouts).toList();
    QVariantList layouts;
    // The test for an empty list also guards the remainder below, which would otherwise divide by
    // zero; the format then simply has no layouts.
    for (int i = 0; i < 12 && !defaults.isEmpty(); ++i) {
        QVariantMap layout = defaults.at(i % defaults.size()).toMap();
        // Copies of one default share its identifier, so each gets its own; otherwise they could
        // not be told apart by it.
        layout.insert(PLMSectionLayoutIdentifier, QStringLiteral("L-%1").arg(i));
        layout.insert(PLMSectionLayoutName, QStringLiteral("Layout %1").arg(i));
        layouts << layout;
    }
    options.insert(PLMCompileFormatIdentifier, FormatID);
    options.insert(PLMCompileFormatName, QStringLiteral("Twelve Layouts"));
    // Has to include 2, the file type that benchProject chooses in the window.
    options.insert(PLMCompileFormatSupportedFileTypes, QVariantList {qint64(1), qint64(2)});
    options.insert(PLMCompileFormatSectionLayouts, layouts);
    return options;
}

std::shared_ptr<PLMMainDocument>& benchProject()
{
    static std::shared_ptr<PLMMainDocument> document = [] {
        // 10 chapters of 49 scenes each make 10 * (49 + 1) = 500 items.
        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("SectionLayoutPreviews500"), 10, 49, 20, false});
        // The format is written into the project's own folder before the project is opened, so it
        // is already there when the package is read.
        const QString folder = written.path + QStringLiteral("/Settings/Compile Formats");
        QDir().mkpath(folder);
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(twelveLayoutFormat());
        platform::writeDataToFileAtomically(
            manager.xmlData(), QDir(folder).filePath(QStringLiteral("Twelve.plmformat")));
        auto opened = benchkept::newDocument();
        if (!opened->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return std::shared_ptr<PLMMainDocument>();
        opened->makeWindowControllers();
        opened->orderFrontCompileDraftSheet();
        PLMCompileDraftSheetController& sheet = *opened->compileDraftSheetController();
        // The file type is chosen before the format. Neither call's outcome is checked here; the
        // benchmarks compare the sheet's current format with FormatID before they time anything.
        sheet.chooseFileType(2);
        sheet.selectFormatWithIdentifierIfPossible(FormatID);
        return opened;
    }();
    return document;
}

void BM_SectionLayoutBoxesInWindowCold(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = benchProject();
    PLMCompileDraftSheetController* sheet = document ? document->compileDraftSheetController().get() : nullptr;
    // Covers three cases at once: the project did not open, it has no sheet, or the sheet shows
    // another format. The null test has to come first.
    if (!sheet || sheet->currentFormatIdentifier() != FormatID) {
        state.SkipWithError("the window did not open on the format");
        return;
    }
    PLMCompileSectionLayoutsPane& pane = sheet->sectionLayoutsPane();
    for (auto _ : state) {
        // Emptying the cache lies inside the timed part, as does the count of previews after the
        // update.
        pane.previewCache().removeAllPreviews();
        pane.updateUsedSectionLayoutPreviews();
        if (pane.previewCache().cachedPreviewsForFormat_fileType(FormatID, 2).size() != 13)
            state.SkipWithError("not every layout has a preview");
    }
}
BENCHMARK(BM_SectionLayoutBoxesInWindowCold)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SectionLayoutBoxesInWindowCached(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = benchProject();
    PLMCompileDraftSheetController* sheet = document ? document->compileDraftSheetController().get() : nullptr;
    if (!sheet || sheet->currentFormatIdentifier() != FormatID) {
        state.SkipWithError("the window did not open on the format");
        return;
    }
    PLMCompileSectionLayoutsPane& pane = sheet->sectionLayoutsPane();
    // An untimed update first, so that the first iteration already finds its previews in the
    // cache.
    pane.updateUsedSectionLayoutPreviews();
    for (auto _ : state) {
        pane.updateUsedSectionLayoutPreviews();
        // Rebuilding nothing would look very fast, so a pane without boxes is reported as an
        // error.
        if (pane.usedSectionLayoutPreviews().isEmpty())
            state.SkipWithError("no boxes");
    }
}
BENCHMARK(BM_SectionLayoutBoxesInWindowCached)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
