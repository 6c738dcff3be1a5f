// The compile's whole-text placeholder pass over 200,000 compiled words with two replacement lists of 20 entries
// each (5 of them regular expressions): once over text no earlier pass handled, and once as in a compile, where
// the per-item passes marked the text and only 1,000 inserted titles are new. Target: under 150 ms.
#include "BenchNovelText.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"

#include <benchmark/benchmark.h>

namespace compileplaceholdersbench {

QVariantList replacementList(const QString& suffix)
{
    static const char* const plain[] = {"rain", "train", "letters", "platform", "station", "roof", "seven", "waited",
        "late", "slowly", "old", "drew", "she", "her", "fell"};
    QVariantList entries;
    for (int i = 0; i < 15; ++i) {
        QVariantMap entry;
        entry.insert(QStringLiteral("variable"), QString(QString::fromLatin1(plain[i]) + suffix));
        entry.insert(QStringLiteral("replacement"), QStringLiteral("X%1").arg(i));
        entry.insert(QStringLiteral("wholeWord"), i % 3 == 0);
        entry.insert(QStringLiteral("caseSensitive"), i % 2 == 0);
        entries.append(entry);
    }
    const QStringList expressions {QStringLiteral("\\bq(\\w+)") + suffix, QStringLiteral("^zz+") + suffix,
        QStringLiteral("(\\d{4})-(\\d\\d)") + suffix, QStringLiteral("\\s{3,}") + suffix,
        QStringLiteral("[«»]") + suffix};
    for (const QString& expression : expressions)
        entries.append(QVariantMap {{QStringLiteral("variable"), expression},
            {QStringLiteral("replacement"), QStringLiteral("$1")}, {QStringLiteral("regEx"), true}});
    return entries;
}

std::unique_ptr<PLMCompileDraftHelper> engineWithLists()
{
    auto engine = std::make_unique<PLMCompileDraftHelper>();
    QVariantMap project = engine->emptyProjectCompileOptions();
    project.insert(PLMCompileProjectReplacements, replacementList(QStringLiteral("s")));
    engine->setProjectCompileOptions(project);
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    format.insert(PLMCompileFormatReplacements, replacementList(QString()));
    engine->setFormatCompileOptions(format);
    return engine;
}

// The text after the per-item passes: handled, but for a title inserted every 200 words.
platform::MutableAttributedString compiledText()
{
    platform::MutableAttributedString text(benchnovel::novelOfWords(200000));
    text.addAttribute(PLMCompileReplacementsHandledAttributeName,
        QVariantMap {{QStringLiteral("Handled"), true}, {QStringLiteral("RegExHandled"), QStringList()}},
        platform::Range(0, text.length()));
    const QString& string = text.string();
    QList<qsizetype> paragraphStarts;
    for (qsizetype at = string.indexOf(u'\n'); at >= 0 && paragraphStarts.size() < 1000;
         at = string.indexOf(u'\n', at + 1))
        paragraphStarts.prepend(at + 1);
    for (const qsizetype at : paragraphStarts)
        text.insert(platform::AttributedString(QStringLiteral("Late Rain at the Station\n")), at);
    return text;
}

} // namespace compileplaceholdersbench

namespace compileplaceholdersbench {

// The whole text's pass over a fresh copy of the source each time.
template <typename Source> void timeWholeTextPass(benchmark::State& state, const Source& source)
{
    const auto engine = engineWithLists();
    for (auto _ : state) {
        state.PauseTiming();
        platform::MutableAttributedString text(source);
        state.ResumeTiming();
        engine->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
            text, true, true, true);
        benchmark::DoNotOptimize(text.length());
    }
}

} // namespace compileplaceholdersbench

static void BM_WholeTextPassUnhandled(benchmark::State& state)
{
    compileplaceholdersbench::timeWholeTextPass(state, benchnovel::novelOfWords(200000));
}
BENCHMARK(BM_WholeTextPassUnhandled)->Unit(benchmark::kMillisecond);

static void BM_WholeTextPassAfterItemPasses(benchmark::State& state)
{
    compileplaceholdersbench::timeWholeTextPass(state, compileplaceholdersbench::compiledText());
}
BENCHMARK(BM_WholeTextPassAfterItemPasses)->Unit(benchmark::kMillisecond);
