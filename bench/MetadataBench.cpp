// The project's metadata where views ask it while drawing: an item's icon (composed on every request) and
// its effective section type over a whole binder, and one label assignment to a thousand items with undo.
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMCrossPlatformUIStatesPort.h"
#include "app/metadata/PLMProjectMetadataModel.h"
#include "app/ports/PLMCrossPlatformUIStatesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "platform/foundation/UndoManager.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// The least project the metadata model can work with: it answers both ports itself, from a real
// binder controller, an undo manager and an array of flags. Questions about synopses, files,
// templates and the project path get fixed empty answers, so they add next to nothing to the
// measured time.
class BenchMetadataDocument : public PLMMetadataProjectPort, public PLMCrossPlatformUIStatesPort {
public:
    BenchMetadataDocument() { undo.setGroupsByEvent(false); }
    const void* notificationObject() const override { return this; }
    platform::UndoManager* undoManager() override { return &undo; }
    void setHasChanges(bool) override { }
    PLMBinderController* binderController() const override { return &binder; }
    // Leaves count as having text and folders as having none, without any text being loaded.
    bool binderDocumentHasText(const PLMBinderDocument& item) const override { return item.isLeaf(); }
    bool binderDocumentHasSynopsis(const PLMBinderDocument&) const override { return false; }
    QString pathOfSnapshotsArchiveForBinderDocument(const PLMBinderDocument& item) const override
    {
        // The path differs for each item but lies under a folder not meant to exist, so a look on
        // disk finds no snapshots.
        return QStringLiteral("/nonexistent/") + item.uniqueID();
    }
    QString filePathForBinderDocument_resolvingAliases(const PLMBinderDocument&, bool) const override { return {}; }
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override { return item.title(); }
    QString templateBinderDocumentsFolderUUID() const override { return {}; }
    QString projectPath() const override { return {}; }
    PLMCrossPlatformUIStatesPort* uiStatesCrossPlatformManager() override { return this; }
    // Options are kept in memory, indexed by their enum value, so every option must be below
    // PLMDisplayOptionCount. All start as false.
    bool displayOption(PLMDisplayOption option) const override { return flags[size_t(option)]; }
    void setDisplayOption(PLMDisplayOption option, bool value) override { flags[size_t(option)] = value; }

    // Mutable because the port's const binderController() hands out a pointer to a controller that
    // callers may change.
    mutable PLMBinderController binder;
    platform::UndoManager undo;
    std::array<bool, PLMDisplayOptionCount> flags {};
};

// A Draft of `parts` parts, each of ten chapter folders of `perChapter` texts (depth 3), texts labelled red;
// a few trashed texts.
struct BenchMetadataProject {
    // Makes parts * 10 * perChapter texts: (1, 10) gives 100, (1, 100) gives 1,000 and (10, 100)
    // gives 10,000. Parts and chapters are folders on top of that number.
    BenchMetadataProject(int parts, int perChapter)
    {
        auto root = [](qint64 type) {
            auto item = PLMBinderDocument::init();
            item->setType(type);
            return item;
        };
        auto draft = root(PLMBinderDocument::DraftFolderType);
        for (int p = 0; p < parts; ++p) {
            auto part = PLMBinderDocument::init();
            for (int c = 0; c < 10; ++c) {
                auto chapter = PLMBinderDocument::init();
                for (int t = 0; t < perChapter; ++t) {
                    auto text = PLMBinderDocument::initLeaf();
                    // Only the leaves get a label here; parts, chapters and the root folders are
                    // left as init() made them.
                    text->setLabel(0);
                    chapter->addChild(text);
                    texts.append(text);
                }
                part->addChild(chapter);
            }
            draft->addChild(part);
        }
        auto trash = root(PLMBinderDocument::TrashFolderType);
        // Kept out of the texts list, so the label benchmark does not touch it; it is still among
        // the binder's contents.
        trashed = PLMBinderDocument::initLeaf();
        trashed->setLabel(0);
        trash->addChild(trashed);
        model.setUpMetadataForNewProject();
        document.binder.setContents({draft, root(PLMBinderDocument::ResearchFolderType), trash});
        // Read back from the binder, so it must follow setContents.
        items = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(document.binder.contents());
        model.setShowLabelsInIcons(true);
    }

    BenchMetadataDocument document;
    // Declared after the document, because the model is constructed with a reference to it:
    // members are built in this order and destroyed in reverse, so the document outlives the
    // model. Swapping the two would hand the model an object not yet constructed.
    PLMProjectMetadataModel model {document};
    PLMBinderDocumentList texts;
    PLMBinderDocumentList items;
    PLMBinderDocumentPointer trashed;
};

// The most steps an icon takes: a tinted text in the trash.
void BM_IconOfTintedTrashedText(benchmark::State& state)
{
    BenchMetadataProject project(1, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.model.iconForBinderDocument(project.trashed));
}
BENCHMARK(BM_IconOfTintedTrashedText)->Unit(benchmark::kMicrosecond);

// A plain folder or text: a named image, no composing.
void BM_IconOfPlainText(benchmark::State& state)
{
    BenchMetadataProject project(1, 10);
    // The constructor switched this on and the texts carry a label, so without this line the icon
    // would be a tinted one.
    project.model.setShowLabelsInIcons(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.model.iconForBinderDocument(project.texts.first()));
}
BENCHMARK(BM_IconOfPlainText)->Unit(benchmark::kMicrosecond);

void BM_EffectiveSectionTypesOfEveryItem(benchmark::State& state)
{
    // Each part holds 10 * 100 texts, so the argument is the number of texts: 10000 gives 10
    // parts. The division drops remainders, and an argument under 1,000 would make no parts at
    // all.
    BenchMetadataProject project(int(state.range(0)) / 1000, 100);
    for (auto _ : state) {
        for (const PLMBinderDocumentPointer& item : project.items)
            benchmark::DoNotOptimize(project.model.sectionTypeIdentifierForBinderDocument(*item));
    }
    // Counts folders as well as texts, so the rate is per item visited and the total is somewhat
    // above the argument.
    state.SetItemsProcessed(state.iterations() * project.items.size());
}
BENCHMARK(BM_EffectiveSectionTypesOfEveryItem)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LabelForThousandItemsWithUndo(benchmark::State& state)
{
    BenchMetadataProject project(1, 100);
    // Collected once before the loop, so only the assignment is timed: 1 part * 10 chapters * 100
    // texts = 1,000 identifiers.
    const QStringList uuids = PLMBinderController::uniqueIDsForBinderDocuments(project.texts);
    qint64 tag = 1;
    for (auto _ : state) {
        project.model.setLabels_forBinderDocumentsWithUniqueIDs({tag}, uuids);
        // The tags alternate 1, 2, 1 and so on, and the texts start at 0, so every pass gives each
        // text a label different from the one it has. Repeating one tag would measure assignments
        // that change nothing.
        tag = tag == 1 ? 2 : 1;
    }
    state.SetItemsProcessed(state.iterations() * uuids.size());
}
BENCHMARK(BM_LabelForThousandItemsWithUndo)->Unit(benchmark::kMillisecond);

} // namespace
