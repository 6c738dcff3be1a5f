// The attributed-text utilities over text the size of a novel: 200,000 words with a change of formatting
// every 10 words (20,000 runs, among them links, colours and comment and style identifiers). Case changes,
// small capitals, stripping every run's attributes to the standard ones, clearing the formatting of the whole
// text, replacing a common word throughout, and the most common font size.
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <QUrl>
#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Must stay a multiple of wordsPerRun: novel() divides the two as integers, so a remainder would
// be dropped from the text.
constexpr int wordCount = 200000;
constexpr int wordsPerRun = 10;

// Text of one run. Words are numbered through the whole text, not per run, so the vocabulary
// carries on from run to run: piece 0 ends with word 9, "gulls", and piece 1 starts with word 10,
// "circled".
QString piece(int index)
{
    // The last two words are not plain ASCII, hence fromUtf8 below. The full uppercase of "ß" is
    // "SS", so a case change may alter the length of the text.
    static const char* const words[] = {"The", "quiet", "harbour", "lay", "under", "grey", "morning", "light", "while",
        "gulls", "circled", "above", "fishing", "boats", "returning", "home", "straße", "café"};
    QString text;
    for (int i = 0; i < wordsPerRun; ++i) {
        const int word = index * wordsPerRun + i;
        text += QString::fromUtf8(words[word % 18]);
        // A paragraph is 120 words, or 12 runs. Since 120 is a multiple of wordsPerRun, the return
        // is always a run's last character: word 119 closes piece 11.
        text += (word + 1) % 120 == 0 ? u'\n' : u' ';
    }
    return text;
}

// Attributes of one run, in a cycle of five: plain, bold, italic, coloured link, then style and
// comment identifiers. Neighbouring indexes always differ in index % 5, so no two adjacent runs
// are alike and could count as one.
Attributes format(int index)
{
    // Looked up once and kept, so that building the text does not repeat the font search for every
    // run.
    static const QFont base = platform::FontManager::convertFontToSize(
        *platform::FontManager::fontWithName(QStringLiteral("DejaVu Serif"), 12), 12);
    QFont font = base;
    font.setBold(index % 5 == 1);
    font.setItalic(index % 5 == 2);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    Attributes attributes {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    switch (index % 5) {
    case 3:
        attributes.insert(platform::ForegroundColorAttributeName, QColor(Qt::darkRed));
        // The link varies separately from the cycle of five: run 3 gets number 3, run 8 gets 1,
        // run 13 gets 6.
        attributes.insert(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/%1").arg(index % 7)));
        break;
    case 4:
        attributes.insert(JXCharacterStyleIDAttributeName, QStringLiteral("C0FFEE"));
        attributes.insert(JXCommentAttributeName, index % 3);
        break;
    default:
        break;
    }
    return attributes;
}

// Built on the first call and shared by all the benchmarks here, so it must stay unchanged: those
// that edit take a copy.
const MutableAttributedString& novel()
{
    static const MutableAttributedString text = [] {
        MutableAttributedString made;
        for (int run = 0; run < wordCount / wordsPerRun; ++run)
            made.append(AttributedString(piece(run), format(run)));
        return made;
    }();
    return text;
}

void BM_UppercaseAttributedString(benchmark::State& state)
{
    const AttributedString& text = novel();
    for (auto _ : state)
        benchmark::DoNotOptimize(JXAttributedStringUtilities::uppercaseAttributedString(text));
    state.counters["runs"] = double(text.runCount());
}
BENCHMARK(BM_UppercaseAttributedString)->Unit(benchmark::kMillisecond);

void BM_LowercaseAttributedString(benchmark::State& state)
{
    // "The" is the only word with a capital, so just one letter in every 18 words has anything to
    // change.
    const AttributedString& text = novel();
    for (auto _ : state)
        benchmark::DoNotOptimize(JXAttributedStringUtilities::lowercaseAttributedString(text));
}
BENCHMARK(BM_LowercaseAttributedString)->Unit(benchmark::kMillisecond);

void BM_FakedSmallCaps(benchmark::State& state)
{
    // The false below rules out typographical small capitals.
    const AttributedString& text = novel();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            JXAttributedStringUtilities::smallCapsAttributedStringAllowingTypographicalSmallCaps(text, false));
}
BENCHMARK(BM_FakedSmallCaps)->Unit(benchmark::kMillisecond);

// Every run reduced to the standard text attributes, as the preferences and export do with formatting
// taken from elsewhere: into a new text, run by run.
void BM_StripNonStandardAttributesIntoNewText(benchmark::State& state)
{
    const AttributedString& text = novel();
    for (auto _ : state) {
        // Created inside the timing, so the cost of growing the new text is part of the figure.
        MutableAttributedString stripped;
        for (qsizetype run = 0; run < text.runCount(); ++run) {
            const Range range = text.runRange(run);
            stripped.append(AttributedString(text.string().mid(range.location, range.length),
                JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(text.runAttributes(run))));
        }
        benchmark::DoNotOptimize(stripped.runCount());
    }
}
BENCHMARK(BM_StripNonStandardAttributesIntoNewText)->Unit(benchmark::kMillisecond);

// The same in place, one attribute change per run (each change of the platform's text moves the runs after
// it, so this grows with the square of the number of runs).
void BM_StripNonStandardAttributesInPlace(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy each time, outside the timing: from the second iteration on, a reused text
        // would already be stripped.
        MutableAttributedString text = novel();
        state.ResumeTiming();
        text.beginEditing();
        // The callback changes attributes only, never characters, so the length passed here and
        // the ranges still to come stay valid.
        text.enumerateAttributes(Range(0, text.length()), platform::EnumerationOption::LongestEffectiveRangeNotRequired,
            [&](const Attributes& attributes, Range run, bool&) {
                text.setAttributes(
                    JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(attributes), run);
            });
        text.endEditing();
        benchmark::DoNotOptimize(text.runCount());
    }
}
BENCHMARK(BM_StripNonStandardAttributesInPlace)->Unit(benchmark::kMillisecond);

void BM_ClearFormattingOfTheWholeText(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MutableAttributedString text = novel();
        state.ResumeTiming();
        JXMutableAttributedStringUtilities::removeNonSeparatorAttributesFromRange_defaultAttributes(
            text, Range(0, text.length()), nullptr);
        benchmark::DoNotOptimize(text.runCount());
    }
}
BENCHMARK(BM_ClearFormattingOfTheWholeText)->Unit(benchmark::kMillisecond);

void BM_ReplaceACommonWordThroughout(benchmark::State& state)
{
    // Holds the count of the last iteration. "harbour" is word 2 of every 18, which makes 11,111
    // matches in 200,000 words, each within a single run.
    qsizetype replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Without a new copy, later iterations would find no "harbour" left to replace.
        MutableAttributedString text = novel();
        state.ResumeTiming();
        replaced = JXMutableAttributedStringUtilities::replaceOccurrencesOfString_withString_options_range(
            text, QStringLiteral("harbour"), QStringLiteral("haven"), 0, Range(0, text.length()));
    }
    state.counters["replaced"] = double(replaced);
}
BENCHMARK(BM_ReplaceACommonWordThroughout)->Unit(benchmark::kMillisecond);

void BM_MostCommonFontSize(benchmark::State& state)
{
    // Every run is set in 12 points, bold and italic ones included, so there is only one size to
    // find.
    const AttributedString& text = novel();
    for (auto _ : state)
        benchmark::DoNotOptimize(JXAttributedStringAttributeUtilities::mostCommonFontSize(text));
}
BENCHMARK(BM_MostCommonFontSize)->Unit(benchmark::kMillisecond);

} // namespace
