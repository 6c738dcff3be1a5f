// The text view's layout of one long text, as a whole draft joined into one text is laid out: paragraphs of
// about 120 words, 2,000 and 20,000 of them (250,000 and 2.5M words), in a 900 × 700 view.
// - Typing: one keystroke (key press and release to the view, then the paint of what changed) at the start,
//   the middle and the end of the text; median and 99th percentile in ms. What a keystroke costs must not
//   grow with the paragraphs below it: the two sizes give the same figures.
// - Memory: the resident memory the laid out text adds (text and layout), in MB, and the process's peak.
// - Leaving: taking the view (in its scroll view) and its text system down once everything is laid out, in ms.
#include "BenchProcessMemory.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace longtextlayoutbench {

double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

QString paragraphsText(int paragraphs)
{
    static const QStringList vocabulary = QStringLiteral(
        "the harbour lay quiet under a grey morning light while gulls circled above fishing boats returning home and "
        "nobody spoke of what had happened during that long night")
                                              .split(u' ');
    QString text;
    for (int p = 0; p < paragraphs; ++p) {
        for (int w = 0; w < 120; ++w) {
            text += vocabulary.at((w * 7 + p) % vocabulary.size());
            text += w == 119 ? QStringLiteral(".\n") : QStringLiteral(" ");
        }
    }
    return text;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5))];
}

void typing(benchmark::State& state)
{
    const int paragraphs = int(state.range(0));
    const int place = int(state.range(1));
    const QString text = paragraphsText(paragraphs);
    const double residentBefore = residentMegabytes();
    // In a scroll view, as an editor shows it: only the visible part is painted.
    auto scrollView = std::make_unique<platform::ScrollView>();
    scrollView->resize(900, 700);
    auto* view = new platform::TextView();
    view->resize(880, 700);
    scrollView->setDocumentView(view);
    platform::TextStorage& storage = *view->textStorage();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    storage.setAttributedString(platform::AttributedString(text, {{platform::FontAttributeName, font}}));
    view->layoutManager()->ensureLayoutForTextContainer(*view->textContainer());
    scrollView->show();
    QCoreApplication::processEvents();
    const double residentShown = residentMegabytes();

    const qsizetype length = storage.length();
    const qsizetype caret = place == 0 ? 10 : place == 1 ? length / 2 : length - 10;
    view->setSelectedRange(platform::Range(caret, 0));
    view->scrollRangeToVisible(view->selectedRange());
    view->setFocus();
    QCoreApplication::processEvents();

    std::vector<double> milliseconds;
    int typed = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        const bool space = typed % 6 == 5;
        const QString key = space ? QStringLiteral(" ") : QStringLiteral("e");
        QKeyEvent press(QEvent::KeyPress, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, key);
        timer.start();
        QCoreApplication::sendEvent(view, &press);
        QCoreApplication::sendEvent(view, &release);
        view->repaint(view->needsDisplayRegion());
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        ++typed;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    timer.start();
    scrollView.reset();
    const double leavingMilliseconds = double(timer.nsecsElapsed()) / 1e6;

    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["laid_out_MB"] = residentShown - residentBefore;
    // The peak of the process so far: what laying the text out held at once (run one size per process).
    state.counters["VmHWM_MB"] = statusMegabytes("VmHWM");
    state.counters["leaving_ms"] = leavingMilliseconds;
    state.counters["characters"] = double(length);
}

void sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"paragraphs", "place"});
    for (int paragraphs : {2000, 20000}) {
        for (int place = 0; place < 3; ++place)
            bench->Args({paragraphs, place});
    }
}
BENCHMARK(typing)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace longtextlayoutbench
