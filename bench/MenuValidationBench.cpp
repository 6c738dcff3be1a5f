// One validation pass of the project window's commands as the main menu opens and the toolbar updates: every
// item of the main menu and every visible toolbar item, with 1,000 of a 5,000-item binder selected.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/document/PLMMainDocument.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Toolbar.h"
#include "platform/appkit/ValidationPass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void BM_ValidateMainMenuAndToolbarWithLargeSelection(benchmark::State& state)
{
    const benchprojects::Project project = benchprojects::writeProject({QStringLiteral("Menus"), 50, 99, 0, false});
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(project.path), PLMProjectDocumentType, nullptr)) {
        state.SkipWithError("the project did not open");
        return;
    }
    PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderExpandedDocumentIdentifiers
        = project.folderIdentifiers;
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    document->showWindows();
    QApplication::processEvents();
    auto* controller = static_cast<PLMMainWindowController*>(document->mainWindowController().get());
    JXOutlineView& binder = *controller->binder();
    binder.setFocus(Qt::OtherFocusReason);
    platform::IndexSet rows;
    for (int row = 2; row < binder.numberOfRows() && rows.count() < 1000; ++row)
        rows.add(row);
    controller->setIgnoreSelectionChanges(true);
    binder.selectRowIndexes(rows);
    controller->setIgnoreSelectionChanges(false);
    QApplication::processEvents();

    PLMMainMenu menu;
    const QList<platform::MenuItem*> items = menu.allItems();
    // With PLM_BENCH_PROFILE set, the slowest commands of one pass go to the console.
    if (qEnvironmentVariableIsSet("PLM_BENCH_PROFILE")) {
        QList<std::pair<qint64, QString>> costs;
        for (platform::MenuItem* item : items) {
            QElapsedTimer timer;
            timer.start();
            item->validate();
            costs.append({timer.nsecsElapsed(), item->actionName().name()});
        }
        std::sort(costs.begin(), costs.end(), std::greater<>());
        for (qsizetype i = 0; i < std::min<qsizetype>(12, costs.size()); ++i)
            qWarning("%8.3f ms %s", double(costs.at(i).first) / 1e6, qPrintable(costs.at(i).second));
    }
    for (auto _ : state) {
        // As the menu does when it opens: one pass over its items.
        const platform::ValidationPass pass;
        int enabled = 0;
        for (platform::MenuItem* item : items)
            enabled += item->validate();
        if (platform::Toolbar* toolbar = controller->toolbar())
            toolbar->validateVisibleItems();
        benchmark::DoNotOptimize(enabled);
    }
    state.counters["items"] = double(items.size());
    document->cleanUpProjectBeforeClose();
    document->close();
}
BENCHMARK(BM_ValidateMainMenuAndToolbarWithLargeSelection)->Unit(benchmark::kMillisecond);

} // namespace
