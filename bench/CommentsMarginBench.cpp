// The comments margin reloading its cards (measuring every card's text and tiling) for a text with 50 and
// with 500 comments of one to three sentences. Target: under 50 ms for 500.
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace commentsmarginbench {

void ReloadData(benchmark::State& state)
{
    const int count = int(state.range(0));
    QString body;
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("Word%1 and some more text around it. ").arg(i);
    JXTextStorage storage(body);
    const platform::Attributes font {{platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 11)}};
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        QString note = QStringLiteral("Comment %1: check this passage again before the next draft.").arg(i);
        for (int extra = 0; extra < i % 3; ++extra)
            note += QStringLiteral(" Another sentence that makes the card wrap onto a further line.");
        const qsizetype start = body.indexOf(QStringLiteral("Word"), at);
        storage.addComment_atRange(platform::AttributedString(note, font), platform::Range(start, 4));
        at = start + 4;
    }
    platform::TextView textView;
    textView.layoutManager()->replaceTextStorage(storage);
    JXTextCommentsView view;
    view.setTextView(&textView);
    view.resize(260, 600);
    for (auto _ : state) {
        view.reloadData();
        benchmark::DoNotOptimize(view.commentRects().size());
    }
    state.counters["cards"] = double(view.commentRects().size());
}

} // namespace commentsmarginbench

BENCHMARK(commentsmarginbench::ReloadData)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
