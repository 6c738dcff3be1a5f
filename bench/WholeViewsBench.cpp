// Whole group views in a shown editor pane, as a window shows them (run under Xvfb with QT_QPA_PLATFORM=xcb
// for the display server's figures; offscreen otherwise): the corkboard of 2,000 cards with synopses shown and
// scrolled a step at a time (targets: shown under 200 ms, each scroll step painted under 16 ms), and the
// outliner of 5,000 texts in 100 folders, all expanded, shown, sorted by title and scrolled (targets: shown
// under 300 ms, sorted under 100 ms, each scroll step painted under 16 ms). "Shown" is the pane switched to the
// view of the items and painted once; each step moves the view's scroll bar by a tenth of a page and paints.
// First figures (Release, Xvfb 1600x1200, 1200 x 900 pane, mean of 3, load 15-16 on the shared machine):
// corkboard shown 592 ms, scroll steps 344 ms on average and 512 ms at most (both targets missed); outliner
// shown 76 ms, sorted 360 ms (missed), scroll steps 10.6 ms on average and 20.9 ms at most. The corkboard's
// steps spend about 60 % in Qt's raster painting (offscreen: 395 ms a step), the sort the outline's reload.
// The cause of the corkboard's figures: the pane was 28,000 points tall, stretched by a word-wrapped list of the
// cards' titles left in the label that holds the board, so that every paint drew some 370 cards (and the list);
// the sort measured every row's height again, laying out each cell's text. After (same machine, Xvfb, min /
// median of three runs of the mean of 3, load 5-6): corkboard shown 14.4 / 15.0 ms, scroll steps 6.0 / 6.7 ms
// on average and 12.4 ms at most; outliner shown 28.7 / 28.8 ms, sorted 30.5 / 31.9 ms, scroll steps 10.0 ms on
// average and 15.1 ms at most (all targets met); under load 10-13: corkboard shown 15.7 / 18.9 ms, steps
// 6.6 / 8.2 ms, sorted 27.5 / 35.8 ms. Expanding all 100 folders, outside the timed parts, went from about 6 s
// to a single layout.
#include "BenchCardsPane.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/FileWriting.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A draft of `folders` folders of `perFolder` texts, each with a label, a keyword and a synopsis (written
// once per shape, anew).
QString project(int folders, int perFolder)
{
    static std::map<std::pair<int, int>, QString> paths;
    if (const auto found = paths.find({folders, perFolder}); found != paths.end())
        return found->second;
    const QString package
        = benchprojects::home().filePath(QStringLiteral("WholeViews%1x%2.plum").arg(folders).arg(perFolder));
    benchpackage::Package made = benchpackage::begin(package);
    for (int f = 0; f < folders; ++f) {
        const auto folder = benchpackage::addFolder(made.draft, QStringLiteral("Chapter %1").arg(f + 1));
        for (int i = 0; i < perFolder; ++i) {
            // Titles out of order, so that a sort by title has work to do.
            const auto text = benchpackage::addText(
                folder, QStringLiteral("Scene %1").arg((f * perFolder + i) * 7919 % (folders * perFolder) + 1));
            text->setLabel(i % 5);
            text->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(i % 3)}}});
            benchpackage::writeItemFile(package, text, QStringLiteral("synopsis.txt"),
                QStringLiteral("The letter arrives on a wet Tuesday; scene %1 of chapter %2 keeps its secret a while "
                               "longer.")
                    .arg(i + 1)
                    .arg(f + 1)
                    .toUtf8());
        }
    }
    PLMProjectIndexContentsIO::saveProjectIndex(made.contents, package);
    paths.emplace(std::pair {folders, perFolder}, package);
    return package;
}

// An opened project with a shown pane, not yet in a group view.
struct Fixture : BenchCardsPane {
    Fixture(int folders, int perFolder)
        : BenchCardsPane(project(folders, perFolder))
    {
        if (!document)
            return;
        pane->view()->show();
        QCoreApplication::processEvents();
    }

    // Switches the pane to the view mode on the items and paints it; milliseconds.
    double show(unsigned mode, const PLMBinderDocumentList& items)
    {
        QElapsedTimer timer;
        timer.start();
        pane->setEditorViewMode(mode);
        pane->setBinderDocuments(items);
        QCoreApplication::processEvents();
        pane->view()->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // The shown scroll area with the most to scroll (the group view's own).
    QAbstractScrollArea* scrollArea() const
    {
        QAbstractScrollArea* best = nullptr;
        for (QAbstractScrollArea* area : pane->view()->findChildren<QAbstractScrollArea*>())
            if (area->isVisible()
                && (!best || area->verticalScrollBar()->maximum() > best->verticalScrollBar()->maximum()))
                best = area;
        return best;
    }

    // Scrolls down a tenth of a page at a time (back to the top at the end), painting each step; the slowest
    // and the mean step in milliseconds.
    std::pair<double, double> scrollSteps(int steps)
    {
        QAbstractScrollArea* area = scrollArea();
        if (!area || area->verticalScrollBar()->maximum() <= 0)
            return {-1, -1};
        QScrollBar* bar = area->verticalScrollBar();
        const int step = std::max(1, bar->pageStep() / 10);
        double slowest = 0, total = 0;
        for (int i = 0; i < steps; ++i) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
            QCoreApplication::processEvents();
            area->viewport()->repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            slowest = std::max(slowest, ms);
            total += ms;
        }
        return {slowest, total / steps};
    }
};

void BM_CorkboardOf2000CardsShownAndScrolled(benchmark::State& state)
{
    Q_UNUSED(benchprojects::homeRedirected);
    double shown = 0, slowest = 0, mean = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        Fixture fixture(1, 2000);
        if (!fixture.pane) {
            state.SkipWithError("the project did not open");
            break;
        }
        const PLMBinderDocumentPointer folder
            = fixture.document->binderController()->draftFolder()->binderChildAtIndex(0);
        shown += fixture.show(2, {folder});
        const auto [slow, average] = fixture.scrollSteps(60);
        if (slow < 0) {
            state.SkipWithError("the corkboard has nothing to scroll");
            break;
        }
        slowest = std::max(slowest, slow);
        mean += average;
        ++runs;
    }
    if (runs > 0) {
        state.counters["shown_ms"] = shown / double(runs);
        state.counters["slowest_step_ms"] = slowest;
        state.counters["mean_step_ms"] = mean / double(runs);
    }
}
BENCHMARK(BM_CorkboardOf2000CardsShownAndScrolled)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OutlinerOf5000RowsShownSortedAndScrolled(benchmark::State& state)
{
    double shown = 0, sorted = 0, slowest = 0, mean = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        Fixture fixture(100, 50);
        if (!fixture.pane) {
            state.SkipWithError("the project did not open");
            break;
        }
        shown += fixture.show(3, {fixture.document->binderController()->draftFolder()});
        auto* outliner = dynamic_cast<PLMOutlinerController*>(fixture.pane->outlinerController());
        if (!outliner) {
            state.SkipWithError("the pane shows no outliner");
            break;
        }
        outliner->expandAll();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        outliner->setSortedColumnIdentifier(QStringLiteral("title"));
        QCoreApplication::processEvents();
        fixture.pane->view()->repaint();
        sorted += double(timer.nsecsElapsed()) / 1e6;
        const auto [slow, average] = fixture.scrollSteps(60);
        if (slow < 0) {
            state.SkipWithError("the outliner has nothing to scroll");
            break;
        }
        slowest = std::max(slowest, slow);
        mean += average;
        ++runs;
        outliner->removeOutlinerSort();
    }
    if (runs > 0) {
        state.counters["shown_ms"] = shown / double(runs);
        state.counters["sorted_ms"] = sorted / double(runs);
        state.counters["slowest_step_ms"] = slowest;
        state.counters["mean_step_ms"] = mean / double(runs);
    }
}
BENCHMARK(BM_OutlinerOf5000RowsShownSortedAndScrolled)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
