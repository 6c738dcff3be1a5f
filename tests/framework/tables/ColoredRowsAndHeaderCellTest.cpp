/*
 * Checks what tables draw by rendering them to images and sampling pixels, and checks the header's
 * sort indicator through its state. The stripe test compares the sampled colours with those the
 * table reports, in its rows and in the empty space below them. The group row test paints a row
 * view straight into an image, without a table around it.
 */
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "framework/tables/JXGroupTableRowView.h"
#include "framework/tables/JXTableHeaderCell.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace coloredrowstest {

class ThreeRows : public platform::TableViewDataSource {
public:
    int numberOfRows(platform::TableView&) override { return 3; }
    QVariant objectValue(platform::TableView&, const platform::TableColumn*, int row) override
    {
        return QStringLiteral("Row %1").arg(row);
    }
};

// The colour drawn at the left edge of the viewport, in the middle of the band of the row (rows past the
// end continue the pitch).
QColor colorOfRow(JXColoredRowsTableView& table, const QImage& image, int row)
{
    const int pitch = table.rectOfRow(0).height();
    // Samples four pixels in from the image's right edge. The offset is computed from row 0
    // because rows past the end have no rectangle to ask for: with a pitch of 18, row 4 is read 81
    // pixels below the top of row 0.
    return image.pixelColor(image.width() - 4, table.rectOfRow(0).top() + row * pitch + pitch / 2);
}

} // namespace coloredrowstest

using namespace coloredrowstest;

TEST(ColoredRowsTableViewTest, StripesFollowATintedBackgroundInTheRowsAndBelowThem)
{
    // Declared before the table, so the data source outlives the view that points to it.
    ThreeRows rows;
    JXColoredRowsTableView table;
    table.addTableColumn(platform::TableColumn {QStringLiteral("title")});
    table.setHeaderHidden(true);
    table.setDataSource(&rows);
    table.setRowHeight(18);
    table.resize(200, 200);
    const QColor paleYellow(255, 250, 205);
    table.setBackgroundColor(paleYellow);
    table.setUsesAlternatingRowBackgroundColors(true);
    table.reloadData();
    table.setAllowsEmptySelection(true);
    // A selected or current row could be painted in a highlight colour and hide the stripe, so
    // both are cleared before drawing.
    table.deselectAll();
    table.setCurrentIndex(QModelIndex());
    table.show();
    QApplication::processEvents();
    EXPECT_FALSE(table.hasWhiteBackground());
    const QColor alternate = JXColorAdditions::alternateRowColor(paleYellow);
    // If both colours were equal, the stripe checks below would prove nothing, so the test stops
    // here.
    ASSERT_NE(alternate, paleYellow);
    EXPECT_EQ(table.rowViewBackgroundColorForRow(0), paleYellow);
    EXPECT_EQ(table.rowViewBackgroundColorForRow(1), alternate);

    const QImage image = table.viewport()->grab().toImage();
    // Rows 0 to 2 exist, while 3 to 5 are empty space. Row 3 must take the alternate colour, as
    // the alternation does not restart after the last row.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(colorOfRow(table, image, row).rgb(), (row % 2 ? alternate : paleYellow).rgb())
            << "row " << row << (row >= 3 ? " (below the last row)" : "");

    // A new background recolours the rows at once, keeping the parity.
    const QColor paleBlue(220, 235, 255);
    table.setBackgroundColor(paleBlue);
    QApplication::processEvents();
    const QImage recoloured = table.viewport()->grab().toImage();
    EXPECT_EQ(colorOfRow(table, recoloured, 0).rgb(), paleBlue.rgb());
    EXPECT_EQ(colorOfRow(table, recoloured, 1).rgb(), JXColorAdditions::alternateRowColor(paleBlue).rgb());

    // White: the framework table's own drawing.
    table.setBackgroundColor(Qt::white);
    EXPECT_TRUE(table.hasWhiteBackground());
    // On white the alternate colour comes from the application palette and is no longer derived
    // from the background.
    EXPECT_EQ(table.alternateColor(), QApplication::palette().color(QPalette::AlternateBase));
}

TEST(TableHeaderCellTest, OnlyTheSortColumnWithATitleShowsTheIndicatorInItsCellsDirection)
{
    ThreeRows rows;
    JXColoredRowsTableView table;
    // The table is passed as the parent and owns the header, so the test does not delete it.
    auto* header = new JXTableHeaderView(&table);
    table.setHeader(header);
    table.addTableColumn(platform::TableColumn {QStringLiteral("title"), QStringLiteral("Title")});
    table.addTableColumn(platform::TableColumn {QStringLiteral("blank"), QString()});
    table.setDataSource(&rows);
    table.reloadData();

    EXPECT_FALSE(header->isSortIndicatorShown());
    // Section 0, descending, priority 0: only the column with the first priority may show the
    // indicator.
    header->setSortAscending_priority(0, false, 0);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(header->headerCell(0).sortAscending());

    header->setSortAscending_priority(0, true, 1);
    EXPECT_FALSE(header->isSortIndicatorShown()) << "priority 1 shows no indicator";
    // Column 0 still has priority 1 from the step before, so neither column qualifies now.
    header->setSortAscending_priority(1, true, 0);
    EXPECT_FALSE(header->isSortIndicatorShown()) << "a column without a title shows none";

    // The indicator is brought back first, so that the reset has something to clear.
    header->setSortAscending_priority(0, true, 0);
    header->resetAllCells();
    EXPECT_FALSE(header->isSortIndicatorShown());
    // After the reset the cell equals a newly constructed one, so no direction or priority is left
    // over.
    EXPECT_EQ(header->headerCell(0), JXTableHeaderCell());
}

TEST(GroupTableRowViewTest, TheBottomHairlineAlwaysTheTopOneOnRequest)
{
    const auto draw = [](bool topLine, bool dark) {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        JXGroupTableRowView row;
        row.setDrawsTopLine(topLine);
        row.drawBackgroundInRect(painter, QRectF(0, 0, 40, 20), QRectF(0, 0, 40, 20), dark);
        return image;
    };
    const QImage plain = draw(false, false);
    // The middle of the band, clear of the lines at the top and bottom edges, serves as the
    // reference for the checks that follow.
    const QColor band = plain.pixelColor(20, 10);
    EXPECT_EQ(band.rgb(), QColor::fromRgbF(0.96f, 0.96f, 0.96f).rgb());
    EXPECT_EQ(plain.pixelColor(20, 0).rgb(), band.rgb()) << "no top line";
    // Pixel row 19 is the last of the 20. The line only has to be darker than the band; its exact
    // colour is left open.
    EXPECT_LT(plain.pixelColor(20, 19).lightness(), band.lightness()) << "the bottom hairline";
    const QImage lined = draw(true, false);
    EXPECT_LT(lined.pixelColor(20, 0).lightness(), band.lightness());
    EXPECT_EQ(draw(false, true).pixelColor(20, 10).rgb(), QColor::fromRgbF(0.2f, 0.2f, 0.2f).rgb());
}
