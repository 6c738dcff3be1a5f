// A novel shown as pages: 200,000 words of prose (paragraphs of 30 to 250 words) in a page view of US Letter
// pages with margins of 72 points.
// - the first 20,000 characters paged, as a page view does when it loads a text (target: under 100 ms);
// - every page made, by the background layout that follows while the event loop runs (target: under 3 s),
//   and by laying the whole text out at once; the counter "pages" gives the page count.
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using platform::AttributedString;
using platform::Range;

namespace {

AttributedString novelOfWords(int words)
{
    static const char* const lexicon[] = {"rain", "fell", "on", "the", "old", "station", "roof", "as", "a", "late",
        "train", "drew", "slowly", "into", "platform", "seven", "where", "she", "waited", "with", "her", "letters"};
    constexpr int lexiconSize = int(sizeof(lexicon) / sizeof(lexicon[0]));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(12);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(24);
    style.setParagraphSpacing(4);
    const platform::Attributes attributes {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    QString text;
    text.reserve(words * 6);
    quint32 seed = 12345;
    int left = 30;
    for (int word = 0; word < words; ++word) {
        seed = seed * 1103515245u + 12345u;
        text += QLatin1String(lexicon[(seed >> 16) % lexiconSize]);
        if (--left == 0) {
            text += u'\n';
            left = 30 + int((seed >> 8) % 221);
        } else {
            text += u' ';
        }
    }
    return AttributedString(text, attributes);
}

const AttributedString& novel()
{
    static const AttributedString text = novelOfWords(200000);
    return text;
}

// Times paging the novel in a new page view each iteration (the view made and dropped outside the timing).
void timePaging(benchmark::State& state, const std::function<void(JXPageLayoutView&)>& page)
{
    quint64 pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<JXPageLayoutView>();
        view->setPageInset(QSizeF(72, 72));
        view->textStorage()->setAttributedString(novel());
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
