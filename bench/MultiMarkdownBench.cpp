// The whole rich-text-to-MultiMarkdown conversion (every step, as compile's MultiMarkdown output runs it with the
// note boundaries) over 100,000 words in paragraphs of 100 words with 10,000 emphasis runs (bold, italic and
// bold-italic in turn), 500 list items (two levels) and 20 tables of 4 by 3 cells.
// Target: under 1 s.
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include "BenchEmphasisAttributes.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

constexpr int wordCount = 100000;
constexpr int emphasisEvery = 10;
constexpr int wordsPerParagraph = 100;
// The spacing is 1,000 paragraphs / 50 = 20 and has to stay above the remainder 3 tested in
// richText(), or no list would be placed; the tables likewise need a spacing above 7.
constexpr int listCount = 50; // of ten items each
constexpr int tableCount = 20;

// Takes the attributes by value, so the caller's plain set stays as it was and can be used for the
// next run.
platform::Attributes withStyle(platform::Attributes attributes, const platform::ParagraphStyle& style)
{
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// Gathers plain words in one string and appends them as a single run when an emphasised word or a
// paragraph end comes, so the text has few long runs rather than one for each word.
platform::MutableAttributedString richText()
{
    const auto [plain, emphasis] = benchemphasis::emphasisAttributes();

    const int paragraphCount = wordCount / wordsPerParagraph;
    platform::MutableAttributedString text;
    QString words;
    int lists = 0;
    int tables = 0;
    for (int word = 1; word <= wordCount; ++word) {
        // Words 5, 15, 25 and 35 take the emphasis styles 0, 1, 2 and 0. The plain words must be
        // appended before the stressed one to keep the order.
        if (word % emphasisEvery == 5) {
            text.append(platform::AttributedString(words, plain));
            words.clear();
            text.append(platform::AttributedString(QStringLiteral("stressed"), emphasis[word / emphasisEvery % 3]));
            // The space opens the next plain run, which keeps the emphasis tight around its word.
            words += u' ';
        } else {
            words += QStringLiteral("word ");
        }
        if (word % wordsPerParagraph != 0)
            continue;
        words += u'\n';
        text.append(platform::AttributedString(words, plain));
        words.clear();
        const int paragraph = word / wordsPerParagraph;
        // True for the paragraphs 3, 23, ... 983, which are 50. The tables below follow 7, 57, ...
        // 957, and no paragraph number meets both tests.
        if (lists < listCount && paragraph % (paragraphCount / listCount) == 3) {
            // Made once for each list and shared by its items: the common pointer is what ties the
            // ten paragraphs together.
            const auto outer = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
            const auto inner = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
            platform::ParagraphStyle outerStyle;
            outerStyle.setTextLists({outer});
            platform::ParagraphStyle innerStyle;
            innerStyle.setTextLists({outer, inner});
            for (int item = 0; item < 10; ++item) {
                // Items 2, 5 and 8 are nested. The outer markers still count them, so they read 1,
                // 2, 4, 5, 7, 8 and 10.
                const bool nested = item % 3 == 2;
                text.append(
                    platform::AttributedString(nested ? QStringLiteral("\t\u2022\tan item in the list\n")
                                                      : QStringLiteral("\t%1.\tan item in the list\n").arg(item + 1),
                        withStyle(plain, nested ? innerStyle : outerStyle)));
            }
            ++lists;
        }
        if (tables < tableCount && paragraph % (paragraphCount / tableCount) == 7) {
            const auto table = std::make_shared<platform::TextTable>(3);
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 3; ++column) {
                    platform::ParagraphStyle style;
                    // Each cell is a paragraph of its own, and the 12 cells belong together
                    // through the one table pointer.
                    style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1)});
                    text.append(platform::AttributedString(QStringLiteral("cell text\n"), withStyle(plain, style)));
                }
            }
            ++tables;
        }
    }
    // Empty at the present sizes, as word 100,000 also ends a paragraph; it would carry the tail
    // if the words did not divide evenly.
    text.append(platform::AttributedString(words, plain));
    return text;
}

void BM_ConvertRichTextToMultiMarkdown(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the number
    // of iterations.
    static const platform::MutableAttributedString source = richText();
    for (auto _ : state) {
        state.PauseTiming();
        platform::MutableAttributedString copy = source;
        // The conversion works in place, so each run needs its own copy. This small write happens
        // while the clock is stopped, so that any copying put off until the first change is not
        // counted.
        copy.addAttribute(QStringLiteral("BenchDetach"), 1, platform::Range(0, 1));
        state.ResumeTiming();
        JXMutableAttributedStringMultiMarkdown::
            convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
                copy, {}, 0, {JXFootnoteAttributeName, JXAnnotationAttributeName});
        benchmark::DoNotOptimize(copy.length());
    }
}
BENCHMARK(BM_ConvertRichTextToMultiMarkdown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
