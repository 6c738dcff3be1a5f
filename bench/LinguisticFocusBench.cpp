// The linguistic focus over a manuscript of 100,000 words: finding the dialogue (quotations and em-dash
// paragraphs; targets under 0.3 s) and the nouns with the dictionary tagger, faded on the editors' layout
// manager (under 2 s). WordNet's index files are read before the timing (once per run of the program).
#include "framework/text/JXDirectSpeech.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXLinguisticFocusController.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"
#include "platform/text/WordNet.h"

#include <benchmark/benchmark.h>

namespace {

// Narration, quotations with apostrophes, em-dash dialogue and names, in paragraphs, with a vocabulary that
// changes with the paragraph so the tagger meets many different words.
QString manuscript(qsizetype words)
{
    // Counted by their spaces, the six hold 18, 16, 17, 17, 15 and 17 words (a lone dash counts as
    // one), so a round gives 100 and 100,000 words take exactly 6,000 paragraphs.
    static const char* const paragraphs[] = {
        "The old keeper climbed the narrow stairs and cleaned the great lamp while the grey sea rolled below.",
        "\u201cYou shouldn\u2019t climb the hill in such weather,\u201d he said quietly, and Maria smiled at him.",
        "\u2014 Somebody has to look after you, she answered, and poured the tea into two chipped cups.",
        "Fishermen from the harbour brought new glass for the windows after the storm of %1 had passed.",
        "\u2018I don\u2019t know,\u2019 the child whispered, and the %1 painters laughed in the warm kitchen.",
        "Ships passed safely along the dangerous coast, and their captains often raised a flag to thank her.",
    };
    static const char* const fillers[] = {"winter", "harvest", "river", "mountain", "orchard", "lantern", "meadow",
        "bridge", "market", "village", "forest", "island", "garden", "chapel", "tower", "valley"};
    QString text;
    qsizetype count = 0;
    // The count is tested only between paragraphs, so the last sentence stays whole and the text
    // can run over by part of a paragraph.
    for (int i = 0; count < words; ++i) {
        QString paragraph = QString::fromUtf8(paragraphs[i % std::size(paragraphs)]);
        // arg() warns on a string without a marker, so only the two sentences with one get a
        // filler. The filler moves on every seventh paragraph, out of step with the round of six:
        // paragraph 27 takes 27 / 7 = 3, mountain, and paragraph 28 takes 4, orchard.
        if (paragraph.contains(QLatin1String("%1")))
            paragraph = paragraph.arg(QLatin1String(fillers[(i / 7) % std::size(fillers)]));
        count += paragraph.count(QLatin1Char(' ')) + 1;
        text += paragraph + QLatin1Char('\n');
    }
    return text;
}

void BM_DirectSpeech(benchmark::State& state)
{
    const platform::AttributedString text(manuscript(state.range(0)));
    const QStringList quotes = JXDirectSpeech::quotesForLanguage(QStringLiteral("en_US"));
    for (auto _ : state) {
        const QList<platform::Range> ranges = JXDirectSpeech::generalDirectSpeechRangesForText_quotes(text, quotes);
        benchmark::DoNotOptimize(ranges.size());
        state.counters["ranges"] = double(ranges.size());
    }
}
BENCHMARK(BM_DirectSpeech)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SpanishDirectSpeech(benchmark::State& state)
{
    QString source = manuscript(state.range(0));
    // Closes the gap after the dash, so that "— Somebody" becomes "—Somebody", the way Spanish
    // dialogue is set. The quotations stay as they are.
    source.replace(QStringLiteral("\u2014 "), QStringLiteral("\u2014"));
    const platform::AttributedString text(source);
    for (auto _ : state) {
        const QList<platform::Range> ranges = JXDirectSpeech::spanishDirectSpeechRangesForText(text);
        benchmark::DoNotOptimize(ranges.size());
    }
}
BENCHMARK(BM_SpanishDirectSpeech)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NounFocus(benchmark::State& state)
{
    // Leaves before the loop when the dictionary is absent, so the run is reported with this
    // message rather than timed without its data.
    if (!platform::WordNet::shared().isAvailable()) {
        state.SkipWithError("wordnet-base is not installed");
        return;
    }
    platform::SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
    auto storage = std::make_shared<platform::TextStorage>();
    storage->setAttributedString(platform::AttributedString(manuscript(state.range(0))));
    auto layout = std::make_shared<JXLayoutManager>();
    // Switched off before the storage gets the layout manager, so that no background layout of the
    // text runs into the timing.
    layout->setBackgroundLayoutEnabled(false);
    storage->addLayoutManager(layout);
    // Reads the index files once, outside the timing.
    benchmark::DoNotOptimize(JXLinguisticFocusController::rangesForFocusType_inText(
        JXLinguisticFocusController::Nouns, platform::AttributedString(QStringLiteral("dogs run quickly"))));
    for (auto _ : state) {
        // Each pass tags the whole storage, then hands the ranges to the layout manager. That one
        // is made once per call, so later passes set the ranges over those of the pass before.
        const QList<platform::Range> ranges
            = JXLinguisticFocusController::rangesForFocusType_inText(JXLinguisticFocusController::Nouns, *storage);
        JXLinguisticFocusController::setLinguisticFocusRanges_type_fade(
            *layout, ranges, JXLinguisticFocusController::Nouns, 0.7);
        state.counters["nouns"] = double(ranges.size());
    }
}
BENCHMARK(BM_NounFocus)->Arg(100000)->Unit(benchmark::kMillisecond);

// The tagging half of BM_NounFocus, on an attributed string with no storage or layout manager. The
// difference between the two times shows roughly what the fade costs.
void BM_NounTaggingOnly(benchmark::State& state)
{
    platform::SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
    const platform::AttributedString text(manuscript(state.range(0)));
    // Repeated here because a filter can run this benchmark without BM_NounFocus, and the index
    // files would then be read inside the first pass.
    benchmark::DoNotOptimize(JXLinguisticFocusController::rangesForFocusType_inText(
        JXLinguisticFocusController::Nouns, platform::AttributedString(QStringLiteral("dogs run quickly"))));
    for (auto _ : state) {
        const QList<platform::Range> ranges
            = JXLinguisticFocusController::rangesForFocusType_inText(JXLinguisticFocusController::Nouns, text);
        benchmark::DoNotOptimize(ranges.size());
    }
}
BENCHMARK(BM_NounTaggingOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WordNetFirstLoad(benchmark::State& state)
{
    for (auto _ : state) {
        // A new object in each pass, on the shared one's folder, so the lookups don't go through
        // an object that earlier benchmarks have already warmed.
        platform::WordNet fresh(platform::WordNet::shared().folder());
        // One word for each of the four parts of speech, so that the load covers them all; adding
        // the sizes keeps every result in use.
        benchmark::DoNotOptimize(fresh.baseForms(QStringLiteral("dogs"), platform::WordNet::Noun).size()
            + fresh.baseForms(QStringLiteral("ran"), platform::WordNet::Verb).size()
            + fresh.baseForms(QStringLiteral("bigger"), platform::WordNet::Adjective).size()
            + fresh.baseForms(QStringLiteral("fast"), platform::WordNet::Adverb).size());
    }
}
BENCHMARK(BM_WordNetFirstLoad)->Unit(benchmark::kMillisecond);

} // namespace
