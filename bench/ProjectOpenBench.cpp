// Opening large projects headless: packages of 500, 5,000 and 20,000 binder items with 200 words in each
// text (5,000 items hold 1,000,000 words), read into a project document with its whole binder (the texts stay
// on disk until asked for). Reports the time to an opened document and the memory the opened document holds;
// the time of an open after an unclean close (the lock left behind, the search strings rebuilt from the
// item files); and the time from starting the program with the 5,000-item project to its window being shown.
//
// Targets (Release, wall): the 20,000-item open under 150 ms. Earlier figures, pinned to two
// cores of a shared machine, min/median of 3: 5,000 items 69/69 ms and 20,000 items 249/255 ms on a quiet
// moment (the whole-document read of the index had 117/128 and 491/548 ms then); with the machine loaded,
// runs of both taken in turn gave 93/111 against 114/136 ms and 463/488 against 576/592 ms. The index is
// streamed into the binder items (BM_ReadIndexStreamed below; the whole tree, BM_ReadIndexAsTree, costs about
// half as much again with its freeing). Meanwhile a second thread lists the 20,000 item folders for the
// check for unowned files (one open and two directory reads each, nearly all of it in the kernel: some 210 ms
// on one core of this machine, longer than everything else the open does); for a large package the window no
// longer waits for it, the check runs on the main run loop once the listing is in, and the listing and the
// search strings read yield to the main thread. The checksum table is read on a thread of its own too. Same
// run, cores 13-14, load 11-17, median of 3: 20,000 items 239-248 ms at the start of this change and 249-256 ms
// at bec5e4fd, 142-155 ms after it (5,000 items 68 / 73 ms against 43 ms). What remains on the main thread
// (perf): the streamed read of the index, nearly 80 % (libxml2's push parser, the queued events and the small
// strings of each item's parts, the dates' conversion to local time), the binder's identifier table about 7 %.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int scenesPerChapter = 99; // with the chapters, 100 items per chapter
constexpr int wordsPerScene = 200;
constexpr int largeChapterCount = 50; // 5,000 items, 1,000,000 words

// The bytes the allocator has handed out and not taken back (freed memory it keeps does not count).
qint64 allocatedBytes()
{
    return qint64(mallinfo2().uordblks + mallinfo2().hblkhd);
}

// Writes the project of chapters * 100 items once and answers its package path.
QString projectWithChapters(int chapterCount, const QString& name = QString())
{
    static QHash<QString, QString> made;
    const QString key = (name.isEmpty() ? QStringLiteral("Large") : name) + QString::number(chapterCount);
    if (!made.contains(key))
        made.insert(key, benchprojects::writeProject({key, chapterCount, scenesPerChapter, wordsPerScene}).path);
    return made.value(key);
}

QString largeProject()
{
    return projectWithChapters(largeChapterCount);
}

std::shared_ptr<PLMMainDocument> openProject(const QString& package)
{
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr))
        return nullptr;
    document->makeWindowControllers();
    return document;
}

void BM_OpenLargeProject(benchmark::State& state)
{
    const int chapterCount = int(state.range(0));
    const QString package = projectWithChapters(chapterCount);
    // The memory an opened document holds, measured once on a fresh open.
    const qint64 before = allocatedBytes();
    std::shared_ptr<PLMMainDocument> held = openProject(package);
    // The search strings are read on a thread of their own while the project opens: counted once they are in.
    if (held)
        held->searchIndexStrings();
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
    state.counters["words"] = chapterCount * scenesPerChapter * wordsPerScene;
    state.counters["memory_MB"] = double(after - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenLargeProject)->Arg(5)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The index file of the project alone, from its bytes to the binder items: as the opening reads it (streamed)
// and as a whole tree first (the form the other readers of an index use).
void readIndexOfLargeProject(benchmark::State& state, bool streamed)
{
    const int chapterCount = int(state.range(0));
    const QString package = projectWithChapters(chapterCount);
    const QString indexPath = PLMProjectIndex::plumXMLPathForProjectPath(package);
    const std::optional<QByteArray> data = platform::readFileContents(indexPath);
    if (!data) {
        state.SkipWithError("no index file");
        return;
    }
    for (auto _ : state) {
        qsizetype items = 0;
        if (streamed) {
            const std::optional<PLMStreamedProjectIndex> index = PLMProjectIndexStreamReading::readProjectIndex(*data);
            items = index && index->binderItems ? index->binderItems->size() : 0;
        } else {
            const platform::XMLDocument document = platform::XMLDocument::fromData(
                *data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
            const auto binder = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(document.rootElement());
            items = binder ? binder->size() : 0;
        }
        if (items != 3) {
            state.SkipWithError("the index was not read");
            break;
        }
    }
    state.counters["items"] = chapterCount * (scenesPerChapter + 1);
    state.counters["index_MB"] = double(data->size()) / (1024.0 * 1024.0);
}
void BM_ReadIndexStreamed(benchmark::State& state)
{
    readIndexOfLargeProject(state, true);
}
void BM_ReadIndexAsTree(benchmark::State& state)
{
    readIndexOfLargeProject(state, false);
}
BENCHMARK(BM_ReadIndexStreamed)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadIndexAsTree)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The open after the program ended without closing the project (a crash): the lock is still there, so the
// search strings are rebuilt from the item files once the document is made; the package has no search
// strings file and no checksum table (as after a crash in the project's first session), so every item file
// is read again.
void BM_OpenLargeProjectAfterUncleanClose(benchmark::State& state)
{
    const QString package = projectWithChapters(largeChapterCount, QStringLiteral("Unclean"));
    const QDir files(QDir(package).filePath(QStringLiteral("Files")));
    const auto leaveAsAfterACrash = [&files](std::shared_ptr<PLMMainDocument>& document) {
        // Dropped without the close sequence: the lock stays.
        document.reset();
        QFile::remove(files.filePath(QStringLiteral("search.indexes")));
        QFile::remove(files.filePath(QStringLiteral("Data/docs.checksum")));
    };
    std::shared_ptr<PLMMainDocument> first = openProject(package);
    if (!first) {
        state.SkipWithError("the project did not open");
        return;
    }
    leaveAsAfterACrash(first);
    for (auto _ : state) {
        std::shared_ptr<PLMMainDocument> document = openProject(package);
        benchmark::DoNotOptimize(document.get());
        state.PauseTiming();
        if (!document || document->searchIndexStrings().size() < largeChapterCount * (scenesPerChapter + 1)) {
            state.SkipWithError("the search strings were not rebuilt");
            break;
        }
        leaveAsAfterACrash(document);
        state.ResumeTiming();
    }
    // The crash's lock goes with the run: left behind, it would name this program's folder, and a build in
    // another folder opening the package later would stop at the question about a project open elsewhere.
    QFile::remove(files.filePath(QStringLiteral("user.lock")));
    state.counters["items"] = largeChapterCount * (scenesPerChapter + 1);
}
BENCHMARK(BM_OpenLargeProjectAfterUncleanClose)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    state.counters["items"] = largeChapterCount * (scenesPerChapter + 1);
}
BENCHMARK(BM_LaunchProgramWithLargeProject)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
