// Live window resizing of an editor page: a 200,000-word text in a centred fixed-width column (600 points)
// of a shadowed scroll view with the ruler shown, inside a window, as an editor pane sits in the project
// window. Each step resizes the scroll view by a few points (its share of a dragged window edge), repaints
// the window and lets the event loop run. The whole text is laid out once before the steps (the first
// layout is not timed).
// - a pane wider than the column: the column only moves;
// - a pane narrower than the column: the column follows the pane's width and the text wraps anew.
// The top-level window's own resize is left out: on Qt's offscreen platform it costs about 30 ms for an
// empty window (the backing store), which no code of ours can change.
// Target: under 16 ms per step after the first layout.
// Profile (Release) of a narrower step: 85 % breaking lines anew (HarfBuzz shaping most of it) for every
// paragraph above the insertion point (char 300,000), since each moves when the width changes and
// placement goes down from the first paragraph. Those paragraphs are now broken on worker threads before
// the drawn rect and the insertion point are placed; the main thread's share fell from about 72 ms to 27 ms
// a step. The wall time then depends on free cores: the target needs them (or placement that estimates the
// paragraphs above the rect instead of breaking them).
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
    QWidget window;
    JXShadowedScrollView* scrollView = nullptr;
    JXBaseTextView* textView = nullptr;

    EditorPage()
    {
        window.resize(1400, 800);
        scrollView = new JXShadowedScrollView(&window);
        scrollView->setRulerFactory(
            [](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
                return new JXRulerView(&view, orientation);
            });
        scrollView->resize(1000, 700);
        scrollView->setBackgroundColor(QColor(90, 90, 96));
        textView = new JXBaseTextView();
        textView->setAttributedString(benchnovel::novel());
        scrollView->setDocumentView(textView);
        scrollView->setUsesFixedDocumentWidth(true);
        scrollView->setFixedDocumentWidth(600);
        scrollView->setCentersContent(true);
        scrollView->setDrawsShadow(true);
        window.show();
        textView->setFocus();
        textView->setRulerVisible(true);
        textView->setSelectedRange(platform::Range(300000, 0));
        textView->scrollRangeToVisible(platform::Range(300000, 0));
        QApplication::processEvents();
    }

    void firstLayout()
    {
        textView->layoutManager()->ensureLayoutForTextContainer(*textView->textContainer());
        QApplication::processEvents();
    }

    void step(int width)
    {
        scrollView->resize(width, 700);
        window.repaint();
        QApplication::processEvents();
    }
};

void resizeSteps(benchmark::State& state, int baseWidth)
{
    EditorPage page;
    page.step(baseWidth);
    page.firstLayout();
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
