// The quick reference panel's content view: its header bar, menus and bands.

#include "app/quickref/PLMQuickReferenceContentView.h"

#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

TEST(QuickReferenceContentView, HeaderBarFollowsThePositiveTopOffsetAndOwnsItsMenu)
{
    PLMQuickReferenceContentView view;
    view.resize(300, 200);
    QMenu header;
    QMenu other;
    view.setDefaultContextualMenu(&other);
    for (double offset : {0.0, -5.0}) {
        view.setTopOffset(offset);
        EXPECT_EQ(view.headerBarRect(), QRect(0, 0, 300, 30)) << offset;
    }
    // No header menu set: a click in the header bar gets none (not the view's).
    EXPECT_EQ(view.menuForPoint(QPoint(10, 10)), nullptr);
    view.setHeaderBarContextualMenu(&header);
    view.setTopOffset(40);
    EXPECT_EQ(view.headerBarRect(), QRect(0, 40, 300, 30));
    EXPECT_EQ(view.menuForPoint(QPoint(10, 45)), &header);
    // Between the top edge and the moved bar, and below it: the default menu.
    EXPECT_EQ(view.menuForPoint(QPoint(10, 20)), &other);
    EXPECT_EQ(view.menuForPoint(QPoint(10, 100)), &other);
}

TEST(QuickReferenceContentView, LightFillsTheBandsDarkDrawsOnlyTheLines)
{
    for (bool dark : {false, true}) {
        PLMQuickReferenceContentView view;
        view.setAutoFillBackground(false);
        view.resize(200, 120);
        view.setDarkOverride(dark);
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRgb band = QColor::fromRgbF(0.98, 0.98, 0.98).rgb();
        // Inside the header band, its divider, the footer's line, inside the footer band, the middle.
        EXPECT_EQ(image.pixel(50, 10) == band, !dark) << dark;
        EXPECT_EQ(image.pixelColor(50, 29).alpha(), 255) << dark;
        EXPECT_EQ(image.pixelColor(50, 120 - 26).alpha(), 255) << dark;
        EXPECT_EQ(image.pixel(50, 110) == band, !dark) << dark;
        EXPECT_EQ(image.pixelColor(50, 60).alpha(), 0) << dark;
        if (!dark)
            EXPECT_EQ(image.pixel(50, 120 - 26), QColor::fromRgbF(0.82, 0.82, 0.82).rgb());
    }
}
