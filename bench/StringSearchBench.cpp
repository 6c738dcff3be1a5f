// Searching long texts: counting every match of a word in a manuscript-sized text must stay linear, also
// when the search ignores diacritics or matches straight and typographic quotes alike.
#include "framework/foundation/JXMutableStringAdditions.h"
#include "framework/foundation/JXStringAdditions.h"

#include <benchmark/benchmark.h>

namespace {

// Builds texts of a given word count and counts one target word in them by repeated search, each
// search starting where the last match ended. Three benchmarks share that loop and differ in
// target and matching mode, while a fourth replaces placeholders in a text of its own. All four
// report their size to the library, which fits a growth curve over the measured sizes.
QString manuscript(qsizetype words)
{
    const QStringList vocabulary {QStringLiteral("the"), QStringLiteral("café"), QStringLiteral("don\u2019t"),
        QStringLiteral("river"), QStringLiteral("naïve"), QStringLiteral("light")};
    QString text;
    text.reserve(words * 6);
    for (qsizetype i = 0; i < words; ++i)
        text += vocabulary.at((i * 7) % vocabulary.size()) + u' ';
    return text;
}

// Matches don't overlap, and the target must not be empty, since a match of no length would leave
// the position where it was. With 4,096 words, "river" is found 683 times: once per cycle of six
// words, and once in the four words left over.
void countMatches(benchmark::State& state, const QString& target, unsigned options, bool loose)
{
    const QString text = manuscript(state.range(0));
    for (auto _ : state) {
        qsizetype count = 0;
        for (qsizetype at = 0; at < text.size();) {
            const platform::Range found = JXStringAdditions::rangeOfString_options_range_loosePunctuation(
                text, target, options, {at, text.size() - at}, loose);
            if (found.isNotFound())
                break;
            ++count;
            at = found.max();
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
}

void BM_CountPlain(benchmark::State& state)
{
    countMatches(state, QStringLiteral("river"), platform::CaseInsensitiveSearch, false);
}
void BM_CountIgnoringDiacritics(benchmark::State& state)
{
    countMatches(state, QStringLiteral("cafe"), platform::DiacriticInsensitiveSearch, false);
}
// The text spells the word with U+2019 and the target has a straight quote, so only loose matching
// finds it.
void BM_CountWithLooseQuotes(benchmark::State& state)
{
    countMatches(state, QStringLiteral("don't"), 0, true);
}

// Replacing every unescaped placeholder of a compiled draft, with some escaped ones among them.
void BM_ReplaceUnescapedPlaceholders(benchmark::State& state)
{
    QString draft;
    // Every tenth sentence, from the first, is escaped: 103 of 1,024.
    for (qsizetype i = 0; i < state.range(0); ++i)
        draft += i % 10 ? QStringLiteral("Chapter <$n> begins. ") : QStringLiteral("Literal \\<$n> here. ");
    for (auto _ : state) {
        QString text = draft;
        benchmark::DoNotOptimize(
            JXMutableStringAdditions::replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
                text, QStringLiteral("<$n>"), QStringLiteral("12"), 0, {0, text.size()}, true));
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ReplaceUnescapedPlaceholders)->Range(1 << 10, 1 << 15)->Complexity();
BENCHMARK(BM_CountPlain)->Range(1 << 12, 1 << 17)->Complexity();
BENCHMARK(BM_CountIgnoringDiacritics)->Range(1 << 12, 1 << 17)->Complexity();
BENCHMARK(BM_CountWithLooseQuotes)->Range(1 << 12, 1 << 17)->Complexity();
