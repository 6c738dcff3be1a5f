// Live window resizing of an editor page: a 200,000-word text in a centred fixed-width column (600 points)
// of a shadowed scroll view, with the ruler shown. Each step resizes the scroll view by a few points and
// lets the event loop run the re-centring and the paint. The text is laid out once before the steps
// (the first layout is not timed).
// - a window wider than the column: the column only moves;
// - a window narrower than the column: the column follows the window's width and the text wraps anew.
// Target: under 16 ms per step after the first layout.
#include "BenchNovelText.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXShadowedScrollView.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct EditorPage {
    JXShadowedScrollView scrollView;
    JXBaseTextView* textView = nullptr;

    EditorPage()
    {
        scrollView.setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
            return new JXRulerView(&view, orientation);
        });
        scrollView.resize(1000, 700);
        scrollView.setBackgroundColor(QColor(90, 90, 96));
        textView = new JXBaseTextView();
        textView->setAttributedString(benchnovel::novel());
        scrollView.setDocumentView(textView);
        scrollView.setUsesFixedDocumentWidth(true);
        scrollView.setFixedDocumentWidth(600);
        scrollView.setCentersContent(true);
        scrollView.setDrawsShadow(true);
        scrollView.show();
        textView->setFocus();
        textView->setRulerVisible(true);
        textView->setSelectedRange(platform::Range(300000, 0));
        textView->scrollRangeToVisible(platform::Range(300000, 0));
        QApplication::processEvents();
    }

    void step(int width)
    {
        scrollView.resize(width, 700);
        scrollView.repaint();
        QApplication::processEvents();
    }
};

void resizeSteps(benchmark::State& state, int baseWidth)
{
    EditorPage page;
    page.step(baseWidth); // the first layout at this width
    int index = 0;
    for (auto _ : state) {
        // Out and back in steps of 7 points, as a dragged window edge goes.
        const int phase = index % 20;
        page.step(baseWidth + 7 * (phase < 10 ? phase + 1 : 20 - phase));
        ++index;
    }
    state.counters["words"] = 200000;
}

void BM_ResizeCentredColumn(benchmark::State& state)
{
    resizeSteps(state, 1000);
}
BENCHMARK(BM_ResizeCentredColumn)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ResizeNarrowerThanColumn(benchmark::State& state)
{
    resizeSteps(state, 520);
}
BENCHMARK(BM_ResizeNarrowerThanColumn)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
