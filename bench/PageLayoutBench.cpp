// A novel shown as pages: 200,000 words of prose (paragraphs of 30 to 250 words) in a page view of US Letter
// pages with margins of 72 points.
// - the first 20,000 characters paged, as a page view does when it loads a text (target: under 100 ms);
// - every page made, by the background layout that follows while the event loop runs (target: under 3 s),
//   and by laying the whole text out at once; the counter "pages" gives the page count.
#include "BenchNovelText.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using platform::AttributedString;
using platform::Range;

namespace {

// Times paging the novel in a new page view each iteration (the view made and dropped outside the timing).
void timePaging(benchmark::State& state, const std::function<void(JXPageLayoutView&)>& page)
{
    quint64 pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<JXPageLayoutView>();
        view->setPageInset(QSizeF(72, 72));
        view->textStorage()->setAttributedString(benchnovel::novel());
        state.ResumeTiming();
        page(*view);
        pages = view->realPageCount();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(pages);
}

void BM_PageViewFirst20000Characters(benchmark::State& state)
{
    timePaging(state, [](JXPageLayoutView& view) { view.forceInitialLayout(); });
}
BENCHMARK(BM_PageViewFirst20000Characters)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PageViewEveryPageByBackgroundLayout(benchmark::State& state)
{
    timePaging(state, [](JXPageLayoutView& view) {
        view.forceInitialLayout();
        const qsizetype length = view.textStorage()->length();
        while (view.layoutManager()->firstUnlaidCharacterIndex() < length)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
}
BENCHMARK(BM_PageViewEveryPageByBackgroundLayout)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PageViewEveryPageAtOnce(benchmark::State& state)
{
    timePaging(state, [](JXPageLayoutView& view) { view.ensureLayoutForAll(); });
}
BENCHMARK(BM_PageViewEveryPageAtOnce)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
