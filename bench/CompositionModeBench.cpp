// Composition mode: entering with one 10,000-word text and with 300 joined texts of 700 words, until the text
// is editable on the shown window (targets: 150 ms and 1.5 s), and leaving without the fade (target: 100 ms).
// Each is measured on two project sizes: the rest of the project must not cost time.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMMainDocument.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Layouts by size (range 0: small, 1: large): the measured texts are the first chapters' scenes.
benchprojects::Layout oneTextLayout(int size)
{
    // The numbers are chapters, scenes in each and words in a scene. The large project has 20 x 20
    // = 400 scenes against one, but the text that is entered has 10,000 words in both.
    return size == 0 ? benchprojects::Layout {QStringLiteral("CompositionOneSmall"), 1, 1, 10000, false}
                     : benchprojects::Layout {QStringLiteral("CompositionOneLarge"), 20, 20, 10000, false};
}

benchprojects::Layout joinedLayout(int size)
{
    // Three chapters of 100 scenes are just the 300 texts to be joined; the large project has
    // 3,000 scenes, of which 2,700 stay outside the measurement.
    return size == 0 ? benchprojects::Layout {QStringLiteral("CompositionJoinedSmall"), 3, 100, 700, false}
                     : benchprojects::Layout {QStringLiteral("CompositionJoinedLarge"), 30, 100, 700, false};
}

// An opened project with what the benchmarks need from it. A null composition marks a project that
// cannot be used.
struct OpenProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMFullScreenWindowController* composition = nullptr;
    PLMBinderDocumentList chapters;
};

// Needs a living Setup, which installs the makers of the window controller and of composition
// mode. A failed read returns an empty OpenProject, so callers test composition before touching
// the document.
OpenProject open(const benchprojects::Layout& layout)
{
    const benchprojects::Project made = benchprojects::writeProject(layout);
    OpenProject project;
    project.document = benchkept::newDocument();
    if (!project.document->readFromURL(QUrl::fromLocalFile(made.path), PLMProjectDocumentType, nullptr))
        return {};
    project.document->makeWindowControllers();
    project.document->showWindows();
    QApplication::processEvents();
    // The cast gives null when the project has no composition mode or one of another class, which
    // callers treat like a failed opening.
    project.composition
        = dynamic_cast<PLMFullScreenWindowController*>(PLMProjectObjectsPort::of(*project.document).compositionMode());
    // The first folder identifier is left out, so chapters.first() is the folder with the second
    // identifier.
    for (const QString& uuid : made.folderIdentifiers.mid(1))
        project.chapters << project.document->binderDocumentForUniqueID(uuid);
    return project;
}

// Cleans up before closing, then handles the waiting events here so that they do not run into the
// next benchmark's timing.
void close(OpenProject& project)
{
    project.document->cleanUpProjectBeforeClose();
    project.document->close();
    QApplication::processEvents();
}

// Holds the process-wide settings and makers for as long as a benchmark runs. It is declared
// before the project is opened, and so is destroyed after the OpenProject; the destructor takes
// both makers away again.
struct Setup {
    Setup()
    {
        platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
        // Set after the defaults are registered, since registered values only serve where nothing
        // was set. Without this, a fade could become part of the leaving time.
        platform::UserDefaults::standard().setBool(PLMFullScreenFadeBetweenModes, false);
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMTypewriterScrollingInformation"), true);
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        PLMFullScreenWindowController::install();
    }
    ~Setup()
    {
        setCompositionModeMaker(nullptr);
        PLMProjectPort::setWindowControllerMaker(nullptr);
    }
};

PLMCompositionModeEntry entryFor(const PLMBinderDocumentList& items)
{
    return PLMCompositionModeEntry {items, false, PLMCompositionModeEntry::Selection::StartOfText, false, {}};
}

// Entering until the text is editable in the shown window; then leaving, outside the timing.
void enterUntilEditable(benchmark::State& state, const benchprojects::Layout& layout, bool joined)
{
    const Setup setup;
    OpenProject project = open(layout);
    if (!project.composition) {
        state.SkipWithError("the project did not open");
        return;
    }
    PLMBinderDocumentList items;
    if (joined) {
        // Both joined layouts have at least three chapters, so the fixed count stays in range and
        // gives 3 x 100 = 300 items.
        for (qsizetype c = 0; c < 3; ++c) {
            for (const JXBaseNodePointer& scene : project.chapters.at(c)->children())
                items << PLMBinderDocument::cast(scene);
        }
    } else {
        items << PLMBinderDocument::cast(project.chapters.first()->children().first());
    }
    // The texts are read from disk once, as on any first use.
    for (const PLMBinderDocumentPointer& item : items)
        project.document->mainTextStorageForBinderDocument(item);
    for (auto _ : state) {
        project.composition->enterCompositionMode(entryFor(items));
        // Handling the events belongs to the timed work: the checks below ask for a window that is
        // really showing, not just for a call that returned.
        QApplication::processEvents();
        ZRTTextView* text = project.composition->firstTextView();
        if (!text || !text->isEditable() || !project.composition->isShowing()) {
            state.SkipWithError("composition mode did not show an editable text");
            break;
        }
        state.PauseTiming();
        // Each entry has to start from the project window, so composition mode is left with the
        // clock stopped, and its events are handled before timing resumes.
        project.composition->closeWithoutFade();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // 1 for the single text and 300 for the joined ones, which shows that the intended number was
    // entered.
    state.counters["texts"] = double(items.size());
    close(project);
}

void BM_EnterWithOneLongText(benchmark::State& state)
{
    enterUntilEditable(state, oneTextLayout(int(state.range(0))), false);
}
BENCHMARK(BM_EnterWithOneLongText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EnterWith300JoinedTexts(benchmark::State& state)
{
    enterUntilEditable(state, joinedLayout(int(state.range(0))), true);
}
BENCHMARK(BM_EnterWith300JoinedTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Leaving without the fade: the project window takes the text back.
void BM_LeaveWithoutFade(benchmark::State& state)
{
    const Setup setup;
    OpenProject project = open(oneTextLayout(int(state.range(0))));
    if (!project.composition) {
        state.SkipWithError("the project did not open");
        return;
    }
    const PLMBinderDocumentList items {PLMBinderDocument::cast(project.chapters.first()->children().first())};
    for (auto _ : state) {
        // The reverse of the entering benchmark: entering and its events are untimed, and the
        // clock runs from the request to leave.
        state.PauseTiming();
        project.composition->enterCompositionMode(entryFor(items));
        QApplication::processEvents();
        state.ResumeTiming();
        project.composition->closeFullScreenGracefully();
        // Timed on purpose, so that work the closing leaves in the event queue counts as part of
        // leaving.
        QApplication::processEvents();
    }
    close(project);
}
BENCHMARK(BM_LeaveWithoutFade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
