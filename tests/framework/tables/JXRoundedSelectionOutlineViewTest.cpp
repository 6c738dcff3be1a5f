/*
 * Drives a JXRoundedSelectionOutlineView in a real window and checks its painting, its keys, and
 * how edits begin and end. Rows is both data source and delegate: it holds the values, takes
 * edited text back, and can make the edited row taller, which moves the rows below it. Shown
 * connects the two and loads the view once the window is exposed. Painting tests grab the viewport
 * and compare pixels against blended greys, while editing tests type into the field editor and
 * then read the row values, selection, focus or scroll position. The mouse tests depend on the
 * order and timing of clicks, since a click that ends an edit influences what the next one does.
 */
#include "framework/tables/JXRoundedSelectionOutlineView.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Cell.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace roundedselectiontest {

// A QVariant rather than a string, because one test stores attributed strings with a marked title
// break in the rows.
struct Row {
    QVariant value;
};

// A flat outline of rows with one cell-based text column "title" (and, when asked, a column "flag" whose
// cell is not a text cell), editable in place.
class Rows : public platform::OutlineViewDataSource, public JXRoundedSelectionOutlineViewDelegate {
public:
    std::vector<std::shared_ptr<Row>> rows;
    QString emptyMessage;
    // The answer given when the view asks whether a double click should place the caret where it
    // landed.
    bool caretAtClick = false;
    // While a row is edited it is this tall (0: rows keep their height).
    double editedRowHeight = 0;
    // Row being edited, or -1 for none; it is set when an edit is prepared and cleared when the
    // text ends editing.
    int editing = -1;
    // Filled in by Shown. It is used for the reloads around an edit, so it must be set before a
    // test gives editedRowHeight a value.
    JXRoundedSelectionOutlineView* view = nullptr;

    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        return item ? 0 : int(rows.size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem&) override
    {
        return rows[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem&) override { return false; }
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn* column, const platform::OutlineItem& item) override
    {
        // The flag column has no stored value: it reads as true for any row, and setObjectValue()
        // drops what is written to it.
        if (column && column->identifier == QLatin1String("flag"))
            return true;
        return static_cast<Row*>(item.get())->value;
    }
    void setObjectValue(platform::OutlineView&, const QVariant& value, const platform::TableColumn* column,
        const platform::OutlineItem& item) override
    {
        if (column && column->identifier == QLatin1String("title"))
            static_cast<Row*>(item.get())->value = value;
    }
    std::optional<double> heightOfRowByItem(platform::OutlineView& outline, const platform::OutlineItem& item) override
    {
        // Applies to the edited row while an edit is on. Returning no value leaves the choice of
        // height to the view.
        if (editedRowHeight > 0 && editing >= 0 && outline.rowForItem(item) == editing)
            return editedRowHeight;
        return std::nullopt;
    }
    void outlineView_isPreparingToEditColumn_row(JXRoundedSelectionOutlineView&, int, int row) override
    {
        // Stored before the reload, because the reload asks heightOfRowByItem() again and that
        // compares against this row. In the other order the row would keep its old height.
        editing = row;
        if (editedRowHeight > 0)
            view->reloadData();
    }
    void textDidEndEditing(platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem&) override
    {
        // Cleared before the reload for the same reason: the row then gets its normal height back
        // and the rows below move up.
        editing = -1;
        if (editedRowHeight > 0)
            view->reloadData();
    }
    std::optional<bool> outlineView_shouldInsertCursorOnDoubleClickInColumn(
        JXRoundedSelectionOutlineView&, int) override
    {
        return caretAtClick;
    }
    std::optional<QString> emptyMessageForOutlineView(JXRoundedSelectionOutlineView&) override { return emptyMessage; }
    std::optional<bool> outlineView_quickLookForRows(JXOutlineView&, const platform::IndexSet& rows) override
    {
        // Recorded in a list, so a test can check both which rows were asked for and how often.
        previewed.append(rows);
        return true;
    }
    QList<platform::IndexSet> previewed;
};

struct Shown {
    // Comes before the window so that it outlives the view, which the window owns and which refers
    // to it.
    Rows source;
    QWidget window;
    JXRoundedSelectionOutlineView* view = nullptr;
    QLineEdit* elsewhere = nullptr;

    explicit Shown(int count, bool withFlagColumn = false)
    {
        for (int i = 0; i < count; ++i)
            source.rows.push_back(std::make_shared<Row>(Row {QStringLiteral("Row %1").arg(i)}));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        elsewhere = new QLineEdit(&window);
        view = new JXRoundedSelectionOutlineView(&window);
        layout->addWidget(elsewhere);
        layout->addWidget(view);
        // Done before any edit can start, since the delegate methods that reload the outline go
        // through this pointer.
        source.view = view;
        view->setHeaderHidden(true);
        view->setRootIsDecorated(false);
        // Without indentation or root decoration the title cell begins at the left, which keeps
        // the click positions in the caret test simple.
        view->setIndentation(0);
        view->setAllowsMultipleSelection(true);
        platform::TableColumn title;
        title.identifier = QStringLiteral("title");
        title.editable = true;
        title.width = 300;
        title.dataCell = std::make_shared<platform::TextFieldCell>();
        view->addTableColumn(title);
        if (withFlagColumn) {
            platform::TableColumn flag;
            flag.identifier = QStringLiteral("flag");
            flag.editable = true;
            flag.dataCell = std::make_shared<platform::Cell>();
            view->addTableColumn(flag);
        }
        view->setDataSource(&source);
        view->setDelegate(&source);
        window.resize(320, 260);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Selection colours are the unfocused ones unless a test gives the view the focus.
        elsewhere->setFocus();
        view->reloadData();
    }

    QImage picture() const
    {
        // Pending events are handled first, so the grab includes layout and repaints the test has
        // just caused.
        QCoreApplication::processEvents();
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    int rowTop(int row) const { return view->rectOfRow(row).top(); }
    // Valid to use once an edit is under way; the tests check isEditingWithFieldEditor() or start
    // an edit before they type into it.
    platform::TextView* editor() const { return view->fieldEditor(false); }
};

QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

::testing::AssertionResult near(QRgb pixel, const QColor& expected, int tolerance = 2)
{
    const QColor actual(pixel);
    const bool close = std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << actual.name().toStdString() << " expected "
                                         << expected.name().toStdString();
}

// Unfocused selection: fill grey 0.8 and line grey 0.45, each blended towards the white base.
const QColor band = JXColorAdditions::blendedColor(grey(0.8), 0.4, Qt::white);
const QColor edge = JXColorAdditions::blendedColor(grey(0.45), 0.2, Qt::white);

TEST(JXRoundedSelectionOutlineView, RunsOfSelectedRowsGetOneTopAndOneBottomLineEach)
{
    for (const bool horizontalGrid : {false, true}) {
        SCOPED_TRACE(horizontalGrid ? "with horizontal grid lines" : "without grid");
        Shown shown(6);
        if (horizontalGrid)
            shown.view->setGridStyleMask(JXRoundedSelectionOutlineView::GridSolidHorizontalLine);
        // Rows 0 to 2 form one run and row 4 another, with rows 3 and 5 left unselected as
        // background to compare with.
        shown.view->selectRowIndexes(platform::IndexSet {0, 1, 2, 4}, false);
        const QImage image = shown.picture();
        // Near the right edge the sample misses the short row titles.
        const int x = image.width() - 5;
        const int height = shown.view->rectOfRow(0).height();
        // The offsets below rest on this height: 9 is the middle line of 19, and 18 is the last
        // one.
        ASSERT_EQ(height, 19);
        // A horizontal grid line takes the last pixel line of a row, so the selection's bottom
        // line sits one higher: offset 17 instead of 18.
        const int lift = horizontalGrid ? 1 : 0;
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(0)), edge)) << "top of the first run";
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(0) + 9), band));
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(1)), band)) << "no line inside a run";
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(1) + height - 1 - lift), band));
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(2) + height - 1 - lift), edge)) << "bottom of the first run";
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(3) + 9), Qt::white));
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(4)), edge)) << "a run of one row has both lines";
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(4) + height - 1 - lift), edge));
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(5) + 9), Qt::white));
        if (horizontalGrid)
            EXPECT_FALSE(near(image.pixel(x, shown.rowTop(2) + height - 1), edge)) << "the grid line keeps its place";
    }
}

TEST(JXRoundedSelectionOutlineView, TheEditedRowShowsOnlyTheFrameOfItsCell)
{
    Shown shown(4);
    shown.view->selectRowIndexes(platform::IndexSet {1, 2}, false);
    // Row 1 is edited while row 2 stays selected, so one picture shows the frame and the ordinary
    // band together.
    shown.view->editColumn_row_withEvent_select(0, 1, nullptr, true);
    ASSERT_TRUE(shown.view->isEditingWithFieldEditor());
    const QImage image = shown.picture();
    const int x = image.width() - 8;
    const int top = shown.rowTop(1);
    EXPECT_TRUE(near(image.pixel(x, top + 9), Qt::white)) << "no band inside the frame";
    // Looks for the frame in the first three pixel lines, so its exact offset does not matter. The
    // tolerance of 8 keeps a faint tint on white from passing as a frame.
    bool framed = false;
    for (int y = top; y <= top + 2; ++y)
        framed = framed || !near(image.pixel(x, y), Qt::white, 8);
    EXPECT_TRUE(framed) << "the frame's outline runs along the row's top";
    // Starting the edit may leave the view counted as focused, and a focused selection uses the
    // highlight colour instead of grey, so the expected band follows the state the view reports.
    EXPECT_TRUE(near(image.pixel(x, shown.rowTop(2) + 9),
        JXColorAdditions::blendedColor(
            shown.view->isFocused() ? shown.view->highlightColorForDarkMode(false) : grey(0.8), 0.4, Qt::white)))
        << "the other selected row keeps its band";
}

TEST(JXRoundedSelectionOutlineView, StripesOnDarkAndGreyBackgroundsAreItsOwnAndOnWhiteThePlatforms)
{
    struct Case {
        QColor background;
        QColor stripe;
    };
    Shown reference(1);
    // Read from a view that has had neither background nor striping set, so the white case has the
    // platform's own stripe to compare with.
    const QColor platformStripe = reference.view->palette().color(QPalette::AlternateBase);
    const Case cases[] = {
        {Qt::black, grey(0.1)},
        {grey(0.5), JXColorAdditions::blendedColor(grey(0.5), 0.02, Qt::black)},
        {Qt::white, platformStripe},
    };
    // A fresh window for each background, so no colour or stripe setting carries over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background.name().toStdString());
        Shown shown(3);
        shown.view->setBackgroundColor(c.background);
        shown.view->setUsesAlternatingRowColors(true);
        const QImage image = shown.picture();
        const int x = image.width() - 5;
        // The tolerance drops to 1 here, so that a stripe close to its background is still told
        // apart from it.
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(0) + 9), c.background, 1));
        EXPECT_TRUE(near(image.pixel(x, shown.rowTop(1) + 9), c.stripe, 1));
        // Below the last row the stripes go on at the nominal height.
        EXPECT_TRUE(near(image.pixel(x, 3 * 19 + 9), c.stripe, 1));
        // Counting goes on past the three real rows: y = 3 * 19 + 9 = 66 falls in imagined row 3,
        // which is odd and striped, and y = 85 falls in row 4, which is even and plain.
        EXPECT_TRUE(near(image.pixel(x, 4 * 19 + 9), c.background, 1));
    }
}

TEST(JXRoundedSelectionOutlineView, AnEmptyOutlineWrapsItsMessageAtTheVisibleWidthLessSixtyWithoutGrid)
{
    Shown shown(0);
    shown.view->setGridStyleMask(
        JXRoundedSelectionOutlineView::GridSolidHorizontalLine | JXRoundedSelectionOutlineView::GridSolidVerticalLine);
    shown.source.emptyMessage
        = QStringLiteral("There are no documents to show here yet, add some with the plus button below");
    const QImage image = shown.picture();
    // The bounds start inside out, so the first marked pixel sets all four. If nothing is drawn,
    // right stays at -1, which the assertion after the loops catches.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels within 10 levels of white count as background, so the palest edges of
            // smoothed letters do not widen the box.
            if (near(image.pixel(x, y), Qt::white, 10))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "the message is drawn";
    const int width = shown.view->viewport()->width();
    // The sixty points are shared as 30 on each side, with one pixel of slack. A horizontal grid
    // line across the view would break these bounds too, which is how the missing grid is checked.
    EXPECT_GE(left, 30 - 1);
    EXPECT_LE(right, width - 30 + 1);
    const QFontMetricsF metrics(platform::FontManager::systemFont(11));
    // One line of text cannot be taller than the font's line height, so ink spanning more than 1.1
    // times that height must come from at least two lines.
    EXPECT_GT(bottom - top, metrics.height() * 1.1) << "the message wraps onto more lines";
}

// Space sends the outline's preview command: the delegate previews the selection, and whatever answers the
// command in its place answers the key.
TEST(JXRoundedSelectionOutlineView, SpaceSendsThePreviewCommandForTheSelection)
{
    Shown shown(4);
    // Two rows with a gap between them show that the whole index set is handed on, not a range or
    // a single row.
    shown.view->selectRowIndexes(platform::IndexSet {1, 3}, false);
    shown.view->setFocus();
    QTest::keyClick(shown.view, Qt::Key_Space);
    // The inner parentheses keep the comma in {1, 3} from being read as a separator between the
    // macro's arguments.
    EXPECT_EQ(shown.source.previewed, QList<platform::IndexSet> {(platform::IndexSet {1, 3})});

    int sent = 0;
    // From here on the added handler answers the command, so the delegate's list has to stay at
    // the one entry from the first key press.
    shown.view->commands().add(jxcommand::quickLookPreviewItems, [&sent] { ++sent; });
    QTest::keyClick(shown.view, Qt::Key_Space);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(shown.source.previewed.size(), 1);
}

TEST(JXRoundedSelectionOutlineView, EscapeEndsAnEditOrEditsTheSelectedRowsTextCellOrBeeps)
{
    int beeps = 0;
    // The handler captures a local by reference, so the previous handler is restored at the end,
    // while the counter still exists.
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    {
        Shown shown(3);
        shown.view->setFocus();
        QTest::keyClick(shown.view, Qt::Key_Escape);
        EXPECT_EQ(beeps, 1) << "nothing selected";
        EXPECT_FALSE(shown.view->isEditing());

        shown.view->selectRowIndexes(platform::IndexSet {1}, false);
        QTest::keyClick(shown.view, Qt::Key_Escape);
        ASSERT_TRUE(shown.view->isEditingWithFieldEditor());
        EXPECT_EQ(shown.view->editedRow(), 1);
        // "Row 1" has five characters, hence a range from 0 with length 5.
        EXPECT_EQ(shown.editor()->selectedRange(), platform::Range(0, 5)) << "the whole text selected";

        // The caret goes to the end first; with the whole text still selected, the typed character
        // would replace it.
        shown.editor()->setSelectedRange(platform::Range(5, 0));
        QTest::keyClicks(shown.editor(), QStringLiteral("!"));
        QTest::keyClick(shown.editor(), Qt::Key_Escape);
        EXPECT_FALSE(shown.view->isEditing());
        EXPECT_EQ(shown.source.rows[1]->value.toString(), QStringLiteral("Row 1!")) << "the typed text stays";
        // Asks the window for its focus widget, which does not depend on the window being the
        // active one.
        EXPECT_EQ(shown.window.focusWidget(), shown.view);
    }
    {
        // The only editable column has no text cell: nothing happens.
        Shown shown(2, true);
        // Leaves the flag column, editable but with a plain cell, as the one column Escape could
        // choose.
        shown.view->removeTableColumn(QStringLiteral("title"));
        shown.view->selectRowIndexes(platform::IndexSet {0}, false);
        shown.view->setFocus();
        QTest::keyClick(shown.view, Qt::Key_Escape);
        EXPECT_FALSE(shown.view->isEditing());
        // Still 1 from the first block: Escape neither edits nor beeps here, unlike the case with
        // nothing selected.
        EXPECT_EQ(beeps, 1);
    }
    platform::setBeepHandler(previous);
}

TEST(JXRoundedSelectionOutlineView, AnEditStartedWithEverythingSelectedSelectsOnlyTheTitle)
{
    Shown shown(2);
    // The view finds the end of the title by this attribute, so the name has to match the one
    // combined() puts on the line break.
    shown.view->setTitleDelimiterAttribute(QStringLiteral("Delimiter"));
    // Joins title and rest with a line break and marks that one character. The mark sits at index
    // title.size(): 5 for "Title", 0 for an empty title.
    const auto combined = [](const QString& title, const QString& rest) {
        platform::MutableAttributedString text;
        text.replaceCharacters(platform::Range(0, 0), title + u'\n' + rest);
        text.addAttribute(QStringLiteral("Delimiter"), true, platform::Range(title.size(), 1));
        return QVariant::fromValue(platform::AttributedString(text));
    };
    shown.source.rows[0]->value = combined(QStringLiteral("Title"), QStringLiteral("synopsis"));
    shown.source.rows[1]->value = combined(QString(), QStringLiteral("synopsis"));
    // The values were replaced after Shown had loaded the outline, so it has to read them again.
    shown.view->reloadData();
    shown.view->editColumn_row_withEvent_select(0, 0, nullptr, true);
    // The break is at index 5, so the selection covers 0 to 4 and leaves out both the break and
    // the synopsis.
    EXPECT_EQ(shown.editor()->selectedRange(), platform::Range(0, 5));
    // Begun while row 0 is still being edited, so this also moves the edit from one row to
    // another.
    shown.view->editColumn_row_withEvent_select(0, 1, nullptr, true);
    // The break is at index 0, so the selection starts at 1 and takes the eight characters of
    // "synopsis".
    EXPECT_EQ(shown.editor()->selectedRange(), platform::Range(1, 8)) << "an empty title: the text after the break";
}

TEST(JXRoundedSelectionOutlineView, ReturnEndsTheEditWhereItIsAndKeepsTheScrollPosition)
{
    // Thirty rows are far taller than the 260-point window, so there is something to scroll.
    Shown shown(30);
    shown.view->verticalScrollBar()->setValue(40);
    // Read back instead of assuming 40, since a scroll bar limits values to its range.
    const int scrolled = shown.view->verticalScrollBar()->value();
    // Chosen through a visible point, so the row to edit is already in view at this scroll
    // position.
    const int row = shown.view->rowAtPoint(QPoint(10, 30));
    shown.view->selectRowIndexes(platform::IndexSet {qsizetype(row)}, false);
    // The last argument asks for no selection, so the typed x is added to the title instead of
    // replacing it.
    shown.view->editColumn_row_withEvent_select(0, row, nullptr, false);
    ASSERT_TRUE(shown.view->isEditingWithFieldEditor());
    QTest::keyClicks(shown.editor(), QStringLiteral("x"));
    QTest::keyClick(shown.editor(), Qt::Key_Return);
    EXPECT_FALSE(shown.view->isEditing()) << "no edit in the next row";
    EXPECT_EQ(shown.source.rows[size_t(row)]->value.toString(), QStringLiteral("Row %1x").arg(row));
    EXPECT_EQ(shown.view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(shown.window.focusWidget(), shown.view);
}

// Uses the row positions of the moment. Once an edit changes row heights, the same point can lie
// on another row.
QPoint centreOfRow(const Shown& shown, int row)
{
    return shown.view->rectOfRow(row).center();
}

// Sends one press of the given type and its release straight to the viewport. With
// MouseButtonDblClick that is just the second half of a double click, so a test can look at the
// state between the halves. The release reports no held buttons, as the left one has just gone up.
void sendClick(QWidget* viewport, QEvent::Type type, QPoint point)
{
    QMouseEvent press(
        type, QPointF(point), viewport->mapToGlobal(QPointF(point)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), viewport->mapToGlobal(QPointF(point)),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

TEST(JXRoundedSelectionOutlineView, AClickThatEndsAnEditActsOnlyOnTheRowItLandedOn)
{
    {
        // The edited row is taller while edited: when the edit ends, the rows below move up under the pointer.
        Shown shown(8);
        // Set before the edit starts, because the delegate reloads the outline with the new height
        // while the edit is being prepared.
        shown.source.editedRowHeight = 57;
        shown.view->selectRowIndexes(platform::IndexSet {0}, false);
        shown.view->editColumn_row_withEvent_select(0, 0, nullptr, false);
        // The row's rectangle is 2 points taller than the height the delegate gave: 59 for 57.
        ASSERT_EQ(shown.view->rectOfRow(0).height(), 57 + 2);
        // Taken while row 0 is tall. With other rows 19 high, row 2 starts at 59 + 19 = 78 and its
        // centre is at 87; after the edit, 87 lies in row 4, which starts at 76.
        const QPoint onRowTwo = centreOfRow(shown, 2);
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, Qt::NoModifier, onRowTwo);
        EXPECT_FALSE(shown.view->isEditing());
        EXPECT_EQ(shown.view->selectedRowIndexes(), platform::IndexSet {0}) << "the click is swallowed";
        // The first click leaves this set so that the second half of a double click is ignored
        // too; that second half then clears it.
        EXPECT_TRUE(shown.view->ignoreNextDoubleClick());
        sendClick(shown.view->viewport(), QEvent::MouseButtonDblClick, onRowTwo);
        EXPECT_EQ(shown.view->selectedRowIndexes(), platform::IndexSet {0}) << "so is the double click's second";
        EXPECT_FALSE(shown.view->ignoreNextDoubleClick());
        // The delay of 500 ms separates this click from the double click before it, so it is taken
        // as a new one.
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, Qt::NoModifier, onRowTwo, 500);
        EXPECT_NE(shown.view->selectedRowIndexes(), platform::IndexSet {0}) << "later clicks act";
    }
    {
        // Rows that keep their heights: the click acts, and its record lives for three seconds at most.
        Shown shown(8);
        shown.view->selectRowIndexes(platform::IndexSet {0}, false);
        shown.view->editColumn_row_withEvent_select(0, 0, nullptr, false);
        // Row 0 keeps its height, so row 3 is still under the pointer when the edit ends and the
        // click can select it.
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOfRow(shown, 3));
        EXPECT_EQ(shown.view->selectedRowIndexes(), platform::IndexSet {3});
        // The pending request is what limits the life of the record: when it runs, the clicked row
        // is forgotten.
        EXPECT_TRUE(platform::hasPendingPerformRequests(shown.view, QStringLiteral("clearClickedRowOnEndEditing")));
        shown.view->editColumn_row_withEvent_select(0, 3, nullptr, false);
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOfRow(shown, 1));
        // A change in the edited row's height moves the rows below it, not those above, so a click
        // higher up needs no record.
        EXPECT_EQ(shown.view->rowIndexClickedToEndEditing(), -1) << "a row above the edited one is not recorded";
        EXPECT_EQ(shown.view->selectedRowIndexes(), platform::IndexSet {1});
    }
}

TEST(JXRoundedSelectionOutlineView, ADoubleClickEditsWithTheCaretAtTheClickedBoundaryAndNothingSelected)
{
    Shown shown(2);
    shown.source.caretAtClick = true;
    const QRect cell = shown.view->frameOfCellAtColumn_row(0, 0);
    struct Case {
        int x;
        qsizetype expected;
    };
    // One pixel inside the left edge gives the caret before the first character. Near the right
    // edge, well past the text, it gives index 5, the end of "Row 0".
    for (const Case c : {Case {cell.left() + 1, 0}, Case {cell.right() - 2, 5}}) {
        SCOPED_TRACE(c.x);
        const QPoint point(c.x, cell.center().y());
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // The ordinary click comes first, as in a real double click, and this event completes it.
        sendClick(shown.view->viewport(), QEvent::MouseButtonDblClick, point);
        ASSERT_TRUE(shown.view->isEditingWithFieldEditor());
        EXPECT_EQ(shown.editor()->selectedRange(), platform::Range(c.expected, 0));
        // Ends the edit, so the next position starts from a view that is not editing.
        QTest::keyClick(shown.editor(), Qt::Key_Escape);
    }
    // Inside the word: a boundary between its characters, nothing selected.
    const QPoint inside(
        cell.left() + QFontMetrics(shown.view->font()).horizontalAdvance(QStringLiteral("Ro")) + 2, cell.center().y());
    // The 600 ms delay keeps this click from being joined to those of the loop above.
    QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, Qt::NoModifier, inside, 600);
    sendClick(shown.view->viewport(), QEvent::MouseButtonDblClick, inside);
    ASSERT_TRUE(shown.view->isEditingWithFieldEditor());
    const platform::Range caret = shown.editor()->selectedRange();
    EXPECT_EQ(caret.length, 0);
    // The point is 2 pixels past the width of "Ro", so the nearest boundary is expected at 2. The
    // boundary after "w", 3, passes as well, since the measured width and the drawn text may
    // differ slightly.
    EXPECT_GE(caret.location, 2);
    EXPECT_LE(caret.location, 3);
}

} // namespace roundedselectiontest
