// The small pieces of tables and panels: the pie, frequency bars, the cell view's text colours across
// selection, the palette header and the font-size box.

#include "framework/controls/JXComboBoxFontAdditions.h"
#include "framework/controls/JXFrequencyBarView.h"
#include "framework/controls/JXPaletteHeaderView.h"
#include "framework/controls/JXPieProgressCellView.h"
#include "framework/controls/JXPieProgressView.h"
#include "framework/controls/JXTableCellView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include "ControlRendering.h"
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Compares with pure white exactly, so even a faint antialiased edge pixel counts as painted. The
// answer means something only for an image drawn on a white background.
bool painted(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) != QColor(Qt::white);
}

} // namespace

TEST(JXPieProgressViewTest, TheSliceGrowsClockwiseFromTwelveAndAWholeOneIsADisc)
{
    JXPieProgressView pie;
    pie.resize(40, 40);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    pie.setPalette(palette);
    // Pie from 4 to 36: probes inside the upper right and the lower left quarters, and on the circle.
    const QPoint upperRight(26, 14), lowerLeft(14, 26), circleLeft(4, 20), centreAbove(20, 8);

    // No value has been set yet, so both quarters must be blank while the circle shows: (4, 20) is
    // its leftmost point, 16 from the centre at (20, 20).
    QImage image = renderedControl(pie);
    EXPECT_FALSE(painted(image, upperRight.x(), upperRight.y()));
    EXPECT_FALSE(painted(image, lowerLeft.x(), lowerLeft.y()));
    EXPECT_TRUE(painted(image, circleLeft.x(), circleLeft.y())) << "the outline of an empty pie";

    // A quarter covers 90 degrees clockwise from the top. The probe (26, 14) lies 6 right of and 6
    // above the centre; (14, 14) mirrors it and would be painted if the slice grew anticlockwise.
    pie.setDoubleValue(0.25);
    image = renderedControl(pie);
    EXPECT_TRUE(painted(image, upperRight.x(), upperRight.y())) << "twelve to three o'clock";
    EXPECT_FALSE(painted(image, lowerLeft.x(), lowerLeft.y()));
    EXPECT_FALSE(painted(image, 14, 14)) << "not the upper left";

    // A full turn starts and ends at the same angle, where a slice could collapse to nothing, so a
    // probe on the twelve o'clock line is checked as well.
    pie.setDoubleValue(1.0);
    image = renderedControl(pie);
    EXPECT_TRUE(painted(image, lowerLeft.x(), lowerLeft.y()));
    EXPECT_TRUE(painted(image, centreAbove.x(), centreAbove.y()));
    EXPECT_FALSE(painted(image, 1, 1)) << "the margin stays free";
}

TEST(JXPieProgressViewTest, TheCellViewTakesNumbersAndKeepsItsPieForOtherValues)
{
    JXPieProgressCellView cell;
    cell.setObjectValue(0.4);
    EXPECT_EQ(cell.progressView()->doubleValue(), 0.4);
    // A numeric string is parsed like a number. The null value and the date that follow give no
    // number, so the pie must keep 0.7 through both rather than fall to 0.
    cell.setObjectValue(QStringLiteral("0.7"));
    EXPECT_EQ(cell.progressView()->doubleValue(), 0.7);
    cell.setObjectValue(QVariant());
    cell.setObjectValue(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(cell.progressView()->doubleValue(), 0.7);
}

TEST(JXFrequencyBarsTest, TheBarHangsFromTheTopAndFillsItsShare)
{
    // 60 wide gives 54; 0.5 fills 27; a 30-point row keeps 10 of height from 3 below the top.
    EXPECT_EQ(JXFrequencyBars::barRect(QRectF(0, 0, 60, 30), JXControlSize::Regular), QRectF(3, 3, 54, 10));
    // A 12-point row at the small size gets a bar from y 4 to 8, with 4 points free above and
    // below.
    EXPECT_EQ(JXFrequencyBars::barRect(QRectF(0, 0, 60, 12), JXControlSize::Small), QRectF(3, 4, 54, 4));
    // The share is multiplied by the available width: 0.5 of 54 is 27. A share of 0 still gets 1
    // point, and 1.5 is held at 54 so that the fill can't leave the bar.
    EXPECT_EQ(JXFrequencyBars::filledWidth(0.5, 54), 27);
    EXPECT_EQ(JXFrequencyBars::filledWidth(0, 54), 1);
    EXPECT_EQ(JXFrequencyBars::filledWidth(1.5, 54), 54);

    JXFrequencyBarView bar;
    bar.resize(60, 30);
    bar.setDoubleValue(0.5);
    QImage image = renderedControl(bar);
    // The bar covers x 3 to 57 and y 3 to 13, filled up to x 30. So x 10 meets the fill, x 40 the
    // empty part, and y 20 lies below the bar.
    EXPECT_TRUE(sameRgb(image.pixelColor(10, 8), bar.fillColor()));
    EXPECT_EQ(image.pixelColor(40, 8), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white)) << "no taller than 10";
    // A selected row turns the outline white at 90 %, the fill keeps its blue.
    const QColor normalOutline = image.pixelColor(40, 3);
    // The next image has a black background, on which a white outline can be told apart: 90 %
    // white over black is about 230, above the limit of 200. At x 40 there is no fill, so the
    // probe reads the outline alone.
    bar.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    image = renderedControl(bar, Qt::black);
    EXPECT_GT(image.pixelColor(40, 3).red(), 200);
    EXPECT_TRUE(sameRgb(image.pixelColor(10, 8), bar.fillColor()));
    EXPECT_LT(normalOutline.red(), 255);

    JXFrequencyCellView cellView;
    cellView.setTheme(1);
    cellView.setControlSize(JXControlSize::Small);
    cellView.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    EXPECT_EQ(cellView.frequencyBarView()->theme(), 1);
    EXPECT_EQ(cellView.frequencyBarView()->controlSize(), JXControlSize::Small);
    EXPECT_EQ(cellView.frequencyBarView()->backgroundStyle(), JXBackgroundStyle::Emphasized);
}

TEST(JXFrequencyBarsTest, TheCellDrawsItsThemeInsideAMargin)
{
    JXFrequencyCell cell;
    // The value is limited to 1.0, and the full bar makes sure that the fill reaches the probe at
    // x 30.
    cell.setDoubleValue(1.5);
    EXPECT_EQ(cell.doubleValue(), 1.0);
    // The order matters: the loop leaves the cell on theme 0, whose orange the check after it
    // expects.
    for (int theme : {1, 0}) {
        cell.setTheme(theme);
        QImage image(60, 17, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            cell.drawInteriorWithFrame_inView(painter, QRectF(0, 0, 60, 17), nullptr);
        }
        // Bar 3..57 by 3..13; inside its 2-point margin the fill.
        EXPECT_TRUE(sameRgb(image.pixelColor(30, 8), cell.fillColor()));
        EXPECT_EQ(image.pixelColor(4, 8), QColor(Qt::white));
    }
    EXPECT_EQ(cell.fillColor(), QColor::fromRgbF(1.0f, 0.6f, 0.0f));
}

TEST(JXTableCellViewTest, SelectionRecoloursTheTextAndDeselectionGivesItsColoursBack)
{
    JXTableCellView cell;
    cell.setTextColor(Qt::red);
    EXPECT_EQ(cell.textField()->textColor(), QColor(Qt::red));
    // While selected, the field holds an invalid colour, that is, none of its own. A colour set
    // meanwhile is only remembered: deselection brings the blue, not the earlier red.
    cell.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    EXPECT_FALSE(cell.textField()->textColor().isValid());
    cell.setTextColor(Qt::blue);
    EXPECT_FALSE(cell.textField()->textColor().isValid()) << "selected rows keep the default colour";
    cell.setBackgroundStyle(JXBackgroundStyle::Normal);
    EXPECT_EQ(cell.textField()->textColor(), QColor(Qt::blue));

    platform::MutableAttributedString twoColours(QStringLiteral("red green"));
    twoColours.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), platform::Range(0, 3));
    twoColours.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::green), platform::Range(4, 5));
    const platform::AttributedString original(twoColours);
    cell.textField()->setAttributedStringValue(original);
    // Without the flag the colours stay.
    cell.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    EXPECT_EQ(cell.textField()->attributedStringValue(), original);
    cell.setBackgroundStyle(JXBackgroundStyle::Normal);

    cell.setUpdatesAttributedStringColorWithSelection(true);
    cell.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    const QColor selected = cell.palette().color(QPalette::HighlightedText);
    EXPECT_EQ(cell.textField()->attributedStringValue().attribute(platform::ForegroundColorAttributeName, 6),
        QVariant(selected));
    // The original text is kept aside only while the cell is selected; deselection puts it back
    // and drops the copy.
    ASSERT_TRUE(cell.cachedAttributedString());
    cell.setBackgroundStyle(JXBackgroundStyle::Normal);
    EXPECT_EQ(cell.textField()->attributedStringValue(), original);
    EXPECT_FALSE(cell.cachedAttributedString());

    // Text changed while selected stays; an empty text caches nothing.
    cell.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    // The copy kept at selection still says "red green" here; putting it back on deselection would
    // undo the rename.
    cell.textField()->setStringValue(QStringLiteral("renamed"));
    cell.setBackgroundStyle(JXBackgroundStyle::Normal);
    EXPECT_EQ(cell.textField()->stringValue(), QStringLiteral("renamed"));
    cell.textField()->setStringValue(QString());
    cell.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    EXPECT_FALSE(cell.cachedAttributedString());
}

TEST(JXTablePiecesTest, ThePaletteHeaderAndTheFontSizeBox)
{
    JXPaletteHeaderView header;
    header.resize(50, 20);
    // The header is drawn while the application has a light window colour. The old palette returns
    // before the checks, so that the box below and later tests don't inherit the light one.
    const QPalette saved = QApplication::palette();
    QPalette light;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    QApplication::setPalette(light);
    const QImage image = renderedControl(header);
    QApplication::setPalette(saved);
    EXPECT_TRUE(sameRgb(image.pixelColor(10, 5), QColor::fromRgbF(0.93f, 0.93f, 0.93f)));
    EXPECT_TRUE(sameRgb(image.pixelColor(10, 19), QColor::fromRgbF(0.74f, 0.76f, 0.78f)));

    QComboBox box;
    // The stray item and the second call show that filling replaces the list: appending would give
    // 1 + 15 + 15 = 31 entries, not 15.
    box.addItem(QStringLiteral("7"));
    JXComboBoxFontAdditions::populateWithFontSizes(box);
    JXComboBoxFontAdditions::populateWithFontSizes(box);
    ASSERT_EQ(box.count(), 15);
    EXPECT_EQ(box.itemText(0), QStringLiteral("8"));
    EXPECT_EQ(box.itemData(14).toInt(), 64);
    EXPECT_EQ(box.itemText(7), QStringLiteral("16"));
    EXPECT_EQ(box.maxVisibleItems(), 15);
}
