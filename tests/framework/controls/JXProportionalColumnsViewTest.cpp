// The proportional columns view: what it learns from its columns' frames and how it lays them out.

#include "framework/controls/JXProportionalColumnsView.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

QList<QWidget*> addColumns(JXProportionalColumnsView& view, const QList<QRect>& frames)
{
    QList<QWidget*> columns;
    for (const QRect& frame : frames) {
        auto* column = new QLabel(&view);
        column->setGeometry(frame);
        columns << column;
    }
    view.awakeFromNib();
    return columns;
}

} // namespace

TEST(JXProportionalColumnsViewTest, ColumnsLearnedAt20_140_260In380AreLaidOutIn500)
{
    JXProportionalColumnsView view;
    view.setGeometry(0, 0, 380, 200);
    // Added out of order: laid out left to right by their x.
    const QList<QWidget*> columns
        = addColumns(view, {QRect(260, 10, 100, 180), QRect(20, 10, 100, 180), QRect(140, 30, 100, 150)});
    EXPECT_EQ(view.orderedSubviews(), (QList<QWidget*> {columns.at(1), columns.at(2), columns.at(0)}));
    EXPECT_DOUBLE_EQ(view.leftBorder(), 20);
    EXPECT_DOUBLE_EQ(view.rightBorder(), 20);
    EXPECT_DOUBLE_EQ(view.totalPadding(), 80);

    view.setFrame(QRect(0, 0, 500, 260));
    EXPECT_EQ(columns.at(1)->geometry(), QRect(20, 10, 140, 240));
    EXPECT_EQ(columns.at(2)->geometry(), QRect(180, 30, 140, 210));
    EXPECT_EQ(columns.at(0)->geometry(), QRect(340, 10, 140, 240));

    // The cap keeps each column's top edge; a cap of 0 changes nothing until the next layout.
    view.setMaxHeight(100);
    EXPECT_EQ(columns.at(1)->geometry(), QRect(20, 10, 140, 100));
    view.setFrame(QRect(0, 0, 500, 260));
    EXPECT_EQ(columns.at(2)->geometry(), QRect(180, 30, 140, 100));
    view.setMaxHeight(0);
    EXPECT_EQ(columns.at(2)->geometry(), QRect(180, 30, 140, 100));
    view.setFrame(QRect(0, 0, 500, 260));
    EXPECT_EQ(columns.at(2)->geometry(), QRect(180, 30, 140, 210));
}

TEST(JXProportionalColumnsViewTest, ASingleColumnAndARemovedOne)
{
    JXProportionalColumnsView view;
    view.setGeometry(0, 0, 300, 100);
    const QList<QWidget*> columns = addColumns(view, {QRect(30, 0, 100, 100), QRect(170, 0, 100, 100)});
    delete columns.at(1);
    // Relearned from the one left: 30 at the left, 170 at the right.
    EXPECT_EQ(view.orderedSubviews().size(), 1);
    EXPECT_DOUBLE_EQ(view.leftBorder(), 30);
    EXPECT_DOUBLE_EQ(view.totalPadding(), 200);
    view.setFrame(QRect(0, 0, 400, 100));
    EXPECT_EQ(columns.at(0)->geometry(), QRect(30, 0, 200, 100));
}
