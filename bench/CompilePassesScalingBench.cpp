// Compile passes that once redid work per tag, stretch or match, each at two sizes ten times apart: the time
// per 1,000 (the "ms_per_1000" counter) stays flat between the sizes (within 1.5 times unless said below).
//  - Character style runs of the extended RTF writer's output turned into "{\csN ...}" groups: 10,000 and
//    100,000 runs (both beyond the processor's second-level cache, which a smaller text fits).
//  - The replacement lists over a compiled text that the per-item passes handled but for one inserted title
//    every 200 words: 1,000 and 10,000 titles (20 plain, whole-word and regular-expression entries). Each
//    entry rebuilds the text once, so the pass is linear, but the larger text (24 MB of characters against
//    2.4 MB) no longer fits the processor's cache and each rebuild's new block is fresh memory: the profile at
//    10,000 titles shows a fifth of the time in page faults and a third in copying. Target for this one: the
//    time per 1,000 titles within 2 times between the sizes (made one edit at a time, every edit moved the
//    rest of the text, so the time per title grew with the text).
//  - Keep-with-next on compile titles in the extended RTF writer: the tags put before each kept title of the
//    attributed text, and the kept paragraphs wrapped in "{\keepn\keep ...}" groups in its RTF: 1,000 and
//    10,000 titles, each before 100 words (made one edit at a time, every tag moved the rest of the text:
//    10 times the time per title at 10 times the titles).
// Measured in wall time per run of the pass (the text copied outside the timing).
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/text/JXTextAttributes.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <type_traits>

namespace {

QString styledRTF(int runs)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\n{\\fonttbl\\f0\\froman Times;}\n\\pard\\f0\\fs24 ");
    for (int run = 0; run < runs; ++run) {
        rtf += QStringLiteral("some words before the styled ones <$--PLM_STYLE_NUM::%1--><$--PLM_STYLE_START-->\\i "
                              "styled words<$--PLM_STYLE_END--><$--PLM_STYLE_PREV_ATTRIBS-->\\i0 and after them"
                              "<$--PLM_STYLE_RESET--> ")
                   .arg(3 + run % 4);
        if (run % 10 == 9)
            rtf += QStringLiteral("\\\n");
    }
    return rtf + u'}';
}

// Each run applies the step to a fresh copy of the source and clocks the step alone; counts its milliseconds per
// 1,000 of the source's units (runs or titles). Answers the length of the last run's text.
template <typename Text, typename Step>
qsizetype clockStep(benchmark::State& state, const Text& source, int units, Step step)
{
    qsizetype length = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Text text = source;
        if constexpr (std::is_same_v<Text, QString>)
            text.detach();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        step(text);
        milliseconds += double(clock.nsecsElapsed()) / 1e6;
        length = text.length();
        benchmark::DoNotOptimize(length);
    }
    state.counters["ms_per_1000"] = milliseconds / double(std::max<qint64>(1, state.iterations())) * 1000.0 / units;
    return length;
}

void BM_CharacterStyleTagsToRTF(benchmark::State& state)
{
    const int runs = int(state.range(0));
    const qsizetype size = clockStep(state, styledRTF(runs), runs,
        [](QString& rtf) { JXMutableStringRTFHelperMethods::replaceCharacterStyleTagsWithRTF(rtf); });
    state.counters["characters"] = double(size);
}
BENCHMARK(BM_CharacterStyleTagsToRTF)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

QVariantList replacementList()
{
    static const char* const plain[]
        = {"rain", "station", "late", "platform", "seven", "waited", "slowly", "old", "she", "her", "evening", "train"};
    QVariantList entries;
    for (int i = 0; i < 12; ++i)
        entries.append(QVariantMap {{QStringLiteral("variable"), QString::fromLatin1(plain[i])},
            {QStringLiteral("replacement"), QStringLiteral("X%1").arg(i)}, {QStringLiteral("wholeWord"), i % 3 == 0},
            {QStringLiteral("caseSensitive"), i % 2 == 0}});
    for (const char* expression :
        {"\\bq(\\w+)", "^zz+", "(\\d{4})-(\\d\\d)", "\\s{3,}", "[«»]", "(R)ain", "\\bat\\b", "S(ta)tion"})
        entries.append(QVariantMap {{QStringLiteral("variable"), QString::fromUtf8(expression)},
            {QStringLiteral("replacement"), QStringLiteral("$1")}, {QStringLiteral("regEx"), true}});
    return entries;
}

platform::MutableAttributedString textWithTitles(int titles)
{
    QString paragraph;
    for (int word = 0; word < 200; ++word)
        paragraph += QStringLiteral("rain fell late over the old station ").section(u' ', word % 7, word % 7) + u' ';
    paragraph += u'\n';
    const QVariantMap handled {{QStringLiteral("Handled"), true}, {QStringLiteral("RegExHandled"), QStringList()}};
    platform::MutableAttributedString text;
    for (int title = 0; title < titles; ++title) {
        text.append(platform::AttributedString(QStringLiteral("Late Rain at the Station\n")));
        text.append(platform::AttributedString(paragraph, {{PLMCompileReplacementsHandledAttributeName, handled}}));
    }
    return text;
}

void BM_ReplacementListsOverInsertedTitles(benchmark::State& state)
{
    const int titles = int(state.range(0));
    PLMCompileDraftHelper engine;
    QVariantMap project = engine.emptyProjectCompileOptions();
    project.insert(PLMCompileProjectReplacements, replacementList());
    engine.setProjectCompileOptions(project);
    clockStep(state, textWithTitles(titles), titles, [&engine](platform::MutableAttributedString& text) {
        engine.replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
            text, true, true, true);
    });
}
BENCHMARK(BM_ReplacementListsOverInsertedTitles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

platform::MutableAttributedString keptTitles(int titles)
{
    QString body;
    for (int word = 0; word < 100; ++word)
        body += QStringLiteral("word ");
    body += u'\n';
    const platform::Attributes kept {{JXKeepWithNextAttributeName, 1}};
    platform::MutableAttributedString text;
    for (int title = 0; title < titles; ++title) {
        text.append(platform::AttributedString(QStringLiteral("Late Rain at the Station\n"), kept));
        text.append(platform::AttributedString(body));
    }
    return text;
}

void BM_KeepWithNextTagsBeforeTitles(benchmark::State& state)
{
    const int titles = int(state.range(0));
    clockStep(state, keptTitles(titles), titles,
        [](platform::MutableAttributedString& text) { JXExtendedRTFSteps::insertKeepWithNextTags(text, {}); });
}
BENCHMARK(BM_KeepWithNextTagsBeforeTitles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

QString keptTitlesRTF(int titles)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\n{\\fonttbl\\f0\\froman Times;}\n");
    QString body;
    for (int word = 0; word < 100; ++word)
        body += QStringLiteral("word ");
    for (int title = 0; title < titles; ++title)
        rtf += QStringLiteral("\\pard\\tx560\\pardirnatural\n\\f0\\fs28 <$--PLM_KEEP_WITH_NEXT-->Late Rain at the "
                              "Station\\\n\\fs24 <$--PLM_KEEP_WITH_NEXT_ENDS-->\\\n\\pard\\tx560\n")
            + body + QStringLiteral("\\\n");
    return rtf + u'}';
}

void BM_KeepWithNextParagraphsWrappedInRTF(benchmark::State& state)
{
    const int titles = int(state.range(0));
    clockStep(state, keptTitlesRTF(titles), titles,
        [](QString& rtf) { JXExtendedRTFSteps::wrapKeepWithNextParagraphs(rtf); });
}
BENCHMARK(BM_KeepWithNextParagraphsWrappedInRTF)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
