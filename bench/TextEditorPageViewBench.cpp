// The text editor's layout changes, in an editor shown in a window as an editor pane shows it:
// - switching a 50,000-word text from the continuous text to pages, until the first page is drawn (the way
//   back is not timed). Target: under 300 ms.
// - rescaling a 200,000-word text in the continuous text between two zoom steps, the whole text laid out
//   once before (not timed), with the text as wide as the editor (every rescale wraps the text anew) and in the
//   editors' default fixed-width column of 620 points (the column grows with the zoom, nothing wraps anew).
//   Target: under 30 ms.
// - the same two zoom steps in page view (a 50,000-word text, every page made before): the page view is
//   magnified as a whole, its pages keep their text. No target of its own; measured beside the text view's.
#include "BenchNovelText.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

struct Editor {
    QWidget window;
    PLMTextEditorController controller;
    std::shared_ptr<JXTextStorage> storage;

    explicit Editor(int words)
        : storage(std::make_shared<JXTextStorage>(benchnovel::novelOfWords(words)))
    {
        window.resize(1000, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(controller.textScrollView());
        storage->addLayoutManager(controller.sharedLayoutManager());
        controller.textView()->setEditable(true);
        controller.textView()->setSelectable(true);
        window.show();
        QApplication::processEvents();
    }
    ~Editor() { storage->removeLayoutManager(controller.layoutManager()); }
};

void BM_SwitchToPagesOf50000Words(benchmark::State& state)
{
    Editor editor(50000);
    for (auto _ : state) {
        editor.controller.setHasMultiplePages(true);
        // The first page drawn.
        editor.controller.pageLayoutView()->firstTextView()->repaint();
        state.PauseTiming();
        editor.controller.setHasMultiplePages(false);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["words"] = 50000;
}
BENCHMARK(BM_SwitchToPagesOf50000Words)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each run rescales the text to 125% and 150% in turn, and repaints it.
void rescaleInTurn(benchmark::State& state, PLMTextEditorController& controller)
{
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        controller.rescaleTextViewWithNewScaleFactor(larger ? 1.25 : 1.5);
        controller.textScrollView()->repaint();
    }
}

void rescaleSteps(benchmark::State& state, bool fixedWidth)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(PLMEditorUsesFixedWidth, fixedWidth);
    defaults.setObject(PLMDesiredEditorWidth, 620.0);
    Editor editor(200000);
    editor.controller.updateFixedWidthSetting();
    PLMTextView& view = *editor.controller.textView();
    view.layoutManager()->ensureLayoutForTextContainer(*view.textContainer());
    QApplication::processEvents();
    rescaleInTurn(state, editor.controller);
    state.counters["words"] = 200000;
    defaults.removeObject(PLMEditorUsesFixedWidth);
    defaults.removeObject(PLMDesiredEditorWidth);
}

void BM_RescaleTextViewOf200000Words(benchmark::State& state)
{
    rescaleSteps(state, false);
}
BENCHMARK(BM_RescaleTextViewOf200000Words)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RescaleFixedWidthTextViewOf200000Words(benchmark::State& state)
{
    rescaleSteps(state, true);
}
BENCHMARK(BM_RescaleFixedWidthTextViewOf200000Words)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RescalePageViewOf50000Words(benchmark::State& state)
{
    Editor editor(50000);
    editor.controller.setHasMultiplePages(true);
    JXPageLayoutView& pages = *editor.controller.pageLayoutView();
    pages.ensureLayoutForAll();
    QApplication::processEvents();
    rescaleInTurn(state, editor.controller);
    state.counters["pages"] = double(pages.realPageCount());
}
BENCHMARK(BM_RescalePageViewOf50000Words)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
