// Text drawn outside text views and line numbers:
// - measuring 1,000 card texts of 60 words at 200 points with their line counts (target: under 150 ms);
// - the line-number ruler's line starts after a keystroke in a text of 200,000 words (target: under 10 ms).
#include "framework/text/JXAttributedStringDrawing.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLineNumberingRulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QFont>
#include <benchmark/benchmark.h>

namespace {

// The text depends on the arguments alone, so repeated runs measure the same words. The seed
// shifts the first word: 0 begins with "the", 1 with "harbour".
QString benchWords(int words, int seed, int paragraphWords)
{
    static const QStringList vocabulary = QStringLiteral(
        "the harbour lay quiet under a grey morning light while gulls circled above fishing boats returning home and "
        "nobody spoke of what had happened during that long night")
                                              .split(u' ');
    QString text;
    for (int w = 0; w < words; ++w) {
        text += vocabulary.at((w * 7 + seed) % vocabulary.size());
        // A paragraph ends after its last word: with 120 words to a paragraph, the first break
        // follows word index 119. A limit above the word count, as the cards use (1,000 for 60
        // words), gives one paragraph with a trailing space, which the caller trims.
        text += (w % paragraphWords == paragraphWords - 1) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

platform::Attributes cardAttributes()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    return {{platform::FontAttributeName, font}};
}

void BM_MeasureCardTexts(benchmark::State& state)
{
    QList<platform::AttributedString> cards;
    // Built before the loop, so only the measuring is timed.
    for (int i = 0; i < 1000; ++i)
        cards.append(platform::AttributedString(benchWords(60, i, 1000).trimmed(), cardAttributes()));
    for (auto _ : state) {
        qsizetype lines = 0;
        for (const platform::AttributedString& card : cards) {
            qsizetype count = 0;
            const QSizeF size
                = JXAttributedStringDrawing::sizeWithLayoutManagerForWidth_options_numberOfLines(card, 200, 1, &count);
            // The counts are summed and the sum handed to DoNotOptimize, so that the compiler
            // cannot drop them as unused.
            lines += count;
            benchmark::DoNotOptimize(size);
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_MeasureCardTexts)->Unit(benchmark::kMillisecond);

void BM_RulerLineStartsAfterKeystroke(benchmark::State& state)
{
    platform::ScrollView scrollView;
    scrollView.resize(800, 600);
    auto* text = new JXBaseTextView;
    scrollView.setDocumentView(text);
    auto* ruler = new JXLineNumberingRulerView(&scrollView);
    scrollView.setVerticalRulerView(ruler);
    scrollView.setHasVerticalRuler(true);
    scrollView.setRulersVisible(true);
    text->textStorage()->setAttributedString(
        platform::AttributedString(benchWords(200000, 3, 120), cardAttributes()));
    // Asked once before timing, so the first pass does not pay for finding the line starts of the
    // whole new text.
    ruler->lineIndexes();
    // Taken once and valid throughout, since the text is never more than one character longer than
    // now.
    const qsizetype at = text->textStorage()->length() / 2;
    // Must begin as true: the first pass types the x, the second takes that same x back, and so
    // on, so the text does not grow with the number of passes.
    bool insert = true;
    for (auto _ : state) {
        // One keystroke: a character typed (or taken back) in the middle of the text.
        if (insert)
            text->textStorage()->replaceCharacters(platform::Range(at, 0), QStringLiteral("x"));
        else
            text->textStorage()->replaceCharacters(platform::Range(at, 1), QString());
        insert = !insert;
        // The ruler is asked within the timed pass, so work it may have put off since the edit is
        // counted too.
        benchmark::DoNotOptimize(ruler->lineIndexes().size());
    }
}
BENCHMARK(BM_RulerLineStartsAfterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
