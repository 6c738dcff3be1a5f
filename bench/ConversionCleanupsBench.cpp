// The clean-ups that run on a whole text before it is written out: 100,000 words in paragraphs of 100
// words with 2,000 inline footnotes, 2,000 links and 1,000 superscript numbers. Stripping the notes,
// colouring the links and resizing the superscripts (each way). Target: under 50 ms each.
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// Builds one long styled text and times several clean-ups on it. The text is made once and shared:
// stripping notes reads it and returns a new string, while the clean-ups that change a text in
// place get a copy for each pass, prepared with the clock stopped. The constants below fix how
// densely notes, links and superscripts are spread, and so how many attribute runs a clean-up has
// to walk.
constexpr int wordCount = 100000;
constexpr int footnoteEvery = 50;
constexpr int linkEvery = 50;
constexpr int superscriptEvery = 100;
constexpr int wordsPerParagraph = 100;

// Plain words gather in a buffer and are appended together, so that a stretch between two special
// pieces goes in as one string rather than word by word.
platform::MutableAttributedString longText()
{
    QFont body(QStringLiteral("Times"));
    body.setPointSizeF(12);
    QFont small = body;
    small.setPointSizeF(8);
    const platform::Attributes plain {{platform::FontAttributeName, body},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}};
    platform::MutableAttributedString text;
    QString words;
    const auto flush = [&] {
        text.append(platform::AttributedString(words, plain));
        words.clear();
    };
    // The buffer is flushed first, or the special piece would land ahead of the words before it.
    // The extra entries go in after the plain ones, which lets a superscript bring its own smaller
    // font under the same name.
    const auto add = [&](const QString& string, std::initializer_list<platform::Attributes::Entry> extra) {
        flush();
        platform::Attributes attributes = plain;
        for (const auto& [name, value] : extra)
            attributes.insert(name, value);
        text.append(platform::AttributedString(string, attributes));
    };
    // Counting from 1 to 100,000 makes the remainders come out even: links at 25, 75, 125,
    // superscripts at 10, 110, 210, footnotes at 50, 100, 150. The offsets keep these from falling
    // on the same word.
    for (int word = 1; word <= wordCount; ++word) {
        if (word % linkEvery == 25)
            add(QStringLiteral("linked "),
                {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/page/%1").arg(word))}});
        else
            words += QStringLiteral("word ");
        if (word % superscriptEvery == 10)
            add(QStringLiteral("2"), {{platform::FontAttributeName, small}, {platform::SuperscriptAttributeName, 1}});
        // Division and remainder are taken from left to right, so the value alternates: word 50
        // gives 1 + 1 = 2 and word 100 gives 1 + 0 = 1. Half of the footnotes carry each value.
        if (word % footnoteEvery == 0)
            add(QStringLiteral("A footnote's text."), {{JXFootnoteAttributeName, 1 + word / footnoteEvery % 2}});
        // Comes after the footnote, so at word 100 the note still belongs to the paragraph it
        // ends.
        if (word % wordsPerParagraph == 0)
            words += u'\n';
    }
    flush();
    return text;
}

const platform::MutableAttributedString& sharedText()
{
    static const platform::MutableAttributedString text = longText();
    return text;
}

void BM_StripNotes(benchmark::State& state)
{
    // Fetched before the loop, because the first call builds the text and would otherwise be
    // timed.
    const platform::MutableAttributedString& text = sharedText();
    for (auto _ : state) {
        const platform::MutableAttributedString stripped
            = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
                text, true, true, true);
        benchmark::DoNotOptimize(stripped.length());
    }
}
BENCHMARK(BM_StripNotes)->Unit(benchmark::kMillisecond);

// Each in-place clean-up on a fresh copy (made outside the timing).
template <typename Cleanup> void runOnCopies(benchmark::State& state, Cleanup cleanup)
{
    for (auto _ : state) {
        state.PauseTiming();
        platform::MutableAttributedString copy = sharedText();
        // Writing to the first character gives the copy its own data should it still share any
        // with the source, so that this cost falls outside the timing.
        copy.addAttribute(QStringLiteral("BenchDetach"), 1, platform::Range(0, 1));
        state.ResumeTiming();
        cleanup(copy);
        benchmark::DoNotOptimize(copy.length());
    }
}

void BM_ColourLinks(benchmark::State& state)
{
    // Wrapped in a lambda to use the returned value, which the two resizing functions below do not
    // need.
    runOnCopies(state, [](platform::MutableAttributedString& text) {
        benchmark::DoNotOptimize(JXMutableAttributedStringAdditions::addColorAndUnderlineToAllHyperlinks(text).size());
    });
}
BENCHMARK(BM_ColourLinks)->Unit(benchmark::kMillisecond);

void BM_ResizeSuperscriptsForExport(benchmark::State& state)
{
    runOnCopies(state, JXMutableAttributedStringAdditions::resizeSuperscriptTextForExport);
}
BENCHMARK(BM_ResizeSuperscriptsForExport)->Unit(benchmark::kMillisecond);

void BM_ResizeSuperscriptsForImport(benchmark::State& state)
{
    // Starts from the same 8 point superscripts as the export direction, not from its result,
    // since each copy is taken from the shared text.
    runOnCopies(state, JXMutableAttributedStringAdditions::resizeSuperscriptTextForImport);
}
BENCHMARK(BM_ResizeSuperscriptsForImport)->Unit(benchmark::kMillisecond);

} // namespace
