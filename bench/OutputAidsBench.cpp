// Output aids on long texts.
// - Comparing two 50,000-word versions by paragraphs, clauses and words (type 7) through GNU diff, the newer
//   one with a word changed in every tenth paragraph and one paragraph in twenty left out. Target: under 3 s.
// - Notes made inline as markers with endnotes: 2,000 inline footnotes in 100,000 words. Target: under 300 ms.
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include "BenchFootnotedText.h"

#include <QFont>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

platform::Attributes bodyAttributes()
{
    QFont body(QStringLiteral("Times"));
    body.setPointSizeF(12);
    return {{platform::FontAttributeName, body},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}};
}

// Punctuated paragraphs, so that clauses are units of their own.
QString punctuated(const QString& words)
{
    QStringList paragraphs = words.split(u'\n');
    for (QString& paragraph : paragraphs) {
        int spaces = 0;
        for (qsizetype i = 0; i < paragraph.size(); ++i)
            if (paragraph.at(i) == u' ' && ++spaces % 9 == 0)
                paragraph[i - 1] = spaces % 18 == 0 ? u'.' : u',';
        paragraph += u'.';
    }
    return paragraphs.join(u'\n');
}

void CompareVersionsType7(benchmark::State& state)
{
    const QString oldText = punctuated(benchdraft::documentText(5, 50000));
    QStringList paragraphs = oldText.split(u'\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i % 10 == 3)
            paragraphs[i].replace(paragraphs[i].indexOf(u' '), 1, QStringLiteral(" changed "));
    }
    for (qsizetype i = paragraphs.size() - 1; i >= 0; --i)
        if (i % 20 == 7)
            paragraphs.removeAt(i);
    const platform::AttributedString older(oldText, bodyAttributes());
    const platform::AttributedString newer(paragraphs.join(u'\n'), bodyAttributes());
    for (auto _ : state) {
        const auto result
            = JXAttributedStringDiffExtensions::attributedStringShowingDifferencesFrom_type_diffAttributes_error(
                newer, older, 7);
        if (!result)
            state.SkipWithError("the comparison failed");
        benchmark::DoNotOptimize(result);
    }
}

void InlineNotesAsEndnotes(benchmark::State& state)
{
    constexpr int wordCount = 100000;
    constexpr int footnotes = 2000;
    const platform::MutableAttributedString text
        = benchdraft::textWithInlineFootnotes(bodyAttributes(), wordCount, footnotes);
    for (auto _ : state) {
        const platform::MutableAttributedString result = JXAttributedStringAdditions::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
                text, true, true, false, 6);
        benchmark::DoNotOptimize(result.length());
    }
}

BENCHMARK(CompareVersionsType7)->Unit(benchmark::kMillisecond);
BENCHMARK(InlineNotesAsEndnotes)->Unit(benchmark::kMillisecond);

} // namespace
