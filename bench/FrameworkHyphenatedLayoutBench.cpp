// Laying out a long text hyphenated: 1,000 paragraphs of about 60 words in a 300-point column, with the
// hyphenation factor 0 and 0.9, in wall milliseconds for the whole layout (after one layout that warms the font
// caches); the second hyphenated layout (the words' break points cached) beside the first. Hyphenation must not make
// layout much slower: the words are looked up once per language and word, and only lines that end before a word try to
// take it in.
#include "platform/text/AttributeNames.h"
#include "platform/text/Hyphenator.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QElapsedTimer>
#include <QFont>
#include <benchmark/benchmark.h>
#include <memory>

namespace hyphenatedlayoutbench {

QString paragraphsText(int paragraphs)
{
    static const QStringList vocabulary = QStringLiteral(
        "the extraordinarily unbelievable circumstances of our international communication demanded considerable "
        "responsibility and characteristically careful consideration from everybody concerned with administration")
                                              .split(u' ');
    QString text;
    for (int p = 0; p < paragraphs; ++p) {
        for (int w = 0; w < 60; ++w) {
            text += vocabulary.at((w * 7 + p) % vocabulary.size());
            text += w == 59 ? QStringLiteral(".\n") : QStringLiteral(" ");
        }
    }
    return text;
}

double layOut(platform::TextStorage& storage, float factor)
{
    auto layout = std::make_shared<platform::LayoutManager>();
    layout->setBackgroundLayoutEnabled(false);
    layout->addTextContainer(
        std::make_shared<platform::TextContainer>(QSizeF(300, platform::TextContainer::Unlimited)));
    platform::LayoutHyphenation::setLanguage(*layout, QStringLiteral("en_US"));
    platform::LayoutHyphenation::setFactor(*layout, factor);
    QElapsedTimer timer;
    timer.start();
    storage.addLayoutManager(layout);
    layout->ensureLayoutForCharacterRange(platform::Range(0, storage.length()));
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    storage.removeLayoutManager(layout.get());
    return milliseconds;
}

void hyphenatedLayout(benchmark::State& state)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    platform::TextStorage storage;
    storage.setAttributedString(
        platform::AttributedString(paragraphsText(1000), {{platform::FontAttributeName, QVariant::fromValue(font)}}));
    double plain = 0, first = 0, again = 0;
    // A first layout fills the font and shaping caches both measured layouts then use.
    layOut(storage, 0);
    for (auto _ : state) {
        plain = layOut(storage, 0);
        first = layOut(storage, 0.9f);
        again = layOut(storage, 0.9f);
    }
    state.counters["plain_ms"] = plain;
    state.counters["hyphenated_first_ms"] = first;
    state.counters["hyphenated_again_ms"] = again;
    state.counters["dictionary"] = platform::Hyphenator::shared().hasDictionaryForLanguage(QStringLiteral("en_US"));
}

BENCHMARK(hyphenatedLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace hyphenatedlayoutbench
