/*
 * Checks the small views used inside table cells: keyword chips, a progress bar, a tool tip field,
 * two editable title cells and a pop-up button cell. Most tests set values on a cell and read the
 * result from the control inside it or from a rendered image, without opening a window. The two
 * title cells share one templated check, which gives a cell a field editor and counts the
 * row-height notifications it posts as the text or the editor's frame changes.
 */
#include "framework/tables/JXSmallCellViews.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/tables/JXCellEditorHeightWatcher.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextView.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

TEST(JXKeywordsCellView, ChipsTakeTheBandsSizeAndWrapIntoTheRowsTheCellHas)
{
    struct Case {
        QRectF bounds;
        double rowHeight;
        qsizetype colours;
        qsizetype drawn;
        double side, firstY;
    };
    // The first chip is centred in the band: (20 - 16) / 2 = 2. For the 3-point band the result,
    // (3 - 4) / 2 = -0.5, is expected as -1, so halves go down to a whole point. Across, 80 / 16
    // gives five chips to a row, and chips that find no row left are dropped.
    const Case cases[] = {
        {{0, 0, 80, 12}, 0, 3, 3, 12, 0}, // 12 high: 12-point chips
        {{0, 0, 80, 12}, 16, 3, 3, 12, 0}, // a band taller than the cell counts as the cell
        {{0, 0, 80, 40}, 20, 3, 3, 16, 2}, // 16-point chips centred in the top 20 points
        {{0, 0, 80, 40}, 3, 3, 3, 4, -1}, // at least 4 points, centred on the 3-point band
        {{0, 0, 80, 16}, 16, 10, 5, 16, 0}, // ten in 80 x 16: five
        {{0, 0, 80, 32}, 16, 10, 10, 16, 0}, // ten in 80 x 32: two rows
        {{0, 0, 80, 16}, 16, 0, 0, 0, 0}, // no colours, nothing
    };
    for (const Case& c : cases) {
        const QList<QRectF> rects = JXKeywordsCellView::chipRects(c.bounds, c.rowHeight, c.colours);
        ASSERT_EQ(rects.size(), c.drawn) << c.bounds.height() << " " << c.rowHeight << " " << c.colours;
        // The case without colours has no first chip to measure.
        if (rects.isEmpty())
            continue;
        EXPECT_DOUBLE_EQ(rects[0].width(), c.side);
        EXPECT_DOUBLE_EQ(rects[0].y(), c.firstY);
    }
    const QList<QRectF> twoRows = JXKeywordsCellView::chipRects({0, 0, 80, 32}, 16, 10);
    // Five chips fill the first row, so index 5 is the first chip of the second row, 16 points
    // down.
    EXPECT_EQ(twoRows[5].topLeft(), QPointF(0, 16));

    // Drawn chips are 2 points apart: the squares are inset by 1.
    JXKeywordsCellView cell;
    cell.resize(80, 16);
    cell.setObjectValue(QVariant::fromValue(QList<QColor> {Qt::red, Qt::blue}));
    QImage image(80, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    cell.render(&image);
    // The first chip's square is 0 to 16 and is painted from 1 to 15, which leaves pixels 15 and
    // 16 white between the two. The second is painted from 17 to 31, and x = 40 lies where a third
    // would be.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 8), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(16, 8), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(24, 8), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(40, 8), QColor(Qt::white));
}

TEST(JXProgressBarCellView, TheBarShowsTheCellsValueAndZeroWithoutOne)
{
    JXProgressBarCellView cell;
    cell.setMaxValue(100);
    cell.setObjectValue(42.5);
    EXPECT_DOUBLE_EQ(cell.progressBar().doubleValue(), 42.5);
    // An invalid value sets the bar back to zero instead of leaving 42.5 in place, and the maximum
    // is not touched.
    cell.setObjectValue(QVariant());
    EXPECT_DOUBLE_EQ(cell.progressBar().doubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(cell.maxValue(), 100.0);
}

TEST(JXToolTipTextField, TheToolTipIsAskedForEachTimeAndNoneWithoutASupplier)
{
    JXToolTipTextField field;
    EXPECT_TRUE(field.currentToolTip().isEmpty());
    int asked = 0;
    // The supplier counts its own calls, so a stored tool tip would show up as "1 words" twice.
    field.setToolTipSupplier([&asked](JXToolTipTextField&) { return QStringLiteral("%1 words").arg(++asked); });
    EXPECT_EQ(field.currentToolTip(), QStringLiteral("1 words"));
    EXPECT_EQ(field.currentToolTip(), QStringLiteral("2 words"));
}

namespace {

// Counts the row-height notifications posted for one cell.
struct RowHeightNotices {
    // The callback keeps a pointer to this object, so it must stay where it was built while it
    // listens. Passing the cell as the sender leaves out notices from other cells.
    explicit RowHeightNotices(const void* cell)
        : token(platform::observe(JXTableCellViewEditorShouldUpdateRowHeightNotification, cell,
            [this](const platform::Notification&) { ++count; }))
    {
    }
    int count = 0;
    platform::ObserverToken token;
};

// A field editor of a fixed frame holding one line, its frame exactly what that line needs.
std::unique_ptr<platform::TextView> oneLineEditor()
{
    auto editor = std::make_unique<platform::TextView>();
    // With automatic growth off, typing does not change the frame, so the tests can tell a change
    // of text from a change of frame.
    editor->setVerticallyResizable(false);
    editor->resize(200, 40);
    editor->setString(QStringLiteral("A title"));
    // The width is set before the height is measured, because the height depends on how the line
    // breaks at that width.
    editor->resize(200, int(std::lround(JXCellEditorHeightWatcher::neededHeight(*editor))));
    // With the caret at the end, insertText() adds to the title.
    editor->setSelectedRange({editor->string().size(), 0});
    editor->show(); // a hidden widget's resize events wait for it to show
    return editor;
}

} // namespace

// Both cell views with an editable title watch the field editor the same way.
template <typename Cell> void checkGrowingRows()
{
    {
        Cell cell;
        cell.setWraps(false);
        RowHeightNotices notices(&cell);
        const auto editor = oneLineEditor();
        cell.setFieldEditor(editor.get());
        EXPECT_FALSE(cell.isObservingFieldEditor());
        // Both things that would ask for a new height in a wrapping cell, a frame change and a
        // second line, happen here without a notice.
        editor->resize(200, 90);
        editor->insertText(QStringLiteral("\nA second line"));
        EXPECT_EQ(notices.count, 0) << "a title that does not wrap never asks for another row height";
    }
    Cell cell;
    cell.setWraps(true);
    RowHeightNotices notices(&cell);
    const auto editor = oneLineEditor();
    cell.setFieldEditor(editor.get());
    EXPECT_TRUE(cell.isObservingFieldEditor());
    // One more letter still fits on the single line, so an edit as such does not cause a notice;
    // the needed height has to differ from the frame's.
    editor->insertText(QStringLiteral("s"));
    EXPECT_EQ(notices.count, 0) << "the text still fits the editor's height";
    editor->insertText(QStringLiteral("\nand a second line"));
    EXPECT_EQ(notices.count, 1) << "the text needs another height";
    // A frame change is reported by itself, with no change of text, which takes the count from 1
    // to 2.
    editor->resize(200, 80);
    EXPECT_EQ(notices.count, 2) << "every frame change of the editor";
    // Passing null ends the watching, so the resize and the text that follow must leave the count
    // at 2.
    cell.setFieldEditor(nullptr);
    EXPECT_FALSE(cell.isObservingFieldEditor());
    editor->resize(200, 120);
    editor->insertText(QStringLiteral("\nmore"));
    EXPECT_EQ(notices.count, 2) << "an editor switched away is no longer watched";
}

TEST(JXResizingTextCellView, AWrappingTitlesRowGrowsWithItsFieldEditor)
{
    checkGrowingRows<JXResizingTextCellView>();
    JXResizingTextCellView cell;
    cell.setStringValue(QStringLiteral("Chapter"));
    cell.setWraps(true);
    cell.setHasFocusRing(false);
    // Text, wrapping and focus ring are set on the cell but read from the label inside it, which
    // shows that the setters reach it.
    EXPECT_EQ(cell.textField().text(), QStringLiteral("Chapter"));
    EXPECT_TRUE(cell.textField().wordWrap());
    EXPECT_FALSE(cell.textField().testAttribute(Qt::WA_MacShowFocusRect));
}

TEST(JXImageAndTextCellView, AnEditInPlaceStartsFromTheWholeTitleAndGrowsAWrappingRow)
{
    checkGrowingRows<JXImageAndTextCellView>();
    JXImageAndTextCellView cell;
    cell.setStringValue(QStringLiteral("A long title"));
    cell.setRealStringValue(QStringLiteral("A long title\nwith its second line"));
    platform::TextView editor;
    // The editor starts with the shown title; setFieldEditor() then replaces it with the real
    // string, so the edit includes the second line that the cell does not display.
    editor.setString(cell.stringValue());
    cell.setFieldEditor(&editor);
    EXPECT_TRUE(cell.isEditing());
    EXPECT_EQ(editor.string(), cell.realStringValue());
    cell.setFieldEditor(nullptr);
    EXPECT_FALSE(cell.isEditing());
}

TEST(JXPopUpButtonCellView, APullDownTitleTakesTheSelectedTextColourOnlyWhileTheRowIsEmphasized)
{
    JXPopUpButtonCellView cell;
    auto* button = new QPushButton(&cell);
    QMenu menu;
    // In a pull-down the first menu item holds the button's title instead of a choice, so its text
    // is expected to be overwritten.
    menu.addAction(QStringLiteral("placeholder"));
    menu.addAction(QStringLiteral("Red"));
    button->setMenu(&menu);
    cell.setPopUpButton(button);

    const platform::AttributedString title(
        QStringLiteral("Status"), {{platform::ForegroundColorAttributeName, QColor(Qt::darkGreen)}});
    cell.setBackgroundStyle(platform::CellBackgroundStyle::Emphasized);
    cell.setAttributedPulldownTitle(title);
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("Status"));
    EXPECT_EQ(button->text(), QStringLiteral("Status"));
    // Taken from the cell's own palette, so the test does not depend on the colours of the
    // platform it runs on.
    const QColor selectedText = cell.palette().color(QPalette::Active, QPalette::HighlightedText);
    EXPECT_EQ(cell.displayedTitleColor(), selectedText);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), selectedText);

    // No new title is set here: changing the style is enough to recolour it, so the cell must keep
    // the title's original colour while the row is emphasized.
    cell.setBackgroundStyle(platform::CellBackgroundStyle::Normal);
    EXPECT_EQ(cell.displayedTitleColor(), QColor(Qt::darkGreen)) << "back to the title's own colours";
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::darkGreen));

    // A button without items (not pulling down) keeps its own title.
    JXPopUpButtonCellView plain;
    // Without a menu there is no first item to carry the title, so the call has to leave the
    // button's text alone.
    auto* plainButton = new QPushButton(QStringLiteral("Own"), &plain);
    plain.setPopUpButton(plainButton);
    plain.setAttributedPulldownTitle(title);
    EXPECT_EQ(plainButton->text(), QStringLiteral("Own"));

    cell.setButtonFont(QFont(QStringLiteral("Monospace"), 9));
    EXPECT_EQ(button->font().pointSize(), 9);
}
