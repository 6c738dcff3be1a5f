// The text view's editing menu for a misspelled word in a text of 200,000 words: the spelling check of the
// selected word, its guesses (with at most 2,000 characters of context either side), the word counts of the
// Writing Tools submenu and the rest of the menu (target: under 20 ms). Hunspell's guesses alone take longer
// than that, so the words continuous checking marks get theirs ahead on a worker thread.
// The target is that of the editor's menu, argument 1 (the word marked and its guesses found ahead: about
// 1.6 ms). Argument 0 (guesses asked for when the menu is built) stays for comparison and cannot meet it: in
// its profile hunspell's suggestion search is all but the menu's 1.6 ms, 35 to 45 ms of CPU by itself
// (BM_GuessesForAMisspelledWord).
#include "BenchNovelText.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Menu.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EditingMenuForAMisspelledWordIn200000Words(benchmark::State& state)
{
    platform::SpellChecker& checker = platform::SpellChecker::shared();
    if (checker.language() != QLatin1String("en_US") && !checker.setLanguage(QStringLiteral("en_US"))) {
        state.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    platform::MutableAttributedString text(benchnovel::novelOfWords(100000));
    const qsizetype location = text.length();
    text.append(platform::AttributedString(QStringLiteral(" recieved ")));
    text.append(benchnovel::novelOfWords(100000));
    auto storage = std::make_shared<JXTextStorage>(platform::AttributedString(text));
    JXBaseTextView view;
    view.resize(600, 800);
    view.layoutManager()->setBackgroundLayoutEnabled(false);
    view.layoutManager()->replaceTextStorage(*storage);
    view.setSelectedRange(platform::Range(location + 1, 8));
    state.counters["words"] = double(storage->wordCount());
    // As in the editor: continuous checking marked the word on screen, and its guesses were found meanwhile.
    if (state.range(0) == 1) {
        checker.prefetchGuessesForWords({QStringLiteral("recieved")});
        checker.waitForPrefetchedGuesses();
    }
    for (auto _ : state) {
        std::unique_ptr<platform::Menu> menu = view.menuForEvent(nullptr);
        benchmark::DoNotOptimize(menu.get());
    }
}
// Argument 0: the guesses asked for when the menu is built; 1: the word was marked and its guesses found ahead.
BENCHMARK(BM_EditingMenuForAMisspelledWordIn200000Words)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The spell checker's guesses for the same word alone: the share of the menu's time that is hunspell's.
void BM_GuessesForAMisspelledWord(benchmark::State& state)
{
    // A checker of its own, which keeps no guesses found ahead.
    platform::SpellChecker checker {QString()};
    if (!checker.setLanguage(QStringLiteral("en_US"))) {
        state.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(checker.guessesForWord(QStringLiteral("recieved")));
}
BENCHMARK(BM_GuessesForAMisspelledWord)->Unit(benchmark::kMillisecond);

} // namespace
