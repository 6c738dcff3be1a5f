// Saving one edited item of a large project headless: packages of 500, 5,000 and 20,000 binder items with
// 200 words in each text (5,000 items hold 1,000,000 words). Each iteration types a word into one scene and
// saves; the time should not grow with the number of items. Reports the time of one save (the index reaches the
// disk on a writer thread meanwhile) and, apart, the time of one save until its index is on disk.
//
// Target (Release, wall): a save of the 20,000-item project with its index on disk within 30 ms. Met on a
// moderately loaded machine, missed under heavy disk load: BM_SaveOneEditedItemUntilWritten/200 took
// 21.5-30.7 ms (median of 3: 24.5) beside 36.8-53.2 (38.4) for the writer before and 30.7-40.2 (38.5) at
// bec5e4fd in the same run (two pinned cores, load 9-15); with other builds writing to the same disk
// (load 10-19) 25-41 ms (32.2, 34.7 in two runs) beside 40-50 (48.3, 41.9) and 30-46 (37.0, 42.2). Two
// changes: the index is written a tab a level (7.5 MB at 20,000 items, 11.3 MB with four spaces, which were
// 5.0 MB of it), and the writer joins each index into the buffer of one written before (a fresh buffer of
// megabytes faulted in its pages at every save: about half of the writer thread's CPU, some 6 ms a save).
// bec5e4fd wrote the same 11.3 MB index as the writer before; their figures differ by the disk's noise only.
// What remains (strace of one save): on the main thread the edit and the item's RTF (some 3 ms) and its
// synced write (3 ms); on the writer the join and write of 7.5 MB (5-10 ms) and its sync (about 10 ms, the
// copy's sync beside it), the sync's time set by what else the disk is writing. Next levers: write the new
// index beside the old one while the item files are synced (renamed only after them), and write less than
// the whole index per save, which is a decision about the file format.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int scenesPerChapter = 99;
constexpr int wordsPerScene = 200;

void saveOneEditedItem(benchmark::State& state, bool untilWritten)
{
    const int chapterCount = int(state.range(0));
    const QString package = benchprojects::packageOfChapters(QStringLiteral("Project"), chapterCount);
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr)) {
        state.SkipWithError("the project did not open");
        return;
    }
    // The search strings are not what is measured here.
    PLMProjectSearchIndex::of(*document).setRebuildSearchIndexes(false);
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
        if (!document->saveDocument(nullptr)
            || (untilWritten && !PLMProjectIndexWritesPort::of(*document).finishPendingSaves())) {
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
