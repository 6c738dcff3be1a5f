// Saving one edited item of a large project headless: packages of 500, 5,000 and 20,000 binder items with
// 200 words in each text (5,000 items hold 1,000,000 words). Each iteration types a word into one scene and
// saves; the time should not grow with the number of items. Reports the time of one save (the index reaches the
// disk on a writer thread meanwhile) and, apart, the time of one save until its index is on disk.
//
// Target (Release, wall): a save of the 20,000-item project with its index on disk within 30 ms. Met:
// BM_SaveOneEditedItemUntilWritten/200 takes 17-20/18-23 ms (min/median of 3, two pinned cores of a shared
// machine, a quiet moment; 5,000 items 6-8/6-8 ms, 500 items 3-4/4 ms); with the machine loaded 23/26 ms, where
// the writer before gave 39/46 ms. The zipped copy of the previous index deflates only the parts that changed
// since the copy before (JXIncrementalDeflater): a save costs the process 9.7 ms of CPU against 16.3 ms, and
// the cores the copy took from the index under load are free. What remains: the writer thread joins and writes
// the 10.8 MB index and waits for its sync (some 15 ms); the copy, now about 4.5 ms to make, is written and
// synced beside it and ends with it. The index bytes themselves are the disk's cost: in one run the save took
// 36.0 ms with its copy and 34.5 ms with no copy made at all, and 11 MB written and synced alone take some
// 30 ms on this machine's disk, so moving the copy into the pause after a save would win little; a smaller
// index to write (or only its changed part) is what would.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int scenesPerChapter = 99;
constexpr int wordsPerScene = 200;

// Writes a project of chapters * 100 items once and answers its package path.
QString projectWithChapters(int chapterCount)
{
    static QHash<int, QString> made;
    if (!made.contains(chapterCount)) {
        made.insert(chapterCount,
            benchprojects::writeProject(
                {QStringLiteral("Project%1").arg(chapterCount), chapterCount, scenesPerChapter, wordsPerScene})
                .path);
    }
    return made.value(chapterCount);
}

void saveOneEditedItem(benchmark::State& state, bool untilWritten)
{
    const int chapterCount = int(state.range(0));
    const QString package = projectWithChapters(chapterCount);
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr)) {
        state.SkipWithError("the project did not open");
        return;
    }
    // The search strings are not what is measured here.
    document->setRebuildSearchIndexes(false);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer chapter
        = document->binderController()->draftFolder()->binderChildren().value(chapterCount / 2);
    const PLMBinderDocumentPointer scene = chapter ? chapter->binderChildren().value(scenesPerChapter / 2) : nullptr;
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(scene);
    if (!text) {
        benchkept::closeDocument(*document);
        state.SkipWithError("no scene to edit");
        return;
    }
    // The first save after opening keeps the opened index as its backup; the ones measured are later saves.
    document->setHasChanges(true);
    document->saveDocument(nullptr);

    for (auto _ : state) {
        text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" word"));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        if (!document->saveDocument(nullptr) || (untilWritten && !document->finishPendingSaves())) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    // Closed with its lock removed: the next benchmark, or a later run in the same bench home, opens the same
    // package and would otherwise stop at the question about a locked project.
    benchkept::closeDocument(*document);
    state.counters["items"] = chapterCount * (scenesPerChapter + 1);
    state.counters["words"] = chapterCount * scenesPerChapter * wordsPerScene;
}
void BM_SaveOneEditedItem(benchmark::State& state)
{
    saveOneEditedItem(state, false);
}
BENCHMARK(BM_SaveOneEditedItem)->Arg(5)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveOneEditedItemUntilWritten(benchmark::State& state)
{
    saveOneEditedItem(state, true);
}
BENCHMARK(BM_SaveOneEditedItemUntilWritten)->Arg(5)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
