#include "framework/tables/JXSmallCellViews.h"
#include "framework/controls/JXProgressBar.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(JXKeywordsCellView, ChipsTakeTheBandsSizeAndWrapIntoTheRowsTheCellHas)
{
    struct Case {
        QRectF bounds;
        double rowHeight;
        qsizetype colours;
        qsizetype drawn;
        double side, firstY;
    };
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
        if (rects.isEmpty())
            continue;
        EXPECT_DOUBLE_EQ(rects[0].width(), c.side);
        EXPECT_DOUBLE_EQ(rects[0].y(), c.firstY);
    }
    const QList<QRectF> twoRows = JXKeywordsCellView::chipRects({0, 0, 80, 32}, 16, 10);
    EXPECT_EQ(twoRows[5].topLeft(), QPointF(0, 16));

    // Drawn chips are 2 points apart: the squares are inset by 1.
    JXKeywordsCellView cell;
    cell.resize(80, 16);
    cell.setObjectValue(QVariant::fromValue(QList<QColor> {Qt::red, Qt::blue}));
    QImage image(80, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    cell.render(&image);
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
    cell.setObjectValue(QVariant());
    EXPECT_DOUBLE_EQ(cell.progressBar().doubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(cell.maxValue(), 100.0);
}

TEST(JXToolTipTextField, TheToolTipIsAskedForEachTimeAndNoneWithoutASupplier)
{
    JXToolTipTextField field;
    EXPECT_TRUE(field.currentToolTip().isEmpty());
    int asked = 0;
    field.setToolTipSupplier([&asked](JXToolTipTextField&) { return QStringLiteral("%1 words").arg(++asked); });
    EXPECT_EQ(field.currentToolTip(), QStringLiteral("1 words"));
    EXPECT_EQ(field.currentToolTip(), QStringLiteral("2 words"));
}
