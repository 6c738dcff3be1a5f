// Opening a large project headless: a package of 5,000 binder items holding 1,000,000 words in their text
// files, read into a project document with its whole binder (the texts stay on disk until asked for).
// Reports the time to an opened document and the memory the opened document holds; and the time from
// starting the program with that project to its window being shown.
#include "BenchProjects.h"
#include "app/binder/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int chapterCount = 50;
constexpr int scenesPerChapter = 99; // with the chapters, 5,000 items in all
constexpr int totalWords = 1000000;

// The bytes the allocator has handed out and not taken back (freed memory it keeps does not count).
qint64 allocatedBytes()
{
    return qint64(mallinfo2().uordblks + mallinfo2().hblkhd);
}

// Writes the project once and answers its package path.
QString largeProject()
{
    static const QString path = benchprojects::writeProject(
        {QStringLiteral("Large"), chapterCount, scenesPerChapter, totalWords / (chapterCount * scenesPerChapter)})
                                    .path;
    return path;
}

std::shared_ptr<PLMMainDocument> openProject(const QString& package)
{
    auto document = std::make_shared<PLMMainDocument>();
    if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr))
        return nullptr;
    document->makeWindowControllers();
    return document;
}

void BM_OpenLargeProject(benchmark::State& state)
{
    const QString package = largeProject();
    // The memory an opened document holds, measured once on a fresh open.
    const qint64 before = allocatedBytes();
    std::shared_ptr<PLMMainDocument> held = openProject(package);
    const qint64 after = allocatedBytes();
    if (!held || held->allBinderDocuments().size() != chapterCount * (scenesPerChapter + 1) + 3) {
        state.SkipWithError("the project did not open whole");
        return;
    }
    // Closed as the program closes a project, so the package keeps its search strings and loses its lock:
    // the measured opens then find what an ordinary open finds.
    held->cleanUpProjectBeforeClose();
    held.reset();

    for (auto _ : state) {
        std::shared_ptr<PLMMainDocument> document = openProject(package);
        benchmark::DoNotOptimize(document.get());
        state.PauseTiming();
        document->cleanUpProjectBeforeClose();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = chapterCount * (scenesPerChapter + 1);
    state.counters["words"] = totalWords;
    state.counters["memory_MB"] = double(after - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The program started with the project: from process start to the launch having shown the project's window
// (the program prints the shown windows once the launch is over, then quits; its exit is not timed).
void BM_LaunchProgramWithLargeProject(benchmark::State& state)
{
    const QString package = largeProject();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Plumener");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Seconds to the shown window; negative when the window was not shown.
    const auto launch = [&] {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        process.start(program, {QStringLiteral("--quit-after-launch"), package});
        QByteArray output;
        while (!output.contains('\n') && process.waitForReadyRead(300000))
            output += process.readAllStandardOutput();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        process.waitForFinished(300000);
        return output.startsWith("Shown: Large") ? seconds : -1.0;
    };
    // The first opening of the package writes its search strings; the launches measured find them.
    if (launch() < 0) {
        state.SkipWithError("the program did not show the project's window");
        return;
    }
    for (auto _ : state) {
        const double seconds = launch();
        if (seconds < 0) {
            state.SkipWithError("the program did not show the project's window");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["items"] = chapterCount * (scenesPerChapter + 1);
}
BENCHMARK(BM_LaunchProgramWithLargeProject)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
