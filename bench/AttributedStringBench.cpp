// Attributed text at the size of a novel: 200,000 words with a change of attributes every 10 words
// (20,000 runs), built the way a reader builds it (appending pieces with freshly made dictionaries) and
// the way editing builds it (attributes added over ranges of a plain text), then walked run by run.
// Reports time, and the heap the runs cost beyond the characters (bytes per run).
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <benchmark/benchmark.h>
#include <malloc.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

constexpr int wordCount = 200000;
constexpr int wordsPerRun = 10;
constexpr int wordsPerParagraph = 120;

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Ten words of ordinary prose, with a paragraph end now and then.
QString piece(int index)
{
    static const char* const words[] = {"the", "quiet", "harbour", "lay", "under", "grey", "morning", "light", "while",
        "gulls", "circled", "above", "fishing", "boats", "returning", "home"};
    QString text;
    for (int i = 0; i < wordsPerRun; ++i) {
        const int word = index * wordsPerRun + i;
        text += QLatin1String(words[word % 16]);
        text += (word + 1) % wordsPerParagraph == 0 ? u'\n' : u' ';
    }
    return text;
}

// One of four formats, each made anew as a reader makes it for every change of state.
Attributes format(int index)
{
    QFont font(QStringLiteral("Helvetica"), 12);
    font.setBold(index % 4 == 1);
    font.setItalic(index % 4 == 2);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    Attributes attributes {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    if (index % 4 == 3)
        attributes.insert(platform::ForegroundColorAttributeName, QColor(Qt::darkRed));
    return attributes;
}

MutableAttributedString buildByAppending()
{
    MutableAttributedString text;
    for (int i = 0; i < wordCount / wordsPerRun; ++i)
        text.append(AttributedString(piece(i), format(i)));
    return text;
}

MutableAttributedString buildByAddingAttributes()
{
    QString characters;
    for (int i = 0; i < wordCount / wordsPerRun; ++i)
        characters += piece(i);
    MutableAttributedString text(characters, format(0));
    qsizetype position = 0;
    for (int i = 0; i < wordCount / wordsPerRun; ++i) {
        const qsizetype length = piece(i).size();
        if (i % 2 == 1)
            text.addAttribute(
                platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single, {position, length});
        position += length;
    }
    return text;
}

// Times the build and records the heap it took beyond the characters.
void measureBuild(benchmark::State& state, MutableAttributedString (*build)())
{
    for (auto _ : state) {
        const size_t before = heapInUse();
        MutableAttributedString text = build();
        const size_t after = heapInUse();
        benchmark::DoNotOptimize(text.length());
        state.PauseTiming();
        const double characterBytes = double(text.string().capacity()) * sizeof(QChar);
        state.counters["runs"] = double(text.runCount());
        state.counters["bytes_per_run"] = (double(after - before) - characterBytes) / double(text.runCount());
        state.counters["text_MB"] = characterBytes / 1e6;
        state.ResumeTiming();
    }
}

void BM_BuildByAppending(benchmark::State& state)
{
    measureBuild(state, buildByAppending);
}
BENCHMARK(BM_BuildByAppending)->Unit(benchmark::kMillisecond);

void BM_BuildByAddingAttributes(benchmark::State& state)
{
    measureBuild(state, buildByAddingAttributes);
}
BENCHMARK(BM_BuildByAddingAttributes)->Unit(benchmark::kMillisecond);

void BM_EnumerateAllRuns(benchmark::State& state)
{
    const MutableAttributedString text = buildByAppending();
    qsizetype visited = 0;
    for (auto _ : state) {
        visited = 0;
        text.enumerateAttributes({0, text.length()}, {}, [&](const Attributes& attributes, Range range, bool&) {
            visited += range.length > 0 && !attributes.isEmpty();
        });
        benchmark::DoNotOptimize(visited);
    }
    state.counters["runs"] = double(visited);
}
BENCHMARK(BM_EnumerateAllRuns)->Unit(benchmark::kMillisecond);

void BM_EnumerateLongestRunsOfOneAttribute(benchmark::State& state)
{
    const MutableAttributedString text = buildByAppending();
    qsizetype visited = 0;
    for (auto _ : state) {
        visited = 0;
        text.enumerateAttribute(platform::ForegroundColorAttributeName, {0, text.length()},
            platform::EnumerationOption::Reverse, [&](const QVariant&, Range, bool&) { ++visited; });
        benchmark::DoNotOptimize(visited);
    }
    state.counters["stretches"] = double(visited);
}
BENCHMARK(BM_EnumerateLongestRunsOfOneAttribute)->Unit(benchmark::kMillisecond);

// One attribute set over the whole text whose 20,000 runs all differ (each run its own comment, say):
// every run gets a new dictionary, and the change stays linear in the number of runs.
void BM_AddAttributeOverDistinctRuns(benchmark::State& state)
{
    MutableAttributedString distinct;
    for (int i = 0; i < wordCount / wordsPerRun; ++i)
        distinct.append(AttributedString(piece(i), {{QStringLiteral("Note"), i}}));
    for (auto _ : state) {
        state.PauseTiming();
        MutableAttributedString text = distinct;
        state.ResumeTiming();
        text.addAttribute(platform::KernAttributeName, 0.5, {0, text.length()});
        benchmark::DoNotOptimize(text.runCount());
    }
    state.counters["runs"] = double(distinct.runCount());
}
BENCHMARK(BM_AddAttributeOverDistinctRuns)->Unit(benchmark::kMillisecond);

// Typing in the middle of the novel: one character inserted and removed again.
void BM_TypeInTheMiddle(benchmark::State& state)
{
    MutableAttributedString text = buildByAppending();
    const qsizetype middle = text.length() / 2;
    for (auto _ : state) {
        text.replaceCharacters({middle, 0}, QStringLiteral("x"));
        text.deleteCharacters({middle, 1});
    }
    state.counters["runs"] = double(text.runCount());
}
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMicrosecond);

} // namespace
