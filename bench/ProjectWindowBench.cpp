// The project window of a large project: a package of 5,000 binder items (50 chapters of 99 scenes) read into
// a project document, its window made, laid out and shown with the draft's chapters expanded; and a binder
// selection reaching the editor once it settles.
#include "app/binder/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/FileWriting.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The benchmark keeps its settings and the per-user lock identifier out of the user's own folders.
const QTemporaryDir& windowBenchHome()
{
    static QTemporaryDir home;
    return home;
}

const bool windowBenchHomeRedirected = [] {
    qputenv("XDG_DATA_HOME", QFile::encodeName(windowBenchHome().filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(windowBenchHome().filePath(QStringLiteral("config"))));
    return true;
}();

constexpr int windowBenchChapters = 50;
constexpr int windowBenchScenesPerChapter = 99;

struct WindowBenchProject {
    QString path;
    QStringList expanded;
    QString firstScene;
};

const WindowBenchProject& windowBenchProject()
{
    static const WindowBenchProject project = [] {
        WindowBenchProject made;
        made.path = windowBenchHome().filePath(QStringLiteral("Window.plum"));
        const QDir package(made.path);
        QDir().mkpath(package.filePath(QStringLiteral("Files/Data")));
        QDir().mkpath(package.filePath(QStringLiteral("Settings")));
        platform::writeDataToFileAtomically("23", package.filePath(QStringLiteral("Files/version.txt")));
        const auto root = [](qint64 type, const QString& title) {
            auto item = PLMBinderDocument::init();
            item->setType(type);
            item->setTitle(title);
            return item;
        };
        PLMProjectIndexContents contents;
        const auto draft = root(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
        contents.binderContents = {draft, root(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
            root(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
        made.expanded << draft->uniqueID();
        for (int c = 0; c < windowBenchChapters; ++c) {
            auto chapter = PLMBinderDocument::init();
            chapter->setTitle(QStringLiteral("Chapter %1").arg(c + 1));
            draft->addChild(chapter);
            made.expanded << chapter->uniqueID();
            for (int s = 0; s < windowBenchScenesPerChapter; ++s) {
                auto scene = PLMBinderDocument::initLeaf();
                scene->setType(PLMBinderDocument::TextType);
                scene->setTitle(QStringLiteral("Scene %1.%2").arg(c + 1).arg(s + 1));
                chapter->addChild(scene);
                if (made.firstScene.isEmpty())
                    made.firstScene = scene->uniqueID();
                const QString folder = package.filePath(QStringLiteral("Files/Data/") + scene->uniqueID());
                QDir().mkpath(folder);
                QString styles;
                platform::writeDataToFileAtomically(
                    PLMItemTextFiles::dataFromAttributedString(
                        platform::AttributedString(QStringLiteral("The night was dark and stormy.")), made.path, false,
                        &styles),
                    QDir(folder).filePath(QStringLiteral("content.rtf")));
            }
        }
        PLMProjectIndexContentsIO::saveProjectIndex(contents, made.path, nullptr);
        return made;
    }();
    return project;
}

std::shared_ptr<PLMMainDocument> openWindowBenchProject()
{
    const WindowBenchProject& project = windowBenchProject();
    auto document = std::make_shared<PLMMainDocument>();
    if (!document->readFromURL(QUrl::fromLocalFile(project.path), PLMProjectDocumentType, nullptr))
        return nullptr;
    document->crossPlatformUIStates().binderExpandedDocumentIdentifiers = project.expanded;
    document->makeWindowControllers();
    return document;
}

void BM_OpenProjectToShownWindow(benchmark::State& state)
{
    windowBenchProject();
    PLMMainDocument::setMainWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    for (auto _ : state) {
        const std::shared_ptr<PLMMainDocument> document = openWindowBenchProject();
        if (!document) {
            state.SkipWithError("the project did not open");
            break;
        }
        document->showWindows();
        QApplication::processEvents();
        state.PauseTiming();
        document->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    PLMMainDocument::setMainWindowControllerMaker(nullptr);
}
BENCHMARK(BM_OpenProjectToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// From a selected scene to the editor showing it, the settling delay of 0.1 s left out.
void BM_BinderSelectionLoadsTheEditor(benchmark::State& state)
{
    PLMMainDocument::setMainWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    const std::shared_ptr<PLMMainDocument> document = openWindowBenchProject();
    PLMMainDocument::setMainWindowControllerMaker(nullptr);
    if (!document) {
        state.SkipWithError("the project did not open");
        return;
    }
    document->showWindows();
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
    document->close();
}
BENCHMARK(BM_BinderSelectionLoadsTheEditor)->Unit(benchmark::kMillisecond);

} // namespace
