// Date cells: the calendar icon's place, the longest date format that fits a width (with a preferred one),
// typed dates and empty texts, and the popover's date written to the item it was opened for.

#include "framework/controls/JXDateCells.h"
#include "platform/appkit/Popover.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

// Four separate paths are followed here: plain geometry from bounds to icon and text rectangles, a
// format chooser that turns a font and a locale into minimum widths, typed text going through
// setModelData into a model item, and a picked date coming back from the popover through a sorting
// proxy. The last two share one idea: the value is read back from the model, not from the cell.
// The chooser has to be given its locale and font before any width is asked for.
TEST(JXDateCellsTest, TheCalendarIconSitsAtTheRightEdgeCentredInTheRow)
{
    JXCalendarButtonTextFieldCell cell;
    // The right edge is 10 + 100 = 110, less the 16-point icon gives x 94, and (20 - 16) / 2 gives
    // y 2.
    EXPECT_EQ(cell.calendarButtonRectForBounds(QRectF(10, 0, 100, 20)), QRectF(94, 2, 16, 16));
    // The text ends at x 90, which keeps 4 points free before the icon at 94: 100 - 16 - 4 = 80.
    EXPECT_EQ(cell.textFrameForFrame(QRectF(10, 0, 100, 20)), QRectF(10, 0, 80, 20));
    cell.setUsesSmallCalendarIcon(true);
    // A height of 17 is chosen for its odd remainder: 17 - 12 leaves 5 points, so the exact offset
    // falls on a half.
    EXPECT_EQ(cell.calendarButtonRectForBounds(QRectF(0, 0, 100, 17)).size(), QSizeF(12, 12));
    EXPECT_EQ(cell.calendarButtonRectForBounds(QRectF(0, 0, 100, 17)).y(), 3) << "2.5 rounds away from zero";

    JXDatePickingTextFieldCell picking;
    picking.setRowHeight(18);
    // The row height that was set wins over the height of the bounds: (18 - 16) / 2 = 1, where the
    // 30 points passed in would have given 7.
    EXPECT_EQ(picking.calendarButtonRectForBounds(QRectF(0, 0, 100, 30)), QRectF(84, 1, 16, 16));
}

TEST(JXDateCellsTest, TheLongestFormatThatFitsIsChosenInEachLocale)
{
    for (const QLocale& locale :
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // A new chooser for each locale keeps measured widths and the measurement count from
        // carrying over.
        JXDateFormatChooser formats;
        formats.setLocale(locale);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(11);
        formats.updateMinimumWidthsForFont(font);
        ASSERT_GT(formats.mediumDateMinWidth(), 0);
        ASSERT_GT(formats.longDateMinWidth(), formats.mediumDateMinWidth());
        using Choice = JXDateFormatChooser::Choice;
        // The bounds are inclusive: at exactly the medium width the medium format is taken, and
        // one point less already falls back to the short one.
        EXPECT_EQ(formats.choiceForWidth(formats.mediumDateMinWidth() - 1), Choice::Short);
        EXPECT_EQ(formats.choiceForWidth(formats.mediumDateMinWidth()), Choice::Medium);
        EXPECT_EQ(formats.choiceForWidth(formats.longDateMinWidth()), Choice::Long);
        // A preferred format takes over as soon as the width exceeds its own widest rendering.
        platform::DateFormatter preferred;
        preferred.setLocale(locale);
        preferred.setDateFormat(QStringLiteral("yyyy-MM-dd"));
        formats.setPreferredDateFormatter(&preferred);
        EXPECT_EQ(formats.choiceForWidth(formats.preferredDateMinWidth() + 1), Choice::Preferred);
        EXPECT_EQ(formats.choiceForWidth(formats.preferredDateMinWidth() - 1), Choice::Short);
        const QDateTime date(QDate(2021, 3, 14), QTime(9, 5));
        // At a width of 1000 there is room for longer formats too, so this shows that the
        // preferred one goes before them.
        EXPECT_EQ(formats.stringForDate(date, 1000), QStringLiteral("2021-03-14"));
        // The same font measures once; another font again.
        const int measured = formats.measurements();
        formats.updateMinimumWidthsForFont(font);
        EXPECT_EQ(formats.measurements(), measured);
        font.setPointSize(14);
        formats.updateMinimumWidthsForFont(font);
        // Compared with the earlier count, not with a fixed number, so it does not matter how
        // often the steps before had to measure.
        EXPECT_EQ(formats.measurements(), measured + 1);
        // Every day of a leap year is measured, 29 February too.
        formats.setMeasuredYear(2028);
        EXPECT_EQ(formats.measuredDayCount(), 366);
        EXPECT_GT(formats.mediumDateMinWidth(), 0);
        formats.setMeasuredYear(2027);
        EXPECT_EQ(formats.measuredDayCount(), 365);
    }
}

TEST(JXDateCellsTest, TypedDatesAndEmptyTextsFollowTheCellsSettings)
{
    QStandardItemModel model(1, 1);
    const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
    model.setData(model.index(0, 0), old, Qt::EditRole);
    JXDatePickingTextFieldCell cell;
    cell.formats().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QLineEdit field;
    field.resize(400, 20);

    field.setText(QString());
    // Called directly, as a view does when an edit is committed, so no view or open editor is
    // needed.
    cell.setModelData(&field, &model, model.index(0, 0));
    EXPECT_EQ(model.index(0, 0).data(Qt::EditRole).toDateTime(), old) << "an empty text is refused";
    cell.setAllowsNilValues(true);
    cell.setModelData(&field, &model, model.index(0, 0));
    // "No date" is stored as an invalid QVariant, which is not the same as a variant holding a
    // null QDateTime.
    EXPECT_FALSE(model.index(0, 0).data(Qt::EditRole).isValid());

    field.setText(QStringLiteral("now"));
    cell.setModelData(&field, &model, model.index(0, 0));
    // Two minutes of tolerance leave room for a value cut to whole minutes and for the clock
    // moving on between the calls.
    EXPECT_LE(std::abs(model.index(0, 0).data(Qt::EditRole).toDateTime().secsTo(QDateTime::currentDateTime())), 120);
    field.setText(QStringLiteral("March 14, 2021 at 9:05 AM"));
    cell.setModelData(&field, &model, model.index(0, 0));
    EXPECT_EQ(model.index(0, 0).data(Qt::EditRole).toDateTime().date(), QDate(2021, 3, 14));
}

TEST(JXDateCellsTest, APickedDateGoesToTheEditedItemAndAReSortClosesThePopover)
{
    QStandardItemModel source;
    // The order matters: sorting by title gives Alpha, Beta, Gamma, so the first two rows change
    // places while Gamma stays in row 2.
    for (const char* title : {"Beta", "Alpha", "Gamma"}) {
        auto* titleItem = new QStandardItem(QString::fromLatin1(title));
        auto* dateItem = new QStandardItem;
        dateItem->setData(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), Qt::EditRole);
        source.appendRow({titleItem, dateItem});
    }
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&source);
    sorted.setDynamicSortFilter(true);
    QTreeView view;
    view.setModel(&sorted);
    view.resize(400, 200);
    view.show();
    JXDatePickingTextFieldCell cell;
    // The view does not take ownership of a delegate, so the cell remains the test's own object on
    // the stack.
    view.setItemDelegateForColumn(1, &cell);

    // Opened on the first row ("Beta"), then the list is sorted by title: "Beta" moves to row 1.
    cell.showDateEditingPopoverForView_index_frame(&view, sorted.index(0, 1), QRectF());
    ASSERT_TRUE(cell.popover() && cell.popover()->isShown());
    sorted.sort(0);
    const QDateTime picked(QDate(2024, 6, 1), QTime(10, 30));
    // The pick is delivered by calling the delegate method with the cell's own controller, so no
    // click in the popover is needed.
    cell.datePickerPopover_didPickDate(*cell.datePickerController(), picked);
    // Sorting moves rows in the proxy only. Row 0 of the source is still Beta, so a date written
    // by the old proxy row would turn up in Alpha's item instead.
    EXPECT_EQ(source.item(0, 1)->data(Qt::EditRole).toDateTime(), picked) << "Beta's own date";
    EXPECT_EQ(source.item(1, 1)->data(Qt::EditRole).toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)))
        << "Alpha, now in Beta's old row, keeps its date";
    EXPECT_FALSE(cell.popover()->isShown());
    EXPECT_FALSE(cell.editedIndex().isValid());

    // After a reset nothing is left to write to: the popover closes and nothing changes.
    cell.showDateEditingPopoverForView_index_frame(&view, sorted.index(2, 1), QRectF());
    source.clear();
    cell.datePickerPopover_didPickDate(*cell.datePickerController(), picked);
    EXPECT_FALSE(cell.popover()->isShown());
}
