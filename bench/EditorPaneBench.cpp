// Selecting a folder of 300 texts of 700 words each (210,000 words) in an editor pane in Plumenings mode,
// on a freshly opened project whose texts are still on disk: the time until the first item is shown and
// editable, and until the whole joined text is in (targets: under 50 ms and under 1 s). The event loop runs
// between the passes of the load as it does in the program.
#include "BenchKeptDocuments.h"
#include "BenchPaneWindow.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/foundation/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int textCount = 300;
constexpr int wordsPerText = 700;

QString project()
{
    static const QString path = [] {
        const QString package = benchprojects::home().filePath(QStringLiteral("Folder.plum"));
        benchpackage::Package made = benchpackage::begin(package);
        const QStringList vocabulary = QStringLiteral(
            "the quiet harbour lay under grey morning light while gulls circled above fishing boats returning home "
            "and nobody spoke of what had happened during that long night")
                                           .split(u' ');
        const auto folder = benchpackage::addFolder(made.draft, QStringLiteral("Part One"));
        for (int i = 0; i < textCount; ++i) {
            const auto text = benchpackage::addText(folder, QStringLiteral("Scene %1").arg(i + 1));
            QString words;
            for (int w = 0; w < wordsPerText; ++w) {
                words += vocabulary.at((w * 7 + i) % vocabulary.size());
                words += (w % 120 == 119) ? QStringLiteral(".\n") : QStringLiteral(" ");
            }
            benchpackage::writeItemText(package, text, platform::AttributedString(words));
        }
        PLMProjectIndexContentsIO::saveProjectIndex(made.contents, package);
        return package;
    }();
    return path;
}

void BM_SelectFolderOf300TextsInPlumenings(benchmark::State& state)
{
    Q_UNUSED(benchprojects::homeRedirected);
    const QString package = project();
    double firstTotal = 0;
    double allTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = benchkept::newDocument();
        if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr)) {
            state.SkipWithError("the project did not open");
            return;
        }
        document->makeWindowControllers();
        BenchWindow window(document.get());
        auto pane = PLMDocumentViewController::initWithMainWindowController(&window);
        pane->view()->resize(800, 900);
        pane->view()->show();
        pane->setEditorGroupsViewMode(1);
        const PLMBinderDocumentPointer folder = document->binderController()->draftFolder()->binderChildAtIndex(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        pane->setBinderDocuments({folder});
        qint64 first = -1;
        while (pane->isLoadingAggregateText() || first < 0) {
            if (first < 0 && pane->textView()->isEditable() && pane->shownTextStorage())
                first = timer.nsecsElapsed();
            QCoreApplication::processEvents();
        }
        const qint64 all = timer.nsecsElapsed();

        state.PauseTiming();
        if (pane->aggregateTextStorage()->numberOfComponents() != textCount) {
            state.SkipWithError("the joined text is not whole");
            return;
        }
        firstTotal += double(first) / 1e6;
        allTotal += double(all) / 1e6;
        ++runs;
        pane.reset();
        // Closed as the program closes a project, so that the next open finds no lock to recover from.
        document->cleanUpProjectBeforeClose();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["first_item_ms"] = firstTotal / runs;
    state.counters["all_items_ms"] = allTotal / runs;
}
BENCHMARK(BM_SelectFolderOf300TextsInPlumenings)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
