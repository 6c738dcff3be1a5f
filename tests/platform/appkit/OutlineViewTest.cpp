/*
 * Drives the outline view against an in-memory tree and compares its rows, selection, edits and
 * drops with what that tree should give. One object is both data source and delegate: the view
 * asks it for children and values, and it logs many of those calls in lists the tests compare. A
 * test creates the tree object first and the view after it, because the view is given a pointer to
 * it and must be destroyed before it. Tests change nodes directly, so a reload has to follow
 * before the view can show the change.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"

#include "platform/appkit/OutlineView.h"
#include "platform/appkit/ValidationPass.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using platform::OutlineItem;
using platform::OutlineView;

namespace {

// A binder-like tree: folders (always expandable) and texts (expandable when they have children).
struct TreeNode {
    // Doubles as the search key and the persistent identifier, so it has to be unique within a
    // tree: of two equal ones, a search finds just the first in depth-first order.
    QString uuid;
    QString title;
    bool folder = false;
    std::vector<std::shared_ptr<TreeNode>> children;
};

// The title is derived from the uuid but differs from it, so a test can tell which of the two a
// cell shows: "research" gets "Title research".
std::shared_ptr<TreeNode> node(
    const QString& uuid, bool folder = false, std::vector<std::shared_ptr<TreeNode>> children = {})
{
    auto made = std::make_shared<TreeNode>();
    made->uuid = uuid;
    made->title = QStringLiteral("Title ") + uuid;
    made->folder = folder;
    made->children = std::move(children);
    return made;
}

// The cast is unchecked: it holds for items that came from a TreeSource. A null item, which stands
// for the root, gives a null pointer, so callers that may meet the root test the item first.
TreeNode* asNode(const OutlineItem& item)
{
    return static_cast<TreeNode*>(item.get());
}

// Answers from the live tree on each call and keeps no copy of it. The public fields are of two
// kinds: logs and counters that tests compare or clear, and switches (proposalFilter, refuseEdits,
// hoisted, dropOperation) that change the next answers.
class TreeSource : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    std::vector<std::shared_ptr<TreeNode>> roots;
    QStringList asked; // uuids whose children were asked for ("" = root)
    QStringList edits;
    QStringList expandedWhileRestoring;
    QStringList didExpand;
    int selectionChanges = 0;
    // While empty, the proposed selection is accepted as it is.
    std::function<platform::IndexSet(const platform::IndexSet&)> proposalFilter;
    bool refuseEdits = false;
    // Also counts edits whose new value was refused, unlike the edits list, which grows when a
    // value is stored.
    int editsEnded = 0;
    // Drops
    std::shared_ptr<TreeNode> hoisted;
    // Holds each proposal as it came in, before any retargeting; the list of accepted drops holds
    // the final target. An index of -1 means onto the item itself, not between its children.
    QList<QPair<QString, int>> validated;
    QList<QPair<QString, int>> accepted;
    quint64 dropOperation = platform::DragOperation::Move;

    const std::vector<std::shared_ptr<TreeNode>>& childrenOf(const OutlineItem& item) const
    {
        // Both arms are lvalues, so this is a reference to the stored vector and not a copy. It
        // must not be held across a change of that vector.
        return item ? asNode(item)->children : roots;
    }
    std::shared_ptr<TreeNode> find(const QString& uuid) const
    {
        // A named std::function lets the lambda call itself for the children. The search goes into
        // a node's children before it moves on to the next sibling, and gives null when nothing
        // matches.
        std::function<std::shared_ptr<TreeNode>(const std::vector<std::shared_ptr<TreeNode>>&)> search
            = [&](const auto& list) -> std::shared_ptr<TreeNode> {
            for (const auto& candidate : list) {
                if (candidate->uuid == uuid)
                    return candidate;
                if (auto found = search(candidate->children))
                    return found;
            }
            return nullptr;
        };
        return search(roots);
    }

    int numberOfChildrenOfItem(OutlineView&, const OutlineItem& item) override
    {
        // The root arrives as a null item and is logged as an empty string. Since each question
        // adds an entry, the list shows repeated questions as well.
        asked << (item ? asNode(item)->uuid : QString());
        return int(childrenOf(item).size());
    }
    OutlineItem child(OutlineView&, int index, const OutlineItem& item) override
    {
        // The bounds-checked at() throws if the view asks for an index beyond the count it was
        // given.
        return childrenOf(item).at(size_t(index));
    }
    bool isItemExpandable(OutlineView&, const OutlineItem& item) override
    {
        // Reads the tree without adding to the asked list, so a test can query expandability and
        // still check that no children were asked for. The item must not be null here.
        return asNode(item)->folder || !asNode(item)->children.empty();
    }
    QVariant objectValue(OutlineView&, const platform::TableColumn* column, const OutlineItem& item) override
    {
        return column && column->identifier == "uuid" ? asNode(item)->uuid : asNode(item)->title;
    }
    void setObjectValue(
        OutlineView&, const QVariant& value, const platform::TableColumn*, const OutlineItem& item) override
    {
        // The log entry has the form uuid=value, as in "research=Sources". The title changes too,
        // so that a later read of the cell gives the new text.
        edits << asNode(item)->uuid + QLatin1Char('=') + value.toString();
        asNode(item)->title = value.toString();
    }
    QString persistentObjectForItem(OutlineView&, const OutlineItem& item) override { return asNode(item)->uuid; }
    // An identifier with no node gives null, which is how the restoring test presents an item that
    // has since gone.
    OutlineItem itemForPersistentObject(OutlineView&, const QString& identifier) override { return find(identifier); }

    quint64 validateDrop(OutlineView& view, const platform::DraggingInfo&, const OutlineItem& item, int index) override
    {
        validated << qMakePair(item ? asNode(item)->uuid : QString(), index);
        // Retargets root proposals alone, and only while a hoisted node is set. A negative index
        // becomes the child count, that is, the end of the list; another index is passed on
        // unchanged, so a root proposal at 3 becomes index 3 in the hoisted node.
        if (!item && hoisted)
            view.setDropItem(hoisted, index < 0 ? int(hoisted->children.size()) : index);
        return dropOperation;
    }
    bool acceptDrop(OutlineView&, const platform::DraggingInfo&, const OutlineItem& item, int index) override
    {
        accepted << qMakePair(item ? asNode(item)->uuid : QString(), index);
        return true;
    }

    // Delegate
    platform::IndexSet selectionIndexesForProposedSelection(OutlineView&, const platform::IndexSet& proposed) override
    {
        return proposalFilter ? proposalFilter(proposed) : proposed;
    }
    void selectionDidChange(OutlineView&) override { ++selectionChanges; }
    void itemDidExpand(OutlineView& view, const OutlineItem& item) override
    {
        didExpand << asNode(item)->uuid;
        // The flag is read during the callback because it is down again once the restore has
        // returned. A restored item thus lands in both lists, one expanded by hand in didExpand
        // alone.
        if (view.isRestoringExpandedState())
            expandedWhileRestoring << asNode(item)->uuid;
    }
    bool textShouldEndEditing(OutlineView&, const QString&, const platform::TableColumn*, const OutlineItem&) override
    {
        return !refuseEdits;
    }
    void textDidEndEditing(OutlineView&, const platform::TableColumn*, const OutlineItem&) override { ++editsEnded; }
    void textFieldWillBeginEditing(
        OutlineView&, QLineEdit& field, const platform::TableColumn*, const OutlineItem& item) override
    {
        field.setPlaceholderText(QStringLiteral("Untitled ") + asNode(item)->uuid);
    }
};

// Draft (a, b (b1, b2)), Research (r1), Trash (empty)
void fillBinder(TreeSource& source)
{
    // Collapsed, the rows are draft 0, research 1, trash 2. With draft and b open they are draft
    // 0, a 1, b 2, b1 3, b2 4, research 5, trash 6; the row numbers in the tests below rest on
    // this. Here b is no folder but can expand because it has children.
    source.roots = {
        node("draft", true, {node("a"), node("b", false, {node("b1"), node("b2")})}),
        node("research", true, {node("r1")}),
        node("trash", true),
    };
}

struct ShownOutline {
    // The source has to be filled before this runs and must outlive the view. The delegate is set
    // before the data source, so it is already in place when the first rows are loaded.
    explicit ShownOutline(TreeSource& source)
    {
        view.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200, 10, 1000, true});
        view.setDelegate(&source);
        view.setDataSource(&source);
        view.resize(400, 300);
        view.show();
    }
    OutlineView view;
};

// Expands in the order given; callers name a parent before its children, so that each item has a
// row by the time it is expanded.
void expandAll(OutlineView& view, const TreeSource& source, const QStringList& uuids)
{
    for (const QString& uuid : uuids)
        view.expandItem(source.find(uuid));
}

QStringList shownRows(const OutlineView& view)
{
    QStringList rows;
    for (int row = 0; row < view.numberOfRows(); ++row)
        rows << asNode(view.itemAtRow(row))->uuid;
    return rows;
}

} // namespace

TEST(OutlineView, TheAdapterModelPassesTheModelTesterThroughReloadsAndChanges)
{
    TreeSource source;
    fillBinder(source);
    // Created before the tester, so it is there for whatever the tester reports. In Warning mode
    // the tester logs a broken model rule instead of aborting, and the comparison at the end
    // expects no such message.
    appkittest::ModelComplaints complaints;
    ShownOutline shown(source);
    QAbstractItemModelTester tester(
        &shown.view.outlineModel(), QAbstractItemModelTester::FailureReportingMode::Warning);

    // The second argument opens the descendants as well, which is why b1 and b2 show up below
    // without b being expanded by name.
    shown.view.expandItem(source.find("draft"), true);
    // Two changes at different depths, one under b and one under draft, are made before a single
    // reload. Reloading draft with its children has to pick up both and leave b open.
    source.find("b")->children.push_back(node("b3"));
    source.find("draft")->children.erase(source.find("draft")->children.begin()); // remove "a"
    shown.view.reloadItem(source.find("draft"), true);
    EXPECT_EQ(shownRows(shown.view), (QStringList {"draft", "b", "b1", "b2", "b3", "research", "trash"}));
    source.roots.push_back(node("extra", true, {node("e1")}));
    shown.view.reloadData();
    // The new root arrives collapsed, so e1 has no row until this call, while draft and b stay
    // open through the reload.
    shown.view.expandItem(source.find("extra"));
    shown.view.addTableColumn({QStringLiteral("uuid"), QStringLiteral("ID")});
    EXPECT_EQ(shown.view.outlineModel().columnCount(), 2);
    EXPECT_EQ(
        shownRows(shown.view), (QStringList {"draft", "b", "b1", "b2", "b3", "research", "trash", "extra", "e1"}));
    EXPECT_EQ(complaints.complaints(), QStringList());
}

// Reverses the order ShownOutline uses: the source comes first and the column last. Without a
// column the model has no valid index for a row, yet the items must be found as soon as the column
// is there.
TEST(OutlineView, ADataSourceSetBeforeAnyColumnShowsItsRowsOnceAColumnComes)
{
    TreeSource source;
    fillBinder(source);
    OutlineView view;
    view.resize(300, 200);
    view.show();
    view.setDataSource(&source); // no column yet: the reload finds no indexes and must not loop
    view.reloadData();
    view.addTableColumn({QStringLiteral("title"), QStringLiteral("Title")});
    // Nothing has been laid out since: the items are found all the same.
    EXPECT_EQ(view.rowForItem(source.find("trash")), 2);
    view.reloadData();
    view.expandItem(source.find("draft"));
    EXPECT_TRUE(view.isItemExpanded(source.find("draft")));
    EXPECT_EQ(shownRows(view), (QStringList {"draft", "a", "b", "research", "trash"}));
}

TEST(OutlineView, RowsFollowExpansionAndChildrenAreAskedForOnlyWhenShown)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    EXPECT_EQ(shownRows(view), (QStringList {"draft", "research", "trash"}));
    // Exact equality matters: setting the source, showing the view and reading its rows ask for
    // the root's children once, and a second load would add another entry.
    EXPECT_EQ(source.asked, QStringList {""});

    view.expandItem(source.find("draft"));
    EXPECT_EQ(shownRows(view), (QStringList {"draft", "a", "b", "research", "trash"}));
    EXPECT_FALSE(source.asked.contains("b")); // b is collapsed
    EXPECT_TRUE(view.isExpandable(source.find("b")));
    EXPECT_FALSE(view.isExpandable(source.find("a")));
    EXPECT_TRUE(view.isExpandable(source.find("trash"))); // an empty folder still has its triangle

    view.expandItem(source.find("b"));
    struct Case {
        const char* uuid;
        int row;
        int level;
        const char* parent;
        int childIndex;
    };
    // Levels count the ancestors, so b1 under b under draft is at 2. The child index counts
    // siblings and not rows: research is in row 5 but is the second root, hence 1.
    const Case cases[] = {
        {"draft", 0, 0, "", 0},
        {"b1", 3, 2, "b", 0},
        {"b2", 4, 2, "b", 1},
        {"research", 5, 0, "", 1},
    };
    for (const Case& c : cases) {
        const auto item = source.find(c.uuid);
        EXPECT_EQ(view.rowForItem(item), c.row) << c.uuid;
        EXPECT_EQ(view.itemAtRow(c.row).get(), item.get()) << c.uuid;
        EXPECT_EQ(view.levelForItem(item), c.level) << c.uuid;
        EXPECT_EQ(view.levelForRow(c.row), c.level) << c.uuid;
        const OutlineItem parent = view.parentForItem(item);
        EXPECT_EQ(parent ? asNode(parent)->uuid : QString(), QString::fromUtf8(c.parent)) << c.uuid;
        EXPECT_EQ(view.childIndexForItem(item), c.childIndex) << c.uuid;
    }
    view.collapseItem(source.find("draft"));
    EXPECT_EQ(shownRows(view), (QStringList {"draft", "research", "trash"}));
    // b1 is still in the tree but has no row while draft is closed, hence -1. The rows now run
    // from 0 to 2, so row 3 is past the end and gives a null item.
    EXPECT_EQ(view.rowForItem(source.find("b1")), -1);
    EXPECT_EQ(view.itemAtRow(3), nullptr);
    view.expandItem(source.find("draft")); // b stays expanded inside
    EXPECT_EQ(shownRows(view), (QStringList {"draft", "a", "b", "b1", "b2", "research", "trash"}));
}

TEST(OutlineView, ExpansionIsSavedAndRestoredAsIdentifiers)
{
    TreeSource source;
    fillBinder(source);
    QStringList saved;
    {
        // The view lives in a block of its own, so the identifiers outlast it and the next view
        // starts with everything collapsed.
        ShownOutline shown(source);
        shown.view.expandItem(source.find("draft"));
        shown.view.expandItem(source.find("b"));
        shown.view.expandItem(source.find("research"));
        shown.view.collapseItem(source.find("draft")); // b keeps its state inside a collapsed parent
        // The list follows the tree's order and not that of the expanding. Being closed, draft is
        // left out while b inside it is still named.
        saved = shown.view.expandedItemIdentifiers();
        EXPECT_EQ(saved, (QStringList {"b", "research"}));
        shown.view.expandItem(source.find("draft"));
        saved = shown.view.expandedItemIdentifiers();
        EXPECT_EQ(saved, (QStringList {"draft", "b", "research"}));
    }
    ShownOutline restored(source);
    // The first view logged its expansions in the same source, so the list is emptied before the
    // restored ones are counted.
    source.didExpand.clear();
    // Neither added name may have an effect: "gone" finds no node, and "a" finds one that cannot
    // expand.
    restored.view.restoreExpandedItemIdentifiers(saved + QStringList {"gone", "a"});
    EXPECT_EQ(shownRows(restored.view), (QStringList {"draft", "a", "b", "b1", "b2", "research", "r1", "trash"}));
    // The delegate hears of each, knowing the state is being restored (so that it saves nothing).
    EXPECT_EQ(source.expandedWhileRestoring, (QStringList {"draft", "b", "research"}));
    EXPECT_FALSE(restored.view.isRestoringExpandedState());
    restored.view.collapseItem(source.find("research"));
    restored.view.expandItem(source.find("research"));
    EXPECT_EQ(source.expandedWhileRestoring.size(), 3);
    // Three restored items plus research, which was opened again by hand; that fourth one must not
    // count as restoring.
    EXPECT_EQ(source.didExpand.size(), 4);
}

TEST(OutlineView, ReloadingKeepsExpansionAndSelectionWithoutTellingAnyone)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    expandAll(view, source, {"draft", "b"});
    int notifications = 0;
    platform::ObserverToken token = platform::observe(platform::OutlineViewSelectionDidChangeNotification, &view,
        [&](const platform::Notification&) { ++notifications; });
    view.selectRowIndexes({1, 3});
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(source.selectionChanges, 1);
    EXPECT_EQ(view.selectedRow(), 3);

    // New rows above the selection: the same items stay selected, at their new rows.
    source.find("draft")->children.insert(source.find("draft")->children.begin(), node("new"));
    // Forgets the expansions made by expandAll, so an entry found later could come only from the
    // reload.
    source.didExpand.clear();
    view.reloadData();
    EXPECT_EQ(shownRows(view), (QStringList {"draft", "new", "a", "b", "b1", "b2", "research", "trash"}));
    // The node inserted as draft's first child pushes a from row 1 to 2 and b1 from 3 to 4.
    EXPECT_EQ(view.selectedRowIndexes(), (platform::IndexSet {2, 4}));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(source.selectionChanges, 1);
    EXPECT_TRUE(source.didExpand.isEmpty());

    // A selected item that has gone leaves the selection, still silently.
    source.find("b")->children.erase(source.find("b")->children.begin());
    // The node just erased is b1, selected at row 4, so a at row 2 is all that remains selected.
    view.reloadItem(source.find("b"), true);
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {2});
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(view.selectedItems().value(0).get(), source.find("a").get());
}

TEST(OutlineView, TheUsersSelectionIsAProposalAndHiddenRowsLeaveIt)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    view.setAllowsMultipleSelection(true);
    view.expandItem(source.find("draft"));
    int notifications = 0;
    platform::ObserverToken token = platform::observe(platform::OutlineViewSelectionDidChangeNotification, &view,
        [&](const platform::Notification&) { ++notifications; });

    // The delegate turns a click on a root folder into its first child.
    source.proposalFilter = [&](const platform::IndexSet& proposed) {
        platform::IndexSet wanted;
        // Row 0 is draft and row 1 its first child a; other rows pass unchanged. The click below
        // therefore selects row 1, while clickedRow still names row 0, the one that was hit.
        for (qsizetype row : proposed)
            wanted.add(row == 0 ? 1 : row);
        return wanted;
    };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.rectOfRow(0).center());
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {1});
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(view.clickedRow(), 0);
    source.proposalFilter = {};

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, view.rectOfRow(3).center());
    EXPECT_EQ(view.selectedRowIndexes(), (platform::IndexSet {1, 3}));
    EXPECT_EQ(notifications, 2);

    // Closing draft hides the selected a and moves research from row 3 to row 1. Row 1 was a's
    // number before, so the item is compared too. Unlike a reload, this change of selection is
    // announced, which makes the third notification.
    view.collapseItem(source.find("draft"));
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {1}); // research, now at row 1
    EXPECT_EQ(view.selectedItems().value(0).get(), source.find("research").get());
    EXPECT_EQ(notifications, 3);
}

TEST(OutlineView, CellsAreEditedInPlaceThroughTheDataSource)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    view.addTableColumn({QStringLiteral("uuid"), QStringLiteral("ID"), 100}); // not editable

    view.editColumn(0, 1);
    // Qt places cell editors as children of the viewport, so the open one can be looked up there.
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Title research"));
    EXPECT_EQ(editor->placeholderText(), QStringLiteral("Untitled research")); // the delegate saw the field
    editor->setText(QStringLiteral("Sources"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits on the next pass
    EXPECT_EQ(source.edits, QStringList {"research=Sources"});
    EXPECT_EQ(source.editsEnded, 1);
    EXPECT_FALSE(view.isEditing());

    // processEvents does not deliver this deferred deletion, so it is sent explicitly. Otherwise
    // the next findChild could return the old editor instead of the one opened for trash.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
    source.refuseEdits = true;
    view.editColumn(0, 2);
    editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Bin"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(source.edits.size(), 1); // refused: no change
    EXPECT_EQ(source.editsEnded, 2);

    view.editColumn(1, 0);
    EXPECT_FALSE(view.isEditing());
}

TEST(OutlineView, ViewBasedCellsAreDrawnByTheDelegatesCellViews)
{
    struct CellDelegate : TreeSource {
        QStringList configured;
        QWidget* viewForTableColumn(OutlineView& view, const platform::TableColumn*, const OutlineItem& item) override
        {
            auto* cell = static_cast<QLabel*>(view.makeViewWithIdentifier("Cell", [] {
                auto label = std::make_unique<QLabel>();
                // A child label does not fill its own background by default; without this the red
                // set below would not be painted and the pixel check would fail.
                label->setAutoFillBackground(true);
                QPalette palette = label->palette();
                palette.setColor(QPalette::Window, QColor(200, 0, 0));
                label->setPalette(palette);
                return label;
            }));
            // Set outside the factory, so the text belongs to this item whether the label was just
            // made or handed out again.
            cell->setText(asNode(item)->title);
            configured << asNode(item)->uuid;
            return cell;
        }
        bool drawRowBackground(OutlineView&, QPainter&, const QRect&, const OutlineItem& item, bool) override
        {
            backgrounds << asNode(item)->uuid;
            return false;
        }
        QStringList backgrounds;
    } source;
    fillBinder(source);
    ShownOutline shown(source);
    // Grabbing paints the viewport at once, and the delegate's logs are read only after that.
    const QImage image = shown.view.viewport()->grab().toImage();
    EXPECT_TRUE(source.configured.contains("draft"));
    EXPECT_TRUE(source.configured.contains("trash"));
    EXPECT_TRUE(source.backgrounds.contains("research"));
    const QRect cell = shown.view.visualRect(shown.view.outlineModel().index(1, 0));
    // The cell's rectangle is in logical coordinates and the image in device pixels, so on a
    // display scaled by 2 the centre (100, 30) is pixel (200, 60).
    EXPECT_EQ(image.pixelColor(cell.center() * image.devicePixelRatio()), QColor(200, 0, 0));
}

TEST(OutlineView, DropProposalsFollowThePlatformsRules)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    expandAll(view, source, {"draft", "b"});
    // Rows: draft, a, b, b1, b2, research, trash
    const auto at = [&](int row, double fraction, int x = 150) {
        const QRect rect = view.rectOfRow(row);
        return QPointF(x, rect.top() + rect.height() * fraction);
    };
    const int indent = view.indentation();
    struct Case {
        const char* name;
        QPointF point;
        const char* item;
        int childIndex;
    };
    // The gap below b2 ends both b and draft, so it can belong to three parents, and x decides:
    // after b2 in b is 2, after b in draft is 2, after draft at the root is 1. Below all rows, the
    // three roots give index 3.
    const Case cases[] = {
        {"onto a", at(1, 0.5), "a", -1},
        {"above a", at(1, 0.1), "draft", 0},
        {"below a", at(1, 0.9), "draft", 1},
        {"below an expanded item: its first child", at(2, 0.9), "b", 0},
        {"below the last child, pointer at its level", at(4, 0.9), "b", 2},
        {"one level out", at(4, 0.9, 2 * indent + 2), "draft", 2},
        {"two levels out", at(4, 0.9, 2), "", 1},
        {"onto a root folder", at(6, 0.5), "trash", -1},
        {"below all rows", QPointF(150, view.rectOfRow(6).bottom() + 30), "", 3},
    };
    for (const Case& c : cases) {
        const OutlineView::DropTarget target = view.proposedDropTargetAt(c.point);
        EXPECT_EQ(target.item ? asNode(target.item)->uuid : QString(), QString::fromUtf8(c.item)) << c.name;
        EXPECT_EQ(target.childIndex, c.childIndex) << c.name;
    }
}

TEST(OutlineView, DropsAreValidatedRetargetedAndAcceptedThroughTheDataSource)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    QMimeData data;
    data.setText(QStringLiteral("dragged"));

    const QPoint onResearch = view.rectOfRow(1).center();
    QDragEnterEvent enter(onResearch, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // A real drag sends an enter before its moves, so the test sends both. The drag stays open
    // after this, which lets the drop target be inspected while it is still there.
    QDragMoveEvent move(onResearch, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    EXPECT_TRUE(view.hasDropTarget());
    EXPECT_EQ(source.validated.value(0), qMakePair(QStringLiteral("research"), -1));

    // A drop at the root goes into the hoisted folder, as the data source retargets it.
    source.hoisted = source.find("draft");
    const QPoint belowAll(150, view.rectOfRow(2).bottom() + 40);
    EXPECT_TRUE(appkittest::dragAndDrop(view.viewport(), belowAll, data, Qt::CopyAction | Qt::MoveAction).accepted);
    // The log keeps the root proposal from before the retargeting; the accepted list then shows
    // that the drop went to draft.
    EXPECT_EQ(source.validated.last(), qMakePair(QString(), 3));
    ASSERT_FALSE(source.accepted.isEmpty());
    EXPECT_EQ(source.accepted, (QList<QPair<QString, int>> {{"draft", 3}}));
    EXPECT_FALSE(view.hasDropTarget());

    // Refused, or refused by what the drag allows: nothing is accepted.
    source.dropOperation = platform::DragOperation::None;
    EXPECT_FALSE(appkittest::dragAndDrop(view.viewport(), onResearch, data, Qt::CopyAction).accepted);
    // The source agrees to a move, but the drag offers a copy alone, so the two have nothing in
    // common. The target is research and not the root, so the hoisted folder plays no part.
    source.dropOperation = platform::DragOperation::Move;
    EXPECT_FALSE(appkittest::dragAndDrop(view.viewport(), onResearch, data, Qt::CopyAction).accepted);
    EXPECT_EQ(source.accepted.size(), 1);

    // A generic drop of data from elsewhere tells its source of a copy, so that the source keeps what it
    // dragged (a file manager its files, a text view its text).
    source.dropOperation = platform::DragOperation::Generic;
    const auto generic = appkittest::dragAndDrop(view.viewport(), onResearch, data, Qt::CopyAction | Qt::MoveAction);
    EXPECT_TRUE(generic.accepted);
    EXPECT_EQ(generic.action, Qt::CopyAction);
}

TEST(OutlineView, TheDelegateTakesKeysFirstAndMayRefuseExpanding)
{
    struct KeysAndVetoes : TreeSource {
        QList<int> keyCodes;
        bool shouldExpandItem(OutlineView&, const OutlineItem& item) override { return asNode(item)->uuid != "trash"; }
        bool keyDown(OutlineView&, const platform::Event& event) override
        {
            keyCodes << event.keyCode;
            return event.keyCode == platform::KeyCode::DownArrow;
        }
    } source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    // Starts at a value that is neither a row nor -1, so a 1 later shows that the action ran and
    // with which row.
    int doubleClicked = -2;
    view.setDoubleAction([&](int row) { doubleClicked = row; });

    view.expandItem(source.find("trash"));
    EXPECT_FALSE(view.isItemExpanded(source.find("trash")));
    EXPECT_FALSE(source.didExpand.contains("trash"));

    view.selectRowIndexes({0});
    QTest::keyClick(&view, Qt::Key_Down); // taken by the delegate: the selection stays
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {0});
    // The delegate is offered this key too but does not take it, so the view handles it and
    // selects the last of the three collapsed rows, 2.
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(source.keyCodes, (QList<int> {platform::KeyCode::DownArrow, platform::KeyCode::End}));
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {2});

    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.rectOfRow(1).center());
    EXPECT_EQ(doubleClicked, 1);
    EXPECT_FALSE(view.isItemExpanded(source.find("research"))); // double clicks do not expand

    // The Return that ends the editing of a cell is the editing's: the line edit passes it on, the delegate
    // never sees it.
    source.keyCodes.clear();
    view.editColumn(0, 1);
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.isEditing());
    EXPECT_TRUE(source.keyCodes.isEmpty());
}

TEST(OutlineView, SelectedRowsReadOncePerValidationPassFollowEveryChangeOfSelectionOrRows)
{
    TreeSource source;
    fillBinder(source);
    ShownOutline shown(source);
    OutlineView& view = shown.view;
    view.setAllowsMultipleSelection(true);
    expandAll(view, source, {"draft", "b"});
    view.selectRowIndexes({1, 5}); // a, research

    // Stays open until the test ends, so all the reads below fall within one pass. A pass opened
    // inside it keeps the same number, and closing the inner one does not end the outer.
    const platform::ValidationPass pass;
    const quint64 passNumber = platform::ValidationPass::current();
    ASSERT_NE(passNumber, 0U);
    {
        const platform::ValidationPass inner;
        EXPECT_EQ(platform::ValidationPass::current(), passNumber);
    }
    EXPECT_EQ(platform::ValidationPass::current(), passNumber);
    EXPECT_EQ(view.selectedRowIndexes(), (platform::IndexSet {1, 5}));

    // Each change within the pass is seen by the next read: none answers the rows read before it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"collapse above", [&] { view.collapseItem(source.find("b")); }},
        {"expand above", [&] { view.expandItem(source.find("b")); }},
        {"new selection", [&] { view.selectRowIndexes({2}); }},
        {"extended selection", [&] { view.selectRowIndexes({6}, true); }},
        {"row inserted above",
            [&] {
                auto& children = source.find("draft")->children;
                children.insert(children.begin(), node("new"));
                view.reloadData();
            }},
        {"row removed above",
            [&] {
                auto& children = source.find("draft")->children;
                children.erase(children.begin(), children.begin() + 2); // new, a
                view.reloadItem(source.find("draft"), true);
            }},
    };
    // One entry for each change above, in the same order. Uuids are used because the row numbers
    // shift; the loop turns them into rows from what the view shows at that moment.
    const std::vector<QStringList> expected
        = {{"a", "research"}, {"a", "research"}, {"b"}, {"b", "trash"}, {"b", "trash"}, {"b", "trash"}};
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].second();
        platform::IndexSet rows;
        for (const QString& uuid : expected[i])
            rows.add(shownRows(view).indexOf(uuid));
        EXPECT_EQ(view.selectedRowIndexes(), rows) << changes[i].first;
        // A repeated read with no change between must agree with the first, also if the view
        // answers it from rows remembered during the pass.
        EXPECT_EQ(view.selectedRowIndexes(), rows) << changes[i].first << ", read again";
    }
}
