// The compile format editor opened from a shown compile window, as a click on Duplicate & Edit opens it: the
// built-in Default format for RTF duplicated, the editor put in the window's place and painted once, on a
// project of 1,000 scenes of 200 words with synopses. Each run opens the project anew, so every run is a first
// opening (the editor's view and its first pane made then); a second opening of the same window is measured
// beside it. Run under Xvfb with QT_QPA_PLATFORM=xcb for the display server's figures (offscreen otherwise).
// Target: opened under 0.5 s. The time reported is the first opening's; the counters give the minimum, median
// and maximum of the runs. First figures (Release, Xvfb, min / median of three runs, load 5-6): first opening
// 20.8 / 21.6 ms, second 11.2 / 12.4 ms; under load 12-13 22.0 / 31.5 ms; the Debug build 32 / 35 ms.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/document/PLMMainDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Duplicates the Default format into the editor and paints the window; milliseconds, or -1 when the editor
// did not open.
double openEditor(PLMCompileDraftSheetController& sheet)
{
    sheet.selectFormatWithIdentifier_fileType(QStringLiteral("DEFAULT"), 2);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    sheet.duplicateAndEditFormat();
    QCoreApplication::processEvents();
    sheet.window()->repaint();
    const double ms = milliseconds(timer);
    return sheet.showingFormatEditor() ? ms : -1;
}

void report(benchmark::State& state, const char* name, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters[std::string(name) + "_min_ms"] = times.front();
    state.counters[std::string(name) + "_median_ms"] = times.at(times.size() / 2);
    state.counters[std::string(name) + "_max_ms"] = times.back();
}

void BM_FormatEditorOpensFromTheCompileWindow(benchmark::State& state)
{
    PLMCompileFormatEditorController::install();
    const benchprojects::Project written
        = benchprojects::writeProject({QStringLiteral("FormatEditorOpen20x50"), 20, 50, 200, true});
    std::vector<double> first;
    std::vector<double> second;
    for (auto _ : state) {
        std::shared_ptr<PLMMainDocument> document = benchkept::newDocument();
        if (!document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr)) {
            state.SkipWithError("the project did not open");
            break;
        }
        document->makeWindowControllers();
        document->orderFrontCompileDraftSheet();
        PLMCompileDraftSheetController& sheet = *document->compileDraftSheetController();
        QWidget* window = sheet.window();
        if (!window) {
            state.SkipWithError("no compile window");
            break;
        }
        window->resize(1100, 760);
        window->show();
        QCoreApplication::processEvents();
        window->repaint();
        const double opened = openEditor(sheet);
        if (opened < 0) {
            state.SkipWithError("the format editor did not open");
            break;
        }
        first.push_back(opened);
        state.SetIterationTime(opened / 1e3);
        if (auto* editor = dynamic_cast<PLMCompileFormatEditorController*>(sheet.formatEditorController()))
            editor->cancelFormatEditor();
        QCoreApplication::processEvents();
        const double again = openEditor(sheet);
        if (again >= 0)
            second.push_back(again);
        if (auto* editor = dynamic_cast<PLMCompileFormatEditorController*>(sheet.formatEditorController()))
            editor->cancelFormatEditor();
        sheet.close();
        QCoreApplication::processEvents();
        benchkept::closeDocument(*document);
    }
    report(state, "first", first);
    report(state, "second", second);
}
BENCHMARK(BM_FormatEditorOpensFromTheCompileWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace
