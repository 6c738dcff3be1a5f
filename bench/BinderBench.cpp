// The binder tree: look-up by UUID at growing tree sizes (constant time expected), and a move of 100
// items from 100 folders into one folder with undo registration, and its undo.
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMKeywordLookup.h"

#include "platform/foundation/UndoManager.h"

#include <benchmark/benchmark.h>

namespace {

// Finds no keyword for any ID. It exists so that keywordLookup has an object to hand out a
// reference to.
class BenchKeywords : public PLMKeywordLookup {
public:
    std::optional<PLMKeywordInfo> keywordWithID(qint64) const override { return std::nullopt; }
};

// One object plays both ports, and BenchProject passes it twice to the controller. Its answers are
// empty or fixed, so the document adds next to nothing to the timings; the undo manager is the
// part that does real work.
class BenchDocument : public PLMBinderProjectPort, public PLMBinderMetadataPort {
public:
    // The timed loops never return to an event loop, so an undo step must not wait for the end of
    // an event: each move has to be a step that the undo() right after it can take back.
    BenchDocument() { undo.setGroupsByEvent(false); }
    const void* notificationObject() const override { return this; }
    platform::UndoManager* undoManager() override { return &undo; }
    void setHasChanges(bool) override { }
    QVariant UIStateForKey(const QString&) const override { return {}; }
    void setUIElementState_forKey(const QVariant&, const QString&) override { }
    void createDocumentContainerForUUIDIfNecessary(const QString&) override { }
    QString titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const override
    {
        return item.title();
    }
    QStringList binderExpandedDocumentIdentifiers() const override { return {}; }
    void saveDocument() override { }
    qint64 defaultLabelTag() const override { return -1; }
    qint64 defaultStatusTag() const override { return -1; }
    std::shared_ptr<PLMBinderDocument> templateBinderDocumentsFolder() const override { return nullptr; }
    QVariantList customMetaDataList() const override { return {}; }
    QString stringForCustomMetaDataIdentifier_binderDocument(const QString&, const PLMBinderDocument&) const override
    {
        return {};
    }
    const PLMKeywordLookup& keywordLookup() const override { return keywordTree; }

    platform::UndoManager undo;
    BenchKeywords keywordTree;
};

// A Draft of `folders` folders with `perFolder` texts each, and the Research and Trash roots.
struct BenchProject {
    // BenchProject(10, 100) gives 10 folders and 1,000 texts.
    BenchProject(int folders, int perFolder)
    {
        // Once for each port the document implements.
        controller.setMainDocument(&document, &document);
        auto draft = PLMBinderDocument::init();
        draft->setType(PLMBinderDocument::DraftFolderType);
        for (int f = 0; f < folders; ++f) {
            auto folder = PLMBinderDocument::init();
            folder->setTitle(QStringLiteral("Folder %1").arg(f));
            for (int i = 0; i < perFolder; ++i) {
                auto text = PLMBinderDocument::initLeaf();
                text->setTitle(QStringLiteral("Text %1.%2").arg(f).arg(i));
                folder->addChild(text);
                // Only the texts are listed, not their folders, in tree order: with 100 texts per
                // folder, "Text 3.5" is at index 305.
                uuids.append(text->uniqueID());
            }
            draft->addChild(folder);
        }
        auto research = PLMBinderDocument::init();
        research->setType(PLMBinderDocument::ResearchFolderType);
        auto trash = PLMBinderDocument::init();
        trash->setType(PLMBinderDocument::TrashFolderType);
        controller.setContents({draft, research, trash});
    }

    // Declared before the controller, which is given pointers to it, so that it is destroyed after
    // the controller.
    BenchDocument document;
    PLMBinderController controller;
    QStringList uuids;
};

void BM_LookUpByUUID(benchmark::State& state)
{
    const int items = int(state.range(0));
    // The folders stay at 100 texts each and their number grows: 10 folders for 1,000 items, 1,000
    // folders for 100,000.
    BenchProject project(items / 100, 100);
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(project.controller.binderDocumentForUniqueID(project.uuids.at(next)));
        // The stride shares no factor with the list's size, a power of ten, so every text is
        // looked up once before any comes again, and neighbours in the tree do not follow each
        // other: with 1,000 texts the indexes run 0, 919, 838.
        next = (next + 7919) % project.uuids.size();
    }
    state.SetComplexityN(items);
}
// Runs at 1,000, 10,000 and 100,000 items and fits the times to a constant; a large deviation from
// the fit means that the look-up grows with the tree.
BENCHMARK(BM_LookUpByUUID)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::o1);

// For contrast: the depth-first search that the table spares, from the same tree.
void BM_TreeSearchByUUID(benchmark::State& state)
{
    const int items = int(state.range(0));
    BenchProject project(items / 100, 100);
    qsizetype next = 0;
    for (auto _ : state) {
        // Static, and given only the list of roots, so it has to walk the tree. The same stride as
        // above spreads the wanted texts evenly, which makes a search pass about half of the texts
        // on average.
        benchmark::DoNotOptimize(PLMBinderController::findBinderDocumentWithUniqueID_inArray(
            project.uuids.at(next), project.controller.contents()));
        next = (next + 7919) % project.uuids.size();
    }
    state.SetComplexityN(items);
}
BENCHMARK(BM_TreeSearchByUUID)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// The first text of each of the 100 folders, into the last folder.
PLMBinderDocumentList hundredFromEveryFolder(BenchProject& project)
{
    PLMBinderDocumentList moved;
    // Needs at least one text in every folder. The last folder gives its first text too, so in the
    // moves below 99 items change their parent and one is already in the target.
    for (const auto& folder : project.controller.draftFolder()->binderChildren())
        moved.append(folder->binderChildAtIndex(0));
    return moved;
}

void BM_MoveHundredItemsWithUndo(benchmark::State& state)
{
    BenchProject project(100, 100);
    // Collected once, before the first move: the undo in each pass puts the tree back, so the same
    // list and target serve all passes.
    const PLMBinderDocumentList moved = hundredFromEveryFolder(project);
    const auto target = project.controller.draftFolder()->binderChildren().last();
    for (auto _ : state) {
        project.controller.moveBinderDocuments_toParent_atIndex(moved, target, -1);
        state.PauseTiming();
        // Untimed, and needed for the next pass: without it the second move would find all the
        // items in the target already.
        project.document.undo.undo();
        state.ResumeTiming();
    }
    // Reports a rate per moved item, 100 for each pass.
    state.SetItemsProcessed(state.iterations() * moved.size());
}
BENCHMARK(BM_MoveHundredItemsWithUndo)->Unit(benchmark::kMicrosecond);

// The mirror of the benchmark above: the move is made with the timer paused, and only its undo is
// measured.
void BM_UndoOfHundredItemMove(benchmark::State& state)
{
    BenchProject project(100, 100);
    const PLMBinderDocumentList moved = hundredFromEveryFolder(project);
    const auto target = project.controller.draftFolder()->binderChildren().last();
    for (auto _ : state) {
        state.PauseTiming();
        project.controller.moveBinderDocuments_toParent_atIndex(moved, target, -1);
        state.ResumeTiming();
        project.document.undo.undo();
    }
    state.SetItemsProcessed(state.iterations() * moved.size());
}
BENCHMARK(BM_UndoOfHundredItemMove)->Unit(benchmark::kMicrosecond);

} // namespace
