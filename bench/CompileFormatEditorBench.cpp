// The compile format editor on a format of 12 section layouts, in projects of 60 and of 500 items: loading the
// format into the editor (pane list, layouts table and the first layout's sample) and switching the shown
// output type between RTF and ePub. Target: under 150 ms each.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/document/PLMMainDocument.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// Tops the Default format's layouts up to exactly 12, the count the load benchmark checks for.
// With eight defaults, i runs from 0 to 3 and adds BENCH-LAYOUT-0 to BENCH-LAYOUT-3.
QVariantMap twelveLayoutFormat()
{
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    options.insert(PLMCompileFormatIdentifier, QStringLiteral("BENCH-12"));
    options.insert(PLMCompileFormatName, QStringLiteral("Twelve Layouts"));
    QVariantList layouts = options.value(PLMCompileFormatSectionLayouts).toList();
    // Keeps the original list apart from the growing one, so the modulo below cycles through the
    // defaults alone; it needs at least one default layout.
    const QVariantList defaults = layouts;
    for (int i = 0; layouts.size() < 12; ++i) {
        QVariantMap layout = defaults.at(i % defaults.size()).toMap();
        // A copied layout still carries its source's identifier and name, so both are replaced to
        // keep the copies distinct.
        layout.insert(PLMSectionLayoutIdentifier, QStringLiteral("BENCH-LAYOUT-%1").arg(i));
        layout.insert(PLMSectionLayoutName, QStringLiteral("Layout %1").arg(i));
        layouts << layout;
    }
    options.insert(PLMCompileFormatSectionLayouts, layouts.mid(0, 12));
    // Must include 2 and 11, the two types the switching benchmark alternates between.
    options.insert(PLMCompileFormatSupportedFileTypes, QVariantList {qint64(2), qint64(4), qint64(11)});
    return options;
}

// The editor is borrowed from the document's compile sheet, so the document is held beside it.
struct Opened {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileFormatEditorController* editor = nullptr;
};

// Opens each project size once and shares it between the benchmarks, so editor state left by one
// is still there for the next. The returned reference stays valid because a std::map does not move
// its entries on insertion.
Opened& openedProject(int chapters, int scenes)
{
    // Kept to the end of the run: the documents must not go after the platform's own statics.
    static auto* projects = new std::map<int, Opened>();
    // 3 chapters of 19 scenes give key 3019, 10 of 49 give 10049; keys stay distinct while scenes
    // are below 1000.
    Opened& opened = (*projects)[chapters * 1000 + scenes];
    // The document is stored last, so a failed read leaves the entry empty and the next call tries
    // again.
    if (opened.document)
        return opened;
    PLMCompileFormatEditorController::install();
    const benchprojects::Project written = benchprojects::writeProject(
        {QStringLiteral("FormatEditor%1x%2").arg(chapters).arg(scenes), chapters, scenes, 20, false});
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
        return opened;
    document->makeWindowControllers();
    document->orderFrontCompileDraftSheet();
    PLMCompileDraftSheetController& sheet = *document->compileDraftSheetController();
    // A failed cast leaves null here, which the callers test before use.
    opened.editor = dynamic_cast<PLMCompileFormatEditorController*>(sheet.formatEditorController());
    opened.document = document;
    return opened;
}

void load(PLMCompileFormatEditorController& editor, const QVariantMap& options)
{
    editor.setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        options, 2, 3, QString(), QString(), QString());
}

void BM_FormatEditorLoadsATwelveLayoutFormat(benchmark::State& state)
{
    Opened& opened = openedProject(int(state.range(0)), int(state.range(1)));
    if (!opened.editor) {
        state.SkipWithError("no format editor");
        return;
    }
    // Built before the loop, so making the options is not timed.
    const QVariantMap options = twelveLayoutFormat();
    for (auto _ : state) {
        load(*opened.editor, options);
        if (opened.editor->sectionLayoutsPane().sectionLayouts().size() != 12)
            state.SkipWithError("the layouts did not load");
    }
}
// Arguments are chapters and scenes per chapter: 3 × (1 + 19) = 60 items and 10 × (1 + 49) = 500.
BENCHMARK(BM_FormatEditorLoadsATwelveLayoutFormat)
    ->Args({3, 19})
    ->Args({10, 49})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_FormatEditorSwitchesTheOutputType(benchmark::State& state)
{
    Opened& opened = openedProject(int(state.range(0)), int(state.range(1)));
    if (!opened.editor) {
        state.SkipWithError("no format editor");
        return;
    }
    load(*opened.editor, twelveLayoutFormat());
    // Matches the type load() has just set, so the first iteration goes to 11, the next back to 2,
    // and every timed call asks for a change.
    quint64 type = 2;
    for (auto _ : state) {
        type = type == 2 ? 11 : 2;
        opened.editor->setSelectedFileType(type);
    }
}
BENCHMARK(BM_FormatEditorSwitchesTheOutputType)
    ->Args({3, 19})
    ->Args({10, 49})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
