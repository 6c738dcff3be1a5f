// Cell-based columns of an outline: cells drawn by their column's cell, and edited in place with the view's
// field editor, the edit ending as its key says.
#include "platform/appkit/Cell.h"
#include "platform/appkit/OutlineView.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace cellediting {

struct Line {
    QString cells[2];
};

// One object serves as both data source and delegate. Rows are handed out as shared pointers to
// Line, so an item coming back can be cast straight to Line. Nothing else is ever given out as an
// item, and the casts below depend on that.
class Lines : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    std::vector<std::shared_ptr<Line>> lines;
    bool acceptsEdits = true;
    int willDisplay = 0;

    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // A null item stands for the root, whose children are the lines; a line itself has none,
        // so the outline stays flat.
        return item ? 0 : int(lines.size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem&) override
    {
        return lines[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem&) override { return false; }
    // The comparison's bool becomes the index into Line::cells: "b" gives 1, any other identifier
    // gives 0.
    static int columnOf(const platform::TableColumn* column) { return column->identifier == QLatin1String("b"); }
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn* column, const platform::OutlineItem& item) override
    {
        return static_cast<Line*>(item.get())->cells[columnOf(column)];
    }
    void setObjectValue(platform::OutlineView&, const QVariant& value, const platform::TableColumn* column,
        const platform::OutlineItem& item) override
    {
        static_cast<Line*>(item.get())->cells[columnOf(column)] = value.toString();
    }
    void willDisplayCell(
        platform::OutlineView&, platform::Cell&, const platform::TableColumn*, const platform::OutlineItem&) override
    {
        ++willDisplay;
    }
    bool textShouldEndEditing(
        platform::OutlineView&, const QString&, const platform::TableColumn*, const platform::OutlineItem&) override
    {
        // Read afresh whenever an edit asks to end, so a test can switch between refusing and
        // accepting on the same view.
        return acceptsEdits;
    }
};

struct Shown {
    // Declared before the view, which holds its address as data source and delegate: members are
    // destroyed in reverse order, so the view goes first.
    Lines lines;
    platform::OutlineView view;
    explicit Shown(int count)
    {
        // Each cell's text names its column and row, as "b1" for column 1 of row 1, which lets a
        // test work out the text it expects.
        for (int i = 0; i < count; ++i)
            lines.lines.push_back(
                std::make_shared<Line>(Line {{QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i)}}));
        view.setRootIsDecorated(false);
        for (const char* identifier : {"a", "b"}) {
            platform::TableColumn column;
            column.identifier = QString::fromLatin1(identifier);
            column.editable = true;
            column.dataCell = std::make_shared<platform::TextFieldCell>();
            view.addTableColumn(column);
        }
        view.setDataSource(&lines);
        view.setDelegate(&lines);
        view.resize(300, 200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.reloadData();
    }
    platform::TextView* editor() { return view.fieldEditor(false); }
};

TEST(CellBasedColumns, TheColumnsCellDrawsEachRowAfterTheDelegatesLastWord)
{
    Shown shown(2);
    QImage image = shown.view.viewport()->grab().toImage();
    // Two rows of two columns make four cells; the count may be higher, since showing the view can
    // already have painted them.
    EXPECT_GE(shown.lines.willDisplay, 4) << "every cell prepared";
    const QRect cell = shown.view.frameOfCellAtColumn_row(1, 0);
    bool ink = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        // Only the 20 leftmost pixels of the cell are searched, where the text "b0" begins; one
        // pixel darker than mid-grey counts as ink.
        for (int x = cell.left(); x < cell.left() + 20; ++x)
            ink = ink || qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(ink) << "the text drawn in the cell";
}

TEST(CellBasedColumns, EditsEndAsTheirKeySaysAndCommitTheText)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int column;
        int row;
        bool editing;
        int nextColumn;
        int nextRow;
    };
    // Starting column and row, then whether an edit is still open and where. Tab goes right and
    // wraps to the next row, so (1,0) leads to (0,1); Backtab undoes that step; Return goes down
    // the same column. From the last cell, (1,1), Tab and Return end editing, and Escape ends it
    // anywhere. The -1 pairs are never compared.
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, 0, 0, true, 1, 0},
        {Qt::Key_Tab, Qt::NoModifier, 1, 0, true, 0, 1},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, 1, true, 1, 0},
        {Qt::Key_Return, Qt::NoModifier, 1, 0, true, 1, 1},
        {Qt::Key_Return, Qt::NoModifier, 1, 1, false, -1, -1},
        {Qt::Key_Tab, Qt::NoModifier, 1, 1, false, -1, -1},
        {Qt::Key_Escape, Qt::NoModifier, 0, 0, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " in " << c.column << "," << c.row);
        // A fresh view and fresh lines for each case, so no text or open edit carries over into
        // the next.
        Shown shown(2);
        shown.view.editColumn_row_withEvent_select(c.column, c.row, nullptr, false);
        // Fatal on failure, because the lines below type into the field editor.
        ASSERT_TRUE(shown.view.isEditingWithFieldEditor());
        QTest::keyClicks(shown.editor(), QStringLiteral("!"));
        QTest::keyClick(shown.editor(), c.key, c.modifiers);
        // For column 1, row 0 this gives "b0!": the typed mark follows the old text, as nothing
        // was selected at the start. Escape is held to the same result, so it commits here too.
        const QString expected = QStringLiteral("%1%2!").arg(QChar(u'a' + c.column)).arg(c.row);
        EXPECT_EQ(shown.lines.lines[size_t(c.row)]->cells[c.column], expected);
        EXPECT_EQ(shown.view.isEditingWithFieldEditor(), c.editing);
        if (c.editing) {
            EXPECT_EQ(shown.view.editedColumn(), c.nextColumn);
            EXPECT_EQ(shown.view.editedRow(), c.nextRow);
            // The next cell still holds its two original characters, such as "a1", so a length of
            // 2 means all of it is selected.
            EXPECT_EQ(shown.editor()->selectedRange().length, 2) << "the next cell's text selected";
        }
    }
}

TEST(CellBasedColumns, ARefusedEditLeavesTheValueAndAClickElsewhereEndsTheEdit)
{
    Shown shown(3);
    shown.lines.acceptsEdits = false;
    shown.view.editColumn_row_withEvent_select(0, 0, nullptr, true);
    QTest::keyClicks(shown.editor(), QStringLiteral("zz"));
    QTest::keyClick(shown.editor(), Qt::Key_Escape);
    // The delegate refused the end of the edit, so "zz" never reached setObjectValue. Whether the
    // editor stays open is not checked.
    EXPECT_EQ(shown.lines.lines[0]->cells[0], QStringLiteral("a0"));

    shown.lines.acceptsEdits = true;
    // Selecting the text at the start makes the typing replace it: the result is "new", not
    // "a0new".
    shown.view.editColumn_row_withEvent_select(0, 0, nullptr, true);
    QTest::keyClicks(shown.editor(), QStringLiteral("new"));
    // Row 2 is neither the edited row nor next to it, so the click lands clearly outside the field
    // editor.
    QTest::mouseClick(shown.view.viewport(), Qt::LeftButton, Qt::NoModifier, shown.view.rectOfRow(2).center());
    // Lets any work queued by the click run before the result is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown.view.isEditingWithFieldEditor());
    EXPECT_EQ(shown.lines.lines[0]->cells[0], QStringLiteral("new"));
}

} // namespace cellediting
