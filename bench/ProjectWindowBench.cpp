// The project window of a large project: a package of 5,000 binder items (50 chapters of 99 scenes) read into
// a project document, its window made, laid out and shown with the draft's chapters expanded; and a binder
// selection reaching the editor once it settles.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileWriting.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct WindowBenchProject {
    QString path;
    QStringList expanded;
    QString firstScene;
};

// Short scene texts and no synopses: the window, not the texts, is measured.
const WindowBenchProject& windowBenchProject()
{
    static const WindowBenchProject project = [] {
        const benchprojects::Project made = benchprojects::writeProject({QStringLiteral("Window"), 50, 99, 0, false});
        return WindowBenchProject {made.path, made.folderIdentifiers, made.firstScene};
    }();
    return project;
}

std::shared_ptr<PLMMainDocument> openWindowBenchProject()
{
    const WindowBenchProject& project = windowBenchProject();
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(project.path), PLMProjectDocumentType, nullptr))
        return nullptr;
    PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderExpandedDocumentIdentifiers = project.expanded;
    document->makeWindowControllers();
    return document;
}

// The project open in its shown window; none, the benchmark skipped, when it did not open.
std::shared_ptr<PLMMainDocument> shownWindowBenchProject(benchmark::State& state)
{
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    const std::shared_ptr<PLMMainDocument> document = openWindowBenchProject();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    if (!document) {
        state.SkipWithError("the project did not open");
        return nullptr;
    }
    document->showWindows();
    return document;
}

void BM_OpenProjectToShownWindow(benchmark::State& state)
{
    windowBenchProject();
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    // The first opening of the package writes its search strings; the opens measured find them.
    if (const std::shared_ptr<PLMMainDocument> first = openWindowBenchProject()) {
        first->cleanUpProjectBeforeClose();
        first->close();
        QApplication::processEvents();
    }
    for (auto _ : state) {
        const std::shared_ptr<PLMMainDocument> document = openWindowBenchProject();
        if (!document) {
            state.SkipWithError("the project did not open");
            break;
        }
        document->showWindows();
        QApplication::processEvents();
        state.PauseTiming();
        // Closed as the program closes a project, so that the next open finds its search strings and no lock.
        document->cleanUpProjectBeforeClose();
        document->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    PLMProjectPort::setWindowControllerMaker(nullptr);
}
BENCHMARK(BM_OpenProjectToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// From a selected scene to the editor showing it, the settling delay of 0.1 s left out.
void BM_BinderSelectionLoadsTheEditor(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument> document = shownWindowBenchProject(state);
    if (!document)
        return;
    auto* controller = static_cast<PLMMainWindowController*>(document->mainWindowController().get());
    JXOutlineView& binder = *controller->binder();
    const int rows = binder.numberOfRows();
    int row = 2;
    for (auto _ : state) {
        controller->setIgnoreSelectionChanges(true);
        binder.selectRowIndexes({row});
        controller->setIgnoreSelectionChanges(false);
        controller->setBinderDocumentsUsingBinderSelectionWithCurrentEvent(platform::Event());
        QApplication::processEvents();
        row = row + 1 < rows ? row + 1 : 2;
    }
    document->cleanUpProjectBeforeClose();
    document->close();
}
BENCHMARK(BM_BinderSelectionLoadsTheEditor)->Unit(benchmark::kMillisecond);

// A new text added with a chapter selected in the binder, until its title is being edited; 200 adds in turn
// into the chapters of the large project.
void BM_AddNewTextUntilItsTitleIsEditable(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument> document = shownWindowBenchProject(state);
    if (!document)
        return;
    QApplication::processEvents();
    auto* controller = static_cast<PLMMainWindowController*>(document->mainWindowController().get());
    JXOutlineView& binder = *controller->binder();
    const PLMBinderDocumentList chapters = controller->binderController()->draftFolder()->binderChildren();
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        binder.setFocus(Qt::OtherFocusReason);
        binder.selectRowIndexes({binder.rowForItem(chapters.at(next++ % chapters.size()))});
        QApplication::processEvents();
        state.ResumeTiming();
        controller->itemCommands().addNewTextItem();
        if (!binder.isEditing()) {
            state.SkipWithError("the new title is not being edited");
            break;
        }
    }
    // The changed project closes without asking about its backup.
    const platform::Alert::Presenter previous
        = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response(); });
    document->cleanUpProjectBeforeClose();
    document->close();
    platform::Alert::setPresenter(previous);
}
BENCHMARK(BM_AddNewTextUntilItsTitleIsEditable)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
