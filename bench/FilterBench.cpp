// One filtering of a corkboard by text matched against titles, synopses, main texts and notes (the texts
// from the search-index cache, as for items not open): 2,000 cards (target: under 50 ms), and 200 cards to
// show that the cost follows the cards shown.
#include "BenchKeptDocuments.h"
#include "BenchPaneWindow.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace filterbench {

// A project with one folder of that many cards and no item files.
QString project(int cards)
{
    const QString package = benchprojects::home().filePath(QStringLiteral("Cards%1.plum").arg(cards));
    if (QDir(package).exists())
        return package;
    benchpackage::Package made = benchpackage::begin(package);
    const auto folder = benchpackage::addFolder(made.draft, QStringLiteral("Part One"));
    for (int i = 0; i < cards; ++i)
        benchpackage::addText(folder, QStringLiteral("Scene %1").arg(i + 1));
    PLMProjectIndexContentsIO::saveProjectIndex(made.contents, package);
    return package;
}

void BM_FilterCorkboardByTextAndNotes(benchmark::State& state)
{
    Q_UNUSED(benchprojects::homeRedirected);
    const int cards = int(state.range(0));
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(project(cards)), PLMProjectDocumentType, nullptr)) {
        state.SkipWithError("the project did not open");
        return;
    }
    document->makeWindowControllers();
    const PLMBinderDocumentPointer folder = document->binderController()->draftFolder()->binderChildAtIndex(0);
    // About 500 words of text and 60 of notes per card; every tenth card's notes hold the word looked for.
    const QStringList vocabulary = QStringLiteral(
        "the quiet harbour lay under grey morning light while gulls circled above fishing boats returning home "
        "and nobody spoke of what had happened during that long night")
                                       .split(u' ');
    int index = 0;
    for (const PLMBinderDocumentPointer& card : folder->binderChildren()) {
        QString text;
        for (int w = 0; w < 500; ++w)
            text += vocabulary.at((w * 7 + index) % vocabulary.size()) + QLatin1Char(' ');
        QString notes = text.left(360);
        if (index % 10 == 0)
            notes += QStringLiteral(" lighthouse");
        document->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
            card, text, QStringLiteral("A synopsis of scene %1.").arg(index), notes, QString());
        ++index;
    }
    BenchWindow window(document.get());
    auto pane = PLMDocumentViewController::initWithMainWindowController(&window);
    pane->setBinderDocuments({folder});
    pane->setEditorViewMode(2);
    pane->setShowsFilterBar(true);
    if (!pane->filterIncludesTextAndNotes())
        pane->toggleFilterIncludesTextAndNotes();
    pane->filteringSearchField()->setText(QStringLiteral("Lighthouse"));
    pane->filterOutlinerOrCorkboardAfterDelay(false);
    qsizetype passing = 0;
    for (auto _ : state) {
        const auto list = pane->filteredContentsForViewMode(2);
        passing = list ? list->size() : 0;
        benchmark::DoNotOptimize(passing);
    }
    if (passing != (cards + 9) / 10)
        state.SkipWithError("the wrong cards passed");
    state.counters["cards"] = cards;
    pane.reset();
    // The changed project closes without asking about its backup, whose folder the bench home lacks.
    const platform::Alert::Presenter previous
        = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response(); });
    document->cleanUpProjectBeforeClose();
    platform::Alert::setPresenter(previous);
}
BENCHMARK(BM_FilterCorkboardByTextAndNotes)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace filterbench
