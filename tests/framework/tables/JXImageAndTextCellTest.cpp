/*
 * Checks a cell that lays out an icon, a text and a label colour, partly through the frames it
 * returns and partly by painting into an image and reading pixels back. Each test sets up its own
 * cell completely before asking for geometry or drawing, since the results depend on the row
 * height, highlight and indentation stored in it.
 */
#include "framework/tables/JXImageAndTextCell.h"
#include "platform/text/TextView.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace imageandtextcelltest {

platform::Image icon16()
{
    return platform::Image::drawn(QSizeF(16, 16), [](QPainter& painter) { painter.fillRect(0, 0, 16, 16, Qt::blue); });
}

TEST(JXImageAndTextCell, InARowTwiceTheRowHeightTheIconTextAndEditorStayInTheTopBand)
{
    JXImageAndTextCell cell;
    cell.setImage(icon16());
    cell.setAlignsImageAtTop(true);
    // The frame is 34 high but the row height stays 17, so content belongs in y 40 to 57 and not
    // in the middle of the frame.
    cell.setRowHeight(17);
    cell.setObjectValue(QStringLiteral("Chapter"));
    const QRectF frame(10, 40, 200, 34);
    const QRectF band(10, 40, 200, 17);

    const QRectF icon = cell.imageFrameForCellFrame_inView(frame, nullptr);
    EXPECT_EQ(icon, QRectF(13, 40, 16, 16));
    EXPECT_TRUE(band.contains(icon));
    const QRectF text = cell.centerInFrame(frame);
    EXPECT_GE(text.top(), band.top());
    EXPECT_LE(text.bottom(), band.bottom());

    QWidget control;
    control.resize(300, 200);
    platform::TextView editor(&control);
    cell.editWithFrame(frame, &control, editor, nullptr);
    const QRect placed = editor.geometry();
    EXPECT_GE(placed.top(), 40);
    // QRect::bottom() is top + height - 1, so the lower edge is added up by hand to compare with
    // 57.
    EXPECT_LE(placed.top() + placed.height(), 57) << "the field editor opens over the text, in the top band";
    EXPECT_EQ(placed.left(), qRound(10 + 16 + cell.totalImagePadding())) << "after the icon";
    EXPECT_EQ(editor.string(), QStringLiteral("Chapter"));
}

TEST(JXImageAndTextCell, ALabelPillBecomesADiscWhenTheRowIsHighlighted)
{
    JXImageAndTextCell cell;
    cell.setLabelColor(QColor(220, 0, 0));
    cell.setObjectValue(QString());
    QWidget control;
    control.resize(200, 40);
    const QRectF frame(0, 0, 200, 20);
    const auto drawn = [&](bool highlighted) {
        cell.setHighlighted(highlighted);
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        cell.drawWithFrame(painter, frame, &control);
        return image;
    };
    // White fails on green and blue, which are 255, while shades lighter than the label colour
    // still pass.
    const auto reddish = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 170 && qBlue(pixel) < 170; };
    const QImage pill = drawn(false);
    EXPECT_TRUE(reddish(pill.pixel(30, 15))) << "the pill lies behind the text";
    EXPECT_TRUE(reddish(pill.pixel(170, 15)));
    // With a height of 20 the disc's square spans x 176 to 196, so x 186 is its centre column and
    // x 198 lies outside it.
    const QImage disc = drawn(true);
    EXPECT_FALSE(reddish(disc.pixel(30, 15))) << "no pill once highlighted";
    // The disc: a square of the row's height at the right, 4 points in, inset by one.
    EXPECT_TRUE(reddish(disc.pixel(200 - 4 - 10, 15)));
    EXPECT_FALSE(reddish(disc.pixel(200 - 2, 10)));
}

TEST(JXImageAndTextCell, ACopyCarriesEveryPropertyAndBackgroundsCanBeRefused)
{
    JXImageAndTextCell cell;
    // Must come before setDrawsBackground(true): the refusal makes that request have no effect.
    cell.setIgnoresBackgroundDrawing(true);
    cell.setDrawsBackground(true);
    EXPECT_FALSE(cell.drawsBackground());
    cell.setCount(7);
    cell.setHasCount(true);
    cell.setIndentationLevel(2);
    cell.setTitleDelimiterAttribute(QStringLiteral("Divider"));
    const JXImageAndTextCell copy(cell);
    EXPECT_EQ(copy.count(), 7);
    EXPECT_TRUE(copy.hasCount());
    EXPECT_EQ(copy.titleDelimiterAttribute(), QStringLiteral("Divider"));
    EXPECT_EQ(copy.indentInFrame(QRectF(0, 0, 100, 10)), QRectF(16, 0, 84, 10));
    // Two levels take 16 points. From 100 that leaves 84, but from 12 nothing would remain, so the
    // frame comes back unchanged.
    EXPECT_EQ(copy.indentInFrame(QRectF(0, 0, 12, 10)), QRectF(0, 0, 12, 10)) << "never below 20 points";
}

} // namespace imageandtextcelltest
