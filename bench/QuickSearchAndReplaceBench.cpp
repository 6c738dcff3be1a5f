// The toolbar's quick search: one update of the list for a rare word over projects of 1,000 and 5,000
// items of 700 words each (target: under 50 ms at 5,000). Project replace: replacing a word in 1,000 and
// 200 texts of 700 words (target: under 10 s at 1,000).
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/search/PLMProjectReplace.h"
#include "app/search/PLMQuickSearch.h"
#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Text that depends only on count and seed. The step of 7 shares no factor with the 15 words, so
// any 15 words in a row use each one once: seed 0 starts with "the", "lantern", "stone", "and".
// Seeds 15 apart give the same text. The seed must not be negative, or the remainder could be a
// negative index.
QString words(int count, int seed)
{
    static const QStringList vocabulary = {QStringLiteral("the"), QStringLiteral("night"), QStringLiteral("walked"),
        QStringLiteral("across"), QStringLiteral("harbour"), QStringLiteral("quietly"), QStringLiteral("and"),
        QStringLiteral("lantern"), QStringLiteral("window"), QStringLiteral("morning"), QStringLiteral("she"),
        QStringLiteral("remembered"), QStringLiteral("letters"), QStringLiteral("under"), QStringLiteral("stone")};
    QString text;
    text.reserve(count * 8);
    for (int index = 0; index < count; ++index) {
        text += vocabulary.at((index * 7 + seed) % vocabulary.size());
        // Every twelfth word closes a sentence and a paragraph, which makes 58 breaks in 700
        // words.
        text += (index % 12 == 11) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

// A project in memory that answers the quick search from prepared strings. Each item is a plain
// text outside the trash, so none is set apart by its kind or place, and the calls that would open
// an item or start a full search do nothing.
class BenchProject : public PLMQuickSearchWindowPort {
public:
    explicit BenchProject(int count)
    {
        for (int index = 0; index < count; ++index) {
            auto item = std::make_shared<PLMBinderDocument>();
            item->setType(PLMBinderDocument::TextType);
            // The index serves as the seed, so neighbouring items have different texts. With 1,000
            // items the rare word goes into 250, 500 and 999; the three places are distinct from
            // three items up. It may land inside another word, but its own spaces keep it whole.
            // Titles and synopses never contain it, so it is found in texts only.
            QString text = words(700, index);
            // The rare word is in three items.
            if (index == count / 4 || index == count / 2 || index == count - 1)
                text.insert(text.size() / 2, QStringLiteral(" zephyrine "));
            items.append(item);
            titles.insert(item.get(), QStringLiteral("Scene %1").arg(index));
            synopses.insert(item.get(), QStringLiteral("A synopsis of scene %1 by the harbour").arg(index));
            texts.insert(item.get(), text);
        }
    }
    PLMBinderDocumentList allBinderDocuments() const override { return items; }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString&) const override { return nullptr; }
    QString displayTitle(const PLMBinderDocumentPointer& item) const override { return titles.value(item.get()); }
    QString synopsisString(const PLMBinderDocumentPointer& item) const override { return synopses.value(item.get()); }
    QString textString(const PLMBinderDocumentPointer& item) const override { return texts.value(item.get()); }
    bool isInTrash(const PLMBinderDocumentPointer&) const override { return false; }
    bool isRootFolder(const PLMBinderDocumentPointer&) const override { return false; }
    bool isTextItem(const PLMBinderDocumentPointer&) const override { return true; }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer&) const override { return {}; }
    QString binderPath(const PLMBinderDocumentPointer&) const override { return {}; }
    void loadInCurrentEditor(const PLMBinderDocumentPointer&, platform::Range) override { }
    void loadInOtherEditor(const PLMBinderDocumentPointer&, platform::Range) override { }
    void showQuickReferencePanel(const PLMBinderDocumentPointer&, platform::Range) override { }
    void runFullProjectSearch(const QString&) override { }

    PLMBinderDocumentList items;
    // Keyed by the address of items held in the list above, which keeps the keys valid.
    QHash<const PLMBinderDocument*, QString> titles;
    QHash<const PLMBinderDocument*, QString> synopses;
    QHash<const PLMBinderDocument*, QString> texts;
};

void BM_QuickSearchRareWord(benchmark::State& state)
{
    const BenchProject project(int(state.range(0)));
    // Made once before the loop, so that its setup is not counted in each update of the list.
    const PLMQuickSearch::WidthMeasure measure = PLMQuickSearch::userFontWidthMeasure();
    for (auto _ : state) {
        const QList<PLMQuickSearchRow> rows
            = PLMQuickSearch::gatherRows(project, QStringLiteral("zephyrine"), 300, measure);
        // Guards the measurement: a search that found too little would look fast. The number
        // depends on the three items given the rare word, so it has to be revised if the
        // constructor plants it elsewhere.
        if (rows.size() != 6)
            state.SkipWithError("expected the text group of three rows");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_QuickSearchRareWord)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectReplaceInTexts(benchmark::State& state)
{
    const int count = int(state.range(0));
    // The plain strings are generated once and kept unchanged as the source for every iteration.
    QList<QString> originals;
    for (int index = 0; index < count; ++index)
        originals.append(words(700, index));
    // "lantern" is one of the 15 words, so each text of 700 words holds it 46 or 47 times. Taking
    // it out of the vocabulary would leave nothing to replace.
    const PLMProjectReplaceOptions options {
        QStringLiteral("lantern"), QStringLiteral("candle"), PLMProjectReplaceOptions::WholeWord, true, false};
    for (auto _ : state) {
        // The replacing changes the texts in place, and after one pass "lantern" has become
        // "candle". Each iteration therefore needs fresh copies, made while the clock is stopped.
        state.PauseTiming();
        QList<platform::MutableAttributedString> texts;
        for (const QString& original : originals)
            texts.append(platform::MutableAttributedString(original));
        state.ResumeTiming();
        // Taken by reference, so that the texts in the list are the ones changed and not copies.
        for (platform::MutableAttributedString& text : texts)
            PLMProjectReplace::replaceInText(text, options, QColor(Qt::red));
        benchmark::DoNotOptimize(texts);
    }
}
// Three passes are fixed because the untimed copying comes on top of each one; a count chosen by
// the library from the timed part alone could make the run much longer.
BENCHMARK(BM_ProjectReplaceInTexts)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
