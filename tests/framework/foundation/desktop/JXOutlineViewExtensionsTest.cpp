/*
 * Checks the outline view helpers for expanding, collapsing, selecting and reloading, on a small
 * tree of named nodes. NodeSource supplies the tree as data source and counts selection changes as
 * delegate. The fixture fills the tree, connects the view and loads it; the tests then compare the
 * visible rows by name and the selection by item identity.
 */
#include "framework/foundation/desktop/JXOutlineViewExtensions.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::OutlineItem;
using platform::OutlineView;

namespace {

struct OutlineNode {
    QString name;
    std::vector<std::shared_ptr<OutlineNode>> children;
};

// The children are taken by value and moved on, so a nested list of new nodes is built without
// copying it again.
std::shared_ptr<OutlineNode> outlineNode(const QString& name, std::vector<std::shared_ptr<OutlineNode>> children = {})
{
    return std::make_shared<OutlineNode>(OutlineNode {name, std::move(children)});
}

class NodeSource : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    std::vector<std::shared_ptr<OutlineNode>> roots;
    int delegateSelectionChanges = 0;

    // A null item stands for the invisible root, whose children are the top-level nodes.
    const std::vector<std::shared_ptr<OutlineNode>>& childrenOf(const OutlineItem& item) const
    {
        return item ? static_cast<OutlineNode*>(item.get())->children : roots;
    }
    int numberOfChildrenOfItem(OutlineView&, const OutlineItem& item) override { return int(childrenOf(item).size()); }
    OutlineItem child(OutlineView&, int index, const OutlineItem& item) override
    {
        // at() throws on an index out of range instead of reading past the children.
        return childrenOf(item).at(size_t(index));
    }
    // Depends on the current children, so leaves such as A1a and B1 are never expandable.
    bool isItemExpandable(OutlineView&, const OutlineItem& item) override { return !childrenOf(item).empty(); }
    QVariant objectValue(OutlineView&, const platform::TableColumn*, const OutlineItem& item) override
    {
        return static_cast<OutlineNode*>(item.get())->name;
    }
    void selectionDidChange(OutlineView&) override { ++delegateSelectionChanges; }
};

// Lists the rows now visible, top to bottom. A row without an item still adds an entry, so the
// length equals the row count.
QStringList rowNames(const OutlineView& view)
{
    QStringList names;
    for (int row = 0; row < view.numberOfRows(); ++row) {
        const OutlineItem item = view.itemAtRow(row);
        names << (item ? static_cast<OutlineNode*>(item.get())->name : QStringLiteral("<none>"));
    }
    return names;
}

class OutlineExtensions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three levels under A and two under B and C, so that expanding has to go deeper than the
        // top-level nodes' own children.
        source.roots = {
            outlineNode(QStringLiteral("A"), {outlineNode(QStringLiteral("A1"), {outlineNode(QStringLiteral("A1a"))})}),
            outlineNode(QStringLiteral("B"), {outlineNode(QStringLiteral("B1")), outlineNode(QStringLiteral("B2"))}),
            outlineNode(QStringLiteral("C"), {outlineNode(QStringLiteral("C1"))})};
        view.addTableColumn({QStringLiteral("title"), QStringLiteral("Title")});
        view.setDataSource(&source);
        view.setDelegate(&source);
        view.reloadData();
        view.show();
    }
    // Declared before the view, which holds its address. Members are destroyed in reverse order,
    // so the view goes first.
    NodeSource source;
    OutlineView view;
};

} // namespace

TEST_F(OutlineExtensions, ExpandAndCollapseEveryLevel)
{
    JXOutlineViewExtensions::expandAllItems(view);
    EXPECT_EQ(rowNames(view), QStringList({"A", "A1", "A1a", "B", "B1", "B2", "C", "C1"}));
    JXOutlineViewExtensions::collapseAllItems(view);
    EXPECT_EQ(rowNames(view), QStringList({"A", "B", "C"}));
    // Collapsing took the children along: expanding A alone shows A1 collapsed.
    view.expandItem(view.itemAtRow(0));
    EXPECT_EQ(rowNames(view), QStringList({"A", "A1", "B", "C"}));
}

TEST_F(OutlineExtensions, SelectedItemsAndSelectingItems)
{
    EXPECT_TRUE(JXOutlineViewExtensions::selectedItems(view).isEmpty());
    JXOutlineViewExtensions::expandAllItems(view);
    // Fully expanded, the rows are A 0, A1 1, A1a 2, B 3, B1 4, B2 5, C 6 and C1 7.
    const OutlineItem b1 = view.itemAtRow(4);
    const OutlineItem a = view.itemAtRow(0);
    JXOutlineViewExtensions::selectItems(view, {b1, a});
    EXPECT_EQ(JXOutlineViewExtensions::selectedItems(view), QList<OutlineItem>({a, b1})); // row order

    // An item that is not shown is skipped.
    view.collapseItem(view.itemAtRow(3)); // B
    JXOutlineViewExtensions::selectItems(view, {b1});
    // A is still visible but no longer selected: selectItems() replaces the earlier selection even
    // when none of the new items has a row.
    EXPECT_TRUE(JXOutlineViewExtensions::selectedItems(view).isEmpty());
}

TEST_F(OutlineExtensions, ReloadKeepsTheSelectionWithoutTellingAnyone)
{
    JXOutlineViewExtensions::expandAllItems(view);
    const OutlineItem b2 = view.itemAtRow(5);
    JXOutlineViewExtensions::selectItems(view, {b2});
    ASSERT_EQ(JXOutlineViewExtensions::selectedItems(view), QList<OutlineItem>({b2}));
    // Taken after B2 was selected, so that this selection's own change does not count.
    const int changesBefore = source.delegateSelectionChanges;
    int posted = 0;
    const platform::ObserverToken token = platform::observe(platform::OutlineViewSelectionDidChangeNotification, &view,
        [&posted](const platform::Notification&) { ++posted; });

    // A new first child moves B2 down a row; it must stay selected.
    source.roots.at(1)->children.insert(source.roots.at(1)->children.begin(), outlineNode(QStringLiteral("B0")));
    // B2 was in row 5, which B1 now occupies. A selection kept by row number would therefore move
    // to B1.
    view.reloadData();
    EXPECT_EQ(JXOutlineViewExtensions::selectedItems(view), QList<OutlineItem>({b2})) << "plain reload";
    JXOutlineViewExtensions::reloadDataPreservingSelection(view);
    EXPECT_EQ(rowNames(view), QStringList({"A", "A1", "A1a", "B", "B0", "B1", "B2", "C", "C1"}));
    EXPECT_EQ(JXOutlineViewExtensions::selectedItems(view), QList<OutlineItem>({b2}));
    EXPECT_EQ(view.rowForItem(b2), 6);
    // Neither reload may reach the delegate or the notification's observers, since the same item
    // is still selected.
    EXPECT_EQ(source.delegateSelectionChanges, changesBefore);
    EXPECT_EQ(posted, 0);

    JXOutlineViewExtensions::reloadItemsForAllExistingRowAndColumnIndexes(view);
    // Refreshing the existing rows must neither add nor drop one: the eight from before plus B0.
    EXPECT_EQ(rowNames(view).size(), 9);
}
