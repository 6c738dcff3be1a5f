// Convert to Markdown and back over 100,000 words in paragraphs of 100 words with 10,000 emphasis runs (bold,
// italic and bold-italic in turn), as the text view's commands run them (options 0x28 and 0).
// Target: under 300 ms each way.
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include "BenchEmphasisAttributes.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

constexpr int wordCount = 100000;
constexpr int emphasisEvery = 10;
constexpr int wordsPerParagraph = 100;

platform::MutableAttributedString richText()
{
    const auto [plain, emphasis] = benchemphasis::emphasisAttributes();

    platform::MutableAttributedString text;
    QString words;
    for (int word = 1; word <= wordCount; ++word) {
        // Words 5, 15, 25 and so on are stressed, which keeps them clear of the paragraph ends at
        // multiples of 100. The plain words gathered so far go in first, to keep the order.
        if (word % emphasisEvery == 5) {
            text.append(platform::AttributedString(words, plain));
            words.clear();
            // Word 5 takes style 5 / 10 % 3 = 0, word 15 style 1, word 25 style 2, and word 35
            // starts again at 0.
            text.append(platform::AttributedString(QStringLiteral("stressed"), emphasis[word / emphasisEvery % 3]));
            // The space after a stressed word belongs to the next plain run, so the emphasis ends
            // at a letter.
            words += u' ';
        } else {
            words += QStringLiteral("word ");
        }
        if (word % wordsPerParagraph == 0)
            words += u'\n';
    }
    // Adds what follows the last stressed word, number 99,995: a space, five plain words and the
    // final line break.
    text.append(platform::AttributedString(words, plain));
    return text;
}

const platform::MutableAttributedString& sharedRichText()
{
    static const platform::MutableAttributedString text = richText();
    return text;
}

const platform::MutableAttributedString& sharedMarkdown()
{
    static const platform::MutableAttributedString text = [] {
        // Converted from a copy, since the conversion changes its argument and the shared rich
        // text must stay as built.
        platform::MutableAttributedString copy = sharedRichText();
        JXMutableAttributedStringMarkdown::convertRichTextToMarkdownWithOptions_range(
            copy, JXMarkdownReplaceFormatting | JXMarkdownKeepSingleNewlines, platform::Range(0, copy.length()));
        return copy;
    }();
    return text;
}

template <typename Convert>
void runOnCopies(benchmark::State& state, const platform::MutableAttributedString& source, Convert convert)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The conversion works in place, so each pass needs its own copy; a second pass on the
        // same text would find it already converted.
        platform::MutableAttributedString copy = source;
        // If the copy still shares its data with the source, this write to one character separates
        // them while the clock is stopped; otherwise the conversion's first change would pay for
        // it.
        copy.addAttribute(QStringLiteral("BenchDetach"), 1, platform::Range(0, 1));
        state.ResumeTiming();
        convert(copy);
        benchmark::DoNotOptimize(copy.length());
    }
}

void BM_ConvertToMarkdown(benchmark::State& state)
{
    runOnCopies(state, sharedRichText(), [](platform::MutableAttributedString& text) {
        JXMutableAttributedStringMarkdown::convertRichTextToMarkdownWithOptions_range(
            text, JXMarkdownReplaceFormatting | JXMarkdownKeepSingleNewlines, platform::Range(0, text.length()));
    });
}
BENCHMARK(BM_ConvertToMarkdown)->Unit(benchmark::kMillisecond);

void BM_ConvertFromMarkdown(benchmark::State& state)
{
    runOnCopies(state, sharedMarkdown(), [](platform::MutableAttributedString& text) {
        JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(
            text, 0, platform::Range(0, text.length()));
    });
}
BENCHMARK(BM_ConvertFromMarkdown)->Unit(benchmark::kMillisecond);

} // namespace
