// The outline view over a binder-sized tree (100 folders of 50 texts): restoring the expansion of every
// folder from identifiers, reloading while keeping expansion and selection, and finding an item's row.
#include "platform/appkit/OutlineView.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

// A node owns its children through shared pointers and has no link back to its parent, so the tree
// holds no ownership cycles.
struct BenchNode {
    QString uuid;
    std::vector<std::shared_ptr<BenchNode>> children;
    bool folder = false;
};

class BenchTree : public platform::OutlineViewDataSource {
public:
    BenchTree(int folders, int perFolder)
    {
        for (int f = 0; f < folders; ++f) {
            auto folder = std::make_shared<BenchNode>();
            folder->uuid = QStringLiteral("F%1").arg(f);
            folder->folder = true;
            for (int t = 0; t < perFolder; ++t) {
                auto text = std::make_shared<BenchNode>();
                text->uuid = QStringLiteral("T%1-%2").arg(f).arg(t);
                folder->children.push_back(text);
                // The map holds the same pointers as the tree, so a node found by identifier is
                // the very object that child() hands out.
                byUUID.insert(text->uuid, text);
            }
            byUUID.insert(folder->uuid, folder);
            folderIDs << folder->uuid;
            roots.push_back(folder);
        }
    }
    // The cast is unchecked: it holds only for items this data source gave out, and a null item
    // gives a null node.
    static BenchNode* node(const platform::OutlineItem& item) { return static_cast<BenchNode*>(item.get()); }
    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // A null item stands for the invisible top of the tree, whose children are the roots.
        return int(item ? node(item)->children.size() : roots.size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem& item) override
    {
        // The index is not checked; it must be below what numberOfChildrenOfItem gives for the
        // same item.
        return item ? node(item)->children[size_t(index)] : roots[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // Answers from the flag, not from the number of children, and needs an item that is not
        // null.
        return node(item)->folder;
    }
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item) override
    {
        return node(item)->uuid;
    }
    QString persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        return node(item)->uuid;
    }
    platform::OutlineItem itemForPersistentObject(platform::OutlineView&, const QString& identifier) override
    {
        // An unknown identifier gives a null item.
        return byUUID.value(identifier);
    }

    std::vector<std::shared_ptr<BenchNode>> roots;
    QHash<QString, std::shared_ptr<BenchNode>> byUUID;
    QStringList folderIDs;
};

struct BenchOutline {
    BenchOutline()
        : tree(100, 50)
    {
        view.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200});
        view.setDataSource(&tree);
        view.resize(300, 600);
    }
    // Declared before view, so the view is destroyed first and its data source is still there
    // until then. The view is given the address of this member, so the struct must stay where it
    // was built.
    BenchTree tree;
    platform::OutlineView view;
};

void restoreExpansion(benchmark::State& state)
{
    BenchOutline outline;
    for (auto _ : state) {
        outline.view.reloadData();
        // Without this the folders would still be open from the run before, and restoring would
        // have nothing to expand. The reload and the collapsing are timed too.
        for (const auto& folder : outline.tree.roots)
            outline.view.collapseItem(folder);
        outline.view.restoreExpandedItemIdentifiers(outline.tree.folderIDs);
        benchmark::DoNotOptimize(outline.view.numberOfRows());
    }
    // With all folders open this is 100 + 100 x 50 = 5,100.
    state.counters["rows"] = outline.view.numberOfRows();
}
BENCHMARK(restoreExpansion)->Unit(benchmark::kMillisecond);

void reloadKeepingState(benchmark::State& state)
{
    BenchOutline outline;
    // Must come before the selection: closed, the outline has only 100 rows, so row 1000 would not
    // exist. Open, each folder takes 51 rows and row 1000 is T19-30.
    outline.view.restoreExpandedItemIdentifiers(outline.tree.folderIDs);
    // Needed before a selection of more than one row.
    outline.view.setAllowsMultipleSelection(true);
    outline.view.selectRowIndexes(platform::IndexSet::range(1000, 200));
    for (auto _ : state) {
        outline.view.reloadData();
        benchmark::DoNotOptimize(outline.view.selectedRowIndexes().count());
    }
}
BENCHMARK(reloadKeepingState)->Unit(benchmark::kMillisecond);

void rowForItem(benchmark::State& state)
{
    BenchOutline outline;
    // A text inside a closed folder has no row to find.
    outline.view.restoreExpandedItemIdentifiers(outline.tree.folderIDs);
    // The last text of the last folder, at row 5,099: a search from the top would have to pass all
    // the other rows.
    const platform::OutlineItem item = outline.tree.byUUID.value(QStringLiteral("T99-49"));
    for (auto _ : state)
        benchmark::DoNotOptimize(outline.view.rowForItem(item));
}
BENCHMARK(rowForItem);

} // namespace
