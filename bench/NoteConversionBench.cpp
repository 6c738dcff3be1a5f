// Inline footnotes turned into linked footnotes and back, in place, in a 100,000-word text holding 1,000
// inline footnotes (one every 100 words), both on a plain text and on a document's text storage.
// Target: under 200 ms each way.
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include "BenchFootnotedText.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

constexpr int wordCount = 100000;
constexpr int footnotes = 1000;

// One set of font and paragraph style lies under the whole text, and both directions start from
// it, so their times can be compared.
platform::MutableAttributedString textWithInlineFootnotes()
{
    QFont body(QStringLiteral("Times"));
    body.setPointSizeF(12);
    const platform::Attributes plain {{platform::FontAttributeName, body},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}};
    return benchdraft::textWithInlineFootnotes(plain, wordCount, footnotes);
}

// Text is the class under test. It must be constructible from a MutableAttributedString and be
// accepted by the converter, which changes it in place.
template <typename Text> void InlineToLinked(benchmark::State& state)
{
    const platform::MutableAttributedString source = textWithInlineFootnotes();
    for (auto _ : state) {
        state.PauseTiming();
        // A new text for each run, as a second pass over a converted one would find no inline
        // footnotes left. It is destroyed at the end of the body with the clock running, so its
        // destruction is part of the time.
        Text text(source);
        state.ResumeTiming();
        JXMutableAttributedStringPlumener::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
            text, QString(), false);
        benchmark::DoNotOptimize(text.length());
    }
}

template <typename Text> void LinkedToInline(benchmark::State& state)
{
    // The starting text is made by the opposite conversion, once and before the loop, so this
    // direction depends on the other one working.
    platform::MutableAttributedString linked = textWithInlineFootnotes();
    JXMutableAttributedStringPlumener::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
        linked, QString(), false);
    for (auto _ : state) {
        state.PauseTiming();
        Text text(linked);
        state.ResumeTiming();
        JXMutableAttributedStringPlumener::convertMarginFootnotesToInlineFootnotesWithMarker(text, QString());
        benchmark::DoNotOptimize(text.length());
    }
}

// Each direction is registered once for each class, so the gap between the two lines of a
// direction shows what the text storage adds.
BENCHMARK(InlineToLinked<platform::MutableAttributedString>)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkedToInline<platform::MutableAttributedString>)->Unit(benchmark::kMillisecond);
BENCHMARK(InlineToLinked<JXTextStorage>)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkedToInline<JXTextStorage>)->Unit(benchmark::kMillisecond);

} // namespace
