/*
 * Checks how two list tables paint selected rows, by grabbing the viewport and comparing single
 * pixels. Both tests feed the table from the same small data source, select rows through an index
 * set and find the pixels to read with rectOfRow. The first also moves the keyboard focus away and
 * grabs again, because the colours depend on it.
 */
#include "framework/tables/JXListTableViews.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Four rows of empty text, so that no glyph covers the pixels being probed.
class ListRows : public platform::TableViewDataSource {
public:
    int numberOfRows(platform::TableView&) override { return 4; }
    QVariant objectValue(platform::TableView&, const platform::TableColumn*, int) override { return QString(); }
};

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// Equal to within the rounding of 8-bit channels.
bool near(const QColor& a, const QColor& b)
{
    // For example 0.68 of 255 is 173.4, so a painted channel may come out one step away from the
    // expected one.
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
        && std::abs(a.blue() - b.blue()) <= 1;
}

} // namespace

TEST(JXTemplateListTableView, SelectedRowsKeepTheirEdgesAndTakeTheUnfocusedColoursOnceTheFocusLeaves)
{
    // The layout makes the table and the line edit children of this window. Being declared first
    // it is destroyed last, after both have detached themselves, so it doesn't try to delete
    // objects on the stack.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    JXTemplateListTableView table;
    QLineEdit other;
    layout->addWidget(&table);
    layout->addWidget(&other);
    ListRows rows;
    table.addTableColumn({QStringLiteral("name"), QString(), 200});
    table.setDataSource(&rows);
    table.setRowHeight(20);
    window.resize(240, 200);
    window.show();
    window.activateWindow();
    table.setFocus();
    // Activation and focus changes arrive as events; they have to be handled before isFocused()
    // and the focused colours can be relied on.
    QCoreApplication::processEvents();
    table.selectRowIndexes(platform::IndexSet {1, 2});

    const auto probe = [&table] { return table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Rows are 20 high: y is the top edge line, y + 5 lies in the fill, bottom() - 1 is the lower
    // edge line and bottom() the gap.
    const QRect second = table.rectOfRow(1);
    const int x = 100;
    ASSERT_TRUE(table.isFocused());
    QImage image = probe();
    EXPECT_TRUE(near(image.pixelColor(x, second.y()), rgb(0.68, 0.78, 0.92)));
    EXPECT_TRUE(near(image.pixelColor(x, second.y() + 5), rgb(0.80, 0.85, 0.93)));
    // The last point of each selected row is the list's background: a gap between adjacent selections.
    EXPECT_TRUE(near(image.pixelColor(x, second.bottom()), rgb(0.91, 0.92, 0.94)));
    EXPECT_TRUE(near(image.pixelColor(x, second.bottom() - 1), rgb(0.68, 0.78, 0.92)));
    // Unselected rows have no highlight.
    EXPECT_TRUE(near(image.pixelColor(x, table.rectOfRow(0).y() + 5), rgb(0.91, 0.92, 0.94)));

    // The selection is left as it is, so a difference in the second grab comes from the focus
    // alone.
    other.setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(table.isFocused());
    image = probe();
    EXPECT_TRUE(near(image.pixelColor(x, second.y()), rgb(0.79, 0.83, 0.91)));
    EXPECT_TRUE(near(image.pixelColor(x, second.y() + 5), rgb(0.86, 0.89, 0.93)));
}

TEST(PLMListTableView, SelectedRowsAreFilledBlueAtTheTopFadingToWhite)
{
    PLMListTableView table;
    ListRows rows;
    table.addTableColumn({QStringLiteral("name"), QString(), 200});
    table.setDataSource(&rows);
    table.setRowHeight(20);
    table.resize(240, 120);
    table.show();
    table.selectRowIndexes(platform::IndexSet {0});
    const QImage image = table.viewport()->grab().toImage();
    const QRect row = table.rectOfRow(0);
    const QColor top = image.pixelColor(100, row.y());
    const QColor bottom = image.pixelColor(100, row.bottom());
    EXPECT_LT(top.red(), 130);
    EXPECT_GT(top.blue(), 200);
    EXPECT_GT(bottom.red(), 230);
    // Row 1 is not selected, so its colour must differ from the blue at the top of row 0.
    EXPECT_NE(image.pixelColor(100, table.rectOfRow(1).y() + 5), top);
}
