// Clean Spaces over a 100,000-word chapter in an editor, with 5,000 double spaces and a run of no-break
// spaces every 2,000 words, and the one Undo that gives the chapter back. Target: under 1 s each.
#include "BenchTextEditor.h"

#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Range;

namespace {

// Paragraphs of 100 words; every 20th word is followed by two spaces.
AttributedString chapterWithDoubleSpaces(int words)
{
    static const QStringList vocabulary
        = {QStringLiteral("The"), QStringLiteral("author"), QStringLiteral("wrote"), QStringLiteral("quietly,"),
            QStringLiteral("and"), QStringLiteral("the"), QStringLiteral("draft"), QStringLiteral("grew.")};
    QString text;
    // A word with its separator takes about six characters on average, so the text is built
    // without growing the buffer.
    text.reserve(words * 8);
    for (int word = 0; word < words; ++word) {
        text += vocabulary[word % vocabulary.size()];
        // The cases do not meet: words 99, 199 and so on end a paragraph, word 1000 of every 2,000
        // takes the no-break spaces, and words 7, 27, 47, 67 and 87 of each paragraph take two
        // spaces. For 100,000 words that makes 5,000 double spaces and 50 no-break runs.
        if ((word + 1) % 100 == 0)
            text += u'\n';
        else if (word % 2000 == 1000)
            text += QStringLiteral("\u00A0\u00A0\u00A0");
        else
            text += word % 20 == 7 ? QStringLiteral("  ") : QStringLiteral(" ");
    }
    return benchtext::inHelvetica(text);
}

struct Editor : benchtext::Editor {
    explicit Editor(const AttributedString& text)
        : benchtext::Editor(text, 500)
    {
        // A caret without a selection; the checks below expect the command to reach the whole text
        // from there.
        view->setSelectedRange(Range(0, 0));
    }
};

void cleanSpaces(benchmark::State& state)
{
    const AttributedString text = chapterWithDoubleSpaces(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Cleaning changes the text, so every pass needs an editor of its own.
        Editor editor(text);
        state.ResumeTiming();
        editor.view->convertMultipleSpacesToSingleSpace();
        state.PauseTiming();
        // Looks for two ordinary spaces in a row; a run of no-break spaces would not be noticed
        // here.
        if (editor.storage->string().contains(QStringLiteral("  ")))
            state.SkipWithError("spaces left");
        editor.view.reset();
        state.ResumeTiming();
    }
}

void undoCleanSpaces(benchmark::State& state)
{
    const AttributedString text = chapterWithDoubleSpaces(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Editor editor(text);
        editor.view->convertMultipleSpacesToSingleSpace();
        state.ResumeTiming();
        // Called once on purpose: the thousands of replacements have to form a single undo step,
        // though the editor does not group by event.
        editor.view->undoManager()->undo();
        state.PauseTiming();
        // Compared as attributed strings, not only as characters.
        if (AttributedString(*editor.storage) != text)
            state.SkipWithError("one Undo did not give the text back");
        editor.view.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(cleanSpaces)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(undoCleanSpaces)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
