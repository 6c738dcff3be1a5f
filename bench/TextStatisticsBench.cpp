// The text editor's live statistics at two sizes of joined text (20,000 and 200,000 words, items of 500 words):
// - the footer refresh that every keystroke runs (running word count, target suffix, selection of a few
//   hundred characters), with the keystroke's edit of an item outside the timing (target: under 0.3 ms, the
//   same at both sizes);
// - the popover's full statistics of a text of that many words (paragraphs, sentences, notes; target: under
//   150 ms at 200,000 words).
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "bench/BenchDraftText.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributedString.h"

#include <benchmark/benchmark.h>

using platform::Range;

namespace {

constexpr int WordsPerItem = 500;

// An owner with a word target, as an editor pane with a target answers.
class TargetOwner : public PLMTextEditorControllerDelegate {
public:
    std::optional<qint64> statisticsTargetCountForTextEditorController(PLMTextEditorController&) override
    {
        return 250000;
    }
    std::optional<quint64> statisticsTargetMinimumForTextEditorController(PLMTextEditorController&) override
    {
        return 100000;
    }
};

JXTextComponentList components(int items)
{
    JXTextComponentList list;
    for (int i = 0; i < items; ++i) {
        JXTextComponent component;
        component.text = std::make_shared<JXTextStorage>(benchdraft::documentText(i, WordsPerItem));
        component.title = QStringLiteral("Chapter %1").arg(i + 1);
        list.append(component);
    }
    return list;
}

void BM_FooterRefreshPerKeystroke(benchmark::State& state)
{
    const int items = int(state.range(0)) / WordsPerItem;
    const bool withSelection = state.range(1) != 0;
    const JXTextComponentList list = components(items);
    auto joined = std::make_shared<JXAggregateTextStorage>();
    joined->setShowsTitles(true);
    joined->setComponents(list);
    TargetOwner owner;
    PLMTextEditorController editor;
    editor.setTextDelegate(&owner);
    editor.setShowsLiveWordCount(true);
    editor.setShowsLiveCharacterCount(true);
    joined->addLayoutManager(editor.sharedLayoutManager());
    // The caret (or a selection of about 60 words) in the middle of the joined text.
    const Range middle = joined->rangeOfTextStorageForComponentAtIndex(items / 2);
    editor.textView()->setSelectedRange(Range(middle.location + 10, withSelection ? 400 : 0));
    const auto& item = list[items / 2].text;
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The keystroke in the item (outside the timing); its notification is the joined text's own.
        item->replaceCharacters(Range(20, 0), typed % 6 == 5 ? QStringLiteral(" ") : QStringLiteral("e"));
        ++typed;
        state.ResumeTiming();
        editor.updateStatisticsTextField();
    }
    benchmark::DoNotOptimize(editor.statisticsFooterText().length());
    state.counters["words"] = double(joined->wordCount());
    joined->removeLayoutManager(editor.layoutManager());
    joined->setComponents({});
}
BENCHMARK(BM_FooterRefreshPerKeystroke)
    ->Args({20000, 0})
    ->Args({200000, 0})
    ->Args({20000, 1})
    ->Args({200000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_PopoverStatistics(benchmark::State& state)
{
    const int words = int(state.range(0));
    QString text;
    for (int i = 0; i < words / WordsPerItem; ++i)
        text += benchdraft::documentText(i, WordsPerItem) + QStringLiteral("\n\n");
    JXTextStorage storage(text);
    PLMTextStatistics statistics;
    for (auto _ : state) {
        statistics
            = PLMTextEditorController::statisticsForText_selectedRanges_includeFootnotes_includeComments_toolTipsOnly(
                storage, {}, false, false, false);
        benchmark::DoNotOptimize(statistics.sentences);
    }
    state.counters["words"] = double(statistics.words);
    state.counters["sentences"] = double(statistics.sentences);
}
BENCHMARK(BM_PopoverStatistics)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
