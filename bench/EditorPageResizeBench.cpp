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
// paragraph above the drawn rect (about 340) and down to the insertion point (char 300,000, some 60
// paragraphs below the rect once the text is narrower), since placement goes down from the first paragraph.
// Breaking them on worker threads took the main thread from about 72 ms to 27 ms a step, the wall time still
// 35 ms on a quiet machine. Now a width change leaves the paragraphs above the rect where they stood (an
// estimate) and places the drawn ones from there, and a paint no longer lays out down to an insertion point
// off the rect: a step breaks about 6 paragraphs ("broken"). The whole text is laid out exactly again once
// the width has rested for 250 ms (or when something reads the paragraphs above), which costs what one step
// cost before; that is not part of a step.
// Measured (Release, wall, two cores, min and median of 3 runs): narrower 4.6 and 4.8 ms a step while other
// builds ran, 2.8 and 3.1 ms under a lighter load; the centred column 2.5 and 2.7 ms, then 1.9 and 2.0 ms.
// What remains of a narrower step is mostly breaking the drawn paragraphs anew (Qt's line breaking and
// HarfBuzz shaping) and painting them.
#include "BenchNovelText.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXShadowedScrollView.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <algorithm>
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
    const quint64 brokenBefore = page.textView->layoutManager()->paragraphLayoutCount();
    for (auto _ : state) {
        // Out and back in steps of 7 points, as a dragged window edge goes.
        const int phase = index % 20;
        page.step(baseWidth + 7 * (phase < 10 ? phase + 1 : 20 - phase));
        ++index;
    }
    state.counters["words"] = 200000;
    // Paragraphs broken into lines per step: those drawn, not those above them.
    state.counters["broken"] = benchmark::Counter(
        double(page.textView->layoutManager()->paragraphLayoutCount() - brokenBefore) / double(std::max(index, 1)));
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
