/*
 * Drives the outline view, its row views and its image-and-text cells as real Qt widgets, by
 * synthetic key, context-menu and drag events and by painting into images whose pixels are then
 * read. A small tree of nodes stands behind the outline tests: Source serves as both data source
 * and delegate, answers the view's questions from that tree and records what the view asked of it.
 * A test sets up a Source, attaches a view, acts on the view, then compares the recorded calls and
 * the view's state. Views are given the Source's address, so a Source has to be declared before
 * the view that uses it; locals are destroyed in reverse order. The row-view and cell tests need
 * no tree and check colours and geometry directly. Some later tests derive from Source to change a
 * single answer.
 */
#include "framework/tables/JXOutlineView.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "framework/tables/JXTableRowView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The id serves as the title, the persistent object and the search key at once. Editing a title
// therefore also changes what find() matches.
struct Node {
    QString id;
    std::vector<std::shared_ptr<Node>> children;
};

std::shared_ptr<Node> node(const QString& id, std::vector<std::shared_ptr<Node>> children = {})
{
    return std::make_shared<Node>(Node {id, std::move(children)});
}

// The cast is unchecked. It holds because the items come from Source, which hands out nothing but
// shared pointers to Node. A null item, which stands for the root, gives a null pointer, so
// callers that may get the root have to test for it first.
Node* asNode(const platform::OutlineItem& item)
{
    return static_cast<Node*>(item.get());
}

// Folders "a" (holding "b", which holds "c") and "d"; every node with children is expandable.
class Source : public platform::OutlineViewDataSource, public JXOutlineViewDelegate {
public:
    // With nothing expanded the view shows two rows: "a" at 0 and "d" at 1. Many tests use row 1
    // without expanding anything and so depend on there being two roots.
    std::vector<std::shared_ptr<Node>> roots {node("a", {node("b", {node("c")})}), node("d", {node("e")})};
    QStringList keys;
    // Filled by itemDidExpand only while the view reports that it is restoring, so expansions made
    // by calling expandItem directly stay out of it.
    QStringList expandedWhileRestoring;
    int rowViewsMade = 0;
    int rowViewsAdded = 0;
    // The answer given by the three key handlers. They record the key before returning it, so a
    // key the delegate turns down still shows up in the list of keys.
    bool takesKeys = true;
    // Null unless a test sets it. The rows are recorded either way, so the tests can check which
    // rows a menu was asked for without showing one.
    QMenu* menu = nullptr;
    platform::IndexSet menuRows;

    // A null item means the invisible root, whose children are the top-level nodes. The result is
    // a reference into the tree and lasts only as long as the node that holds it.
    const std::vector<std::shared_ptr<Node>>& childrenOf(const platform::OutlineItem& item) const
    {
        return item ? asNode(item)->children : roots;
    }
    // Searches depth first, a parent before its children, and returns the first match. An unknown
    // id gives null, which is what the view gets when it restores an identifier that no longer
    // names an item, such as "x" in the restore cases.
    std::shared_ptr<Node> find(const QString& id) const
    {
        // A std::function rather than a plain lambda, because the search calls itself by name. It
        // captures itself by reference, so it must not outlive this call.
        std::function<std::shared_ptr<Node>(const std::vector<std::shared_ptr<Node>>&)> search
            = [&](const std::vector<std::shared_ptr<Node>>& nodes) -> std::shared_ptr<Node> {
            for (const auto& candidate : nodes) {
                if (candidate->id == id)
                    return candidate;
                if (auto found = search(candidate->children))
                    return found;
            }
            return nullptr;
        };
        return search(roots);
    }

    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        return int(childrenOf(item).size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem& item) override
    {
        // The index is not checked. It has to lie below the count that numberOfChildrenOfItem gave
        // for the same item.
        return childrenOf(item)[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // Unlike childrenOf, this does not accept the null root item; it dereferences the node
        // straight away.
        return !asNode(item)->children.empty();
    }
    QString persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        return asNode(item)->id;
    }
    platform::OutlineItem itemForPersistentObject(platform::OutlineView&, const QString& identifier) override
    {
        return find(identifier);
    }
    void itemDidExpand(platform::OutlineView& view, const platform::OutlineItem& item) override
    {
        // The downcast holds because the tests attach a Source to JXOutlineView objects and to no
        // other kind of outline view.
        if (static_cast<JXOutlineView&>(view).isRestoringExpandedState())
            expandedWhileRestoring << asNode(item)->id;
    }
    bool outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView&, quint64) override
    {
        keys << "return";
        return takesKeys;
    }
    bool outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView&, quint64 flags) override
    {
        // Tells the two cases apart by one bit of the modifier mask, so other modifiers held at
        // the same time make no difference to what is recorded.
        keys << ((flags & platform::ModifierFlag::Command) ? "command-delete" : "delete");
        return takesKeys;
    }
    bool outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView&, quint64) override
    {
        keys << "space";
        return takesKeys;
    }
    QMenu* menuForOutlineView_rowIndexes_event(
        JXOutlineView&, const platform::IndexSet& rows, const platform::Event&) override
    {
        menuRows = rows;
        return menu;
    }
    std::shared_ptr<JXTableRowView> outlineView_rowViewForItem(JXOutlineView&, const platform::OutlineItem&) override
    {
        // A new row view for each call, with no caching here. The counter thus shows whether the
        // view keeps and reuses the ones it was given.
        ++rowViewsMade;
        return std::make_shared<JXTableRowView>();
    }
    void outlineView_didAddRowView_forRow(JXOutlineView&, JXTableRowView& rowView, int row) override
    {
        ++rowViewsAdded;
        // Only the first row becomes a separator. The row-view test reads this flag back to prove
        // that the view it was handed had passed through this call.
        rowView.setSectionSeparator(row == 0);
    }

    // Titles are the ids, edited in place.
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item) override
    {
        return asNode(item)->id;
    }
    void setObjectValue(platform::OutlineView&, const QVariant& value, const platform::TableColumn*,
        const platform::OutlineItem& item) override
    {
        asNode(item)->id = value.toString();
    }

    // Stands in for the optional methods a delegate may leave out. The copy and paste methods
    // below exist in any case; the view learns from this list whether it may count on them. Empty
    // by default, so a plain Source claims neither.
    QList<JXTableViewMessage> implemented;
    // Three states: yes, no, and no answer at all. Unset means that the delegate does not say,
    // which the copy and paste cases treat separately from true.
    std::optional<bool> canCopy, canPaste;
    QStringList commands;
    bool implementsOutlineViewMessage(JXTableViewMessage message) const override
    {
        return implemented.contains(message);
    }
    void copySelectionFromOutlineView(JXOutlineView&) override { commands << "copy"; }
    void acceptPasteInOutlineView(JXOutlineView&) override { commands << "paste"; }
    std::optional<bool> outlineViewCanCopySelection(JXOutlineView&) override { return canCopy; }
    std::optional<bool> outlineViewCanAcceptPaste(JXOutlineView&) override { return canPaste; }
};

// A view with one 200-point column, already attached and shown, for the tests that do not open an
// editor. It keeps no hold on the Source beyond the pointers passed to the view, so the Source has
// to be declared first.
struct Shown {
    explicit Shown(Source& source)
    {
        view.addTableColumn({QStringLiteral("title"), QString(), 200});
        view.setDelegate(&source);
        view.setDataSource(&source);
        view.resize(300, 300);
        view.show();
    }
    JXOutlineView view;
};

// The ids of the rows on show, from top to bottom. Items inside a collapsed parent have no row and
// are left out, which lets one list check both what is open and in what order.
QStringList rows(const JXOutlineView& view)
{
    QStringList ids;
    for (int row = 0; row < view.numberOfRows(); ++row)
        ids << asNode(view.itemAtRow(row))->id;
    return ids;
}

} // namespace

TEST(JXOutlineView, ExpandedStateListsShownExpandedItemsParentsFirstAndRestoresOnlyThoseWithARow)
{
    Source source;
    Shown shown(source);
    JXOutlineView& view = shown.view;
    // Parents first: "b" gets a row only once "a" is open.
    view.expandItem(source.find("a"));
    view.expandItem(source.find("b"));
    view.expandItem(source.find("d"));
    EXPECT_EQ(view.expandedState(), (QStringList {"a", "b", "d"}));
    view.collapseItem(source.find("a"));
    EXPECT_EQ(view.expandedState(), (QStringList {"d"})); // b is still open but has no row

    view.addTableColumn({QStringLiteral("other"), QString(), 100});
    // 150 differs from the 200 the column was given, so a restore that rebuilt or reset the
    // columns would be noticed in the loop below.
    view.header()->resizeSection(0, 150);
    struct Case {
        QStringList restored;
        QStringList rows;
    };
    // Each case starts from what the previous one left open, so restoring must also close what its
    // list does not name. The first case opens "a" and "b"; the second then expects only "a" and
    // "d", with "a" shut again. In the third, "b" comes up while "a" is closed and is passed over;
    // then "a" opens and shows "b" still closed. The unknown "x" is skipped without stopping "d"
    // after it.
    const std::vector<Case> cases {
        {{"a", "b"}, {"a", "b", "c", "d"}},
        {{"b"}, {"a", "d"}}, // b's parent is closed when b comes up
        {{"b", "a"}, {"a", "b", "d"}}, // order matters: b has no row yet
        {{"x", "d"}, {"a", "d", "e"}},
        {{}, {"a", "d"}},
    };
    for (const Case& c : cases) {
        source.expandedWhileRestoring.clear();
        // The result is true even when some identifiers could not be restored; it turns false
        // below, where the view has no data source.
        EXPECT_TRUE(view.restoreExpandedStateWithArray(c.restored));
        EXPECT_EQ(rows(view), c.rows) << c.restored.join(',').toStdString();
        EXPECT_FALSE(view.isRestoringExpandedState());
        EXPECT_EQ(view.header()->sectionSize(0), 150);
    }
    // The last case cleared the recorded list and opened nothing, so the list now holds this
    // call's expansions alone, in the order they were made.
    view.restoreExpandedStateWithArray({"a", "b"});
    EXPECT_EQ(source.expandedWhileRestoring, (QStringList {"a", "b"}));

    // Without a data source there is nothing to look identifiers up in: restoring reports failure
    // and the saved state is empty.
    JXOutlineView withoutSource;
    EXPECT_FALSE(withoutSource.restoreExpandedStateWithArray({"a"}));
    EXPECT_EQ(withoutSource.expandedState(), QStringList());
}

TEST(JXOutlineView, KeysTheDelegateTakesNeverReachTheView)
{
    Source source;
    Shown shown(source);
    JXOutlineView& view = shown.view;
    // Starts on row 0 so that a Down key that gets through to the view has a row 1 to move to.
    view.selectRowIndexes({0});
    view.setFocus();

    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Backspace, Qt::ControlModifier); // Command on this platform
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Space);
    QTest::keyClick(&view, Qt::Key_Space, Qt::ShiftModifier); // a space with modifiers is no Space key
    // Six presses but five entries, since the one with Shift is not reported. Backspace and the
    // Delete key both arrive as "delete".
    EXPECT_EQ(source.keys, (QStringList {"return", "delete", "command-delete", "delete", "space"}));
    EXPECT_FALSE(view.isRowSelected(1));

    // A key the delegate does not take goes on to the view: the arrow moves the selection.
    source.takesKeys = false;
    source.keys.clear();
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Down);
    // Return was offered to the delegate and refused. Down has no handler in the delegate, so it
    // leaves no entry and shows only in the selection.
    EXPECT_EQ(source.keys, (QStringList {"return"}));
    EXPECT_TRUE(view.isRowSelected(1));
}

TEST(JXOutlineView, ARightClickOnAnUnselectedRowSelectsItAloneForTheMenu)
{
    Source source;
    Shown shown(source);
    JXOutlineView& view = shown.view;
    // Has to come before the selection of two rows below, which the first click relies on.
    view.setAllowsMultipleSelection(true);
    view.selectRowIndexes({0, 1});
    const QPoint onRow0 = view.rectOfRow(0).center();
    const QPoint onRow1 = view.rectOfRow(1).center();

    // The position is in viewport coordinates, the same as rectOfRow gives, and the event goes to
    // the viewport rather than to the view. A click inside the selection leaves it alone, so the
    // menu is asked for both rows.
    QContextMenuEvent inSelection(QContextMenuEvent::Mouse, onRow0, view.viewport()->mapToGlobal(onRow0));
    QCoreApplication::sendEvent(view.viewport(), &inSelection);
    EXPECT_EQ(source.menuRows, (platform::IndexSet {0, 1}));

    view.selectRowIndexes({0});
    QContextMenuEvent outside(QContextMenuEvent::Mouse, onRow1, view.viewport()->mapToGlobal(onRow1));
    QCoreApplication::sendEvent(view.viewport(), &outside);
    EXPECT_EQ(view.selectedRowIndexes(), (platform::IndexSet {1})); // also without a menu
    EXPECT_EQ(source.menuRows, (platform::IndexSet {1}));

    // With this off, the menu and the selection part ways: the menu is asked for the clicked row 0
    // while row 1 stays selected.
    view.setSelectsRowsForContextualMenu(false);
    QContextMenuEvent keepSelection(QContextMenuEvent::Mouse, onRow0, view.viewport()->mapToGlobal(onRow0));
    QCoreApplication::sendEvent(view.viewport(), &keepSelection);
    EXPECT_EQ(view.selectedRowIndexes(), (platform::IndexSet {1}));
    EXPECT_EQ(source.menuRows, (platform::IndexSet {0}));
}

TEST(JXOutlineView, RowViewsAreMadeOncePerRowUntilTheRowsChange)
{
    Source source;
    Shown shown(source);
    JXOutlineView& view = shown.view;
    // The second argument decides whether a missing row view is made. With false the call only
    // looks up, so row 1 gives null below; row 7 gives null even with true, because there is no
    // such row.
    JXTableRowView* first = view.rowViewAtRow(0, true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSectionSeparator()); // set when added
    EXPECT_EQ(view.rowViewAtRow(0, true), first);
    EXPECT_EQ(view.rowViewAtRow(1, false), nullptr);
    EXPECT_EQ(view.rowViewAtRow(7, true), nullptr);
    // Three further calls after the first have made nothing new: one found the existing view, one
    // was not allowed to make any, one had no row.
    EXPECT_EQ(source.rowViewsMade, 1);
    EXPECT_EQ(source.rowViewsAdded, 1);

    view.rowViewAtRow(1, true);
    QList<int> seen;
    view.enumerateAvailableRowViews([&seen](JXTableRowView&, int row) { seen << row; });
    // Sorted because the order in which row views are visited is not part of what is being
    // checked.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (QList<int> {0, 1}));

    // Every row view held takes the view's background colour.
    view.setBackgroundColor(QColor(30, 60, 90));
    view.updateTableRowViewsWithBackgroundColor();
    view.enumerateAvailableRowViews(
        [](JXTableRowView& rowView, int) { EXPECT_EQ(rowView.tableViewBackgroundColor(), QColor(30, 60, 90)); });

    // Reloading drops the row views held so far, so the pointer in "first" must not be used after
    // this line.
    view.reloadDataPreservingSelection();
    EXPECT_EQ(view.rowViewAtRow(0, false), nullptr);
    view.grab(); // painting makes the rows' views again
    EXPECT_NE(view.rowViewAtRow(0, false), nullptr);
    // Two were made before the reload and painting makes one for each of the two rows on show, 2 +
    // 2 = 4. More would be allowed, so this is a lower bound.
    EXPECT_GE(source.rowViewsMade, 4);
}

TEST(JXOutlineView, SettingTheBackgroundColourAlwaysPosts)
{
    JXOutlineView view;
    int posts = 0;
    const auto token = platform::observe(
        JXOutlineViewDidUpdateBackgroundColorNotification, &view, [&posts](const auto&) { ++posts; });
    view.setBackgroundColor(Qt::darkBlue);
    // The same colour again. A setter that skipped unchanged values would leave the count at 1.
    view.setBackgroundColor(Qt::darkBlue);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(view.backgroundColor(), QColor(Qt::darkBlue));
}

TEST(JXTableRowView, LabelBandsBlendByTheOpacityAndGiveWayToTheAttentionHighlight)
{
    // Paints one row over white and reads the pixel in its middle, well away from lines or frames
    // drawn along the edges. The painter has to end before the image is read.
    const auto pixelAt = [](const JXTableRowView& rowView, bool selected) {
        QImage image(200, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        rowView.drawBackground(painter, QRectF(0, 0, 200, 20), 20, Qt::white, selected, false);
        painter.end();
        return image.pixelColor(100, 10);
    };
    JXTableRowView rowView;
    rowView.setLabelBackgroundColor(Qt::red);
    EXPECT_EQ(pixelAt(rowView, false), QColor(Qt::red));
    rowView.setLabelBackgroundOpacity(0.5);
    // Red at half strength over white keeps red at 1 and brings green and blue to 0.5. Eight-bit
    // channels cannot hold 0.5 exactly (127 or 128 of 255), hence the tolerance.
    const QColor half = pixelAt(rowView, false);
    EXPECT_NEAR(half.redF(), 1.0, 0.01);
    EXPECT_NEAR(half.greenF(), 0.5, 0.01);
    EXPECT_NEAR(half.blueF(), 0.5, 0.01);
    // The colour worked out without painting has to equal the painted one to the last bit, so both
    // must round the same way.
    EXPECT_EQ(rowView.effectiveLabelBackgroundColor(Qt::white).rgb(), half.rgb());

    // The label colour is still set here. The middle pixel may be neither the blend nor plain
    // white, so the highlight has replaced the band rather than switched it off.
    rowView.setDrawsAttentionHighlight(true);
    EXPECT_NE(pixelAt(rowView, false).rgb(), half.rgb());
    EXPECT_NE(pixelAt(rowView, false).rgb(), QColor(Qt::white).rgb());

    JXTableRowView marker;
    marker.setShowsSecondarySelectionIndicator(true);
    EXPECT_NE(pixelAt(marker, false).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(pixelAt(marker, true).rgb(), QColor(Qt::white).rgb()); // a selected row shows no marker
}

TEST(JXImageAndTextCellView, TrailingItemsTakeTheirWidthFromTheTitle)
{
    JXImageAndTextCellView cell;
    cell.resize(300, 20);
    const double plain = cell.textFieldFrame().width();
    EXPECT_DOUBLE_EQ(plain, 298.0); // 2 points of padding at the left only

    struct Case {
        qint64 count;
    };
    // The badge is at least 20 wide, so a digit of up to 14 points gives trunc(20) + 5 = 25 and
    // leaves the title 298 - 25 - 2 = 271. For five digits the text's own width plus 6 takes over
    // once it exceeds 20. The expected value is measured with the same 12-point bold font, so it
    // follows whatever font the machine has.
    for (const qint64 count : {qint64(7), qint64(12345)}) {
        cell.setHasCount(true);
        cell.setCount(count);
        QFont bold;
        bold.setPointSizeF(12.0);
        bold.setBold(true);
        const double digits = QFontMetricsF(bold).horizontalAdvance(QString::number(count));
        const double badge = std::trunc(std::max(20.0, digits + 6.0)) + 5.0;
        EXPECT_DOUBLE_EQ(cell.countBadgeWidth(), badge);
        EXPECT_DOUBLE_EQ(cell.textFieldFrame().width(), plain - badge - 2.0) << count;
    }
    // The count goes first, otherwise its badge would still take width. The label alone then
    // leaves 298 - 24 - 2 = 272.
    cell.setHasCount(false);
    cell.setLabelColor(Qt::red);
    EXPECT_DOUBLE_EQ(cell.textFieldFrame().width(), plain - (20.0 + 4.0) - 2.0);

    cell.setImage(platform::Image(QSizeF(16, 16)));
    // Left padding 2, icon 16, gap 3, then the title's own 2: the title starts at 23.
    EXPECT_DOUBLE_EQ(cell.textFieldFrame().x(), 2.0 + 16.0 + 3.0 + 2.0);
}

TEST(JXImageAndTextCellView, TitlesStayReadableOnTintedAndDarkRows)
{
    JXImageAndTextCellView cell;
    // Taken from the palette instead of assuming black, so the cases hold under any platform
    // theme.
    const QColor standard = cell.palette().color(QPalette::Text);
    struct Case {
        QColor row;
        bool darkTable;
        bool selected;
        QColor expected;
    };
    // The standard colour gives way only where the row's lightness is the opposite of the table's
    // and the row is not selected. An invalid colour stands for a row without a tint.
    const std::vector<Case> cases {
        {QColor(), false, false, standard},
        {QColor(Qt::darkBlue), false, false, Qt::white}, // a dark tint on a light binder
        {QColor(Qt::yellow), true, false, Qt::black}, // a light tint on a dark binder
        {QColor(Qt::yellow), false, false, standard}, // as light as the binder
        {QColor(Qt::darkBlue), false, true, standard}, // selected rows keep the standard colour
    };
    // One cell serves every case, so all three inputs are set each time and nothing carries over
    // from the case before.
    for (const Case& c : cases) {
        cell.setRowViewBackgroundColor(c.row);
        cell.setTableBackgroundContrastsWithWhite(c.darkTable);
        cell.setRowSelected(c.selected, false);
        EXPECT_EQ(cell.effectiveTextColor().rgb(), c.expected.rgb()) << c.row.name().toStdString();
    }
}

TEST(JXOutlineView, TabMovesTheFocusAndEscapeKeepsTheTypedTitleOrStartsEditing)
{
    Source source;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Declared after the window on purpose. The layout makes the window their parent, and a parent
    // deletes the children it still has; these are destroyed first and so leave the window before
    // it goes.
    QLineEdit before, after;
    JXOutlineView view;
    // Tests that open an editor fill in the column's further fields, ending with true. Shown
    // leaves them out, which is why this test builds its own view.
    view.addTableColumn({QStringLiteral("title"), QString(), 200, 10, 1000, true});
    view.setDelegate(&source);
    view.setDataSource(&source);
    layout->addWidget(&before);
    layout->addWidget(&view);
    layout->addWidget(&after);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    view.setFocus();
    // Keyboard focus depends on the window being shown and active, and those events have to be
    // delivered before the focus checks mean anything.
    QCoreApplication::processEvents();
    view.selectRowIndexes(platform::IndexSet {1});

    // A row is selected, yet Tab only moves on to the next widget, since starting an edit with Tab
    // has not been allowed yet.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_TRUE(after.hasFocus());
    EXPECT_FALSE(view.isEditing());
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before.hasFocus());

    // Escape on a selected row starts editing; Escape in the editor keeps what was typed.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_TRUE(view.isEditing());
    // The editor is found as the widget that now has the focus, which also proves that the typing
    // will go to it.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    // Selected first so that the typed text replaces the old title "d" instead of joining it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("renamed"));
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.isEditing());
    // Read from the node, not from the view: the typed text has travelled through setObjectValue
    // into the tree.
    EXPECT_EQ(asNode(view.itemAtRow(1))->id, QStringLiteral("renamed"));

    // Tab may start editing when allowed; Escape with nothing selected beeps.
    view.setAllowTabStartsEdit(true);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_TRUE(view.isEditing());
    // Done before the handler below is installed, so nothing it sets off can be counted as a beep.
    view.cancelOperation();
    int beeps = 0;
    // The handler is global and refers to a local counter. The previous one has to be put back
    // before the test ends, or a later beep would write to a variable that is gone.
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    view.deselectAll();
    QTest::keyClick(&view, Qt::Key_Escape);
    platform::setBeepHandler(previous);
    EXPECT_EQ(beeps, 1);
}

TEST(JXOutlineView, CopyAndPasteAreTakenAndEnabledOnlyAsTheDelegateAllows)
{
    // The first fields set up the delegate and the selection, the last four say what the view must
    // answer. Handling a command and having it enabled are separate answers: the first depends on
    // what the delegate implements, the second also on its permission.
    struct Case {
        const char* name;
        QList<JXTableViewMessage> implemented;
        std::optional<bool> canCopy, canPaste;
        bool selected, handlesCopy, copyEnabled, handlesPaste, pasteEnabled;
    };
    using M = JXTableViewMessage;
    // In "none" the delegate permits both commands but implements neither, so permission alone
    // counts for nothing. An implemented command without a permission answer is handled but
    // disabled. Copy also needs a selection; "paste yes" is enabled with nothing selected.
    const Case cases[] = {
        {"none", {}, true, true, true, false, false, false, false},
        {"copy without can-copy", {M::Copy}, {}, {}, true, true, false, false, false},
        {"copy yes", {M::Copy}, true, {}, true, true, true, false, false},
        {"copy yes, nothing selected", {M::Copy}, true, {}, false, true, false, false, false},
        {"paste without can-paste", {M::Paste}, {}, {}, true, false, false, true, false},
        {"paste yes", {M::Paste}, {}, true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Source and view for each case, so no selection or answer is left over from the
        // one before.
        Source source;
        Shown shown(source);
        source.implemented = c.implemented;
        source.canCopy = c.canCopy;
        source.canPaste = c.canPaste;
        if (c.selected)
            shown.view.selectRowIndexes(platform::IndexSet {0});
        else
            shown.view.deselectAll();
        // Asks for the command's state as a menu would. The item filled in on the way is thrown
        // away; only the returned flag counts.
        const auto enabled = [&](const platform::CommandId& action) {
            platform::MenuItemState item;
            return platform::ResponderChain::validate(action, &shown.view, item);
        };
        namespace command = platform::command;
        EXPECT_EQ(shown.view.answersCommand(command::copy), c.handlesCopy);
        EXPECT_EQ(shown.view.answersCommand(command::paste), c.handlesPaste);
        // No case lists deletion as implemented, so it must go unanswered throughout.
        EXPECT_FALSE(shown.view.answersCommand(command::deleteSelection));
        EXPECT_EQ(enabled(command::copy), c.copyEnabled);
        EXPECT_EQ(enabled(command::paste), c.pasteEnabled);
    }
    Source source;
    Shown shown(source);
    // Neither permission is set, so by the cases above both commands would be disabled. Calling
    // copy and paste directly reaches the delegate all the same: the permissions govern the
    // enabled state, not the methods.
    source.implemented = {M::Copy, M::Paste};
    shown.view.selectRowIndexes(platform::IndexSet {0});
    shown.view.copy();
    shown.view.paste();
    EXPECT_EQ(source.commands, (QStringList {"copy", "paste"}));
}

TEST(JXImageAndTextCellView, IndentationShortcutButtonAndTheTopBandShapeTheTitle)
{
    // Indentation: 8 points a level, cut back to width - 20 (not below 0) where it reaches the width.
    struct Indent {
        int width, level;
        double padding;
    };
    // 3 levels give 3 * 8 = 24. At a width of 100, 12 levels give 96, which still fits, but 13
    // give 104 and are cut back to 100 - 20 = 80. At a width of 15, 2 levels give 16, and 15 - 20
    // is negative, so the padding ends at 0.
    for (const Indent c :
        {Indent {300, 0, 0}, Indent {300, 3, 24}, Indent {100, 12, 96}, Indent {100, 13, 80}, Indent {15, 2, 0}}) {
        JXImageAndTextCellView cell;
        cell.resize(c.width, 20);
        cell.setIndentationLevel(c.level);
        EXPECT_DOUBLE_EQ(cell.indentPadding(), c.padding) << c.width << " " << c.level;
        EXPECT_DOUBLE_EQ(cell.textFieldFrame().x(), c.padding + 2.0);
        // The highlight begins right at the indentation, 2 points to the left of the title's text.
        EXPECT_DOUBLE_EQ(cell.attentionHighlightRectForFrame(QRectF(0, 0, c.width, 20)).x(), c.padding);
    }

    JXImageAndTextCellView cell;
    cell.resize(300, 40);
    const double plain = cell.textFieldFrame().width();
    // A right button alone takes its width + 4 and sits at the right edge of the top band.
    auto* button = new QWidget;
    button->resize(14, 10);
    cell.setRightButton(button);
    // 298 - 14 - 4 = 280.
    EXPECT_DOUBLE_EQ(cell.textFieldFrame().width(), plain - 14 - 4);
    // The left edge is 300 - 14 - 2 = 284. With no band set the button is centred in the full
    // height: (40 - 10) / 2 = 15. A band of 20 points moves it up to (20 - 10) / 2 = 5, without a
    // resize of the cell.
    EXPECT_EQ(button->geometry(), QRect(300 - 16, 15, 14, 10));
    cell.setRowHeight(20);
    EXPECT_EQ(button->geometry(), QRect(300 - 16, 5, 14, 10));
    // The drawing area ends where the button begins, so what is drawn in the cell does not run
    // under it.
    EXPECT_DOUBLE_EQ(cell.drawingBounds().width(), 300 - 16);
    // Centred text sits in the top band; the line is at least 16 points high.
    const QRectF title = cell.textFieldFrame();
    EXPECT_GE(title.height(), 16.0);
    EXPECT_LE(title.bottom(), 20.0 + 1);
    cell.setRightButton(nullptr);
    EXPECT_DOUBLE_EQ(cell.textFieldFrame().width(), plain);

    // The shortcut takes its width in the small system font + 5, and the trailing 2.
    cell.setKeyboardShortcut(QStringLiteral("Ctrl+1"));
    EXPECT_GT(cell.keyboardShortcutWidth(), 5.0);
    EXPECT_DOUBLE_EQ(cell.textFieldFrame().width(), plain - cell.keyboardShortcutWidth() - 2.0);

    // A top-aligned icon is centred in the band, one point up; without a band one point from the top.
    cell.setImage(platform::Image(QSizeF(16, 16)));
    cell.setAlignsImageAtTop(true);
    // Centring gives (20 - 16) / 2 = 2, and one point up makes 1. Without a band the answer is
    // also 1, so at these sizes both branches meet at the same number.
    EXPECT_DOUBLE_EQ(cell.imageRectForBounds(cell.rect()).y(), 20.0 - (2.0 + 1.0) - 16.0);
    // A row height of 0 means that there is no band and the cell's full height counts again.
    cell.setRowHeight(0);
    EXPECT_DOUBLE_EQ(cell.imageRectForBounds(cell.rect()).y(), 1.0);

    // Fonts are measured once: the metrics answer the same for the same font.
    QFont small;
    small.setPixelSize(9);
    const auto first = JXImageAndTextCellView::fontMetricsFor(small);
    EXPECT_LT(first.defaultLineHeight, 16.0);
    // A line lower than 16 points is made up to 16, and the offset is the difference. This formula
    // applies only because the font is small enough, which the check before it makes sure of.
    EXPECT_DOUBLE_EQ(first.baselineOffset, 16.0 - first.defaultLineHeight);
    JXImageAndTextCellView low;
    low.setCellFont(small);
    // 12 points cannot hold the 16-point minimum, so the title falls back to the font's real line
    // height. At 24 points there is room and the minimum applies again.
    low.resize(100, 12);
    EXPECT_DOUBLE_EQ(low.textFieldFrame().height(), first.defaultLineHeight);
    low.resize(100, 24);
    EXPECT_DOUBLE_EQ(low.textFieldFrame().height(), 16.0);
}

TEST(JXTableRowView, InsetSelectionsJoinAcrossSelectedRowsAndGreyListsKeepThePlatformsSelection)
{
    JXTableRowView rowView;
    rowView.setSelectionStyle(2);
    // The inset is what the pixel checks below measure: on a row 200 wide the fill runs from 10 to
    // 190.
    rowView.setUsesInsetSelectionStyle(true);
    rowView.setTableViewBackgroundColor(QColor(40, 90, 200));
    const QColor background(40, 90, 200);
    // Three selected rows of 20 points: rounded top, square, rounded bottom.
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The last two arguments say whether the row above and the row below are selected too. Row 0
    // has only a neighbour below, row 1 has both, row 2 only one above, and a corner is rounded
    // only on a side without a neighbour.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(rowView.drawSelection(painter, QRectF(0, row * 20, 200, 20), background, true, row > 0, row < 2));
    painter.end();
    const QRgb white = qRgb(255, 255, 255);
    // Counts anything that is not pure white as filled, partly covered edge pixels included, so
    // the corner pixels checked below must be left completely untouched.
    const auto filled = [&](int x, int y) { return image.pixel(x, y) != white; };
    EXPECT_FALSE(filled(10, 0)); // the first row's top corner is rounded
    EXPECT_TRUE(filled(100, 0));
    EXPECT_TRUE(filled(10, 19)); // its bottom corner joins the next row
    EXPECT_TRUE(filled(10, 20));
    EXPECT_TRUE(filled(10, 39)); // the middle row is square at both ends
    EXPECT_TRUE(filled(10, 40));
    EXPECT_FALSE(filled(10, 59)); // the last row's bottom corner is rounded
    EXPECT_FALSE(filled(5, 30)); // 10 points in from each side
    EXPECT_FALSE(filled(194, 30));

    // A single row is rounded at all four corners.
    const QPainterPath single = JXTableRowView::insetSelectionPath(QRectF(0, 0, 200, 20), false, false);
    // Both points lie 0.2 inside the corners of the inset rectangle. A square corner would contain
    // them; a rounded one leaves them out.
    EXPECT_FALSE(single.contains(QPointF(10.2, 0.2)));
    EXPECT_FALSE(single.contains(QPointF(10.2, 19.8)));
    EXPECT_TRUE(single.contains(QPointF(100, 10)));

    // Style 2 on a white list falls back to the platform's selection; the list's own colour is adjusted
    // differently for a focused and an unfocused list.
    rowView.setTableViewBackgroundColor(Qt::white);
    // An empty result means that the platform draws its own selection. That is why the check for a
    // value further down comes before the two colours are dereferenced.
    EXPECT_FALSE(rowView.selectionColor(Qt::white, true).has_value());
    rowView.setTableViewBackgroundColor(background);
    ASSERT_TRUE(rowView.selectionColor(background, true).has_value());
    EXPECT_NE(*rowView.selectionColor(background, true), *rowView.selectionColor(background, false));
    // Style 0 always leaves the selection to the platform.
    rowView.setSelectionStyle(0);
    EXPECT_FALSE(rowView.selectionColor(background, true).has_value());
}

namespace {

// Takes any drop onto the item under the pointer.
class DropOntoItems : public Source {
public:
    quint64 validateDrop(platform::OutlineView& view, const platform::DraggingInfo&,
        const platform::OutlineItem& proposedItem, int proposedChildIndex) override
    {
        // A drop proposed at a position among an item's children is turned into a drop on the item
        // itself, so the whole row is the target. Where there is no item the drop is refused.
        if (proposedItem && proposedChildIndex != platform::OutlineViewDropOnItemIndex)
            view.setDropItem(proposedItem, platform::OutlineViewDropOnItemIndex);
        return proposedItem ? platform::DragOperation::Copy : platform::DragOperation::None;
    }
};

} // namespace

TEST(JXOutlineView, ADropOntoARowWithARowViewFillsTheRowUnderItsCells)
{
    DropOntoItems source;
    Shown shown(source);
    JXOutlineView& view = shown.view;
    const QRect target = view.rectOfRow(1);
    QMimeData data;
    data.setText(QStringLiteral("dragged"));
    // Enters the middle of row 1 without a real drag running. The event only points to the mime
    // data, so that has to stay alive while the event is handled.
    QDragEnterEvent enter(target.center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    ASSERT_TRUE(view.hasDropTarget());

    // Painting must come before the next check: whether a row counts as a target with a row view
    // depends on its row view having been made.
    const QImage image = view.viewport()->grab().toImage(); // painting makes the rows' views
    ASSERT_TRUE(view.rowIsDropTargetWithRowView(1));
    EXPECT_FALSE(view.rowIsDropTargetWithRowView(0));
    const QColor fill = platform::alternateSelectedControlColor();
    // The right end of the row holds no text: the fill shows there, not only a frame at its edge.
    EXPECT_EQ(image.pixelColor(target.right() - 20, target.center().y()).rgb(), fill.rgb());
    // The same column in row 0 proves that the fill belongs to the target row and not to the whole
    // list.
    EXPECT_NE(image.pixelColor(target.right() - 20, view.rectOfRow(0).center().y()).rgb(), fill.rgb());

    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view.viewport(), &leave);
    EXPECT_FALSE(view.rowIsDropTargetWithRowView(1));
}

namespace {

// Every row keeps the editor of its title on the row's background.
class EditorsOnRowBackground : public Source {
public:
    // Replaces the version in Source, so rows here are neither counted nor marked as separators.
    void outlineView_didAddRowView_forRow(JXOutlineView&, JXTableRowView& rowView, int) override
    {
        rowView.setFieldEditorUsesTableViewBackgroundColor(true);
    }
};

} // namespace

TEST(JXOutlineView, TheEditorOfATitleStaysOnTheRowsBackgroundColour)
{
    const QColor rowBackground(250, 240, 200);
    // The editor of the second row's title, in a shown view of the source's items.
    const auto editSecondTitle = [&rowBackground](JXOutlineView& view, Source& source) {
        view.addTableColumn({QStringLiteral("title"), QString(), 200, 10, 1000, true});
        view.setDelegate(&source);
        view.setDataSource(&source);
        view.setBackgroundColor(rowBackground);
        view.resize(300, 300);
        view.show();
        view.activateWindow();
        QCoreApplication::processEvents();
        view.editColumn(0, 1);
        return view.findChild<QLineEdit*>();
    };
    EditorsOnRowBackground source;
    JXOutlineView view;
    QLineEdit* field = editSecondTitle(view, source);
    ASSERT_TRUE(view.isEditing() && field);
    EXPECT_EQ(field->palette().color(QPalette::Base), rowBackground);
    // Changes only the base colour of a copy of the field's palette. The same palette is put on
    // the plain editor below, so the two outcomes differ only by what the row view asked for.
    QPalette red = field->palette();
    red.setColor(QPalette::Base, Qt::red);
    field->setPalette(red);
    EXPECT_EQ(field->palette().color(QPalette::Base), rowBackground) << "the colour snaps back at once";

    // Rows whose row view does not ask for it leave the editor's colours to others.
    Source plainSource;
    JXOutlineView plainView;
    QLineEdit* plainField = editSecondTitle(plainView, plainSource);
    ASSERT_TRUE(plainView.isEditing() && plainField);
    plainField->setPalette(red);
    // Red stays here, which shows that the snapping back above comes from the row view's request
    // and not from the editor itself.
    EXPECT_EQ(plainField->palette().color(QPalette::Base), QColor(Qt::red));
}

TEST(JXTableRowView, SeparatorRowsTintAndLineAndTheAttentionHighlightFramesTheContent)
{
    // Like the single-pixel helper of the label test, but returns the whole row, since edges and
    // inside are compared here.
    const auto draw = [](const JXTableRowView& rowView) {
        QImage image(200, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        rowView.drawBackground(painter, QRectF(0, 0, 200, 20), 20, Qt::white, false, false);
        painter.end();
        return image;
    };
    JXTableRowView separator;
    separator.setSectionSeparator(true);
    // 255 * 0.98 is 249.9, so 250 inside; 255 * 0.85 is 216.75, so 217 on the lines. Row 18
    // already has the inner tint, so the bottom line is a single pixel high.
    const QImage tinted = draw(separator);
    // 2 % of the way to black inside, 15 % on the top and bottom lines.
    EXPECT_NEAR(tinted.pixelColor(100, 10).red(), 250, 1);
    EXPECT_NEAR(tinted.pixelColor(100, 0).red(), 217, 1);
    EXPECT_NEAR(tinted.pixelColor(100, 19).red(), 217, 1);
    EXPECT_NEAR(tinted.pixelColor(100, 18).red(), 250, 1);

    JXTableRowView attention;
    attention.setDrawsAttentionHighlight(true);
    // Four places are read: x = 10 lies left of the frame, x = 20 is on its left edge, y = 0 on
    // its top edge, and the middle shows the filling.
    const QImage framed = draw(attention);
    EXPECT_EQ(framed.pixelColor(10, 10).rgb(), QColor(Qt::white).rgb()) << "the indentation stays clear";
    EXPECT_EQ(
        framed.pixelColor(100, 0).rgb(), JXColorPlmAppKitAdditions::plumenerAttentionHighlightBorderColor().rgb());
    EXPECT_EQ(
        framed.pixelColor(20, 10).rgb(), JXColorPlmAppKitAdditions::plumenerAttentionHighlightBorderColor().rgb());
    EXPECT_EQ(
        framed.pixelColor(100, 10).rgb(), JXColorPlmAppKitAdditions::plumenerAttentionHighlightBackgroundColor().rgb());
}

TEST(JXImageAndTextCellView, DragsShowTheIconAndTheTitleOrThePlaceholderAsPartsOfTheirOwn)
{
    JXImageAndTextCellView cell;
    cell.resize(200, 20);
    cell.setStringValue(QStringLiteral("Scene"));
    EXPECT_TRUE(cell.draggingImageComponents().isEmpty()) << "a title without an icon: the row's own picture";

    // An empty title brings in the placeholder, and now there are two parts even without an icon.
    // The icon part is kept with an empty picture, so the label is at index 1 in either case.
    cell.setStringValue(QString());
    cell.setEmptyTitleAttributedPlaceholder(platform::AttributedString(
        QStringLiteral("Untitled"), {{platform::ForegroundColorAttributeName, QColor(Qt::darkRed)}}));
    auto components = cell.draggingImageComponents();
    ASSERT_EQ(components.size(), 2);
    EXPECT_EQ(components[0].key, QStringLiteral("icon"));
    EXPECT_TRUE(components[0].contents.isNull()) << "no icon to show";
    EXPECT_EQ(components[1].key, QStringLiteral("label"));
    EXPECT_EQ(components[1].frame, cell.textFieldFrame());
    const QImage& placeholder = components[1].contents;
    bool drawsPlaceholderColour = false;
    // Looks for one fully opaque pixel in the placeholder's colour and stops at the first.
    // Smoothed glyph edges are partly transparent, so the opacity is checked together with the
    // colour.
    for (int x = 0; x < placeholder.width() && !drawsPlaceholderColour; ++x)
        for (int y = 0; y < placeholder.height() && !drawsPlaceholderColour; ++y)
            drawsPlaceholderColour = placeholder.pixelColor(x, y).alpha() == 255
                && placeholder.pixelColor(x, y).rgb() == QColor(Qt::darkRed).rgb();
    EXPECT_TRUE(drawsPlaceholderColour) << "the placeholder is drawn in its colour";
    EXPECT_EQ(placeholder.pixelColor(0, 0).alpha(), 0) << "on a transparent image";

    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    cell.setImage(platform::Image::fromQImage(pixels));
    cell.setStringValue(QStringLiteral("Scene"));
    components = cell.draggingImageComponents();
    ASSERT_EQ(components.size(), 2);
    // The icon's frame is worked out from the drawing bounds, the area left beside a right button,
    // and not from the cell's full rectangle.
    EXPECT_EQ(components[0].frame, cell.imageRectForBounds(cell.drawingBounds()));
    EXPECT_EQ(components[0].contents.pixelColor(8, 8).rgb(), QColor(Qt::blue).rgb());
}

namespace {

// Rows shown by an image-and-text cell view with an icon.
class IconRows : public Source {
public:
    IconRows()
    {
        QImage pixels(16, 16, QImage::Format_ARGB32);
        pixels.fill(Qt::blue);
        cellView.setImage(platform::Image::fromQImage(pixels));
    }
    // One cell view serves all rows: each call overwrites its title and returns the same widget.
    // It therefore holds the title of the row asked for last, and nobody may keep it as the view
    // of a particular row.
    QWidget* viewForTableColumn(
        platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item) override
    {
        cellView.setStringValue(asNode(item)->id);
        return &cellView;
    }
    JXImageAndTextCellView cellView;
};

} // namespace

TEST(JXOutlineView, TheEditorOfAnImageAndTextCellLiesOverTheTitleNotTheIcon)
{
    IconRows source;
    JXOutlineView view;
    view.addTableColumn({QStringLiteral("title"), QString(), 200, 10, 1000, true});
    view.setDelegate(&source);
    view.setDataSource(&source);
    view.resize(300, 300);
    view.show();
    QCoreApplication::processEvents();
    view.editColumn(0, 1);
    QLineEdit* field = view.findChild<QLineEdit*>();
    ASSERT_TRUE(view.isEditing() && field);
    const QRect cell = view.visualRect(view.model()->index(1, 0));
    // The shared cell may have any size at this point, so it gets the size of the row's cell
    // before its title frame is compared with the editor.
    source.cellView.resize(cell.size());
    const QRectF title = source.cellView.textFieldFrame();
    // With a 16-point icon the title starts at 2 + 16 + 3 + 2 = 23. The check guards the
    // comparison below, which would prove little if the title began at the cell's edge.
    ASSERT_GT(title.x(), 16) << "the title follows the icon";
    // The title frame is relative to the cell while the editor's position is relative to the
    // viewport, so the cell's x is added, and the fraction is cut off because widgets sit on whole
    // pixels.
    EXPECT_EQ(field->geometry().x(), cell.x() + int(std::floor(title.x())));
    EXPECT_EQ(field->geometry().right(), cell.right());
}
