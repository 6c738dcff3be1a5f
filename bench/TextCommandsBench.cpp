// Text commands over a long chapter in an editor: straightening the quotes of 100,000 words (the text's own and
// those of 500 anchored comments) and sorting its paragraphs. Target: under 200 ms each (straightening 110-130 ms;
// it was 310-340 ms while the words were recounted once per quote and each comment made a change of its own).
#include "BenchTextEditor.h"
#include "framework/text/JXGeneralTextViewMethods.h"

#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Range;

namespace {

// 100,000 words in paragraphs of 100 words, quoted dialogue with apostrophes, a comment with quotes every
// 200 words.
AttributedString chapter(int words)
{
    static const QStringList vocabulary = {QStringLiteral("\u201CWell,\u201D"), QStringLiteral("she"),
        QStringLiteral("said,"), QStringLiteral("\u2018it\u2019s"), QStringLiteral("the"),
        QStringLiteral("author\u2019s"), QStringLiteral("draft.\u2019"), QStringLiteral("Quietly")};
    QString text;
    text.reserve(words * 8);
    for (int word = 0; word < words; ++word) {
        if (word % 100 == 0)
            text += QString::number(words - word) + u' ';
        text += vocabulary[word % vocabulary.size()];
        text += (word + 1) % 100 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return benchtext::inHelvetica(text);
}

// The chapter with a comment over five characters every five hundredth of its length, 500 at most.
struct Editor : benchtext::Editor {
    explicit Editor(const AttributedString& text)
        : benchtext::Editor(text, 500, [](JXTextStorage& storage) {
            storage.beginEditing();
            for (qsizetype position = 10; position + 20 < storage.length() && storage.comments().size() < 500;
                 position += storage.length() / 500)
                storage.addComment_atRange(
                    AttributedString(QStringLiteral("Is \u201Cthis\u201D right?")), Range(position, 5));
            storage.endEditing();
        })
    {
    }
};

void straightenQuotes(benchmark::State& state)
{
    JXGeneralBaseTextViewMethods::setUserQuotesForTesting(
        {QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")});
    const AttributedString text = chapter(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Editor editor(text);
        editor.view->setSelectedRange(Range(0, 0));
        state.ResumeTiming();
        JXGeneralBaseTextViewMethods::straightenQuotesInSelectedRanges(*editor.view);
        state.PauseTiming();
        editor.view.reset();
        state.ResumeTiming();
    }
    state.counters["comments"] = 500;
}

void sortParagraphs(benchmark::State& state)
{
    const AttributedString text = chapter(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Editor editor(text);
        editor.view->setSelectedRange(Range(0, editor.storage->length()));
        state.ResumeTiming();
        JXGeneralBaseTextViewMethods::sortParagraphs(*editor.view);
        state.PauseTiming();
        editor.view.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(straightenQuotes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(sortParagraphs)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
