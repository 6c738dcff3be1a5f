// The text system at the size of a novel: 200,000 words of prose in paragraphs of 20 to 300 words (a word
// in italics now and then), laid out in a 450-point column.
// - first layout of the whole text;
// - one keystroke at the start and at the end of the text in a 600 × 800 text view: the character goes in
//   through the view (change protocol, undo registration, relayout of the paragraph), then what the view
//   shows is drawn again: what the keystroke changed (as a paint event draws it), and the whole visible
//   part for comparison (target: under 2 ms);
// - memory of the layout: the heap that laying out 100,000 words takes (records, lines, kept layouts).
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <malloc.h>

using platform::AttributedString;
using platform::Attributes;
using platform::LayoutManager;
using platform::Range;
using platform::TextContainer;
using platform::TextStorage;

namespace {

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

Attributes bodyAttributes(bool italic)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(12);
    font.setItalic(italic);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    style.setParagraphSpacing(6);
    return {{platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Prose of the given number of words: paragraphs of varying length, an italic word every fifty.
AttributedString prose(int words)
{
    static const char* const vocabulary[] = {"the", "quiet", "harbour", "lay", "under", "grey", "morning", "light",
        "while", "gulls", "circled", "above", "fishing", "boats", "returning", "home", "and", "nobody", "spoke", "of",
        "what", "had", "happened", "during", "that", "long", "night"};
    platform::MutableAttributedString text;
    const Attributes plain = bodyAttributes(false);
    const Attributes italic = bodyAttributes(true);
    text.beginEditing();
    QString paragraph;
    int paragraphLength = 40;
    int inParagraph = 0;
    for (int word = 0; word < words; ++word) {
        if (word % 50 == 25) {
            text.append(AttributedString(paragraph, plain));
            paragraph.clear();
            text.append(AttributedString(QLatin1String(vocabulary[word % 27]), italic));
        } else {
            paragraph += QLatin1String(vocabulary[(word * 7) % 27]);
        }
        ++inParagraph;
        if (inParagraph == paragraphLength) {
            paragraph += u'\n';
            inParagraph = 0;
            paragraphLength = 20 + (word * 37) % 281;
        } else {
            paragraph += u' ';
        }
    }
    text.append(AttributedString(paragraph, plain));
    text.endEditing();
    return text;
}

struct TextSystem {
    std::shared_ptr<TextStorage> storage = std::make_shared<TextStorage>();
    std::shared_ptr<LayoutManager> layout = std::make_shared<LayoutManager>();
    std::shared_ptr<TextContainer> container = std::make_shared<TextContainer>(QSizeF(450, TextContainer::Unlimited));

    explicit TextSystem(const AttributedString& text)
    {
        layout->setBackgroundLayoutEnabled(false);
        storage->setAttributedString(text);
        storage->addLayoutManager(layout);
        layout->addTextContainer(container);
    }
};

const AttributedString& novel()
{
    static const AttributedString text = prose(200000);
    return text;
}

void BM_FirstLayoutOf200000Words(benchmark::State& state)
{
    const AttributedString& text = novel();
    for (auto _ : state) {
        state.PauseTiming();
        auto system = std::make_unique<TextSystem>(text);
        state.ResumeTiming();
        system->layout->ensureLayoutForCharacterRange(Range(0, text.length()));
        benchmark::DoNotOptimize(system->layout->numberOfLines());
        state.PauseTiming();
        system.reset();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(text.length());
}
BENCHMARK(BM_FirstLayoutOf200000Words)->Unit(benchmark::kMillisecond)->Iterations(3);

// One keystroke in the view, then drawing: with wholeView, all of the 800 points that show; else what the
// view's next paint draws (the parts the keystroke marked, within what shows), as a paint event does.
void keystrokes(benchmark::State& state, bool atEnd, bool wholeView)
{
    platform::TextView view;
    view.resize(600, 800);
    view.layoutManager()->setBackgroundLayoutEnabled(false);
    view.textContainer()->setLineFragmentPadding(5);
    view.show();
    view.setAttributedString(novel());
    view.layoutManager()->ensureLayoutForCharacterRange(Range(0, novel().length()));
    view.sizeToFit();
    const qsizetype length = view.string().size();
    // Typing in the middle of the first (or of the last but one) paragraph.
    const qsizetype caret = atEnd ? view.string().lastIndexOf(u'\n', length - 2) - 40 : 60;
    view.setSelectedRange(Range(caret, 0));
    const QRectF caretRect = view.layoutManager()->insertionPointRectForCharacterIndex(caret, false);
    const QRect visible(0, int(std::max(0.0, caretRect.y() - 400)), 600, 800);
    QImage canvas(600, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.translate(0, -visible.y());
    QCoreApplication::processEvents();
    int typed = 0;
    double drawnLines = 0;
    const quint64 layoutsBefore = view.layoutManager()->paragraphLayoutCount();
    for (auto _ : state) {
        view.insertText(typed % 6 == 5 ? QStringLiteral(" ") : QStringLiteral("e"));
        const QRegion dirty = wholeView ? QRegion(visible) : view.needsDisplayRegion().intersected(visible);
        for (const QRect& rect : dirty)
            view.drawRect(painter, rect);
        drawnLines += dirty.boundingRect().height() / 14.0;
        ++typed;
        // The event loop runs between keystrokes: the view paints (and forgets what it had to draw), undo
        // groups close.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paragraphLayouts/keystroke"] = benchmark::Counter(
        double(view.layoutManager()->paragraphLayoutCount() - layoutsBefore), benchmark::Counter::kAvgIterations);
    state.counters["linesDrawn/keystroke"] = benchmark::Counter(drawnLines, benchmark::Counter::kAvgIterations);
}

void BM_KeystrokeAtStart(benchmark::State& state)
{
    keystrokes(state, false, false);
}
BENCHMARK(BM_KeystrokeAtStart)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_KeystrokeAtEnd(benchmark::State& state)
{
    keystrokes(state, true, false);
}
BENCHMARK(BM_KeystrokeAtEnd)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_KeystrokeAtStartRedrawingTheWholeView(benchmark::State& state)
{
    keystrokes(state, false, true);
}
BENCHMARK(BM_KeystrokeAtStartRedrawingTheWholeView)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_KeystrokeAtEndRedrawingTheWholeView(benchmark::State& state)
{
    keystrokes(state, true, true);
}
BENCHMARK(BM_KeystrokeAtEndRedrawingTheWholeView)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_MemoryPer100000WordsLaidOut(benchmark::State& state)
{
    const AttributedString text = prose(100000);
    double bytes = 0;
    double lines = 0;
    for (auto _ : state) {
        auto system = std::make_unique<TextSystem>(text);
        malloc_trim(0);
        const size_t before = heapInUse();
        system->layout->ensureLayoutForCharacterRange(Range(0, text.length()));
        bytes = double(heapInUse()) - double(before);
        lines = double(system->layout->numberOfLines());
    }
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
    state.counters["lines"] = lines;
}
BENCHMARK(BM_MemoryPer100000WordsLaidOut)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
