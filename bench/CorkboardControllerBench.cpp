// The corkboard of an editor pane on a folder of texts with synopses: every answer one reload asks of the
// controller for each card (target under 20 ms for 2,000 cards), and placing every card of a freeform board
// that has no positions yet (under 20 ms for 2,000 cards). Both run at two sizes, 200 and 2,000 cards.
// Release, cores 12-14, median of 3, load 22-33, the build before in the same run: placing 2,000 cards 15.5 ms
// (min 9.3; 200 cards 1.2 ms) against 10.3 s (200 cards 77-156 ms), the stored places now read once per change
// of the board's places and kept in buckets a card wide, and read without a regular expression; the answers
// of one reload at 2,000 cards 17.4-19.1 ms against 41.6-55.3 ms, a named image now looked up once.
// On a quiet machine (load 1-3), cores 9-10, median of 3: placing 6.64 ms (200 cards 0.60 ms, 11.1 times) and the
// answers 9.21 ms (0.90); bec5e4fd, before the cards moved past the ones they cover, 4.08 / 0.37 ms. With one look-up
// of the card table per card and no second point text (ten repetitions each, beside the build before, load 6-7):
// 5.96-6.02 ms against 6.50-6.53 ms, 200 cards 0.54 against 0.59 ms; still 11.1 times, the table being a map by
// the items' identifiers (a look-up grows with the log of the cards) and the places' shortest texts costing more
// at 2,000 cards. Next lever: a table that answers an item's entry in constant time.
// With the card table kept by item in constant time (the file's ordered form made only when asked), a place kept
// as numbers until its text is asked, the placed cards in one list and the board without places not looked
// through (cores 9-10, load 1.7-2.1, median of 3, fe7e7ac4 in the same run): placing 2,000 cards 1.84 ms against
// 5.95 ms, 200 cards 0.180 against 0.545 ms, 10.2 times against 10.9; the answers 9.32 ms against 8.84 (200 cards
// 0.929 against 0.891). What still grows is the memory each card touches: 200 cards' items, identifiers and
// entries stay in a core's second-level cache, 2,000 cards' do not.
// The buckets where boards lie kept as a table in rows (load 1-5, medians of 7, four runs beside the build before):
// 1.50 ms against 1.82-1.87 ms, 200 cards 0.147 against 0.174-0.181 ms, still 10.1-10.3 times.
// The card table found through the hash each item keeps of its identifier (keys carrying their hashes, a look-up
// borrowing the identifier's text), the board's folder read once per reload and a card's place and kind answered
// without a share of its item taken (load 1.6-2.0, medians of 5, three runs beside 29cfd745): placing 2,000 cards
// 1.16-1.17 ms against 1.53-1.68 ms, 200 cards 0.115-0.118 against 0.149-0.157 ms; 10.0-10.1 times against
// 10.0-11.0 (one run disturbed by the machine, 11.5). Placing is linear: per card 600, 585, 594, 586, 585, 590 and
// 591 ns at 100, 200, 500, 1,000, 2,000, 4,000 and 8,000 cards, so ten times the cards take ten times as long.
#include "BenchCardsPane.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A project whose draft holds one folder of texts with synopses (built once per size).
QString project(int cards)
{
    static std::map<int, QString> paths;
    if (const auto found = paths.find(cards); found != paths.end())
        return found->second;
    const QString package = benchprojects::home().filePath(QStringLiteral("Corkboard%1.plum").arg(cards));
    benchpackage::Package made = benchpackage::begin(package);
    const auto folder = benchpackage::addFolder(made.draft, QStringLiteral("Chapter"));
    for (int i = 0; i < cards; ++i) {
        const auto text = benchpackage::addText(folder, QStringLiteral("Scene %1").arg(i + 1));
        text->setLabel(i % 5);
        text->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(i % 3)}}});
        benchpackage::writeItemFile(package, text, QStringLiteral("synopsis.txt"),
            QStringLiteral("The letter arrives on a wet Tuesday; scene %1 keeps its secret a while longer.")
                .arg(i + 1)
                .toUtf8());
    }
    PLMProjectIndexContentsIO::saveProjectIndex(made.contents, package);
    paths.emplace(cards, package);
    return package;
}

// An opened project with a pane in corkboard mode on the folder.
struct Fixture : BenchCardsPane {
    explicit Fixture(int cards)
        : BenchCardsPane(project(cards))
    {
        if (!document)
            return;
        pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
        pane->setEditorViewMode(2);
        folder = document->binderController()->draftFolder()->binderChildAtIndex(0);
        pane->setBinderDocuments({folder});
        corkboard = dynamic_cast<PLMCorkboardController*>(pane->corkboardController());
        QCoreApplication::processEvents();
    }
    PLMBinderDocumentPointer folder;
    PLMCorkboardController* corkboard = nullptr;
};

void BM_AnswersOfOneReload(benchmark::State& state)
{
    Q_UNUSED(benchprojects::homeRedirected);
    Fixture fixture(int(state.range(0)));
    if (!fixture.corkboard) {
        state.SkipWithError("the project did not open");
        return;
    }
    JXCorkboardView& view = fixture.corkboard->corkboardView();
    PLMCorkboardController& c = *fixture.corkboard;
    for (auto _ : state) {
        qsizetype answered = 0;
        const qsizetype cards = view.numberOfCards();
        for (qsizetype i = 0; i < cards; ++i) {
            answered += c.corkboardView_titleForCardAtIndex(view, i)->value_or(QString()).size();
            answered += c.corkboardView_textForCardAtIndex(view, i)->value_or(QString()).size();
            answered += c.corkboardView_placeholderTextForCardAtIndex(view, i)->size();
            answered += c.corkboardView_stampStringForCardAtIndex(view, i)->size();
            answered += c.corkboardView_iconForCardAtIndex(view, i)->isNull() ? 0 : 1;
            answered += *c.corkboardView_cardAtIndexIsImage(view, i) ? 1 : 0;
            answered += c.corkboardView_labelColorForCardAtIndex(view, i)->isValid() ? 1 : 0;
            answered += c.corkboardView_backgroundColorForCardAtIndex(view, i)->isValid() ? 1 : 0;
            answered += *c.corkboardView_cardAtIndexIsStack(view, i) ? 1 : 0;
            answered += *c.corkboardView_threadForCardAtIndex(view, i);
            const qsizetype chips = *c.corkboardView_numberOfColorChipsForCardAtIndex(view, i);
            for (qsizetype chip = 0; chip < chips; ++chip)
                answered += c.corkboardView_colorForColorChipAtIndex_forCardAtIndex(view, chip, i)->isValid() ? 1 : 0;
            answered += c.corkboardView_identifierForCardAtIndex(view, i)->size();
        }
        benchmark::DoNotOptimize(answered);
    }
    state.counters["cards"] = double(view.numberOfCards());
}
BENCHMARK(BM_AnswersOfOneReload)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlaceCardsWithoutPositions(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    if (!fixture.corkboard) {
        state.SkipWithError("the project did not open");
        return;
    }
    fixture.pane->changeCorkboardArrangement(1);
    JXCorkboardView& view = fixture.corkboard->corkboardView();
    // The reload of a board whose cards have no places: the view asks each card's place, which is made and
    // stored then.
    for (auto _ : state) {
        fixture.folder->setChildCorkboardInfo({});
        fixture.corkboard->updateCorkboard();
    }
    state.counters["cards"] = double(view.numberOfCards());
    state.counters["placed"] = double(fixture.folder->childCorkboardInfo().size());
}
BENCHMARK(BM_PlaceCardsWithoutPositions)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
