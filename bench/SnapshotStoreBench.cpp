// The snapshot folder of an item with 300 snapshots of 2,000 words each: listing it lazily (the index only),
// listing it with every text loaded, and appending one more snapshot (which reads the list lazily and
// writes the index and one text file).
#include "BenchSnapshotWords.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/text/JXTextStorage.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Three benchmarks time one snapshot folder on disk: two ways of listing it and the appending of a
// snapshot. The folder is written when fixture() is first called and is then shared until the
// process ends. The listings expect exactly snapshotCount entries, so a benchmark that changes the
// folder has to put the list back, as the append does with the timer paused.
constexpr int snapshotCount = 300;
constexpr int wordsPerSnapshot = 2000;

using benchsnapshots::words;

struct SnapshotFolder {
    SnapshotFolder()
    {
        // Installed before the first save, which has texts to write.
        JXPackageRTFCodec::install();
        project = home.filePath(QStringLiteral("Book.plum"));
        folder = QDir(project).filePath(QStringLiteral("Snapshots/ITEM.snapshots"));
        QDir().mkpath(QDir(project).filePath(QStringLiteral("Snapshots")));
        // A fixed seed gives the same words in each run.
        std::mt19937 random(7);
        const QDateTime start = PLMXMLGenerator::snapshotDateFromDate(QDateTime::currentDateTime().addDays(-30));
        for (int i = 0; i < snapshotCount; ++i) {
            PLMSnapshot snapshot;
            // One minute apart, so each date is distinct. The last is 299 minutes after the start,
            // which is 30 days back, so all of them come before the snapshot that
            // BM_AppendSnapshot dates with the current time.
            snapshot.date = start.addSecs(i * 60);
            snapshot.title = QStringLiteral("Draft %1").arg(i + 1);
            snapshot.text = std::make_shared<JXTextStorage>(words(random, wordsPerSnapshot));
            list.append(snapshot);
        }
        PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(list, folder, project);
        // The texts are on disk by now and are released from memory. The list keeps dates and
        // titles, and it is this list without texts that BM_AppendSnapshot saves again.
        for (PLMSnapshot& snapshot : list)
            snapshot.text.reset();
    }

    // Declared first and so destroyed last; the paths below lie inside it.
    QTemporaryDir home;
    QString project;
    QString folder;
    PLMSnapshotList list;
};

SnapshotFolder& fixture()
{
    static SnapshotFolder folder;
    return folder;
}

void BM_ListSnapshotsLazily(benchmark::State& state)
{
    SnapshotFolder& f = fixture();
    for (auto _ : state) {
        const PLMSnapshotList read
            = PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath_loadTextLazily(f.folder, f.project, true);
        if (read.size() != snapshotCount)
            state.SkipWithError("the list did not read whole");
        benchmark::DoNotOptimize(read);
    }
    state.counters["snapshots"] = snapshotCount;
}
BENCHMARK(BM_ListSnapshotsLazily)->Unit(benchmark::kMillisecond);

void BM_ListSnapshotsWithTexts(benchmark::State& state)
{
    SnapshotFolder& f = fixture();
    for (auto _ : state) {
        const PLMSnapshotList read = PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath(f.folder, f.project);
        // The size is tested first, so last() is not reached on an empty list, and the pointer is
        // tested before its length.
        if (read.size() != snapshotCount || !read.last().text || read.last().text->length() == 0)
            state.SkipWithError("the texts did not load");
        benchmark::DoNotOptimize(read);
    }
    state.counters["words"] = double(snapshotCount) * wordsPerSnapshot;
}
BENCHMARK(BM_ListSnapshotsWithTexts)->Unit(benchmark::kMillisecond);

void BM_AppendSnapshot(benchmark::State& state)
{
    SnapshotFolder& f = fixture();
    std::mt19937 random(11);
    PLMSnapshot snapshot;
    snapshot.date = PLMXMLGenerator::snapshotDateFromDate(QDateTime::currentDateTime());
    snapshot.title = QStringLiteral("Latest");
    snapshot.text = std::make_shared<JXTextStorage>(words(random, wordsPerSnapshot));
    for (auto _ : state) {
        if (!PLMXMLGenerator::sharedInstance().saveSnapshot_toPath_projectPath(snapshot, f.folder, f.project))
            state.SkipWithError("the snapshot was not written");
        state.PauseTiming();
        // Saves the original list again, so that the next append does not start from a list grown
        // by the one before.
        PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(f.list, f.folder, f.project);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendSnapshot)->Unit(benchmark::kMillisecond);

} // namespace
