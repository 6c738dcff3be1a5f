// The outliner of an editor pane on a draft of folders of 50 texts with synopses: measuring every row again
// after the title column is resized (target under 300 ms for 100 folders, all expanded), sorting 5,000
// top-level rows by title (under 50 ms), and one keystroke in a synopsis that grows its row (under 10 ms).
// The row measuring runs at two sizes, 20 and 100 folders, between two widths (measured before after the first
// two resizes) and at widths new to every row. Release, cores 12-14, load 19-21, three runs each taken in turn
// with the build before (which measured every paragraph again): 100 folders between two widths 180-221 ms
// (mean of 5 resizes, the first two at new widths) against 319-467 ms; at new widths 306-314 ms. What remains
// at a new width is the shaping of each wrapped paragraph (about 60 %) and the row texts' assembly (a quarter).
#include "BenchKeptDocuments.h"
#include "BenchPaneWindow.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

namespace {

constexpr int itemsPerFolder = 50;

// A project whose draft holds the folders of texts with synopses (built once per size).
QString project(int folders)
{
    static std::map<int, QString> paths;
    if (const auto found = paths.find(folders); found != paths.end())
        return found->second;
    const QString package = benchprojects::home().filePath(QStringLiteral("Outline%1.plum").arg(folders));
    benchpackage::Package made = benchpackage::begin(package);
    for (int f = 0; f < folders; ++f) {
        const auto folder = benchpackage::addFolder(made.draft, QStringLiteral("Chapter %1").arg(f + 1));
        for (int i = 0; i < itemsPerFolder; ++i) {
            const auto text = benchpackage::addText(folder, QStringLiteral("Scene %1.%2").arg(f + 1).arg(i + 1));
            benchpackage::writeItemFile(package, text, QStringLiteral("synopsis.txt"),
                QStringLiteral("The harbour lay under grey light while the boats came home; nobody spoke of the "
                               "night, and scene %1 of chapter %2 keeps its secret a while longer.")
                    .arg(i + 1)
                    .arg(f + 1)
                    .toUtf8());
        }
    }
    PLMProjectIndexContentsIO::saveProjectIndex(made.contents, package);
    paths.emplace(folders, package);
    return package;
}

// An opened project with a pane in outliner mode on its draft.
struct Fixture {
    explicit Fixture(int folders)
    {
        document = benchkept::newDocument();
        if (!document->readFromURL(QUrl::fromLocalFile(project(folders)), PLMProjectDocumentType, nullptr)) {
            document.reset();
            return;
        }
        document->makeWindowControllers();
        window = std::make_unique<BenchWindow>(document.get());
        pane = PLMDocumentViewController::initWithMainWindowController(window.get());
        pane->view()->resize(900, 900);
        pane->view()->show();
        pane->setEditorViewMode(3);
        pane->setBinderDocuments({document->binderController()->draftFolder()});
        outliner = dynamic_cast<PLMOutlinerController*>(pane->outlinerController());
        QCoreApplication::processEvents();
    }
    ~Fixture()
    {
        pane.reset();
        // A project typed into would be backed up on closing, which asks first: it is left as it is.
        if (document && closesProject)
            document->cleanUpProjectBeforeClose();
    }
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<PLMDocumentViewController> pane;
    PLMOutlinerController* outliner = nullptr;
    bool closesProject = true;
};

// Resizes the title column to the width nextWidth gives after each one and measures every row again.
void measureAllRowsAtWidths(benchmark::State& state, const std::function<double(double)>& nextWidth, double width)
{
    Fixture fixture(int(state.range(0)));
    if (!fixture.outliner) {
        state.SkipWithError("the project did not open");
        return;
    }
    fixture.outliner->expandAll();
    const PLMBinderDocumentList rows = fixture.outliner->allDisclosableItems();
    for (auto _ : state) {
        width = nextWidth(width);
        fixture.outliner->setColumnWidth(QStringLiteral("title"), width);
        double total = 0;
        for (const PLMBinderDocumentPointer& item : rows)
            total += fixture.outliner->heightOfRowByItem(item);
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = double(rows.size());
}

void BM_MeasureAllRowsAfterColumnResize(benchmark::State& state)
{
    Q_UNUSED(benchprojects::homeRedirected);
    measureAllRowsAtWidths(
        state, [](double width) { return width == 300 ? 340.0 : 300.0; }, 300);
}
BENCHMARK(BM_MeasureAllRowsAfterColumnResize)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same, each resize to a width no row was measured at before (as when the column is dragged wider): every
// paragraph that wraps is broken into lines again.
void BM_MeasureAllRowsAtANewColumnWidth(benchmark::State& state)
{
    measureAllRowsAtWidths(
        state, [](double width) { return width + 7; }, 301);
}
BENCHMARK(BM_MeasureAllRowsAtANewColumnWidth)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sort5000TopLevelRowsByTitle(benchmark::State& state)
{
    Fixture fixture(100);
    if (!fixture.outliner) {
        state.SkipWithError("the project did not open");
        return;
    }
    PLMBinderDocumentList scenes;
    for (const PLMBinderDocumentPointer& folder : fixture.document->binderController()->draftFolder()->binderChildren())
        scenes += folder->binderChildren();
    // Shuffled by a fixed step so that the sort has work to do.
    PLMBinderDocumentList shuffled;
    for (qsizetype i = 0; i < scenes.size(); ++i)
        shuffled.append(scenes.at((i * 7919) % scenes.size()));
    for (auto _ : state) {
        const PLMBinderDocumentList sorted
            = fixture.outliner->arrayOfBinderDocuments_sortedByKey(shuffled, QStringLiteral("title"));
        benchmark::DoNotOptimize(sorted.size());
    }
    state.counters["rows"] = double(shuffled.size());
}
BENCHMARK(BM_Sort5000TopLevelRowsByTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_KeystrokeInAGrowingSynopsis(benchmark::State& state)
{
    Fixture fixture(100);
    if (!fixture.outliner) {
        state.SkipWithError("the project did not open");
        return;
    }
    PLMOutlinerView& view = fixture.outliner->outlinerView();
    fixture.outliner->expandRow(0);
    const int column = view.columnWithIdentifier(QStringLiteral("title"));
    view.editColumn_row_withEvent_select(column, 1, nullptr, false);
    platform::TextView* editor = view.fieldEditor(false);
    if (!editor || !view.isEditingWithFieldEditor()) {
        state.SkipWithError("no edit started");
        return;
    }
    fixture.closesProject = false;
    for (auto _ : state) {
        editor->insertText(QStringLiteral("w"));
        QCoreApplication::processEvents();
    }
    state.counters["height"] = fixture.outliner->heightOfRowByItem(fixture.outliner->itemAtRow(1));
}
BENCHMARK(BM_KeystrokeInAGrowingSynopsis)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace
